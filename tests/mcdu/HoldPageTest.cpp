// HOLD: the computed proposal, the pilot's inbound course, turn and leg time or distance, REVERT TO,
// the temporary plan the hold lives in until INSERT, and the holds it refuses.
#include "fmgc/Performance.h"
#include "tests/mcdu/RevisionFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using Names = std::vector<std::wstring>;

// The five-point plan with a hold at WPT02. The pattern takes four more records: three (HOLD)
// points at indices 3 to 5 and a closing WPT02 at 6, while the fix itself stays at index 2.
const Names kWithHold = {L"ABC",   L"WPT01", L"WPT02", L"(HOLD)",      L"(HOLD)",
                         L"(HOLD)", L"WPT02", L"WPT03", L"EDXX", L"END OF F-PLN"};

class Hold : public RevisionTest {
protected:
    // HOLD at the fix from its LAT REV page.
    void OpenHold(const wchar_t* fix) {
        // LAT REV has to be open at the fix first, because L3 is its HOLD prompt. The ASSERT below
        // ends this helper alone, so the calling test runs on after a failure here.
        OpenLatRev(fix);
        Press(L3);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::Hold);
    }
    // Looked up again at each call, since the plan on display changes from the active to the
    // temporary one and back after INSERT or ERASE. A reference kept over such a change would
    // describe the wrong plan.
    const FlightPlanWaypoint& Fix() { return *mcdu_->ShownPlan()->GetWaypoint(std::uint32_t(mcdu_->GetRevisedLeg())); }
    std::wstring Text(int line) { return LineText(McduPageId::Hold, line); }
};

// Without a speed at the fix the hold is flown at green dot, and never slower than 150 kt.
float UnconstrainedHoldSpeed() {
    // Taken from the performance function instead of a fixed number, so the expected distances
    // follow the aircraft's state. At the floor of 150 kt one minute is 2.5 NM and a minute and a
    // half is 3.75 NM.
    return float(std::max(150.0, GetGreenDotSpeed(-1.0)));
}

TEST_F(Hold, TheComputedHoldFliesTheLegIntoTheFixForOneMinuteOrOneAndAHalfAboveFl140) {
    const float v = UnconstrainedHoldSpeed();
    // Distance is speed times time: 240 kt for 60 s gives 4 NM. The first two rows stand on either
    // side of the altitude limit, where 14000 ft itself still gets one minute.
    const struct {
        int altitude, speed;
        float seconds, distance;
    } cases[] = {
        {14000, 0, 60.0f, v / 60.0f}, // no speed at the fix
        {14001, 0, 90.0f, v * 1.5f / 60.0f},
        {5000, 240, 60.0f, 4.0f}, // the fix's speed
    };
    for (const auto& c : cases) {
        // The proposal is worked out when the page opens, so the altitude and speed have to be in
        // the active plan before OpenHold. Rebuilding the plan keeps one case's values out of the
        // next.
        BuildPlan(Active(), {L"ABC", L"WPT01", L"WPT02", L"WPT03", L"EDXX"});
        Active().GetWaypoint(2)->predictedAltitude = c.altitude;
        Active().GetWaypoint(2)->speed = c.speed;
        OpenHold(L"WPT02");
        // This refers to a record of the temporary plan, so it is not read again after ERASE below
        // has dropped that plan.
        const FlightPlanWaypoint& fix = Fix();
        EXPECT_TRUE(mcdu_->IsHoldComputed());
        EXPECT_EQ(fix.holdFix, 1);
        EXPECT_EQ(fix.turnDirection, 2) << "right turns";
        // A record holds the course of the leg that leaves it, so the course into WPT02 at index 2
        // is read from WPT01 at index 1, cut to whole degrees.
        EXPECT_EQ(fix.inboundCourse, int(Active().GetWaypoint(1)->legCourse)) << "the leg into the fix";
        EXPECT_FLOAT_EQ(fix.holdTime, c.seconds) << c.altitude;
        EXPECT_NEAR(fix.holdDistance, c.distance, 1e-4) << c.altitude;
        EXPECT_TRUE(mcdu_->IsHoldDistanceComputed());
        EXPECT_EQ(NamesOf(Temporary()), kWithHold);
        EXPECT_EQ(NamesOf(Active()).size(), 6u) << "the active plan waits for INSERT";
        EXPECT_EQ(Text(L1), std::to_wstring(fix.inboundCourse) + L"\u00B0");
        EXPECT_EQ(Text(L2), L"R");
        EXPECT_EQ(Page(McduPageId::Hold).handlers[R2], nullptr) << "no REVERT TO while computed";
        EXPECT_EQ(Text(R6), L"INSERT*");
        Press(L6); // ERASE
        EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    }
}

