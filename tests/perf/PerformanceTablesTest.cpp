// The lookups over the performance tables, with the aircraft documents' own figures, and what they
// answer at and beyond the edges of each table.
#include "fmgc/Performance.h"
#include "fmgc/PerformanceData.h"
#include "fmgc/PerformanceTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr double kKgPerLb = 0.45359237;
constexpr double kEmpty = 177000.0;

// Sets the weight in both units so that they describe the same aircraft. Tests that hand the
// weight to the lookup itself pass 0 here.
PerformanceInputs At(double totalKg, double altitude = 0.0) {
    PerformanceInputs in;
    in.totalWeightKg = totalKg;
    in.totalWeightLb = totalKg / kKgPerLb;
    in.emptyWeightKg = kEmpty;
    in.altitude = altitude;
    return in;
}

// The weight whose climb rows are the bases alone (k = 0), and that of k whole tonnes more.
int ClimbWeight(int k) {
    // The sum is cut to whole kilograms before the tonnes are added, so k steps by exactly 1000
    // kg. A negative k gives a weight below the base.
    return int(kEmpty + perfdata::kClimbWeightOffset) + 1000 * k;
}
int DescentWeight(int k) {
    return int(kEmpty + perfdata::kDescentWeightOffset) + 1000 * k;
}

// The weight is in thousands of pounds, and the speeds stand in the order of the lookup's columns
// 1 to 3.
struct TakeoffCase {
    double klb;
    int configuration;
    std::array<int, 3> speeds;
};

// Rows are picked, not interpolated: 1000 klb gets the speeds of the 993 row unchanged.
// Configurations outside 2 to 4 and weights below the lightest row answer 0 in every column.
TEST(TakeoffSpeeds, TheRowAtOrBelowTheWeightHeaviestFirst) {
    const TakeoffCase cases[] = {
        {1000.0, 3, {138, 140, 146}}, // the 993 row
        {1268.0, 2, {152, 154, 161}}, {1300.0, 4, {155, 157, 163}}, {1213.9, 3, {152, 154, 160}},
        {938.0, 4, {132, 134, 140}},  {700.0, 2, {129, 131, 138}},  {608.0, 3, {131, 133, 139}},
        {600.0, 3, {0, 0, 0}}, // lighter than every row
        {50.0, 2, {0, 0, 0}},
        {1000.0, 1, {0, 0, 0}}, {1000.0, 5, {0, 0, 0}}, {1000.0, 6, {0, 0, 0}}, {1000.0, -3, {0, 0, 0}},
    };
    for (const TakeoffCase& c : cases) {
        const PerformanceTables t(At(c.klb * 1000.0 * kKgPerLb));
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(t.GetTakeoffSpeed(c.configuration, column), c.speeds[column - 1])
                << c.klb << " klb, configuration " << c.configuration << ", column " << column;
        // Columns just outside 1 to 3 answer 0 even where the weight and configuration have a row.
        EXPECT_EQ(t.GetTakeoffSpeed(c.configuration, 0), 0);
        EXPECT_EQ(t.GetTakeoffSpeed(c.configuration, 4), 0);
    }
}

// The index into the speeds is the configuration, 0 to 5.
struct StallCase {
    double kg;
    std::array<double, 6> speeds;
};

TEST(StallSpeeds, LinearBetweenTheRowsOfWholeTonnesAndHeldAtTheEnds) {
    // The weight is cut to whole tonnes first: 491.9 t counts as 491, so the fraction is (491 -
    // 437) / (546 - 437), about 0.495. Clean, that gives 159 + 19 x 0.495 = 168.4; using 491.9
    // would give about 168.6 and fail.
    const double f = 54.0 / 109.0; // 491 t between the 437 and 546 t rows
    const StallCase cases[] = {
        {437000.0, {159, 133, 124, 122, 121, 118}},
        {491900.0, {159 + 19 * f, 133 + 15 * f, 124 + 14 * f, 122 + 13 * f, 121 + 13 * f, 118 + 14 * f}},
        {328000.0, {138, 115, 108, 106, 105, 103}},
        {683000.0, {203, 167, 153, 152, 150, 147}},
        {250000.0, {138, 115, 108, 106, 105, 103}}, // lighter than the first row
        {50000.0, {138, 115, 108, 106, 105, 103}},
        {800000.0, {203, 167, 153, 152, 150, 147}},
    };
    for (const StallCase& c : cases) {
        // The present weight is 0 here, so the answers can only come from the weight passed in.
        const std::array<double, 6> row = PerformanceTables(At(0.0)).GetStallSpeedRow(c.kg);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(row[i], c.speeds[i], 1e-9) << c.kg << " kg, configuration " << i;
    }
    EXPECT_NEAR(PerformanceTables(At(491900.0)).GetStallSpeedRow(-1.0)[0], 168.4, 0.05) << "-1: the present weight";
}

