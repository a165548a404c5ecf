// The vertical profile and the predictions along a plan: the top of climb and descent for a stated
// plan and weight, the overlap of a short plan, constraints that move them, speeds and Mach, time and
// fuel in either unit, the pseudo waypoints (also inside a hold), the next waypoint kept when they
// move, and the times re-anchored as waypoints are flown.
#include "core/Geodesy.h"
#include "tests/fmgc/FmgcTestSupport.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Plans start here and follow one great circle, so without a hold a record's distance from the
// departure equals the distance flown to it. Plan enters a route, a cruise level and weights,
// which computes the profile, and the tests read the result from the shared active plan and from
// fmgc_. After editing a constraint a test calls Recompute; a cruise level set through fmgc_
// recomputes by itself.
constexpr GeoPosition kDeparture{49.0, 8.0};
constexpr double kEmptyWeightKg = 177000.0;
constexpr double kZfwKg = 250000.0;
constexpr double kBlockKg = 80000.0;
// What is left after 200 kg of taxi fuel: 250000 + 80000 - 200 = 329800 kg. The extra-fuel check
// and the fuel expected at the departure subtract the same 200, so the three must change together.
constexpr double kTowKg = kZfwKg + kBlockKg - 200.0;

// A great circle that leaves due east at 49 degrees north drifts south, so the latitude of the
// result falls slowly with nm. That lets a latitude comparison tell whether a point lies on the
// route. p has no value until DestinationPoint fills it.
GeoPosition East(double nm) {
    GeoPosition p;
    DestinationPoint(kDeparture, p, nm, -90.0 * geodesy::kDegreesToRadians);
    return p;
}

class ProfileTest : public FmgcTest {
protected:
    void SetUp() override {
        FmgcTest::SetUp();
        // At the departure, the position valid without IRS.
        peers_.in.userExperience = 0;
        peers_.in.latitude = kDeparture.latitude;
        peers_.in.longitude = kDeparture.longitude;
        // Total, fuel and zero fuel weight have to agree: 250000 + 80000 = 330000 kg, still with
        // the taxi fuel on board.
        peers_.in.totalWeightKg = kZfwKg + kBlockKg;
        peers_.in.totalFuelKg = kBlockKg;
        peers_.in.zeroFuelWeightKg = kZfwKg;
        peers_.in.perf.totalWeightKg = kZfwKg + kBlockKg;
        peers_.in.perf.emptyWeightKg = kEmptyWeightKg;
        peers_.in.perf.engineCount = 4;
        // The inputs are set before the frame so that it already works with them. Tests that move
        // the aircraft or the clock do the same: change peers_.in, then run Frame again.
        Frame();
        // Cost index 50, as the first frame with an MCDU computes them.
        if (WithEconSpeeds()) fmgc_->UpdateEconSpeeds();
    }
    // Virtual so that a derived fixture can leave the speeds out. SetUp may rely on the override,
    // because the test object is fully constructed by then; a call from the constructor would
    // still reach this version.
    virtual bool WithEconSpeeds() const { return true; }

    // DEP, `legs` - 1 waypoints W01.. every `legNm` east, ARR, END; the cruise level and the INIT B
    // weights entered, which computes the profile.
    FlightPlan& Plan(int legs, double legNm, int cruise) {
        // The active plan is rebuilt in place, so a second call in one test overwrites what an
        // earlier returned reference shows. Plan(10, 40.0, 35000) puts DEP at index 0, W01 to W09
        // behind it, ARR at index 10 and 400 NM, and the end record at 11. These indices hold only
        // until the profile inserts its own records.
        FlightPlan& plan = *fmgc_->GetActivePlan();
        plan.Reset();
        for (int i = 0; i <= legs; ++i) {
            const GeoPosition p = East(i * legNm);
            const double position[3] = {p.latitude, p.longitude, 0.0};
            wchar_t name[20];
            std::swprintf(name, 20, i == 0 ? L"DEP" : i == legs ? L"ARR" : L"W%02d", i);
            plan.SetWaypoint(std::uint32_t(i), name, -1, position, i == 0 || i == legs ? LegAirport : LegWaypoint, 0,
                             L"");
        }
        const double none[3] = {};
        plan.SetWaypoint(std::uint32_t(legs + 1), L"END OF F-PLN", -1, none, LegEndOfPlan, 0, L"");
        // Departure, the legs' end points and the end record: legs + 2 records in all, 12 for ten
        // legs. The arrival stays at index legs, one before the end record.
        plan.SetWaypointCount(std::uint32_t(legs + 2));
        plan.SetArrivalIndex(std::uint32_t(legs));
        plan.SetNextWaypointIndex(1);
        plan.Recompute(0);
        fmgc_->SetCruiseAltitude(cruise);
        // The setters take the display unit, so the kilograms are divided by the unit factor. The
        // same flight is thus entered whether kilograms or pounds are selected.
        fmgc_->SetZeroFuelWeight(kZfwKg / fmgc_->GetUnitFactor());
        fmgc_->SetBlockFuel(kBlockKg / fmgc_->GetUnitFactor());
        return plan;
    }

