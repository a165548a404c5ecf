// The reader's module-wide state, shared by the reader, the getters and the setters of SimData.
// Not for other parts of the system: they read it through SimData.
#pragma once

#include "platform/gauge/Gauge.h"

#include <array>
#include <cstdint>

namespace simdata {

// Scalar token records, one each, in the order the reader refreshes them.
enum Scalar : int {
    kBank, kPitch, kAirspeed, kMaxOperatingSpeed, kMach, kIndicatedAltitude, kBaroHpa, kBaroInHg,
    kHeading, kDisplayHeading, kMagneticVariation, kVerticalSpeed, kGroundSpeedAxial,
    kGroundSpeedLateral, kLatitude, kLongitude, kAltitude, kGroundElevation, kOnGround,
    kReferenceHeight, kDecisionHeight, kSurfaceSpeed, kSlipBall, kWindSpeed, kWindDirection,
    kTotalAirTemperature, kStaticAirTemperature, kOutsideAirTemperature, kUtcHour, kUtcMinute,
    kVerticalLoad,
    kCom1Active, kCom1Standby, kCom2Active, kCom2Standby,
    kNav1Active, kNav2Active, kNav1Standby, kNav2Standby,
    kAdfFrequency, kAdfFrequencyExt, kTransponderCode,
    kNav1Course, kNav2Course, kNav1Bearing, kNav2Bearing, kAdfRelativeBearing, kNav1Dme, kNav2Dme,
    kNav1Ident, kNav2Ident, kNav1Signal, kNav2Signal, kNav1Codes, kNav2Codes, kAdfIdent, kAdfSignal,
    kLocalizerDeviation, kLocalizerDeviationB, kGlideslopeDeviation, kLocalizerSignal,
    kGlideslopeSignal, kNav1ToFrom, kGpsDrivesNav, kMarkerBeacon, kGpsWaypointIdent,
    kGpsWaypointDistance, kGpsWaypointBearing,
    kApMaster, kApWingLeveler, kApNavHold, kApHeadingHold, kApAltitudeHold, kApGlideslopeHold,
    kApApproachHold, kApYawDamper, kApAirspeedHold, kApMachHold,
    kApHeading, kApAltitude, kApAirspeed, kApMach, kApVerticalSpeed, kAutothrottleArm,
    kFdOn, kFdPitch, kFdBank,
    kEngineCount, kParkingBrake, kSpoilersArmed, kSpoilerLeft, kSpoilerRight, kFlapHandle,
    kGearHandle, kGearCenter, kGearLeft, kGearRight, kBrakeLeft, kBrakeRight, kAutobrake,
    kSurfaceAngle, kExternalPower, kRadioPower, kElectricalVoltage,
    kPanelLights, kStrobeLights, kProbeHeat, kLandingLights, kState369, kState619, kDoorOpen,
    kState279, kState288, kState378, kState381, kState824, kState308, kWingAntiIce, kState349,
    kAngle789, kAudio874, kAudio875, kAudio876,
    kFuelCenterLevel, kFuelCenterCapacity, kFuelLeftMainLevel, kFuelLeftMainCapacity,
    kFuelLeftAuxLevel, kFuelLeftAuxCapacity, kFuelLeftTipLevel, kFuelLeftTipCapacity,
    kFuelRightMainLevel, kFuelRightMainCapacity, kFuelRightAuxLevel, kFuelRightAuxCapacity,
    kFuelRightTipLevel, kFuelRightTipCapacity, kFuelCenter2Level, kFuelCenter2Capacity,
    kFuelWeightPerGallon,
    kScalarCount
};

// Per-engine token records, four each (engine 1 first), their ids a fixed stride apart.
enum EngineToken : int {
    kN1, kN2, kEpr, kItt, kValue634, kFuelFlow, kReverser, kVibration,
    kThrottle, kValue560, kOilTemperature, kOilPressure, kGeneratorSwitch, kEgt,
    kStarter, kTorque, kOilQuantity,
    kAntiIce, kFire, kValue895, kFuelPressure,
    kHydraulicPressure, kHydraulicQuantity, kGeneratorSource,
    kEngineTokenCount
};

struct TokenId {
    int32_t id;
    int32_t stride;
};

extern const int32_t kScalarIds[kScalarCount];
extern const TokenId kEngineIds[kEngineTokenCount];
constexpr int32_t kBankLimitToken = 958;

constexpr int kEngines = 4;
constexpr int kRadioTextSize = 16; // room for nibbles above 9 and codes above four digits

template <typename T>
using PerEngine = std::array<T, kEngines>;

struct EngineValues {
    double egtC = 0.0, ittC = 0.0, oilTemperatureC = 0.0, oilPressure = 0.0;
    double oilQuantity20 = 0.0, oilQuantity = 0.0, value899Scaled = 0.0;
    double hydraulicPressure = 0.0, hydraulicQuantity = 0.0;
    double generatorLevel = 0.0, computedEpr = 0.0;
};

struct Scatter {
    double oilQuantity = 0.0, hydraulicQuantity = 0.0, hydraulicPressure = 0.0, value899 = 0.0;
    double vibration = 0.0;
};

enum RadioText : int {
    kCom1Text, kCom1StandbyText, kCom2Text, kCom2StandbyText,
    kNav1Text, kNav2Text, kNav1StandbyText, kNav2StandbyText, kAdfText, kTransponderText,
    kRadioTextCount
};

struct State {
    State();

