// DIR TO: direct to a listed waypoint, to an ident of the plan or to a new waypoint; the chosen one
// becomes the TO waypoint after the turn point at the present position.
#include "core/Geodesy.h"
#include "display/BoundedText.h"
#include "tests/fmgc/FmgcTestSupport.h"
#include "tests/mcdu/RevisionFixture.h"

namespace {

using Names = std::vector<std::wstring>;

class DirTo : public RevisionTest {
protected:
    // In the air near ABC; the plan is ABC, WPT01 (TO), WPT02, WPT03, EDXX.
    void SetUp() override {
        RevisionTest::SetUp();
        peers_.in.userExperience = 0;
        peers_.in.onGround = false;
        peers_.in.latitude = 50.05;
        peers_.in.longitude = 8.05;
        fmgc_->SetPeers(&peers_);
        fmgc_->Update();
        ASSERT_TRUE(fmgc_->IsPositionValid());
        Show(McduPageId::DirTo);
    }
    void TearDown() override {
        fmgc_->SetPeers(nullptr);
        RevisionTest::TearDown();
    }
    // The TO waypoint as F-PLN lists it: computed points on the leg to it are not listed.
    const FlightPlanWaypoint& To() { return *Active().GetWaypoint(Active().GetNextLegIndex()); }

    ScriptedPeers peers_;
};

TEST_F(DirTo, AListedWaypointBecomesTheToWaypointAfterTheTurnPoint) {
    McduPage& p = Page(McduPageId::DirTo);
    EXPECT_EQ(LineText(McduPageId::DirTo, L1), L"*[        ]");
    EXPECT_EQ(p.rowLeg[L2], 1) << "the list begins with the TO waypoint";
    EXPECT_EQ(p.rowLeg[L4], 3);
    Press(L4);
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"T-P", L"WPT03", L"EDXX", L"END OF F-PLN"}));
    EXPECT_EQ(std::wstring(To().name), L"WPT03");
    const FlightPlanWaypoint& turn = *Active().GetWaypoint(1);
    EXPECT_EQ(turn.legType, LegTurnPoint);
    EXPECT_EQ(std::wstring(turn.airway), L"DIRECT");
    EXPECT_DOUBLE_EQ(turn.latitude, 50.05) << "at the present position";
    EXPECT_GT(turn.legLength, 0.0f) << "the plan was recomputed";
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
}

TEST_F(DirTo, TheLastTwoRecordsAndADiscontinuityAreNoDirectTo) {
    const Names before = NamesOf(Active());
    Press(L5); // EDXX, the record before the end
    Press(L6);
    EXPECT_EQ(NamesOf(Active()), before);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DirTo);
    BuildPlan(Active(), {L"ABC", L"WPT01", L"WPT02", L"WPT03", L"EDXX"});
    Active().GetWaypoint(2)->legType = LegDiscontinuity;
    Show(McduPageId::DirTo);
    Press(L3);
    EXPECT_EQ(Message(), L"NOT ALLOWED");
    EXPECT_EQ(Active().GetWaypoint(2)->legType, LegDiscontinuity);
    EXPECT_EQ(Active().GetNextWaypointIndex(), 1u);
}

TEST_F(DirTo, AnIdentOfThePlanIsFlownToWithoutALookup) {
    Enter(L"WPT02", L1);
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"T-P", L"WPT02", L"WPT03", L"EDXX", L"END OF F-PLN"}));
    EXPECT_DOUBLE_EQ(To().latitude, 50.2) << "the plan's record, not the database's";
    EXPECT_FALSE(mcdu_->HasScratchpadText());
}

TEST_F(DirTo, AnIdentBehindTheListIsANewWaypointBeforeADiscontinuity) {
    Active().SetNextWaypointIndex(3);
    Show(McduPageId::DirTo);
    Enter(L"WPT01", L1);
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"WPT01", L"WPT02", L"T-P", L"WPT01", kDisc, L"WPT03", L"EDXX",
                                        L"END OF F-PLN"}));
    EXPECT_EQ(Active().GetNextWaypointIndex(), 4u) << "the new waypoint is the TO waypoint";
    EXPECT_DOUBLE_EQ(To().longitude, 8.2) << "from the database";
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);

    // With a discontinuity as the former TO waypoint, none is added.
    Show(McduPageId::DirTo);
    Active().SetNextWaypointIndex(5);
    Enter(L"NOF", L1);
    EXPECT_EQ(NamesOf(Active()), (Names{L"ABC", L"WPT01", L"WPT02", L"T-P", L"WPT01", L"T-P", L"NOF", kDisc,
                                        L"WPT03", L"EDXX", L"END OF F-PLN"}));
    EXPECT_EQ(std::wstring(To().name), L"NOF");
}

TEST_F(DirTo, RefusedEntriesLeaveThePlan) {
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {{L"ZZZ", L"NOT IN DATA BASE"},
                 {L"NOF/090/", L"FORMAT ERROR"},
                 {L"NOF/090/0", L"ENTRY OUT OF RANGE"},
                 {L"500000N/0080000X", L"FORMAT ERROR"}};
    const Names before = NamesOf(Active());
    for (const auto& c : cases) {
        Enter(c.entry, L1);
        EXPECT_EQ(Message(), c.message) << std::wstring(c.entry).size();
        EXPECT_EQ(NamesOf(Active()), before);
        EXPECT_EQ(Active().GetNextWaypointIndex(), 1u);
        Reset();
    }
}

TEST_F(DirTo, APseudoWaypointOffTheWayOnIsPassed) {
    const struct {
        double offset; // degrees between the courses to the pseudo waypoint and to the record after it
        const wchar_t* to;
    } cases[] = {{3.0, L"PSEUDO"}, {8.0, L"WPT03"}};
    for (const auto& c : cases) {
        BuildPlan(Active(), {L"ABC", L"WPT01", L"PSEUDO", L"WPT03", L"EDXX"});
        const GeoPosition aircraft{50.05, 8.05};
        GeoPosition pseudo, after;
        // True courses as the geodesy's bearing argument: minus the course in radians.
        DestinationPoint(aircraft, pseudo, 20.0, -90.0 * geodesy::kDegreesToRadians);
        DestinationPoint(aircraft, after, 40.0, -(90.0 + c.offset) * geodesy::kDegreesToRadians);
        FlightPlanWaypoint& p = *Active().GetWaypoint(2);
        p.legType = LegPseudoWaypoint;
        p.latitude = pseudo.latitude;
        p.longitude = pseudo.longitude;
        Active().GetWaypoint(3)->latitude = after.latitude;
        Active().GetWaypoint(3)->longitude = after.longitude;
        Show(McduPageId::DirTo);
        Enter(L"PSEUDO", L1);
        EXPECT_EQ(std::wstring(To().name), c.to) << c.offset;
    }
}

TEST_F(DirTo, NothingIsListedWhileATemporaryPlanIsShown) {
    fmgc_->CopyActiveToTemporary();
    mcdu_->ShowTemporaryPlan();
    Show(McduPageId::DirTo);
    McduPage& p = Page(McduPageId::DirTo);
    for (int line = L2; line <= L6; ++line) {
        EXPECT_EQ(p.handlers[line], nullptr) << line;
        EXPECT_EQ(p.rowLeg[line], -1) << line;
    }
}

} // namespace
