// DEPARTURE and ARRIVAL over the procedure rows: the runway lists, which procedures belong to a
// runway, their transitions, the legs a choice puts into the temporary plan, and INSERT.
#include "display/BoundedText.h"
#include "tests/mcdu/RevisionFixture.h"

namespace {

using RecordList = std::vector<std::pair<std::wstring, int>>;
using Names = std::vector<std::wstring>;

constexpr int kProcedureLeg = 4;

// Each test starts with a plan from EDPP to EDXX. It then works the page keys through
// OpenDeparture and Choose, or fills the lists directly with LoadTerminalProcedures.
class ProcedurePages : public RevisionTest {
protected:
    void SetUp() override {
        // gtest calls only the most derived SetUp, so the base one has to be called here.
        RevisionTest::SetUp();
        FromTo(L"EDPP", kEdpp, L"EDXX", kEdxx);
    }

    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void OpenDeparture() {
        OpenLatRev(L"EDPP");
        Press(L1);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::Departure);
    }
    // Presses the list line that shows the text (as it is, or selectable with an arrow), scrolling the
    // list up as far as it goes.
    void Choose(const std::wstring& text, bool right = false) {
        McduPage& p = mcdu_->CurrentPage();
        for (int scroll = 0; scroll < 20; ++scroll) {
            for (int line = 0; line < McduPage::kRows; ++line) {
                // Right-hand keys are numbered six above the left-hand ones.
                const int l = right ? line + 6 : line;
                const std::wstring shown = p.lineText[l];
                // A line without a handler is passed over even when its text fits. The arrow
                // stands before the text on the left and after it on the right, and a blank in its
                // place marks the chosen row: 27R fits "~27R", B fits "B~".
                if (p.handlers[l] && (shown == text || shown == L"~" + text || shown == L" " + text ||
                                      shown == text + L"~" || shown == text + L" ")) {
                    Press(l);
                    return;
                }
            }
            // The search starts at the present offset and only moves this way, so a row already
            // scrolled past isn't found. The redraw brings lineText up to date before the next
            // pass.
            mcdu_->OnUpArrowKey();
            Draw();
        }
        ADD_FAILURE() << "no line shows " << std::string(text.begin(), text.end());
    }
    Names ProcedureNames(bool arrival) const {
        Names names;
        for (int i = 0; i < mcdu_->GetProcedureCount(arrival); ++i)
            names.emplace_back(mcdu_->GetProcedure(arrival, i).name);
        return names;
    }
    // The id is the same for each ident, so the lists loaded for 27R, 09L and 18 can differ only
    // through runwayIdent.
    static PlanRunway Runway(const wchar_t* ident) {
        PlanRunway r;
        r.id = 1;
        CopyBounded(r.runwayIdent, ident);
        return r;
    }
};

TEST_F(ProcedurePages, TheRunwayListShowsFourRunwaysAndScrolls) {
    OpenDeparture();
    McduPage& p = Page(McduPageId::Departure);
    EXPECT_EQ(std::wstring(p.title), L"DEPARTURES FROM EDPP");
    EXPECT_EQ(p.subPageCount, 1) << "no runway yet: no procedure list";
    EXPECT_EQ(mcdu_->GetRunwayCount(), 6);
    // At offset 0 the rows L2 to L5 hold runways 1 to 4 of six. After one scroll L2 holds the
    // second, 27R, with one runway hidden above and one below, so scrollArrows goes from 1 to 3.
    EXPECT_EQ(LineText(McduPageId::Departure, L2), L"~09L");
    EXPECT_EQ(LineText(McduPageId::Departure, L5), L"~27L");
    EXPECT_EQ(p.scrollArrows, 1);
    EXPECT_EQ(LineText(McduPageId::Departure, L6), L"< RETURN");
    mcdu_->OnUpArrowKey();
    Draw();
    EXPECT_EQ(p.scrollOffset, 1);
    EXPECT_EQ(p.scrollArrows, 3);
    EXPECT_EQ(LineText(McduPageId::Departure, L2), L"~27R");
    Press(L2);
    EXPECT_EQ(Temporary().GetDepartureRunway()->id, 11);
    EXPECT_EQ(std::wstring(Temporary().GetDepartureRunway()->airportIdent), L"EDPP");
    EXPECT_EQ(p.subPage, 1) << "the runway's SIDs follow";
    EXPECT_EQ(p.subPageCount, 2);
    EXPECT_TRUE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(Active().GetDepartureRunway()->id, -1) << "the active plan waits for INSERT";
    EXPECT_EQ(LineText(McduPageId::Departure, R6), L"INSERT*");
}

