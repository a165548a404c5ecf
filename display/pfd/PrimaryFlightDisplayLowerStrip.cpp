// The strip under the primary flight display's heading tape, standing in for the lower ECAM
// information: the memo list, the slat and flap picture and the maximum speed of the configuration;
// and under it the bottom line with temperatures, gross weight, time and the load factor or the
// metric altitude.
#include "display/DrawPrimitives.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "systems/EcamMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

constexpr double kRadToDeg = 57.29577951308232;
constexpr int kMaxMemos = 50;

// The flap picture's figure, in offsets from its origin.
constexpr PointF kRoot[4] = {{741, 465}, {793, 465}, {784, 484}, {749, 484}};
// Point 0 of both tracks is the retracted position; the later points are the stops that
// DrawFlapIndicator marks with dots.
constexpr PointF kSlatTrack[4] = {{709, 484}, {656, 491}, {638, 509}, {633, 557}};
constexpr PointF kFlapTrack[5] = {{835, 484}, {882, 488}, {915, 502}, {932, 549}, {941, 600}};
constexpr PointF kSlatPivot{693, 488}, kFlapPivot{872, 492};
constexpr PointF kFlapText{765, 410}, kSlatLetter{645, 410}, kFlapLetter{935, 410}, kConfigurationText{766, 534};
// Point 0 of a symbol sits on the track and point 1 is where the arm from the root joins it. The
// slat figure extends along +x and the flap figure along -x, which is why slat angles get 180
// degrees added and flap angles do not.
constexpr PointF kSlatSymbol[3] = {{0, 0}, {35, 0}, {28, -19}};
constexpr PointF kFlapSymbol[3] = {{0, 0}, {-46, 0}, {-40, -19}};

// By flap-handle detent 0..5: the configuration text and the track point each surface stops at.
constexpr const wchar_t* kConfigurationTexts[6] = {L"0", L"1", L"1+F", L"2", L"3", L"FULL"};
// Detents share a stop where a surface stays put: the slats stand at point 1 for both "1" and
// "1+F", while the flaps go from point 0 to point 1.
constexpr int kSlatPoint[6] = {0, 1, 1, 2, 2, 3};
constexpr int kFlapPoint[6] = {0, 0, 1, 2, 3, 4};

PointF Offset(PointF origin, PointF p) { return PointF{origin.X + p.X, origin.Y + p.Y}; }

float AngleOf(PointF from, PointF to) { return float(std::atan2(to.Y - from.Y, to.X - from.X) * kRadToDeg); }

// The symbol turned by `angle` degrees and moved to `at`.
std::array<PointF, 3> Placed(const PointF (&symbol)[3], PointF at, float angle) {
    const double a = angle / kRadToDeg, c = std::cos(a), s = std::sin(a);
    std::array<PointF, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = PointF{at.X + float(symbol[i].X * c - symbol[i].Y * s),
                                     at.Y + float(symbol[i].X * s + symbol[i].Y * c)};
    return out;
}

// Where a surface at `angle` stands on its track: between the track points of the two detents whose
// configured angles hold it. Past the last detent it stays on the last detent's point, and below the
// first on the first's, so the symbol never leaves its track.
template <std::size_t N>
PointF TrackPoint(double angle, const double (&detents)[6], const int (&pointOf)[6], const PointF (&track)[N],
                  PointF origin) {
    // Finds the first pair of detents whose upper angle is not below `angle`. With angles {0, 0,
    // 10, ...} and angle 5, i stops at 1 and f becomes 0.5, halfway from detent 1's point to
    // detent 2's. The i < 5 test comes first so that detents[i + 1] stays within the six entries.
    int i = 0;
    while (i < 5 && detents[i + 1] < angle)
        ++i;
    if (i == 5)
        return Offset(origin, track[pointOf[5]]);
    const PointF a = Offset(origin, track[pointOf[i]]), b = Offset(origin, track[pointOf[i + 1]]);
    const double span = detents[i + 1] - detents[i];
    // Two detents may share an angle, and their zero span would otherwise be a divisor. The clamp
    // holds angles below the first detent at f = 0.
    const double f = span == 0.0 ? 0.0 : std::clamp((angle - detents[i]) / span, 0.0, 1.0);
    return PointF{float(a.X + (b.X - a.X) * f), float(a.Y + (b.Y - a.Y) * f)};
}

