/*
 * Turns throttle axis, key and simulator lever input into a percent and a detent zone per engine,
 * and drives the autothrust from those zones. Each accepted input goes through SetAllLevers or
 * SetEngineLever, which update the zone, the detent click and the arming, and then runs the
 * autothrust law on the result. Update does the per-frame work: it restores saved levers on its
 * first call, then refreshes idle N1, runs the law, times the thrust lock and publishes the 3-D
 * lever positions. Alpha floor, TOGA lock and thrust lock are flags shared by these paths. The
 * simulator is reached only through peers_.
 */
#include "systems/ThrustLeverSet.h"

#include "systems/ThrustLeverSetPeers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kEventAutothrottleArm = 0x10144;
constexpr int32_t kConstructionEvents[] = {0x10241, 0x1023E, 0x10238};

constexpr int kAxisLow = -16384;
constexpr int kAxisHigh = 16383;

// Idle N1 rises linearly with altitude: 29.0 at 0 ft, about 35.4 at 10000 ft.
constexpr double kIdleN1Base = 29.0;
constexpr double kIdleN1PerFoot = 0.0006430868167202572;
constexpr double kThrustLockDelay = 5.0; // seconds

// Named-variable values of the lever positions in the 3-D cockpit: idle sits at 20 of 0..100.
constexpr double kIdleVariable = 20.0;
// Chosen with the odd scale of GetLeverDetentFraction, this brings the top of the manual range
// close to the CL value: a lever at 80 percent gives a fraction of 0.610, so 20 + 59.2 = 79.2, and
// CL itself publishes 80.
constexpr double kManualVariableSpan = 97.0;

constexpr const char* kFourLeverNames[] = {"QL_ThrustLever1", "QL_ThrustLever2", "QL_ThrustLever3",
                                           "QL_ThrustLever4"};
constexpr const char* kOtherLeverNames[] = {"QL_LeftThrustLever", "QL_RightThrustLever", "QL_ThrustLever1",
                                            "QL_ThrustLever2"};

} // namespace

ThrustLeverSet::ThrustLeverSet() : ThrustLeverSet(ThrustLeverSetPeers::Module()) {}

ThrustLeverSet::ThrustLeverSet(ThrustLeverSetPeers& peers) : peers_(peers) {
    // The simulator's own autothrottle and altitude holds would fight the law: switch them off.
    if (peers_.IsAutothrottleArmed()) peers_.SendAutoflightKeyEvent(kEventAutothrottleArm, 0);
    for (int32_t event : kConstructionEvents)
        peers_.SendAutoflightKeyEvent(event, 0);
}

void ThrustLeverSet::SetAutothrustTuning(double accelerationFactor, double speedModePredictionFactor,
                                         double vsModePredictionFactor, double speedFactor, double machFactor,
                                         double n1Amplificator, double n1PredictionFactor, int n1DeltaMax,
                                         double idleN1, double n1Tolerance, double n1Ratio, double vsSpeedFactor,
                                         double vsMachFactor, int vsDownMin, int vsDownMax, int vsUpMin,
                                         int vsUpMax, double maxReverse) {
    // The values are matched by position, and nearly all are doubles, so a swapped pair would
    // compile unnoticed. Keep this order equal to the field order of AutothrustTuning.
    tuning_ = {accelerationFactor, speedModePredictionFactor, vsModePredictionFactor, speedFactor, machFactor,
               n1Amplificator,     n1PredictionFactor,        n1DeltaMax,             idleN1,      n1Tolerance,
               n1Ratio,            vsSpeedFactor,             vsMachFactor,           vsDownMin,   vsDownMax,
               vsUpMin,            vsUpMax,                   maxReverse};
    maxReverse_ = maxReverse;
    // The tuned idle N1 counts only until the first Update; from then on the altitude formula sets
    // idleN1_ every frame.
    if (firstUpdate_) idleN1_ = idleN1;
    peers_.SetPredictionFactor(accelerationFactor);
}

void ThrustLeverSet::SetFadecTuning(std::span<const double, 14> g) {
    fixedSet_ = {g[0], g[1], g[2], g[3], g[4], g[5], g[6]};
    variableSet_ = {g[7], g[8], g[9], g[10], g[11], g[12], g[13]};
}

// --- Inputs -----------------------------------------------------------------------------------------

int ThrustLeverSet::Engines() const {
    // Lever arrays have kEngines slots, so the count is held to 0..4 before it bounds a loop or an
    // index.
    return std::clamp(peers_.EngineCount(), 0, kEngines);
}

