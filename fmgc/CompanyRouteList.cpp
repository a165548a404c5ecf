/*
 * Carries company routes between a flight plan, a bounded list in memory and INI files. A plan is
 * filtered into a list, the list is saved under numbered keys, and loading reads the same keys
 * back through one parsed map, checks each record and replaces the caller's list only at the end.
 * The search does not load routes; it compares the two airport keys that saving takes from the
 * first and last records. Loading and saving get their path from CompanyRoutePath and stop when it
 * is empty.
 */
#include "fmgc/CompanyRouteList.h"

#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "fmgc/NavDatabase.h"
#include "fmgc/StateFile.h"
#include "fmgc/WideField.h"

#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <strings.h>

namespace {

constexpr const char* kSection = "ROUTE";
constexpr const char* kExtension = ".rte";
// Texts read from a route file are cut as the profile functions' buffers cut them.
constexpr std::size_t kReadTextRoom = 98;

// Saving and loading both build their keys here, so a changed format would leave stored routes
// unreadable. Record 7 with the field Name gives Waypoint007-Name; the three digits are a minimum
// width.
std::string RecordKey(std::uint32_t n, const char* field) {
    char key[40];
    std::snprintf(key, sizeof key, "Waypoint%03u-%s", n, field);
    return key;
}

// NONE stands in when there is no database, so a route saved in that state still matches when it
// is checked in that state.
std::string CycleName() {
    const NavDatabase* database = gNavDatabase;
    return ToNarrowText(database ? database->GetCycleName() : L"NONE");
}

bool SkippedLeg(std::int32_t legType) {
    switch (legType) {
    case LegComputedPoint:
    case LegHold:
    case LegPseudoWaypoint:
    case LegDiscontinuity:
    case LegTurnPoint:
    case LegEndOfPlan: return true;
    default: return false;
    }
}

struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
using Keys = std::map<std::string, std::string, NoCase>;

// The section's keys at once: a route of many records would otherwise be parsed once per key.
Keys ReadSection(const std::string& path) {
    Keys keys;
    for (auto& [key, value] : plat::ini::GetSection(path, kSection)) {
        if (value.size() > kReadTextRoom) value.resize(kReadTextRoom);
        // emplace keeps the first of duplicate keys, and keys that differ only in case are
        // duplicates under NoCase.
        keys.emplace(key, value);
    }
    return keys;
}

const std::string* Find(const Keys& keys, const std::string& key) {
    auto it = keys.find(key);
    // A key that holds the undefined marker counts as absent, so callers test one null pointer for
    // both cases.
    return it == keys.end() || it->second == kIniUndefinedText ? nullptr : &it->second;
}

bool ReadNumber(const Keys& keys, const std::string& key, double& value) {
    const std::string* text = Find(keys, key);
    // NaN is refused here because it would slip through the later range tests, where its
    // comparisons are false. The value may already be overwritten when this returns false, so a
    // caller that goes on to use it must set its own default.
    return text && plat::ini::ParseDouble(*text, value) && std::isfinite(value);
}

} // namespace

bool CompanyRouteList::Append(const FlightPlanWaypoint& record) {
    if (count_ >= kCapacity) return false;
    records_[count_++] = record;
    return true;
}

void CompanyRouteList::BuildFromPlan(const FlightPlan& plan) {
    count_ = 0;
    // An empty plan makes count - 1 wrap to the largest unsigned value; the count test in the loop
    // condition keeps that from being used. Otherwise the minimum holds an arrival index past the
    // end down to the last record.
    const std::uint32_t last = std::min(plan.GetArrivalIndex(), plan.GetWaypointCount() - 1);
    for (std::uint32_t i = plan.GetDepartureIndex(); plan.GetWaypointCount() > 0 && i <= last; ++i) {
        const FlightPlanWaypoint& w = *plan.GetWaypoint(i);
        if (SkippedLeg(w.legType) || w.usage == 1 || w.usage == 2) continue;
        FlightPlanWaypoint r;
        FlightPlanWaypoint::Init(&r);
        CopyWideField(r.name, w.name);
        r.latitude = w.latitude;
        r.longitude = w.longitude;
        r.altitude = w.altitude;
        r.databaseId = w.databaseId;
        r.legType = w.legType;
        // After the departure a climb-out point's course annotation stands in the airway field.
        const FlightPlanWaypoint* next = plan.GetWaypoint(i + 1);
        if (!next || next->legType != LegAltitudePoint) CopyWideField(r.airway, w.airway);
        if (!Append(r)) break;
    }
}

bool IsValidRouteName(std::wstring_view name) {
    if (name.empty() || name.size() > kMaxRouteNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
    });
}

std::string CompanyRoutePath(std::wstring_view name) {
    if (!IsValidRouteName(name)) return {};
    return Preferences::GetFmgcFolder() + "\\" + ToNarrowText(std::wstring(name)) + kExtension;
}

bool CompanyRouteExists(std::wstring_view name) {
    const std::string path = CompanyRoutePath(name);
    return !path.empty() && FileExists(path);
}

