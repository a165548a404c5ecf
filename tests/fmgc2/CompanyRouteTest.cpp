// Company routes in their files and the simulator's GPS plan as the host's block gives it.
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "fmgc/CompanyRouteList.h"
#include "fmgc/GpsPlanImport.h"
#include "platform/files/Files.h"
#include "platform/gauge/GpsPlan.h"
#include "platform/profile/Profile.h"
#include "tests/fmgc2/PlanFixture.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>

namespace {

// Builds the path without CompanyRoutePath, which gives an empty string for a name it refuses. The
// tests can therefore put files in the route folder under names the code must reject, and look at
// what a save wrote without going through the loader.
std::string RoutePath(const std::string& name) {
    return Preferences::GetFmgcFolder() + "\\" + name + ".rte";
}
// A key that is not in the file reads as "<missing>", which lets a test check that a key was left
// out.
std::string Key(const std::string& name, const std::string& key) {
    return plat::ini::GetString(RoutePath(name), "ROUTE", key, "<missing>");
}

class CompanyRouteTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // Opening an output stream creates a file but no folder, so the folder has to exist before
        // a test writes a route.
        plat::files::CreateFolders(Preferences::GetFmgcFolder());
    }
    // A route file as another program (or an older run) may have left it.
    void WriteRoute(const std::string& name, const std::string& body) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when the next line loads it. A file of the same name is replaced.
        std::ofstream(plat::files::Resolve(RoutePath(name))) << "[ROUTE]\n" << body;
    }
    // A route that names `count` records and holds the first `written` of them.
    static std::string Records(int count, const char* cycle = "1310", int written = -1) {
        // The count in the header is independent of how many records follow, which makes truncated
        // files possible; a negative `written` means all of them. Record n gets the ID n + 10 and
        // a position of 50.n and 8.n, so record 2 has ID 12 and stays on the globe like the others
        // up to 496.
        std::string text = std::string("AIRAC-Cycle=") + cycle + "\nNumberOfWaypoints=" + std::to_string(count) + "\n";
        for (int n = 0; n < (written < 0 ? count : written); ++n) {
            char record[200];
            std::snprintf(record, sizeof record,
                          "Waypoint%03d-Name=P%d\nWaypoint%03d-ID=%d\nWaypoint%03d-Latitude=50.%d\n"
                          "Waypoint%03d-Longitude=8.%d\n",
                          n, n, n, n + 10, n, n, n, n);
            text += record;
        }
        return text;
    }
    // The text with the key's value replaced.
    static std::string With(std::string text, const std::string& key, const std::string& value) {
        // Replaces the first line that holds the key. The key must be in the text and its line
        // must end in a newline; `text` is a copy, so the caller's string stays as it was.
        const std::size_t at = text.find(key + "=");
        const std::size_t end = text.find('\n', at);
        return text.replace(at, end - at, key + "=" + value);
    }
    CompanyRouteList route_;
};

FlightPlanWaypoint Record(const wchar_t* name, double latitude, double longitude, const wchar_t* airway = L"") {
    FlightPlanWaypoint r;
    // The fields not given by the caller, the database ID among them, keep what Init sets.
    FlightPlanWaypoint::Init(&r);
    std::wcsncpy(r.name, name, 19);
    std::wcsncpy(r.airway, airway, 19);
    r.latitude = latitude;
    r.longitude = longitude;
    return r;
}

} // namespace

