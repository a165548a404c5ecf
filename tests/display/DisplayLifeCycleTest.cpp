// DisplayBase in its gauge: which surface draws after panel opens and closes, the power fade and the
// time-of-day brightness, the error screen while the configuration is pending, and the instance
// shared by the placed copies. Frames are written as PNG files into the build folder.
#include "DisplayHost.h"

#include "core/ConfigCipher.h"
#include "core/ConfigDataFile.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using plat::gfx::Color;
using plat::gfx::MakeArgb;

// A key in the in-memory ini store, not a path on disk: SetUp files the text under it, LoadConfig
// reads it back by the same name, and a test can replace the entry before loading.
const std::string kConfigFile = "memory:display-life-cycle";
const std::string kConfigText = "[TEST]\n"
                                "BackgroundColor = 0,0,128\n"
                                "MarkerColor = GREEN\n"
                                "SizeX = 120\n"
                                "SizeY = 90\n"
                                "PopupWindowId = 7\n";

std::filesystem::path FramesFolder() {
    std::filesystem::path folder = std::filesystem::path(ORVA_BINARY_DIR) / "display_frames";
    std::filesystem::create_directories(folder);
    return folder;
}

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeEnvironment();
        plat::ini::SetMemoryFile(kConfigFile, kConfigText);
    }
    void TearDown() override {
        plat::ini::RemoveMemoryFile(kConfigFile);
        RemoveFakeEnvironment();
    }
};

// --- which surface draws ---------------------------------------------------------------------------

struct TrackerCase {
    const char* name;
    const char* script; // w<n>+ / w<n>- window shown or hidden, o<i> / c<i> panel open / close of copy i,
                        // k pre-kill, f one frame (each copy: pre-update, then draw)
    const char* frames; // per frame and copy: D drawn, B only cleared, - untouched
};

// Reading one row: the script w0+ o0 f o1 f f c1 f f has five frames, hence five groups of two
// letters. Copy 0 draws alone (D-); copy 1 opens and takes over while copy 0 shows its cleared
// frame (BD), then nothing (-D); copy 1 closes and is cleared while copy 0 draws again (DB), then
// copy 0 draws alone (D-).
const TrackerCase kTrackerCases[] = {
    {"surfaces met by a draw are virtual-cockpit: drawn while window 0 is hidden", "f", "DD"},
    {"and not while window 0 is shown", "w0+ f", "--"},
    {"an opened surface is 2-D: drawn while window 0 is shown", "w0+ o0 f", "D-"},
    {"a 2-D surface is not drawn while window 0 and the popup are hidden", "o0 f", "-D"},
    {"a 2-D surface is drawn while the popup window is shown", "w7+ o0 f", "DD"},
    {"a closed surface shows one cleared frame and then nothing", "w0+ o0 f c0 f f", "D- B- --"},
    {"the window opened last draws; closing it gives the drawing back", "w0+ o0 f o1 f f c1 f f",
     "D- BD -D DB D-"},
    {"opens before a pre-update wait and replay after the next close", "w0+ o0 o1 f c1 f f", "-D -B D-"},
    {"after pre-kill the next new surface is 2-D", "w0+ k f", "D-"},
    // A hidden window's gauges get no pre-update: its close is still waiting when it is shown again.
    {"a surface closed and opened again before a pre-update keeps drawing", "w0+ o0 f c0 o0 f f", "D- D- D-"},
    {"a close and another surface's open before a pre-update: the opened one draws", "w0+ o0 f c0 o1 f f",
     "D- BD -D"},
};

class Tracker : public LifeCycle, public ::testing::WithParamInterface<TrackerCase> {};