// `format` must take exactly one double. The output is cut at 31 characters and widened byte by
// byte, which suits ASCII text.
std::wstring Printed(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return std::wstring(text, text + std::strlen(text));
}

// Separate from Printed because %d needs an int argument; passing it a double would be undefined
// behaviour.
std::wstring PrintedInt(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return std::wstring(text, text + std::strlen(text));
}

} // namespace

void PrimaryFlightDisplayGauge::DrawLowerStrip() {
    plat::gfx::Graphics& g = G();
    const float y0 = separatorY_, m = sideMargin_, h = panels_[0].Height;
    g.DrawLine(GetPen(0), 0, y0, DesignWidth(), y0);
    for (const RectF& p : panels_)
        g.DrawLine(GetPen(0), p.Right(), y0 + m, p.Right(), y0 + h - m);
    DrawMemoList(panels_[0]);
    DrawFlapIndicator(panels_[1]);
    DrawMaxSpeed(panels_[2]);
}

void PrimaryFlightDisplayGauge::DrawMemoList(const RectF& panel) {
    const PfdSystemInputs& in = systems_;
    if (!in.warningDisplayPresent)
        return;
    // Rows start strictly above the panel's last line: with 20-unit lines in a 100-unit panel they
    // start at offsets 0, 20, 40 and 60. Memos are taken in array order, so those at the end are
    // the ones dropped.
    const float L = lineHeight_, last = panel.Y + panel.Height - L;
    float y = panel.Y;
    // A negative count draws nothing. Entries below the count must be non-null, because they are
    // dereferenced here.
    for (int i = 0; i < std::min(in.memoCount, kMaxMemos) && y < last; ++i, y += L) {
        const EcamMessage* memo = in.memos[i];
        int slot = valueColorIndex_;
        switch (memo->GetLevel()) {
        case EcamMessage::kInhibitionMemo: slot = 3; break;
        case EcamMessage::kWarning: slot = warningFillColor_; break;
        case EcamMessage::kCaution: slot = cautionColor_; break;
        default: break;
        }
        G().DrawString(memo->GetText(), GetFont(8), PointF{panel.X, y}, nullptr, GetBrush(slot));
    }
}