TEST_F(ProcedurePages, RunwayRowsShowLengthHeadingAndIls) {
    StartDrawing();
    OpenDeparture();
    // The same length is checked in both units: 10000 ft times 0.3048 is 3048 m. Headings are
    // rounded to whole degrees and padded to three digits.
    fmgc_->SetUnitSystem(0);
    EXPECT_TRUE(Drawn(L"10000FT"));
    fmgc_->SetUnitSystem(1);
    const std::vector<std::wstring> texts = DrawnTexts();
    const auto drawn = [&](const wchar_t* t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(drawn(L"3048M")) << "10000 ft in metres";
    EXPECT_TRUE(drawn(L"270")) << "27R's heading 269.6";
    EXPECT_TRUE(drawn(L"090"));
    EXPECT_TRUE(drawn(L"ILS IPP/110.30"));
    EXPECT_TRUE(drawn(L"---")) << "no runway chosen yet";
    EXPECT_TRUE(drawn(L"AVAILABLE RUNWAYS"));
}

TEST_F(ProcedurePages, AProcedureBelongsToItsRunwayOrToEveryRunway) {
    const struct {
        const wchar_t* runway;
        Names sids;
    } cases[] = {
        {L"27R", {L"DEP1", L"DEP2", L"DEP3"}}, // DEP1 by its full name; DEP5's "27r" is another runway
        {L"09L", {L"DEP3", L"DEP4"}},
        {L"18", {L"DEP3"}},
    };
    for (const auto& c : cases) {
        // Each load has to replace the former list, since the names are compared exactly. DEP3
        // comes up for all three runways, DEP4 for 09L alone.
        mcdu_->LoadTerminalProcedures(kEdpp, Runway(c.runway), 0);
        EXPECT_EQ(ProcedureNames(false), c.sids) << std::wstring(c.runway).size();
        // Even DEP3, which fits every runway, carries the ident that was asked for.
        for (int i = 0; i < mcdu_->GetProcedureCount(false); ++i)
            EXPECT_EQ(std::wstring(mcdu_->GetProcedure(false, i).runwayIdent), c.runway);
    }
    mcdu_->LoadTerminalProcedures(kEdpp, Runway(L"27R"), 1);
    EXPECT_EQ(ProcedureNames(true), (Names{L"ARR1", L"APP27R"})) << "STARs and approaches together";
}

TEST_F(ProcedurePages, EachRunOfLegsWithOneNameIsATransition) {
    mcdu_->LoadTerminalProcedures(kEdpp, Runway(L"27R"), 0);
    const ProcedureRecord& dep2 = mcdu_->GetProcedure(false, 1);
    ASSERT_EQ(std::wstring(dep2.name), L"DEP2");
    ASSERT_EQ(dep2.transitionCount, 3);
    EXPECT_EQ(std::wstring(dep2.transitions[0].name), L"A");
    EXPECT_EQ(std::wstring(dep2.transitions[0].type), L"SID1") << "the type of the run's first leg";
    EXPECT_EQ(std::wstring(dep2.transitions[1].name), L"B");
    // A comes twice because B's run lies between its two runs: a change of name starts a new
    // transition, even if that name was there before. The types, SID1 and SID3, tell the two
    // apart.
    EXPECT_EQ(std::wstring(dep2.transitions[2].name), L"A");
    EXPECT_EQ(std::wstring(dep2.transitions[2].type), L"SID3");
    EXPECT_EQ(mcdu_->GetProcedure(false, 0).transitionCount, 0) << "ALL legs are no transition";
}

TEST_F(ProcedurePages, ASidBringsItsLegsTheClimbOutPointAndItsConstraints) {
    OpenDeparture();
    Choose(L"27R");
    Choose(L"DEP1");
    EXPECT_EQ(Records(Temporary()), (RecordList{{L"EDPP", LegAirport},
                                            {L"3000", LegAltitudePoint},
                                            {L"PPA", kProcedureLeg},
                                            {L"PPB", kProcedureLeg},
                                            {L"PPC", kProcedureLeg},
                                            {L"PPD", kProcedureLeg},
                                            {kDisc, LegDiscontinuity},
                                            {L"PPE", kProcedureLeg},
                                            {kDisc, LegDiscontinuity},
                                            {L"EDXX", LegAirport},
                                            {L"END OF F-PLN", LegEndOfPlan}}))
        << "CA, HM and CD legs, a leg without waypoint and one whose waypoint is missing are left out";
    // Constraint type 1 is at or above, 2 at or below and 0 none. FL120 is stored in feet, as
    // 12000.
    const struct {
        const wchar_t* name;
        int type, altitude;
    } constraints[] = {
        {L"3000", 1, 3000},  {L"PPA", 2, 12000}, // FL120; a bare altitude on a SID is at or below
        {L"PPB", 1, 5000},   {L"PPC", 2, 5000}, {L"PPD", 2, 5000}, {L"PPE", 0, 0},
    };
    for (const auto& c : constraints) {
        const FlightPlanWaypoint* w = Find(Temporary(), c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->altitudeConstraintType, c.type) << std::wstring(c.name).size();
        EXPECT_EQ(w->altitudeConstraint, c.altitude) << std::wstring(c.name).size();
        EXPECT_EQ(w->usage, 2);
    }
    EXPECT_EQ(std::wstring(Temporary().GetWaypoint(0)->airway), L"C270\u00B0") << "the runway's heading";
    EXPECT_EQ(Temporary().GetSid()->id, 20);
    // The NO TRANS row has the index after the last transition. With no transitions that is 0, and
    // it counts as chosen at once; -1 would mean that the choice is still open.
    EXPECT_EQ(mcdu_->GetSelectedTransition(false), 0) << "a SID without transitions";
    EXPECT_EQ(std::wstring(Temporary().GetSidTransition()), L"NONE");
}

TEST_F(ProcedurePages, AnotherSidReplacesEveryRecordOfTheFirst) {
    OpenDeparture();
    Choose(L"27R");
    Choose(L"DEP1");
    Choose(L"DEP2");
    // DEP1 left the selection at 0. It has to go back to -1 here, or index 0 would stand for
    // DEP2's first transition, A.
    ASSERT_EQ(mcdu_->GetSelectedTransition(false), -1) << "DEP2 has transitions";
    EXPECT_EQ(Records(Temporary()), (RecordList{{L"EDPP", LegAirport},
                                            {L"3000", LegAltitudePoint},
                                            {L"PPD", kProcedureLeg},
                                            {kDisc, LegDiscontinuity},
                                            {L"EDXX", LegAirport},
                                            {L"END OF F-PLN", LegEndOfPlan}}))
        << "no transition yet: the ALL legs only";
    // Transitions are on the right-hand keys. B's PPC goes in ahead of PPD, which was in the plan
    // already, so new legs aren't simply appended.
    Choose(L"B", true);
    EXPECT_EQ(Names(NamesOf(Temporary())),
              (Names{L"EDPP", L"3000", L"PPC", L"PPD", kDisc, L"EDXX", L"END OF F-PLN"}))
        << "B's legs and the ALL legs in database order; A's are skipped";
    EXPECT_EQ(std::wstring(Temporary().GetSidTransition()), L"B");
    Choose(L"NO SID");
    EXPECT_EQ(Names(NamesOf(Temporary())), (Names{L"EDPP", L"3000", kDisc, L"EDXX", L"END OF F-PLN"}))
        << "the climb-out point, with the discontinuity that follows it already";
    EXPECT_EQ(Temporary().GetSid()->id, -1);
    EXPECT_EQ(std::wstring(Temporary().GetSidTransition()), L"NONE");
    // The three SIDs fill L2 to L4, which puts NO SID on L5.
    EXPECT_EQ(LineText(McduPageId::Departure, L5), L" NO SID") << "shown chosen";
}

TEST_F(ProcedurePages, InsertWithoutATransitionStoresNone) {
    OpenDeparture();
    Choose(L"27R");
    Choose(L"DEP2");
    // INSERT settles a choice still at -1: the transitions A, B, A have indexes 0 to 2, so NO
    // TRANS is 3. The runway goes to the active plan together with the SID.
    Press(R6);
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    EXPECT_EQ(std::wstring(Active().GetSid()->name), L"DEP2");
    EXPECT_EQ(std::wstring(Active().GetSidTransition()), L"NONE");
    EXPECT_EQ(mcdu_->GetSelectedTransition(false), 3) << "the NO TRANS row of three transitions";
    EXPECT_EQ(Active().GetDepartureRunway()->id, 11);
}

TEST_F(ProcedurePages, NoTransWithoutAChosenSidDoesNothing) {
    OpenDeparture();
    Choose(L"27R");
    const Names before = NamesOf(Temporary());
    // Without a SID no transitions are listed, so NO TRANS moves up to the first row on the right.
    // Its key must leave both the plan and the open choice alone.
    EXPECT_EQ(LineText(McduPageId::Departure, R2), L"NO TRANS~");
    Press(R2);
    EXPECT_EQ(NamesOf(Temporary()), before);
    EXPECT_EQ(mcdu_->GetSelectedTransition(false), -1);
}

TEST_F(ProcedurePages, ListsStopAtTheirSize) {
    mcdu_->LoadAirportRunways(kEdbg);
    EXPECT_EQ(mcdu_->GetRunwayCount(), McduDisplay::kRunwayListCapacity);
    mcdu_->LoadTerminalProcedures(kEdbg, Runway(L"R01"), 0);
    EXPECT_EQ(mcdu_->GetProcedureCount(false), McduDisplay::kProcedureListCapacity);
    EXPECT_EQ(mcdu_->GetProcedure(false, 0).transitionCount, ProcedureRecord::kMaxTransitions);
    // Index 19 is the twentieth name, so the runs are kept in order from the first.
    EXPECT_EQ(std::wstring(mcdu_->GetProcedure(false, 0).transitions[19].name), L"T20");
}

TEST_F(ProcedurePages, TheArrivalRunwayChoosesTheApproachAndItsStarsEndAtTheApproachFix) {
    // SetUp's plan leaves from EDPP, so it is turned round here to make EDPP the destination.
    FromTo(L"EDXX", kEdxx, L"EDPP", kEdpp);
    OpenLatRev(L"EDPP");
    Press(R1);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::Arrival);
    McduPage& p = Page(McduPageId::Arrival);
    EXPECT_EQ(std::wstring(p.title), L"ARRIVAL FROM EDPP");
    EXPECT_EQ(LineText(McduPageId::Arrival, L3), L"~09L");
    EXPECT_EQ(LineText(McduPageId::Arrival, L4), L"~ILS27R") << "a runway with an ILS";
    EXPECT_EQ(p.scrollArrows, 1) << "three rows";
    Choose(L"ILS27R");
    EXPECT_EQ(Temporary().GetArrivalRunway()->id, 11);
    EXPECT_EQ(Temporary().GetStar()->id, ProcedureRecord::kNotChosen);
    EXPECT_EQ(ProcedureNames(true), (Names{L"ARR1", L"APP27R"}));
    Choose(L"ARR1");
    // A SID is followed by its discontinuity, but an arrival has it in front, after EDXX, and
    // joins the airport directly.
    EXPECT_EQ(Names(NamesOf(Temporary())), (Names{L"EDXX", kDisc, L"PPF", L"PPG", L"CF27R", L"EDPP", L"END OF F-PLN"}));
    const FlightPlanWaypoint* ppf = Find(Temporary(), L"PPF");
    EXPECT_EQ(ppf->altitudeConstraintType, 1) << "a bare altitude on an arrival is at or above";
    EXPECT_EQ(Find(Temporary(), L"PPG")->altitudeConstraintType, 2);
    EXPECT_EQ(Find(Temporary(), L"CF27R")->altitudeConstraint, 3500);
    // Counting from 0, EDXX, the discontinuity, PPF, PPG and CF27R take indexes 0 to 4.
    EXPECT_EQ(Temporary().GetArrivalIndex(), 5u);
    Choose(L"APP27R");
    EXPECT_EQ(Names(NamesOf(Temporary())), (Names{L"EDXX", kDisc, L"PPG", L"CF27R", L"EDPP", L"END OF F-PLN"}))
        << "one arrival procedure at a time";
    Press(R6);
    // An approach chosen from this list is stored in the plan's STAR, just as ARR1 would be.
    EXPECT_EQ(std::wstring(Active().GetStar()->name), L"APP27R");
    EXPECT_EQ(std::wstring(Active().GetStarTransition()), L"NONE");
}

