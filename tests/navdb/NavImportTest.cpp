/*
 * Checks the navigation data import at three depths. The line tests hand single text lines to the
 * parsers and compare the kind, the refusal reason and some parsed fields. The fixture tests write
 * small source files under a temporary root, run the import on them and read the result back
 * through NavDatabase, so the import has to finish before a NavDatabase is opened. The last test
 * opens an already built database directly and compares it with the procedure text it was built
 * from, and is skipped when that database does not exist.
 */
#include "fmgc/NavDatabase.h"
#include "tools/navimport/NavDataLines.h"
#include "tools/navimport/NavImporter.h"

#include "TestRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using navimport::LineKind;

// One input line with the outcome its parser must report. The reason is compared only when the
// kind is not Record, so record rows leave it empty.
struct LineCase {
    const char* line;
    LineKind kind;
    const char* reason; // for lines that are not records
};

// Takes a plain function pointer so that one loop serves parsers with different output types. Each
// caller passes a lambda that captures nothing, which converts to this pointer and drops the
// parsed fields. The trace names the input line when an expectation fails.
void ExpectKinds(const std::vector<LineCase>& cases, navimport::LineResult (*parse)(std::string_view)) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const navimport::LineResult result = parse(c.line);
        EXPECT_EQ(result.kind, c.kind);
        // The exact wording matters because the import report uses these reasons as keys; the
        // fixture tests look up "helipad" and "bad line: bad number".
        if (c.kind != LineKind::Record) EXPECT_EQ(result.reason, c.reason);
    }
}

TEST(NavLines, NavaidLinesAreReadOrRefusedWithTheirReason) {
    navimport::NavLine n;
    // The first row ends in a carriage return and must still be a record, since nav.dat may have
    // CRLF line ends. The row with code 6 lacks one numeric column, giving 9 fields where a full
    // glide slope row has 11. "5O.0" holds the letter O, and "49x" shows that trailing characters
    // spoil a number. Code 14 is numeric but unknown, which is reported differently from the
    // non-numeric X.
    ExpectKinds(
        {
            {"3  50.05374200  008.63709200    491 11420 130    0.0 FFM  FRANKFURT VORTAC\r", LineKind::Record, ""},
            {"", LineKind::Ignored, "header or end"},
            {"99", LineKind::Ignored, "header or end"},
            {"810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.", LineKind::Ignored,
             "header or end"},
            {"6  40.75644400  016.94085000   1184        10  300321.163  LIBV 32L GS", LineKind::Bad, "too few fields"},
            {"3  95.00000000  008.63709200    491 11420 130    0.0 FFM  FRANKFURT VORTAC", LineKind::Bad,
             "position out of range"},
            {"3  50.0  8.6  49x 11420 130    0.0 FFM  FRANKFURT VORTAC", LineKind::Bad, "bad number"},
            {"3  5O.0  8.6  491 11420 130    0.0 FFM  FRANKFURT VORTAC", LineKind::Bad, "bad position"},
            {"14  50.0  8.6  491 11420 130    0.0 FFM  FRANKFURT VORTAC", LineKind::Bad, "unknown row code"},
            {"X  50.0  8.6  491 11420 130    0.0 FFM  FRANKFURT VORTAC", LineKind::Bad, "row code is not a number"},
        },
        [](std::string_view line) {
            // The output is local because a lambda that captured n could not become a function
            // pointer.
            navimport::NavLine out;
            return navimport::ParseNavLine(line, out);
        });

    // Asserted rather than expected, because the field checks that follow mean nothing if the line
    // was refused.
    ASSERT_EQ(navimport::ParseNavLine("4  50.03170000  008.53079400    329 11155  25     249.568 IFCW EDDF 25C "
                                      "ILS-cat-II",
                                      n)
                  .kind,
              LineKind::Record);
    EXPECT_EQ(n.ident, "IFCW");
    EXPECT_EQ(n.airport, "EDDF");
    EXPECT_EQ(n.runway, "25C");
    EXPECT_EQ(n.suffix, "ILS-cat-II");
    // The seventh column goes to extra unchanged; for this localizer row it is the 249.568 before
    // the ident.
    EXPECT_DOUBLE_EQ(n.extra, 249.568);
    ASSERT_EQ(navimport::ParseNavLine("12  50.04290300  008.58311400    364 11155  18       1.000 IFCW EDDF 25C DME-ILS",
                                      n)
                  .kind,
              LineKind::Record);
    EXPECT_EQ(n.airport, "EDDF"); // a DME of an ILS names its airport and runway
    ASSERT_EQ(navimport::ParseNavLine("2  38.08777778 -077.32491667      0   396  50    0.0 APH  A P HILL NDB", n).kind,
              LineKind::Record);
    // The name is the whole rest of the line, inner spaces and the closing kind word included. The
    // kind word is gone only once the station is stored, where FRANKFURT VORTAC becomes FRANKFURT.
    EXPECT_EQ(n.name, "A P HILL NDB");
    // NDB frequencies stay in whole kHz, whereas VHF rows count hundredths of a MHz, so 11420 is
    // 114.20 MHz.
    EXPECT_EQ(n.frequency, 396);
    EXPECT_DOUBLE_EQ(n.longitude, -77.32491667);
}

