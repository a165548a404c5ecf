// A flight prepared on the MCDU's keys from cold and dark, with the default preferences, as the
// scenario data/panels/prepare.scenario plays it on the substitute host with the built Orva.so: the
// saved flight shows what the FMGC took, the pictures what the displays showed.
#include "host/Scenario.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "tests/preparation/PictureColours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltRoot = ORVA_SIM_ROOT;
const fs::path kFrames = fs::path(ORVA_BINARY_DIR) / "preparation_frames";

bool Red(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b < 90; }
bool Cyan(const Rgb& c) { return c.r < 90 && c.g > 160 && c.b > 160; }
bool Amber(const Rgb& c) { return c.r > 200 && c.g > 110 && c.g < 210 && c.b < 90; }
bool Magenta(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b > 180; }

// The pixels of a box of a picture that pass the test.
int Count(const std::string& picture, int x0, int y0, int x1, int y1, const ColourTest& test) {
    return CountPixels(kFrames / picture, x0, y0, x1, y1, test);
}

class FlightPreparation : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* module : {"Orva.so", "Nodu.so"})
            if (!fs::exists(kBuiltRoot / "Gauges" / module)) GTEST_SKIP() << module << " is not built";
        std::string pattern = (fs::temp_directory_path() / "preparation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The built modules, configuration, database and sounds; a flight state of its own.
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        fs::create_directories(root_ / "Panels");
        fs::create_directory_symlink(kBuiltRoot / "Gauges", root_ / "Gauges");
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "NavDB", root_ / "Tovra" / "NavDB");
        for (const char* folder : {"Data", "Sounds"})
            fs::create_directory_symlink(kBuiltRoot / "Tovra" / "Orvav2" / folder, root_ / "Tovra" / "Orvav2" / folder);
        for (const char* file : {"orva.panel", "prepare.scenario"})
            fs::copy_file(fs::path(ORVA_SOURCE_DIR) / "data" / "panels" / file, root_ / "Panels" / file);
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    std::string Saved(const char* section, const char* key) {
        return plat::ini::GetString("Tovra\\Orvav2\\FMGC\\fmgc.cfg", section, key, "");
    }

    fs::path root_, previousRoot_;
};

TEST_F(FlightPreparation, FromColdAndDarkToTheTakeOffRoll) {
    std::ifstream in(root_ / "Panels" / "prepare.scenario");
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream report;
    fs::remove_all(kFrames);
    const simhost::Scenario scenario = simhost::ParseScenario("prepare.scenario", text.str());
    ASSERT_EQ(simhost::RunScenario(scenario, kFrames.string(), report), 0) << report.str();

    // The flight the module saved as the panel closed.
    EXPECT_EQ(Saved("FMGC", "IRSAlignment"), "2") << "the IRS aligned";
    EXPECT_EQ(Saved("FMGC", "V1"), "145");
    EXPECT_EQ(Saved("FMGC", "VR"), "150");
    EXPECT_EQ(Saved("FMGC", "V2"), "155");
    EXPECT_EQ(Saved("FMGC", "FlexTemp"), "55");
    EXPECT_EQ(Saved("FMGC", "ZFW"), "250000");
    EXPECT_EQ(Saved("FMGC", "BlockFuel"), "80000");
    EXPECT_EQ(Saved("Flight Plan", "WPT000-Name"), "EDDF");
    EXPECT_EQ(Saved("Flight Plan", "WPT001-Name"), "F-PLN DISCONTINUITY");
    EXPECT_EQ(Saved("Flight Plan", "WPT002-Name"), "EDDM");

    // Main panel: the navigation display (x 920..1280) says "MAP NOT AVAIL" in red while the IRS align
    // and shows its map once they are aligned.
    EXPECT_GT(Count("main-aligning.png", 920, 20, 1280, 380, Red), 200);
    EXPECT_EQ(Count("main-aligned.png", 920, 20, 1280, 380, Red), 0);
    // The engine/warning display's thrust limit: "FLX" in cyan with the levers in the detent, where the
    // engines-off "XX" were amber.
    EXPECT_GT(Count("main-flex.png", 780, 20, 900, 45, Cyan), 20);
    EXPECT_EQ(Count("main-aligned.png", 780, 20, 900, 45, Cyan), 0);
    // The speed tape at 135 kt carries the V1 mark and the VR circle in cyan just above the speed.
    EXPECT_GT(Count("main-flex.png", 212, 160, 240, 200, Cyan), 20);

    // The MCDU: FROM/TO entered (1R) and the ALIGN IRS prompt (3R) in amber until pressed.
    EXPECT_GT(Count("mcdu-init-a-entered.png", 290, 78, 417, 96, Cyan), 50);
    EXPECT_GT(Count("mcdu-init-a-entered.png", 290, 158, 417, 178, Amber), 50);
    EXPECT_EQ(Count("mcdu-init-a.png", 290, 158, 417, 178, Amber), 0);
    // INIT B's ZFW entered; F-PLN's airports in magenta on rows 1 and 3, the discontinuity between.
    EXPECT_GT(Count("mcdu-init-b.png", 330, 78, 417, 96, Cyan), 50);
    EXPECT_GT(Count("mcdu-fpln.png", 76, 78, 140, 96, Magenta), 50);
    EXPECT_EQ(Count("mcdu-fpln.png", 76, 118, 417, 138, Magenta), 0);
    EXPECT_GT(Count("mcdu-fpln.png", 76, 160, 140, 178, Magenta), 50);
    // PERF TAKE OFF: V1 entered.
    EXPECT_GT(Count("mcdu-perf-takeoff.png", 76, 78, 130, 96, Cyan), 50);
}

} // namespace
