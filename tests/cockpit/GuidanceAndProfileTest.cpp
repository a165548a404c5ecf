// The flight management's guidance and vertical profile through the running module: the heading NAV
// commands reaches the simulator's autopilot, the cross-track error the ND, the descent profile the
// autoflight's vertical deviation, and AutoPause pauses the simulator before the top of descent.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "display/nd/NdSystemInputs.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"
#include "systems/AutoflightComputer.h"
#include "systems/AutoflightComputerPeers.h"
#include "tests/cockpit/CockpitFixture.h"

#include <cwchar>

namespace {

constexpr int32_t kOnGroundToken = 60;
constexpr int32_t kLatitudeToken = 71;
constexpr int32_t kLongitudeToken = 72;
constexpr int32_t kAltitudeMetresToken = 73;
constexpr int32_t kAltitudeToken = 74;
constexpr int32_t kHeadingToken = 81;
constexpr int32_t kReferenceHeightToken = 614;
constexpr int32_t kApHeadingToken = 107;
constexpr int32_t kApAltitudeToken = 109;
constexpr int32_t kFlightDirectorToken = 792;
constexpr GeoPosition kDeparture{49.0, 8.0};

GeoPosition Along(const GeoPosition& from, double trueCourse, double nm) {
    GeoPosition to;
    DestinationPoint(from, to, nm, -trueCourse * geodesy::kDegreesToRadians);
    return to;
}

class GuidanceInTheCockpit : public Cockpit {
protected:
    void SetUp() override {
        Cockpit::SetUp();
        Start();
        RunFrames(3);
        ASSERT_NE(gFmgc, nullptr);
        ASSERT_NE(gAutoflightComputer, nullptr);
    }

    void FlyAt(const GeoPosition& p, double feet = 20000.0) {
        Host().State().SetToken(kOnGroundToken, 0.0);
        Host().State().SetToken(kAltitudeToken, feet);
        Host().State().SetToken(kAltitudeMetresToken, feet * 0.3048);
        Host().State().SetToken(kReferenceHeightToken, feet * 0.3048);
        Host().State().SetToken(kHeadingToken, 90.0);
        Host().State().SetToken(kLatitudeToken, p.latitude / (360.0 * 2.4995625765491038e-08));
        Host().State().SetToken(kLongitudeToken, p.longitude / (360.0 * 3.552713678800501e-15));
        RunFrames(2);
    }

    // DEP and nine waypoints 40 NM apart east of it, ARR 400 NM out, at FL350 with INIT B's weights.
    FlightPlan& EastwardPlan() {
        FlightPlan& plan = *gFmgc->GetActivePlan();
        plan.Reset();
        for (int i = 0; i <= 10; ++i) {
            const GeoPosition p = Along(kDeparture, 90.0, 40.0 * i);
            const double position[3] = {p.latitude, p.longitude, 0.0};
            wchar_t name[20];
            std::swprintf(name, 20, i == 0 ? L"DEP" : i == 10 ? L"ARR" : L"W%02d", i);
            plan.SetWaypoint(std::uint32_t(i), name, -1, position, i == 0 || i == 10 ? LegAirport : LegWaypoint, 0, L"");
        }
        const double none[3] = {};
        plan.SetWaypoint(11, L"END OF F-PLN", -1, none, LegEndOfPlan, 0, L"");
        plan.SetWaypointCount(12);
        plan.SetArrivalIndex(10);
        plan.SetNextWaypointIndex(1);
        plan.Recompute(0);
        gFmgc->SetCruiseAltitude(35000);
        gFmgc->SetZeroFuelWeight(250000.0 / gFmgc->GetUnitFactor());
        gFmgc->SetBlockFuel(80000.0 / gFmgc->GetUnitFactor());
        return plan;
    }

    std::uint32_t IndexOf(const FlightPlan& plan, const wchar_t* name) {
        for (std::uint32_t i = 0; i < plan.GetCount(); ++i)
            if (std::wcscmp(plan.GetWaypoint(i)->name, name) == 0) return i;
        return plan.GetCount();
    }
};

TEST_F(GuidanceInTheCockpit, NavFliesTheLegWithTheSimulatorsAutopilotAndTheNdShowsTheCrossTrackError) {
    FlyAt(Along(Along(kDeparture, 90.0, 20.0), 180.0, 2.0));
    FlightPlan& plan = EastwardPlan();
    Host().State().SetToken(kFlightDirectorToken, 1.0); // the autoflight keeps its modes only with it on
    gAutoflightComputer->EngageNav();
    RunFrames(3);
    ASSERT_EQ(gAutoflightComputer->GetLateralMode(), AutoflightComputer::kLatNav);
    ASSERT_STREQ(plan.GetNextWaypoint()->name, L"(LIM)") << "where the climb passes 10000 ft, 26 NM out";
    EXPECT_NEAR(gFmgc->GetCrossTrackError(), -2.0, 0.1);
    EXPECT_NEAR(ReadNdSystemInputs().crossTrackError, gFmgc->GetCrossTrackError(), 1e-9);
    // 2 NM right of the leg: the 30-degree intercept, which the simulator's autopilot holds.
    EXPECT_NEAR(gFmgc->GetCommandedHeading(), 60, 1);
    EXPECT_EQ(int(Host().State().Token(kApHeadingToken).number), gFmgc->GetCommandedHeading());

    // The waypoints are sequenced as they are reached.
    FlyAt(Along(kDeparture, 90.0, 26.0));
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"W01");
    FlyAt(Along(kDeparture, 90.0, 39.8));
    EXPECT_STREQ(plan.GetNextWaypoint()->name, L"W02");
}

