/*
 * Tests how ThrustLeverSet turns axis, key and simulator inputs into lever percentages and zones,
 * and what follows from a zone: detent clicks, throttle events, autothrust state, alpha floor,
 * thrust lock and displayed variables. SetAll goes through the common axis and SetEngineFromSim
 * through a single engine's path, which behave differently after lift-off. The first Update
 * replaces the lever positions with the saved ones, so a test that needs both must place its
 * levers after it.
 */
#include "systems/ThrustLeverSet.h"

#include "FakeThrustPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The raw all-engine axis value that lands a little above `percent` with the initial calibration.
int AxisFor(double percent) {
    // Inverts the calibration range 190 to 32575. For 50 % the offset is 190 + 0.503 * 32385 =
    // 16480 rounded, giving the axis value 96. The extra 0.3 keeps rounding from dropping the
    // lever just under a zone border.
    return static_cast<int>(std::lround(190.0 + (percent + 0.3) / 100.0 * (32575.0 - 190.0))) - 16384;
}

class Levers : public ::testing::Test {
protected:
    FakeThrustPeers peers;
    ThrustLeverSet levers{peers};

    void SetAll(double percent) { levers.OnThrottleAxis(AxisFor(percent)); }
    void SetEngineFromSim(int engine, double percent) {
        peers.throttle[engine] = percent / 100.0;
        levers.OnEngineLeverFromSim(engine);
    }
};

TEST_F(Levers, ZoneOfLeverFollowsTheDetents) {
    // The cases sit on both sides of the borders: 3 and 4, 80 and 81, 88 and 89, 95 and 96.
    // Between 89 and 95 the ground state decides between FLX and MCT, so those values appear
    // twice.
    struct Case {
        double percent;
        bool onGround;
        int zone;
    } cases[] = {{-1, true, kZoneReverse}, {-25, true, kZoneReverse}, {0, true, kZoneIdle},
                 {3, true, kZoneIdle},     {4, true, kZoneManual},    {80, true, kZoneManual},
                 {81, true, kZoneClimb},   {88, true, kZoneClimb},    {89, true, kZoneFlex},
                 {89, false, kZoneMct},    {95, true, kZoneFlex},     {95, false, kZoneMct},
                 {96, true, kZoneToga},    {100, false, kZoneToga}};
    for (const Case& c : cases) {
        peers.onGround = c.onGround;
        EXPECT_EQ(levers.ZoneOfLever(c.percent), c.zone) << c.percent << (c.onGround ? " ground" : " air");
    }
}

TEST_F(Levers, FlexSetOnTheGroundHoldsAfterLiftOffOnlyOnTheCommonPath) {
    SetAll(90);
    EXPECT_EQ(levers.GetHighestLeverZone(), kZoneFlex);
    // Going airborne changes nothing by itself; the zone is worked out at the next lever input.
    peers.onGround = false;
    SetAll(92);
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(levers.GetLeverZone(e), kZoneFlex);
    // The single-engine path judges the lever afresh and finds MCT in the air. The other engines
    // were not touched and keep FLX.
    SetEngineFromSim(2, 92);
    EXPECT_EQ(levers.GetLeverZone(2), kZoneMct);
    EXPECT_EQ(levers.GetLeverZone(1), kZoneFlex);
}

