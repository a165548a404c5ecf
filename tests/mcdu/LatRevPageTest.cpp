// LAT REV: the prompts of each role, and the revisions it makes in the temporary plan (next waypoint,
// new destination, an airway segment), with the entries it refuses.
#include "core/TextUtils.h"
#include "tests/mcdu/RevisionFixture.h"

namespace {

using Names = std::vector<std::wstring>;

// The plan the fixture starts with, at indices 0 to 4 before the end marker. Tests also compare
// the active plan with it to show that a revision has stayed in the temporary plan.
const Names kBasePlan = {L"ABC", L"WPT01", L"WPT02", L"WPT03", L"EDXX", L"END OF F-PLN"};

TEST_F(RevisionTest, LatRevPromptsFollowTheRecordsRole) {
    using H = LineSelectHandler;
    // WPT02 appears twice because its role depends on the next waypoint: it has index 2, so it is
    // the FROM waypoint when next is 3 and lies ahead when next is 1. The unbound lines matter as
    // much, since a leftover handler would allow a revision that the role forbids.
    const struct {
        const wchar_t* record;
        int next; // the plan's next waypoint index
        std::vector<std::pair<int, H>> bound;
        std::vector<int> unbound;
    } cases[] = {
        {L"ABC", 1,
         {{L1, &McduDisplay::ShowDeparturePage}, {R3, &McduDisplay::OnLatRevNextWpt}, {R4, &McduDisplay::OnLatRevNewDest}},
         {L3, R1, R2}},
        {L"EDXX", 1, {{R1, &McduDisplay::ShowArrivalPage}, {R3, &McduDisplay::OnLatRevNextWpt}}, {L1, L3, L4, R2, R4}},
        {L"WPT02", 3, {}, {L1, L2, L3, R2, R3, R4}}, // the FROM waypoint: HOLD and OFFSET without function
        {L"WPT02", 1,
         {{L3, &McduDisplay::ShowHoldPage},
          {R2, &McduDisplay::OnLatRevViaGoTo},
          {R3, &McduDisplay::OnLatRevNextWpt},
          {R4, &McduDisplay::OnLatRevNewDest}},
         {L1, L4, R1}},
    };
    for (const auto& c : cases) {
        // Has to be set before the page opens, as the role is judged from it.
        Active().SetNextWaypointIndex(std::uint32_t(c.next));
        OpenLatRev(c.record);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::LatRev);
        McduPage& p = Page(McduPageId::LatRev);
        for (const auto& [line, handler] : c.bound)
            EXPECT_TRUE(p.handlers[line] == handler) << std::wstring(c.record).size() << " line " << line;
        for (int line : c.unbound)
            EXPECT_TRUE(p.handlers[line] == nullptr) << std::wstring(c.record).size() << " line " << line;
        EXPECT_TRUE(p.handlers[L6] == &McduDisplay::OnFplnKey);
    }
    // A line can show a prompt and still have no handler. HOLD at the FROM waypoint and ALTN at
    // the destination are both drawn, though the table above expects no handler for them.
    Active().SetNextWaypointIndex(3);
    OpenLatRev(L"WPT02");
    EXPECT_EQ(LineText(McduPageId::LatRev, L3), L"< HOLD");
    EXPECT_EQ(std::wstring(Page(McduPageId::LatRev).labelText[L2]), L"OFFSET");
    Active().SetNextWaypointIndex(1);
    OpenLatRev(L"EDXX");
    EXPECT_EQ(LineText(McduPageId::LatRev, L4), L"~ALTN");
}

