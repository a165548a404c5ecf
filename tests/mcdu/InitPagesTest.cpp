// INIT A and INIT B against the navigation database fixture (airports ABC at 355 ft and EDXX below
// the sea): each field's entries, the refused ones with their messages, and what reaches the FMGC.
#include "mcdu/McduText.h"
#include "tests/mcdu/McduPagesFixture.h"

#include <cmath>

namespace {

using Names = std::vector<std::wstring>;

// Starts the tests on INIT A, reached by its key as a pilot would. If the ASSERT in SetUp fails,
// the test body is not run, so no test works on the wrong page.
class InitATest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        mcdu_->OnInitKey();
        Draw();
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
    }
    McduPage& InitA() { return Page(McduPageId::InitA); }
    // FROM/TO accepted, then back to INIT A from the stored-route list.
    void EnterCityPair() {
        // An accepted city pair leaves INIT A for the stored-route list, so a test that goes on
        // with INIT A fields has to return with L6 first. The two ASSERTs show which step failed.
        Enter(L"ABC/EDXX", R1);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::RouteList);
        Press(L6);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
    }
};

TEST_F(InitATest, ACityPairCreatesThePlanAndOpensItsStoredRoutes) {
    // The secondary plan gets contents and the cruise altitude a value beforehand. Otherwise the
    // checks that one survives and the other is cleared would pass without anything having
    // happened.
    fmgc_->GetSecondaryPlan()->CopyFrom(Active());
    const std::uint32_t secondary = fmgc_->GetSecondaryPlan()->GetWaypointCount();
    fmgc_->SetCruiseAltitude(31000);
    Enter(L"ABC/EDXX", R1);

    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", kDisc, L"EDXX", L"END OF F-PLN"}));
    EXPECT_EQ(fmgc_->GetSecondaryPlan()->GetWaypointCount(), secondary) << "the secondary plan survives";
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::RouteList);
    EXPECT_EQ(mcdu_->GetRouteFrom(), L"ABC");
    EXPECT_EQ(mcdu_->GetRouteTo(), L"EDXX");
    EXPECT_TRUE(mcdu_->IsRouteListInsertable());
    EXPECT_FALSE(mcdu_->HasScratchpadText());
    // The reduction altitude follows from the departure airport: its elevation of 355 ft plus 1500
    // ft gives 1855 ft.
    EXPECT_EQ(fmgc_->GetDefaultReductionAltitude(), 355 + 1500);
    EXPECT_LE(fmgc_->GetCruiseAltitude(), 0) << "a new city pair has no cruise level yet";
    EXPECT_NEAR(mcdu_->GetInitPosition()[0], 50.0, 1e-9);
    EXPECT_NEAR(mcdu_->GetInitPosition()[1], 8.5, 1e-9);
    // In 16 bits, -50 is held as 65486. Read without a sign, it would put the airport above 65000
    // ft.
    EXPECT_NEAR(Active().GetArrivalWaypoint()->altitude, -50.0, 1e-9) << "a stored elevation above 32767 is negative";

    Press(L6); // RETURN
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
    EXPECT_EQ(LineText(McduPageId::InitA, R1), L"ABC/EDXX");
    // The position is that of the departure airport, shown in degrees and minutes: 8.5 degrees
    // east becomes 008 degrees 30.00. Longitude has three digits for the degrees, latitude two.
    EXPECT_EQ(LineText(McduPageId::InitA, L4), L"50\u00B000.00N");
    EXPECT_EQ(LineText(McduPageId::InitA, R4), L"008\u00B030.00E");
    EXPECT_EQ(LineText(McduPageId::InitA, R3), L"ALIGN IRS~");
    // The arrow marks the coordinate that the slew keys change, and latitude has it first.
    EXPECT_TRUE(InitA().labelArrows[L4]);
    EXPECT_TRUE(InitA().bracketField[L1]) << "CO RTE becomes optional";
    EXPECT_FALSE(InitA().mandatory[L1]);
    mcdu_->OnFplnKey();
    Draw();
    // Row 2 follows from the new plan's order: ABC, the discontinuity, then EDXX.
    EXPECT_EQ(RowOf(L"EDXX"), 2) << "F-PLN lists the new plan";
}

