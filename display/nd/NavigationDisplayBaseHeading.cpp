// The compass ring and everything fixed to it, and the frame in which the map elements draw.
#include "display/nd/NavigationDisplayBase.h"

#include "core/NumberBounds.h"
#include "core/TextUtils.h"
#include "display/DrawPrimitives.h"
#include "display/nd/SavedGraphicsState.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using plat::gfx::PointF;

// The time of the last change of the autopilot heading, shared by every display of the module.
double gApHeadingChangeTime = -1e9;
// Starts at a value no real heading takes, so the first draw counts as a change and stamps the
// time. Whichever display draws first after a change records it for the rest.
double gLastApHeading = -1e9;

// Draws two adjoining triangles as one closed outline, tips on the ring. At angle 0 the base lies
// outside the ring, at 180 inside: radius 300 and size 40 put the tips at y -300 and the base at
// -320 or -280. The exact comparison with 180 works because callers pass literal angles.
void DrawDoubleTriangle(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, float radius, float size, float angle) {
    const float flip = angle == 180.0f ? -1.0f : 1.0f;
    const float y = -radius;
    const float h = size * 0.5f * flip;
    const PointF outline[6] = {{-size / 2, y - h}, {-size / 4, y}, {0, y - h}, {size / 4, y}, {size / 2, y - h},
                               {-size / 2, y - h}};
    g.DrawLines(pen, outline, 6);
}

} // namespace

// Expects nav_ and range_ to be current. Without valid data the range rings, flight plan, aircraft
// symbol and window still draw; what depends on the aircraft's readings around the ring is left
// out. Later elements paint over earlier ones, so the order of calls matters.
void NavigationDisplayBase::DrawCompassAndMap(bool valid) {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius;
    // The outline is a box with a pointer below it, rebuilt only when the geometry is dirty. With
    // the default box and a triangle size of 30, the text centre is (500, 675) and the pointer tip
    // (500, 730).
    if (IsGeometryDirty() && geo.window) {
        const plat::gfx::RectF& b = geo.windowBox;
        const float cx = b.X + b.Width / 2, t = geo.windowTriangleSize;
        windowTextCenter_ = PointF{cx, b.Y + b.Height / 2};
        windowOutline_ = {PointF{b.X, b.Y},          PointF{b.X + b.Width, b.Y}, PointF{b.X + b.Width, b.Y + b.Height},
                          PointF{cx + t, b.Y + b.Height}, PointF{cx, b.Y + b.Height + t}, PointF{cx - t, b.Y + b.Height},
                          PointF{b.X, b.Y + b.Height}};
    }
    // Drawing units per unit of range, set ahead of the map elements so that they match this draw:
    // radius 300 at range 40 gives 7.5. A range of zero or less gives scale 0 instead of a
    // division by zero.
    mapScale_ = range_ > 0.0f ? R / range_ : 0.0f;

    {
        SavedGraphicsState translated(g);
        g.TranslateTransform(geo.center.X, geo.center.Y);
        ApplyRenderQuality(false);
        if (mode_ == MODE_ARC && arcClip_)
            g.SetClip(*arcClip_);
        if (valid) {
            if (geo.borderLine)
                DrawCircle(g, GetPen(0), PointF{0, 0}, R);
            DrawFixIndexes();
        }
        if (mode_ != MODE_PLAN && valid) {
            {
                SavedGraphicsState rotated(g);
                // Turning by the negative heading brings the current heading to the top, so the
                // ticks and the selected heading can be placed by their absolute bearings. The
                // scope ends before the lubber index, which must stay at the top.
                g.RotateTransform(float(-nav_.heading));
                DrawHeadingTicks();
                DrawSelectedHeading();
            }
            DrawLubberIndex();
        }
        DrawRangeRings();
        if (valid)
            DrawTraffic();
        {
            // Intersecting keeps an ARC clip in force along with the map clip. The inner scope
            // ends the map clip before the track index is drawn on the ring.
            SavedGraphicsState clipped(g);
            if (mapClip_)
                g.SetClip(*mapClip_, plat::gfx::CombineMode::Intersect);
            ApplyRenderQuality(true);
            DrawFlightPlan(mode_ == MODE_PLAN);
            if (mode_ == MODE_ARC)
                DrawAltitudeArc();
            if (mode_ != MODE_PLAN && valid)
                DrawNavNeedles();
        }
        if (mode_ != MODE_PLAN && valid)
            DrawTrackIndex();
    }
    // Drawn after the translation has ended, so its points are in gauge coordinates, not relative
    // to the ring centre. It covers the map beneath it, while the aircraft symbol and the window
    // stay on top. Fewer than three points make no polygon.
    if (geo.clipZone.size() >= 3)
        g.FillPolygon(GetBrush(1), geo.clipZone.data(), int(geo.clipZone.size()));
    DrawAircraftSymbol(false);
    if (geo.window)
        DrawWindowFrame();
    // Leaves the surface unclipped for whatever draws next, which also drops a clip the caller had
    // set.
    g.ResetClip();
}

