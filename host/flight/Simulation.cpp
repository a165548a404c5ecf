/*
 * Runs the aircraft model in time steps and keeps it in agreement with the simulator's tokens,
 * which other programs may also write. A step first adopts outside changes, then moves flaps,
 * gear, engines and fuel, asks the autopilot for commands, advances the flight model and publishes
 * the result. The radios run last, so their guidance reaches the autopilot one step later. State
 * lives partly in the flight and engine models and partly in tokens, such as tank levels and gear
 * positions. The placing and loading methods change the same state between steps and publish it at
 * once, except the wind, which the next step reads.
 */
#include "host/flight/Simulation.h"

#include "host/HighLiftKeyEffects.h"
#include "host/FlyByWireKeyEffects.h"
#include "host/Host.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kDeg = geodesy::kDegreesToRadians;
constexpr double kFeetToMetres = 0.3048;
constexpr double kFtPerSecondPerMps = 3.280839895;
constexpr double kPoundsPerKg = 2.20462262;
constexpr double kMetresPerNm = 1852.0;
constexpr double kFullTankLevel = 8388607.0;
constexpr double kFullGear = 16383.0;
constexpr double kFullSpoilers = 16384.0;
constexpr double kFullBrake = 32767.0;
constexpr double kOneG = 624.0;

constexpr int32_t kTokenGroundElevation = 2, kTokenOnGround = 60, kTokenIndicatedAirspeed = 61, kTokenMach = 64;
constexpr int32_t kTokenVerticalSpeed = 65, kTokenSlipBall = 69, kTokenLatitude = 71, kTokenLongitude = 72;
constexpr int32_t kTokenAltitude = 73, kTokenIndicatedAltitude = 74, kTokenAltimeterHpa = 75;
constexpr int32_t kTokenPitch = 78, kTokenBank = 80, kTokenHeading = 81, kTokenVariation = 82, kTokenCompass = 86;
constexpr int32_t kTokenOutsideAir = 341, kTokenWindSpeed = 343, kTokenWindDirection = 344, kTokenTotalAir = 350;
constexpr int32_t kTokenLoadFactor = 351, kTokenStallMargin = 349, kTokenGroundSpeedAxial = 551;
constexpr int32_t kTokenGroundSpeedLateral = 552, kTokenReferenceHeight = 614, kTokenAngleOfAttack = 789;
constexpr int32_t kTokenStaticAir = 800, kTokenSurfaceSpeed = 832;
constexpr int32_t kTokenBrakeLeft = 320, kTokenBrakeRight = 321, kTokenParkingBrake = 323;
constexpr int32_t kTokenSpoilersArmed = 324, kTokenSpoilerLeft = 326, kTokenSpoilerRight = 327;
constexpr int32_t kTokenGearHandle = 331, kTokenAutobrake = 743, kTokenFuelPerGallon = 306;
constexpr int32_t kGearTokens[3] = {332, 333, 334};
// Level token and capacity token of each tank. Rows 0 and 7 are the centre tanks and 1 to 6 the
// wing tanks; BurnFuel and SetFuel rely on this order.
constexpr int32_t kTankTokens[kTankCount][2] = {{289, 290}, {291, 292}, {293, 294}, {295, 296},
                                               {297, 298}, {299, 300}, {301, 302}, {383, 384}};
constexpr int32_t kTokenApMaster = 103, kTokenApWingLeveler = 104, kTokenApNavHold = 105, kTokenApHeadingHold = 106;
constexpr int32_t kTokenApHeading = 107, kTokenApAltitudeHold = 108, kTokenApAltitude = 109;
constexpr int32_t kTokenApGlideSlopeHold = 111, kTokenApApproachHold = 112, kTokenApVerticalSpeed = 120;
constexpr int32_t kTokenApBankLimit = 958, kTokenDirectorPitch = 793, kTokenDirectorBank = 794;

// Per-engine tokens: engine i is base + stride x i.
struct EngineToken {
    int32_t base, stride;
    int32_t operator()(int engine) const { return base + stride * engine; }
};
constexpr EngineToken kThrottle{558, 10}, kStarterEngaged{563, 10}, kGeneratorSwitch{565, 10}, kEgt{567, 10};
constexpr EngineToken kOilTemperature{561, 10}, kOilPressure{562, 10}, kN1{624, 19}, kN2{625, 19}, kEpr{630, 19};
constexpr EngineToken kItt{631, 19}, kFuelFlow{638, 19}, kVibration{642, 19}, kStarterSwitch{131, 35};
constexpr EngineToken kFuelValve{895, 1}, kFuelPressure{899, 1}, kHydraulicPressure{732, 2}, kGeneratorSource{761, 2};

constexpr const char* kExpressionTrueAirspeed = "(A:AIRSPEED TRUE, knot)";
constexpr const char* kExpressionTotalWeight = "(A:TOTAL WEIGHT, Pound)";
constexpr const char* kExpressionEmptyWeight = "(A:EMPTY WEIGHT, Pound)";
constexpr const char* kExpressionSlew = "(A:IS SLEW ACTIVE, number)";