TEST(NavLines, FixAirwayAirportAndTerminalLines) {
    // A fix line needs exactly latitude, longitude and ident. The standard number conversions
    // accept "nan" as a value, so the parser has to refuse it itself. Longitude 198.8 is a
    // readable number but lies beyond 180 degrees.
    ExpectKinds({{" 50.056667  008.800278 BOMBI", LineKind::Record, ""},
                 {" 50.056667  008.800278", LineKind::Bad, "not three fields"},
                 {" 50.056667  198.800278 BOMBI", LineKind::Bad, "position out of range"},
                 {" nan  8.8 BOMBI", LineKind::Bad, "bad position"},
                 {"I", LineKind::Ignored, "header or end"}},
                [](std::string_view line) {
                    navimport::FixLine out;
                    return navimport::ParseFixLine(line, out);
                });
    // The airway names come last, so leaving them off gives too few fields, while a lone hyphen
    // fills the column but yields no name once split.
    ExpectKinds({{"ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 1 050 660 Y101", LineKind::Record, ""},
                 {"ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 1 050 660", LineKind::Bad,
                  "too few fields"},
                 {"ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 1 0x0 660 Y101", LineKind::Bad,
                  "bad number"},
                 {"ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 1 050 660 -", LineKind::Bad,
                  "no airway name"}},
                [](std::string_view line) {
                    navimport::AirwayLine out;
                    return navimport::ParseAirwayLine(line, out);
                });
    navimport::AirwayLine a;
    navimport::ParseAirwayLine("AMIBO  34.973889  021.658056 ARLOS  34.625278  023.000000 1 095 195 M871-MT E-N4", a);
    // One segment can belong to several airways. The last column is split at hyphens only, so the
    // space inside "MT E" survives and "M871-MT E-N4" gives three names.
    EXPECT_EQ(a.names, (std::vector<std::string>{"M871", "MT E", "N4"}));

    // A runway row has 8 leading fields and then 9 for each end, 8 + 2 * 9 = 26. The shortened row
    // stops after the second ident at 18 and is refused whole, not stored with one end. Water
    // runways and helipads are well formed but unwanted, so they are ignored and not counted as
    // bad.
    ExpectKinds({{"1      355 1 0 EDDF Frankfurt am Main", LineKind::Record, ""},
                 {"100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099    0.00   70.10 3  2 1 1 25C  "
                  "50.04512800  008.58698099    0.00  351.13 3  2 1 1",
                  LineKind::Record, ""},
                 {"100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099    0.00   70.10 3  2 1 1 25C",
                  LineKind::Bad, "not 26 fields"},
                 {"101   30.48 0 19   39.13740056 -084.82783540 01   39.12759944 -084.82938684", LineKind::Ignored,
                  "water runway"},
                 {"102 H1   51.15054480 -001.57031284  90.08   20.12   20.12   1 0   0 0.00 0", LineKind::Ignored,
                  "helipad"},
                 {"1 tall", LineKind::Bad, "too few fields"}},
                [](std::string_view line) {
                    navimport::AptLine out;
                    return navimport::ParseAptLine(line, out);
                });
    navimport::AptLine runway;
    navimport::ParseAptLine("100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099  100.00   70.10 3  2 1 1 "
                            "25C  50.04512800  008.58698099    0.00  351.13 3  2 1 1",
                            runway);
    EXPECT_EQ(runway.ends[1].ident, "25C");
    // The displaced threshold is the fourth field of an end, after ident, latitude and longitude,
    // and is kept in metres.
    EXPECT_DOUBLE_EQ(runway.ends[0].displacedMetres, 100.0);

    // Fields are divided by bars and empty ones count. "T|EDDF|4|X|Y|" therefore has its six
    // fields and fails on the kind, while the same shape without the last bar fails on the count.
    // A leg may leave its waypoint empty, as the CA leg does, but not its transition or track
    // code.
    ExpectKinds({{"T|EDDF|2|RUDU1F|RUDUS ONE FOXTROT|25C", LineKind::Record, ""},
                 {"L|ALL|SID|CA||1500A\r", LineKind::Record, ""},
                 {"# comment", LineKind::Ignored, "comment or blank"},
                 {"T|EDDF|4|X|Y|", LineKind::Bad, "procedure kind not 1-3"},
                 {"T|EDDF|2|X|Y", LineKind::Bad, "procedure line needs 6 fields"},
                 {"L||SID|TF|X|", LineKind::Bad, "missing transition or track code"},
                 {"Q|x", LineKind::Bad, "line is neither T nor L"}},
                [](std::string_view line) {
                    navimport::TerminalLine out;
                    return navimport::ParseTerminalLine(line, out);
                });
}

