// The route pages and INIT A's company route: storing the plans as routes, finding the routes of a city
// pair, drawing a route two legs a row, and a stored route becoming the active plan.
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "fmgc/CompanyRouteList.h"
#include "platform/files/Files.h"
#include "tests/mcdu/McduRecordingFixture.h"

#include <fstream>

namespace {

// The tests meet in two places: the route files in the FMGC folder, which StoreRoute, the pages
// and one test itself write, and recorder_, which holds the last recorded draw that DrawnAt
// searches.
class RoutePagesTest : public McduRecordingTest {
protected:
    void SetUp() override {
        McduRecordingTest::SetUp();
        // Route files are written straight into this folder, and an ofstream does not create a
        // missing one, so it has to exist before a test body runs.
        plat::files::CreateFolders(Preferences::GetFmgcFolder());
    }
    // Looks for the file on disk rather than at the page's name field, so a name that was accepted
    // but not stored reads as false.
    static bool Stored(const std::string& name) {
        return plat::files::Exists(Preferences::GetFmgcFolder() + "\\" + name + ".rte");
    }
    // A route of the city pair ABC/EDXX with records named P1 .. P(n-2) between them; the airway of
    // the leg into record 2 is "UL1", the others are direct.
    void StoreRoute(const wchar_t* name, int records) {
        // With 7 records the names are ABC, P1 to P5 and EDXX. The positions rise by 0.02 degrees
        // a record, so no two records coincide; record 3 lies at 50.06 N 8.56 E.
        CompanyRouteList route;
        for (int i = 0; i < records; ++i) {
            FlightPlanWaypoint r;
            FlightPlanWaypoint::Init(&r);
            const std::wstring n = i == 0 ? L"ABC" : i == records - 1 ? L"EDXX" : L"P" + std::to_wstring(i);
            std::wcsncpy(r.name, n.c_str(), 19);
            // A record carries the airway of the leg that leaves it: UL1 on record 1 is drawn
            // between P1 and P2.
            if (i == 1) std::wcscpy(r.airway, L"UL1");
            r.latitude = 50.0 + 0.02 * i;
            r.longitude = 8.5 + 0.02 * i;
            route.Append(r);
        }
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // and then fails on its own checks.
        ASSERT_TRUE(SaveCompanyRoute(route, name));
    }
    // The text drawn centred on a page x on a row's line, from the last recorded draw (its point is
    // the text's top, a little above the line's base).
    std::wstring DrawnAt(float x, int row) {
        // The recorder holds scaled pixels, so the page x and the line's y are scaled before
        // comparing: x within 1 pixel, y within 30. The first match wins, and an empty result
        // means that nothing is drawn there.
        for (const plat::gfx::DrawRecord* r : recorder_.Of(plat::gfx::DrawRecord::Op::String))
            if (r->align == plat::gfx::StringAlignment::Center && std::fabs(r->points[0].X - x * kScale) < 1.0f &&
                std::fabs(r->points[0].Y - mcdu_->LineY(row) * kScale) < 30.0f)
                return r->text;
        return L"";
    }
};

} // namespace

TEST_F(RoutePagesTest, PlansAreStoredUnderTheirCityPairOrAName) {
    Show(McduPageId::NewRoute);
    Press(L2);
    EXPECT_TRUE(Stored("ABCEDXX1")) << "no name: the pair and the first free number";
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DataIndex);
    Show(McduPageId::NewRoute);
    Press(L2);
    EXPECT_FALSE(Stored("ABCEDXX2")) << "the name is kept: the same file again";
    // Rebuilding the pages drops the kept name, so the next store picks a number again; 1 is
    // taken, which gives ABCEDXX2.
    mcdu_->BuildMcduPages();
    Show(McduPageId::NewRoute);
    Press(L2);
    EXPECT_TRUE(Stored("ABCEDXX2"));

    // ABCEDXX1 is the name of a route already stored. The others hold path characters or quotes
    // that a file name cannot carry, or run to 26 letters.
    for (const wchar_t* refused : {L"ABCEDXX1", L"..\\X", L"A/B", L"\"Q\"", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        SCOPED_TRACE(ToNarrowText(refused));
        Show(McduPageId::NewRoute);
        Reset();
        Enter(refused, L1);
        EXPECT_EQ(Message(), L"NOT ALLOWED");
        EXPECT_EQ(mcdu_->GetNewRouteName(), L"ABCEDXX2") << "the name of the last store stays";
    }
    Reset();
    Enter(L"MYROUTE", L1);
    EXPECT_EQ(LineText(McduPageId::NewRoute, L1), L"MYROUTE");
    EXPECT_FALSE(Page(McduPageId::NewRoute).bracketField[L1]);
    // L3 stores the secondary plan and L2 the active one. The fruitless L3 keeps the entered name,
    // as L2 then stores under it.
    Press(L3);
    EXPECT_FALSE(Stored("MYROUTE")) << "the secondary plan is empty: nothing stored";
    Press(L2);
    ASSERT_TRUE(Stored("MYROUTE"));
    CompanyRouteList back;
    // Reading the file back shows that the records were written, which the existence check alone
    // does not.
    ASSERT_EQ(LoadCompanyRoute(back, L"MYROUTE", true), RouteLoadResult::Loaded);
    EXPECT_EQ(back.GetCount(), 5u);
}