// The engine outputs that an idle engine shows: oil at 25 psi of a 55 psi scale and 80 °C, pump
// pressure 3000 psi, 28 V from the generator above 55 % N2; fuel pressure while the valve is open.
constexpr double kOilPressureFullScale = 16384.0 / 55.0;
constexpr double kHydraulicPsiScale = 2088.5;
constexpr double kGeneratorVolts = 28.0;
constexpr double kGeneratorMinimumN2 = 55.0;
constexpr double kFuelPressurePsi = 4000.0;

// Ground elevation is looked up again this often while airborne, from the nearest airport within
// this radius.
constexpr double kElevationSeconds = 10.0;
constexpr double kAirportRadiusNm = 30.0;
// Ground spoilers and the autobrake act below this throttle and let go above the second.
constexpr double kIdleThrottle = 0.05;
constexpr double kAdvancedThrottle = 0.3;
// The rejected take-off setting brakes from this ground speed (72 kt) with all it has.
constexpr double kRejectSpeedMps = 37.0;
constexpr double kRejectDeceleration = 10.0;

double Rankine(double celsius) {
    return (celsius + 273.15) * 1.8;
}

double Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

} // namespace

Simulation::Simulation(Host& host, const AircraftFigures& figures)
    : host_(host), figures_(figures), flight_(figures_), engines_(figures_), radios_(database_) {
    database_.Open("Tovra\\NavDB\\nd.mdb");
    // Set before ReadStart, which ends by publishing the total weight.
    zeroFuelWeightKg_ = figures_.zeroFuelWeightKg;
    for (int t = 0; t < kTankCount; ++t) host_.State().SetToken(kTankTokens[t][1], figures_.tankGallons[t]);
    ReadStart();
}

// A value that is not a number (a test or another program may write one) reads as 0, so that it
// cannot spread through the model.
double Simulation::Token(int32_t token) const {
    const double value = host_.State().TokenNumber(token);
    return std::isfinite(value) ? value : 0.0;
}

// An expression without a value, or with one that is not finite, reads as 0.
double Simulation::Expression(const char* code) const {
    const auto value = host_.State().Expression(code);
    return value && std::isfinite(value->number) ? value->number : 0.0;
}

// East positive: true heading is magnetic heading plus this value.
double Simulation::MagneticVariation() const {
    const double v = Token(kTokenVariation);
    return std::isfinite(v) ? std::clamp(v, -180.0, 180.0) : 0.0;
}

// Remembers what the model itself wrote, so that AdoptOutsideChanges can tell it from another
// program's write. A watched token set directly through the state would be taken for an outside
// change in the next step.
void Simulation::Write(int32_t token, double value) {
    host_.State().SetToken(token, value);
    for (Watched& w : watched_)
        if (w.token == token) w.written = value;
}

// The result depends on altitude and on the temperature deviation, so both should be current when
// this is called. Negative speeds count as 0.
double Simulation::IndicatedToTrue(double indicatedKt, double altitudeM) const {
    return TrueFromCalibrated(std::max(indicatedKt, 0.0) * kKnotsToMps, AirAt(altitudeM, deviationK_));
}

// Takes the model's first state from the tokens, then writes it back in full so that derived
// tokens agree with it.
void Simulation::ReadStart() {
    FlightState& s = flight_.State();
    groundElevationM_ = Token(kTokenGroundElevation) / 256.0;
    // Latitude counts 40,007,000 units to 360 degrees, so 10,001,750 is 90 degrees north;
    // longitude counts 2^48 units to the full circle.
    s.position = {Token(kTokenLatitude) * 360.0 / 40007000.0, Token(kTokenLongitude) * 360.0 / 281474976710656.0};
    s.altitudeM = std::max(Token(kTokenAltitude), groundElevationM_);
    s.headingDeg = Wrap360(Token(kTokenHeading) + MagneticVariation());
    // The pitch and bank tokens run opposite to the model, which has nose up and right wing down
    // positive.
    s.pitchDeg = -Token(kTokenPitch);
    s.bankDeg = -Token(kTokenBank);
    s.onGround = Token(kTokenOnGround) != 0.0;
    s.trueAirspeedMps = IndicatedToTrue(Token(kTokenIndicatedAirspeed), s.altitudeM);
    const double outside = Token(kTokenOutsideAir);
    // The standard temperature is taken at the pressure altitude, and the model keeps the
    // difference from it. At sea level 25 °C against 15 °C gives a deviation of 10 K, which then
    // holds at other altitudes.
    const double standard = StandardTemperatureK(PressureAltitudeFt(AirAt(s.altitudeM, 0.0).pressurePa) * kFeetToMetres);
    deviationK_ = std::isfinite(outside) ? std::clamp(outside + 273.15 - standard, -60.0, 60.0) : 0.0;
    for (int e = 0; e < kEngineCount; ++e) {
        EngineState& engine = engines_.Engine(e);
        engine.n1 = Token(kN1(e));
        engine.n2 = Token(kN2(e));
        // An engine counts as lit if its valve is open and it already turns at idle speed or more;
        // below that it has to be started.
        engine.lit = Token(kFuelValve(e)) != 0.0 && engine.n2 >= figures_.idleN2;
    }
    watched_.clear();
    // The list must exist before WriteState, because Write refreshes the remembered value of
    // listed tokens only. Its order matters too: altitude comes before airspeed, and airspeed
    // before vertical speed, as each conversion uses the one before it.
    for (int32_t token : {kTokenLatitude, kTokenLongitude, kTokenAltitude, kTokenPitch, kTokenBank, kTokenHeading,
                          kTokenIndicatedAirspeed, kTokenVerticalSpeed, kTokenOnGround})
        watched_.push_back({token, Token(token)});
    for (int e = 0; e < kEngineCount; ++e) {
        watched_.push_back({kN1(e), Token(kN1(e))});
        watched_.push_back({kN2(e), Token(kN2(e))});
    }
    WriteState();
}

