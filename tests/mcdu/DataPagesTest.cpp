// The DATA pages over the navigation database fixture: one record per typed ident, DUPLICATE NAMES
// for idents of several, the runway of an airport and designator; the import of the simulator's GPS
// plan from the host's block; A/C STATUS with the data cycle.
#include "core/TextUtils.h"
#include "fmgc/MapDataLoader.h"
#include "platform/gauge/GpsPlan.h"
#include "tests/mcdu/McduPagesFixture.h"

#include <cstring>

namespace {

class DataPagesTest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        // State kept for the whole process, such as the data cycle, would otherwise carry over
        // from an earlier test.
        McduDisplay::ResetProcessState();
        loader_ = std::make_unique<MapDataLoader>();
        gMapDataLoader = loader_.get();
    }
    void TearDown() override {
        // The global pointer is cleared before the loader is destroyed, so it never points to a
        // deleted object.
        gMapDataLoader = nullptr;
        loader_.reset();
        McduPagesTest::TearDown();
    }
    // DATA INDEX, then its line to WAYPOINTS (0), NAVAIDS (1) or RUNWAYS (2).
    void Open(int line) {
        // Going through DATA INDEX opens the data page afresh, which drops a record shown earlier
        // and lets IDENT take a new entry.
        Show(McduPageId::DataIndex);
        Press(line);
    }
    std::wstring Line(int line) { return LineText(mcdu_->GetCurrentPage(), line); }
    std::wstring Label(int line) { return Page(mcdu_->GetCurrentPage()).labelText[line]; }
    // The DUPLICATE NAMES row of the candidate of that kind.
    int RowOfKind(int kind) {
        // The candidate's index is also its row, so the result can go straight to Press as a left
        // key. -1 means that the kind is not among the first five.
        for (int i = 0; i < mcdu_->GetCandidateCount() && i < 5; ++i)
            if (mcdu_->GetCandidate(i).kind == kind) return i;
        return -1;
    }

    std::unique_ptr<MapDataLoader> loader_;
};

} // namespace

TEST_F(DataPagesTest, WaypointIdentShowsItsPositionOnce) {
    Open(L1);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DataWaypoint);
    EXPECT_EQ(Label(L1), L"IDENT");
    // A refused ident stays in the scratchpad beneath the message, which is why Reset comes before
    // the next entry.
    Enter(L"ZZZZZ", L1);
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    EXPECT_EQ(Scratchpad(), L"ZZZZZ");
    Reset();

    Enter(L"WPT01", L1);
    EXPECT_EQ(Line(L1), L"WPT01");
    EXPECT_FALSE(Page(McduPageId::DataWaypoint).mandatory[L1]);
    EXPECT_EQ(Label(L2), L"LAT/LONG");
    EXPECT_EQ(Line(L2), FormatLatitude(50.1) + L"/" + FormatLongitude(8.2));

    Enter(L"WPT02", L1);
    EXPECT_EQ(Line(L1), L"WPT01") << "a shown record stays until the page is opened again";
    Open(L1);
    Enter(L"WPT02", L1);
    EXPECT_EQ(Line(L1), L"WPT02");
}

TEST_F(DataPagesTest, NavaidsOfOneIdentAskWhichAndShowTheirKindsLines) {
    Open(L2);
    Enter(L"ABC", L1);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::DuplicateNames);

    // The row is looked up by kind, so the test does not depend on the order in which the
    // candidates are listed.
    Press(RowOfKind(MapItemNdb));
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DataNavaid);
    EXPECT_EQ(Line(L1), L"ABC");
    EXPECT_EQ(Line(L2), L"") << "an NDB has no class line";
    EXPECT_EQ(Line(L4), L"350.000");
    // The elevation is read as a signed 16-bit number: 65535 - 65536 = -1.
    EXPECT_EQ(Line(L5), L"-1") << "the stored 65535 is one foot below the sea";
    EXPECT_EQ(Line(R1), L"");

    Open(L2);
    Enter(L"ABC", L1);
    Press(RowOfKind(MapItemIls));
    EXPECT_EQ(Line(L2), L"ILS");
    EXPECT_EQ(Line(R2), L"2");
    EXPECT_EQ(Line(R3), L"249") << "the course cut to whole degrees";
    EXPECT_EQ(Label(R1), L"RWY IDENT");
    EXPECT_EQ(Line(R1), L"ABC25C");

    Open(L2);
    Enter(L"ABC", L1);
    Press(RowOfKind(MapItemVor));
    EXPECT_EQ(Line(L2), L"VOR");
    EXPECT_EQ(Label(R1), L"STATION DEC");
    EXPECT_EQ(Line(L6), L"1 (70 NM)");
    EXPECT_EQ(Line(L4), L"113.450");
    EXPECT_EQ(Line(L5), L"500");
    EXPECT_EQ(mcdu_->GetReturnPage(), McduPageId::None) << "the pick used the return page up";
}

