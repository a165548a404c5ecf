/*
 * Watches height, vertical speed, speed, gear and flaps for four ground proximity alerts, and the
 * radio height for callouts. Each step evaluates the alerts first, latches every one that holds,
 * and voices only the most urgent, provided there is power and the system switch is on. The
 * callouts then run on their own, each armed by height and spent when played. The latch that tells
 * a take-off from an approach is kept per process, not per object.
 */
#include "systems/GpwsComputer.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"
#include "systems/HighLiftSystem.h"
#include "systems/HighLiftSystemInputs.h"
#include "systems/SystemsPeers.h"

#include <string>

namespace {

constexpr double kSinkRateCeiling = 2500.0;      // feet
constexpr double kSinkRateSlope = 1.4285;        // ft/min of descent per foot of height
constexpr double kSinkRateMargin = 1500.0;       // ft/min
constexpr double kTooLowFlapsCeiling = 250.0;    // feet
constexpr double kTooLowGearCeiling = 500.0;     // feet
constexpr double kTerrainLatchHeight = 700.0;    // feet
constexpr double kTooLowTerrainCeiling = 1000.0; // feet
constexpr double kLowSpeed = 180.0;              // knots
constexpr double kArmFactor = 1.1;
constexpr int32_t kRetardAltitude = 20;
constexpr int32_t kIdleZone = 1;

struct ProcessState {
    bool above700 = false;
};

ProcessState gProcess;

int32_t FlapConfiguration() {
    return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0;
}

int32_t DecisionHeight() {
    return SystemsPeers::DecisionHeight();
}

// Without a sound player the callouts still arm and disarm, but silently.
void Play(plat::sound::SoundSample* sample) {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySample(sample, 1);
}

} // namespace

void ResetGpwsProcessStateForTesting() {
    gProcess = ProcessState{};
}

GpwsComputer::GpwsComputer() {
    // The altitudes are filled in before the early return, because UpdateCallouts uses the rows
    // even when no sample could be loaded.
    for (int i = 0; i < kCalloutRows; ++i) callouts_[i].altitude = kCalloutAltitudes[i];
    CockpitSoundPlayer* sounds = gCockpitSoundPlayer;
    if (!sounds) return;
    for (Callout& row : callouts_) sounds->LoadNamedSample(row.sample, "GPWS" + std::to_string(row.altitude));
    sounds->LoadNamedSample(minimumsSample_, kMinimumsSample);
    sounds->LoadNamedSample(retardSample_, kRetardSample);
}

GpwsComputer::~GpwsComputer() = default;

GpwsComputer::Alert GpwsComputer::EvaluateModes() {
    const double h = SimData::GetHeightAboveGround();
    const double vs = SimData::GetVerticalSpeed();
    const double v = SimData::GetAirspeedRaw();
    bool modes[kAlertCount] = {};

    // The permitted descent grows with height: at 1000 ft it is 1000 * 1.4285 + 1500 = 2928.5
    // ft/min, so a descent of 3000 ft/min alerts.
    if (h < kSinkRateCeiling && -vs > h * kSinkRateSlope + kSinkRateMargin) modes[kSinkRate] = true;

    if (!SimData::IsGearRetracted()) {
        const int32_t configuration = FlapConfiguration();
        // With the switch at 1 only configuration 5 counts as landing flaps; otherwise 4 is enough
        // too.
        const bool landingFlaps = flapModeSwitch_ == 1 ? configuration == 5 : configuration > 3;
        const bool airborne = SimData::IsOnGround() == 0;
        if (h < kTooLowFlapsCeiling && airborne && vs < 0.0 && v < kLowSpeed && !landingFlaps)
            modes[kTooLowFlaps] = true;
        // The latch is cleared only on the ground with the gear down, so a go-around keeps it and
        // the next take-off starts without it.
        if (!airborne) gProcess.above700 = false;
    } else {
        if (h > kTerrainLatchHeight) gProcess.above700 = true;
        // Until the aircraft has been above 700 ft, a low gear-up aircraft is taking off.
        if (h > kTerrainLatchHeight || gProcess.above700) {
            // Speed separates the two alerts. Once latched, 450 ft at 170 knots is too low gear,
            // while 900 ft at 200 knots in a descent is too low terrain.
            if (v < kLowSpeed && h < kTooLowGearCeiling)
                modes[kTooLowGear] = true;
            else if (gProcess.above700 && v > kLowSpeed && h < kTooLowTerrainCeiling && vs < 0.0)
                modes[kTooLowTerrain] = true;
        }
    }

    // Alerts that lose on priority are latched too, and so are those silenced later by the switch
    // or a lack of power. The flags are only set here; the reader of GetAlertFlags clears them.
    for (int i = 0; i < kAlertCount; ++i)
        if (modes[i]) alertFlags_[i] = 1;
    // The order of urgency is this list, not the order of the enum.
    for (Alert mode : {kSinkRate, kTooLowTerrain, kTooLowGear, kTooLowFlaps})
        if (modes[mode]) return mode;
    return kAlertCount;
}

void GpwsComputer::PlayModeSound(Alert mode) {
    CockpitSoundPlayer* sounds = gCockpitSoundPlayer;
    if (!sounds) return;
    switch (mode) {
    case kSinkRate: sounds->PlayGpwsSinkRate(); break;
    case kTooLowTerrain: sounds->PlayGpwsTooLowTerrain(); break;
    case kTooLowGear: sounds->PlayGpwsTooLowGear(); break;
    case kTooLowFlaps: sounds->PlayGpwsTooLowFlaps(); break;
    default: break;
    }
}

// The radio altimeter calls out whatever the switches and the power: it arms a row well above its
// height so that a small climb and descent around it does not call it twice.
void GpwsComputer::UpdateCallouts(int32_t height) {
    for (int i = 0; i < calloutCount_; ++i) {
        Callout& row = callouts_[i];
        if (height > row.altitude * kArmFactor) row.armed = 1;
        // Rows are independent, so a drop from 45 to 25 ft within one step plays both 40 and 30 if
        // they are armed. A row starts disarmed, which keeps a load on the ground silent.
        if (height <= row.altitude && row.armed) {
            const bool retard = row.altitude == kRetardAltitude && GetHighestLeverZoneReading() != kIdleZone;
            Play(retard ? retardSample_.get() : row.sample.get());
            row.armed = 0;
        }
    }
    const int32_t dh = DecisionHeight();
    // A decision height of 200 ft arms above 220 ft and calls at 200; a height of 0 or less never
    // arms.
    if (dh > 0 && height > dh * kArmFactor) minimumsArmed_ = 1;
    if (height <= dh && minimumsArmed_) {
        Play(minimumsSample_.get());
        minimumsArmed_ = 0;
    }
}

void GpwsComputer::Update() {
    const Alert mode = EvaluateModes();
    if (mode != kAlertCount && IsPowerAvailable() && systemSwitch_ != 0) PlayModeSound(mode);
    UpdateCallouts(SimData::GetHeightAboveGroundRounded());
}
