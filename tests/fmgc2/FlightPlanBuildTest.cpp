/*
 * Checks how a FlightPlan turns a few points into its record table, and what order, indices and
 * distances result. A case builds the active plan through the fixture or one of the plan's own
 * builders, runs a step such as Recompute or InsertHold, and reads records back by index. Inserted
 * records shift those behind them, so the arrival index is often checked beside the contents. Many
 * points lie on the equator, where a longitude difference is directly a distance. LoadRunway is
 * static and is tested without a plan.
 */
#include "tests/fmgc2/PlanFixture.h"

#include <cwchar>

namespace {

// One degree of longitude on the equator is 60 NM on the geodesy's sphere.
constexpr double kDegreesPerNm = 1.0 / 60.0;

using LegTypes = std::vector<std::int32_t>;
// Gives the leg types in record order, end marker included, so one comparison shows where the
// discontinuities went.
LegTypes Types(const FlightPlan& plan) {
    LegTypes types;
    for (std::uint32_t i = 0; i < plan.GetCount(); ++i)
        types.push_back(plan.GetWaypoint(i)->legType);
    return types;
}

} // namespace

using FlightPlanLegsTest = PlanTest;

// Two airports and the end marker make three records, and points at 45 and 90 NM bring them to
// five. A third point at 135 NM would lie past the end of the 120 NM leg.
TEST_F(FlightPlanLegsTest, LongLegGetsComputedPointsEvery45NmAndKeepsItsLength) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport}, {L"BBB", 0.0, 120.0 * kDegreesPerNm, LegAirport}});
    Active().Recompute(0);
    ASSERT_EQ(Active().GetCount(), 5u);
    const FlightPlanWaypoint* a = Active().GetWaypoint(0);
    const FlightPlanWaypoint* p1 = Active().GetWaypoint(1);
    const FlightPlanWaypoint* p2 = Active().GetWaypoint(2);
    // The first record keeps the length of the whole leg, while a computed point holds the rest up
    // to BBB: 120 - 45 = 75, then 120 - 90 = 30. These lengths overlap, so adding them gives 225
    // and not the total of 120.
    EXPECT_NEAR(a->legLength, 120.0, 0.05);
    EXPECT_EQ(p1->legType, LegComputedPoint);
    EXPECT_EQ(p2->legType, LegComputedPoint);
    // The position is measured on its own here, so a point with the right stored distance in the
    // wrong place still fails.
    EXPECT_NEAR(DistanceNm({0, 0}, {p1->latitude, p1->longitude}), 45.0, 0.05);
    EXPECT_NEAR(DistanceNm({0, 0}, {p2->latitude, p2->longitude}), 90.0, 0.05);
    EXPECT_NEAR(p1->legLength, 75.0, 0.05);
    EXPECT_NEAR(p2->legLength, 30.0, 0.05);
    EXPECT_NEAR(p1->cumulativeDistance, 45.0, 0.01);
    EXPECT_NEAR(p2->cumulativeDistance, 90.0, 0.01);
    EXPECT_EQ(p1->databaseId, -1);
    EXPECT_EQ(p1->overfly, 1);
    EXPECT_NEAR(Active().GetTotalDistance(), 120.0, 0.05);
    EXPECT_EQ(Active().GetArrivalIndex(), 3u) << "the points go before the arrival airport";
    EXPECT_NEAR(p1->legCourse, 90.0, 0.01);
}

