// The characteristic speeds from the tables, the flaps, the gear and the FMS phase.
#include "fmgc/CharacteristicSpeeds.h"

#include <gtest/gtest.h>

namespace {

PerformanceInputs At(double totalKg) {
    PerformanceInputs in;
    in.totalWeightKg = totalKg;
    in.emptyWeightKg = 177000.0;
    in.maxOperatingSpeed = 365.0;
    in.altitude = 10000.0;
    return in;
}

// With configuration -1 the stall speed is that of the interval of handle values the flap deflection
// lies in (handle values 0, 3276.8 ... 16384).
TEST(CharacteristicSpeeds, PresentStallConfigurationFollowsTheFlapDeflection) {
    const struct {
        double deflection;
        double stall;
    } cases[] = {{0.0, 159}, {1000.0, 159}, {3276.8, 159}, {5000.0, 133}, {9830.4, 124}, {12000.0, 122},
                 {16384.0, 121}, {20000.0, 159}};
    for (const auto& c : cases) {
        PerformanceInputs in = At(437000.0);
        in.flapDeflection = c.deflection;
        EXPECT_DOUBLE_EQ(CharacteristicSpeeds(in).GetStallSpeed(-1, -1.0), c.stall) << c.deflection;
    }
    EXPECT_DOUBLE_EQ(CharacteristicSpeeds(At(437000.0)).GetStallSpeed(9, -1.0), 118.0) << "held to FULL";
    EXPECT_EQ(CharacteristicSpeeds(At(437000.0)).GetLowSpeedLimit(0, -1.0), 174) << "1.1 x 159, whole knots";
}

struct SlatFlapCase {
    double kg;
    int fmsPhase;
    int configuration;
    double s, f;
};

TEST(CharacteristicSpeeds, SlatAndFlapRetractionWithTheirLimits) {
    const SlatFlapCase cases[] = {
        {437000.0, 3, 0, 192, 150},  // 1.21 x 159 = 192.4; 1.21 x 124 = 150.0
        {328000.0, 3, 0, 166, 143},  // F at least 143 (1.21 x 108 = 130.7)
        {683000.0, 3, 0, 245, 185},  // no S limit before the descent
        {683000.0, 5, 0, 223, 185},  // S within CONF 2's limit less 2 kt
        {683000.0, 6, 3, 223, 204},  // F within 204 in configuration 3 (185.1 x 1.22 = 225.9)
        {437000.0, 6, 3, 192, 183},  // 150.04 x 1.22 = 183.05
        {328000.0, 6, 3, 166, 174},  // 143 x 1.22 = 174.5
        {683000.0, 6, 4, 223, 198},  // F within 198 in configuration 4 (185.1 x 1.12 = 207.4)
        {328000.0, 6, 4, 166, 160},  // 143 x 1.12 = 160.2
        {328000.0, 3, 3, 166, 143},  // before the descent the configuration does not count
    };
    for (const SlatFlapCase& c : cases) {
        PerformanceInputs in = At(c.kg);
        in.fmsPhase = c.fmsPhase;
        in.flapConfiguration = c.configuration;
        const CharacteristicSpeeds speeds(in);
        EXPECT_EQ(speeds.GetSlatRetractSpeed(-1.0), c.s) << c.kg << " kg, FMS phase " << c.fmsPhase;
        EXPECT_EQ(speeds.GetFlapRetractSpeed(-1.0), c.f) << c.kg << " kg, configuration " << c.configuration;
    }
}

TEST(CharacteristicSpeeds, MaximumSpeedOfFlapsAndGear) {
    const struct {
        bool gearUp;
        int detent;
        double expected;
    } cases[] = {{true, 0, 365}, {true, 1, 280}, {true, 2, 233}, {true, 5, 200}, {false, 0, 250},
                 {false, 1, 250}, {false, 3, 225}, {false, 4, 206}, {true, 9, 200}, {false, -2, 250}};
    for (const auto& c : cases) {
        PerformanceInputs in = At(400000.0);
        in.gearUp = c.gearUp;
        in.flapHandleDetent = c.detent;
        EXPECT_EQ(CharacteristicSpeeds(in).GetMaxSpeed(), c.expected) << "gear up " << c.gearUp << ", detent " << c.detent;
    }
}

TEST(CharacteristicSpeeds, NextConfigurationsLimitAndTheManoeuvringSpeed) {
    const double next[] = {280, 225, 225, 206, 200, 0};
    for (int c = 0; c < 6; ++c) {
        PerformanceInputs in = At(437000.0);
        in.flapConfiguration = c;
        EXPECT_EQ(CharacteristicSpeeds(in).GetNextConfigMaxSpeed(), next[c]) << c;
    }
    const struct {
        int detent, configuration;
        double expected;
    } cases[] = {{0, 0, 218}, {0, 3, 218}, {1, 1, 192}, {2, 2, 192}, {3, 3, 150}, {5, 5, 150}, {1, 0, 0}};
    for (const auto& c : cases) {
        PerformanceInputs in = At(437000.0); // green dot at 10000 ft: between the 436800 and 473200 kg rows
        in.flapHandleDetent = c.detent;
        in.flapConfiguration = c.configuration;
        EXPECT_EQ(CharacteristicSpeeds(in).GetManeuverSpeed(), c.expected) << c.detent << "/" << c.configuration;
    }
}

TEST(CharacteristicSpeeds, DefaultTakeoffSpeedsOfThePresentConfiguration) {
    PerformanceInputs in = At(0.0);
    in.totalWeightLb = 1000000.0;
    in.flapConfiguration = 3;
    const CharacteristicSpeeds speeds(in);
    EXPECT_EQ(speeds.GetDefaultV1(-1), 138);
    EXPECT_EQ(speeds.GetDefaultVr(-1), 140);
    EXPECT_EQ(speeds.GetDefaultV2(-1), 146);
    EXPECT_EQ(speeds.GetDefaultV2(2), 145);
    in.flapConfiguration = 0;
    EXPECT_EQ(CharacteristicSpeeds(in).GetDefaultV2(-1), 0) << "clean: no take-off speeds";
}

} // namespace
