/*
 * Gives the program access to the shared gState: getters return a token value or a stored field,
 * some after conversion to an integer, kilograms or text, and setters write a few parameters
 * straight into it. Apart from those setters and the external power refresh in
 * HasEngineOrExternalPower, state is only read here, so a getter is as current as the last update
 * of gState. Per-engine getters pass through a range test and give default values for a bad index.
 * Two keyword tables hold pointers to the same getters, and FindIndicator picks a row by unit
 * system and keyword. InterpolateEpr depends on the breakpoints stored by SetEprBreakpoints.
 */
#include "core/Host.h"
#include "core/SimData.h"
#include "core/SimDataState.h"

#include <cmath>
#include <cstdio>

using namespace simdata;

namespace {

// Rounded factor for the tank, tank sum and fuel flow getters that convert on the fly. The total
// fuel and weight getters in kilograms return stored fields instead and don't use it.
constexpr double kKgPerLb = 0.4536;

// Engine numbers start at 0, so kEngines itself is already out of range. The per-engine helpers
// below depend on this test before they index an array.
bool IsEngine(int engine) { return engine >= 0 && engine < kEngines; }

// A per-engine token, 0 for an index outside the four engines.
double PerEngineToken(EngineToken token, int engine) {
    // The conditional evaluates just one branch, so the token array isn't indexed when the engine
    // number is bad.
    return IsEngine(engine) ? Number(gState.engine[token][engine]) : 0.0;
}
// Inherits the range test, so a bad engine number gives 0 here too.
int32_t PerEngineTokenInt(EngineToken token, int engine) { return Trunc(PerEngineToken(token, engine)); }

// Lets callers write Engine(i).field without testing the index first: a bad index yields a default
// entry instead of a read past the array.
const EngineValues& Engine(int engine) {
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller read the field.
    static const EngineValues kNone{};
    return IsEngine(engine) ? gState.engineValues[engine] : kNone;
}

// Read-only view of gState. Getters that go through it can't change shared state by accident; code
// that has to write names gState directly.
const State& S() { return gState; }

// True when no leg differs from the given state; the first mismatch ends the search. A gear caught
// part way, such as 2, 2, 0, therefore matches no state at all.
bool AllGearStates(int32_t state) {
    for (int32_t leg : S().gearState)
        if (leg != state) return false;
    return true;
}

// Tanks 1 to 3 make up the left side and 4 to 6 the right. Tanks 0 and 7 belong to neither sum, so
// left plus right need not equal the total fuel.
double LeftSum() { return S().tankLb[3] + S().tankLb[2] + S().tankLb[1]; }
double RightSum() { return S().tankLb[6] + S().tankLb[5] + S().tankLb[4]; }

} // namespace