// Each 60 NM leg is long enough for one point, so the records run AAA, point, MID, point, BBB, end
// marker.
TEST_F(FlightPlanLegsTest, ComputedPointsNumberOnAcrossLegsAndRecomputes) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport},
                         {L"MID", 0.0, 60.0 * kDegreesPerNm},
                         {L"BBB", 0.0, 120.0 * kDegreesPerNm, LegAirport}});
    Active().Recompute(0);
    ASSERT_EQ(Active().GetCount(), 6u);
    // The digits follow the six characters of "#inter". The first number is read and not assumed,
    // so the case depends only on how the numbers go on from there.
    const int first = std::wcstol(Active().GetWaypoint(1)->name + 6, nullptr, 10);
    EXPECT_EQ(std::wstring(Active().GetWaypoint(1)->name, 6), L"#inter");
    EXPECT_EQ(std::wcstol(Active().GetWaypoint(3)->name + 6, nullptr, 10), first + 1);
    Active().Recompute(0);
    ASSERT_EQ(Active().GetCount(), 6u) << "old points are removed before new ones are made";
    // The first run used up first and first + 1. The new points go on with first + 2 instead of
    // taking the freed numbers again.
    EXPECT_EQ(std::wcstol(Active().GetWaypoint(1)->name + 6, nullptr, 10), first + 2);
    EXPECT_NEAR(Active().GetTotalDistance(), 120.0, 0.05);
}

// InitFromTo leaves a gap between the two airports. No leg crosses it, so the 30 NM between them
// are not counted and the total stays 0.
TEST_F(FlightPlanLegsTest, DiscontinuitiesHaveNoLegAndAddNoDistance) {
    const double origin[3] = {0.0, 0.0, 100.0};
    const double destination[3] = {0.0, 30.0 * kDegreesPerNm, 200.0};
    Active().InitFromTo(L"AAA", 1, origin, L"BBB", 2, destination);
    EXPECT_EQ(Names(Active()),
              (std::vector<std::wstring>{L"AAA", L"F-PLN DISCONTINUITY", L"BBB", L"END OF F-PLN"}));
    EXPECT_EQ(Active().GetWaypoint(2)->overfly, 1);
    EXPECT_EQ(Active().GetArrivalIndex(), 2u);
    EXPECT_EQ(Active().GetNextWaypointIndex(), 1u);
    EXPECT_EQ(Active().GetWaypoint(0)->legLength, 0.0f);
    EXPECT_EQ(Active().GetWaypoint(1)->legLength, -1.0f);
    EXPECT_EQ(Active().GetWaypoint(1)->legCourse, -1.0) << "no departure runway";
    EXPECT_EQ(Active().GetTotalDistance(), 0.0);
    EXPECT_EQ(std::wstring(Active().GetDepartureRunway()->airportIdent), L"AAA");
    EXPECT_EQ(std::wstring(Active().GetArrivalRunway()->airportIdent), L"BBB");

    // Writing these fields changes nothing in the records by itself. The discontinuity takes its
    // course from the runway in the next Recompute, and 90 comes out unchanged because the
    // variation is zero here.
    Active().GetDepartureRunway()->id = 5;
    Active().GetDepartureRunway()->trueHeading = 90.0f;
    Active().Recompute(0);
    EXPECT_NEAR(Active().GetWaypoint(1)->legCourse, 90.0, 1e-9) << "the runway's heading, less the variation";
}

// The airport is 40 NM away and its runway 35 NM, so the length shows which of the two positions
// ended the leg. Both are below 45 NM, which keeps computed points out of the way.
TEST_F(FlightPlanLegsTest, LegIntoDestinationEndsAtTheLandingRunway) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport}, {L"BBB", 0.0, 40.0 * kDegreesPerNm, LegAirport}});
    PlanRunway* runway = Active().GetArrivalRunway();
    runway->id = 3;
    runway->latitude = 0.0;
    runway->longitude = 35.0 * kDegreesPerNm;
    Active().Recompute(0);
    EXPECT_NEAR(Active().GetWaypoint(0)->legLength, 35.0, 0.05);
}

