// The flight management's speeds and thrust limits in the running module on the substitute host: the
// primary flight display draws them on its speed tape, the engine/warning display shows the limit of
// the levers' zone, and the autothrust flies the engines to the climb limit.
#include "fmgc/CharacteristicSpeeds.h"
#include "fmgc/Performance.h"
#include "host/Host.h"
#include "host/Panel.h"
#include "host/Scenario.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltRoot = ORVA_SIM_ROOT;
const fs::path kPanels = fs::path(ORVA_SOURCE_DIR) / "data" / "panels";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A simulator root of the test's own with the built module, its configuration and navigation data,
// and the performance panel.
class PerformanceOnHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& needed : {kBuiltRoot / "Gauges" / "Orva.so", kBuiltRoot / "Tovra" / "Orvav2" / "Data" / "Orva.bin",
                                       kBuiltRoot / "Tovra" / "NavDB" / "nd.mdb"})
            if (!fs::exists(needed)) GTEST_SKIP() << needed << " is not built";
        std::string pattern = (fs::temp_directory_path() / "perf-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* folder : {"Gauges", "Panels", "Tovra/Orvav2/Data", "Tovra/NavDB"})
            fs::create_directories(root_ / folder);
        fs::create_symlink(kBuiltRoot / "Gauges" / "Orva.so", root_ / "Gauges" / "Orva.so");
        fs::copy_file(kBuiltRoot / "Tovra" / "Orvav2" / "Data" / "Orva.bin", root_ / "Tovra" / "Orvav2" / "Data" / "Orva.bin");
        fs::copy_file(kBuiltRoot / "Tovra" / "NavDB" / "nd.mdb", root_ / "Tovra" / "NavDB" / "nd.mdb");
        fs::copy_file(kPanels / "performance.panel", root_ / "Panels" / "performance.panel");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path root_, previousRoot_;
};

// A picture the scenario wrote, read back for its colours.
class Png {
public:
    explicit Png(const fs::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    void At(int x, int y, int& r, int& g, int& b) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4);
        r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    }
    // The highest and lowest rows of a box holding a pixel of the colour, and how many pixels; the
    // rows are -1 when there is none.
    struct Extent {
        int top = -1, bottom = -1, count = 0;
        double Middle() const { return (top + bottom) / 2.0; }
    };
    Extent Find(int x0, int x1, int y0, int y1, const std::function<bool(int, int, int)>& colour) const {
        Extent e;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int r, g, b;
                At(x, y, r, g, b);
                if (!colour(r, g, b)) continue;
                if (e.top < 0) e.top = y;
                e.bottom = y;
                ++e.count;
            }
        return e;
    }

private:
    cairo_surface_t* surface_;
};

bool Green(int r, int g, int b) { return g > 180 && r < 100 && b < 100; }
// Amber as a thin line gives it too, dimmed by the edge smoothing.
bool Amber(int r, int g, int b) { return r >= 100 && b < 60 && g > 0.35 * r && g < 0.8 * r; }
bool Red(int r, int g, int b) { return r > 180 && g < 60 && b < 60; }
bool Cyan(int r, int g, int b) { return r < 100 && g > 180 && b > 180; }

// The speed tape of the performance panel's PFD: 600 px for 1000 design units, the tape box 230..770
// showing 160 kt, centred on the present airspeed at y = 10 + 500 x 0.6.
constexpr double kTapeCentre = 10.0 + 0.6 * 500.0, kPixelsPerKnot = 540.0 / 160.0 * 0.6;
double TapeY(double speed, double airspeed) {
    return kTapeCentre - (speed - airspeed) * kPixelsPerKnot;
}
// Columns at the tape's right edge: S, F and green dot (left of the flight director's marks), and the
// low-speed bar (VLS line, the stall speed's bar, the alpha band). The low speeds lie below the present
// speed, clear of the maximum speed's bar and the next configuration's marks above it.
constexpr int kSymbolsLeft = 100, kSymbolsRight = 129, kLowSpeedLeft = 118, kLowSpeedRight = 126;
constexpr int kTapeTop = 148, kTapeBottom = 472;

// The scenario's states (data/panels/performance.scenario): 408 t, ISA sea-level temperature; the
// speeds the tables give there.
constexpr double kWeightKg = 900000.0 * 0.45359237;

