// The radio management panels and the transponder on the host: their keys, knob and windows over the
// simulator's radios, the TCAS settings and the transponder link through the offset area.
#include "tests/pedestal/PedestalFixture.h"

namespace {

// The columns after a gauge's name are its window, x, y, width and height. The three gauges in
// window 10 do not overlap, since the left panel ends at x 217 before the right one begins at 250,
// so a click can only meet the gauge it is meant for.
constexpr const char* kRadioPanel = R"(window 0 "Main panel" 100 100 shown
window 10 "Pedestal" 700 300 shown
gauge Orva!System 0 0 0 10 10
gauge "Orva!Left RMP" 10 0 0 217 116
gauge "Orva!Right RMP" 10 250 0 216 116
gauge Orva!Transponder 10 0 150 221 92
)";

// Element indices: 0 lit overlay, 1 to 5 the ADF, ILS, VOR, COM2 and COM1 lights, 6 NAV key, 7 standby
// window, 8 active window.
enum RmpElement { kAdfLight = 1, kIlsLight, kVorLight, kCom2Light, kCom1Light, kNavLock, kStandby, kActive };

// Design points of the panel's keys and knob.
struct Point {
    int x, y;
};
// These are coordinates inside the gauge's own picture, not window pixels. Click scales them and
// adds the gauge's placement, which is why one set of points serves both radio panels although
// their widths differ by a pixel.
constexpr Point kCom1Key{20, 45}, kCom2Key{50, 45}, kNavKey{25, 95}, kVorKey{60, 103}, kIlsKey{85, 103},
    kAdfKey{140, 103}, kSwapKey{105, 20}, kOuterDown{128, 50}, kOuterUp{172, 50}, kInnerDown{140, 65},
    kInnerUp{155, 65}, kMaster{190, 106};

// Tests here start with the module up and the aircraft powered. A press goes in through the host's
// hit test, the module answers within the click or in the next frame, and the result is read back
// from the element texts and images, the tokens and the log since the last Mark.
class RadioPanels : public PedestalOnHost {
protected:
    // A skip in the base SetUp returns only from that function, so it has to be asked for again
    // here. Without the check, Start would load a panel whose module is not there.
    void SetUp() override {
        PedestalOnHost::SetUp();
        if (IsSkipped()) return;
        Start(kRadioPanel);
    }
    // Runs one frame after the click so that the windows and lights are redrawn before the test
    // reads them. The result tells only whether an area took the click, not whether it changed
    // anything.
    bool Press(const char* panel, Point p) {
        const bool taken = Click(panel, p.x, p.y);
        Frames(1);
        return taken;
    }
    std::string Active(const char* panel) const { return Text(panel, kActive); }
    std::string Standby(const char* panel) const { return Text(panel, kStandby); }
    // The mode the lights show: the one lit light, or -1.
    int LitLight(const char* panel) const {
        // Lit pictures have odd indices: 1 by day and 3 with the panel lights on. A second lit
        // light turns the result into -2, which no later light can undo, so two modes lit at once
        // never pass for one.
        int lit = -1;
        for (int e = kAdfLight; e <= kCom1Light; ++e)
            if (Image(panel, e) % 2 == 1) lit = lit == -1 ? e : -2;
        return lit;
    }
};

