/*
 * Solves great-circle problems on a sphere: distance and course between points, the point reached
 * along a course, and where two courses meet. Positions are in degrees and distances in nautical
 * miles. Courses in radians grow toward lower longitudes, so due east is -π/2; IntersectCourses
 * alone takes compass degrees and converts them. GeoOrigin and GeoPoint keep sines and cosines for
 * repeated use. The functions at the end convert speeds, climbs and headings and interpolate the
 * altitude tables.
 */
#include "core/Geodesy.h"

#include <cmath>

using namespace geodesy;

namespace geodesy {
// The three tables share one index, so an entry added to one needs its partner in the others, and
// the breakpoints must keep rising for the interval search.
const int kAltitudeBreakpoints[kAltitudeCount] = {10000, 15000, 20000, 23000, 25000, 27000,
                                                  29000, 31000, 33000, 35000, 37000, 39000};
const float kAltitudeRatioTable[kAltitudeCount] = {1.152f, 1.245f, 1.345f, 1.407f, 1.452f, 1.504f,
                                                   1.593f, 1.651f, 1.711f, 1.78f,  1.857f, 1.942f};
// The values do not fall steadily: they rise from 597 at 27000 to 617 at 29000.
const float kAltitudeSpeedTable[kAltitudeCount] = {637, 626, 615, 606, 601, 597, 617, 612, 608, 603, 600, 600};
} // namespace geodesy

namespace {

// Rounding takes the cosine rule a hair past ±1 for nearly identical or antipodal points; acos and asin
// would then give NaN, which spreads into every display and prediction downstream.
double Unit(double x) { return x < -1.0 ? -1.0 : x > 1.0 ? 1.0 : x; }
double SafeAcos(double x) { return std::acos(Unit(x)); }
double SafeAsin(double x) { return std::asin(Unit(x)); }

// Into [−π, π). The remainder must not keep the sign of a negative angle: that would leave longitudes
// west of −180° after crossing the date line westward, and in IntersectCourses it flips the side of an
// angle, which answers with the antipode of the intersection.
double Wrap(double angle) {
    // 190° becomes 370 mod 360 = 10, then -170°; -190° leaves a remainder of -10, raised to 350,
    // then 170°.
    double r = std::fmod(angle + kPi, kTwoPi);
    if (r < 0) r += kTwoPi;
    return r - kPi;
}

// Courses given in whole or float degrees never reach an exact zero sine after the conversions, so
// "along the joining great circle" needs a tolerance (1e-6 rad is about 6 ft at a 1000 NM leg).
constexpr double kCollinearSine = 1e-6;

} // namespace

void GreatCircleDistanceBearing(const GeoPosition& p1, const GeoPosition& p2, float& distance, float& course) {
    GreatCircleDistanceBearing(GeoOrigin(p1), p2, distance, course);
}

// The sines and cosines read the members latitude and longitude, so these two must be declared
// before them in the class.
GeoOrigin::GeoOrigin(const GeoPosition& p)
    : latitude(p.latitude * kDegreesToRadians), longitude(p.longitude * kDegreesToRadians),
      sinLatitude(std::sin(latitude)), cosLatitude(std::cos(latitude)), sinLongitude(std::sin(longitude)),
      cosLongitude(std::cos(longitude)) {}

// With these kept, OffsetFrom needs no sine or cosine call for a pair of prepared points.
GeoPoint::GeoPoint(const GeoPosition& p)
    : position(p), sinLatitude(std::sin(p.latitude * kDegreesToRadians)),
      cosLatitude(std::cos(p.latitude * kDegreesToRadians)), sinLongitude(std::sin(p.longitude * kDegreesToRadians)),
      cosLongitude(std::cos(p.longitude * kDegreesToRadians)) {}

void GreatCircleDistanceBearing(const GeoOrigin& from, const GeoPosition& p2, float& distance, float& course) {
    const double lat1 = from.latitude, lon1 = from.longitude;
    const double lat2 = p2.latitude * kDegreesToRadians, lon2 = p2.longitude * kDegreesToRadians;
    // For one and the same point, rounding could otherwise leave a tiny distance and a meaningless
    // course.
    if (lat1 == lat2 && lon1 == lon2) {
        distance = 0.0f;
        course = 0.0f;
        return;
    }
    const double sinLat2 = std::sin(lat2), cosLat2 = std::cos(lat2);
    const double cosDlon = std::cos(lon1 - lon2); // cos is even: the same for lon2 - lon1
    const double d = SafeAcos(from.sinLatitude * sinLat2 + from.cosLatitude * cosLat2 * cosDlon);
    distance = static_cast<float>(d * kNauticalMilesPerRadian);
    // The fmod does not make a negative angle positive: the result stays within -π to π, the form
    // DestinationPoint takes.
    course = static_cast<float>(std::fmod(
        std::atan2(std::sin(lon1 - lon2) * cosLat2, from.cosLatitude * sinLat2 - from.sinLatitude * cosLat2 * cosDlon),
        kTwoPi));
}

