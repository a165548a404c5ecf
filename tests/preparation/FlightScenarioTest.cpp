// The whole flight of data/panels/flight.scenario on the substitute host with the built Orva.so, from
// a cockpit left cold and dark: what its pictures show at each stage. The scenario's own expectations
// (the flight itself, tests/scenarios' scenario.flight) hold first.
#include "tests/preparation/ScenarioRoot.h"

namespace {

// The mode annunciator's rows on the main panel: the thrust column, the vertical and the lateral
// columns' active modes (green) and armed modes (cyan) below them.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kThrust{162, 22, 230, 38};
constexpr Box kVertical{234, 22, 302, 38};
constexpr Box kVerticalArmed{234, 40, 302, 56};
constexpr Box kLateral{306, 22, 374, 38};
constexpr Box kLateralArmed{306, 40, 374, 56};
constexpr Box kEngineWarningDisplay{540, 20, 900, 260};
constexpr Box kNavigationDisplay{920, 20, 1280, 380};
constexpr Box kMcduScreen{76, 44, 417, 330};
constexpr Box kMcduIlsLine{76, 160, 417, 178};

class WholeFlight : public ScenarioRoot {
protected:
    WholeFlight() : ScenarioRoot("flight.scenario") {}

    void SetUp() override {
        ScenarioRoot::SetUp();
        if (IsSkipped() || root_.empty()) return;
        fs::create_directory_symlink(kBuiltRoot / "Aircraft", root_ / "Aircraft");
        fs::copy_file(fs::path(ORVA_SOURCE_DIR) / "data" / "config" / "cold-cockpit.cfg",
                      root_ / "Tovra" / "Orvav2" / "Prefs.cfg");
    }
    int In(const char* picture, const Box& b, const ColourTest& test) const {
        return Count(picture, b.x0, b.y0, b.x1, b.y1, test);
    }
};

TEST_F(WholeFlight, EachStageOnTheDisplays) {
    Play("flight_frames");

    // Cold and dark: the MCDU is dark before the batteries, then shows INIT A.
    EXPECT_EQ(In("mcdu-cold.png", kMcduScreen, White), 0);
    EXPECT_GT(In("mcdu-init-a.png", kMcduScreen, Cyan), 500);
    // The engines: amber XX on the engine/warning display before the start, green figures after it.
    EXPECT_GT(In("main-apu.png", kEngineWarningDisplay, Amber), 400);
    EXPECT_GT(In("main-start3.png", kEngineWarningDisplay, Green), 1000);
    EXPECT_LT(In("main-start3.png", kEngineWarningDisplay, Amber), 100);

    // The take-off roll: MAN FLX in white, SRS and RWY active with CLB and NAV armed.
    EXPECT_GT(In("main-takeoff-roll.png", kThrust, White), 30);
    EXPECT_GT(In("main-takeoff-roll.png", kVertical, Green), 30);
    EXPECT_GT(In("main-takeoff-roll.png", kVerticalArmed, Cyan), 30);
    EXPECT_GT(In("main-takeoff-roll.png", kLateral, Green), 30);
    EXPECT_GT(In("main-takeoff-roll.png", kLateralArmed, Cyan), 30);
    // In the climb the autothrust is active and NAV engaged (nothing armed laterally); in the cruise
    // ALT CRZ with nothing armed, and the route on the navigation display.
    EXPECT_GT(In("main-climb.png", kThrust, Green), 60);
    EXPECT_EQ(In("main-climb.png", kLateralArmed, Cyan), 0);
    EXPECT_GT(In("main-cruise.png", kVertical, Green), 80) << "ALT CRZ is wider than ALT";
    EXPECT_EQ(In("main-cruise.png", kVerticalArmed, Cyan), 0);
    EXPECT_GT(In("main-cruise.png", kNavigationDisplay, Green), 150);

    // The ILS on RADIO NAV; G/S and LOC active on final with nothing armed; the flare; the roll-out
    // after the levers went to IDLE, with the autothrust off.
    EXPECT_GT(In("mcdu-radio-nav.png", kMcduIlsLine, Cyan), 300);
    EXPECT_GT(In("main-glideslope.png", kVertical, Green), 30);
    EXPECT_GT(In("main-glideslope.png", kLateral, Green), 30);
    EXPECT_EQ(In("main-glideslope.png", kVerticalArmed, Cyan), 0);
    EXPECT_EQ(In("main-glideslope.png", kLateralArmed, Cyan), 0);
    EXPECT_GT(In("main-flare.png", kThrust, Green), 60);
    EXPECT_EQ(In("main-rollout.png", kThrust, Green), 0);
    EXPECT_GT(In("main-rollout.png", kVertical, Green), 30);

    // The flight state of a landed aircraft and the cockpit's preferences as it ended.
    EXPECT_EQ(Saved("FMGC", "FlightPhase"), "9");
    EXPECT_EQ(plat::ini::GetString("Tovra\\Orvav2\\Prefs.cfg", "Orva_DATA", "Battery1", ""), "1");
}

} // namespace
