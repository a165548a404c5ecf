// The speed group: the moving speed tape under its fixed reference, the speed limit bars and the
// autopilot speed target.
#include "core/Geodesy.h"
#include "display/DrawPrimitives.h"
#include "display/FlightInstrumentDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

// Shape 0 draws no bar, and kLimitScale draws the line and the dots together.
constexpr int kLimitLine = 1, kLimitDots = 2, kLimitScale = 3;

std::wstring Format3(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The dots of a limit bar, h high every 2h. Counted before drawing: a loop stepping a float position
// would never end once the positions are too large for a step of 2h to change them (an absurd
// airspeed from the simulator), and a height of 0 would not step at all.
constexpr double kMaxDots = 10000;
int DotCount(double spans) {
    // The cap is applied before the cast, since converting a double outside the int range is
    // undefined. A NaN fails the comparison and gives 0.
    return spans > 0 ? int(std::min(spans, kMaxDots)) : 0;
}
// The dots from y1 while below y2: y1, y1 + 2h, ...
int DotsUpTo(float y1, float y2, float h) {
    // The end is exclusive: from 0 to 25 with h = 5, ceil(2.5) gives three dots, at 0, 10 and 20.
    return h > 0 ? DotCount(std::ceil((double(y2) - y1) / (2.0 * h))) : 0;
}
// The dots from y1 while at or above y2: y1, y1 - 2h, ...
int DotsDownTo(float y1, float y2, float h) {
    // The end is inclusive, hence the + 1: from 25 down to 5 with h = 5 gives three dots, at 25,
    // 15 and 5.
    return h > 0 && y1 >= y2 ? DotCount(std::floor((double(y1) - y2) / (2.0 * h)) + 1) : 0;
}

} // namespace

void FlightInstrumentDisplay::DrawSpeedGroup() {
    if (speed_.mode != SPEED_ABSOLUTE)
        return;
    if (speedTape_)
        DrawSpeedTape();
    // The window takes the place of the reference line. The window can appear without the tape,
    // but the line cannot.
    if (speed_.window)
        DrawSpeedWindow();
    else if (speedTape_)
        DrawSpeedReferenceLine();
}

void FlightInstrumentDisplay::DrawSpeedReferenceLine() {
    const RectF& box = speedTapeBox_;
    const float c = speedGeo_.centerY;
    const int shape = speed_.indexShape;
    if (shape == INDEX_LINE || shape == INDEX_LINE_TRIANGLE)
        G().DrawLine(GetPen(26), box.X, c, box.Right(), c);
    if (shape == INDEX_TRIANGLE || shape == INDEX_LINE_TRIANGLE)
        FillRotatedTriangle(G(), GetBrush(27), PointF{box.Right(), c}, speed_.indexSize, 90.0f);
}

void FlightInstrumentDisplay::DrawSpeedTape() {
    plat::gfx::Graphics& g = G();
    const RectF& box = speedTapeBox_;
    const TapeGeometry& geo = speedGeo_;
    if (FillsOverBackground(16))
        g.FillRectangle(GetBrush(16), box);
    // Keeps the clip and the two translations local to the moving part; the border lines after
    // EndContainer use display coordinates again.
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    if (plat::gfx::Region* clip = GetRegion(REGION_SPEED))
        g.SetClip(*clip);
    const float S = DisplayedSpeed();
    const bool leftAligned = (speed_.alignment & 1) != 0;
    const float edgeX = leftAligned ? box.X : box.Right();
    const float sign = leftAligned ? 1.0f : -1.0f;
    g.TranslateTransform(edgeX, geo.centerY);
    // From here on a speed v is drawn simply at y = v * scale, and the displayed speed S falls on
    // centerY. The limit bars, target and marks called below depend on this frame.
    g.TranslateTransform(0, -S * geo.scale);

    const int step = speed_.step;
    // The loop is centred on a multiple of the step, not on S, so the ticks keep to fixed speeds
    // while the tape slides: S = 247 with a step of 10 gives 240.
    const int base = int(std::trunc(S / float(step))) * step;
    const plat::gfx::Pen* pen = GetPen(15);
    for (int v = base - geo.halfSpan; v <= base + geo.halfSpan; v += step) {
        if (float(v) < speed_.speedMin)
            continue;
        // Long ticks mark multiples of 10, but only with steps up to 10; with a step of 20 all
        // ticks are short. The sign makes them point into the box from whichever edge is in use.
        const float tick = sign * ((v % 10 == 0 && step <= 10) ? speed_.bigTickSize : speed_.smallTickSize);
        const float y = float(v) * geo.scale;
        g.DrawLine(pen, 0, y, tick, y);
        // Only speeds the loop visits can get a label, so the step also limits which multiples of
        // 20 are written.
        if (v % 20 == 0)
            g.DrawString(Format3(v), GetFont(2), PointF{2 * tick, y}, &speedLabelFormat_, GetBrush(15));
    }
    // Skipped with border lines, because those already draw this edge.
    if (speed_.verticalLine && !speed_.borderLines)
        g.DrawLine(pen, 0, speed_.speedMin * geo.scale, 0, float(base + geo.halfSpan) * geo.scale);
    DrawMinimumSpeedBar(S, 0.0f);
    DrawMaximumSpeedBar(S, float(flight_.maxOperatingSpeed));
    DrawSpeedTarget();
    DrawSpeedMarks(S);
    g.EndContainer(frame);

    if (speed_.borderLines) {
        g.DrawLine(pen, edgeX, box.Y, edgeX, box.Bottom());
        g.DrawLine(pen, box.X, box.Y, box.Right(), box.Y);
        g.DrawLine(pen, box.X, box.Bottom(), box.Right(), box.Bottom());
    }
}

