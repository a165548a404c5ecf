// The simulator's flaps, slats and spoilers as the high-lift system drives them.
//
// The flap handle (token 328, 0..16384) has six detents of 3276.8; 0x1003F, 0x10041 and 0x100DE move
// it one detent down (extend), 0x1003B, 0x1003D and 0x100DF one detent up (retract). The surfaces then
// travel toward the angles of the handle's detent, at their rates while hydraulic pressure drives them:
// the full rate with two or more engine pumps pressurised, half with one, and not at all without. The
// surface angles are the two calculator values the module reads; tokens 329 and 330 give the
// trailing-edge position as 0..16384 of full travel.
//
// Spoilers: 0x100FA sets both spoiler tokens (326, 327) to its value, 0x10211 retracts them, 0x10212
// and 0x10213 arm and disarm (token 324), 0x1013D toggles the arming, and the spoilers key 0x10035
// toggles them between retracted and fully out, as the simulator's own key does.
#include "host/Host.h"
#include "core/NumberBounds.h"
#include "host/HighLiftKeyEffects.h"
#include "host/KeyEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace simhost {
namespace {

constexpr int32_t kSpoilersArmedToken = 324;
constexpr int32_t kSpoilerLeftToken = 326;
constexpr int32_t kSpoilerRightToken = 327;
constexpr int32_t kFlapHandleToken = 328;
constexpr int32_t kFlapPositionLeftToken = 329;
constexpr int32_t kFlapPositionRightToken = 330;
constexpr int32_t kEngineCountToken = 267;
constexpr int32_t kHydraulicPressureToken = 732; // engine n: + (n - 1) x 2
constexpr int32_t kHydraulicPressureStride = 2;

constexpr double kFullHandle = 16384.0;
constexpr double kDetentSpan = kFullHandle / 5.0;

void SetSpoilers(Host& host, double value) {
    value = std::clamp(value, 0.0, kFullHandle);
    host.State().SetToken(kSpoilerLeftToken, value);
    host.State().SetToken(kSpoilerRightToken, value);
}

void StepHandle(Host& host, int detents) {
    SimState& state = host.State();
    const double detent = std::round(state.TokenNumber(kFlapHandleToken) / kDetentSpan) + detents;
    state.SetToken(kFlapHandleToken, std::clamp(detent, 0.0, 5.0) * kDetentSpan);
}

double Angle(const SimState& state, const char* expression) {
    const auto value = state.Expression(expression);
    return value ? value->number : 0.0;
}

double MoveToward(double from, double to, double step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

} // namespace

void AddHighLiftKeyEffects(KeyEffects& effects) {
    effects.Add(0x1003B, [](Host& host, uint32_t) { StepHandle(host, -1); });
    effects.Add(0x1003D, [](Host& host, uint32_t) { StepHandle(host, -1); });
    effects.Add(0x1003F, [](Host& host, uint32_t) { StepHandle(host, +1); });
    effects.Add(0x10041, [](Host& host, uint32_t) { StepHandle(host, +1); });
    effects.Add(0x100DE, [](Host& host, uint32_t) { StepHandle(host, +1); });
    effects.Add(0x100DF, [](Host& host, uint32_t) { StepHandle(host, -1); });
    effects.Add(0x100FA, [](Host& host, uint32_t value) { SetSpoilers(host, static_cast<double>(value)); });
    effects.Add(0x10211, [](Host& host, uint32_t) { SetSpoilers(host, 0.0); });
    effects.Add(0x10212, [](Host& host, uint32_t) { host.State().SetToken(kSpoilersArmedToken, 1.0); });
    effects.Add(0x10213, [](Host& host, uint32_t) { host.State().SetToken(kSpoilersArmedToken, 0.0); });
    effects.Add(0x1013D, [](Host& host, uint32_t) {
        host.State().SetToken(kSpoilersArmedToken, host.State().TokenNumber(kSpoilersArmedToken) != 0.0 ? 0.0 : 1.0);
    });
    effects.Add(0x10035, [](Host& host, uint32_t) {
        SetSpoilers(host, host.State().TokenNumber(kSpoilerLeftToken) > 0.0 ? 0.0 : kFullHandle);
    });
}

void StepHighLift(Host& host, double seconds) {
    SimState& state = host.State();
    const int engines = std::clamp(TruncToInt32(state.TokenNumber(kEngineCountToken)), 0, 4);
    int pressurised = 0;
    for (int e = 0; e < engines; ++e)
        pressurised += state.TokenNumber(kHydraulicPressureToken + e * kHydraulicPressureStride) > 0.0;
    const double rate = pressurised >= 2 ? 1.0 : pressurised == 1 ? 0.5 : 0.0;

    const int detent = std::clamp(TruncToInt32(std::round(state.TokenNumber(kFlapHandleToken) / kDetentSpan)),
                                  0, HIGH_LIFT_DETENTS - 1);
    const double flap = MoveToward(Angle(state, EXPRESSION_FLAP_ANGLE), kHighLiftFlapAngles[detent],
                                   FLAP_RATE_DEG_PER_S * rate * seconds);
    const double slat = MoveToward(Angle(state, EXPRESSION_SLAT_ANGLE), kHighLiftSlatAngles[detent],
                                   SLAT_RATE_DEG_PER_S * rate * seconds);
    state.SetExpression(EXPRESSION_FLAP_ANGLE, flap);
    state.SetExpression(EXPRESSION_SLAT_ANGLE, slat);
    const double position = flap / kHighLiftFlapAngles[HIGH_LIFT_DETENTS - 1] * kFullHandle;
    state.SetToken(kFlapPositionLeftToken, position);
    state.SetToken(kFlapPositionRightToken, position);
}

} // namespace simhost