TEST_F(Hold, TimeOrDistanceGivesTheOther) {
    const float v = UnconstrainedHoldSpeed();
    // Rows with a message leave out the remaining values, which are then zero and not compared. At
    // 150 kt, "/4" stands for 4 / 150 * 3600 = 96 s, and "1.5" for 3.75 NM.
    const struct {
        const wchar_t* entry;
        const wchar_t* message; // null: accepted
        float seconds, distance;
        bool distanceComputed;
    } cases[] = {
        {L"1.5", nullptr, 90.0f, v * 1.5f / 60.0f, true},
        {L"/4", nullptr, 4.0f / v * 3600.0f, 4.0f, false},
        {L"2", nullptr, 120.0f, v * 2.0f / 60.0f, true},
        {L"1.5/4", L"NOT ALLOWED"},
        {L"0", L"ENTRY OUT OF RANGE"},
        {L"/0", L"ENTRY OUT OF RANGE"},
        {L"-1", L"ENTRY OUT OF RANGE"},
        {L"ONE", L"ENTRY OUT OF RANGE"},
    };
    OpenHold(L"WPT02");
    for (const auto& c : cases) {
        // Read before the entry, because a refused one must leave what the last accepted row set,
        // here the two minutes of "2", and not go back to the computed proposal.
        const float seconds = Fix().holdTime, distance = Fix().holdDistance;
        Enter(c.entry, L3);
        const std::size_t n = std::wstring(c.entry).size();
        if (c.message) {
            EXPECT_EQ(Message(), c.message) << n;
            EXPECT_EQ(Scratchpad(), c.entry) << n;
            EXPECT_FLOAT_EQ(Fix().holdTime, seconds) << n;
            EXPECT_FLOAT_EQ(Fix().holdDistance, distance) << n;
            Reset();
            continue;
        }
        EXPECT_TRUE(Message().empty()) << n;
        EXPECT_NEAR(Fix().holdTime, c.seconds, 1e-3) << n;
        EXPECT_NEAR(Fix().holdDistance, c.distance, 1e-4) << n;
        EXPECT_EQ(mcdu_->IsHoldDistanceComputed(), c.distanceComputed) << n;
        EXPECT_FALSE(mcdu_->IsHoldComputed());
        // The page stays open through the loop, so later entries meet a plan that already has the
        // pattern. Adding another instead of replacing it would lengthen this list by four
        // records.
        EXPECT_EQ(NamesOf(Temporary()), kWithHold) << "one pattern, rebuilt";
    }
    Enter(L"/5", L3);
    mcdu_->PressClr();
}

TEST_F(Hold, TheGivenValueIsDrawnLargeTheDerivedOneSmall) {
    // Recording starts before the page is opened, so that the texts drawn for it are among the
    // records read below.
    StartDrawing();
    OpenHold(L"WPT02");
    Enter(L"/4", L3);
    DrawnTexts();
    float timeSize = 0, distanceSize = 0;
    // The records are searched because they carry the font size. At 150 kt, 4 NM takes 1.6
    // minutes, which is why the derived time is looked for as "1.6/".
    for (const plat::gfx::DrawRecord* r : recorder_.Of(plat::gfx::DrawRecord::Op::String)) {
        if (r->text == L"1.6/") timeSize = r->fontSize;
        if (r->text == L"4.0") distanceSize = r->fontSize;
    }
    EXPECT_GT(distanceSize, 0.0f);
    EXPECT_LT(timeSize, distanceSize) << "the time follows from the distance";
    EXPECT_TRUE(Drawn(L"HOLD AT"));
    EXPECT_TRUE(Drawn(L"WPT02"));
}