// Compares the watched tokens with the model's last writes and takes over those that differ.
// Untouched ones are left alone, which spares the model the rounding of a trip through token
// units.
void Simulation::AdoptOutsideChanges() {
    FlightState& s = flight_.State();
    for (Watched& w : watched_) {
        const double now = host_.State().TokenNumber(w.token);
        // A value that is not finite is ignored, and the next WriteState replaces it.
        if (now == w.written || !std::isfinite(now)) continue;
        w.written = now;
        switch (w.token) {
        case kTokenLatitude: s.position.latitude = std::clamp(now * 360.0 / 40007000.0, -89.9, 89.9); break;
        // The remainder brings a longitude into -180 to 180: 190 becomes -170.
        case kTokenLongitude: s.position.longitude = std::remainder(now * 360.0 / 281474976710656.0, 360.0); break;
        case kTokenAltitude:
            s.altitudeM = std::max(now, groundElevationM_);
            // Raising the altitude by more than a metre over the ground also lifts the aircraft
            // off, without a write to the on-ground token.
            if (s.altitudeM > groundElevationM_ + 1.0) s.onGround = false;
            break;
        case kTokenPitch: s.pitchDeg = -now; break;
        case kTokenBank: s.bankDeg = -now; break;
        case kTokenHeading: s.headingDeg = Wrap360(now + MagneticVariation()); break;
        case kTokenIndicatedAirspeed: s.trueAirspeedMps = IndicatedToTrue(now, s.altitudeM); break;
        case kTokenVerticalSpeed:
            // The token holds 256 units per m/s. At 100 m/s, 1280 means 5 m/s and a path of
            // asin(0.05), about 2.9 degrees. The 30 m/s floor avoids a division by zero at rest.
            s.flightPathRad = std::asin(std::clamp(now / 256.0 / std::max(s.trueAirspeedMps, 30.0), -0.9, 0.9));
            break;
        case kTokenOnGround:
            s.onGround = now != 0.0;
            // An aircraft declared airborne is set at least a metre above the ground, so that
            // altitude and flag agree.
            if (!s.onGround) s.altitudeM = std::max(s.altitudeM, groundElevationM_ + 1.0);
            break;
        default:
            for (int e = 0; e < kEngineCount; ++e) {
                if (w.token == kN1(e)) engines_.Engine(e).n1 = std::clamp(now, 0.0, 150.0);
                if (w.token == kN2(e)) engines_.Engine(e).n2 = std::clamp(now, 0.0, 150.0);
            }
        }
        // In the air the angle of attack follows from pitch and path: 5 degrees nose up on a 2
        // degree climb leaves 3.
        if (!s.onGround) s.alphaDeg = s.pitchDeg - s.flightPathRad / kDeg;
    }
}

void Simulation::StepGear(double seconds) {
    // On the ground the gear counts as down even with the handle up, so it cannot fold under the
    // aircraft.
    const bool down = Token(kTokenGearHandle) != 0.0 || flight_.State().onGround;
    // A full travel takes gearTransitS seconds: with 15 s, a 0.1 s step moves each leg by about
    // 109 of 16383 units.
    const double step = kFullGear / figures_.gearTransitS * seconds;
    for (int32_t token : kGearTokens) {
        const double now = std::clamp(Token(token), 0.0, kFullGear);
        host_.State().SetToken(token, down ? std::min(now + step, kFullGear) : std::max(now - step, 0.0));
    }
}

// One lever above the threshold is enough to make this false.
bool Simulation::ThrottlesIdle() const {
    for (int e = 0; e < kEngineCount; ++e)
        if (Token(kThrottle(e)) > kIdleThrottle) return false;
    return true;
}

double Simulation::GroundSpeedMps() const {
    return std::hypot(flight_.State().groundNorthMps, flight_.State().groundEastMps);
}

