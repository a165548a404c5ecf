// The lateral guidance: the steering laws on their own (straight-leg intercept, hold turn, turn
// anticipation), then the Fmgc's update along a scripted flight: sequencing in order, the end of the
// plan and a discontinuity handing NAV back to heading, a hold flown lap after lap until its exit, the
// pause before the top of descent.
#include "core/Geodesy.h"
#include "fmgc/LateralSteering.h"
#include "tests/fmgc/FmgcTestSupport.h"

#include <cmath>
#include <array>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kEventPause = 0x10102;
constexpr std::int32_t kEventSelectedHeading = 0x101FA;

// The cross-track error is negative to the right of the leg, the correction is a size without
// sign, and the track is the resulting course to fly.
struct StraightCase {
    const char* label;
    double directCourse, legCourse, distance;
    double crossTrackError, correction, track;
};

TEST(SteerStraightLeg, InterceptsTheLegAtFifteenDegreesPerMileUpToFortyFive) {
    // First case: 5.39 x sin(68.2 - 90) = -2.0 NM, times 15 is a correction of 30, and 90 - 30
    // gives track 60. At 10 NM the product of 150 is held at 45. In the case near the waypoint the
    // correction is only 13, which would give 77, but the direct course of 30 turns further and
    // wins.
    const StraightCase cases[] = {
        {"2 NM right of the leg 090, the waypoint 5.39 NM on 068.2", 68.2, 90.0, 5.39, -2.0, 30.0, 60.0},
        {"the same 2 NM left", 111.8, 90.0, 5.39, 2.0, 30.0, 120.0},
        {"on the leg", 90.0, 90.0, 12.0, 0.0, 0.0, 90.0},
        {"10 NM off: never more than 45", 45.0, 90.0, 14.14, -10.0, 45.0, 45.0},
        {"near the waypoint the direct course turns further", 30.0, 90.0, 1.0, -0.866, 13.0, 30.0},
        // Across north the offset is the few degrees it is, not nearly a whole turn.
        {"leg 002, the waypoint on 358", 358.0, 2.0, 5.0, -0.349, 5.23, -3.23},
        {"leg 358, the waypoint on 004", 4.0, 358.0, 5.0, 0.523, 7.84, 365.84},
    };
    for (const StraightCase& c : cases) {
        const StraightLegSteering s = SteerStraightLeg(c.directCourse, c.legCourse, c.distance);
        EXPECT_NEAR(s.crossTrackError, c.crossTrackError, 0.01) << c.label;
        EXPECT_NEAR(s.correction, c.correction, 0.2) << c.label;
        // The track is compared without wrapping: 2 - 5.23 is expected as -3.23 and 358 + 7.84 as
        // 365.84, so a caller must be ready for values outside 0 to 360.
        EXPECT_NEAR(s.track, c.track, 0.2) << c.label;
    }
}

TEST(SteerHoldTurn, TurnsOnTowardsTheNextCourseAndNoFurther) {
    // Direction 2 turns right and 1 left. The step depends on the distance from the centre: 25
    // degrees into the turn on the circle or beyond it, none at half the radius, 25 the other way
    // at the centre. It stops at the next course, so 80 + 25 becomes 90 and 350 + 25 becomes 10. A
    // radius of zero or less gives the full 25.
    const struct {
        const char* label;
        double toCentre, radius;
        int direction, heading, course, commanded;
    } cases[] = {
        {"on the circle, right turn: 25 degrees on", 3.0, 3.0, 2, 270, 90, 295},
        {"the turn's end is the next course", 3.0, 3.0, 2, 80, 90, 90},
        {"across north", 3.0, 3.0, 2, 350, 10, 10},
        {"left turn", 3.0, 3.0, 1, 90, 270, 65},
        {"half a radius from the centre: straight on", 1.5, 3.0, 2, 180, 90, 180},
        {"inside the circle a right turn opens out", 0.0, 3.0, 2, 180, 90, 155},
        {"far outside: still 25", 30.0, 3.0, 2, 0, 180, 25},
        // A hold whose geometry was never built has no radius to divide by.
        {"no radius", 2.0, 0.0, 2, 270, 90, 295},
        {"no radius, left", 2.0, -1.0, 1, 90, 270, 65},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SteerHoldTurn(c.toCentre, c.radius, c.direction, c.heading, c.course), c.commanded) << c.label;
}