TEST_F(Levers, KeyboardLeverSteps) {
    SetAll(0); // idle
    // The first step up from idle jumps to 5, straight into the manual zone; from there a step is
    // 1.
    levers.OnThrottleKey(0x10040);
    EXPECT_EQ(levers.GetKeyboardLever(), 5.0);
    EXPECT_EQ(levers.GetLeverZone(0), kZoneManual);
    levers.OnThrottleKey(0x10040);
    EXPECT_EQ(levers.GetKeyboardLever(), 6.0);
    // More presses than needed: the lever stops at -25, the end of its reverse travel.
    for (int i = 0; i < 10; ++i)
        levers.OnThrottleKey(0x10042);
    EXPECT_EQ(levers.GetKeyboardLever(), -25.0);
    EXPECT_EQ(levers.GetLeverZone(3), kZoneReverse);
    levers.OnThrottleKey(0x1044A);
    EXPECT_EQ(levers.GetKeyboardLever(), -25.0);
    levers.OnThrottleKey(0x1003C);
    EXPECT_EQ(levers.GetKeyboardLever(), 100.0);
    // A step up at full travel must leave the lever at 100.
    levers.OnThrottleKey(0x10049);
    EXPECT_EQ(levers.GetKeyboardLever(), 100.0);
    EXPECT_EQ(levers.GetLeverZone(0), kZoneToga);
    levers.OnThrottleKey(0x10044);
    EXPECT_EQ(levers.GetLeverZone(0), kZoneIdle);
}

TEST_F(Levers, ADetentClicksOncePerZoneChangeOfEachEngine) {
    // Causes no click because the zone does not change.
    SetAll(50); // manual: the zone it starts in
    EXPECT_EQ(peers.detents, 0);
    SetAll(85); // CL, four engines
    EXPECT_EQ(peers.detents, 4);
    // 86 is still within CL, so moving inside a zone stays silent.
    SetAll(86);
    EXPECT_EQ(peers.detents, 4);
    SetEngineFromSim(1, 100);
    EXPECT_EQ(peers.detents, 5);
}

TEST_F(Levers, ReverseLeversCommandReverseThrottle) {
    // Starts from idle, so that the five presses carry the levers into reverse.
    levers.OnThrottleKey(0x10044);
    for (int i = 0; i < 5; ++i)
        levers.OnThrottleKey(0x10042);
    ASSERT_EQ(levers.GetHighestLeverZone(), kZoneReverse);
    // Half of the full forward value 16384, with the sign reversed.
    for (int32_t event : {0x1011C, 0x1011D, 0x1011E, 0x1011F})
        EXPECT_EQ(peers.LastSent(event), -8192);
    // Three of the fractions are checked: 0.85 reports 2, 0.5 reports 1, and 0.05 still counts as
    // 0.
    peers.reverser = {0.85, 0.5, 0.05, 0.0};
    EXPECT_EQ(levers.GetReverserState(0), 2);
    EXPECT_EQ(levers.GetReverserState(1), 1);
    EXPECT_EQ(levers.GetReverserState(2), 0);
}

// A value beyond the axis range used to wrap the unsigned offset and spoil the calibration.
TEST_F(Levers, AxisCalibrationWidensAndSurvivesOutOfRangeValues) {
    // Below -16384, so adding that offset gives a negative number. It has to count as the lower
    // end and read 0 %.
    levers.OnThrottleAxis(-20000);
    EXPECT_EQ(levers.GetLeverPercent(0), 0.0);
    // Offset 32767 lies above the initial upper end of 32575, so the range widens and this becomes
    // 100 %.
    levers.OnThrottleAxis(16383);
    EXPECT_DOUBLE_EQ(levers.GetLeverPercent(0), 100.0);
    // Offset 16384 in the range 0 to 32767 is 50.0 %. Had the lower end stayed at 190 it would be
    // 49.7 %, outside the tolerance.
    levers.OnThrottleAxis(0);
    EXPECT_NEAR(levers.GetLeverPercent(0), 50.0, 0.01);
}

TEST_F(Levers, ZonesAndQueriesBeyondTheEngineCount) {
    peers.engines = 3;
    SetAll(85);
    EXPECT_EQ(levers.GetLeverZone(3), kZoneIdle);
    EXPECT_EQ(levers.GetLeverN1(3), 0.0);
    EXPECT_EQ(levers.GetLeverDetentFraction(3), 0.0);
    EXPECT_DOUBLE_EQ(levers.GetLeverDetentFraction(0), 0.8);
    // Without engines there is no highest zone, which is reported as -1, and resetting the command
    // from the levers must give 0.
    peers.engines = 0;
    EXPECT_EQ(levers.GetHighestLeverZone(), -1);
    levers.ResetCommandFromLevers();
    EXPECT_EQ(levers.GetCommandedThrottle(), 0);
}

