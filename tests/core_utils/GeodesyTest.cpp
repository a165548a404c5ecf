/*
 * Checks the spherical navigation functions with reference numbers and by feeding the result of
 * one function into another. Distances are in NM and positions in degrees.
 * GreatCircleDistanceBearing and DestinationPoint share a course in radians that counts against
 * the compass, while IntersectCourses takes true courses in degrees, so the tests convert between
 * the two. The later tests cover the heading, altitude table, speed scaling and climb helpers with
 * fixed input and output pairs.
 */
#include "core/Geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns a course in radians, counted anticlockwise from north, into a true course in degrees. For
// 3π/2 the difference is π/2, which gives 90. The fmod brings a course of 0 to 0 instead of 360,
// and it also takes negative courses: −π/2 becomes 5π/2 and then π/2.
double TrueCourseDegrees(float course) {
    const double c = std::fmod(2 * kPi - course, 2 * kPi);
    return c * 180.0 / kPi;
}

// Reference values from a separate computation on the same sphere (haversine distance, the usual initial
// course formula and the atan2 form of the destination point, with the earth radius implied by
// 3437.746770784939 NM per radian), in Python:
//   d = 2 asin(sqrt(sin²(Δφ/2) + cos φ1 cos φ2 sin²(Δλ/2))) R
//   tc = atan2(sin Δλ cos φ2, cos φ1 sin φ2 − sin φ1 cos φ2 cos Δλ) mod 360
//   the point 100 NM from the first along tc.
struct CityPair {
    const char* name;
    GeoPosition from, to;
    // In NM and in degrees clockwise from north, so the course needs both a sign change and a
    // change to radians before DestinationPoint can take it.
    double distance, trueCourse;
    GeoPosition after100;
};
const CityPair kCityPairs[] = {
    {"London-New York", {51.4700, -0.4543}, {40.6413, -73.7781}, 2989.3511, 287.94319, {51.9555334, -3.0276953}},
    {"Paris-Frankfurt", {49.0097, 2.5479}, {50.0379, 8.5622}, 242.1564, 72.97000, {49.4720098, 5.0006551}},
    {"Sydney-Singapore", {-33.9399, 151.1753}, {1.3644, 103.9915}, 3396.3383, 298.55696, {-33.1307972, 149.4271741}},
};

TEST(Geodesy, CityPairsMatchAnIndependentSphericalComputation) {
    for (const CityPair& pair : kCityPairs) {
        SCOPED_TRACE(pair.name);
        float distance = 0, course = 0;
        GreatCircleDistanceBearing(pair.from, pair.to, distance, course);
        // The result is a float, whose steps near 3396 NM are about 0.00024, so the tolerance
        // leaves room for a few of them.
        EXPECT_NEAR(distance, pair.distance, 0.002);
        EXPECT_NEAR(TrueCourseDegrees(course), pair.trueCourse, 1e-4);

        // The course convention: the value DestinationPoint takes is minus the true course.
        GeoPosition out;
        DestinationPoint(pair.from, out, 100.0, -pair.trueCourse * kPi / 180.0);
        EXPECT_NEAR(out.latitude, pair.after100.latitude, 1e-6);
        EXPECT_NEAR(out.longitude, pair.after100.longitude, 1e-6);

        // And back: the course that GreatCircleDistanceBearing gives leads to the other city.
        DestinationPoint(pair.from, out, distance, course);
        // A hundred times looser than the check above, because distance and course have both been
        // rounded to float on the way.
        EXPECT_NEAR(out.latitude, pair.to.latitude, 1e-4);
        EXPECT_NEAR(out.longitude, pair.to.longitude, 1e-4);
    }
}

