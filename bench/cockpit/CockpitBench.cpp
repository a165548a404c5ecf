// The whole cockpit in flight on the substitute host, Orva in this process and Nodu.so beside it:
// one frame (the frame chain and every display drawn once), each display's draw alone, and each
// display's draw beside a plain Cairo replay of the calls it made, so the drawing layer's cost is
// measured against raw Cairo in the same run. With 0 or 500 waypoints in the active plan.
//
// ORVA_BENCH_PICTURES=<folder> writes the windows as the benchmarks see them, to check the setting.
#include "bench/cockpit/CairoReplay.h"
#include "core/ConfigDataFile.h"
#include "core/GlobalObjects.h"
#include "core/SystemObject.h"
#include "display/nd/NavigationDisplay.h"
#include "fmgc/Fmgc.h"
#include "host/Host.h"
#include "host/Panel.h"
#include "host/Picture.h"
#include "module/ModuleLifecycle.h"
#include "panels/EfisControlPanel.h"
#include "platform/files/Files.h"
#include "platform/gauge/Gauge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern "C" LinkageTable Linkage;
extern "C" ImportTableRecord ImportTable;

namespace {

namespace fs = std::filesystem;

constexpr int32_t kOnGroundToken = 60;
constexpr int32_t kAirspeedToken = 61;
constexpr int32_t kAltitudeToken = 73;
constexpr int32_t kIndicatedAltitudeToken = 74;
constexpr int32_t kLatitudeToken = 71;
constexpr int32_t kLongitudeToken = 72;
constexpr int32_t kGenerator1Token = 761;
constexpr int32_t kFlightDirectorToken = 792;
constexpr int32_t kEngine1N1Token = 624; // the engines' tokens are 19 apart
constexpr double kLatitude = 50.03, kLongitude = 8.54;

const char* const kPanel = R"(window 0 "Main panel" 1300 400 shown
window 9995 "MCDU" 493 791 shown
window 20 "Standby" 730 320 shown
window 12 "System Display" 360 360 shown
gauge Orva!System 0 0 0 10 10
gauge Orva!Baro 0 20 20 120 60
gauge "Orva!Primary Flight Display" 0 160 20 360 360
gauge "Orva!Engine/Warning Display" 0 540 20 360 360
gauge "Orva!Navigation Display" 0 920 20 360 360
gauge Orva!MCDU 9995 0 0 493 791
gauge Nodu!Main 20 10 10 300 300
gauge Nodu!ND 20 370 10 300 300
gauge "Orva!System Display" 12 0 0 360 360
)";

// The displays, by gauge name.
const char* const kDisplays[] = {"Primary Flight Display", "Navigation Display", "Engine/Warning Display",
                                 "System Display", "MCDU", "Main", "ND"};

