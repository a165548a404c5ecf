#include "core/SimData.h"

#include "core/Host.h"
#include "core/Random.h"
#include "core/SimDataState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace simdata {

const int32_t kScalarIds[kScalarCount] = {
    80, 78, 61, 63, 64, 74, 75, 76,
    81, 86, 82, 65, 551,
    552, 71, 72, 73, 2, 60,
    614, 615, 832, 69, 343, 344,
    350, 800, 341, 6, 7,
    351,
    23, 617, 870, 871,
    24, 27, 872, 873,
    16, 18, 38,
    45, 54, 550, 59, 39, 31, 35,
    47, 56, 49, 58, 46, 55, 19, 20,
    849, 849, 850, 851,
    852, 853, 848, 354, 839,
    835, 836,
    103, 104, 105, 106, 108, 111,
    112, 114, 115, 117,
    107, 109, 116, 118, 120, 123,
    792, 793, 794,
    267, 323, 324, 326, 327, 328,
    331, 332, 333, 334, 320, 321, 743,
    786, 364, 740, 759,
    10, 11, 13, 14, 369, 619, 868,
    279, 288, 378, 381, 824, 308, 905, 349,
    789, 874, 875, 876,
    289, 290, 291, 292,
    293, 294, 295, 296,
    297, 298, 299, 300,
    301, 302, 383, 384,
    306,
};

const TokenId kEngineIds[kEngineTokenCount] = {
    {624, 19}, {625, 19}, {630, 19}, {631, 19}, {634, 19}, {638, 19}, {641, 19}, {642, 19},
    {558, 10}, {560, 10}, {561, 10}, {562, 10}, {565, 10}, {567, 10},
    {131, 35}, {140, 35}, {149, 35},
    {883, 1}, {887, 1}, {895, 1}, {899, 1},
    {732, 2}, {733, 2}, {761, 2},
};

State::State() {
    simulationTimeToken.id = SimData::kSimulationTimeToken;
    for (int i = 0; i < kScalarCount; ++i) scalar[i].id = kScalarIds[i];
    for (int t = 0; t < kEngineTokenCount; ++t)
        for (int e = 0; e < kEngines; ++e) engine[t][e].id = kEngineIds[t].id + e * kEngineIds[t].stride;
    bankLimit.id = kBankLimitToken;
}

State gState;

int32_t Round(double value) { return Trunc(std::floor(value + 0.5)); }

int EngineCount() { return std::clamp(TokenInt(kEngineCount), 0, kEngines); }

} // namespace simdata

using namespace simdata;

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kFeetPerMetre = 3.2808;
constexpr double kKgPerLb = 0.4536;
constexpr double kMetresPerSecondPerFootPerSecond = 0.30480370641307;

double RankineToCelsius(double rankine) { return (rankine - 459.67 - 32.0) * 0.5555555555555556; }

// The scatter factors make the engines' gauges differ a little, as real sensors do.
void DrawScatter(State& s) {
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
    for (Scatter& f : s.scatter) {
        auto draw = [] { return NextRandom() / 32767.0; };
        f.oilQuantity = 1.0 - 0.1 * draw();
        f.hydraulicQuantity = 1.0 - 0.05 * draw();
        f.hydraulicPressure = 1.0 - 0.125 * draw();
        f.value899 = 1.0 - draw() / 12.0;
        f.vibration = 0.9 + 0.2 * draw();
    }
}