    FlightPlan& Active() { return *fmgc_->GetActivePlan(); }

    const FlightPlanWaypoint* Find(const wchar_t* name, int nth = 0) {
        // nth counts the matches from 0 and goes down only when the name fits, so Find(L"(LIM)",
        // 1) gives the descent's limit point. The pointer leads into the plan's own record: a
        // later computation may change it or put another record in its place, so values needed for
        // comparison are copied first.
        FlightPlan& plan = Active();
        for (std::uint32_t i = 0; i < plan.GetCount(); ++i)
            if (std::wcscmp(plan.GetWaypoint(i)->name, name) == 0 && nth-- == 0) return plan.GetWaypoint(i);
        return nullptr;
    }

    // Records of type LegComputedPoint are left out, so the expected lists hold only the entered
    // waypoints, the pseudo waypoints and the end record.
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (std::uint32_t i = 0; i < Active().GetCount(); ++i)
            if (Active().GetWaypoint(i)->legType != LegComputedPoint) names.emplace_back(Active().GetWaypoint(i)->name);
        return names;
    }

    PerformanceTables Tables() const { return fmgc_->GetPerformanceTables(); }
};

// 400 NM at FL350 with 329.8 t at take-off: the climb takes 181.7 NM; 322.3 t at the top of descent
// descend in 104.4 NM, so the descent starts at 295.6 NM.
TEST_F(ProfileTest, TopOfClimbAndDescentForAStatedPlanAndWeight) {
    const FlightPlan& plan = Plan(10, 40.0, 35000);
    EXPECT_DOUBLE_EQ(fmgc_->GetTakeoffWeightKg(), kTowKg);
    EXPECT_NEAR(plan.GetClimbDistance(), 181.7, 0.05);
    EXPECT_NEAR(plan.GetTopOfClimbDistance(), 181.7, 0.05);
    EXPECT_NEAR(fmgc_->GetEstimatedGwAtTd(), 322251, 1);
    EXPECT_NEAR(plan.GetDescentDistance(), 104.4, 0.05);
    EXPECT_NEAR(plan.GetTopOfDescentDistance(), 295.6, 0.05);
    EXPECT_EQ(plan.HasNoTopOfClimbDescent(), 0);
    EXPECT_EQ(plan.GetProfileAltitude(), 35000);

    EXPECT_NEAR(fmgc_->GetTripFuel(), plan.GetClimbFuel() + plan.GetCruiseFuel() + plan.GetDescentFuel(), 0.5);
    EXPECT_NEAR(fmgc_->GetTripFuel(), 7309.2, 0.5);
    EXPECT_EQ(fmgc_->GetTripTime(), 57);
    EXPECT_NEAR(fmgc_->GetLandingWeight(), fmgc_->GetEstimatedGwAtTd() - plan.GetDescentFuel(), 0.5);
    EXPECT_NEAR(fmgc_->GetRouteReserveFuel(), fmgc_->GetTripFuel() * 0.05, 0.01);
    // Extra fuel is the block fuel less trip, reserve and taxi: with a trip of 7309.2 kg the
    // reserve is 365.5 kg, which leaves about 72125 kg.
    EXPECT_NEAR(fmgc_->GetExtraFuel(), kBlockKg - (fmgc_->GetRouteReserveFuel() + fmgc_->GetTripFuel() + 200.0), 0.5);

    // The order follows from the distances: (T/C) at 181.7 NM falls between W04 at 160 and W05 at
    // 200, (T/D) at 295.6 between W07 at 280 and W08 at 320, and the second (LIM) at 356.1 just
    // before W09 at 360.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"DEP", L"(LIM)", L"W01", L"W02", L"W03", L"W04", L"(T/C)", L"W05",
                                                  L"W06", L"W07", L"(T/D)", L"W08", L"(LIM)", L"W09", L"(DECEL)",
                                                  L"ARR", L"END OF F-PLN"}));
    const struct {
        const wchar_t* name;
        int nth;
        std::int32_t kind, altitude, speed;
        double distance;
    } pseudo[] = {
        {L"(LIM)", 0, PseudoLimit, 10000, 250, 26.2},       {L"(T/C)", 0, PseudoTopOfClimb, 35000, -1, 181.7},
        {L"(T/D)", 0, PseudoTopOfDescent, 35000, -1, 295.6}, {L"(LIM)", 1, PseudoLimit, 12000, 250, 356.1},
        {L"(DECEL)", 0, PseudoDecelerate, 8000, 250, 366.1},
    };
    for (const auto& p : pseudo) {
        const FlightPlanWaypoint* w = Find(p.name, p.nth);
        // Stops the test here when the point is missing, since the lines below read through the
        // pointer.
        ASSERT_NE(w, nullptr) << p.altitude;
        EXPECT_EQ(w->legType, LegPseudoWaypoint);
        EXPECT_EQ(w->category, p.kind);
        EXPECT_EQ(w->predictedAltitude, p.altitude);
        // A speed of -1 in the table means that the speed of this point is not checked.
        if (p.speed > 0) EXPECT_EQ(w->speed, p.speed) << "the limit speed";
        EXPECT_NEAR(w->cumulativeDistance, p.distance, 0.05);
        // On the leg, at its distance from the departure.
        float d = 0.0f, bearing = 0.0f;
        GreatCircleDistanceBearing(kDeparture, {w->latitude, w->longitude}, d, bearing);
        EXPECT_NEAR(d, p.distance, 0.05);
        // The distance alone would accept a point anywhere on a circle around the departure. The
        // latitude ties it to the route, with 1e-4 degrees being about 0.006 NM.
        EXPECT_NEAR(East(p.distance).latitude, w->latitude, 1e-4);
    }

    // Computed again, nothing moves and nothing is added.
    const std::vector<std::wstring> names = Names();
    const int arrivalTime = Find(L"ARR")->predictedTime;
    fmgc_->ComputeVerticalProfile();
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Find(L"ARR")->predictedTime, arrivalTime);
}