TEST_P(Tracker, Sequence) {
    TestDisplay display;
    display.LoadConfig(kConfigFile);
    PlacedCopy copies[2];
    std::istringstream script(GetParam().script);
    std::string outcome, token;
    while (script >> token) {
        // atoi stops at the sign, so w7+ gives 7, and a bare f or k gives 0, which those commands
        // don't use. For o and c the number indexes copies and must be 0 or 1.
        const int n = std::atoi(token.c_str() + 1);
        switch (token[0]) {
        case 'w':
            if (token.back() == '+')
                gEnv.visibleWindows.insert(n);
            else
                gEnv.visibleWindows.erase(n);
            break;
        case 'o': display.OnOpen(&copies[n].header); break;
        case 'c': display.OnClose(&copies[n].header); break;
        case 'k': display.MarkPending(); break;
        case 'f':
            display.ResetLog();
            // Events are processed before each copy's draw, so twice a frame. Waiting opens and
            // closes therefore get their first handling before copy 0 draws.
            for (PlacedCopy& c : copies) {
                display.ProcessEvents();
                display.Redraw(&c.header);
            }
            if (!outcome.empty())
                outcome += ' ';
            for (PlacedCopy& c : copies) {
                const auto has = [&](const std::vector<HDC>& v) { return std::count(v.begin(), v.end(), c.Dc()) > 0; };
                // updated is asked first, so a surface that was both cleared and drawn counts as
                // D, and B is left for one that was cleared and got no contents.
                outcome += has(display.updated) ? 'D' : has(display.cleared) ? 'B' : '-';
            }
            break;
        }
    }
    EXPECT_EQ(outcome, GetParam().frames);
}

