// The route from EDDF to EDDM built on the MCDU's pages, as data/panels/route.scenario plays it on the
// substitute host with the built Orva.so: departure, airway, arrival, a direct leg, constraints, a hold
// and a direct-to. The saved flight holds the plan the pages made; the pictures show the pages and the
// navigation display.
#include "tests/preparation/ScenarioRoot.h"

#include <vector>

namespace {


bool Yellow(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 90; }
bool Green(const Rgb& c) { return c.r < 90 && c.g > 180 && c.b < 90; }
bool White(const Rgb& c) { return c.r > 220 && c.g > 220 && c.b > 220; }

// The MCDU's screen in its window, and the rows of its lines (1L..6L).
constexpr int kScreenLeft = 76, kScreenRight = 417;
constexpr int kRowTop[6] = {78, 119, 160, 201, 242, 283};
constexpr int kRowHeight = 18;
// The lateral mode's box of the primary flight display's mode annunciator on the main panel.
constexpr int kNavModeBox[4] = {305, 38, 375, 58};
// The navigation display on the main panel.
constexpr int kNdLeft = 920, kNdTop = 20, kNdRight = 1280, kNdBottom = 380;

class RoutePreparation : public ScenarioRoot {
protected:
    RoutePreparation() : ScenarioRoot("route.scenario") {}

    std::vector<std::string> SavedNames() {
        std::vector<std::string> names;
        const int n = std::atoi(Saved("Flight Plan", "NumberOfWaypoints").c_str());
        for (int i = 0; i < n; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "WPT%03d-Name", i);
            names.push_back(Saved("Flight Plan", key));
        }
        return names;
    }
    int Row(const std::string& picture, int row, const ColourTest& test) {
        return Count(picture, kScreenLeft, kRowTop[row], kScreenRight, kRowTop[row] + kRowHeight, test);
    }
};

TEST_F(RoutePreparation, TheRouteFromEddfToEddmOnTheMcduPages) {
    Play("route_frames");

    // The plan as the module saved it: the SID with its transition, the airway, the direct leg into the
    // STAR's transition, the hold at NIMDI, the STAR to the final approach fix; the direct-to's turn
    // point before PSA, which is the TO waypoint. No discontinuity is left.
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"EDDF", "T-P", "PSA", "LEPSA", "TALAK", "ROTAX", "ASPAT",
                                                      "REDNI", "ERNAS", "NIMDI", "(HOLD)", "(HOLD)", "(HOLD)", "NIMDI",
                                                      "LASMI", "DM426", "CF26R", "EDDM", "END OF F-PLN"}));
    EXPECT_EQ(Saved("Flight Plan", "NextWaypoint"), "2") << "PSA";
    EXPECT_EQ(Saved("Flight Plan", "SIDName"), "PSA1C");
    EXPECT_EQ(Saved("Flight Plan", "SIDTrans"), "LEPSA");
    EXPECT_EQ(Saved("Flight Plan", "STARName"), "NIMDI1A");
    EXPECT_EQ(Saved("Flight Plan", "STARTrans"), "ERNAS");
    EXPECT_EQ(Saved("Flight Plan", "DepartureRwyID"), "466") << "25C";
    EXPECT_EQ(Saved("Flight Plan", "ArrivalRwyID"), "986") << "26R";
    EXPECT_EQ(Saved("Flight Plan", "WPT004-Airway"), "T161");
    EXPECT_EQ(Saved("Flight Plan", "WPT007-SpeedConstraint"), "280") << "REDNI, from VERT REV";
    EXPECT_EQ(Saved("Flight Plan", "WPT007-AltitudeConstraint"), "25000");
    EXPECT_EQ(Saved("Flight Plan", "WPT007-AltitudeConstraintType"), "2") << "at or below";
    EXPECT_EQ(Saved("Flight Plan", "WPT009-HoldFix"), "1");
    EXPECT_EQ(Saved("Flight Plan", "WPT009-TurnDirection"), "2");

    // The temporary plans in yellow (the DEPARTURE page's choices, F-PLN with the airway), the
    // constraints in magenta on REDNI's line, the hold's line below NIMDI, and after the direct-to the
    // turn point in green with PSA, the TO waypoint, in white.
    EXPECT_GT(Row("mcdu-departure-chosen.png", 0, Yellow), 100) << "25C, PSA1C, LEPSA";
    EXPECT_GT(Count("mcdu-fpln-airway.png", kScreenLeft, 78, kScreenRight, 260, Yellow), 500);
    EXPECT_EQ(Count("mcdu-fpln-route.png", kScreenLeft, 78, kScreenRight, 260, Yellow), 0) << "inserted";
    EXPECT_GT(Row("mcdu-fpln-constraints.png", 2, Magenta), 100) << "280 / FL250";
    EXPECT_EQ(Row("mcdu-fpln-route.png", 2, Magenta), 0) << "before VERT REV";
    EXPECT_GT(Row("mcdu-fpln-hold.png", 2, Green), 50) << "HOLD R";
    EXPECT_GT(Row("mcdu-fpln-dirto.png", 0, Green), 50) << "T-P";
    EXPECT_GT(Count("mcdu-fpln-dirto.png", kScreenLeft, kRowTop[1], 150, kRowTop[1] + kRowHeight, White), 50) << "PSA";
    EXPECT_EQ(Count("mcdu-fpln-dirto.png", kScreenLeft, kRowTop[1], 150, kRowTop[1] + kRowHeight, Green), 0);

    // The navigation display in PLAN draws the plan in green: the hold around NIMDI, the whole route.
    EXPECT_GT(Count("main-plan-hold.png", kNdLeft, kNdTop, kNdRight, kNdBottom, Green), 300);
    EXPECT_GT(Count("main-plan-route.png", kNdLeft, kNdTop, kNdRight, kNdBottom, Green), 300);
    EXPECT_GT(Count("main-dirto.png", kNdLeft, kNdTop, kNdRight, kNdBottom, Green), 100) << "the leg to PSA";
    // The direct-to engaged the autoflight's NAV, which the primary flight display's mode annunciator shows.
    EXPECT_GT(Count("main-dirto.png", kNavModeBox[0], kNavModeBox[1], kNavModeBox[2], kNavModeBox[3], Cyan), 20);
    EXPECT_EQ(Count("main-plan-route.png", kNavModeBox[0], kNavModeBox[1], kNavModeBox[2], kNavModeBox[3], Cyan), 0);
}

} // namespace