// The altitude comes from the inputs and not from an argument, so each column needs tables of its
// own. The two weights are the first and last rows.
TEST(GreenDot, TheGivenRowsAtEveryAltitude) {
    const int altitudes[] = {10000, 20000, 28000, 30000, 32000, 34000, 36000, 38000, 40000};
    const int lightest[] = {190, 199, 208, 210, 211, 212, 212, 211, 208};
    const int heaviest[] = {264, 278, 287, 287, 285, 282, 270, 257, 246};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(PerformanceTables(At(0.0, altitudes[c])).GetGreenDotTable(327600.0), lightest[c]) << altitudes[c];
        EXPECT_EQ(PerformanceTables(At(0.0, altitudes[c])).GetGreenDotTable(655200.0), heaviest[c]) << altitudes[c];
    }
}

TEST(GreenDot, BetweenAndBeyondTheAxes) {
    struct Case {
        double altitude, kg;
        int expected;
    } const cases[] = {
        {0.0, 327600.0, 190},      // at least 10000 ft
        {45000.0, 327600.0, 208},  // above the last column
        {45000.0, 691600.0, 246},  // heavier than the last row
        {10000.0, 200000.0, 190},  // lighter than the first row
        {15000.0, 327600.0, 194},  // 190 + 9 x 0.5, truncated
        {39000.0, 655200.0, 251},  // 257 + (246 - 257) x 0.5 = 251.5
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerformanceTables(At(0.0, c.altitude)).GetGreenDotTable(c.kg), c.expected)
            << c.altitude << " ft, " << c.kg << " kg";
    // A weight of -1 falls back to the total weight in the inputs, here the last row, whose 10000
    // ft entry is 264.
    EXPECT_EQ(PerformanceTables(At(655200.0, 10000.0)).GetGreenDotTable(-1.0), 264) << "-1: the present weight";
}

TEST(N1Limits, TheGivenClimbRowAtEveryAltitudeAndHeldBeyondTheAxes) {
    const int altitudes[] = {-2000, 3000, 7000, 11000, 15000, 19000, 23000, 27000, 31000, 35000, 39000, 41000};
    const double row[] = {77.2, 80.0, 81.5, 82.5, 84.7, 88.1, 89.5, 90.8, 92.5, 94.4, 94.7, 94.6};
    const PerformanceTables t(At(0.0));
    for (int j = 0; j < 12; ++j) {
        // -54 C is the cold end of the axis, so this reads the authored row without any
        // interpolation in temperature.
        EXPECT_NEAR(t.GetClimbN1(-54.0, altitudes[j]), row[j], 1e-9) << altitudes[j] << " ft";
        EXPECT_NEAR(t.GetClimbN1(-70.0, altitudes[j]), row[j], 1e-9) << "colder than the axis";
    }
    // 5000 ft lies midway between the 3000 and 7000 ft columns, giving 80.75. Beyond either end of
    // the altitude axis the edge value is held, not extrapolated.
    EXPECT_NEAR(t.GetClimbN1(-54.0, 5000), (80.0 + 81.5) / 2, 1e-9);
    EXPECT_NEAR(t.GetClimbN1(-54.0, -5000), 77.2, 1e-9);
    EXPECT_NEAR(t.GetClimbN1(-54.0, 45000), 94.6, 1e-9);
    EXPECT_DOUBLE_EQ(t.GetClimbN1(70.0, 10000), t.GetClimbN1(54.0, 10000));
}