    TokenRecord simulationTimeToken;
    std::array<TokenRecord, kScalarCount> scalar;
    std::array<PerEngine<TokenRecord>, kEngineTokenCount> engine;
    TokenRecord bankLimit;

    double simulationTime = 0.0;

    // Conversions of the scalar tokens.
    double bankRadians = 0.0, airspeedKt = 0.0, airspeedRounded = 0.0, maxOperatingSpeedKt = 0.0;
    double mach = 0.0, headingRadians = 0.0, displayHeadingRadians = 0.0, verticalSpeedFpm = 0.0;
    double groundSpeedKt = 0.0;
    std::array<double, 3> position{}; // latitude, longitude (degrees), altitude (feet)
    double groundElevationFt = 0.0, aircraftHeight = 0.0, heightAboveGroundFt = 0.0;
    double surfaceSpeedKt = 0.0, slipBall = 0.0, windDirectionDeg = 0.0, windDirectionRadians = 0.0;
    double loadFactor = 0.0, adfBearing = 0.0, gpsWaypointDistanceNm = 0.0;
    double gpsWaypointBearingDeg = 0.0;
    std::array<int32_t, 3> gearState{}; // A left (333), B right (334), C nose (332)

    PerEngine<EngineValues> engineValues{};
    PerEngine<Scatter> scatter{};

    // Tank weights, pounds: centre, left main, left aux, left tip, right main, right aux, right tip,
    // second centre.
    std::array<double, 8> tankLb{};
    double totalFuelLb = 0.0, totalFuelKg = 0.0;
    double zeroFuelWeightLb = 0.0, zeroFuelWeightKg = 0.0, totalWeightKg = 0.0, emptyWeightKg = 0.0;

    // Calculator expressions.
    double exitOpen = 0.0, elevatorTrimPercent = 0.0, elevatorDeflectionPercent = 0.0;
    double aileronDeflectionPercent = 0.0, autoCoordination = 0.0, trailingEdgeFlapAngle = 0.0;
    double leadingEdgeFlapAngle = 0.0;
    int32_t timeOfDay = 0;
    double yokeX = 0.0, yokeY = 0.0, rudderPedal = 0.0;
    int32_t pushbackActive = 0;
    double totalWeightLb = 0.0, emptyWeightLb = 0.0, trueAirspeedKt = 0.0;
    int32_t slewActive = 0;

    // Trend.
    double predictionFactor = 4.0, lookAheadTime = 4.0;
    double lastSampleTime = 0.0, lastSampleAirspeed = 0.0, lastSampleMach = 0.0;
    double airspeedSample = 0.0, airspeedRateTarget = 0.0, airspeedRateHeld = 0.0;
    double airspeedRateSmoothed = 0.0, predictedAirspeed = 0.0, predictedMach = 0.0;

    // Computed-EPR breakpoints.
    double eprN1Low = 25.0, eprN1High = 100.0, eprLow = 1.0, eprHigh = 1.8;

    double brakeTemperatureLeft = 0.0, brakeTemperatureRight = 0.0;
    int32_t ambientTemperatureInt = 0;
    double driftAngle = 0.0, trackDeg = 0.0, flightPathAngle = 0.0;

    double slewReferenceTime = -1.0, timeSinceSlew = 0.0;
    std::array<double, 8> timeRing{};
    int timeRingIndex = 0;
    bool paused = false;

    bool firstRun = true;
    void* hostWindow = nullptr;

    std::array<std::array<char, kRadioTextSize>, kRadioTextCount> radioText{};

    // The module's own values.
    int32_t cabinFlagA = 0, cabinFlagB = 0, userExperience = 0, debugSelector = 0;
    int32_t autobrakeRequest = -1;
};

extern State gState;

// trunc toward zero into 32 bits; 0 for a value that has no 32-bit integer (NaN, out of range).
inline int32_t Trunc(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int32_t>(value) : 0;
}
// floor(x + 0.5), so halves round up (-0.5 gives 0).
int32_t Round(double value);

// A record's value read as a number or a 32-bit integer, whichever type the host gave it.
inline double Number(const TokenRecord& record) {
    return record.type == TOKEN_INT ? record.value.i : record.value.d;
}
inline int32_t Integer(const TokenRecord& record) {
    return record.type == TOKEN_DOUBLE ? Trunc(record.value.d) : record.value.i;
}
// A text token's text; empty when the host gave none.
inline const char* Text(const TokenRecord& record) {
    return record.type == TOKEN_TEXT && record.value.text ? record.value.text : "";
}

inline double Token(Scalar token) { return Number(gState.scalar[token]); }
inline int32_t TokenInt(Scalar token) { return Integer(gState.scalar[token]); }

// The engine count of the host, limited to the engines the module keeps.
int EngineCount();

} // namespace simdata