// Auto-calibrates on the range seen so far. A value beyond the axis range is held at its end first:
// it would otherwise wrap the unsigned offset and ruin the calibration for the rest of the session.
double ThrustLeverSet::ScaleAxis(int raw) {
    const uint32_t x = static_cast<uint32_t>(std::clamp(raw, kAxisLow, kAxisHigh) - kAxisLow);
    // The range is widened before it is used, so x - axisMin_ can't wrap and the result stays
    // within 0..100. With the starting range 190..32575, a raw 0 gives x = 16384 and 16194 /
    // 32385, about 50 percent. All axes share this one range.
    axisMin_ = std::min(axisMin_, x);
    axisMax_ = std::max(axisMax_, x);
    if (axisMax_ == axisMin_) return 0.0;
    return static_cast<double>(x - axisMin_) / static_cast<double>(axisMax_ - axisMin_) * 100.0;
}

// ScaleAxis never returns a negative value, so an axis can't put a lever in reverse; that takes a
// key or the simulator's own throttle.
void ThrustLeverSet::OnThrottleAxis(int value) {
    SetAllLevers(ScaleAxis(value));
    RunAutothrust();
}

void ThrustLeverSet::OnThrottleKey(int eventId) {
    switch (eventId) {
    case 0x1003C:
        keyboardLever_ = kMaxLever;
        break;
    case 0x1003E:
    case 0x10049:
        keyboardLever_ = std::min(keyboardLever_ + 5.0, kMaxLever);
        break;
    case 0x10040:
        // A small step out of idle would stay inside the idle detent: it jumps into the manual range.
        keyboardLever_ = GetHighestLeverZone() == kZoneIdle ? 5.0 : std::min(keyboardLever_ + 1.0, kMaxLever);
        break;
    case 0x10042:
    case 0x10051:
        keyboardLever_ = std::max(keyboardLever_ - 5.0, kMinLever);
        break;
    case 0x1044A:
        keyboardLever_ = std::max(keyboardLever_ - 1.0, kMinLever);
        break;
    case 0x10044:
        keyboardLever_ = 0.0;
        break;
    default:
        // Listed keys without a case of their own leave keyboardLever_ alone but still apply it to
        // all levers; an unlisted event changes nothing.
        if (std::find(kThrottleKeyEvents.begin(), kThrottleKeyEvents.end(), eventId) == kThrottleKeyEvents.end())
            return;
        break;
    }
    SetAllLevers(keyboardLever_);
    RunAutothrust();
}

void ThrustLeverSet::OnEngineThrottleAxis(int engine, int value) {
    if (engine < 0 || engine >= kEngines) return;
    SetEngineLever(engine, ScaleAxis(value));
    RunAutothrust();
}

void ThrustLeverSet::OnEngineLeverFromSim(int engine) {
    if (engine < 0 || engine >= kEngines) return;
    SetEngineLever(engine, peers_.EngineThrottle(engine) * 100.0);
    RunAutothrust();
}

int ThrustLeverSet::ZoneOfLever(double percent) const {
    // The cast drops the fraction towards zero, so each limit holds up to the next whole percent:
    // -0.5 and 3.9 are idle, 4 is manual, 80.9 is still manual, 81 is CL, 89 is FLX or MCT, and 96
    // is TOGA.
    const int v = static_cast<int>(percent);
    if (v < 0) return kZoneReverse;
    if (v <= idleLimit_) return kZoneIdle;
    if (v > togaLimit_) return kZoneToga;
    if (v > climbHigh_) return peers_.IsOnGround() ? kZoneFlex : kZoneMct;
    return v > climbLow_ ? kZoneClimb : kZoneManual;
}

// Reads leverZone_, so the caller must store the new zone first. Zero means not limited; a lever
// in the manual zone is at least 4 percent, so the two can't be confused.
double ThrustLeverSet::LimitedLever(int engine, double percent) const {
    return leverZone_[engine] == kZoneManual && peers_.AthrState() == 2 && !togaLock_ ? percent : 0.0;
}

void ThrustLeverSet::NoteDetent(ZoneRecord& seen, int engine) {
    if (seen[engine] == leverZone_[engine]) return;
    peers_.PlayDetent();
    seen[engine] = leverZone_[engine];
}

