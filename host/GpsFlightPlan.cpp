/*
 * Turns a list of waypoints in degrees and feet into the fixed-point entries of the published GPS
 * block. The whole list is checked before anything is changed, so a refused plan leaves the old
 * one in force.
 */
#include "host/GpsFlightPlan.h"

#include <cmath>
#include <cstring>

namespace simhost {

namespace {
constexpr double kHighestFeet = 100000.0;
}

bool GpsFlightPlan::Set(const std::vector<Waypoint>& waypoints) {
    if (waypoints.size() > kMaxWaypoints) return false;
    // The limits are negated comparisons so that a NaN, which fails every comparison, is refused
    // too.
    for (const Waypoint& w : waypoints)
        if (w.ident.size() > kMaxIdentLength || !(std::fabs(w.latitude) <= 90.0) || !(std::fabs(w.longitude) <= 180.0) ||
            !(std::fabs(w.altitude) <= kHighestFeet))
            return false;
    entries_.assign(waypoints.size(), GpsPlanEntry{});
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        GpsPlanEntry& e = entries_[i];
        e.latitude = LatitudeToGpsFixed(waypoints[i].latitude);
        e.longitude = LongitudeToGpsFixed(waypoints[i].longitude);
        e.altitude = FeetToGpsFixed(waypoints[i].altitude);
        std::memcpy(e.ident, waypoints[i].ident.data(), waypoints[i].ident.size());
    }
    block_ = GpsPlanBlock{};
    block_.waypointCount = static_cast<uint32_t>(entries_.size());
    // The block points into entries_, so it must be set again whenever that vector is refilled.
    block_.entries = entries_.empty() ? nullptr : entries_.data();
    return true;
}

} // namespace simhost