TEST_F(DataPagesTest, RunwayOfAnAirportAndDesignator) {
    // Ties the ILS IXX to the runway that the page finds as EDXX09. Its course of 89.7 must appear
    // as 89 on L6, cut and not rounded to 90.
    AddRows("INSERT INTO ILSes (ID, RunwayID, Ident, Freq, Channel, LocCourse, Category, Latitude, Longtitude,"
            " Elevation) VALUES (3, 3, 'IXX', 17838080, NULL, 89.7, 3, 50.2, 8.71, 0);");
    const struct {
        int unitSystem;
        // Both texts are the same runway length: 5000 ft * 0.3048 = 1524 m.
        const wchar_t* length;
    } found[] = {{1, L"1524"}, {0, L"5000"}}; // metres with kilograms, else feet
    for (const auto& c : found) {
        SCOPED_TRACE(c.unitSystem);
        fmgc_->SetUnitSystem(c.unitSystem);
        Open(L3);
        Enter(L"EDXX09", L1);
        EXPECT_EQ(Line(L1), L"EDXX09");
        EXPECT_EQ(Line(L4), c.length);
        EXPECT_EQ(Line(L5), L"-50");
        EXPECT_EQ(Line(L6), L"89");
        EXPECT_EQ(Line(R1), L"IXX");
        EXPECT_FALSE(mcdu_->HasScratchpadText());
    }
    // Three ways to miss: a designator that the airport lacks, an airport without a designator,
    // and an unknown airport.
    for (const wchar_t* refused : {L"EDXX27", L"EDXX", L"ZZZZ25C"}) {
        SCOPED_TRACE(ToNarrowText(refused));
        Open(L3);
        Reset();
        Enter(refused, L1);
        EXPECT_EQ(Message(), L"NOT IN DATA BASE");
        EXPECT_EQ(Scratchpad(), refused) << "kept for correction";
        // The entry handler stays bound after a refusal, so a corrected ident can be entered
        // without opening the page again.
        EXPECT_EQ(Page(McduPageId::DataRunway).handlers[L1], &McduDisplay::OnDataIdent);
    }
}

TEST_F(DataPagesTest, ImportedGpsPlanWaitsOnFplnForInsert) {
    Show(McduPageId::DataIndex);
    Press(R6);
    EXPECT_EQ(Message(), L"NO FS FPLN LOADED") << "the host publishes no plan";
    Reset();

    GpsPlanEntry entries[3];
    const struct {
        const char* ident;
        double latitude, longitude;
    } points[3] = {{"ABC", 50.0, 8.5}, {"WPT", 50.1, 8.6}, {"EDXX", 50.2, 8.7}};
    for (int i = 0; i < 3; ++i) {
        // The host's plan holds coordinates in fixed point, so the fixture converts its degrees
        // the same way before the import reads them.
        entries[i].latitude = LatitudeToGpsFixed(points[i].latitude);
        entries[i].longitude = LongitudeToGpsFixed(points[i].longitude);
        // strncpy fills the rest of the field with zeros, so nothing stale follows a short ident.
        std::strncpy(entries[i].ident, points[i].ident, sizeof entries[i].ident);
    }
    GpsPlanBlock block;
    block.waypointCount = 3;
    block.entries = entries;
    // The block is registered by address and points to the local entries. A later change to an
    // entry is therefore seen by the next import, and the block must be unregistered before these
    // locals go out of scope.
    host_.RegisterBlock(&block, 0, kGpsPlanBlockName);
    // Set on the active plan before the import, to show below that the temporary plan takes over
    // the cruise altitude.
    Active().SetCruiseAltitude(35000);
    Press(R6);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    EXPECT_TRUE(mcdu_->IsTemporaryPlanActive());
    FlightPlan& imported = *fmgc_->GetTemporaryPlan();
    EXPECT_STREQ(imported.GetDepartureWaypoint()->name, L"ABC");
    EXPECT_EQ(imported.GetDepartureWaypoint()->databaseId, 1) << "the airport of that ICAO code";
    EXPECT_EQ(imported.GetArrivalWaypoint()->databaseId, 2);
    EXPECT_EQ(imported.GetCruiseAltitude(), 35000);
    // Until this call the imported route exists only as the temporary plan; inserting it makes it
    // the active one.
    mcdu_->InsertTemporaryPlan();
    EXPECT_STREQ(Active().GetArrivalWaypoint()->name, L"EDXX");

    // A damaged block imports nothing.
    entries[1].size = 40;
    // The block is still registered with three waypoints. The changed size of one entry is enough
    // to refuse the whole plan, with the same message as for a missing block.
    Show(McduPageId::DataIndex);
    Press(R6);
    EXPECT_EQ(Message(), L"NO FS FPLN LOADED");
    host_.UnregisterBlock(kGpsPlanBlockName);
}

TEST_F(DataPagesTest, AcStatusShowsTheCycleAfterAPowerLossToo) {
    fmgc_->SetAircraftConfig(5, "A340-300", "CFM56-5C4");
    Show(McduPageId::AcStatus);
    EXPECT_EQ(std::wstring(Page(McduPageId::AcStatus).title), L"A340-300");
    EXPECT_EQ(LineText(McduPageId::AcStatus, L1), L"CFM56-5C4");
    EXPECT_EQ(LineText(McduPageId::AcStatus, L2), L"19SEP13-16OCT13");
    EXPECT_EQ(LineText(McduPageId::AcStatus, R2), L"1310");
    EXPECT_EQ(LineText(McduPageId::AcStatus, R6), L"0.0");
    // Rebuilding the pages plays the power loss: their texts are made anew, and the cycle dates
    // must be filled in again from the copy read earlier.
    mcdu_->RebuildPagesAtStatus();
    Draw();
    EXPECT_EQ(LineText(McduPageId::AcStatus, L2), L"19SEP13-16OCT13") << "read once, shown after every rebuild";

    // Both steps are needed for the failure text. Without the reset, the cycle already read would
    // still be shown and the missing database would go unnoticed.
    McduDisplay::ResetProcessState();
    gNavDatabase = nullptr;
    Draw();
    EXPECT_EQ(LineText(McduPageId::AcStatus, L2), L"DB ACCESS FAILED");
    EXPECT_EQ(Page(McduPageId::AcStatus).lineColour[L2], McduDisplay::YellowColor);
    // Puts the global pointer back, so that code running after this check finds the fixture's
    // database again.
    gNavDatabase = navdb_.get();
}