TEST(Geodesy, IdenticalNearlyIdenticalAndAntipodalPointsGiveNumbers) {
    // Values that the function must overwrite: had it returned early for identical points without
    // writing, the zero checks would fail.
    float distance = -1, course = -1;
    GreatCircleDistanceBearing({51.47, -0.4543}, {51.47, -0.4543}, distance, course);
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(course, 0.0f);

    // Where the cosine rule rounds to just above 1.
    const GeoPosition nearly[][2] = {{{45.0, 10.0}, {45.0, 10.0 + 1e-12}},
                                     {{51.47, -0.4543}, {51.47 + 1e-13, -0.4543}},
                                     {{-33.9399, 151.1753}, {-33.9399, 151.1753000000001}},
                                     {{89.9999999, 0.0}, {89.9999999, 1e-9}}};
    for (const auto& p : nearly) {
        GreatCircleDistanceBearing(p[0], p[1], distance, course);
        EXPECT_FALSE(std::isnan(distance) || std::isnan(course)) << p[0].latitude << "," << p[0].longitude;
        EXPECT_LT(distance, 1e-3f);
    }

    // Antipodes are half a circumference apart, 180° of 60 NM, which is 10800. Every course leads
    // from one to the other, so the course has no single right value and the pair below only
    // requires a number.
    GreatCircleDistanceBearing({0.0, 0.0}, {0.0, 180.0}, distance, course);
    EXPECT_NEAR(distance, 10800.0f, 0.01f);
    GreatCircleDistanceBearing({40.0, -20.0}, {-40.0, 160.0}, distance, course);
    EXPECT_FALSE(std::isnan(distance) || std::isnan(course));
    EXPECT_NEAR(distance, 10800.0f, 0.01f);

    GeoPosition out;
    // A step of 1e-9 NM is about 1.7e-11 degrees, far below the tolerance, so the start point must
    // come back practically unchanged.
    DestinationPoint({10.0, 20.0}, out, 1e-9, 1.0);
    EXPECT_NEAR(out.latitude, 10.0, 1e-9);
    EXPECT_NEAR(out.longitude, 20.0, 1e-9);
}

TEST(Geodesy, ConvergingCoursesMeetOnBothCourses) {
    GeoPosition out{-1, -1};
    // The two courses mirror each other about the 5° meridian, so they must meet on it. The
    // latitude follows from sin 5° = 0.08716, whose arctangent is 4.981°.
    ASSERT_EQ(IntersectCourses({0.0, 0.0}, 45.0f, {0.0, 10.0}, 315.0f, out), 1);
    // tan φ = sin Δλ tan(90° − course) on the great circle that leaves the equator on course 45.
    EXPECT_NEAR(out.latitude, 4.981069394, 1e-6);
    EXPECT_NEAR(out.longitude, 5.0, 1e-6);

    const GeoPosition london{51.4700, -0.4543}, paris{49.0097, 2.5479};
    ASSERT_EQ(IntersectCourses(london, 120.0f, paris, 20.0f, out), 1);
    float distance = 0, course = 0;
    GreatCircleDistanceBearing(london, out, distance, course);
    EXPECT_NEAR(TrueCourseDegrees(course), 120.0, 1e-3);
    // Two great circles cross at two opposite points. If one is under 300 NM away the other is
    // over 10500, so this limit tells them apart.
    EXPECT_LT(distance, 300.0f) << "the meeting point ahead, not its antipode";
    // The check from London alone would accept any point along its course; only the course from
    // Paris as well pins down the crossing.
    GreatCircleDistanceBearing(paris, out, distance, course);
    EXPECT_NEAR(TrueCourseDegrees(course), 20.0, 1e-3);
}

TEST(Geodesy, LongitudesStayWithinTheDateLine) {
    GeoPosition out;
    // 60 NM west on the equator from 179.5° W is 179.5° E.
    DestinationPoint({0.0, -179.5}, out, 60.0, -270.0 * kPi / 180.0);
    EXPECT_NEAR(out.longitude, 179.5, 1e-3);
    // East this time: one degree past 179.5 is 180.5, which must be folded to −179.5.
    DestinationPoint({0.0, 179.5}, out, 60.0, -90.0 * kPi / 180.0);
    EXPECT_NEAR(out.longitude, -179.5, 1e-3);

    // Both legs run at 45° to the equator from one degree north and south of it, so on a flat map
    // they meet one degree west. On the sphere it is 0.99985 degrees, which the wider longitude
    // tolerance covers.
    ASSERT_EQ(IntersectCourses({-1.0, 179.0}, 315.0f, {1.0, 179.0}, 225.0f, out), 1);
    EXPECT_NEAR(out.latitude, 0.0, 1e-6);
    EXPECT_NEAR(out.longitude, 178.0, 1e-2);
}