namespace {

// Returns the distance and the direction as a unit vector, east part first. The longitude
// difference here is target minus origin, the reverse of the course formula, so east is positive.
GeoOffset Offset(const GeoOrigin& from, double sinLat2, double cosLat2, double sinDlon, double cosDlon) {
    const double d = SafeAcos(from.sinLatitude * sinLat2 + from.cosLatitude * cosLat2 * cosDlon);
    const double east = sinDlon * cosLat2;
    const double north = from.cosLatitude * sinLat2 - from.sinLatitude * cosLat2 * cosDlon;
    const double h = std::hypot(east, north);
    // Coincident points have no direction; north is returned instead of dividing by zero. The
    // negated test catches NaN too.
    if (!(h > 0.0))
        return {d * kNauticalMilesPerRadian, 0.0, 1.0};
    return {d * kNauticalMilesPerRadian, east / h, north / h};
}

} // namespace

GeoOffset OffsetFrom(const GeoOrigin& from, const GeoPosition& p2) {
    const double lat2 = p2.latitude * kDegreesToRadians, dlon = p2.longitude * kDegreesToRadians - from.longitude;
    return Offset(from, std::sin(lat2), std::cos(lat2), std::sin(dlon), std::cos(dlon));
}

// The longitude difference's sine and cosine by the angle sums, from the kept ones of both points.
GeoOffset OffsetFrom(const GeoOrigin& from, const GeoPoint& p2) {
    const double sinDlon = p2.sinLongitude * from.cosLongitude - p2.cosLongitude * from.sinLongitude;
    const double cosDlon = p2.cosLongitude * from.cosLongitude + p2.sinLongitude * from.sinLongitude;
    return Offset(from, p2.sinLatitude, p2.cosLatitude, sinDlon, cosDlon);
}

// The course is in radians. From 0°, 0° a course of π/2 over 60 NM leaves the latitude at 0 and
// gives a longitude of about -1°. Both inputs are read before out is written, so out may be the
// same object as from.
void DestinationPoint(const GeoPosition& from, GeoPosition& out, double distance, double course) {
    const double lat1 = from.latitude * kDegreesToRadians, lon1 = from.longitude * kDegreesToRadians;
    const double d = distance * kRadiansPerNauticalMile;
    const double lat = SafeAsin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(course));
    const double dlon = SafeAsin(std::sin(course) * std::sin(d) / std::cos(lat));
    out.latitude = lat * kRadiansToDegrees;
    out.longitude = Wrap(lon1 - dlon) * kRadiansToDegrees;
}