// Orva's simulator root of the build, with a flight state of its own and Nodu.so to load.
class Cockpit {
public:
    explicit Cockpit(int waypoints) {
        const fs::path built(ORVA_SIM_ROOT);
        if (!fs::exists(built / "Gauges" / "Nodu.so") || !fs::exists(built / "Tovra" / "NavDB" / "nd.mdb"))
            return;
        std::string pattern = (fs::temp_directory_path() / "cockpit-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        fs::create_directories(root_ / "Gauges");
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        fs::create_directories(root_ / "Tovra" / "NavDB");
        fs::create_directory_symlink(built / "Tovra" / "Orvav2" / "Data", root_ / "Tovra" / "Orvav2" / "Data");
        fs::create_symlink(built / "Tovra" / "NavDB" / "nd.mdb", root_ / "Tovra" / "NavDB" / "nd.mdb");
        fs::create_symlink(built / "Gauges" / "Nodu.so", root_ / "Gauges" / "Nodu.so");
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << "[Common]\nUserExperience=0\n";
        plat::files::SetRoot(root_);

        ResetModuleStateForTesting();
        // The display's memory of the mode it last set lives beyond the module's state.
        NavigationDisplayBase::ResetProcessState();
        NavigationDisplay::ResetProcessState();
        ConfigDataFile::Module().ForgetLoadForTesting();
        SetConfigurationLoaderForTesting(
            [] { return ConfigDataFile::Module().Load(std::string(ConfigDataFile::kInstalledStem) + ".bin"); });
        host_ = std::make_unique<simhost::Host>();
        host_->AttachModule("Orva", &Linkage, &ImportTable);
        host_->LoadPanel(simhost::ParsePanel("cockpit-bench.panel", kPanel));
        host_->Start();
        Fly(waypoints);
    }
    ~Cockpit() {
        if (host_ && host_->IsRunning())
            host_->Stop();
        host_.reset();
        ResetModuleStateForTesting();
        SetConfigurationLoaderForTesting(nullptr);
        ConfigDataFile::Module().ForgetLoadForTesting();
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    bool Ready() const { return host_ != nullptr && gFmgc != nullptr; }
    simhost::Host& Host() { return *host_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host_->RunFrame();
    }

    simhost::PlacedGauge* Gauge(const char* name) {
        for (const auto& g : host_->Gauges())
            if (std::strcmp(g->Header()->name, name) == 0)
                return g.get();
        return nullptr;
    }

    // The surface the display draws on: the first drawable element of its placed copy.
    static HDC Surface(const ElementHeader* e) {
        if (!e)
            return nullptr;
        if (e->kind == ELEMENT_DRAWABLE && e->dc)
            return e->dc;
        if (e->children)
            for (ElementHeader* const* child = e->children; *child; ++child)
                if (HDC dc = Surface(*child))
                    return dc;
        return nullptr;
    }

    void Draw(simhost::PlacedGauge* gauge) {
        GaugeHeader* header = gauge->Header();
        host_->CallModule([&] { header->callback(header, SERVICE_PRE_DRAW, 0); });
    }

    void WritePictures(const std::string& tag) {
        const char* folder = std::getenv("ORVA_BENCH_PICTURES");
        if (!folder)
            return;
        fs::create_directories(folder);
        for (const auto& w : host_->Panel().windows)
            simhost::WritePng(simhost::ComposeWindow(w.width, w.height, host_->WindowGauges(w.id)),
                              (fs::path(folder) / (tag + "-" + std::to_string(w.id) + ".png")).string());
    }

private:
    // Powered, airborne near Frankfurt on the host's heading (east), the ND in ARC at 40 NM, and an
    // active plan of `waypoints` records from the aircraft eastward, 8 NM apart.
    void Fly(int waypoints) {
        simhost::SimState& s = host_->State();
        s.SetToken(kGenerator1Token, 28.0);
        s.SetToken(kFlightDirectorToken, 1.0);
        s.SetToken(kOnGroundToken, 0.0);
        s.SetToken(kAltitudeToken, 3700.0);
        s.SetToken(kIndicatedAltitudeToken, 12000.0);
        s.SetToken(kAirspeedToken, 280.0);
        s.SetToken(kLatitudeToken, kLatitude / 360.0 * 40007000.0);
        s.SetToken(kLongitudeToken, kLongitude / 360.0 * 281474976710656.0);
        for (int e = 0; e < 4; ++e)
            s.SetToken(kEngine1N1Token + 19 * e, 85.0);
        Frames(5);
        if (!gFmgc)
            return;
        while (GetNdMode() < 3)
            EfisNdModeUp(nullptr, MOUSE_LEFT_PRESS);
        while (GetNdMode() > 3)
            EfisNdModeDown(nullptr, MOUSE_LEFT_PRESS);
        while (GetNdRangeIndex() < 2)
            EfisNdRangeUp(nullptr, MOUSE_LEFT_PRESS);
        while (GetNdRangeIndex() > 2)
            EfisNdRangeDown(nullptr, MOUSE_LEFT_PRESS);
        if (waypoints > 0) {
            std::vector<FlightPlanWaypoint> route;
            const int records = std::min<int>(waypoints, int(FlightPlan::kMaxRouteRecords));
            for (int i = 0; i < records; ++i) {
                FlightPlanWaypoint w;
                FlightPlanWaypoint::Init(&w);
                std::swprintf(w.name, 20, L"W%03d", i);
                w.latitude = kLatitude + 0.02 * std::sin(i * 0.3);
                w.longitude = kLongitude - 0.15 + i * 8.0 / 60.0 / std::cos(kLatitude * 3.14159265358979 / 180.0);
                w.legType = LegWaypoint;
                route.push_back(w);
            }
            FlightPlan& plan = *gFmgc->GetActivePlan();
            plan.BuildFromRoute(route.data(), std::uint32_t(route.size()));
            plan.Recompute(0);
        }
        Frames(120); // the displays come up and the map loader finishes
    }

    fs::path root_;
    std::unique_ptr<simhost::Host> host_;
};

// The measured steps on their own, so that an instruction count (valgrind --tool=callgrind
// --toggle-collect=MeasuredFrame) takes them and not the setting up.
__attribute__((noinline)) void MeasuredFrame(simhost::Host& host) { host.RunFrame(); }
__attribute__((noinline)) void MeasuredDraw(Cockpit& cockpit, simhost::PlacedGauge* gauge) { cockpit.Draw(gauge); }

void SkipUnlessReady(benchmark::State& state, const Cockpit& cockpit) {
    if (!cockpit.Ready())
        state.SkipWithError("the simulator root of the build (Nodu.so, the navigation database) is missing");
}

void BM_CockpitFrame(benchmark::State& state) {
    Cockpit cockpit(int(state.range(0)));
    SkipUnlessReady(state, cockpit);
    if (!cockpit.Ready())
        return;
    cockpit.WritePictures("frame-" + std::to_string(state.range(0)));
    for (auto _ : state)
        MeasuredFrame(cockpit.Host());
    state.counters["plan"] = double(gFmgc->GetActivePlan()->GetCount());
}
BENCHMARK(BM_CockpitFrame)->ArgName("waypoints")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

// A sample's median and least.
struct Spread {
    double median = 0, least = 0;
};
Spread SpreadOf(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front()};
}

// One display, drawn by its gauge and replayed with plain Cairo in turn: the counters give both
// times in microseconds (median and least over the iterations) and their ratio.
void BM_DisplayVersusCairo(benchmark::State& state) {
    const char* name = kDisplays[state.range(0)];
    Cockpit cockpit(int(state.range(1)));
    SkipUnlessReady(state, cockpit);
    if (!cockpit.Ready())
        return;
    simhost::PlacedGauge* gauge = cockpit.Gauge(name);
    HDC dc = gauge ? Cockpit::Surface(gauge->Header()->elements) : nullptr;
    if (!dc) {
        state.SkipWithError("no such display");
        return;
    }
    state.SetLabel(name);
    plat::gfx::Recorder recorder;
    plat::gfx::RecordContext(dc, &recorder);
    cockpit.Draw(gauge);
    plat::gfx::RecordContext(dc, nullptr);
    CairoReplay replay(recorder, dc->width, dc->height);
    replay.Run();

    using Clock = std::chrono::steady_clock;
    std::vector<double> drawn, replayed;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MeasuredDraw(cockpit, gauge);
        const auto t1 = Clock::now();
        replay.Run();
        const auto t2 = Clock::now();
        drawn.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        replayed.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const Spread d = SpreadOf(drawn), r = SpreadOf(replayed);
    state.counters["calls"] = double(replay.Calls());
    state.counters["layer_us"] = d.median;
    state.counters["layer_min_us"] = d.least;
    state.counters["cairo_us"] = r.median;
    state.counters["cairo_min_us"] = r.least;
    state.counters["ratio"] = r.median > 0 ? d.median / r.median : 0;
    state.counters["ratio_min"] = r.least > 0 ? d.least / r.least : 0;
}
BENCHMARK(BM_DisplayVersusCairo)
    ->ArgNames({"display", "waypoints"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0}})
    ->Args({1, 500})
    ->Unit(benchmark::kMicrosecond);

} // namespace
