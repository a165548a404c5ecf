/*
 * Runs one frame of the FMGC on a single snapshot of the simulator's readings, which the later
 * steps share through in_. Position and alignment come first, then guidance and weights, then the
 * managed speed, and the phases last. The saved flight is restored once, in the first frame that
 * has an MCDU.
 */
#include "fmgc/Fmgc.h"

#include <cmath>

namespace {
constexpr std::int32_t kEventSelectedHeading = 0x101FA;
constexpr std::int32_t kEventApAirspeed = 0x101F5;
} // namespace

void Fmgc::Update() {
    in_ = peers_->Read();
    if (!firstFrameDone_ && in_.mcduPresent) RunFirstFrame();
    if (in_.mcduPresent) peers_->McduUpdatePower();
    UpdatePosition();
    if (irsAlignmentState_ == IrsAligning) UpdateIrsAlignment(alignmentPosition_);
    if (irModeSelector_[0] == 0 && irModeSelector_[1] == 0 && irModeSelector_[2] == 0) ResetIrs();
    UpdateLateralGuidance();
    if (in_.lateralManaged && !in_.onGround && commandedHeading_ >= 0)
        peers_->SendKeyEvent(kEventSelectedHeading, commandedHeading_);
    // Burned fuel reaches the gross weight through the fixed offset: 68000 kg entered against
    // 70000 kg in the simulator gives an offset of 2000, and 69500 later reads as 67500. Without
    // an entered weight it stays unset.
    if (grossWeight_ > 0.0) grossWeight_ = in_.totalWeightKg - grossWeightOffset_;
    if (!in_.allEnginesOff) fobOffset_ = 0.0;
    fuelOnBoard_ = in_.totalFuelKg - fobOffset_;
    // Computed even when the speed is selected, because the call also refreshes the speed window
    // and the Mach flag. It uses the phase as it stands before the updates below.
    const int managedSpeed = ComputeManagedSpeed(-1);
    if (in_.speedManaged && managedSpeed > 0 && managedSpeed != in_.apAirspeed)
        peers_->SendKeyEvent(kEventApAirspeed, managedSpeed);
    UpdateFlightPhase();
    UpdateFmsPhase();
    RecordWindHistory();
}

// The saved flight comes back once the MCDU exists, as its pages hold half of it.
void Fmgc::RunFirstFrame() {
    peers_->ReadPerformanceSettings(costIndex_, perfFactor_);
    LoadState(kStatePath);
    // A saved phase that contradicts where the aircraft now is, such as cruise while on the
    // ground, is dropped, and the phase logic starts afresh.
    const bool groundPhaseInAir = !in_.onGround && (fmsPhase_ <= FmsPhaseTakeoff || fmsPhase_ == FmsPhaseDone);
    const bool airPhaseOnGround = in_.onGround && fmsPhase_ >= FmsPhaseClimb && fmsPhase_ <= FmsPhaseGoAround;
    if (groundPhaseInAir || airPhaseOnGround) {
        fmsPhase_ = FmsPhaseNone;
        flightPhase_ = 0;
    }
    peers_->McduLoadState(kStatePath);
    // Needs the restored plan for its cruise altitude, and recomputes the profile that the load
    // worked out before these ECON speeds existed.
    UpdateEconSpeeds();
    peers_->SetSaveEnabled(1);
    firstFrameDone_ = true;
}

void Fmgc::UpdatePosition() {
    if (irsAlignmentState_ != IrsAligned && in_.userExperience != 0) return;
    if (!in_.onGround || in_.userExperience == 0) ClearPositionOffset();
    position_[0] = in_.latitude - irsOffset_[0];
    position_[1] = in_.longitude - irsOffset_[1];
}

void Fmgc::RecordWindHistory() {
    const double h = in_.altitude;
    int level = -1;
    if (std::fabs(h - 5000.0) < 100.0)
        level = 0;
    else if (std::fabs(h - 15000.0) < 100.0)
        level = 1;
    else if (std::fabs(h - 25000.0) < 100.0)
        level = 2;
    const int cruise = GetActivePlan()->GetCruiseAltitude();
    // Cruise is tested last and wins: at 25000 ft with a cruise of 25000 the wind goes to level 3,
    // not 2.
    if (cruise > 0 && std::fabs(h - cruise) < 100.0) level = 3;
    if (level < 0 || in_.time <= windRecordTime_[level] + 60.0) return;
    peers_->McduRecordWind(level, in_.windDirection, in_.windSpeed);
    windRecordTime_[level] = in_.time;
}