// Gathers the inputs of the flight model, but it is more than a read: it may move the spoiler
// tokens and it updates the landing flags. Call it after the engines and the fuel have been
// stepped, so that thrust and mass belong to this step.
FlightControls Simulation::ReadControls() {
    const FlightState& s = flight_.State();
    FlightControls c;
    c.elevatorPercent = Expression(EXPRESSION_ELEVATOR);
    c.trimPercent = Expression(EXPRESSION_ELEVATOR_TRIM);
    c.aileronPercent = Expression(EXPRESSION_AILERON);
    c.flapDeg = Expression(EXPRESSION_FLAP_ANGLE);
    c.slatDeg = Expression(EXPRESSION_SLAT_ANGLE);
    double gear = 0.0;
    // The mean of the three legs: two down and one halfway give 0.83.
    for (int32_t token : kGearTokens) gear += std::clamp(Token(token), 0.0, kFullGear) / kFullGear / 3.0;
    c.gearDown = gear;

    // The ground spoilers come out at touchdown when armed, and go in when the throttles advance.
    const bool idle = ThrottlesIdle();
    // A landing needs an earlier flight, so armed spoilers stay in on a take-off roll with idle
    // throttles. The deployed flag limits this to one write, after which the lever tokens can be
    // moved by others.
    if (s.onGround && airborneSinceTouchdown_ && idle && Token(kTokenSpoilersArmed) != 0.0 && !spoilersDeployedOnGround_) {
        spoilersDeployedOnGround_ = true;
        host_.State().SetToken(kTokenSpoilerLeft, kFullSpoilers);
        host_.State().SetToken(kTokenSpoilerRight, kFullSpoilers);
    }
    // Between the two throttle limits nothing changes, so a lever resting near idle cannot make
    // the spoilers cycle. The first engine's throttle decides.
    if (spoilersDeployedOnGround_ && !idle && Token(kThrottle(0)) > kAdvancedThrottle) {
        spoilersDeployedOnGround_ = false;
        host_.State().SetToken(kTokenSpoilerLeft, 0.0);
        host_.State().SetToken(kTokenSpoilerRight, 0.0);
    }
    c.spoilers = std::clamp((Token(kTokenSpoilerLeft) + Token(kTokenSpoilerRight)) / 2.0 / kFullSpoilers, 0.0, 1.0);

    // The parking brake overrides the pedals and gives full braking on both sides.
    const bool parking = Token(kTokenParkingBrake) != 0.0;
    c.brakeLeft = parking ? 1.0 : std::clamp(Token(kTokenBrakeLeft) / kFullBrake, 0.0, 1.0);
    c.brakeRight = parking ? 1.0 : std::clamp(Token(kTokenBrakeRight) / kFullBrake, 0.0, 1.0);
    const int setting = host_.State().Token(kTokenAutobrake).integer;
    if (s.onGround && idle) {
        // Settings 2 to 5 pick entries 0 to 3 of the deceleration table, and need a preceding
        // flight and a rolling aircraft. Setting 1 gives no automatic braking.
        if (setting >= 2 && setting <= 5 && airborneSinceTouchdown_ && GroundSpeedMps() > 1.0)
            c.autobrakeDecelerationMps2 = figures_.autobrakeMps2[setting - 2];
        else if (setting == 0 && GroundSpeedMps() > kRejectSpeedMps)
            c.autobrakeDecelerationMps2 = kRejectDeceleration;
    }
    // The flag outlives the touchdown and is cleared when the aircraft has practically stopped, so
    // spoilers and autobrake remain available through the whole landing roll.
    if (s.onGround && GroundSpeedMps() < 1.0) airborneSinceTouchdown_ = false;
    if (!s.onGround) airborneSinceTouchdown_ = true;

    c.thrustN = engines_.TotalThrustN();
    c.massKg = GrossWeightKg();
    return c;
}

std::array<EngineInputs, kEngineCount> Simulation::ReadEngineInputs() const {
    std::array<EngineInputs, kEngineCount> inputs;
    // Fuel in one tank is enough for all engines; there is no feed per tank.
    const bool fuel = FuelKg() > 0.0;
    for (int e = 0; e < kEngineCount; ++e) {
        inputs[e].throttle = Token(kThrottle(e));
        inputs[e].starter = Token(kStarterEngaged(e)) != 0.0;
        inputs[e].fuelValve = Token(kFuelValve(e)) != 0.0;
        inputs[e].fuelAvailable = fuel;
    }
    return inputs;
}

// A level is a fraction of capacity. At 6.7 lb per gallon, a half-full tank of 1000 gallons holds
// 500 x 3.04, about 1520 kg.
double Simulation::FuelKg() const {
    const double perGallon = Token(kTokenFuelPerGallon) / kPoundsPerKg;
    double kg = 0.0;
    for (int t = 0; t < kTankCount; ++t)
        kg += std::clamp(Token(kTankTokens[t][0]) / kFullTankLevel, 0.0, 1.0) * figures_.tankGallons[t] * perGallon;
    return kg;
}

double Simulation::GrossWeightKg() const {
    return zeroFuelWeightKg_ + FuelKg();
}

