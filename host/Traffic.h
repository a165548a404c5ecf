// The host's traffic information service ("ITrafficInfo"): the user's aircraft and the other
// aircraft that a scenario places. The list begins with the user's aircraft (object 0), so it
// answers list mode 0 and indicated altitudes; a target climbs or descends at its vertical speed from
// the simulation time it was placed at.
#pragma once

#include "platform/gauge/TrafficInfo.h"

#include <cstdint>
#include <vector>

namespace simhost {

class SimState;

class Traffic final : public ITrafficInfo {
public:
    static constexpr int kMaxTargets = 1000;

    explicit Traffic(const SimState* state) : state_(state) {}

    struct Target {
        uint32_t id = 0;
        double latitude = 0, longitude = 0; // degrees
        double altitude = 0;                // feet at `since`
        double verticalSpeed = 0;           // feet per minute
        double since = 0;                   // simulation seconds
    };
    // Places a target, or moves the one with the same id; false for id 0 (the user's aircraft) or
    // a full list.
    bool SetTarget(const Target& target);
    const std::vector<Target>& Targets() const { return targets_; }

    void* QueryInterface(const char* name) override;
    int32_t GetPropertyId(const char* name) override;
    int32_t GetUnitId(const char* name) override;
    int32_t ListObjectsInRadius(double radiusMetres, int32_t maxCount, uint32_t* ids) override;
    bool GetPropertyValue(uint32_t object, int32_t property, int32_t unit, double* value, int32_t index) override;
    int32_t GetListMode() override { return 0; }

private:
    struct Own {
        double latitude, longitude, altitude, groundElevation, time; // degrees, feet, seconds
    };
    Own OwnAircraft() const;
    const Target* Find(uint32_t id) const;

    const SimState* state_;
    std::vector<Target> targets_;
};

} // namespace simhost