// The points take kMaxWaypoints - 1 records and the end marker the last one, so the table has no
// free record when Recompute runs.
TEST_F(FlightPlanLegsTest, FullPlanTakesNoComputedPoint) {
    std::vector<PlanPoint> points;
    static wchar_t names[FlightPlan::kMaxWaypoints - 1][8];
    for (std::uint32_t i = 0; i + 1 < FlightPlan::kMaxWaypoints; ++i) {
        std::swprintf(names[i], 8, L"P%03u", i);
        // A step of 0.1 degree is 6 NM, too short for a computed point.
        points.push_back({names[i], 0.0, i * 0.1, i == 0 ? LegAirport : LegWaypoint});
    }
    // Only this last leg of 200 NM calls for points, at 45, 90, 135 and 180 NM, if there were
    // room.
    points.back().longitude = 200.0 * kDegreesPerNm + points[points.size() - 2].longitude;
    BuildPlan(Active(), points);
    Active().Recompute(0);
    EXPECT_EQ(Active().GetCount(), FlightPlan::kMaxWaypoints);
    // An insertion into the full table could push out the end marker, so the last record is
    // checked as well as the count.
    EXPECT_EQ(Active().GetWaypoint(Active().GetCount() - 1)->legType, LegEndOfPlan);
}

// One route length with its expected outcome. An empty type list means the leg types are not
// compared, which suits a refused route and a plan too long to write out.
struct RouteCase {
    const char* label;
    std::uint32_t records;
    bool built;
    LegTypes types;
};

class FlightPlanRouteTest : public PlanTest, public ::testing::WithParamInterface<RouteCase> {};

// BuildFromRoute opens a gap after the first record and one before the last, then adds the end
// marker. Four records become 4 + 2 + 1 = 7. With two records both gaps are the same one, so 2 + 1
// + 1 = 4.
TEST_P(FlightPlanRouteTest, RouteBecomesPlanWithDiscontinuities) {
    const RouteCase& c = GetParam();
    std::vector<FlightPlanWaypoint> route(c.records);
    for (std::uint32_t k = 0; k < c.records; ++k) {
        FlightPlanWaypoint::Init(&route[k]);
        std::swprintf(route[k].name, 20, L"R%u", k);
        route[k].latitude = 1.0;
        route[k].longitude = 0.1 * k;
        // Ids start at 10, so the last record has records - 1 + 10 = records + 9, which identifies
        // it at the arrival index below.
        route[k].databaseId = int(k) + 10;
        std::swprintf(route[k].airway, 20, L"UL%u", k);
    }
    // An older plan is in place first, so that a refused route can be seen to leave it alone.
    BuildPlan(Active(), {{L"OLD", 0.0, 0.0, LegAirport}});
    ASSERT_EQ(Active().BuildFromRoute(route.data(), c.records), c.built);
    if (!c.built) {
        EXPECT_EQ(Names(Active()), (std::vector<std::wstring>{L"OLD", L"END OF F-PLN"})) << "untouched";
        return;
    }
    if (!c.types.empty()) {
        EXPECT_EQ(Types(Active()), c.types);
    }
    const std::uint32_t n = Active().GetCount();
    EXPECT_EQ(n, c.records + (c.records == 2 ? 2u : 3u));
    EXPECT_EQ(Active().GetArrivalIndex(), n - 2);
    EXPECT_EQ(Active().GetWaypoint(n - 2)->databaseId, int(c.records) + 9);
    EXPECT_EQ(std::wstring(Active().GetWaypoint(0)->airway), L"UL0");
    EXPECT_EQ(Active().GetNextWaypointIndex(), 1u);
}

