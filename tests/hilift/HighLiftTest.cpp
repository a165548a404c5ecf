/*
 * Moves the flap handle, the speed brake lever and the throttle lever zone, and checks the keys
 * HighLiftSystem sends, the detent and configuration it reports and the surface angles in the
 * host. A handle position goes in as a token, is read in a frame and may be answered with a key;
 * the host applies that key, and the result shows in the handle, the surfaces or the spoiler
 * tokens. Handle positions count from 0 to 5, where 1 is configuration 1, 2 is 1+F and 3 is
 * configuration 2.
 */
#include "HiLiftBench.h"

#include <cmath>

using HighLift = HiLiftBench;

TEST_F(HighLift, HandleValuesDetentsAndSpoilerValues) {
    Create();
    const double flaps[] = {0, 4, 8, 12, 16, 22};
    highLift_->SetFlapPositions(flaps, 6);
    // The value follows the angle's share of the largest one: 8 / 22 * 16384 is 5957.8.
    EXPECT_NEAR(highLift_->GetFlapHandleValue(2), 5957.8, 0.05);
    EXPECT_FLOAT_EQ(highLift_->GetFlapHandleValue(5), 16384.0f);

    // Detents are evenly spaced whatever the angles, and the nearest one wins: 1.5 * 3276.8 is
    // 4915.2, so 4915 is still detent 1 and 4916 is 2. Values outside the range end at 0 or 5.
    struct { double handle; int detent; } detents[] = {{0, 0}, {4915, 1}, {4916, 2}, {16384, 5}, {30000, 5}, {-500, 0}};
    for (auto c : detents) {
        Set(kFlapHandleToken, c.handle);
        ReadSimulatorState();
        EXPECT_EQ(highLift_->GetFlapHandleDetent(), c.detent) << c.handle;
    }
    // Notch 1 is 5900 and notch 4 is 8192; the steps between are a third of the difference, 764.
    const int values[] = {0, 5900, 6664, 7428, 8192};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(highLift_->GetSpoilerValue(n), values[n]) << n;
}

TEST_F(HighLift, TablesThatWouldDivideByZeroAreRefusedOrFallOnDetents) {
    Create();
    // With every angle 0 the largest one cannot serve as a divisor, so the values must come from
    // the evenly spaced detents, still ending at 16384.
    const double none[] = {0, 0, 0, 0, 0, 0};
    highLift_->SetFlapPositions(none, 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(highLift_->GetFlapHandleValue(i)));
    EXPECT_FLOAT_EQ(highLift_->GetFlapHandleValue(5), 16384.0f);
    const double ten[10] = {};
    highLift_->SetFlapPositions(ten, 10);
    highLift_->SetFlapPositions(ten, -1);
    highLift_->SetSpoilerTuning(8192, 5900, 2);
    EXPECT_EQ(highLift_->GetSpoilerValue(4), 8192);
}

// The surfaces travel to the handle's detent at their rates, slower with fewer pumps, not at all without.
TEST_F(HighLift, SurfacesTravelAtTheirRatesPerDetentAndHydraulicPower) {
    Create();
    struct Case { int pumps; double rate; } cases[] = {{4, 1.0}, {1, 0.5}, {0, 0.0}};
    for (auto c : cases) {
        // Every case starts with surfaces and handle at 0, and one frame lets the system see that
        // before the handle moves.
        host_.State().SetExpression(simhost::EXPRESSION_FLAP_ANGLE, 0.0);
        host_.State().SetExpression(simhost::EXPRESSION_SLAT_ANGLE, 0.0);
        Set(kFlapHandleToken, 0.0);
        Step();
        SetHydraulicPumps(c.pumps);
        SetHandleDetent(5);
        // Four seconds at 18 frames a second.
        Steps(18 * 4);
        EXPECT_NEAR(FlapAngle(), 4 * simhost::FLAP_RATE_DEG_PER_S * c.rate, 0.01) << c.pumps;
        EXPECT_NEAR(SlatAngle(), 4 * simhost::SLAT_RATE_DEG_PER_S * c.rate, 0.01) << c.pumps;
    }
    SetHydraulicPumps(4);
    // Out, further out and fully back. Detent 1 is left out because its outcome depends on the
    // height.
    for (int detent : {3, 5, 0}) {
        SetHandleDetent(detent);
        RunFor(40.0);
        // Exact equality holds because a surface stops on the table's angle and does not pass it.
        EXPECT_DOUBLE_EQ(FlapAngle(), simhost::kHighLiftFlapAngles[detent]);
        EXPECT_DOUBLE_EQ(SlatAngle(), simhost::kHighLiftSlatAngles[detent]);
        EXPECT_EQ(highLift_->GetFlapConfiguration(), detent);
        EXPECT_FALSE(highLift_->IsFlapsMoving());
    }
}