TEST(NavLines, FrequenciesChannelsAndCycle) {
    // Packing writes the decimal digits as hexadecimal digits and shifts them left: 11345 becomes
    // 0x11345 and then, by 8 bits, 0x1134500.
    EXPECT_EQ(navimport::PackVhf(11345), 0x1134500);
    // The same rule written in decimal: 0x1080000 is 17301504.
    EXPECT_EQ(navimport::PackVhf(10800), 17301504);
    // NDB digits are shifted by 16 bits, so 350 gives 0x350 << 16. Zero stays zero.
    EXPECT_EQ(navimport::PackNdb(350), 0x3500000);
    EXPECT_EQ(navimport::PackNdb(0), 0);
    // Channels rise by one per 0.1 MHz, from 17 at 108.00 and again from 70 at 112.30, so 112.25
    // and 112.30 test both sides of the jump from 59 to 70. A frequency ending in 5 is Y,
    // otherwise X. For 11420 that is 70 + (11420 - 11230) / 10 = 89, hence 089X; the number is
    // padded to three digits.
    const std::vector<std::pair<int, const char*>> channels = {
        {10800, "017X"}, {11225, "059Y"}, {11230, "070X"}, {11420, "089X"}, {11795, "126Y"}};
    for (const auto& [frequency, channel] : channels) EXPECT_EQ(navimport::DmeChannelOf(frequency), channel);
    // Refused for lying just below the band, just above it and off the 0.05 MHz grid.
    EXPECT_FALSE(navimport::DmeChannelOf(10790));
    EXPECT_FALSE(navimport::DmeChannelOf(11800));
    EXPECT_FALSE(navimport::DmeChannelOf(10803));

    // The year and number become a four-digit name, 2013.10 to 1310.
    const auto cycle = navimport::CycleFromHeader("810 Version - data cycle 2013.10, build 20131334");
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->name, "1310");
    EXPECT_EQ(cycle->startDate, "19SEP13");
    // A cycle lasts 28 days and the end date is its last day, so 19 September runs to 16 October
    // and the next cycle starts on the 17th.
    EXPECT_EQ(cycle->endDate, "16OCT13");
    // Four cycles of 28 days after 19 September 2013, which takes the count across the year end.
    EXPECT_EQ(navimport::CycleFromHeader("data cycle 2014.01")->startDate, "09JAN14");
    // Number 15 can never occur, since a year has room for 13 cycles of 28 days, or 14 at the
    // most.
    EXPECT_FALSE(navimport::CycleFromHeader("data cycle 2013.15"));
    EXPECT_FALSE(navimport::CycleFromHeader("no cycle here"));
}