TEST_F(RevisionTest, LatRevTitleNamesTheRecordAndItsPosition) {
    StartDrawing();
    OpenLatRev(L"WPT02");
    const std::vector<std::wstring> texts = DrawnTexts();
    const auto drawn = [&](const std::wstring& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(drawn(L"LAT REV FROM"));
    EXPECT_TRUE(drawn(L"WPT02"));
    EXPECT_TRUE(drawn(FormatLatLon(50.2, 8.2)));
    const plat::gfx::RectF& box = mcdu_->GetRevisionTitleBox();
    // The title is made of several texts. Its box has to span them together, as centring one part
    // alone would put the middle elsewhere.
    EXPECT_NEAR(box.X + box.Width / 2, 500.0f, 1.0f) << "the whole title centred";
    EXPECT_GT(box.Width, 100.0f);
}

TEST_F(RevisionTest, NextWaypointGoesAfterTheFixIntoTheTemporaryPlan) {
    OpenLatRev(L"WPT01");
    Enter(L"NOF", R3);
    // NOF lands between WPT01 and WPT02, and the route runs on to WPT02 unbroken. A new
    // destination, by contrast, leaves a discontinuity.
    EXPECT_EQ(NamesOf(Temporary()), (Names{L"ABC", L"WPT01", L"NOF", L"WPT02", L"WPT03", L"EDXX", L"END OF F-PLN"}))
        << "no discontinuity";
    EXPECT_EQ(NamesOf(Active()), kBasePlan);
    EXPECT_TRUE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    EXPECT_FALSE(mcdu_->HasScratchpadText());
    Press(L6); // ERASE
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(NamesOf(Active()), kBasePlan);
}

TEST_F(RevisionTest, NextWaypointOfTwoPlacesAndTheirBearingsIsTheirCrossing) {
    OpenLatRev(L"WPT01");
    // The entry reads place, bearing, place, bearing. West from WPT01 keeps close to latitude 50.1
    // and north from ABC keeps to longitude 8.0, so the lines meet near 50.1 N 8.0 E.
    Enter(L"WPT01/270/ABC/360", R3);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::DuplicateNames) << "the second place has several matches";
    int vor = -1;
    // ABC is the name of more than one place, so the match is chosen by its coordinates and not by
    // its place in the list, which may change. Its index then serves as the line key.
    for (int i = 0; i < mcdu_->GetCandidateCount(); ++i)
        if (mcdu_->GetCandidate(i).latitude == 50.0 && mcdu_->GetCandidate(i).longitude == 8.0) vor = i;
    ASSERT_GE(vor, 0);
    Press(vor);
    const FlightPlanWaypoint* crossing = Find(Temporary(), L"WPT01-ABC");
    ASSERT_NE(crossing, nullptr);
    // Index 2 is directly after WPT01, where a single named waypoint would go too. The new point
    // is named after its two places.
    EXPECT_EQ(IndexOf(Temporary(), L"WPT01-ABC"), 2);
    EXPECT_NEAR(crossing->latitude, 50.1, 0.01) << "west of WPT01, north of the station";
    EXPECT_NEAR(crossing->longitude, 8.0, 0.01);
}

TEST_F(RevisionTest, NewDestinationReplacesTheLegsToTheOldOne) {
    // The runway gets an id so that its reset to -1 in the temporary plan can be seen. It belongs
    // to the old destination and must not pass to the new one.
    Active().GetArrivalRunway()->id = 3;
    OpenLatRev(L"WPT01");
    Enter(L"EDNW", R4);
    EXPECT_EQ(NamesOf(Temporary()), (Names{L"ABC", L"WPT01", kDisc, L"EDNW", L"END OF F-PLN"}));
    // ABC is 0, WPT01 is 1, the discontinuity is 2 and EDNW is 3. The arrival index has to move
    // down from 4 because WPT02 and WPT03 are gone.
    EXPECT_EQ(Temporary().GetArrivalIndex(), 3u);
    const FlightPlanWaypoint* destination = Temporary().GetArrivalWaypoint();
    EXPECT_EQ(destination->legType, LegAirport);
    EXPECT_EQ(destination->databaseId, 5);
    EXPECT_DOUBLE_EQ(destination->latitude, 49.0);
    EXPECT_EQ(Temporary().GetArrivalRunway()->id, -1);
    EXPECT_EQ(NamesOf(Active()), kBasePlan);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
}

