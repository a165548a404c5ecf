// PROG, FUEL PRED, DES FORECAST and WIND: what each draw shows of the FMGC and the pilot's entries,
// and the entries each key takes or refuses.
#include "core/Geodesy.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "mcdu/McduState.h"
#include "platform/files/Files.h"
#include "tests/mcdu/McduRecordingFixture.h"

#include <cmath>

namespace {

using ProgressPagesTest = McduRecordingTest;

// The whole string has to match: looking for "CLB" doesn't find "ECON CLB", which the title table
// relies on to tell the two climb modes apart.
bool Drawn(const plat::gfx::Recorder& recorder, const std::wstring& text) {
    for (const plat::gfx::DrawRecord* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
        if (r->text == text) return true;
    return false;
}

} // namespace

TEST_F(ProgressPagesTest, ProgTitleLevelsAndDeviation) {
    const struct {
        int phase, climbMode;
        const wchar_t* word;
    } words[] = {{FmsPhasePreflight, 0, L"TO"},  {FmsPhaseClimb, 0, L"ECON CLB"}, {FmsPhaseClimb, 1, L"CLB"},
                 {FmsPhaseCruise, 0, L"ECON CRZ"}, {FmsPhaseDescent, 0, L"ECON DES"}};
    for (const auto& w : words) {
        SCOPED_TRACE(ToNarrowText(w.word));
        fmgc_->SetFmsPhase(w.phase);
        fmgc_->SetClimbSpeedMode(w.climbMode);
        DrawRecorded(McduPageId::Prog);
        EXPECT_TRUE(Drawn(recorder_, w.word));
    }
    // This looks at the last draw of the loop, so it has to come before the flight number is set.
    EXPECT_TRUE(Drawn(recorder_, L"----")) << "no flight number";

    fmgc_->SetFmsPhase(FmsPhaseCruise);
    fmgc_->SetCruiseAltitude(35000);
    fmgc_->SetGrossWeight(250000.0);
    mcdu_->SetFlightNumber(L"ORV123");
    // Nothing is typed on INIT A in this test, so its entered mark is set by hand beside the
    // flight number.
    Page(McduPageId::InitA).entered[L3] = 1;
    DrawRecorded(McduPageId::Prog);
    EXPECT_TRUE(Drawn(recorder_, L"ORV123"));
    EXPECT_EQ(LineText(McduPageId::Prog, L1), L"FL350");
    EXPECT_TRUE(Drawn(recorder_, L"FL410")) << "the optimum level under OPT";
    EXPECT_EQ(LineText(McduPageId::Prog, R1), L"FL" + std::to_wstring(fmgc_->GetRecommendedMaxFl()));
    // The line above compares the page with the FMGC's own value and would also pass with "FL0" on
    // both sides; this check rules that out.
    EXPECT_GT(fmgc_->GetRecommendedMaxFl(), 0);
    EXPECT_EQ(LineText(McduPageId::Prog, R2), L"") << "no deviation before the descent";
    EXPECT_EQ(LineText(McduPageId::Prog, R5), L"GPS PRIMARY");

    fmgc_->SetFmsPhase(FmsPhaseDescent);
    DrawRecorded(McduPageId::Prog);
    EXPECT_EQ(LineText(McduPageId::Prog, L1), L"---");
    EXPECT_EQ(LineText(McduPageId::Prog, R1), L"---");

    Enter(L"FL370", L1);
    EXPECT_EQ(fmgc_->GetCruiseAltitude(), 37000);
    EXPECT_TRUE(Page(McduPageId::InitA).entered[L6]) << "INIT A shows the new level";
    Enter(L"ABC", L1);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
    EXPECT_EQ(fmgc_->GetCruiseAltitude(), 37000);
}

TEST_F(ProgressPagesTest, BearingAndDistanceToAPlace) {
    SimData::SetUserExperience(0);
    PlaceAircraft(50.0, 8.0);
    fmgc_->Update();
    Show(McduPageId::Prog);
    Enter(L"WPT01", R4); // 50.1 N 8.2 E
    EXPECT_EQ(LineText(McduPageId::Prog, R4), L"TO WPT01");
    Draw();
    float distance = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing({50.0, 8.0}, {50.1, 8.2}, distance, bearing);
    // The bearing is in radians and grows anticlockwise, so it is taken from a full turn to get a
    // clockwise course, then turned into degrees. Subtracting the variation makes it magnetic, and
    // adding 0.5 before the floor rounds it.
    const int course = int(std::floor(std::fmod(2 * geodesy::kPi - bearing, 2 * geodesy::kPi) * 57.29577951 -
                                      SimData::GetMagneticVariation() + 0.5));
    wchar_t expected[32];
    // Subtracting the variation can take the course below 0 or leave it at 360. The double
    // remainder brings it into 0 to 359: -3 becomes 357, and 360 becomes 000.
    std::swprintf(expected, 32, L"%03d\u00B0/%.1f", (course % 360 + 360) % 360, double(distance));
    EXPECT_EQ(LineText(McduPageId::Prog, L4), expected);
    EXPECT_EQ(Page(McduPageId::Prog).lineColour[L4], McduDisplay::GreenColor);

    // A place given by bearing and distance gets a name of its own, the waypoint's ident with 01
    // added. The refused ZZZZ below must leave it in place.
    Enter(L"WPT01/090/10", R4); // 10 NM east of WPT01
    EXPECT_EQ(LineText(McduPageId::Prog, R4), L"TO WPT0101");
    Enter(L"ZZZZ", R4);
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    EXPECT_EQ(LineText(McduPageId::Prog, R4), L"TO WPT0101");
    Reset();
    mcdu_->PressClr();
    Press(R4);
    EXPECT_EQ(LineText(McduPageId::Prog, R4), L"TO [     ]");
    EXPECT_EQ(LineText(McduPageId::Prog, L4), L"---\u00B0/----");
    // CLR serves for one key press only.
    EXPECT_FALSE(mcdu_->IsClrMode());
}

TEST_F(ProgressPagesTest, FuelPredictionsAndEntries) {
    fmgc_->Update(); // the simulator's fuel on board; the first frame restores an empty plan
    BuildPlan(Active(), {L"ABC", L"WPT01", L"EDXX"});
    fmgc_->SetUnitSystem(1);
    Show(McduPageId::FuelPred);
    EXPECT_EQ(LineText(McduPageId::FuelPred, L1), L"- - - -") << "an arrival not from the database";
    Active().GetArrivalWaypoint()->databaseId = 2;
    // Both values are in seconds. 5400 is 1 h 30, shown as a duration while no take-off time is
    // known; with take-off at 36000, which is 10:00, the arrival becomes 11:30.
    Active().GetArrivalWaypoint()->predictedTime = 5400;
    Active().GetArrivalWaypoint()->predictedFuel = 12345.0f;
    DrawRecorded(McduPageId::FuelPred);
    EXPECT_EQ(LineText(McduPageId::FuelPred, L1), L"EDXX");
    EXPECT_TRUE(Drawn(recorder_, L"TIME"));
    EXPECT_TRUE(Drawn(recorder_, L"0130")) << "1 h 30 after take-off";
    EXPECT_EQ(LineText(McduPageId::FuelPred, R1), L"12.3");
    fmgc_->SetTakeoffTime(36000);
    DrawRecorded(McduPageId::FuelPred);
    EXPECT_TRUE(Drawn(recorder_, L"UTC"));
    EXPECT_TRUE(Drawn(recorder_, L"11:30"));

    // GW/CG: the gross weight sets BLOCK to the fuel on board when none was entered.
    const double fob = fmgc_->GetFuelOnBoard();
    // A negative block fuel means that none was entered. The next entry depends on that, so the
    // test stops here if it doesn't hold.
    ASSERT_LT(fmgc_->GetBlockFuel(), 0.0);
    Enter(L"260.5/", L3);
    EXPECT_EQ(Message(), L"");
    EXPECT_DOUBLE_EQ(fmgc_->GetBlockFuel(), fob);
    // The zero fuel weight is the gross weight less the block fuel, with 260.5 read as thousands
    // of kilograms.
    EXPECT_NEAR(fmgc_->GetZeroFuelWeight(), 260500.0 - fob, 1.0);
    const double zfw = fmgc_->GetZeroFuelWeight();
    Enter(L"/30", L3);
    EXPECT_DOUBLE_EQ(fmgc_->GetZfwCg(), 30.0);
    EXPECT_NEAR(fmgc_->GetZeroFuelWeight(), zfw, 1.0) << "only the CG";
    // The two parts of an entry are judged separately. "0/28" is refused for its weight, yet its
    // CG goes in, so this row has to come last: the others expect the 30 entered before.
    const struct {
        const wchar_t* entry;
        double cg;
    } refused[] = {{L"/100", 30.0}, {L"/X", 30.0}, {L"0/28", 28.0}};
    for (const auto& c : refused) {
        SCOPED_TRACE(ToNarrowText(c.entry));
        Reset();
        Enter(c.entry, L3);
        EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
        EXPECT_FALSE(mcdu_->HasScratchpadText()) << "cleared even when refused";
        EXPECT_DOUBLE_EQ(fmgc_->GetZfwCg(), c.cg) << "the CG part is still taken";
    }
    Reset();
    Enter(L"0.1/", L3);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE") << "a weight below the block fuel leaves no ZFW";
    EXPECT_NEAR(fmgc_->GetZeroFuelWeight(), zfw, 1.0);
    Reset();
    Press(L3);
    // The subtraction below is unsigned and would wrap round on a shorter text.
    ASSERT_GT(Scratchpad().size(), 3u);
    EXPECT_EQ(Scratchpad().substr(Scratchpad().size() - 3), L"/25") << "the simulator's weight offered";

    Reset();
    Enter(L"12.3/FQ", R3);
    fmgc_->Update(); // the fuel on board follows at the next frame
    Draw();
    EXPECT_EQ(LineText(McduPageId::FuelPred, R3), L"12.30 / FQ");
    // With nothing before the slash the fuel stays at 12.30 and only the part after it changes.
    Enter(L"/FF", R3);
    Draw();
    EXPECT_EQ(LineText(McduPageId::FuelPred, R3), L"12.30 / FF");
    EXPECT_EQ(LineText(McduPageId::FuelPred, R4), L"0\u00B0/36090");
}

TEST_F(ProgressPagesTest, DesForecastRowsAndCabinRate) {
    Show(McduPageId::DesForecast);
    // A row needs direction, speed and altitude, all three numeric. 360 is the highest direction
    // taken here, while the WIND page stops at 359.
    const struct {
        const wchar_t* entry;
        bool taken;
    } entries[] = {{L"270/50/FL240", true}, {L"270/50/800", false}, {L"361/50/FL240", false},
                   {L"360/0/1000", true},   {L"270/50", false},     {L"A/50/FL240", false}};
    for (const auto& e : entries) {
        SCOPED_TRACE(ToNarrowText(e.entry));
        Reset();
        Enter(e.entry, L4);
        EXPECT_EQ(Message(), e.taken ? L"" : L"FORMAT ERROR");
    }
    // Sorted highest first.
    EXPECT_EQ(LineText(McduPageId::DesForecast, L1), L"270\u00B0/50/FL240");
    EXPECT_EQ(LineText(McduPageId::DesForecast, L2), L"360\u00B0/00/1000");
    EXPECT_EQ(LineText(McduPageId::DesForecast, L3), L"[   ]\u00B0/[   ]/[   ]");
    Reset();
    // These two fill the rows still empty. FL300 goes to the top and pushes the others down, which
    // leaves L4 free for 5000, and that in turn sorts in above 1000.
    Enter(L"300/80/FL300", L3);
    Enter(L"200/20/5000", L4);
    EXPECT_EQ(mcdu_->GetDesForecastRow(0).altitude, 30000);
    EXPECT_EQ(mcdu_->GetDesForecastRow(1).altitude, 24000);
    EXPECT_EQ(mcdu_->GetDesForecastRow(2).altitude, 5000);
    EXPECT_EQ(mcdu_->GetDesForecastRow(3).altitude, 1000);
    mcdu_->PressClr();
    Press(L1);
    EXPECT_EQ(mcdu_->GetDesForecastRow(0).altitude, 24000) << "the others move up";
    // An altitude of -1 marks an empty row.
    EXPECT_EQ(mcdu_->GetDesForecastRow(3).altitude, -1);

    // The rate is typed without a sign and stored as a descent. Large type marks the pilot's
    // value; CLR brings back the default of -350 in small type.
    Enter(L"500", R2);
    EXPECT_EQ(mcdu_->GetCabinRate(), -500);
    EXPECT_FALSE(Page(McduPageId::DesForecast).smallFont[R2]);
    Enter(L"X", R2);
    EXPECT_EQ(Message(), L"NOT ALLOWED");
    Reset();
    mcdu_->PressClr();
    Press(R2);
    EXPECT_EQ(mcdu_->GetCabinRate(), -350);
    EXPECT_TRUE(Page(McduPageId::DesForecast).smallFont[R2]);
    EXPECT_EQ(LineText(McduPageId::DesForecast, R2), L"-350");
}

TEST_F(ProgressPagesTest, WindShowsThePilotsOverTheRecordedWinds) {
    plat::files::CreateFolders(Preferences::GetFmgcFolder());
    Active().SetCruiseAltitude(37000);
    // Levels count from 0, so the wind recorded for level 1 appears at L2.
    RecordWind(1, 250, 45);
    RecordWind(3, 270, 110);
    DrawRecorded(McduPageId::Wind);
    EXPECT_EQ(std::wstring(Page(McduPageId::Wind).title), L"HISTORY WIND");
    EXPECT_EQ(LineText(McduPageId::Wind, L1), L"[    ]\u00B0 / [    ]");
    EXPECT_EQ(LineText(McduPageId::Wind, L2), L"250\u00B0/045");
    EXPECT_TRUE(Page(McduPageId::Wind).smallFont[L2]);
    EXPECT_TRUE(Drawn(recorder_, L"FL370")) << "the recorded cruise level names level 4";

    // 360 is one past the highest direction allowed, as the 359 entered below shows.
    for (const wchar_t* refused : {L"360/20", L"X/20"}) {
        Reset();
        Enter(refused, L1);
        EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
    }
    Reset();
    Enter(L"359", L1);
    EXPECT_EQ(Scratchpad(), L"359") << "without '/' nothing happens";
    Reset();
    Enter(L"359/20", L1);
    DrawRecorded(McduPageId::Wind);
    EXPECT_EQ(LineText(McduPageId::Wind, L1), L"359\u00B0/020");
    EXPECT_FALSE(Page(McduPageId::Wind).smallFont[L1]);
    // The draw after the entry already shows the new wind, but the title changes from HISTORY WIND
    // only with this second one.
    Draw();
    EXPECT_EQ(std::wstring(Page(McduPageId::Wind).title), L"WIND") << "one draw after the entry";
    Press(R6);
    EXPECT_EQ(LineText(McduPageId::Wind, R6), L"");
    EXPECT_EQ(mcdu_->GetPilotWind(0).direction, 359) << "INSERT* keeps the winds";
}