// Lines copied from the worldwide files, plus one bad line and one far outside the region.
class ImportSpotCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string header = "I\n810 Version - data cycle 2013.10, build 20131334. Copyright GPL.\n\n";
        // Rows 4, 6 and 12 for IFCW describe one ILS and must end as one record. Rows 3 and 12 for
        // FFM share a position and must end as one VORTAC, next to the separate NDB of the same
        // ident.
        root_.WriteFile("nav.dat",
                        header +
                            "2  50.05638900  008.65111100      0   320  50    0.0 FFM  FRANKFURT NDB\r\n"
                            "3  50.05374200  008.63709200    491 11420 130    0.0 FFM  FRANKFURT VORTAC\r\n"
                            "4  50.03170000  008.53079400    329 11155  25     249.568 IFCW EDDF 25C ILS-cat-II\r\n"
                            "6  50.04290300  008.58311400    364 11155  18  300249.568 IFCW EDDF 25C GS\r\n"
                            "12  50.04290300  008.58311400    364 11155  18       1.000 IFCW EDDF 25C DME-ILS\r\n"
                            "12  50.05374200  008.63709200    491 11420 130    0.0 FFM  FRANKFURT VORTAC\r\n"
                            "13  50.04616700  008.31083300    472 11410  40    0.0 WIB  WIESBADEN TACAN\r\n"
                            "13  49.20933100  007.39577800   1201 10910  25    0.0 ZND  ZWEIBRUCKEN DME\r\n"
                            "3  09.74344444 -063.15316667    220 11530 130  -13.0 MUN  MATURIN VOR-DME\r\n"
                            "3  50.0  8.6  49x 11420 130    0.0 BAD  BROKEN VOR\r\n"
                            "99\r\n");
        // XHEL starts with row code 17 and has a runway of its own. That runway must go with the
        // heliport and not be added to EDDF, which comes before it.
        root_.WriteFile("apt.dat", "I\n1000 Version - data cycle 2013.10\n\n"
                                   "1      355 1 0 EDDF Frankfurt am Main\n"
                                   "100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099    0.00   70.10 3  2 "
                                   "1 1 25C  50.04512800  008.58698099    0.00  351.13 3  2 1 1\n"
                                   "102 H1   50.04 8.55  90.08   20.12   20.12   1 0   0 0.00 0\n"
                                   "17      100 0 0 XHEL Heliport\n"
                                   "100   30.48 1 1 0.00 1 2 1 01  50.0  8.5  0.00 0.00 3 2 1 1 19  50.01  8.5  0.00 "
                                   "0.00 3 2 1 1\n99\n");
        // The coordinates repeat those of the airway ends in awy.dat, so each end can be matched
        // to its fix by ident and place.
        root_.WriteFile("fix.dat", "I\n600 Version - data cycle 2013.10\n\n"
                                   " 49.187778  011.044722 ERMEL\n 48.844722  011.219444 ERNAS\n"
                                   " 48.701111  011.364722 GIVMI\n 49.387500  010.941667 INBED\n"
                                   " 37.497500 -008.383889 ODEMI\n 37.222222 -008.300278 USALU\n"
                                   " 50.056667  008.800278 BOMBI\n99\n");
        // The second segment is written from ERMEL outwards, against the direction of the others.
        // ODEMI-USALU uses the name Y101 but touches none of the other segments. BOMBI-FFM ends at
        // a navaid from nav.dat, not at a fix.
        root_.WriteFile("awy.dat", "I\n640 Version - data cycle 2013.10\n\n"
                                   "ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 1 050 660 Y101\n"
                                   "ERMEL  49.187778  011.044722 INBED  49.387500  010.941667 1 050 660 Y101\n"
                                   "ERNAS  48.844722  011.219444 GIVMI  48.701111  011.364722 1 035 660 Y101\n"
                                   "ODEMI  37.497500 -008.383889 USALU  37.222222 -008.300278 1 095 245 Y101\n"
                                   "ERMEL  49.187778  011.044722 ERNAS  48.844722  011.219444 2 050 660 Y101\n"
                                   "BOMBI  50.056667  008.800278 FFM    50.053742  008.637092 1 050 660 Q1\n99\n");
        // NOWHERE is in no source file and LFPG is not in apt.dat. The last leg follows the
        // refused LFPG header, and must not fall to the EDDF approach before it.
        root_.WriteFile("terminals.txt", "# demo\nT|EDDF|3|I25C|ILS RW25C|\nL|ALL|APP|IF|BOMBI|5000\n"
                                         "L|ALL|APP|HM|WIB|\nL|ALL|APP|TF|NOWHERE|\nT|LFPG|2|X|Y|\nL|ALL|SID|TF|BOMBI|\n");
        options_.nav = root_.Path() / "nav.dat";
        options_.apt = root_.Path() / "apt.dat";
        options_.fix = root_.Path() / "fix.dat";
        options_.awy = root_.Path() / "awy.dat";
        options_.terminals = root_.Path() / "terminals.txt";
        // NavDatabase is opened without a path in these tests, so the import has to write to the
        // place in the test root where it will look.
        options_.output = root_.Database();
    }

    // GoogleTest builds a new fixture object for each test, so files, options and report counts do
    // not carry over from one to the next.
    TestRoot root_;
    navimport::ImportOptions options_;
    navimport::ImportReport report_;
};

