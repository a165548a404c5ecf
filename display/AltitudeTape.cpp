// The altitude group: the moving altitude tape with its ground marking and autopilot target.
#include "display/FlightInstrumentDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

constexpr int kGroundNone = 0, kGroundHatch = 1, kGroundBar = 2, kGroundDoubleBar = 3;

// The tape skips altitudes below 0, so v is not negative here. For 12500 the hundreds give 125,
// the thousands 12, the hundredth 500 and the thousandth 2500; the default writes the whole
// number.
std::wstring AltitudeLabel(int labels, int v) {
    char text[24];
    switch (labels) {
    case FlightInstrumentDisplay::LABELS_HUNDREDS: std::snprintf(text, sizeof text, "%03d", v / 100); break;
    case FlightInstrumentDisplay::LABELS_THOUSANDS: std::snprintf(text, sizeof text, "%02d", v / 1000); break;
    case FlightInstrumentDisplay::LABELS_HUNDREDTH: std::snprintf(text, sizeof text, "%03d", v % 1000); break;
    case FlightInstrumentDisplay::LABELS_THOUSANDTH: std::snprintf(text, sizeof text, "%04d", v % 10000); break;
    default: std::snprintf(text, sizeof text, "%d", v); break;
    }
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

void FlightInstrumentDisplay::DrawAltitudeGroup() {
    if (altitudeTape_)
        DrawAltitudeTape();
    if (altitude_.window)
        DrawAltitudeWindow();
}

void FlightInstrumentDisplay::DrawAltitudeTape() {
    plat::gfx::Graphics& g = G();
    const RectF& box = altitudeTapeBox_;
    const TapeGeometry& geo = altitudeGeo_;
    if (FillsOverBackground(29))
        g.FillRectangle(GetBrush(29), box);
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    if (plat::gfx::Region* clip = GetRegion(REGION_ALTITUDE))
        g.SetClip(*clip);
    const double A = TapeAltitude();
    const bool leftAligned = (altitude_.alignment & 1) != 0;
    const float edgeX = leftAligned ? box.X : box.Right();
    const float sign = leftAligned ? 1.0f : -1.0f;
    // From here to EndContainer the origin lies on the tape edge and altitude v is drawn at y = v
    // * scale. The second translation brings the current altitude to centerY: with scale -0.1 and
    // A = 1000, the mark for 1200 lands 20 above it.
    g.TranslateTransform(edgeX, geo.centerY);
    g.TranslateTransform(0, -float(A) * geo.scale);

    const int step = altitude_.step;
    // Counting from a multiple of step ties the marks to altitudes while the tape moves: A = 1234
    // with step 100 gives base 1200, and a halfSpan of 500 then covers 700 to 1700.
    const int base = int(std::trunc(A / step)) * step;
    const plat::gfx::Pen* pen = GetPen(28);
    for (int v = base - geo.halfSpan; v <= base + geo.halfSpan; v += step) {
        if (v < 0)
            continue;
        const float y = float(v) * geo.scale;
        // A labelStep of 0 leaves only small ticks without labels.
        if (altitude_.labelStep > 0 && v % altitude_.labelStep == 0) {
            const float tick = sign * altitude_.bigTickSize;
            g.DrawLine(pen, 0, y, tick, y);
            g.DrawString(AltitudeLabel(altitude_.labels, v), GetFont(5), PointF{tick, y}, &altitudeLabelFormat_,
                         GetBrush(28));
        } else {
            g.DrawLine(pen, 0, y, sign * altitude_.smallTickSize, y);
        }
    }
    if (altitude_.verticalLine && !altitude_.borderLines)
        g.DrawLine(pen, 0, 0, 0, float(base + geo.halfSpan) * geo.scale);
    DrawAltitudeGround(A);
    DrawAltitudeTarget();
    g.EndContainer(frame);

    // The borders come after the container has ended, so they stay on the box edges while the tape
    // moves.
    if (altitude_.borderLines) {
        g.DrawLine(pen, edgeX, box.Y, edgeX, box.Bottom());
        g.DrawLine(pen, box.X, box.Y, box.Right(), box.Y);
        g.DrawLine(pen, box.X, box.Bottom(), box.Right(), box.Bottom());
    }
}

void FlightInstrumentDisplay::DrawAltitudeGround(double altitude) {
    const float scale = altitudeGeo_.scale;
    // Altitude less height above ground is the elevation of the ground: 1500 with 300 gives 1200.
    // yb is the lower end of the drawn span.
    const float yg = float(altitude - flight_.heightAboveGround) * scale;
    const float yb = float(altitude - altitudeGeo_.halfSpan) * scale;
    const float w = altitudeTapeBox_.Width;
    // The hatched band lies across the tape, on the side its ticks point to.
    const float x0 = (altitude_.alignment & 1) ? 0.0f : -w;
    switch (groundAspect_) {
    case kGroundNone: break;
    case kGroundHatch:
        // With scale -0.1, halfSpan 500 and altitude 1500, ground at 1200 gives yg = -120 and yb =
        // -100, a band 20 high. Ground at 700 gives yg = -70, beyond the span, and nothing is
        // filled.
        if (yb > yg)
            G().FillRectangle(GetBrush(31), x0, yg, w, yb - yg);
        G().DrawLine(GetPen(31), x0, yg, x0 + w, yg);
        break;
    case kGroundBar:
    case kGroundDoubleBar:
        G().DrawLine(GetPen(30), 0, yg, 0, yb);
        if (groundAspect_ == kGroundDoubleBar)
            G().DrawLine(GetPen(30), 2 * groundThickness_, yg, 2 * groundThickness_, yb);
        break;
    default: break;
    }
}

void FlightInstrumentDisplay::DrawAltitudeTarget() {
    // Altitude hold switches the target to another colour slot, and a transparent slot hides the
    // target in that state.
    const int slot = flight_.apAltitudeHold ? 3 : 2;
    if (IsTransparent(slot))
        return;
    const PointF at{0, float(flight_.apAltitude) * altitudeGeo_.scale};
    const int shape = altitude_.apIndexShape == INDEX_DOUBLE_TRIANGLE_MIRRORED ? INDEX_NONE : altitude_.apIndexShape;
    DrawIndexSymbol(shape, at, speed_.apIndexSize, 270.0f, 90.0f, GetPen(slot));
}
