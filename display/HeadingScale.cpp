// The heading of the configurable display: a horizontal tape, or a compass disc with the autopilot
// heading, the heading line and the bearing needles, and the lubber mark over either.
#include "core/TextUtils.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"
#include "display/FlightInstrumentDisplay.h"

#include <cmath>

namespace {

using plat::gfx::PointF;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kOneTurn = 360.0f;

// The remainder keeps the sign of v in C++, so a turn is added and the remainder taken again: -10
// stays -10, becomes 350 and ends as 350, while 360 ends as 0.
int Wrap360(int v) { return ((v % 360) + 360) % 360; }

// Angles run clockwise from the top and y grows downwards, so 0 gives (0, -distance) and 90 gives
// (distance, 0), relative to the disc centre.
PointF OnRadius(float angle, float distance) {
    return PointF{distance * std::sin(angle * kDegToRad), -distance * std::cos(angle * kDegToRad)};
}

} // namespace

// Reads the scale settings into a local and stores them in one assignment, then fills the fixed
// part of the needle record. Colours and antiAliasing_ must be set before this runs, because the
// record keeps copies of what is derived from them.
void FlightInstrumentDisplay::LoadHeading(const std::string& path) {
    const std::string& s = SectionTag();
    HeadingSettings h;
    h.display = ReadConfigBool(path, s, "HSIDisplay", 1) != 0;
    h.indexShape = ReadConfigKeyword(path, s, "HSIIndexShape", 14, kIndexShapeWords, INDEX_LINE_TRIANGLE);
    h.indexSize = ReadConfigFloat(path, s, "HSIIndexSize", 30.0f);
    h.bigTickSize = ReadConfigFloat(path, s, "HSIBigTickSize", 40.0f);
    h.smallTickSize = ReadConfigFloat(path, s, "HSISmallTickSize", 20.0f);
    h.verySmallTickSize = ReadConfigFloat(path, s, "HSIVerySmallTickSize", 10.0f);
    h.borderLine = ReadConfigBool(path, s, "HSIBorderLine", 0) != 0;
    h.smallDigits = ReadConfigBool(path, s, "HSISmallDigits", 0) != 0;
    // The shape decides which keys are read next. A tape leaves centre, radius and label radius at
    // the defaults of HeadingSettings, and a disc leaves headingTapeBox_ as it was.
    headingShape_ = ReadConfigKeyword(path, s, "HSIShape", 2, kHeadingShapeWords, HEADING_DISC);
    // The range steps the tick loops; beyond one turn every tick would be drawn more than once.
    if (headingShape_ == HEADING_DISC) {
        h.center = ReadConfigPoint(path, s, "HSICenter", "500,1000");
        h.radius = ReadConfigFloat(path, s, "HSIRadius", 300.0f);
        h.labelRadius = ReadConfigFloat(path, s, "HSILabelRadius", 350.0f);
        h.tickOrientation = ReadConfigKeyword(path, s, "HSITickOrientation", 2, kTickOrientationWords, TICKS_INTERIOR);
        h.index = ReadConfigBool(path, s, "HSIIndex", 0) != 0;
        // On the disc the range counts to each side of the heading, so 180 covers the whole ring.
        // The tape code halves its range, so 50 there means 25 degrees to each side.
        h.visibleRange = std::min(ReadConfigPositiveFloat(path, s, "HSIVisibleRange", 180.0f), kOneTurn);
    } else {
        headingTapeBox_ = ReadConfigBox(path, s, "HSITapeBox", "200,850,800,975");
        h.visibleRange = std::min(ReadConfigPositiveFloat(path, s, "HSIVisibleRange", 50.0f), kOneTurn);
    }
    h.apIndexShape = ReadConfigKeyword(path, s, "APHeadingIndexShape", 14, kIndexShapeWords, INDEX_TRIANGLE);
    h.lineStyle = ReadConfigKeyword(path, s, "HeadingLineStyle", 3, kLineStyleWords, LINE_NONE);
    h.lineTime = ReadConfigFloat(path, s, "HeadingLineTime", 1.0f);
    heading_ = h;

    NavNeedleRecord& r = needles_;
    // One body serves four needles by putting the name in front of the key, as in VOR1ArrowSize,
    // and writing through the references. A thin needle reads no spacing and keeps the value
    // already in the record.
    auto arrow = [&](const std::string& name, float& size, bool& closed, int& shape, float& spacing, bool closedByDefault,
                     int shapeByDefault) {
        size = float(ReadConfigInt(path, s, name + "ArrowSize", 10));
        closed = ReadConfigBool(path, s, name + "ArrowClosed", closedByDefault ? 1 : 0) != 0;
        shape = ReadConfigKeyword(path, s, name + "ArrowShape", 5, kArrowShapeWords, shapeByDefault);
        if (shape != NEEDLE_THIN)
            spacing = float(ReadConfigInt(path, s, name + "ArrowSpacing", 10));
    };
    arrow("VOR1", r.vor1Size, r.vor1Closed, r.vor1Shape, r.vor1Spacing, false, NEEDLE_END);
    arrow("VOR2", r.vor2Size, r.vor2Closed, r.vor2Shape, r.vor2Spacing, false, NEEDLE_END);
    arrow("ADF", r.adfSize, r.adfClosed, r.adfShape, r.adfSpacing, false, NEEDLE_END);
    r.circleSize = float(ReadConfigInt(path, s, "OBICircleSize", 10));
    arrow("OBI", r.courseSize, r.courseClosed, r.courseShape, r.courseSpacing, true, NEEDLE_THIN);
    r.fromToLocation = ReadConfigFloat(path, s, "OBIFromToIndicatorLocation", 0.0f);
    r.fromToSize = float(ReadConfigInt(path, s, "OBIFromToIndicatorSize", 0));
    r.fromToOutlined = IsTransparent(82);
    r.smooth = antiAliasing_;
    r.radius = h.radius;
}