// Plain values.
double SimData::GetBankDegrees() { return -Token(kBank); }
// Returned as stored. The sign flip that GetBankDegrees applies to its token isn't repeated here,
// so a change of sign convention has to cover both sources.
double SimData::GetBankRadians() { return S().bankRadians; }
double SimData::GetPitchDegrees() { return Token(kPitch); }
double SimData::GetAirspeedRaw() { return S().airspeedKt; }
double SimData::GetAltitude() { return Token(kIndicatedAltitude); }
double SimData::GetHeadingDegrees() { return Token(kHeading); }
double SimData::GetHeadingRadians() { return S().headingRadians; }
double SimData::GetVerticalSpeed() { return S().verticalSpeedFpm; }
// Converts the axial speed token directly: a token value of 200 gives about 60.96. GetGroundSpeed
// reads a separate stored field, so the two aren't computed from each other here.
double SimData::GetGroundSpeedMps() { return Token(kGroundSpeedAxial) * 0.30480370641307; }
double SimData::GetGroundSpeed() { return S().groundSpeedKt; }
double SimData::GetSpeedKnots832() { return S().surfaceSpeedKt; }
double SimData::GetDisplayHeadingDegrees() { return Token(kDisplayHeading); }
double SimData::GetDisplayHeadingRadians() { return S().displayHeadingRadians; }
double SimData::GetDriftAngle() { return S().driftAngle; }
double SimData::GetTrack() { return S().trackDeg; }
// The A and B settings come from two separate tokens; neither is converted from the other.
double SimData::GetBaroSettingA() { return Token(kBaroHpa); }
double SimData::GetBaroSettingB() { return Token(kBaroInHg); }
double SimData::GetGroundElevation() { return S().groundElevationFt; }
double SimData::GetMach() { return S().mach; }
double SimData::GetMaxOperatingSpeed() { return S().maxOperatingSpeedKt; }
double SimData::GetStoredMinimumSpeed() { return 0.0; }
double SimData::GetPredictedAirspeed() { return S().predictedAirspeed; }
double SimData::GetPredictedMach() { return S().predictedMach; }
double SimData::GetHeightAboveGround() { return S().heightAboveGroundFt; }
double SimData::GetAircraftHeight() { return S().aircraftHeight; }
double SimData::GetFlightPathAngle() { return S().flightPathAngle; }
// Points into gState itself, not at a copy. Values read through it change when the state is
// updated, and the caller must not free it; copy the numbers to keep one consistent position.
const double* SimData::GetPosition() { return S().position.data(); }
double SimData::GetSlipBall() { return S().slipBall; }
double SimData::GetTrueAirspeed() { return S().trueAirspeedKt; }
double SimData::GetElevatorTrimPercent() { return S().elevatorTrimPercent; }
double SimData::GetAileronDeflectionPercent() { return S().aileronDeflectionPercent; }
double SimData::GetElevatorDeflectionPercent() { return S().elevatorDeflectionPercent; }
double SimData::GetTokenVar786() { return Token(kSurfaceAngle); }
double SimData::GetTokenVar349() { return Token(kState349); }
double SimData::GetTokenVar789() { return Token(kAngle789); }
double SimData::GetWindDirectionRadians() { return S().windDirectionRadians; }
double SimData::GetWindDirection() { return S().windDirectionDeg; }
double SimData::GetTokenVar341() { return Token(kOutsideAirTemperature); }
double SimData::GetNav1Course() { return Token(kNav1Course); }
double SimData::GetTokenAngle550() { return Token(kNav1Bearing); }
double SimData::GetTokenAngle59() { return Token(kNav2Bearing); }
double SimData::GetTokenVar849() { return Token(kLocalizerDeviation); }
double SimData::GetAdfRelativeBearing() { return Token(kAdfRelativeBearing); }
double SimData::GetAdfBearing() { return S().adfBearing; }
double SimData::GetTokenVar850() { return Token(kGlideslopeDeviation); }
double SimData::GetTokenVar849B() { return Token(kLocalizerDeviationB); }
double SimData::GetTokenVar759() { return Token(kElectricalVoltage); }
double SimData::GetTokenVar333() { return Token(kGearLeft); }
double SimData::GetTokenVar334() { return Token(kGearRight); }
double SimData::GetTokenVar332() { return Token(kGearCenter); }
double SimData::GetTokenVar331() { return Token(kGearHandle); }
double SimData::GetFlapHandle() { return Token(kFlapHandle); }
double SimData::GetTrailingEdgeFlapAngle() { return S().trailingEdgeFlapAngle; }
double SimData::GetLeadingEdgeFlapAngle() { return S().leadingEdgeFlapAngle; }
double SimData::GetTokenVar326() { return Token(kSpoilerLeft); }
double SimData::GetTokenVar327() { return Token(kSpoilerRight); }
double SimData::GetTokenVar320() { return Token(kBrakeLeft); }
double SimData::GetTokenVar321() { return Token(kBrakeRight); }
double SimData::GetApHeading() { return Token(kApHeading); }
double SimData::GetApMach() { return Token(kApMach); }
double SimData::GetTokenVar794() { return Token(kFdBank); }
double SimData::GetTokenVar793() { return Token(kFdPitch); }
double SimData::GetTokenVar835Scaled() { return S().gpsWaypointDistanceNm; }
double SimData::GetApuRpm() { return 0.0; }
double SimData::GetApuEgt() { return 0.0; }
double SimData::GetFrameTime() { return S().simulationTime; }
double SimData::GetYokeX() { return S().yokeX; }
double SimData::GetYokeY() { return S().yokeY; }
double SimData::GetRudderPedal() { return S().rudderPedal; }
double SimData::GetZeroFuelWeight() { return S().zeroFuelWeightLb; }
double SimData::GetZeroFuelWeightKg() { return S().zeroFuelWeightKg; }
double SimData::GetTotalWeight() { return S().totalWeightLb; }
double SimData::GetTotalWeightKg() { return S().totalWeightKg; }
double SimData::GetEmptyWeightKg() { return S().emptyWeightKg; }
double SimData::GetTokenVar351() { return Token(kVerticalLoad); }
// The scaled value is a field of its own in gState; no scaling of the GetTokenVar351 token takes
// place here.
double SimData::GetTokenVar351Scaled() { return S().loadFactor; }
double SimData::GetMagneticVariation() { return Token(kMagneticVariation); }
double SimData::GetTimeSinceSlew() { return S().timeSinceSlew; }

