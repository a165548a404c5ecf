#include "core/Geodesy.h"
#include "core/SimData.h"
#include "fmgc/FlightPlan.h"

#include <cmath>

namespace {

// A reversed-convention bearing (radians) as a magnetic course in degrees, 0..360.
double MagneticCourse(float bearing, double variation) {
    const double trueCourse = std::fmod(geodesy::kTwoPi - bearing, geodesy::kTwoPi) * geodesy::kRadiansToDegrees;
    return std::fmod(trueCourse - variation + 360.0, 360.0);
}

} // namespace

void FlightPlan::Recompute(int) {
    if (count_ < 2) return;
    modified_ = 1;
    const double variation = SimData::GetMagneticVariation();
    std::uint32_t i = 0;
    for (; i + 2 < count_ && waypoints_[i + 1].legType != LegEndOfPlan; ++i) {
        FlightPlanWaypoint& w = waypoints_[i];
        const FlightPlanWaypoint& next = waypoints_[i + 1];
        if (w.legType == LegDiscontinuity) {
            w.legLength = -1.0f;
            if (i >= 2)
                w.legCourse = waypoints_[i - 2].legCourse;
            else if (departureRunway_.id >= 0)
                w.legCourse = std::fmod(double(departureRunway_.trueHeading) - variation + 360.0, 360.0);
            else
                w.legCourse = -1.0;
            continue;
        }
        if (next.legType == LegDiscontinuity) {
            w.legLength = 0.0f;
            w.legCourse = 0.0;
            continue;
        }
        GeoPosition from{w.latitude, w.longitude};
        if (i == departureIndex_ && departureRunway_.id >= 0) from = {departureRunway_.latitude, departureRunway_.longitude};
        float length = 0.0f, bearing = 0.0f;
        GreatCircleDistanceBearing(from, GeoPosition{next.latitude, next.longitude}, length, bearing);
        w.legLength = length;
        w.legBearing = bearing;
        w.legCourse = MagneticCourse(bearing, variation);
    }
    if (i < count_) waypoints_[i].legLength = 0.0f;
    double total = 0.0;
    float cumulative = 0.0f;
    for (std::uint32_t k = 0; k < count_; ++k) {
        waypoints_[k].cumulativeDistance = cumulative;
        if (waypoints_[k].legType == LegComputedPoint) continue;
        if (waypoints_[k].legLength > 0.0f) {
            total += waypoints_[k].legLength;
            cumulative += waypoints_[k].legLength;
        }
    }
    totalDistance_ = total;
}