TEST_F(RoutePagesTest, RoutePageShowsARouteTwoLegsARow) {
    StoreRoute(L"SEVEN", 7);
    Show(McduPageId::Route);
    Enter(L"NOSUCH", L1);
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    Reset();
    Enter(L"SEVEN", L1);
    DrawRecorded(McduPageId::Route);
    EXPECT_EQ(LineText(McduPageId::Route, L1), L"SEVEN");
    EXPECT_EQ(LineText(McduPageId::Route, R1), L"ABC/EDXX");
    // With its L1 handler gone the page takes no second name. The next routes are therefore
    // entered after leaving through DATA INDEX and its L4, which opens ROUTE ready for an entry.
    EXPECT_EQ(Page(McduPageId::Route).handlers[L1], nullptr) << "the route shown stays";
    // Row 1: record 1 without a leg, the airway into record 2 and record 2; row 3: record 5 only,
    // as the arrival (record 6) stands at an even index.
    const struct {
        float x;
        int row;
        const wchar_t* text;
    } drawn[] = {{200, 1, L""},    {400, 1, L"P1"},   {600, 1, L"UL1"}, {800, 1, L"P2"}, {200, 2, L"DIR"},
                 {400, 2, L"P3"},  {600, 2, L"DIR"},  {800, 2, L"P4"},  {200, 3, L"DIR"}, {400, 3, L"P5"},
                 {600, 3, L""},    {800, 3, L""}};
    // The names stand at x 400 and 800, each with its leg's airway to the left at 200 and 600. Row
    // r shows records 2r-1 and 2r, so row 3 has P5 on the left, while record 6 and its leg stay
    // blank.
    for (const auto& d : drawn) {
        SCOPED_TRACE(std::to_string(int(d.x)) + " row " + std::to_string(d.row));
        EXPECT_EQ(DrawnAt(d.x, d.row), d.text);
    }
    EXPECT_EQ(Page(McduPageId::Route).scrollArrows, 0);

    // Six records put the arrival at index 5, which is the left half of row 3, and there it is
    // drawn with its leg.
    StoreRoute(L"SIX", 6);
    Show(McduPageId::DataIndex);
    Press(L4);
    Draw();
    Enter(L"SIX", L1);
    DrawRecorded(McduPageId::Route);
    EXPECT_EQ(DrawnAt(400, 3), L"EDXX") << "an arrival at an odd index is drawn";
    EXPECT_EQ(DrawnAt(200, 3), L"DIR");

    StoreRoute(L"LONG", 14);
    Show(McduPageId::DataIndex);
    Press(L4);
    Draw();
    Enter(L"LONG", L1);
    Draw();
    EXPECT_EQ(Page(McduPageId::Route).scrollArrows, 1) << "more records after the shown ones";
    // One key press moves the window by a row, which is two records: P3 takes the place of P1.
    mcdu_->OnUpArrowKey();
    DrawRecorded(McduPageId::Route);
    EXPECT_EQ(DrawnAt(400, 1), L"P3");
    EXPECT_EQ(Page(McduPageId::Route).scrollArrows, 3) << "records before and after the shown ones";
}