// Folds the heading into one turn: 370 gives 10, and -10 gives 350 because fmod keeps the sign. A
// heading that is not finite counts as 0, so no NaN reaches the tick arithmetic or the transforms.
float FlightInstrumentDisplay::DialHeading() const {
    if (!std::isfinite(flight_.heading))
        return 0.0f;
    const double h = std::fmod(flight_.heading, 360.0);
    return float(h < 0 ? h + 360.0 : h);
}

// Moves a value across north to the side where the heading is, since tape positions are linear in
// degrees. With a range of 50, heading 10 turns 350 into -10, and heading 350 turns 10 into 370.
// Values away from north come back unchanged.
float FlightInstrumentDisplay::NextToHeading(float value) const {
    const float h = DialHeading(), half = heading_.visibleRange / 2;
    if (h <= half && value >= kOneTurn - half)
        value -= kOneTurn;
    if (value <= half && h >= kOneTurn - half)
        value += kOneTurn;
    return value;
}

void FlightInstrumentDisplay::DrawHeading() {
    if (!heading_.display)
        return;
    if (headingShape_ == HEADING_TAPE)
        DrawHeadingTape(headingAnchor_, float(flight_.apHeading));
    else
        DrawHeadingDisc(true);
    // The mark is drawn after the scale so that it lies on top. A size of zero or less drops it
    // altogether, including the line shapes, whose length does not depend on the size.
    const float size = heading_.indexSize;
    if (size <= 0)
        return;
    const int shape = heading_.indexShape;
    const PointF a = headingAnchor_;
    if (shape == INDEX_TRIANGLE || shape == INDEX_LINE_TRIANGLE)
        DrawRotatedTriangle(G(), GetPen(75), a, size, 0);
    if (shape == INDEX_LINE || shape == INDEX_LINE_TRIANGLE)
        G().DrawLine(GetPen(75), a, headingShape_ == HEADING_TAPE ? PointF{a.X, headingTapeBox_.Bottom()} : heading_.center);
}