TEST_F(Levers, ConstructionSendsItsEventsThroughTheAutoflight) {
    // The events go out in the constructor, so the armed flag must be set before it runs. The
    // fixture's levers, built with the flag clear, serve as the unarmed case.
    FakeThrustPeers armed;
    armed.autothrottleArmed = true;
    ThrustLeverSet other(armed);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {0x10144, 0}, {0x10241, 0}, {0x1023E, 0}, {0x10238, 0}};
    EXPECT_EQ(armed.sentAutoflight, expected);
    EXPECT_EQ(peers.sentAutoflight.size(), 3u); // not armed: no toggle
    EXPECT_TRUE(peers.sent.empty());
}

// The throttle and vertical speed events the levers send come back through the key-event handler;
// none of them is a lever input, so they never move the levers.
TEST_F(Levers, TheirOwnEventsAreNoLeverInputs) {
    SetAll(50);
    // SetAll has sent throttle events of its own, which would hide whether the loop below sends
    // more.
    peers.sent.clear();
    const int32_t own[] = {0x1011C, 0x1011D, 0x1011E, 0x1011F, 0x101F4, 0x10144, 0x10241, 0x1023E, 0x10238};
    for (int32_t event : own) {
        EXPECT_EQ(std::count(ThrustLeverSet::kThrottleKeyEvents.begin(), ThrustLeverSet::kThrottleKeyEvents.end(),
                             event),
                  0);
        EXPECT_EQ(std::count(ThrustLeverSet::kEngineAxisEvents.begin(), ThrustLeverSet::kEngineAxisEvents.end(),
                             event),
                  0);
        EXPECT_EQ(std::count(ThrustLeverSet::kEngineLeverEvents.begin(),
                             ThrustLeverSet::kEngineLeverEvents.end(), event),
                  0);
        EXPECT_NE(event, ThrustLeverSet::kEventThrottleAxis);
        levers.OnThrottleKey(event);
    }
    // 50 plus the 0.3 that AxisFor adds: the lever has not moved.
    EXPECT_NEAR(levers.GetLeverPercent(0), 50.3, 0.01);
    EXPECT_TRUE(peers.sent.empty());
    levers.OnEngineThrottleAxis(4, 0); // no fifth engine
    levers.OnEngineLeverFromSim(-1);
    EXPECT_TRUE(peers.sent.empty());
}

TEST_F(Levers, LeverZonesArmActivateAndDisconnectTheAutothrust) {
    SetAll(85); // CL
    SetAll(90); // FLX, engine running, flight director on
    EXPECT_EQ(peers.athrState, 1);
    // Returning to CL while armed is what activates the autothrust.
    SetAll(85);
    EXPECT_EQ(peers.athrState, 2);
    levers.OnThrottleKey(0x1003E);
    // Pulling the levers to idle disconnects without the lock.
    SetAll(0);
    EXPECT_EQ(peers.athrState, 0);
    EXPECT_EQ(peers.autoflightCalls.back(), "disconnect");
    EXPECT_EQ(levers.GetKeyboardLever(), 0.0);
}

TEST_F(Levers, SrsTurnsTheActivationIntoThrustClimb) {
    peers.verticalMode = 10;
    SetAll(85); // the arming latch starts clear; a zone below FLX sets it
    SetAll(90);
    // The same return to CL, but vertical mode 10 also makes the levers set thrust mode 3.
    SetAll(85);
    EXPECT_EQ(peers.thrustMode, 3);
    EXPECT_EQ(peers.athrState, 2);
}

