// The main display's bearing pointers: fixed airliner-style VOR 1, VOR 2 and ADF pointers chosen by
// the EFIS control panel's selectors, and in ROSE the course pointer with its deviation bar.
#include "display/nd/NavigationDisplay.h"

#include "display/nd/SavedGraphicsState.h"

namespace {

// These values index the polylines in the order in which Vor1Shape, Vor2Shape and AdfShape list
// them; reordering either side would swap heads, tails or lengths.
enum PointerLine { kShortHead = 0, kShortTail, kLongHead, kLongTail };

void DrawPolylines(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, const BearingPointerShape::Polyline& line) {
    g.DrawLines(pen, line.data(), int(line.size()));
}

} // namespace

// Points are fractions of the radius, with negative y towards the pointed-at bearing. The path
// doubles back along its own shaft, so one unbroken polyline draws both the shaft and the
// triangle. The short pair runs from the rim to 0.75 of the radius, the long pair to 0.5.
BearingPointerShape NavigationDisplay::Vor1Shape() {
    return {
    {{0, -1}, {0, -0.95f}, {0.05f, -0.9f}, {0, -0.9f}, {0, -0.75f}, {0, -0.9f}, {-0.05f, -0.9f}, {0, -0.95f}},
    {{0, 0.75f}, {0, 0.9f}, {0.05f, 0.95f}, {0, 0.95f}, {0, 1}, {0, 0.95f}, {-0.05f, 0.95f}, {0, 0.9f}},
    {{0, -1}, {0, -0.8f}, {0.1f, -0.7f}, {0, -0.7f}, {0, -0.5f}, {0, -0.7f}, {-0.1f, -0.7f}, {0, -0.8f}},
    {{0, 0.5f}, {0, 0.7f}, {0.1f, 0.8f}, {0, 0.8f}, {0, 1}, {0, 0.8f}, {-0.1f, 0.8f}, {0, 0.7f}},
    };
}
// A double shaft sets this pointer apart from the single line of VOR 1. The path goes up one side,
// out to the rim and back, then down the other side, leaving the inner end open.
BearingPointerShape NavigationDisplay::Vor2Shape() {
    return {
    {{-0.025f, -0.75f}, {-0.025f, -0.85f}, {-0.05f, -0.85f}, {0, -0.9f}, {0, -1}, {0, -0.9f}, {0.05f, -0.85f},
     {0.025f, -0.85f}, {0.025f, -0.75f}},
    {{-0.025f, 0.75f}, {-0.025f, 0.9f}, {0, 0.9f}, {0, 1}, {0, 0.9f}, {0.025f, 0.9f}, {0.025f, 0.75f}},
    {{0.05f, -0.5f}, {0.05f, -0.6f}, {0.1f, -0.6f}, {0, -0.7f}, {0, -1}, {0, -0.7f}, {-0.1f, -0.6f}, {-0.05f, -0.6f},
     {-0.05f, -0.5f}},
    {{0.05f, 0.5f}, {0.05f, 0.7f}, {0, 0.7f}, {0, 1}, {0, 0.7f}, {-0.05f, 0.7f}, {-0.05f, 0.5f}},
    };
}
// Also a double shaft, 0.1 of the radius wide in both lengths, but its head slants straight from
// the sides to the point, without the wider barbs of VOR 2.
BearingPointerShape NavigationDisplay::AdfShape() {
    return {
    {{-0.05f, -0.75f}, {-0.05f, -0.85f}, {0, -0.9f}, {0, -1}, {0, -0.9f}, {0.05f, -0.85f}, {0.05f, -0.75f}},
    {{-0.05f, 0.75f}, {-0.05f, 0.9f}, {0, 0.85f}, {0.05f, 0.9f}, {0.05f, 0.75f}},
    {{0.05f, -0.5f}, {0.05f, -0.65f}, {0, -0.7f}, {0, -1}, {0, -0.7f}, {-0.05f, -0.65f}, {-0.05f, -0.5f}},
    {{0.05f, 0.5f}, {0.05f, 0.7f}, {0, 0.65f}, {0, 1}, {0, 0.65f}, {-0.05f, 0.7f}, {-0.05f, 0.5f}},
    };
}
// Pointer segments, then the deviation bar, then its arrowhead.
BearingPointerShape NavigationDisplay::CourseShape() {
    // PointerLine does not apply to this list. DrawCoursePointer takes entries 0 to 2 as the fixed
    // part, 3 as the moving bar and 4 and 5 as the arrowhead, so the order must stay.
    return {
    {{0, -1}, {0, -0.5f}}, {{0.1f, -0.75f}, {-0.1f, -0.75f}}, {{0, 1}, {0, 0.5f}},
    {{0, -0.5f}, {0, 0.5f}}, {{0, -0.5f}, {-0.1f, -0.4f}}, {{0, -0.5f}, {0.1f, -0.4f}},
    };
}