void ReadScalars(State& s) {
    for (TokenRecord& record : s.scalar) Host::RefreshToken(record);

    s.bankRadians = -std::trunc(Token(kBank)) * kDegToRad;
    s.airspeedKt = Token(kAirspeed);
    s.airspeedRounded = std::floor(s.airspeedKt + 0.5);
    s.maxOperatingSpeedKt = Token(kMaxOperatingSpeed) * 0.0078125;
    s.mach = Token(kMach) * 4.8828125e-05;
    s.headingRadians = Token(kHeading) * kDegToRad;
    s.displayHeadingRadians = Token(kDisplayHeading) * kDegToRad;
    s.verticalSpeedFpm = Token(kVerticalSpeed) * 0.768946875;
    s.groundSpeedKt = Token(kGroundSpeedAxial) * 0.5926355;
    s.position[0] = Token(kLatitude) * 360.0 * 2.4995625765491038e-08;
    s.position[1] = Token(kLongitude) * 360.0 * 3.552713678800501e-15;
    s.position[2] = Token(kAltitude) * kFeetPerMetre;
    s.groundElevationFt = Token(kGroundElevation) * 0.012815625;
    if (Token(kOnGround) != 0.0) s.aircraftHeight = Token(kReferenceHeight);
    s.heightAboveGroundFt = (Token(kReferenceHeight) - s.aircraftHeight) * kFeetPerMetre;
    s.surfaceSpeedKt = Token(kSurfaceSpeed) * 1.9443185484;
    s.slipBall = Token(kSlipBall) * 0.007874015748031496;
    s.windDirectionDeg = std::fmod(Token(kWindDirection) - Token(kMagneticVariation) + 360.0, 360.0);
    s.windDirectionRadians = s.windDirectionDeg * kDegToRad;
    s.loadFactor = Token(kVerticalLoad) * 0.0016025641025641025;
    s.adfBearing = std::fmod(Token(kAdfRelativeBearing) + Token(kHeading) + 360.0, 360.0);
    s.gpsWaypointDistanceNm = Token(kGpsWaypointDistance) * 0.00054;
    s.gpsWaypointBearingDeg = std::trunc(Token(kGpsWaypointBearing) * kRadToDeg);
}

int32_t GearState(double position) {
    if (position == 0.0) return 0;
    return position == 16383.0 ? 2 : 1;
}

int Nibble(int32_t bcd, int shift) { return (bcd >> shift) & 0xF; }

void FormatCom(char* text, int32_t bcd) {
    const int d4 = Nibble(bcd, 0);
    std::snprintf(text, kRadioTextSize, "1%d%d.%d%d%s", Nibble(bcd, 12), Nibble(bcd, 8), Nibble(bcd, 4), d4,
                  d4 == 2 || d4 == 7 ? "5" : "0");
}

void FormatNav(char* text, int32_t bcd) {
    std::snprintf(text, kRadioTextSize, "1%d%d.%d%d0", Nibble(bcd, 12), Nibble(bcd, 8), Nibble(bcd, 4),
                  Nibble(bcd, 0));
}

void FormatRadioTexts(State& s) {
    auto text = [&](RadioText which) { return s.radioText[which].data(); };
    FormatCom(text(kCom1Text), TokenInt(kCom1Active));
    FormatCom(text(kCom2Text), TokenInt(kCom2Active));
    FormatCom(text(kCom1StandbyText), TokenInt(kCom1Standby));
    FormatCom(text(kCom2StandbyText), TokenInt(kCom2Standby));
    FormatNav(text(kNav1Text), TokenInt(kNav1Active));
    FormatNav(text(kNav2Text), TokenInt(kNav2Active));
    FormatNav(text(kNav1StandbyText), TokenInt(kNav1Standby));
    FormatNav(text(kNav2StandbyText), TokenInt(kNav2Standby));
    const int32_t adf = TokenInt(kAdfFrequency);
    const int32_t ext = TokenInt(kAdfFrequencyExt);
    std::snprintf(text(kAdfText), kRadioTextSize, "%d%d%d%d.%d0", Nibble(ext, 8), Nibble(adf, 8), Nibble(adf, 4),
                  Nibble(adf, 0), Nibble(ext, 0));
    std::snprintf(text(kTransponderText), kRadioTextSize, "%04x", static_cast<uint32_t>(TokenInt(kTransponderCode)));
}

void ReadEngines(State& s) {
    for (int e = 0; e < kEngines; ++e) {
        for (auto& records : s.engine) Host::RefreshToken(records[e]);
        auto value = [&](EngineToken token) { return Number(s.engine[token][e]); };
        EngineValues& v = s.engineValues[e];
        const Scatter& f = s.scatter[e];
        v.egtC = RankineToCelsius(value(kEgt));
        v.ittC = RankineToCelsius(value(kItt));
        v.oilTemperatureC = RankineToCelsius(value(kOilTemperature));
        v.oilPressure = value(kOilPressure) * 0.00335693359375;
        const double oil = value(kOilQuantity) * f.oilQuantity;
        v.oilQuantity20 = oil * 0.001220703125;
        v.oilQuantity = oil * 0.006103515625;
        v.value899Scaled = value(kFuelPressure) * f.value899;
        v.hydraulicPressure = value(kHydraulicPressure) * f.hydraulicPressure * 0.00047881254488867607;
        v.hydraulicQuantity = value(kHydraulicQuantity) * f.hydraulicQuantity * 100.0;

        // The generator comes up one step per run while its source runs, and drops only once the
        // source has stopped, so a brief dip does not flicker the electrical pages.
        const double source = value(kGeneratorSource);
        if (4.17 * source > v.generatorLevel && source > 13.0) v.generatorLevel += 1.0;
        if (v.generatorLevel > 0.0 && source == 0.0) v.generatorLevel -= 1.0;
    }
}

