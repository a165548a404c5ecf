// The typical request on the F-PLN page: an ident typed and a left key pressed.
#include "tests/mcdu/McduFixture.h"

namespace {

using Names = std::vector<std::wstring>;

TEST_F(McduTest, AnIdentNobodyKnowsIsNotInDataBaseAndChangesNothing) {
    const Names before = NamesOf(Active());
    Type(L"ZZZ");
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"NOT IN DATA BASE");
    EXPECT_EQ(NamesOf(Active()), before);
    // CLR removes the message first and leaves the text beneath it untouched.
    mcdu_->PressClr();
    EXPECT_EQ(mcdu_->GetScratchpadLine(), L"ZZZ") << "the entry stays for correction";
}

TEST_F(McduTest, AUniqueIdentIsInsertedBeforeTheLegFollowedByADiscontinuity) {
    Type(L"NOF");
    Press(RowOf(L"WPT02"));
    // The discontinuity after NOF separates it from the old route, because nothing says how to fly
    // from NOF to WPT02.
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"WPT01", L"NOF", kDisc, L"WPT02", L"WPT03", L"EDXX", L"END OF F-PLN"}));
    EXPECT_FALSE(mcdu_->HasScratchpadText());
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    // Index 2 counts as in the list of names above, where NOF is the third entry.
    const FlightPlanWaypoint* nof = Listed(Active(), 2);
    EXPECT_NEAR(nof->latitude, 52.0, 1e-9);
    EXPECT_EQ(nof->legType, 1) << "a VOR-family point";
    EXPECT_GT(Active().GetWaypoint(1)->legLength, 0.0f) << "the plan was recomputed";
    EXPECT_EQ(std::wstring(Active().GetWaypoint(Active().GetArrivalIndex())->name), L"EDXX");
}

TEST_F(McduTest, AnIdentTypedOnADiscontinuityEndsBetweenTwoDiscontinuities) {
    Type(L"NOF");
    Press(RowOf(L"WPT02"));
    Type(L"WPT01");
    // The rows are now ABC 0, WPT01 1, NOF 2 and the discontinuity 3. The new point goes in before
    // that discontinuity and gets one of its own.
    Press(3); // the discontinuity row
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"WPT01", L"NOF", kDisc, L"WPT01", kDisc, L"WPT02", L"WPT03", L"EDXX",
                                      L"END OF F-PLN"}));
    // Entries 3 and 5 are the two discontinuities, which must remain distinct records with their
    // own uid.
    EXPECT_NE(Listed(Active(), 3)->uid, Listed(Active(), 5)->uid);
}

TEST_F(McduTest, SeveralMatchesOpenDuplicateNamesAndThePickContinuesTheInsertion) {
    Type(L"ABC");
    Press(RowOf(L"WPT03"));
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::DuplicateNames);
    // The typed text is gone once the list opens, so the pick has to continue from what was stored
    // about the insertion.
    EXPECT_FALSE(mcdu_->HasScratchpadText());
    EXPECT_GE(mcdu_->GetCandidateCount(), 4);
    McduPage& page = mcdu_->Page(McduPageId::DuplicateNames);
    EXPECT_EQ(std::wstring(page.lineText[0]), L"* ABC");
    // Texts 0 to 5 are the left column and 6 to 11 the right one, so 6 stands beside row 0.
    EXPECT_EQ(std::wstring(page.lineText[6]), mcdu_->GetCandidate(0).frequencyText);
    // Copied before the key is pressed, so the check does not rely on the list after the pick. The
    // second candidate shows that the row decides which record is inserted.
    const WaypointCandidate picked = mcdu_->GetCandidate(1);
    Press(1);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    const FlightPlanWaypoint* inserted = Listed(Active(), 3);
    EXPECT_EQ(std::wstring(inserted->name), L"ABC");
    EXPECT_EQ(inserted->databaseId, picked.databaseId);
    EXPECT_EQ(std::wstring(Listed(Active(), 4)->name), kDisc);
}

TEST_F(McduTest, WithATemporaryPlanTheInsertionWaitsForInsert) {
    fmgc_->CopyActiveToTemporary();
    mcdu_->ShowTemporaryPlan();
    Draw();
    const Names active = NamesOf(Active());
    Type(L"NOF");
    // While the temporary plan is shown, edits go into it, and the active plan changes only with
    // INSERT on the last right key.
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(NamesOf(Active()), active);
    EXPECT_EQ(std::wstring(Listed(*fmgc_->GetTemporaryPlan(), 2)->name), L"NOF");
    McduPage& page = mcdu_->Page(McduPageId::FlightPlan);
    EXPECT_EQ(std::wstring(page.lineText[11]), L"INSERT*");
    Press(11);
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(std::wstring(Listed(Active(), 2)->name), L"NOF");
}

TEST_F(McduTest, EraseDropsTheTemporaryPlan) {
    fmgc_->CopyActiveToTemporary();
    mcdu_->ShowTemporaryPlan();
    Draw();
    Press(5);
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    mcdu_->ShowTemporaryPlan();
    // This flag alone decides where the erase key leads: without it to the F-PLN page, with it to
    // DATA INDEX.
    mcdu_->SetImportedPlanPending(true);
    Draw();
    Press(5);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DataIndex) << "an imported plan returns to DATA INDEX";
}

