// The aircraft's performance as the cockpit asks for it: characteristic speeds, speed limits, N1 limits
// and the climb, cruise and descent tables, each answered at the readings of the moment
// (ReadPerformanceInputs). Configuration -1 is the present one; a weight of 0 or less (-1.0) the
// simulator's total weight in kg. A caller that asks for several answers at once builds one
// CharacteristicSpeeds or PerformanceTables instead, so that all of them see the same readings.
//
// Inside FlightPlan, whose members share some of these names, call them as ::GetClimbTime and so on.
#pragma once

#include <array>

// ECON speeds and Mach numbers for a cruise altitude (ft) and cost index.
void ComputeEconSpeeds(int altitude, int costIndex, int& climbSpeed, double& climbMach, int& cruiseSpeed,
                       double& cruiseMach, int& descentSpeed, double& descentMach);

double GetStallSpeed(int configuration, double weight);
int GetLowSpeedLimit(int configuration, double weight);
double GetGreenDotSpeed(double weight);
double GetSlatRetractSpeed(double weight);
double GetFlapRetractSpeed(double weight);
double GetMaxSpeed();
double GetNextConfigMaxSpeed();
double GetManeuverSpeed();
double GetMaxMach();
int GetDefaultV1(int configuration);
int GetDefaultVr(int configuration);
int GetDefaultV2(int configuration);

int GetTakeoffSpeed(int configuration, int column);
std::array<double, 6> GetStallSpeedRow(double weight);
const int* GetFlapLimitSpeeds();
int GetGearLimitSpeed();
int GetGreenDotTable(double weight);

double GetClimbN1(double temperature, int altitude);
double GetMctN1(double temperature, int altitude);
double GetTogaN1(double temperature, int altitude);
double GetFlexN1(double temperature, int altitude, int flexTemperature);
double ComputeIdleN1();

double GetClimbTime(int altitude, int weight);
double GetClimbDistance(int altitude, int weight);
double GetClimbFuel(int altitude, int weight);
double GetClimbAltitudeAtDistance(float distance, int topAltitude, int weight);
double GetCruiseTime(int altitude, float distance);
double GetCruiseFuelFlow(int altitude, int weight);
double GetHoldingFuelFlow(int weight);
double GetDescentTime(int altitude, int weight);
double GetDescentDistance(int altitude, int weight);
double GetDescentFuel(int altitude, int weight);
double GetDescentProfileAltitude(float distanceToGo, int topAltitude, int weight);
double GetMaxAltitudeForWeight(double weight);
int GetOptimumFlightLevel();