TEST_F(CompanyRouteTest, PlanBecomesDepartureEnRouteAndArrivalOnly) {
    BuildPlan(Active(), {{L"A", 50.0, 8.0, LegAirport},
                         {L"1500", 50.02, 8.0, LegAltitudePoint},
                         {L"SIDPT", 50.05, 8.0},
                         {L"B", 50.1, 8.0},
                         {L"C", 50.2, 8.0},
                         {L"(HOLD)", 50.2, 8.1, LegHold},
                         {L"STARPT", 50.3, 8.0},
                         {L"F-PLN DISCONTINUITY", 0, 0, LegDiscontinuity},
                         {L"D", 50.4, 8.0, LegAirport}});
    std::wcscpy(Active().GetWaypoint(0)->airway, L"C250\u00B0");
    // In this plan usage 2 marks the records of the departure procedure and usage 1 that of the
    // arrival procedure. They are dropped for their usage, while the hold and the discontinuity go
    // because of their leg type.
    Active().GetWaypoint(1)->usage = 2;
    Active().GetWaypoint(2)->usage = 2;
    std::wcscpy(Active().GetWaypoint(4)->airway, L"UL1");
    Active().GetWaypoint(6)->usage = 1;
    Active().GetWaypoint(8)->databaseId = 2;

    route_.BuildFromPlan(Active());
    // Nine records shrink to four: A, B, C and D. Indices in the route therefore differ from those
    // in the plan, and C with its airway moves from 4 to 2.
    ASSERT_EQ(route_.GetCount(), 4u);
    const wchar_t* names[4] = {L"A", L"B", L"C", L"D"};
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(route_.GetRecord(i)->name, names[i]);
    EXPECT_STREQ(route_.GetRecord(0)->airway, L"") << "a climb-out course is no airway";
    EXPECT_STREQ(route_.GetRecord(2)->airway, L"UL1");
    EXPECT_EQ(route_.GetRecord(3)->databaseId, 2);
}

TEST_F(CompanyRouteTest, SavedRouteReadsBackAndASecondSaveLeavesNoOldAirway) {
    route_.Append(Record(L"EDDF", 50.03, 8.57));
    route_.Append(Record(L"CHA_RLY", 49.92, 9.04, L"T161"));
    route_.Append(Record(L"EDDM", 48.35, 11.78));
    ASSERT_TRUE(SaveCompanyRoute(route_, L"EDDFEDDM01"));
    EXPECT_EQ(Key("EDDFEDDM01", "DepAirport"), "EDDF");
    EXPECT_EQ(Key("EDDFEDDM01", "ArrAirport"), "EDDM");
    EXPECT_EQ(Key("EDDFEDDM01", "AIRAC-Cycle"), "1310");
    EXPECT_EQ(Key("EDDFEDDM01", "NumberOfWaypoints"), "3");
    EXPECT_EQ(Key("EDDFEDDM01", "Waypoint001-Longitude"), "9.040000");
    EXPECT_EQ(Key("EDDFEDDM01", "Waypoint001-Airway"), "T161");
    EXPECT_EQ(Key("EDDFEDDM01", "Waypoint000-Airway"), "<missing>") << "only airways that are there are written";

    CompanyRouteList back;
    // With the cycle check on, this also shows that a saved route carries the cycle the loader
    // compares with.
    ASSERT_EQ(LoadCompanyRoute(back, L"EDDFEDDM01", true), RouteLoadResult::Loaded);
    ASSERT_EQ(back.GetCount(), 3u);
    EXPECT_STREQ(back.GetRecord(1)->name, L"CHA RLY") << "'_' comes back as a blank";
    EXPECT_STREQ(back.GetRecord(1)->airway, L"T161");
    // Positions are written with six decimals, so reading them back can differ by at most half of
    // 1e-6 degrees.
    EXPECT_NEAR(back.GetRecord(2)->latitude, 48.35, 1e-6);

    CompanyRouteList shorter;
    shorter.Append(Record(L"EDDF", 50.03, 8.57));
    shorter.Append(Record(L"WPT", 49.0, 9.0));
    shorter.Append(Record(L"EDDM", 48.35, 11.78));
    // Same name and same number of waypoints as before, but no airway. Since a save writes no key
    // for a missing airway, writing over the old keys one by one would leave T161 standing at
    // Waypoint001; the old file has to go as a whole.
    ASSERT_TRUE(SaveCompanyRoute(shorter, L"EDDFEDDM01"));
    ASSERT_EQ(LoadCompanyRoute(back, L"EDDFEDDM01", true), RouteLoadResult::Loaded);
    EXPECT_STREQ(back.GetRecord(1)->airway, L"") << "the first route's airway is gone with its file";

    EXPECT_FALSE(SaveCompanyRoute(CompanyRouteList{}, L"EMPTY"));
    EXPECT_FALSE(plat::files::Exists(RoutePath("EMPTY"))) << "an empty route writes no file";
}