TEST_F(GuidanceInTheCockpit, TheDescentProfileReachesTheAutoflight) {
    FlyAt(Along(kDeparture, 90.0, 10.0));
    EXPECT_EQ(AutoflightPeers::DescentProfileAltitude(50.0), 20000) << "no profile yet: on it";
    EastwardPlan();
    const int weight = gFmgc->GetEstimatedGwAtTd();
    ASSERT_GT(weight, 0);
    const int profile = AutoflightPeers::DescentProfileAltitude(50.0);
    EXPECT_EQ(profile, int(GetDescentProfileAltitude(50.0f, 35000, weight)));
    EXPECT_GT(profile, 5000);
    EXPECT_LT(profile, 35000);
}

TEST_F(GuidanceInTheCockpit, AutoPausePausesTheSimulatorOnceBeforeTheTopOfDescent) {
    FlyAt(Along(kDeparture, 90.0, 10.0), 35000.0);
    FlightPlan& plan = EastwardPlan();
    const std::uint32_t topOfDescent = IndexOf(plan, L"(T/D)");
    ASSERT_LT(topOfDescent, plan.GetCount());
    const float at = plan.GetWaypoint(topOfDescent)->cumulativeDistance;
    FlyAt(Along(kDeparture, 90.0, at - 25.0), 35000.0);
    plan.SetNextWaypointIndex(topOfDescent);
    RunFrames(2);
    EXPECT_FALSE(Host().IsPaused()) << "25 NM before";
    FlyAt(Along(kDeparture, 90.0, at - 15.0), 35000.0);
    EXPECT_TRUE(Host().IsPaused());
    Host().SetPaused(false);
    RunFrames(5);
    EXPECT_FALSE(Host().IsPaused()) << "once per flight";
}

} // namespace

// A climb in NAV levelled off at the next waypoint's "at or below" constraint: ALT holds it with CLB
// still armed, and the climb to the FCU altitude goes on as soon as the waypoint is sequenced.
TEST_F(GuidanceInTheCockpit, AClimbLevelledOffAtAConstraintGoesOnPastItsWaypoint) {
    using AFC = AutoflightComputer;
    FlyAt(Along(kDeparture, 90.0, 30.0), 7000.0);
    FlightPlan& plan = EastwardPlan();
    const std::uint32_t w01 = IndexOf(plan, L"W01");
    ASSERT_LT(w01, plan.GetCount());
    plan.GetWaypoint(w01)->altitudeConstraintType = 2;
    plan.GetWaypoint(w01)->altitudeConstraint = 8000;
    plan.SetNextWaypointIndex(w01);
    Host().State().SetToken(kFlightDirectorToken, 1.0);
    AFC& afc = *gAutoflightComputer;
    afc.SetSelectedAltitude(24000);
    afc.EngageNav();
    afc.EngageClimb();
    RunFrames(60); // the constraints count from 3 s after the last position jump
    ASSERT_EQ(afc.GetVerticalMode(), AFC::kVertClimb);
    EXPECT_EQ(afc.GetTargetAltitude(), 8000);

    // ALT* inside 300 ft of the constraint, ALT inside 50 ft; CLB stays armed through both.
    for (const double feet : {7800.0, 7990.0}) {
        Host().State().SetToken(kAltitudeToken, feet);
        Host().State().SetToken(kAltitudeMetresToken, feet * 0.3048);
        RunFrames(2);
        EXPECT_EQ(afc.GetVerticalArmedMode(), AFC::kVertClimb) << feet;
    }
    ASSERT_EQ(afc.GetVerticalMode(), AFC::kVertAlt);

    FlyAt(Along(kDeparture, 90.0, 39.8), 7990.0);
    ASSERT_STREQ(plan.GetNextWaypoint()->name, L"W02");
    EXPECT_EQ(afc.GetVerticalMode(), AFC::kVertClimb);
    EXPECT_EQ(int(Host().State().Token(kApAltitudeToken).number), 24000);
}
