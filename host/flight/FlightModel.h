// The aircraft's flight as a point mass with a first-order attitude response: lift, drag and thrust
// with flaps, slats, gear and spoilers; the angle of attack following the elevator and trim (or the
// pitch that the simulator's autopilot commands), the roll rate following the ailerons (or the
// autopilot's bank); coordinated turns; the ground roll with brakes and autobrake, rotation, lift-off
// and touchdown; position moved over the sphere.
//
// Angles here are physical: pitch nose up, bank right wing down, headings and tracks true. Every state
// is bounded each step, so that no input, however extreme or long, makes it infinite or not a number.
#pragma once

#include "core/Geodesy.h"
#include "host/flight/AircraftFigures.h"
#include "host/flight/Atmosphere.h"

#include <optional>

namespace simhost {

struct FlightState {
    GeoPosition position{45.0, 5.0};
    double altitudeM = 0.0;        // of the wheels, above sea level
    double headingDeg = 90.0;      // true
    double pitchDeg = 0.0;         // nose up
    double bankDeg = 0.0;          // right wing down
    double rollRateDegS = 0.0;
    double alphaDeg = 0.0;         // angle of attack
    double trueAirspeedMps = 0.0;  // along the flight path, through the air
    double flightPathRad = 0.0;    // climb angle through the air
    double groundNorthMps = 0.0, groundEastMps = 0.0; // velocity over the ground
    double verticalSpeedMps = 0.0;
    double loadFactor = 1.0;       // g, normal to the flight path
    bool onGround = true;
};

struct FlightControls {
    double elevatorPercent = 0.0; // nose up positive
    double trimPercent = 0.0;     // nose up positive
    double aileronPercent = 0.0;  // roll left positive
    std::optional<double> autopilotPitchRateDegS; // the autopilot flies pitch
    std::optional<double> autopilotBankDeg;       // the autopilot flies roll to this bank
    double flapDeg = 0.0, slatDeg = 0.0;
    double gearDown = 1.0;    // 0 up .. 1 down and locked
    double spoilers = 0.0;    // 0 .. 1
    double brakeLeft = 0.0, brakeRight = 0.0; // 0 .. 1
    double autobrakeDecelerationMps2 = 0.0;   // 0: autobrake not braking
    double thrustN = 0.0;
    double massKg = 200000.0;
};

struct FlightEnvironment {
    double windFromDeg = 0.0; // true
    double windMps = 0.0;
    double deviationK = 0.0;  // temperature off the standard atmosphere
    double groundElevationM = 0.0;
};

class FlightModel {
public:
    explicit FlightModel(const AircraftFigures& figures) : figures_(figures) {}

    FlightState& State() { return state_; }
    const FlightState& State() const { return state_; }

    // On the ground at a position, at rest, heading `headingDeg` true.
    void PlaceOnGround(const GeoPosition& position, double elevationM, double headingDeg);
    // In the air, wings level, flying level at a true airspeed; angle of attack and pitch trimmed for
    // level flight at the mass and configuration given.
    void PlaceInAir(const GeoPosition& position, double altitudeM, double headingDeg, double trueAirspeedMps,
                    const FlightControls& controls, const FlightEnvironment& environment);

    void Step(double seconds, const FlightControls& controls, const FlightEnvironment& environment);

    // The angle of attack at which the wing stalls in a configuration, degrees.
    double StallAlphaDeg(double flapDeg, double slatDeg) const;
    // The elevator (percent, nose up positive) that holds an angle of attack in the air.
    double ElevatorForAlpha(double alphaDeg, double trimPercent) const;
    // Lift coefficient at an angle of attack in a configuration, spoilers included.
    double LiftCoefficient(double alphaDeg, const FlightControls& controls) const;
    double DragCoefficient(double lift, double mach, const FlightControls& controls) const;

private:
    void StepAir(double seconds, const FlightControls& controls, const FlightEnvironment& environment, const Air& air);
    void StepGround(double seconds, const FlightControls& controls, const FlightEnvironment& environment,
                    const Air& air);
    void Move(double seconds);
    void Bound(const FlightEnvironment& environment);
    double CommandedAlphaDeg(const FlightControls& controls) const;

    const AircraftFigures& figures_;
    FlightState state_;
};

} // namespace simhost