TEST_F(RevisionTest, LatRevRefusesBadEntriesAndChangesNothing) {
    // A missing part is a format error, as in "WPT02/090/", while a part that is there with a bad
    // value is out of range, as with the distance of -5. Names of the right form that are not
    // found get their own message.
    const struct {
        const wchar_t* entry;
        int line;
        const wchar_t* message;
    } cases[] = {
        {L"ZZZ", R3, L"NOT IN DATA BASE"},          {L"500000N/0080000X", R3, L"FORMAT ERROR"},
        {L"WPT02/090/", R3, L"FORMAT ERROR"},        {L"WPT02/090/-5", R3, L"ENTRY OUT OF RANGE"},
        {L"WPT02/090/WPT03/", R3, L"FORMAT ERROR"}, {L"ZZZZ", R4, L"NOT IN DATA BASE"},
        {L"UL9/WPT03", R2, L"NOT IN DATA BASE"},     {L"UL1", R2, L"FORMAT ERROR"},
        {L"/WPT03", R2, L"FORMAT ERROR"},            {L"UL1/", R2, L"FORMAT ERROR"},
    };
    for (const auto& c : cases) {
        // Opened anew for each entry, so that one case does not depend on the page the last one
        // left.
        OpenLatRev(L"WPT01");
        Enter(c.entry, c.line);
        EXPECT_EQ(Message(), c.message) << std::wstring(c.entry).size();
        EXPECT_EQ(Scratchpad(), c.entry) << "kept for correction";
        EXPECT_FALSE(mcdu_->IsTemporaryPlanActive()) << std::wstring(c.entry).size();
        EXPECT_EQ(NamesOf(Active()), kBasePlan);
        Reset();
    }
}

TEST_F(RevisionTest, ViaGoToFollowsOneSegmentOfTheAirwayInItsDirection) {
    const struct {
        const wchar_t* fix;
        const wchar_t* entry;
        const wchar_t* message; // null: accepted
        // Accepted rows must list exactly two points, because the checks below read the first and
        // second of them.
        Names inserted;
    } cases[] = {
        {L"AW1", L"UL3/AW3", nullptr, {L"AW2", L"AW3"}},
        {L"AW4", L"UL3/AW6", nullptr, {L"AW5", L"AW6"}},
        {L"AW3", L"UL3/AW1", L"NOT ALLOWED", {}},       // against the airway's direction
        {L"AW1", L"UL3/AW5", L"FORMAT ERROR", {}},      // another segment
        {L"AW1", L"UL3/WPT02", L"AWY/WPT MISMATCH", {}}, // not on the airway
        {L"WPT01", L"UL3/AW3", L"AWY/WPT MISMATCH", {}},
    };
    for (const auto& c : cases) {
        // Each case needs its own starting fix in the plan, so the plan is rebuilt around it.
        BuildPlan(Active(), {L"ABC", c.fix, L"EDXX"});
        OpenLatRev(c.fix);
        Enter(c.entry, R2);
        if (c.message) {
            EXPECT_EQ(Message(), c.message) << std::wstring(c.entry).size();
            EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
            Reset();
            continue;
        }
        Names expected = {L"ABC", c.fix};
        expected.insert(expected.end(), c.inserted.begin(), c.inserted.end());
        expected.insert(expected.end(), {L"EDXX", L"END OF F-PLN"});
        EXPECT_EQ(NamesOf(Temporary()), expected);
        // The airway is noted on the record where a leg begins. From AW1 to AW3, AW1 and AW2
        // therefore carry UL3, while AW3 carries nothing because its leg goes on to EDXX off the
        // airway.
        EXPECT_EQ(std::wstring(Find(Temporary(), c.fix)->airway), L"UL3");
        EXPECT_EQ(std::wstring(Find(Temporary(), c.inserted[0].c_str())->airway), L"UL3");
        EXPECT_EQ(std::wstring(Find(Temporary(), c.inserted[1].c_str())->airway), L"")
            << "the last point starts no airway leg";
        EXPECT_EQ(Find(Temporary(), c.inserted[0].c_str())->legType, 4);
        EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan) << "back where LAT REV came from";
        EXPECT_EQ(LineText(McduPageId::FlightPlan, R6), L"INSERT*");
        // Drops the temporary plan, so the next case starts from the active plan it builds.
        Press(L6); // ERASE
    }
}

TEST_F(RevisionTest, ViaGoToRefusesAnAirwayThePlanCannotTake) {
    Names names = {L"ABC", L"AW1"};
    // With the end marker this fills all places but one. UL3 to AW3 would add AW2 and AW3, so it
    // is refused as a whole and no part of the airway is put in.
    while (names.size() < FlightPlan::kMaxWaypoints - 2)
        names.push_back(L"P" + std::to_wstring(names.size()));
    BuildPlan(Active(), names);
    OpenLatRev(L"AW1");
    Enter(L"UL3/AW3", R2);
    EXPECT_EQ(Message(), L"NOT ALLOWED");
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(Active().GetWaypointCount(), FlightPlan::kMaxWaypoints - 1);
}

} // namespace