TEST_F(InitATest, ARefusedCityPairChangesNothingAndKeepsTheEntry) {
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {
        {L"ABC/ZZZZ", L"NOT IN DATA BASE"}, {L"ZZZZ/EDXX", L"NOT IN DATA BASE"}, {L"ABC", L"FORMAT ERROR"},
        {L"/EDXX", L"FORMAT ERROR"},        {L"ABC/", L"FORMAT ERROR"},
    };
    // Taken once before the loop, so a change made by one refused entry would also show up in the
    // cases after it.
    const Names before = NamesOf(Active());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, R1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(NamesOf(Active()), before);
        EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
        EXPECT_FALSE(InitA().entered[R1]);
        // The message covers the scratchpad. The first CLR takes just the message away, and the
        // pilot's entry is there again to be corrected.
        mcdu_->PressClr();
        EXPECT_EQ(Scratchpad(), c.entry);
    }
}

TEST_F(InitATest, AlignIrsWantsTheAircraftWithinTwelveMilesOfThePosition) {
    EnterCityPair();
    // One minute of latitude is one nautical mile, so 20/60 of a degree puts the aircraft 20 NM
    // away, outside the twelve. The 2/60 further down is 2 NM, well inside.
    PlaceAircraft(50.0 + 20.0 / 60.0, 8.5); // 20 NM north of ABC
    Press(R3);
    EXPECT_EQ(Message(), L"CHECK A/C POSITION");
    // The refusal must not start the alignment. The prompt stays as well, so the pilot can press
    // it again once the position agrees.
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsOff);
    EXPECT_TRUE(InitA().entered[R3]) << "the prompt stays";

    Reset();
    PlaceAircraft(50.0 + 2.0 / 60.0, 8.5);
    Press(R3);
    EXPECT_EQ(Message(), L"");
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsAligning);
    EXPECT_EQ(LineText(McduPageId::InitA, R3), L"") << "the prompt goes";
}

TEST_F(InitATest, TheArrowKeysSlewTheMarkedCoordinateByATenthOfAMinute) {
    EnterCityPair();
    mcdu_->OnUpArrowKey();
    // The step up is 0.001666 degrees and the step down 0.00166666. The tolerance of 1e-12 is fine
    // enough to tell them apart, so one up and two down must end at 49.99833268.
    EXPECT_NEAR(mcdu_->GetInitPosition()[0], 50.0 + 0.001666, 1e-12);
    mcdu_->OnDownArrowKey();
    mcdu_->OnDownArrowKey();
    EXPECT_NEAR(mcdu_->GetInitPosition()[0], 50.0 + 0.001666 - 2 * 0.00166666, 1e-12);
    // With nothing in the scratchpad, the key moves the arrow to longitude instead of making an
    // entry. The up key then changes the second coordinate.
    Press(R4); // LONG takes the arrows
    EXPECT_FALSE(InitA().labelArrows[L4]);
    EXPECT_TRUE(InitA().labelArrows[R4]);
    mcdu_->OnUpArrowKey();
    EXPECT_NEAR(mcdu_->GetInitPosition()[1], 8.5 + 0.001666, 1e-12);
    Draw();
    // 8.501666 degrees is 8 degrees and 30.09996 minutes, which rounds to 30.10 on the page.
    EXPECT_EQ(LineText(McduPageId::InitA, R4), L"008\u00B030.10E");
}