void FlightInstrumentDisplay::DrawMinimumSpeedBar(float speed, float minimum) {
    if (minSpeedShape_ == 0 || flight_.onGround || minimum <= 0)
        return;
    const float scale = speedGeo_.scale, w = speed_.minSpeedWidth, h = speed_.scaleHeight;
    // The bar begins at the limit, raised to the lowest tape speed if need be, and runs towards
    // lower speeds until half a span below the displayed speed.
    const float y1 = std::max(minimum, speed_.speedMin) * scale;
    const float y2 = (speed - float(speedGeo_.halfSpan)) * scale;
    if (minSpeedShape_ == kLimitLine || minSpeedShape_ == kLimitScale)
        G().DrawLine(GetPen(17), w, y1, w, y2);
    if (minSpeedShape_ == kLimitDots || minSpeedShape_ == kLimitScale) {
        const int dots = DotsUpTo(y1, y2, h);
        for (int i = 0; i < dots; ++i)
            G().FillRectangle(GetBrush(18), 0, y1 + float(i) * 2 * h, w, h);
    }
}

void FlightInstrumentDisplay::DrawMaximumSpeedBar(float speed, float maximum) {
    if (maxSpeedShape_ == 0 || flight_.onGround || maximum <= 0)
        return;
    const float scale = speedGeo_.scale, w = speed_.maxSpeedWidth, h = speed_.scaleHeight;
    const float y1 = std::max(maximum, speed_.speedMin) * scale;
    // The bar runs the other way from the minimum bar, towards higher speeds, and ends half a span
    // above the displayed speed.
    const float y2 = (speed + float(speedGeo_.halfSpan)) * scale;
    if (maxSpeedShape_ == kLimitLine || maxSpeedShape_ == kLimitScale)
        G().DrawLine(GetPen(19), w, y1, w, y2);
    if (maxSpeedShape_ == kLimitDots || maxSpeedShape_ == kLimitScale) {
        const int dots = DotsDownTo(y1, y2, h);
        // The extra h is there because a rectangle extends downwards from its y: with y1 = -100
        // and h = 5 the first dot covers -105 to -100, so it ends at the limit instead of crossing
        // it.
        for (int i = 0; i < dots; ++i)
            G().FillRectangle(GetBrush(20), 0, y1 - float(i) * 2 * h - h, w, h);
    }
}

void FlightInstrumentDisplay::DrawSpeedTarget() {
    // One slot serves both the transparency test and the pen, so the target can be styled or
    // hidden separately for held (3) and not held (2).
    const int slot = (flight_.apAirspeedHold || flight_.apMachHold) ? 3 : 2;
    if (IsTransparent(slot))
        return;
    double target = flight_.apAirspeed;
    // The tape is scaled in airspeed, so in Mach mode the Mach target is converted using the
    // current airspeed and Mach number. Without a shared block the airspeed target is used even in
    // Mach mode.
    if (SharedBlock() && speedMachMode_)
        target = ScaleByObservedRate(flight_.airspeed, flight_.mach, flight_.apMach);
    // A target below the tape's lowest speed is drawn at that lowest speed.
    const PointF at{0, std::max(float(target), speed_.speedMin) * speedGeo_.scale};
    DrawIndexSymbol(speed_.apIndexShape, at, speed_.apIndexSize, 90.0f, 270.0f, GetPen(slot));
}