// The take-off table still applies at 7000 ft, but from 8000 ft the lookup answers with the
// continuous limit. A flex temperature of -1 means none is set and gives the same limit.
TEST(N1Limits, TogaAboveItsAxisAndFlexWithoutATemperatureAreTheContinuousLimit) {
    const PerformanceTables t(At(0.0));
    for (int h : {8000, 20000, 41000})
        EXPECT_DOUBLE_EQ(t.GetTogaN1(15.0, h), t.GetMctN1(15.0, h)) << h;
    EXPECT_GT(t.GetTogaN1(15.0, 7000), t.GetMctN1(15.0, 7000));
    EXPECT_DOUBLE_EQ(t.GetFlexN1(15.0, 1000, -1), t.GetMctN1(15.0, 1000));
}

// The flexible N1 is the take-off N1 of the assumed temperature: the hotter the assumption, the less
// thrust, and no more than TOGA once the assumption is above the flat-rating and outside temperatures.
TEST(N1Limits, FlexFallsWithTheAssumedTemperatureBelowToga) {
    const PerformanceTables t(At(0.0));
    for (int h : {0, 2000, 5000})
        for (double oat : {-10.0, 15.0, 30.0}) {
            // The 0.15 lets only the first value, at 35 C, lie slightly above TOGA. From then on
            // each value must be strictly below the one before. The sweep starts above the hottest
            // outside temperature, 30 C, so the assumption is the hotter one throughout.
            double previous = t.GetTogaN1(oat, h) + 0.15;
            for (int flex = 35; flex <= 70; flex += 3) {
                const double n1 = t.GetFlexN1(oat, h, flex);
                EXPECT_LT(n1, previous) << h << " ft, OAT " << oat << ", FLEX " << flex;
                previous = n1;
            }
        }
}

TEST(Climb, TheGivenRowsAndTheWeightsLinearEffect) {
    const PerformanceTables t(At(0.0));
    const int k0 = ClimbWeight(0);
    const double times[] = {0, 56, 78, 99}, distances[] = {0, 1.9, 3.0, 4.0}, fuels[] = {0, 0, 153, 296};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.GetClimbTime(1000 * i, k0), times[i], 1e-9);
        EXPECT_NEAR(t.GetClimbDistance(1000 * i, k0), distances[i], 1e-9);
        // The authored fuel figures are scaled by 0.73 on the way out: 153 at 2000 ft is answered
        // as 111.69.
        EXPECT_NEAR(t.GetClimbFuel(1000 * i, k0), fuels[i] * 0.73, 1e-9);
    }
    EXPECT_NEAR(t.GetClimbTime(39000, k0), 1194, 1e-9);
    EXPECT_NEAR(t.GetClimbDistance(39000, k0), 134.1, 1e-9);
    EXPECT_NEAR(t.GetClimbFuel(39000, k0), 4053 * 0.73, 1e-9);
    // The weight's effect grows with altitude: 100 tonnes add 927 s at 39000 ft and nothing at 0
    // ft.
    EXPECT_NEAR(t.GetClimbTime(39000, ClimbWeight(100)) - t.GetClimbTime(39000, k0), 927, 1e-6) << "9.27 s per 1000 kg";
    EXPECT_NEAR(t.GetClimbTime(0, ClimbWeight(100)), 0, 1e-9);

    // Linear in the weight at every altitude: equal steps of weight, equal steps of time.
    for (int h = 0; h <= 39000; h += 3000) {
        // Two equal steps of 60 tonnes, the first starting below the base weight, so the effect
        // must not be clamped there.
        const double a = t.GetClimbTime(h, ClimbWeight(-20)), b = t.GetClimbTime(h, ClimbWeight(40)),
                     c = t.GetClimbTime(h, ClimbWeight(100));
        EXPECT_NEAR(b - a, c - b, 1e-6) << h << " ft";
    }
}

