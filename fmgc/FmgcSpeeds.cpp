// The Fmgc's speeds and thrust limits: ECON speeds, the managed speed target of each phase with its
// Mach switch-over and the managed-descent window, the V-speeds and VAPP, and the N1 limit of each
// thrust lever zone.
#include "core/Geodesy.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kVerticalDescent = 7;
constexpr int kVerticalSrs = 10;
constexpr int kLateralNav = 5;
constexpr int kThrustSpeed = 1;
constexpr int kDefaultEconAltitude = 33000;

// Readings far outside any flight hold to a range an integer takes.
int Feet(double altitude) {
    return std::isfinite(altitude) ? int(std::clamp(altitude, -100000.0, 100000.0)) : 0;
}
double Knots(double speed) {
    return std::isfinite(speed) ? std::clamp(speed, 0.0, 999.0) : 0.0;
}
} // namespace

CharacteristicSpeeds Fmgc::Speeds() const {
    PerformanceInputs readings = in_.perf;
    readings.fmsPhase = fmsPhase_;
    return CharacteristicSpeeds(readings);
}

void Fmgc::UpdateEconSpeeds() {
    const int cruise = GetCruiseAltitude();
    ComputeEconSpeeds(cruise > 0 ? cruise : kDefaultEconAltitude, costIndex_, econSpeed_[0], econMach_[0], econSpeed_[1],
                      econMach_[1], econSpeed_[2], econMach_[2]);
    ComputeVerticalProfile();
}

int Fmgc::GetV1() const {
    return v1_ >= 0 || in_.userExperience != 0 ? v1_ : Speeds().GetDefaultV1(-1);
}
int Fmgc::GetVr() const {
    return vr_ >= 0 || in_.userExperience != 0 ? vr_ : Speeds().GetDefaultVr(-1);
}
int Fmgc::GetV2() const {
    return v2_ >= 0 || in_.userExperience != 0 ? v2_ : Speeds().GetDefaultV2(-1);
}

// The wind correction takes the head-wind component: a cross wind adds nothing, a tail wind the least.
int Fmgc::GetApproachSpeed(int landingConfig, double weight) const {
    if (vappEntered_ >= 0) return vappEntered_;
    const PerformanceInputs& p = in_.perf;
    const double headWind = p.windSpeed * std::cos(p.windDirectionRadians - p.headingRadians);
    const double correction = std::isfinite(headWind) ? std::clamp(headWind / 3.0, 5.0, 15.0) : 5.0;
    return int(std::trunc(1.23 * Speeds().GetStallSpeed(landingConfig, weight) + correction));
}

double Fmgc::GetThrustLimit(int leverZone) const {
    const PerformanceTables tables = Speeds().Tables();
    const double t = in_.perf.outsideTemperature;
    const int h = Feet(in_.perf.altitude);
    switch (leverZone) {
    case 2:
    case 3: return tables.GetClimbN1(t, h);
    case 4: return std::max(tables.GetFlexN1(t, h, GetFlexTemp()), tables.GetClimbN1(t, reductionAltitude_));
    case 5: return tables.GetMctN1(t, h);
    case 6: return tables.GetTogaN1(t, h);
    default: return 0.0;
    }
}

double Fmgc::GetCurrentThrustLimit() const {
    return GetThrustLimit(peers_->HighestLeverZone());
}

int Fmgc::ComputeManagedSpeed(int phase) {
    const int p = phase == -1 ? fmsPhase_ : phase;
    const CharacteristicSpeeds speeds = Speeds();
    const int vls = speeds.GetLowSpeedLimit(-1, -1.0);
    speedWindow_[0] = speedWindow_[1] = -1;
    machTarget_ = 0;
    const FlightPlan& plan = *GetActivePlan();
    const FlightPlanWaypoint* next = plan.GetCount() > 2 ? plan.GetNextWaypoint() : nullptr;

    int result = 999;
    if (p <= FmsPhaseTakeoff) {
        result = GetV2();
    } else if (in_.verticalMode == kVerticalSrs) {
        const int srs = std::max(GetV2(), vls) + v2Margin_;
        result = in_.allEnginesRunning ? srs + 10 : srs;
    } else if (next && next->speedConstraint && next->speed > 0) {
        result = next->speed;
    } else if (descentSpeedLimitTarget_ > 0) {
        result = descentSpeedLimitTarget_;
    } else if (p >= FmsPhaseApproach) {
        result = ApproachPhaseSpeed(speeds);
    } else {
        result = EnRouteSpeed(p, phase == -1);
    }
    if (in_.verticalMode == kVerticalDescent && in_.lateralMode == kLateralNav)
        result = ApplyDescentWindow(result, vls, speeds);
    return result;
}

int Fmgc::ApproachPhaseSpeed(const CharacteristicSpeeds& speeds) const {
    switch (speeds.PresentConfiguration()) {
    case 0: return int(speeds.GetGreenDotSpeed(-1.0));
    case 1:
    case 2: return int(speeds.GetSlatRetractSpeed(-1.0));
    case 3:
    case 4: return std::max(int(speeds.GetFlapRetractSpeed(-1.0)), GetApproachSpeed(-1, -1.0));
    default: return GetApproachSpeed(-1, -1.0);
    }
}

// Climb (3), cruise (4) and descent (5): ECON or the preselection, and below the speed-limit altitude
// the limit speed. A Mach target turns into the indicated speed that flies it now.
int Fmgc::EnRouteSpeed(int phase, bool applyLimit) {
    const int i = std::clamp(phase - FmsPhaseClimb, 0, 2);
    const bool descent = i == 2;
    if (applyLimit && in_.altitude < (descent ? descentSpeedLimitAltitude_ : climbSpeedLimitAltitude_))
        return descent ? descentSpeedLimit_ : climbSpeedLimit_;
    const PerformanceInputs& p = in_.perf;
    auto speedOfMach = [&](double mach) { return Knots(ScaleByObservedRate(p.airspeed, p.mach, mach)); };

    const int speed = preselectedSpeed_[i];
    const double mach = preselectedMach_[i];
    // A selected mode with neither a speed nor a Mach to fly has nothing but ECON.
    if (speedAuto_[i] || (speed <= 0 && !(mach > 0.0))) {
        const double m = speedOfMach(econMach_[i]);
        if (econSpeed_[i] <= m) return econSpeed_[i];
        machTarget_ = 1;
        return int(m);
    }
    if (!(mach > 0.0)) return speed;
    const double m = speedOfMach(mach);
    if (speed <= 0) {
        machTarget_ = 1;
        return int(m);
    }
    machTarget_ = speed > m ? 1 : 0;
    return int(std::min(double(speed), m));
}

// In managed descent the target sits in a window of 20 kt either side; on idle thrust the speed may
// wander in it with the trend.
int Fmgc::ApplyDescentWindow(int target, int vls, const CharacteristicSpeeds& speeds) {
    descentTargetSpeed_ = target;
    const int low = std::max(target - 20, vls);
    const int high = int(std::min(double(target + 20), Knots(speeds.GetMaxSpeed())));
    speedWindow_[0] = low;
    speedWindow_[1] = high;
    if (in_.thrustMode == kThrustSpeed) return target;
    if (descentSpeedLimitTarget_ > 0) {
        const int x = std::min(target + int(std::trunc(0.04 * in_.predictedTrend)), high);
        return x <= low ? low : x;
    }
    const double x = std::min(Knots(in_.perf.airspeed) + 0.025 * in_.predictedTrend, double(high));
    return x <= low ? low : int(std::trunc(x));
}