// Fuel.
double SimData::GetFuelTank123() { return S().tankLb[1]; }
// Tanks 1, 2, 4 and 5 have their own getters, as do 0 and 7 below. Tanks 3 and 6 are reached only
// through the left and right sums.
double SimData::GetFuelTank125() { return S().tankLb[2]; }
double SimData::GetFuelTank129() { return S().tankLb[4]; }
double SimData::GetFuelTank12B() { return S().tankLb[5]; }
double SimData::GetFuelLeftSum() { return LeftSum(); }
double SimData::GetFuelRightSum() { return RightSum(); }
double SimData::GetFuelTank121() { return S().tankLb[0]; }
double SimData::GetFuelTank17F() { return S().tankLb[7]; }
// A stored field, not a sum made here, so a change to LeftSum or RightSum doesn't alter it.
double SimData::GetTotalFuel() { return S().totalFuelLb; }
// Adds in pounds and converts once: 10000 lb on the left gives 4536 kg.
double SimData::GetFuelLeftSumKg() { return LeftSum() * kKgPerLb; }
double SimData::GetFuelRightSumKg() { return RightSum() * kKgPerLb; }
double SimData::GetFuelTank121Kg() { return S().tankLb[0] * kKgPerLb; }
double SimData::GetTotalFuelKg() { return S().totalFuelKg; }

