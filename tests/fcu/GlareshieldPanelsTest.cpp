/*
 * Exercises the EFIS control panel, the baro gauge and the FD/LS switches by mouse clicks, and the
 * EFIS panel also by its named-variable handlers. Clicks change the panel state, which is checked
 * in the shared cockpit block, the published variables, the sounds and the element images. The
 * EFIS panel has to be reset and then connected before use, since connecting publishes its start
 * state.
 */
#include "panels/BaroGauge.h"
#include "panels/EfisControlPanel.h"
#include "panels/FdLsSwitchGauge.h"

#include "tests/fcu/PanelBench.h"

namespace {

class Glareshield : public PanelBench {
public:
    void SetUp() override {
        PanelBench::SetUp();
        ResetEfisControlPanelForTesting();
        ResetFdLsSwitchForTesting();
        host_.CallModule([] { ConnectEfisControlPanel(); });
        sounds_.played.clear();
    }
    // Variables are read as module code, inside CallModule.
    double Variable(const char* name) {
        double value = -1.0;
        host_.CallModule([&] { value = Host::GetNamedVariable(Host::CheckNamedVariable(name)); });
        return value;
    }
    bool Efis(int x, int y) { return Mouse(gEfisControlPanelGauge, x, y, MOUSE_LEFT_PRESS); }
};

TEST_F(Glareshield, FirstConnectPublishesTheStartState) {
    EXPECT_EQ(GetNdMode(), 3);
    EXPECT_EQ(GetNdRangeIndex(), 2);
    EXPECT_EQ(gSharedCockpitBlock.NdRangeNm, 40.0f);
    EXPECT_EQ(Variable("QL_EfisMode"), 3.0);
    EXPECT_EQ(Variable("QL_EfisLeftNav"), 1.0);
}

// The ranges double from index to index: 40 NM at 2, 80 at 3, 320 at 5. The sound count runs on
// through the rows, so a turn against a stop shows as an unchanged count: the fourth click stays
// at 320 NM and at 3 sounds.
TEST_F(Glareshield, ModeAndRangeKnobsWriteTheBlockAndStopAtTheirEnds) {
    struct Case {
        int x, y, mode, range;
        float rangeNm;
        size_t sounds;
    } cases[] = {
        {130, 90, 3, 3, 80, 1},  {130, 90, 3, 4, 160, 2}, {130, 90, 3, 5, 320, 3}, {130, 90, 3, 5, 320, 3},
        {90, 90, 3, 4, 160, 4},  {50, 90, 4, 4, 160, 5},  {50, 90, 4, 4, 160, 5},  {10, 90, 3, 4, 160, 6},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Efis(c.x, c.y));
        EXPECT_EQ(GetNdMode(), c.mode);
        EXPECT_EQ(GetNdRangeIndex(), c.range);
        EXPECT_EQ(gSharedCockpitBlock.NdRangeNm, c.rangeNm);
        EXPECT_EQ(sounds_.played.size(), c.sounds);
        EXPECT_EQ(Variable("QL_EfisRange"), c.range);
    }
}