void NavigationDisplay::DrawBearingPointers(const NavNeedleRecord& record) {
    const SharedCockpitBlock* block = SharedBlock();
    // Drawn first, so the bearing pointers lie over it. The test excludes ARC alone, and without a
    // shared block there is no course pointer.
    if (block && block->CourseNeedleShown != 0 && mode_ != MODE_ARC)
        DrawCoursePointer(record);
    // Selector 2 picks the side's own VOR and 0 picks the ADF; other values draw nothing. Both
    // sides may choose the ADF, in which case the same pointer is drawn twice at the same angle.
    auto side = [&](int selector, bool vor1) {
        if (selector == 2) {
            if (vor1 && record.vor1Visible)
                DrawVor1Pointer(record);
            else if (!vor1 && record.vor2Visible)
                DrawVor2Pointer(record);
        } else if (selector == 0 && record.adfVisible) {
            DrawAdfPointer(record);
        }
    };
    side(systems_.bearingSelector1, true);
    side(systems_.bearingSelector2, false);
}

void NavigationDisplay::DrawPointer(BearingPointerShape& shape, int penEntry, float radius, float angle) {
    const auto& lines = shape.Scaled(radius);
    plat::gfx::Graphics& g = G();
    // Keeps the rotation local to this pointer; the next one would otherwise start from an already
    // turned frame.
    SavedGraphicsState turned(g);
    g.RotateTransform(angle);
    ApplyRenderQuality(false);
    const plat::gfx::Pen* pen = GetPen(penEntry);
    // ROSE takes the long polylines, and the other modes the short ones near the rim.
    const bool rose = mode_ == MODE_ROSE;
    DrawPolylines(g, pen, lines[rose ? kLongHead : kShortHead]);
    DrawPolylines(g, pen, lines[rose ? kLongTail : kShortTail]);
}

void NavigationDisplay::DrawVor1Pointer(const NavNeedleRecord& r) { DrawPointer(vor1Shape_, 13, r.radius, r.vor1Angle); }
void NavigationDisplay::DrawVor2Pointer(const NavNeedleRecord& r) { DrawPointer(vor2Shape_, 16, r.radius, r.vor2Angle); }
void NavigationDisplay::DrawAdfPointer(const NavNeedleRecord& r) { DrawPointer(adfShape_, 17, r.radius, r.adfAngle); }

void NavigationDisplay::DrawCoursePointer(const NavNeedleRecord& record) {
    const auto& lines = courseShape_.Scaled(record.radius);
    plat::gfx::Graphics& g = G();
    const plat::gfx::Pen* pen = GetPen(14);
    SavedGraphicsState turned(g);
    // From here on the y axis runs along the course, so a shift in x is a shift across it.
    g.RotateTransform(record.courseAngle);
    ApplyRenderQuality(false);
    for (int i = 0; i < 3; ++i)
        DrawPolylines(g, pen, lines[std::size_t(i)]);
    // The dots are drawn after the turn but before the shift: they follow the course, yet stay put
    // while the bar moves against them.
    DrawDeviationDots(g, record);
    SavedGraphicsState moved(g);
    // A deviation of 1 moves the bar by half the radius: with radius 400, 0.5 gives 100. The
    // nested saved state ends before the outer one, undoing the shift first and then the turn.
    g.TranslateTransform(record.radius / 2 * record.deviation, 0);
    ApplyRenderQuality(false);
    DrawPolylines(g, pen, lines[3]);
    // The arrowhead is drawn in the shifted frame and so travels with the bar.
    if (systems_.efisNdModeIndex == 1) {
        DrawPolylines(g, pen, lines[4]);
        DrawPolylines(g, pen, lines[5]);
    }
}