void NavigationDisplayBase::DrawWindowFrame() {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    // The polygon comes from the cache, so a geometry-dirty draw with the window enabled must have
    // come first.
    if (geo.windowTriangleSize == 0.0f)
        g.DrawRectangle(GetPen(6), geo.windowBox);
    else
        g.DrawPolygon(GetPen(6), windowOutline_.data(), int(windowOutline_.size()));
    wchar_t text[8];
    // Rounds to the nearest degree without wrapping: 359.6 reads 360 and 0.4 reads 000.
    std::swprintf(text, 8, L"%03d", int(std::floor(nav_.heading + 0.5)));
    g.DrawString(std::wstring_view(text).substr(0, 3), GetFont(5 + mode_), windowTextCenter_, &centered_, GetBrush(7));
}

// Relies on the caller having turned the frame by the negative heading; each tick then turns by
// its own bearing. Fonts 0 and 1 serve the large labels of ARC and ROSE, 3 and 4 the small digits.
void NavigationDisplayBase::DrawHeadingTicks() {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius;
    int start = 0, end = 360;
    if (mode_ == MODE_ARC) {
        // The ticks either side of the heading, whatever the simulator and the configuration give.
        const double heading = std::isfinite(nav_.heading) ? std::fmod(nav_.heading, 360.0) : 0.0;
        // Bounding the range and reducing the heading keep the loop short even on wild input.
        // Heading 90 with range 60 gives low 30 and high 150, so start is 30 and end 160, and
        // ticks run from 30 to 155.
        const double range = BoundedValue(arcVisibleRange_, 0.0, 180.0, 0.0);
        const int low = int(heading - range);
        const int high = int(heading + range);
        start = 10 * (low / 10);
        end = 10 * (high / 10 + 1);
    }
    // A length of zero switches that class of tick off. Others start on the ring and grow outward
    // or inward.
    auto tick = [&](float length) {
        if (length == 0.0f)
            return;
        g.DrawLine(GetPen(0), 0, -R, 0, tickExterior_ ? -R - length : -R + length);
    };
    // The end is exclusive, so a full ring does not draw north twice, at 0 and at 360.
    for (int a = start; a < end; a += 5) {
        SavedGraphicsState turned(g);
        g.RotateTransform(float(a));
        ApplyRenderQuality(true);
        // In ARC the angle can be negative or pass 360; the label needs 0 to 359. For example -50
        // becomes 310 and 370 becomes 10.
        const int bearing = ((a % 360) + 360) % 360;
        const PointF label{0, -geo.labelRadius};
        if (a % 30 == 0) {
            g.DrawString(FormatCompassLabel(bearing), GetFont(mode_), label, &centered_, GetBrush(5));
            tick(geo.bigTickSize);
        } else if (a % 10 == 0) {
            tick(geo.smallTickSize);
            if (headingSmallDigits_)
                g.DrawString(std::to_wstring(bearing / 10), GetFont(3 + mode_), label, &centered_, GetBrush(5));
        } else {
            tick(geo.verySmallTickSize);
        }
    }
}

void NavigationDisplayBase::DrawFixIndexes() {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius, size = geo.fixIndexSize;
    // The first angle moves the mark around the ring; the second turns the triangle about its own
    // point there.
    auto mark = [&](float angle, float triangleAngle) {
        SavedGraphicsState turned(g);
        g.RotateTransform(angle);
        if (geo.fixIndexShape == SHAPE_LINE)
            g.DrawLine(GetPen(10), 0, -R, 0, -R - size);
        else
            FillRotatedTriangle(g, GetBrush(10), PointF{0, -R}, size, triangleAngle);
    };
    // Outside PLAN the marks are fixed to the screen, as this runs before the heading rotation.
    // They start at 45 and leave the top to the lubber index.
    if (mode_ != MODE_PLAN) {
        if (geo.fixIndexShape == SHAPE_NONE)
            return;
        for (int a = 45; a < 360; a += 45)
            mark(float(a), 0.0f);
        return;
    }
    if (planFixIndexDisplay_ == FIX_NONE)
        return;
    struct Letter {
        float angle;
        const wchar_t* text;
        PointF at;
    };
    const float L = geo.labelRadius;
    // North must stay first, since a count of 1 takes just that entry. The letters are placed by
    // coordinates, not by rotation, so they remain upright.
    const Letter letters[] = {{0, L"N", {0, -L}}, {90, L"E", {L, 0}}, {180, L"S", {0, L}}, {270, L"W", {-L, 0}}};
    const int count = planFixIndexDisplay_ == FIX_NORTH_ONLY ? 1 : 4;
    for (int i = 0; i < count; ++i) {
        mark(letters[i].angle, 180.0f);
        g.DrawString(letters[i].text, GetFont(2), letters[i].at, &centered_, GetBrush(5));
    }
}