TEST(Climb, BeyondTheTableAndTheAltitudeAtADistance) {
    const PerformanceTables t(At(0.0));
    const int w = ClimbWeight(0);
    // The last 1000 ft take 1194 - 1149 = 45 s, so 40000 ft is answered as 1239 s. Below 0 ft time
    // and fuel are 0.
    EXPECT_NEAR(t.GetClimbTime(40000, w), 1194 + (1194 - 1149), 1e-9) << "the top interval goes on";
    EXPECT_EQ(t.GetClimbTime(-500, w), 0.0);
    EXPECT_EQ(t.GetClimbFuel(-500, w), 0.0);

    // 200 NM is farther than the whole climb takes, so the answer stops at the altitude given as
    // the top.
    EXPECT_EQ(t.GetClimbAltitudeAtDistance(200.0f, 35000, w), 35000.0) << "the top is reached";
    // (2.45 - 1.9) / (3.0 - 1.9) = 0.5, half way between the 1000 and 2000 ft rows.
    EXPECT_NEAR(t.GetClimbAltitudeAtDistance(2.45f, 35000, w), 1500.0, 1e-3) << "half way from 1.9 to 3.0 NM";
    EXPECT_NEAR(t.GetClimbAltitudeAtDistance(0.0f, 35000, w), 0.0, 1e-9);
    // A negative distance has no altitude, and -1 says so; 0 would be a valid answer.
    EXPECT_EQ(t.GetClimbAltitudeAtDistance(-1.0f, 35000, w), -1.0);
    // The inverse must lead back to the altitude. The distance passes through a float, hence the
    // tolerance of 1 ft, and the 39000 ft top is above each case so that it cannot cap the answer.
    for (int h : {5000, 17000, 33000})
        EXPECT_NEAR(t.GetClimbAltitudeAtDistance(float(t.GetClimbDistance(h, w)), 39000, w), h, 1.0) << h;
}

// A distance equal to the true airspeed takes 60 minutes, which lets the time lookup reveal the
// airspeed it used.
TEST(Cruise, TheGivenAirspeedsAndHeldBeyondTheAxis) {
    const int altitudes[] = {39000, 37000, 35000, 33000, 31000, 29000, 28000, 27000, 26000, 25000, 23000, 21000, 19000};
    const int tas[] = {447, 447, 450, 454, 458, 459, 452, 445, 438, 432, 419, 406, 394};
    const PerformanceTables t(At(0.0));
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR(t.GetCruiseTime(altitudes[i], float(tas[i])), 60.0, 1e-4) << altitudes[i] << " ft";
    // Midway between 25000 and 23000 ft the airspeed is interpolated: (432 + 419) / 2 = 425.5.
    EXPECT_NEAR(t.GetCruiseTime(24000, (432 + 419) / 2.0f), 60.0, 1e-4);
    EXPECT_NEAR(t.GetCruiseTime(41000, 447.0f), 60.0, 1e-4) << "above the axis: its highest entry";
    EXPECT_NEAR(t.GetCruiseTime(10000, 394.0f), 60.0, 1e-4);
}

TEST(Cruise, FuelFlowByAltitudeBandThenWeight) {
    const PerformanceTables t(At(0.0));
    const int given[] = {918, 973, 1055, 1161, 1290, 1440, 1620};
    for (int c = 0; c < 7; ++c) {
        // The two functions take weight and altitude in opposite order, and both are plain
        // numbers, so a swap would compile. The second scales the table's figure by 1.3188691.
        EXPECT_NEAR(t.CruiseFuelTable(44000 + 6000 * c, 39000), given[c], 1e-9);
        EXPECT_NEAR(t.GetCruiseFuelFlow(39000, 44000 + 6000 * c), given[c] * 1.3188691, 1e-6);
    }
    using perfdata::kCruiseFuelFlow;
    EXPECT_NEAR(t.CruiseFuelTable(47000, 39000), (918 + 973) / 2.0, 1e-9);
    // Rows run from the highest altitude down, so 38000 ft is midway between row 0 at 39000 and
    // row 1 at 37000.
    EXPECT_NEAR(t.CruiseFuelTable(44000, 38000), (kCruiseFuelFlow[0][0] + kCruiseFuelFlow[1][0]) / 2.0, 1e-9);
    // Outside the weight axis: the band's upper row at the nearer end.
    EXPECT_EQ(t.CruiseFuelTable(300000, 38000), kCruiseFuelFlow[0][6]);
    // No interpolation in altitude happens here: 38000 ft is midway in its band, yet the answer is
    // the upper row's entry alone.
    EXPECT_EQ(t.CruiseFuelTable(20000, 38000), kCruiseFuelFlow[0][0]);
    // Outside the altitude axis: the edge row.
    EXPECT_EQ(t.CruiseFuelTable(50000, 45000), kCruiseFuelFlow[0][1]);
    EXPECT_EQ(t.CruiseFuelTable(50000, 19000), kCruiseFuelFlow[12][1]);
    EXPECT_EQ(t.CruiseFuelTable(50000, 5000), kCruiseFuelFlow[12][1]);
}