TEST_F(CompanyRouteTest, NamesThatAreNoPlainWordOpenNoFile) {
    // A file where a path made of these names would lead.
    std::ofstream(plat::files::Resolve("Tovra\\Orvav2\\X.rte")) << "[ROUTE]\n" << Records(3);
    // The files hold loadable routes, so for names that lead to one of them NotFound can only come
    // from the check of the name and not from a missing file.
    std::ofstream(plat::files::Resolve("Tovra\\Orvav2\\FMGC\\A.B.rte")) << "[ROUTE]\n" << Records(3);
    WriteRoute("ABCDEFGHIJKLMNOPQRSTU", Records(3));
    for (const wchar_t* name : {L"..\\X", L"../X", L"..", L"A.B", L"\"X\"", L"'X'", L"A B", L"A/B", L"",
                                L"ABCDEFGHIJKLMNOPQRSTU", L"X\u00C4"}) {
        SCOPED_TRACE(ToNarrowText(name));
        EXPECT_FALSE(IsValidRouteName(name));
        EXPECT_EQ(CompanyRoutePath(name), "");
        EXPECT_EQ(LoadCompanyRoute(route_, name, false), RouteLoadResult::NotFound);
        EXPECT_FALSE(SaveCompanyRoute(route_, name));
    }
    // The limit is 20 characters: A to T passes, while A to U with 21 is refused above although
    // its file exists.
    EXPECT_TRUE(IsValidRouteName(L"ABCDEFGHIJKLMNOPQRST"));
    EXPECT_TRUE(IsValidRouteName(L"eddfEDDM1"));
}

TEST_F(CompanyRouteTest, UnusableFilesLoadNothing) {
    route_.Append(Record(L"KEPT", 1.0, 2.0));
    // Each case is wrong in one respect. "EMPTY" still has its section header but no keys,
    // "TRUNCATED" names three waypoints and holds two, and 497 waypoints load while 498 do not.
    const struct {
        const char* name;
        std::string body;
        RouteLoadResult result;
    } cases[] = {
        {"NOFILE", "", RouteLoadResult::NotFound},
        {"EMPTY", "", RouteLoadResult::Unusable},
        {"NOSECTION", "", RouteLoadResult::Unusable},
        {"ZERO", Records(0), RouteLoadResult::Unusable},
        {"ONE", Records(1), RouteLoadResult::Unusable},
        {"TOOMANY", Records(498), RouteLoadResult::Unusable},
        {"NOTANUMBER", "AIRAC-Cycle=1310\nNumberOfWaypoints=many\n", RouteLoadResult::Unusable},
        {"TRUNCATED", Records(3, "1310", 2), RouteLoadResult::Unusable},
        {"NOPOSITION", With(Records(3), "Waypoint001-Latitude", "<UNDEFINDED>"), RouteLoadResult::Unusable},
        {"OFFTHEGLOBE", With(Records(3), "Waypoint002-Longitude", "200"), RouteLoadResult::Unusable},
        {"NONAME", With(Records(3), "Waypoint000-Name", ""), RouteLoadResult::Unusable},
        {"GOOD", Records(3), RouteLoadResult::Loaded},
        {"LONGEST", Records(497), RouteLoadResult::Loaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "NOSECTION")
            std::ofstream(plat::files::Resolve(RoutePath(c.name))) << "[OTHER]\n" << Records(3);
        else if (std::string(c.name) != "NOFILE")
            WriteRoute(c.name, c.body);
        // Every case starts from a fresh copy with the one record KEPT. Loading is all or nothing:
        // even when the fault is in the last record, as in OFFTHEGLOBE, the records read before it
        // must not show up in the list.
        CompanyRouteList read = route_;
        EXPECT_EQ(LoadCompanyRoute(read, ToWideText(c.name), false), c.result);
        if (c.result != RouteLoadResult::Loaded) {
            ASSERT_EQ(read.GetCount(), 1u);
            EXPECT_STREQ(read.GetRecord(0)->name, L"KEPT") << "a refused route leaves the one shown";
        }
    }
}