// A route gains up to three records, so kMaxWaypoints - 3 fills the table exactly and one more is
// refused. A single record is refused too, as it gives no separate destination.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FlightPlanRouteTest,
    ::testing::Values(RouteCase{"one", 1, false, {}},
                      RouteCase{"two", 2, true, {LegAirport, LegDiscontinuity, LegAirport, LegEndOfPlan}},
                      RouteCase{"four",
                                4,
                                true,
                                {LegAirport, LegDiscontinuity, LegWaypoint, LegWaypoint, LegDiscontinuity,
                                 LegAirport, LegEndOfPlan}},
                      RouteCase{"fills the plan", FlightPlan::kMaxWaypoints - 3, true, {}},
                      RouteCase{"one too many", FlightPlan::kMaxWaypoints - 2, false, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the blanks of
        // a label must go.
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The entries carry a database id and an airway so that their loss shows: the id becomes -1 and
// the airway empty. A single entry is refused, as with a route.
TEST_F(FlightPlanLegsTest, GpsPlanTakesNamesAndPositionsOnly) {
    FlightPlanWaypoint entries[3];
    for (int k = 0; k < 3; ++k) {
        FlightPlanWaypoint::Init(&entries[k]);
        std::swprintf(entries[k].name, 20, L"G%d", k);
        entries[k].longitude = k * 0.2;
        entries[k].databaseId = 7;
        std::swprintf(entries[k].airway, 20, L"J%d", k);
    }
    EXPECT_FALSE(Active().BuildFromGpsPlan(entries, 1));
    ASSERT_TRUE(Active().BuildFromGpsPlan(entries, 3));
    EXPECT_EQ(Active().GetWaypoint(0)->databaseId, -1);
    EXPECT_EQ(std::wstring(Active().GetWaypoint(0)->airway), L"");
    EXPECT_EQ(Active().GetWaypoint(Active().GetCount() - 1)->legType, LegEndOfPlan);
    EXPECT_EQ(Active().IsModified(), 1) << "recomputed";
}

using FlightPlanRunwayTest = PlanTest;

// The point's name is its altitude, 1500 above the runway elevation: 355 + 1500 = 1855. The
// constraint holds the same number.
TEST_F(FlightPlanRunwayTest, ClimbOutPointLiesOnTheRunwayHeadingBeyondItsEnd) {
    BuildPlan(Active(),
              {{L"ABC", 50.0, 8.5, LegAirport}, {L"WPT01", 50.1, 8.2}, {L"EDXX", 50.2, 8.7, LegAirport}});
    PlanRunway* runway = Active().GetDepartureRunway();
    runway->id = 2;
    runway->latitude = 50.03;
    runway->longitude = 8.53;
    runway->trueHeading = 70.4f;
    runway->length = 13000;
    runway->elevation = 355.0;
    FlightPlanWaypoint disc;
    FlightPlanWaypoint::Init(&disc);
    disc.legType = LegDiscontinuity;
    Active().InsertClimbOutPoint(&disc);
    EXPECT_EQ(Names(Active())[1], L"1855");
    const FlightPlanWaypoint* point = Active().GetWaypoint(1);
    EXPECT_EQ(point->legType, LegAltitudePoint);
    EXPECT_EQ(point->altitudeConstraintType, 1);
    EXPECT_EQ(point->altitudeConstraint, 1855);
    EXPECT_EQ(point->usage, 2);
    double course = 0.0;
    // Measured from the runway's stored position: 13000 ft are about 2.14 NM, and 3 NM more make
    // 5.14 NM.
    EXPECT_NEAR(DistanceNm({50.03, 8.53}, {point->latitude, point->longitude}, &course),
                13000 * 0.000164594 + 3.0, 0.01);
    EXPECT_NEAR(course, 70.4, 0.05);
    // The heading 70.4 goes into the airway of the record before the point, as whole degrees
    // padded to three digits.
    EXPECT_EQ(std::wstring(Active().GetWaypoint(0)->airway), L"C070\u00B0");
    EXPECT_EQ(Active().GetWaypoint(2)->legType, LegDiscontinuity);
    // The point and the discontinuity both go in ahead of EDXX, which moves from 2 to 4.
    EXPECT_EQ(Active().GetArrivalIndex(), 4u);

    // Removing the point leaves the discontinuity at index 1. The second call must add the point
    // alone, so WPT01 is at 3 again; a second discontinuity would take that place.
    Active().RemoveWaypoint(1);
    Active().InsertClimbOutPoint(&disc);
    EXPECT_EQ(Active().GetWaypoint(3)->legType, LegWaypoint) << "a discontinuity already follows";
}

// The discontinuity and then the fix go directly before the arrival airport, which moves from 2 to
// 4. The name of the fix is CF with the runway ident behind it.
TEST_F(FlightPlanRunwayTest, FinalApproachFixLiesTenMilesOutOnTheCentreLine) {
    BuildPlan(Active(),
              {{L"ABC", 50.0, 8.5, LegAirport}, {L"WPT01", 50.1, 8.2}, {L"EDXX", 50.2, 8.7, LegAirport}});
    PlanRunway* runway = Active().GetArrivalRunway();
    runway->id = 3;
    runway->latitude = 50.2;
    runway->longitude = 8.69;
    runway->trueHeading = 90.0f;
    runway->elevation = 359.0;
    std::swprintf(runway->runwayIdent, 10, L"09");
    FlightPlanWaypoint disc;
    FlightPlanWaypoint::Init(&disc);
    disc.legType = LegDiscontinuity;
    std::swprintf(disc.name, 20, L"F-PLN DISCONTINUITY");
    Active().InsertFinalApproachFix(&disc);
    EXPECT_EQ(Names(Active()), (std::vector<std::wstring>{L"ABC", L"WPT01", L"F-PLN DISCONTINUITY", L"CF09",
                                                          L"EDXX", L"END OF F-PLN"}));
    EXPECT_EQ(Active().GetArrivalIndex(), 4u);
    const FlightPlanWaypoint* fix = Active().GetWaypoint(3);
    EXPECT_EQ(fix->altitudeConstraintType, 3);
    // The elevation plus 2000 would be 2359, so 2350 shows that the constraint is a rounded
    // altitude and not the plain sum.
    EXPECT_EQ(fix->altitudeConstraint, 2350);
    EXPECT_EQ(fix->segment, 2);
    EXPECT_EQ(fix->usage, 1);
    double course = 0.0;
    EXPECT_NEAR(DistanceNm({fix->latitude, fix->longitude}, {50.2, 8.69}, &course), 10.0, 0.01);
    // Ten miles at this latitude are about 0.26 degree of longitude, and the converging meridians
    // turn the course by about 0.2 degree over that stretch. The tolerance has to be wider than in
    // the climb-out case.
    EXPECT_NEAR(course, 90.0, 0.3) << "flown towards the threshold on the runway heading";
}

// No runway id has been set, so both calls leave the two airports and the end marker as they are,
// even with a null discontinuity.
TEST_F(FlightPlanRunwayTest, RunwayWithoutSetRunwayAddsNoPoint) {
    BuildPlan(Active(), {{L"ABC", 50.0, 8.5, LegAirport}, {L"EDXX", 50.2, 8.7, LegAirport}});
    Active().InsertClimbOutPoint(nullptr);
    Active().InsertFinalApproachFix(nullptr);
    EXPECT_EQ(Active().GetCount(), 3u);
}

// One structure serves all the calls below, so a field that a call does not write still shows the
// value of the runway before.
TEST_F(FlightPlanRunwayTest, LoadRunwayReadsRunwayAirportAndIls) {
    PlanRunway runway;
    FlightPlan::LoadRunway(1, &runway);
    EXPECT_EQ(runway.id, 1);
    EXPECT_EQ(std::wstring(runway.runwayIdent), L"25C");
    EXPECT_EQ(std::wstring(runway.airportIdent), L"ABC");
    EXPECT_EQ(runway.length, 13000);
    EXPECT_EQ(runway.width, 197);
    EXPECT_FLOAT_EQ(runway.trueHeading, 250.0f);
    EXPECT_DOUBLE_EQ(runway.latitude, 50.04);
    EXPECT_DOUBLE_EQ(runway.longitude, 8.58);
    EXPECT_EQ(std::wstring(runway.ilsIdent), L"ABC");
    EXPECT_NEAR(runway.ilsFrequency, 110.30, 1e-9);
    EXPECT_EQ(runway.ilsCourse, 249);
    EXPECT_EQ(runway.ilsCategory, 2);

    FlightPlan::LoadRunway(3, &runway);
    EXPECT_EQ(std::wstring(runway.airportIdent), L"EDXX");
    // As unsigned 16 bits, -50 is 65486, so the stored number has to be taken as signed again.
    EXPECT_DOUBLE_EQ(runway.elevation, -50.0) << "stored as unsigned 16 bits";
    EXPECT_EQ(std::wstring(runway.ilsIdent), L"");
    EXPECT_EQ(runway.ilsFrequency, 0.0);
    EXPECT_EQ(runway.ilsCategory, 0);
    EXPECT_EQ(runway.ilsCourse, 249) << "no ILS leaves the course";

    // Neither a negative id nor one without a record may clear the structure: it still holds
    // runway 3.
    for (std::int32_t missing : {-1, 99}) {
        FlightPlan::LoadRunway(missing, &runway);
        EXPECT_EQ(runway.id, 3);
        EXPECT_EQ(std::wstring(runway.runwayIdent), L"09");
    }
}

using FlightPlanHoldTest = PlanTest;

namespace {
// Puts the hold data on record h, which must exist. Call it before InsertHold, which builds the
// pattern from this record.
void MakeHoldFix(FlightPlan& plan, std::uint32_t h, int inbound, int turn, float distance) {
    FlightPlanWaypoint* fix = plan.GetWaypoint(h);
    fix->holdFix = 1;
    fix->inboundCourse = inbound;
    fix->turnDirection = turn;
    fix->holdDistance = distance;
    fix->holdTime = 1.0f;
    fix->speed = 230;
    fix->speedConstraint = 1;
}
} // namespace

// InsertHold adds four records behind the fix: three named (HOLD) and a closing FIX. BBB moves
// from 2 to 6.
TEST_F(FlightPlanHoldTest, HoldRecordsFollowTheFixAndTheirGeometryMatchesThePattern) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport}, {L"FIX", 0.0, 0.3}, {L"BBB", 0.0, 0.6, LegAirport}});
    MakeHoldFix(Active(), 1, 270, 2, 4.0f);
    Active().InsertHold(1);
    EXPECT_EQ(Names(Active()), (std::vector<std::wstring>{L"AAA", L"FIX", L"(HOLD)", L"(HOLD)", L"(HOLD)",
                                                          L"FIX", L"BBB", L"END OF F-PLN"}));
    EXPECT_EQ(std::wstring(Active().GetWaypoint(1)->airway), L"HOLD");
    EXPECT_EQ(std::wstring(Active().GetWaypoint(2)->airway), L"C270\u00B0");
    // All four records share the type LegHold, so the category tells them apart.
    const std::int32_t categories[4] = {1, 2, 4, 16};
    for (std::uint32_t k = 0; k < 4; ++k) {
        const FlightPlanWaypoint* r = Active().GetWaypoint(2 + k);
        EXPECT_EQ(r->legType, LegHold);
        EXPECT_EQ(r->category, categories[k]);
        EXPECT_EQ(r->turnDirection, 2);
        EXPECT_EQ(r->speed, 230);
        EXPECT_EQ(r->speedConstraint, 1);
    }
    EXPECT_EQ(Active().GetWaypoint(5)->holdFix, 0);
    EXPECT_EQ(Active().GetArrivalIndex(), 6u);

    // At sea level the true airspeed is the indicated one: 230 kt.
    Active().UpdateHoldGeometry(230, 1);
    // The radius is proportional to speed: 230 * 0.012987013 = 2.987 NM.
    EXPECT_NEAR(Active().GetWaypoint(1)->holdTurnRadius, 2.987, 0.001);
    const GeoPosition fix{0.0, 0.3};
    auto at = [&](std::uint32_t i) {
        return GeoPosition{Active().GetWaypoint(i)->latitude, Active().GetWaypoint(i)->longitude};
    };
    double course = 0.0;
    // The first hold record lies two radii across from the fix, 2 * 2.987 = 5.974 NM. With inbound
    // course 270 and turn direction 2 that is to the north, on the right of the inbound course.
    EXPECT_NEAR(DistanceNm(fix, at(2), &course), 5.974, 0.01);
    // A course of north may come out just above 0 or just below 360. Turning it by 180 degrees
    // keeps the comparison away from that jump.
    EXPECT_NEAR(std::fmod(course + 180.0, 360.0), 180.0, 0.05) << "abeam on course 000";
    // From there the outbound side runs east for the hold distance of 4 NM. The third record lies
    // 4 NM east of the fix, where the inbound side begins.
    EXPECT_NEAR(DistanceNm(at(2), at(3), &course), 4.0, 0.01);
    EXPECT_NEAR(course, 90.0, 0.05);
    EXPECT_NEAR(DistanceNm(fix, at(4), &course), 4.0, 0.01);
    EXPECT_NEAR(course, 90.0, 0.05);

    Active().UpdateHoldGeometry(120, 1);
    // The speed of 120 is raised to 150, and the radius follows the raised value: 150 *
    // 0.012987013 = 1.948 NM.
    EXPECT_EQ(Active().GetHoldSpeed(), 150);
    EXPECT_NEAR(Active().GetWaypoint(2)->holdTurnRadius, 150 * 0.012987013, 1e-4);
}

