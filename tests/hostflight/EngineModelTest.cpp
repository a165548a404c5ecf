/*
 * Runs the engine model at sea level in standard air and checks where it settles, how fast it
 * spools and how it stops and starts. The fixture's engines begin running, and Run steps them
 * frame by frame with the same inputs for each. State carries over from one Run to the next, so
 * the order of calls within a test matters.
 */
#include "FlightFixture.h"

#include "host/flight/EngineModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace simhost;

constexpr double kFrame = 1.0 / 18.0;

class Engines : public ::testing::Test {
protected:
    Engines() { engines.SetRunning(true, 15.0); }

    // Rounding makes a duration of one kFrame exactly one step, and 40 s 720 steps. The parameters
    // put fuel before starter, while the braces below fill EngineInputs with the starter first.
    void Run(double seconds, double throttle, bool fuel = true, bool starter = false, bool fuelAvailable = true) {
        std::array<EngineInputs, kEngineCount> in;
        for (EngineInputs& e : in) e = {throttle, starter, fuel, fuelAvailable};
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) engines.Step(kFrame, in, AirAt(0, 0), 0.0);
    }

    // Must stay declared before engines, which is constructed from it.
    const AircraftFigures& figures = ShippedFigures();
    EngineModel engines{figures};
};

TEST_F(Engines, NOneSettlesWhereTheThrottlePutsIt) {
    struct Case {
        double throttle, n1;
        bool reverse;
    };
    // Idle is 20 and full throttle 100, so 0.5 gives 60; reverse goes from 20 to 70 at -0.25, so
    // -0.125 gives 45. Throttles beyond either end are held to it, as 3.0 and -9.0 show.
    const Case cases[] = {{0.0, 20.0, false}, {0.5, 60.0, false}, {1.0, 100.0, false}, {-0.25, 70.0, true},
                          {-0.125, 45.0, true}, {3.0, 100.0, false}, {-9.0, 70.0, true}};
    for (const Case& c : cases) {
        Run(40.0, c.throttle);
        for (int e = 0; e < kEngineCount; ++e) {
            EXPECT_NEAR(engines.Engine(e).n1, c.n1, 0.05) << c.throttle;
            EXPECT_EQ(engines.Engine(e).thrustN < 0.0, c.reverse) << c.throttle;
        }
        EXPECT_GT(engines.Engine(0).n2, 59.9);
    }
}

// From idle to take-off thrust in about 5 s (the certification rules' acceleration), back slower.
TEST_F(Engines, SpoolTimesMatchAJetEngine) {
    double t = 0.0;
    const double full = 4 * figures.staticThrustN;
    while (engines.TotalThrustN() < 0.95 * full && t < 30.0) {
        Run(kFrame, 1.0);
        t += kFrame;
    }
    EXPECT_GT(t, 4.0);
    EXPECT_LT(t, 8.0);
    // The loop has just stopped at 95 % thrust: 300 + 5130 = 5430 kg/h for each engine, 21720 for
    // the four.
    EXPECT_NEAR(engines.TotalFuelFlowKgH(), 4 * (300 + 0.036 * 0.95 * 150000), 100);

    t = 0.0;
    while (engines.Engine(0).n1 > 25.0 && t < 60.0) {
        Run(kFrame, 0.0);
        t += kFrame;
    }
    EXPECT_GT(t, 6.0);
    EXPECT_LT(t, 15.0);
}

TEST_F(Engines, CuttingTheFuelOrRunningDryStopsTheEngine) {
    for (bool valveOpen : {false, true}) {
        // The first pass leaves the engines stopped, so the second has to set them running again
        // before it takes the fuel away with the valve open.
        engines.SetRunning(true, 15.0);
        Run(60.0, 0.5, valveOpen, false, /*fuelAvailable=*/valveOpen ? false : true);
        for (int e = 0; e < kEngineCount; ++e) {
            EXPECT_FALSE(engines.Engine(e).lit);
            EXPECT_EQ(engines.Engine(e).n2, 0.0);
            EXPECT_EQ(engines.Engine(e).fuelFlowKgH, 0.0);
            EXPECT_LT(engines.Engine(e).thrustN, 1.0);
        }
        Run(600.0, 0.5, valveOpen, false, valveOpen ? false : true);
        EXPECT_NEAR(engines.Engine(0).egtC, 15.0, 1.0) << "the engine cools to the outside air";
    }
}

// Starter first, then fuel: the engine cranks, lights above light-off N2 and runs up to idle, where the
// throttle takes it.
TEST_F(Engines, TheStartSequenceRunsUpToIdle) {
    engines.SetRunning(false, 15.0);
    Run(10.0, 0.0, /*fuel=*/false, /*starter=*/true);
    EXPECT_NEAR(engines.Engine(0).n2, 25.0, 1e-9);
    EXPECT_FALSE(engines.Engine(0).lit);
    EXPECT_EQ(engines.Engine(0).fuelFlowKgH, 0.0);

    // A single frame of fuel with the starter still turning has to light the engine; the run-up
    // after it is made without the starter.
    Run(kFrame, 0.0, true, true);
    EXPECT_TRUE(engines.Engine(0).lit);
    Run(30.0, 0.0, true, false);
    EXPECT_DOUBLE_EQ(engines.Engine(0).n2, figures.idleN2);
    EXPECT_NEAR(engines.Engine(0).n1, figures.idleN1, 1e-3);
    EXPECT_NEAR(engines.Engine(0).egtC, 15.0 + figures.egtIdleRiseC, 5.0);
    Run(20.0, 1.0);
    EXPECT_NEAR(engines.Engine(0).n1, figures.maxN1, 0.1);
}

} // namespace
