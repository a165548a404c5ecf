/*
 * Works the starter and ignition switches and checks the engine start that follows, through the
 * key events in the host log, the host's tokens and the start state kept by EngineWarningDisplay.
 * A start test sets tokens, runs a frame so that they are read, moves a switch, then steps frames
 * in which the sequencing reacts and the host spools the engines. State 1 is a start in progress;
 * 0 stands both for no start yet and for a finished one. Engines count from 0 in the calls but
 * from 1 in the named variables. The last tests reach the switches through the gauge's mouse rows
 * and element callbacks.
 */
#include "FbwBench.h"
#include "panels/EngineStartersGauge.h"

#include <gtest/gtest.h>

namespace {

class EngineStart : public FbwBench {
protected:
    // Bleed air from engine 4, running with its bleed switch on, through the open cross-bleed.
    void CrossBleedFromEngine4() {
        // Selector position 2 lets engine 4's air reach the other engines; position 1 does not,
        // which the no-bleed test relies on.
        systems_->SetCrossBleedSelector(2);
        systems_->SetEngineBleedSwitch(3, 1);
        Set(token::N2(3), 60.0);
        Set(token::N1(3), 20.0);
    }
    // One frame: the simulator read, the sequencing (as the gauges run it), the engines' spool.
    void StartFrame() {
        Frame();
        UpdateEngineStart();
        UpdateEngineStart(); // runs on every gauge call: repeats must change nothing
        // The spool comes last, so the sequencing of one frame works on the N2 that the frame
        // before left behind.
        simhost::StepEngines(host_, kFrame);
    }
    int State(int engine) { return EngineWarningDisplay::GetEngineStartState(engine); }
    // A name without an id gives -1.0, which keeps a variable that was never published apart from
    // one that holds 0.
    double Variable(const char* name) {
        const int32_t id = Host::CheckNamedVariable(name);
        return id ? Host::GetNamedVariable(id) : -1.0;
    }
};

TEST_F(EngineStart, SequenceFrameByFrame) {
    CrossBleedFromEngine4();
    // The bleed tokens must be read before the switch moves, or the start would be judged on old
    // engine values.
    Frame();
    StarterSwitchOn(0);
    EXPECT_EQ(KeyCount(0x101C3), 1);
    EXPECT_EQ(Get(token::FuelValve(0)), 1.0);

    StartFrame();
    EXPECT_EQ(State(0), 1);
    EXPECT_EQ(Get(token::Starter(0)), 1.0);
    EXPECT_EQ(KeyCount(0x102FC), 1);

    double previousN2 = Get(token::N2(0));
    // Stays -1 if the state never returns to 0 within the 720 frames, and the assertion after the
    // loop then fails.
    int startEndFrame = -1;
    for (int frame = 0; frame < 18 * 40 && State(0) != 0; ++frame) {
        StartFrame();
        EXPECT_GE(Get(token::N2(0)), previousN2) << "frame " << frame;
        previousN2 = Get(token::N2(0));
        if (State(0) == 0) startEndFrame = frame;
    }
    ASSERT_GE(startEndFrame, 0);
    EXPECT_GT(Get(token::N2(0)), 21.0);
    EXPECT_EQ(KeyCount(0x101BF), 1);
    EXPECT_EQ(KeyCount(0x102FC), 2); // engaged, then disengaged
    EXPECT_EQ(Get(token::Starter(0)), 0.0);

    for (int i = 0; i < 18 * 30; ++i)
        StartFrame();
    // One more read, because the last StartFrame spooled the engines after its own read and the
    // availability check looks at SimData, not at the token.
    Frame();
    EXPECT_DOUBLE_EQ(Get(token::N2(0)), simhost::ENGINE_IDLE_N2);
    EXPECT_EQ(SimData::IsEngineVar624AboveOne(0), 1); // available
    EXPECT_EQ(KeyCount(0x101BF), 1);

    // The host log holds the sequence in order.
    std::vector<std::string> keys;
    // Other keys may lie between these, so only the four of interest are kept. The entry text is
    // the event in hex, a space and the value, hence the match on the prefix.
    for (const simhost::EventEntry& e : host_.Events().Entries())
        if (e.kind == simhost::EventKind::Key &&
            (e.text.rfind("0x101C3", 0) == 0 || e.text.rfind("0x103BE", 0) == 0 ||
             e.text.rfind("0x102FC", 0) == 0 || e.text.rfind("0x101BF", 0) == 0))
            keys.push_back(e.text);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"0x101C3 0", "0x103BE 0", "0x102FC 0", "0x101BF 0", "0x102FC 0"}));
}

