// The Fmgc's vertical profile of the plan: climb to the cruise altitude, cruise and descent from the
// performance tables at the managed speeds, the weights at the top of climb and descent, TRIP fuel and
// time, the landing weight and RTE RSV; then the plan's own predictions along its waypoints.
#include "fmgc/Fmgc.h"

#include <algorithm>
#include <cmath>

namespace {

// The tables are read at 300 kt: a managed speed scales their times and fuel.
constexpr double kTableSpeed = 300.0;
constexpr double kFirstDescentEstimateNm = 50.0;
constexpr double kFeetToMetres = 0.3048037;
constexpr double kMetresPerNm = 1852.0;

// A managed speed as the factor on the tables; with no speed yet (ECON not computed, a selected
// phase without its speed), the tables' own speed.
double SpeedFactor(int managedSpeed) {
    return managedSpeed > 0 ? managedSpeed / kTableSpeed : 1.0;
}

int Whole(double value) {
    return std::isfinite(value) ? int(std::clamp(std::trunc(value), -2.0e9, 2.0e9)) : 0;
}

} // namespace

void Fmgc::ComputeVerticalProfile() {
    FlightPlan& plan = peers_->McduIsTemporaryPlanActive() ? *GetTemporaryPlan() : *GetActivePlan();
    const int cruise = plan.GetCruiseAltitude();
    // Without a take-off weight every table would read the simulator's weight of the moment.
    if (cruise <= 0 || !(GetGrossWeightKg() > 0.0) || !(takeoffWeight_ > 0.0) || plan.GetCount() < 2) return;
    const PerformanceTables tables = GetPerformanceTables();
    const int departure = Whole(plan.GetDepartureWaypoint()->altitude);
    const int tow = Whole(takeoffWeight_);
    const int engines = in_.perf.engineCount;

    const double v = SpeedFactor(ComputeManagedSpeed(FmsPhaseClimb));
    const double climbTime = (tables.GetClimbTime(cruise, tow) - tables.GetClimbTime(departure, tow)) / v;
    const double climbFuel = (tables.GetClimbFuel(cruise, tow) - tables.GetClimbFuel(departure, tow)) * v;
    const double climbDistance = tables.GetClimbDistance(cruise, tow) - tables.GetClimbDistance(departure, tow);
    const double climbAngle = std::atan2(cruise * kFeetToMetres, climbDistance * kMetresPerNm);
    plan.SetClimbData(float(climbTime), float(climbFuel), float(climbDistance), float(climbAngle));

    const int topOfClimbWeight = Whole(tow - climbFuel);
    const double c = SpeedFactor(ComputeManagedSpeed(FmsPhaseCruise));
    auto cruiseLeg = [&](double distance, double& time, double& fuel) {
        time = tables.GetCruiseTime(cruise, float(distance)) / c;
        fuel = engines * tables.GetCruiseFuelFlow(cruise, topOfClimbWeight) * time * c / 60.0;
    };
    double cruiseTime = 0.0, cruiseFuel = 0.0;
    cruiseLeg(plan.GetTotalDistance() - climbDistance - kFirstDescentEstimateNm, cruiseTime, cruiseFuel);
    estimatedGwAtTd_ = Whole(topOfClimbWeight - cruiseFuel);

    const int gw = estimatedGwAtTd_;
    const double d = SpeedFactor(ComputeManagedSpeed(FmsPhaseDescent));
    const double descentDistance = tables.GetDescentDistance(cruise, gw);
    const double descentTime = tables.GetDescentTime(cruise, gw) / d;
    const double descentFuel = tables.GetDescentFuel(cruise, gw) * d;
    const double descentAngle = -std::atan2(cruise * kFeetToMetres, descentDistance * kMetresPerNm);
    plan.SetDescentData(float(descentTime), float(descentFuel), float(descentDistance), float(descentAngle));

    const double cruiseDistance = plan.GetTotalDistance() - climbDistance - descentDistance;
    cruiseLeg(cruiseDistance, cruiseTime, cruiseFuel);
    plan.SetCruiseData(float(cruiseTime), float(cruiseFuel), float(cruiseDistance));

    landingWeight_ = gw - descentFuel;
    tripFuel_ = descentFuel + cruiseFuel + climbFuel;
    tripTime_ = Whole((descentTime + climbTime) / 60.0 + cruiseTime);
    if (routeReservePercent_ > 0.0) routeReserveFuel_ = tripFuel_ * routeReservePercent_ * 0.01;
    ComputeExtraFuel();
    plan.ComputePredictions(climbAngle, -descentAngle);
}
