/*
 * Checks the air model and the altimeter and airspeed conversions against published figures and
 * against each other. AirAt turns a height in metres and a temperature deviation into an Air,
 * whose pressure then goes through the altitude functions and which the airspeed functions take
 * whole. The tests share no state, so they can run in any order.
 */
#include "host/flight/Atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace simhost;

TEST(Atmosphere, StandardValuesAtTheTableAltitudes) {
    struct Case {
        double metres, kelvin, pascal;
    };
    // ICAO standard atmosphere.
    const Case cases[] = {{0, 288.15, 101325}, {1000, 281.65, 89875},   {5000, 255.65, 54020},
                          {11000, 216.65, 22632}, {15000, 216.65, 12045}, {-500, 291.4, 107478}};
    for (const Case& c : cases) {
        const Air air = AirAt(c.metres, 0.0);
        EXPECT_NEAR(air.temperatureK, c.kelvin, 0.05) << c.metres;
        // Pressure is compared as a ratio, so the 0.1 % allowance scales with it: about 101 Pa at
        // sea level but 12 Pa at 15000 m.
        EXPECT_NEAR(air.pressurePa / c.pascal, 1.0, 0.001) << c.metres;
        EXPECT_NEAR(PressureAltitudeFt(air.pressurePa), c.metres * kMetresToFeet, 2.0) << c.metres;
    }
    EXPECT_NEAR(AirAt(0, 0).density, 1.225, 0.001);
    EXPECT_NEAR(AirAt(0, 0).speedOfSound, 340.29, 0.05);
}

// Warm air stands taller: at a true 3000 m, 20 K above standard, the altimeter reads low by the
// temperature ratio, as the pilots' correction rule has it.
TEST(Atmosphere, ATemperatureDeviationShiftsThePressureAltitude) {
    const Air warm = AirAt(3000.0, 20.0), cold = AirAt(3000.0, -20.0);
    EXPECT_NEAR(warm.temperatureK - AirAt(3000.0, 0.0).temperatureK, 20.0, 1e-9);
    const double warmFt = IndicatedAltitudeFt(warm.pressurePa, 1013.25) * 0.3048;
    const double coldFt = IndicatedAltitudeFt(cold.pressurePa, 1013.25) * 0.3048;
    // 288.15 K is the standard sea-level temperature and 308.15 K is 20 K warmer, so the readings
    // expected are about 2805 m in the warm air and 3224 m in the cold.
    EXPECT_NEAR(warmFt, 3000.0 * 288.15 / 308.15, 30.0);
    EXPECT_NEAR(coldFt, 3000.0 * 288.15 / 268.15, 30.0);
}

TEST(Atmosphere, TheAltimeterSettingMovesTheReading) {
    const double p = AirAt(0.0, 0.0).pressurePa;
    EXPECT_NEAR(IndicatedAltitudeFt(p, 1013.25), 0.0, 0.5);
    EXPECT_NEAR(IndicatedAltitudeFt(p, 1023.25), 273.0, 5.0) << "about 27 ft per hectopascal";
    EXPECT_NEAR(IndicatedAltitudeFt(p, 1003.25), -276.0, 5.0);
}

TEST(Atmosphere, CalibratedAndTrueAirspeedsConvertBothWays) {
    struct Case {
        double knots, feet, trueKnots;
    };
    // Calibrated to true airspeed as flight manuals' charts give it.
    const Case cases[] = {{150, 0, 150}, {250, 10000, 288}, {300, 35000, 503}, {140, 3000, 146}};
    for (const Case& c : cases) {
        const Air air = AirAt(c.feet * 0.3048, 0.0);
        const double tas = TrueFromCalibrated(c.knots * kKnotsToMps, air);
        EXPECT_NEAR(tas / kKnotsToMps, c.trueKnots, c.trueKnots * 0.01) << c.knots << " kt at " << c.feet;
        // The way back starts from the computed speed, not the chart's rounded one, so it can be
        // held to a millionth of a knot.
        EXPECT_NEAR(CalibratedFromTrue(tas, air) / kKnotsToMps, c.knots, 1e-6);
    }
}

TEST(Atmosphere, ValuesFarOutsideTheModelStayFinite) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e9, 1e9};
    for (double h : bad) {
        // The outer value also serves as an airspeed and the inner one as an altimeter setting, so
        // NaN and infinity reach all three conversions.
        for (double deviation : bad) {
            const Air air = AirAt(h, deviation);
            EXPECT_TRUE(std::isfinite(air.pressurePa) && air.pressurePa > 0);
            EXPECT_TRUE(std::isfinite(air.density) && air.density > 0);
            EXPECT_TRUE(std::isfinite(TrueFromCalibrated(h, air)));
            EXPECT_TRUE(std::isfinite(CalibratedFromTrue(h, air)));
            EXPECT_TRUE(std::isfinite(IndicatedAltitudeFt(air.pressurePa, deviation)));
        }
    }
}

} // namespace