TEST_F(EngineStart, NoBleedStartsNothingUntilTheCrossBleedOpens) {
    CrossBleedFromEngine4();
    // Closes the path that the helper has just opened, while engine 4 keeps running with its bleed
    // on.
    systems_->SetCrossBleedSelector(1);
    Frame();
    StarterSwitchOn(1);
    for (int i = 0; i < 10; ++i)
        StartFrame();
    EXPECT_EQ(State(1), 0);
    EXPECT_EQ(KeyCount(0x102FD), 0);

    // The starter switch is not touched again: a switch left on waits, and the first frame with
    // bleed air starts the engine.
    systems_->SetCrossBleedSelector(2);
    StartFrame();
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(KeyCount(0x102FD), 1);
}

TEST_F(EngineStart, AtMostTwoEnginesStartAtOnce) {
    CrossBleedFromEngine4();
    Frame();
    StarterSwitchOn(0);
    StarterSwitchOn(1);
    StartFrame();
    StarterSwitchOn(2);
    // The third switch is on, but two starts are already running, so its starter key, 0x102FC + 2
    // = 0x102FE, must not appear.
    StartFrame();
    EXPECT_EQ(State(0), 1);
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(State(2), 0);
    EXPECT_EQ(KeyCount(0x102FE), 0);
    // Waits for one of the first two starts to end; the third must then begin without another
    // click.
    for (int i = 0; i < 18 * 20 && State(2) == 0; ++i)
        StartFrame();
    EXPECT_EQ(State(2), 1);
    EXPECT_TRUE(State(0) == 0 || State(1) == 0);
}

TEST_F(EngineStart, ARunningEngineGetsNoStarter) {
    CrossBleedFromEngine4();
    RunEngine(0);
    Frame();
    StarterSwitchOn(0);
    StartFrame();
    EXPECT_EQ(State(0), 0);
    EXPECT_EQ(KeyCount(0x102FC), 0);
    EXPECT_EQ(KeyCount(0x101BF), 0);
}

TEST_F(EngineStart, SwitchOffDuringAStartDisengagesTheStarterWithoutTheEndEvent) {
    CrossBleedFromEngine4();
    Frame();
    StarterSwitchOn(0);
    StartFrame();
    ASSERT_EQ(State(0), 1);
    // The fuel valve and starter keys are toggles: the same 0x101C3 and 0x102FC that switched them
    // on are sent a second time to switch them off.
    StarterSwitchOff(0);
    EXPECT_EQ(KeyCount(0x101C3), 2);
    EXPECT_EQ(KeyCount(0x102FC), 2);
    EXPECT_EQ(KeyCount(0x101BF), 0);
    EXPECT_EQ(State(0), 0);
    EXPECT_EQ(Get(token::Starter(0)), 0.0);
    EXPECT_EQ(Get(token::FuelValve(0)), 0.0);

    // With the simulator's starter already off, nothing is toggled on again.
    StarterSwitchOn(0);
    Set(token::Starter(0), 0.0);
    StarterSwitchOff(0);
    EXPECT_EQ(KeyCount(0x102FC), 2);
}

TEST_F(EngineStart, TheCockpitVariablesActLikeClicks) {
    Frame();
    // Polls once before anything is written, so that the next poll sees the written value as a
    // change.
    PollNamedVariables();
    host_.WriteVariable("QL_EngineStarter2", 1.0);
    PollNamedVariables();
    EXPECT_EQ(GetStarterSwitch(1), 1);
    EXPECT_EQ(starterSounds_->Count("Switch"), 1);
    EXPECT_EQ(KeyCount(0x101C8), 1);
    // The variable still holds 1, and an unchanged value must not count as another click.
    PollNamedVariables();
    EXPECT_EQ(starterSounds_->Count("Switch"), 1);

    // Writing 0 does not leave the switch at 0: it reads 1 after the poll, and publishing then
    // puts that 1 back into the variable.
    host_.WriteVariable("QL_IgnitionSwitch", 0.0);
    PollNamedVariables();
    EXPECT_EQ(GetIgnitionSwitch(), 1);
    PublishEngineStarterVariables();
    EXPECT_EQ(Variable("QL_IgnitionSwitch"), 1.0);
}