// Places degree v at v * k and shifts the whole scale so that the current heading falls on the
// anchor. At heading 90 with a scale of 10, the tick for 90 sits at 900 and the shift of -900
// brings it back to the anchor.
void FlightInstrumentDisplay::DrawHeadingTape(PointF anchor, float target) {
    plat::gfx::Graphics& g = G();
    const plat::gfx::RectF& box = headingTapeBox_;
    if (!IsTransparent(73))
        g.FillRectangle(GetBrush(73), box);
    if (heading_.borderLine)
        g.DrawRectangle(GetPen(74), box);

    const float h = DialHeading(), k = headingTapeScale_;
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    // The clip is set before the translations, so the region is taken in the coordinates of the
    // display and does not slide with the heading. Ending the container removes both clip and
    // shift.
    if (const plat::gfx::Region* band = GetRegion(REGION_HEADING))
        g.SetClip(*band);
    g.TranslateTransform(anchor.X, anchor.Y);
    g.TranslateTransform(-h * k, 0);
    ApplyRenderQuality(true);
    // Ticks every 5 degrees over the range and a little beyond; the span is kept a multiple of 5 so
    // that a range whose half is not one still puts every tick and label on its degree.
    const int m = (5 + int(heading_.visibleRange / 2) + 4) / 5 * 5;
    // For heading 92 and a range of 50, base is 90 and m is 30, so ticks run from 60 to 120. Near
    // north v may be negative or above 360; its position stays linear and only the label is
    // wrapped.
    const int base = 5 * Whole(h / 5);
    const plat::gfx::Pen* pen = GetPen(74);
    for (int v = base - m; v <= base + m; v += 5) {
        const float x = float(v) * k;
        const bool ten = v % 10 == 0;
        const float length = ten ? heading_.bigTickSize : heading_.smallTickSize;
        g.DrawLine(pen, x, 0, x, length);
        if (ten)
            g.DrawString(FormatCompassLabel(Wrap360(v)), GetFont(v % 30 == 0 ? 36 : 37), PointF{x, length},
                         &centeredTop_, GetBrush(74));
    }
    const plat::gfx::Pen* targetPen = nullptr;
    // On the tape only the plain triangle shape is drawn for the target; other shapes show nothing
    // here.
    if (SelectHeadingTargetPen(targetPen) && heading_.apIndexShape == INDEX_TRIANGLE)
        DrawRotatedTriangle(g, targetPen, PointF{NextToHeading(target) * k, 0}, speed_.apIndexSize, 0);
    DrawTrackOnTape();
    DrawIlsCourseOnTape();
    g.EndContainer(frame);
    ApplyRenderQuality(false);
}

// The pen is set even when the result is false; the result tells whether its colour is visible.
// Slot 3 needs both the engaged autopilot and heading hold.
bool FlightInstrumentDisplay::SelectHeadingTargetPen(const plat::gfx::Pen*& pen) {
    const int slot = flight_.apEngaged && flight_.apHeadingHold ? 3 : 2;
    pen = GetPen(slot);
    return !IsTransparent(slot);
}

// Works in two nested containers: the outer one puts the origin at the disc centre, the inner one
// turns the card by minus the heading so that the current heading points up. Ticks, labels and the
// target turn with the card, while the fixed marks and needles are drawn after it is closed.
void FlightInstrumentDisplay::DrawHeadingDisc(bool withNeedles) {
    plat::gfx::Graphics& g = G();
    const HeadingSettings& hs = heading_;
    const float h = DialHeading(), R = hs.radius, r = hs.visibleRange;
    const PointF c = hs.center;
    if (ColorSlot(73).current != ColorSlot(1).current && !IsTransparent(73))
        g.FillEllipse(GetBrush(73), c.X - R, c.Y - R, 2 * R, 2 * R);
    if (hs.borderLine)
        g.DrawEllipse(GetPen(74), c.X - R, c.Y - R, 2 * R, 2 * R);

    const plat::gfx::GraphicsContainer centred = g.BeginContainer();
    g.TranslateTransform(c.X, c.Y);
    ApplyRenderQuality(false);
    const plat::gfx::GraphicsContainer turned = g.BeginContainer();
    g.RotateTransform(-h);
    // Both bounds are multiples of 10, which keeps the steps of 5 on the labelled degrees. Heading
    // 92 with a range of 60 gives 30 and 160, and the end itself is not drawn.
    const int first = 10 * Whole((h - r) / 10), end = 10 * (Whole((h + r) / 10) + 1);
    const float inwards = hs.tickOrientation == TICKS_EXTERIOR ? -1.0f : 1.0f;
    for (int v = first; v < end; v += 5) {
        // A container for each tick keeps the rotations from adding up, so v is measured from the
        // card's north every time.
        const plat::gfx::GraphicsContainer tick = g.BeginContainer();
        g.RotateTransform(float(v));
        ApplyRenderQuality(true);
        const PointF labelAt{0, -hs.labelRadius};
        float length = hs.verySmallTickSize;
        if (v % 30 == 0) {
            length = hs.bigTickSize;
            g.DrawString(FormatCompassLabel(Wrap360(v)), GetFont(36), labelAt, &centered_, GetBrush(76));
        } else if (v % 10 == 0) {
            length = hs.smallTickSize;
            // Small labels are in tens of degrees, so 50 is shown as 5.
            if (hs.smallDigits)
                g.DrawString(std::to_wstring(Wrap360(v) / 10), GetFont(37), labelAt, &centered_, GetBrush(76));
        }
        g.DrawLine(GetPen(74), 0, -R, 0, -R + inwards * length);
        g.EndContainer(tick);
    }
    DrawHeadingTargetOnDisc();
    g.EndContainer(turned);
    // The fixed marks every 45 degrees around the ring, beside the lubber mark at the top.
    if (hs.index)
        for (int a = 45; a < 360; a += 45)
            g.DrawLine(GetPen(74), OnRadius(float(a), R), OnRadius(float(a), R + hs.indexSize));
    if (withNeedles)
        FillNeedleSet();
    g.EndContainer(centred);
    ApplyRenderQuality(false);
}

