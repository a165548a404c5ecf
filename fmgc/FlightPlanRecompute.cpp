/*
 * Rebuilds the derived geometry of a flight plan: old computed points are stripped, legs are
 * measured, long legs are filled with new points, and distances are summed. The order matters,
 * because measuring needs the real waypoints side by side and filling needs the measured lengths.
 * A filled leg keeps its full length on its starting waypoint, and the summing relies on that.
 */
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kComputedPointLegNm = 50.0f;
constexpr double kComputedPointSpacingNm = 45.0;

// Numbers the computed points for the whole process, so a name seen on the MCDU is never reused.
std::uint32_t gComputedPointCounter = 1;

// A reversed-convention bearing (radians) as a magnetic course in degrees, 0..360.
double MagneticCourse(float bearing, double variation) {
    // Subtracting from a full turn undoes the reversed sense, and fmod makes a bearing of 0 give 0
    // rather than 360. A bearing of three quarters of a turn gives 90.
    const double trueCourse =
        std::fmod(geodesy::kTwoPi - bearing, geodesy::kTwoPi) * geodesy::kRadiansToDegrees;
    // The added 360 keeps the result from going negative: true course 5 with variation 10 gives
    // 355.
    return std::fmod(trueCourse - variation + 360.0, 360.0);
}

void SetLeg(FlightPlanWaypoint& w, const GeoPosition& from, const GeoPosition& to, double variation) {
    float length = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing(from, to, length, bearing);
    w.legLength = length;
    w.legBearing = bearing;
    w.legCourse = MagneticCourse(bearing, variation);
}

} // namespace

void FlightPlan::Recompute(int updateWeights) {
    if (count_ < 2) return;
    modified_ = 1;
    const double variation = SimData::GetMagneticVariation();

    // Runs backwards because a removal shifts the later records down, and a forward loop would
    // skip a neighbour.
    for (std::uint32_t i = count_ - 1; i >= 1; --i)
        if (waypoints_[i].legType == LegComputedPoint) RemoveWaypoint(i);

    std::uint32_t i = 0;
    // Ends with i on the last record before the end of the plan, whose leg is zeroed below.
    for (; i + 2 < count_ && waypoints_[i + 1].legType != LegEndOfPlan; ++i) {
        FlightPlanWaypoint& w = waypoints_[i];
        const FlightPlanWaypoint& next = waypoints_[i + 1];
        if (w.legType == LegDiscontinuity) {
            w.legLength = -1.0f;
            // The record at i - 1 runs into the discontinuity and was just given course 0, so the
            // last real course is at i - 2.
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
        GeoPosition to{next.latitude, next.longitude};
        if (i == departureIndex_ && departureRunway_.id >= 0)
            from = {departureRunway_.latitude, departureRunway_.longitude};
        // The leg into the destination ends at the threshold of the landing runway when one is chosen.
        else if (i + 1 == arrivalIndex_ && arrivalRunway_.id >= 0)
            to = {arrivalRunway_.latitude, arrivalRunway_.longitude};
        SetLeg(w, from, to, variation);
    }
    if (i < count_) waypoints_[i].legLength = 0.0f;

    bool again = true;
    while (again) {
        again = false;
        for (std::uint32_t k = 0; k + 1 < count_; ++k) {
            const FlightPlanWaypoint& w = waypoints_[k];
            if (w.legLength <= kComputedPointLegNm) continue;
            // A full plan leaves its remaining long legs unsplit. Clearing the flag ends the outer
            // loop, since break leaves just the inner one.
            if (count_ >= kMaxWaypoints) {
                again = false;
                break;
            }
            FlightPlanWaypoint point = w;
            GeoPosition position;
            DestinationPoint({w.latitude, w.longitude}, position, kComputedPointSpacingNm, w.legBearing);
            point.latitude = position.latitude;
            point.longitude = position.longitude;
            std::swprintf(point.name, sizeof point.name / sizeof point.name[0], L"#inter%02u",
                          gComputedPointCounter++);
            point.databaseId = -1;
            point.legType = LegComputedPoint;
            point.altitudeConstraintType = 0;
            point.speedConstraint = 0;
            point.overfly = 1;
            const FlightPlanWaypoint& after = waypoints_[k + 1];
            // Measured to the next real waypoint: the first point on a 120 NM leg gets 75, so the
            // next turn of the loop splits it again and leaves 30.
            SetLeg(point, position, {after.latitude, after.longitude}, variation);
            InsertWaypoint(k + 1, &point);
            again = point.legLength > kComputedPointLegNm;
        }
    }

    // A discontinuity's -1 marks "no leg" and adds no distance.
    double total = 0.0;
    float cumulative = 0.0f;
    for (std::uint32_t k = 0; k < count_; ++k) {
        FlightPlanWaypoint& w = waypoints_[k];
        if (w.legType == LegComputedPoint) {
            // The running sum already holds the whole leg here, so points count on from the record
            // before: 0, 45, 90, then 120 at the next waypoint.
            w.cumulativeDistance = waypoints_[k - 1].cumulativeDistance + float(kComputedPointSpacingNm);
            continue;
        }
        w.cumulativeDistance = cumulative;
        if (w.legLength > 0.0f) {
            total += w.legLength;
            cumulative += w.legLength;
        }
    }
    totalDistance_ = total;

    if (updateWeights && gFmgc) gFmgc->UpdateWeights();
}