TEST_F(Levers, TogaLockKeepsTheLeversFromTheAutothrust) {
    levers.TriggerAlphaFloor();
    EXPECT_EQ(levers.IsAlphaFloorActive(), 1);
    levers.EndAlphaFloor();
    ASSERT_EQ(levers.IsTogaLocked(), 1);
    // Clears what the alpha floor itself did to the state and the record, so anything found later
    // comes from the lever moves.
    peers.athrState = 0;
    peers.autoflightCalls.clear();
    // Without the lock these moves would arm and then disconnect the autothrust.
    SetAll(90);
    SetAll(0);
    EXPECT_TRUE(peers.autoflightCalls.empty());
    // The thrust stays up although the levers are now at idle.
    for (int32_t event : {0x1011C, 0x1011D, 0x1011E, 0x1011F})
        EXPECT_EQ(peers.LastSent(event), 16383);
    levers.ClearAlphaFloor();
    levers.TriggerAlphaFloor(); // disarmed
    EXPECT_EQ(levers.IsAlphaFloorActive(), 0);
}

TEST_F(Levers, NamedVariablesShowTheLeverPositions) {
    peers.engines = 4;
    SetAll(85);
    SetEngineFromSim(1, 0);
    SetEngineFromSim(2, 80.5);
    SetEngineFromSim(3, 100);
    levers.Update(); // restores the saved levers first: none saved, so all at idle
    SetAll(85);
    SetEngineFromSim(1, 0);
    SetEngineFromSim(2, 80.5);
    SetEngineFromSim(3, 100);
    levers.Update();
    EXPECT_DOUBLE_EQ(peers.Variable("QL_ThrustLever1"), 80.0);
    EXPECT_DOUBLE_EQ(peers.Variable("QL_ThrustLever2"), 20.0);
    // Manual positions use a formula: 80.5 % gives about 79.58, just short of the 80 shown for CL.
    EXPECT_NEAR(peers.Variable("QL_ThrustLever3"), 20.0 + 80.5 / 13107.0 * 100.0 * 97.0, 1e-9);
    EXPECT_DOUBLE_EQ(peers.Variable("QL_ThrustLever4"), 100.0);

    FakeThrustPeers twin;
    twin.engines = 2;
    ThrustLeverSet two(twin);
    two.Update();
    EXPECT_EQ(twin.variableIds.count("QL_LeftThrustLever"), 1u);
    EXPECT_EQ(twin.variableIds.count("QL_RightThrustLever"), 1u);
    // Two engines register the left and right names only, none of the numbered ones.
    EXPECT_EQ(twin.variableIds.size(), 2u);
}

TEST_F(Levers, TheFirstUpdateRestoresTheSavedLevers) {
    peers.saved[0] = {kZoneClimb, 85.0};
    peers.saved[1] = {42, 60.0};      // no such zone: the lever decides
    peers.saved[2] = {kZoneToga, 400.0}; // beyond the travel
    levers.Update();
    EXPECT_EQ(levers.GetLeverZone(0), kZoneClimb);
    EXPECT_EQ(levers.GetLeverZone(1), kZoneManual);
    EXPECT_EQ(levers.GetLeverPercent(2), 100.0);
    EXPECT_EQ(levers.GetLeverZone(3), kZoneIdle);
    // Restoring changes zones without the detent click.
    EXPECT_EQ(peers.detents, 0);
}

TEST_F(Levers, ThrustLocksAfterMoreThanFiveSeconds) {
    levers.Update();
    SetAll(85);
    levers.SetThrustLock(true);
    // The five seconds count from this Update, the first to see the lock requested.
    peers.time = 100.0;
    levers.Update();
    peers.time = 105.0;
    levers.Update();
    // Exactly 5 seconds is not enough: the warning is on but the thrust locks only at the later
    // 105.1.
    EXPECT_EQ(levers.IsThrustLocked(), 0);
    EXPECT_EQ(levers.IsAthrOffWarning(), 1);
    peers.time = 105.1;
    levers.Update();
    EXPECT_EQ(levers.IsThrustLocked(), 1);
    SetAll(50); // below CL: the lock ends
    levers.Update();
    EXPECT_EQ(levers.IsThrustLocked(), 0);
}

} // namespace