TEST_F(ProcedurePages, TheChoicesComeBackFromThePlanAndNotFromAnotherAirport) {
    // A restored plan at EDPP with its runway, SID and transition: the page shows them chosen.
    FlightPlan::LoadRunway(11, Active().GetDepartureRunway());
    // The choices are written into the plan before the page opens, so no key press has set a
    // selection. The page has to find them by itself: DEP2 is index 1 of the SIDs for 27R, and B
    // is index 1 of A, B, A.
    Active().GetSid()->id = 21;
    CopyBounded(Active().GetSid()->name, L"DEP2");
    CopyBounded<wchar_t>(Active().GetSidTransition(), 20, L"B");
    OpenDeparture();
    EXPECT_EQ(Page(McduPageId::Departure).subPageCount, 2);
    EXPECT_EQ(mcdu_->GetSelectedProcedure(false), 1);
    EXPECT_EQ(mcdu_->GetSelectedTransition(false), 1);
    // The page opens on the runway list even when the SID is known.
    mcdu_->OnNextPageKey();
    Draw();
    EXPECT_EQ(LineText(McduPageId::Departure, L3), L" DEP2");
    EXPECT_EQ(LineText(McduPageId::Departure, R3), L"B ");

    // The next flight's plan leaves from EDBG with a runway of its own: its list, not EDPP's.
    FromTo(L"EDBG", kEdbg, L"EDXX", kEdxx);
    FlightPlan::LoadRunway(101, Active().GetDepartureRunway());
    OpenLatRev(L"EDBG");
    Press(L1);
    EXPECT_EQ(std::wstring(mcdu_->GetProcedure(false, 0).name), L"BIG01");
    // Index 1, left from EDPP, would point at one of EDBG's procedures, so the selection must not
    // outlive the list it was made in.
    EXPECT_EQ(mcdu_->GetSelectedProcedure(false), -1);
}

} // namespace
