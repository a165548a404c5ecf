// The primary flight display's attitude group: the attitude flag after power-up, the protection
// marks, the pitch limit bands, the side stick, the flight path symbols and the rate-limited flight
// director, drawn over the configurable attitude of FlightInstrumentDisplay.
#include "display/AttitudeLadder.h"
#include "display/DrawPrimitives.h"
#include "display/pfd/PrimaryFlightDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kSin60 = 0.8660254f;
constexpr double kRadToDeg = 57.29577951308232;

// Angle 0 points straight up and positive angles go to the right; the cosine is negated because y
// grows downwards. An angle of 30 at distance 100 gives about (50, -86.6).
PointF OnBankRadius(float angle, float distance) {
    return PointF{distance * std::sin(angle * kDegToRad), -distance * std::cos(angle * kDegToRad)};
}

} // namespace

// Works in three nested containers: the outer one puts the origin at the attitude centre, the
// second adds the clip and the bank rotation, the third adds the pitch shift. What a drawing call
// is fixed to depends on the container it sits in, so moving a call across a BeginContainer or
// EndContainer changes how it moves.
void PrimaryFlightDisplay::DrawAttitude() {
    plat::gfx::Graphics& g = G();
    const double now = flight_.simulationTime;
    if (GetPowerState() == POWER_OFF) {
        attitudeShown_ = false;
        // Rewritten at each unpowered draw, so the five seconds count from the last draw without
        // power.
        powerOffTime_ = now;
    } else if (!attitudeShown_ && now - powerOffTime_ > kAttitudeFlagSeconds) {
        attitudeShown_ = true;
        rebuildNextDraw_ = true;
    }

    const auto a = g.BeginContainer();
    g.TranslateTransform(geometry_.center.X, geometry_.center.Y);
    if (!attitudeShown_) {
        g.DrawString(L"ATT", GetFont(36), PointF{0, 0}, &centered_, GetBrush(warningFillColor_));
        g.EndContainer(a);
        // This path does not reach DrawFlightDirector, so the export is cleared here; otherwise it
        // would keep the positions of an earlier draw.
        director_.Publish(false);
        return;
    }
    const auto b = g.BeginContainer();
    if (const plat::gfx::Region* mask = GetRegion(REGION_ATTITUDE))
        g.SetClip(*mask);
    g.RotateTransform(-float(flight_.bank));
    const auto c = g.BeginContainer();
    ApplyRenderQuality(true);
    // Pitch is negative with the nose up: -10 degrees at 21.25 units per degree moves the horizon
    // 212.5 units down. Coming after the rotation, the shift runs along the banked vertical.
    g.TranslateTransform(0, float(-flight_.pitch) * geometry_.pixelsPerDegree);
    DrawSkyAndEarth();
    DrawPitchScale();
    DrawHorizonHeadingScale();
    g.EndContainer(c);
    ApplyRenderQuality(false);
    // Back in the frame that turns with the bank but ignores pitch: the bands are painted over the
    // sky, earth and ladder just drawn.
    DrawPitchLimitBands();
    DrawRadioHeightReadout();
    DrawBankPointer();
    g.EndContainer(b);
    DrawBankScale();
    DrawAircraftSymbol();
    DrawFlightDirector();
    // The vector has to come first, as the director symbol takes its height from the flightPath_
    // the vector stores.
    if (systems_.trackMode) {
        DrawFlightPathVector();
        DrawFlightPathDirector();
    }
    g.EndContainer(a);
    DrawAttitudeFrame();
}

