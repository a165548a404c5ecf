// One frame-chain run, and the cheap path the host's other calls in the same frame take.
#include "core/Host.h"
#include "core/MessageBox.h"
#include "module/ModuleLifecycle.h"
#include "tests/spine/FakeHost.h"

#include <benchmark/benchmark.h>

namespace {

// Drives the module through its gauge callback against a fake host, timing a call in a new frame
// and a repeated call within one frame. Module resets the state, installs the host's table and
// only then connects; its destructor disconnects before it resets and clears the services pointer.
struct Module {
    FakeHost host;
    GaugeHeader gauge{};

    Module() {
        ResetModuleStateForTesting();
        host.Install(ImportTable);
        ModuleGaugeCallback(&gauge, SERVICE_CONNECT, 0);
        host.paused = false; // the database warning's pause
    }
    ~Module() {
        ModuleGaugeCallback(&gauge, SERVICE_DISCONNECT, 0);
        ResetModuleStateForTesting();
        ImportTable.panels.services = nullptr;
    }
};

void BM_FrameChainRun(benchmark::State& state) {
    Module module;
    for (auto _ : state) {
        module.host.Advance(1.0 / 18);
        ModuleGaugeCallback(&module.gauge, SERVICE_PRE_UPDATE, 0);
    }
    state.counters["runs"] = static_cast<double>(GetModuleLifecycleStats().frameChainRuns);
}
BENCHMARK(BM_FrameChainRun);

void BM_CallWithinAFrame(benchmark::State& state) {
    Module module;
    module.host.Advance(1.0 / 18);
    // This call takes the frame's first run. Time does not advance afterwards, so the timed calls
    // all fall within the same frame.
    ModuleGaugeCallback(&module.gauge, SERVICE_PRE_UPDATE, 0);
    for (auto _ : state)
        ModuleGaugeCallback(&module.gauge, SERVICE_PRE_DRAW, 0);
}
BENCHMARK(BM_CallWithinAFrame);

} // namespace
