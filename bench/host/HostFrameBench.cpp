// The host's own cost per frame with the test module: the clock, the serve loop over the gauges of
// shown windows with their callbacks, and the element update. Pictures are composed on demand only,
// measured separately.
#include "host/Host.h"
#include "host/Panel.h"
#include "host/Picture.h"
#include "platform/files/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

const char* kPanel = R"(window 0 "Main" 640 360 shown
gauge HostTest!System 0 0 0 1 1
gauge HostTest!Display 0 20 20 400 200
gauge HostTest!Display 0 440 20 180 90
)";

struct Root {
    Root() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simhost-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        std::filesystem::create_directories(path / "Gauges");
        std::filesystem::create_symlink(std::filesystem::path(ORVA_BINARY_DIR) / "tests/modules/HostTest.so",
                                        path / "Gauges/HostTest.so");
        plat::files::SetRoot(path);
    }
    ~Root() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_HostFrame(benchmark::State& state) {
    Root root;
    simhost::Host host;
    host.LoadPanel(simhost::ParsePanel("bench.panel", kPanel));
    host.Start();
    for (auto _ : state) host.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HostFrame);

void BM_ComposeMainWindow(benchmark::State& state) {
    Root root;
    simhost::Host host;
    host.LoadPanel(simhost::ParsePanel("bench.panel", kPanel));
    host.Start();
    host.RunFrame();
    for (auto _ : state) benchmark::DoNotOptimize(simhost::ComposeWindow(640, 360, host.WindowGauges(0)));
}
BENCHMARK(BM_ComposeMainWindow)->Unit(benchmark::kMicrosecond);

} // namespace
