// Company routes: the pilot's stored routes, one INI file "<name>.rte" each in the FMGC folder, and
// the list of records one route holds. A route keeps only what a plan is rebuilt from: the departure
// airport, the en-route waypoints with their airways and the arrival airport.
//
// A route's name becomes part of a file path, so only names of letters and digits, at most
// kMaxRouteNameLength long, name a route; anything else is refused before any path is formed.
#pragma once

#include "fmgc/FlightPlan.h"
#include "fmgc/FlightPlanWaypoint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CompanyRouteList {
public:
    static constexpr std::uint32_t kCapacity = FlightPlan::kMaxWaypoints;

    void Clear() { count_ = 0; }
    // The plan from its departure to its arrival record, without procedures, holds, computed and
    // pseudo points and discontinuities.
    void BuildFromPlan(const FlightPlan& plan);
    // False when the list is full.
    bool Append(const FlightPlanWaypoint& record);

    std::uint32_t GetCount() const { return count_; }
    const FlightPlanWaypoint* GetRecord(std::uint32_t i) const { return i < count_ ? &records_[i] : nullptr; }
    const FlightPlanWaypoint* Records() const { return records_; }

private:
    std::uint32_t count_ = 0;
    FlightPlanWaypoint records_[kCapacity];
};

inline constexpr std::size_t kMaxRouteNameLength = 20;

// Letters and digits only, 1 to kMaxRouteNameLength characters.
bool IsValidRouteName(std::wstring_view name);
// "Tovra\Orvav2\FMGC\<name>.rte"; empty for a name that is not valid.
std::string CompanyRoutePath(std::wstring_view name);
bool CompanyRouteExists(std::wstring_view name);

enum class RouteLoadResult {
    Loaded,
    NotFound,      // no valid name, or no file of that name
    CycleMismatch, // made with another navigation data cycle (only when the cycle is checked)
    Unusable,      // fewer than two records, more than a plan holds, or a record without its name or position
};
// Reads the route of that name into `route`; anything but Loaded leaves `route` as it was.
// `fileCycle` receives the file's cycle text ("<UNDEFINDED>" when it names none).
RouteLoadResult LoadCompanyRoute(CompanyRouteList& route, std::wstring_view name, bool checkCycle,
                                 std::string* fileCycle = nullptr);
// Writes the route under that name, replacing any file of the name whole; false for an empty route,
// a name that is not valid or a file that could not be written.
bool SaveCompanyRoute(const CompanyRouteList& route, std::wstring_view name);

// The stored routes whose departure and arrival airports are exactly `from` and `to`: file names
// with their extension, in name order, at most `capacity`.
std::vector<std::string> FindCompanyRoutes(std::wstring_view from, std::wstring_view to, std::size_t capacity);