// Integers.
int32_t SimData::GetAirspeedRounded() { return Trunc(S().airspeedRounded); }
// Round goes to the nearest integer where Trunc drops the fraction: 250.7 becomes 251 here but
// would be 250 with Trunc. The integer getters use both, so check which one applies before
// replacing one getter with another.
int32_t SimData::GetPredictedAirspeedRounded() { return Round(S().predictedAirspeed); }
int32_t SimData::GetAirspeedTrendRounded() { return Round(S().airspeedRateSmoothed); }
int32_t SimData::GetAltitudeInt() { return Trunc(Token(kIndicatedAltitude)); }
int32_t SimData::GetHeightAboveGroundRounded() { return Round(S().heightAboveGroundFt); }
int32_t SimData::GetVerticalSpeedInt() { return Trunc(S().verticalSpeedFpm); }
// Passes on the token as an integer without reducing it to 0 or 1. Several of the Is getters that
// return int32_t work this way, so test the result against zero rather than against 1.
int32_t SimData::IsOnGround() { return TokenInt(kOnGround); }
int32_t SimData::IsParkingBrakeSet() { return TokenInt(kParkingBrake); }
int32_t SimData::IsSpoilersArmed() { return TokenInt(kSpoilersArmed); }
int32_t SimData::IsApYawDamper() { return TokenInt(kApYawDamper); }
// Reads the kDecisionHeight token, a different source from the field behind
// GetHeightAboveGroundRounded. The two are not interchangeable.
int32_t SimData::GetHeightAboveGroundFeetInt() { return TokenInt(kDecisionHeight); }
int32_t SimData::GetWindDirectionRounded() { return Round(S().windDirectionDeg); }
int32_t SimData::GetWindSpeed() { return TokenInt(kWindSpeed); }
int32_t SimData::GetTokenVar800Rounded() { return Round(Token(kStaticAirTemperature)); }
// Scales before rounding, which keeps the fraction in steps of 1/256: 15.5 gives 3968. Rounding
// first would lose it.
int32_t SimData::GetTokenVar350Scaled() { return Round(Token(kTotalAirTemperature) * 256.0); }
int32_t SimData::GetUtcHour() { return TokenInt(kUtcHour); }
int32_t SimData::GetUtcMinute() { return TokenInt(kUtcMinute); }
int32_t SimData::GetTimeOfDay() { return S().timeOfDay; }
int32_t SimData::GetTokenVar874() { return TokenInt(kAudio874); }
int32_t SimData::GetTokenVar875() { return TokenInt(kAudio875); }
int32_t SimData::GetTokenVar876() { return TokenInt(kAudio876); }
int32_t SimData::GetTokenVar853() { return TokenInt(kNav1ToFrom); }
int32_t SimData::GetTokenVar852() { return TokenInt(kGlideslopeSignal); }
int32_t SimData::GetTokenVar851() { return TokenInt(kLocalizerSignal); }
int32_t SimData::GetTokenVar20() { return TokenInt(kAdfSignal); }
int32_t SimData::GetEngineCount() { return EngineCount(); }
int32_t SimData::GetTokenVar381() { return TokenInt(kState381); }
int32_t SimData::GetTokenVar378() { return TokenInt(kState378); }
int32_t SimData::GetTokenVar288() { return TokenInt(kState288); }
int32_t SimData::GetTokenVar364() { return TokenInt(kExternalPower); }
int32_t SimData::GetTokenVar740() { return TokenInt(kRadioPower); }
// Comes from its own integer field, not from truncating the token that GetTokenVar341 returns.
int32_t SimData::GetTokenVar341Int() { return S().ambientTemperatureInt; }
int32_t SimData::IsApEngaged() { return TokenInt(kApMaster); }
int32_t SimData::GetTokenVar123() { return TokenInt(kAutothrottleArm); }
int32_t SimData::GetApAltitude() { return TokenInt(kApAltitude); }
int32_t SimData::IsApAltitudeHold() { return TokenInt(kApAltitudeHold); }
int32_t SimData::GetApAirspeed() { return TokenInt(kApAirspeed); }
int32_t SimData::IsApAirspeedHold() { return TokenInt(kApAirspeedHold); }
int32_t SimData::IsApMachHold() { return TokenInt(kApMachHold); }
int32_t SimData::IsApNavHold() { return TokenInt(kApNavHold); }
int32_t SimData::IsTokenVar848Set() { return TokenInt(kGpsDrivesNav); }
int32_t SimData::GetApVerticalSpeed() { return TokenInt(kApVerticalSpeed); }
int32_t SimData::IsApHeadingHold() { return TokenInt(kApHeadingHold); }
int32_t SimData::IsApGlideslopeHold() { return TokenInt(kApGlideslopeHold); }
int32_t SimData::IsApApproachHold() { return TokenInt(kApApproachHold); }
int32_t SimData::IsApWingLeveler() { return TokenInt(kApWingLeveler); }
int32_t SimData::GetTokenVar792() { return TokenInt(kFdOn); }
int32_t SimData::GetTokenVar836Degrees() { return Trunc(S().gpsWaypointBearingDeg); }
int32_t SimData::GetPanelLights() { return TokenInt(kPanelLights); }
int32_t SimData::GetTokenVar14() { return TokenInt(kLandingLights); }
int32_t SimData::GetTokenVar369() { return TokenInt(kState369); }
int32_t SimData::GetTokenVar619() { return TokenInt(kState619); }
int32_t SimData::GetStrobeLights() { return TokenInt(kStrobeLights); }
int32_t SimData::GetTokenVar279() { return TokenInt(kState279); }
int32_t SimData::GetTokenVar905() { return TokenInt(kWingAntiIce); }
int32_t SimData::GetProbeHeat() { return TokenInt(kProbeHeat); }
int32_t SimData::IsAutoCoordination() { return Trunc(S().autoCoordination); }
int32_t SimData::IsPushbackActive() { return S().pushbackActive; }
int32_t SimData::IsSlewActive() { return S().slewActive; }
bool SimData::IsPaused() { return S().paused; }
const char* SimData::GetTokenVar19() { return Text(S().scalar[kAdfIdent]); }
int32_t SimData::GetAutobrakeSetting() { return TokenInt(kAutobrake); }
const char* SimData::GetTokenVar839() { return Text(S().scalar[kGpsWaypointIdent]); }
void* SimData::GetHostWindow() { return S().hostWindow; }
// Raw state code of a single leg. IsGearRetracted and AreAllGearStatesTwo test the same array for
// 0 and 2 across all legs.
int32_t SimData::GetGearStateA() { return S().gearState[0]; }
int32_t SimData::GetGearStateB() { return S().gearState[1]; }
int32_t SimData::GetGearStateC() { return S().gearState[2]; }

