/*
 * Steps one aircraft through time from control positions, wind and ground elevation. A Place call
 * resets the whole state, then each Step cleans copies of its inputs, takes the air at the current
 * altitude and hands both to StepAir or StepGround, chosen by the onGround flag. Those two share
 * the lift and drag curves, write the new attitude and velocities, and flip the flag at touchdown
 * or lift-off, so the other branch takes over on the next step. Move then carries the position
 * along the new ground velocity, and Bound runs last so that the next step starts from finite
 * values.
 */
#include "host/flight/FlightModel.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kDeg = geodesy::kDegreesToRadians;
constexpr double kPi = 3.141592653589793;
constexpr double kMetresPerNm = 1852.0;
// Below this airspeed the path and turn equations take this one, so that a tail slide stays finite.
constexpr double kMinimumDynamicsSpeed = 30.0;
constexpr double kMaxAirspeed = 400.0;
constexpr double kCeilingM = 25000.0;
constexpr double kAutopilotPitchRateLimit = 3.0; // degrees per second
constexpr double kAutopilotRollGain = 1.0;       // degrees per second per degree of bank error
constexpr double kAutopilotRollRateLimit = 5.0;

// Uses the exact exponential decay rather than a linear step, so even a long step cannot overshoot
// the target. With seconds equal to timeConstant, about 63 percent of the gap is closed.
double Smooth(double value, double target, double timeConstant, double seconds) {
    return target + (value - target) * std::exp(-seconds / timeConstant);
}

double Finite(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

double WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and needs the added turn to become 330.
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Up to 1.2 is let through, so a surface slightly past its full figure still has more effect. The
// full figure must not be zero.
double Fraction(double value, double full) {
    return std::clamp(value / full, 0.0, 1.2);
}

// The wind's velocity (toward where it blows), north and east, m/s.
void WindVector(const FlightEnvironment& environment, double& north, double& east) {
    // The wind is given by where it comes from, so half a turn is added: from 270 it blows toward
    // 090, giving no north part and a positive east part.
    const double to = (environment.windFromDeg + 180.0) * kDeg;
    north = environment.windMps * std::cos(to);
    east = environment.windMps * std::sin(to);
}

} // namespace

// Finds where the straight lift line reaches the maximum coefficient. Slats raise only that
// maximum and so delay the stall, while flaps raise both ends and shift it by the difference.
// LiftCoefficient repeats the same sums, so a change to one must be made in both.
double FlightModel::StallAlphaDeg(double flapDeg, double slatDeg) const {
    const double flaps = Fraction(flapDeg, figures_.flapsFullDeg), slats = Fraction(slatDeg, figures_.slatsFullDeg);
    const double cl0 = figures_.cl0 + figures_.clFlapsFull * flaps;
    const double clMax = figures_.clMaxClean + figures_.clMaxSlatsFull * slats + figures_.clMaxFlapsFull * flaps;
    return (clMax - cl0) / figures_.clAlphaPerRad / kDeg;
}

double FlightModel::LiftCoefficient(double alphaDeg, const FlightControls& c) const {
    const double flaps = Fraction(c.flapDeg, figures_.flapsFullDeg), slats = Fraction(c.slatDeg, figures_.slatsFullDeg);
    const double cl0 = figures_.cl0 + figures_.clFlapsFull * flaps;
    const double clMax = figures_.clMaxClean + figures_.clMaxSlatsFull * slats + figures_.clMaxFlapsFull * flaps;
    const double stall = (clMax - cl0) / figures_.clAlphaPerRad;
    const double alpha = alphaDeg * kDeg;
    double cl;
    // Both branches give clMax exactly at the stall angle, so lift has no jump there. Beyond it
    // lift falls at half the rising slope, down to a floor of 60 percent of the maximum; on the
    // nose-down side it stops at -0.8.
    if (alpha <= stall)
        cl = std::max(cl0 + figures_.clAlphaPerRad * alpha, -0.8);
    else
        cl = std::max(clMax - 0.5 * figures_.clAlphaPerRad * (alpha - stall), 0.6 * clMax);
    // Spoilers scale the finished curve, so they cost lift without moving the stall angle.
    return cl * (1.0 - figures_.spoilerLiftLoss * std::clamp(c.spoilers, 0.0, 1.0));
}