// GoogleTest allows letters, digits and underscores in a parameter's name, so the sentences in the
// table can't serve; a failing Case6 is the row with index 6, counted from 0.
INSTANTIATE_TEST_SUITE_P(Display, Tracker, ::testing::ValuesIn(kTrackerCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

std::vector<std::string> gLogged;
void CaptureLog(plat::sys::LogLevel, const std::string& text) { gLogged.push_back(text); }

// 52 surfaces are two more than either table takes, so both limits are hit twice while one log
// line is expected from each display.
TEST_F(LifeCycle, TablesRefuseThe51stSurfaceAndThe51stWaitingOpen) {
    gLogged.clear();
    // The old sink is kept and put back at the end. The checks between are EXPECTs, which don't
    // leave the test, so a failing one can't skip the restore.
    const auto previous = plat::sys::SetLogSink(CaptureLog);
    TestDisplay display;
    display.LoadConfig(kConfigFile);
    std::vector<std::unique_ptr<PlacedCopy>> copies;
    for (int i = 0; i < 52; ++i)
        copies.push_back(std::make_unique<PlacedCopy>(8, 8));
    for (auto& c : copies)
        display.Redraw(&c->header);
    EXPECT_EQ(display.Tracker().ContextCount(), DisplayContextTracker::kMaxContexts);
    EXPECT_EQ(display.updated.size(), 50u);
    EXPECT_FALSE(copies[50]->Taken()) << "a surface past the table is not drawn";
    EXPECT_EQ(gLogged.size(), 1u) << "logged once, not at every draw";

    TestDisplay opens;
    for (auto& c : copies)
        opens.OnOpen(&c->header);
    EXPECT_EQ(opens.Tracker().StackCount(), DisplayContextTracker::kMaxStacked);
    // The count goes on from the first display: one line from there and one for the opens,
    // although two opens were refused.
    EXPECT_EQ(gLogged.size(), 2u);
    plat::sys::SetLogSink(previous);
}

// --- the gauge: power, brightness, configuration ---------------------------------------------------

class Gauge : public LifeCycle {
protected:
    // One simulation frame: the time moves once, then each copy gets its pre-update and its draw.
    // The shared display is thus served four times in one time step, so whatever counts in frames
    // must go by the time and not by the calls.
    void Frame() {
        gEnv.time += 1.0 / 18;
        for (PlacedCopy& c : copies) {
            gauge.Service(&c.header, SERVICE_PRE_UPDATE);
            gauge.Service(&c.header, SERVICE_PRE_DRAW);
        }
    }
    void ConnectAll() {
        for (PlacedCopy& c : copies)
            gauge.Service(&c.header, SERVICE_CONNECT);
    }
    void DisconnectAll() {
        for (PlacedCopy& c : copies)
            gauge.Service(&c.header, SERVICE_DISCONNECT);
    }
    Color MarkerPixel(PlacedCopy& c) { return c.surface.GetPixel(35, 35); }

    // Declared before the copies and so destroyed after them. The tests disconnect every copy at
    // their end, which ends the shared instance while its surfaces still exist.
    DisplayGauge<TestDisplay> gauge;
    PlacedCopy copies[2];
};

TEST_F(Gauge, CopiesShareOneInstanceUntilTheLastDisconnect) {
    const int listeners = ConfigDataFile::Module().ListenerCount();
    ConnectAll();
    TestDisplay* first = gauge.Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ConfigDataFile::Module().ListenerCount(), listeners + 1);
    gauge.Service(&copies[0].header, SERVICE_DISCONNECT);
    EXPECT_EQ(gauge.Instance(), first);
    gauge.Service(&copies[1].header, SERVICE_DISCONNECT);
    EXPECT_EQ(gauge.Instance(), nullptr);
    EXPECT_EQ(ConfigDataFile::Module().ListenerCount(), listeners) << "a destroyed display stops listening";
    // One disconnect too many and a frame without an instance: both must pass without effect, and
    // the extra disconnect must not upset the count of copies, or the connect below would bring no
    // new instance.
    gauge.Service(&copies[1].header, SERVICE_DISCONNECT);
    Frame();
    gauge.Service(&copies[0].header, SERVICE_CONNECT);
    EXPECT_NE(gauge.Instance(), nullptr) << "a connect after the end makes a new instance";
    gauge.Service(&copies[0].header, SERVICE_DISCONNECT);
}

TEST_F(Gauge, PowerLossFadesToOffOverTwentyFramesAndPowerBackRestoresTheDuskTarget) {
    ConnectAll();
    TestDisplay& d = *gauge.Instance();
    d.LoadConfig(kConfigFile);
    Frame();
    ASSERT_EQ(d.GetPowerState(), DisplayBase::POWER_ON);
    EXPECT_FLOAT_EQ(d.GetBrightness(), 1.0f) << "day brightness at power-on";
    EXPECT_EQ(MarkerPixel(copies[1]), MakeArgb(255, 0, 255, 0));

    gEnv.powered = false;
    // The fade takes 0.05 a frame from 1.0. Frame 20 is left out of the fading check because it
    // ends the fade: 1.0 - 20 * 0.05 = 0, and the state is off.
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        SCOPED_TRACE(frame);
        if (frame < 20) {
            EXPECT_EQ(d.GetPowerState(), DisplayBase::POWER_FADING_OUT);
            EXPECT_NEAR(d.GetBrightness(), 1.0 - 0.05 * frame, 1e-5) << "one step per frame, not per service";
        }
        // Half way the brightness is 0.5 and the green channel 255 * 0.5 = 127.5, cut to 127.
        if (frame == 10)
            EXPECT_EQ(MarkerPixel(copies[1]), MakeArgb(255, 0, 127, 0));
    }
    EXPECT_EQ(d.GetPowerState(), DisplayBase::POWER_OFF);
    // Compared exactly: a rounding remainder from twenty float steps would fail here, so off has
    // to mean zero itself.
    EXPECT_EQ(d.GetBrightness(), 0.0f);
    EXPECT_EQ(MarkerPixel(copies[1]), MakeArgb(255, 0, 0, 0));
    EXPECT_TRUE(copies[1].surface.SavePng((FramesFolder() / "power_off.png").string()));

    gauge.Service(&copies[0].header, SERVICE_PRE_DRAW);
    EXPECT_EQ(d.GetBrightness(), 0.0f) << "no step while the simulation time stands";

    // Power comes back with the target for the new time of day, (1.0 + 0.4) / 2 = 0.7, and the
    // brightness has to reach it within a single frame.
    gEnv.timeOfDay = 2;
    gEnv.powered = true;
    Frame();
    EXPECT_EQ(d.GetPowerState(), DisplayBase::POWER_ON);
    EXPECT_NEAR(d.GetBrightness(), 0.7, 1e-6) << "dusk: the mean of day 1.0 and night 0.4";
    EXPECT_TRUE(copies[1].surface.SavePng((FramesFolder() / "power_back_at_dusk.png").string()));
    gEnv.timeOfDay = 3;
    Frame();
    EXPECT_NEAR(d.GetBrightness(), 0.7, 1e-6) << "a later time of day leaves it until the next power cycle";
    DisconnectAll();
}