// Predicates.
bool SimData::IsTokenVar354One() { return Token(kMarkerBeacon) == 1.0; }
// Exact comparison is sound for a double here because small whole numbers are represented exactly.
// A token of 0, or one between whole numbers, satisfies none of the three tests.
bool SimData::IsTokenVar354Two() { return Token(kMarkerBeacon) == 2.0; }
bool SimData::IsTokenVar354Three() { return Token(kMarkerBeacon) == 3.0; }
bool SimData::IsGearRetracted() { return AllGearStates(0); }
// Not the opposite of IsGearRetracted: while legs differ, or share some other state, both are
// false.
bool SimData::AreAllGearStatesTwo() { return AllGearStates(2); }
bool SimData::IsTokenVar868Positive() { return Token(kDoorOpen) > 0.0; }
bool SimData::IsExitOpen() { return S().exitOpen > 0.0; }
bool SimData::IsTokenVar824Zero() { return TokenInt(kState824) == 0; }
bool SimData::IsNight() { return S().timeOfDay == 3; }
// Codes 0 and 2 count as twilight and 3 as night. Code 1 is neither, so a false result here
// doesn't mean night.
bool SimData::IsTwilight() { return S().timeOfDay == 0 || S().timeOfDay == 2; }
bool SimData::IsTokenVar308Set() { return TokenInt(kState308) != 0; }

// True as soon as one engine's generator level passes the threshold, otherwise it depends on the
// external power token. With an engine count of zero the token alone decides.
bool SimData::HasEngineOrExternalPower() {
    // Read now rather than at the last run: the displays ask at start-up, before any frame.
    Host::RefreshToken(gState.scalar[kExternalPower]);
    // Generator levels aren't refreshed here, only the external power token is, so these are the
    // values last stored. A level of exactly 13.0 doesn't count.
    for (int e = 0; e < EngineCount(); ++e)
        if (S().engineValues[e].generatorLevel > 13.0) return true;
    // Reads the token refreshed above, so the refresh must stay ahead of this line. Any nonzero
    // value counts as power.
    return Token(kExternalPower) != 0.0;
}

// Needs one brake pressed hard, contact with the ground and speed, all at once. Left brake 5000,
// right brake 0, on the ground at 45 knots gives true; the same at exactly 30 knots gives false.
bool SimData::IsGroundConditionMet() {
    // The parentheses matter: && binds tighter than ||, so without them the left brake alone would
    // make the result true, even in the air.
    return (Token(kBrakeLeft) > 4000.0 || Token(kBrakeRight) > 4000.0) && TokenInt(kOnGround) != 0 &&
           S().groundSpeedKt > 30.0;
}