double FlightModel::DragCoefficient(double lift, double mach, const FlightControls& c) const {
    const double aspectRatio = figures_.wingSpanM * figures_.wingSpanM / figures_.wingAreaM2;
    // The lift argument is the coefficient, not a force. Its square in the last term is the
    // induced drag, so slow flight at a high angle of attack costs the most there.
    double cd = figures_.cd0 + figures_.cdFlapsFull * Fraction(c.flapDeg, figures_.flapsFullDeg) +
                figures_.cdSlatsFull * Fraction(c.slatDeg, figures_.slatsFullDeg) +
                figures_.cdGear * std::clamp(c.gearDown, 0.0, 1.0) +
                figures_.cdSpoilers * std::clamp(c.spoilers, 0.0, 1.0) +
                lift * lift / (kPi * figures_.oswaldEfficiency * aspectRatio);
    if (mach > figures_.dragRiseMach) {
        // Mach is capped before squaring, which stops the wave drag from growing beyond Mach 1.5.
        const double over = std::min(mach, 1.5) - figures_.dragRiseMach;
        cd += figures_.waveDragSlope * over * over;
    }
    return cd;
}

double FlightModel::CommandedAlphaDeg(const FlightControls& c) const {
    return figures_.neutralAlphaDeg + figures_.elevatorAlphaDegPerPercent * std::clamp(c.elevatorPercent, -150.0, 150.0) +
           figures_.trimAlphaDegPerPercent * std::clamp(c.trimPercent, -150.0, 150.0);
}

// Solves CommandedAlphaDeg for the elevator. The result is not clamped, so it holds the angle only
// while elevator and trim both stay within the 150 percent that the forward formula accepts.
double FlightModel::ElevatorForAlpha(double alphaDeg, double trimPercent) const {
    return (alphaDeg - figures_.neutralAlphaDeg - figures_.trimAlphaDegPerPercent * trimPercent) /
           figures_.elevatorAlphaDegPerPercent;
}

void FlightModel::PlaceOnGround(const GeoPosition& position, double elevationM, double headingDeg) {
    // Starting from a fresh state drops any speed, bank or climb left from an earlier flight.
    state_ = FlightState{};
    state_.position = position;
    state_.altitudeM = elevationM;
    state_.headingDeg = WrapDegrees(headingDeg);
    state_.onGround = true;
}

void FlightModel::PlaceInAir(const GeoPosition& position, double altitudeM, double headingDeg, double trueAirspeedMps,
                             const FlightControls& controls, const FlightEnvironment& environment) {
    state_ = FlightState{};
    state_.position = position;
    // One metre of clearance is kept because StepAir treats an altitude at or below the ground as
    // a touchdown.
    state_.altitudeM = std::max(altitudeM, environment.groundElevationM + 1.0);
    state_.headingDeg = WrapDegrees(headingDeg);
    // The lower limit keeps the dynamic pressure above zero for the division below.
    state_.trueAirspeedMps = std::clamp(trueAirspeedMps, 1.0, kMaxAirspeed);
    state_.onGround = false;
    const Air air = AirAt(state_.altitudeM, environment.deviationK);
    const double q = 0.5 * air.density * state_.trueAirspeedMps * state_.trueAirspeedMps;
    // Lift equal to weight: 200000 kg at 10000 Pa on a wing of 350 square metres needs a
    // coefficient of about 0.56.
    const double needed = controls.massKg * kGravity / (q * figures_.wingAreaM2);
    // The angle of attack of that lift coefficient, on the linear part of the curve (no deeper than the stall).
    FlightControls clean = controls;
    // With the spoilers stowed, the value at zero angle is the plain start of the lift line, which
    // the slope below can be applied to.
    clean.spoilers = 0.0;
    const double atZero = LiftCoefficient(0.0, clean);
    const double stall = StallAlphaDeg(controls.flapDeg, controls.slatDeg);
    state_.alphaDeg = std::min((needed - atZero) / figures_.clAlphaPerRad / kDeg, stall);
    // The flight path is level after the reset, so pitch and angle of attack are the same.
    state_.pitchDeg = state_.alphaDeg;
    Move(0.0);
    double windNorth, windEast;
    WindVector(environment, windNorth, windEast);
    // StepAir derives this only once a step has run, so it is filled in here for readers before
    // then. Heading 090 at 200 m/s into a 20 m/s wind from 090 gives 180 m/s east.
    state_.groundNorthMps = state_.trueAirspeedMps * std::cos(state_.headingDeg * kDeg) + windNorth;
    state_.groundEastMps = state_.trueAirspeedMps * std::sin(state_.headingDeg * kDeg) + windEast;
}