RouteLoadResult LoadCompanyRoute(CompanyRouteList& route, std::wstring_view name, bool checkCycle,
                                 std::string* fileCycle) {
    const std::string path = CompanyRoutePath(name);
    if (path.empty() || !FileExists(path)) return RouteLoadResult::NotFound;
    const Keys keys = ReadSection(path);
    const std::string* cycle = Find(keys, "AIRAC-Cycle");
    // Set before the cycle check, so that a caller told of a mismatch can still show which cycle
    // the file names.
    if (fileCycle) *fileCycle = cycle ? *cycle : std::string(kIniUndefinedText);
    if (checkCycle && (!cycle || *cycle != CycleName())) return RouteLoadResult::CycleMismatch;

    auto unusable = [&](const std::string& why) {
        plat::sys::LogWarning("company route " + ToNarrowText(std::wstring(name)) + " not loaded: " + why);
        return RouteLoadResult::Unusable;
    };
    double count = 0.0;
    // The count is tested as a double before it is converted. The loop bound drops a fraction, so
    // 3.7 reads records 0 to 2.
    if (!ReadNumber(keys, "NumberOfWaypoints", count) || count < 2.0) return unusable("fewer than two records");
    // With at most 497 records the route fits both a plan with its three added records and the
    // list of 500, so Append below cannot fail.
    if (count > double(FlightPlan::kMaxRouteRecords))
        return unusable(std::to_string(long(count)) + " records, more than a plan holds");

    // Read aside, so that a route refused half-way leaves the one shown as it was.
    auto read = std::make_unique<CompanyRouteList>();
    for (std::uint32_t n = 0; n < std::uint32_t(count); ++n) {
        FlightPlanWaypoint r;
        FlightPlanWaypoint::Init(&r);
        const std::string* text = Find(keys, RecordKey(n, "Name"));
        if (!text || text->empty() || !ReadNumber(keys, RecordKey(n, "Latitude"), r.latitude) ||
            !ReadNumber(keys, RecordKey(n, "Longitude"), r.longitude) || std::fabs(r.latitude) > 90.0 ||
            std::fabs(r.longitude) > 180.0)
            return unusable("record " + std::to_string(n) + " has no name or position");
        CopyWideField(r.name, ToWideText(*text).c_str());
        double id = -1.0;
        // The range is checked first because converting a double outside it to a 32-bit integer is
        // undefined. A missing or refused ID leaves the one Init gave the record.
        if (ReadNumber(keys, RecordKey(n, "ID"), id) && id >= -1.0 && id <= 2147483647.0)
            r.databaseId = static_cast<std::int32_t>(id);
        if (const std::string* airway = Find(keys, RecordKey(n, "Airway")))
            CopyWideField(r.airway, ToWideText(*airway).c_str());
        // Altitude is optional, unlike name and position: a missing or unreadable one becomes 0
        // and the route still loads.
        if (!ReadNumber(keys, RecordKey(n, "Altitude"), r.altitude)) r.altitude = 0.0;
        read->Append(r);
    }
    route = *read;
    return RouteLoadResult::Loaded;
}

bool SaveCompanyRoute(const CompanyRouteList& route, std::wstring_view name) {
    const std::string path = CompanyRoutePath(name);
    if (route.GetCount() == 0 || path.empty()) return false;
    // A fresh file: keys of an earlier route of the name (an airway a record no longer has) would be
    // read back as this route's.
    StateFile file(path, StateFile::Contents::Discard);
    const std::uint32_t count = route.GetCount();
    file.Set(kSection, "DepAirport", ToNarrowText(route.GetRecord(0)->name));
    file.Set(kSection, "ArrAirport", ToNarrowText(route.GetRecord(count - 1)->name));
    file.Set(kSection, "AIRAC-Cycle", CycleName());
    for (std::uint32_t n = 0; n < count; ++n) {
        const FlightPlanWaypoint& r = *route.GetRecord(n);
        file.Set(kSection, RecordKey(n, "Name"), ToNarrowText(r.name));
        file.SetInt(kSection, RecordKey(n, "ID"), r.databaseId);
        // An empty airway writes no key; loading then leaves the field as Init set it.
        if (r.airway[0]) file.Set(kSection, RecordKey(n, "Airway"), ToNarrowText(r.airway));
        file.SetDouble(kSection, RecordKey(n, "Latitude"), r.latitude);
        file.SetDouble(kSection, RecordKey(n, "Longitude"), r.longitude);
        file.SetDouble(kSection, RecordKey(n, "Altitude"), r.altitude);
    }
    file.SetInt(kSection, "NumberOfWaypoints", count);
    return file.Commit();
}

std::vector<std::string> FindCompanyRoutes(std::wstring_view from, std::wstring_view to, std::size_t capacity) {
    std::vector<std::string> found;
    const std::string folder = Preferences::GetFmgcFolder();
    const std::string dep = ToNarrowText(std::wstring(from));
    const std::string arr = ToNarrowText(std::wstring(to));
    // Every file is searched, not only the first hundred listed; the matches are what is bounded.
    for (const std::string& file : plat::files::List(folder, std::string("*") + kExtension)) {
        if (found.size() >= capacity) break;
        // The extension is four characters and is compared with case, so a name ending in .RTE is
        // passed over, as is a bare .rte with nothing before it.
        if (file.size() <= 4 || file.compare(file.size() - 4, 4, kExtension) != 0) continue;
        // Files that LoadCompanyRoute would refuse by name are not offered.
        if (!IsValidRouteName(ToWideText(file.substr(0, file.size() - 4)))) continue;
        const std::string path = folder + "\\" + file;
        if (ReadIniStringOrEmpty(path, kSection, "DepAirport") == dep &&
            ReadIniStringOrEmpty(path, kSection, "ArrAirport") == arr)
            found.push_back(file);
    }
    return found;
}