TEST_F(InitATest, CostIndexEntries) {
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        int costIndex;
    } cases[] = {
        {L"80", L"", 80}, {L"0", L"", 0}, {L"ABC", L"FORMAT ERROR", 50}, {L"-5", L"FORMAT ERROR", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Set back to 50 for each case, so a refused entry has to leave 50 and cannot pass on the
        // value of the row before. Zero is a valid cost index, not a missing one.
        fmgc_->SetCostIndex(50);
        Reset();
        Enter(c.entry, L5);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(fmgc_->GetCostIndex(), c.costIndex);
    }
    EXPECT_EQ(LineText(McduPageId::InitA, L5), L"50");
}

TEST_F(InitATest, CostIndexOnAPerfPageMarksItsOwnLineAndWaitsOutItsPhase) {
    Show(McduPageId::PerfClb);
    // The cost index is on L2 here but on L5 of INIT A. The line marked as entered has to be the
    // one on the page in use, which is why both lines are checked.
    Enter(L"30", L2);
    EXPECT_EQ(fmgc_->GetCostIndex(), 30);
    EXPECT_TRUE(Page(McduPageId::PerfClb).entered[L2]);
    EXPECT_FALSE(Page(McduPageId::PerfClb).entered[L5]);

    fmgc_->SetFmsPhase(FmsPhaseClimb);
    Draw();
    // 60 differs from the 30 already set, so the check below would show it if the entry were taken
    // during the climb.
    Enter(L"60", L2);
    EXPECT_EQ(fmgc_->GetCostIndex(), 30) << "not in the climb it is for";
}

TEST_F(InitATest, CruiseLevelAndTemperatureEntries) {
    // This comes before the entries because a new city pair clears the cruise level.
    EnterCityPair();
    // The rows build on each other. A level alone gets the standard temperature, 15 degrees less 2
    // per 1000 ft: 35000 ft gives -55 and 12000 ft gives -9, shown small because it is derived.
    // "/-40" changes the temperature and keeps the 33000 ft of the row before.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        int altitude, temperature;
        bool small;
        const wchar_t* shown;
    } cases[] = {
        {L"FL350", L"", 35000, -55, true, L"FL350/-55\u00B0"},
        {L"330/-50", L"", 33000, -50, false, L"FL330/-50\u00B0"},
        {L"/-40", L"", 33000, -40, false, L"FL330/-40\u00B0"},
        {L"12000", L"", 12000, -9, true, L"12000/-9\u00B0"},
        {L"ABC", L"FORMAT ERROR", 12000, -9, true, L"12000/-9\u00B0"},
        {L"FL350/X", L"FORMAT ERROR", 12000, -9, true, L"12000/-9\u00B0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, L6);
        EXPECT_EQ(Message(), c.message);
        // Both parts are taken or neither is: "FL350/X" has a valid level, yet the altitude stays
        // at 12000.
        EXPECT_EQ(fmgc_->GetCruiseAltitude(), c.altitude);
        EXPECT_EQ(fmgc_->GetCruiseTemp(), c.temperature);
        EXPECT_EQ(InitA().smallFont[L6] != 0, c.small);
        EXPECT_EQ(LineText(McduPageId::InitA, L6), c.shown);
        EXPECT_EQ(mcdu_->HasScratchpadText(), *c.message != 0) << "a refused entry stays";
    }
}

TEST_F(InitATest, TropopauseUpTo39000) {
    EXPECT_EQ(LineText(McduPageId::InitA, R6), L"36090") << "the default, small";
    // The accepted 36000 has to come first, since the refused rows are expected to leave it in
    // place. 39001 is the first value above the limit.
    const struct {
        const wchar_t* entry;
        int tropopause;
        bool kept;
    } cases[] = {{L"36000", 36000, false}, {L"39001", 36000, true}, {L"ABC", 36000, true}, {L"0", 36000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, R6);
        EXPECT_EQ(fmgc_->GetEnteredTropopause(), c.tropopause);
        EXPECT_EQ(LineText(McduPageId::InitA, R6), L"36000");
        EXPECT_EQ(mcdu_->HasScratchpadText(), c.kept);
    }
    // Large type now sets the entered value apart from the default, even though 36000 is close to
    // 36090.
    EXPECT_FALSE(InitA().smallFont[R6]);
}

