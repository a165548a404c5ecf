/*
 * Runs short scenarios through the scenario parser and runner and judges them by the status, the
 * report, and the pictures and events.log written below the test's root. Most tests go through
 * Run, which turns a FormatError into status 2 with its message in the report, so good and bad
 * input are checked the same way. The GPS test keeps a Host of its own to read its memory after
 * the run, and the last test inspects the built module without a scenario.
 */
#include "HostFixture.h"

#include "host/Scenario.h"
#include "platform/gauge/GpsPlan.h"

#include <cairo.h>

#include <cstdio>
#include <sstream>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

class Png {
public:
    // Cairo returns an error surface, not null, for a missing or broken file, so the constructor
    // cannot report it and At finds out from the status.
    explicit Png(const std::filesystem::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    // Rows are found through the stride, which may exceed width times 4. Red is in bits 16 to 23,
    // so 0xFF404040 gives {64, 64, 64}; alpha is dropped. An unreadable picture gives -1 in each
    // channel, which equals no real colour and fails the comparison.
    Rgb At(int x, int y) const {
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return {-1, -1, -1};
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

private:
    cairo_surface_t* surface_;
};

Rgb PixelOf(const std::filesystem::path& png, int x, int y) { return Png(png).At(x, y); }

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() { root.Write("Panels/test.panel", kTestPanel); }
    // Status 2 stands for a FormatError from parsing or from the run, while the runner itself
    // gives 1 for a failed expectation. The error text lands after whatever the run had already
    // reported. Other exceptions are not caught here.
    int Run(const std::string& text, std::string* report = nullptr) {
        std::ostringstream out;
        int status = 0;
        try {
            simhost::Scenario scenario = simhost::ParseScenario("test.scenario", text);
            status = simhost::RunScenario(scenario, Out().string(), out);
        } catch (const simhost::FormatError& error) {
            out << error.what();
            status = 2;
        }
        if (report) *report = out.str();
        return status;
    }
    std::filesystem::path Out() const { return root.Path() / "out"; }

    SimRoot root;
};

} // namespace