// 160 NM at FL350: the climb alone would take 181.7 NM; the paths meet at 19537 ft, 101.4 NM out.
TEST_F(ProfileTest, AShortPlanPeaksBelowTheCruiseLevelWithoutTopOfClimbOrDescent) {
    const FlightPlan& plan = Plan(4, 40.0, 35000);
    // The descent needs the remaining 160 - 101.4 = 58.6 NM, so climb and descent share one peak.
    // GetTopOfClimbDistance then gives the place of that peak, although no (T/C) record is
    // inserted.
    EXPECT_EQ(plan.HasNoTopOfClimbDescent(), 1);
    EXPECT_EQ(plan.GetProfileAltitude(), 19537);
    EXPECT_NEAR(plan.GetTopOfClimbDistance(), 101.4, 0.05);
    EXPECT_EQ(Find(L"(T/C)"), nullptr);
    EXPECT_EQ(Find(L"(T/D)"), nullptr);
    for (std::uint32_t i = 1; i < plan.GetArrivalIndex(); ++i) {
        EXPECT_LE(plan.GetWaypoint(i)->predictedAltitude, plan.GetProfileAltitude()) << i;
        EXPECT_NE(plan.GetWaypoint(i)->segment, 1) << "no cruise";
    }
}

TEST_F(ProfileTest, AnAtOrBelowConstraintInTheClimbLevelsOffAndMovesTheTopOfClimbLater) {
    FlightPlan& plan = Plan(10, 40.0, 35000);
    const FlightPlanWaypoint& w02 = *Find(L"W02");
    // Copied before the constraint is set, because Recompute writes the new predictions into the
    // same records.
    const int unconstrained = w02.predictedAltitude;
    const int w03Unconstrained = Find(L"W03")->predictedAltitude;
    const float topOfClimb = plan.GetTopOfClimbDistance();
    // The constraint only has an effect if the free climb is above it at W02; otherwise the checks
    // below would compare two equal profiles.
    ASSERT_GT(unconstrained, 15000);

    // Find returns a pointer to const, but the record belongs to a plan that is not const, so it
    // may be written through the cast.
    FlightPlanWaypoint& constrained = *const_cast<FlightPlanWaypoint*>(&w02);
    constrained.altitudeConstraintType = 2;
    constrained.altitudeConstraint = 15000;
    plan.Recompute(1);
    EXPECT_EQ(Find(L"W02")->predictedAltitude, 15000);
    EXPECT_LT(Find(L"W03")->predictedAltitude, w03Unconstrained) << "the climb goes on from 15000";
    const PerformanceTables t = Tables();
    const int tow = int(kTowKg);
    // At W02 the climb now goes on from 15000 ft and not from the free altitude. The distance the
    // table gives for climbing between these two altitudes has to be flown after W02 as well, and
    // the top of climb moves out by just that much.
    EXPECT_NEAR(plan.GetTopOfClimbDistance() - topOfClimb,
                t.GetClimbDistance(unconstrained, tow) - t.GetClimbDistance(15000, tow), 0.1);
    EXPECT_NEAR(Find(L"(T/C)")->cumulativeDistance, plan.GetTopOfClimbDistance(), 0.05);
    EXPECT_EQ(plan.GetClimbLevelOffExtra(), 0.0f) << "levelled above the speed-limit altitude";

    // At or above: the miss below it.
    constrained = *Find(L"W02");
    FlightPlanWaypoint& w01 = *const_cast<FlightPlanWaypoint*>(Find(L"W01"));
    w01.altitudeConstraintType = 1;
    w01.altitudeConstraint = 14000;
    plan.Recompute(1);
    // The miss is signed, predicted minus required: passing W01 at 12000 ft with 14000 ft required
    // would give -2000.
    EXPECT_EQ(Find(L"W01")->constraintMiss, Find(L"W01")->predictedAltitude - 14000);
    EXPECT_LT(Find(L"W01")->constraintMiss, 0);
}