void NavigationDisplayBase::DrawLubberIndex() {
    plat::gfx::Graphics& g = G();
    const float R = CurrentGeometry().radius, s = headingIndexSize_;
    if (s <= 0.0f)
        return;
    switch (headingIndexShape_) {
    case SHAPE_LINE: g.DrawLine(GetPen(9), 0, -R, 0, -R - s); break;
    case SHAPE_TRIANGLE:
        if (headingIndexTransparent_)
            DrawRotatedTriangle(g, GetPen(9), PointF{0, -R}, s, 0);
        else
            FillRotatedTriangle(g, GetBrush(9), PointF{0, -R}, s, 0);
        break;
    case SHAPE_LINE_TRIANGLE:
        DrawRotatedTriangle(g, GetPen(9), PointF{0, -R}, s, 0);
        // The line runs inward from the ring, to y -270 for radius 300 and size 30, whereas the
        // plain line shape runs outward to -330.
        g.DrawLine(GetPen(9), 0, -R, 0, s - R);
        break;
    default: break;
    }
}

void NavigationDisplayBase::DrawSelectedHeading() {
    plat::gfx::Graphics& g = G();
    const float R = CurrentGeometry().radius;
    const bool hold = nav_.apEngaged && nav_.headingHold;
    const int entry = hold ? 3 : 2;
    // Must come before the transparency return, so that a change is timed even while the index
    // itself is hidden.
    if (nav_.apHeading != gLastApHeading) {
        gLastApHeading = nav_.apHeading;
        gApHeadingChangeTime = nav_.time;
    }
    if (transparent_[std::size_t(entry)])
        return;
    SavedGraphicsState turned(g);
    // The frame is already turned by the negative heading, so a selected heading of 120 flown on
    // 90 appears 30 degrees right of the top.
    g.RotateTransform(float(nav_.apHeading));
    const plat::gfx::Pen* pen = GetPen(entry);
    switch (apHeadingIndexShape_) {
    case SHAPE_TRIANGLE: DrawRotatedTriangle(g, pen, PointF{0, -R}, apIndexSize_, 0); break;
    case SHAPE_AP_SMALL:
    case SHAPE_AP_BIG:
    case SHAPE_DOUBLE_TRIANGLE: DrawDoubleTriangle(g, pen, R, apIndexSize_, 0); break;
    case SHAPE_AP_SMALL_MIRRORED:
    case SHAPE_AP_BIG_MIRRORED:
    case SHAPE_DOUBLE_TRIANGLE_MIRRORED: DrawDoubleTriangle(g, pen, R, apIndexSize_, 180); break;
    default: break;
    }
    // The sign of the time chooses the rule: positive shows the line for that many seconds after a
    // change, provided a line style is set; negative shows it as long as heading hold is active;
    // zero never shows it.
    bool line = false;
    if (headingLineTime_ > 0.0f)
        line = headingLineStyle_ != LINE_NONE && nav_.time - gApHeadingChangeTime < headingLineTime_;
    else if (headingLineTime_ < 0.0f)
        line = hold;
    if (line)
        g.DrawLine(GetPen(hold ? 21 : 20), 0, 0, 0, -R);
}

void NavigationDisplayBase::DrawTrackIndex() {
    if (trackIndexShape_ == SHAPE_NONE)
        return;
    plat::gfx::Graphics& g = G();
    const float R = CurrentGeometry().radius;
    SavedGraphicsState turned(g);
    // The heading rotation has ended here, so the drift angle counts from the top of the ring: a
    // drift of 5 sits 5 degrees clockwise.
    g.RotateTransform(float(nav_.driftAngle));
    if (transparent_[23])
        DrawRotatedTriangle(g, GetPen(22), PointF{0, -R}, float(trackIndexSize_), 0);
    else
        FillRotatedTriangle(g, GetBrush(23), PointF{0, -R}, float(trackIndexSize_), 0);
}

