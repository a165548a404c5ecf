/*
 * Writes small navigation databases to disk, opens them with NavDatabase, and compares what it
 * finds by ident, by area and by key with rows known in advance. The file must be written before a
 * NavDatabase is constructed, since the constructor takes no path and has opened the file, or
 * failed, by the time it returns. Results come either as MapItem arrays filled up to a given
 * capacity or as record sets walked until AtEnd, and their order is checked too. The failure tests
 * use a bare TestRoot, so that they decide themselves what the file holds, and expect empty
 * results rather than errors from a database that cannot answer.
 */
#include "fmgc/NavDatabase.h"

#include "TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

class NavDatabaseTest : public ::testing::Test {
protected:
    // Gives each test a file of its own before the body opens it. A test that needs more rows
    // calls WriteDatabase again with false, which leaves the fixture's rows in place.
    void SetUp() override { root_.WriteDatabase(TestRoot::Fixture()); }

    // Walks the record set from its current row to the end and keeps the order of the rows, so
    // comparing the vectors checks order as well as content. The column is a parameter because not
    // every table is identified by "ID".
    std::vector<int> Ids(plat::db::RecordSet rows, const char* column = "ID") {
        std::vector<int> ids;
        for (; !rows.AtEnd(); rows.MoveNext()) ids.push_back(rows.Int(column));
        return ids;
    }

    TestRoot root_;
};

TEST_F(NavDatabaseTest, OpensAndReadsTheCycle) {
    NavDatabase db;
    EXPECT_EQ(db.HasFailed(), 0);
    EXPECT_STREQ(db.GetCycleName(), L"1310");
    plat::db::RecordSet start = db.SelectConfig("CycleStartDate");
    // A set at its end has no row to read, hence the fatal check before the text is taken.
    ASSERT_FALSE(start.AtEnd());
    EXPECT_EQ(start.WideText("val"), L"19SEP13");
}

// The fields of a MapItem that a lookup must fill. The kind is needed beside the id because ids
// count per table: a VOR, an ILS, an airport and a waypoint all have id 1.
struct Expected {
    int kind;
    int id;
    const wchar_t* frequency;
    double elevation;
};

// The mask is a sum of bits: 1 and 2 for the VOR family, 4 NDB, 8 airports, 16 waypoints, 32 ILS.
// So 39 = 32 + 4 + 2 + 1 leaves out airports and waypoints, and 0 searches all the kinds.
struct LookupCase {
    const wchar_t* ident;
    int mask;
    std::vector<Expected> results;
};

// GoogleTest finds this through the namespace of LookupCase and uses it to name a failing case;
// otherwise it would print raw bytes. The cast to char is enough for the ASCII idents used here.
void PrintTo(const LookupCase& c, std::ostream* os) {
    for (const wchar_t* p = c.ident; *p; ++p) *os << static_cast<char>(*p);
    *os << " mask " << c.mask;
}

// Joins the fixture to the parameter, so SetUp writes a new database for each case.
class LookupTest : public NavDatabaseTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, FindsTheKindsOfTheMaskInOrder) {
    const LookupCase& c = GetParam();
    NavDatabase db;
    // Room for 20 is well above the largest result, 7, so the count is not cut by the capacity.
    MapItem items[20];
    const int count = db.LookupIdent(c.ident, c.mask, items, 20);
    // Fatal, because the loop indexes the expected results by the count found.
    ASSERT_EQ(count, static_cast<int>(c.results.size()));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].kind, c.results[i].kind);
        EXPECT_EQ(items[i].id, c.results[i].id);
        EXPECT_STREQ(items[i].frequencyText, c.results[i].frequency);
        EXPECT_EQ(items[i].elevation, c.results[i].elevation);
        EXPECT_STREQ(items[i].ident, c.ident); // as typed, '_' included
    }
}

