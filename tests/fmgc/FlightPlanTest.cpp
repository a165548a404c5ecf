/*
 * Checks the flight plan's record list: inserting, removing, copying and resetting, and the
 * indexes that must keep pointing at the right record meanwhile. MakePlan builds small plans from
 * names, the tests edit them, and Names reads the live records back for comparison. The tests on
 * FmgcTest copy such plans into the active or temporary plan of a running FMGC, because distances
 * and name searches also depend on the aircraft position and on which plan is shown.
 */
#include "fmgc/FlightPlan.h"
#include "tests/fmgc/FmgcTestSupport.h"

#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A plan of the named records, the last one END OF F-PLN, the arrival the one before it.
std::unique_ptr<FlightPlan> MakePlan(const std::vector<std::wstring>& names, double legLength = 10.0) {
    // Records lie 0.1 degree of longitude apart on 50 N, but legLength is set separately and does
    // not follow from that spacing. The leg type comes from the name; a leading # makes a computed
    // point.
    auto plan = std::make_unique<FlightPlan>();
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        const double position[3] = {50.0, 8.0 + 0.1 * i, 0.0};
        const std::int32_t type = names[i] == L"END OF F-PLN"          ? LegEndOfPlan
                                  : names[i] == L"F-PLN DISCONTINUITY" ? LegDiscontinuity
                                  : names[i][0] == L'#'                ? LegComputedPoint
                                                                       : LegWaypoint;
        EXPECT_TRUE(plan->SetWaypoint(i, names[i].c_str(), -1, position, type, 0, L""));
        // The count grows with each record, so it covers just the records already written.
        EXPECT_TRUE(plan->SetWaypointCount(i + 1));
        plan->GetWaypoint(i)->legLength = static_cast<float>(legLength);
    }
    // Five names give arrival index 3; with fewer than two names the subtraction would wrap, so 0
    // is used.
    plan->SetArrivalIndex(static_cast<std::uint32_t>(names.size() >= 2 ? names.size() - 2 : 0));
    return plan;
}

std::vector<std::wstring> Names(const FlightPlan& plan) {
    std::vector<std::wstring> names;
    for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
        names.emplace_back(plan.GetWaypoint(i)->name);
    return names;
}

FlightPlanWaypoint Record(const wchar_t* name) {
    // Init fills the other fields before the name goes in; the name must fit the record, as wcscpy
    // checks no length.
    FlightPlanWaypoint r;
    FlightPlanWaypoint::Init(&r);
    std::wcscpy(r.name, name);
    return r;
}

// Four waypoints and the end record: DEST, the arrival, is at index 3 and END OF F-PLN at 4.
const std::vector<std::wstring> kRoute = {L"ORIG", L"WPT1", L"WPT2", L"DEST", L"END OF F-PLN"};

struct EditCase {
    // Also the gtest name of the case, so it must be unique and hold letters, digits or
    // underscores alone.
    const char* label;
    bool insert;
    std::uint32_t index;
    bool accepted;
    std::vector<std::wstring> names;
    std::uint32_t arrivalIndex;
};

class PlanEditTest : public ::testing::TestWithParam<EditCase> {};

// Records from the edited index on must carry uids that did not exist before the edit, so a uid
// remembered from earlier cannot match a record that has moved. A refused edit has to leave names,
// count and arrival as they were.
TEST_P(PlanEditTest, KeepsCountArrivalAndUids) {
    const EditCase& c = GetParam();
    auto plan = MakePlan(kRoute);
    std::set<std::uint32_t> uidsBefore;
    for (std::uint32_t i = 0; i < plan->GetWaypointCount(); ++i)
        uidsBefore.insert(plan->GetWaypoint(i)->uid);
    const FlightPlanWaypoint r = Record(L"NEW");
    const bool accepted = c.insert ? plan->InsertWaypoint(c.index, &r) : plan->RemoveWaypoint(c.index);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(Names(*plan), c.names);
    EXPECT_EQ(plan->GetWaypointCount(), c.names.size());
    EXPECT_EQ(plan->GetArrivalIndex(), c.arrivalIndex);
    if (accepted)
        for (std::uint32_t i = c.index; i < plan->GetWaypointCount(); ++i)
            EXPECT_FALSE(uidsBefore.count(plan->GetWaypoint(i)->uid))
                << "moved record " << i << " keeps its uid";
}

