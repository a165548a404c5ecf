// The navigation database on the worldwide data: the ident lookup and the four area selections of the
// map-data worker around Frankfurt and New York. The database is built by the importer into the build folder
// on first use, or taken from ORVA_NAVDB_BENCH (a database file). Without the worldwide files (and no
// such variable) every benchmark is skipped.
#include "fmgc/NavDatabase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The worldwide files beside the checkout, as the project keeps them.
const fs::path kNavData = fs::path(ORVA_SOURCE_DIR) / ".." / "shared" / "navdata";

// The database file, built once per run; empty when there is none.
std::string DatabasePath() {
    static const std::string path = [] {
        if (const char* given = std::getenv("ORVA_NAVDB_BENCH")) return std::string(given);
        const fs::path out = fs::path(ORVA_BINARY_DIR) / "bench" / "navdb-world.mdb";
        if (fs::exists(out)) return out.string();
        if (!fs::exists(kNavData / "nav.dat.gz")) return std::string();
        const std::string command = std::string(ORVA_BINARY_DIR) + "/bin/navimport --out '" + out.string() +
                                    "' --nav " + (kNavData / "nav.dat.gz").string() + " --fix " +
                                    (kNavData / "fix.dat.gz").string() + " --awy " + (kNavData / "awy.dat.gz").string() +
                                    " --apt " + (kNavData / "apt-runways.dat.gz").string() + " > /dev/null";
        return std::system(command.c_str()) == 0 ? out.string() : std::string();
    }();
    return path;
}

NavDatabase* Database(benchmark::State& state) {
    static std::unique_ptr<NavDatabase> db;
    if (!db && !DatabasePath().empty()) db = std::make_unique<NavDatabase>(DatabasePath());
    if (!db || db->HasFailed()) {
        state.SkipWithError("no worldwide navigation database (set ORVA_NAVDB_BENCH or provide the navdata files)");
        return nullptr;
    }
    return db.get();
}

void BM_LookupIdent(benchmark::State& state) {
    NavDatabase* db = Database(state);
    if (!db) return;
    std::vector<MapItem> items(1001);
    const wchar_t* idents[] = {L"FFM", L"EDDF", L"MUN", L"BOMBI", L"ABC"};
    int i = 0, found = 0;
    for (auto _ : state) {
        found += db->LookupIdent(idents[i++ % 5], 0, items.data(), 1000);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["results"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LookupIdent);

// The box the map-data loader asks for at an ND range: its corners on the diagonal at that distance.
NavBox BoxAround(double lat, double lon, double rangeNm) {
    const double half = rangeNm / std::sqrt(2.0) / 60.0;
    const double halfLon = half / std::cos(lat * 3.14159265358979 / 180.0);
    return {lat - half, lon - halfLon, lat + half, lon + halfLon};
}

// Around Frankfurt and around New York, the two densest corners of the data.
struct Place {
    double lat, lon;
};
constexpr Place kPlaces[] = {{50.0, 8.6}, {40.6, -73.8}};

void BM_AreaSelection(benchmark::State& state) {
    NavDatabase* db = Database(state);
    if (!db) return;
    const auto selection = static_cast<MapSelection>(state.range(0));
    const Place& place = kPlaces[state.range(1)];
    const NavBox box = BoxAround(place.lat, place.lon, 160.0);
    std::vector<MapItem> items(1001);
    int count = 0;
    for (auto _ : state) {
        count = db->AppendMapItems(selection, box, items.data(), 0, 1000);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = count;
}
BENCHMARK(BM_AreaSelection)
    ->ArgNames({"selection", "place"})
    ->ArgsProduct({{static_cast<int>(MapSelection::Airports), static_cast<int>(MapSelection::VorFamily),
                    static_cast<int>(MapSelection::NdbFamily), static_cast<int>(MapSelection::Waypoints)},
                   {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The four selections in the worker's order, capped at 1000 items; on its own, so that an
// instruction count (valgrind --tool=callgrind --toggle-collect=MeasuredLoad) takes it alone.
__attribute__((noinline)) int MeasuredLoad(NavDatabase& db, const NavBox& box, MapItem* items) {
    int count = 0;
    for (MapSelection s : {MapSelection::Airports, MapSelection::VorFamily, MapSelection::NdbFamily,
                           MapSelection::Waypoints})
        count = db.AppendMapItems(s, box, items, count, 1000);
    return count;
}

// One whole map load at the ND's ranges around each place, after a first one has read the pages in,
// as the worker's connection has them after its first load there.
void BM_MapLoad(benchmark::State& state) {
    NavDatabase* db = Database(state);
    if (!db) return;
    const Place& place = kPlaces[state.range(0)];
    const NavBox box = BoxAround(place.lat, place.lon, double(state.range(1)));
    std::vector<MapItem> items(1001);
    int count = 0;
    for (MapSelection s : {MapSelection::Airports, MapSelection::VorFamily, MapSelection::NdbFamily,
                           MapSelection::Waypoints})
        count = db->AppendMapItems(s, box, items.data(), count, 1000);
    for (auto _ : state) {
        count = MeasuredLoad(*db, box, items.data());
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = count;
}
BENCHMARK(BM_MapLoad)
    ->ArgNames({"place", "rangeNm"})
    ->ArgsProduct({{0, 1}, {10, 40, 160, 320}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