TEST_F(ProfileTest, SpeedsBelowTheLimitAltitudeMachInTheHighCruiseAndConstraintsKept) {
    const struct {
        const char* label;
        int cruise;
        std::int32_t cruiseSpeed;
        float cruiseMach;
    } cases[] = {
        {"FL090, below the 10000-ft limit: the climb limit speed", 9000, 250, -1.0f},
        {"FL250: the ECON speed", 25000, 300, -1.0f},
        {"FL350: the ECON Mach", 35000, -1, 0.841f},
    };
    for (const auto& c : cases) {
        const FlightPlan& plan = Plan(10, 40.0, c.cruise);
        // Counts the records really checked, so that a plan without a cruise segment fails instead
        // of passing with an empty loop.
        int cruising = 0;
        for (std::uint32_t i = 1; i < plan.GetArrivalIndex(); ++i) {
            const FlightPlanWaypoint& w = *plan.GetWaypoint(i);
            // Segment 1 is the cruise. Pseudo waypoints are skipped, as they carry values of their
            // own.
            if (w.segment != 1 || w.legType == LegPseudoWaypoint) continue;
            ++cruising;
            EXPECT_EQ(w.speed, c.cruiseSpeed) << c.label << " " << i;
            EXPECT_NEAR(w.predictedMach, c.cruiseMach, 0.001) << c.label << " " << i;
            EXPECT_EQ(w.predictedAltitude, c.cruise) << c.label;
        }
        EXPECT_GT(cruising, 0) << c.label;
        EXPECT_EQ(Find(L"(LIM)") != nullptr, c.cruise > 10000) << c.label;
    }

    // The loop leaves the plan of its last case, FL350, in place. W05 at 200 NM and W06 at 240 NM
    // both lie in that Mach cruise, between 181.7 and 295.6 NM, so the speed of an unconstrained
    // record there is -1.
    FlightPlan& plan = Active();
    FlightPlanWaypoint& w06 = *const_cast<FlightPlanWaypoint*>(Find(L"W06"));
    w06.speed = 280;
    w06.speedConstraint = 1;
    plan.Recompute(1);
    EXPECT_EQ(Find(L"W06")->speed, 280) << "a speed constraint is never overwritten";
    EXPECT_EQ(Find(L"W05")->speed, -1);
}

