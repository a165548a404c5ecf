/*
 * Exercises the autothrust laws of ThrustLeverSet against scripted surroundings. A test sets
 * modes, speeds and altitudes as plain fields of FakeThrustPeers, triggers the levers through
 * SetEngines, Update or Fly, and then reads back the events they sent. Fly closes the loop: it
 * turns the last throttle events into N1 and airspeed, which the next frame's law sees. The first
 * Update restores saved lever positions, so the tests that place levers call Update before
 * SetEngines.
 */
#include "systems/ThrustLeverSet.h"

#include "FakeThrustPeers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The engine index 0 to 3 is added to this id to get that engine's throttle event, so the four ids
// must stay consecutive.
constexpr int32_t kThrottle1 = 0x1011C;

class Law : public ::testing::Test {
protected:
    // Must be declared before levers, which takes a reference to it and already sends events
    // through it during construction.
    FakeThrustPeers peers;
    ThrustLeverSet levers{peers};

    void SetEngines(double percent) {
        for (int e = 0; e < 4; ++e) {
            // The handler receives only the engine index, so the position has to be in the peers,
            // as a fraction of 1, before the call.
            peers.throttle[e] = percent / 100.0;
            levers.OnEngineLeverFromSim(e);
        }
    }

    // One frame of a crude aircraft: N1 lags toward the throttle's N1 (idle 20 % .. 100 %), and the
    // airspeed grows with the thrust above what holds it level at 250 kt with 60 % N1.
    void Fly(int frames) {
        for (int f = 0; f < frames; ++f) {
            peers.time += 1.0 / 18.0;
            levers.Update();
            for (int e = 0; e < 4; ++e) {
                // An engine without an event yet, or with a negative command, counts as a closed
                // throttle.
                const double command = std::max(0, peers.LastSent(kThrottle1 + e, 0)) / 16384.0;
                peers.throttle[e] = command;
                // Closes a tenth of the gap per frame, so a steady command of 0.5 (8192 of 16384)
                // settles at 60 % N1.
                peers.n1[e] += (20.0 + 80.0 * command - peers.n1[e]) * 0.1;
            }
            // In balance the airspeed is 250 + 4 * (N1 - 60), so holding 270 kt takes 65 % N1.
            peers.airspeed += (peers.n1[0] - 60.0) * 0.02 - (peers.airspeed - 250.0) * 0.005;
        }
    }
};

TEST_F(Law, WithTheAutothrustOffManualLeversAimAtTheirPercentAndDetentsAtTheLimit) {
    levers.Update();
    SetEngines(60);
    EXPECT_EQ(levers.GetCommandedN1(), 60.0);
    Fly(400);
    EXPECT_NEAR(peers.n1[0], 60.0, 0.5);
    SetEngines(85); // CL
    Fly(400);
    EXPECT_EQ(levers.GetCommandedN1(), peers.thrustLimit);
    EXPECT_NEAR(peers.n1[2], peers.thrustLimit, 0.5);
}

TEST_F(Law, SpeedModeDrivesTheAirspeedToTheTarget) {
    levers.Update();
    SetEngines(85); // CL
    peers.athrState = 2;
    peers.thrustMode = 1;
    peers.targetSpeed = 270;
    peers.airspeed = 240.0;
    // 120 simulated seconds at 18 frames a second, long enough for the slow airspeed model to
    // settle.
    Fly(18 * 120);
    EXPECT_NEAR(peers.airspeed, 270.0, 2.0);
    EXPECT_EQ(peers.lookAhead, 4.0);
    peers.targetSpeed = 250;
    Fly(18 * 120);
    EXPECT_NEAR(peers.airspeed, 250.0, 2.0);
}

TEST_F(Law, BoundedTermsHoldTheOutput) {
    // Fixed set unbounded; variable set (the speed law's): P within 3000, integrator within 4000,
    // output moves at most 500 per run.
    const std::array<double, 14> gains = {2000, 13, 0, -1, -1, -1, -1, 2000, 13, 0, 3000, 4000, -1, 500};
    // The array holds two sets of seven values, the fixed set first.
    levers.SetFadecTuning(gains);
    levers.Update();
    peers.athrState = 2;
    peers.thrustMode = 1;
    peers.airspeed = 200.0;
    peers.targetSpeed = 300;
    SetEngines(85);
    int previous = peers.LastSent(kThrottle1);
    EXPECT_EQ(previous, 4 * 500); // one run per engine lever input
    // From 2000 at no more than 500 a frame, 7000 takes at least 10 frames, so 40 leave room to
    // reach both bounds.
    for (int f = 0; f < 40; ++f) {
        Fly(1);
        const int now = peers.LastSent(kThrottle1);
        EXPECT_LE(std::abs(now - previous), 500) << "frame " << f;
        EXPECT_LE(now, 3000 + 4000);
        previous = now;
    }
    EXPECT_EQ(previous, 7000); // both bounds reached: P 3000 + I 4000
}

