// Geodesy on a spherical earth and interpolation over the fixed altitude tables, shared by the
// navigation and traffic displays, the flight plan, the speed displays and the predictions.
//
// Positions are latitude and longitude in degrees, longitude east positive. Courses that
// GreatCircleDistanceBearing returns and DestinationPoint takes run the other way round from true north:
// a true course θ is the value −θ (or 2π − θ), in radians; true course = 2π − value, normalised again.
#pragma once

struct GeoPosition {
    double latitude = 0.0;
    double longitude = 0.0;
};

namespace geodesy {
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
inline constexpr double kNauticalMilesPerRadian = 3437.746770784939;
inline constexpr double kRadiansPerNauticalMile = 0.0002908882086657216;
// π and 2π as single-precision values: every normalisation uses these, and callers' numbers depend on it.
inline constexpr double kPi = 3.1415927410125732;
inline constexpr double kTwoPi = 6.2831854820251465;
inline constexpr int kAltitudeCount = 12;
extern const int kAltitudeBreakpoints[kAltitudeCount];
extern const float kAltitudeRatioTable[kAltitudeCount];
extern const float kAltitudeSpeedTable[kAltitudeCount];
} // namespace geodesy

// Distance (NM) and course (reversed convention, radians) from p1 to p2; both 0 for identical points.
void GreatCircleDistanceBearing(const GeoPosition& p1, const GeoPosition& p2, float& distance, float& course);

// A point with its trigonometry worked out once, for the distances and courses from it to many
// others (a display projects every waypoint of a plan from one reference in each frame). The results
// are those of GreatCircleDistanceBearing from the point.
struct GeoOrigin {
    explicit GeoOrigin(const GeoPosition& p);
    double latitude, longitude; // radians
    double sinLatitude, cosLatitude, sinLongitude, cosLongitude;
};

// A point with its trigonometry, for offsets from origins that change (a plan's waypoints, projected
// again in every frame around the moving aircraft).
struct GeoPoint {
    GeoPoint() = default;
    explicit GeoPoint(const GeoPosition& p);
    GeoPosition position;
    double sinLatitude = 0, cosLatitude = 1, sinLongitude = 0, cosLongitude = 1;
};
void GreatCircleDistanceBearing(const GeoOrigin& from, const GeoPosition& p2, float& distance, float& course);

// The great-circle distance (NM) to p2 and the sine and cosine of the true course to it, without the
// angle itself: what a projection around the origin needs. A point on the origin, or opposite it,
// lies at course 0.
struct GeoOffset {
    double distance, sinCourse, cosCourse;
};
GeoOffset OffsetFrom(const GeoOrigin& from, const GeoPosition& p2);
GeoOffset OffsetFrom(const GeoOrigin& from, const GeoPoint& p2);

// The point `distance` NM from `from` along `course` (reversed convention, radians).
void DestinationPoint(const GeoPosition& from, GeoPosition& out, double distance, double course);

// The intersection of the great circles through p1 on true course 1 and through p2 on true course 2
// (degrees). 1 and `out` when there is one intersection; 0 when there are none, infinitely many or the
// choice is ambiguous, `out` untouched then.
int IntersectCourses(const GeoPosition& p1, float course1, const GeoPosition& p2, float course2, GeoPosition& out);

// Mach to speed with the speed-to-Mach ratio observed now, and back; a fixed ratio below 60 kt.
double ScaleByObservedRate(double speed, double mach, double value);
double ScaleByInverseObservedRate(double speed, double mach, double value);

// Ground distance (NM) covered while climbing from h1 to h2 feet on a path angle in radians.
double GroundDistanceForClimb(int h1, int h2, double pathAngle);

// a − b in degrees, folded across north when the plain difference is 180 or more.
double HeadingDifference(double a, double b);

// The table's value at an altitude in feet, linear between the 12 breakpoints; 1.0 below 10000 ft, the
// last entry above 39000 ft.
float InterpolateByAltitude(int altitude, const float table[geodesy::kAltitudeCount]);
double AltitudeRatioLookup(int altitude, double factor);
double AltitudeSpeedLookup(int altitude, double factor);
