// One map load on the demo navigation database of the simulator root: the worker's four area
// selections around a position in the middle of the demo region, at the ND ranges the pilot uses, and
// the gauge thread's share (taking finished items into the display buffer).
#include "fmgc/MapDataLoader.h"

#include "platform/files/Files.h"

#include <benchmark/benchmark.h>

namespace {

class BenchLoader : public MapDataLoader {
public:
    FrameInputs in;
    BenchLoader() {
        in.positionValid = true;
        in.hasSharedBlock = true;
        in.latitude = 50.9;
        in.longitude = 7.1;
        in.airports = in.vors = in.ndbs = in.waypoints = true;
    }

protected:
    FrameInputs ReadFrame() override { return in; }
    void AutoTuneVors() override {}
};

void BM_MapLoad(benchmark::State& state) {
    plat::files::SetRoot(ORVA_SIM_ROOT);
    BenchLoader loader;
    loader.in.rangeNm = float(state.range(0));
    int items = 0;
    for (auto _ : state) {
        loader.RequestRefresh();
        loader.Update();
        loader.WaitForWorker();
        loader.Update();
        items = loader.GetItemCount();
    }
    if (items == 0) state.SkipWithError("no map items: is the demo database in the simulator root?");
    state.counters["items"] = items;
}
BENCHMARK(BM_MapLoad)->Arg(10)->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMillisecond);

} // namespace