// The figure is placed from flapOrigin_, not from the panel passed in. The handle detent gives the
// target outline, drawn in the armed colour while a surface is away from it; the measured angles
// give the live symbol and its arm.
void PrimaryFlightDisplayGauge::DrawFlapIndicator(const RectF&) {
    const PfdSystemInputs& in = systems_;
    if (!in.warningDisplayPresent)
        return;
    plat::gfx::Graphics& g = G();
    const PointF o = flapOrigin_;
    // Clamped because d indexes six-entry tables; a handle value of 7 is treated as FULL.
    const int d = std::clamp(in.flapHandleDetent, 0, 5);
    const double le = in.leadingEdgeFlaps, te = in.trailingEdgeFlaps;
    // A surface within 0.1 of the detent's configured angle counts as arrived, so a small
    // difference does not keep the target outline on.
    const bool flapsMoving = std::fabs(te - in.flapPositions[d]) > 0.1;
    const bool slatsMoving = std::fabs(le - in.slatPositions[d]) > 0.1;
    const bool moving = flapsMoving || slatsMoving;

    // With the surfaces retracted the dots and texts are left out, while the root, arms and live
    // symbols further down are still drawn.
    if (in.anySurfaceExtended) {
        auto dot = [&](PointF p) { g.FillEllipse(GetBrush(0), o.X + p.X - 5, o.Y + p.Y - 5, 10, 10); };
        for (int i = 1; i < 4; ++i)
            dot(kSlatTrack[i]);
        for (int i = 1; i < 5; ++i)
            dot(kFlapTrack[i]);
        g.DrawString(L"FLAP", GetFont(8), Offset(o, kFlapText), &centeredTop_, GetBrush(moving ? armedColor_ : 0));
        g.DrawString(kConfigurationTexts[d], GetFont(8), Offset(o, kConfigurationText), &centeredTop_,
                     GetBrush(moving ? armedColor_ : valueColorIndex_));
        g.DrawString(L"S", GetFont(8), Offset(o, kSlatLetter), &centeredTop_, GetBrush(0));
        g.DrawString(L"F", GetFont(8), Offset(o, kFlapLetter), &centeredTop_, GetBrush(0));
    }

    const PointF rootSlat = Offset(o, kRoot[3]), rootFlap = Offset(o, kRoot[2]);
    const PointF slatPivot = Offset(o, kSlatPivot), flapPivot = Offset(o, kFlapPivot);
    if (slatsMoving) {
        const PointF at = Offset(o, kSlatTrack[kSlatPoint[d]]);
        // Up to detent 3 the target is turned to face the root corner; beyond it the target faces
        // the pivot, where the arm then bends.
        const auto target = Placed(kSlatSymbol, at, AngleOf(d <= 3 ? rootSlat : slatPivot, at) + 180);
        g.DrawPolygon(GetPen(armedColor_), target.data(), 3);
    }
    if (flapsMoving) {
        const PointF at = Offset(o, kFlapTrack[kFlapPoint[d]]);
        const auto target = Placed(kFlapSymbol, at, AngleOf(d <= 3 ? rootFlap : flapPivot, at));
        g.DrawPolygon(GetPen(armedColor_), target.data(), 3);
    }

    const plat::gfx::Pen* pen = GetPen(indicatorColor_);
    const PointF slatAt = TrackPoint(le, in.slatPositions, kSlatPoint, kSlatTrack, o);
    // The bend depends on the measured angle, not on the handle, so it appears as the slats pass
    // detent 3's angle. Until then slatRoot equals rootSlat and the first of the two arm lines has
    // no length. The flaps follow the same rule.
    const PointF slatRoot = in.slatPositions[3] >= le ? rootSlat : slatPivot;
    const auto slat = Placed(kSlatSymbol, slatAt, AngleOf(slatRoot, slatAt) + 180);
    g.DrawPolygon(pen, slat.data(), 3);
    g.DrawLine(pen, rootSlat, slatRoot);
    g.DrawLine(pen, slatRoot, slat[1]);
    const PointF flapAt = TrackPoint(te, in.flapPositions, kFlapPoint, kFlapTrack, o);
    const PointF flapRoot = in.flapPositions[3] >= te ? rootFlap : flapPivot;
    const auto flap = Placed(kFlapSymbol, flapAt, AngleOf(flapRoot, flapAt));
    g.DrawPolygon(pen, flap.data(), 3);
    g.DrawLine(pen, rootFlap, flapRoot);
    g.DrawLine(pen, flapRoot, flap[1]);

    PointF root[4];
    for (int i = 0; i < 4; ++i)
        root[i] = Offset(o, kRoot[i]);
    g.DrawPolygon(GetPen(0), root, 4);
}

void PrimaryFlightDisplayGauge::DrawMaxSpeed(const RectF& panel) {
    const PfdSystemInputs& in = systems_;
    if (in.maxSpeed < 1)
        return;
    const wchar_t* label = L"VLE";
    // Extended trailing-edge flaps take precedence over the gear, so flaps out with the gear down
    // reads VFE with maxSpeed. With flaps at 0 and the gear not retracted these start values stay,
    // and the line reads "VLE = 200 KTS" whatever maxSpeed holds.
    int value = 200;
    if (in.trailingEdgeFlaps > 0) {
        label = L"VFE";
        value = in.maxSpeed;
    } else if (in.gearRetracted) {
        label = L"VMO";
        value = in.maxSpeed;
    }
    wchar_t text[40];
    std::swprintf(text, 40, L"%ls = %d KTS", label, value);
    G().DrawString(L"MAX SPD", GetFont(8), PointF{panel.X, panel.Y}, nullptr, GetBrush(armedColor_));
    G().DrawString(text, GetFont(8), PointF{panel.X, panel.Y + lineHeight_}, nullptr, GetBrush(armedColor_));
}