void ReadFuel(State& s) {
    s.totalFuelLb = 0.0;
    const double perGallon = Token(kFuelWeightPerGallon);
    for (size_t tank = 0; tank < s.tankLb.size(); ++tank) {
        const Scalar level = static_cast<Scalar>(kFuelCenterLevel + 2 * tank);
        s.tankLb[tank] = Token(level) * 1.1920930376163766e-07 * Token(static_cast<Scalar>(level + 1)) * perGallon;
        s.totalFuelLb += s.tankLb[tank];
    }
    s.totalFuelKg = s.totalFuelLb * kKgPerLb;
}

double Evaluate(const char* code, double current) {
    double result = current;
    Host::ExecuteCalculatorCode(code, &result, nullptr, nullptr);
    return result;
}

void EvaluateExpressions(State& s) {
    s.exitOpen = Evaluate("(A:EXIT OPEN, number)", s.exitOpen);
    s.elevatorTrimPercent = Evaluate("(A:ELEVATOR TRIM INDICATOR, percent)", s.elevatorTrimPercent);
    s.elevatorDeflectionPercent = Evaluate("(A:ELEVATOR DEFLECTION PCT, percent)", s.elevatorDeflectionPercent);
    s.aileronDeflectionPercent = Evaluate("(A:AILERON LEFT DEFLECTION PCT, percent)", s.aileronDeflectionPercent);
    s.autoCoordination = Evaluate("(A:AUTO COORDINATION, number)", s.autoCoordination);
    s.trailingEdgeFlapAngle = Evaluate("(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)", s.trailingEdgeFlapAngle);
    s.leadingEdgeFlapAngle = Evaluate("(A:LEADING EDGE FLAPS LEFT ANGLE, degree)", s.leadingEdgeFlapAngle);
    Host::ExecuteCalculatorCode("(E:TIME OF DAY, number)", nullptr, &s.timeOfDay, nullptr);
    s.yokeX = Evaluate("(A:YOKE X POSITION, percent)", s.yokeX);
    s.yokeY = Evaluate("(A:YOKE Y POSITION, percent)", s.yokeY);
    s.rudderPedal = Evaluate("(A:RUDDER PEDAL POSITION, percent)", s.rudderPedal);
    s.pushbackActive = Evaluate("(A:PUSHBACK STATE, enum)", s.pushbackActive ? 0.0 : 3.0) == 3.0 ? 0 : 1;
    s.totalWeightLb = Evaluate("(A:TOTAL WEIGHT, Pound)", s.totalWeightLb);
    s.emptyWeightLb = Evaluate("(A:EMPTY WEIGHT, Pound)", s.emptyWeightLb);
    s.trueAirspeedKt = Evaluate("(A:AIRSPEED TRUE, knot)", s.trueAirspeedKt);
    s.slewActive = Trunc(Evaluate("(A:IS SLEW ACTIVE, number)", s.slewActive));
}

void UpdateTrend(State& s) {
    const double dt = s.simulationTime - s.lastSampleTime;
    if (dt >= 1.0) {
        s.airspeedSample = s.airspeedKt;
        s.airspeedRateTarget = (s.airspeedKt - s.lastSampleAirspeed) / dt * s.predictionFactor;
        s.predictedMach = s.mach + (s.mach - s.lastSampleMach) * s.lookAheadTime * s.predictionFactor;
        // Compared with the signed target: a falling speed always takes the new rate, a rising one
        // only past a 2 % change, which keeps the trend arrow steady in a slow acceleration.
        if (std::fabs(s.airspeedRateTarget - s.airspeedRateHeld) > 0.02 * s.airspeedRateTarget)
            s.airspeedRateHeld = s.airspeedRateTarget;
        s.lastSampleAirspeed = s.airspeedKt;
        s.lastSampleMach = s.mach;
        s.lastSampleTime = s.simulationTime;
    } else {
        s.airspeedRateSmoothed += (s.airspeedRateHeld - s.airspeedRateSmoothed) / 18.0;
    }
    s.predictedAirspeed = s.airspeedRateSmoothed * s.lookAheadTime + s.airspeedSample;
}