// Per engine.
double SimData::GetEngineVar624(int engine) { return PerEngineToken(kN1, engine); }
// Multiplying by 1.0 leaves the value equal to GetEngineVar624. Both indicator tables bind this
// variant to the N1 keyword, so a change of scale here reaches the displays that look it up.
double SimData::GetEngineVar624Scaled(int engine) { return PerEngineToken(kN1, engine) * 1.0; }
double SimData::GetEngineVar625(int engine) { return PerEngineToken(kN2, engine); }
double SimData::GetEngineVar630(int engine) { return PerEngineToken(kEpr, engine); }
double SimData::GetEngineComputedEpr(int engine) { return Engine(engine).computedEpr; }
double SimData::GetEngineVar140(int engine) { return PerEngineToken(kTorque, engine); }
double SimData::GetEngineEgt(int engine) { return Engine(engine).egtC; }
double SimData::GetEngineItt(int engine) { return Engine(engine).ittC; }
double SimData::GetEngineVar638(int engine) { return PerEngineToken(kFuelFlow, engine); }
// A flow of 2500 lb becomes 1134 kg. The metric table binds FF to this getter, the US table to the
// unconverted one.
double SimData::GetEngineVar638Kg(int engine) { return PerEngineToken(kFuelFlow, engine) * kKgPerLb; }
double SimData::GetEngineOilTemperature(int engine) { return Engine(engine).oilTemperatureC; }
double SimData::GetEngineOilPressure(int engine) { return Engine(engine).oilPressure; }
double SimData::GetEngineOilQuantity20(int engine) { return Engine(engine).oilQuantity20; }
double SimData::GetEngineOilQuantity(int engine) { return Engine(engine).oilQuantity; }
double SimData::GetEngineHydraulicPressure(int engine) { return Engine(engine).hydraulicPressure; }
double SimData::GetEngineHydraulicQuantity(int engine) { return Engine(engine).hydraulicQuantity; }
double SimData::GetEngineVar899Scaled(int engine) { return Engine(engine).value899Scaled; }
double SimData::GetEngineVar634(int engine) { return PerEngineToken(kValue634, engine); }
double SimData::GetEngineVar560(int engine) { return PerEngineToken(kValue560, engine); }
int32_t SimData::GetEngineVar887(int engine) { return PerEngineTokenInt(kFire, engine); }
int32_t SimData::GetEngineVar883(int engine) { return PerEngineTokenInt(kAntiIce, engine); }
double SimData::GetEngineVar641(int engine) { return PerEngineToken(kReverser, engine); }
double SimData::GetEngineVibration(int engine) {
    // PerEngineToken checks the index for itself, but the scatter array doesn't, hence the extra
    // test. Each engine has its own scatter factor, so equal tokens can still give different
    // readings.
    return IsEngine(engine) ? PerEngineToken(kVibration, engine) * S().scatter[engine].vibration : 0.0;
}
// Returns exactly 1 or 0, which lets CountRunningEngines add the results up. A bad engine number
// reads as 0.0 and so counts as not running.
int32_t SimData::IsEngineVar624AboveOne(int engine) { return PerEngineToken(kN1, engine) > 1.0 ? 1 : 0; }
int32_t SimData::GetEngineVar131(int engine) { return PerEngineTokenInt(kStarter, engine); }
double SimData::GetEngineVar558(int engine) { return PerEngineToken(kThrottle, engine); }
int32_t SimData::GetEngineVar565(int engine) { return PerEngineTokenInt(kGeneratorSwitch, engine); }
double SimData::GetGeneratorLevel(int engine) { return Engine(engine).generatorLevel; }
int32_t SimData::GetEngineVar895(int engine) { return PerEngineTokenInt(kValue895, engine); }

// Maps a wheel number to one of two stored temperatures, left or right, and lowers the result to a
// multiple of 5. Wheels on the same side always read alike.
int32_t SimData::GetBrakeTemperature(int wheel) {
    // Rejected before the division below, which rounds toward zero and would otherwise place wheel
    // -1 on the left side.
    if (wheel < 0) return 0;
    // Wheels go in pairs that alternate sides: 0 and 1 left, 2 and 3 right, 4 and 5 left again.
    // There is no upper limit, as the number never indexes an array.
    const double t = (wheel / 2) % 2 == 0 ? S().brakeTemperatureLeft : S().brakeTemperatureRight;
    // Steps of 5 keep the reading from flickering with small changes: 187 times 0.2 is 37.4, cut
    // to 37, which gives 185.
    return 5 * Trunc(0.2 * t);
}

int32_t SimData::CountRunningEngines() {
    int32_t running = 0;
    // An engine counts when its N1 is above 1.0. Values of 85, 0.4, 85 and 85 give 3.
    for (int e = 0; e < EngineCount(); ++e) running += IsEngineVar624AboveOne(e);
    return running;
}

// Per receiver.
int32_t SimData::GetNavCourse(int receiver) {
    // Unlike the receiver getters below, this one tells an unknown receiver apart from the second
    // and answers -1 for it.
    if (receiver == 1) return TokenInt(kNav1Course);
    return receiver == 2 ? TokenInt(kNav2Course) : -1;
}
// Only receiver 1 selects the first radio; any other number, 0 included, reads the second. The
// three getters that follow share this rule.
double SimData::GetNavToken31(int receiver) { return Token(receiver == 1 ? kNav1Dme : kNav2Dme); }
const char* SimData::GetNavToken47(int receiver) { return Text(S().scalar[receiver == 1 ? kNav1Ident : kNav2Ident]); }
int32_t SimData::GetNavToken49(int receiver) { return TokenInt(receiver == 1 ? kNav1Signal : kNav2Signal); }
int32_t SimData::GetNavToken46(int receiver) { return TokenInt(receiver == 1 ? kNav1Codes : kNav2Codes); }

