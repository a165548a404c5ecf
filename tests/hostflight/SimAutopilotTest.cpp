#include "FlightFixture.h"

#include "host/flight/FlightModel.h"
#include "host/flight/SimAutopilot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace simhost;

constexpr double kDeg = 0.017453292519943295;
constexpr double kFrame = 1.0 / 18.0;

AutopilotAircraft Level(double heading, double feet) {
    AutopilotAircraft a;
    a.headingDeg = a.trackDeg = heading;
    a.indicatedAltitudeFt = feet;
    a.trueAirspeedMps = a.groundSpeedMps = 130.0;
    a.onGround = false;
    return a;
}

TEST(SimAutopilot, HeadingHoldBanksTowardTheBugWithinTheLimit) {
    struct Case {
        double heading, bug, limit, bank;
    };
    const Case cases[] = {{270, 300, 25, 25}, {270, 240, 25, -25}, {270, 275, 25, 10}, {350, 10, 25, 25},
                          {10, 350, 15, -15}, {270, 270.5, 25, 1}, {90, 300, 40, -30}};
    for (const Case& c : cases) {
        SimAutopilot autopilot;
        AutopilotSettings s;
        s.master = s.headingHold = true;
        s.headingBugDeg = c.bug;
        s.bankLimitDeg = c.limit;
        const AutopilotCommands out = autopilot.Step(s, NavGuidance{}, Level(c.heading, 5000));
        ASSERT_TRUE(out.bankDeg.has_value());
        EXPECT_NEAR(*out.bankDeg, c.bank, 1e-9) << c.heading << " to " << c.bug;
        EXPECT_NEAR(out.directorBankDeg, c.bank, 1e-9);
    }
}

// The altitude hold climbs or descends at the rate set and comes onto its target at a rate that
// shrinks with the distance left; before the capture a rate set away from the target is flown.
TEST(SimAutopilot, AltitudeHoldFliesTheSetRateAndCaptures) {
    struct Case {
        double feet, target, rate, commanded;
    };
    const Case cases[] = {{5000, 8000, 1500, 1500},  {7900, 8000, 1500, 600}, {8000, 8000, 1500, 0},
                          {9000, 8000, -2000, -2000}, {5000, 8000, 0, 1000},   {5000, 8000, -800, -800}};
    for (const Case& c : cases) {
        SimAutopilot autopilot;
        AutopilotSettings s;
        s.master = s.altitudeHold = true;
        s.altitudeTargetFt = c.target;
        s.verticalSpeedFpm = c.rate;
        AutopilotAircraft a = Level(0, c.feet);
        const AutopilotCommands out = autopilot.Step(s, NavGuidance{}, a);
        ASSERT_TRUE(out.pitchRateDegS.has_value());
        const double wantedPath = std::asin(c.commanded / 196.850394 / a.trueAirspeedMps) / kDeg;
        EXPECT_NEAR(*out.pitchRateDegS, std::clamp(0.8 * wantedPath, -1.5, 1.5), 1e-6) << c.feet << " " << c.rate;
    }
}

TEST(SimAutopilot, OnceCapturedTheHoldStaysOnItsTargetUntilANewOne) {
    SimAutopilot autopilot;
    AutopilotSettings s;
    s.master = s.altitudeHold = true;
    s.altitudeTargetFt = 8000;
    s.verticalSpeedFpm = 1500;
    autopilot.Step(s, NavGuidance{}, Level(0, 7990));
    // A few feet above the target with the climb rate still set: back down to it, not on up.
    EXPECT_LT(*autopilot.Step(s, NavGuidance{}, Level(0, 8010)).pitchRateDegS, 0.0);
    s.altitudeTargetFt = 7000;
    s.verticalSpeedFpm = 1500; // a new target: before its capture the set rate goes as it is
    EXPECT_GT(*autopilot.Step(s, NavGuidance{}, Level(0, 8010)).pitchRateDegS, 0.0);
}

