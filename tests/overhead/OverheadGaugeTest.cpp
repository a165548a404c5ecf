/*
 * Drives the overhead panel's controls through their own mouse and element callbacks and checks
 * the system state, image, sound, named variable and simulator event that result. Controls are
 * found by tooltip, and that index leads to both the click callback and the drawn element. Each
 * test has to create the panel objects before it touches the global systems, and those that need
 * lit buttons also power the panel up. State that changes with time or with the simulator is moved
 * on by running frames and then serving the gauge a draw.
 */
#include "tests/overhead/PanelBench.h"

#include <cstring>
#include <functional>

namespace {

class Overhead : public PanelBench {
protected:
    // The index serves for both the callback and the element of a control. An unknown tooltip
    // records a failure and returns 0, so the test goes on with the first control but cannot pass.
    size_t Find(const char* tooltip) {
        const auto controls = GetOverheadControls();
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].tooltip && std::strcmp(controls[i].tooltip, tooltip) == 0) return i;
        ADD_FAILURE() << "no control " << tooltip;
        return 0;
    }
    // The step selects the direction of a knob or sign, 1 up and -1 down; buttons are clicked with
    // 0.
    void Click(const char* tooltip, int32_t step = 0) {
        PixPoint point;
        GetOverheadControlCallback(Find(tooltip), step)(&point, MOUSE_LEFT_PRESS);
    }
    // Asks the element's callback for its image number, as drawing would. A control without an
    // element gives -1, which no expected image equals.
    double Image(const char* tooltip) {
        ElementHeader* element = GetOverheadControlElement(Find(tooltip));
        return element ? element->callback(element) : -1.0;
    }
};

// One click on each kind of control: what it changes, what it sounds, the image it then shows and
// the named variable it writes.
TEST_F(Overhead, ClickChangesTheSystemImageAndVariable) {
    // The image is not always the state: Pack 1 goes from 1 to 0 and shows image 1, while Cross
    // Bleed goes from 1 to 2 and shows 2. So each row gives both.
    struct Case {
        const char* tooltip;
        int32_t step;
        std::function<int32_t()> state;
        int32_t before, after;
        const char* sound; // "" for none
        double image;
        const char* variable;
    } cases[] = {
        {"APU Master Switch", 0, [] { return gApuSystem->GetMaster(); }, 0, 1, "button", 1, nullptr},
        {"APU Generator Switch", 0, [] { return gApuSystem->IsGeneratorOn() ? 1 : 0; }, 1, 0, "button", 1, nullptr},
        {"Pack 1 Switch", 0, [] { return gAircraftSystems->GetPackSwitch(0); }, 1, 0, "button", 1, nullptr},
        {"Engine 4 Bleed Switch", 0, [] { return gAircraftSystems->GetEngineBleedSwitch(3); }, 1, 0, "button", 1,
         nullptr},
        {"Primary Computer 3 Switch", 0, [] { return gAircraftSystems->GetPrimComputerSwitch(2); }, 1, 0, "", 1,
         nullptr},
        {"Hydraulic Blue Electric Pump Switch", 0, [] { return gAircraftSystems->GetBlueElecPumpSwitch(); }, 0, 1,
         "button", 1, nullptr},
        {"Seat Belt Sign", 1, [] { return gAircraftSystems->GetSeatBeltSign(); }, 0, 1, "switch", 1, "QL_SeatBelts"},
        {"No Smoking Sign", 1, [] { return gAircraftSystems->GetNoSmokingSign(); }, 0, 1, "switch", 1, "QL_NoSmoking"},
        {"Cross Bleed", 1, [] { return gAircraftSystems->GetCrossBleedSelector(); }, 1, 2, "Rotary", 2, "QL_XBleed"},
        {"Cockpit Air Conditionning", -1, [] { return gAircraftSystems->GetCockpitTempSelector(); }, 3, 2, "Rotary", 2,
         "QL_CockpitAC"},
        {"ADIRS System Selector", 1, [] { return gAircraftSystems->GetAdirsSystemSelector(); }, 1, 2, "Rotary", 2,
         "QL_AdirsSystem"},
        {"Battery Voltage Display Selector", 1, [] { return gAircraftSystems->GetBatteryVoltageDisplaySelector(); }, 0,
         1, "switch", 1, nullptr},
    };
    CreatePanelObjects();
    PowerUp();
    // These two selectors are set to the values their rows expect as before; the other rows rely
    // on the state after creation and power-up.
    gAircraftSystems->SetCockpitTempSelector(3);
    gAircraftSystems->SetCrossBleedSelector(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip);
        ASSERT_EQ(c.state(), c.before);
        // Emptied for each row, so a control that plays nothing is not credited with the sound of
        // the row before it.
        sounds_->played.clear();
        Click(c.tooltip, c.step);
        EXPECT_EQ(c.state(), c.after);
        EXPECT_EQ(LastSound(), c.sound);
        EXPECT_EQ(Image(c.tooltip), c.image);
        if (c.variable) EXPECT_EQ(Variable(c.variable), c.after);
    }
}

