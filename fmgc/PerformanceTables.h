// The lookups over the aircraft's performance tables (fmgc/PerformanceData.h), at one set of readings:
// take-off and stall speeds, speed limits, green dot, N1 limits, and climb, cruise and descent time,
// distance and fuel. Every argument outside a table's axes is held to its edge rows and columns, so
// every lookup has an answer from the table and no index leaves it.
//
// Weights are kilograms unless named otherwise; a weight of 0 or less is the simulator's total weight.
// Climb and descent rows change with k, the whole tonnes of the weight above the empty weight and the
// table's offset.
#pragma once

#include "fmgc/PerformanceInputs.h"

#include <array>

class PerformanceTables {
public:
    explicit PerformanceTables(const PerformanceInputs& in) : in_(in) {}

    // column 1 V1, 2 VR, 3 V2 of configuration 2, 3 or 4 at the simulator's total weight; 0 for other
    // configurations and columns, and below the lightest row.
    int GetTakeoffSpeed(int configuration, int column) const;
    // The stall speeds of configurations 0..5 at a weight, linear between the rows of whole tonnes.
    std::array<double, 6> GetStallSpeedRow(double weight) const;
    static const int* GetFlapLimitSpeeds();
    static int GetGearLimitSpeed();
    static double GetMaxMach();
    // Green dot at a weight and the indicated altitude (at least 10000 ft), whole knots.
    int GetGreenDotTable(double weight) const;

    // N1 limits (percent) at an outside air temperature (deg C) and altitude (ft).
    double GetClimbN1(double temperature, int altitude) const;
    double GetMctN1(double temperature, int altitude) const;
    // Above 7000 ft the MCT limit.
    double GetTogaN1(double temperature, int altitude) const;
    // With a flexible temperature of -1 the MCT limit.
    double GetFlexN1(double temperature, int altitude, int flexTemperature) const;

    // From the ground to the altitude: seconds, NM, kg. Above 39000 ft extrapolated, below 0 ft 0.
    double GetClimbTime(int altitude, int weight) const;
    double GetClimbDistance(int altitude, int weight) const;
    double GetClimbFuel(int altitude, int weight) const;
    // The altitude reached after a climb distance (NM) towards a top altitude: the top altitude once
    // its distance is flown, -1 for a negative distance.
    double GetClimbAltitudeAtDistance(float distance, int topAltitude, int weight) const;

    // Minutes to fly a distance (NM) at the cruise true airspeed of the altitude.
    double GetCruiseTime(int altitude, float distance) const;
    // The cruise fuel-flow table at a weight and altitude, before the read factor: by altitude within
    // the band the altitude lies in, then by weight; a weight outside the axis takes the band's upper
    // row at the nearer edge column.
    double CruiseFuelTable(int weight, int altitude) const;
    // kg per hour and engine.
    double GetCruiseFuelFlow(int altitude, int weight) const;
    // kg per minute for all engines at the holding altitude; -1 for a negative weight.
    double GetHoldingFuelFlow(int weight) const;

    // From the altitude to the ground: seconds, NM (with the 15 NM of the approach), kg (with the
    // approach's 250 kg). Above 39000 ft extrapolated, below 0 ft 0.
    double GetDescentTime(int altitude, int weight) const;
    double GetDescentDistance(int altitude, int weight) const;
    double GetDescentFuel(int altitude, int weight) const;
    // The altitude of the descent profile down from a top altitude with a distance (NM) to go: the top
    // altitude while the distance is at least the top's, 0 ft within the last 15 NM.
    double GetDescentProfileAltitude(float distanceToGo, int topAltitude, int weight) const;

    double ComputeIdleN1() const;
    static double GetMaxAltitudeForWeight(double weight);
    static int GetOptimumFlightLevel();

private:
    double Weight(double weight) const { return weight > 0.0 ? weight : in_.totalWeightKg; }
    int WeightSteps(double weight, double offset) const;
    // Climb: the cumulative value of one column at each 1000 ft; descent: the accumulated value of one
    // column at each altitude of the descent axis, from the ground up.
    enum Column { kTime, kDistance, kFuel };
    std::array<double, 40> ClimbRow(Column column, int weight) const;
    std::array<double, 39> DescentRow(Column column, int weight) const;
    double ClimbValue(Column column, int altitude, int weight) const;
    double DescentValue(Column column, int altitude, int weight) const;

    PerformanceInputs in_;
};