int IntersectCourses(const GeoPosition& p1, float course1, const GeoPosition& p2, float course2, GeoPosition& out) {
    const double lat1 = p1.latitude * kDegreesToRadians, lon1 = p1.longitude * kDegreesToRadians;
    const double lat2 = p2.latitude * kDegreesToRadians, lon2 = p2.longitude * kDegreesToRadians;
    // Turns clockwise compass degrees into this file's direction of turn: 90 becomes 270°, the
    // same as -90°.
    const double c13 = (360.0 - course1) * kDegreesToRadians;
    const double c23 = (360.0 - course2) * kDegreesToRadians;

    const double dlat = std::sin((lat1 - lat2) / 2), dlon = std::sin((lon1 - lon2) / 2);
    // The half-angle form stays accurate for close points, where an arc cosine loses digits.
    const double d12 = 2 * SafeAsin(std::sqrt(dlat * dlat + std::cos(lat1) * std::cos(lat2) * dlon * dlon));
    // Identical or antipodal points span no great circle: every course pair then meets twice.
    if (std::sin(d12) == 0.0) return 0;

    // The leg's course at each end, from the three sides of the triangle with the pole. An arc
    // cosine cannot tell east from west, so the sign of the longitude difference decides below.
    const double a = SafeAcos((std::sin(lat2) - std::sin(lat1) * std::cos(d12)) / (std::sin(d12) * std::cos(lat1)));
    const double b = SafeAcos((std::sin(lat1) - std::sin(lat2) * std::cos(d12)) / (std::sin(d12) * std::cos(lat2)));
    double c12, c21;
    if (std::sin(lon2 - lon1) < 0) {
        c12 = a;
        c21 = kTwoPi - b;
    } else {
        c12 = kTwoPi - a;
        c21 = b;
    }
    // The angles between the leg and each course. From 0°, 0° on 045 and 0°, 10°E on 315, c13 -
    // c12 is 315 - 270 and c21 - c23 is 90 - 45, so both are 45°.
    double a1 = Wrap(c13 - c12);
    double a2 = Wrap(c21 - c23);
    const double s1 = std::sin(a1), s2 = std::sin(a2);
    // Both courses run along the leg's own great circle, so no single point can be named.
    if (std::fabs(s1) < kCollinearSine && std::fabs(s2) < kCollinearSine) return 0;
    // The courses leave the leg on opposite sides. With 225 as the second course in the example
    // above, a2 is -45° and out stays untouched.
    if (s1 * s2 < 0) return 0;

    a1 = std::fabs(a1);
    a2 = std::fabs(a2);
    // a3 is the angle at the meeting point and d13 the distance to it from p1; the example gives
    // about 7.05° and a point near 4.98°N, 5°E.
    const double a3 = SafeAcos(-std::cos(a1) * std::cos(a2) + std::sin(a1) * std::sin(a2) * std::cos(d12));
    const double d13 =
        std::atan2(std::sin(d12) * std::sin(a1) * std::sin(a2), std::cos(a2) + std::cos(a1) * std::cos(a3));
    const double lat3 = SafeAsin(std::sin(lat1) * std::cos(d13) + std::cos(lat1) * std::sin(d13) * std::cos(c13));
    const double dlon3 =
        std::atan2(std::sin(c13) * std::sin(d13) * std::cos(lat1), std::cos(d13) - std::sin(lat1) * std::sin(lat3));
    out.latitude = lat3 * kRadiansToDegrees;
    out.longitude = Wrap(lon1 - dlon3) * kRadiansToDegrees;
    return 1;
}

// Scales by the current ratio of speed to mach: 450 at 0.75 is 600 per mach, so 0.8 gives 480.
// Below a speed of 60, or at mach 0, the fixed 658.5 stands in.
double ScaleByObservedRate(double speed, double mach, double value) {
    return mach != 0.0 && speed >= 60.0 ? value * speed / mach : value * 658.5;
}

double ScaleByInverseObservedRate(double speed, double mach, double value) {
    // The fixed factor is 1 / 658.5, so both directions agree at low speed too. Here the speed is
    // the divisor, so only it is tested.
    return speed >= 60.0 ? value * mach / speed : value * 0.0015186028853454822;
}

double GroundDistanceForClimb(int h1, int h2, double pathAngle) {
    // Feet to metres, then metres to nautical miles: 3000 ft at 3° (0.05236 rad) gives about 9.4.
    // The angle must not be zero; a descent with a negative angle gives a positive distance.
    return static_cast<float>(h2 - h1) * 0.3048037f / std::tan(pathAngle) * 0.00054f;
}

double HeadingDifference(double a, double b) {
    const double d = a - b;
    if (std::fabs(d) < 180.0) return d;
    // For headings from 0 to 360, shifting those above 180 moves the jump away from north: 350 and
    // 10 give -10 - 10 = -20, not 340.
    return (a > 180.0 ? a - 360.0 : a) - (b > 180.0 ? b - 360.0 : b);
}

float InterpolateByAltitude(int altitude, const float table[kAltitudeCount]) {
    // Below the first breakpoint the result is 1, whichever table is passed.
    if (altitude < kAltitudeBreakpoints[0]) return 1.0f;
    for (int i = 0; i + 1 < kAltitudeCount; ++i) {
        const int low = kAltitudeBreakpoints[i], high = kAltitudeBreakpoints[i + 1];
        // In the ratio table, 12500 lies halfway between 1.152 and 1.245 and gives 1.1985.
        if (low <= altitude && altitude <= high)
            return table[i] + static_cast<float>(altitude - low) / static_cast<float>(high - low) *
                                  (table[i + 1] - table[i]);
    }
    // Above the last breakpoint the last entry holds; nothing is extrapolated.
    return table[kAltitudeCount - 1];
}

double AltitudeRatioLookup(int altitude, double factor) {
    return InterpolateByAltitude(altitude, kAltitudeRatioTable) * factor;
}

double AltitudeSpeedLookup(int altitude, double factor) {
    return InterpolateByAltitude(altitude, kAltitudeSpeedTable) * factor;
}