TEST_F(ProfileTest, TimesGrowAndFuelBurnsInTheDisplayUnit) {
    const FlightPlan& plan = Plan(10, 40.0, 35000);
    // Copied out because the second Plan call below rewrites the plan that the reference still
    // names.
    std::vector<float> fuelKg;
    for (std::uint32_t i = 0; i <= plan.GetArrivalIndex(); ++i) fuelKg.push_back(plan.GetWaypoint(i)->predictedFuel);
    EXPECT_FLOAT_EQ(fuelKg.front(), float(kBlockKg - 200.0)) << "BLOCK less TAXI";
    EXPECT_NEAR(Find(L"ARR")->predictedFuel, 72739.0, 0.5);
    EXPECT_EQ(Find(L"ARR")->predictedTime, 3615);
    for (std::uint32_t i = 1; i <= plan.GetArrivalIndex(); ++i) {
        EXPECT_GE(plan.GetWaypoint(i)->predictedTime, plan.GetWaypoint(i - 1)->predictedTime) << i;
        // The fuel may rise by up to one unit from one record to the next without failing the
        // test.
        EXPECT_LE(plan.GetWaypoint(i)->predictedFuel, plan.GetWaypoint(i - 1)->predictedFuel + 1.0f) << i;
    }

    // The same flight entered in pounds: the same kilograms, shown in pounds.
    fmgc_->SetUnitSystem(0);
    Plan(10, 40.0, 35000);
    EXPECT_NEAR(fmgc_->GetTakeoffWeightKg(), kTowKg, 0.01);
    // The two runs are compared index by index, which needs the same number of records up to the
    // arrival in both.
    ASSERT_EQ(plan.GetArrivalIndex() + 1, fuelKg.size());
    for (std::uint32_t i = 0; i <= plan.GetArrivalIndex(); ++i)
        EXPECT_NEAR(plan.GetWaypoint(i)->predictedFuel * 0.4536, fuelKg[i], 2.0) << i;
}

TEST_F(ProfileTest, InsideAHoldThePseudoWaypointWaitsAtTheEndOfThePattern) {
    FlightPlan& plan = Plan(10, 40.0, 35000);
    // W04 is searched by name since (LIM) stands before it and shifts its index. The scan has no
    // end check and relies on Plan having entered the name.
    std::uint32_t fix = 0;
    while (std::wcscmp(plan.GetWaypoint(fix)->name, L"W04") != 0) ++fix;
    FlightPlanWaypoint& w04 = *plan.GetWaypoint(fix);
    w04.holdFix = 1;
    w04.inboundCourse = 90;
    w04.turnDirection = 2;
    w04.holdDistance = 10.0f;
    w04.speed = 230;
    w04.speedConstraint = 1;
    plan.InsertHold(fix);
    // The pattern after W04 runs 160 to 192 NM; the climb ends 181.7 NM out, in its outbound turn.
    std::uint32_t topOfClimb = 0;
    while (plan.GetWaypoint(topOfClimb)->category != PseudoTopOfClimb) ++topOfClimb;
    ASSERT_EQ(plan.GetWaypoint(topOfClimb - 1)->legType, LegHold);
    EXPECT_EQ(plan.GetWaypoint(topOfClimb - 1)->category, 16) << "after the pattern's closing record";
    // A point that falls inside the pattern takes the position of the fix, where the pattern ends,
    // and not one part of the way round. w04 still names the fix, because the hold's records go in
    // behind it.
    EXPECT_EQ(plan.GetWaypoint(topOfClimb)->latitude, w04.latitude);
    EXPECT_EQ(plan.GetWaypoint(topOfClimb)->longitude, w04.longitude);
    // Only the position is taken over from the fix, not its hold marker.
    EXPECT_EQ(plan.GetWaypoint(topOfClimb)->holdFix, 0);
    EXPECT_STREQ(plan.GetWaypoint(topOfClimb + 1)->name, L"W05");
}