TEST_F(CompanyRouteTest, CycleIsCheckedOnlyWhenAsked) {
    WriteRoute("OLD", Records(3, "1213"));
    // Cuts off the first line that Records writes, so the file has no cycle at all. The loader
    // reports that as "<UNDEFINDED>" and treats it as a mismatch.
    WriteRoute("NONE", Records(3).substr(std::strlen("AIRAC-Cycle=1310\n")));
    std::string cycle;
    EXPECT_EQ(LoadCompanyRoute(route_, L"OLD", true, &cycle), RouteLoadResult::CycleMismatch);
    EXPECT_EQ(cycle, "1213");
    // The file was readable, yet a mismatch leaves the list untouched. The caller gets the file's
    // cycle and may load again without the check.
    EXPECT_EQ(route_.GetCount(), 0u);
    EXPECT_EQ(LoadCompanyRoute(route_, L"NONE", true, &cycle), RouteLoadResult::CycleMismatch);
    EXPECT_EQ(cycle, "<UNDEFINDED>");
    EXPECT_EQ(LoadCompanyRoute(route_, L"OLD", false), RouteLoadResult::Loaded);
    EXPECT_EQ(route_.GetCount(), 3u);
    // Record 2 was written with ID 2 + 10 = 12, which shows that the IDs are read as well.
    EXPECT_EQ(route_.GetRecord(2)->databaseId, 12);
}

TEST_F(CompanyRouteTest, CityPairSearchIsExactAndBounded) {
    // Written in the order 3, 1, 2, so the ascending result below does not simply follow the order
    // of creation.
    for (const char* name : {"EDDFEDDM3", "EDDFEDDM1", "EDDFEDDM2"})
        WriteRoute(name, "DepAirport=EDDF\nArrAirport=EDDM\n" + Records(3));
    WriteRoute("LOWER", "DepAirport=eddf\nArrAirport=EDDM\n" + Records(3));
    WriteRoute("OTHER", "DepAirport=EDDF\nArrAirport=EDDH\n" + Records(3));
    // The airports match, but an underscore is not allowed in a route name, so the search leaves
    // the file out.
    WriteRoute("BAD_NAME", "DepAirport=EDDF\nArrAirport=EDDM\n" + Records(3));
    std::ofstream(plat::files::Resolve(Preferences::GetFmgcFolder() + "\\EDDFEDDM4.rtex")) << "[ROUTE]\n";
    EXPECT_EQ(FindCompanyRoutes(L"EDDF", L"EDDM", 100),
              (std::vector<std::string>{"EDDFEDDM1.rte", "EDDFEDDM2.rte", "EDDFEDDM3.rte"}));
    EXPECT_EQ(FindCompanyRoutes(L"EDDF", L"EDDM", 2).size(), 2u);
    // The direction counts: the same airports in reverse order find nothing.
    EXPECT_TRUE(FindCompanyRoutes(L"EDDM", L"EDDF", 100).empty());
}

// --- The simulator's GPS plan -------------------------------------------------------------------

namespace {

// Owns the entries that the block points to. A copy's block still points at the entries of the
// original until its pointer is set anew, and the object must outlive the use of its block.
struct GpsBlock {
    GpsPlanBlock block;
    std::vector<GpsPlanEntry> entries;
    explicit GpsBlock(const std::vector<std::tuple<const char*, double, double, double>>& points) {
        for (const auto& [ident, latitude, longitude, feet] : points) {
            GpsPlanEntry e;
            e.latitude = LatitudeToGpsFixed(latitude);
            e.longitude = LongitudeToGpsFixed(longitude);
            e.altitude = FeetToGpsFixed(feet);
            // An ident that fills the field gets no terminating zero from strncpy, so a reader has
            // to stop at the field's length. CHARLY12 with its eight characters is such a case.
            std::strncpy(e.ident, ident, sizeof e.ident);
            entries.push_back(e);
        }
        block.waypointCount = std::uint32_t(entries.size());
        // Taken after the loop, since push_back may move the entries to other memory while the
        // vector grows.
        block.entries = entries.data();
        block.activeWaypoint = 1;
    }
};

} // namespace