TEST(SimAutopilot, WithoutTheMasterOnlyTheDirectorShowsTheCommands) {
    SimAutopilot autopilot;
    AutopilotSettings s;
    s.headingHold = true;
    s.headingBugDeg = 300;
    const AutopilotCommands out = autopilot.Step(s, NavGuidance{}, Level(270, 5000));
    EXPECT_FALSE(out.bankDeg.has_value());
    EXPECT_FALSE(out.pitchRateDegS.has_value());
    EXPECT_NEAR(out.directorBankDeg, 25.0, 1e-9);
}

// Closed loop with the flight model: a climb of 1000 ft at 1500 ft/min levels at the target without
// overshooting; a 90-degree turn never banks past the limit and rolls out on the bug.
TEST(SimAutopilot, FliesTheModelOntoItsTargets) {
    const AircraftFigures& figures = ShippedFigures();
    FlightModel model(figures);
    FlightEnvironment environment;
    FlightControls c;
    c.massKg = 190000;
    model.PlaceInAir({50, 8}, 5000 * 0.3048, 0, 140, c, environment);
    c.thrustN = 4 * 45000;
    SimAutopilot autopilot;
    AutopilotSettings s;
    s.master = s.altitudeHold = s.headingHold = true;
    s.altitudeTargetFt = 6000;
    s.verticalSpeedFpm = 1500;
    s.headingBugDeg = 90;
    double highest = 0, steepest = 0;
    for (int i = 0; i < 18 * 120; ++i) {
        const FlightState& st = model.State();
        AutopilotAircraft a;
        a.headingDeg = st.headingDeg;
        a.trackDeg = std::fmod(std::atan2(st.groundEastMps, st.groundNorthMps) / kDeg + 360.0, 360.0);
        a.pitchDeg = st.pitchDeg;
        a.bankDeg = st.bankDeg;
        a.flightPathDeg = st.flightPathRad / kDeg;
        a.indicatedAltitudeFt = IndicatedAltitudeFt(AirAt(st.altitudeM, 0).pressurePa, 1013.25);
        a.trueAirspeedMps = st.trueAirspeedMps;
        a.groundSpeedMps = std::hypot(st.groundNorthMps, st.groundEastMps);
        a.onGround = st.onGround;
        const AutopilotCommands out = autopilot.Step(s, NavGuidance{}, a);
        c.autopilotPitchRateDegS = out.pitchRateDegS;
        c.autopilotBankDeg = out.bankDeg;
        model.Step(kFrame, c, environment);
        highest = std::max(highest, a.indicatedAltitudeFt);
        steepest = std::max(steepest, std::fabs(st.bankDeg));
    }
    EXPECT_NEAR(IndicatedAltitudeFt(AirAt(model.State().altitudeM, 0).pressurePa, 1013.25), 6000, 15);
    EXPECT_LT(highest, 6030);
    EXPECT_LE(steepest, 25.0 + 0.2);
    EXPECT_NEAR(model.State().headingDeg, 90, 1.0);
    EXPECT_NEAR(model.State().bankDeg, 0, 0.5);
}

// On the glide slope the hold descends at the path's rate for the ground speed and comes back onto
// the path at a bounded rate from above or below it.
TEST(SimAutopilot, GlideSlopeHoldFollowsThePath) {
    struct Case {
        double aboveM, verticalSpeedFpm;
    };
    const double path = -130.0 * std::tan(3.0 * kDeg) * 196.850394; // about -1340 ft/min
    const Case cases[] = {{0, path}, {5, path - 0.2 * 5 * 196.85}, {-5, path + 0.2 * 5 * 196.85},
                          {-100, path + 2.5 * 196.85}, {100, path - 2.5 * 196.85}};
    for (const Case& c : cases) {
        SimAutopilot autopilot;
        AutopilotSettings s;
        s.master = s.glideSlopeHold = true;
        NavGuidance nav;
        nav.course = nav.localizer = nav.glideSlope = true;
        nav.aboveGlideSlopeM = c.aboveM;
        AutopilotAircraft a = Level(0, 2000);
        const double wantedPath = std::asin(c.verticalSpeedFpm / 196.850394 / a.trueAirspeedMps) / kDeg;
        EXPECT_NEAR(*autopilot.Step(s, nav, a).pitchRateDegS, std::clamp(0.8 * wantedPath, -1.5, 1.5), 1e-6)
            << c.aboveM;
    }
}

} // namespace
