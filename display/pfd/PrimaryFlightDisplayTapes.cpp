// The primary flight display's speed and altitude tapes, altitude window and vertical speed: the
// base elements with this aircraft's speed protections, characteristic speeds and guidance targets.
#include "core/Geodesy.h"
#include "core/TextUtils.h"
#include "display/ApSymbols.h"
#include "display/DrawPrimitives.h"
#include "display/RollingDigits.h"
#include "display/pfd/PrimaryFlightDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

constexpr int kVerticalDescent = 7, kVerticalSrs = 10;
constexpr int kFmsApproach = 6;
constexpr float kSin30 = 0.5f, kCos30 = 0.8660254f;

std::wstring Widen(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

} // namespace

void PrimaryFlightDisplay::DrawSpeedTape() {
    FlightInstrumentDisplay::DrawSpeedTape();
    plat::gfx::Graphics& g = G();
    const RectF& box = speedTapeBox_;
    g.DrawLine(GetPen(15), box.X, box.Y, box.X + 1.2f * box.Width, box.Y);
    g.DrawLine(GetPen(15), box.X, box.Bottom(), box.X + 1.2f * box.Width, box.Bottom());
    const float h = speed_.indexSize / 4, c = speedGeo_.centerY, big = speed_.bigTickSize;
    g.FillRectangle(GetBrush(27), box.X - speed_.indexSize, c - h / 2, speed_.indexSize, h);
    g.FillRectangle(GetBrush(27), box.Right() - 3 * big, c - h / 2, 4 * big, h);
}

// The minimum passed in is ignored and the base bar is drawn with the stall speed instead. Marks
// are placed at y = speed * scale, so the method needs an origin where speed 0 lies at y = 0.
void PrimaryFlightDisplay::DrawMinimumSpeedBar(float speed, float) {
    if (!SharedBlock())
        return;
    const float stall = float(systems_.stallSpeed);
    FlightInstrumentDisplay::DrawMinimumSpeedBar(speed, stall);
    // Stall speeds not computed give no protections to draw.
    if (flight_.onGround || !systems_.fmgcPresent || stall <= 0)
        return;
    const float scale = speedGeo_.scale, w = speed_.minSpeedWidth;
    const float shown = DisplayedSpeed(), lowest = shown - float(speed_.visibleRange);
    const float vls = float(systems_.lowSpeedLimit);
    if (vls > 0 && vls > lowest) {
        const PointF line[] = {{0, vls * scale}, {w / 2, vls * scale}, {w / 2, stall * scale}};
        G().DrawLines(GetPen(17), line, 3);
    }
    // The block runs from 0.85 of the stall speed down to speedMin. With stall 120, speedMin 30
    // and a scale of -4 it starts at y = -408 and is 288 high; the height comes out positive
    // because the scale is negative.
    const float alpha = 0.85f * stall;
    if (alpha > lowest)
        G().FillRectangle(GetBrush(warningFillColor_), 0, alpha * scale, 1.2f * w,
                          (speed_.speedMin - alpha) * scale);
}

void PrimaryFlightDisplay::DrawMaximumSpeedBar(float speed, float maximum) {
    const float M = systems_.fmgcPresent ? float(systems_.maxSpeed) : maximum;
    FlightInstrumentDisplay::DrawMaximumSpeedBar(speed, M);
    const float y = float(flight_.maxOperatingSpeed + 6) * speedGeo_.scale, x = -speed_.bigTickSize;
    G().DrawLine(GetPen(indicatorColor_), x, y - 5, x - 25, y - 5);
    G().DrawLine(GetPen(indicatorColor_), x, y + 5, x - 25, y + 5);
}