// Three routes of one pair are needed to see the counter, the step and the wrap.
TEST_F(RoutePagesTest, ListOfAPairStepsThroughItsRoutes) {
    for (const wchar_t* name : {L"ABCEDXX1", L"ABCEDXX2", L"ABCEDXX3"})
        StoreRoute(name, 4);
    Show(McduPageId::Route);
    // A pair needs its '/', so a single ident is refused before any search.
    Enter(L"ABC", R1);
    EXPECT_EQ(Message(), L"FORMAT ERROR");
    Reset();
    Enter(L"ABC/EDXX", R1);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::RouteList);
    Draw();
    // Four titles for three routes: the step after 3/3 returns to 1/3, as i % 3 + 1 gives 1 again
    // for i = 3.
    const std::wstring titles[4] = {L"ABC/EDXX  1/3", L"ABC/EDXX  2/3", L"ABC/EDXX  3/3", L"ABC/EDXX  1/3"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(Page(McduPageId::RouteList).title), titles[i]);
        EXPECT_EQ(LineText(McduPageId::RouteList, L1), L"ABCEDXX" + std::to_wstring(i % 3 + 1));
        EXPECT_TRUE(mcdu_->IsRouteLoaded());
        // The key only changes the choice; title and lines are filled by the draw after it. The
        // checks stand before the step so that the first pass sees the list as it opened.
        mcdu_->OnNextPageKey();
        Draw();
    }
    EXPECT_EQ(LineText(McduPageId::RouteList, R6), L"") << "a list opened from ROUTE inserts nothing";
    Press(L6);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DataIndex);

    Show(McduPageId::Route);
    // The order of the pair counts: the stored routes run from ABC to EDXX, so the reverse finds
    // none, and the title has no counter.
    Enter(L"EDXX/ABC", R1);
    Draw();
    EXPECT_EQ(LineText(McduPageId::RouteList, L1), L"NONE");
    EXPECT_EQ(std::wstring(Page(McduPageId::RouteList).title), L"EDXX/ABC");
}

TEST_F(RoutePagesTest, InitACityPairOffersItsRoutesForTheActivePlan) {
    StoreRoute(L"ABCEDXX1", 5);
    Show(McduPageId::InitA);
    Enter(L"ABC/EDXX", R1);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::RouteList);
    Draw();
    EXPECT_EQ(LineText(McduPageId::RouteList, R6), L"INSERT*");
    Press(R6);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
    EXPECT_EQ(mcdu_->GetCoRouteName(), L"ABCEDXX1");
    // The route stored ABC, P1, P2, P3 and EDXX. Inserting it adds a discontinuity after the
    // origin, another before the destination, and the end marker.
    EXPECT_EQ(NamesOf(Active()), (std::vector<std::wstring>{L"ABC", kDisc, L"P1", L"P2", L"P3", kDisc, L"EDXX",
                                                           L"END OF F-PLN"}));
    // StoreRoute sets no database id, so -1 shows that the insertion did not look the airport up
    // again.
    EXPECT_EQ(Active().GetWaypoint(0)->databaseId, -1) << "the ids the route stored";
    EXPECT_EQ(LineText(McduPageId::InitA, L1), L"ABCEDXX1");
    EXPECT_EQ(LineText(McduPageId::InitA, R1), L"ABC/EDXX");

    // The same on INIT A's CO RTE, and a route of another data cycle refused with a message box.
    std::ofstream(plat::files::Resolve(Preferences::GetFmgcFolder() + "\\OLDCYCLE.rte"))
        << "[ROUTE]\nAIRAC-Cycle=1213\nNumberOfWaypoints=2\nWaypoint000-Name=ABC\nWaypoint000-Latitude=50\n"
           "Waypoint000-Longitude=8\nWaypoint001-Name=EDXX\nWaypoint001-Latitude=51\nWaypoint001-Longitude=9\n";
    // The stream above is a temporary that closes at the end of its statement, so the whole file
    // is on disk before the entry reads it.
    Reset();
    Enter(L"OLDCYCLE", L1);
    // The message is the same as for an unknown name; the two cycles appear only in the host's
    // message box.
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    EXPECT_TRUE(host_.Events().Contains("created with AIRAC 1213"));
    EXPECT_TRUE(host_.Events().Contains("currently loaded with AIRAC 1310"));
    EXPECT_EQ(mcdu_->GetCoRouteName(), L"ABCEDXX1");
}
