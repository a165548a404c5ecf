// What the performance computations read of the simulator and the high-lift system, gathered once per
// computation so that one answer sees one set of readings. Tests put their own readings in place.
#pragma once

struct PerformanceInputs {
    double totalWeightKg = 0.0;
    double totalWeightLb = 0.0;
    double emptyWeightKg = 0.0;
    double altitude = 0.0;          // indicated, feet
    double airspeed = 0.0;          // indicated, knots
    double mach = 0.0;
    double maxOperatingSpeed = 0.0; // the simulator's, knots
    double outsideTemperature = 15.0; // deg C
    double headingRadians = 0.0;
    double windDirectionRadians = 0.0;
    double windSpeed = 0.0; // knots
    int engineCount = 4;
    bool gearUp = false;
    // High lift: the flap handle detent (0..5), the configuration of the surfaces (0..5), the flap
    // deflection and the handle value of each configuration, both in handle units.
    int flapHandleDetent = 0;
    int flapConfiguration = 0;
    double flapDeflection = 0.0;
    float handleValues[6] = {0.0f, 3276.8f, 6553.6f, 9830.4f, 13107.2f, 16384.0f};
    int fmsPhase = 0;
};

// The module's readings now (module/PerformanceInputsWiring.cpp); while a test has put readings in
// place, those.
PerformanceInputs ReadPerformanceInputs();
// Null puts the module's readings back.
void SetPerformanceInputsForTesting(const PerformanceInputs* inputs);