void Simulation::BurnFuel(double seconds) {
    // The flow is per hour: 3600 kg/h over one second takes 1 kg.
    double burn = engines_.TotalFuelFlowKgH() * seconds / 3600.0;
    // The floor keeps the division that turns kilograms back into levels away from zero.
    const double perGallon = std::max(Token(kTokenFuelPerGallon), 0.1) / kPoundsPerKg;
    std::array<double, kTankCount> kg{};
    for (int t = 0; t < kTankCount; ++t)
        kg[t] = std::clamp(Token(kTankTokens[t][0]) / kFullTankLevel, 0.0, 1.0) * figures_.tankGallons[t] * perGallon;
    // The centre tanks feed first; then the wing tanks, each in proportion to what it holds.
    for (int t : {0, 7}) {
        // Tank 0 is emptied before tank 7 is touched; what they cannot supply is left in burn for
        // the wings.
        const double taken = std::min(burn, kg[t]);
        kg[t] -= taken;
        burn -= taken;
    }
    double wings = 0.0;
    for (int t = 1; t < 7; ++t) wings += kg[t];
    if (burn > 0.0 && wings > 0.0) {
        // With 10 kg to burn and 1000 kg in the wings, each wing tank loses 1 %, so their balance
        // is kept. The limit of 1 stops at empty, and a burn beyond that is dropped.
        const double share = std::min(burn / wings, 1.0);
        for (int t = 1; t < 7; ++t) kg[t] -= kg[t] * share;
    }
    for (int t = 0; t < kTankCount; ++t)
        if (figures_.tankGallons[t] > 0.0)
            host_.State().SetToken(kTankTokens[t][0], kg[t] / (figures_.tankGallons[t] * perGallon) * kFullTankLevel);
}

FlightEnvironment Simulation::Environment() const {
    FlightEnvironment environment;
    environment.windFromDeg = Token(kTokenWindDirection);
    // The wind token is in knots; negative values count as calm.
    environment.windMps = std::clamp(Token(kTokenWindSpeed), 0.0, 200.0) * kKnotsToMps;
    if (!std::isfinite(environment.windFromDeg) || !std::isfinite(environment.windMps)) environment.windMps = 0.0;
    environment.deviationK = deviationK_;
    environment.groundElevationM = groundElevationM_;
    return environment;
}

AutopilotSettings Simulation::ReadAutopilot() const {
    AutopilotSettings a;
    a.master = Token(kTokenApMaster) != 0.0;
    a.wingLeveler = Token(kTokenApWingLeveler) != 0.0;
    a.navHold = Token(kTokenApNavHold) != 0.0;
    a.headingHold = Token(kTokenApHeadingHold) != 0.0;
    a.altitudeHold = Token(kTokenApAltitudeHold) != 0.0;
    a.glideSlopeHold = Token(kTokenApGlideSlopeHold) != 0.0;
    a.approachHold = Token(kTokenApApproachHold) != 0.0;
    a.headingBugDeg = Token(kTokenApHeading);
    a.altitudeTargetFt = Token(kTokenApAltitude);
    a.verticalSpeedFpm = Token(kTokenApVerticalSpeed);
    // The token is in radians and the autopilot works in degrees: 0.436 becomes 25.
    a.bankLimitDeg = Token(kTokenApBankLimit) / kDeg;
    return a;
}

AutopilotAircraft Simulation::AutopilotView() const {
    const FlightState& s = flight_.State();
    AutopilotAircraft a;
    const double variation = MagneticVariation();
    a.headingDeg = Wrap360(s.headingDeg - variation);
    const double ground = GroundSpeedMps();
    // Below 1 m/s the direction of motion is meaningless, so the heading stands in for the track.
    // Both are magnetic, to match the heading bug and the radio courses.
    a.trackDeg = ground > 1.0 ? Wrap360(std::atan2(s.groundEastMps, s.groundNorthMps) / kDeg - variation) : a.headingDeg;
    a.pitchDeg = s.pitchDeg;
    a.bankDeg = s.bankDeg;
    a.flightPathDeg = s.flightPathRad / kDeg;
    a.indicatedAltitudeFt = Token(kTokenIndicatedAltitude);
    a.verticalSpeedFpm = s.verticalSpeedMps * 196.850394;
    a.trueAirspeedMps = s.trueAirspeedMps;
    a.groundSpeedMps = ground;
    a.onGround = s.onGround;
    return a;
}

// On the ground the elevation is kept. In the air a clock that has gone back triggers a lookup at
// once.
void Simulation::UpdateGroundElevation() {
    const double time = Token(TOKEN_SIMULATION_TIME);
    if (flight_.State().onGround || (time - elevationCheckedAt_ < kElevationSeconds && time >= elevationCheckedAt_))
        return;
    // Noted before the search, so that a region without airports is not searched again in each
    // step. The old elevation then stays.
    elevationCheckedAt_ = time;
    // An airport higher than the aircraft must not put the ground above it.
    if (auto airport = database_.NearestAirport(flight_.State().position, kAirportRadiusNm))
        groundElevationM_ = std::min(airport->elevationM, flight_.State().altitudeM);
}

