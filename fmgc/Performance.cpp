/*
 * Answers each performance question through a temporary CharacteristicSpeeds or PerformanceTables,
 * built from a fresh ReadPerformanceInputs() and dropped once the answer is out. Nothing is kept
 * between calls, so they need no order, but two calls in a row may rest on different readings. The
 * static lookups of PerformanceTables are called without taking readings at all. Only
 * ComputeEconSpeeds calculates here, from its arguments and the Mach limit.
 */
#include "fmgc/Performance.h"

#include "fmgc/CharacteristicSpeeds.h"

#include <algorithm>
#include <cmath>

namespace {
// The object lives only until the calling function's return statement ends, so a forwarder may
// hand back values but no pointer or reference into it.
CharacteristicSpeeds Speeds() {
    return CharacteristicSpeeds(ReadPerformanceInputs());
}
PerformanceTables Tables() {
    return PerformanceTables(ReadPerformanceInputs());
}
} // namespace

void ComputeEconSpeeds(int altitude, int costIndex, int& climbSpeed, double& climbMach, int& cruiseSpeed,
                       double& cruiseMach, int& descentSpeed, double& descentMach) {
    // Whole thousands of feet below 33000, cut towards zero: 35000 ft gives -2, and everything
    // from 32001 to 33999 ft gives 0. Above 33000 ft the term lowers the speeds.
    const double a = std::trunc((33000.0 - altitude) / 1000.0);
    // The .5 in the constant makes floor round to the nearest knot. Cost index 100 at 35000 ft: 38
    // - 2 + 281.5 = 317.5, so 317 kt for climb and cruise; the descent's 118 - 2 + 241.5 = 357.5
    // is held to 340.
    climbSpeed = cruiseSpeed = int(std::min(340.0, std::floor(0.38 * costIndex + a + 281.5)));
    descentSpeed = int(std::min(340.0, std::floor(1.18 * costIndex + a + 241.5)));
    // One Mach number serves all three phases and does not depend on altitude; cost index 100
    // gives 0.9128 before the limit is applied.
    climbMach = cruiseMach = descentMach = std::min(PerformanceTables::GetMaxMach(), 0.77 + 0.001428 * costIndex);
}

double GetStallSpeed(int configuration, double weight) {
    return Speeds().GetStallSpeed(configuration, weight);
}
int GetLowSpeedLimit(int configuration, double weight) {
    return Speeds().GetLowSpeedLimit(configuration, weight);
}
double GetGreenDotSpeed(double weight) {
    return Speeds().GetGreenDotSpeed(weight);
}
double GetSlatRetractSpeed(double weight) {
    return Speeds().GetSlatRetractSpeed(weight);
}
double GetFlapRetractSpeed(double weight) {
    return Speeds().GetFlapRetractSpeed(weight);
}
double GetMaxSpeed() {
    return Speeds().GetMaxSpeed();
}
double GetNextConfigMaxSpeed() {
    return Speeds().GetNextConfigMaxSpeed();
}
double GetManeuverSpeed() {
    return Speeds().GetManeuverSpeed();
}
double GetMaxMach() {
    return PerformanceTables::GetMaxMach();
}
int GetDefaultV1(int configuration) {
    return Speeds().GetDefaultV1(configuration);
}
int GetDefaultVr(int configuration) {
    return Speeds().GetDefaultVr(configuration);
}
int GetDefaultV2(int configuration) {
    return Speeds().GetDefaultV2(configuration);
}

int GetTakeoffSpeed(int configuration, int column) {
    return Tables().GetTakeoffSpeed(configuration, column);
}
std::array<double, 6> GetStallSpeedRow(double weight) {
    return Tables().GetStallSpeedRow(weight);
}
// Points at the constant table itself, six entries for 0 to 5, so it outlives the call and must
// not be freed.
const int* GetFlapLimitSpeeds() {
    return PerformanceTables::GetFlapLimitSpeeds();
}
int GetGearLimitSpeed() {
    return PerformanceTables::GetGearLimitSpeed();
}
int GetGreenDotTable(double weight) {
    return Tables().GetGreenDotTable(weight);
}

double GetClimbN1(double temperature, int altitude) {
    return Tables().GetClimbN1(temperature, altitude);
}
double GetMctN1(double temperature, int altitude) {
    return Tables().GetMctN1(temperature, altitude);
}
double GetTogaN1(double temperature, int altitude) {
    return Tables().GetTogaN1(temperature, altitude);
}
double GetFlexN1(double temperature, int altitude, int flexTemperature) {
    return Tables().GetFlexN1(temperature, altitude, flexTemperature);
}
double ComputeIdleN1() {
    return Tables().ComputeIdleN1();
}

double GetClimbTime(int altitude, int weight) {
    return Tables().GetClimbTime(altitude, weight);
}
double GetClimbDistance(int altitude, int weight) {
    return Tables().GetClimbDistance(altitude, weight);
}
double GetClimbFuel(int altitude, int weight) {
    return Tables().GetClimbFuel(altitude, weight);
}
double GetClimbAltitudeAtDistance(float distance, int topAltitude, int weight) {
    return Tables().GetClimbAltitudeAtDistance(distance, topAltitude, weight);
}
double GetCruiseTime(int altitude, float distance) {
    return Tables().GetCruiseTime(altitude, distance);
}
double GetCruiseFuelFlow(int altitude, int weight) {
    return Tables().GetCruiseFuelFlow(altitude, weight);
}
double GetHoldingFuelFlow(int weight) {
    return Tables().GetHoldingFuelFlow(weight);
}
double GetDescentTime(int altitude, int weight) {
    return Tables().GetDescentTime(altitude, weight);
}
double GetDescentDistance(int altitude, int weight) {
    return Tables().GetDescentDistance(altitude, weight);
}
double GetDescentFuel(int altitude, int weight) {
    return Tables().GetDescentFuel(altitude, weight);
}
double GetDescentProfileAltitude(float distanceToGo, int topAltitude, int weight) {
    return Tables().GetDescentProfileAltitude(distanceToGo, topAltitude, weight);
}
// Takes no readings, so the weight has to be the actual one in kilograms.
double GetMaxAltitudeForWeight(double weight) {
    return PerformanceTables::GetMaxAltitudeForWeight(weight);
}
int GetOptimumFlightLevel() {
    return PerformanceTables::GetOptimumFlightLevel();
}
