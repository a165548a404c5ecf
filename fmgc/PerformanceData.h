// The aircraft's performance tables: their axes and contents. The contents are in
// PerformanceData.cpp, which tools/perftables writes from the figures of the aircraft's documents and,
// where those give only some rows, from the model described in docs/performance-tables.md.
// The lookups over these tables are PerformanceTables'.
#pragma once

namespace perfdata {

// Take-off speeds for configurations 2, 3 and 4, heaviest row first; weight in thousands of pounds.
inline constexpr int kTakeoffRows = 9;
inline constexpr int kTakeoffFirstConfiguration = 2;
inline constexpr int kTakeoffConfigurations = 3;
struct TakeoffSpeedRow {
    int weightKlb;
    int speeds[kTakeoffConfigurations][3]; // per configuration: V1, VR, V2 (kt)
};
extern const TakeoffSpeedRow kTakeoffSpeeds[kTakeoffRows];

// Stall speeds (kt) by weight (tonnes, lightest first) and configuration 0..5.
inline constexpr int kStallRows = 5;
inline constexpr int kConfigurations = 6;
extern const int kStallWeights[kStallRows];
extern const int kStallSpeeds[kStallRows][kConfigurations];

// Speed limits of the flaps (by detent or configuration 0..5) and of the gear, and the Mach limit.
extern const int kFlapLimitSpeeds[kConfigurations];
extern const int kGearLimitSpeed;
extern const double kMaxMach;

// Green-dot speed (kt) by weight (kg, 327600 to 655200 by 36400) and indicated altitude (ft).
inline constexpr int kGreenDotWeights = 10;
inline constexpr int kGreenDotAltitudes = 9;
extern const int kGreenDotWeightAxis[kGreenDotWeights];
extern const int kGreenDotAltitudeAxis[kGreenDotAltitudes];
extern const int kGreenDot[kGreenDotWeights][kGreenDotAltitudes];

// N1 limits (percent) by outside air temperature (deg C, -54 to +54 by 4) and altitude (ft). TOGA has
// its own low-altitude axis; above it the MCT table holds.
inline constexpr int kN1Temperatures = 28;
inline constexpr int kN1Altitudes = 12;
inline constexpr int kTogaAltitudes = 10;
extern const int kN1TemperatureAxis[kN1Temperatures];
extern const int kN1AltitudeAxis[kN1Altitudes];
extern const int kTogaAltitudeAxis[kTogaAltitudes];
extern const double kClimbN1[kN1Temperatures][kN1Altitudes];
extern const double kMctN1[kN1Temperatures][kN1Altitudes];
extern const double kTogaN1[kN1Temperatures][kTogaAltitudes];

// Flexible take-off: N1 = ((flex temperature - flat temperature) x factor2 + factor1) / slope + base,
// the first three by airport altitude, the other two by outside air temperature.
inline constexpr int kFlexAltitudes = 8;
struct FlexAltitudeRow {
    int altitude; // ft
    double flatTemperature; // deg C
    double factor1;
    double factor2;
};
struct FlexTemperatureRow {
    double base; // N1 percent
    double slope;
    int temperature; // deg C
};
extern const FlexAltitudeRow kFlexByAltitude[kFlexAltitudes];
extern const FlexTemperatureRow kFlexByTemperature[kN1Temperatures];

// Climb and descent: per altitude a base value and its change per 1000 kg of weight above the empty
// weight plus the offset.
struct WeightLinearRow {
    double timeBase, timeSlope;         // s
    double distanceBase, distanceSlope; // NM
    double fuelBase, fuelSlope;         // kg before the read factor
};

// Climb from the ground, cumulative, at 0 to 39000 ft by 1000.
inline constexpr int kClimbAltitudes = 40;
inline constexpr int kClimbAltitudeStep = 1000;
inline constexpr double kClimbWeightOffset = 70200.0;
inline constexpr double kClimbFuelFactor = 0.73;
extern const WeightLinearRow kClimb[kClimbAltitudes];

// Cruise: true airspeed (kt) and fuel flow per engine (before the read factor) by altitude, highest
// first, and weight.
inline constexpr int kCruiseAltitudes = 13;
inline constexpr int kCruiseWeights = 7;
inline constexpr double kCruiseFuelFlowFactor = 1.3188691;
extern const int kCruiseAltitudeAxis[kCruiseAltitudes];
extern const int kCruiseTrueAirspeed[kCruiseAltitudes];
extern const int kCruiseWeightAxis[kCruiseWeights];
extern const int kCruiseFuelFlow[kCruiseAltitudes][kCruiseWeights];

// Descent: the increment of each band, from the next lower altitude up to the row's, at 39000 down to
// 2000 by 1000, then 0 (an empty band). Read: distance + 15 NM, fuel x 0.73 + 250 kg.
inline constexpr int kDescentAltitudes = 39;
inline constexpr double kDescentWeightOffset = 242157.0;
inline constexpr double kDescentDistanceAdded = 15.0;
inline constexpr double kDescentFuelFactor = 0.73;
inline constexpr double kDescentFuelAdded = 250.0;
extern const int kDescentAltitudeAxis[kDescentAltitudes];
extern const WeightLinearRow kDescent[kDescentAltitudes];

} // namespace perfdata
