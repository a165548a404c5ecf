/*
 * Checks that the panel switches and automatic functions bring strobes, probe heat, autobrake and
 * cabin signs into line with the simulator, and that they send no more events than needed. Each
 * case sets the simulator state, runs frames and counts key events, chimes or flags. Counting
 * matters as much as the final state, since an event repeated every frame would leave the same
 * state behind.
 */
#include "tests/systems/SystemsBench.h"

namespace {

using SwitchSync = SystemsBench;

TEST_F(SwitchSync, AutomaticStrobesFollowLiftOffAndTouchdown) {
    Set(token::kBatteryMaster, 1.0);
    CreateObjects();
    systems_->SetStrobeLightSwitch(1);
    Frame();
    EXPECT_EQ(KeyCount(AircraftSystems::kEventStrobesOn) + KeyCount(AircraftSystems::kEventStrobesOff), 0)
        << "on the ground with the strobes off the simulator already matches";

    SetAirborne(500.0);
    Frame();
    EXPECT_EQ(KeyCount(AircraftSystems::kEventStrobesOn), 1);
    // This is not the state of the light: it is 1 in the frame that sends the event and 0 again
    // later, while the strobes stay on.
    EXPECT_EQ(systems_->IsStrobeLightOn(), 1);
    Frames(3);
    EXPECT_EQ(KeyCount(AircraftSystems::kEventStrobesOn), 1);
    EXPECT_EQ(systems_->IsStrobeLightOn(), 0);

    Set(token::kOnGround, 1.0);
    Frame();
    EXPECT_EQ(KeyCount(AircraftSystems::kEventStrobesOff), 1);
    EXPECT_EQ(Get(token::kStrobes), 0.0);
}

struct ProbeCase {
    const char* name;
    int switchOn;
    bool airborne;
    bool heatOn;
    int32_t expected; // 0 none
};

class ProbeHeat : public SystemsBench, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeHeat, FollowsTheSwitchOnTheGroundAndIsAutomaticInFlight) {
    const ProbeCase& c = GetParam();
    // Heat and flight state go in before CreateObjects() so that its first reading already holds
    // them; the switch starts off and is toggled only where the case wants it on.
    Set(token::kProbeHeat, c.heatOn ? 1.0 : 0.0);
    if (c.airborne) SetAirborne(5000.0);
    CreateObjects();
    if (c.switchOn) systems_->ToggleProbeWindowHeat();
    Frame();
    const int on = KeyCount(AircraftSystems::kEventProbeHeatOn);
    const int off = KeyCount(AircraftSystems::kEventProbeHeatOff);
    // Both counts are checked, so a case also fails when the opposite event is sent.
    EXPECT_EQ(on, c.expected == AircraftSystems::kEventProbeHeatOn ? 1 : 0);
    EXPECT_EQ(off, c.expected == AircraftSystems::kEventProbeHeatOff ? 1 : 0);
}

// In the air heat is wanted even with the switch off; an event is sent only when the simulator's
// state differs from what is wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeHeat,
    ::testing::Values(ProbeCase{"onGroundSwitchOn", 1, false, false, AircraftSystems::kEventProbeHeatOn},
                      ProbeCase{"onGroundSwitchOnHeated", 1, false, true, 0},
                      ProbeCase{"onGroundSwitchOff", 0, false, true, AircraftSystems::kEventProbeHeatOff},
                      ProbeCase{"onGroundBothOff", 0, false, false, 0},
                      ProbeCase{"airborneSwitchOff", 0, true, false, AircraftSystems::kEventProbeHeatOn},
                      ProbeCase{"airborneHeated", 0, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class AutobrakeDisarm : public SystemsBench {
protected:
    void TakeOff() {
        Set(token::kAutobrake, 3);
        CreateObjects();
        // Without this ground frame nothing would be armed, and the autobrake would stay at 3 in
        // flight.
        Frame(); // on the ground: the disarm is armed
        SetAirborne(1000.0);
        SetGear(0.0);
    }
};

TEST_F(AutobrakeDisarm, StepsToOffOnlyAfterTheGearHasBeenUpForTenSeconds) {
    TakeOff();
    RunFor(10.0);
    EXPECT_EQ(Get(token::kAutobrake), 3.0);
    // RunFor rounds to whole frames of 1/18 s: 180 for the ten seconds above and 4 more here, just
    // enough to pass the limit.
    RunFor(0.2);
    EXPECT_EQ(Get(token::kAutobrake), 1.0);
    // Each event lowers the setting by one, so going from 3 to 1, which is off, takes two.
    EXPECT_EQ(KeyCount(SimData::kEventAutobrakeDown), 2);
    RunFor(20.0);
    EXPECT_EQ(KeyCount(SimData::kEventAutobrakeDown), 2) << "the latch is spent until the next ground contact";
}

TEST_F(AutobrakeDisarm, LoweringTheGearRestartsTheWait) {
    TakeOff();
    RunFor(9.0);
    SetGear(16383.0);
    Frame();
    SetGear(0.0);
    // The gear has now been up for 18 s in all, but a single frame with it down split that into
    // two waits of 9 s, neither long enough.
    RunFor(9.0);
    EXPECT_EQ(Get(token::kAutobrake), 3.0);
    RunFor(1.5);
    EXPECT_EQ(Get(token::kAutobrake), 1.0);
}

TEST_F(SwitchSync, AutomaticSeatBeltsFromTaxiToTenThousandFeet) {
    Set(token::kBatteryMaster, 1.0);
    CreateObjects();
    systems_->SetSeatBeltSign(1);
    Frame();
    EXPECT_EQ(SimData::GetCabinFlagA(), 0) << "parked";

    Set(token::kGroundSpeed, 3.0); // about 1.8 kt
    Frame();
    EXPECT_EQ(SimData::GetCabinFlagA(), 1);
    EXPECT_EQ(sounds_->Count("Signs"), 1);

    // The altitudes run in sequence on one object. 10000.5 ft still counts as ten thousand, which
    // fits a comparison in whole feet, and the sign goes out at 10001.
    for (auto [altitude, lit] : {std::pair{5000.0, 1}, {10000.0, 1}, {10000.5, 1}, {10001.0, 0}, {12000.0, 0}}) {
        SetAirborne(altitude);
        Frame();
        EXPECT_EQ(SimData::GetCabinFlagA(), lit) << altitude << " ft";
    }
    // One for the sign coming on at taxi and one for it going out at 10001 ft; the rows that
    // change nothing stay silent.
    EXPECT_EQ(sounds_->Count("Signs"), 2) << "one chime for each change";
}

TEST_F(SwitchSync, CabinSignsChimeOnlyWithPower) {
    CreateObjects();
    systems_->SetNoSmokingSign(2);
    Frame();
    // The flag follows the sign switch even without power; only the chime needs it.
    EXPECT_EQ(SimData::GetCabinFlagB(), 1);
    EXPECT_EQ(sounds_->Count("Signs"), 0);
}

} // namespace