// Several sources compete for the target. A managed descent before the approach phase replaces the
// triangle with a speed range. Otherwise a positive v2 in mode 10 replaces the selected speed even
// when speed is not managed, while the approach speed replaces it only when speed is managed.
void PrimaryFlightDisplay::DrawSpeedTarget() {
    const PfdSystemInputs& in = systems_;
    const plat::gfx::Pen* pen = GetPen(in.speedManaged ? engagedColor_ : armedColor_);
    const float scale = speedGeo_.scale, s = speed_.apIndexSize;
    double target = flight_.apAirspeed;
    // The tape is marked in airspeed, so a selected Mach number is expressed as an airspeed, using
    // the current airspeed and Mach as the reference pair.
    if (SharedBlock() && speedMachMode_)
        target = ScaleByObservedRate(flight_.airspeed, flight_.mach, flight_.apMach);
    // Two lines mark the descent target and two open half-arrows mark its margins, the high one
    // reaching upwards and the low one downwards. With s = 40 their corners lie about 34.6 across
    // and 20 up or down. The return keeps the single triangle from being drawn as well.
    if (in.verticalMode == kVerticalDescent && in.speedMarginLow > 0 && in.fmsPhase < kFmsApproach &&
        in.speedManaged) {
        const float yt = float(in.descentTargetSpeed) * scale;
        G().DrawLine(pen, 0, yt - 5, s, yt - 5);
        G().DrawLine(pen, 0, yt + 5, s, yt + 5);
        const float yh = float(in.speedMarginHigh) * scale, yl = float(in.speedMarginLow) * scale;
        const PointF high[] = {{0, yh}, {kCos30 * s, yh - kSin30 * s}, {kCos30 * s, yh}};
        const PointF low[] = {{0, yl}, {kCos30 * s, yl + kSin30 * s}, {kCos30 * s, yl}};
        G().DrawLines(pen, high, 3);
        G().DrawLines(pen, low, 3);
        return;
    }
    if (in.verticalMode == kVerticalSrs && in.v2 > 0)
        target = in.v2;
    else if (in.fmsPhase == kFmsApproach && in.speedManaged)
        target = in.approachSpeed;
    // A target below the tape's lowest speed holds the triangle at speedMin; at the upper end
    // nothing limits it here.
    DrawRotatedTriangle(G(), pen, PointF{0, std::max(float(target), speed_.speedMin) * scale}, s, 90.0f);
}