void FlightModel::Step(double seconds, const FlightControls& input, const FlightEnvironment& around) {
    // Written as a negated test so that a step that is not a number is refused along with zero and
    // negative ones.
    if (!(seconds > 0.0)) return;
    // A longer gap is cut to half a second, so after a stall of the caller the flight falls behind
    // the clock instead of taking one coarse step.
    seconds = std::min(seconds, 0.5);
    // Inputs no instrument or control can give are taken at their nearest sensible value.
    FlightControls controls = input;
    // Infinite values also become zero here, not the end of their range; the clamps that follow
    // deal with finite extremes.
    for (double* v : {&controls.elevatorPercent, &controls.trimPercent, &controls.aileronPercent, &controls.flapDeg,
                      &controls.slatDeg, &controls.gearDown, &controls.spoilers, &controls.brakeLeft,
                      &controls.brakeRight, &controls.autobrakeDecelerationMps2, &controls.thrustN})
        *v = Finite(*v, 0.0);
    controls.thrustN = std::clamp(controls.thrustN, -1e7, 1e7);
    controls.autobrakeDecelerationMps2 = std::clamp(controls.autobrakeDecelerationMps2, 0.0, 20.0);
    controls.massKg = std::clamp(Finite(controls.massKg, 1000.0), 1000.0, 1e7);
    // An empty optional stays empty, since its presence is what hands the axis to the autopilot.
    if (controls.autopilotPitchRateDegS) controls.autopilotPitchRateDegS = Finite(*controls.autopilotPitchRateDegS, 0.0);
    if (controls.autopilotBankDeg)
        controls.autopilotBankDeg = std::clamp(Finite(*controls.autopilotBankDeg, 0.0), -90.0, 90.0);
    FlightEnvironment environment = around;
    environment.windFromDeg = Finite(environment.windFromDeg, 0.0);
    environment.windMps = std::clamp(Finite(environment.windMps, 0.0), 0.0, 200.0);
    environment.deviationK = Finite(environment.deviationK, 0.0);
    environment.groundElevationM = std::clamp(Finite(environment.groundElevationM, 0.0), -500.0, 9000.0);
    const Air air = AirAt(state_.altitudeM, environment.deviationK);
    // The flag is read once, so a touchdown or lift-off inside the call changes the equations only
    // from the next step.
    if (state_.onGround)
        StepGround(seconds, controls, environment, air);
    else
        StepAir(seconds, controls, environment, air);
    Move(seconds);
    Bound(environment);
}

