#include "FlightFixture.h"

#include "host/flight/FlightModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace simhost;

constexpr double kFrame = 1.0 / 18.0;
constexpr double kDeg = 0.017453292519943295;

class Flight : public ::testing::Test {
protected:
    void Run(double seconds, const FlightControls& c, const std::function<void(double)>& each = {}) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            model.Step(kFrame, c, environment);
            if (each) each(i * kFrame);
        }
    }
    // The thrust that balances the drag of steady level flight at the present state.
    double LevelThrust(const FlightControls& c) {
        const FlightState& s = model.State();
        const Air air = AirAt(s.altitudeM, environment.deviationK);
        const double q = 0.5 * air.density * s.trueAirspeedMps * s.trueAirspeedMps;
        const double cl = model.LiftCoefficient(s.alphaDeg, c);
        return q * figures.wingAreaM2 * model.DragCoefficient(cl, s.trueAirspeedMps / air.speedOfSound, c) /
               std::cos(s.alphaDeg * kDeg);
    }
    bool AllFinite() const {
        const FlightState& s = model.State();
        for (double v : {s.position.latitude, s.position.longitude, s.altitudeM, s.headingDeg, s.pitchDeg, s.bankDeg,
                         s.rollRateDegS, s.alphaDeg, s.trueAirspeedMps, s.flightPathRad, s.groundNorthMps,
                         s.groundEastMps, s.verticalSpeedMps, s.loadFactor})
            if (!std::isfinite(v)) return false;
        return std::fabs(s.position.latitude) <= 90.0 && std::fabs(s.position.longitude) <= 180.0;
    }

    const AircraftFigures& figures = ShippedFigures();
    FlightModel model{figures};
    FlightEnvironment environment;
};

// Placed in level flight and given the thrust that balances its drag, the aircraft stays level at
// its speed: placement, lift and drag agree (at a high angle of attack the thrust's own lift makes a
// slow climb).
TEST_F(Flight, PlacedTrimmedItFliesLevel) {
    struct Case {
        double feet, knots, flaps, slats, gear;
    };
    const Case cases[] = {{5000, 250, 0, 0, 0}, {35000, 460, 0, 0, 0}, {3000, 150, 35, 27, 1}};
    for (const Case& k : cases) {
        FlightControls c;
        c.massKg = 190000;
        c.flapDeg = k.flaps;
        c.slatDeg = k.slats;
        c.gearDown = k.gear;
        const Air air = AirAt(k.feet * 0.3048, 0.0);
        model.PlaceInAir({50, 8}, k.feet * 0.3048, 270, TrueFromCalibrated(k.knots * kKnotsToMps, air), c, environment);
        c.elevatorPercent = model.ElevatorForAlpha(model.State().alphaDeg, 0.0);
        c.thrustN = LevelThrust(c);
        EXPECT_LT(model.State().alphaDeg, model.StallAlphaDeg(k.flaps, k.slats)) << k.feet;
        const double speed = model.State().trueAirspeedMps;
        Run(10.0, c);
        EXPECT_NEAR(model.State().verticalSpeedMps * 196.85, 0.0, 200.0) << k.feet;
        EXPECT_NEAR(model.State().trueAirspeedMps, speed, 1.0) << k.feet;
        EXPECT_NEAR(model.State().loadFactor, 1.0, 0.01);
    }
}

// A take-off roll: full thrust, flaps 10 and slats 18, the stick pulled at 150 kt; the nose rises no
// further than the tail allows while the wheels are down, and the aircraft lifts off in the speed
// range such aircraft fly.
TEST_F(Flight, TakeOffRollRotationAndLiftOff) {
    model.PlaceOnGround({50, 8}, 100.0, 90.0);
    environment.groundElevationM = 100.0;
    FlightControls c;
    c.massKg = 200000;
    c.flapDeg = 10;
    c.slatDeg = 18;
    c.thrustN = 4 * 140000;
    double liftOffKnots = 0, maxGroundPitch = 0, rollMetres = 0;
    for (int i = 0; i < 18 * 90 && model.State().onGround; ++i) {
        const double knots = model.State().trueAirspeedMps / kKnotsToMps;
        if (knots > 150) c.elevatorPercent = 60;
        model.Step(kFrame, c, environment);
        maxGroundPitch = std::max(maxGroundPitch, model.State().pitchDeg);
        rollMetres += std::hypot(model.State().groundNorthMps, model.State().groundEastMps) * kFrame;
        liftOffKnots = knots;
    }
    ASSERT_FALSE(model.State().onGround);
    EXPECT_GT(liftOffKnots, 150);
    EXPECT_LT(liftOffKnots, 175);
    EXPECT_LE(maxGroundPitch, figures.tailStrikePitchDeg);
    EXPECT_GT(rollMetres, 1200);
    EXPECT_LT(rollMetres, 2800);
    Run(20.0, c);
    EXPECT_GT(model.State().altitudeM, 130.0) << "climbing away";
}