TEST_F(RadioPanels, NavKeysOnlyClickWhileNavIsLocked) {
    EXPECT_EQ(LitLight("Left RMP"), kCom1Light);
    EXPECT_EQ(LitLight("Right RMP"), kCom2Light) << "the right panel starts on COM2";
    // A locked key still takes the click and plays its sound. Only the mode light shows that the
    // press had no effect.
    for (Point key : {kVorKey, kIlsKey, kAdfKey}) {
        Mark();
        ASSERT_TRUE(Press("Left RMP", key));
        EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
        EXPECT_EQ(LitLight("Left RMP"), kCom1Light);
    }
    ASSERT_TRUE(Press("Left RMP", kNavKey));
    EXPECT_EQ(Image("Left RMP", kNavLock), 1);
    // VOR and ILS both show 111.000 because on this panel they read the same NAV radio. The last
    // row shows that a COM key still works while NAV is unlocked.
    const struct {
        Point key;
        int light;
        std::string active;
    } keys[] = {{kVorKey, kVorLight, "111.000"},
                {kIlsKey, kIlsLight, "111.000"},
                {kAdfKey, kAdfLight, "0350.00"},
                {kCom2Key, kCom2Light, "121.500"}};
    for (const auto& k : keys) {
        ASSERT_TRUE(Press("Left RMP", k.key));
        EXPECT_EQ(LitLight("Left RMP"), k.light);
        EXPECT_EQ(Active("Left RMP"), k.active);
    }
}

TEST_F(RadioPanels, LockingNavInANavModeReturnsToCom1OnBothPanels) {
    ASSERT_TRUE(Press("Right RMP", kNavKey));
    ASSERT_TRUE(Press("Right RMP", kIlsKey));
    EXPECT_EQ(LitLight("Right RMP"), kIlsLight);
    EXPECT_EQ(Active("Right RMP"), "111.350") << "the right panel tunes NAV2";
    // The right panel is the telling case: it started on COM2, so a return to its starting mode
    // would light COM2 instead of COM1.
    ASSERT_TRUE(Press("Right RMP", kNavKey));
    EXPECT_EQ(LitLight("Right RMP"), kCom1Light) << "COM1, not the panel's own COM2";
}

// Each row builds on the one before. From a standby of 119.950 the outer knob moves 1 MHz and the
// inner one 25 kHz, giving 120.950, 119.950, 119.975, 119.950 and 119.925, and the swap then
// exchanges the two windows.
TEST_F(RadioPanels, KnobAndSwapTuneVhf1) {
    const struct {
        Point at;
        uint32_t event;
        std::string active, standby;
    } steps[] = {
        {kOuterUp, 0x10065, "118.000", "120.950"},   {kOuterDown, 0x10064, "118.000", "119.950"},
        {kInnerUp, 0x10067, "118.000", "119.975"},   {kInnerDown, 0x10066, "118.000", "119.950"},
        {kInnerDown, 0x10066, "118.000", "119.925"}, {kSwapKey, 0x10344, "119.925", "118.000"},
    };
    for (const auto& s : steps) {
        Mark();
        ASSERT_TRUE(Press("Left RMP", s.at));
        // The filter lists the events of both knobs in both directions and of the swap, so a step
        // that sends a second one, or the wrong one, fails too.
        EXPECT_EQ(KeysAmong({0x10064, 0x10065, 0x10066, 0x10067, 0x10344}), (KeyList{{s.event, 0}}));
        EXPECT_EQ(Sounds(), std::vector<std::string>{s.event == 0x10344 ? "button" : "Rotary"});
        EXPECT_EQ(Active("Left RMP"), s.active);
        EXPECT_EQ(Standby("Left RMP"), s.standby);
    }
    // The token is BCD without the leading 1 and the last decimal: 119.925 becomes the digits 1 9
    // 9 2, or 0x1992.
    EXPECT_EQ(Token("COM1_ACTIVE"), 0x1992);
}

TEST_F(RadioPanels, HostSwapEventSwapsTheLeftPanel) {
    Mark();
    host_->SendKeyEvent(0x1002D, 0);
    Frames(1);
    // 0x1038C is in the filter only to prove that it is not sent along with the left panel's swap.
    EXPECT_EQ(KeysAmong({0x10344, 0x1038C}), (KeyList{{0x10344, 0}}));
    EXPECT_EQ(Active("Left RMP"), "119.950");
}