TEST_F(HighLift, ConfigurationKeepsTheLastMatchWhileTravelling) {
    Create();
    SetHandleDetent(5);
    // After one second the flaps match no new detent yet, so the configuration is still the 0 they
    // left.
    Steps(18);
    EXPECT_EQ(highLift_->GetFlapConfiguration(), 0);
    EXPECT_TRUE(highLift_->IsFlapsMoving());
    EXPECT_TRUE(highLift_->IsFlapsExtending());
    EXPECT_TRUE(highLift_->IsAnySurfaceExtended());
    RunFor(40.0);
    EXPECT_EQ(highLift_->GetFlapConfiguration(), 5);
    EXPECT_DOUBLE_EQ(highLift_->GetFlapDeflection(), 16384.0);
}

// Detent 1 on the ground is 1+F; airborne above the threshold 1+F goes back to 1.
TEST_F(HighLift, ConfigurationOneByRadioHeight) {
    Create();
    Step();
    SetHandleDetent(1);
    Step();
    EXPECT_EQ(Sent(HighLiftSystem::kEventFlapsExtendOne, 0), 1);
    // The key goes out once for the move, not again while the handle stays there.
    Steps(5);
    EXPECT_EQ(Sent(HighLiftSystem::kEventFlapsExtendOne, 0), 1);
    EXPECT_EQ(highLift_->GetFlapHandleDetent(), 2);
    RunFor(20.0);
    EXPECT_EQ(highLift_->GetFlapConfiguration(), 2);

    // Airborne but below the threshold, so 1+F stays; 250 feet is above it.
    SetHeight(150.0);
    Steps(3);
    EXPECT_EQ(Sent(HighLiftSystem::kEventFlapsRetractToOne, 0), 0);
    SetHeight(250.0);
    Steps(3);
    EXPECT_EQ(Sent(HighLiftSystem::kEventFlapsRetractToOne, 0), 1);
    RunFor(20.0);
    EXPECT_EQ(highLift_->GetFlapConfiguration(), 1);

    // Airborne, 1 to 2 passes 1+F and goes on to 2.
    SetHandleDetent(2);
    Steps(3);
    EXPECT_EQ(Sent(HighLiftSystem::kEventFlapsExtendToTwo, 0), 1);
    EXPECT_EQ(highLift_->GetFlapHandleDetent(), 3);
}

TEST_F(HighLift, SpeedBrakeLeverNotchesAndAnimation) {
    Create();
    highLift_->MoveSpeedBrakeLever(2);
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilerPosition, 6664), 1);
    // Moves are limited to notches 0 to 4, so 2 + 40 ends at 4 and the next move at 0.
    highLift_->MoveSpeedBrakeLever(40);
    EXPECT_FLOAT_EQ(highLift_->GetSpeedBrakeLever(), 4.0f);
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilerPosition, 8192), 1);
    highLift_->MoveSpeedBrakeLever(-40);
    EXPECT_FLOAT_EQ(highLift_->GetSpeedBrakeLever(), 0.0f);

    ::SetNamedVariable(HighLiftSystem::kLeverVariable, 0.0);
    // Lets the animation of the moves above run out, so the readings below start at rest.
    RunFor(2.5);
    highLift_->MoveSpeedBrakeLever(2);
    const int32_t id = Host::CheckNamedVariable(HighLiftSystem::kLeverVariable);
    std::vector<double> written;
    // Notch 2 stands at 50 and the animation adds 5 a frame: ten frames to arrive, and two more to
    // show that it stops there.
    for (int i = 0; i < 12; ++i) {
        Step();
        written.push_back(Host::GetNamedVariable(id));
        if (i == 3) highLift_->SetSpeedBrakeLever(0); // a poll while moving is ignored
    }
    EXPECT_EQ(written, (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50, 50}));
    EXPECT_FLOAT_EQ(highLift_->GetSpeedBrakeLever(), 2.0f);
}

// The module re-sends the spoilers key; the echo is ignored and the next genuine press acts.
TEST_F(HighLift, SpoilersKeyEchoIsIgnored) {
    Create();
    host_.Events().Entries();
    highLift_->OnSpeedBrakeKey();
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilersKey, 0), 1);
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilerPosition, 8192), 1);
    EXPECT_FLOAT_EQ(highLift_->GetSpeedBrakeLever(), 4.0f);
    highLift_->OnSpeedBrakeKey(); // the echo
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilersKey, 0), 1);
    // Extended spoilers are what make the next press a retraction.
    Set(kSpoilerLeftToken, 8192.0);
    ReadSimulatorState();
    highLift_->OnSpeedBrakeKey(); // genuine, spoilers out on the ground with the lever out
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilersKey, 0), 2);
    EXPECT_FLOAT_EQ(highLift_->GetSpeedBrakeLever(), 0.0f);
}

TEST_F(HighLift, ReverseSpoilersLatchAndRetract) {
    Create();
    gLeverZone = 0;
    // Three frames in zone 0 must send the full extension only once.
    Steps(3);
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilerPosition, 16384), 1);
    gLeverZone = 1;
    Step();
    EXPECT_EQ(Sent(HighLiftSystem::kEventSpoilerPosition, 0), 1);
    // The host has applied the key that was sent, so the token itself is back at 0.
    EXPECT_DOUBLE_EQ(Get(kSpoilerLeftToken), 0.0);
}