TEST_F(EngineStart, FewerEnginesStopThePublishingButNotThePanel) {
    // With three engines, the fourth is left out of both initialization and reset: its token is 1,
    // yet its switch starts at 0, and once clicked on it stays on through the reset.
    Set(token::kEngineCount, 3.0);
    Set(131 + 35 * 0, 1.0);
    Set(131 + 35 * 3, 1.0);
    Frame();
    InitEngineStartersFromSimulator();
    EXPECT_EQ(GetStarterSwitch(0), 1);
    EXPECT_EQ(GetStarterSwitch(3), 0);
    EXPECT_EQ(Variable("QL_EngineStarter1"), 1.0);
    EXPECT_EQ(Variable("QL_EngineStarter4"), -1.0);
    StarterSwitchOn(3);
    EXPECT_EQ(GetStarterSwitch(3), 1);
    ResetEngineStarters();
    EXPECT_EQ(GetStarterSwitch(0), 0);
    EXPECT_EQ(GetStarterSwitch(3), 1);
}

// The row of the gauge's mouse list that takes an event at a design point, as the host finds it.
const MouseRow* RowAt(int x, int y, uint32_t flags) {
    // A later matching row replaces an earlier one, so where areas overlap the last in the list
    // wins. The right and lower edges lie outside a row.
    const MouseRow* best = nullptr;
    for (const MouseRow* row = gEngineStartersGauge.mouse_rows; row->kind != MOUSE_END; ++row)
        if (row->kind == MOUSE_CHILD && x >= row->x && y >= row->y && x < row->x + row->width &&
            y < row->y + row->height && (row->event_flags & flags))
            best = row;
    return best;
}

TEST_F(EngineStart, GaugeMouseAreas) {
    Frame();
    struct Case {
        int x, y;
        uint32_t flags;
        int engine;
        int32_t expected;
    };
    // The cases run in order on the same switches, so an expected value can come from an earlier
    // case: the left press at (45, 60) finds the 1 set by the first case, and the right press
    // there brings it to 0.
    const Case cases[] = {
        {45, 20, MOUSE_LEFT_PRESS, 0, 1},   {45, 60, MOUSE_LEFT_PRESS, 0, 1},   // lower half ignores left
        {45, 60, MOUSE_RIGHT_PRESS, 0, 0},  {130, 20, MOUSE_RIGHT_PRESS, 1, 1}, // right on the upper half
        {300, 70, MOUSE_RIGHT_PRESS, 3, 0}, {205, 42, MOUSE_LEFT_PRESS, 2, 1},
        {110, 20, MOUSE_LEFT_PRESS, 1, 1}, // between the areas
    };
    for (const Case& c : cases) {
        const MouseRow* row = RowAt(c.x, c.y, c.flags);
        if (row) {
            EXPECT_EQ(row->cursor, CURSOR_HAND);
            // The callback takes the point relative to its row's corner, not to the gauge.
            PixPoint p{c.x - row->x, c.y - row->y};
            EXPECT_EQ(row->callback(&p, c.flags), 1);
        }
        EXPECT_EQ(GetStarterSwitch(c.engine), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(gEngineStartersGauge.mouse_rows[1].kind, MOUSE_TOOLTIP);
    EXPECT_STREQ(static_cast<const char*>(gEngineStartersGauge.mouse_rows[1].data), "Engine Starters");
}

TEST_F(EngineStart, GaugeShowsTheSwitchesAndRedrawsOnLightingChange) {
    ElementHeader* root = gEngineStartersGauge.elements;
    ASSERT_EQ(root->images[0]->width, 355);
    ASSERT_EQ(root->images[0]->height, 104);
    ElementHeader* switch1 = root->children[1];
    Frame();
    StarterSwitchOn(0);
    EXPECT_EQ(switch1->callback(switch1), 1.0);
    // Lighting the panel raises the switch's value by 2, from 1 to 3, with the switch itself
    // unmoved.
    gSharedCockpitBlock.PanelLit = 1;
    EXPECT_EQ(switch1->callback(switch1), 3.0);
    EXPECT_EQ(root->children[0]->callback(root->children[0]), 1.0);

    // The test sets the flag as if the gauge had been drawn. A pre-draw call clears it after a
    // lighting change and leaves it alone when nothing has changed since the last call.
    root->image_flags |= IMAGE_ON_SCREEN;
    EngineStartersGaugeCallback(&gEngineStartersGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(root->image_flags & IMAGE_ON_SCREEN, 0u);
    root->image_flags |= IMAGE_ON_SCREEN;
    EngineStartersGaugeCallback(&gEngineStartersGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_NE(root->image_flags & IMAGE_ON_SCREEN, 0u);
    gSharedCockpitBlock.PanelFlooded = 1;
    EngineStartersGaugeCallback(&gEngineStartersGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(root->image_flags & IMAGE_ON_SCREEN, 0u);
}

} // namespace