TEST_F(ImportSpotCheck, StoresStationsWithTheirKindsFrequenciesAndChannels) {
    // The box spans latitudes 30 to 60 and longitudes -20 to 20. MUN, at about 9.7 north and 63
    // west, falls outside on both.
    options_.region = {navimport::Region::Kind::Box, 0, 0, 0, 30.0, -20.0, 60.0, 20.0};
    // The import succeeds although the files hold bad lines: those are skipped and counted, and do
    // not stop the run.
    ASSERT_TRUE(navimport::RunImport(options_, report_)) << report_.Text();
    EXPECT_EQ(report_.rows["Navaids"], 4); // FFM NDB and VORTAC, WIB TACAN, ZND DME; MUN is outside
    EXPECT_EQ(report_.rows["ILSes"], 1);
    EXPECT_EQ(report_.rows["Airports"], 1);
    // One apt.dat row gives two runway records, one per end.
    EXPECT_EQ(report_.rows["Runways"], 2);
    // Skips are grouped by source and then by reason. Malformed lines get the prefix "bad line: ",
    // while ignored ones such as helipads keep the bare reason.
    EXPECT_EQ(report_.skipped["nav"]["bad line: bad number"].count, 1);
    EXPECT_EQ(report_.skipped["apt"]["helipad"].count, 1);
    EXPECT_EQ(report_.skipped["terminals"]["bad line: waypoint not within 200 NM of the airport"].count, 1);
    EXPECT_EQ(report_.skipped["terminals"]["bad line: airport not in the database"].count, 1);

    NavDatabase db;
    ASSERT_EQ(db.HasFailed(), 0);
    EXPECT_STREQ(db.GetCycleName(), L"1310");
    MapItem items[10];
    // The VORTAC and the NDB; the airway point at the VORTAC is the same place and not found again.
    ASSERT_EQ(db.LookupIdent(L"FFM", 0, items, 10), 2);
    EXPECT_STREQ(items[0].frequencyText, L"114.200");
    EXPECT_STREQ(items[1].frequencyText, L"320.000");
    EXPECT_EQ(db.LookupIdent(L"FFM", MapItemWaypoint, items, 10), 1) << "asked for waypoints alone";
    plat::db::RecordSet vortac = db.SelectNavaidsByIdent(NavaidFamily::Vor, "FFM");
    EXPECT_EQ(vortac.Int("Type"), 2);
    EXPECT_EQ(vortac.Text("Channel"), "089X");
    EXPECT_EQ(vortac.Text("Name"), "FRANKFURT");
    plat::db::RecordSet tacan = db.SelectNavaidsByIdent(NavaidFamily::Vor, "WIB");
    EXPECT_EQ(tacan.Int("Type"), 3);
    // A TACAN is stored without a frequency. The 11410 of its row serves only to derive the
    // channel, 70 + 18 = 88, hence 088X.
    EXPECT_TRUE(tacan.IsNull("Freq"));
    EXPECT_EQ(tacan.Text("Channel"), "088X");
    ASSERT_EQ(db.LookupIdent(L"ZND", 0, items, 10), 0); // a DME is in neither family

    plat::db::RecordSet ils = db.SelectIlsByIdent("IFCW");
    ASSERT_FALSE(ils.AtEnd());
    // From 11155: 17 + 355 / 10 = 52 in whole numbers, and the final 5 makes it Y.
    EXPECT_EQ(ils.Text("Channel"), "052Y");
    // Taken from the suffix ILS-cat-II of the localizer row.
    EXPECT_EQ(ils.Int("Category"), 2);
    plat::db::RecordSet runway = db.SelectRunwayById(ils.Int("RunwayID"));
    EXPECT_EQ(runway.Text("Ident"), "25C");
    // From the 25C threshold towards 07C the bearing is about 249.6 degrees, stored as a whole
    // number.
    EXPECT_EQ(runway.Int("TrueHeading"), 250);
    // Feet between the two thresholds, about 4 km. The tolerance leaves room for the earth model
    // used.
    EXPECT_NEAR(runway.Int("Length"), 13120, 50);
    // The width is converted to feet as well: 60.05 m / 0.3048 = 197.
    EXPECT_EQ(runway.Int("Width"), 197);
}