TEST(Cruise, HoldingFuelFlowIsAllEnginesInTheBandAboveNineteenThousandFeet) {
    PerformanceInputs in = At(0.0);
    in.engineCount = 4;
    // Row 11 is 21000 ft, the upper row of the lowest band. The weight is far beyond the axis's
    // last entry of 80000, so the last column is used whether there are four engines or two.
    const double perMinute = 4 * perfdata::kCruiseFuelFlow[11][6] * 0.012166667;
    EXPECT_NEAR(PerformanceTables(in).GetHoldingFuelFlow(350000), perMinute, 1e-6);
    // Unlike in the stall and green dot lookups, -1 does not stand for the present weight here; it
    // comes back as -1.
    EXPECT_EQ(PerformanceTables(in).GetHoldingFuelFlow(-1), -1.0);
    in.engineCount = 2;
    EXPECT_NEAR(PerformanceTables(in).GetHoldingFuelFlow(350000), perMinute / 2, 1e-6);
}

TEST(Descent, FromTheGroundUpWithTheApproachAdded) {
    const PerformanceTables t(At(0.0));
    const int w = DescentWeight(0);
    // The last 15 NM and their 250 of fuel are added even at 0 ft, but no time is. Below 0 ft the
    // additions vanish too.
    EXPECT_NEAR(t.GetDescentDistance(0, w), 15.0, 1e-9);
    EXPECT_NEAR(t.GetDescentFuel(0, w), 250.0, 1e-9);
    EXPECT_NEAR(t.GetDescentTime(0, w), 0.0, 1e-9);
    EXPECT_EQ(t.GetDescentDistance(-100, w), 0.0);
    EXPECT_EQ(t.GetDescentFuel(-100, w), 0.0);

    // Each row holds the distance of one band, highest band first, so a descent from the top is
    // the sum of all of them.
    double sum = 0.0;
    for (const perfdata::WeightLinearRow& band : perfdata::kDescent)
        sum += band.distanceBase;
    EXPECT_NEAR(t.GetDescentDistance(39000, w), sum + 15.0, 1e-9) << "every band below 39000 ft";
    const double top = perfdata::kDescent[0].distanceBase;
    // The top band spans 1000 ft, so 40000 ft counts it once more in full. The lowest band spans
    // 2000 ft, so 1000 ft takes half of it.
    EXPECT_NEAR(t.GetDescentDistance(40000, w), sum + top + 15.0, 1e-9) << "the top band goes on";
    EXPECT_NEAR(t.GetDescentDistance(1000, w), perfdata::kDescent[37].distanceBase / 2 + 15.0, 1e-9)
        << "half of the band from the ground to 2000 ft";
}

