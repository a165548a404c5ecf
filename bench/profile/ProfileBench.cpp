// What the flight management's predictions and guidance cost: one vertical profile of a 100-waypoint
// plan (the tables, the passes along the plan and the pseudo waypoints placed afresh), which every
// plan edit and weight entry runs, and one frame's lateral guidance.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"

#include <benchmark/benchmark.h>

#include <cwchar>

namespace {

// Builds a long synthetic flight plan in a globally published Fmgc and times its vertical profile
// and its lateral guidance. Flight owns the peers and the computer, and its constructor brings
// them to a cruise state with the plan and weights entered. Each benchmark creates its own Flight,
// which puts the former global pointer back when it ends. The lateral case also moves the aircraft
// to a leg in the middle of the plan before its loop.
constexpr GeoPosition kDeparture{49.0, 8.0};

class QuietPeers : public FmgcPeers {
public:
    FmgcInputs in;
    FmgcInputs Read() override { return in; }
    int HighestLeverZone() override { return 3; }
    void SendKeyEvent(std::int32_t, std::int32_t) override {}
    bool McduIsTemporaryPlanActive() override { return false; }
    void McduUpdatePower() override {}
    void SelectHeadingValue(double) override {}
    void ArmArrivalTracking() override {}
};

// An Fmgc published as the global one, in cruise, with a plan of 100 waypoints 20 NM apart.
class Flight {
public:
    explicit Flight(int waypoints) {
        peers_.in.userExperience = 0;
        peers_.in.onGround = false;
        peers_.in.heightAboveGround = 35000.0;
        peers_.in.altitude = 35000.0;
        peers_.in.lateralMode = 5;
        peers_.in.groundSpeed = 450.0;
        peers_.in.trueAirspeed = 470.0;
        peers_.in.heading = 90.0;
        peers_.in.timeSinceSlew = 100.0;
        peers_.in.latitude = kDeparture.latitude;
        peers_.in.longitude = kDeparture.longitude;
        peers_.in.totalWeightKg = 330000.0;
        peers_.in.totalFuelKg = 80000.0;
        peers_.in.perf.totalWeightKg = 330000.0;
        peers_.in.perf.emptyWeightKg = 177000.0;
        fmgc_.SetPeers(&peers_);
        // The former global is kept for the destructor, and this computer is published before its
        // first Update, so that code reaching through gFmgc finds it.
        previous_ = gFmgc;
        gFmgc = &fmgc_;
        fmgc_.Update();
        fmgc_.UpdateEconSpeeds();

        FlightPlan& plan = *fmgc_.GetActivePlan();
        // For 100 waypoints i runs from 0 to 101: airports at 0 and 101, W001 to W100 between
        // them.
        for (int i = 0; i <= waypoints + 1; ++i) {
            GeoPosition p;
            // Each point is measured from the departure, not from its predecessor, so rounding
            // does not add up; i = 40 lies 800 NM out.
            DestinationPoint(kDeparture, p, 20.0 * i, -90.0 * geodesy::kDegreesToRadians);
            const double position[3] = {p.latitude, p.longitude, 0.0};
            wchar_t name[20];
            std::swprintf(name, 20, L"W%03d", i);
            plan.SetWaypoint(std::uint32_t(i), name, -1, position, i == 0 || i == waypoints + 1 ? LegAirport : LegWaypoint,
                             0, L"");
        }
        const double none[3] = {};
        plan.SetWaypoint(std::uint32_t(waypoints + 2), L"END OF F-PLN", -1, none, LegEndOfPlan, 0, L"");
        // The count includes both airports and the end record: with 100 waypoints the end record
        // has index 102 and the count is 103.
        plan.SetWaypointCount(std::uint32_t(waypoints + 3));
        plan.SetArrivalIndex(std::uint32_t(waypoints + 1));
        plan.SetNextWaypointIndex(1);
        plan.Recompute(0);
        fmgc_.SetCruiseAltitude(35000);
        // Entered after the plan, because a weight entry runs the vertical profile along it.
        // 250000 plus 80000 of fuel gives the 330000 total weight set in the inputs.
        fmgc_.SetZeroFuelWeight(250000.0);
        fmgc_.SetBlockFuel(80000.0);
    }
    // Runs before the members are destroyed, so gFmgc does not point to a dead computer.
    ~Flight() { gFmgc = previous_; }

    Fmgc& Computer() { return fmgc_; }
    QuietPeers& Peers() { return peers_; }

private:
    // Must stay above fmgc_: members are destroyed in reverse order, so the peers outlive the
    // computer that was given their address.
    QuietPeers peers_;
    Fmgc fmgc_;
    Fmgc* previous_ = nullptr;
};

void BM_VerticalProfileOf100Waypoints(benchmark::State& state) {
    Flight flight(100);
    for (auto _ : state) {
        flight.Computer().ComputeVerticalProfile();
        benchmark::DoNotOptimize(flight.Computer().GetTripFuel());
    }
    state.counters["records"] = double(flight.Computer().GetActivePlan()->GetCount());
}
BENCHMARK(BM_VerticalProfileOf100Waypoints);

// Halfway along a leg, 1 NM off it: the distance, intercept, anticipation; nothing is sequenced.
void BM_LateralGuidanceUpdate(benchmark::State& state) {
    Flight flight(100);
    FlightPlan& plan = *flight.Computer().GetActivePlan();
    plan.SetNextWaypointIndex(40);
    // With 40 as the next waypoint, 39 is where the active leg begins. The position derived from
    // it goes into the peers, and one Update follows so that the guidance does not start from the
    // departure.
    const FlightPlanWaypoint& from = *plan.GetWaypoint(39);
    GeoPosition p;
    DestinationPoint({from.latitude, from.longitude}, p, 1.0, 0.0);
    flight.Peers().in.latitude = p.latitude;
    flight.Peers().in.longitude = p.longitude;
    flight.Computer().Update();
    for (auto _ : state) {
        flight.Computer().UpdateLateralGuidance();
        benchmark::DoNotOptimize(flight.Computer().GetCommandedHeading());
    }
}
BENCHMARK(BM_LateralGuidanceUpdate);

} // namespace
