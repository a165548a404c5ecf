// One full draw of the engine/warning display at its panel size (320 x 320 pixels) with the project's
// configuration: four engines at take-off thrust, two warnings and two memos listed.
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "ecam/EngineWarningDisplay.h"
#include "host/Host.h"
#include "platform/profile/Profile.h"
#include "systems/AircraftSystems.h"
#include "tests/display/DisplayHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Times Redraw alone: the host, the configuration, the messages and a first draw are all done
// before the loop.
void BM_EngineWarningDisplayDraw(benchmark::State& state) {
    simhost::Host host;
    ImportTable.panels.services = &host.Services();
    InstallFakeEnvironment();
    auto token = [&](int32_t id, double v) { host.State().SetToken(id, v); };
    token(267, 4);
    token(364, 1);
    // The engines' tokens lie 19 apart, except those from 567, which lie 10 apart. The formula
    // turns 760 degrees Celsius into 1859.67 Rankine.
    for (int e = 0; e < 4; ++e) {
        token(624 + 19 * e, 95.0);
        token(625 + 19 * e, 97.5);
        token(567 + 10 * e, 760 * 1.8 + 491.67);
        token(638 + 19 * e, 16500);
    }
    // Comes after the tokens, so that the state it reads already holds them.
    ReadSimulatorState();
    AircraftSystems systems;
    gAircraftSystems = &systems;

    std::ifstream in(std::filesystem::path(ORVA_SOURCE_DIR) / "data/config/Orva.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The name given here must match the one passed to LoadConfig and the one removed at the end.
    plat::ini::SetMemoryFile("memory:ewd-bench", text.str());
    {
        // The inner scope destroys the display before the globals are taken down.
        EngineWarningDisplay d;
        d.LoadConfig("memory:ewd-bench");
        for (int i = 0; i < 40; ++i)
            d.UpdatePower();
        EcamMessage w1(L"!ENG 1! FIRE", 1), w2(L"!FUEL! L WING TK LO LVL", 2), m1(L"PARK BRK", 3), m2(L"SIGNS ON", 3);
        d.AddWarning(&w1);
        d.AddWarning(&w2);
        d.AddMemo(&m1);
        d.AddMemo(&m2);
        PlacedCopy copy(320, 320);
        d.Redraw(&copy.header);
        for (auto _ : state)
            d.Redraw(&copy.header);
    }
    plat::ini::RemoveMemoryFile("memory:ewd-bench");
    // Both globals point at locals of this function and must not outlive them.
    gAircraftSystems = nullptr;
    RemoveFakeEnvironment();
    ImportTable.panels.services = nullptr;
}
BENCHMARK(BM_EngineWarningDisplayDraw)->Unit(benchmark::kMicrosecond);

} // namespace
