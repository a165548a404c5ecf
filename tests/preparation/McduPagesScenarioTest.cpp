// The MCDU's pages in the running module, as data/panels/pages.scenario plays them on the substitute
// host with the built Orva.so from its keys: a stored company route loaded on INIT A and shown on
// F-PLN, RADIO NAV tuning a VOR by ident and an ILS by frequency with the navigation display following,
// A/C STATUS, PROG and FUEL PRED in the cruise; then pages-restore.scenario brings the saved flight back
// in a new run and imports the simulator's GPS plan.
#include "tests/preparation/ScenarioRoot.h"

namespace {

const fs::path kFrames = fs::path(ORVA_BINARY_DIR) / "pages_frames";
const fs::path kRestoredFrames = fs::path(ORVA_BINARY_DIR) / "pages_restored_frames";

int Count(const std::string& picture, int x0, int y0, int x1, int y1, const ColourTest& test) {
    const fs::path first = kFrames / picture;
    return CountPixels(fs::exists(first) ? first : kRestoredFrames / picture, x0, y0, x1, y1, test);
}

class McduPagesScenario : public ScenarioRootTest {
protected:
    void SetUp() override { PrepareRoot({"pages.scenario", "pages-restore.scenario"}, true); }
};

} // namespace

TEST_F(McduPagesScenario, RouteTuningProgressAndTheSavedFlight) {
    ASSERT_TRUE(RunPanelScenario("pages.scenario", kFrames));
    // The flight as the panel closed: the MCDU's section with the route and the flight number.
    EXPECT_EQ(Saved("MCDU", "CoRte"), "EDDFEDDM01");
    EXPECT_EQ(Saved("MCDU", "FlightNumber"), "ORV123");
    EXPECT_EQ(Saved("FMGC", "TransitionAltitude"), "18000");
    EXPECT_EQ(Saved("FMGC", "FMSFlightPhase"), "4") << "in the cruise";
    EXPECT_EQ(Saved("Flight Plan", "WPT002-Name"), "FFM");
    EXPECT_EQ(Saved("Flight Plan", "WPT002-Airway"), "TB1");
    EXPECT_EQ(Saved("Flight Plan", "CruisingAltitude"), "35000");

    // INIT A: CO RTE and FROM/TO in cyan (entered); F-PLN: the route's waypoints in green.
    EXPECT_GT(Count("mcdu-init-a-route.png", 76, 78, 200, 96, Cyan), 50);
    EXPECT_GT(Count("mcdu-init-a-route.png", 300, 78, 417, 96, Cyan), 50);
    EXPECT_GT(Count("mcdu-fpln-route.png", 76, 158, 417, 262, Green), 200);
    // RADIO NAV: the VOR1 line "FFM/114.200"; the ND's VOR1 ident with its letter under the VOR1 label.
    EXPECT_GT(Count("mcdu-radio-nav-vor.png", 76, 78, 220, 96, Cyan), 50);
    EXPECT_GT(Count("main-vor-manual.png", 940, 350, 1000, 368, White), 20);
    EXPECT_GT(Count("main-vor-manual.png", 940, 336, 990, 350, Magenta), 10) << "the VOR1 label";
    EXPECT_GT(Count("mcdu-radio-nav-ils.png", 76, 158, 240, 178, Cyan), 50);
    EXPECT_GT(Count("main-ils-manual.png", 940, 350, 1030, 368, White), 20);
    // A/C STATUS names the data cycle 1310 in green on 2R.
    EXPECT_GT(Count("mcdu-ac-status.png", 300, 118, 417, 138, Green), 20);
    // PROG's phase word in the title; FUEL PRED's gross weight and CG.
    EXPECT_GT(Count("mcdu-prog-cruise.png", 140, 44, 300, 62, White), 50);
    EXPECT_GT(Count("mcdu-fuel-pred-cruise.png", 76, 160, 200, 178, Cyan), 50);

    ASSERT_TRUE(RunPanelScenario("pages-restore.scenario", kRestoredFrames));
    EXPECT_GT(Count("mcdu-init-a-restored.png", 76, 78, 200, 96, Cyan), 50) << "CO RTE restored";
    EXPECT_GT(Count("mcdu-init-a-restored.png", 76, 160, 200, 178, Cyan), 50) << "FLT NBR restored";
    EXPECT_GT(Count("mcdu-fpln-restored.png", 76, 158, 417, 262, Green), 200) << "the route's plan restored";
    EXPECT_GT(Count("mcdu-gps-import.png", 76, 282, 417, 302, Amber), 50) << "ERASE and INSERT of the imported plan";
}