void PrimaryFlightDisplay::DrawSpeedMarks(float speed) {
    plat::gfx::Graphics& g = G();
    const PfdSystemInputs& in = systems_;
    const float scale = speedGeo_.scale, big = speed_.bigTickSize;
    const float shown = DisplayedSpeed(), half = float(speed_.visibleRange) / 2;

    // The trend is cut to half the visible range: with a range of 80, a shown speed of 140 and a
    // trend of 60, the tip stands at 180. A trend of 2 or less either way draws nothing, nor does
    // a falling one when the speed already sits at speedMin.
    const float trend = std::clamp(float(flight_.speedTrend), -half, half);
    const float tip = std::max(shown + trend, speed_.speedMin);
    if (std::fabs(trend) > 2 && (trend > 0 || shown > speed_.speedMin)) {
        const float x = -speed_.indexSize / 2, ty = tip * scale, d = trend > 0 ? 14.0f : -14.0f;
        g.DrawLine(GetPen(26), x, shown * scale, x, ty);
        g.DrawLine(GetPen(26), x - 8, ty + d, x, ty);
        g.DrawLine(GetPen(26), x + 8, ty + d, x, ty);
    }
    if (in.fmgcPresent && in.nextConfigMaxSpeed > 0) {
        const float y = float(in.nextConfigMaxSpeed) * scale;
        g.DrawLine(GetPen(cautionColor_), 0, y - 5, -25, y - 5);
        g.DrawLine(GetPen(cautionColor_), 0, y + 5, -25, y + 5);
    }
    if (in.fmgcPresent && in.highLiftPresent) {
        auto letter = [&](int v, const wchar_t* text) {
            const float y = float(v) * scale;
            g.DrawLine(GetPen(indicatorColor_), 0, y, -4 * big, y);
            g.DrawString(text, GetFont(2), PointF{0, y}, &leftMiddle_, GetBrush(indicatorColor_));
        };
        // The handle decides first: at detent 0 the letters are suppressed even if
        // flapConfiguration still reports an extended state. With the handle out and
        // flapConfiguration at 0, neither circle nor letter appears.
        if (in.flapHandleDetent == 0) {
            if (in.greenDotSpeed > 0)
                DrawCircle(g, GetPen(indicatorColor_), PointF{0, float(in.greenDotSpeed) * scale}, 14);
        } else if ((in.flapConfiguration == 1 || in.flapConfiguration == 2) && in.slatRetractSpeed > 0) {
            letter(in.slatRetractSpeed, L"S");
        } else if (in.flapConfiguration >= 3 && in.flapRetractSpeed > 0) {
            letter(in.flapRetractSpeed, L"F");
        }
    }
    UserMessage& v1Digits = userMessages_[8];
    // Cleared on each call, so the number disappears once the mark reaches the tape or the
    // aircraft leaves the ground.
    v1Digits.enabled = false;
    if (flight_.onGround && in.v1 > 0) {
        // With half = 40 and v1 = 130, a speed of 60 shows digits because 130 is above 100. At 90
        // the value has just reached the top edge, and the mark on the tape takes over.
        if (float(in.v1) > speed + half) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", in.v1);
            v1Digits.label = Widen(text);
            v1Digits.enabled = true;
        } else {
            const float y = float(in.v1) * scale;
            g.DrawLine(GetPen(armedColor_), 0, y, -4 * big, y);
            g.DrawString(L" 1", GetFont(2), PointF{0, y}, &leftMiddle_, GetBrush(armedColor_));
        }
    }
    // This speed has no digits to stand in for it; the circle waits until the value comes within
    // the upper half of the range.
    if (flight_.onGround && in.vr > 0 && float(in.vr) <= speed + half)
        DrawCircle(g, GetPen(armedColor_), PointF{0, float(in.vr) * scale}, 14);
}

// Ticks are drawn in altitude coordinates inside a container, whose end drops both the clip and
// the translations. The frame lines and the trend circle after it use display coordinates, so
// moving a call across EndContainer shifts what it draws.
void PrimaryFlightDisplay::DrawAltitudeTape() {
    plat::gfx::Graphics& g = G();
    const RectF& box = altitudeTapeBox_;
    const TapeGeometry& geo = altitudeGeo_;
    g.FillRectangle(GetBrush(29), box);
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    if (plat::gfx::Region* clip = GetRegion(REGION_ALTITUDE))
        g.SetClip(*clip);
    const double A = TapeAltitude();
    // After both translations altitude v lies at y = v * scale, with the current altitude at
    // centerY and x = 0 at the tape's right edge.
    g.TranslateTransform(box.Right(), geo.centerY);
    g.TranslateTransform(0, -float(A) * geo.scale);
    // Truncates to a multiple of step: 12340 with step 100 gives 12300. halfSpan has to be a
    // multiple of step too, or the ticks miss the round values, and step must not be zero.
    const int step = altitude_.step, base = int(std::trunc(A / step)) * step;
    const float big = altitude_.bigTickSize, w = box.Width;
    const plat::gfx::Pen* pen = GetPen(28);
    for (int v = base - geo.halfSpan; v <= base + geo.halfSpan; v += step) {
        if (v < 0)
            continue;
        const float y = float(v) * geo.scale;
        // Testing labelStep first keeps the modulo from dividing by zero. Labels are hundreds in
        // three digits, so 500 prints "005" and 12500 prints "125".
        if (altitude_.labelStep > 0 && v % altitude_.labelStep == 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%03d", v / 100);
            g.DrawLine(pen, 0, y, -big, y);
            g.DrawString(Widen(text), GetFont(5), PointF{-big, y}, &rightMiddle_, GetBrush(28));
            g.DrawLine(pen, -w - 18, y - 10, -w - 8, y);
            g.DrawLine(pen, -w - 18, y + 10, -w - 8, y);
        } else {
            g.DrawLine(pen, 0, y, -altitude_.smallTickSize, y);
        }
    }
    g.DrawLine(pen, 0, 0, 0, float(base + geo.halfSpan) * geo.scale);
    DrawAltitudeGround(A);
    DrawAltitudeTarget();
    g.EndContainer(frame);

    g.DrawLine(pen, box.X - 0.1f * w, box.Y, box.X + 1.2f * w, box.Y);
    g.DrawLine(pen, box.X - 0.1f * w, box.Bottom(), box.X + 1.2f * w, box.Bottom());
    const SharedCockpitBlock* block = SharedBlock();
    const bool ls = block && block->LsShown != 0;
    if ((systems_.fmsPhase == 5 || systems_.fmsPhase == 6) && !ls) {
        const float range = float(altitude_.visibleRange);
        // The deviation is drawn at half scale: at the limit of visibleRange the circle stands
        // half that range from the centre line.
        const float d = std::clamp(float(systems_.verticalTrend), -range, range);
        DrawCircle(g, GetPen(engagedColor_), PointF{box.X - 14, geo.centerY - d * geo.scale * 0.5f}, 14);
    }
}