// Frequencies are compared as text with three decimals, in MHz for VOR and ILS and in kHz for NDB.
// Airports and waypoints have an empty text.
const Expected kVor1{MapItemVor, 1, L"113.450", 500}, kVor3{MapItemVor, 3, L"108.000", 32767},
    kTacan{MapItemVor, 11, L"112.250", 0}, kNdb2{MapItemNdb, 2, L"350.000", -1}, kIls1{MapItemIls, 1, L"110.300", 364},
    kAirport1{MapItemAirport, 1, L"", 355}, kWaypoint1{MapItemWaypoint, 1, L"", 0},
    kWaypoint6{MapItemWaypoint, 6, L"", 0};

// Results are grouped as VOR, NDB, ILS, airport, waypoint, whatever the mask. Mask 16 also gives
// waypoint 6, which mask 0 leaves out. A station without a frequency shows dashes. Quotes and '%'
// are plain characters: X% finds navaid 9, while % alone finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(LookupCase{L"ABC", 0, {kVor1, kVor3, kTacan, kNdb2, kIls1, kAirport1, kWaypoint1}},
                      LookupCase{L"ABC", 39, {kVor1, kVor3, kTacan, kNdb2, kIls1}},
                      LookupCase{L"ABC", 3, {kVor1, kVor3, kTacan}}, LookupCase{L"ABC", 4, {kNdb2}},
                      LookupCase{L"ABC", 8, {kAirport1}}, LookupCase{L"ABC", 16, {kWaypoint1, kWaypoint6}},
                      LookupCase{L"ABC", 32, {kIls1}}, LookupCase{L"NOF", 0, {{MapItemVor, 4, L"---.---", 100}}},
                      LookupCase{L"IXY", 32, {{MapItemIls, 2, L"111.050", 362}}},
                      // '_' is typed for a blank and is no wildcard: "BXC" is not found.
                      LookupCase{L"B_C", 0, {{MapItemNdb, 5, L"380.000", 0}, {MapItemWaypoint, 4, L"", 0}}},
                      LookupCase{L"O'K", 0, {{MapItemVor, 8, L"118.000", 0}}},
                      LookupCase{L"X%", 0, {{MapItemVor, 9, L"108.000", 0}}},
                      LookupCase{L"X_", 0, {}}, LookupCase{L"%", 0, {}}, LookupCase{L"' OR '1'='1", 0, {}},
                      // A DME (Type 9) belongs to neither family.
                      LookupCase{L"DME", 0, {}}, LookupCase{L"", 0, {}}));

TEST_F(NavDatabaseTest, LookupKeepsToTheCapacityAndCutsLongTexts) {
    NavDatabase db;
    MapItem items[3];
    // Seven rows match, but two fit: the first two in order are kept, VOR 1 and VOR 3, and the
    // count returned is what was stored.
    EXPECT_EQ(db.LookupIdent(L"ABC", 0, items, 2), 2);
    EXPECT_EQ(items[1].id, 3);
    const std::wstring longIdent(200, L'A');
    EXPECT_EQ(db.LookupIdent(longIdent, 0, items, 3), 0);

    MapItem airports[3];
    // The box is given as south, west, north, east. The last two arguments are the index to begin
    // at and the capacity, and the result is the new total.
    const int n = db.AppendMapItems(MapSelection::Airports, {49.0, 8.0, 51.0, 9.0}, airports, 0, 3);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(std::wstring(airports[1].name), std::wstring(L"LOW FIELD BELOW THE SEA AND W")); // 29 + terminator
    EXPECT_EQ(airports[1].elevation, -50);
}