void PrimaryFlightDisplay::DrawPitchScale() {
    plat::gfx::Graphics& g = G();
    const float step = attitude_.ladderStep;
    const float ppd = geometry_.pixelsPerDegree;
    const float l5 = attitude_.ladderSize5, l10 = attitude_.ladderSize10;
    const float maxUp = float(systems_.maxPitchUp), maxDown = float(systems_.maxPitchDown);
    // On the ground the ladder starts at the horizon, so no rungs or limit marks appear below it.
    ForEachLadderAngle(flight_.onGround ? 0.0f : -90.0f, step, [&](float angle) {
        // Leaves out the rungs strictly between 30 and 50 degrees, where the chevrons are drawn;
        // the rung at 30 stays.
        if (angle > 30.0f && angle < 50.0f)
            return;
        switch (ClassifyLadderAngle(angle, step)) {
        case LadderRung::Ten: DrawLadderRung(angle, l10, true, false); break;
        case LadderRung::Five: DrawLadderRung(angle, l5, false, false); break;
        case LadderRung::TwoAndHalf: DrawLadderRung(angle, attitude_.ladderSize2_5, false, false); break;
        case LadderRung::None: break;
        }
        // The limit marks hang on ladder angles and the comparison is exact. The default limits of
        // 30 and -15 are both reached with a step of 2.5 or 5.
        if (angle != maxUp && angle != maxDown)
            return;
        const float y = -angle * ppd;
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side * l5, outer = side * (l5 + 30.0f);
            // Normal law shows each limit as a pair of parallel lines, any other law as a cross.
            if (systems_.normalLaw) {
                g.DrawLine(GetPen(indicatorColor_), inner, y - 5, outer, y - 5);
                g.DrawLine(GetPen(indicatorColor_), inner, y + 5, outer, y + 5);
            } else {
                g.DrawLine(GetPen(cautionColor_), inner, y - 15, outer, y + 15);
                g.DrawLine(GetPen(cautionColor_), inner, y + 15, outer, y - 15);
            }
        }
    });
    const plat::gfx::Pen* chevron = GetPen(warningLineColor_);
    // Each chevron has its tip at the given angle and its legs 10 degrees higher, so it points
    // down towards the horizon.
    for (float top : {35.0f, 37.5f}) {
        g.DrawLine(chevron, 0, -top * ppd, -l10, -(top + 10) * ppd);
        g.DrawLine(chevron, 0, -top * ppd, l10, -(top + 10) * ppd);
    }
}

// Covers the top and bottom of the sphere and leaves a window from -0.16 to 0.16 of the half
// height. With h = 200 the upper band ends at -32 and the lower one starts at 32.
void PrimaryFlightDisplay::DrawPitchLimitBands() {
    plat::gfx::Graphics& g = G();
    const float w = geometry_.sphereHalfWidth, h = geometry_.sphereHalfHeight;
    g.FillRectangle(GetBrush(5), RectF{-w, -h, 2 * w, 0.84f * h});
    g.DrawLine(GetPen(6), -w, -0.16f * h, w, -0.16f * h);
    float ground = 0.16f * h;
    // Below 500 feet the lower band rises with the ground. The factor 0.00032 makes 500 feet equal
    // 0.16 h, so at zero pitch the band leaves its resting place without a jump; with h = 200, 250
    // feet gives 16. At 0 feet its edge lies on the horizon line, and min keeps it from sinking
    // below the resting place when the nose is up.
    if (systems_.radioHeightRounded < 500) {
        const float rising = float(systems_.radioHeightRounded) * h * 0.00032f -
                             float(flight_.pitch) * geometry_.pixelsPerDegree;
        ground = std::min(rising, 0.16f * h);
    }
    g.FillRectangle(GetBrush(4), RectF{-w, ground, 2 * w, h - ground});
    g.DrawLine(GetPen(6), -w, ground, w, ground);
}

void PrimaryFlightDisplay::DrawBankPointer() {
    plat::gfx::Graphics& g = G();
    const plat::gfx::Pen* pen = GetPen(26);
    const float s = attitude_.bankIndicatorSize, r = geometry_.radius;
    const float e = s * kSin60, x = float(flight_.slipBall) * s;
    DrawRotatedTriangle(g, pen, PointF{0, -r}, s, 180);
    // The slip trapezoid continues the slopes of an equilateral triangle of side s: its width
    // grows from s at depth e to 1.5 s at depth 1.5 e. A slip of 0.5 with s = 20 moves it 10 units
    // sideways.
    const PointF slip[] = {{x - s / 2, e - r}, {x - 0.75f * s, 1.5f * e - r}, {x + 0.75f * s, 1.5f * e - r},
                           {x + s / 2, e - r}};
    g.DrawPolygon(pen, slip, 4);
}

