// One full draw of the navigation display at its panel size, with the project's configuration: ARC at
// 40 NM with ten traffic targets.
#include "display/nd/NavigationDisplayGauge.h"
#include "platform/profile/Profile.h"
#include "tests/display/DisplayHost.h"
#include "tests/nd/NdFixture.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

// Times repeated redraws of a scripted navigation display that takes its own position, wind and
// range from constants and its traffic from a fake service. The ini text is stored in memory under
// a name before LoadConfig asks for that name. That entry and the fake environment are global, so
// both are removed after the loop.
void BM_NavigationDisplayDraw(benchmark::State& state) {
    InstallFakeEnvironment();
    gEnv.visibleWindows.insert(WINDOW_MAIN);
    gEnv.time = 1000;
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    plat::ini::SetMemoryFile("bench-nd.ini", text.str());
    FakeTrafficService service;
    service.targets.push_back(FakeTarget{0, 45, 5, 10000, 0, 9000});
    // Target 0 stands at the aircraft's own position; these step away from it: i = 3 gives 45.09,
    // 5.06 and altitude 9900, while i = 4 returns to longitude 5.
    for (uint32_t i = 1; i <= 10; ++i)
        service.targets.push_back(FakeTarget{i, 45 + 0.03 * i, 5 + 0.02 * (i % 4), 9000.0 + 300 * i, 500, 9000});
    PlacedCopy copy(360, 360);
    ScriptedMainNd nd;
    nd.UseTraffic(service);
    nd.data.latitude = 45;
    nd.data.longitude = 5;
    nd.data.heading = 35;
    nd.data.indicatedAltitude = 10000;
    nd.data.windSpeed = 20;
    nd.inputs.userExperience = 0;
    nd.inputs.efisNdModeIndex = 3;
    nd.block.NdRangeNm = 40;
    nd.LoadConfig("bench-nd.ini");
    nd.OnOpen(&copy.header);
    nd.ProcessEvents();
    // One untimed draw, so that first-draw work stays outside the loop.
    nd.Redraw(&copy.header);
    for (auto _ : state)
        nd.Redraw(&copy.header);
    plat::ini::RemoveMemoryFile("bench-nd.ini");
    RemoveFakeEnvironment();
}
BENCHMARK(BM_NavigationDisplayDraw)->Unit(benchmark::kMicrosecond);

} // namespace