TEST_F(ImportSpotCheck, ChainsAirwaySegmentsIntoRunsAndLinksProcedures) {
    // The region is left at its default here, unlike in the test above.
    ASSERT_TRUE(navimport::RunImport(options_, report_)) << report_.Text();
    NavDatabase db;
    plat::db::RecordSet airway = db.SelectAirwaysByIdent("Y101");
    ASSERT_FALSE(airway.AtEnd());
    std::vector<std::string> legs;
    for (plat::db::RecordSet rows = db.SelectAirwayLegs(airway.Int("Id")); !rows.AtEnd(); rows.MoveNext()) {
        // Reads from the current row, as rows is captured by reference; it has to be called before
        // MoveNext.
        const auto ident = [&](const char* column) {
            return db.SelectWaypointById(rows.Int(column)).Text("Ident");
        };
        legs.push_back(ident("Waypoint1ID") + "-" + ident("Waypoint2ID") + (rows.Int("IsStart") ? " start" : "") +
                       (rows.Int("IsEnd") ? " end" : ""));
    }
    // The high-level copy of ERMEL-ERNAS is one leg with its low-level twin.
    EXPECT_EQ(legs, (std::vector<std::string>{"INBED-ERMEL start", "ERMEL-ERNAS", "ERNAS-GIVMI end",
                                              "ODEMI-USALU start end"}));

    plat::db::RecordSet airport = db.SelectAirportsByIcao("EDDF");
    plat::db::RecordSet approach = db.SelectTerminals(airport.Int("ID"), true);
    ASSERT_FALSE(approach.AtEnd());
    // The sixth field of its T line is empty. The runway appears only in the full name, "ILS
    // RW25C".
    EXPECT_TRUE(approach.Text("Rwy").empty());
    std::vector<std::string> procedureLegs;
    for (plat::db::RecordSet rows = db.SelectTerminalLegs(approach.Int("ID")); !rows.AtEnd(); rows.MoveNext())
        procedureLegs.push_back(rows.Text("TrackCode") + " " + db.SelectWaypointById(rows.Int("WptID")).Text("Ident") +
                                " " + rows.Text("Alt"));
    // The leg to NOWHERE is dropped while its neighbours stay, and the leg after the LFPG header
    // is not attached here. WIB shows that a leg can name a navaid. Its altitude is empty, hence
    // the trailing space.
    EXPECT_EQ(procedureLegs, (std::vector<std::string>{"IF BOMBI 5000", "HM WIB "}));
    EXPECT_TRUE(db.SelectAirportsByIcao("XHEL").AtEnd()); // heliports are not airports of the database
}

