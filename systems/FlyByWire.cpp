/*
 * Runs flight-control laws that turn attitude, load factor and speed into aileron and elevator
 * events. Each Update settles coordination and low-speed protection first, then runs the bank and
 * pitch laws above the flare height or a gradual elevator change below it, and finally the bank
 * limit. Input handlers apply the protections immediately, between updates. The laws share hold
 * flags, targets and PID terms, so the point at which a flag is cleared decides whether a new
 * attitude is captured or an old one kept.
 */
#include "systems/FlyByWire.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/NumberBounds.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/SystemsPeers.h"
#include "systems/ThrustLeverSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kAxisMin = -16383.0;
constexpr double kAxisMax = 16384.0;
// Negative because the elevator axis runs opposite to the percentage: 50% becomes -8192. At 100%
// the product is -16384, which the clamp raises to -16383.
constexpr double kElevatorUnitsPerPercent = -163.84;
constexpr double kBankLimitLowRad = 0.2617994;  // 15°
constexpr double kBankLimitHighRad = 0.4363323; // 25°
constexpr double kFlapsMovingCorrection = 5.0;
constexpr double kStableLoadError = 10.0;
constexpr double kStageOnePitchError = 3.0;

// The laws work on the pitch nose up; the simulator gives it nose down, as the attitude display draws
// it. Read with the host's sign, the attitude stage and the load-factor stage pushed the elevator in
// opposite senses, so one of them always ran away.
double PitchUpDegrees() {
    return -SimData::GetPitchDegrees();
}
constexpr int kFlareHeightFt = 50;
constexpr double kAutoRudderHeightFt = 100.0;
constexpr double kLowSpeedHeightFt = 100.0;
constexpr double kState349Healthy = 10000.0;

// A maximum at or below 0 is no bound: the configuration's "-1" for a missing key.
double Bound(double value, double maximum) {
    // With a value of 12, a maximum of 10 gives 10, while a maximum of -1 leaves 12.
    return maximum > 0.0 ? std::clamp(value, -maximum, maximum) : value;
}