TEST(Geodesy, CoursesThatDoNotMeetOnceGiveZeroAndLeaveTheOutput) {
    const struct {
        const char* name;
        GeoPosition p1;
        float c1;
        GeoPosition p2;
        float c2;
    } cases[] = {
        {"both along the joining line, towards each other", {0, 0}, 90, {0, 10}, 270},
        {"both along the joining line, the same way", {0, 0}, 90, {0, 10}, 90},
        {"along a meridian", {10, 5}, 0, {20, 5}, 0},
        {"along the line between two cities", {51.4700, -0.4543}, 287.94319f, {40.6413, -73.7781}, 230.0f},
        {"the same point", {45, 7}, 10, {45, 7}, 80},
    };
    for (const auto& c : cases) {
        // 123 cannot be a latitude, so finding it afterwards shows that nothing was written. That
        // is why the comparisons below are exact.
        GeoPosition out{123.0, 45.0};
        float distance = 0, course = 0;
        GreatCircleDistanceBearing(c.p1, c.p2, distance, course);
        const int found = IntersectCourses(c.p1, c.c1, c.p2, c.c2, out);
        if (std::string(c.name) == "along the line between two cities") {
            // Course 1 runs along the joining line, course 2 does not: they meet at the second city.
            ASSERT_EQ(found, 1);
            EXPECT_NEAR(out.latitude, c.p2.latitude, 1e-3);
            continue;
        }
        EXPECT_EQ(found, 0) << c.name;
        EXPECT_EQ(out.latitude, 123.0) << c.name;
        EXPECT_EQ(out.longitude, 45.0) << c.name;
    }
}

// The difference a − b is folded into the range above −180 up to and including 180. 350 − 10 = 340
// becomes −20, 181 becomes −179, and 90 − 270 = −180 comes out as +180.
TEST(Geodesy, HeadingDifferenceFoldsAcrossNorth) {
    const struct {
        double a, b, expected;
    } cases[] = {{350, 10, -20}, {10, 350, 20}, {190, 180, 10}, {90, 270, 180}, {0, 0, 0}, {359, 1, -2}, {181, 0, -179}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(HeadingDifference(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

// With a second argument of 1.0 both lookups give 1.0 below 10000, then jump to 1.152 and 637 at
// 10000. Values between table points are interpolated, and 40000 still gives the values of 39000.
TEST(Geodesy, AltitudeTablesInterpolate) {
    const struct {
        int altitude;
        float ratio, speed;
    } cases[] = {{9999, 1.0f, 1.0f},         {10000, 1.152f, 637.0f}, {12500, 1.1985f, 631.5f},
                 {20000, 1.345f, 615.0f},    {30000, 1.622f, 614.5f}, {39000, 1.942f, 600.0f},
                 {40000, 1.942f, 600.0f},    {-500, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(AltitudeRatioLookup(c.altitude, 1.0), c.ratio, 1e-5) << c.altitude;
        EXPECT_NEAR(AltitudeSpeedLookup(c.altitude, 1.0), c.speed, 1e-3) << c.altitude;
    }
    // The second argument multiplies the table value: 603 × 0.78 = 470.34.
    EXPECT_NEAR(AltitudeSpeedLookup(35000, 0.78), 603.0 * 0.78, 1e-3);
}

// The observed speed divided by the observed Mach gives a rate that scales the wanted Mach: 250 /
// 0.5 = 500, times 0.78 is 390. Below 60 kt, or with a Mach of 0, the fixed rate 658.5 replaces
// the quotient, which also avoids dividing by zero.
TEST(Geodesy, SpeedAndMachScaling) {
    EXPECT_DOUBLE_EQ(ScaleByObservedRate(250.0, 0.5, 0.78), 0.78 * 500.0);
    EXPECT_DOUBLE_EQ(ScaleByObservedRate(59.0, 0.09, 0.78), 0.78 * 658.5) << "below 60 kt whatever the Mach";
    EXPECT_DOUBLE_EQ(ScaleByObservedRate(250.0, 0.0, 0.78), 0.78 * 658.5) << "no Mach yet";
    EXPECT_DOUBLE_EQ(ScaleByInverseObservedRate(250.0, 0.5, 300.0), 300.0 * 0.5 / 250.0);
    // The factor is 1 / 658.5, so the fallback of the inverse function matches that of the direct
    // one.
    EXPECT_DOUBLE_EQ(ScaleByInverseObservedRate(59.0, 0.5, 300.0), 300.0 * 0.0015186028853454822);
}

TEST(Geodesy, GroundDistanceForClimb) {
    // At 45° the tangent is 1, so the ground distance equals the height gained: 1000 × 0.3048037 ×
    // 0.00054 = 0.1646. The angle is in radians.
    EXPECT_NEAR(GroundDistanceForClimb(0, 1000, kPi / 4), 1000 * 0.3048037 * 0.00054, 1e-6);
    // Only the difference of the altitudes counts: 30000 at 3° gives about 94.2.
    EXPECT_NEAR(GroundDistanceForClimb(5000, 35000, 3.0 * kPi / 180), 30000 * 0.3048037 / std::tan(3.0 * kPi / 180) * 0.00054, 1e-4);
    EXPECT_LT(GroundDistanceForClimb(10000, 5000, 0.05), 0.0) << "a descent counts backwards";
}

} // namespace
