/*
 * Keeps a table from key event number to the function that carries the event out on a host, for
 * instance by writing a token of its SimState. The constructor fills it, first with the effects
 * written here, then through helpers that register with the same Add. Apply looks an event up and
 * runs its function on the host it is handed, so the table itself holds no host.
 */
#include "host/KeyEffects.h"

#include "core/NumberBounds.h"
#include "host/EngineStartKeyEffects.h"
#include "host/FlyByWireKeyEffects.h"
#include "host/HighLiftKeyEffects.h"
#include "host/Host.h"
#include "host/LandingGearKeyEffects.h"
#include "host/RadioKeyEffects.h"
#include "platform/gauge/Gauge.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr int32_t KEY_NAV1_SET = 0x100AC; // BCD "xx.xx" of MHz - 100
constexpr int32_t KEY_NAV2_SET = 0x100AD;
constexpr int32_t KEY_NAV1_COURSE_SET = 0x100B4; // degrees 0..359
constexpr int32_t KEY_NAV2_COURSE_SET = 0x100B5;
constexpr int32_t KEY_AUTO_COORDINATION_SET = 0x101A2;
constexpr int32_t KEY_ADF_SET = 0x1024A;      // BCD hundreds, tens, units, tenths of kHz
constexpr int32_t KEY_ADF_SET_HIGH = 0x1024B; // the same, 1000 kHz added
constexpr int32_t KEY_AUTOBRAKE_UP = 0x102FA;
constexpr int32_t KEY_AUTOBRAKE_DOWN = 0x102FB;
constexpr int32_t KEY_BANK_LIMIT_STEP = 0x10495;

constexpr double kDegToRad = 0.017453292519943295;

void SetAdf(Host& host, uint32_t bcd, int thousands) {
    SimState& state = host.State();
    state.SetToken(TOKEN_ADF_FREQUENCY, static_cast<double>((bcd >> 4) & 0xFFF));
    state.SetToken(TOKEN_ADF_FREQUENCY_EXT, static_cast<double>(thousands << 8 | (bcd & 0xF)));
}

void StepAutobrake(Host& host, int step) {
    SimState& state = host.State();
    // The first clamp brings an out-of-range token back to a valid setting before the step counts;
    // the second makes a step past either end stay there.
    const int32_t setting = std::clamp(TruncToInt32(state.TokenNumber(TOKEN_AUTOBRAKE)), AUTOBRAKE_LOWEST, AUTOBRAKE_HIGHEST) + step;
    state.SetToken(TOKEN_AUTOBRAKE, std::clamp(setting, AUTOBRAKE_LOWEST, AUTOBRAKE_HIGHEST));
}

} // namespace

KeyEffects::KeyEffects() {
    // Pause on is not a toggle: the message box sends it again every frame while it is shown.
    Add(KEY_PAUSE_ON, [](Host& host, uint32_t) { host.SetPaused(true); });
    Add(KEY_PAUSE_SET, [](Host& host, uint32_t value) { host.SetPaused(value != 0); });

    // The mask keeps the four BCD digits: 110.30 MHz arrives as 0x1030.
    Add(KEY_NAV1_SET,
        [](Host& host, uint32_t bcd) { host.State().SetToken(TOKEN_NAV1_ACTIVE, bcd & 0xFFFF); });
    Add(KEY_NAV2_SET,
        [](Host& host, uint32_t bcd) { host.State().SetToken(TOKEN_NAV2_ACTIVE, bcd & 0xFFFF); });
    // The remainder keeps the course in range, so 360 is stored as 0.
    Add(KEY_NAV1_COURSE_SET,
        [](Host& host, uint32_t course) { host.State().SetToken(TOKEN_NAV1_COURSE, course % 360); });
    Add(KEY_NAV2_COURSE_SET,
        [](Host& host, uint32_t course) { host.State().SetToken(TOKEN_NAV2_COURSE, course % 360); });
    Add(KEY_ADF_SET, [](Host& host, uint32_t bcd) { SetAdf(host, bcd, 0); });
    Add(KEY_ADF_SET_HIGH, [](Host& host, uint32_t bcd) { SetAdf(host, bcd, 1); });
    Add(KEY_AUTO_COORDINATION_SET, [](Host& host, uint32_t value) {
        host.State().SetExpression(EXPRESSION_AUTO_COORDINATION, value != 0 ? 1.0 : 0.0);
    });
    Add(KEY_AUTOBRAKE_UP, [](Host& host, uint32_t) { StepAutobrake(host, +1); });
    Add(KEY_AUTOBRAKE_DOWN, [](Host& host, uint32_t) { StepAutobrake(host, -1); });
    Add(KEY_BANK_LIMIT_STEP, [](Host& host, uint32_t) {
        SimState& state = host.State();
        // The token holds radians. Comparing with the midpoint, not for equality, lets a rounded
        // value or one that is neither limit still pick a side.
        const double degrees = state.TokenNumber(TOKEN_AP_BANK_LIMIT) / kDegToRad;
        const double midway = (BANK_LIMIT_LOW_DEG + BANK_LIMIT_HIGH_DEG) / 2.0;
        state.SetToken(TOKEN_AP_BANK_LIMIT,
                       (degrees > midway ? BANK_LIMIT_LOW_DEG : BANK_LIMIT_HIGH_DEG) * kDegToRad);
    });

    // These run last, so an event they add again replaces the effect set above.
    AddSystemsKeyEffects(*this);
    AddHighLiftKeyEffects(*this);
    AddFlyByWireKeyEffects(*this);
    AddEngineStartKeyEffects(*this);
    AddAutoflightKeyEffects(*this);
    AddThrustKeyEffects(*this);
    AddLandingGearKeyEffects(*this);
    AddRadioKeyEffects(*this);
}

void KeyEffects::Add(int32_t event, KeyEffect effect) {
    effects_[event] = std::move(effect);
}

bool KeyEffects::Apply(Host& host, int32_t event, uint32_t value) const {
    auto it = effects_.find(event);
    if (it == effects_.end()) return false;
    it->second(host, value);
    return true;
}

} // namespace simhost
