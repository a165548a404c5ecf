/*
 * Runs the inertial alignment as a countdown and keeps the offset between the simulator's position
 * and the aligned one. The first UpdateIrsAlignment call stores position and start time, later
 * calls ignore their position argument and count down, and expiry fixes the offset and marks the
 * three units aligned. A call after that starts a new alignment.
 */
#include "fmgc/Fmgc.h"

void Fmgc::UpdateIrsAlignment(const double position[2]) {
    if (irsAlignmentState_ == IrsAligned) irsAlignmentState_ = IrsOff;
    if (irsAlignmentState_ == IrsOff) {
        alignmentPosition_[0] = position[0];
        alignmentPosition_[1] = position[1];
        alignmentStart_ = in_.time;
        alignmentRemaining_ = in_.irsAlignmentTime;
        irsAlignmentState_ = IrsAligning;
        return;
    }
    alignmentRemaining_ = alignmentStart_ + in_.irsAlignmentTime - in_.time;
    if (alignmentRemaining_ <= 0.0) {
        SetPositionOffset(alignmentPosition_);
        alignmentStart_ = 0.0;
        alignmentRemaining_ = 0.0;
        irsAlignmentState_ = IrsAligned;
        irAligned_[0] = irAligned_[1] = irAligned_[2] = 1;
        return;
    }
    const int alignmentTime = in_.irsAlignmentTime > 0 ? in_.irsAlignmentTime : 1;
    // Counts down from 11 towards 1: with 60 s set and 30 s left, 1 + 5 gives 6.
    peers_->SetIrsAlignMessage(1 + static_cast<int>(10.0 * alignmentRemaining_ / alignmentTime));
}

void Fmgc::SetPositionOffset(const double position[2]) {
    irsOffset_[0] = in_.latitude - position[0];
    irsOffset_[1] = in_.longitude - position[1];
    positionInitialised_ = 1;
}

void Fmgc::ClearPositionOffset() {
    // With no offset the position would not shift, so the plan is not recomputed.
    if (irsOffset_[0] == 0.0 && irsOffset_[1] == 0.0) return;
    irsOffset_[0] = 0.0;
    irsOffset_[1] = 0.0;
    RecomputeActivePlan();
}

void Fmgc::ResetIrs() {
    positionInitialised_ = 0;
    irsAlignmentState_ = IrsOff;
    irAligned_[0] = irAligned_[1] = irAligned_[2] = 0;
}

void Fmgc::SetAdirsMode(int unit, int mode) {
    if (!ValidUnit(unit)) return;
    irModeSelector_[unit] = mode;
    if (mode == 0) irAligned_[unit] = 0;
}
