// One reader run against the substitute host: every token record refreshed and every calculator
// expression evaluated through the host's panel services, then the derived values.
#include "core/Host.h"
#include "core/SimData.h"
#include "host/Host.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReaderRun(benchmark::State& state) {
    simhost::Host host;
    SimData::ResetForTesting();
    ImportTable.panels.services = &host.Services();
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 18;
        host.State().SetToken(simhost::TOKEN_SIMULATION_TIME, time);
        ReadSimulatorState();
        benchmark::DoNotOptimize(SimData::GetPredictedAirspeed());
    }
    ImportTable.panels.services = nullptr;
    SimData::ResetForTesting();
}
BENCHMARK(BM_ReaderRun);

} // namespace