// Texts.
const char* SimData::GetUtcTimeText() {
    // Static so that the pointer outlives the call. Every call rewrites this one buffer, so a
    // caller that wants to keep a time must copy the text before asking again.
    static char text[16];
    // Pads both parts to two digits, so 7 and 5 give 07:05. The size argument makes snprintf cut
    // overlong output instead of writing past the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", TokenInt(kUtcHour), TokenInt(kUtcMinute));
    return text;
}
// The radio text getters return pointers into gState, so no copy is made and the text under the
// pointer changes when the state is updated.
const char* SimData::GetCom1FrequencyText() { return S().radioText[kCom1Text].data(); }
const char* SimData::GetCom1StandbyFrequencyText() { return S().radioText[kCom1StandbyText].data(); }
const char* SimData::GetCom2FrequencyText() { return S().radioText[kCom2Text].data(); }
const char* SimData::GetCom2StandbyFrequencyText() { return S().radioText[kCom2StandbyText].data(); }
const char* SimData::GetNav1FrequencyText() { return S().radioText[kNav1Text].data(); }
const char* SimData::GetNav2FrequencyText() { return S().radioText[kNav2Text].data(); }
const char* SimData::GetNav1StandbyFrequencyText() { return S().radioText[kNav1StandbyText].data(); }
const char* SimData::GetNav2StandbyFrequencyText() { return S().radioText[kNav2StandbyText].data(); }
const char* SimData::GetAdfFrequencyText() { return S().radioText[kAdfText].data(); }
const char* SimData::GetTransponderCodeText() { return S().radioText[kTransponderText].data(); }

// Own values and parameters.
void SimData::SetAircraftHeight(double metres) { gState.aircraftHeight = metres; }
void SimData::SetCabinFlagA(int32_t value) { gState.cabinFlagA = value; }
int32_t SimData::GetCabinFlagA() { return S().cabinFlagA; }
void SimData::SetCabinFlagB(int32_t value) { gState.cabinFlagB = value; }
int32_t SimData::GetCabinFlagB() { return S().cabinFlagB; }
void SimData::SetUserExperience(int32_t value) { gState.userExperience = value; }
int32_t SimData::GetUserExperience() { return S().userExperience; }
void SimData::SetDebugSelector(int32_t value) { gState.debugSelector = value; }
int32_t SimData::GetDebugSelector() { return S().debugSelector; }
// Stored without a range check. Code that uses the factor has to cope with whatever value was
// passed.
void SimData::SetPredictionFactor(double factor) { gState.predictionFactor = factor; }
void SimData::SetLookAheadTime(double seconds) { gState.lookAheadTime = seconds; }

// Sets the two points of the line that InterpolateEpr follows. All four values are checked before
// the first is stored, so a rejected call leaves the previous line whole rather than half
// replaced. N1 ends in reverse order are accepted, and so are equal EPR ends, which give a
// constant.
void SimData::SetEprBreakpoints(double n1Low, double n1High, double eprLow, double eprHigh) {
    // Equal or unreadable N1 breakpoints would divide by zero: the last good mapping stays.
    if (!std::isfinite(n1Low) || !std::isfinite(n1High) || !std::isfinite(eprLow) || !std::isfinite(eprHigh) ||
        n1Low == n1High)
        return;
    gState.eprN1Low = n1Low;
    gState.eprN1High = n1High;
    gState.eprLow = eprLow;
    gState.eprHigh = eprHigh;
}

// Straight line through the two stored points. With N1 from 20 to 100 and EPR from 1.0 to 1.8, an
// N1 of 60 is halfway and gives 1.4. Nothing is clamped: 110 extends the line to 1.9. The division
// needs N1 ends that differ, which SetEprBreakpoints ensures for the values it stores.
double SimData::InterpolateEpr(double n1) {
    const State& s = S();
    return (n1 - s.eprN1Low) / (s.eprN1High - s.eprN1Low) * (s.eprHigh - s.eprLow) + s.eprLow;
}

