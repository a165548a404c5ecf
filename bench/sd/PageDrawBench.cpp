// One full draw of the system display at its panel size (360 x 360 pixels) with the project's
// configuration, per page: four engines running in cruise, the APU available with its generator and
// bleed on, the hydraulic circuits pressurised.
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "ecam/SystemDisplayGauge.h"
#include "host/Host.h"
#include "platform/profile/Profile.h"
#include "systems/AircraftSystems.h"
#include "tests/display/DisplayHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Times redraws of one system display page after another, with the page number as the benchmark's
// argument. The data comes by two routes: constants from an inputs function registered with
// EcamDisplay, and engine tokens set in a substitute host and read into the simulator data. The
// host's services, the systems object and the inputs source are reached through globals, so they
// are set before the display exists and withdrawn after it is gone.
SystemDisplayInputs CruiseInputs() {
    SystemDisplayInputs in;
    in.apuN = 100.0;
    in.apuEgt = 560.0;
    in.apuEgtLimit = 705.0;
    in.apuAvailable = in.apuGeneratorOn = in.apuBleedOn = in.apuFlapOpen = true;
    in.apuGeneratorLoad = 34.0;
    in.acBusPowered = {true, true, true, true};
    in.batteryVoltage = {28.0f, 28.0f};
    in.fuelUsed = {1200.0, 1210.0, 1190.0, 1205.0};
    in.circuitPressure = {3000.0, 3000.0, 3000.0};
    in.idgTemperature = {70.0, 71.0, 72.0, 73.0};
    in.differentialPressure = 8.1;
    in.cabinAltitude = 6200.0;
    in.cabinVerticalSpeed = -150.0;
    return in;
}

void BM_SystemDisplayPage(benchmark::State& state) {
    const int page = int(state.range(0));
    simhost::Host host;
    ImportTable.panels.services = &host.Services();
    InstallFakeEnvironment();
    auto token = [&](int32_t id, double v) { host.State().SetToken(id, v); };
    token(267, 4);
    token(364, 1);
    for (int e = 0; e < 4; ++e) {
        // Each token group has its own stride per engine: this one goes 624, 643, 662, 681, while
        // the groups below step by 10 or 35.
        token(624 + 19 * e, 85.0);
        token(625 + 19 * e, 92.0);
        // 560 degrees Celsius converted to Rankine: 560 * 1.8 + 491.67 = 1499.67.
        token(567 + 10 * e, 560 * 1.8 + 491.67);
        token(638 + 19 * e, 6500);
        token(565 + 10 * e, 1);
        token(149 + 35 * e, 14000);
        token(642 + 19 * e, 1.1);
    }
    // Has to follow the token writes, since it reads the values the host holds at this moment.
    ReadSimulatorState();
    AircraftSystems systems;
    gAircraftSystems = &systems;
    EcamDisplay::SetInputsSource(&CruiseInputs);

    std::ifstream in(std::filesystem::path(ORVA_SOURCE_DIR) / "data/config/Orva.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    plat::ini::SetMemoryFile("memory:sd-bench", text.str());
    {
        // The inner block ends the display's life before the sources below are cleared.
        SystemDisplayGauge d;
        d.LoadConfig("memory:sd-bench");
        for (int i = 0; i < 40; ++i)
            d.UpdatePower();
        d.SetPage(page);
        PlacedCopy copy(360, 360);
        d.Redraw(&copy.header);
        for (auto _ : state)
            d.Redraw(&copy.header);
        const std::wstring title = EcamDisplay::PageTitle(page);
        state.SetLabel(std::string(title.begin(), title.end()));
    }
    plat::ini::RemoveMemoryFile("memory:sd-bench");
    EcamDisplay::SetInputsSource(nullptr);
    // The object is a local of this function, so the global must not keep its address.
    gAircraftSystems = nullptr;
    RemoveFakeEnvironment();
    ImportTable.panels.services = nullptr;
}
BENCHMARK(BM_SystemDisplayPage)->ArgName("page")->DenseRange(1, 16)->Unit(benchmark::kMicrosecond);

} // namespace
