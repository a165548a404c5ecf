/*
 * Translates between the cockpit's flap and speed brake levers and the simulator's own flap and
 * spoiler handling, mostly by sending key events. Update first settles whether the flap handle
 * means 1 or 1+F, then handles spoiler arming, then retracts or deploys the spoilers from the
 * thrust lever zone, and last moves the animated lever. Lever moves and the speed brake key act at
 * once, between steps. The previous detent, the last flap configuration and the key and reverse
 * latches are kept per process, so they outlast a HighLiftSystem object.
 */
#include "systems/HighLiftSystem.h"

#include "core/Host.h"
#include "core/SimData.h"
#include "systems/HighLiftSystemInputs.h"

#include <algorithm>
#include <cmath>

namespace {

// The simulator's two trailing-edge flap positions, 0..16384.
constexpr int32_t kFlapPositionLeftToken = 329;
constexpr int32_t kFlapPositionRightToken = 330;

constexpr double kAngleTolerance = 0.1;
constexpr int32_t kLowTakeOffHeight = 101; // feet: below it the handle's detent 1 means 1+F
constexpr double kAnimationDelay = 2.0;    // seconds after the start or a slew

struct ProcessState {
    bool firstRun = true;
    int32_t lastConfiguration = 0;
    int32_t previousDetent = 0;
    int32_t configurationOneState = 0;
    int32_t radioHeightThreshold = 200;
    bool spoilerKeyGuard = false;
    bool reverseLatch = false;
    TokenRecord flapLeft{kFlapPositionLeftToken};
    TokenRecord flapRight{kFlapPositionRightToken};
};

ProcessState gProcess;

// The configuration-1 states: which of 1 and 1+F the simulator's detents 1 and 2 stand for.
enum ConfigurationOne : int32_t { kOneFromZero, kOne, kOnePlusF, kTwoFromOne };

void Send(int32_t event, int32_t value = 0) {
    Host::SendKeyEvent(event, static_cast<uint32_t>(value));
}

bool IsAirborne() {
    return SimData::IsOnGround() == 0;
}

} // namespace

void ResetHighLiftProcessStateForTesting() {
    gProcess = ProcessState{};
}

// Until SetFlapPositions supplies angles, the handle values are evenly spaced on the detents.
HighLiftSystem::HighLiftSystem() {
    for (int i = 0; i < kHandleValues; ++i) handleValues_[i] = static_cast<float>(i * kDetentSpan);
    Send(kEventSpoilersDisarm);
}

// Notch 0 is retracted, notch 1 the minimum position and the last notch the half position, so the
// steps between number two fewer than the positions. With 5 positions from 1000 to 4000 the step
// is 3000 / 3 = 1000. Fewer than 3 positions would make the divisor zero or negative, so such a
// count is ignored.
void HighLiftSystem::SetSpoilerTuning(int32_t halfPosition, int32_t minimumPosition, int32_t handlePositions) {
    spoilerHalfPosition_ = halfPosition;
    spoilerMinimumPosition_ = minimumPosition;
    if (handlePositions >= 3) handlePositions_ = handlePositions;
    spoilerStep_ = static_cast<float>(spoilerHalfPosition_ - spoilerMinimumPosition_) /
                   static_cast<float>(handlePositions_ - 2);
    // A smaller number of positions can leave the lever past its new end.
    leverNotch_ = ClampNotch(leverNotch_);
}

// A missing table or a bad count changes nothing, and a table shorter than the full one leaves the
// later angles as they were.
void HighLiftSystem::SetFlapPositions(const double* angles, int count) {
    if (!angles || count < 0 || count > kTableSize) return;
    for (int i = 0; i < count; ++i) flapAngles_[i] = static_cast<float>(angles[i]);
    // Without a last angle the handle values would divide by zero; they then fall on the detents.
    const float last = flapAngles_[kMaxDetent];
    for (int i = 0; i < kHandleValues; ++i)
        handleValues_[i] = last > 0.0f ? flapAngles_[i] / last * kFullHandle
                                       : static_cast<float>(i * kDetentSpan);
}

void HighLiftSystem::SetSlatPositions(const double* angles, int count) {
    if (!angles || count < 0 || count > kTableSize) return;
    for (int i = 0; i < count; ++i) slatAngles_[i] = static_cast<float>(angles[i]);
}

float HighLiftSystem::GetFlapHandleValue(int i) const {
    return i >= 0 && i < kHandleValues ? handleValues_[i] : 0.0f;
}

// Rounds to the nearest detent, so a handle slightly off its position still counts. The negated
// comparison also turns a NaN into 0 before the cast, which would be undefined for it.
int32_t HighLiftSystem::GetFlapHandleDetent() const {
    const double detent = std::floor(SimData::GetFlapHandle() / kDetentSpan + 0.5);
    if (!(detent > 0.0)) return 0;
    return detent >= kMaxDetent ? kMaxDetent : static_cast<int32_t>(detent);
}