void ThrustLeverSet::SetAllLevers(double percent) {
    for (int e = 0; e < Engines(); ++e) {
        leverPercent_[e] = percent;
        const int zone = ZoneOfLever(percent);
        // A lever set to FLX on the ground stays FLX after lift-off until it leaves the detent.
        if (!(leverZone_[e] == kZoneFlex && zone == kZoneMct)) leverZone_[e] = zone;
        NoteDetent(allEnginesSeen_, e);
        athrLimitedN1_ = LimitedLever(e, percent);
    }
    // Idle covers 0..3 percent, and the key position snaps to 0 there. Stepping down by 1 from 4
    // gives 3, which becomes 0, so the next step down is already reverse.
    if (GetHighestLeverZone() == kZoneIdle) keyboardLever_ = 0.0;
    UpdateAthrArming();
}

void ThrustLeverSet::SetEngineLever(int engine, double percent) {
    leverPercent_[engine] = percent;
    leverZone_[engine] = ZoneOfLever(percent);
    UpdateAthrArming();
    NoteDetent(perEngineSeen_, engine);
    athrLimitedN1_ = LimitedLever(engine, percent);
}

// The latch makes arming depend on the levers having been below FLX, or the autothrust in state 2,
// since the last TOGA lock. Levers that start at FLX or above therefore don't arm it by
// themselves. The latch is settled before the arming test because that test reads it.
void ThrustLeverSet::UpdateAthrArming() {
    const int highest = GetHighestLeverZone();
    const int athrState = peers_.AthrState();
    if (togaLock_)
        armingLatch_ = false;
    else if (highest < kZoneFlex || athrState == 2)
        armingLatch_ = true;

    if (highest >= kZoneFlex && !peers_.AreAllEnginesOff() && peers_.IsFlightDirectorOn() && armingLatch_)
        peers_.ArmAthr();
    if (highest == kZoneClimb && peers_.AthrState() == 1 && !togaLock_) {
        if (peers_.VerticalMode() == Autothrust::kVerticalSrs) peers_.SetThrustMode(Autothrust::kThrustClimb);
        peers_.ActivateAthr();
        return;
    }
    if (highest == kZoneIdle && !togaLock_) peers_.DisconnectAthr(false);
}

void ThrustLeverSet::RunAutothrust() {
    autothrust_.Run(*this);
}

// --- Frame ------------------------------------------------------------------------------------------

// A saved zone outside the detents is taken from the saved lever instead; a lever outside its travel
// is held at its end: both drive the arming and every reader keyed by zone.
void ThrustLeverSet::RestoreLevers() {
    for (int e = 0; e < kEngines; ++e) {
        int zone = kZoneIdle;
        double percent = 0.0;
        peers_.ReadSavedLever(e, zone, percent);
        // std::clamp lets a NaN through, and converting one to int in ZoneOfLever is undefined, so
        // non-finite values become 0 before the zone is derived.
        percent = std::isfinite(percent) ? std::clamp(percent, kMinLever, kMaxLever) : 0.0;
        if (zone < kZoneReverse || zone > kZoneToga) zone = ZoneOfLever(percent);
        leverZone_[e] = zone;
        leverPercent_[e] = percent;
        // Both click records start at the restored zone, so a first input that stays in that zone
        // is silent.
        allEnginesSeen_[e] = zone;
        perEngineSeen_[e] = zone;
    }
}

void ThrustLeverSet::UpdateThrustLock() {
    if (!thrustLockPending_) {
        lockTiming_ = false;
        thrustLocked_ = 0;
        return;
    }
    const double now = peers_.SimulationTime();
    // The clock starts on the first frame that sees the request: seen at 100 s, the lock sets on
    // the first frame after 105 s. Withdrawing the request clears the timing, so a new one waits
    // the full delay again.
    if (!lockTiming_) {
        lockTiming_ = true;
        lockStartTime_ = now;
    }
    if (now - lockStartTime_ > kThrustLockDelay) thrustLocked_ = 1;
}

void ThrustLeverSet::PublishNamedVariables() {
    if (!variablesRegistered_) {
        const int engines = Engines();
        const auto& names = engines == kEngines ? kFourLeverNames : kOtherLeverNames;
        for (int e = 0; e < engines; ++e)
            variableIds_[e] = peers_.RegisterNamedVariable(names[e]);
        variablesRegistered_ = true;
    }
    for (int e = 0; e < kEngines; ++e) {
        // Id 0 marks a slot with no variable, as for engines beyond the count at registration.
        if (variableIds_[e] == 0) continue;
        const double fraction = GetLeverDetentFraction(e);
        double value = fraction * 100.0;
        switch (GetLeverZone(e)) {
        case kZoneReverse:
            // The fraction is negative in reverse: full reverse, -25 percent, gives about -0.191
            // and publishes 0.9, just above the bottom of the scale.
            value = kIdleVariable + fraction * 100.0;
            break;
        case kZoneIdle:
            value = kIdleVariable;
            break;
        case kZoneManual:
            value = kIdleVariable + fraction * kManualVariableSpan;
            break;
        default:
            break;
        }
        peers_.SetNamedVariable(variableIds_[e], value);
    }
}