TEST_F(Hold, CourseAndTurnEntriesAndRevertToComputed) {
    OpenHold(L"WPT02");
    // 360 is the highest course taken and is stored as 360, not turned into 0. One pilot entry is
    // enough to end the computed state.
    Enter(L"360", L1);
    EXPECT_EQ(Fix().inboundCourse, 360);
    EXPECT_FALSE(mcdu_->IsHoldComputed());
    // There is no Reset between these entries. The scratchpad comparison also shows that a new
    // entry replaces the refused one before it instead of being added to it.
    for (const wchar_t* ignored : {L"361", L"ABC", L"-5"}) {
        Enter(ignored, L1);
        EXPECT_EQ(Fix().inboundCourse, 360) << "refused without a message";
        EXPECT_TRUE(Message().empty());
        EXPECT_EQ(Scratchpad(), ignored);
    }
    const struct {
        const wchar_t* entry;
        // The order of the rows matters: R comes after L, so the direction is 2 when the refused
        // entries follow, and that is the value they must leave alone.
        int turn; // 0: refused
    } turns[] = {{L"L", 1}, {L"R", 2}, {L"LEFT", 0}, {L"l", 0}, {L"RR", 0}};
    for (const auto& t : turns) {
        Reset();
        Enter(t.entry, L2);
        if (t.turn == 0) {
            EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE") << std::wstring(t.entry).size();
            EXPECT_EQ(Fix().turnDirection, 2);
            continue;
        }
        EXPECT_EQ(Fix().turnDirection, t.turn);
        // Index 3 is the first (HOLD) record after the fix. The turn has to reach the pattern as
        // well as the fix, or the two would disagree.
        EXPECT_EQ(Temporary().GetWaypoint(3)->turnDirection, t.turn) << "the pattern turns that way";
    }
    Reset();
    EXPECT_EQ(std::wstring(Page(McduPageId::Hold).labelText[R2]), L"REVERT TO");
    EXPECT_EQ(Text(R2), L"COMPUTED~");
    Press(R2);
    EXPECT_TRUE(mcdu_->IsHoldComputed());
    // The course typed above went into the temporary plan, so the active plan still has the leg
    // course from which the proposal is worked out again.
    EXPECT_EQ(Fix().inboundCourse, int(Active().GetWaypoint(1)->legCourse));
    EXPECT_EQ(Page(McduPageId::Hold).handlers[R2], nullptr);
    EXPECT_EQ(Text(R2), L"");
}

TEST_F(Hold, AnInsertedHoldIsShownOnItsLineAndNoHoldGoesOnAHold) {
    OpenHold(L"WPT02");
    Press(R6); // INSERT
    ASSERT_EQ(NamesOf(Active()), kWithHold);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    McduPage& fpln = Page(McduPageId::FlightPlan);
    int holdRow = -1, closingRow = -1;
    // Both kinds of hold row have the leg type LegHold, so the category tells them apart. The max
    // keeps the lookup at a valid index for rows without a leg, and the test for more than 0 then
    // leaves those rows out.
    for (int r = 0; r < 5; ++r) {
        const FlightPlanWaypoint* w = Active().GetWaypoint(std::uint32_t(std::max(fpln.rowLeg[r], 0)));
        if (fpln.rowLeg[r] > 0 && w->legType == LegHold && w->category == 1) holdRow = r;
        if (fpln.rowLeg[r] > 0 && w->legType == LegHold && w->category == 16) closingRow = r;
    }
    ASSERT_GE(holdRow, 0);
    ASSERT_GE(closingRow, 0);
    // A row number serves as the number of its left line key. The refused press comes first
    // because it stays on F-PLN, so holdRow still points to the right line afterwards.
    Press(closingRow);
    EXPECT_EQ(Message(), L"NOT ALLOWED") << "the closing record of a pattern is no fix";
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    Reset();
    Press(holdRow);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::Hold);
    EXPECT_EQ(std::wstring(Fix().name), L"WPT02");
    EXPECT_FALSE(mcdu_->IsHoldComputed()) << "the hold that is there";
    // Opening a hold that is already in the plan changes nothing, so no temporary plan is made and
    // L6 offers RETURN where a new hold has ERASE.
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(Text(L6), L"< RETURN");
    EXPECT_EQ(Page(McduPageId::Hold).handlers[R6], nullptr) << "no EXIT: the aircraft does not fly this hold";
    Press(L6);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
}

TEST_F(Hold, AFullPlanTakesNoHold) {
    Names names;
    // The end marker counts as a record too, so this plan fills kMaxWaypoints - 2 places. Two are
    // left, and a hold needs four.
    while (names.size() < FlightPlan::kMaxWaypoints - 3)
        names.push_back(L"P" + std::to_wstring(names.size()));
    BuildPlan(Active(), names);
    OpenLatRev(L"P2");
    Press(L3);
    EXPECT_EQ(Message(), L"NOT ALLOWED");
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::LatRev) << "back where HOLD was asked for";
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive());
    EXPECT_EQ(Active().GetWaypoint(2)->holdFix, 0);
}

} // namespace