TEST_F(Flight, BrakesAndAutobrakeStopTheRoll) {
    struct Case {
        double brakes, autobrake, low, high; // stopping distance from 120 kt, metres
    };
    // Brakes alone: v^2 / (2 mu g) with the rolling friction and the drag; the autobrake settings
    // their deceleration.
    const Case cases[] = {{1.0, 0.0, 420, 600}, {0.0, 1.7, 1000, 1300}, {0.0, 3.0, 570, 760}, {0.5, 6.0, 420, 600}};
    for (const Case& k : cases) {
        model.PlaceOnGround({50, 8}, 0.0, 0.0);
        model.State().groundNorthMps = 120 * kKnotsToMps;
        FlightControls c;
        c.massKg = 180000;
        c.thrustN = 4 * 3000;
        c.brakeLeft = c.brakeRight = k.brakes;
        c.autobrakeDecelerationMps2 = k.autobrake;
        const double startLatitude = model.State().position.latitude;
        Run(120.0, c);
        const double metres = (model.State().position.latitude - startLatitude) * 111120.0;
        EXPECT_EQ(model.State().groundNorthMps, 0.0) << k.autobrake;
        EXPECT_GT(metres, k.low) << k.brakes << " " << k.autobrake;
        EXPECT_LT(metres, k.high) << k.brakes << " " << k.autobrake;
    }
}

// A coordinated turn at the autopilot's bank: the heading changes at g tan(bank) / V.
TEST_F(Flight, AutopilotBankTurnsAtTheCoordinatedRate) {
    FlightControls c;
    c.massKg = 190000;
    model.PlaceInAir({50, 8}, 3000, 0, 130, c, environment);
    c.thrustN = LevelThrust(c);
    c.autopilotBankDeg = 25.0;
    c.autopilotPitchRateDegS = 0.0;
    Run(15.0, c);
    EXPECT_NEAR(model.State().bankDeg, 25.0, 0.1);
    const double before = model.State().headingDeg;
    Run(5.0, c);
    const double rate = (model.State().headingDeg - before) / 5.0;
    EXPECT_NEAR(rate, 9.80665 * std::tan(25 * kDeg) / model.State().trueAirspeedMps / kDeg, 0.1);
}

// With a wind from the left the track lies right of the heading by the drift its speed gives.
TEST_F(Flight, TheWindDriftsTheTrack) {
    environment.windFromDeg = 270;
    environment.windMps = 40 * kKnotsToMps;
    FlightControls c;
    c.massKg = 190000;
    model.PlaceInAir({50, 8}, 3000, 0, 250 * kKnotsToMps, c, environment);
    c.elevatorPercent = model.ElevatorForAlpha(model.State().alphaDeg, 0.0);
    c.thrustN = LevelThrust(c);
    Run(5.0, c);
    const FlightState& s = model.State();
    EXPECT_NEAR(std::atan2(s.groundEastMps, s.groundNorthMps) / kDeg, std::atan(40.0 / 250.0) / kDeg, 0.3);
    EXPECT_NEAR(s.headingDeg, 0.0, 0.01);
}

// Every state stays a finite number, and on the sphere, whatever the inputs and however long they
// last.
TEST_F(Flight, ExtremeInputsOverLongRunsKeepEveryStateFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(FlightControls&, FlightEnvironment&)> set;
    };
    const Case cases[] = {
        {"full pull at full thrust", [](FlightControls& c, FlightEnvironment&) {
             c.elevatorPercent = 100;
             c.thrustN = 4 * 150000;
         }},
        {"full push at idle", [](FlightControls& c, FlightEnvironment&) { c.elevatorPercent = -100; }},
        {"full aileron and spoilers", [](FlightControls& c, FlightEnvironment&) {
             c.aileronPercent = -100;
             c.spoilers = 1;
         }},
        {"no thrust, gear and flaps out, nose up", [](FlightControls& c, FlightEnvironment&) {
             c.elevatorPercent = 150;
             c.flapDeg = 60;
             c.gearDown = 1;
         }},
        {"values no instrument gives", [&](FlightControls& c, FlightEnvironment& e) {
             c.elevatorPercent = nan;
             c.aileronPercent = inf;
             c.thrustN = -inf;
             c.massKg = 0;
             c.flapDeg = nan;
             e.windMps = 1e9;
             e.windFromDeg = nan;
             e.deviationK = inf;
         }},
        {"autopilot commanding the impossible", [&](FlightControls& c, FlightEnvironment&) {
             c.autopilotPitchRateDegS = 1e9;
             c.autopilotBankDeg = -1e9;
             c.thrustN = 1e12;
         }},
    };
    for (const Case& k : cases) {
        environment = FlightEnvironment{};
        FlightControls c;
        c.massKg = 200000;
        model.PlaceInAir({89.5, 179.9}, 10000, 45, 200, c, environment);
        k.set(c, environment);
        int bad = 0;
        Run(1800.0, c, [&](double) { bad += !AllFinite(); });
        EXPECT_EQ(bad, 0) << k.name;
        EXPECT_GE(model.State().altitudeM, environment.groundElevationM) << k.name;
    }
}

} // namespace