TEST_F(Overhead, StepsStopAtTheirLimitsSilently) {
    CreatePanelObjects();
    PowerUp();
    Click("Seat Belt Sign", -1);
    EXPECT_EQ(gAircraftSystems->GetSeatBeltSign(), 0);
    EXPECT_TRUE(sounds_->played.empty());

    // The knob already stands at its upper limit, so the click changes no position. The variable
    // is still expected to be 2, as the write does not depend on a change.
    gAircraftSystems->SetPackFlowSelector(2);
    Click("Pack Flow", 1);
    EXPECT_TRUE(sounds_->played.empty()) << "the pack flow knob at 2 clicked up plays nothing";
    EXPECT_EQ(Variable("QL_PackFlow"), 2.0) << "but writes the variables";
}

TEST_F(Overhead, WithoutPowerTheButtonsAreDarkButGroundPowerAndKnobsShow) {
    CreatePanelObjects();
    Frame();
    ASSERT_FALSE(IsPowerAvailable());
    // With power this state shows image 1, as the click test proves, so the 0 below comes from the
    // missing power and not from the switch.
    gApuSystem->SetMaster(1);
    EXPECT_EQ(Image("APU Master Switch"), 0.0);
    EXPECT_EQ(Image("Pack 1 Switch"), 0.0);
    gAircraftSystems->SetSeatBeltSign(2);
    EXPECT_EQ(Image("Seat Belt Sign"), 2.0);

    // Hydraulic pumps click but do not move without power.
    Click("Hydraulic Green Electric Pump Switch");
    EXPECT_EQ(LastSound(), "button");
    EXPECT_EQ(gAircraftSystems->GetGreenElecPumpSwitch(), 0);

    // Ground power switches on only once it is available, and off always.
    Click("External Power Unit A Switch");
    EXPECT_EQ(gAircraftSystems->GetExtPowerASwitch(), 0);
    EXPECT_EQ(Image("External Power Unit A Switch"), 0.0);
    // Availability alone changes the image from 0 to 2 with the switch still off. Once switched on
    // it shows 1, so the numbers do not follow the order of events.
    hydraulics_->SetGpuAvailable(1);
    EXPECT_EQ(Image("External Power Unit A Switch"), 2.0) << "AVAIL";
    Click("External Power Unit A Switch");
    EXPECT_EQ(gAircraftSystems->GetExtPowerASwitch(), 1);
    EXPECT_EQ(Image("External Power Unit A Switch"), 1.0) << "ON";
    // Taking the supply away while the switch is on shows that switching off does not depend on
    // it.
    hydraulics_->SetGpuAvailable(0);
    Click("External Power Unit A Switch");
    EXPECT_EQ(gAircraftSystems->GetExtPowerASwitch(), 0);
}

TEST_F(Overhead, PanelLightsSelectTheLitImages) {
    CreatePanelObjects();
    PowerUp();
    gSharedCockpitBlock.PanelLit = 1;
    gAircraftSystems->SetPackSwitch(0, 0);
    // The lit images follow the unlit ones, so the offset is the size of a control's unlit set: 4
    // for the pack button, giving 5, and 7 for the cabin knob, giving 13.
    EXPECT_EQ(Image("Pack 1 Switch"), 1.0 + 4.0);
    gAircraftSystems->SetCabinTempSelector(6);
    EXPECT_EQ(Image("Cabin Air Conditionning"), 6.0 + 7.0);
    EXPECT_EQ(Image("APU Battery Switch"), 0.0) << "the APU battery light has no lit set";
}

TEST_F(Overhead, NoseLightStepsSendTheSimulatorToggleOnlyWhenItDisagrees) {
    CreatePanelObjects();
    // No power is applied in this test: the selector moves and the event is sent without it.
    Click("Nose Lights", 1);
    EXPECT_EQ(GetOverheadNoseLightSelector(), 1);
    EXPECT_EQ(KeyCount(0x102C0), 1);
    EXPECT_EQ(LastSound(), "switch");
    // The simulator now reports the light on, and the frame lets the panel see it. The selector
    // then goes to 2 and back to 1 without an event, and the step to 0 sends the second one. The
    // event is a toggle, so sending it when both agree would switch the light the wrong way.
    Set(369, 1.0);
    Frame();
    Click("Nose Lights", 1);
    EXPECT_EQ(KeyCount(0x102C0), 1) << "the light is already on";
    Click("Nose Lights", -1);
    Click("Nose Lights", -1);
    EXPECT_EQ(GetOverheadNoseLightSelector(), 0);
    EXPECT_EQ(KeyCount(0x102C0), 2);
}