// Runs after the bank container is closed, so the scale stands still while the pointer turns
// beneath it.
void PrimaryFlightDisplay::DrawBankScale() {
    plat::gfx::Graphics& g = G();
    const float r = geometry_.radius, size = float(attitude_.bankIndexSize);
    DrawRotatedTriangle(g, GetPen(26), PointF{0, -r}, attitude_.bankTriangleSize * 2.0f / 3.0f, 0);
    const plat::gfx::Pen* pen = GetPen(9);
    for (float side : {-1.0f, 1.0f})
        for (auto [angle, length] : {std::pair{10.0f, size}, {20.0f, size}, {30.0f, 2 * size}, {45.0f, size}})
            g.DrawLine(pen, OnBankRadius(side * angle, r), OnBankRadius(side * angle, r + length));
    DrawBankProtectionMarks();
    if (flight_.onGround && !systems_.allEnginesOff)
        DrawSideStick();
}

void PrimaryFlightDisplay::DrawBankProtectionMarks() {
    plat::gfx::Graphics& g = G();
    // Zero means the limit has not been taken yet; once it is set, later draws keep that value.
    if (bankLimit_ == 0.0)
        bankLimit_ = systems_.maxBankAngle;
    const float r = geometry_.radius;
    for (float side : {-1.0f, 1.0f}) {
        const float angle = side * float(bankLimit_);
        const PointF inner = OnBankRadius(angle, 0.97f * r), outer = OnBankRadius(angle, 0.97f * r + 25.0f);
        if (systems_.normalLaw) {
            for (float dy : {-5.0f, 5.0f})
                g.DrawLine(GetPen(indicatorColor_), inner.X, inner.Y + dy, outer.X, outer.Y + dy);
        } else {
            // The cross starts from the smaller x of the two ends, so it extends to the right on
            // both sides of the scale.
            const float x = std::min(inner.X, outer.X), y = inner.Y - 10.0f;
            g.DrawLine(GetPen(cautionColor_), x, y, x + 15, y + 15);
            g.DrawLine(GetPen(cautionColor_), x + 15, y, x, y + 15);
        }
    }
}

void PrimaryFlightDisplay::DrawSideStick() {
    plat::gfx::Graphics& g = G();
    const plat::gfx::Pen* pen = GetPen(6);
    const float f = stickFrameSize_, c = stickCornerSize_, x = stickCrossSize_;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            g.DrawLine(pen, sx * f, sy * f, sx * (f - c), sy * f);
            g.DrawLine(pen, sx * f, sy * f, sx * f, sy * (f - c));
        }
    // Full deflection of 100 percent puts the cross's centre on the frame's edge: with a frame
    // size of 240, a yoke x of 50 gives 120. The y is negated because screen y grows downwards.
    const float cx = float(systems_.yokeX) * f / 100.0f, cy = -float(systems_.yokeY) * f / 100.0f;
    const float q = x / 10.0f, arm = q + x;
    const PointF plus[] = {{cx - q, cy - arm}, {cx + q, cy - arm}, {cx + q, cy - q}, {cx + arm, cy - q},
                           {cx + arm, cy + q}, {cx + q, cy + q}, {cx + q, cy + arm}, {cx - q, cy + arm},
                           {cx - q, cy + q}, {cx - arm, cy + q}, {cx - arm, cy - q}, {cx - q, cy - q}};
    g.DrawPolygon(pen, plus, 12);
}

// The arc spans 60 degrees centred on the top of the box. It is drawn after the attitude
// containers are closed, so it neither banks nor shifts.
void PrimaryFlightDisplay::DrawAttitudeFrame() {
    if (attitudeShown_)
        G().DrawArc(GetPen(9), geometry_.box, -60, -60);
}

void PrimaryFlightDisplay::DrawFlightPathVector() {
    plat::gfx::Graphics& g = G();
    // The path angle arrives in radians and is positive upwards, opposite to the pitch. With pitch
    // -5 and a path of 3 degrees, y is 2 degrees below the centre, or 42.5 units at 21.25 per
    // degree. On the ground a path of 0 keeps the symbol on the horizon line.
    const double path = flight_.onGround ? 0.0 : systems_.flightPathAngle * kRadToDeg;
    const float x = float(systems_.driftAngle) * horizonHeadingScale_;
    // Only the downward side is limited, to the attitude radius.
    const float y = std::min(float(-(flight_.pitch + path)) * geometry_.pixelsPerDegree, geometry_.radius);
    const plat::gfx::Pen* pen = GetPen(10);
    DrawCircle(g, pen, PointF{x, y}, 20);
    g.DrawLine(pen, x - 20, y, x - 60, y);
    g.DrawLine(pen, x + 20, y, x + 60, y);
    g.DrawLine(pen, x, y - 20, x, y - 40);
    flightPath_ = PointF{x, y};
}