void FlightModel::StepAir(double seconds, const FlightControls& c, const FlightEnvironment& environment,
                          const Air& air) {
    FlightState& s = state_;
    const double mass = std::max(c.massKg, 1000.0);
    const double v = std::max(s.trueAirspeedMps, 1.0);
    const double q = 0.5 * air.density * v * v;
    const double mach = v / air.speedOfSound;
    const double cl = LiftCoefficient(s.alphaDeg, c);
    const double lift = q * figures_.wingAreaM2 * cl;
    const double drag = q * figures_.wingAreaM2 * DragCoefficient(cl, mach, c);
    const double alpha = s.alphaDeg * kDeg, bank = s.bankDeg * kDeg, gamma = s.flightPathRad;
    // The force across the flight path includes the part of thrust that a raised nose turns
    // upward.
    const double normal = lift + c.thrustN * std::sin(alpha);
    const double vDynamics = std::max(v, kMinimumDynamicsSpeed);

    // The three rates all come from the state at the start of the step and are computed before any
    // of it is overwritten. Moving an assignment up among them would mix old and new values.
    const double acceleration = (c.thrustN * std::cos(alpha) - drag) / mass - kGravity * std::sin(gamma);
    // The path holds level when the upright part of the normal force equals the weight. At 60
    // degrees of bank only half of it is upright, so twice the weight is needed.
    const double pathRate = (normal * std::cos(bank) - mass * kGravity * std::cos(gamma)) / (mass * vDynamics);
    // The floor on the cosine keeps the turn rate finite when the path is nearly vertical.
    const double turnRate = normal * std::sin(bank) / (mass * vDynamics * std::max(std::cos(gamma), 0.1));
    s.loadFactor = normal / (mass * kGravity);
    s.trueAirspeedMps = v + acceleration * seconds;
    s.flightPathRad = gamma + pathRate * seconds;
    s.headingDeg = WrapDegrees(s.headingDeg + turnRate / kDeg * seconds);

    const double gammaDeg = s.flightPathRad / kDeg;
    // Pitch is path plus angle of attack in both branches; they differ in which one is driven. The
    // autopilot moves pitch and the angle of attack is what remains: pitch 5 on a path of 2 leaves
    // 3. By hand the angle of attack follows the elevator with a lag, and pitch is the sum.
    if (c.autopilotPitchRateDegS) {
        s.pitchDeg += std::clamp(*c.autopilotPitchRateDegS, -kAutopilotPitchRateLimit, kAutopilotPitchRateLimit) * seconds;
        s.alphaDeg = s.pitchDeg - gammaDeg;
    } else {
        s.alphaDeg = Smooth(s.alphaDeg, CommandedAlphaDeg(c), figures_.alphaTimeConstantS, seconds);
        s.pitchDeg = gammaDeg + s.alphaDeg;
    }

    double rollCommand;
    // The autopilot's rate shrinks with the bank error, so it eases onto the target: 20 degrees
    // off asks for the limit of 5 degrees per second, 2 degrees off asks for 2. The manual command
    // is negated because aileron is positive to the left and bank to the right.
    if (c.autopilotBankDeg)
        rollCommand = std::clamp(kAutopilotRollGain * (*c.autopilotBankDeg - s.bankDeg), -kAutopilotRollRateLimit,
                                 kAutopilotRollRateLimit);
    else
        rollCommand = -figures_.maxRollRateDegS * std::clamp(c.aileronPercent, -100.0, 100.0) / 100.0;
    s.rollRateDegS = Smooth(s.rollRateDegS, rollCommand, figures_.rollTimeConstantS, seconds);
    s.bankDeg += s.rollRateDegS * seconds;

    double windNorth, windEast;
    WindVector(environment, windNorth, windEast);
    // Speed, path and heading are the new ones here, so the ground velocity that Move uses matches
    // the state after this step.
    const double horizontal = s.trueAirspeedMps * std::cos(s.flightPathRad);
    s.groundNorthMps = horizontal * std::cos(s.headingDeg * kDeg) + windNorth;
    s.groundEastMps = horizontal * std::sin(s.headingDeg * kDeg) + windEast;
    s.verticalSpeedMps = s.trueAirspeedMps * std::sin(s.flightPathRad);
    s.altitudeM += s.verticalSpeedMps * seconds;

    if (s.altitudeM <= environment.groundElevationM) {
        // Touchdown: the wheels take the weight, the wings come level and the aircraft rolls on along
        // its heading at the ground speed it had along it.
        s.onGround = true;
        s.altitudeM = environment.groundElevationM;
        // Projecting onto the heading drops the sideways drift, and a backward result becomes
        // zero, since StepGround rolls only forward.
        const double along =
            s.groundNorthMps * std::cos(s.headingDeg * kDeg) + s.groundEastMps * std::sin(s.headingDeg * kDeg);
        s.groundNorthMps = std::max(along, 0.0) * std::cos(s.headingDeg * kDeg);
        s.groundEastMps = std::max(along, 0.0) * std::sin(s.headingDeg * kDeg);
        // The sink rate is cleared within the same step, so a reader after Step sees zero, not the
        // rate at contact.
        s.flightPathRad = 0.0;
        s.verticalSpeedMps = 0.0;
        s.pitchDeg = std::max(s.pitchDeg, 0.0);
        s.alphaDeg = s.pitchDeg;
        s.bankDeg = 0.0;
        s.rollRateDegS = 0.0;
    }
}