TEST_F(NavDatabaseTest, AreaSelectionsFillMapItemsInDatabaseOrder) {
    NavDatabase db;
    MapItem items[20];
    const NavBox box{49.9, 7.9, 50.75, 8.95}; // strictly inside: 50.8 and 51.0 are out
    int n = db.AppendMapItems(MapSelection::Airports, box, items, 0, 20);
    const int airports = n;
    // Each call appends at n and returns the new total, so passing n on joins the selections in
    // one array. The number of VORs is therefore a difference.
    n = db.AppendMapItems(MapSelection::VorFamily, box, items, n, 20);
    const int vors = n - airports;
    n = db.AppendMapItems(MapSelection::NdbFamily, box, items, n, 20);
    n = db.AppendMapItems(MapSelection::Waypoints, box, items, n, 20);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(items[i].id);
    EXPECT_EQ(airports, 2);
    EXPECT_EQ(vors, 2);
    // Read in groups: airports 1 and 2, VORs 1 and 8, NDBs 2, 5 and 6, waypoints 2 to 5. Index 7
    // is thus the first waypoint, which has no elevation or frequency of its own.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 8, 2, 5, 6, 2, 3, 4, 5}));
    EXPECT_STREQ(items[2].ident, L"ABC");
    EXPECT_STREQ(items[2].name, L"ALPHA");
    EXPECT_STREQ(items[3].ident, L"O'K");
    EXPECT_EQ(items[7].elevation, 0.0);
    EXPECT_STREQ(items[7].frequencyText, L"");

    // A bound on the edge excludes the row; a NaN bound (a box computed at a pole) finds nothing.
    EXPECT_EQ(db.AppendMapItems(MapSelection::Airports, {50.0, 8.0, 50.1, 9.0}, items, 0, 20), 0);
    // Any comparison with NaN is false, so no row can lie inside such a box.
    EXPECT_EQ(db.AppendMapItems(MapSelection::Airports, {NAN, 8.0, 51.0, 9.0}, items, 0, 20), 0);
}

TEST_F(NavDatabaseTest, MapLoadStopsAtItsCapacity) {
    root_.WriteDatabase("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)"
                        " INSERT INTO Airports (ICAO, Name, Latitude, Longtitude, Elevation)"
                        " SELECT 'A' || i, 'FIELD', 50.0 + i * 0.0001, 8.5, 0 FROM n;",
                        false);
    NavDatabase db;
    // One element more than the capacity passed below, so the limit is the argument and not the
    // size of the vector.
    std::vector<MapItem> items(1001);
    const NavBox box{49.9, 7.9, 50.9, 8.95};
    int n = db.AppendMapItems(MapSelection::Airports, box, items.data(), 0, 1000);
    ASSERT_EQ(n, 1000);
    // The new rows continue the ids at 3, so the thousandth row in order has id 1000.
    EXPECT_EQ(items[999].id, 1000); // the fixture's two airports come first, then 998 of the 1200
    // Appending to a full array adds nothing and returns the count unchanged.
    EXPECT_EQ(db.AppendMapItems(MapSelection::VorFamily, box, items.data(), n, 1000), 1000);
}