TEST_F(McduTest, AFullPlanRefusesTheInsertionAndKeepsTheEntry) {
    std::vector<std::wstring> names;
    // BuildPlan adds the end record, so the plan holds kMaxWaypoints - 1 records. An insertion
    // needs two, the waypoint and its discontinuity, and just one is free.
    for (int i = 0; i < int(FlightPlan::kMaxWaypoints) - 2; ++i)
        names.push_back(L"P" + std::to_wstring(i));
    BuildPlan(Active(), names);
    Draw();
    const std::uint32_t count = Active().GetWaypointCount();
    Type(L"NOF");
    Press(2);
    EXPECT_EQ(Active().GetWaypointCount(), count);
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"NOT ALLOWED");
    EXPECT_EQ(mcdu_->GetScratchpad(), L"NOF");
}

TEST_F(McduTest, ARefusedBearingDistanceEntryLeavesPlanAndScratchpad) {
    const Names before = NamesOf(Active());
    // The second slash announces a distance that is missing, so the entry is refused before the
    // plan is touched.
    Type(L"NOF/090/");
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"FORMAT ERROR");
    EXPECT_EQ(NamesOf(Active()), before);
    EXPECT_EQ(mcdu_->GetScratchpad(), L"NOF/090/");
}

TEST_F(McduTest, ClrDeletesALegButNeverTheAirports) {
    mcdu_->PressClr();
    ASSERT_TRUE(mcdu_->IsClrMode());
    Press(RowOf(L"ABC"));
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"NOT ALLOWED");
    // The refusal does not end the CLR mode. This press removes the message, and the next left key
    // still deletes.
    mcdu_->PressClr(); // the message
    Press(RowOf(L"WPT02"));
    // The deleted leg leaves no discontinuity: WPT01 is followed directly by WPT03.
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"WPT01", L"WPT03", L"EDXX", L"END OF F-PLN"}));
    EXPECT_FALSE(mcdu_->IsClrMode());
}

TEST_F(McduTest, ClrOnTheEndOfThePlanDoesNothingAndStaysInClrMode) {
    BuildPlan(Active(), {L"ABC", L"EDXX"});
    Active().SetArrivalIndex(5); // no arrival record in view: the end is listed on row 2
    Draw();
    mcdu_->PressClr();
    Press(2);
    // Two airports and the end record make three, so nothing was removed.
    EXPECT_EQ(Active().GetWaypointCount(), 3u);
    EXPECT_TRUE(mcdu_->IsClrMode());
}

TEST_F(McduTest, TheOverflyMarkIsSetOnTheLeg) {
    mcdu_->TypeSpecialKey(28);
    // The special key leaves a mark in the scratchpad, which the left key applies to the leg and
    // uses up instead of looking up an ident.
    Press(RowOf(L"WPT01"));
    EXPECT_EQ(Active().GetWaypoint(1)->overfly, 1);
    EXPECT_FALSE(mcdu_->HasScratchpadText());
}

TEST_F(McduTest, ShortPlansKeepTheOffsetAtZeroAndUnbindRowsNoLongerListed) {
    McduPage& page = mcdu_->Page(McduPageId::FlightPlan);
    EXPECT_NE(page.handlers[4], nullptr) << "EDXX is listed on row 4";
    // The page has been drawn with the longer plan, so its rows are bound. Drawing the short plan
    // must undo that, or a key would act on a leg that no longer exists.
    BuildPlan(Active(), {L"ABC"});
    Active().SetArrivalIndex(0);
    Draw();
    EXPECT_EQ(page.scrollOffset, 0);
    EXPECT_EQ(page.scrollArrows, 0);
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(page.handlers[r], nullptr) << r;
        // Adding 6 gives the right key of the same row. A rowLeg of -1 means that the row stands
        // for no leg.
        EXPECT_EQ(page.handlers[r + 6], nullptr) << r;
        EXPECT_EQ(page.rowLeg[r], -1) << r;
    }
    Press(3); // nothing listed there: nothing happens
    EXPECT_EQ(Active().GetWaypointCount(), 2u);
}

TEST_F(McduTest, LongPlansScrollWithTheArrowKeys) {
    std::vector<std::wstring> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(L"P" + std::to_wstring(i));
    BuildPlan(Active(), names);
    Draw();
    McduPage& page = mcdu_->Page(McduPageId::FlightPlan);
    // The value works as two flags: 1 while more records follow, and 3 once there are also records
    // before the first row.
    EXPECT_EQ(page.scrollArrows, 1) << "more follow; the FROM record is first";
    mcdu_->OnUpArrowKey();
    Draw();
    EXPECT_EQ(page.scrollOffset, 1);
    EXPECT_EQ(page.scrollArrows, 3);
    mcdu_->OnDownArrowKey();
    // The first press goes from offset 1 back to 0, and the second must stop there instead of
    // going below zero.
    mcdu_->OnDownArrowKey();
    Draw();
    EXPECT_EQ(page.scrollOffset, 0);
}

TEST_F(McduTest, LeftKeysWithAnEmptyScratchpadOpenTheRevisions) {
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::LatRev);
    EXPECT_EQ(mcdu_->GetRevisedLeg(), 2);
    EXPECT_EQ(mcdu_->GetReturnPage(), McduPageId::FlightPlan);
    mcdu_->OnFplnKey();
    Draw();
    // The left key of a row opens the lateral revision, the right key, 6 further on, the vertical
    // one. Both store the leg of that row as the revised leg.
    Press(6 + RowOf(L"WPT03"));
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::VertRev);
    EXPECT_EQ(mcdu_->GetRevisedLeg(), 3);
}

} // namespace