TEST_F(ProfileTest, TheAircraftKeepsItsNextWaypointWhenThePseudoWaypointsMove) {
    FlightPlan& plan = Plan(10, 40.0, 35000);
    // Between W05 and W06, past (LIM) and (T/C).
    peers_.in.latitude = East(220.0).latitude;
    peers_.in.longitude = East(220.0).longitude;
    Frame();
    std::uint32_t next = 0;
    while (std::wcscmp(plan.GetWaypoint(next)->name, L"W06") != 0) ++next;
    // The plan keeps its next waypoint as an index, so adding or removing records behind the
    // aircraft has to shift that index for the name to stay the same.
    plan.SetNextWaypointIndex(next);
    fmgc_->SetCruiseAltitude(9000); // no (LIM) in the climb: one pseudo waypoint fewer behind
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"W06");
    fmgc_->SetCruiseAltitude(35000);
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"W06");

    // Flying to (T/D), 5.6 NM ahead: a lower cruise level moves it later, still ahead.
    peers_.in.latitude = East(290.0).latitude;
    peers_.in.longitude = East(290.0).longitude;
    Frame();
    while (plan.GetWaypoint(next)->category != PseudoTopOfDescent) ++next;
    // The search went on from W06, which works because (T/D) comes after it.
    plan.SetNextWaypointIndex(next);
    fmgc_->SetCruiseAltitude(33000);
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"(T/D)");
    // A higher one moves it behind the aircraft: W08 is next.
    fmgc_->SetCruiseAltitude(39000);
    // A descent from a higher level takes more distance and so starts earlier. With the aircraft
    // at 290 NM, a start before that can no longer be the next waypoint, and W08 at 320 NM
    // follows.
    EXPECT_LT(plan.GetTopOfDescentDistance(), 290.0f);
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"W08");

    // A point 1000 NM out has no leg to go on in a plan of 400 NM, so no record is inserted and
    // kNoIndex comes back.
    EXPECT_EQ(plan.InsertPseudoWaypoint(10000, 1000.0f, PseudoLimit, L"(LIM)"), FlightPlan::kNoIndex)
        << "beyond the plan";
}

TEST_F(ProfileTest, FlyingAWaypointReAnchorsTheTimesOnTheTimeSinceTakeOff) {
    FlightPlan& plan = Plan(10, 40.0, 35000);
    std::uint32_t w05 = 0;
    while (std::wcscmp(plan.GetWaypoint(w05)->name, L"W05") != 0) ++w05;
    plan.SetNextWaypointIndex(w05);
    // The shift applied to W05 must reach the next record unchanged. If W05 were predicted at 2000
    // s and the next at 2300 s, 1800 s flown would give 1800 and 2100.
    const int before[2] = {plan.GetWaypoint(w05)->predictedTime, plan.GetWaypoint(w05 + 1)->predictedTime};
    const struct {
        const char* label;
        int takeoff, hour, minute, flown;
    } cases[] = {
        {"30 minutes after a noon take-off", 12 * 3600, 12, 30, 1800},
        {"across midnight", 23 * 3600 + 50 * 60, 0, 20, 1800},
    };
    for (const auto& c : cases) {
        fmgc_->SetTakeoffTime(c.takeoff);
        peers_.in.utcHour = c.hour;
        peers_.in.utcMinute = c.minute;
        Frame();
        // The time flown is the clock less the take-off time, both within one day. Across midnight
        // that is 1200 - 85800 = -84600 s, and adding the 86400 s of a day gives 1800.
        plan.ShiftTimes();
        EXPECT_EQ(plan.GetWaypoint(w05)->predictedTime, c.flown) << c.label;
        EXPECT_EQ(plan.GetWaypoint(w05 + 1)->predictedTime, before[1] - (before[0] - c.flown)) << c.label;
        EXPECT_LT(plan.GetWaypoint(w05 - 1)->predictedTime, before[0]) << "records behind keep theirs";
    }
    fmgc_->SetTakeoffTime(-1);
    const int held = plan.GetWaypoint(w05)->predictedTime;
    plan.ShiftTimes();
    EXPECT_EQ(plan.GetWaypoint(w05)->predictedTime, held) << "no take-off, nothing to anchor on";
}

