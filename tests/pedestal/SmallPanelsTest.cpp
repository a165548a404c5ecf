// The parking brake, chronometer, DDRMI and SimIcons gauges on the host, and the small gauges'
// common callback, which brings the module up and runs its frame chain.
#include "core/SharedCockpitBlock.h"
#include "tests/pedestal/PedestalFixture.h"

namespace {

// Window 9995 starts hidden and window 225 is not declared at all; the SimIcons test toggles both.
constexpr const char* kSmallPanel = R"(window 0 "Main panel" 500 300 shown
window 10 "Pedestal" 200 200 shown
window 250 "Overhead" 200 200 shown
window 9995 "MCDU" 200 200 hidden
gauge Orva!System 0 0 0 10 10
gauge Orva!SimIcons 0 10 10 104 25
gauge Orva!Chrono 0 10 50 29 26
gauge Orva!DDRMI 0 50 50 110 130
gauge "Orva!Parking Brake Handle" 0 200 50 123 115
)";

// The chronometer is judged by its state in the shared cockpit block, the other gauges by their
// placed elements, the tokens and the window states.
class SmallPanels : public PedestalOnHost {
protected:
    void SetUp() override {
        PedestalOnHost::SetUp();
        if (IsSkipped()) return;
        Start(kSmallPanel);
    }
    const SharedCockpitBlock& Block() const {
        return *static_cast<const SharedCockpitBlock*>(host_->BlockAddress(kSharedCockpitBlockName));
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The frame lets the
    // press take effect before the block is read.
    void PressChrono() {
        ASSERT_TRUE(Click("Chrono", 14, 13));
        Frames(1);
    }
};

// The click sends the key event, the simulator changes the token, and the handle's picture
// follows. Picture 1 is set and 0 released by day; with the panel lights on, released is 2.
TEST_F(SmallPanels, ParkingBrakeHandleFollowsTheSimulator) {
    EXPECT_EQ(Image("Parking Brake Handle", 1), 1) << "set at the start";
    Mark();
    ASSERT_TRUE(Click("Parking Brake Handle", 60, 60));
    Frames(1);
    EXPECT_EQ(KeysAmong({0x100D8}), (KeyList{{0x100D8, 0}}));
    EXPECT_EQ(Token("PARKING_BRAKE"), 0.0);
    EXPECT_EQ(Image("Parking Brake Handle", 1), 0);
    PanelLights(true);
    EXPECT_EQ(Image("Parking Brake Handle", 1), 2);
}

// Successive presses lead through state 0 (reset), 1 (running), 2 (stopped) and back to 0.
TEST_F(SmallPanels, ChronoStartsStopsAndResets) {
    ASSERT_EQ(Block().ChronoState, 0);
    PressChrono();
    EXPECT_EQ(Block().ChronoState, 1);
    // The elapsed time is in whole seconds, cut and not rounded: 65.7 s reads 65.
    Seconds(65.7);
    EXPECT_EQ(Block().ChronoElapsed, 65);
    Mark();
    PressChrono();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(Block().ChronoState, 2);
    Seconds(10);
    EXPECT_EQ(Block().ChronoElapsed, 65) << "a stopped chronometer keeps its time";
    PressChrono();
    EXPECT_EQ(Block().ChronoState, 0);
    EXPECT_EQ(Block().ChronoElapsed, 0);
    // Time spent in the reset state must not count, so the later reading is 3 and not 13.
    Seconds(10);
    PressChrono();
    Seconds(3.1);
    EXPECT_EQ(Block().ChronoState, 1);
    EXPECT_EQ(Block().ChronoElapsed, 3) << "counting from the fourth press";
}

TEST_F(SmallPanels, ChronoResetsWhenThePowerGoes) {
    PressChrono();
    Seconds(2);
    // The chronometer is running at this point, so only a reset can bring both its state and its
    // time to 0.
    SetToken("ENG1_GENERATOR_SOURCE", 0);
    Seconds(8);
    EXPECT_EQ(Block().ChronoState, 0);
    EXPECT_EQ(Block().ChronoElapsed, 0);
}

// DDRMI: 0 lighting, 1 right DME, 2 left DME, 3 lit card, 4 day card, 5 pointer 2, 6 pointer 1, 7 cover.
TEST_F(SmallPanels, DdrmiDmeWindowsShowTheDistancesOrDashes) {
    // Distances are cut to one decimal and held to 999.9, so 999.96 does not round up to a sixth
    // character. A negative value means no distance and gives dashes, while 0.0 is a real
    // distance.
    const struct {
        double dme;
        const char* text;
    } cases[] = {{-1.0, " --.-"}, {12.34, " 12.3"}, {0.0, "  0.0"}, {999.96, "999.9"}, {25000.0, "999.9"}};
    for (const auto& c : cases) {
        SetToken("NAV1_DME", c.dme);
        SetToken("NAV2_DME", -1.0);
        Frames(1);
        EXPECT_EQ(Text("DDRMI", 2), c.text) << c.dme;
        EXPECT_EQ(Text("DDRMI", 1), " --.-");
    }
}

// The card turns by minus the heading. A pointer's angle is its bearing less 90: 30 gives -60 and
// -45 gives -135, with the heading of 100 playing no part.
TEST_F(SmallPanels, DdrmiCardTurnsWithTheHeadingAndThePointersWithTheBearings) {
    SetToken("HEADING", 100);
    SetToken("NAV1_BEARING", 30);
    SetToken("NAV2_BEARING", -45);
    Frames(2);
    EXPECT_DOUBLE_EQ(Element("DDRMI", {4})->angle, -100.0);
    EXPECT_DOUBLE_EQ(Element("DDRMI", {6})->angle, -60.0);
    EXPECT_DOUBLE_EQ(Element("DDRMI", {5})->angle, -135.0);
    EXPECT_EQ(Element("DDRMI", {3})->image_flags & IMAGE_HIDDEN, IMAGE_HIDDEN)
        << "the lit card waits for the night";
    EXPECT_EQ(Element("DDRMI", {4})->image_flags & IMAGE_HIDDEN, 0u);
    EXPECT_EQ(Image("DDRMI", 0), 0);
    PanelLights(true);
    EXPECT_EQ(Element("DDRMI", {3})->image_flags & IMAGE_HIDDEN, 0u);
    EXPECT_EQ(Element("DDRMI", {4})->image_flags & IMAGE_HIDDEN, IMAGE_HIDDEN);
    EXPECT_DOUBLE_EQ(Element("DDRMI", {3})->angle, -100.0) << "the pointers and cards keep turning";
    EXPECT_EQ(Image("DDRMI", 0), 1);
    // The panel lights are still on here, so the flood light's picture takes precedence over
    // theirs.
    WriteVar("QL_FloodLight", 1);
    Frames(2);
    EXPECT_EQ(Image("DDRMI", 0), 2) << "flood lit";
}

TEST_F(SmallPanels, SimIconsToggleTheirWindows) {
    // The four icons lie 26 design units apart. A window clicked twice must come back to where it
    // began, which shows that the icons toggle and do not just open or close.
    const struct {
        int x;
        int32_t window;
        bool shownAfter;
    } clicks[] = {{13, 10, false},   {13, 10, true},  {39, 250, false}, {65, 9995, true},
                  {65, 9995, false}, {91, 225, true}, {91, 225, false}};
    for (const auto& c : clicks) {
        ASSERT_TRUE(Click("SimIcons", c.x, 12));
        EXPECT_EQ(host_->IsWindowShown(c.window), c.shownAfter) << c.window;
    }
    EXPECT_EQ(Logged(simhost::EventKind::Window, "225 open"), 1);
    EXPECT_EQ(Logged(simhost::EventKind::Window, "10 close"), 1);
}

// A panel of the System gauge and one small gauge: those of the common kind bring the module up and
// run the frame chain (which registers the cockpit's named variables); the others leave it down.
class AloneOnThePanel : public PedestalOnHost,
                        public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(AloneOnThePanel, RunsTheFrameChainOnlyThroughTheCommonCallback) {
    const auto [gauge, common] = GetParam();
    // Gauge names may contain spaces, so the name is quoted in the panel text.
    Start(std::string("window 0 \"Main panel\" 400 400 shown\ngauge Orva!System 0 0 0 10 10\ngauge \"Orva!") +
          gauge + "\" 0 10 10 200 200\n");
    // The System gauge is on each of these panels, so the cases expecting false also show that it
    // does not start the frame chain by itself.
    EXPECT_EQ(host_->State().CheckVariable("QL_Autobrake") > 0, common) << gauge;
}

INSTANTIATE_TEST_SUITE_P(
    Gauges, AloneOnThePanel,
    ::testing::Values(std::pair{"Flap Lever", true}, std::pair{"Speed Brake Lever", true},
                      std::pair{"Left RMP", true}, std::pair{"Right RMP", true},
                      std::pair{"Transponder", true}, std::pair{"ECAM Control Panel", true},
                      std::pair{"ECAM Brightness", true}, std::pair{"Parking Brake Handle", true},
                      std::pair{"Chrono", true}, std::pair{"DDRMI", true}, std::pair{"Gear Lever", false},
                      std::pair{"Landing Gear Autobrake", false}, std::pair{"SimIcons", false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests, so the spaces have to go.
        std::string name = info.param.first;
        std::erase(name, ' ');
        return name;
    });

} // namespace