// Sets up its own translation because it is called after the map's frame has been restored. In
// PLAN it draws only when forced.
void NavigationDisplayBase::DrawAircraftSymbol(bool force) {
    if (mode_ == MODE_PLAN && !force)
        return;
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float S = aircraftSymbolSize_;
    const plat::gfx::Pen* pen = GetPen(24);
    SavedGraphicsState translated(g);
    g.TranslateTransform(geo.center.X, geo.center.Y);
    switch (geo.aircraftShape) {
    case AIRCRAFT_THIN:
        g.DrawLine(pen, 0, -S / 3, 0, 2 * S / 3);
        g.DrawLine(pen, 0, 0, -S / 2, 0);
        g.DrawLine(pen, 0, 0, S / 2, 0);
        g.DrawLine(pen, 0, S / 2, -S / 4, S / 2);
        g.DrawLine(pen, 0, S / 2, S / 4, S / 2);
        break;
    case AIRCRAFT_THICK:
        for (float side : {-1.0f, 1.0f}) {
            g.DrawLine(pen, side * 0.1f * S, -S / 2, side * 0.1f * S, S / 2);
            g.DrawLine(pen, side * 0.1f * S, 0, side * 2 * S / 3, 0);
            g.DrawLine(pen, side * 0.1f * S, S / 2, side * S / 3, S / 2);
        }
        break;
    case AIRCRAFT_TRIANGLE: {
        // The apex, not the middle of the triangle, lies on the ring centre.
        const PointF outline[3] = {{0, 0}, {-S / 2, S}, {S / 2, S}};
        g.DrawPolygon(pen, outline, 3);
        break;
    }
    default: break;
    }
}

void NavigationDisplayBase::FillNeedleRecord(NavNeedleRecord& r) {
    // The configured sizes and shapes persist in the record between draws, so a change to the
    // needle keys shows only after the geometry is marked dirty. The readings below are copied on
    // each call.
    if (IsGeometryDirty()) {
        r.radius = CurrentGeometry().radius;
        r.vor1Size = vor1Keys_.size, r.vor1Closed = vor1Keys_.closed, r.vor1Shape = vor1Keys_.shape,
        r.vor1Spacing = vor1Keys_.spacing;
        r.vor2Size = vor2Keys_.size, r.vor2Closed = vor2Keys_.closed, r.vor2Shape = vor2Keys_.shape,
        r.vor2Spacing = vor2Keys_.spacing;
        r.adfSize = adfKeys_.size, r.adfClosed = adfKeys_.closed, r.adfShape = adfKeys_.shape,
        r.adfSpacing = adfKeys_.spacing;
        r.courseSize = courseKeys_.size, r.courseClosed = courseKeys_.closed, r.courseShape = courseKeys_.shape,
        r.courseSpacing = courseKeys_.spacing;
        r.circleSize = obiCircleSize_;
        r.fromToSize = obiFromToSize_;
        r.fromToLocation = obiFromToLocation_;
        r.fromToOutlined = transparent_[18];
    }
    r.smooth = antiAliasing_;
    r.vor1Angle = nav_.vor1Bearing;
    r.vor2Angle = nav_.vor2Bearing;
    // The needles draw without the heading rotation, so the course is made relative here: course
    // 120 on heading 90 gives 30.
    r.courseAngle = float(nav_.nav1Course - nav_.heading);
    r.adfAngle = nav_.adfRelativeBearing;
    r.deviation = nav_.nav1Deviation;
    r.toFrom = nav_.toFrom;
    r.signal = nav_.nav1Signal;
    // A bearing needle needs its switch, a signal and a station ident together. The course needle
    // needs just its switch; the signal state is passed on separately.
    r.vor1Visible = vor1Needle_ && nav_.nav1Signal && nav_.nav1Ident;
    r.vor2Visible = vor2Needle_ && nav_.nav2Signal && nav_.nav2Ident;
    r.adfVisible = adfNeedle_ && nav_.adfSignal && nav_.adfIdent;
    r.courseVisible = courseNeedle_;
}

void NavigationDisplayBase::DrawNavNeedles() {
    FillNeedleRecord(needles_);
    // Pens and brushes are fetched again on each draw, so the record never carries a pointer over
    // from an earlier one.
    needles_.dotPen = GetPen(4);
    needles_.vor1Pen = GetPen(13);
    needles_.vor2Pen = GetPen(16);
    needles_.adfPen = GetPen(17);
    needles_.deviationPen = GetPen(15);
    needles_.fromToBrush = GetBrush(18);
    needles_.coursePen = GetPen(nav_.gpsDrivesNav ? 19 : 14);
    DrawNavNeedleSet(G(), needles_);
}
