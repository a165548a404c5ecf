// The host's own cost per frame with the test module: the clock, the serve loop over the gauges of
// shown windows with their callbacks, and the element update. Pictures are composed on demand only,
// measured separately. The physics of a flown aircraft (engines, the simulator's autopilot, flight,
// radios over the built navigation database) are measured alone, with no gauge to serve.
#include "host/Host.h"
#include "host/Panel.h"
#include "host/Picture.h"
#include "host/flight/AircraftFigures.h"
#include "host/flight/Simulation.h"
#include "platform/files/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        std::filesystem::create_directories(path / "Tovra");
        std::filesystem::create_symlink(std::filesystem::path(ORVA_SIM_ROOT) / "Tovra/NavDB", path / "Tovra/NavDB");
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

// One frame of the physics on a coupled ILS approach: engines at approach thrust, the autopilot on the
// localizer and glide slope, the flight step, NAV 1 on the ILS (with the database reads the receivers
// and the ground elevation make every few seconds).
void BM_FlightFrame(benchmark::State& state) {
    Root root;
    std::ifstream file(std::string(ORVA_SOURCE_DIR) + "/data/host/widebody.aircraft");
    std::ostringstream text;
    text << file.rdbuf();
    simhost::Host host;
    host.LoadAircraft(simhost::ParseAircraftFigures("widebody.aircraft", text.str()));
    simhost::Simulation& flight = *host.Flight();
    std::string error;
    if (!flight.PlaceOnFinal("EDDF", "25R", 10.0, 3500.0, 145.0, error)) state.SkipWithError(error.c_str());
    flight.SetEnginesRunning(true);
    simhost::SimState& s = host.State();
    s.SetToken(24, 0x1135);
    for (int32_t token : {103, 105, 111}) s.SetToken(token, 1.0);
    for (int e = 0; e < 4; ++e) s.SetToken(558 + 10 * e, 0.5);
    s.SetExpression("(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)", 35);
    s.SetExpression("(A:LEADING EDGE FLAPS LEFT ANGLE, degree)", 27);
    for (auto _ : state) host.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

} // namespace