void Simulation::Step(double seconds) {
    // Written this way round so that NaN is rejected together with zero and negative times.
    if (!(seconds > 0.0)) return;
    // This has to precede WriteState, which would otherwise overwrite what other programs have
    // set.
    AdoptOutsideChanges();
    StepHighLift(host_, seconds);
    StepGear(seconds);
    UpdateGroundElevation();

    const FlightEnvironment environment = Environment();
    const Air air = AirAt(flight_.State().altitudeM, deviationK_);
    // The engines run before the controls are read, because those carry the new thrust.
    engines_.Step(seconds, ReadEngineInputs(), air, flight_.State().trueAirspeedMps / air.speedOfSound);
    BurnFuel(seconds);

    FlightControls controls = ReadControls();
    // The guidance is from the previous step's radios; this step's can be had only after the
    // aircraft has moved.
    const AutopilotCommands commands = autopilot_.Step(ReadAutopilot(), guidance_, AutopilotView());
    controls.autopilotPitchRateDegS = commands.pitchRateDegS;
    controls.autopilotBankDeg = commands.bankDeg;
    // During slew the aircraft is moved from outside through the watched tokens, so the flight
    // model rests while engines, fuel and radios carry on.
    if (Expression(kExpressionSlew) == 0.0) flight_.Step(seconds, controls, environment);

    WriteState();
    host_.State().SetToken(kTokenDirectorPitch, -commands.directorPitchDeg);
    host_.State().SetToken(kTokenDirectorBank, -commands.directorBankDeg);

    const FlightState& s = flight_.State();
    RadioAircraft radio;
    radio.position = s.position;
    // The model's altitude equals the ground elevation when the aircraft stands, so the gear
    // height is added for the antennas.
    radio.altitudeM = s.altitudeM + figures_.gearHeightM;
    radio.headingTrueDeg = s.headingDeg;
    radio.variationDeg = MagneticVariation();
    radio.time = Token(TOKEN_SIMULATION_TIME);
    guidance_ = radios_.Step(host_.State(), radio);
}

// Publishes the model in token units. Aircraft and engine values go through Write, which keeps the
// watched baselines current, so any method that changes the model should end here.
void Simulation::WriteState() {
    const FlightState& s = flight_.State();
    const double variation = MagneticVariation();
    const Air air = AirAt(s.altitudeM, deviationK_);
    const double indicated = CalibratedFromTrue(s.trueAirspeedMps, air) / kKnotsToMps;
    Write(kTokenOnGround, s.onGround ? 1.0 : 0.0);
    Write(kTokenIndicatedAirspeed, indicated);
    // Mach 0.8 is written as 16384.
    Write(kTokenMach, s.trueAirspeedMps / air.speedOfSound * 20480.0);
    Write(kTokenVerticalSpeed, s.verticalSpeedMps * 256.0);
    Write(kTokenSlipBall, 0.0);
    Write(kTokenLatitude, s.position.latitude / 360.0 * 40007000.0);
    Write(kTokenLongitude, s.position.longitude / 360.0 * 281474976710656.0);
    Write(kTokenAltitude, s.altitudeM);
    Write(kTokenIndicatedAltitude, IndicatedAltitudeFt(air.pressurePa, Token(kTokenAltimeterHpa)));
    Write(kTokenPitch, -s.pitchDeg);
    Write(kTokenBank, -s.bankDeg);
    const double heading = Wrap360(s.headingDeg - variation);
    Write(kTokenHeading, heading);
    Write(kTokenCompass, heading);
    const double h = s.headingDeg * kDeg;
    // Turns north and east speeds into along and across the nose, using the true heading. Heading
    // 90 makes an eastward speed wholly axial, and a northward one lateral with a negative sign,
    // to the left.
    Write(kTokenGroundSpeedAxial, (s.groundNorthMps * std::cos(h) + s.groundEastMps * std::sin(h)) * kFtPerSecondPerMps);
    Write(kTokenGroundSpeedLateral, (s.groundEastMps * std::cos(h) - s.groundNorthMps * std::sin(h)) * kFtPerSecondPerMps);
    Write(kTokenSurfaceSpeed, GroundSpeedMps());
    Write(kTokenLoadFactor, s.loadFactor * kOneG);
    Write(kTokenGroundElevation, groundElevationM_ * 256.0);
    Write(kTokenReferenceHeight, s.altitudeM - groundElevationM_ + figures_.gearHeightM);
    const double outside = air.temperatureK - 273.15;
    const double mach = s.trueAirspeedMps / air.speedOfSound;
    Write(kTokenOutsideAir, outside);
    Write(kTokenStaticAir, outside);
    // Total temperature adds the heating of the airflow: at Mach 0.8 and 220 K the factor is
    // 1.128, which gives about 248 K.
    Write(kTokenTotalAir, (air.temperatureK * (1.0 + 0.2 * mach * mach) - 273.15) / 256.0);
    Write(kTokenAngleOfAttack, s.alphaDeg * kDeg);
    FlightControls configuration;
    configuration.flapDeg = Expression(EXPRESSION_FLAP_ANGLE);
    configuration.slatDeg = Expression(EXPRESSION_SLAT_ANGLE);
    const double margin = flight_.StallAlphaDeg(configuration.flapDeg, configuration.slatDeg) - s.alphaDeg;
    // Full scale at 2 degrees or more below the stall angle, 8192 at 1 degree, and 0 at the stall
    // or beyond.
    Write(kTokenStallMargin, 16384.0 * std::clamp(margin / 2.0, 0.0, 1.0));
    host_.State().SetExpression(kExpressionTrueAirspeed, s.trueAirspeedMps / kKnotsToMps);
    host_.State().SetExpression(kExpressionTotalWeight, GrossWeightKg() * kPoundsPerKg);
    host_.State().SetExpression(kExpressionEmptyWeight, figures_.emptyWeightKg * kPoundsPerKg);
    WriteEngines();
}