void UpdateBrake(const State& s, double brake, double k, double& temperature) {
    const double ambient = Token(kOutsideAirTemperature);
    if (brake > 1000.0 && Token(kOnGround) != 0.0 && s.surfaceSpeedKt > 1.0)
        temperature += s.surfaceSpeedKt * brake * 6.103701895199439e-08;
    else
        temperature -= (temperature - ambient) * k * 0.0001;
}

void UpdateDerivedValues(State& s, bool first) {
    if (first) s.brakeTemperatureLeft = s.brakeTemperatureRight = Token(kOutsideAirTemperature);

    const double axial = Token(kGroundSpeedAxial);
    const double a = axial > 10.0 ? std::atan2(axial, Token(kGroundSpeedLateral)) : 1.5707963705062866;
    s.driftAngle = 90.0 - a * kRadToDeg;
    s.trackDeg = std::fmod(Token(kHeading) + s.driftAngle + 360.0, 360.0);
    s.flightPathAngle = std::atan2(Token(kVerticalSpeed) * 0.00390625, axial * kMetresPerSecondPerFootPerSecond);

    UpdateTrend(s);

    // Retracted brakes sit in still air and cool ten times slower.
    double k = std::max(Token(kWindSpeed), Token(kAirspeed)) * 0.01 + 1.0;
    if (s.gearState[0] == 0 && s.gearState[1] == 0 && s.gearState[2] == 0) k *= 0.1;
    UpdateBrake(s, Token(kBrakeLeft), k, s.brakeTemperatureLeft);
    UpdateBrake(s, Token(kBrakeRight), k, s.brakeTemperatureRight);

    s.ambientTemperatureInt = std::max(Trunc(Token(kOutsideAirTemperature)), -4);

    if (s.slewActive != 0) {
        s.timeSinceSlew = 0.0;
        s.slewReferenceTime = s.simulationTime;
    } else if (s.slewReferenceTime < 0.0) {
        s.slewReferenceTime = s.simulationTime;
    } else {
        s.timeSinceSlew = s.simulationTime - s.slewReferenceTime;
    }

    for (int e = 0; e < EngineCount(); ++e) {
        const double x = SimData::InterpolateEpr(Number(s.engine[kN1][e]));
        s.engineValues[e].computedEpr = std::clamp(x, s.eprLow, std::max(s.eprLow, s.eprHigh));
    }

    // The reading joins the ring after the comparison, so a pause shows one run late and ends one
    // run late; the sound guards allow for that.
    s.paused = true;
    for (size_t i = 1; i < s.timeRing.size(); ++i)
        if (s.timeRing[i] != s.timeRing[i - 1]) {
            s.paused = false;
            break;
        }
    s.timeRing[s.timeRingIndex] = s.simulationTime;
    s.timeRingIndex = (s.timeRingIndex + 1) % static_cast<int>(s.timeRing.size());
}

} // namespace

void ReadSimulatorState() {
    State& s = gState;
    if (s.firstRun) {
        // This platform has no simulator main window: the sound devices run without an owner.
        s.hostWindow = nullptr;
        DrawScatter(s);
    }

    Host::RefreshToken(s.simulationTimeToken);
    s.simulationTime = Number(s.simulationTimeToken);

    ReadScalars(s);
    s.gearState = {GearState(Token(kGearLeft)), GearState(Token(kGearRight)), GearState(Token(kGearCenter))};
    FormatRadioTexts(s);
    ReadEngines(s);
    ReadFuel(s);
    EvaluateExpressions(s);

    s.zeroFuelWeightLb = s.totalWeightLb - s.totalFuelLb;
    s.zeroFuelWeightKg = s.zeroFuelWeightLb * kKgPerLb;
    s.totalWeightKg = s.totalWeightLb * kKgPerLb;
    s.emptyWeightKg = s.emptyWeightLb * kKgPerLb;

    UpdateDerivedValues(s, s.firstRun);
    Host::RefreshToken(s.bankLimit);
    s.firstRun = false;
}

double SimData::RefreshSimulationTimeToken() {
    Host::RefreshToken(gState.simulationTimeToken);
    return Number(gState.simulationTimeToken);
}

void SimData::ResetForTesting() { gState = State{}; }