TEST_F(ScenarioTest, WritesPicturesOfAWindowAndTheEventLog) {
    std::string report;
    // At rate 18 the time 1s is frame 18, and 24 frames end at 3600 + 24 / 18 = 3601.333333. Frame
    // 2 is pictured before the lamp variable turns 1 at frame 3. The single key line makes 2
    // events because the module's handler answers 0x11000 with 0x11001 and counts both.
    int status = Run(R"(panel Panels\test.panel
rate 18
start 3600
var HostTest_Lamp 0
at 2 png 0 before.png
at 3 var HostTest_Lamp 1
at 1s key 0x11000 5
at 1s png 0 after.png
at 20 open 10
at 21 png 10 pedestal.png
frames 24
expect token SIMULATION_TIME 3601.333333 0.001
expect var HostTest_Events 2
expect log "HostTest handler got 0x11001"
expect shown 10
)",
                     &report);
    EXPECT_EQ(status, 0) << report;
    // Display at (100, 50): its drawable at design (100, 5), its lamp at (10, 60), background grey.
    EXPECT_EQ(PixelOf(Out() / "before.png", 100 + 120, 50 + 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelOf(Out() / "before.png", 100 + 15, 50 + 65), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(Out() / "after.png", 100 + 15, 50 + 65), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelOf(Out() / "after.png", 100 + 5, 50 + 5), (Rgb{64, 64, 64}));
    EXPECT_EQ(PixelOf(Out() / "after.png", 5, 290), (Rgb{0, 0, 0}));
    // An unscaled lamp would end at pixel 29, so green at (30, 30) shows that the gauge was
    // enlarged.
    EXPECT_EQ(PixelOf(Out() / "pedestal.png", 30, 30), (Rgb{0, 255, 0})) << "scaled 20 x 20 lamp at (10, 10)";
    std::ifstream log(Out() / "events.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("18 key 0x11000 5"), std::string::npos) << text.str();
}

TEST_F(ScenarioTest, StringElementShowsDoubleAmpersandAsOne) {
    // "A&&B" drawn in white over the grey background: the label box holds white pixels, and a
    // two-ampersand text would reach further right than "A&B".
    ASSERT_EQ(Run("panel Panels\\test.panel\nat 1 png 0 label.png\n"), 0);
    // One decoded picture serves all 150 x 30 reads. The box starts at (100 + 40, 50 + 60) = (140,
    // 110), the display's place plus the label's.
    Png label(Out() / "label.png");
    int rightmost = -1;
    // Red above 200 is enough to tell the text: the background has 64, and the red lamp ends left
    // of x = 140. With no such pixel, rightmost stays -1 and the next check stops the test.
    for (int x = 140; x < 290; ++x)
        for (int y = 110; y < 140; ++y)
            if (label.At(x, y).r > 200) rightmost = std::max(rightmost, x);
    ASSERT_GT(rightmost, 140) << "the label was drawn";

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    cairo_text_extents_t one;
    cairo_text_extents(cr, "A&B", &one);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The ink ends at x_bearing + width from the text's origin; 2 pixels are allowed on top.
    EXPECT_LE(rightmost, 140 + one.x_bearing + one.width + 2);
}

TEST_F(ScenarioTest, FailedExpectationGivesNonZeroStatusNamingTheLine) {
    std::string report;
    // Both failures must be in the report, so the first may not end the checks. HostTest_Events is
    // missing because the module registers it on its first key event and this run sends none;
    // window 0 is shown, so hidden fails.
    EXPECT_EQ(Run("panel Panels\\test.panel\nframes 2\nexpect var HostTest_Events 1\nexpect hidden 0\n", &report), 1);
    EXPECT_NE(report.find("test.scenario:3: expectation failed (not registered)"), std::string::npos) << report;
    EXPECT_NE(report.find("test.scenario:4: expectation failed (shown)"), std::string::npos) << report;
}

TEST_F(ScenarioTest, BadScenarioLinesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"panel Panels\\test.panel\nrate 0\n", "test.scenario:2: frame rate must be above 0"},
        {"panel Panels\\test.panel\nat x key 1\n", "test.scenario:2: bad frame \"x\""},
        {"panel Panels\\test.panel\nat 1 jump\n", "test.scenario:2: unknown action \"jump\""},
        {"panel Panels\\test.panel\n\nat 1 png 0 ../../etc/x.png\n", "test.scenario:3: bad picture file name"},
        {"panel Panels\\test.panel\ntoken NO_SUCH_TOKEN 1\n", "test.scenario:2: unknown token name"},
        {"panel Panels\\test.panel\nexpr \"(A:X, number)\n", "test.scenario:2: unterminated quoted text"},
        {"panel Panels\\test.panel\nat 1 key 0x10102 0 9\n", "test.scenario:2: unexpected \"9\""},
        {"panel Panels\\test.panel\nat 1 gpsplan EDDF 50 8\n", "test.scenario:2: a GPS waypoint is an ident"},
        {"panel Panels\\test.panel\nat 1 gpsplan ABCDEFGHI 50 8 0\n", "test.scenario:2: bad waypoint ident"},
        {"panel Panels\\test.panel\nat 1 gpsplan EDDF 91 8 0\n", "test.scenario:2: position out of range"},
        {"rate 18\n", "test.scenario:1: no panel given"},
        {"panel Panels\\missing.panel\n", "Panels\\missing.panel: cannot read the panel file"},
        // A file outside the simulator root is not read, so no line of it can reach the message.
        {"panel ..\\..\\..\\etc\\passwd\n", "test.scenario:1: the panel file must be below the simulator root"},
        {"panel /etc/passwd\n", "test.scenario:1: the panel file must be below the simulator root"},
        {"panel Panels\\test.panel\naircraft ..\\x.aircraft\n", "test.scenario:2: the aircraft file must be below"},
        // An action after the end of the run would never happen.
        {"panel Panels\\test.panel\nframes 10\nat 11 key 0x10102\n", "test.scenario:3: the action's time is beyond"},
        {"panel Panels\\test.panel\nduration 2\nat 1000000s key 0x10102\n", "test.scenario:3: the action's time"},
    };
    for (const auto& [text, message] : cases) {
        std::string report;
        EXPECT_NE(Run(text, &report), 0) << text;
        EXPECT_NE(report.find(message), std::string::npos) << "got: " << report;
    }
}