// The area trees round their coordinates outward to single precision: rows a hair inside and a hair
// outside a bound, and rows stored out of ID order, select as a scan of the plain tables selects them.
TEST(NavDatabaseAreas, TreesSelectWhatAScanSelectsInDatabaseOrder) {
    // The offsets of 0.000000001 vanish in single precision, whose step near 50 is about 0.000004.
    // Rows such as NORTH and SOUTH therefore look alike to a tree and can be told apart only by
    // the full values in the table.
    const std::string rows = "INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES"
                             " (9, 'LATE', '', 50.5, 8.5), (3, 'EARLY', '', 50.2, 8.2),"
                             " (4, 'NORTH', '', 50.000000001, 8.5), (5, 'SOUTH', '', 49.999999999, 8.5),"
                             " (6, 'EAST', '', 50.5, 8.999999999), (7, 'WEST', '', 50.5, 9.000000001),"
                             " (8, 'EDGE', '', 51.0, 8.5);"
                             "INSERT INTO Navaids (ID, Ident, Name, Type, Freq, Latitude, Longtitude, Elevation) VALUES"
                             " (2, 'VOR', '', 3, 17301504, 50.5, 8.5, 0), (1, 'NDB', '', 5, 3500000, 50.3, 8.6, 0);"
                             "INSERT INTO Airports (ID, ICAO, Name, Latitude, Longtitude, Elevation) VALUES"
                             " (1, 'EDAA', '', 50.999999999, 8.000000001, 0);";
    // The third box has no extent and sits exactly on the NDB; as bounds are exclusive it selects
    // nothing. The fourth lies far from all the rows.
    const NavBox boxes[] = {{50.0, 8.0, 51.0, 9.0}, {49.0, 7.0, 52.0, 10.0}, {50.3, 8.6, 50.3, 8.6}, {0, 0, 1, 1}};
    // Runs the same selections with or without the trees. Each box adds two entries, the line of
    // idents and the number of tunable VORs, so entry 0 is the first box's line.
    auto select = [&](bool trees) {
        TestRoot root;
        // The tree SQL stands before the rows, so the trees are filled by the inserts themselves.
        // The false leaves the schema to this text.
        root.WriteDatabase(std::string(navimport::NavSchemaSql()) + (trees ? navimport::NavIndexSql() : "") + rows,
                           false);
        // Declared after root and so destroyed before it: the connection closes while the file's
        // folder still exists.
        NavDatabase db;
        std::vector<std::wstring> out;
        for (const NavBox& box : boxes) {
            MapItem items[32];
            int n = 0;
            for (MapSelection s : {MapSelection::Airports, MapSelection::VorFamily, MapSelection::NdbFamily,
                                   MapSelection::Waypoints})
                n = db.AppendMapItems(s, box, items, n, 32);
            std::wstring line;
            for (int i = 0; i < n; ++i) line += items[i].ident + std::wstring(L" ");
            out.push_back(line);
            MapItem tunable[4];
            out.push_back(std::to_wstring(db.ReadTunableVors(box, tunable, 4)));
        }
        return out;
    };
    const std::vector<std::wstring> scanned = select(false), treed = select(true);
    EXPECT_EQ(treed, scanned);
    // Equality alone would also hold for two wrong results, so one line is fixed. Waypoints come
    // by ID: EARLY 3, NORTH 4, EAST 6, LATE 9. SOUTH and WEST lie just outside, and EDGE is on the
    // bound.
    EXPECT_EQ(treed[0], L"EDAA VOR NDB EARLY NORTH EAST LATE ");
}

// Rows written after the trees are built, moved or deleted, select as the tables hold them.
TEST_F(NavDatabaseTest, TreesFollowLaterWrites) {
    root_.WriteDatabase("INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES (100, 'NEW', '', 45.5, 5.5);"
                        "UPDATE Waypoints SET Latitude = 45.6 WHERE ID = 100;"
                        "INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES (101, 'GONE', '', 45.5, 5.5);"
                        "DELETE FROM Waypoints WHERE ID = 101;",
                        false);
    NavDatabase db;
    MapItem items[4];
    // Row 100 was inserted at 45.5 and moved to 45.6, so it must be found in the northern box.
    ASSERT_EQ(db.AppendMapItems(MapSelection::Waypoints, {45.55, 5.0, 46.0, 6.0}, items, 0, 4), 1);
    EXPECT_STREQ(items[0].ident, L"NEW");
    // The southern box covers the old position of row 100 and that of the deleted row 101; a stale
    // tree entry for either would turn up here.
    EXPECT_EQ(db.AppendMapItems(MapSelection::Waypoints, {45.0, 5.0, 45.55, 6.0}, items, 0, 4), 0);
}