TEST(TurnAnticipation, ByTheTurnAndTheKindOfWaypoint) {
    auto waypoint = [](std::int32_t legType, double course) {
        FlightPlanWaypoint w;
        w.legType = legType;
        w.legCourse = course;
        // A 40 NM leg is much longer than the 6 NM turn at 300 kt, so the comparison of turn and
        // leg length plays no part except in the case that shortens the leg to 5 NM.
        w.legLength = 40.0f;
        return w;
    };
    FlightPlanWaypoint overfly = waypoint(LegWaypoint, 90.0);
    overfly.overfly = 1;
    FlightPlanWaypoint computed = waypoint(LegComputedPoint, 90.0);
    computed.overfly = 1;
    FlightPlanWaypoint shortComputed = computed;
    shortComputed.legLength = 5.0f;
    FlightPlanWaypoint holdFix = waypoint(LegWaypoint, 90.0);
    holdFix.holdFix = 1;
    // The inbound course differs from the leg course of 90 on purpose: from heading 100 the turn
    // is 20 degrees onto the inbound course but only 10 onto the leg, so the result shows which of
    // them was used.
    holdFix.inboundCourse = 80;
    FlightPlanWaypoint holdLeg = waypoint(LegHold, 90.0);
    holdLeg.category = 2;
    FlightPlanWaypoint holdClose = waypoint(LegHold, 90.0);
    // Category alone separates the two LegHold cases: 2 gives the short fixed distance of 0.3 NM,
    // while 16 is treated like an ordinary waypoint and gets the full 6 NM.
    holdClose.category = 16;
    const struct {
        const char* label;
        FlightPlanWaypoint w;
        double groundSpeed, heading, anticipation;
    } cases[] = {
        {"300 kt, a 90-degree turn", waypoint(LegWaypoint, 90.0), 300.0, 0.0, 6.0},
        {"a small turn: at least 0.5", waypoint(LegWaypoint, 95.0), 200.0, 90.0, 0.5},
        {"across north", waypoint(LegWaypoint, 350.0), 300.0, 80.0, 6.0},
        {"overfly", overfly, 300.0, 0.0, 0.2},
        {"a computed point is flown over", computed, 300.0, 0.0, 0.2},
        {"unless the turn is longer than its leg", shortComputed, 300.0, 0.0, 6.0},
        {"hold fix: by the turn onto the inbound course", holdFix, 300.0, 100.0, 1.2},
        {"hold leg", holdLeg, 300.0, 0.0, 0.3},
        {"the hold's closing fix turns as any waypoint", holdClose, 300.0, 0.0, 6.0},
        {"final approach course fix: half", waypoint(LegFinalApproachFix, 90.0), 300.0, 0.0, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TurnAnticipation(c.w, c.groundSpeed, c.heading, c.w.legCourse), c.anticipation, 0.001) << c.label;
}

// A plain mean of 179 and -179 would be 0, on the far side of the earth. Taken the short way, -178
// counts as 182, and (182 + 176) / 2 = 179.
TEST(Midpoint, TakesTheShortWayAcrossTheAntimeridian) {
    const struct {
        GeoPosition a, b, centre;
    } cases[] = {
        {{50.0, 8.0}, {52.0, 10.0}, {51.0, 9.0}},
        {{10.0, 179.0}, {12.0, -179.0}, {11.0, -180.0}},
        {{10.0, -178.0}, {12.0, 176.0}, {11.0, 179.0}},
    };
    for (const auto& c : cases) {
        const GeoPosition m = Midpoint(c.a, c.b);
        EXPECT_NEAR(m.latitude, c.centre.latitude, 1e-9);
        EXPECT_NEAR(m.longitude, c.centre.longitude, 1e-9) << c.a.longitude << " " << c.b.longitude;
    }
}

// A point `nm` along a true course from another.
GeoPosition Along(const GeoPosition& from, double trueCourse, double nm) {
    GeoPosition to;
    // DestinationPoint is given radians with the sign of the course reversed. Without the minus, a
    // course of 90 would lead west and the scripted flights would run backwards.
    DestinationPoint(from, to, nm, -trueCourse * geodesy::kDegreesToRadians);
    return to;
}

constexpr GeoPosition kOrigin{49.0, 8.0};

// Starts each test in a state where guidance is active, so that a test has to change only the one
// condition it examines. The ground speed of 300 kt also fixes the turn distances that the tests
// rely on.
class GuidanceTest : public FmgcTest {
protected:
    void SetUp() override {
        FmgcTest::SetUp();
        // The position is valid without IRS, airborne in cruise, NAV engaged and managed.
        peers_.in.userExperience = 0;
        peers_.in.onGround = false;
        peers_.in.heightAboveGround = 20000.0;
        peers_.in.lateralMode = 5;
        peers_.in.lateralManaged = true;
        peers_.in.groundSpeed = 300.0;
        peers_.in.trueAirspeed = 300.0;
        peers_.in.heading = 90.0;
    }

    // Records eastward from the origin at the given NM, the last one the arrival airport, then END.
    // Names starting with '-' are discontinuities.
    FlightPlan& Plan(const std::vector<std::pair<std::wstring, double>>& records) {
        FlightPlan& plan = *fmgc_->GetActivePlan();
        plan.Reset();
        std::uint32_t i = 0;
        for (const auto& [name, nm] : records) {
            const GeoPosition p = Along(kOrigin, 90.0, nm);
            const double position[3] = {p.latitude, p.longitude, 0.0};
            const bool discontinuity = name[0] == L'-';
            const bool airport = i == 0 || i + 1 == records.size();
            // A discontinuity gets a zero position whatever distance the record names. The
            // temporary array lives until the end of this call expression, so its pointer is good
            // only for the duration of the call.
            plan.SetWaypoint(i, discontinuity ? L"F-PLN DISCONTINUITY" : name.c_str(), -1,
                             discontinuity ? std::array<double, 3>{}.data() : position,
                             discontinuity ? LegDiscontinuity : airport ? LegAirport : LegWaypoint, 0, L"");
            ++i;
        }
        const double none[3] = {};
        plan.SetWaypoint(i, L"END OF F-PLN", -1, none, LegEndOfPlan, 0, L"");
        // After the loop, i is the index of the END record, so the count is i + 1 and the arrival
        // airport just before it is i - 1.
        plan.SetWaypointCount(i + 1);
        plan.SetArrivalIndex(i - 1);
        plan.SetNextWaypointIndex(1);
        // Comes last because it works on the complete list of records. A test that wants a bent
        // leg overwrites legCourse after Plan has returned.
        plan.Recompute(0);
        return plan;
    }

    // The aircraft jumps to the point and a single frame of 1/18 s is run, however far it moved.
    // Positions, not elapsed time, drive the sequencing in these tests.
    void At(const GeoPosition& p, double heading = 90.0) {
        peers_.in.latitude = p.latitude;
        peers_.in.longitude = p.longitude;
        peers_.in.heading = heading;
        Frame();
    }

    std::wstring NextName() { return fmgc_->GetActivePlan()->GetNextWaypoint()->name; }

    std::vector<int> HeadingsSent() const {
        std::vector<int> sent;
        for (const auto& [id, value] : peers_.keyEvents)
            if (id == kEventSelectedHeading) sent.push_back(value);
        return sent;
    }
};

TEST_F(GuidanceTest, FliesTheLegsAndSequencesEachWaypointInOrder) {
    Plan({{L"ORIG", 0.0}, {L"WPT1", 30.0}, {L"WPT2", 60.0}, {L"WPT3", 90.0}, {L"DEST", 120.0}});
    peers_.in.driftAngle = 5.0;
    peers_.in.magneticVariation = 2.0;
    // 2 NM right (south) of the first leg, 10 NM before WPT1.
    At(Along(Along(kOrigin, 90.0, 20.0), 180.0, 2.0));
    EXPECT_EQ(NextName(), L"WPT1");
    EXPECT_NEAR(fmgc_->GetCrossTrackError(), -2.0, 0.1);
    // 10 NM along the leg and 2 NM beside it: the square root of 104 is 10.2.
    EXPECT_NEAR(fmgc_->GetNextWaypointDistance(), 10.2, 0.1);
    // Intercept 30 degrees left of the leg, less the drift and the variation.
    EXPECT_NEAR(fmgc_->GetCommandedHeading(), 90 - 30 - 5 - 2, 1);
    // An assertion that ends the test is needed here, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(HeadingsSent().empty());
    EXPECT_EQ(HeadingsSent().back(), fmgc_->GetCommandedHeading()) << "sent while NAV is managed";

    peers_.in.driftAngle = 0.0;
    peers_.in.magneticVariation = 0.0;
    std::vector<std::wstring> sequenced;
    double handedBackAt = 0.0;
    // Steps of 0.2 NM carry the aircraft past DEST at 120 NM. A waypoint is noted when the next
    // name changes during the frame, and the first position with a selected heading is kept, with
    // 0.0 meaning none so far.
    for (double nm = 21.0; nm < 125.0; nm += 0.2) {
        const std::wstring before = NextName();
        At(Along(kOrigin, 90.0, nm));
        if (NextName() != before) sequenced.push_back(before);
        if (handedBackAt == 0.0 && !peers_.headingsSelected.empty()) handedBackAt = nm;
    }
    EXPECT_EQ(sequenced, (std::vector<std::wstring>{L"WPT1", L"WPT2", L"WPT3"}));
    // One request for each of the three sequenced waypoints, and none for DEST, which stays the
    // next one.
    EXPECT_EQ(peers_.arrivalTrackings, 3);
    // The last waypoint before the end is never sequenced past: NAV goes back to heading.
    EXPECT_EQ(NextName(), L"DEST");
    ASSERT_FALSE(peers_.headingsSelected.empty());
    EXPECT_DOUBLE_EQ(peers_.headingsSelected.back(), 90.0);
    // No leg follows DEST, so there is no turn to anticipate.
    EXPECT_NEAR(handedBackAt, 119.6, 0.1);
}

TEST_F(GuidanceTest, TurnsEarlierForALargerTurnAndOverfliesAMarkedWaypoint) {
    FlightPlan& plan = Plan({{L"ORIG", 0.0}, {L"WPT1", 30.0}, {L"WPT2", 60.0}, {L"DEST", 90.0}});
    // WPT1's leg turns 90 degrees: at 300 kt the turn starts 6 NM before it.
    plan.GetWaypoint(1)->legCourse = 180.0;
    // 6.1 NM before WPT1 is too early for the 6 NM turn; at 24.1 only 5.9 NM remain and the leg
    // changes.
    At(Along(kOrigin, 90.0, 23.9));
    EXPECT_EQ(NextName(), L"WPT1");
    At(Along(kOrigin, 90.0, 24.1));
    EXPECT_EQ(NextName(), L"WPT2");
    EXPECT_EQ(fmgc_->GetCommandedHeading(), 180) << "the frame of the sequencing commands the new leg's course";

    // An overflown waypoint is passed at 0.2 NM: with 0.25 NM to go it stays, with 0.15 NM it is
    // sequenced.
    plan.GetWaypoint(2)->overfly = 1;
    At(Along(kOrigin, 90.0, 59.75));
    EXPECT_EQ(NextName(), L"WPT2");
    At(Along(kOrigin, 90.0, 59.85));
    EXPECT_EQ(NextName(), L"DEST");
}

TEST_F(GuidanceTest, NothingIsSequencedOnTheGroundAndNothingComputedWithoutAPosition) {
    Plan({{L"ORIG", 0.0}, {L"WPT1", 30.0}, {L"DEST", 60.0}});
    peers_.in.onGround = true;
    // At 0.1 NM from WPT1 an airborne aircraft would already have moved on, so the ground flag
    // alone holds the sequence.
    At(Along(kOrigin, 90.0, 29.9));
    EXPECT_EQ(NextName(), L"WPT1");
    EXPECT_TRUE(HeadingsSent().empty()) << "no heading sent on the ground";

    peers_.in.onGround = false;
    peers_.in.userExperience = 1; // and no IRS aligned
    At(Along(kOrigin, 90.0, 29.95));
    EXPECT_EQ(NextName(), L"WPT1");
    // With user experience 1 the position needs an aligned IRS. Without one the commanded heading
    // is the "no value" mark -1, and no key event carries it out.
    EXPECT_EQ(fmgc_->GetCommandedHeading(), -1);
    EXPECT_TRUE(HeadingsSent().empty());
}

TEST_F(GuidanceTest, ADiscontinuityAheadHandsNavBackToHeadingOnTheLastLegsCourse) {
    FlightPlan& plan = Plan({{L"ORIG", 0.0}, {L"WPT1", 30.0}, {L"-", 0.0}, {L"WPT2", 60.0}, {L"DEST", 90.0}});
    // WPT1 is flown to: no leg after it, no turn anticipated.
    At(Along(kOrigin, 90.0, 29.0), 60.0);
    EXPECT_EQ(NextName(), L"WPT1");
    At(Along(kOrigin, 90.0, 29.6), 60.0);
    ASSERT_EQ(plan.GetNextWaypointIndex(), 2u);
    EXPECT_TRUE(peers_.headingsSelected.empty()) << "until the next frame";
    // The heading of 95 differs from the leg course, so the selected value shows that the course
    // of the leg was handed over and not the present heading.
    At(Along(kOrigin, 90.0, 32.0), 95.0);
    ASSERT_EQ(peers_.headingsSelected.size(), 1u);
    // A leg's course is stored in the record where the leg starts, so the course flown to WPT1 is
    // found in record 0.
    EXPECT_NEAR(peers_.headingsSelected[0], plan.GetWaypoint(0)->legCourse, 1e-9);
    EXPECT_NEAR(peers_.headingsSelected[0], 90.0, 0.5);

    // Outside the NAV mode there is nothing to hand back, so the count stays at one although the
    // discontinuity is still next.
    peers_.in.lateralMode = 3; // heading mode now
    At(Along(kOrigin, 90.0, 33.0), 95.0);
    EXPECT_EQ(peers_.headingsSelected.size(), 1u);
}

TEST_F(GuidanceTest, AHoldIsFlownLapAfterLapUntilItsExitIsAsked) {
    FlightPlan& plan = Plan({{L"ORIG", 0.0}, {L"HFIX", 30.0}, {L"WPT2", 60.0}, {L"DEST", 90.0}});
    FlightPlanWaypoint& fix = *plan.GetWaypoint(1);
    // The hold's course, turn direction, length and speed are set on the fix before InsertHold,
    // which builds the pattern from it.
    fix.holdFix = 1;
    fix.inboundCourse = 90;
    fix.turnDirection = 2;
    fix.holdDistance = 5.0f;
    fix.speed = 230;
    fix.speedConstraint = 1;
    plan.InsertHold(1);
    // The pattern occupies records 2 to 5: the first turn, the outbound leg, the second turn and
    // the inbound leg back to the fix. WPT2 moves behind them.
    ASSERT_EQ(plan.GetWaypoint(5)->category, 16);
    peers_.in.trueAirspeed = 230.0;
    peers_.in.groundSpeed = 230.0;
    const GeoPosition hfix{fix.latitude, fix.longitude};

    for (int lap = 1; lap <= 3; ++lap) {
        SCOPED_TRACE(lap);
        At(Along(hfix, 270.0, 0.1));
        ASSERT_EQ(plan.GetNextWaypointIndex(), 2u) << "the fix, then the turn to abeam";
        // The pilot asks to leave while the pattern is flown.
        if (lap == 3) fmgc_->ToggleHoldExit();
        // Halfway round the first turn, then rolled out on the outbound course.
        At(Along(hfix, 180.0, 3.0), 180.0);
        EXPECT_EQ(plan.GetNextWaypointIndex(), 2u);
        EXPECT_EQ(fmgc_->IsInHold(), 1);
        EXPECT_NE(fmgc_->GetCommandedHeading(), -1);
        // Heading 265 is close enough to the outbound course of 270 to end the turn. In the frame
        // before, at heading 180, the same record was still next.
        At(Along(hfix, 180.0, 6.0), 265.0);
        ASSERT_EQ(plan.GetNextWaypointIndex(), 3u) << "outbound";
        const FlightPlanWaypoint& outboundEnd = *plan.GetWaypoint(3);
        // The outbound leg is flown west, so a point 0.2 NM east of its end is just short of it.
        At(Along({outboundEnd.latitude, outboundEnd.longitude}, 90.0, 0.2), 270.0);
        ASSERT_EQ(plan.GetNextWaypointIndex(), 4u) << "the second turn";
        At(Along(hfix, 270.0, 5.0), 85.0);
        ASSERT_EQ(plan.GetNextWaypointIndex(), 5u) << "inbound";
        // The request made in the first turn of lap 3 stays pending while the rest of the pattern
        // is flown; it does not cut the lap short.
        EXPECT_EQ(fmgc_->IsHoldExitRequested(), lap == 3 ? 1 : 0);
        // Close to the fix again the inbound leg ends. On the first two laps the next lap finds
        // the first turn as its next record; with the exit requested, the plan goes on to WPT2.
        At(Along(hfix, 270.0, 0.3));
    }
    EXPECT_EQ(NextName(), L"WPT2") << "out of the hold after the third lap";
    At(Along(hfix, 90.0, 1.0));
    EXPECT_EQ(fmgc_->IsInHold(), 0);
    EXPECT_EQ(fmgc_->IsHoldExitRequested(), 0) << "the request ends with the hold";
}

TEST_F(GuidanceTest, AutoPauseOnceWithinTwentyMilesOfTheTopOfDescentAndAgainOnlyAfterALanding) {
    FlightPlan& plan = Plan({{L"ORIG", 0.0}, {L"WPT1", 30.0}, {L"WPT2", 90.0}, {L"DEST", 120.0}});
    // A copy of WPT1 is turned into the top of descent and inserted ahead of WPT2. The plan is
    // recomputed before the new record is made the next waypoint.
    FlightPlanWaypoint topOfDescent = *plan.GetWaypoint(1);
    std::wcscpy(topOfDescent.name, L"(T/D)");
    topOfDescent.legType = LegPseudoWaypoint;
    topOfDescent.category = PseudoTopOfDescent;
    const GeoPosition td = Along(kOrigin, 90.0, 60.0);
    topOfDescent.latitude = td.latitude;
    topOfDescent.longitude = td.longitude;
    plan.InsertWaypoint(2, &topOfDescent);
    plan.Recompute(0);
    plan.SetNextWaypointIndex(2);
    // Counts all pause events since the start of the test, so the expected numbers are running
    // totals. Each event must also carry the value 0.
    auto pauses = [this] {
        int n = 0;
        for (const auto& [id, value] : peers_.keyEvents)
            if (id == kEventPause) {
                EXPECT_EQ(value, 0);
                ++n;
            }
        return n;
    };

    fmgc_->SetAutoPause(1);
    At(Along(kOrigin, 90.0, 39.0));
    EXPECT_EQ(pauses(), 0) << "21 NM to go";
    // 19 NM remain to the top of descent at 60 NM, inside the 20 NM limit.
    At(Along(kOrigin, 90.0, 41.0));
    EXPECT_EQ(pauses(), 1);
    At(Along(kOrigin, 90.0, 45.0));
    EXPECT_EQ(pauses(), 1) << "once per flight";

    // A frame on the ground arms the pause again. The count then rises by just one, although the
    // aircraft is well within 20 NM in both of these frames.
    peers_.in.onGround = true;
    At(Along(kOrigin, 90.0, 45.0));
    peers_.in.onGround = false;
    At(Along(kOrigin, 90.0, 46.0));
    EXPECT_EQ(pauses(), 2) << "the next flight pauses again";

    // The same landing and take-off is repeated with the preference off, so the pause is armed as
    // before and only the preference can hold it back.
    fmgc_->SetAutoPause(0);
    peers_.in.onGround = true;
    At(Along(kOrigin, 90.0, 45.0));
    peers_.in.onGround = false;
    At(Along(kOrigin, 90.0, 46.0));
    EXPECT_EQ(pauses(), 2) << "not without the preference";
}

} // namespace