// Flaps and slats must both match a row within 0.1. While the surfaces travel no row may match,
// and the last configuration found is returned until they arrive. Rows with equal angles resolve
// to the lowest index.
int32_t HighLiftSystem::GetFlapConfiguration() {
    const double flap = SimData::GetTrailingEdgeFlapAngle();
    const double slat = SimData::GetLeadingEdgeFlapAngle();
    for (int32_t i = 0; i <= kMaxDetent; ++i) {
        if (std::fabs(flap - flapAngles_[i]) < kAngleTolerance && std::fabs(slat - slatAngles_[i]) < kAngleTolerance) {
            gProcess.lastConfiguration = i;
            return i;
        }
    }
    return gProcess.lastConfiguration;
}

bool HighLiftSystem::IsAnySurfaceExtended() const {
    return SimData::GetTrailingEdgeFlapAngle() > 0.0 || SimData::GetLeadingEdgeFlapAngle() > 0.0;
}

// Takes the more extended side, so one flap alone at full travel already counts as full.
double HighLiftSystem::GetFlapDeflection() {
    Host::RefreshToken(gProcess.flapLeft);
    Host::RefreshToken(gProcess.flapRight);
    return std::max(gProcess.flapLeft.value.d, gProcess.flapRight.value.d);
}

int32_t HighLiftSystem::GetSpoilerValue(int32_t notch) const {
    if (notch == 0) return 0;
    return static_cast<int32_t>(std::trunc(static_cast<float>(notch - 1) * spoilerStep_ +
                                           static_cast<float>(spoilerMinimumPosition_)));
}

// The lever is written by the 3-D cockpit and by other programs too: a notch past the lever's ends
// would send the simulator a spoiler value outside its range.
int32_t HighLiftSystem::ClampNotch(int32_t notch) const {
    return std::clamp(notch, 0, handlePositions_ - 1);
}

void HighLiftSystem::SendSpoilerPosition(int32_t value) {
    Send(kEventSpoilerPosition, value);
}

// Leaves animatedLever_ behind, so that UpdateLeverAnimation moves the visible lever to the new
// notch step by step.
void HighLiftSystem::MoveSpeedBrakeLever(int32_t delta) {
    leverNotch_ = ClampNotch(leverNotch_ + delta);
    SendSpoilerPosition(GetSpoilerValue(leverNotch_));
}

// Ignored while the animation runs. Otherwise the animated lever jumps to the notch together with
// the setting, which leaves UpdateLeverAnimation nothing to move.
void HighLiftSystem::SetSpeedBrakeLever(int32_t notch) {
    if (leverAnimating_) return;
    leverNotch_ = ClampNotch(notch);
    animatedLever_ = leverNotch_ * kLeverUnitsPerNotch;
    SendSpoilerPosition(GetSpoilerValue(leverNotch_));
}

void HighLiftSystem::OnSpeedBrakeKey() {
    // The module re-sends the key so that the simulator's own toggle runs twice; that echo comes back.
    if (gProcess.spoilerKeyGuard) {
        gProcess.spoilerKeyGuard = false;
        return;
    }
    // The guard is set before the send, since the echo could arrive while Send is still running;
    // set later, the echo would count as a second key press.
    gProcess.spoilerKeyGuard = true;
    Send(kEventSpoilersKey);
    if (SimData::GetTokenVar326() > 0.0) {
        // With the spoilers out, the key retracts them in flight. On the ground with the lever at
        // 0, something other than the lever extended them, so the lever is brought to its last
        // notch to match.
        if (IsAirborne()) {
            leverNotch_ = 0;
            SendSpoilerPosition(0);
        } else if (leverNotch_ == 0) {
            leverNotch_ = handlePositions_ - 1;
            SendSpoilerPosition(spoilerHalfPosition_);
        } else {
            SimData::StepAutobrakeTo(1);
            leverNotch_ = 0;
        }
        return;
    }
    // Alpha floor and locked TOGA thrust block only the extension; the retraction above stays
    // possible.
    if (IsAlphaFloorActiveReading() || IsTogaLockedReading()) return;
    leverNotch_ = handlePositions_ - 1;
    SendSpoilerPosition(spoilerHalfPosition_);
}

