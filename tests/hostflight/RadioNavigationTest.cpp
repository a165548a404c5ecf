#include "host/SimState.h"
#include "host/flight/RadioNavigation.h"
#include "tests/navdb/TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace simhost;

constexpr double kDeg = 0.017453292519943295;
constexpr double kMetresPerNm = 1852.0;

// Frankfurt's runway 25R with its ILS (IFNW 111.35, DME channel, glide slope), the FFM VORTAC on
// 114.20 and a VOR far away on the same frequency, the FFM beacon on 350 kHz, 25R's outer marker.
const char* kFixture = R"sql(
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT', 50.0333, 8.5706, 364);
INSERT INTO Airports VALUES (2, 'EDDB', 'BERLIN', 52.36, 13.50, 157);
INSERT INTO Runways VALUES (10, 1, '25R', 9161, 148, 250, 50.045825, 8.533716, 355);
INSERT INTO Runways VALUES (11, 1, '07L', 9161, 148, 70, 50.037054, 8.497078, 355);
INSERT INTO ILSes VALUES (1, 10, 'IFNW', 17904896, '050Y', 249.586, 1, 50.03659583, 8.49488084, 357);
INSERT INTO Navaids VALUES (1, 'FFM', 'FRANKFURT', 2, 18096128, '089X', 50.053742, 8.637092, 491);
INSERT INTO Navaids VALUES (2, 'FAR', 'FAR AWAY', 1, 18096128, NULL, 52.0, 13.0, 200);
INSERT INTO Navaids VALUES (3, 'FFM', 'FRANKFURT', 5, 55574528, NULL, 50.056389, 8.651111, 0);
INSERT INTO Markers VALUES (1, 1, 'EDDF', '25R', 10, 50.071916, 8.643158, 355);
)sql";

constexpr GeoPosition kThreshold{50.045825, 8.533716};
constexpr GeoPosition kLocalizer{50.03659583, 8.49488084};
constexpr double kCourse = 249.586;
constexpr double kRunwayM = 355 * 0.3048;

GeoPosition Along(const GeoPosition& from, double trueDeg, double nm) {
    GeoPosition out;
    DestinationPoint(from, out, nm, -trueDeg * kDeg);
    return out;
}

// Angles compared across north.
double AngleOff(double a, double b) {
    return std::remainder(a - b, 360.0);
}

double DistanceNm(const GeoPosition& a, const GeoPosition& b) {
    float d, c;
    GreatCircleDistanceBearing(a, b, d, c);
    return d;
}

class Radios : public ::testing::Test {
protected:
    void SetUp() override {
        root.WriteDatabase(kFixture);
        ASSERT_TRUE(database.Open("Tovra\\NavDB\\nd.mdb"));
        state.SetToken(24, 0x1135);
        state.SetToken(27, 0x1420);
    }
    NavGuidance Receive(const GeoPosition& at, double altitudeM, double headingDeg, double time = 0.0) {
        return radios.Step(state, {at, altitudeM, headingDeg, 0.0, time});
    }
    double T(int32_t token) const { return state.TokenNumber(token); }
    std::string Text(int32_t token) const { return state.Token(token).text; }

    // A point `nm` out on the approach, `leftDeg` off the localizer seen from its antenna, and the
    // height that puts it `aboveDeg` above the 3-degree glide path.
    void OnApproach(double nm, double leftDeg, double aboveDeg, GeoPosition& at, double& altitudeM) {
        at = Along(kLocalizer, kCourse + 180.0 + leftDeg, DistanceNm(kLocalizer, kThreshold) + nm);
        const GeoPosition antenna = Along(kThreshold, kCourse, kGlideSlopeBeyondThresholdM / kMetresPerNm);
        altitudeM = kRunwayM + DistanceNm(at, antenna) * kMetresPerNm * std::tan((3.0 + aboveDeg) * kDeg);
    }

    TestRoot root;
    NavDataSource database;
    RadioNavigation radios{database};
    SimState state;
};

// Full scale is 2.5 degrees on the localizer, 0.7 on the glide slope; positive deviations put the
// pointers right (aircraft left of the course) and down (aircraft above the path).
TEST_F(Radios, TheIlsDeviationsMeasureTheAnglesOffThePaths) {
    struct Case {
        double nm, leftDeg, aboveDeg, localizer, glideSlope;
    };
    const Case cases[] = {{8, 0, 0, 0, 0},         {8, 1.25, 0, 0.5, 0},    {8, -2.5, 0, -1.0, 0},
                          {8, -6, 0, -1.0, 0},     {8, 0, 0.35, 0, 0.5},    {8, 0, -0.7, 0, -1.0},
                          {2, 0.5, -0.175, 0.2, -0.25}, {0.3, 0, 0.07, 0, 0.1}};
    for (const Case& c : cases) {
        GeoPosition at;
        double altitude;
        OnApproach(c.nm, c.leftDeg, c.aboveDeg, at, altitude);
        const NavGuidance g = Receive(at, altitude, 250);
        EXPECT_EQ(Text(47), "IFNW");
        EXPECT_EQ(T(851), 1.0);
        EXPECT_EQ(T(852), 1.0) << c.nm;
        EXPECT_NEAR(T(849), c.localizer, 0.01) << c.nm << " NM, " << c.leftDeg << " left";
        EXPECT_NEAR(T(850), c.glideSlope, 0.02) << c.nm << " NM, " << c.aboveDeg << " above";
        EXPECT_EQ(state.Token(46).integer, 0x80 | 0x40 | 0x01);
        ASSERT_TRUE(g.localizer && g.glideSlope);
        EXPECT_NEAR(g.courseTrackDeg, kCourse, 1e-6);
        if (c.leftDeg != 0.0)
            EXPECT_EQ(g.crossTrackM < 0.0, c.leftDeg > 0.0) << "left of the course is a negative cross track";
        if (c.aboveDeg != 0.0) EXPECT_EQ(g.aboveGlideSlopeM > 0.0, c.aboveDeg > 0.0);
    }
}