void ThrustLeverSet::Update() {
    if (firstUpdate_) {
        // Must come before RunAutothrust, which would otherwise work on the initial manual zones.
        RestoreLevers();
        peers_.RestoreEngineStarters();
    }
    idleN1_ = kIdleN1Base + peers_.Altitude() * kIdleN1PerFoot;
    RunAutothrust();
    UpdateThrustLock();
    PublishNamedVariables();
    firstUpdate_ = false;
}

// --- Queries ----------------------------------------------------------------------------------------

int ThrustLeverSet::GetHighestLeverZone() const {
    const int engines = Engines();
    if (engines == 0) return -1;
    // Only fitted engines are compared, because the unused slots also hold a zone.
    return *std::max_element(leverZone_.begin(), leverZone_.begin() + engines);
}

int ThrustLeverSet::GetLeverZone(int engine) const {
    return IsEngine(engine) ? leverZone_[engine] : kZoneIdle;
}

double ThrustLeverSet::GetLeverPercent(int engine) const {
    return IsEngine(engine) ? leverPercent_[engine] : 0.0;
}

double ThrustLeverSet::GetLeverN1(int engine) const {
    if (!IsEngine(engine)) return 0.0;
    return leverZone_[engine] == kZoneManual ? leverPercent_[engine] : GetLeverDetentFraction(engine);
}

double ThrustLeverSet::GetLeverDetentFraction(int engine) const {
    if (!IsEngine(engine)) return 0.0;
    // The CL detent's place on the 16384-step throttle scale.
    const double k = std::floor(climbLow_ * 16384.0 / 100.0);
    // CL, FLX, MCT and TOGA give one fixed fraction wherever the lever sits inside the detent:
    // 0.8, 0.88, 0.88 and 1.0.
    switch (leverZone_[engine]) {
    case kZoneReverse:
    case kZoneManual:
        return leverPercent_[engine] / k * 100.0;
    case kZoneClimb:
        return climbLow_ * 0.01;
    case kZoneFlex:
    case kZoneMct:
        return climbHigh_ * 0.01;
    case kZoneToga:
        return 1.0;
    default:
        return 0.0;
    }
}

int ThrustLeverSet::GetReverserState(int engine) const {
    const double r = peers_.EngineReverser(engine);
    // With the default maximum of 0.9 the deployed state starts above 0.81, so 0.5 reads as in
    // transit and 0.05 as stowed.
    if (r > 0.9 * maxReverse_) return 2;
    return r >= 0.1 ? 1 : 0;
}

// --- Operations -------------------------------------------------------------------------------------

void ThrustLeverSet::ResetCommandFromLevers() {
    const int engines = Engines();
    if (engines == 0) {
        commandedThrottle_ = 0;
        return;
    }
    double sum = 0.0;
    for (int e = 0; e < engines; ++e)
        sum += peers_.EngineThrottle(e);
    // The mean throttle fraction is scaled and truncated: 0.4 and 0.6 on two engines give 8191.
    commandedThrottle_ = static_cast<int>(sum / engines * 16383.0);
}

void ThrustLeverSet::SetThrustLock(bool on) {
    thrustLockPending_ = on ? 1 : 0;
    // N1 is sampled from the first engine at the request, not when the lock sets. Repeating the
    // request takes a new sample but doesn't restart the delay.
    if (on) lockedN1_ = peers_.EngineN1(0);
}

void ThrustLeverSet::TriggerAlphaFloor() {
    if (!alphaFloorArmed_) return;
    alphaFloorActive_ = 1;
    peers_.ActivateAthr();
}

void ThrustLeverSet::EndAlphaFloor() {
    // Tested before the flags change: only an alpha floor that was active leaves TOGA lock behind.
    // Ending also re-arms the trigger.
    if (alphaFloorActive_ && alphaFloorArmed_) togaLock_ = 1;
    alphaFloorActive_ = 0;
    alphaFloorArmed_ = 1;
}

void ThrustLeverSet::ClearAlphaFloor() {
    alphaFloorActive_ = 0;
    togaLock_ = 0;
    // Disarmed here, TriggerAlphaFloor does nothing until EndAlphaFloor arms it again.
    alphaFloorArmed_ = 0;
}
