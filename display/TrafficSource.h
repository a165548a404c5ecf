// The other aircraft around the user's aircraft, as the host's traffic information service reports
// them: at most 100 targets, refreshed when the search range changes and at most once per second of
// simulation time otherwise. Each navigation display owns one; the standby module's display too, so
// this reaches nothing of the main module.
#pragma once

#include "platform/gauge/TrafficInfo.h"

#include <array>
#include <cstdint>

class TrafficItem {
public:
    void SetId(uint32_t id) { Id = id; }
    void SetPosition(double latitude, double longitude, double altitude) {
        Position[0] = latitude;
        Position[1] = longitude;
        Position[2] = altitude;
    }
    void SetVerticalSpeed(int32_t feetPerMinute) { VerticalSpeed = feetPerMinute; }
    void SetHeightAboveGround(int32_t feet) { HeightAboveGround = feet; }
    uint32_t GetId() const { return Id; }
    // Latitude, longitude (degrees) and altitude (feet).
    const double* GetPosition() const { return Position; }
    int32_t GetVerticalSpeed() const { return VerticalSpeed; }
    int32_t GetHeightAboveGround() const { return HeightAboveGround; }

private:
    uint32_t Id = 0;
    double Position[3] = {0.0, 0.0, 0.0};
    int32_t VerticalSpeed = 0;
    int32_t HeightAboveGround = 0;
};

class TrafficSource {
public:
    static constexpr int kMaxItems = 100;
    static constexpr double kMetresPerNauticalMile = 1852.0;

    // Asks the host for its "ITrafficInfo" service.
    TrafficSource();
    // Works on the object the host's service lookup gave (null: no service, the source stays empty).
    explicit TrafficSource(void* hostObject);

    // A changed range updates at once, outside the one-second rhythm.
    void SetRange(float rangeNm);
    void UpdateEverySecond();
    void Update();

    // Entry `index` of the last update (null from kMaxItems on); entries from GetCount() on are stale.
    const TrafficItem* GetItem(int index) const;
    int GetCount() const { return Count; }
    int32_t GetListMode() const { return ListMode; }
    double GetRange() const { return RangeNm; }
    bool HasService() const { return Service != nullptr; }

    // The module-wide time of the last periodic update; tests reset it.
    static void ResetPeriodicTimer();

private:
    enum Property : int { LATITUDE, LONGITUDE, ALTITUDE, INDICATED_ALTITUDE, VELOCITY_Y, ALT_ABOVE_GROUND,
                          kPropertyCount };
    enum Unit : int { DEGREES, FEET, FEET_PER_MINUTE, kUnitCount };

    void Connect(void* hostObject);
    bool Read(uint32_t id, Property property, Unit unit, double& value) const;

    double RangeNm = 0.0;
    ITrafficInfo* Service = nullptr;
    std::array<int32_t, kPropertyCount> properties_{};
    std::array<int32_t, kUnitCount> units_{};
    std::array<uint32_t, kMaxItems> Ids{};
    int Count = 0;
    std::array<TrafficItem, kMaxItems> Current{};
    std::array<TrafficItem, kMaxItems> Previous{};
    int32_t ListMode = 0;
    double lastUpdateTime_ = -1.0; // simulation time of the last update of any kind
};