TEST_F(Overhead, BatteryVoltageText) {
    CreatePanelObjects();
    EXPECT_EQ(OverheadBatteryVoltageText(), "") << "no power";
    PowerUp();
    const std::string text = OverheadBatteryVoltageText();
    // The text has the shape dd.d and a trailing blank, five characters in all. The length is
    // asserted first because the next lines index into the string.
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[2], '.');
    EXPECT_EQ(text.back(), ' ');
}

TEST_F(Overhead, AdirsTextWithoutAlignedUnits) {
    CreatePanelObjects();
    PowerUp();
    gAircraftSystems->SetAdirsSystemSelector(0);
    EXPECT_EQ(OverheadAdirsText(), "") << "system selector off";
    // The system selector must leave 0 first, since at 0 the text is empty whatever the display
    // selector says. The trailing blank belongs to the text, and position 5 is empty again.
    gAircraftSystems->SetAdirsSystemSelector(1);
    const struct {
        int32_t display;
        const char* text;
    } cases[] = {{0, "888888888888888888 "}, {1, "TRK ---    GS --- "}, {2, "- -----   - ----- "},
                 {3, "DIR ---    VEL --- "}, {4, "HDG --- "},           {5, ""}};
    for (const auto& c : cases) {
        gAircraftSystems->SetAdirsDisplaySelector(c.display);
        EXPECT_EQ(OverheadAdirsText(), c.text) << c.display;
    }
}

// The first connect restores the saved cockpit and publishes the switch states; a second connect
// (the window closed and opened again) restores nothing.
TEST_F(Overhead, FirstConnectRestoresTheCockpitOnce) {
    // The preferences must be written before the first connect, which is when they are read.
    WritePreferences("[Orva_DATA]\nSeatBeltSign=2\nNoSmokingSign=1\n");
    CreatePanelObjects();
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_CONNECT, 0);
    EXPECT_EQ(gAircraftSystems->GetSeatBeltSign(), 2);
    EXPECT_EQ(Variable("QL_SeatBelts"), 2.0);
    EXPECT_EQ(Variable("QL_NoSmoking"), 1.0);
    EXPECT_GT(host_.State().CheckVariable("QL_LeftAdirsMode"), 0);

    // Differs from the saved 2 on purpose: a second restore would bring the 2 back.
    gAircraftSystems->SetSeatBeltSign(0);
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_CONNECT, 0);
    EXPECT_EQ(gAircraftSystems->GetSeatBeltSign(), 0);
}

TEST_F(Overhead, FirstDrawTakesTheNoseLightFromTheSimulator) {
    Set(369, 1.0);
    CreatePanelObjects();
    // The selector takes over the light without a click. The light then goes out, and the second
    // draw must leave the selector at 1, so from then on the pilot's setting counts.
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(GetOverheadNoseLightSelector(), 1);
    Set(369, 0.0);
    Frame();
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(GetOverheadNoseLightSelector(), 1);
}

TEST_F(Overhead, HideButtonHighlightsForThreeSecondsAndClosesOnClick) {
    CreatePanelObjects();
    const size_t hide = Find("Hide Overhead");
    PixPoint point;
    // Moving over the button highlights it but must not close the window, so the event count stays
    // 0 until the press.
    GetOverheadControlCallback(hide, 0)(&point, MOUSE_MOVE);
    EXPECT_EQ(GetOverheadHideButtonState(), 2);
    EXPECT_EQ(host_.Events().Count(simhost::EventKind::Window, "250"), 0);
    // The checks fall at 2.9 and 3.1 seconds, on both sides of the limit. A draw is served before
    // each one because that is where the highlight is expected to expire.
    RunFor(2.9);
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(GetOverheadHideButtonState(), 2);
    RunFor(0.2);
    OverheadGaugeCallback(&gOverheadGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(GetOverheadHideButtonState(), 0);
    GetOverheadControlCallback(hide, 0)(&point, MOUSE_LEFT_PRESS);
    EXPECT_EQ(host_.Events().Count(simhost::EventKind::Window, "250"), 1);
}

TEST_F(Overhead, MouseRowsCoverEveryArea) {
    int areas = 0, halves = 0;
    // The table ends with a MOUSE_END row. Each comparison adds 1 or 0, so the loop counts two
    // kinds of row in one pass; the child rows come to 26, two for each of 13 controls.
    for (const MouseRow* row = gOverheadGauge.mouse_rows; row->kind != MOUSE_END; ++row) {
        areas += row->kind == MOUSE_AREA;
        halves += row->kind == MOUSE_CHILD;
    }
    EXPECT_EQ(areas, 73);
    EXPECT_EQ(halves, 2 * 13);
}

} // namespace