// Derives the instruments from N1, N2 and the lit flag. It reads the valve and generator switch
// tokens, so those must be set first.
void Simulation::WriteEngines() {
    for (int e = 0; e < kEngineCount; ++e) {
        const EngineState& engine = engines_.Engine(e);
        // Share of idle speed, at most 1. It follows N2 alone, so an engine that is only being
        // turned still gives some oil and hydraulic pressure.
        const double turning = std::clamp(engine.n2 / figures_.idleN2, 0.0, 1.0);
        Write(kN1(e), engine.n1);
        Write(kN2(e), engine.n2);
        Write(kEgt(e), Rankine(engine.egtC));
        Write(kItt(e), Rankine(engine.egtC));
        Write(kFuelFlow(e), engine.fuelFlowKgH * kPoundsPerKg);
        // Runs from 1.0 at idle to 1.6 at full N1; halfway it reads 1.3.
        Write(kEpr(e), 1.0 + 0.6 * std::clamp((engine.n1 - figures_.idleN1) / (figures_.maxN1 - figures_.idleN1), 0.0, 1.0));
        // A lit engine at full N2 shows 25 + 20 = 45 psi; an unlit one reaches 7.5 psi at most.
        Write(kOilPressure(e), (engine.lit ? 25.0 + 20.0 * engine.n2 / figures_.maxN2 : 25.0 * turning * 0.3) *
                                   kOilPressureFullScale);
        Write(kOilTemperature(e), Rankine(engine.lit ? 80.0 : Token(kTokenOutsideAir)));
        Write(kVibration(e), engine.lit ? 0.5 + engine.n1 / figures_.maxN1 : 0.0);
        Write(kFuelPressure(e), Token(kFuelValve(e)) != 0.0 && FuelKg() > 0.0 ? kFuelPressurePsi : 0.0);
        Write(kHydraulicPressure(e), 3000.0 * turning * kHydraulicPsiScale);
        const bool generating = engine.n2 >= kGeneratorMinimumN2 && Token(kGeneratorSwitch(e)) != 0.0;
        Write(kGeneratorSource(e), generating ? kGeneratorVolts : 0.0);
    }
}

// A failed lookup returns before anything has changed, with the reason in error.
bool Simulation::PlaceOnRunway(const std::string& icao, const std::string& runway, std::string& error) {
    const auto threshold = database_.Runway(icao, runway);
    if (!threshold) {
        error = "runway " + runway + " of " + icao + " is not in the navigation database";
        return false;
    }
    groundElevationM_ = threshold->elevationM;
    elevationCheckedAt_ = Token(TOKEN_SIMULATION_TIME);
    flight_.PlaceOnGround(threshold->position, threshold->elevationM, threshold->headingTrueDeg);
    // Without this, a take-off roll after an earlier flight would count as a landing and could
    // bring out the spoilers.
    airborneSinceTouchdown_ = false;
    WriteState();
    return true;
}

bool Simulation::PlaceOnFinal(const std::string& icao, const std::string& runway, double distanceNm, double altitudeFt,
                              double indicatedKt, std::string& error) {
    const auto threshold = database_.Runway(icao, runway);
    if (!threshold) {
        error = "runway " + runway + " of " + icao + " is not in the navigation database";
        return false;
    }
    GeoPosition position;
    // The point lies on the reciprocal of the runway heading, and the angle is negated because the
    // library counts against the compass. For heading 90 the aircraft is set out on bearing 270.
    DestinationPoint(threshold->position, position, distanceNm, -Wrap360(threshold->headingTrueDeg + 180.0) * kDeg);
    // Serves as the fallback: PlaceAt replaces it if an airport lies near the new position.
    groundElevationM_ = threshold->elevationM;
    elevationCheckedAt_ = Token(TOKEN_SIMULATION_TIME);
    // PlaceAt expects a magnetic heading and adds the variation again, so it is taken off here.
    PlaceAt(position, altitudeFt, Wrap360(threshold->headingTrueDeg - MagneticVariation()), indicatedKt);
    return true;
}