TEST_F(Radios, OutsideTheCoverageNothingIsReceived) {
    struct Case {
        double nm, leftDeg, feet;
        bool localizer, glideSlope;
    };
    const Case cases[] = {{12, 0, 4000, true, false}, {8, 20, 2700, true, false}, {8, 40, 2700, false, false},
                          {30, 0, 9000, false, false}, {5, 0, 200, true, false}};
    for (const Case& c : cases) {
        const GeoPosition at = Along(kLocalizer, kCourse + 180.0 + c.leftDeg, DistanceNm(kLocalizer, kThreshold) + c.nm);
        Receive(at, c.feet * 0.3048, 250);
        EXPECT_EQ(T(851) != 0.0, c.localizer) << c.nm << " NM " << c.leftDeg;
        EXPECT_EQ(T(852) != 0.0, c.glideSlope) << c.nm << " NM " << c.leftDeg;
        if (!c.localizer) EXPECT_EQ(T(849), 0.0);
    }
}

// A VOR radial: TO or FROM by the course, the needle toward the course, the bearing relative to the
// nose, the slant DME distance.
TEST_F(Radios, VorRadialDmeAndBearing) {
    state.SetToken(24, 0x1420);
    const GeoPosition ffm{50.053742, 8.637092};
    struct Case {
        double radial, nm, course, heading, deviation, toFrom, bearing;
    };
    // Seen from the aircraft the station's bearing differs from the radial's reverse by the meridians'
    // convergence, a few tenths of a degree here.
    const Case cases[] = {{0, 10, 180, 180, 0, 1, 0},        {0, 10, 0, 0, 0, -1, 180},
                          {5.7, 10, 180, 180, 0.57, 1, 5.7}, {354.3, 10, 0, 90, 0.57, -1, 84.3},
                          {80, 20, 180, 0, 1, 1, 260}};
    for (const Case& c : cases) {
        state.SetToken(45, c.course);
        Receive(Along(ffm, c.radial, c.nm), 10000 * 0.3048, c.heading);
        EXPECT_EQ(Text(47), "FFM");
        EXPECT_NEAR(T(849), c.deviation, 0.02) << c.radial << " on " << c.course;
        EXPECT_EQ(T(853), c.toFrom) << c.radial << " on " << c.course;
        EXPECT_NEAR(AngleOff(T(550), c.bearing), 0.0, 0.5) << c.radial << " heading " << c.heading;
        EXPECT_EQ(T(851), 0.0);
        const double slant = std::hypot(c.nm, (10000 - 491) * 0.3048 / kMetresPerNm);
        EXPECT_NEAR(T(31), slant, 0.01);
    }
}

// Two stations on 114.20: the receiver takes the nearer, and looks again every 5 s of simulation time
// as the aircraft moves.
TEST_F(Radios, TheNearestStationOfTheFrequencyIsTaken) {
    Receive({50.2, 8.6}, 3000, 0, 100.0);
    EXPECT_EQ(Text(56), "FFM");
    EXPECT_EQ(T(58), 1.0);
    Receive({51.9, 12.9}, 10000, 0, 102.0);
    EXPECT_EQ(Text(56), "FFM") << "within the 5 s it keeps its station (out of range: no signal)";
    EXPECT_EQ(T(58), 1.0);
    Receive({51.9, 12.9}, 10000, 0, 105.0);
    EXPECT_EQ(Text(56), "FAR");
    EXPECT_EQ(T(35), -1.0) << "a plain VOR has no DME";
    state.SetToken(27, 0x1170);
    Receive({51.9, 12.9}, 10000, 0, 105.1);
    EXPECT_EQ(Text(56), "") << "nothing on 111.70";
    EXPECT_EQ(T(58), 0.0);
}

TEST_F(Radios, TheAdfPointsAtTheBeaconAndTheMarkerSoundsOverhead) {
    state.SetToken(16, 0x350);
    state.SetToken(18, 0);
    const GeoPosition beacon{50.056389, 8.651111};
    Receive(Along(beacon, 270, 20), 3000, 90);
    EXPECT_EQ(Text(19), "FFM");
    EXPECT_EQ(T(20), 1.0);
    EXPECT_NEAR(AngleOff(T(39), 0.0), 0.0, 0.5);
    Receive(Along(beacon, 180, 20), 3000, 270, 10.0);
    EXPECT_NEAR(AngleOff(T(39), 90.0), 0.0, 0.5);

    const GeoPosition marker{50.071916, 8.643158};
    Receive(marker, kRunwayM + 450, 250, 20.0);
    EXPECT_EQ(T(354), 1.0);
    Receive(Along(marker, 250, 1.0), kRunwayM + 450, 250, 21.0);
    EXPECT_EQ(T(354), 0.0);
}

TEST(RadiosWithoutDatabase, ReceiveNothing) {
    TestRoot root;
    NavDataSource database;
    EXPECT_FALSE(database.Open("Tovra\\NavDB\\nd.mdb"));
    RadioNavigation radios(database);
    SimState state;
    const NavGuidance g = radios.Step(state, {{50, 8}, 1000, 0, 0, 0});
    EXPECT_FALSE(g.course || g.glideSlope);
    EXPECT_EQ(std::string(state.Token(47).text), "");
    EXPECT_EQ(state.TokenNumber(49), 0.0);
    EXPECT_EQ(state.TokenNumber(31), -1.0);
    EXPECT_EQ(state.TokenNumber(354), 0.0);
}

} // namespace