// A constraint altitude below 1 counts as none and selects the armed colour. The position is not
// clamped, so a distant target is left to the clip region set by DrawAltitudeTape.
void PrimaryFlightDisplay::DrawAltitudeTarget() {
    if (!systems_.autoflightPresent || !systems_.fmgcPresent)
        return;
    const plat::gfx::Pen* pen = GetPen(systems_.constraintAltitude < 1 ? armedColor_ : engagedColor_);
    const float s = speed_.apIndexSize;
    DrawApSymbolBig(G(), pen,
                    PointF{s / 2 - altitudeTapeBox_.Width, float(systems_.targetAltitude) * altitudeGeo_.scale}, s,
                    270.0f);
}

void PrimaryFlightDisplay::DrawAltitudeWindow() {
    plat::gfx::Graphics& g = G();
    const RectF& win = altitude_.windowBox;
    const DigitWindowGeometry& geo = altitudeWindowGeo_;
    const float x = win.X, y = win.Y, h = win.Height, R = win.Right(), c = y + h / 2;
    const float r = geo.halfDrumHeight, T = altitudeTapeBox_.Right();
    // The window has its full height up to T, the tape's right edge, and from there to R just the
    // height of the digit drum. The same points serve as fill, border and clip for the rolling
    // digits.
    const PointF outline[8] = {{x, y}, {T, y}, {T, c - r}, {R, c - r}, {R, c + r}, {T, c + r}, {T, y + h}, {x, y + h}};
    g.FillPolygon(GetBrush(33), outline, 8);
    int pen = 32;
    if (systems_.altitudeAlert) {
        // Zero marks a stopped timer. Pen 1 is used in the first half of each second since the
        // alert began: at 0.3 s and 1.2 s, but not at 0.7 s. The reset in the other branch makes
        // the next alert start with pen 1 again.
        if (altitudeAlertStart_ == 0.0)
            altitudeAlertStart_ = flight_.simulationTime;
        if (std::fmod(flight_.simulationTime - altitudeAlertStart_, 1.0) < 0.5)
            pen = 1;
    } else {
        altitudeAlertStart_ = 0.0;
        if (systems_.altitudeDeviationAlert)
            pen = cautionColor_;
    }
    g.DrawLines(GetPen(pen), outline, 8);
    g.DrawLine(GetPen(32), x, c, x - 60, c);

    const int stepped = SteppedAltitude();
    if (stepped < 0) {
        g.DrawString(L"---", GetFont(6), win, &rightMiddle_, GetBrush(34));
        return;
    }
    plat::gfx::GraphicsPath path;
    path.AddPolygon(outline, 8);
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    g.SetClip(path);
    const bool belowMinimums = flight_.altitude <= systems_.minimumDescentAltitude && systems_.flightPhase >= 5;
    const int digits = altitude_.windowRollingDigits;
    DrawRollingDigits(g, GetBrush(belowMinimums ? cautionColor_ : 34), GetFont(6), GetFont(7), flight_.altitude,
                      stepped, PowerOfTen(digits), altitude_.windowRollingStep, digits,
                      RollingDigitsLayout{PointF{R, c}, geo.drumWidth, geo.digitHeight, 4}, 0.9f);
    g.EndContainer(frame);
}