TEST_F(ProfileTest, WithoutARouteToTheDestinationOnlyTheSummariesAreComputed) {
    FlightPlan& plan = Plan(10, 40.0, 35000);
    const double trip = fmgc_->GetTripFuel();
    const int arrivalTime = Find(L"ARR")->predictedTime;
    std::uint32_t w04 = 0;
    while (std::wcscmp(plan.GetWaypoint(w04)->name, L"W04") != 0) ++w04;
    FlightPlanWaypoint discontinuity;
    // Init comes before the name and type are set, so that the other fields do not hold leftover
    // values.
    FlightPlanWaypoint::Init(&discontinuity);
    std::wcscpy(discontinuity.name, L"F-PLN DISCONTINUITY");
    discontinuity.legType = LegDiscontinuity;
    plan.InsertWaypoint(w04, &discontinuity);
    plan.Recompute(1);
    EXPECT_LT(fmgc_->GetTripFuel(), trip) << "the summaries follow the shorter plan";
    EXPECT_EQ(Find(L"ARR")->predictedTime, arrivalTime) << "the waypoints keep their last predictions";
}

TEST_F(ProfileTest, NoProfileWithoutACruiseLevelOrWeightsAndTheShownTemporaryPlanGetsIt) {
    // A cruise level of 0 counts as none entered. The summaries then read -1 and the predicted
    // altitudes stay at kNoConstraint.
    Plan(10, 40.0, 0);
    EXPECT_EQ(fmgc_->GetTripFuel(), -1.0);
    EXPECT_EQ(fmgc_->GetEstimatedGwAtTd(), -1);
    EXPECT_EQ(Find(L"W05")->predictedAltitude, kNoConstraint);

    fmgc_->SetCruiseAltitude(35000);
    EXPECT_GT(fmgc_->GetTripFuel(), 0.0);
    fmgc_->CopyActiveToTemporary();
    // Set before Recompute, so that the temporary plan already counts as shown when its profile is
    // due. Its level of 20000 ft must not reach the active plan, which stays at 35000.
    peers_.temporaryPlanShown = true;
    fmgc_->GetTemporaryPlan()->SetCruiseAltitude(20000);
    fmgc_->GetTemporaryPlan()->Recompute(1);
    EXPECT_EQ(fmgc_->GetTemporaryPlan()->GetProfileAltitude(), 20000);
    EXPECT_EQ(Active().GetProfileAltitude(), 35000);
}

// Before the first frame with an MCDU no ECON speed exists: the managed speeds are 0.
class ProfileWithoutSpeedsTest : public ProfileTest {
    bool WithEconSpeeds() const override { return false; }
};

TEST_F(ProfileWithoutSpeedsTest, NoSpeedDividesTheTablesTakeTheirOwn) {
    const FlightPlan& plan = Plan(10, 40.0, 35000);
    const PerformanceTables t = Tables();
    const int tow = int(kTowKg);
    // With a managed speed of 0 the climb time comes straight from the table, as the difference
    // between the cruise level and the ground at the take-off weight.
    EXPECT_FLOAT_EQ(plan.GetClimbTime(), float(t.GetClimbTime(35000, tow) - t.GetClimbTime(0, tow)));
    EXPECT_GT(fmgc_->GetTripTime(), 0);
    // Dividing by a speed of 0 would give infinite or absurd times, which these bounds catch. The
    // trip time is in minutes, the records' times below are in seconds.
    EXPECT_LT(fmgc_->GetTripTime(), 24 * 60);
    EXPECT_GT(fmgc_->GetTripFuel(), 0.0);
    for (std::uint32_t i = 0; i < plan.GetCount(); ++i) {
        EXPECT_GE(plan.GetWaypoint(i)->predictedTime, 0) << i;
        EXPECT_LT(plan.GetWaypoint(i)->predictedTime, 24 * 3600) << i;
    }
}

} // namespace