// An insert at or before the arrival pushes its index from 3 to 4, while one at 4 leaves it at 3.
// Index 5 equals the count and is refused, which keeps END OF F-PLN last. Removing WPT1 pulls the
// arrival down to 2; removing DEST itself leaves the index at 3, where the end record now stands.
// The end record cannot be removed.
INSTANTIATE_TEST_SUITE_P(
    Edits, PlanEditTest,
    ::testing::Values(
        EditCase{"InsertBeforeArrival",
                 true,
                 2,
                 true,
                 {L"ORIG", L"WPT1", L"NEW", L"WPT2", L"DEST", L"END OF F-PLN"},
                 4},
        EditCase{"InsertAtArrival",
                 true,
                 3,
                 true,
                 {L"ORIG", L"WPT1", L"WPT2", L"NEW", L"DEST", L"END OF F-PLN"},
                 4},
        EditCase{"InsertBeforeEnd",
                 true,
                 4,
                 true,
                 {L"ORIG", L"WPT1", L"WPT2", L"DEST", L"NEW", L"END OF F-PLN"},
                 3},
        EditCase{"InsertAfterEnd", true, 5, false, kRoute, 3},
        EditCase{"RemoveBeforeArrival", false, 1, true, {L"ORIG", L"WPT2", L"DEST", L"END OF F-PLN"}, 2},
        EditCase{"RemoveArrival", false, 3, true, {L"ORIG", L"WPT1", L"WPT2", L"END OF F-PLN"}, 3},
        EditCase{"RemoveEndOfPlan", false, 4, false, kRoute, 3},
        EditCase{"RemovePastEnd", false, 5, false, kRoute, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// The highest valid index is kMaxWaypoints - 1, while the count may reach kMaxWaypoints itself.
// Writes, counts and reads beyond that are refused with false or null.
TEST(FlightPlanTest, FullPlanRefusesInsertAndWritesNothingPastItsEnd) {
    std::vector<std::wstring> names(FlightPlan::kMaxWaypoints - 1, L"WPT");
    names.push_back(L"END OF F-PLN");
    auto plan = MakePlan(names);
    const FlightPlanWaypoint r = Record(L"NEW");
    EXPECT_FALSE(plan->InsertWaypoint(10, &r));
    EXPECT_EQ(plan->GetWaypointCount(), FlightPlan::kMaxWaypoints);
    EXPECT_STREQ(plan->GetWaypoint(FlightPlan::kMaxWaypoints - 1)->name, L"END OF F-PLN");
    const double position[3] = {};
    EXPECT_FALSE(plan->SetWaypoint(FlightPlan::kMaxWaypoints, L"X", -1, position, 0, 0, L""));
    EXPECT_FALSE(plan->SetWaypointCount(FlightPlan::kMaxWaypoints + 1));
    EXPECT_EQ(plan->GetWaypoint(FlightPlan::kMaxWaypoints), nullptr);

    ASSERT_TRUE(plan->RemoveWaypoint(3));
    EXPECT_TRUE(plan->InsertWaypoint(3, &r)) << "one free slot takes one record again";
}

TEST(FlightPlanTest, InsertingARecordOfThePlanItselfCopiesItBeforeTheShift) {
    auto plan = MakePlan(kRoute);
    // The argument points into the array being shifted. Opening a gap at 1 moves WPT1 into slot 2,
    // so reading the pointer after the shift would insert WPT1 instead of WPT2.
    ASSERT_TRUE(plan->InsertWaypoint(1, plan->GetWaypoint(2)));
    EXPECT_EQ(Names(*plan),
              (std::vector<std::wstring>{L"ORIG", L"WPT2", L"WPT1", L"WPT2", L"DEST", L"END OF F-PLN"}));
}

TEST(FlightPlanTest, LastWaypointIsTheOneBeforeTheEndOfPlan) {
    // A single record has nothing before it, so the result is null and callers must check for it.
    EXPECT_EQ(MakePlan({L"ORIG"})->GetLastWaypoint(), nullptr);
    EXPECT_STREQ(MakePlan(kRoute)->GetLastWaypoint()->name, L"DEST");
    EXPECT_STREQ(MakePlan({L"ORIG", L"DEST"})->GetLastWaypoint()->name, L"DEST");
}

TEST(FlightPlanTest, NextWaypointAndNextLegIndexes) {
    // With six records the last index is 5. The next waypoint may be a computed point, while the
    // next leg skips forward to the first record that is not one, here from 1 to 3.
    auto plan = MakePlan({L"ORIG", L"#inter01", L"#inter02", L"WPT1", L"DEST", L"END OF F-PLN"});
    EXPECT_EQ(plan->GetNextWaypointIndex(), 1u) << "every reader takes at least 1";
    EXPECT_EQ(plan->GetNextLegIndex(), 3u) << "computed points are skipped";
    plan->SetNextWaypointIndex(4);
    EXPECT_EQ(plan->GetNextLegIndex(), 4u);
    EXPECT_STREQ(plan->GetNextWaypoint()->name, L"DEST");
    // Two steps take the index from 4 to 6, one past the last record: the waypoint becomes null
    // while the leg index is held at 5.
    plan->AdvanceNextWaypoint();
    plan->AdvanceNextWaypoint();
    EXPECT_EQ(plan->GetNextWaypoint(), nullptr);
    EXPECT_EQ(plan->GetNextLegIndex(), 5u) << "never past the last record";
    plan->SetNextWaypointIndex(2);
    plan->RewindHold();
    EXPECT_EQ(plan->GetNextWaypointIndex(), 1u) << "a rewind never runs below the first leg";
    plan->SetNextWaypointIndex(9);
    plan->RewindHold();
    EXPECT_EQ(plan->GetNextWaypointIndex(), 5u);

    // With computed points up to the end there is nothing to skip to, so the last record is taken.
    auto ending = MakePlan({L"ORIG", L"#inter01", L"#inter02"});
    EXPECT_EQ(ending->GetNextLegIndex(), 2u);
}

TEST(FlightPlanTest, RemovePseudoWaypointsKeepsTheFirstRecord) {
    auto plan = MakePlan({L"ORIG", L"(T/C)", L"WPT1", L"(T/D)", L"(DECEL)", L"DEST", L"END OF F-PLN"});
    // MakePlan gives these names the plain waypoint type, so the pseudo type is set by hand. ORIG
    // gets it too, to show that index 0 is spared, and 3 and 4 are neighbours, which a removal
    // loop that steps on after deleting would miss.
    for (std::uint32_t i : {0u, 1u, 3u, 4u})
        plan->GetWaypoint(i)->legType = LegPseudoWaypoint;
    plan->RemovePseudoWaypoints();
    EXPECT_EQ(Names(*plan), (std::vector<std::wstring>{L"ORIG", L"WPT1", L"DEST", L"END OF F-PLN"}));
    // Three records before DEST are gone, so its index falls from 5 to 2.
    EXPECT_EQ(plan->GetArrivalIndex(), 2u);
}

// Route, cruise altitude and ILS frequency are copied. The previous cruise altitude stays the
// target's own, while the total distance and the ILS category read 0 in the copy. Uids are new, so
// records of the two plans cannot be confused by uid.
TEST(FlightPlanTest, CopyGivesNewUidsAndLeavesTheLocalValues) {
    auto source = MakePlan(kRoute);
    source->SetCruiseAltitude(35000);
    source->SetPreviousCruiseAltitude(33000);
    source->SetTotalDistance(123.0);
    source->GetArrivalRunway()->ilsCategory = 3;
    source->GetArrivalRunway()->ilsFrequency = 110.3;
    FlightPlan copy;
    copy.SetPreviousCruiseAltitude(1);
    copy.CopyFrom(*source);
    ASSERT_EQ(copy.GetWaypointCount(), source->GetWaypointCount());
    for (std::uint32_t i = 0; i < copy.GetWaypointCount(); ++i) {
        EXPECT_STREQ(copy.GetWaypoint(i)->name, source->GetWaypoint(i)->name);
        EXPECT_NE(copy.GetWaypoint(i)->uid, source->GetWaypoint(i)->uid);
    }
    EXPECT_EQ(copy.GetNextWaypointIndex(), 1u);
    EXPECT_EQ(copy.GetArrivalIndex(), 3u);
    EXPECT_EQ(copy.GetCruiseAltitude(), 35000);
    EXPECT_EQ(copy.GetPreviousCruiseAltitude(), 1);
    EXPECT_EQ(copy.GetTotalDistance(), 0.0);
    EXPECT_EQ(copy.GetArrivalRunway()->ilsFrequency, 110.3);
    EXPECT_EQ(copy.GetArrivalRunway()->ilsCategory, 0);
}

TEST(FlightPlanTest, ResetAndTurnPoints) {
    auto plan = MakePlan({L"ORIG", L"T-P", L"DEST", L"END OF F-PLN"});
    plan->SetNextWaypointIndex(3);
    plan->RenameTurnPoints();
    // The new name differs by a trailing space alone; renaming also takes the next waypoint back
    // from 3 to 1.
    EXPECT_STREQ(plan->GetWaypoint(1)->name, L"T-P ");
    EXPECT_EQ(plan->GetNextWaypointIndex(), 1u);
    plan->SetCruiseAltitude(0);
    plan->SetCruiseAltitude(-5);
    EXPECT_EQ(plan->GetCruiseAltitude(), 0) << "only a level above 0 is stored";
    plan->SetCruiseAltitude(31000);
    plan->Reset();
    EXPECT_EQ(plan->GetWaypointCount(), 0u);
    EXPECT_EQ(plan->GetCruiseAltitude(), 0);
    // After a reset, -1 marks an unset runway, SID or fuel, while the cruise altitude uses 0.
    EXPECT_EQ(plan->GetDepartureRunway()->id, -1);
    EXPECT_EQ(plan->GetSid()->id, -1);
    EXPECT_EQ(plan->GetClimbFuel(), -1.0f);
}

TEST_F(FmgcTest, DistanceToDestinationAlongThePlan) {
    // With this at 0 the position is the simulator's and valid at once, without an IRS alignment.
    peers_.in.userExperience = 0;
    peers_.in.latitude = 50.0;
    peers_.in.longitude = 8.0;
    Frame();
    FlightPlan* plan = fmgc_->GetActivePlan();
    // CopyFrom sets the next waypoint to 1, here WPT1. The temporary plan lives until the end of
    // the statement, long enough to be copied.
    plan->CopyFrom(*MakePlan({L"ORIG", L"WPT1", L"#inter01", L"WPT2", L"DEST", L"END OF F-PLN"}));
    const double toNext = fmgc_->GetDistanceToNextWaypoint();
    EXPECT_NEAR(toNext, 3.86, 0.05) << "0.1 degree of longitude at 50 N";
    EXPECT_NEAR(plan->GetDistanceToDestination(), toNext + 10.0 + 10.0, 1e-4)
        << "legs of WPT1 and WPT2 to DEST; the computed point adds nothing";

    // The sum of 20 is the same, but now the leg of the computed point stands in for that of WPT1.
    plan->SetNextWaypointIndex(2);
    EXPECT_NEAR(plan->GetDistanceToDestination(), fmgc_->GetDistanceToNextWaypoint() + 10.0 + 10.0, 1e-4)
        << "a computed point next adds its leg";

    plan->CopyFrom(*MakePlan({L"ORIG", L"WPT1", L"F-PLN DISCONTINUITY", L"DEST", L"END OF F-PLN"}));
    // A discontinuity ahead gives -1, so callers must tell that apart from the 0 of a plan with
    // one record.
    EXPECT_EQ(plan->GetDistanceToDestination(), -1.0);
    plan->CopyFrom(*MakePlan({L"ORIG"}));
    EXPECT_EQ(plan->GetDistanceToDestination(), 0.0);
}

TEST_F(FmgcTest, DistanceToArrivalNeedsAValidPosition) {
    fmgc_->GetActivePlan()->CopyFrom(*MakePlan(kRoute));
    Frame();
    EXPECT_EQ(fmgc_->GetActivePlan()->GetDistanceToArrival(), -1.0f);
    peers_.in.userExperience = 0;
    Frame();
    EXPECT_GT(fmgc_->GetActivePlan()->GetDistanceToArrival(), 0.0f);
}

// With the next waypoint at 2 the search starts at index 1, so WPT1 is found and ORIG is not. Plan
// 0 is the active plan; -1 also takes in the temporary plan, but just while that one is shown.
TEST_F(FmgcTest, WaypointInPlanFromThePreviousRecordOn) {
    fmgc_->GetActivePlan()->CopyFrom(*MakePlan(kRoute));
    fmgc_->GetActivePlan()->SetNextWaypointIndex(2);
    EXPECT_TRUE(fmgc_->IsWaypointInPlan(L"WPT1", 0));
    EXPECT_FALSE(fmgc_->IsWaypointInPlan(L"ORIG", 0));
    EXPECT_FALSE(fmgc_->IsWaypointInPlan(L"wpt1", 0)) << "names compare case-sensitively";

    fmgc_->GetTemporaryPlan()->CopyFrom(*MakePlan({L"ORIG", L"TEMP", L"END OF F-PLN"}));
    EXPECT_FALSE(fmgc_->IsWaypointInPlan(L"TEMP", -1));
    peers_.temporaryPlanShown = true;
    EXPECT_TRUE(fmgc_->IsWaypointInPlan(L"TEMP", -1));
    EXPECT_TRUE(fmgc_->IsWaypointInPlan(L"DEST", -1));
}

} // namespace
