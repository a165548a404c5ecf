/*
 * Sets tokens and expressions on the substitute host, runs the reader and compares the getters
 * with values worked out by hand. Most getters give what the last run stored, so a changed token
 * normally needs a Run before it shows. Several results build up over runs, such as the airspeed
 * trend, the pause ring, the generator levels and the brake temperatures, so the number, order and
 * times of the runs are part of what those tests check. The fixture resets the reader around each
 * test, and a test that resets it midway keeps the host's tokens.
 */
#include "tests/simdata/SimDataFixture.h"

#include <cmath>
#include <cstring>

namespace {

using Keys = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(SimDataTest, RadioTextsFromTheHostsBcdValues) {
    struct Case {
        int32_t token;
        int32_t bcd;
        const char* (*text)();
        const char* expected;
    };
    // The host gives four decimal digits, one per hex digit, without the leading 1: 0x1802 is
    // 118.02. The third decimal is 5 after a 2 or a 7 and 0 otherwise, giving 118.025 but 132.450.
    // For 0xFFFF each digit prints as 15, which makes 1, 15, 15, a point, 15, 15 and 0.
    const Case cases[] = {
        {23, 0x1802, SimData::GetCom1FrequencyText, "118.025"},
        {23, 0x1807, SimData::GetCom1FrequencyText, "118.075"},
        {23, 0x1800, SimData::GetCom1FrequencyText, "118.000"},
        {617, 0x2197, SimData::GetCom1StandbyFrequencyText, "121.975"},
        {870, 0x3245, SimData::GetCom2FrequencyText, "132.450"},
        {871, 0x2230, SimData::GetCom2StandbyFrequencyText, "122.300"},
        {24, 0x1050, SimData::GetNav1FrequencyText, "110.500"},
        {27, 0x0810, SimData::GetNav2FrequencyText, "108.100"},
        {872, 0x1795, SimData::GetNav1StandbyFrequencyText, "117.950"},
        {873, 0x1135, SimData::GetNav2StandbyFrequencyText, "111.350"},
        {38, 0x7700, SimData::GetTransponderCodeText, "7700"},
        {38, 0x0042, SimData::GetTransponderCodeText, "0042"},
        // Digits the host should never give still make a bounded text.
        {24, 0xFFFF, SimData::GetNav1FrequencyText, "11515.15150"},
        {38, 0x7FFFFFFF, SimData::GetTransponderCodeText, "7fffffff"},
    };
    for (const Case& c : cases) {
        Token(c.token, c.bcd);
        Run();
        EXPECT_STREQ(c.text(), c.expected) << "token " << c.token;
    }
}

// The second token holds two separate digits: 0x105 gives 1 as the thousands and 5 as the tenths,
// so 0x234 becomes 1234.50. The thousands digit is printed even when it is 0.
TEST_F(SimDataTest, AdfTextTakesThousandsAndTenthsFromTheSecondToken) {
    const struct {
        int32_t adf, ext;
        const char* expected;
    } cases[] = {{0x350, 0x005, "0350.50"}, {0x234, 0x105, "1234.50"}, {0x190, 0x000, "0190.00"}};
    for (const auto& c : cases) {
        Token(16, c.adf);
        Token(18, c.ext);
        Run();
        EXPECT_STREQ(SimData::GetAdfFrequencyText(), c.expected);
    }
}

TEST_F(SimDataTest, GearStatesFromTheLegPositions) {
    // A leg is in state 0 at exactly 0, in state 2 at exactly 16383 and in state 1 elsewhere, even
    // one unit beyond the end at 16384. Retracted and extended need all three legs to agree, so a
    // single leg in transit makes both false.
    const struct {
        double left, right, nose;
        int32_t a, b, c;
        bool retracted, extended;
    } cases[] = {
        {0.0, 0.0, 0.0, 0, 0, 0, true, false},
        {16383.0, 16383.0, 16383.0, 2, 2, 2, false, true},
        {16382.0, 16383.0, 16383.0, 1, 2, 2, false, false},
        {0.0, 0.0, 1.0, 0, 0, 1, false, false},
        {16384.0, 16383.0, 0.0, 1, 2, 0, false, false},
    };
    for (const auto& c : cases) {
        Token(333, c.left);
        Token(334, c.right);
        Token(332, c.nose);
        Run();
        EXPECT_EQ(SimData::GetGearStateA(), c.a);
        EXPECT_EQ(SimData::GetGearStateB(), c.b);
        EXPECT_EQ(SimData::GetGearStateC(), c.c);
        EXPECT_EQ(SimData::IsGearRetracted(), c.retracted) << c.left << " " << c.right << " " << c.nose;
        EXPECT_EQ(SimData::AreAllGearStatesTwo(), c.extended);
    }
}

TEST_F(SimDataTest, ComputedEprIsLimitedToItsBreakpoints) {
    // N1 from 25 to 100 maps in a straight line to 1.0 to 1.8: 62.5 is halfway and gives 1.4.
    // Values outside are held at the ends.
    const struct {
        double n1, epr;
    } cases[] = {{0.0, 1.0}, {25.0, 1.0}, {62.5, 1.4}, {100.0, 1.8}, {110.0, 1.8}};
    for (const auto& c : cases) {
        Token(624, c.n1);
        Run();
        EXPECT_NEAR(SimData::GetEngineComputedEpr(0), c.epr, 1e-12) << "N1 " << c.n1;
    }
    // Carried on past the last breakpoint: 1.0 + 85 / 75 x 0.8 = 1.9067. A caller that needs the
    // limit has to apply it itself.
    EXPECT_NEAR(SimData::InterpolateEpr(110.0), 1.9066666666666667, 1e-12) << "the interpolation itself is not limited";
}

TEST_F(SimDataTest, ComputedEprSkipsEnginesAboveTheCountAndTheCountStaysWithinFour) {
    Token(267, 2.0);
    // The engine blocks lie 19 tokens apart. All four engines get an N1, so the zero of the third
    // below comes from the count and not from a missing value.
    for (int e = 0; e < 4; ++e) Token(624 + 19 * e, 62.5);
    Run();
    EXPECT_NEAR(SimData::GetEngineComputedEpr(1), 1.4, 1e-12);
    EXPECT_EQ(SimData::GetEngineComputedEpr(2), 0.0) << "engines at or above the count keep their last value";

    Token(267, 9.0);
    Run();
    EXPECT_EQ(SimData::GetEngineCount(), 4);
    EXPECT_NEAR(SimData::GetEngineComputedEpr(3), 1.4, 1e-12);
    Token(267, -1.0);
    // The comma runs the reader first and then reads the count; a negative host value becomes 0.
    EXPECT_EQ((Run(), SimData::GetEngineCount()), 0);
}

TEST_F(SimDataTest, EprBreakpointsThatWouldDivideByZeroKeepTheLastMapping) {
    // 70 lies halfway between 20 and 120, so the result is halfway between 1.1 and 1.6. The second
    // call has equal N1 limits, a span of zero, and is ignored; the unchanged 1.35 also shows that
    // both setters and both functions share one mapping.
    SimData::SetEprBreakpoints(20.0, 120.0, 1.1, 1.6);
    EXPECT_NEAR(SimData::MapN1ToEpr(70.0), 1.35, 1e-12);
    SimData::SetCeprMapping(50.0, 50.0, 1.0, 2.0);
    EXPECT_NEAR(SimData::InterpolateEpr(70.0), 1.35, 1e-12);
}

TEST_F(SimDataTest, PauseIsEightEqualTimeReadings) {
    RunAt(5.0);
    EXPECT_TRUE(SimData::IsPaused()) << "the ring is all zero at load";
    RunAt(5.5);
    EXPECT_FALSE(SimData::IsPaused());
    for (int run = 1; run <= 8; ++run) {
        RunAt(5.5);
        EXPECT_EQ(SimData::IsPaused(), run == 8) << "run " << run;
    }
}

TEST_F(SimDataTest, AirspeedTrendSamplesOncePerSecondAndSmoothsBetween) {
    SimData::SetPredictionFactor(4.0);
    SimData::SetLookAheadTime(4.0);
    Token(61, 100.0);
    RunAt(1.0); // first sample against 0 kt at time 0: rate 100 kt/s x 4
    EXPECT_EQ(SimData::GetAirspeedTrendRounded(), 0) << "the sample run does not smooth";
    EXPECT_DOUBLE_EQ(SimData::GetPredictedAirspeed(), 100.0);

    double smoothed = 0.0;
    // The times 1.1 to 1.3 lie within a second of the last sample, so the rate stays at 400 and
    // each run closes one eighteenth of the gap: 22.2, 43.2, then 63.0. The predicted speed adds
    // four times that to the current 100 kt.
    for (int run = 1; run <= 3; ++run) {
        RunAt(1.0 + 0.1 * run);
        smoothed += (400.0 - smoothed) / 18.0;
        EXPECT_NEAR(SimData::GetPredictedAirspeed(), smoothed * 4.0 + 100.0, 1e-9) << "run " << run;
    }
    EXPECT_EQ(SimData::GetAirspeedTrendRounded(), static_cast<int>(std::floor(smoothed + 0.5)));
}

TEST_F(SimDataTest, AFallingRateAlwaysReplacesTheHeldRateARisingOneOnlyPastTwoPercent) {
    Token(61, 100.0);
    RunAt(1.0); // held 400
    Token(61, 200.0);
    RunAt(2.0); // target 400: no change of more than 2 %, held stays 400
    Token(61, 301.0);
    RunAt(3.0); // target 404: within 2 % of 404, held stays 400
    // The runs on the full seconds only sample, so this is the one smoothing step, from 0 towards
    // the held rate. A held 404 in place of 400 would move the result by 0.9 kt, far outside the
    // tolerance.
    RunAt(3.5);
    EXPECT_NEAR(SimData::GetPredictedAirspeed(), 400.0 / 18.0 * 4.0 + 301.0, 1e-9);

    // Clears the held rate and the smoothed value, so that the falling case starts from the same
    // state as the rising one.
    SimData::ResetForTesting();
    Token(61, 100.0);
    RunAt(1.0);
    Token(61, 99.0);
    // One knot lost in a second, times 4, is -4. It replaces the held 400 at once, and a single
    // smoothing step then gives 99 - 0.89 kt.
    RunAt(2.0); // target -4: always taken
    RunAt(2.5);
    EXPECT_NEAR(SimData::GetPredictedAirspeed(), -4.0 / 18.0 * 4.0 + 99.0, 1e-9);
}

TEST_F(SimDataTest, TimeSinceSlewCountsFromTheLastSlewingRun) {
    const char* slew = "(A:IS SLEW ACTIVE, number)";
    RunAt(10.0);
    EXPECT_EQ(SimData::GetTimeSinceSlew(), 0.0);
    RunAt(15.0);
    EXPECT_EQ(SimData::GetTimeSinceSlew(), 5.0) << "counted from the first run";
    Expression(slew, 1.0);
    RunAt(20.0);
    EXPECT_EQ(SimData::GetTimeSinceSlew(), 0.0);
    EXPECT_EQ(SimData::IsSlewActive(), 1);
    // Each run with slew active moves the reference time forward, so the 2.5 at 32.5 counts from
    // this run at 30 and not from the start of slewing at 20.
    RunAt(30.0);
    EXPECT_EQ(SimData::GetTimeSinceSlew(), 0.0);
    Expression(slew, 0.0);
    RunAt(32.5);
    EXPECT_EQ(SimData::GetTimeSinceSlew(), 2.5);
}

TEST_F(SimDataTest, ScatterFactorsStayInTheirRanges) {
    // The values are chosen so that the result without scatter is the full figure, 100 % or 1.0;
    // the ranges below are then the scatter itself. Vibration is the one that varies in both
    // directions.
    for (int e = 0; e < 4; ++e) {
        Token(149 + 35 * e, 16384.0); // full oil
        Token(733 + 2 * e, 1.0);
        Token(732 + 2 * e, 2088.5);
        Token(899 + e, 1.0);
        Token(642 + 19 * e, 1.0);
    }
    for (int process = 0; process < 20; ++process) {
        // Each reset makes the reader draw new factors while the host keeps its tokens, so twenty
        // rounds check twenty draws from the same input.
        SimData::ResetForTesting();
        Run();
        for (int e = 0; e < 4; ++e) {
            EXPECT_GE(SimData::GetEngineOilQuantity(e), 90.0 - 1e-9);
            EXPECT_LE(SimData::GetEngineOilQuantity(e), 100.0);
            // The same oil quantity on a scale of 20 in place of 100. Both must use the same draw,
            // or the two would disagree.
            EXPECT_NEAR(SimData::GetEngineOilQuantity20(e), SimData::GetEngineOilQuantity(e) / 5.0, 1e-9);
            EXPECT_GE(SimData::GetEngineHydraulicQuantity(e), 95.0 - 1e-9);
            EXPECT_LE(SimData::GetEngineHydraulicQuantity(e), 100.0);
            EXPECT_GE(SimData::GetEngineHydraulicPressure(e), 0.875 - 1e-9);
            EXPECT_LE(SimData::GetEngineHydraulicPressure(e), 1.0);
            EXPECT_GE(SimData::GetEngineVar899Scaled(e), 1.0 - 1.0 / 12.0 - 1e-9);
            EXPECT_LE(SimData::GetEngineVar899Scaled(e), 1.0);
            EXPECT_GE(SimData::GetEngineVibration(e), 0.9 - 1e-9);
            EXPECT_LE(SimData::GetEngineVibration(e), 1.1 + 1e-9);
        }
    }
    const double first = SimData::GetEngineVibration(0);
    Run();
    EXPECT_EQ(SimData::GetEngineVibration(0), first) << "drawn once, not every run";
}

TEST_F(SimDataTest, GeneratorLevelClimbsOnePerRunFreezesAndFallsOnlyAtZero) {
    Token(761, 28.0);
    // The level gains one per run and stops at the first whole number not below 4.17 x 28 =
    // 116.76, which is 117; 200 runs are more than it needs.
    for (int run = 0; run < 200; ++run) Run();
    EXPECT_EQ(SimData::GetGeneratorLevel(0), 117.0) << "the first level not below 4.17 x 28";
    EXPECT_TRUE(SimData::HasEngineOrExternalPower());
    // At 10 the target would be 41.7, far below the level reached, yet the level holds. Only a
    // value of zero lets it fall, by one per run, hence 112 after five.
    Token(761, 10.0);
    for (int run = 0; run < 5; ++run) Run();
    EXPECT_EQ(SimData::GetGeneratorLevel(0), 117.0);
    Token(761, 0.0);
    for (int run = 0; run < 5; ++run) Run();
    EXPECT_EQ(SimData::GetGeneratorLevel(0), 112.0);
}

TEST_F(SimDataTest, EnginePowerCountsOnlyEnginesBelowTheCountAndExternalPowerIsReadAtOnce) {
    Token(267, 2.0);
    Token(761 + 2 * 3, 28.0); // engine 4 runs
    for (int run = 0; run < 20; ++run) Run();
    // Shows that the fourth engine's level has built up, so the false on the next line is due to
    // the engine count of 2 and not to a low level.
    EXPECT_GT(SimData::GetGeneratorLevel(3), 13.0);
    EXPECT_FALSE(SimData::HasEngineOrExternalPower());
    Token(364, 1.0);
    EXPECT_TRUE(SimData::HasEngineOrExternalPower()) << "refreshed by the test itself, not by the last run";
}

TEST_F(SimDataTest, BrakesHeatOnlyWhenBrakingOnTheGroundAtSpeed) {
    Token(341, 15.0);
    Token(320, 30000.0);
    Token(832, 30.0); // about 58 kt
    Run();
    // Taken after one braking run, so the rise of more than 100 has to come from the 2000 runs
    // that follow.
    const int heated = SimData::GetBrakeTemperature(0);
    for (int run = 0; run < 2000; ++run) Run();
    EXPECT_GT(SimData::GetBrakeTemperature(0), heated + 100);
    EXPECT_EQ(SimData::GetBrakeTemperature(2), 15) << "the right brakes were not applied";

    // Cooling towards the outside air, ten times slower with the gear retracted.
    Token(320, 0.0);
    Run();
    const int hot = SimData::GetBrakeTemperature(0);
    for (int run = 0; run < 1000; ++run) Run();
    const int cooledDown = hot - SimData::GetBrakeTemperature(1);
    EXPECT_GT(cooledDown, 0);
}

TEST_F(SimDataTest, BrakeTemperatureByWheelInStepsOfFive) {
    // With no braking the brakes take the outside air temperature. The reading is rounded down to
    // a step of five: 153.9 gives 150, where rounding to the nearest step would give 155. Negative
    // wheel numbers read 0.
    Token(341, 153.9);
    Run();
    const struct {
        int wheel, expected;
    } cases[] = {{0, 150}, {1, 150}, {2, 150}, {5, 150}, {-1, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(SimData::GetBrakeTemperature(c.wheel), c.expected) << c.wheel;
}

TEST_F(SimDataTest, ConversionsOfASingleRun) {
    Token(80, 30.7);
    Token(61, 249.5);
    Token(63, 350.0 * 128.0);
    Token(64, 0.8 * 20480.0);
    Token(65, 10.0 * 256.0);
    Token(551, 0.0);
    Token(341, -10.3);
    Token(344, 100.0);
    Token(82, -10.0);
    Token(350, 20.0 / 256.0);
    Token(800, -0.5);
    Token(6, 7.0);
    Token(7, 5.0);
    Token(38, 0x1200);
    Token(39, 350.0);
    Token(81, 20.0);
    Run();
    EXPECT_EQ(SimData::GetBankDegrees(), -30.7);
    // The radians are made from whole degrees: 30.7 is cut to 30 before the conversion, while the
    // degrees getter keeps the fraction. Both have the opposite sign to the token.
    EXPECT_DOUBLE_EQ(SimData::GetBankRadians(), -30 * 0.017453292519943295);
    EXPECT_EQ(SimData::GetAirspeedRounded(), 250);
    EXPECT_DOUBLE_EQ(SimData::GetMaxOperatingSpeed(), 350.0);
    EXPECT_DOUBLE_EQ(SimData::GetIndicatedAirspeed(), 350.0);
    EXPECT_NEAR(SimData::GetMach(), 0.8, 1e-12);
    // The token counts 1/256 m/s, so 10 m/s comes out as about 1968.5 ft/min.
    EXPECT_NEAR(SimData::GetVerticalSpeed(), 1968.5, 0.1);
    EXPECT_NEAR(SimData::GetDriftAngle(), 0.0, 1e-5) << "no drift below 10 ft/s";
    EXPECT_NEAR(SimData::GetTrack(), 20.0, 1e-5);
    // The result stops at -4 for -10.3, while the -3.7 further down gives -3, so above that limit
    // the fraction is cut towards zero and not rounded down.
    EXPECT_EQ(SimData::GetTokenVar341Int(), -4);
    // 100 minus the -10 of token 82.
    EXPECT_DOUBLE_EQ(SimData::GetWindDirection(), 110.0);
    EXPECT_EQ(SimData::GetTokenVar350Scaled(), 20);
    EXPECT_EQ(SimData::GetTokenVar800Rounded(), 0) << "halves round up";
    EXPECT_STREQ(SimData::GetUtcTimeText(), "07:05");
    // The sum of 350 and 20 is 370, brought back into one turn as 10.
    EXPECT_DOUBLE_EQ(SimData::GetAdfBearing(), 10.0);
    EXPECT_TRUE(SimData::IsTokenVar824Zero());
    EXPECT_EQ(SimData::GetStoredMinimumSpeed(), 0.0);
    EXPECT_EQ(SimData::GetApuRpm(), 0.0);
    EXPECT_EQ(SimData::GetApuEgt(), 0.0);
    EXPECT_EQ(SimData::GetDebugSelector(), 0);

    Token(341, -3.7);
    Run();
    EXPECT_EQ(SimData::GetTokenVar341Int(), -3);
}

TEST_F(SimDataTest, HeightAboveGroundFromTheHeightLatchedOnTheGround) {
    // On the ground the height of 4.5 is stored as the reference, so the height above ground is 0.
    // Once token 60 is 0 the reference stays: 104.5 - 4.5 = 100 m, or 328.08 ft. Without the first
    // run there would be no reference to subtract.
    Token(60, 1.0);
    Token(614, 4.5);
    Run();
    EXPECT_EQ(SimData::GetAircraftHeight(), 4.5);
    EXPECT_EQ(SimData::GetHeightAboveGround(), 0.0);
    Token(60, 0.0);
    Token(614, 104.5);
    Run();
    EXPECT_NEAR(SimData::GetHeightAboveGround(), 328.08, 1e-9);
    EXPECT_EQ(SimData::GetHeightAboveGroundRounded(), 328);
}

TEST_F(SimDataTest, FuelAndWeightsFromTheHostsStartState) {
    Run();
    // Half tanks: 17000 + 2 x (8000 + 3000 + 800) gallons at 6.7 lb, halved.
    const double total = (17000.0 + 2.0 * 11800.0) * 6.7 * 4194304.0 / 8388607.0;
    // The tank level is 4194304 of 8388607, slightly more than a half. On about 136010 lb this
    // adds 0.016 lb, which the tolerance would not allow, so the exact fraction is used.
    EXPECT_NEAR(SimData::GetTotalFuel(), total, 1e-6);
    // The reader's factor is the rounded 0.4536; a more exact one would differ by about 1 kg here.
    EXPECT_NEAR(SimData::GetTotalFuelKg(), total * 0.4536, 1e-6);
    EXPECT_NEAR(SimData::GetFuelLeftSum(), SimData::GetFuelRightSum(), 1e-9);
    EXPECT_NEAR(SimData::GetZeroFuelWeight(), 600000.0 - total, 1e-6);
    EXPECT_NEAR(SimData::GetEmptyWeightKg(), 390000.0 * 0.4536, 1e-6);
    EXPECT_EQ(SimData::GetTimeOfDay(), 1);
    EXPECT_EQ(SimData::IsPushbackActive(), 0);
}

TEST_F(SimDataTest, IdentifierTextsAreNeverNull) {
    Run();
    // Before the host has any text the getters give an empty string, so a caller can use the
    // result without a null check.
    EXPECT_STREQ(SimData::GetTokenVar19(), "");
    EXPECT_STREQ(SimData::GetNavToken47(1), "");
    State().SetTokenText(56, "LSE");
    State().SetTokenText(839, "BALSI");
    Run();
    EXPECT_STREQ(SimData::GetNavToken47(2), "LSE");
    EXPECT_STREQ(SimData::GetNavToken47(7), "LSE") << "any receiver but 1 reads NAV 2";
    EXPECT_STREQ(SimData::GetTokenVar839(), "BALSI");
}

TEST_F(SimDataTest, PerEngineGettersReadZeroOutsideTheFourEngines) {
    // Each engine gets a different value, so reading a neighbour's block would show.
    for (int e = 0; e < 4; ++e) Token(624 + 19 * e, 50.0 + e);
    Run();
    EXPECT_EQ(SimData::GetEngineVar624(3), 53.0);
    EXPECT_EQ(SimData::GetEngineVar624Scaled(2), 52.0);
    EXPECT_EQ(SimData::CountRunningEngines(), 4);
    // The index just below, the one just past the last engine and one far outside must read as 0
    // and not reach beyond the four entries.
    for (int bad : {-1, 4, 1000}) {
        EXPECT_EQ(SimData::GetEngineVar624(bad), 0.0);
        EXPECT_EQ(SimData::GetEngineEgt(bad), 0.0);
        EXPECT_EQ(SimData::GetEngineVibration(bad), 0.0);
        EXPECT_EQ(SimData::IsEngineVar624AboveOne(bad), 0);
    }
}

TEST_F(SimDataTest, NavCourseByReceiver) {
    Token(45, 123.9);
    Token(54, 270.0);
    Run();
    EXPECT_EQ(SimData::GetNavCourse(1), 123);
    EXPECT_EQ(SimData::GetNavCourse(2), 270);
    // An unknown receiver gives -1 here, unlike the identifier text, which falls back to NAV 2.
    // The course itself is cut to whole degrees, 123.9 to 123.
    EXPECT_EQ(SimData::GetNavCourse(3), -1);
}

TEST_F(SimDataTest, IndicatorTablesBindEveryKeywordInBothUnits) {
    Run();
    const char* keywords[] = {"N1", "N2", "EPR", "CEPR", "Torque", "EGT", "ITT", "FF", "OilQty", "OilPress",
                              "OilTemp", "Vib", "HydPress", "HydQty", "LeftFuel", "RightFuel", "CenterFuel",
                              "TotalFuel", "FlapHandle", "FlapAngle", "SlatAngle", "ApuRPM", "ApuEGT"};
    // Ties the list above to the table: a keyword added to the table has to be added here too. The
    // first 14 must remain the per-engine ones, because the checks below tell the kinds apart by
    // position.
    ASSERT_EQ(SimData::IndicatorTable(SimData::IndicatorUnits::US).size(), std::size(keywords));
    Token(638, 5000.0);
    Run();
    for (size_t i = 0; i < std::size(keywords); ++i) {
        const auto* us = SimData::FindIndicator("US", keywords[i]);
        const auto* metric = SimData::FindIndicator("METRIC", keywords[i]);
        ASSERT_TRUE(us && metric) << keywords[i];
        EXPECT_EQ(us->engineGetter != nullptr, i < 14) << keywords[i];
        EXPECT_EQ(metric->engineGetter != nullptr, i < 14) << keywords[i];
        // A row is read through its engine getter if it has one and through its plain getter
        // otherwise, so both kinds can be compared in one loop.
        const double usValue = us->engineGetter ? us->engineGetter(0) : us->valueGetter();
        const double metricValue = metric->engineGetter ? metric->engineGetter(0) : metric->valueGetter();
        // Fuel flow and the four keywords ending in Fuel are weights and change with the unit
        // system; the other rows must read the same in both tables.
        const bool inKg = std::strcmp(keywords[i], "FF") == 0 || std::strstr(keywords[i], "Fuel");
        EXPECT_NEAR(metricValue, inKg ? usValue * 0.4536 : usValue, 1e-9) << keywords[i];
    }
    // An unknown keyword or unit name gives null and no default row, so callers have to check the
    // result before using a getter.
    EXPECT_EQ(SimData::FindIndicator("US", "Nope"), nullptr);
    EXPECT_EQ(SimData::FindIndicator("IMPERIAL", "N1"), nullptr);
}

} // namespace
