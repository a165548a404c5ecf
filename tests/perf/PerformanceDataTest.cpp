// Properties the performance tables keep over every weight the aircraft flies at: a mistyped or
// misplaced number in the authored rows breaks one of them.
#include "fmgc/PerformanceData.h"
#include "fmgc/PerformanceTables.h"

#include <gtest/gtest.h>

namespace {

using namespace perfdata;

// The climb and descent lookups measure the weight's effect from the empty weight plus an offset,
// so it has to be set for their answers to mean anything.
constexpr double kEmpty = 177000.0;
// In ascending order, since the weight test compares each entry with the one before it.
constexpr int kWeights[] = {250000, 330000, 420000, 520000, 620000, 700000};

PerformanceTables Tables() {
    PerformanceInputs in;
    in.emptyWeightKg = kEmpty;
    return PerformanceTables(in);
}

// Steps of 500 ft probe the middle and the end of each 1000 ft climb interval. The last steps pass
// the 39000 ft top row, where the top interval's slope is carried on.
TEST(AuthoredTables, ClimbTimeDistanceAndFuelRiseWithAltitude) {
    const PerformanceTables t = Tables();
    for (int w : kWeights)
        for (int h = 1000; h <= 41000; h += 500) {
            EXPECT_GT(t.GetClimbTime(h, w), t.GetClimbTime(h - 500, w)) << h << " ft, " << w << " kg";
            EXPECT_GT(t.GetClimbDistance(h, w), t.GetClimbDistance(h - 500, w)) << h << " ft, " << w << " kg";
            // The first 1000 ft burn nothing the table counts.
            if (h > 1000) {
                EXPECT_GT(t.GetClimbFuel(h, w), t.GetClimbFuel(h - 500, w)) << h << " ft, " << w << " kg";
            }
        }
}

// The comparison can start at 0 ft because the fixed approach distance and fuel are in both sides
// and cancel. Below 0 ft those lookups drop to 0.
TEST(AuthoredTables, DescentTimeDistanceAndFuelRiseWithAltitude) {
    const PerformanceTables t = Tables();
    for (int w : kWeights)
        for (int h = 500; h <= 41000; h += 500) {
            EXPECT_GT(t.GetDescentTime(h, w), t.GetDescentTime(h - 500, w)) << h << " ft, " << w << " kg";
            EXPECT_GT(t.GetDescentDistance(h, w), t.GetDescentDistance(h - 500, w)) << h << " ft, " << w << " kg";
            EXPECT_GT(t.GetDescentFuel(h, w), t.GetDescentFuel(h - 500, w)) << h << " ft, " << w << " kg";
        }
}

TEST(AuthoredTables, ClimbAndDescentLengthenWithWeight) {
    const PerformanceTables t = Tables();
    for (int h = 5000; h <= 39000; h += 2000)
        for (int i = 1; i < int(std::size(kWeights)); ++i) {
            EXPECT_GT(t.GetClimbDistance(h, kWeights[i]), t.GetClimbDistance(h, kWeights[i - 1])) << h;
            EXPECT_GT(t.GetDescentDistance(h, kWeights[i]), t.GetDescentDistance(h, kWeights[i - 1])) << h;
        }
}

// Climb and continuous share one grid and are compared entry by entry. Take-off has altitudes of
// its own, so the other two are looked up there, which interpolates in altitude at a temperature
// on the axis.
TEST(AuthoredTables, ClimbBelowContinuousBelowTakeoffAtEveryPoint) {
    const PerformanceTables t = Tables();
    for (int i = 0; i < kN1Temperatures; ++i) {
        const int temperature = kN1TemperatureAxis[i];
        for (int j = 0; j < kN1Altitudes; ++j)
            EXPECT_LT(kClimbN1[i][j], kMctN1[i][j]) << temperature << " C, " << kN1AltitudeAxis[j] << " ft";
        for (int k = 0; k < kTogaAltitudes; ++k) {
            const int h = kTogaAltitudeAxis[k];
            // Continuous may equal take-off thrust, but climb has to stay strictly below it.
            EXPECT_LE(t.GetMctN1(temperature, h), kTogaN1[i][k]) << temperature << " C, " << h << " ft";
            EXPECT_LT(t.GetClimbN1(temperature, h), kTogaN1[i][k]) << temperature << " C, " << h << " ft";
        }
    }
}

TEST(AuthoredTables, FlexCoefficientsKeepAPositiveSlope) {
    for (const FlexTemperatureRow& row : kFlexByTemperature)
        EXPECT_GT(row.slope, 0.0) << row.temperature << " C";
    for (int r = 1; r < kFlexAltitudes; ++r)
        EXPECT_GT(kFlexByAltitude[r].altitude, kFlexByAltitude[r - 1].altitude);
}

// Green dot has weights in rows and altitudes in columns, cruise fuel flow the reverse. The index
// that starts at 1 is the weight in both.
TEST(AuthoredTables, GreenDotAndCruiseFuelFlowRiseWithWeight) {
    for (int r = 1; r < kGreenDotWeights; ++r)
        for (int c = 0; c < kGreenDotAltitudes; ++c)
            EXPECT_GT(kGreenDot[r][c], kGreenDot[r - 1][c]) << kGreenDotWeightAxis[r] << " kg, " << kGreenDotAltitudeAxis[c];
    for (int r = 0; r < kCruiseAltitudes; ++r)
        for (int c = 1; c < kCruiseWeights; ++c)
            EXPECT_GT(kCruiseFuelFlow[r][c], kCruiseFuelFlow[r][c - 1]) << kCruiseAltitudeAxis[r] << " ft";
}

} // namespace
