/*
 * Checks hydraulic pressures, cabin pressure, ground power, zone temperatures and generator drive
 * temperatures, all of which HydraulicSystem works out once per frame from the simulator readings
 * and the panel switches. The hydraulic cases swap in a subclass that can preset a raw circuit
 * pressure; the others use the bench's own object. Many results are rates per frame or waits in
 * simulation time, so the number of frames run before a check is part of what it tests.
 */
#include "tests/systems/SystemsBench.h"

namespace {

// A hydraulic system whose circuits can start at a given pressure.
class PresetHydraulics : public HydraulicSystem {
public:
    using HydraulicSystem::SetRawCircuitPressure;
};

class Hydraulics : public SystemsBench {
protected:
    void SetUp() override {
        SystemsBench::SetUp();
        CreateObjects();
        // The bench's object is replaced, so both the global and the bench's pointer must move to
        // the new one: Frame() updates through hydraulics_ and DestroyObjects() deletes through
        // it.
        delete hydraulics_;
        preset_ = new PresetHydraulics();
        gHydraulicSystem = hydraulics_ = preset_;
        // No engine pumps unless a case turns them on.
        systems_->SetEng1GreenPumpSwitch(0);
        systems_->SetEng2BluePumpSwitch(0);
        systems_->SetEng3YellowPumpSwitch(0);
    }
    // The same object as hydraulics_, kept under its own type to reach the preset call; it is not
    // deleted here.
    PresetHydraulics* preset_ = nullptr;
};

struct CircuitCase {
    const char* name;
    bool enginePump, electricPump, power;
    double start;
    // Frame numbers count from the start of the case and must rise, because the test runs only the
    // difference between neighbours.
    std::vector<std::pair<int, double>> pressureAfterFrames;
};

class CircuitPressure : public Hydraulics, public ::testing::WithParamInterface<CircuitCase> {};

TEST_P(CircuitPressure, BuildsAndDecaysFrameByFrame) {
    const CircuitCase& c = GetParam();
    Set(token::kBatteryMaster, c.power ? 1.0 : 0.0);
    if (c.enginePump) Set(token::N2(2), 60.0); // the yellow circuit's engine 3
    systems_->SetEng3YellowPumpSwitch(c.enginePump);
    systems_->SetYellowElecPumpSwitch(c.electricPump);
    if (c.power) systems_->ToggleBatterySwitch(0); // keep the master where the case put it
    preset_->SetRawCircuitPressure(HydraulicSystem::kYellow, c.start);
    int frame = 0;
    for (auto [at, psi] : c.pressureAfterFrames) {
        // Frames 1, 24, 25 and 60 are reached by running 1, 23, 1 and 35 frames.
        Frames(at - frame);
        frame = at;
        EXPECT_EQ(preset_->GetCircuitPressure(HydraulicSystem::kYellow), psi) << "after " << at << " frames";
    }
    EXPECT_EQ(preset_->GetCircuitPressure(HydraulicSystem::kGreen), 0.0) << "the other circuits stay unpressurised";
}

// A running pump adds 100 per frame up to its own limit, 2500 for the electric pump and 3000 for
// the engine pump; a higher pressure drops to the electric limit in one frame. Without a working
// pump a loss of about 0.4 per frame fits the readings: 1000 becomes 999.6, 990.4 after 24 frames
// and 989.6 after 26, shown as 990, 990 and 980.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitPressure,
    ::testing::Values(
        CircuitCase{"electricPump", false, true, true, 0.0, {{1, 100.0}, {24, 2400.0}, {25, 2500.0}, {60, 2500.0}}},
        CircuitCase{"enginePump", true, false, false, 0.0, {{29, 2900.0}, {30, 3000.0}, {60, 3000.0}}},
        CircuitCase{"electricPumpAboveItsPressure", false, true, true, 3000.0, {{1, 2500.0}}},
        CircuitCase{"electricPumpWithoutPower", false, true, false, 1000.0, {{1, 990.0}, {24, 990.0}, {26, 980.0}}},
        CircuitCase{"decay", false, false, true, 0.5, {{1, 0.0}, {2, 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hydraulics, TheDisplayReadsPressureInStepsOfTen) {
    // Readings are rounded down, not to the nearest ten, so 2995.5 shows 2990.
    for (auto [raw, shown] : {std::pair{2995.5, 2990.0}, {3000.0, 3000.0}, {9.9, 0.0}, {10.0, 10.0}}) {
        preset_->SetRawCircuitPressure(HydraulicSystem::kBlue, raw);
        EXPECT_EQ(preset_->GetCircuitPressure(HydraulicSystem::kBlue), shown) << raw;
    }
    EXPECT_EQ(preset_->GetCircuitPressure(3), 0.0);
    EXPECT_EQ(preset_->GetCircuitCapacity(HydraulicSystem::kGreen), 14.5);
}

TEST_F(Hydraulics, ThePtuSwitchReachesTheHydraulicSystemEveryFrame) {
    systems_->SetPtuSwitch(0);
    EXPECT_EQ(preset_->GetPtuSwitch(), 0);
    // Puts the hydraulic system's copy at odds with the panel switch; the next frame must
    // overwrite it, as the panel switch is the one that counts.
    preset_->SetPtuSwitch(1);
    Frame();
    EXPECT_EQ(preset_->GetPtuSwitch(), 0);
    EXPECT_EQ(preset_->GetPtuState(), 0);
}

using Environment = SystemsBench;

struct CabinCase {
    double altitude;
    bool gearUp;
    double cabinAltitude, differentialPressure;
};

TEST_F(Environment, CabinAltitudeAndDifferentialPressure) {
    CreateObjects();
    // With the gear up the values fit altitude x 8000 / 39000 for the cabin, held at 8000, and
    // altitude x 8.2 / 39000 for the pressure, which is not held: 30000 ft gives 6153.9 and
    // 6.3077. With the gear down the cabin is at the aircraft's altitude.
    const CabinCase cases[] = {
        {5000.0, false, 5000.0, 0.0},
        {30000.0, true, 6153.9, 6.3077},
        {45000.0, true, 8000.0, 9.4615},
        {10000.0, true, 2051.3, 2.1026},
    };
    for (const CabinCase& c : cases) {
        // The rows share one object, and the last comes down from 45000 to 10000 ft, so a single
        // frame must be enough to settle without traces of the row before.
        SetAirborne(c.altitude);
        SetGear(c.gearUp ? 0.0 : 16383.0);
        Frame();
        EXPECT_NEAR(hydraulics_->GetCabinAltitude(), c.cabinAltitude, 0.05) << c.altitude << " ft";
        EXPECT_NEAR(hydraulics_->GetDifferentialPressure(), c.differentialPressure, 0.0001) << c.altitude << " ft";
    }
}

TEST_F(Environment, GroundPowerComesAMinuteAfterParkingAndGoesWithMovement) {
    CreateObjects();
    Frame();
    // The frame before lets the system see the parked aircraft; 59 s stays short of the minute and
    // the further 1.5 s passes it.
    RunFor(59.0);
    EXPECT_EQ(hydraulics_->IsGpuAvailable(), 0);
    RunFor(1.5);
    EXPECT_EQ(hydraulics_->IsGpuAvailable(), 1);

    Set(token::kParkingBrake, 0.0);
    RunFor(5.0);
    EXPECT_EQ(hydraulics_->IsGpuAvailable(), 1) << "releasing the parking brake keeps it";

    systems_->SetGpuEnergy(1);
    Set(token::kGroundSpeed, 5.0); // 1.5 m/s
    Frame();
    EXPECT_EQ(hydraulics_->IsGpuAvailable(), 0);
    EXPECT_EQ(systems_->GetGpuEnergy(), 0);
}

TEST_F(Environment, APushbackOrAnEngineStartWithdrawsGroundPower) {
    for (bool pushback : {true, false}) {
        // SetUp runs once for both rounds, and this state outlives the objects, so the second
        // round would otherwise start with what the first left behind.
        ResetEnvironmentProcessStateForTesting();
        CreateObjects();
        Frame();
        RunFor(61.0);
        ASSERT_EQ(hydraulics_->IsGpuAvailable(), 1);
        if (pushback)
            SetExpression(kPushback, 0.0);
        else
            Set(token::N1(1), 20.0);
        Frame();
        EXPECT_EQ(hydraulics_->IsGpuAvailable(), 0) << (pushback ? "pushback" : "engine start");
        // The host's state also carries over; pushback state 3 means no pushback, and without this
        // the second round would never get ground power.
        SetExpression(kPushback, 3.0);
        Set(token::N1(1), 0.0);
        DestroyObjects();
    }
}

TEST_F(Environment, ZonesFollowTheirTargetsOrTheOutsideAir) {
    CreateObjects();
    systems_->SetCockpitTempSelector(6);
    systems_->SetCabinTempSelector(0);
    // 100 frames of 0.005 move each zone by 0.5 from 24 degrees, up in the cockpit and down in the
    // cabin.
    Frames(100);
    EXPECT_NEAR(hydraulics_->GetCockpitZoneTemperature(), 24.5f, 1e-4) << "toward 30 deg C, 0.005 per frame";
    EXPECT_NEAR(hydraulics_->GetCabinZoneTemperature(), 23.5f, 1e-4) << "toward 18 deg C";

    systems_->SetHotAir1Switch(0);
    Set(token::kOutsideAir, -20.0);
    // 200 frames take 1 degree off: the cockpit goes from 24.5 to 23.5 and the third zone from 24
    // to 23. The tolerance is wider because float rounding adds up over more steps.
    Frames(200);
    EXPECT_NEAR(hydraulics_->GetCockpitZoneTemperature(), 23.5f, 1e-3);
    EXPECT_NEAR(hydraulics_->GetThirdZoneTemperature(), 23.0f, 1e-3);
}

TEST_F(Environment, IdgTemperatureLagsTheEngineAndNeverDropsBelowTheOutsideAir) {
    CreateObjects();
    Frame();
    EXPECT_EQ(hydraulics_->GetIdgTemperature(0), 15.0);
    Set(token::N2(0), 60.0);
    // Long enough to close in on the limit of 96 for this engine speed without passing it; the
    // engine left standing stays at the outside air's 15 degrees.
    Frames(1000);
    EXPECT_GT(hydraulics_->GetIdgTemperature(0), 95.0);
    EXPECT_LE(hydraulics_->GetIdgTemperature(0), 96.0);
    EXPECT_EQ(hydraulics_->GetIdgTemperature(1), 15.0);
}

} // namespace
