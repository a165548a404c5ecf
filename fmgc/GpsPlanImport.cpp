/*
 * Copies the host's GPS plan into the module's records and works out the leg from each waypoint to
 * the next. The import is all or nothing: the count stays 0 until every entry has passed its
 * checks, so readers that go through the count never see part of a plan.
 */
#include "fmgc/GpsPlanImport.h"

#include "core/Geodesy.h"
#include "core/TextUtils.h"
#include "fmgc/WideField.h"

#include "platform/gauge/GpsPlan.h"
#include "platform/sys/Log.h"

#include <cmath>
#include <string>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The field may be full with no terminator, so the scan stops at its size.
std::string IdentText(const GpsPlanEntry& entry) {
    std::size_t n = 0;
    while (n < sizeof entry.ident && entry.ident[n]) ++n;
    return std::string(entry.ident, n);
}

} // namespace

void GpsPlanImport::Import(const GpsPlanBlock* block) {
    count_ = 0;
    if (!block || block->size < sizeof(GpsPlanBlock) || block->waypointCount == 0) return;
    const std::uint32_t n = block->waypointCount;
    auto refuse = [this](const std::string& why) {
        plat::sys::LogWarning("GPS plan not imported: " + why);
        count_ = 0;
    };
    if (n > kCapacity) return refuse(std::to_string(n) + " waypoints, more than a plan holds");
    if (!block->entries) return refuse("no waypoint entries");
    for (std::uint32_t i = 0; i < n; ++i) {
        const GpsPlanEntry& entry = block->entries[i];
        if (entry.size != sizeof(GpsPlanEntry)) return refuse("waypoint " + std::to_string(i) + " cannot be read");
        FlightPlanWaypoint& r = records_[i];
        FlightPlanWaypoint::Init(&r);
        r.latitude = GpsFixedToLatitude(entry.latitude);
        r.longitude = GpsFixedToLongitude(entry.longitude);
        r.altitude = GpsFixedToFeet(entry.altitude);
        CopyWideField(r.name, ToWideText(IdentText(entry)).c_str());
        // Written as negated comparisons so that NaN, which fails both, is refused as well.
        if (!(std::fabs(r.latitude) <= 90.0) || !(std::fabs(r.longitude) <= 180.0))
            return refuse("waypoint " + std::to_string(i) + " has no position");
    }
    count_ = n;
    activeWaypoint_ = static_cast<std::int32_t>(block->activeWaypoint);

    double total = 0.0;
    // Adding to i instead of subtracting from the unsigned count keeps the bound from wrapping.
    for (std::uint32_t i = 0; i + 1 < count_; ++i) {
        float distance = 0.0f, course = 0.0f;
        GreatCircleDistanceBearing(GeoPosition{records_[i].latitude, records_[i].longitude},
                                   GeoPosition{records_[i + 1].latitude, records_[i + 1].longitude}, distance, course);
        records_[i].legLength = distance;
        records_[i].legBearing = course;
        // The bearing is in radians and runs opposite to the course: 3/2 pi becomes 90 degrees.
        // The fmod turns a bearing of 0 into 0 instead of 360, and the next line lifts a negative
        // remainder.
        double trueCourse = std::fmod(kTwoPi - double(course), kTwoPi);
        if (trueCourse < 0.0) trueCourse += kTwoPi;
        records_[i].legCourse = trueCourse * kDegreesPerRadian;
        total += distance;
    }
    // The last record has no leg of its own and carries the plan's total: legs of 120 and 80 leave
    // 200 here, a single waypoint 0.
    records_[count_ - 1].legLength = float(total);
}

GpsPlanImport& GpsPlanImport::Module() {
    static GpsPlanImport list;
    return list;
}

// The pointer leads into the shared list, so the next import overwrites what it shows.
FlightPlanWaypoint* GetGpsPlanWaypoint(std::uint32_t i) {
    return GpsPlanImport::Module().GetWaypoint(i);
}