void FlightModel::StepGround(double seconds, const FlightControls& c, const FlightEnvironment& environment,
                             const Air& air) {
    FlightState& s = state_;
    const double mass = std::max(c.massKg, 1000.0);
    const double headingRad = s.headingDeg * kDeg;
    double windNorth, windEast;
    WindVector(environment, windNorth, windEast);
    const double groundSpeed =
        std::max(s.groundNorthMps * std::cos(headingRad) + s.groundEastMps * std::sin(headingRad), 0.0);
    // A headwind counts as negative tailwind: standing still in 10 m/s on the nose gives an
    // airspeed of 10.
    const double tailwind = windNorth * std::cos(headingRad) + windEast * std::sin(headingRad);
    const double v = std::max(groundSpeed - tailwind, 0.0);
    const double q = 0.5 * air.density * v * v;
    const double mach = v / air.speedOfSound;

    // Rotation: the nose rises toward the angle that the elevator asks for once the elevator's moment
    // (its deflection times the dynamic pressure) overcomes the weight on the nose wheel.
    const double pull =
        c.elevatorPercent + c.trimPercent * figures_.trimAlphaDegPerPercent / figures_.elevatorAlphaDegPerPercent;
    // With figures of 3000 Pa and 50 percent, full elevator lifts the nose from 1500 Pa. Below the
    // threshold the target is zero, which also lowers the nose after landing.
    const double moment = q * pull - figures_.rotationDynamicPressurePa * figures_.rotationElevatorPercent;
    const double target = moment > 0.0 ? std::clamp(CommandedAlphaDeg(c), 0.0, figures_.tailStrikePitchDeg) : 0.0;
    const double step = figures_.rotationRateDegS * seconds;
    // The pitch moves by at most one step either way and stops exactly on the target.
    s.pitchDeg = s.pitchDeg < target ? std::min(s.pitchDeg + step, target) : std::max(s.pitchDeg - step, target);
    s.alphaDeg = s.pitchDeg;
    s.bankDeg = 0.0;
    s.rollRateDegS = 0.0;

    const double cl = LiftCoefficient(s.alphaDeg, c);
    const double lift = q * figures_.wingAreaM2 * cl;
    const double drag = q * figures_.wingAreaM2 * DragCoefficient(cl, mach, c);
    const double weight = mass * kGravity;
    const double up = lift + c.thrustN * std::sin(s.alphaDeg * kDeg);
    s.loadFactor = 1.0;
    s.trueAirspeedMps = v;

    // The path angle gained is the net upward force over mass times speed, as in StepAir. The
    // early return skips friction and leaves the altitude on the ground; the climb begins with the
    // next step.
    if (up > weight && v > kMinimumDynamicsSpeed) {
        s.onGround = false;
        s.flightPathRad = (up - weight) / (mass * v) * seconds;
        s.groundNorthMps = groundSpeed * std::cos(headingRad);
        s.groundEastMps = groundSpeed * std::sin(headingRad);
        return;
    }

    const double normal = weight - up;
    const double rolling = figures_.rollingFriction * normal;
    const double maxBraking = figures_.brakingFriction * normal;
    // The harder pressed pedal sets the braking for the whole aircraft; uneven pedals do not turn
    // it.
    double braking = maxBraking * std::clamp(std::max(c.brakeLeft, c.brakeRight), 0.0, 1.0);
    if (c.autobrakeDecelerationMps2 > 0.0) {
        // Asks the brakes only for what drag and rolling friction do not already give. For 60000
        // kg at 2 m/s² with 10000 N of thrust, 30000 N of drag and 10000 N of rolling friction,
        // that is 90000 N. Tyre friction caps it, and harder pedals win.
        const double needed = mass * c.autobrakeDecelerationMps2 + c.thrustN - drag - rolling;
        braking = std::max(braking, std::clamp(needed, 0.0, maxBraking));
    }
    // Drag is left out at rest, so wind over a parked aircraft does not count against the thrust.
    const double drive = c.thrustN - drag * (groundSpeed > 0.0 ? 1.0 : 0.0);
    double speed = groundSpeed;
    // Friction opposes motion but cannot create it. A rolling aircraft stops at zero instead of
    // being pushed backward, and a standing one moves only once thrust exceeds friction and brakes
    // together.
    if (groundSpeed > 0.0) {
        speed += (drive - rolling - braking) / mass * seconds;
        speed = std::max(speed, 0.0);
    } else if (drive > rolling + braking) {
        speed = (drive - rolling - braking) / mass * seconds;
    }
    s.groundNorthMps = speed * std::cos(headingRad);
    s.groundEastMps = speed * std::sin(headingRad);
    s.flightPathRad = 0.0;
    s.verticalSpeedMps = 0.0;
    // The wheels follow the ground elevation given for each step, up or down.
    s.altitudeM = environment.groundElevationM;
}

