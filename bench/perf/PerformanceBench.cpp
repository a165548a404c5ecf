// What the performance computations cost where they run often: the PFD's set of characteristic
// speeds on every draw, the managed speed on every frame, and the table inversions that the vertical
// profile and the autoflight's descent guidance call per waypoint or per frame.
#include "fmgc/CharacteristicSpeeds.h"
#include "fmgc/Fmgc.h"

#include <benchmark/benchmark.h>

namespace {

// Measures performance calculations from one fixed climb state: a set of characteristic speeds,
// the managed speed with the thrust limit, and altitude lookups by distance. The speed set and the
// tables take the state directly, while the Fmgc is given it through a peers object that answers
// from a stored field. The two table benchmarks move their distance on at each iteration, so the
// loop does not keep asking for one point.
PerformanceInputs Climbing() {
    PerformanceInputs in;
    in.totalWeightKg = 408000.0;
    in.totalWeightLb = 900000.0;
    in.emptyWeightKg = 177000.0;
    in.altitude = 12000.0;
    in.airspeed = 250.0;
    in.mach = 0.45;
    in.maxOperatingSpeed = 350.0;
    in.gearUp = true;
    in.flapDeflection = 5000.0;
    in.flapConfiguration = 2;
    in.flapHandleDetent = 2;
    return in;
}

void BM_PfdSpeedSet(benchmark::State& state) {
    const PerformanceInputs in = Climbing();
    for (auto _ : state) {
        // Constructed inside the loop on purpose: the PFD needs a set on every draw, so the
        // constructor's cost belongs to the measurement.
        const CharacteristicSpeeds speeds(in);
        benchmark::DoNotOptimize(speeds.GetStallSpeed(-1, -1.0));
        benchmark::DoNotOptimize(speeds.GetLowSpeedLimit(-1, -1.0));
        benchmark::DoNotOptimize(speeds.GetMaxSpeed());
        benchmark::DoNotOptimize(speeds.GetNextConfigMaxSpeed());
        benchmark::DoNotOptimize(speeds.GetGreenDotSpeed(-1.0));
        benchmark::DoNotOptimize(speeds.GetSlatRetractSpeed(-1.0));
        benchmark::DoNotOptimize(speeds.GetFlapRetractSpeed(-1.0));
    }
}
BENCHMARK(BM_PfdSpeedSet);

// Stands in for the rest of the aircraft: inputs come from a field the benchmark fills, and key
// events are dropped.
class QuietPeers : public FmgcPeers {
public:
    FmgcInputs in;
    FmgcInputs Read() override { return in; }
    int HighestLeverZone() override { return 3; }
    void SendKeyEvent(std::int32_t, std::int32_t) override {}
};

void BM_ManagedSpeedAndThrustLimit(benchmark::State& state) {
    QuietPeers peers;
    peers.in.onGround = false;
    peers.in.altitude = 12000.0;
    peers.in.perf = Climbing();
    peers.in.verticalMode = state.range(0);
    peers.in.lateralMode = 5;
    Fmgc fmgc;
    fmgc.SetPeers(&peers);
    fmgc.Update();
    // Vertical mode 7 is paired with phase 5, mode 0 with phase 3. Set after Update, so that the
    // loop starts from this phase.
    fmgc.SetFmsPhase(state.range(0) == 7 ? 5 : 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmgc.ComputeManagedSpeed(-1));
        benchmark::DoNotOptimize(fmgc.GetCurrentThrustLimit());
    }
}
BENCHMARK(BM_ManagedSpeedAndThrustLimit)->Arg(0)->Arg(7);

void BM_DescentProfileAltitude(benchmark::State& state) {
    const PerformanceTables tables(Climbing());
    float distance = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetDescentProfileAltitude(distance, 37000, 380000));
        // Wraps to 0 once past 140, which makes a sweep of roughly 200 different distances.
        distance = distance > 140.0f ? 0.0f : distance + 0.7f;
    }
}
BENCHMARK(BM_DescentProfileAltitude);

void BM_ClimbAltitudeAtDistance(benchmark::State& state) {
    const PerformanceTables tables(Climbing());
    float distance = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetClimbAltitudeAtDistance(distance, 37000, 408000));
        distance = distance > 200.0f ? 0.0f : distance + 0.9f;
    }
}
BENCHMARK(BM_ClimbAltitudeAtDistance);

} // namespace