void Simulation::PlaceAt(const GeoPosition& position, double altitudeFt, double headingDeg, double indicatedKt) {
    const double altitudeM = altitudeFt * kFeetToMetres;
    const double heading = Wrap360(headingDeg + MagneticVariation());
    if (auto airport = database_.NearestAirport(position, kAirportRadiusNm)) groundElevationM_ = airport->elevationM;
    elevationCheckedAt_ = Token(TOKEN_SIMULATION_TIME);
    // Both conditions must hold for a parked aircraft. Any speed, or more than a metre of height,
    // places it in flight.
    if (indicatedKt <= 0.0 && altitudeM <= groundElevationM_ + 1.0) {
        flight_.PlaceOnGround(position, groundElevationM_, heading);
        airborneSinceTouchdown_ = false;
    } else {
        // Keeps the ground at least a metre below, even when the requested altitude is under the
        // airport's elevation.
        groundElevationM_ = std::min(groundElevationM_, altitudeM - 1.0);
        // Read before the placing because the flight model needs mass, flaps and trim to find its
        // attitude.
        FlightControls controls = ReadControls();
        flight_.PlaceInAir(position, altitudeM, heading, IndicatedToTrue(indicatedKt, altitudeM), controls, Environment());
        // Must follow ReadControls, which may clear the flag while the aircraft still stands at
        // its old place.
        airborneSinceTouchdown_ = true;
        // Without a hand on the stick the aircraft holds the angle of attack it was placed at.
        host_.State().SetExpression(EXPRESSION_ELEVATOR,
                                    flight_.ElevatorForAlpha(flight_.State().alphaDeg, controls.trimPercent));
    }
    WriteState();
}

// Both limits are checked before the weight is stored, so a refusal leaves the aircraft unchanged.
bool Simulation::SetZeroFuelWeight(double kg, std::string& error) {
    if (kg < figures_.emptyWeightKg || kg > figures_.maxZeroFuelWeightKg) {
        error = "zero fuel weight outside " + std::to_string(int(figures_.emptyWeightKg)) + " to " +
                std::to_string(int(figures_.maxZeroFuelWeightKg)) + " kg";
        return false;
    }
    if (kg + FuelKg() > figures_.maxTakeoffWeightKg) {
        error = "zero fuel weight and fuel above the maximum take-off weight";
        return false;
    }
    zeroFuelWeightKg_ = kg;
    WriteState();
    return true;
}

bool Simulation::SetFuel(double kg, std::string& error) {
    const double perGallon = std::max(Token(kTokenFuelPerGallon), 0.1) / kPoundsPerKg;
    double capacity = 0.0;
    for (double gallons : figures_.tankGallons) capacity += gallons * perGallon;
    if (kg < 0.0 || kg > capacity) {
        error = "fuel outside 0 to " + std::to_string(int(capacity)) + " kg";
        return false;
    }
    if (kg + zeroFuelWeightKg_ > figures_.maxTakeoffWeightKg) {
        error = "zero fuel weight and fuel above the maximum take-off weight";
        return false;
    }
    // The wing tanks fill first, each to the same share of its capacity; the centre tanks take the rest.
    double wings = 0.0;
    for (int t = 1; t < 7; ++t) wings += figures_.tankGallons[t] * perGallon;
    // If the wings hold 30,000 kg and the centre tanks 20,000, a load of 15,000 fills the wings to
    // 0.5 and leaves the centre empty; 40,000 fills the wings and half of the centre. BurnFuel
    // empties them in the opposite order.
    const double wingShare = wings > 0.0 ? std::min(kg / wings, 1.0) : 0.0;
    const double centres = (figures_.tankGallons[0] + figures_.tankGallons[7]) * perGallon;
    // Aircraft without centre tanks get 0 here, not a division by zero.
    const double centreShare = centres > 0.0 ? std::clamp((kg - wings * wingShare) / centres, 0.0, 1.0) : 0.0;
    for (int t = 0; t < kTankCount; ++t)
        host_.State().SetToken(kTankTokens[t][0], ((t == 0 || t == 7) ? centreShare : wingShare) * kFullTankLevel);
    WriteState();
    return true;
}

void Simulation::SetWind(double fromDeg, double knots) {
    host_.State().SetToken(kTokenWindDirection, Wrap360(fromDeg));
    host_.State().SetToken(kTokenWindSpeed, std::max(knots, 0.0));
}

void Simulation::SetOutsideAirTemperature(double celsius) {
    // The pressure altitude is found without the deviation, as in ReadStart. What is stored is the
    // difference from standard, so the temperature still falls as the aircraft climbs.
    const double pressureAltitudeM =
        PressureAltitudeFt(AirAt(flight_.State().altitudeM, 0.0).pressurePa) * kFeetToMetres;
    deviationK_ = std::clamp(celsius + 273.15 - StandardTemperatureK(pressureAltitudeM), -60.0, 60.0);
    WriteState();
}

void Simulation::SetEnginesRunning(bool running) {
    const double outside = AirAt(flight_.State().altitudeM, deviationK_).temperatureK - 273.15;
    engines_.SetRunning(running, outside);
    // The switches must match the engines: with the valve token left closed, the next step would
    // feed a closed valve to the running engines. The starters are released, since the speeds are
    // set directly.
    for (int e = 0; e < kEngineCount; ++e) {
        host_.State().SetToken(kFuelValve(e), running ? 1.0 : 0.0);
        host_.State().SetToken(kStarterSwitch(e), running ? 1.0 : 0.0);
        host_.State().SetToken(kGeneratorSwitch(e), running ? 1.0 : 0.0);
        host_.State().SetToken(kStarterEngaged(e), 0.0);
    }
    // Comes after the switches, which it reads, and records the new N1 and N2 so that they are not
    // taken for outside changes.
    WriteEngines();
}

} // namespace simhost