TEST_F(InitATest, FlightNumberAlternateAndCompanyRoute) {
    host_.State().SetExpressionText("(A:ATC FLIGHT NUMBER, string)", "ORV123");
    // Pressing the key with an empty scratchpad copies the simulator's flight number there and
    // sets nothing yet. The second press enters it like typed text, so the pilot can change it in
    // between.
    Press(L3);
    EXPECT_EQ(Scratchpad(), L"ORV123") << "the simulator's flight number is offered";
    Press(L3);
    EXPECT_EQ(mcdu_->GetFlightNumber(), L"ORV123");
    EXPECT_EQ(LineText(McduPageId::InitA, L3), L"ORV123");

    Enter(L"ZZZZ", R2);
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    Reset();
    Enter(L"EDXX", R2);
    EXPECT_EQ(LineText(McduPageId::InitA, R2), L"EDXX");

    Enter(L"AIRWAY1", L2);
    EXPECT_EQ(LineText(McduPageId::InitA, L2), L"AIRWAY1");

    // No stored routes; a name that is no file name is no route either.
    for (const wchar_t* name : {L"ABCEDXX1", L"..\\X"}) {
        Reset();
        Enter(name, L1);
        EXPECT_EQ(Message(), L"NOT IN DATA BASE");
        // CLR removes the message first, and the refused name reappears under it.
        mcdu_->PressClr();
        EXPECT_EQ(Scratchpad(), name);
    }
}

TEST_F(InitATest, NextPageGoesToInitBOnlyWithTheEnginesOff) {
    // With the engines off, NEXT PAGE goes back and forth between the two pages. This part has to
    // run before an engine is started below.
    mcdu_->OnNextPageKey();
    Draw();
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitB);
    mcdu_->OnNextPageKey();
    Draw();
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);

    Token("ENGINE_COUNT", 4);
    // One running engine out of four is enough to close INIT B, so NEXT PAGE stays on INIT A.
    RunEngine(0);
    mcdu_->OnNextPageKey();
    Draw();
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::InitA);
    // Show goes to INIT B without the key, which covers the case where the page is already open
    // when an engine starts. The change to FUEL PRED has happened once the page is drawn.
    Show(McduPageId::InitB);
    Draw();
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FuelPred) << "INIT B hands over once an engine runs";
}

// Opens INIT B directly. The engines have to be off here, as the page would otherwise hand over to
// FUEL PRED.
class InitBTest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        Show(McduPageId::InitB);
    }
    McduPage& InitB() { return Page(McduPageId::InitB); }
};

TEST_F(InitBTest, FinalFuelAndTimeEntries) {
    // A negative fuelKg marks a row that enters a time, and refused rows use neither figure. Four
    // digits are hours and minutes, so "/0130" is 90 minutes and "/0160" fails on its 60 minutes.
    // A fuel of "2.5" is in thousands and gives 2500.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        int minutes;
        double fuelKg;
    } cases[] = {
        {L"/45", L"", 45, -1},
        {L"/0130", L"", 90, -1},
        {L"/75", L"FORMAT ERROR", 0, 0},
        {L"/0160", L"FORMAT ERROR", 0, 0},
        {L"/2400", L"NOT ALLOWED", 0, 0},
        {L"/-5", L"NOT ALLOWED", 0, 0},
        {L"/ABC", L"FORMAT ERROR", 0, 0},
        {L"2.5", L"", 0, 2500},
        {L"-1", L"NOT ALLOWED", 0, 0},
        {L"2.1/5", L"FORMAT ERROR", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Both values go back to zero so that a figure accepted in one case cannot satisfy the
        // check of the next.
        fmgc_->SetFinalTime(0);
        fmgc_->SetFinalFuel(0.0);
        Reset();
        Enter(c.entry, L5);
        EXPECT_EQ(Message(), c.message);
        if (*c.message) {
            EXPECT_EQ(Scratchpad(), c.entry);
            continue;
        }
        if (c.fuelKg > 0) {
            EXPECT_DOUBLE_EQ(fmgc_->GetFinalFuel(), c.fuelKg);
            // Fuel and time depend on each other, so entering one makes the other the computed
            // one. The flags must therefore change over together.
            EXPECT_FALSE(mcdu_->IsFinalFuelComputed());
            EXPECT_TRUE(mcdu_->IsFinalTimeComputed());
        } else {
            EXPECT_EQ(fmgc_->GetFinalTime(), c.minutes);
            EXPECT_TRUE(mcdu_->IsFinalFuelComputed());
            EXPECT_FALSE(mcdu_->IsFinalTimeComputed());
        }
    }
    mcdu_->PressClr(); // CLR mode
    Press(L5);
    EXPECT_DOUBLE_EQ(fmgc_->GetFinalFuel(), 0.0);
    EXPECT_FALSE(mcdu_->IsClrMode());
}

