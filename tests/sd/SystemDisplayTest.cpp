// The system display frame drawn with the project's configuration: the separator line alone before
// a page is set, each page's title, the layout made again on a page change, the autobrake change
// time, "XX" for stopped engines, the mouse, and pictures for a person to look at (build/sd_frames/).
#include "core/Preferences.h"
#include "core/SimDataState.h"
#include "platform/files/Files.h"
#include "tests/sd/SdFixture.h"

#include <unistd.h>

namespace {

TEST_F(SdTest, BeforeAnyPageOnlyTheSeparatorLine) {
    SystemDisplayGauge& d = Sd();
    const auto& recorder = DrawSd();
    EXPECT_TRUE(recorder.Of(DrawRecord::Op::String).empty());
    const auto lines = recorder.Of(DrawRecord::Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Positions are kept in design units, while the recorder sees pixels, hence the factor kScale
    // here and on the width below.
    const float y = SystemDisplayGauge::kDefaultSeparatorY * kScale;
    EXPECT_FLOAT_EQ(lines[0]->points[0].Y, y);
    EXPECT_FLOAT_EQ(lines[0]->points[1].Y, y);
    EXPECT_FLOAT_EQ(lines[0]->points[0].X, 0.0f);
    EXPECT_FLOAT_EQ(lines[0]->points[1].X, d.DesignWidth() * kScale);
    EXPECT_EQ(lines[0]->pen, d.ColorSlot(EicasDisplay::FOREGROUND).current);
}

TEST_F(SdTest, EachPageShowsItsTitleOverTheFrame) {
    SystemDisplayGauge& d = Sd();
    const struct {
        int page;
        const wchar_t* title;
        const wchar_t* second; // the electrical pages' second title word
    } cases[] = {{1, L"ENGINE", nullptr}, {2, L"BLEED", nullptr},    {3, L"CAB PRESS", nullptr},
                 {5, L"HYD", nullptr},    {6, L"FUEL", nullptr},     {7, L"APU", nullptr},
                 {8, L"COND", nullptr},   {9, L"DOOR/OXY", nullptr}, {10, L"WHEEL", nullptr},
                 {11, L"F/CTL", nullptr}, {12, L"ENGINE", nullptr},  {13, L"STATUS", nullptr},
                 {14, L"ELEC", L"AC"},    {15, L"ELEC", L"DC"},      {16, L"C/B", nullptr}};
    const float separator = SystemDisplayGauge::kDefaultSeparatorY * kScale;
    // The same gauge goes through all the pages, so each case also checks that nothing of the
    // previous page's title is left in front of the new one.
    for (const auto& c : cases) {
        d.SetPage(c.page);
        const auto& recorder = DrawSd();
        const auto strings = recorder.Of(DrawRecord::Op::String);
        ASSERT_FALSE(strings.empty()) << "page " << c.page;
        // The title must be the first string a page draws, and on the electrical pages the second
        // word must follow at once, because the records are compared by their place in the drawing
        // order.
        EXPECT_EQ(strings[0]->text, c.title) << "page " << c.page;
        EXPECT_EQ(strings[0]->brush, d.ColorSlot(EicasDisplay::FOREGROUND).current);
        if (c.second) {
            EXPECT_EQ(strings[1]->text, c.second);
        }
        const auto lines = recorder.Of(DrawRecord::Op::Line);
        ASSERT_FALSE(lines.empty());
        // Pages may draw lines of their own, so only the last one is compared: the separator has
        // to come after the page's content.
        EXPECT_FLOAT_EQ(lines.back()->points[0].Y, separator)
            << "the frame closes every page, page " << c.page;
    }
    // The values cover zero, the unused number 4 between valid pages, the first number past the
    // last page, a negative one and one far out of range. None may draw text.
    for (int page : {0, 4, 17, -3, 4000}) {
        d.SetPage(page);
        EXPECT_TRUE(DrawSd().Of(DrawRecord::Op::String).empty()) << "page " << page;
    }
}

TEST_F(SdTest, APageChangeLaysTheDisplayOutAgain) {
    SystemDisplayGauge& d = Sd();
    d.SetPage(10);
    DrawSd();
    DrawSd();
    // Two frames with an unchanged page leave no layout outstanding, so the flag seen after the
    // next page change can only come from that change.
    EXPECT_FALSE(d.IsResizePending());
    EXPECT_GT(d.GetMainLineHeight(), 0.0f);
    d.SetPage(6);
    // Only Update runs here, not a whole frame, so the flag is read between the request for a new
    // layout and the drawing.
    d.Update();
    EXPECT_TRUE(d.IsResizePending()) << "the first FUEL frame lays out";
}

TEST_F(SdTest, AutobrakeChangeTimeOnlyForTheLowestSetting) {
    SystemDisplayGauge& d = Sd();
    // Setting 1 at time 1000 is the first reading and does not count as a change, so the time
    // stays 0. Going from 2 to 1 at 1020 stores 1020, a further frame at 1 keeps it, and setting 0
    // clears it again.
    const struct {
        double setting, time;
        double expected;
    } steps[] = {{1, 1000, 0.0}, {2, 1010, 0.0}, {1, 1020, 1020.0}, {1, 1030, 1020.0}, {0, 1040, 0.0}};
    for (const auto& s : steps) {
        // Token 604 is the simulation time. It is set before the frame is drawn, so the stored
        // time is that of the frame which first sees the new setting.
        Token(604, s.time);
        Token(simdata::kScalarIds[simdata::kAutobrake], s.setting);
        DrawSd();
        EXPECT_EQ(d.GetAutobrakeChangeTime(), s.expected) << "setting " << s.setting << " at " << s.time;
    }
}

TEST_F(SdTest, MiddleClickAndWheelStepTheBrightness) {
    // Connecting makes the display that GetSystemDisplay returns, and disconnecting at the end of
    // the test takes it away. The mouse function is given no gauge data, so it has to work on this
    // global display.
    SystemDisplayGaugeCallback(&copy_.header, SERVICE_CONNECT, 0);
    SystemDisplayGauge* d = GetSystemDisplay();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 40; ++i)
        d->UpdatePower();
    // A middle click goes straight to full brightness, which gives the wheel steps below a known
    // start.
    SystemDisplayMouse(nullptr, MOUSE_MIDDLE_PRESS);
    EXPECT_EQ(d->GetBrightness(), 1.0f);
    for (int i = 0; i < 19; ++i)
        SystemDisplayMouse(nullptr, MOUSE_WHEEL_DOWN);
    // With these two, 21 notches have been turned down from 1.0. That is enough to reach the
    // bottom, where the value must be exactly 0 and not slightly negative.
    SystemDisplayMouse(nullptr, MOUSE_WHEEL_DOWN);
    SystemDisplayMouse(nullptr, MOUSE_WHEEL_DOWN);
    EXPECT_EQ(d->GetBrightness(), 0.0f) << "never below 0";
    // A left click reports 1 even when there is no window to open.
    EXPECT_EQ(SystemDisplayMouse(nullptr, MOUSE_LEFT_PRESS), 1);
    EXPECT_TRUE(gEnv.toggled.empty()) << "no popup window configured";
    SystemDisplayGaugeCallback(&copy_.header, SERVICE_DISCONNECT, 0);
    EXPECT_EQ(GetSystemDisplay(), nullptr);
}

TEST_F(SdTest, BothDisplaysComeUpAtTheirSavedBrightness) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sd-brightness-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The root is global to the process, so the old one is kept and put back before the temporary
    // folder is deleted.
    const std::filesystem::path previous = plat::files::Root();
    plat::files::SetRoot(root);
    gEnv.timeOfDay = 3; // night: without a saved value the time of day would not choose either
    // The order matters: the first case needs a folder without saved values and expects full
    // brightness, and the second then writes both keys, with different values so that a mix-up of
    // the two displays would show.
    const struct {
        const char* sd;
        const char* ewd;
        float sdTarget, ewdTarget;
    } cases[] = {{nullptr, nullptr, 1.0f, 1.0f}, {"0.35", "0.60", 0.35f, 0.6f}};
    for (const auto& c : cases) {
        if (c.sd) {
            ASSERT_TRUE(
                plat::ini::WriteString(Preferences::kFile, Preferences::kData, "SD_Brightness", c.sd));
            ASSERT_TRUE(
                plat::ini::WriteString(Preferences::kFile, Preferences::kData, "EWD_Brightness", c.ewd));
        }
        // Both displays are dropped and made anew, because a saved brightness is the one a display
        // comes up with; an existing display would keep the value of the previous case.
        sd_.reset();
        display_.reset();
        attached_ = false;
        SystemDisplayGauge& d = Sd();
        DrawSd();
        EXPECT_FLOAT_EQ(d.GetTargetBrightness(), c.sdTarget);
        EXPECT_FLOAT_EQ(d.GetBrightness(), c.sdTarget) << "taken at the first update while powered";
        EngineWarningDisplay& e = Display();
        Draw();
        EXPECT_FLOAT_EQ(e.GetTargetBrightness(), c.ewdTarget);
        EXPECT_FLOAT_EQ(e.GetBrightness(), c.ewdTarget);
    }
    plat::files::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST_F(SdTest, StoppedEnginesReadXxOnlyWithEngineOffChar) {
    const std::string indicator = "N2DisplayType = TEXT\nN2Box = 0,100,1000,150\nN2ValueDisplayed = YES\n"
                                  "N2Decimals = 1\n";
    for (bool configured : {true, false}) {
        // The gauge is dropped so that Sd builds a new one from this round's configuration text.
        sd_.reset();
        AllEngines(0, 12.5, 15, 0);
        SystemDisplayGauge& d = Sd("[ECAM]\n" + indicator + (configured ? "EngineOffChar = X\n" : ""));
        DrawSd();
        const IndicatorElement& n2 = d.EngineIndicator(EicasDisplay::N2);
        // The frame has already recorded its own strings. Clearing them leaves just the one from
        // the direct DrawValueText call, which the size check relies on.
        recorder_.Clear();
        d.DrawValueText(12.5, n2.valuePositions[0], n2, false);
        const auto strings = recorder_.Of(DrawRecord::Op::String);
        ASSERT_EQ(strings.size(), 1u);
        // The configured single X is drawn twice. Without the key the same value appears as a
        // number, with the one decimal that N2Decimals asks for.
        EXPECT_EQ(strings[0]->text, configured ? L"XX" : L"12.5");
    }
}

TEST_F(SdTest, PicturesOfTheFrame) {
    SystemDisplayGauge& d = Sd();
    for (int page : {9, 10, 1}) {
        d.SetPage(page);
        DrawSd();
        const std::filesystem::path folder = std::filesystem::path(ORVA_BINARY_DIR) / "sd_frames";
        std::filesystem::create_directories(folder);
        // Only the saving is checked; the pixels are compared with nothing, so a wrong picture
        // does not fail here.
        EXPECT_TRUE(copy_.surface.SavePng((folder / ("page" + std::to_string(page) + ".png")).string()));
    }
}

} // namespace