TEST_F(NavDatabaseTest, SelectionsByKeyInDatabaseOrder) {
    NavDatabase db;
    EXPECT_EQ(Ids(db.SelectRunwaysByAirport(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(db.SelectRunwayByIdent(1, "07C")), (std::vector<int>{2}));
    // Runway 07C belongs to airport 1. The same ident under airport 2 finds nothing, so both keys
    // must match.
    EXPECT_EQ(Ids(db.SelectRunwayByIdent(2, "07C")), (std::vector<int>{}));
    EXPECT_EQ(Ids(db.SelectIlsByRunway(2)), (std::vector<int>{2}));
    // The flag splits the terminals of an airport into two sets that share no row: 1 and 4 without
    // it, 2 and 3 with it.
    EXPECT_EQ(Ids(db.SelectTerminals(1, false)), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(db.SelectTerminals(1, true)), (std::vector<int>{2, 3}));
    EXPECT_EQ(Ids(db.SelectAirwaysByIdent("UL1"), "Id"), (std::vector<int>{1}));
    EXPECT_EQ(Ids(db.SelectAirwayLegs(1), "Waypoint1ID"), (std::vector<int>{2, 3}));
    // The key is the frequency as the database stores it, not the MHz or kHz shown. Stations on
    // the same value all come back, in ID order.
    EXPECT_EQ(Ids(db.SelectNavaidsByFreq(NavaidFamily::Vor, 17301504)), (std::vector<int>{9, 10}));
    EXPECT_EQ(Ids(db.SelectNavaidsByFreq(NavaidFamily::Ndb, 58720256)), (std::vector<int>{5, 6}));
    EXPECT_EQ(Ids(db.SelectIlsByFreq(17838080)), (std::vector<int>{1}));
    EXPECT_EQ(Ids(db.SelectAirportsByIcao("EDXX")), (std::vector<int>{2}));
    EXPECT_EQ(Ids(db.SelectTunableVors({49.9, 7.9, 51.5, 9.5})), (std::vector<int>{1, 9, 10})); // 118.00 is out

    plat::db::RecordSet legs = db.SelectTerminalLegs(1);
    std::vector<std::string> codes;
    // Joins two columns of each leg; "CD/" is a leg whose altitude text is empty.
    for (; !legs.AtEnd(); legs.MoveNext()) codes.push_back(legs.Text("TrackCode") + "/" + legs.Text("Alt"));
    EXPECT_EQ(codes, (std::vector<std::string>{"CD/", "TF/FL70", "HM/3000B"}));

    plat::db::RecordSet ils = db.SelectIlsById(1);
    ASSERT_FALSE(ils.AtEnd());
    EXPECT_TRUE(ils.IsNull("Channel"));
    // Compared in single precision, as 249.6 has no exact binary form.
    EXPECT_FLOAT_EQ(static_cast<float>(ils.Double("LocCourse")), 249.6f);
    EXPECT_EQ(ils.Int("Category"), 2);
    plat::db::RecordSet waypoint = db.SelectWaypointById(4);
    ASSERT_FALSE(waypoint.AtEnd());
    // The table holds the blank itself; '_' stands for it only in what is typed and in what
    // LookupIdent returns.
    EXPECT_EQ(waypoint.Text("Ident"), "B C");
    EXPECT_EQ(Ids(db.SelectNavaidById(7)), (std::vector<int>{7}));
    EXPECT_EQ(Ids(db.SelectAirportById(3)), (std::vector<int>{}));
    EXPECT_EQ(Ids(db.SelectRunwayById(3)), (std::vector<int>{3}));
}

TEST(NavDatabaseFailure, MissingFileFailsWithoutAnOpenAttempt) {
    TestRoot root;
    NavDatabase db;
    EXPECT_EQ(db.HasFailed(), 1);
    EXPECT_STREQ(db.GetCycleName(), L"NONE");
    // A failed database may still be queried: lookups return 0 and selections are at their end at
    // once.
    MapItem items[4];
    EXPECT_EQ(db.LookupIdent(L"ABC", 0, items, 4), 0);
    EXPECT_TRUE(db.SelectRunwaysByAirport(1).AtEnd());
    EXPECT_FALSE(std::filesystem::exists(root.Database())); // not created by opening
}

TEST(NavDatabaseFailure, FileThatIsNoDatabaseFails) {
    TestRoot root;
    // The file exists and has a plausible size but no database header, so existence alone is not
    // taken for success.
    std::ofstream(root.Database(), std::ios::binary) << std::string(4096, '\x5a');
    NavDatabase db;
    EXPECT_EQ(db.HasFailed(), 1);
    EXPECT_STREQ(db.GetCycleName(), L"NONE");
}

TEST(NavDatabaseFailure, MissingTablesAndColumnsGiveNoRows) {
    TestRoot root;
    // A database without config and with a Navaids table that lacks the Channel column.
    root.WriteDatabase("CREATE TABLE Navaids (ID INTEGER PRIMARY KEY, Ident TEXT, Name TEXT, Type INTEGER,"
                       " Freq INTEGER, Latitude REAL, Longtitude REAL, Elevation INTEGER);"
                       "INSERT INTO Navaids VALUES (1, 'ABC', 'ALPHA', 1, 18040064, 50, 8, 0);",
                       false);
    NavDatabase db;
    // One known table is enough for the database to count as opened; what is absent shows up query
    // by query.
    EXPECT_EQ(db.HasFailed(), 0);
    EXPECT_STREQ(db.GetCycleName(), L"NONE");
    MapItem items[4];
    // The row ABC is in the table, yet the lookup needs the Channel column and so yields no rows
    // instead of failing.
    EXPECT_EQ(db.LookupIdent(L"ABC", 0, items, 4), 0);
    EXPECT_EQ(db.AppendMapItems(MapSelection::Waypoints, {0, 0, 90, 90}, items, 0, 4), 0);
    EXPECT_TRUE(db.SelectTerminalLegs(1).AtEnd());
}

TEST(NavDatabaseFailure, TwoThreadsWithAConnectionEachReadTogether) {
    TestRoot root;
    root.WriteDatabase(TestRoot::Fixture());
    // Each run constructs its own NavDatabase and array, so the two threads share the file but no
    // object.
    auto reader = [] {
        NavDatabase db;
        MapItem items[10];
        int found = 0;
        for (int i = 0; i < 200; ++i) found += db.LookupIdent(L"ABC", 0, items, 10);
        return found;
    };
    int a = 0, b = 0;
    std::thread worker([&] { a = reader(); });
    b = reader();
    // The join comes before a is read; until then the worker may still be writing it.
    worker.join();
    // ABC has 7 matches with mask 0, so a single lookup disturbed by the other thread would lower
    // the sum.
    EXPECT_EQ(a, 7 * 200);
    EXPECT_EQ(b, 7 * 200);
}

TEST(MapItemCopy, CopiesAllButIdAndName) {
    MapItem source;
    source.id = 5;
    source.latitude = 1;
    source.longitude = 2;
    source.elevation = 3;
    source.kind = MapItemVor;
    std::wcscpy(source.ident, L"ABC");
    std::wcscpy(source.name, L"ALPHA");
    std::wcscpy(source.frequencyText, L"113.450");
    MapItem destination;
    // Id and name are set beforehand to values the source does not have, so a copy that touched
    // them would show.
    destination.id = 9;
    std::wcscpy(destination.name, L"KEPT");
    CopyMapItem(&destination, &source);
    EXPECT_EQ(destination.id, 9);
    EXPECT_STREQ(destination.name, L"KEPT");
    EXPECT_STREQ(destination.ident, L"ABC");
    EXPECT_STREQ(destination.frequencyText, L"113.450");
    EXPECT_EQ(destination.kind, MapItemVor);
    EXPECT_EQ(destination.elevation, 3);
}

} // namespace

// A file of 0 or 1 byte opens as an empty database; without any of the tables it fails as a missing one
// does, with the tones, so the module shows its warning.
TEST(NavDatabaseFailure, AnEmptyFileFailsLikeAMissingOne) {
    // The second string is built from a count, as a literal "\0" would end at its first character
    // and give an empty file again.
    for (const std::string content : {std::string(), std::string(1, '\0')}) {
        TestRoot root;
        std::ofstream(root.Database(), std::ios::binary) << content;
        NavDatabase db;
        // Contrast with a file that holds only a Navaids table, which opens without failure: here
        // no table is found at all.
        EXPECT_EQ(db.HasFailed(), 1) << content.size() << " bytes";
        EXPECT_STREQ(db.GetCycleName(), L"NONE");
        MapItem items[4];
        EXPECT_EQ(db.LookupIdent(L"ABC", 0, items, 4), 0);
    }
}