TEST_F(InitBTest, RouteReserveEntries) {
    // -1 marks the figure a row does not enter. The percentage has to be above 0 and below 100,
    // and a fuel of 0 is refused too. "3.2" is in thousands and gives 3200.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        double percent, fuelKg;
    } cases[] = {
        {L"/5.5", L"", 5.5, -1},  {L"/100", L"NOT ALLOWED", 5.0, -1}, {L"/0", L"NOT ALLOWED", 5.0, -1},
        {L"3.2", L"", -1, 3200},  {L"0", L"NOT ALLOWED", 5.0, -1},    {L"2.1/5", L"FORMAT ERROR", 5.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Set before each entry, so 5.0 after a refusal means unchanged and not left over from the
        // accepted 5.5.
        fmgc_->SetRouteReservePercent(5.0);
        Reset();
        Enter(c.entry, L3);
        EXPECT_EQ(Message(), c.message);
        if (*c.message) {
            EXPECT_DOUBLE_EQ(fmgc_->GetRouteReservePercent(), 5.0);
            continue;
        }
        if (c.fuelKg > 0) {
            EXPECT_DOUBLE_EQ(fmgc_->GetRouteReserveFuel(), c.fuelKg);
            EXPECT_FALSE(mcdu_->IsReserveFuelComputed());
            EXPECT_TRUE(mcdu_->IsReservePercentComputed());
        } else {
            EXPECT_DOUBLE_EQ(fmgc_->GetRouteReservePercent(), c.percent);
            EXPECT_TRUE(mcdu_->IsReserveFuelComputed());
            EXPECT_FALSE(mcdu_->IsReservePercentComputed());
        }
    }
    Reset();
    Enter(L"/", L3);
    EXPECT_EQ(Message(), L"") << "a lone slash does nothing";
    // The slash stays in the scratchpad, so the pilot can type on after it.
    EXPECT_EQ(Scratchpad(), L"/");
}

TEST_F(InitBTest, TaxiFuelInTheDisplayUnitAndBackToTheDefault) {
    EXPECT_EQ(LineText(McduPageId::InitB, L1), L"0.2");
    Enter(L"0.4", L1);
    EXPECT_DOUBLE_EQ(fmgc_->GetTaxiFuel(), 400.0);
    EXPECT_EQ(LineText(McduPageId::InitB, L1), L"0.4");
    EXPECT_FALSE(InitB().smallFont[L1]);

    Enter(L"ABC", L1);
    EXPECT_DOUBLE_EQ(fmgc_->GetTaxiFuel(), 400.0) << "ignored";
    EXPECT_EQ(Scratchpad(), L"ABC");

    // The refused "ABC" has to go first, because CLR on a filled scratchpad would edit the text.
    // On an empty one it starts CLR mode, and L1 then brings back the default in small type.
    mcdu_->ClearScratchpad();
    mcdu_->PressClr();
    Press(L1);
    EXPECT_EQ(LineText(McduPageId::InitB, L1), L"0.2");
    EXPECT_TRUE(InitB().smallFont[L1]);

    fmgc_->SetUnitSystem(0); // pounds
    Enter(L"1.0", L1);
    // With pounds selected the value read back is 1000, not 453.6, so taxi fuel is written and
    // read in the unit in use.
    EXPECT_NEAR(fmgc_->GetTaxiFuel(), 1000.0, 1e-9);
    EXPECT_EQ(LineText(McduPageId::InitB, L1), L"1.0");
}

