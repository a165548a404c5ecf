// The simulator's own GPS flight plan, which the host publishes as the named block "FS2002 GPS DATA"
// for the modules to import. A scenario sets its waypoints; without any the block names none.
#pragma once

#include "platform/gauge/GpsPlan.h"

#include <string>
#include <vector>

namespace simhost {

class GpsFlightPlan {
public:
    static constexpr std::size_t kMaxWaypoints = 1000;
    static constexpr std::size_t kMaxIdentLength = 8;

    struct Waypoint {
        std::string ident; // at most 8 characters
        double latitude = 0.0, longitude = 0.0; // degrees
        double altitude = 0.0;                  // feet
    };

    GpsFlightPlan() { Set({}); }
    GpsFlightPlan(const GpsFlightPlan&) = delete;
    GpsFlightPlan& operator=(const GpsFlightPlan&) = delete;

    // Replaces the plan; the first waypoint is the active one. False (the plan unchanged) for more
    // waypoints than kMaxWaypoints, an ident too long or a position off the globe.
    bool Set(const std::vector<Waypoint>& waypoints);
    const GpsPlanBlock* Block() const { return &block_; }
    void* BlockAddress() { return &block_; }

private:
    GpsPlanBlock block_;
    std::vector<GpsPlanEntry> entries_;
};

} // namespace simhost