TEST(Descent, TheProfileAltitudeInvertsTheDistance) {
    const PerformanceTables t(At(0.0));
    for (int w : {DescentWeight(-150), DescentWeight(0), DescentWeight(120)}) {
        for (int h : {1000, 2500, 9000, 18500, 30000, 38000}) {
            // Heights such as 2500 and 18500 ft fall inside a band, so the inverse has to
            // interpolate and not just find a row.
            const float d = float(t.GetDescentDistance(h, w));
            EXPECT_NEAR(t.GetDescentProfileAltitude(d, 39000, w), h, 1.0) << h << " ft, " << w << " kg";
        }
        // The added approach distance maps to 0 ft. Farther out than the whole descent, the answer
        // is held at the cruise altitude passed in.
        EXPECT_EQ(t.GetDescentProfileAltitude(10.0f, 39000, w), 0.0) << "within the last 15 NM";
        EXPECT_EQ(t.GetDescentProfileAltitude(float(t.GetDescentDistance(35000, w)) + 1.0f, 35000, w), 35000.0)
            << "before the top of descent";
    }
    // With cruise at 45000 ft the cap is out of the way, so the inverse must extend the top band
    // just as the distance does.
    EXPECT_NEAR(t.GetDescentProfileAltitude(float(t.GetDescentDistance(41000, DescentWeight(0))), 45000,
                                            DescentWeight(0)),
                41000, 1.0)
        << "above the table";
}

// Readings far outside any flight, or not numbers at all, still give answers from the tables.
TEST(FarOutReadings, GiveFiniteAnswersFromTheTables) {
    const double nan = std::nan("");
    for (double weight : {nan, 1e300, -1e300, 0.0}) {
        for (double altitude : {nan, 1e9, -1e9}) {
            PerformanceInputs in = At(weight, altitude);
            // Overrides the converted value so that the pounds field holds the extreme reading
            // itself.
            in.totalWeightLb = weight;
            in.emptyWeightKg = weight;
            const PerformanceTables t(in);
            const int green = t.GetGreenDotTable(weight);
            // 190 and 287 are the smallest and largest figures in the green dot rows tested above,
            // so no answer may be extrapolated past them.
            EXPECT_TRUE(green >= 190 && green <= 287) << weight << " kg, " << altitude << " ft: " << green;
            // A NaN speed fails both comparisons, so this catches it as well as a value out of
            // range.
            for (double stall : t.GetStallSpeedRow(weight))
                EXPECT_TRUE(stall >= 103 && stall <= 203) << weight << " kg: " << stall;
            // Comparing NaN with 1e299 is false, so NaN is expected to find no row, like the zero
            // and negative weights.
            EXPECT_EQ(t.GetTakeoffSpeed(3, 3), weight > 1e299 ? 162 : 0) << weight << " lb: the heaviest row or none";
            for (int h : {-2000000000, 20000, 2000000000}) {
                // Heights and weights of two thousand million still fit a 32-bit int but leave
                // little room, so a lookup's own arithmetic must not overflow.
                EXPECT_TRUE(std::isfinite(t.GetClimbTime(h, int(-2e9)))) << h;
                EXPECT_TRUE(std::isfinite(t.GetDescentDistance(h, 2000000000))) << h;
                EXPECT_TRUE(std::isfinite(t.GetClimbN1(nan, h)));
                EXPECT_TRUE(std::isfinite(t.GetFlexN1(1e300, h, 45)));
                EXPECT_TRUE(std::isfinite(t.CruiseFuelTable(2000000000, h)));
            }
        }
    }
}

// The free functions answer at the readings of the moment.
TEST(PerformanceFunctions, ReadTheReadingsOfTheMoment) {
    PerformanceInputs in = At(437000.0, 20000.0);
    // The functions keep the pointer, so the later change to the altitude reaches them without
    // another call: green dot goes from 199 at 20000 ft to 208 at 40000 ft.
    SetPerformanceInputsForTesting(&in);
    EXPECT_DOUBLE_EQ(GetStallSpeed(0, -1.0), 159.0);
    // 1.1 x 159 = 174.9, cut to 174 and not rounded.
    EXPECT_EQ(GetLowSpeedLimit(0, -1.0), 174);
    EXPECT_EQ(GetGreenDotTable(327600.0), 199);
    in.altitude = 40000.0;
    EXPECT_EQ(GetGreenDotTable(327600.0), 208);
    // Must come before the local inputs go out of scope, or later calls would read through a
    // dangling pointer. The checks above are EXPECTs, so a failed one still reaches this line.
    SetPerformanceInputsForTesting(nullptr);
}

} // namespace
