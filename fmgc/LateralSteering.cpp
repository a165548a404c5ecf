/*
 * Turns angles and distances given by the caller into steering figures: a track for a straight
 * leg, a heading for a hold's turn and the distance at which a waypoint is sequenced. The
 * functions keep no state, and much of their work is comparing angles correctly across north and
 * the antimeridian.
 */
#include "fmgc/LateralSteering.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInterceptPerNm = 15.0;
constexpr double kMaxIntercept = 45.0;
constexpr int kMaxTurnLead = 25;
constexpr double kMinAnticipationNm = 0.5;
constexpr double kOverflyAnticipationNm = 0.2;
constexpr double kHoldLegAnticipationNm = 0.3;

// Into (-180, 180]: a leg and its direct course on either side of north differ by a few degrees, not
// by nearly a whole turn.
double Fold(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

} // namespace

int Normalized360(double degrees) {
    // The clamp comes before the conversion because an int cannot take a huge value; the added
    // turn then lifts negative remainders, so -10 gives 350.
    const double whole = std::isfinite(degrees) ? std::clamp(degrees, -1.0e6, 1.0e6) : 0.0;
    return ((int(whole) % 360) + 360) % 360;
}

StraightLegSteering SteerStraightLeg(double directCourse, double legCourse, double distanceToWaypoint) {
    const double offset = Fold(directCourse - legCourse);
    StraightLegSteering s;
    s.crossTrackError = std::sin(offset * geodesy::kDegreesToRadians) * distanceToWaypoint;
    s.correction = std::min(std::fabs(s.crossTrackError) * kInterceptPerNm, kMaxIntercept);
    // The larger of intercept and offset wins. Leg 090, direct 100 at 10 NM: 1.74 NM off gives 26
    // degrees, so track 116. At 2 NM the intercept is only 5 degrees and the direct course 100 is
    // flown. The track is not wrapped and may leave 0..360.
    s.track = offset <= 0.0 ? std::min(legCourse - s.correction, legCourse + offset)
                            : std::max(legCourse + s.correction, legCourse + offset);
    return s;
}

int SteerHoldTurn(double distanceToCentre, double turnRadius, int turnDirection, int heading, int course) {
    int lead = kMaxTurnLead;
    if (turnRadius > 0.0) {
        // At one radius from the centre the lead is the full 25 degrees, at three quarters 12, at
        // half 0.
        const double x = std::trunc((distanceToCentre / turnRadius - 0.5) * 50.0);
        lead = std::isfinite(x) ? int(std::clamp(x, double(-kMaxTurnLead), double(kMaxTurnLead))) : kMaxTurnLead;
    }
    if (turnDirection == 1) lead = -lead;
    const int h = heading + lead;
    // Heading 350 with lead 25 makes 375; against course 020 the limit must be 380, or the turn
    // would stop at 20 and appear to be already past it.
    const bool acrossNorth = std::abs(h - course) > 180;
    const int commanded = lead > 0 ? std::min(h, acrossNorth ? course + 360 : course)
                                   : std::max(h, acrossNorth ? course - 360 : course);
    return Normalized360(commanded);
}

double TurnAnticipation(const FlightPlanWaypoint& w, double groundSpeed, double heading, double nextCourse) {
    // Ground speed 240 kt and a 90 degree turn give 4.8 NM; small turns hold to the 0.5 NM floor.
    double a = std::max(kMinAnticipationNm,
                        groundSpeed * std::fabs(HeadingDifference(heading, nextCourse)) / 60.0 * 0.0133333);
    if (w.overfly) {
        // Overfly is tested before the hold and approach cases. A computed point whose leg is no
        // longer than the anticipation keeps the turn figure, as 0.2 NM would not cover it.
        if (!(w.legType == LegComputedPoint && a >= w.legLength)) a = kOverflyAnticipationNm;
    } else if (w.holdFix) {
        a = std::fabs(HeadingDifference(heading, w.inboundCourse)) * 0.05 + kOverflyAnticipationNm;
    } else if (w.legType == LegHold && w.category != 16) {
        a = kHoldLegAnticipationNm;
    } else if (w.legType == LegFinalApproachFix) {
        // Halving comes after the floor, so this figure can go down to 0.25 NM.
        a *= 0.5;
    }
    return a;
}

GeoPosition Midpoint(const GeoPosition& a, const GeoPosition& b) {
    // Between 170 and -170 the second longitude becomes 190, the mean 180, and the result -180
    // instead of 0.
    double east = b.longitude;
    if (east - a.longitude > 180.0)
        east -= 360.0;
    else if (a.longitude - east > 180.0)
        east += 360.0;
    double longitude = (a.longitude + east) / 2.0;
    if (longitude >= 180.0) longitude -= 360.0;
    if (longitude < -180.0) longitude += 360.0;
    return {(a.latitude + b.latitude) / 2.0, longitude};
}
