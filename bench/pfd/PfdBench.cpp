// One full draw of the primary flight display at its panel size, with the project's configuration.
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "platform/profile/Profile.h"
#include "tests/display/DisplayHost.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

class BenchPfd : public PrimaryFlightDisplayGauge {
public:
    void ReadFlightData() override {
        flight_.pitch = -10;
        flight_.bank = 30;
        flight_.onGround = false;
        flight_.flightDirectorOn = true;
        flight_.flightDirectorPitch = -12;
        flight_.simulationTime = 1000;
    }
    void ReadSystems() override { systems_.radioHeightRounded = 2000; }
    bool IsPowered() override { return true; }
};

void BM_PrimaryFlightDisplayDraw(benchmark::State& state) {
    InstallFakeEnvironment();
    gEnv.visibleWindows.insert(WINDOW_MAIN);
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream text;
    text << in.rdbuf();
    plat::ini::SetMemoryFile("bench-pfd.ini", text.str());
    PlacedCopy copy(360, 360);
    BenchPfd pfd;
    pfd.LoadConfig("bench-pfd.ini");
    pfd.OnOpen(&copy.header);
    pfd.ProcessEvents();
    pfd.Redraw(&copy.header);
    for (auto _ : state)
        pfd.Redraw(&copy.header);
    plat::ini::RemoveMemoryFile("bench-pfd.ini");
    RemoveFakeEnvironment();
}
BENCHMARK(BM_PrimaryFlightDisplayDraw)->Unit(benchmark::kMicrosecond);

} // namespace