// Four records and one pattern make 8. A second pattern on top of the first would make 12.
TEST_F(FlightPlanHoldTest, HoldAgainAtTheSameFixReplacesThePattern) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport}, {L"FIX", 0.0, 0.3}, {L"BBB", 0.0, 0.6, LegAirport}});
    MakeHoldFix(Active(), 1, 90, 1, 5.0f);
    Active().InsertHold(1);
    Active().InsertHold(1);
    EXPECT_EQ(Active().GetCount(), 8u);
}

// NEW pushes the fix from 1 to 2 while the plan still remembers 1. UpdateHoldGeometry has to
// notice that record 1 is no hold fix, or it would write pattern positions into the records behind
// it.
TEST_F(FlightPlanHoldTest, StaleHoldIndexChangesNoOtherRecord) {
    BuildPlan(Active(), {{L"AAA", 0.0, 0.0, LegAirport}, {L"FIX", 0.0, 0.3}, {L"BBB", 0.0, 0.6, LegAirport}});
    MakeHoldFix(Active(), 1, 90, 1, 5.0f);
    Active().InsertHold(1);
    FlightPlanWaypoint extra;
    FlightPlanWaypoint::Init(&extra);
    std::swprintf(extra.name, 20, L"NEW");
    extra.latitude = 0.0;
    extra.longitude = 0.2;
    Active().InsertWaypoint(1, &extra);
    // This is a copy because a pointer would show any later change as well. It is taken after the
    // insertion, when record 3 is the first hold record.
    const FlightPlanWaypoint before = *Active().GetWaypoint(3);
    Active().UpdateHoldGeometry(300, 0);
    EXPECT_EQ(std::wstring(Active().GetWaypoint(2)->name), L"FIX");
    EXPECT_EQ(Active().GetWaypoint(3)->latitude, before.latitude) << "the remembered index names no hold now";
    EXPECT_EQ(Active().GetWaypoint(3)->longitude, before.longitude);
}

// The points and the end marker leave two free records, but a hold needs four. Filling what is
// left would give half a pattern, so nothing may be added.
TEST_F(FlightPlanHoldTest, FullPlanTakesNoPartOfAHold) {
    std::vector<PlanPoint> points;
    static wchar_t names[FlightPlan::kMaxWaypoints - 3][8];
    for (std::uint32_t i = 0; i < FlightPlan::kMaxWaypoints - 3; ++i) {
        std::swprintf(names[i], 8, L"P%03u", i);
        points.push_back({names[i], 0.0, i * 0.01});
    }
    BuildPlan(Active(), points);
    MakeHoldFix(Active(), 5, 90, 1, 5.0f);
    const std::uint32_t count = Active().GetCount();
    const FlightPlanWaypoint next = *Active().GetWaypoint(6);
    Active().InsertHold(5);
    EXPECT_EQ(Active().GetCount(), count);
    EXPECT_EQ(std::wstring(Active().GetWaypoint(6)->name), std::wstring(next.name));
    EXPECT_EQ(Active().GetWaypoint(6)->latitude, next.latitude);
    EXPECT_EQ(Active().GetWaypoint(6)->longitude, next.longitude);
}