TEST_F(PerformanceOnHost, TheScenarioShowsTheSpeedsOnThePfdAndTheLimitOnTheEwd) {
    const fs::path out = fs::path(ORVA_BINARY_DIR) / "perf-pictures";
    fs::create_directories(out);
    std::ostringstream report;
    int status = -1;
    {
        simhost::Host host;
        const simhost::Scenario scenario =
            simhost::ParseScenario("performance.scenario", ReadText(kPanels / "performance.scenario"));
        status = simhost::RunScenario(host, scenario, out.string(), report);
    }
    ASSERT_EQ(status, 0) << report.str();

    PerformanceInputs in;
    in.totalWeightKg = kWeightKg;
    in.altitude = 12000.0;
    const CharacteristicSpeeds speeds(in);
    const double stallConf1 = speeds.GetStallSpeed(1, -1.0), stallConf2 = speeds.GetStallSpeed(2, -1.0);
    const double stallClean = speeds.GetStallSpeed(0, -1.0);
    struct Shot {
        const char* file;
        double airspeed;
        double marker;                    // S, F or green dot
        bool circle;                      // green dot
        double lowSpeedLimit, stall;      // VLS and the stall speed under the alpha band
    } const shots[] = {
        // CONF 2: S; the flaps' deflection stands at the handle value of configuration 1.
        {"climb-conf2.png", 170, speeds.GetSlatRetractSpeed(-1.0), false, std::trunc(1.1 * stallConf1), stallConf1},
        {"climb-conf3.png", 160, speeds.GetFlapRetractSpeed(-1.0), false, std::trunc(1.1 * stallConf2), stallConf2},
        {"climb-clean.png", 200, speeds.GetGreenDotSpeed(-1.0), true, std::trunc(1.1 * stallClean), stallClean},
    };
    for (const Shot& s : shots) {
        const Png png(out / s.file);
        ASSERT_TRUE(png.Ok()) << s.file;
        const Png::Extent marker = png.Find(kSymbolsLeft, kSymbolsRight, kTapeTop, kTapeBottom, Green);
        ASSERT_GT(marker.count, 0) << s.file << ": no speed symbol";
        EXPECT_NEAR(marker.Middle(), TapeY(s.marker, s.airspeed), s.circle ? 3.0 : 6.0) << s.file;
        if (s.circle) EXPECT_NEAR(marker.bottom - marker.top, 2 * 14 * 0.6, 3.0) << "the green dot's circle";
        const int centre = int(kTapeCentre);
        const Png::Extent vls = png.Find(kLowSpeedLeft, kLowSpeedRight, centre, kTapeBottom, Amber);
        EXPECT_NEAR(vls.top, TapeY(s.lowSpeedLimit, s.airspeed), 3.0) << s.file << ": VLS";
        const Png::Extent alpha = png.Find(kLowSpeedLeft, kLowSpeedRight, centre, kTapeBottom, Red);
        EXPECT_NEAR(alpha.top, TapeY(0.85 * s.stall, s.airspeed), 3.0) << s.file << ": the alpha band";
    }

    // The thrust-limit mode and value, top right of the engine/warning display.
    for (const char* file : {"takeoff-toga.png", "takeoff-flx.png", "climb-conf2.png", "climb-clean.png"}) {
        const Png png(out / file);
        EXPECT_GT(png.Find(1030, 1100, 15, 40, Cyan).count, 20) << file << ": the mode";
        EXPECT_GT(png.Find(1105, 1180, 15, 40, Cyan).count, 40) << file << ": the value";
    }
}

// The test flies the engines: each one's N1 follows its throttle with a lag of a second, so the
// autothrust's throttle commands close the loop as a simulator's engines would.
TEST_F(PerformanceOnHost, WithTheAutothrustActiveInClTheEnginesGoToTheClimbLimit) {
    simhost::Host host;
    host.LoadPanel(simhost::ParsePanel("performance.panel", ReadText(kPanels / "performance.panel")));
    simhost::SimState& state = host.State();
    auto token = [&](const char* name, double value) { state.SetToken(*simhost::SimState::TokenIdByName(name), value); };
    state.SetExpression("(A:TOTAL WEIGHT, Pound)", 900000.0);
    token("FD_ON", 1);
    token("ENG1_GENERATOR_SOURCE", 28);
    constexpr int kN1 = 624, kN2 = 625, kFuelValve = 895, kThrottle = 558;
    for (int e = 0; e < 4; ++e) {
        state.SetToken(kN1 + 19 * e, 20.0);
        state.SetToken(kN2 + 19 * e, 60.0);
        state.SetToken(kFuelValve + e, 1.0);
    }
    host.Start();
    auto seconds = [&](double s) {
        for (int i = 0; i < int(s * host.FrameRate()); ++i)
            host.RunFrame();
    };
    seconds(2.0);
    host.SendKeyEvent(0x1003C, 0); // full forward: the autothrust arms
    seconds(1.0);
    token("ON_GROUND", 0);
    token("ALTITUDE_INDICATED", 3000);
    token("ALTITUDE", 914);
    token("REFERENCE_HEIGHT", 914);
    token("AIRSPEED_INDICATED", 170);
    seconds(1.0);
    for (int i = 0; i < 3; ++i)
        host.SendKeyEvent(0x10042, 0); // back to CL: the autothrust is active
    const double climbLimit = GetClimbN1(15.0, 3000);

    double n1[4] = {20, 20, 20, 20};
    for (int frame = 0; frame < 40 * 18; ++frame) {
        for (int e = 0; e < 4; ++e) {
            const double throttle = std::clamp(state.TokenNumber(kThrottle + 10 * e), 0.0, 1.0);
            n1[e] += (20.0 + 80.0 * throttle - n1[e]) / 18.0;
            state.SetToken(kN1 + 19 * e, n1[e]);
        }
        host.RunFrame();
    }
    for (int e = 0; e < 4; ++e) {
        EXPECT_NEAR(n1[e], climbLimit, 1.0) << "engine " << e + 1;
        const double throttle = state.TokenNumber(kThrottle + 10 * e);
        EXPECT_GT(throttle, 0.5) << "engine " << e + 1 << " regulated, not at idle";
        EXPECT_LT(throttle, 0.99) << "engine " << e + 1 << " regulated, not at the stop";
    }
    host.Stop();
}

} // namespace