// The swap makes 110.800 active, but the standby window shows the course instead of the old
// 111.000 until the course mode runs out.
TEST_F(RadioPanels, AfterANavSwapTheKnobStepsTheCourseForFiveSeconds) {
    ASSERT_TRUE(Press("Left RMP", kNavKey));
    ASSERT_TRUE(Press("Left RMP", kVorKey));
    Mark();
    ASSERT_TRUE(Press("Left RMP", kSwapKey));
    EXPECT_EQ(KeysAmong({0x10390, 0x100B4}), (KeyList{{0x10390, 0}}));
    EXPECT_EQ(Active("Left RMP"), "110.800");
    EXPECT_EQ(Standby("Left RMP"), " C-000 ");
    // The inner knob steps the course by 1 degree and the outer one by 10, wrapping within 0 to
    // 359: 0 - 1 gives 359, 359 + 10 gives 9, then 10, then 0.
    const struct {
        Point at;
        uint32_t course;
    } steps[] = {{kInnerDown, 359}, {kOuterUp, 9}, {kInnerUp, 10}, {kOuterDown, 0}};
    for (const auto& s : steps) {
        Seconds(4); // each step keeps the course mode on for 5 s more
        Mark();
        ASSERT_TRUE(Press("Left RMP", s.at));
        // The four frequency events are in the filter to show that the knob leaves the NAV
        // frequency alone while it steps the course.
        EXPECT_EQ(KeysAmong({0x100B4, 0x10068, 0x10069, 0x1006A, 0x1006B}), (KeyList{{0x100B4, s.course}}));
        Frames(1);
        EXPECT_EQ(Token("NAV1_COURSE"), s.course);
    }
    // Half a second more than the course mode lasts after its last step, so the window is back to
    // the frequency that was swapped out.
    Seconds(5.5);
    EXPECT_EQ(Standby("Left RMP"), "111.000");
    Mark();
    ASSERT_TRUE(Press("Left RMP", kOuterUp));
    EXPECT_EQ(KeysAmong({0x100B4, 0x10069}), (KeyList{{0x10069, 0}})) << "the frequency again";
    EXPECT_EQ(Standby("Left RMP"), "112.000");
}

TEST_F(RadioPanels, AdfStandbyWrapsAtTheBandsEndsAndSwapsInBcd) {
    ASSERT_TRUE(Press("Left RMP", kNavKey));
    ASSERT_TRUE(Press("Left RMP", kAdfKey));
    EXPECT_EQ(Standby("Left RMP"), "0200.00");
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Press("Left RMP", kOuterDown));
    EXPECT_EQ(Standby("Left RMP"), "0100.00");
    // The band runs from 100.0 to 1699.5 kHz and wraps by its full 1600 kHz: 100 - 0.5 becomes
    // 1699.5, and 100 - 10 becomes 1690. The way up meets 1700 in both cases and returns to 100.
    const struct {
        Point at;
        std::string standby;
    } steps[] = {
        {kInnerDown, "1699.50"}, {kInnerUp, "0100.00"}, {kOuterDown, "1690.00"}, {kOuterUp, "0100.00"}};
    for (const auto& s : steps) {
        Mark();
        ASSERT_TRUE(Press("Left RMP", s.at));
        EXPECT_EQ(Standby("Left RMP"), s.standby);
        EXPECT_TRUE(KeysAmong({0x1024A, 0x1024B}).empty()) << "the ADF standby is the panel's own";
    }
    // 1234.5 kHz in the simulator's ADF, swapped in, then out again.
    SetToken("ADF_FREQUENCY", 0x234);
    // The thousands digit sits in the high byte and the tenths in the low byte, 0x0105 here.
    // Around the 0x234 of the main token they make 1 234 .5.
    SetToken("ADF_FREQUENCY_EXT", 1 << 8 | 5);
    Frames(1);
    Mark();
    ASSERT_TRUE(Press("Left RMP", kSwapKey));
    EXPECT_EQ(KeysAmong({0x1024A, 0x1024B}), (KeyList{{0x1024A, 0x1000}})) << "100.0 kHz below 1000 kHz";
    EXPECT_EQ(Standby("Left RMP"), "1234.50");
    EXPECT_EQ(Active("Left RMP"), "0100.00");
    Mark();
    ASSERT_TRUE(Press("Left RMP", kSwapKey));
    // Four BCD digits cannot hold 1234.5, so the thousands digit is dropped from the value,
    // leaving 0x2345, and the choice of 0x1024B over 0x1024A carries it.
    EXPECT_EQ(KeysAmong({0x1024A, 0x1024B}), (KeyList{{0x1024B, 0x2345}}));
    EXPECT_EQ(Active("Left RMP"), "1234.50");
}