// Near the ground the descent limit is replaced while the climb limit stays: a height of 999 gives
// -1200, 1000 to 2499 gives -2000, and from 2500 up the threshold applies.
void PrimaryFlightDisplay::VerticalSpeedLimits(int& lower, int& upper) const {
    upper = int(std::trunc(vs_.highThreshold));
    lower = int(std::trunc(-vs_.highThreshold));
    if (systems_.heightAboveGround < 1000)
        lower = -1200;
    else if (systems_.heightAboveGround < 2500)
        lower = -2000;
}

// `p` needs room for four points. The left side has the full height and the right side two thirds
// of it, 200 for h = 300. The same shape is stored as the vertical speed region, so fill and
// region agree.
int PrimaryFlightDisplay::BuildVerticalSpeedMask(PointF* p) {
    const float x = vs_.box.X, y = vs_.box.Y, w = vs_.box.Width, h = vs_.box.Height, c = vsGeo_.centerY;
    p[0] = {x, y};
    p[1] = {x, y + h};
    p[2] = {x + w, c + h / 3};
    p[3] = {x + w, c - h / 3};
    plat::gfx::GraphicsPath path;
    path.AddPolygon(p, 4);
    SetRegion(REGION_VERTICAL_SPEED, std::make_unique<plat::gfx::Region>(path));
    return 4;
}

void PrimaryFlightDisplay::FillVerticalSpeedBackground(const PointF* points, int count) {
    G().FillPolygon(GetBrush(40), points, count);
}

void PrimaryFlightDisplay::DrawVerticalSpeedNeedle() {
    const double v = PlaceVerticalSpeedNeedle();
    int lower, upper;
    VerticalSpeedLimits(lower, upper);
    // Reaching a limit counts as exceeding it. The digits in DrawVerticalSpeed use the same
    // boundaries and colour slots.
    const int slot = v >= upper || v <= lower ? 43 : 42;
    G().DrawLine(GetPen(slot), PointF{vsGeo_.pivotX, vsGeo_.centerY}, vsGeo_.needleTip);
}

void PrimaryFlightDisplay::DrawVerticalSpeed() {
    FlightInstrumentDisplay::DrawVerticalSpeed();
    const int v = flight_.verticalSpeedInt;
    if (!vs_.display || std::abs(v) <= 100)
        return;
    int lower, upper;
    VerticalSpeedLimits(lower, upper);
    // Hundreds, truncated: -1850 prints "18". The sign is shown by placement, with the digits
    // above the needle tip in a climb and below it in a descent.
    const std::wstring text = std::to_wstring(std::abs(v) / 100);
    constexpr int kVsInfoFont = 10 + 12;
    const RectF size = MeasureText(text, kVsInfoFont);
    const float x = vs_.box.X - 0.2f * size.Width;
    const float y = v > 0 ? vsGeo_.needleTip.Y - size.Height : vsGeo_.needleTip.Y;
    G().FillRectangle(GetBrush(1), vs_.box.X, y, size.Width, size.Height);
    G().DrawString(text, GetFont(kVsInfoFont), PointF{x, y}, nullptr, GetBrush(lower < v && v < upper ? 42 : 43));
}