TEST_F(Gauge, ErrorScreenWhileTheConfigurationIsPendingThenTheBackground) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("display-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data");
    {
        // The inner block ends the stream's life, so the file is written out and closed before
        // Load reads it.
        std::ofstream out(root / "Data" / "Test.bin", std::ios::binary);
        out << *ConfigCipher::Encipher(kConfigText);
    }
    plat::files::SetRoot(root);
    gEnv.pending = true;
    ConnectAll();
    TestDisplay& d = *gauge.Instance();
    Frame();
    PlacedCopy& c = copies[0];
    EXPECT_TRUE(d.updated.empty()) << "the contents wait for the configuration";
    EXPECT_TRUE(c.Taken());
    int red = 0;
    // The text's exact shape depends on the font, so red pixels in the top 40 rows are counted,
    // not compared. The point (100, 80) lies outside that area and shows the black ground.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            red += c.surface.GetPixel(x, y) == MakeArgb(255, 255, 0, 0);
    EXPECT_GT(red, 20) << "red text near the origin";
    EXPECT_EQ(c.surface.GetPixel(100, 80), MakeArgb(255, 0, 0, 0));
    EXPECT_TRUE(c.surface.SavePng((FramesFolder() / "error_screen.png").string()));

    // Nothing calls LoadConfig on the display here: it listens to the module-wide file and takes
    // its configuration when this load succeeds.
    ASSERT_TRUE(ConfigDataFile::Module().Load("Data\\Test.bin"));
    gEnv.pending = false;
    EXPECT_TRUE(d.IsConfigured());
    c.image.image_flags |= IMAGE_ON_SCREEN;
    // The first frame clears with the palette of the fade-in step and only then applies the
    // time-of-day brightness, so the background settles on the frame after.
    Frame();
    Frame();
    EXPECT_TRUE(c.Taken());
    EXPECT_EQ(c.surface.GetPixel(100, 80), MakeArgb(255, 0, 0, 128)) << "the configured background";
    EXPECT_EQ(MarkerPixel(c), MakeArgb(255, 0, 255, 0));
    EXPECT_EQ(c.surface.GetPixel(2, 5), MakeArgb(255, 0, 0, 128)) << "no error text any more";
    EXPECT_TRUE(c.surface.SavePng((FramesFolder() / "configured.png").string()));
    DisconnectAll();
    plat::files::SetRoot(std::filesystem::current_path());
    std::filesystem::remove_all(root);
}

// The third state beside error screen and contents: no configuration and none awaited. There isn't
// even a clear, so the surface isn't handed over to the host.
TEST_F(Gauge, UnconfiguredAndNotPendingDrawsNothing) {
    ConfigDataFile::Module().ForgetLoadForTesting(); // an earlier test of this process may have loaded it
    ConnectAll();
    ASSERT_FALSE(gauge.Instance()->IsConfigured());
    Frame();
    EXPECT_TRUE(gauge.Instance()->cleared.empty());
    EXPECT_FALSE(copies[0].Taken()) << "the host keeps its old picture";
    DisconnectAll();
}

TEST_F(Gauge, ResizeRebuildsTheGeometryOnceOnTheDrawThatSeesIt) {
    gEnv.visibleWindows.insert(WINDOW_MAIN);
    ConnectAll();
    TestDisplay& d = *gauge.Instance();
    d.LoadConfig(kConfigFile);
    d.OnOpen(&copies[0].header);
    Frame();
    Frame();
    EXPECT_EQ(d.scales, 1);
    // Changes the width without telling the display: the next draw has to notice it, rebuild once,
    // and leave the count at 2 on the frames after.
    copies[0].Dc()->width = 60;
    Frame();
    EXPECT_EQ(d.scales, 2);
    EXPECT_EQ(d.SurfaceWidth(), 60);
    Frame();
    Frame();
    EXPECT_EQ(d.scales, 2);
    DisconnectAll();
}

TEST_F(Gauge, ClickTogglesThePopupWindow) {
    ConnectAll();
    // A click before the configuration is known. The expected list has one entry, so this click
    // must leave no trace in it.
    gauge.OnLeftClick();
    gauge.Instance()->LoadConfig(kConfigFile);
    gauge.OnLeftClick();
    EXPECT_EQ(gEnv.toggled, std::vector<int32_t>{7}) << "no popup before configuration (id 0)";
    DisconnectAll();
}

TEST_F(LifeCycle, SizesOfZeroOrLessKeepTheDesignSpaceDefault) {
    plat::ini::SetMemoryFile(kConfigFile, "[TEST]\nSizeX = 0\nSizeY = -5\nDayBrightness = 0.8\n");
    TestDisplay d;
    d.LoadConfig(kConfigFile);
    EXPECT_EQ(d.DesignWidth(), 1000.0f);
    EXPECT_EQ(d.DesignHeight(), 1000.0f);
    gEnv.timeOfDay = 1;
    PlacedCopy c;
    // Opened and drawn without a pre-update between them. After this one draw the day brightness
    // of 0.8 from the file is in force instead of the default 1.0.
    d.OnOpen(&c.header);
    d.Redraw(&c.header);
    EXPECT_FLOAT_EQ(d.GetBrightness(), 0.8f);
}

} // namespace