void PrimaryFlightDisplay::DrawFlightPathDirector() {
    if (!flight_.flightDirectorOn || flight_.onGround)
        return;
    plat::gfx::Graphics& g = G();
    const auto container = g.BeginContainer();
    // Rotating before translating means the offsets below are measured along the turned axes. The
    // symbol is level when bank and commanded bank cancel out.
    g.RotateTransform(-float(flight_.bank + flight_.flightDirectorBank));
    const float x = float(systems_.driftAngle) * horizonHeadingScale_;
    // A command equal to the present pitch places the symbol at the vector's height; the
    // difference shifts it from there.
    const float y = std::min(float(flight_.flightDirectorPitch - flight_.pitch) * geometry_.pixelsPerDegree +
                                 flightPath_.Y,
                             geometry_.radius);
    g.TranslateTransform(x, y);
    g.DrawLine(GetPen(10), -90, 0, -45, 0);
    g.DrawLine(GetPen(10), 45, 0, 90, 0);
    const PointF left[] = {{-60, 0}, {-90, -10}, {-90, 10}};
    const PointF right[] = {{60, 0}, {90, -10}, {90, 10}};
    if (!IsTransparent(11)) {
        g.FillPolygon(GetBrush(11), left, 3);
        g.FillPolygon(GetBrush(11), right, 3);
    }
    g.EndContainer(container);
}

// Step runs before the validity and track mode checks, so the positions keep following the
// guidance while the bars are replaced by the flag or the flight path symbols. Each way out calls
// Publish, which keeps the export in line with what this draw showed; a new early return needs the
// same call.
void PrimaryFlightDisplay::DrawFlightDirector() {
    FlightDirectorBars::Input in;
    in.on = flight_.flightDirectorOn;
    in.pitch = flight_.pitch;
    in.bank = flight_.bank;
    in.commandPitch = flight_.flightDirectorPitch;
    in.commandBank = flight_.flightDirectorBank;
    in.onGround = flight_.onGround;
    in.verticalMode = systems_.verticalMode;
    in.lateralMode = systems_.lateralMode;
    in.landMode = systems_.landMode;
    in.landModeActive = systems_.landModeActive;
    in.srsMaxPitch = systems_.srsMaxPitch;
    in.srsMinPitch = systems_.srsMinPitch;
    in.runwayReference = systems_.runwayReference;
    in.runwayDeviation = systems_.runwayDeviation;
    in.scale = geometry_.flightDirectorScale;
    in.pixelsPerDegree = geometry_.pixelsPerDegree;
    in.width = attitude_.flightDirectorWidth;
    in.height = attitude_.flightDirectorHeight;
    // While the geometry is being rebuilt the positions jump, since a slide would start from
    // values computed with the old scale.
    in.rebuilding = IsResizePending();
    if (!director_.Step(in)) {
        director_.Publish(false);
        return;
    }
    plat::gfx::Graphics& g = G();
    const float r = geometry_.radius;
    if (!attitudeValid_) {
        g.DrawString(L"FD", GetFont(36), PointF{-0.55f * r, -0.55f * r}, nullptr, GetBrush(warningFillColor_));
        director_.Publish(false);
        return;
    }
    if (systems_.trackMode) {
        director_.Publish(false);
        return;
    }
    const float fh = attitude_.flightDirectorHeight, fw = attitude_.flightDirectorWidth;
    const float x = director_.RollX(), y = director_.PitchY();
    if (director_.RollShown()) {
        if (director_.YawBarForm()) {
            // The yaw bar is a post below the centre with its point upwards. With a height of 150
            // the point is at 37.5, the shoulders at 50 and the foot at 150.
            const PointF yaw[] = {{x, fh / 4}, {x + 8, fh / 3}, {x + 8, fh}, {x - 8, fh}, {x - 8, fh / 3}};
            g.DrawPolygon(GetPen(indicatorColor_), yaw, 5);
        } else {
            g.DrawLine(GetPen(10), x, -fh, x, fh);
        }
    }
    if (director_.PitchShown())
        g.DrawLine(GetPen(10), -fw, y, fw, y);
    director_.Publish(true);
}