// Works on changes of detent between steps, with the state recording what the current detent
// means. The state guards matter because an event sent here can itself move the handle, and the
// next step would otherwise take that for a move by the pilot. From 0 to 1 on the ground gives
// 1+F; a resulting move from 1 to 2 is then ignored, and above the height threshold the flaps are
// retracted to 1.
void HighLiftSystem::UpdateConfigurationOne() {
    ProcessState& p = gProcess;
    const int32_t detent = GetFlapHandleDetent();
    const int32_t previous = p.previousDetent;
    const int32_t height = SimData::GetHeightAboveGroundRounded();
    int32_t& state = p.configurationOneState;

    if (previous == 0 && detent == 1) {
        if (height < kLowTakeOffHeight) {
            state = kOnePlusF;
            Send(kEventFlapsExtendOne);
        } else {
            state = kOne;
        }
    } else if (previous == 1 && detent == 2 && state != kOnePlusF) {
        state = kTwoFromOne;
        Send(kEventFlapsExtendToTwo);
    } else if (previous == 2 && detent == 1 && state != kOne) {
        state = kOneFromZero;
        Send(kEventFlapsRetractOne);
    } else if (previous == 3 && detent == 2) {
        // Coming back from 3, detent 2 means 1 when high and 1+F when low.
        if (height > p.radioHeightThreshold) {
            state = kOne;
            Send(kEventFlapsRetractToOne);
        } else {
            state = kOnePlusF;
        }
    }
    p.previousDetent = detent;
    // Retracts 1+F automatically in the climb. Setting kOne stops the event from being repeated in
    // each step, and kTwoFromOne is spared because the pilot asked for 2.
    if (height > p.radioHeightThreshold && detent == 2 && state != kOne && state != kTwoFromOne) {
        state = kOne;
        Send(kEventFlapsRetractToOne);
    }
}

// On the ground with the levers below zone 4, arming in the simulator is treated as a toggle:
// groundSpoilersArmed_ flips and the simulator is disarmed again at once. The remembered arming is
// handed over when the levers reach zone 4. In flight both flags simply follow the simulator.
void HighLiftSystem::UpdateGroundSpoilers(int32_t zone) {
    const int32_t simulatorArmed = SimData::IsSpoilersArmed() != 0 ? 1 : 0;
    if (IsAirborne()) {
        groundSpoilersArmed_ = simulatorArmed;
        armingSeen_ = simulatorArmed;
    } else if (zone < 4 && !armingSeen_) {
        if (simulatorArmed) {
            groundSpoilersArmed_ = !groundSpoilersArmed_;
            Send(kEventSpoilersDisarm);
            Send(kEventSpoilersOff);
        }
    } else if (groundSpoilersArmed_ && !simulatorArmed) {
        Send(kEventSpoilersArm);
        armingSeen_ = 1;
    }
}

// Writes the cockpit variable only while the lever is moving; at the target nothing is written.
// The min and max stop the last step from overshooting, as a lever that passed its target would
// swing around it forever.
void HighLiftSystem::UpdateLeverAnimation() {
    if (SimData::GetTimeSinceSlew() <= kAnimationDelay) return;
    const int32_t id = Host::CheckNamedVariable(kLeverVariable);
    if (id == 0) return;
    const int32_t target = leverNotch_ * kLeverUnitsPerNotch;
    if (animatedLever_ == target) {
        leverAnimating_ = 0;
        return;
    }
    animatedLever_ = animatedLever_ < target ? std::min(animatedLever_ + kLeverStep, target)
                                             : std::max(animatedLever_ - kLeverStep, target);
    leverAnimating_ = animatedLever_ != target;
    Host::SetNamedVariable(id, animatedLever_);
}

void HighLiftSystem::Update() {
    ProcessState& p = gProcess;
    if (p.firstRun) {
        p.firstRun = false;
        p.radioHeightThreshold = SimData::GetEngineCount() == 4 ? 200 : 210;
    }
    UpdateConfigurationOne();

    const int32_t zone = GetHighestLeverZoneReading();
    UpdateGroundSpoilers(zone);

    const double left = SimData::GetTokenVar326();
    const double right = SimData::GetTokenVar327();
    // Both flags must go along with the simulator's arming: left set after a landing, they would
    // make UpdateGroundSpoilers arm the spoilers again in the next step.
    if (left > 16000.0) {
        Send(kEventSpoilersDisarm);
        groundSpoilersArmed_ = 0;
        armingSeen_ = 0;
    }
    // Retracts extended spoilers when the levers are above zone 4, or with full flaps above 10 ft.
    if (left > 0.0 && right > 0.0 &&
        (zone > 4 || (GetFlapDeflection() == kFullHandle && SimData::GetHeightAboveGroundRounded() > 10)))
        SendSpoilerPosition(0);

    // Lever zone 0 on the ground deploys the spoilers fully even if they were not armed. The latch
    // sends this once, and records that leaving the zone has to retract them.
    if (!IsAirborne() && !p.reverseLatch && SimData::IsSpoilersArmed() == 0 && zone == 0 &&
        (left == 0.0 || right == 0.0)) {
        p.reverseLatch = true;
        SendSpoilerPosition(static_cast<int32_t>(kFullHandle));
    }
    if (p.reverseLatch && zone > 0) {
        p.reverseLatch = false;
        SendSpoilerPosition(0);
    }
    UpdateLeverAnimation();
}
