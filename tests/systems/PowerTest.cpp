/*
 * Checks which sources give the aircraft power, which AC buses each one feeds, and how the panel
 * lighting, the battery master and the battery voltages follow. Control runs both ways: the
 * systems read simulator tokens, and send key events when the simulator disagrees with the panel
 * switches. Such an event changes the host's state at once but is seen only by the next frame's
 * reading, which is why many cases run a second frame before they check. Tokens that decide the
 * starting switch positions are set before CreateObjects().
 */
#include "tests/systems/SystemsBench.h"

namespace {

using Power = SystemsBench;

// Night, panel lights on: the panel is lit exactly while there is power.
void NightWithPanelLights(simhost::Host& host) {
    host.State().SetExpression(kTimeOfDay, 3.0);
    host.State().SetToken(token::kPanelLights, 1.0);
}

TEST_F(Power, ColdAndDarkHasNoPowerAndSwitchesThePanelLightsOff) {
    NightWithPanelLights(host_);
    CreateObjects();
    Frame();
    EXPECT_FALSE(IsPowerAvailable());
    EXPECT_EQ(KeyCount(AircraftSystems::kEventPanelLightsOff), 1);
    EXPECT_EQ(gSharedCockpitBlock.PanelLit, 0);
    EXPECT_EQ(Get(token::kPanelLights), 0.0) << "the host takes the event before the next reading";

    // This reading finds the lights already off; an event sent again here would mean the systems
    // repeat it every frame.
    Frame();
    EXPECT_EQ(KeyCount(AircraftSystems::kEventPanelLightsOff), 1) << "lights already off: nothing more is sent";
    for (bool bus : {systems_->IsAcBus1Powered(), systems_->IsAcBus2Powered(), systems_->IsAcBus3Powered(),
                     systems_->IsAcBus4Powered()})
        EXPECT_FALSE(bus);
}

TEST_F(Power, TheLightsOnTestAnswersFalseBeforeTheObjectExists) {
    Set(token::kBatteryMaster, 1.0);
    // The battery alone would be enough, so the false answer comes from the missing object. After
    // CreateObjects() the answer is true without a frame, from the reading taken there.
    EXPECT_FALSE(IsPowerAvailable());
    CreateObjects();
    EXPECT_TRUE(IsPowerAvailable());
}

// Each source on its own, one frame after it was switched on.
struct SourceCase {
    const char* name;
    bool battery, extA, extB;
    bool powered;
    std::array<bool, 4> buses;
};

class PowerSources : public SystemsBench, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PowerSources, PowerBusesAndPanelLighting) {
    const SourceCase& c = GetParam();
    // The battery has to be in place before the objects are built, while the external power
    // switches belong to the object and can only be set afterwards.
    Set(token::kBatteryMaster, c.battery ? 1.0 : 0.0);
    CreateObjects();
    NightWithPanelLights(host_);
    systems_->SetExtPowerASwitch(c.extA);
    systems_->SetExtPowerBSwitch(c.extB);
    Frame();
    EXPECT_EQ(IsPowerAvailable(), c.powered);
    // Either external switch alone marks ground power as in use; the battery does not.
    EXPECT_EQ(systems_->GetGpuEnergy(), c.extA || c.extB ? 1 : 0);
    EXPECT_EQ(gSharedCockpitBlock.PanelLit, c.powered ? 1 : 0);
    const std::array<bool, 4> buses{systems_->IsAcBus1Powered(), systems_->IsAcBus2Powered(),
                                    systems_->IsAcBus3Powered(), systems_->IsAcBus4Powered()};
    EXPECT_EQ(buses, c.buses);
}

