// The attitude group of FlightInstrumentDisplay: sky and earth, pitch ladder, bank pointer and
// scale, frame, aircraft symbol and flight director. Kept apart from the configuration and update
// of the class (FlightInstrumentDisplay.cpp) because it is the part the displays built on it
// override piece by piece.
#include "display/AttitudeLadder.h"
#include "display/DrawPrimitives.h"
#include "display/FlightInstrumentDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kSin60 = 0.8660254f;

// The point at `distance` from the attitude centre on the radius through a bank angle (0 straight
// up, positive clockwise).
PointF OnBankRadius(float angle, float distance) {
    // The minus sign is there because y grows downwards: 30 degrees at distance 100 gives (50,
    // -86.6), up and to the right.
    return PointF{distance * std::sin(angle * kDegToRad), -distance * std::cos(angle * kDegToRad)};
}

} // namespace

// The area is a half disc of the bank scale's radius above the centre and a plain rectangle below
// it, so rungs cannot run into the scale at the top. It is built around the attitude centre and
// without bank, and must be set as clip in those coordinates.
std::unique_ptr<plat::gfx::Region> FlightInstrumentDisplay::BuildLadderRegion() const {
    const float r = geometry_.radius;
    const float w = geometry_.box.Width, h = geometry_.box.Height;
    plat::gfx::GraphicsPath upper;
    upper.AddArc(-r, -r, 2 * r, 2 * r, 180, 180);
    upper.CloseFigure();
    auto region = std::make_unique<plat::gfx::Region>(upper);
    region->Union(RectF{-w, 0, 2 * w, h / 2});
    return region;
}

void FlightInstrumentDisplay::DrawAttitude() {
    plat::gfx::Graphics& g = G();
    // A negative pitch moves the horizon down: pitch -5 at 4 pixels per degree gives +20, which
    // brings the rung for 5, drawn at y = -20, to the centre.
    const float pitchOffset = float(-flight_.pitch) * geometry_.pixelsPerDegree;
    const float bank = float(flight_.bank);
    const auto a = g.BeginContainer();
    g.TranslateTransform(geometry_.center.X, geometry_.center.Y);
    const auto b = g.BeginContainer();
    // The mask is set before the rotation, so the outline of the display stays upright while its
    // contents bank.
    if (const plat::gfx::Region* mask = GetRegion(REGION_ATTITUDE))
        g.SetClip(*mask);
    g.RotateTransform(-bank);
    const auto c = g.BeginContainer();
    g.TranslateTransform(0, pitchOffset);
    DrawSkyAndEarth();
    // The rectangular shapes draw the ladder in a second pass. Its clip must not turn with the
    // bank, so the rotated containers are closed first and the bank and pitch transforms are then
    // built again inside the ladder clip.
    if (attitude_.shape == SHAPE_RECTANGLE || attitude_.shape == SHAPE_ROUND_RECTANGLE) {
        g.EndContainer(c);
        g.EndContainer(b);
        // The region is kept between frames and depends on the geometry, so it is built again when
        // a resize is pending.
        if (IsResizePending() || !GetRegion(REGION_LADDER))
            SetRegion(REGION_LADDER, BuildLadderRegion());
        const auto ladderClip = g.BeginContainer();
        g.SetClip(*GetRegion(REGION_LADDER));
        const auto d = g.BeginContainer();
        if (const plat::gfx::Region* mask = GetRegion(REGION_ATTITUDE))
            g.SetClip(*mask);
        g.RotateTransform(-bank);
        const auto e = g.BeginContainer();
        ApplyRenderQuality(true);
        g.TranslateTransform(0, pitchOffset);
        DrawPitchScale();
        g.EndContainer(e);
        // The pitch container has ended but the bank rotation still holds, so the pointer turns
        // with the bank and ignores pitch.
        DrawBankPointer();
        g.EndContainer(d);
        g.EndContainer(ladderClip);
    } else {
        DrawPitchScale();
        g.EndContainer(c);
        DrawBankPointer();
        g.EndContainer(b);
    }
    ApplyRenderQuality(false);
    // Both branches arrive here with only the shift to the centre left. Scale, aircraft symbol and
    // flight director therefore neither turn nor move with the horizon.
    DrawBankScale();
    DrawAircraftSymbol();
    DrawFlightDirector();
    g.EndContainer(a);
    // The frame is drawn after the last container has ended, which is why it uses the centre and
    // box in display coordinates.
    DrawAttitudeFrame();
}

