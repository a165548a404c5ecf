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
        flight_.airspeed = 259.5;
        flight_.maxOperatingSpeed = 340;
        flight_.apAirspeed = 270;
        flight_.speedTrend = 6;
        flight_.altitude = 12345;
        flight_.altitudeInt = 12345;
        flight_.heightAboveGround = 11000;
        flight_.verticalSpeed = 1500;
        flight_.verticalSpeedInt = 1500;
        flight_.apAltitude = 15000;
    }
    void ReadSystems() override {
        systems_.radioHeightRounded = 2000;
        systems_.autoflightPresent = systems_.thrustLeversPresent = true;
        systems_.allEnginesOff = false;
        systems_.athrState = 2;
        systems_.highestLeverZone = 3;
        systems_.leverZones[0] = systems_.leverZones[1] = systems_.leverZones[2] = systems_.leverZones[3] = 3;
        systems_.thrustMode = 3;
        systems_.verticalMode = 6;
        systems_.lateralMode = 5;
    }
    bool IsPowered() override { return true; }
};

void BM_PrimaryFlightDisplayDraw(benchmark::State& state) {
    InstallFakeEnvironment();
    gEnv.visibleWindows.insert(WINDOW_MAIN);
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream text;
    text << in.rdbuf();
    plat::ini::SetMemoryFile("bench-pfd.ini", text.str());
    PlacedCopy copy(360, 504);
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
