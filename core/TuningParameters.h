// The tuning of the thrust, fly-by-wire, autoflight, spoiler and flight-management logic: section
// "Orva_DATA" of the deciphered configuration. Each group holds its values in the order its
// receiver takes them, already in the receiver's form (signs, order), with the built-in defaults.
// The module reads the section and hands the groups over (module/TuningLoader.h).
#pragma once

#include <string>

// The autothrust keys as the configuration gives them (the thrust levers keep their own defaults until
// the loader hands these over).
struct AutothrustTuningKeys {
    double accelerationFactor = 8.0;
    double speedModePredictionFactor = 4.0;
    double vsModePredictionFactor = 2.0;
    double speedFactor = 1.0;
    double machFactor = 375.0;
    double n1Amplificator = 12.0;
    double n1PredictionFactor = 4.0;
    int n1DeltaMax = 6000;
    double idleN1 = 27.0;
    double n1Tolerance = 10.0;
    double n1Ratio = 110.0;
    double vsSpeedFactor = 0.5;
    double vsMachFactor = 300.0;
    int vsDownMin = 500;
    int vsDownMax = 4000;
    int vsUpMin = 500;
    int vsUpMax = 4000;
    double maxReverse = 0.9;
};

// Factors and bounds of one PID loop; a bound of -1 (or 0 and below) means none.
struct FadecLoopTuning {
    double proportionalFactor = 2000.0;
    double integralFactor = 13.0;
    double derivativeFactor = 0.0;
    double proportionalMax = -1.0;
    double integralMax = -1.0;
    double derivativeMax = -1.0;
    double variationMax = -1.0;
};

struct FadecTuning {
    FadecLoopTuning fixed;
    FadecLoopTuning variable;
};

// As the laws take them: the pitch factor and the alpha-protection trim negated.
struct FlyByWireLawTuning {
    int takeOffElevTrim = 0;
    double bankFactor = 1638.4;
    double pitchFactor = -0.003;
    double loadFactorCorrector = 1.0;
    double aileronTolerance = 0.1;
    double elevatorTolerance = 0.1;
    double alphaProtMaxTrim = -5.0;
    int fakeFlareTrim = 0;
    double fakeFlareStep = 1.0;
};

struct FlyByWirePidTuning {
    struct Factors {
        double proportional, integral, derivative;
    };
    struct Bounds {
        double proportional = -1.0, integral = -1.0, derivative = -1.0, total = -1.0;
    };
    Factors pitch{8.0, 0.2, 4.0};
    Bounds pitchMax;
    Factors loadFactor{0.1, 0.01, 0.2};
    Bounds loadFactorMax;
    double correctorN1Min = 50.0;
    double correctorN1Divider = 5.0;
};

struct AutoflightTuning {
    int altitudeCaptureDelta = -1; // 0 or less keeps the computer's own value
    int altitudeTolerance = 50;
    int autolandFlareVs = -400;
};

struct SpoilerTuning {
    int halfPosition = 8192;
    int minimumPosition = 5900;
    int handlePositions = 5;
};

struct AircraftConfigTuning {
    // Longest aircraft and engine type kept.
    static constexpr std::size_t kTypeMax = 49;
    int v2Margin = 10;
    std::string aircraftType;
    std::string engineType;
};

struct TuningParameters {
    AutothrustTuningKeys autothrust;
    FadecTuning fadec;
    FlyByWireLawTuning flyByWireLaws;
    FlyByWirePidTuning flyByWirePid;
    AutoflightTuning autoflight;
    SpoilerTuning spoilers;
    AircraftConfigTuning aircraft;
};
