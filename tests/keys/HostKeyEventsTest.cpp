/*
 * Sends simulator key events to OnHostKeyEvent, through the host or by a direct call, and checks
 * the clicks, answers, noted times and switch positions that follow. The lookups from event number
 * to engine or command are tested as plain functions. Handlers act on the simulator state last
 * read, so a test that depends on a token sets it and calls Read() before the event. Global
 * pointers lead to objects local to a test and are cleared in tear-down.
 */
#include "tests/keys/KeysFixture.h"

#include "core/CrewAnnouncer.h"
#include "ecam/EcamPageSelector.h"
#include "systems/AircraftSystems.h"

namespace {

class HostKeyEvents : public KeysTest {
protected:
    // The base goes first, since it installs the panel services and resets the handler's state.
    void SetUp() override {
        KeysTest::SetUp();
        ASSERT_TRUE(host_.RegisterKeyHandler(OnHostKeyEvent, nullptr));
    }
    // Runs in reverse order of SetUp, so the handler is gone before the base takes the services
    // away. The two pointers referred to locals of the test body, which no longer exist here.
    void TearDown() override {
        host_.UnregisterKeyHandler(OnHostKeyEvent, nullptr);
        gEcamPageSelector = nullptr;
        gAircraftSystems = nullptr;
        KeysTest::TearDown();
    }
    // The simulator's state as the next frame reads it.
    void Read() {
        // Each read moves the clock on by one frame, so events noted after different reads get
        // different times.
        host_.State().SetToken(SimData::kSimulationTimeToken, time_ += 1.0 / 18.0);
        ReadSimulatorState();
    }
    // Starts well above 0, because the page selector takes a time of 0 as an event that never
    // happened.
    double time_ = 100.0;
};

TEST_F(HostKeyEvents, EngineLeverEventsGoToTheirEngineSixPerEngine) {
    // The fifth event of each group lies in a separate number range, so the engine cannot be
    // computed from the event number alone. Index 4, 0x1044B, belongs to engine 0 and index 6,
    // 0x101B0, to engine 1.
    const int32_t levers[24] = {0x101AB, 0x101AC, 0x101AD, 0x101AE, 0x1044B, 0x101AF, 0x101B0, 0x101B1,
                                0x101B2, 0x101B3, 0x1044C, 0x101B4, 0x101B5, 0x101B6, 0x101B7, 0x101B8,
                                0x1044D, 0x101B9, 0x101BA, 0x101BB, 0x101BC, 0x101BD, 0x1044E, 0x101BE};
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(EngineLeverEngine(levers[i]), i / 6) << std::hex << levers[i];
    // The numbers just outside both lever ranges, and a throttle axis, must not be taken for
    // levers.
    for (int32_t other : {0x101AA, 0x101BF, 0x1044F, 0x10374})
        EXPECT_EQ(EngineLeverEngine(other), -1) << std::hex << other;
    const int32_t axes[4] = {0x10374, 0x10377, 0x1037A, 0x1037D};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(EngineThrottleAxisEngine(axes[i]), i);
    EXPECT_EQ(EngineThrottleAxisEngine(0x10375), -1);
    for (int32_t e : {0x1003E, 0x1044A, 0x102B1, 0x102B9})
        EXPECT_TRUE(IsThrottleKeyEvent(e)) << std::hex << e;
    // 0x102B0 and 0x102BA border the accepted range 0x102B1 to 0x102B9 on either side.
    for (int32_t e : {0x102B0, 0x102BA, 0x100E5})
        EXPECT_FALSE(IsThrottleKeyEvent(e)) << std::hex << e;
}

TEST_F(HostKeyEvents, MappedEventsPerformTheirKeyboardCommands) {
    const std::pair<int32_t, int> mapped[] = {{0x10417, 15}, {0x10418, 16}, {0x1034C, 17},
                                              {0x1034D, 18}, {0x1041E, 19}, {0x1041C, 20},
                                              {0x10311, 21}, {0x10312, 22}, {0x1041B, 23}};
    for (const auto& [event, command] : mapped)
        EXPECT_EQ(HostEventCommand(event), command) << std::hex << event;
    // An unmapped number gives -1, even one directly after the mapped 0x10418.
    EXPECT_EQ(HostEventCommand(0x10419), -1);
    // Brightness up with no display on the panel: skipped, not a crash.
    host_.SendKeyEvent(0x10311, 0);
}

TEST_F(HostKeyEvents, ClicksFollowTheirTablesAndTheHandlerNeverConsumes) {
    struct Case {
        int32_t event;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {0x10018, {"switch"}}, {0x100D6, {"switch"}}, {0x102C1, {"button"}},
        {0x103AD, {"button"}}, {0x10142, {"button"}}, {0x10019, {}},
    };
    for (const Case& c : cases) {
        clicks_.played.clear();
        // A result of 0 lets the event go on to the simulator, whether or not a click was played.
        EXPECT_EQ(OnHostKeyEvent(c.event, 0, nullptr), 0);
        EXPECT_EQ(clicks_.played, c.played) << std::hex << c.event;
    }
    gCockpitSoundPlayer = nullptr;
    EXPECT_EQ(OnHostKeyEvent(0x10018, 0, nullptr), 0) << "no player: no click, no crash";
    EXPECT_EQ(OnHostKeyEvent(0x10355, 0, nullptr), 0) << "no crew announcer: no welcome";
}

TEST_F(HostKeyEvents, SimulatorsAnsweredEventGetsOneAnswerAndTheAnswerIsNotAnswered) {
    host_.SendKeyEvent(0x10347, 0);
    // The answer carries the same event number and reaches the same handler again. It has to be
    // recognised there, or each answer would bring another.
    EXPECT_EQ(KeyCount(0x10347), 2) << "the simulator's and the module's one answer";
    host_.SendKeyEvent(0x10347, 0);
    EXPECT_EQ(KeyCount(0x10347), 4) << "a later one from the simulator is answered again";
}

TEST_F(HostKeyEvents, AnsweringWithinAnotherHandlerCallStillStopsAtOne) {
    // Sent from module code: the host holds the events until the outermost call returns.
    host_.CallModule([&] { Host::SendKeyEvent(0x10347, 0); });
    EXPECT_EQ(KeyCount(0x10347), 2);
}

TEST_F(HostKeyEvents, GearLeverAboveTheGearSpeedIsRefusedElseNotedForTheSystemDisplay) {
    EcamPageSelector selector;
    gEcamPageSelector = &selector;
    // 260 is the last speed at which the lever is accepted and 261 is refused, which fixes the
    // comparison as strictly greater.
    for (double speed : {260.0, 261.0}) {
        // Cleared on each pass, so the count below covers this speed alone.
        host_.Events().Clear();
        host_.State().SetToken(61, speed);
        host_.State().SetToken(604, speed); // a time of 0 means "never happened" to the selector
        host_.State().SetToken(331, 0.0);   // the gear event is an extension
        Read();
        const double notedBefore = selector.GetEventTime(EcamPageSelector::GearEvent);
        host_.SendKeyEvent(0x10022, 0);
        const bool refused = speed > 260.0;
        EXPECT_EQ(KeyCount(0x1021F), refused ? 1 : 0) << speed;
        EXPECT_EQ(selector.GetEventTime(EcamPageSelector::GearEvent) != notedBefore, !refused) << speed;
    }
}

TEST_F(HostKeyEvents, FlightControlInputsAreNotedForTheSystemDisplay) {
    EcamPageSelector selector;
    gEcamPageSelector = &selector;
    Read();
    host_.SendKeyEvent(0x10019, 0);
    // An event that is no flight control input leaves the time at 0, its value for never.
    EXPECT_EQ(selector.GetEventTime(EcamPageSelector::FlightControlInput), 0.0);
    for (int32_t event : {0x100E2, 0x100E3, 0x10050}) {
        // Without a new read the clock would stand still and a newly noted time could not be told
        // from the last one.
        Read();
        const double before = selector.GetEventTime(EcamPageSelector::FlightControlInput);
        host_.SendKeyEvent(event, 100);
        EXPECT_GT(selector.GetEventTime(EcamPageSelector::FlightControlInput), before) << std::hex << event;
    }
}

TEST_F(HostKeyEvents, StrobeSelectorFollowsTheSimulatorsStrobeEvents) {
    // State kept for the whole process is reset before the object is created, so that earlier
    // tests do not affect it.
    ResetAircraftSystemsProcessStateForTesting();
    AircraftSystems systems;
    gAircraftSystems = &systems;
    struct Case {
        int32_t event;
        double strobeToken;
        int32_t selector;
    };
    for (const Case& c :
         {Case{0x10018, 1.0, 0}, Case{0x10018, 0.0, 2}, Case{0x10205, 1.0, 0}, Case{0x10204, 0.0, 2}}) {
        // Starting from 1, both expected results, 0 for lights on and 2 for lights off, are real
        // changes.
        systems.SetStrobeLightSwitch(1);
        host_.State().SetToken(11, c.strobeToken);
        Read();
        OnHostKeyEvent(c.event, 0, nullptr);
        EXPECT_EQ(systems.GetStrobeLightSwitch(), c.selector)
            << std::hex << c.event << " token " << c.strobeToken;
    }
}

TEST_F(HostKeyEvents, BatterySwitchesFollowTheSimulatorsBatteryMaster) {
    ResetAircraftSystemsProcessStateForTesting();
    AircraftSystems systems;
    gAircraftSystems = &systems;
    host_.State().SetToken(364, 0.0);
    Read();
    // There are only toggles, so the start is reached by testing first: switch 0 off, switch 1 on.
    // Toggling both on the event would merely swap them, and the check would show it.
    if (systems.GetBatterySwitch(0)) systems.ToggleBatterySwitch(0);
    if (!systems.GetBatterySwitch(1)) systems.ToggleBatterySwitch(1);
    OnHostKeyEvent(0x10346, 0, nullptr);
    EXPECT_EQ(systems.GetBatterySwitch(0), 1) << "master off: the switch that was off goes on";
    EXPECT_EQ(systems.GetBatterySwitch(1), 1);

    // With the master on, the event turns both switches off; this time it is the other battery
    // event.
    host_.State().SetToken(364, 1.0);
    Read();
    OnHostKeyEvent(0x102C1, 0, nullptr);
    EXPECT_EQ(systems.GetBatterySwitch(0), 0);
    EXPECT_EQ(systems.GetBatterySwitch(1), 0);
}

} // namespace