// Must be called inside the turned card, as its rotation adds to the card's: at heading 90 a
// target of 120 appears 30 degrees right of the top. A transparent colour skips the heading line
// too.
void FlightInstrumentDisplay::DrawHeadingTargetOnDisc() {
    const int slot = flight_.apEngaged && flight_.apHeadingHold ? 3 : 2;
    if (IsTransparent(slot))
        return;
    plat::gfx::Graphics& g = G();
    const float R = heading_.radius;
    const plat::gfx::GraphicsContainer c = g.BeginContainer();
    if (antiAliasing_)
        g.SetSmoothingMode(plat::gfx::SmoothingMode::AntiAlias);
    g.RotateTransform(float(flight_.apHeading));
    DrawIndexSymbol(heading_.apIndexShape, PointF{0, -R}, speed_.apIndexSize, 0, 180, GetPen(slot));

    const double now = flight_.simulationTime;
    // The change is noted before the test below, so the line appears in the same frame as the new
    // target.
    if (flight_.apHeading != headingLineHeading_) {
        headingLineHeading_ = flight_.apHeading;
        headingLineChange_ = now;
    }
    const float t = heading_.lineTime;
    // A positive time shows the line for that long after a change: with 1, a change at 50 shows it
    // through 51. A negative time ignores the style and shows it while heading hold is on; zero
    // never shows it.
    const bool line = (t > 0 && heading_.lineStyle != LINE_NONE && now <= headingLineChange_ + t) ||
                      (t < 0 && flight_.apHeadingHold);
    if (line)
        g.DrawLine(GetPen(flight_.apHeadingHold ? 85 : 84), 0, 0, 0, -R);
    g.EndContainer(c);
}

// Refreshes the pens, angles and visibility for this frame, then draws; sizes and shapes stay as
// LoadHeading left them. The origin must be at the disc centre with the card's rotation already
// undone.
void FlightInstrumentDisplay::FillNeedleSet() {
    NavNeedleRecord& r = needles_;
    const FlightData& d = flight_;
    r.dotPen = GetPen(74);
    r.fromToBrush = GetBrush(82);
    r.vor1Pen = GetPen(77);
    r.vor2Pen = GetPen(78);
    r.adfPen = GetPen(79);
    r.coursePen = GetPen(d.navFromGps ? 83 : 80);
    r.deviationPen = GetPen(81);
    r.vor1Angle = float(d.vor1Bearing);
    r.vor2Angle = float(d.vor2Bearing);
    r.adfAngle = float(d.adfRelativeBearing);
    r.vor1Visible = d.nav1Signal && !d.nav1Ident.empty();
    r.vor2Visible = d.nav2Signal && !d.nav2Ident.empty();
    r.adfVisible = d.adfSignal && !d.adfIdent.empty();
    r.courseVisible = true;
    // The course is given from north, so the heading is taken off because the card's rotation no
    // longer applies: course 90 at heading 120 gives -30, without wrapping. The bearings above are
    // passed on as they are.
    r.courseAngle = float(d.navCourse) - DialHeading();
    r.deviation = float(d.courseDeviation);
    r.toFrom = d.navFromGps ? 0 : d.toFrom;
    r.signal = d.nav1Signal;
    DrawNavNeedleSet(G(), r);
}