TEST_F(ScenarioTest, GpsPlanIsPublishedForTheModules) {
    // The block is read through this host after the run, so the host must outlive RunScenario; Run
    // would leave none to ask.
    simhost::Host host;
    const auto* block = static_cast<const GpsPlanBlock*>(host.BlockAddress(kGpsPlanBlockName));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->waypointCount, 0u) << "no plan until a scenario sets one";
    std::ostringstream report;
    // A waypoint takes four fields, so these eight make two entries. The second has a full-length
    // ident and a southern and western position, which tests the signs.
    const simhost::Scenario scenario = simhost::ParseScenario(
        "test.scenario", "panel Panels\\test.panel\nat 1 gpsplan EDDF 50.0333 8.5706 364 CHARLY12 -49.9 -8.9 35000\n");
    ASSERT_EQ(simhost::RunScenario(host, scenario, Out().string(), report), 0) << report.str();
    ASSERT_EQ(block->size, sizeof(GpsPlanBlock));
    ASSERT_EQ(block->waypointCount, 2u);
    EXPECT_EQ(block->activeWaypoint, 0u);
    const GpsPlanEntry& second = block->entries[1];
    EXPECT_EQ(second.size, 64u);
    // The ident fills all 8 characters, so the length is given instead of relying on a closing
    // zero.
    EXPECT_EQ(std::string(second.ident, 8), "CHARLY12");
    EXPECT_NEAR(GpsFixedToLatitude(second.latitude), -49.9, 1e-6);
    EXPECT_NEAR(GpsFixedToLongitude(second.longitude), -8.9, 1e-6);
    EXPECT_NEAR(GpsFixedToFeet(second.altitude), 35000.0, 0.01);
    EXPECT_FALSE(host.GpsPlan().Set({{"TOOLONGID", 0, 0, 0}}));
    EXPECT_EQ(block->waypointCount, 2u) << "a refused plan leaves the one published";
}

TEST_F(ScenarioTest, BadPanelFilesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"window 0 \"Main\" 400 300 shown\nwindow 0 \"Again\" 10 10 shown\n", "p.panel:2: window 0 defined twice"},
        {"window 0 \"Main\" 400 300 open\n", "p.panel:1: expected shown or hidden"},
        {"window 0 \"Main\" 400 -3 shown\n", "p.panel:1: bad window height"},
        {"window 0 \"Main\" 400 300 shown\ngauge HostTest 0 0 0 1 1\n", "p.panel:2: expected module!gauge"},
        {"window 0 \"Main\" 400 300 shown\ngauge ../x!System 0 0 0 1 1\n", "p.panel:2: bad module name"},
        {"window 0 \"Main\" 400 300 shown\ngauge HostTest!System 5 0 0 1 1\n", "p.panel:2: window 5 is not defined"},
        {"window 1 \"Side\" 400 300 shown\n", "no main panel window 0"},
        {"# main\nwindows 0\n", "p.panel:2: unknown keyword \"windows\""},
        {"window 0 \"Main\" 400 300 shown\n\ngauge NoSuchModule!System 0 0 0 1 1\n", "p.panel:3: module NoSuchModule"},
        {"window 0 \"Main\" 400 300 shown\ngauge HostTest!Radar 0 0 0 1 1\n", "p.panel:2: module HostTest has no gauge \"Radar\""},
    };
    for (const auto& [text, message] : cases) {
        // Each case overwrites the same p.panel, so the scenario stays unchanged and only the
        // panel file is at fault.
        root.Write("Panels/p.panel", text);
        std::string report;
        EXPECT_EQ(Run("panel Panels\\p.panel\n", &report), 2) << text;
        EXPECT_NE(report.find(message), std::string::npos) << "got: " << report;
    }
}

TEST_F(ScenarioTest, ModuleWithoutTablesIsRefusedWithAClearMessage) {
    // Any shared object without the gauge tables: the platform library itself.
    std::filesystem::path platform = std::filesystem::path(ORVA_BINARY_DIR) / "lib" / "libplatform.so";
    ASSERT_TRUE(std::filesystem::exists(platform));
    // Linked under Gauges as Plain.so, the library is found by the module name Plain that the
    // panel line uses.
    std::filesystem::create_symlink(platform, root.Path() / "Gauges" / "Plain.so");
    root.Write("Panels/p.panel", "window 0 \"Main\" 10 10 shown\ngauge Plain!System 0 0 0 1 1\n");
    std::string report;
    EXPECT_EQ(Run("panel Panels\\p.panel\n", &report), 2);
    EXPECT_NE(report.find("Panels\\p.panel:2: module Plain:"), std::string::npos) << report;
    EXPECT_NE(report.find("exports no Linkage"), std::string::npos) << report;
}

// The exact match of the sorted list fails on a missing table as well as on a helper that has
// become visible outside the module. Without nm the test is skipped.
TEST(HostModule, ExportsOnlyTheGaugeTables) {
    if (std::system("nm --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "nm is not installed";
    std::string command = "nm -D --defined-only '" + TestModulePath().string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // nm prints address, type and name for a defined symbol; a line with fewer fields leaves
        // name empty and is passed over.
        fields >> address >> type >> name;
        if (!name.empty()) symbols.push_back(name);
    }
    // pclose hands back the exit status of nm, so a failed listing is not taken for a list of
    // symbols.
    ASSERT_EQ(pclose(pipe), 0);
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, (std::vector<std::string>{"ImportTable", "Linkage"}));
}