TEST(GpsPlanImportTest, EntriesBecomeRecordsWithTheirLegs) {
    GpsBlock gps({{"EDDF", 50.0333, 8.5706, 364.0}, {"CHARLY12", 49.9, -8.9, 35000.0}, {"EDDM", -48.35, 179.9, 1487.0}});
    GpsPlanImport list;
    list.Import(&gps.block);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetActiveWaypoint(), 1);
    const double expected[3][3] = {{50.0333, 8.5706, 364.0}, {49.9, -8.9, 35000.0}, {-48.35, 179.9, 1487.0}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(list.GetWaypoint(i)->latitude, expected[i][0], 1e-6);
        EXPECT_NEAR(list.GetWaypoint(i)->longitude, expected[i][1], 1e-6);
        EXPECT_NEAR(list.GetWaypoint(i)->altitude, expected[i][2], 0.01);
    }
    EXPECT_STREQ(list.GetWaypoint(1)->name, L"CHARLY12") << "an ident of all eight characters";
    const float first = DistanceNm({50.0333, 8.5706}, {49.9, -8.9});
    const float second = DistanceNm({49.9, -8.9}, {-48.35, 179.9});
    // A record holds the leg that starts at it, so record 0 has the way from EDDF to CHARLY12. The
    // last record has no leg of its own and carries the sum instead.
    EXPECT_NEAR(list.GetWaypoint(0)->legLength, first, 0.01);
    EXPECT_NEAR(list.GetWaypoint(1)->legLength, second, 0.01);
    EXPECT_NEAR(list.GetWaypoint(2)->legLength, first + second, 0.05) << "the last record holds the total";
    double course = 0.0;
    DistanceNm({50.0333, 8.5706}, {49.9, -8.9}, &course);
    EXPECT_NEAR(list.GetWaypoint(0)->legCourse, course, 0.01);
    // An index past the end gives a null pointer, not the last record.
    EXPECT_EQ(list.GetWaypoint(3), nullptr);
}

TEST(GpsPlanImportTest, BlocksThatCannotBeReadGiveAnEmptyList) {
    GpsBlock good({{"A", 1, 1, 0}, {"B", 2, 2, 0}});
    const struct {
        const char* what;
        std::function<void(GpsBlock&)> damage;
    } cases[] = {
        {"no waypoints", [](GpsBlock& g) { g.block.waypointCount = 0; }},
        {"a short block", [](GpsBlock& g) { g.block.size = 176; }},
        {"no entries", [](GpsBlock& g) { g.block.entries = nullptr; }},
        {"an entry of another size", [](GpsBlock& g) { g.entries[1].size = 40; }},
        {"more than a plan holds", [](GpsBlock& g) { g.block.waypointCount = 501; }},
        {"a position off the globe", [](GpsBlock& g) { g.entries[0].latitude = INT64_MAX; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GpsPlanImport list;
        // The list is filled first, so the count of 0 afterwards shows that a refused block clears
        // the old plan and does not merely leave a new list empty.
        list.Import(&good.block);
        ASSERT_EQ(list.GetCount(), 2u);
        GpsBlock damaged = good;
        // The copied block still points into `good`. It is turned to the copy's entries before the
        // damage is done, because one case sets the pointer to null and another changes an entry
        // that has to be the one read.
        damaged.block.entries = damaged.entries.data();
        c.damage(damaged);
        // With a count of 501 there are still only two entries in memory, so the count must be
        // refused before the entries are walked.
        list.Import(&damaged.block);
        EXPECT_EQ(list.GetCount(), 0u);
    }
    GpsPlanImport list;
    list.Import(nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(CompanyRouteTest, GpsPlanBecomesAPlanThroughTheHostsBlock) {
    GpsBlock gps({{"ABC", 50.0, 8.5, 0}, {"EDXX", 50.2, 8.7, 0}});
    EXPECT_FALSE(Active().BuildFromGpsPlan()) << "no block published";
    // The host hands out a pointer to the block, so `gps` has to stay alive while the plan is
    // built. Its two points become the departure and the arrival.
    peers_.gpsBlock = &gps.block;
    ASSERT_TRUE(Active().BuildFromGpsPlan());
    EXPECT_STREQ(Active().GetDepartureWaypoint()->name, L"ABC");
    EXPECT_STREQ(Active().GetArrivalWaypoint()->name, L"EDXX");
    // Both calls give the second point of the list that the build has just filled, so the values
    // are compared without a tolerance.
    EXPECT_EQ(GetGpsPlanWaypoint(1)->latitude, GpsPlanImport::Module().GetWaypoint(1)->latitude);
}