// Two rows of lineHeight_ at the foot of the display, cut into three columns of width t. Positions
// are mostly fractions of t, so the columns follow the design width.
void PrimaryFlightDisplayGauge::DrawBottomLine() {
    plat::gfx::Graphics& g = G();
    const PfdSystemInputs& in = systems_;
    const float W = DesignWidth(), H = DesignHeight(), t = W / 3, L = lineHeight_;
    const float y1 = H - 2 * L, y2 = H - L, xr = W - 0.2f * t;
    const plat::gfx::Font* font = GetFont(8);
    auto left = [&](const std::wstring& text, float x, float y, int slot) {
        g.DrawString(text, font, PointF{x, y}, nullptr, GetBrush(slot));
    };
    auto right = [&](const std::wstring& text, float x, float y, int slot) {
        g.DrawString(text, font, PointF{x, y}, &rightTop_, GetBrush(slot));
    };
    auto centre = [&](const std::wstring& text, float x, float y, int slot) {
        g.DrawString(text, font, PointF{x, y}, &centeredTop_, GetBrush(slot));
    };
    g.DrawLine(GetPen(0), 0, y1, W, y1);
    g.DrawLine(GetPen(0), t, y1, t, H);
    g.DrawLine(GetPen(0), 2 * t, y1, 2 * t, H);

    left(L"TAT", 0, y1, 0);
    left(L"SAT", 0, y2, 0);
    // The field width of 2 includes the sign, so 5 prints as "+5", 0 as "+0" and -12 as "-12".
    right(PrintedInt("%+02d", in.totalAirTemperature), 0.8f * t, y1, valueColorIndex_);
    right(PrintedInt("%+02d", in.staticAirTemperature), 0.8f * t, y2, valueColorIndex_);
    right(L"\u00B0C", t, y1, armedColor_);
    right(L"\u00B0C", t, y2, armedColor_);

    left(L"GW", 2 * t, y1, 0);
    const bool kilograms = in.unitSystem == 1;
    // No conversion is made here, so grossWeight has to arrive in the unit that the label names.
    // Zero or less prints XX; kilograms are reduced to whole tens, so their last digit is 0.
    const double w = in.grossWeight;
    if (w <= 0)
        right(L"XX", xr - 50, y1, cautionColor_);
    else
        right(std::to_wstring(kilograms ? static_cast<long long>(Whole(w * 0.1)) * 10 : Whole(w)), xr, y1,
              valueColorIndex_);
    // The unit and the "H" stand at the right edge and in the middle of any width, not of 1000 only.
    right(kilograms ? L"KG" : L"LB", W, y1, armedColor_);

    centre(L"H", 1.5f * t, y2, armedColor_);
    centre(PrintedInt("%02d", in.utcHour), 1.25f * t, y2, valueColorIndex_);
    centre(PrintedInt("%02d", in.utcMinute), 1.75f * t, y2, valueColorIndex_);

    // Load factor and metric altitude share the upper middle cell. The load factor wins above 1.3;
    // at exactly 1.3 the altitude can still show.
    if (in.loadFactor > 1.3) {
        left(L"G LOAD", 1.125f * t, y1, 0);
        right(Printed("%.1f", in.loadFactor), 1.875f * t, y1, cautionColor_);
    } else if (in.metricAltitude) {
        left(L"ALT SEL", t, y1, 0);
        right(std::to_wstring(Whole(flight_.altitude * 0.30480370641307)), 2 * t - t / 7, y1,
              valueColorIndex_);
        right(L"M", 2 * t, y1, armedColor_);
    }
}
