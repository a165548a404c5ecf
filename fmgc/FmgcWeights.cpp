// The Fmgc's weights and fuel figures: take-off and gross weight from ZFW, BLOCK and TAXI, EXTRA fuel
// and time, the holding fuel flow behind FINAL, and the recommended maximum flight level.
#include "fmgc/Fmgc.h"

#include <algorithm>
#include <cmath>

namespace {
// Weights as the tables take them: whole kilograms, held to a range an integer takes.
int WholeKg(double kg) {
    return std::isfinite(kg) ? int(std::clamp(std::trunc(kg), -1.0, 2.0e9)) : -1;
}
} // namespace

double Fmgc::BlockFuelKg() const {
    return blockFuel_ > 0.0 || in_.userExperience != 0 ? blockFuel_ : in_.totalFuelKg;
}

void Fmgc::UpdateWeights() {
    const bool entriesOnly = in_.userExperience != 0;
    const double zfw = zeroFuelWeight_ > 0.0 || entriesOnly ? zeroFuelWeight_ : in_.zeroFuelWeightKg;
    const double block = BlockFuelKg();
    if (zfw <= 0.0 || block <= 0.0 || taxiFuel_ < 0.0) {
        weightsEntered_ = 0;
        return;
    }
    takeoffWeight_ = zfw + block - taxiFuel_;
    if (weightsEntered_) {
        // From now on the frame keeps the gross weight moving with the simulator's.
        grossWeight_ = zfw + block;
        grossWeightOffset_ = in_.totalWeightKg - grossWeight_;
    }
    ComputeVerticalProfile();
    ComputeExtraFuel();
    ComputeRecommendedMaxFl();
    weightsEntered_ = 0;
}

double Fmgc::HoldingFuelFlow() const {
    return Speeds().Tables().GetHoldingFuelFlow(WholeKg(landingWeight_));
}

void Fmgc::ComputeExtraFuel() {
    if (blockFuel_ > 0.0 && taxiFuel_ >= 0.0 && tripFuel_ > 0.0 && routeReserveFuel_ > 0.0 && finalFuel_ >= 0.0) {
        extraFuel_ = blockFuel_ - (finalFuel_ + routeReserveFuel_ + tripFuel_ + taxiFuel_);
        const double flow = HoldingFuelFlow();
        extraTime_ = flow > 0.0 ? int(std::clamp(std::trunc(extraFuel_ / flow), -1.0e6, 1.0e6)) : -1;
    } else {
        extraFuel_ = -1.0;
        extraTime_ = -1;
    }
}

void Fmgc::ComputeRecommendedMaxFl() {
    const double gw = GetGrossWeightKg();
    if (!(gw > 0.0)) {
        recommendedMaxFl_ = -1;
        return;
    }
    const double level = std::floor((PerformanceTables::GetMaxAltitudeForWeight(gw) + 50.0) * 0.01);
    recommendedMaxFl_ = int(std::clamp(level, -1.0e6, 1.0e6));
}