void FlightModel::Move(double seconds) {
    const double north = state_.groundNorthMps * seconds, east = state_.groundEastMps * seconds;
    const double metres = std::hypot(north, east);
    // No movement, or one that is not a number, leaves the position untouched.
    if (!(metres > 0.0)) return;
    GeoPosition next;
    // DestinationPoint takes nautical miles and a course in radians that grows toward the west,
    // hence the minus: moving due east passes -90 degrees.
    DestinationPoint(state_.position, next, metres / kMetresPerNm, -std::atan2(east, north));
    state_.position = next;
}

void FlightModel::Bound(const FlightEnvironment& environment) {
    FlightState& s = state_;
    s.position.latitude = std::clamp(Finite(s.position.latitude, 0.0), -89.9, 89.9);
    s.position.longitude = Finite(s.position.longitude, 0.0);
    // Longitude wraps across the date line instead of stopping there: 181 becomes 361, then 1,
    // then -179.
    if (s.position.longitude > 180.0 || s.position.longitude < -180.0)
        s.position.longitude = WrapDegrees(s.position.longitude + 180.0) - 180.0;
    const double ground = Finite(environment.groundElevationM, 0.0);
    s.altitudeM = std::clamp(Finite(s.altitudeM, ground), ground, kCeilingM);
    s.headingDeg = WrapDegrees(Finite(s.headingDeg, 0.0));
    s.bankDeg = std::clamp(Finite(s.bankDeg, 0.0), -figures_.maxBankDeg, figures_.maxBankDeg);
    s.rollRateDegS = std::clamp(Finite(s.rollRateDegS, 0.0), -60.0, 60.0);
    s.flightPathRad = std::clamp(Finite(s.flightPathRad, 0.0), -1.4, 1.4);
    // In the air pitch is path plus angle of attack; each bound keeps that sum.
    const double path = s.onGround ? 0.0 : s.flightPathRad / kDeg;
    // The angle of attack is rebuilt from pitch and path, limited, and then rebuilt again after
    // pitch is limited. With path 10, pitch 60 and a pitch limit of 45, it goes from 50 to 40,
    // pitch to 50 and then 45, and the final angle is 35.
    s.alphaDeg = std::clamp(Finite(s.pitchDeg - path, 0.0), -20.0, 40.0);
    s.pitchDeg = std::clamp(path + s.alphaDeg, -figures_.maxPitchDeg, figures_.maxPitchDeg);
    s.alphaDeg = s.pitchDeg - path;
    s.trueAirspeedMps = std::clamp(Finite(s.trueAirspeedMps, 0.0), 0.0, kMaxAirspeed);
    s.groundNorthMps = std::clamp(Finite(s.groundNorthMps, 0.0), -500.0, 500.0);
    s.groundEastMps = std::clamp(Finite(s.groundEastMps, 0.0), -500.0, 500.0);
    s.verticalSpeedMps = std::clamp(Finite(s.verticalSpeedMps, 0.0), -400.0, 400.0);
    s.loadFactor = std::clamp(Finite(s.loadFactor, 1.0), -5.0, 10.0);
}

} // namespace simhost