TEST_F(Law, TargetsBelowIdleCutTheThrottleAndTogaCommandsFullAtOnce) {
    levers.Update();
    SetEngines(10); // manual, 10 % N1 is below idle
    EXPECT_EQ(peers.LastSent(kThrottle1), 0);
    // Forgets the zero just sent, so that the check below can only be met by new events.
    peers.sent.clear();
    SetEngines(100); // TOGA outside SRS
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(peers.LastSent(kThrottle1 + e), 16384);
}

TEST_F(Law, NoEventsWhileEveryEngineIsOffOrForAStoppedEngine) {
    levers.Update();
    peers.running[1] = false;
    peers.sent.clear();
    SetEngines(60);
    // The default of LastSent, meaning that no event went to the stopped engine.
    EXPECT_EQ(peers.LastSent(kThrottle1 + 1), -99999);
    EXPECT_NE(peers.LastSent(kThrottle1), -99999);
    peers.allEnginesOff = true;
    peers.sent.clear();
    SetEngines(70);
    EXPECT_TRUE(peers.sent.empty());
}

TEST_F(Law, RollOutUnderAutolandCutsTheThrottles) {
    levers.Update();
    SetEngines(50);
    peers.athrState = 2;
    peers.autoland = true;
    peers.landMode = 3;
    // Engine index 1 is closed already and must get no event, while the open ones are cut. This
    // has to follow SetEngines, which writes the same field.
    peers.throttle = {0.4, 0.0, 0.4, 0.4};
    peers.sent.clear();
    levers.Update();
    EXPECT_EQ(peers.LastSent(kThrottle1), 0);
    EXPECT_EQ(peers.LastSent(kThrottle1 + 1), -99999);
}

struct ClimbCase {
    double altitude;
    int minimum;
};
class MinimumClimb : public Law, public ::testing::WithParamInterface<ClimbCase> {};

// Climbing far too fast for the target: the vertical speed law falls to its minimum climb rate.
TEST_P(MinimumClimb, DependsOnTheAltitude) {
    const std::array<double, 18> keys = {8, 4, 2, 1, 375, 12, 4, 6000, 27, 10, 110, 0.5, 300, 500, 4000, 500, 4000, 0.9};
    levers.SetAutothrustTuning(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6],
                               static_cast<int>(keys[7]), keys[8], keys[9], keys[10], keys[11], keys[12],
                               static_cast<int>(keys[13]), static_cast<int>(keys[14]), static_cast<int>(keys[15]),
                               static_cast<int>(keys[16]), keys[17]);
    peers.onGround = false;
    peers.verticalMode = 8; // OP CLB
    peers.altitude = GetParam().altitude;
    // Above each tested altitude, so the target is still ahead in every case.
    peers.apAltitude = 39000;
    // 150 kt below the target, an error large enough to push the law onto its lower limit in a
    // single Update.
    peers.airspeed = 150.0;
    peers.targetSpeed = 300;
    levers.Update();
    EXPECT_EQ(peers.LastSent(0x101F4), GetParam().minimum);
    EXPECT_EQ(peers.lookAhead, 2.0);
}
INSTANTIATE_TEST_SUITE_P(Altitudes, MinimumClimb,
                         ::testing::Values(ClimbCase{10000, 500}, ClimbCase{29000, 400}, ClimbCase{30000, 300},
                                           ClimbCase{35000, 300}));

TEST_F(Law, VerticalSpeedLawAtLiftOffAndNearTheOpenDescentTarget) {
    peers.verticalMode = 8;
    peers.apAltitude = 10000;
    // Equal to the default target speed, so no speed error disturbs the expected values.
    peers.airspeed = 250.0;
    // Lets the levers see the ground state first, so the next Update is the moment of lift-off.
    levers.Update(); // on the ground
    peers.onGround = false;
    peers.verticalSpeed = 700.0;
    levers.Update();
    EXPECT_EQ(peers.LastSent(0x101F4), 1400); // twice the present, within the limits
    peers.verticalMode = 9;
    peers.opDesNearTarget = true;
    peers.altitude = 11000;
    levers.Update();
    EXPECT_EQ(peers.LastSent(0x101F4), -1000); // the construction value of VSDownMin
}

} // namespace
