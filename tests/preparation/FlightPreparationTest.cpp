// A flight prepared on the MCDU's keys from cold and dark, with the default preferences, as the
// scenario data/panels/prepare.scenario plays it on the substitute host with the built Orva.so: the
// saved flight shows what the FMGC took, the pictures what the displays showed.
#include "tests/preparation/ScenarioRoot.h"

namespace {

class FlightPreparation : public ScenarioRoot {
protected:
    FlightPreparation() : ScenarioRoot("prepare.scenario") {}
};

TEST_F(FlightPreparation, FromColdAndDarkToTheTakeOffRoll) {
    Play("preparation_frames");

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
