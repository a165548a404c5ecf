// 0x10022 toggles the gear handle (token 331: 1 down, 0 up); on the ground the handle stays down, as
// the gear's ground lock holds it. The three legs (tokens 332 to 334, 0 up to 16383 down and locked)
// then travel toward the handle in GEAR_TRAVEL_SECONDS. 0x100D8 toggles the parking brake (323).
#include "host/LandingGearKeyEffects.h"

#include "host/Host.h"
#include "host/KeyEffects.h"

#include <algorithm>

namespace simhost {
namespace {

constexpr int32_t kOnGroundToken = 60;
constexpr int32_t kParkingBrakeToken = 323;
constexpr int32_t kGearHandleToken = 331;
constexpr int32_t kLegTokens[] = {332, 333, 334};
constexpr double kLegDown = 16383.0;

} // namespace

void AddLandingGearKeyEffects(KeyEffects& effects) {
    effects.Add(0x10022, [](Host& host, uint32_t) {
        SimState& state = host.State();
        const bool down = state.TokenNumber(kGearHandleToken) != 0.0;
        if (down && state.TokenNumber(kOnGroundToken) != 0.0) return;
        state.SetToken(kGearHandleToken, down ? 0.0 : 1.0);
    });
    effects.Add(0x100D8, [](Host& host, uint32_t) {
        SimState& state = host.State();
        state.SetToken(kParkingBrakeToken, state.TokenNumber(kParkingBrakeToken) != 0.0 ? 0.0 : 1.0);
    });
}

void StepLandingGear(Host& host, double seconds) {
    SimState& state = host.State();
    const double target = state.TokenNumber(kGearHandleToken) != 0.0 ? kLegDown : 0.0;
    const double step = kLegDown / GEAR_TRAVEL_SECONDS * seconds;
    for (int32_t leg : kLegTokens) {
        const double position = state.TokenNumber(leg);
        if (position == target) continue;
        // The ends are exact: the module reads a leg as down and locked only at 16383.
        state.SetToken(leg, position < target ? std::min(position + step, target)
                                              : std::max(position - step, target));
    }
}

} // namespace simhost