// Indicator keyword tables.
namespace {

// Each row sets exactly one of its two function pointers: the first for a reading that takes an
// engine number, the second for one that concerns the whole aircraft. Code that uses a row must
// call the one that isn't null.
constexpr SimData::IndicatorBinding kUsTable[] = {
    {"N1", SimData::GetEngineVar624Scaled, nullptr},
    {"N2", SimData::GetEngineVar625, nullptr},
    {"EPR", SimData::GetEngineVar630, nullptr},
    {"CEPR", SimData::GetEngineComputedEpr, nullptr},
    {"Torque", SimData::GetEngineVar140, nullptr},
    {"EGT", SimData::GetEngineEgt, nullptr},
    {"ITT", SimData::GetEngineItt, nullptr},
    {"FF", SimData::GetEngineVar638, nullptr},
    {"OilQty", SimData::GetEngineOilQuantity, nullptr},
    {"OilPress", SimData::GetEngineOilPressure, nullptr},
    {"OilTemp", SimData::GetEngineOilTemperature, nullptr},
    {"Vib", SimData::GetEngineVibration, nullptr},
    {"HydPress", SimData::GetEngineHydraulicPressure, nullptr},
    {"HydQty", SimData::GetEngineHydraulicQuantity, nullptr},
    {"LeftFuel", nullptr, SimData::GetFuelLeftSum},
    {"RightFuel", nullptr, SimData::GetFuelRightSum},
    {"CenterFuel", nullptr, SimData::GetFuelTank121},
    {"TotalFuel", nullptr, SimData::GetTotalFuel},
    {"FlapHandle", nullptr, SimData::GetFlapHandle},
    {"FlapAngle", nullptr, SimData::GetTrailingEdgeFlapAngle},
    {"SlatAngle", nullptr, SimData::GetLeadingEdgeFlapAngle},
    {"ApuRPM", nullptr, SimData::GetApuRpm},
    {"ApuEGT", nullptr, SimData::GetApuEgt},
};

// Same keywords in the same order as the US table; only FF and the four fuel quantities use
// kilogram getters. A keyword added to one table must be added to the other, or it will be found
// in one unit system only.
constexpr SimData::IndicatorBinding kMetricTable[] = {
    {"N1", SimData::GetEngineVar624Scaled, nullptr},
    {"N2", SimData::GetEngineVar625, nullptr},
    {"EPR", SimData::GetEngineVar630, nullptr},
    {"CEPR", SimData::GetEngineComputedEpr, nullptr},
    {"Torque", SimData::GetEngineVar140, nullptr},
    {"EGT", SimData::GetEngineEgt, nullptr},
    {"ITT", SimData::GetEngineItt, nullptr},
    {"FF", SimData::GetEngineVar638Kg, nullptr},
    {"OilQty", SimData::GetEngineOilQuantity, nullptr},
    {"OilPress", SimData::GetEngineOilPressure, nullptr},
    {"OilTemp", SimData::GetEngineOilTemperature, nullptr},
    {"Vib", SimData::GetEngineVibration, nullptr},
    {"HydPress", SimData::GetEngineHydraulicPressure, nullptr},
    {"HydQty", SimData::GetEngineHydraulicQuantity, nullptr},
    {"LeftFuel", nullptr, SimData::GetFuelLeftSumKg},
    {"RightFuel", nullptr, SimData::GetFuelRightSumKg},
    {"CenterFuel", nullptr, SimData::GetFuelTank121Kg},
    {"TotalFuel", nullptr, SimData::GetTotalFuelKg},
    {"FlapHandle", nullptr, SimData::GetFlapHandle},
    {"FlapAngle", nullptr, SimData::GetTrailingEdgeFlapAngle},
    {"SlatAngle", nullptr, SimData::GetLeadingEdgeFlapAngle},
    {"ApuRPM", nullptr, SimData::GetApuRpm},
    {"ApuEGT", nullptr, SimData::GetApuEgt},
};

} // namespace

// The span refers to a constant table that lives as long as the program, so nothing is copied and
// the result can be kept. Any value other than Metric gets the US table.
std::span<const SimData::IndicatorBinding> SimData::IndicatorTable(IndicatorUnits units) {
    if (units == IndicatorUnits::Metric) return kMetricTable;
    return kUsTable;
}

// Looks up a row by exact, case-sensitive text: METRIC with FF finds the row for
// GetEngineVar638Kg, while metric in lower case finds nothing. The result points into a constant
// table, so it stays valid and must not be freed.
const SimData::IndicatorBinding* SimData::FindIndicator(std::string_view units, std::string_view keyword) {
    // Starts out empty. An unknown unit name leaves it so, the loop then has nothing to visit, and
    // the caller gets null just as for an unknown keyword.
    std::span<const IndicatorBinding> table;
    if (units == "US")
        table = IndicatorTable(IndicatorUnits::US);
    else if (units == "METRIC")
        table = IndicatorTable(IndicatorUnits::Metric);
    for (const IndicatorBinding& binding : table)
        if (keyword == binding.keyword) return &binding;
    return nullptr;
}