TEST_F(InitBTest, ZeroFuelWeightAndItsCentreOfGravity) {
    // The weight still missing is drawn as three boxes, a point and one more box. The centre of
    // gravity before the slash has a default and needs no boxes.
    const std::wstring boxes = {mcdu_->MandatoryChar(), mcdu_->MandatoryChar(), mcdu_->MandatoryChar(), L'.',
                                mcdu_->MandatoryChar()};
    EXPECT_EQ(LineText(McduPageId::InitB, R1), L"25.0/" + boxes);

    // A bad half on either side of the slash refuses the whole entry: 250 would be a valid weight
    // and 28 a valid centre of gravity, but neither is stored.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
    } refused[] = {{L"100/250", L"ENTRY OUT OF RANGE"}, {L"0", L"ENTRY OUT OF RANGE"},
                   {L"28/0", L"ENTRY OUT OF RANGE"},   {L"28/ABC", L"ENTRY OUT OF RANGE"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, R1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_DOUBLE_EQ(fmgc_->GetZfwCg(), 25.0) << "neither part is taken";
        EXPECT_LE(fmgc_->GetZeroFuelWeight(), 0.0);
    }

    Reset();
    Enter(L"28.5/250", R1);
    EXPECT_DOUBLE_EQ(fmgc_->GetZfwCg(), 28.5);
    EXPECT_DOUBLE_EQ(fmgc_->GetZeroFuelWeight(), 250000.0);
    EXPECT_EQ(LineText(McduPageId::InitB, R1), L"28.5/250.0");
    // BLOCK becomes a required field once the zero fuel weight is known, and stops being one when
    // the fuel is entered below.
    EXPECT_EQ(std::wstring(InitB().labelText[R2]), L"BLOCK");
    EXPECT_TRUE(InitB().mandatory[R2]);

    Enter(L"0", R2);
    EXPECT_EQ(Message(), L"FORMAT ERROR");
    Reset();
    Enter(L"80", R2);
    EXPECT_DOUBLE_EQ(fmgc_->GetBlockFuel(), 80000.0);
    EXPECT_EQ(LineText(McduPageId::InitB, R2), L"80.0");
    EXPECT_FALSE(InitB().mandatory[R2]);
}

TEST_F(InitBTest, EmptyScratchpadOffersTheSimulatorsFigures) {
    Press(R1);
    // The expected text is built from the same simulator reading, in thousands of kilograms with
    // one decimal, so it holds for whatever weight the fixture has.
    EXPECT_EQ(Scratchpad(), L"28.0/" + mcdu::Format(L"%.1f", SimData::GetZeroFuelWeightKg() / 1000.0));
    Reset();
    // A leading slash enters the weight alone. It comes before R2 because BLOCK is asked for once
    // there is a weight.
    Enter(L"/200", R1);
    Press(R2);
    EXPECT_EQ(Scratchpad(), mcdu::Format(L"%.1f", SimData::GetTotalFuelKg() / 1000.0));
    // The fuel figure offered by R2 is still in the scratchpad, so this press is a real attempt to
    // enter something and not an empty one.
    Press(L2);
    EXPECT_EQ(Message(), L"NOT ALLOWED") << "TRIP is computed, not entered";
}

} // namespace