TEST_F(ImportSpotCheck, AFailedImportLeavesTheOldDatabase) {
    // Puts a finished database at the output path first, so that there is something for the
    // failing import to leave alone.
    root_.WriteDatabase(TestRoot::Fixture());
    options_.fix = root_.Path() / "missing.dat";
    EXPECT_FALSE(navimport::RunImport(options_, report_));
    EXPECT_FALSE(report_.errors.empty());
    NavDatabase db;
    EXPECT_STREQ(db.GetCycleName(), L"1310");
    // This is the check that tells the two apart: the fixture and the source files both carry
    // cycle 1310, but EDXX is not in apt.dat.
    EXPECT_FALSE(db.SelectAirportsByIcao("EDXX").AtEnd()); // still the fixture
    // No partial output may stay behind next to the database after a failure.
    EXPECT_FALSE(std::filesystem::exists(root_.Database().string() + ".part"));
}

// The simulator root's database keeps every procedure and leg of data/navdb/terminals.txt, and at each
// demo airport two runways have a SID, an arrival with a transition and an ILS approach.
TEST(BuiltDatabase, KeepsTheDemoAirportsProcedures) {
    const std::filesystem::path file = std::filesystem::path(ORVA_SIM_ROOT) / "Tovra" / "NavDB" / "nd.mdb";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the simulator root is not built";
    int procedures = 0, legs = 0;
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/navdb/terminals.txt");
    for (std::string line; std::getline(in, line);) {
        // With a start position of 0, rfind matches only at the beginning of the line, and the
        // comparison adds 1 or 0. Comments and blank lines count for neither total.
        procedures += line.rfind("T|", 0) == 0;
        legs += line.rfind("L|", 0) == 0;
    }
    plat::db::Connection db;
    ASSERT_TRUE(db.Open(file, plat::db::OpenMode::ReadOnly));
    // Gives -1 when the query returns no row, a value no line count can equal.
    const auto count = [&](const char* sql) {
        plat::db::RecordSet rows = db.Prepare(sql).Execute();
        return rows.AtEnd() ? -1 : rows.Int(0);
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM Terminals"), procedures);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerminalLegs"), legs);
    // CA and DS legs are left out because they may come without a waypoint, as in
    // "L|ALL|SID|CA||1500A".
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerminalLegs WHERE TrackCode NOT IN ('CA', 'DS') AND WptID IS NULL"), 0)
        << "every leg that names a waypoint found it";

    for (const char* icao : {"EDDF", "EDDM"}) {
        SCOPED_TRACE(icao);
        // Per runway: the kinds of procedure it has, and whether an arrival of it has a transition.
        std::map<std::string, std::set<int>> kinds;
        std::set<std::string> arrivalTransitions;
        plat::db::RecordSet rows = db.Prepare("SELECT t.ID, t.Proc, t.Rwy, t.FullName FROM Terminals t JOIN Airports a"
                                              " ON a.ID = t.AirportID WHERE a.ICAO = ?")
                                       .BindText(1, icao)
                                       .Execute();
        for (; !rows.AtEnd(); rows.MoveNext()) {
            std::string runway = rows.Text("Rwy");
            // Approaches leave the runway column empty, so it is cut from the full name: in "ILS
            // RW25C" the text after RW is 25C. Without this step they would be gathered under an
            // empty runway and no runway would show all three kinds.
            if (runway.empty()) {
                const std::string full = rows.Text("FullName");
                runway = full.substr(full.find("RW") + 2);
            }
            kinds[runway].insert(rows.Int("Proc"));
            // ALL marks legs common to the whole procedure; any other value names a transition. A
            // COUNT query returns one row even when nothing matches, so the result can be read
            // without checking for the end.
            plat::db::RecordSet transitions =
                db.Prepare("SELECT COUNT(*) FROM TerminalLegs WHERE TerminalID = ? AND Transition <> 'ALL'")
                    .BindInt(1, rows.Int("ID"))
                    .Execute();
            // Kind 1 is an arrival, 2 a SID and 3 an approach.
            if (rows.Int("Proc") == 1 && transitions.Int(0) > 0) arrivalTransitions.insert(runway);
        }
        int complete = 0;
        // A runway counts when its set holds exactly the three kinds and one of its arrivals has a
        // transition. The transition may belong to a different arrival than the others found for
        // that runway.
        for (const auto& [runway, procs] : kinds)
            complete += procs == std::set<int>{1, 2, 3} && arrivalTransitions.count(runway);
        EXPECT_GE(complete, 2);
    }
}

} // namespace