// WPT and NDB replace each other, and a second press switches a layer off. CSTR takes WPT away
// when pressed after it, yet WPT pressed after CSTR leaves CSTR on, so the order of presses
// matters.
TEST_F(Glareshield, MapLayerButtons) {
    struct Case {
        std::vector<int> presses; // x of WPT 40, NDB 100, ARPT 10; -1 the CSTR command
        int wpt, ndb, arpt, cstr;
    } cases[] = {
        {{40, 40}, 0, 0, 0, 0}, {{40, 100}, 0, 1, 0, 0}, {{-1, 40}, 1, 0, 0, 1}, {{40, -1}, 0, 0, 0, 1},
        {{10}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SharedCockpitBlock& b = gSharedCockpitBlock;
        // The cases share one SetUp, so the layers are cleared by hand.
        b.WaypointLayer = b.NdbLayer = b.AirportLayer = b.VorLayer = b.ConstraintLayer = 0;
        for (int x : c.presses)
            if (x < 0)
                host_.CallModule([] { EfisConstraintButton(nullptr, MOUSE_LEFT_PRESS); });
            else
                Efis(x, 10);
        EXPECT_EQ(b.WaypointLayer, c.wpt);
        EXPECT_EQ(b.NdbLayer, c.ndb);
        EXPECT_EQ(b.AirportLayer, c.arpt);
        EXPECT_EQ(b.ConstraintLayer, c.cstr);
    }
}

// The ADF needle shows with the left selector at 0 and the VOR 2 needle with the right one at 2;
// going back to 1 hides both.
TEST_F(Glareshield, SelectorsCycleAndSetTheNeedles) {
    Efis(10, 45);
    EXPECT_EQ(GetNavSelector1(), 0);
    EXPECT_EQ(gSharedCockpitBlock.AdfNeedleShown, 1);
    Efis(130, 45);
    EXPECT_EQ(GetNavSelector2(), 2);
    EXPECT_EQ(gSharedCockpitBlock.Vor2NeedleShown, 1);
    EXPECT_EQ(Variable("QL_EfisRightNav"), 2.0);
    Efis(10, 45);
    Efis(130, 45);
    EXPECT_EQ(GetNavSelector1(), 1);
    EXPECT_EQ(GetNavSelector2(), 1);
    EXPECT_EQ(gSharedCockpitBlock.AdfNeedleShown, 0);
    EXPECT_EQ(gSharedCockpitBlock.Vor2NeedleShown, 0);
}

// Values off the knob are dropped without a sound; valid ones act like a turn and click.
TEST_F(Glareshield, NamedVariablesTakeOnlyKnobPositions) {
    OnEfisModeVariable(7);
    OnEfisRangeVariable(-1);
    OnEfisLeftNavVariable(3);
    EXPECT_EQ(GetNdMode(), 3);
    EXPECT_EQ(GetNdRangeIndex(), 2);
    EXPECT_EQ(GetNavSelector1(), 1);
    EXPECT_TRUE(sounds_.played.empty());
    OnEfisRangeVariable(0);
    OnEfisRightNavVariable(2);
    EXPECT_EQ(gSharedCockpitBlock.NdRangeNm, 10.0f);
    EXPECT_EQ(GetNavSelector2(), 2);
    EXPECT_EQ(gSharedCockpitBlock.Vor2NeedleShown, 1) << "the needle follows the selector";
    EXPECT_EQ(sounds_.played, (std::vector<std::string>{"Rotary", "switch"}));
}

TEST_F(Glareshield, AtNightWithPanelLightsTheModeKnobShowsItsLitImage) {
    ElementHeader* modeKnob = gEfisControlPanelGauge.elements->children[1];
    EXPECT_EQ(Icon(modeKnob), 3.0);
    SetTimeOfDay(3);
    SetPanelLights(true);
    // The knob still stands at 3; its lit image lies six further on, at 9.
    EXPECT_EQ(Icon(modeKnob), 9.0);
}

TEST_F(Glareshield, BaroWindowAndStandard) {
    Set(75, 1020.0);
    Set(76, 30.12);
    ReadSimulatorState();
    EXPECT_EQ(BaroWindowText(), "30.12");
    Mouse(gBaroGauge, 45, 35, MOUSE_LEFT_PRESS);
    EXPECT_EQ(gSharedCockpitBlock.BaroFormat, 1);
    EXPECT_EQ(BaroWindowText(), " 1020");
    Mouse(gBaroGauge, 30, 60, MOUSE_RIGHT_PRESS);
    EXPECT_EQ(gSharedCockpitBlock.BaroStandard, 1);
    ClearLog();
    std::string text;
    // Reading the window in standard also sends the setting, 1013.25 x 16 = 16212, so the call
    // runs as module code and the log is cleared just before it.
    host_.CallModule([&] { text = BaroWindowText(); });
    EXPECT_EQ(text, " Std ");
    EXPECT_EQ(KeyCount(kEventBaroSet, 16212), 1);
    sounds_.played.clear();
    // In standard the knob still clicks but sends no increase.
    Mouse(gBaroGauge, 45, 60, MOUSE_LEFT_PRESS);
    EXPECT_EQ(KeyCount(kEventBaroIncrease), 0);
    EXPECT_EQ(sounds_.played, std::vector<std::string>{"Rotary"});
    systems_.powered = false;
    EXPECT_EQ(BaroWindowText(), "");
}

TEST_F(Glareshield, FdLsButtons) {
    // The FD row has no callback: the click sends a key event, and the lamp follows the
    // simulator's flight director once its state is read again. The LS button sets the shared
    // block instead.
    const MouseRow* fd = HitTest(gFdLsSwitchGauge, 5, 5, MOUSE_LEFT_PRESS);
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(fd->callback, nullptr);
    EXPECT_EQ(fd->key_event, 0x102F0u);
    ElementHeader* fdLamp = gFdLsSwitchGauge.elements->children[0];
    ElementHeader* lsLamp = gFdLsSwitchGauge.elements->children[1];
    Set(token::kFlightDirector, 0.0);
    ReadSimulatorState();
    EXPECT_EQ(Icon(fdLamp), 0.0);
    Mouse(gFdLsSwitchGauge, 5, 5, MOUSE_LEFT_PRESS);
    ReadSimulatorState();
    EXPECT_EQ(Icon(fdLamp), 1.0);
    Mouse(gFdLsSwitchGauge, 40, 5, MOUSE_LEFT_PRESS);
    EXPECT_EQ(gSharedCockpitBlock.LsShown, 1);
    EXPECT_EQ(Icon(lsLamp), 1.0);
    systems_.powered = false;
    EXPECT_EQ(Icon(lsLamp), 0.0);
}

} // namespace
