// What the autoflight computer's key events do to the simulator's autopilot: its targets (altitude,
// vertical speed, airspeed, Mach, heading bug), its hold modes, the autopilot master, the
// autothrottle arm and the flight directors. The host flies nothing itself: a scenario or test moves
// the aircraft, and the modules see the autopilot's new targets and modes at the next reading.
#include "host/Host.h"
#include "host/KeyEffects.h"

namespace simhost {
namespace {

constexpr int32_t kApMasterToken = 103;
constexpr int32_t kApNavHoldToken = 105;
constexpr int32_t kApHeadingHoldToken = 106;
constexpr int32_t kApHeadingToken = 107;
constexpr int32_t kApAltitudeHoldToken = 108;
constexpr int32_t kApAltitudeToken = 109;
constexpr int32_t kApGlideslopeHoldToken = 111;
constexpr int32_t kApApproachHoldToken = 112;
constexpr int32_t kApAirspeedHoldToken = 115;
constexpr int32_t kApAirspeedToken = 116;
constexpr int32_t kApMachToken = 118;
constexpr int32_t kApVerticalSpeedToken = 120;
constexpr int32_t kAutothrottleArmToken = 123;
constexpr int32_t kFlightDirectorToken = 792;

// Event values are 32-bit patterns: targets below zero (the flare's altitude, a descent rate) arrive
// as their two's complement.
double Signed(uint32_t value) {
    return static_cast<double>(static_cast<int32_t>(value));
}

KeyEffect SetFlag(int32_t token, double value) {
    return [token, value](Host& host, uint32_t) { host.State().SetToken(token, value); };
}

KeyEffect Toggle(int32_t token) {
    return [token](Host& host, uint32_t) {
        SimState& state = host.State();
        state.SetToken(token, state.TokenNumber(token) != 0.0 ? 0.0 : 1.0);
    };
}

KeyEffect SetValue(int32_t token, double scale = 1.0) {
    return [token, scale](Host& host, uint32_t value) { host.State().SetToken(token, Signed(value) * scale); };
}

} // namespace

void AddAutoflightKeyEffects(KeyEffects& effects) {
    effects.Add(0x1002C, Toggle(kApMasterToken));
    effects.Add(0x10144, Toggle(kAutothrottleArmToken));
    effects.Add(0x102F0, Toggle(kFlightDirectorToken));
    effects.Add(0x10106, Toggle(kApHeadingHoldToken));

    effects.Add(0x1024C, SetValue(kApAltitudeToken));
    effects.Add(0x101F4, SetValue(kApVerticalSpeedToken));
    effects.Add(0x101F5, SetValue(kApAirspeedToken));
    effects.Add(0x101F6, SetValue(kApMachToken, 0.01));
    effects.Add(0x101FA, [](Host& host, uint32_t value) {
        const int32_t degrees = static_cast<int32_t>(value) % 360;
        host.State().SetToken(kApHeadingToken, degrees < 0 ? degrees + 360 : degrees);
    });

    effects.Add(0x10237, SetFlag(kApAltitudeHoldToken, 1.0));
    effects.Add(0x10238, SetFlag(kApAirspeedHoldToken, 0.0));
    effects.Add(0x1010F, SetFlag(kApHeadingHoldToken, 1.0));
    effects.Add(0x10117, SetFlag(kApHeadingHoldToken, 0.0));
    effects.Add(0x1010D, SetFlag(kApGlideslopeHoldToken, 1.0));
    effects.Add(0x1023A, SetFlag(kApGlideslopeHoldToken, 0.0));
    effects.Add(0x10115, SetFlag(kApApproachHoldToken, 0.0));
    effects.Add(0x10116, SetFlag(kApNavHoldToken, 0.0));
    // The glide slope is coupled: the simulator follows the localizer and leaves the altitude hold.
    effects.Add(0x1010E, [](Host& host, uint32_t) {
        host.State().SetToken(kApNavHoldToken, 1.0);
        host.State().SetToken(kApAltitudeHoldToken, 0.0);
    });
}

} // namespace simhost