void FlightInstrumentDisplay::DrawSkyAndEarth() {
    plat::gfx::Graphics& g = G();
    // The two halves meet at the horizon, y = 0. Their sizes have to cover the view even after the
    // pitch shift and the bank turn.
    const float w = geometry_.sphereHalfWidth, h = geometry_.sphereHalfHeight;
    g.FillRectangle(GetBrush(5), RectF{-w, -h, 2 * w, h});
    g.FillRectangle(GetBrush(4), RectF{-w, 0, 2 * w, h});
    g.DrawLine(GetPen(6), -w, 0, w, 0);
}

void FlightInstrumentDisplay::DrawLadderRung(float angle, float halfLength, bool label, bool endTicks) {
    plat::gfx::Graphics& g = G();
    const float y = -angle * geometry_.pixelsPerDegree;
    if (label) {
        // The label carries no sign: the rungs at 20 and -20 both read 20.
        const std::wstring text = std::to_wstring(int(std::lround(std::fabs(angle))));
        const int where = attitude_.digitLocation;
        if (where == DIGITS_RIGHT || where == DIGITS_BOTH)
            g.DrawString(text, GetFont(0), PointF{attitude_.digitOffset, y}, &leftMiddle_, GetBrush(6));
        if (where == DIGITS_LEFT || where == DIGITS_BOTH)
            g.DrawString(text, GetFont(0), PointF{-attitude_.digitOffset, y}, &rightMiddle_, GetBrush(6));
    }
    if (endTicks) {
        // Towards the horizon: down above it, up below it.
        const float tick = angle > 0 ? attitude_.ladderHeight : -attitude_.ladderHeight;
        g.DrawLine(GetPen(6), -halfLength, y, -halfLength, y + tick);
        g.DrawLine(GetPen(6), halfLength, y, halfLength, y + tick);
    }
    // A halfLength of 0 drops only the line; a label asked for is still drawn.
    if (halfLength > 0)
        g.DrawLine(GetPen(6), -halfLength, y, halfLength, y);
}

// A step of 10 gives only the tens, 5 adds the fives, and 2.5 gives 2.5, 5, 7.5 and 10 in turn.
// Only the tens are labelled. Angle 0 is left out because the horizon line already stands there.
void FlightInstrumentDisplay::DrawPitchScale() {
    const float step = attitude_.ladderStep;
    ForEachLadderAngle(-90.0f, step, [&](float angle) {
        switch (ClassifyLadderAngle(angle, step)) {
        case LadderRung::Ten: DrawLadderRung(angle, attitude_.ladderSize10, true, attitude_.ladderOriented); break;
        case LadderRung::Five: DrawLadderRung(angle, attitude_.ladderSize5, false, false); break;
        case LadderRung::TwoAndHalf: DrawLadderRung(angle, attitude_.ladderSize2_5, false, false); break;
        case LadderRung::None: break;
        }
    });
}

void FlightInstrumentDisplay::DrawBankPointer() {
    plat::gfx::Graphics& g = G();
    const float s = attitude_.bankIndicatorSize;
    const PointF apex{0, -geometry_.radius};
    if (!IsTransparent(14))
        FillRotatedTriangle(g, GetBrush(14), apex, s, 180);
    else
        DrawRotatedTriangle(g, GetPen(6), apex, s, 180);
    // The slip box moves sideways by slipBall times its own width and starts one equilateral
    // triangle height below the apex. With s = 10, radius 100 and slipBall 0.5 it spans x 0 to 10
    // and starts at y = -91.3.
    const float slip = float(flight_.slipBall) * s;
    g.DrawRectangle(GetPen(6), RectF{slip - s / 2, apex.Y + s * kSin60, s, s / 2});
}