TEST_F(RadioPanels, WindowsAndLightsNeedAircraftAndRadioPower) {
    PanelLights(true);
    EXPECT_EQ(Image("Left RMP", kCom1Light), 3);
    Mark();
    ASSERT_TRUE(Press("Left RMP", kMaster));
    EXPECT_EQ(KeysAmong({0x102F5}), (KeyList{{0x102F5, 0}}));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"switch"});
    EXPECT_EQ(Token("RADIO_POWER"), 0.0);
    Frames(1);
    // One panel's master switch darkens both, since they share a single radio power. The lights
    // fall to picture 0 even though the panel lights are still on.
    for (const char* panel : {"Left RMP", "Right RMP"}) {
        EXPECT_EQ(Active(panel), "");
        EXPECT_EQ(Standby(panel), "");
        for (int e = kAdfLight; e <= kNavLock; ++e)
            EXPECT_EQ(Image(panel, e), 0) << panel << " " << e;
    }
    // The other panel's switch brings the radios back, so the two switches toggle the same state.
    ASSERT_TRUE(Press("Right RMP", kMaster));
    Frames(1);
    EXPECT_EQ(Active("Left RMP"), "118.000");
    SetToken("ENG1_GENERATOR_SOURCE", 0);
    Seconds(8);
    EXPECT_EQ(Active("Left RMP"), "") << "no aircraft power";
    EXPECT_EQ(Image("Left RMP", kCom1Light), 0);
}

// Transponder: 0 lit overlay, 1 mode selector, 2 TCAS selector, 3 code window.
TEST_F(RadioPanels, CodeKeysStepTheSimulatorsCodeDigitByDigit) {
    EXPECT_EQ(Text("Transponder", 3), "2000");
    const struct {
        int x;
        uint32_t event;
        std::string code;
    } steps[] = {
        {60, 0x10073, "3000"}, {80, 0x10074, "3100"}, {135, 0x10075, "3110"}, {160, 0x10076, "3111"}};
    for (const auto& s : steps) {
        Mark();
        ASSERT_TRUE(Click("Transponder", s.x, 60));
        Frames(1);
        EXPECT_EQ(KeysAmong({0x10073, 0x10074, 0x10075, 0x10076}), (KeyList{{s.event, 0}}));
        EXPECT_EQ(Text("Transponder", 3), s.code);
    }
    // The thousands digit goes from 3 through 4, 5, 6 and 7 to 0, and the wrap carries into no
    // other digit.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Click("Transponder", 60, 60));
        Frames(1);
    }
    EXPECT_EQ(Text("Transponder", 3), "0111") << "the digits are octal";
}

TEST_F(RadioPanels, SelectorsStopAtTheirEndsAndTheModeSelectorOnlyTurnsItsPicture) {
    EXPECT_EQ(Image("Transponder", 1), 2);
    EXPECT_EQ(Image("Transponder", 2), 1);
    EXPECT_EQ(Var("QL_TcasMode"), 1) << "written at the first connect";
    EXPECT_EQ(Var("QL_TcasAdvisory"), 1);
    // In each row the lower point turns a selector up and the upper one turns it down. A click at
    // an end stop is still taken, but it changes nothing and makes no sound, hence the rows with 0
    // clicks.
    const struct {
        int x, y;
        int mode, tcas;
        size_t clicks;
    } steps[] = {{30, 30, 2, 1, 0},  {30, 12, 1, 1, 1},  {30, 12, 0, 1, 1}, {30, 12, 0, 1, 0},
                 {185, 30, 0, 2, 1}, {185, 30, 0, 2, 0}, {185, 12, 0, 1, 1}};
    for (const auto& s : steps) {
        Mark();
        ASSERT_TRUE(Click("Transponder", s.x, s.y));
        Frames(1);
        EXPECT_EQ(Image("Transponder", 1), s.mode);
        EXPECT_EQ(Image("Transponder", 2), s.tcas);
        EXPECT_EQ(Var("QL_TcasAdvisory"), s.tcas);
        EXPECT_EQ(Sounds().size(), s.clicks);
    }
}