// External A feeds buses 3 and 4, external B buses 1 and 2. The battery lights the panel and
// counts as power, yet feeds no AC bus.
INSTANTIATE_TEST_SUITE_P(
    Sources, PowerSources,
    ::testing::Values(SourceCase{"none", false, false, false, false, {false, false, false, false}},
                      SourceCase{"battery", true, false, false, true, {false, false, false, false}},
                      SourceCase{"externalA", false, true, false, true, {false, false, true, true}},
                      SourceCase{"externalB", false, false, true, true, {true, true, false, false}},
                      SourceCase{"bothExternal", false, true, true, true, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Power, DayLightAndTheFloodLightDecideTheLightingWords) {
    Set(token::kBatteryMaster, 1.0);
    CreateObjects();
    Set(token::kPanelLights, 1.0);
    Frame();
    EXPECT_EQ(gSharedCockpitBlock.PanelLit, 0) << "by day the panel is not lit";

    // Time of day 2 counts as dark too, like the 3 used for night above.
    SetExpression(kTimeOfDay, 2.0);
    Frame();
    EXPECT_EQ(gSharedCockpitBlock.PanelLit, 1);
    EXPECT_EQ(gSharedCockpitBlock.PanelFlooded, 0);

    systems_->ToggleFloodLight();
    // The toggle writes the panel variable at once, whereas the shared block's word changes only
    // with the next frame.
    EXPECT_EQ(host_.State().GetVariable(host_.State().CheckVariable("QL_FloodLight")), 1.0);
    Frame();
    EXPECT_EQ(gSharedCockpitBlock.PanelFlooded, 1);

    // Battery off: the master toggles, the lights go off with the power and the words follow.
    systems_->ToggleBatterySwitch(0);
    systems_->ToggleBatterySwitch(1);
    Frame();
    EXPECT_EQ(Get(token::kBatteryMaster), 0.0);
    // The frame before sent the master toggle while still working on the old reading; only this
    // one sees the battery gone. The flood light switch was left on, so its word shows that
    // flooding also needs power.
    Frame();
    EXPECT_FALSE(IsPowerAvailable());
    EXPECT_EQ(gSharedCockpitBlock.PanelLit, 0);
    EXPECT_EQ(gSharedCockpitBlock.PanelFlooded, 0);
}

TEST_F(Power, AnEngineGeneratorPowersTheAircraftOnceItsLevelPassesThirteen) {
    CreateObjects();
    // The battery master is off here, so the engine is the only source and the power can come from
    // nothing else.
    RunEngine(0);
    // The generator level climbs by one per reading; the power comes with the fourteenth.
    for (int frame = 1; frame <= 14; ++frame) {
        Frame();
        EXPECT_EQ(IsPowerAvailable(), frame == 14) << "frame " << frame;
    }
    EXPECT_TRUE(systems_->IsAcBus1Powered());
    EXPECT_TRUE(systems_->IsAcBus2Powered()) << "engine 1 feeds bus 2 while engine 2 gives nothing";
    EXPECT_FALSE(systems_->IsAcBus3Powered());
}

struct BusCase {
    const char* name;
    // Code 2 differs from 1 only in the generator switch: RunEngine still gives the engine its
    // speed and the generator its 28 V, so a dead bus is due to the switch.
    std::array<int, 4> engines; // 0 stopped, 1 running with its generator, 2 running, generator off
    std::array<bool, 4> buses;
};

class AcBuses : public SystemsBench, public ::testing::WithParamInterface<BusCase> {};

TEST_P(AcBuses, EnginesFeedTheirSide) {
    CreateObjects();
    for (int e = 0; e < 4; ++e)
        if (GetParam().engines[e] != 0) RunEngine(e, GetParam().engines[e] == 1);
    // One frame is enough for the buses, although IsPowerAvailable() waits until the generator
    // level has passed thirteen.
    Frame();
    const std::array<bool, 4> buses{systems_->IsAcBus1Powered(), systems_->IsAcBus2Powered(),
                                    systems_->IsAcBus3Powered(), systems_->IsAcBus4Powered()};
    EXPECT_EQ(buses, GetParam().buses);
}

// Engines 1 and 2 each feed both buses of their side and engine 4 feeds the other two, so the
// outer pair together powers all four.
INSTANTIATE_TEST_SUITE_P(Engines, AcBuses,
                         ::testing::Values(BusCase{"engine1", {1, 0, 0, 0}, {true, true, false, false}},
                                           BusCase{"engine2", {0, 1, 0, 0}, {true, true, false, false}},
                                           BusCase{"engine4", {0, 0, 0, 1}, {false, false, true, true}},
                                           BusCase{"generatorOff", {2, 0, 0, 0}, {false, false, false, false}},
                                           BusCase{"outerPair", {1, 0, 0, 1}, {true, true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Power, TheApuGeneratorPowersAllFourBuses) {
    // Needed only to start the APU; the batteries are switched off afterwards to leave its
    // generator as the single source.
    Set(token::kBatteryMaster, 1.0);
    CreateObjects();
    StartApu();
    systems_->ToggleBatterySwitch(0);
    systems_->ToggleBatterySwitch(1);
    // The first frame sends the toggle and the second reads the master as off.
    Frames(2);
    ASSERT_EQ(Get(token::kBatteryMaster), 0.0);
    EXPECT_TRUE(IsPowerAvailable());
    // The generator was never switched on in this case, so its switch must be on from the start.
    EXPECT_TRUE(systems_->IsAcBus1Powered() && systems_->IsAcBus2Powered() && systems_->IsAcBus3Powered() &&
                systems_->IsAcBus4Powered());

    apu_->SetGenerator(0);
    Frame();
    EXPECT_FALSE(IsPowerAvailable());
    EXPECT_FALSE(systems_->IsAcBus1Powered());
}

TEST_F(Power, TheBatteryMasterFollowsTheSwitchesWithOneToggle) {
    CreateObjects();
    systems_->ToggleBatterySwitch(0);
    Frame();
    EXPECT_EQ(KeyCount(AircraftSystems::kEventBatteryMaster), 1);
    // The flag is set only in the frame that sends the toggle and is clear again once the reading
    // matches the switch.
    EXPECT_EQ(systems_->GetBusSyncFlag(), 1);
    Frames(5);
    EXPECT_EQ(KeyCount(AircraftSystems::kEventBatteryMaster), 1);
    EXPECT_EQ(systems_->GetBusSyncFlag(), 0);
    EXPECT_EQ(Get(token::kBatteryMaster), 1.0);
}

TEST_F(Power, ABatteryMasterReadingThatLagsAFrameIsNotToggledBack) {
    // The key event is a toggle, not a set: a second one sent on a stale reading would switch the
    // master off again. Here frame 1 sends it, frame 2 still reads off and must hold back, and
    // frame 3 reads on.
    LagToggle(AircraftSystems::kEventBatteryMaster, token::kBatteryMaster);
    CreateObjects();
    systems_->ToggleBatterySwitch(0);
    systems_->ToggleBatterySwitch(1);
    Frames(10);
    EXPECT_EQ(KeyCount(AircraftSystems::kEventBatteryMaster), 1);
    EXPECT_EQ(Get(token::kBatteryMaster), 1.0);
    EXPECT_TRUE(IsPowerAvailable());
}

TEST_F(Power, ASimulatorThatNeverTakesTheToggleIsAskedAgainAfterAFewFrames) {
    // An effect that does nothing leaves the token unchanged, as if the simulator had ignored the
    // key.
    host_.Effects().Add(AircraftSystems::kEventBatteryMaster, [](simhost::Host&, uint32_t) {});
    CreateObjects();
    systems_->ToggleBatterySwitch(0);
    // The first frame sends the toggle, the wait frames pass without another, and the last of them
    // sends the second.
    Frames(AircraftSystems::kBatteryMasterWaitFrames + 1);
    EXPECT_EQ(KeyCount(AircraftSystems::kEventBatteryMaster), 2);
}

TEST_F(Power, BatteryStatusNeedsTenVolts) {
    Set(token::kBatteryMaster, 1.0);
    CreateObjects();
    // Ten volts itself counts as good, so the limit is checked from both sides.
    for (double volts : {9.9, 10.0}) {
        Set(token::kVoltage, volts);
        Frame();
        EXPECT_EQ(systems_->GetBatteryStatus(0), volts >= 10.0 ? 1 : 0) << volts << " V";
        EXPECT_EQ(systems_->GetBatteryStatus(1), volts >= 10.0 ? 1 : 0) << volts << " V";
    }
}

TEST_F(Power, BatteryVoltagesKeepTheirFactorsForTheProcess) {
    Set(token::kBatteryMaster, 1.0);
    Set(token::kVoltage, 24.0);
    CreateObjects();
    Frame();
    const float first = systems_->GetBatteryVoltage(0);
    const float second = systems_->GetBatteryVoltage(1);
    const float apu = systems_->GetApuBatteryVoltage();
    for (float v : {first, second, apu}) {
        EXPECT_GE(v, 26.0f);
        EXPECT_LE(v, 28.6f);
    }

    Set(token::kVoltage, 12.0);
    Frame();
    // A reading is (voltage + 2) x factor, with a factor from 1.0 to 1.1: 24 V gives 26 to 28.6.
    // Dividing by 14 for 12 V and by 26 for 24 V leaves the bare factor, which must not have
    // changed.
    EXPECT_FLOAT_EQ(systems_->GetBatteryVoltage(1) / 14.0f, second / 26.0f) << "the same factor at a new voltage";
    EXPECT_EQ(systems_->GetApuBatteryVoltage(), apu) << "the APU battery keeps its first reading";

    // A new object in the same process keeps the factors.
    DestroyObjects();
    // DestroyObjects() leaves the process-wide state alone; only the bench's SetUp resets it.
    CreateObjects();
    EXPECT_FLOAT_EQ(systems_->GetBatteryVoltage(0) / 14.0f, first / 26.0f);

    // No frame runs after the switch, so the voltage getters must look at the switch positions
    // themselves.
    systems_->ToggleApuBatterySwitch();
    EXPECT_EQ(systems_->GetApuBatteryVoltage(), 0.0f);
    systems_->ToggleBatterySwitch(0);
    EXPECT_EQ(systems_->GetBatteryVoltage(0), 0.0f);
}

} // namespace
