// The digital speed and altitude windows on the tapes.
#include "core/TextUtils.h"
#include "display/FlightInstrumentDisplay.h"
#include "display/RollingDigits.h"

#include <cmath>

namespace {

using plat::gfx::PointF;

constexpr float kRollThreshold = 0.9f;

} // namespace

// The plain box serves only when there is neither a triangle nor a rolling digit; otherwise the
// outline prepared in speedWindowGeo_ replaces it. The number is then drawn as one text, or
// through DrawRollingDigits when rolling digits are configured.
void FlightInstrumentDisplay::DrawSpeedWindow() {
    plat::gfx::Graphics& g = G();
    const DigitWindowGeometry& geo = speedWindowGeo_;
    const int digits = speed_.windowRollingDigits;
    if (speed_.windowTriangleSize == 0 && digits == 0) {
        g.FillRectangle(GetBrush(23), speed_.windowBox);
        g.DrawRectangle(GetPen(22), speed_.windowBox);
    } else {
        g.FillPolygon(GetBrush(23), geo.outline.data(), int(geo.outline.size()));
        g.DrawPolygon(GetPen(22), geo.outline.data(), int(geo.outline.size()));
    }
    const float S = DisplayedSpeed();
    if (digits == 0) {
        // Cut towards zero, not rounded: 249.9 shows 249.
        g.DrawString(std::to_wstring(int(std::trunc(S))), GetFont(3), geo.anchor, &geo.format, GetBrush(24));
        return;
    }
    // The container keeps the clip to the digits alone; EndContainer puts the former clip back, so
    // no return may come between the two. The clip is dereferenced untested and must exist
    // whenever rolling digits are configured.
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    g.SetClip(*geo.clip);
    DrawRollingDigits(g, GetBrush(24), GetFont(3), GetFont(4), S, int(std::trunc(S)), PowerOfTen(digits),
                      speed_.windowRollingStep, digits,
                      RollingDigitsLayout{geo.anchor, geo.drumWidth, geo.digitHeight, speed_.windowAlignment},
                      kRollThreshold);
    g.EndContainer(frame);
}

// Follows the same steps as DrawSpeedWindow with its own slots and geometry, except for altitudes
// below zero.
void FlightInstrumentDisplay::DrawAltitudeWindow() {
    plat::gfx::Graphics& g = G();
    const DigitWindowGeometry& geo = altitudeWindowGeo_;
    const int digits = altitude_.windowRollingDigits;
    if (altitude_.windowTriangleSize == 0 && digits == 0) {
        g.FillRectangle(GetBrush(33), altitude_.windowBox);
        g.DrawRectangle(GetPen(32), altitude_.windowBox);
    } else {
        g.FillPolygon(GetBrush(33), geo.outline.data(), int(geo.outline.size()));
        g.DrawPolygon(GetPen(32), geo.outline.data(), int(geo.outline.size()));
    }
    const int stepped = SteppedAltitude();
    // Tested after the frame is drawn and before either way of drawing digits, so a negative
    // altitude leaves the frame in place and shows the word centred in the box, not at the digit
    // anchor.
    if (stepped < 0) {
        g.DrawString(L"NEG", GetFont(6), altitude_.windowBox, &centered_, GetBrush(34));
        return;
    }
    if (digits == 0) {
        g.DrawString(std::to_wstring(stepped), GetFont(6), geo.anchor, &geo.format, GetBrush(34));
        return;
    }
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    g.SetClip(*geo.clip);
    // Takes both the unstepped altitude and the stepped one, where the speed window passes the
    // speed and its whole part.
    DrawRollingDigits(g, GetBrush(34), GetFont(6), GetFont(7), flight_.altitude, stepped, PowerOfTen(digits),
                      altitude_.windowRollingStep, digits,
                      RollingDigitsLayout{geo.anchor, geo.drumWidth, geo.digitHeight, altitude_.windowAlignment},
                      kRollThreshold);
    g.EndContainer(frame);
}