void Send(int32_t event, double value) {
    // The signed step matters: converting a negative double straight to unsigned is undefined,
    // whereas int32_t to uint32_t wraps predictably.
    Host::SendKeyEvent(event, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

// The systems the laws read; each answers as an absent object would when it does not exist.
bool ArePrimsOn() {
    return gAircraftSystems && gAircraftSystems->IsAnyPrimOn();
}
int32_t FlapConfiguration() {
    return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0;
}
bool AreFlapsMoving() {
    return gHighLiftSystem && gHighLiftSystem->IsFlapsMoving();
}
bool AreFlapsExtending() {
    return gHighLiftSystem && gHighLiftSystem->IsFlapsExtending();
}
bool IsAutolandEngaged() {
    return gAutoflightComputer && gAutoflightComputer->IsAutolandEngaged();
}
void DisengageAp() {
    if (gAutoflightComputer) gAutoflightComputer->DisengageAp();
}
void TriggerAlphaFloor() {
    if (gThrustLeverSet) gThrustLeverSet->TriggerAlphaFloor();
}
void EndAlphaFloor() {
    if (gThrustLeverSet) gThrustLeverSet->EndAlphaFloor();
}
bool IsInHold() {
    return SystemsPeers::IsInHold();
}
// Without the flight management there are no performance speeds: a stall speed of 0 lets the speed
// margin alone never engage the protection, and a manoeuvring speed of 0 never asks for the smaller
// bank limit.
double StallSpeed() {
    return SystemsPeers::StallSpeed();
}
double ManeuverSpeed() {
    return SystemsPeers::ManeuverSpeed();
}

bool IsApFlyingLateral() {
    // Being engaged is not enough; without one of these modes the laws here keep control of the
    // bank.
    return SimData::IsApEngaged() && (SimData::IsApNavHold() || SimData::IsApHeadingHold() ||
                                      SimData::IsApApproachHold() || SimData::IsApGlideslopeHold());
}
bool IsApFlyingPitch() {
    return SimData::IsApEngaged() && (SimData::IsApAltitudeHold() || SimData::IsApGlideslopeHold());
}

} // namespace

FlyByWire::FlyByWire() = default;

bool FlyByWire::IsNormalLaw() const {
    return ArePrimsOn();
}

void FlyByWire::OnAileronInput(int32_t value) {
    // Stored before the check, since BankProtection reads the sign of this field.
    aileronInput = value;
    BankProtection();
}

void FlyByWire::OnElevatorInput(int32_t) {
    // The passed value is unused because PitchProtection reads the yoke position from the
    // simulator.
    PitchProtection();
}

void FlyByWire::ApplyTakeoffTrim() {
    Send(kEventTakeoffTrim, takeOffElevTrim);
}

void FlyByWire::SetAileronFromBank(double target) {
    // Purely proportional to the bank error, so the command returns to 0 when the bank reaches the
    // target.
    const double a = std::trunc((SimData::GetBankDegrees() - target) * bankFactor);
    Send(kEventAileron, std::clamp(a, kAxisMin, kAxisMax));
}

void FlyByWire::SetElevator(double percent) {
    Send(kEventElevator, std::trunc(std::clamp(percent * kElevatorUnitsPerPercent, kAxisMin, kAxisMax)));
}

double FlyByWire::GetLoadFactorTarget() const {
    // A level turn needs more lift as bank grows: the target at 60° is twice its wings-level
    // value.
    return kOneG / std::cos(SimData::GetBankDegrees() * kDegToRad) * loadFactorCorrector;
}

void FlyByWire::EngagePitchHold() {
    // Pitch is captured only on entry to the hold. The load target below is refreshed on every
    // call because it depends on the present bank.
    if (!pitchHoldActive) {
        pitchTarget = PitchUpDegrees();
        previousPitchError = 0.0;
        previousLoadError = 0.0;
    }
    loadFactorTarget = GetLoadFactorTarget();
    pitchHoldActive = 1;
}

void FlyByWire::ResetPitchTerms() {
    termP = 0.0;
    // Starting the integral from the current trim lets the first output continue from there
    // instead of jumping towards zero.
    termI = SimData::GetElevatorTrimPercent();
    termD = 0.0;
}

void FlyByWire::Update() {
    if (firstUpdate_) {
        // Must be read before UpdateAutoCoordination, which may change the setting it records.
        autoCoordinationAtStart = SimData::IsAutoCoordination();
        if (SimData::IsTokenVar848Set()) Send(kEventGpsDrivesNav, 0);
    }
    UpdateAutoCoordination();
    LowSpeedProtection();

    // Truncation makes 50.9 ft count as 50, so the flare branch applies below 51 ft. Clearing
    // pitchTermsReset makes the pitch law reload its terms after the next climb through this
    // height.
    if (TruncToInt32(SimData::GetHeightAboveGround()) <= kFlareHeightFt) {
        pitchTermsReset = 0;
        // Starts once per descent through the height. While autoland is engaged the flag stays
        // set, so disengaging it lower down can still start the flare.
        if (aboveFlareHeight_ && !IsAutolandEngaged()) {
            fakeFlareTrimFloor_ = SimData::GetElevatorTrimPercent() - fakeFlareTrim;
            fakeFlareActive_ = true;
            aboveFlareHeight_ = false;
        }
    } else {
        if (ArePrimsOn()) {
            BankLaw();
            PitchLawSupervisor();
        }
        aboveFlareHeight_ = true;
        fakeFlareActive_ = false;
    }
    UpdateFakeFlare();
    UpdateBankLimitMode();
    firstUpdate_ = false;
}

void FlyByWire::UpdateAutoCoordination() {
    // With coordination initially off, it is wanted only above 100 ft; initially on, it is wanted
    // at every height. Without any PRIM it is not wanted at all.
    const bool wanted = ArePrimsOn() && !(SimData::GetHeightAboveGround() <= kAutoRudderHeightFt &&
                                          autoCoordinationAtStart == 0);
    if ((SimData::IsAutoCoordination() != 0) != wanted) SimData::SendKeyEvent101A2(wanted ? 1 : 0);
}

void FlyByWire::LowSpeedProtection() {
    if (SimData::CountRunningEngines() == 0 || SimData::GetHeightAboveGround() < kLowSpeedHeightFt ||
        SimData::IsSlewActive())
        return;
    const double stall = StallSpeed();
    // Truncation is towards zero, so half a knot below stall speed still gives a margin of 0 and
    // does not trigger protection by itself.
    const int margin = TruncToInt32(SimData::GetAirspeedRounded() - stall);
    if (SimData::GetTokenVar349() >= kState349Healthy && margin >= 0) {
        lowSpeedProtActive = 0;
        EndAlphaFloor();
        return;
    }
    // The neutral events go out only on entry; repeating them each update would keep overriding
    // the elevator command set below.
    if (!lowSpeedProtActive) {
        Send(kEventElevatorNeutral, 0);
        Send(kEventSpoilersNeutral, 0);
    }
    lowSpeedProtActive = 1;
    DisengageAp();
    TriggerAlphaFloor();

    if (SimData::GetPredictedAirspeedRounded() < stall) {
        // The step grows with the speed deficit but is at least 0.2: a margin of -5 gives 0.2, and
        // -20 gives 0.4.
        const double step = std::max(-0.02 * margin, 0.2);
        SetElevator(std::max(SimData::GetElevatorTrimPercent() - step, alphaProtElevatorFloor));
        if (PitchProtection()) {
            pitchHoldActive = 1;
            loadFactorTarget = GetLoadFactorTarget();
        }
    } else {
        // While the predicted speed is not below stall, the target keeps following the present
        // pitch, ready for the pitch law to resume.
        pitchHoldActive = 1;
        loadFactorTarget = GetLoadFactorTarget();
        pitchTarget = PitchUpDegrees();
    }
}

void FlyByWire::BankProtection() {
    if (!ArePrimsOn()) return;
    // Protection acts at 90% of the maximum, and any flap configuration other than 0 selects the
    // flaps maximum.
    const double limit = 0.9 * (FlapConfiguration() == 0 ? kMaxBankAngle : kMaxBankAngleFlaps);
    const double bank = SimData::GetBankDegrees();
    // Aileron input and bank have opposite signs when the input deepens the bank. Input that rolls
    // back towards level is left alone.
    if (bank > limit && aileronInput < 0)
        SetAileronFromBank(limit);
    else if (bank < -limit && aileronInput > 0)
        SetAileronFromBank(-limit);
}

bool FlyByWire::PitchProtection() {
    if (!ArePrimsOn()) return false;
    const double pitch = PitchUpDegrees();
    const double yoke = SimData::GetYokeY();
    // Both conditions are needed, so a pilot already correcting an excessive pitch is not
    // overridden.
    if (!((pitch > kMaxPitchUp && yoke > 0.0) || (pitch < kMaxPitchDown && yoke < 0.0))) return false;
    Send(kEventElevatorNeutral, 0);
    pitchHoldActive = 1;
    loadFactorTarget = GetLoadFactorTarget();
    pitchTarget = pitch > 0.0 ? kMaxPitchUp : kMaxPitchDown;
    return true;
}

void FlyByWire::BankLaw() {
    const bool apFlies = IsApFlyingLateral() || SimData::IsTokenVar848Set();
    const double bank = SimData::GetBankDegrees();
    if (!apFlies) {
        BankProtection();
        if (aileronInput == 0) {
            // The bank is captured only on the first update with neutral ailerons. Later updates
            // keep that target, so drift is corrected rather than adopted.
            if (!bankHoldActive) bankTarget = bank;
            // Releasing the controls beyond the hold limit brings the aircraft back to the limit,
            // not to the bank at release.
            if (bank > kBankHoldLimit) bankTarget = kBankHoldLimit;
            if (bank < -kBankHoldLimit) bankTarget = -kBankHoldLimit;
            bankHoldActive = 1;
        } else {
            bankHoldActive = 0;
        }
        if (bankHoldActive) SetAileronFromBank(bankTarget);
    } else if (lateralApPrevious_) {
        // Following the autopilot, so that the bank it leaves is held at disconnection.
        bankHoldActive = 1;
        bankTarget = bank;
    }
    lateralApPrevious_ = apFlies;
}

void FlyByWire::PitchLawSupervisor() {
    if (IsApFlyingPitch()) {
        verticalApPrevious_ = true;
        return;
    }
    if (verticalApPrevious_) {
        // Taking over from the autopilot restarts the terms at the current trim. The hold flag
        // must be cleared before EngagePitchHold, or the pitch target from before the autopilot
        // would be kept.
        termP = 0.0;
        termD = 0.0;
        termI = SimData::GetElevatorTrimPercent();
        pitchHoldActive = 0;
        EngagePitchHold();
        verticalApPrevious_ = false;
    }
    // Low-speed protection already commands the elevator in this state, and running the pitch law
    // as well would compete with it.
    if (lowSpeedProtActive) return;
    PitchProtection();
    // Beyond the tolerance the pilot flies: the hold drops and no law output is sent. Returning to
    // neutral captures the new pitch.
    if (std::fabs(SimData::GetYokeY()) >= elevatorTolerance) {
        pitchHoldActive = 0;
    } else {
        if (!pitchTermsReset) {
            ResetPitchTerms();
            pitchTermsReset = 1;
        }
        EngagePitchHold();
    }
    if (pitchHoldActive) UpdatePitchLaw();
}

void FlyByWire::UpdatePitchLaw() {
    double target = loadFactorTarget;
    const double n1 = SimData::GetEngineVar624(0);
    if (n1 > correctorN1Min) target -= (n1 - correctorN1Min) / correctorN1Divider;
    const bool flapsMoving = AreFlapsMoving();
    // Flap travel disturbs the load factor, so the target is shifted by 5 while they move: down
    // when extending, up when retracting.
    if (flapsMoving) target += AreFlapsExtending() ? -kFlapsMovingCorrection : kFlapsMovingCorrection;

    const double pitch = PitchUpDegrees();
    loadError = target - SimData::GetTokenVar351();
    pitchError = std::clamp(pitchTarget, kMaxPitchDown, kMaxPitchUp) - pitch;

    if (std::fabs(loadError) >= kStableLoadError) {
        // A large error normally restarts the count. While the flaps move the count is merely
        // frozen, so their transient does not force a stage change.
        if (!flapsMoving) stableCount = 0;
    } else {
        stableCount = std::min(stableCount + 1, kStableFrames);
    }
    // Stage 0 holds attitude and stage 1 holds load factor, entered after kStableFrames steady
    // updates. Both tests run in order, so a pitch error above 3 can send the law back to stage 0
    // in the same update.
    if (lawStage == 0 && stableCount == kStableFrames) lawStage = 1;
    if (lawStage == 1 && (pitchError > kStageOnePitchError || stableCount < kStableFrames)) lawStage = 0;

    if (lawStage == 1) {
        const PidGains& k = loadFactorGains;
        termP = Bound(k.proportional * loadError, loadFactorMax.proportional);
        // The bound applies to the accumulated integral here; in the attitude stage it applies to
        // the amount added per update.
        termI = Bound(termI + k.integral * loadError, loadFactorMax.integral);
        termD = Bound(k.derivative * (loadError - previousLoadError), loadFactorMax.derivative);
        output = Bound(termP + termI + termD, loadFactorMax.total);
        previousLoadError = loadError;
        // Following the actual pitch makes a return to stage 0 hold the latest attitude. It also
        // means pitchError in this stage measures the change since the previous update.
        pitchTarget = pitch;
    } else {
        const PidGains& k = pitchGains;
        termP = Bound(k.proportional * pitchError, pitchMax.proportional);
        termI += Bound(k.integral * pitchError, pitchMax.integral);
        termD = Bound(k.derivative * (pitchError - previousPitchError), pitchMax.derivative);
        output = Bound(termP + termI + termD, pitchMax.total);
        previousPitchError = pitchError;
    }
    SetElevator(output);
}

void FlyByWire::UpdateFakeFlare() {
    if (SimData::IsOnGround()) {
        fakeFlareActive_ = false;
        // Cleared on the ground so that the climb through the first feet after takeoff is not
        // taken for a descent into the flare.
        aboveFlareHeight_ = false;
        return;
    }
    if (!fakeFlareActive_) return;
    const double trim = SimData::GetElevatorTrimPercent();
    // Each pass lowers the elevator one step from the trim it reads back, and the flare ends once
    // that reading reaches the floor set at the crossing.
    if (trim > fakeFlareTrimFloor_)
        SetElevator(trim - fakeFlareStep);
    else
        fakeFlareActive_ = false;
}

void FlyByWire::UpdateBankLimitMode() {
    const bool wantsSmall = SimData::GetAltitude() > 30000.0 || SimData::GetTrueAirspeed() > 400.0 ||
                            SimData::GetAirspeedRaw() < ManeuverSpeed();
    // A hold overrides the other conditions: at 31000 ft the limit is 15°, but entering a hold
    // there restores 25°.
    bankLimitMode = wantsSmall && !IsInHold() ? 1 : 0;
    // Sent only on a change of mode, so a limit set elsewhere stays until the mode next switches.
    if (bankLimitMode != previousBankLimitMode_)
        SimData::SetBankLimit(static_cast<float>(bankLimitMode ? kBankLimitLowRad : kBankLimitHighRad));
    previousBankLimitMode_ = bankLimitMode;
}