class TransponderLink : public RadioPanels {
protected:
    // Calls the fixture's SetUp directly, passing over that of RadioPanels, because the
    // preferences need the root directory to exist and must be written before Start runs the first
    // frame, when the module reads them.
    void SetUp() override {
        PedestalOnHost::SetUp();
        if (IsSkipped()) return;
        WritePreferences("[Common]\nFsuipcUsage=1\n");
        Start(kRadioPanel);
    }
};

TEST_F(TransponderLink, IdentAndTheTcasStandbyGoThroughTheOffsetArea) {
    Mark();
    ASSERT_TRUE(Click("Transponder", 30, 50));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Log, "offset 0x7B93 = 1"), 1);

    Mark();
    ASSERT_TRUE(Click("Transponder", 185, 12));
    EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Log, "offset 0x7B91"), 0) << "no network client";
    // Turns the selector back up to 1 while byte 0x7B80 is still unset, so that the next click
    // down is a real change again.
    ASSERT_TRUE(Click("Transponder", 185, 30));
    host_->Offsets().SetByte(0x7B80, 1);
    Mark();
    ASSERT_TRUE(Click("Transponder", 185, 12));
    EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Log, "offset 0x7B91 = 1"), 1)
        << "TCAS standby: transponder standby";
    ASSERT_TRUE(Click("Transponder", 185, 30));
    EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Log, "offset 0x7B91 = 0"), 1);
}

TEST_F(TransponderLink, TheCockpitsTcasVariablesClickOnlyOnAChange) {
    host_->Offsets().SetByte(0x7B80, 1);
    Mark();
    WriteVar("QL_TcasAdvisory", 1);
    // The module notices a written variable in its frames, not at the write itself. The value 1
    // equals the present setting, so nothing may sound.
    Frames(2);
    EXPECT_TRUE(Sounds().empty());
    WriteVar("QL_TcasAdvisory", 0);
    Frames(2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Rotary"});
    EXPECT_EQ(Image("Transponder", 2), 0);
    EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Log, "offset 0x7B91 = 1"), 1);
    Mark();
    WriteVar("QL_TcasMode", 2);
    Frames(2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Rotary"});
}

} // namespace

namespace {

TEST_F(RadioPanels, MovingOverAnAreaLogsItsTooltip) {
    const struct {
        const char* panel;
        Point at;
        const char* tooltip; // null: nothing shown
    } moves[] = {
        {"Left RMP", kCom1Key, "Left RMP: Set COM1 Frequency"},
        {"Right RMP", kSwapKey, "Right RMP: Swap Frequencies"},
        {"Right RMP", kInnerDown, nullptr}, // the knob has no tooltip
        {"Transponder", {60, 60}, "Transponder: Increase XPDR Code 1000"},
    };
    for (const auto& m : moves) {
        Mark();
        Click(m.panel, m.at.x, m.at.y, MOUSE_MOVE);
        // The empty text is contained in any entry, so this counts the tooltips of whatever
        // wording. The knob must log none, and the others just one.
        EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Tooltip, ""), m.tooltip ? 1 : 0) << m.panel;
        if (m.tooltip) EXPECT_EQ(LoggedSinceMark(simhost::EventKind::Tooltip, m.tooltip), 1);
    }
}

} // namespace