void FlightInstrumentDisplay::DrawBankScale() {
    plat::gfx::Graphics& g = G();
    const plat::gfx::Pen* pen = GetPen(9);
    const float r = geometry_.radius;
    const float size = float(attitude_.bankIndexSize);
    DrawRotatedTriangle(g, pen, PointF{0, -r}, attitude_.bankTriangleSize, 0);
    // Ticks start on the radius and grow outwards, leaving the inside to the moving pointer.
    auto tick = [&](float angle, float length) { g.DrawLine(pen, OnBankRadius(angle, r), OnBankRadius(angle, r + length)); };
    for (float side : {-1.0f, 1.0f}) {
        tick(10 * side, size);
        tick(20 * side, size);
        tick(30 * side, 2 * size);
        if (attitude_.bankUseTriangles)
            DrawRotatedTriangle(g, pen, OnBankRadius(45 * side, r), 2 * size, 45 * side);
        else
            tick(45 * side, size);
        tick(60 * side, 2 * size);
    }
}

void FlightInstrumentDisplay::DrawAttitudeFrame() {
    plat::gfx::Graphics& g = G();
    const plat::gfx::Pen* pen = GetPen(9);
    const float r = geometry_.radius;
    const PointF c = geometry_.center;
    // A full frame exists only for the rectangle and the circle; the other shapes get no line from
    // it.
    if (attitude_.frame == FRAME_FULL) {
        if (attitude_.shape == SHAPE_RECTANGLE)
            g.DrawRectangle(pen, geometry_.box);
        else if (attitude_.shape == SHAPE_CIRCLE)
            DrawCircle(g, pen, c, r);
    } else if (attitude_.frame == FRAME_TOP &&
               (attitude_.shape == SHAPE_OVAL || attitude_.shape == SHAPE_CIRCLE)) {
        // Sweeping from -30 back to -150 degrees covers the top; on a circle that is 60 degrees to
        // either side, the reach of the bank scale.
        g.DrawArc(pen, geometry_.box, -30, -120);
    }
}

void FlightInstrumentDisplay::DrawAircraftSymbol() {
    if (attitude_.barShape != BAR_BAR_SHAPE)
        return;
    plat::gfx::Graphics& g = G();
    // Each bar is an arm centred on y = 0 with a leg down at its inner end. With position 60,
    // width 30 and thickness 4 the left arm runs from x -60 to -30 and its leg reaches y = 10.
    const float p = attitude_.barPosition, b = attitude_.barWidth, tt = attitude_.barThickness, t = tt / 2;
    const PointF left[] = {{-p, -t}, {b - p, -t}, {b - p, 3 * tt - t}, {b - p - tt, 3 * tt - t}, {b - p - tt, tt - t},
                           {-p, t}};
    const PointF right[] = {{p, -t}, {p - b, -t}, {p - b, 3 * tt - t}, {p - b + tt, 3 * tt - t}, {p - b + tt, tt - t},
                            {p, t}};
    for (const PointF* bar : {left, right}) {
        g.FillPolygon(GetBrush(8), bar, 6);
        g.DrawPolygon(GetPen(7), bar, 6);
    }
    const RectF centre{-t, -t, tt, tt};
    g.FillRectangle(GetBrush(8), centre);
    g.DrawRectangle(GetPen(7), centre);
}

void FlightInstrumentDisplay::DrawFlightDirector() {
    if (attitude_.barShape != BAR_BAR_SHAPE || !flight_.flightDirectorOn)
        return;
    const float fw = attitude_.flightDirectorWidth, fh = attitude_.flightDirectorHeight;
    // The vertical bar is centred when flightDirectorBank is the negative of bank. At scale 2,
    // bank 10 and flightDirectorBank -25 give x = 30, subject to the limit fw.
    const float x =
        LimitMagnitude(float(-geometry_.flightDirectorScale * (flight_.bank + flight_.flightDirectorBank)), fw);
    // Both pitches share one sign, so equal values centre the bar: -8 against -5 at 4 pixels per
    // degree puts it 12 above the centre.
    const float y =
        LimitMagnitude(float((flight_.flightDirectorPitch - flight_.pitch) * geometry_.pixelsPerDegree), fh);
    G().DrawLine(GetPen(10), x, -fh, x, fh);
    G().DrawLine(GetPen(10), -fw, y, fw, y);
}
