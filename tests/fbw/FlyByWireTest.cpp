/*
 * Checks the fly-by-wire laws by the events they send and by the attitude that results. Most tests
 * place the aircraft with Fly, set a disturbance or a stick input and run frames in which the law
 * sends surface commands and the bench's flight model turns them into bank, pitch and load factor
 * for the next frame. Others call one input or setter and read the single event it sends. The host
 * counts left bank and nose down as positive and the laws the opposite, so a token of -40 is a
 * right bank of 40 degrees to the law.
 */
#include "FbwBench.h"
#include "core/TuningParameters.h"

#include <gtest/gtest.h>

namespace {

// Gives these tests their own suite name; the setup, the flight model and the event readers all
// come from the bench.
class FlyByWireLaws : public FbwBench {};

// Which laws act, by the state of the protections, the autopilot, the stick and the height.
TEST_F(FlyByWireLaws, LawTransitions) {
    // The hold flags and the sent events are checked apart because they can differ: with the
    // autopilot on both axes the bank hold stays active, yet no aileron command goes out.
    struct Case {
        const char* name;
        bool prims;
        bool apHeading, apAltitude;
        int32_t aileronAxis;
        double yokeY;
        double heightFt;
        bool bankHold, pitchHold;
        bool aileronSent, elevatorSent;
    };
    const Case cases[] = {
        {"normal law, stick free", true, false, false, 0, 0.0, 2000, true, true, true, true},
        {"stick moved in roll", true, false, false, 3000, 0.0, 2000, false, true, false, true},
        {"stick moved in pitch", true, false, false, 0, 20.0, 2000, true, false, true, false},
        {"autopilot flies both axes", true, true, true, 0, 0.0, 2000, true, false, false, false},
        {"autopilot flies pitch only", true, false, true, 0, 0.0, 2000, true, false, true, false},
        {"below 51 ft the laws rest", true, false, false, 0, 0.0, 40, false, false, false, false},
        {"no protections: the surfaces follow the stick", false, false, false, 0, 0.0, 2000, false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so that no target, integral or hold carries over. The
        // global must follow the fixture's pointer, or it would be left pointing at the deleted
        // object.
        delete fbw_;
        fbw_ = gFlyByWire = new FlyByWire();
        host_.Events().Clear();
        Fly(c.heightFt);
        // Must come after Fly, which switches the first computer on and would undo the case
        // without protections.
        for (int prim = 0; prim < 3; ++prim)
            systems_->SetPrimComputerSwitch(prim, c.prims ? 1 : 0);
        Set(token::kApMaster, c.apHeading || c.apAltitude ? 1.0 : 0.0);
        Set(token::kApHeadingHold, c.apHeading ? 1.0 : 0.0);
        Set(token::kApAltitudeHold, c.apAltitude ? 1.0 : 0.0);
        SetExpression(simhost::EXPRESSION_YOKE_Y, c.yokeY);
        Set(token::kBank, -10.0);
        fbw_->OnAileronInput(c.aileronAxis);
        FlyFrames(2);
        EXPECT_EQ(fbw_->IsBankHoldActive(), c.bankHold);
        EXPECT_EQ(fbw_->IsPitchHoldActive(), c.pitchHold);
        EXPECT_EQ(KeyCount(FlyByWire::kEventAileron) > 0, c.aileronSent);
        EXPECT_EQ(KeyCount(FlyByWire::kEventElevator) > 0, c.elevatorSent);
        EXPECT_EQ(fbw_->IsNormalLaw(), c.prims);
    }
}

TEST_F(FlyByWireLaws, ReleasingTheStickInASteepBankRollsBackTo33AndHolds) {
    Fly(3000);
    Set(token::kBank, -40.0);
    fbw_->OnAileronInput(0);
    // The first frame after release sets the target: 40 degrees is beyond 33, so the law aims at
    // 33 rather than at the bank it found.
    FlyFrame();
    EXPECT_DOUBLE_EQ(fbw_->GetBankTarget(), 33.0);
    const std::vector<int32_t> first = KeyValues(FlyByWire::kEventAileron);
    ASSERT_EQ(first.size(), 1u);
    // 7 degrees too much at 1638 units per degree gives 11466; positive rolls to the left, out of
    // this right bank.
    EXPECT_EQ(first[0], static_cast<int32_t>(std::trunc((40.0 - 33.0) * 1638.0)));
    double previous = BankFbw();
    for (int i = 0; i < 90; ++i) {
        FlyFrame();
        // The bank may only fall and may not pass below 33, so an overshoot fails even if the bank
        // settles correctly later.
        EXPECT_LE(BankFbw(), previous + 1e-9) << "frame " << i;
        EXPECT_GE(BankFbw(), 33.0 - 1e-6) << "frame " << i;
        previous = BankFbw();
    }
    EXPECT_NEAR(BankFbw(), 33.0, 0.05);
    EXPECT_TRUE(fbw_->IsBankHoldActive());
}

// The attitude stage brings the pitch back to the held attitude with every term inside its bound;
// the load-factor stage takes over only after 20 frames of small load error.
TEST_F(FlyByWireLaws, PitchLawReturnsToTheHeldAttitudeWithBoundedTerms) {
    FlyByWirePidTuning tuning;
    // The maxima stand in the order P, I, D and total output, and the checks in the loop repeat
    // these numbers.
    tuning.pitchMax = {10.0, 0.5, 8.0, 15.0};
    tuning.loadFactorMax = {5.0, 3.0, 2.0, 6.0};
    fbw_->SetPidTuning(tuning);
    Fly(5000);
    SetPitchUp(5.0);
    // This frame captures 5 degrees as the attitude to hold; the gust must come after it, or the
    // law would hold the disturbed pitch.
    FlyFrame();
    ASSERT_TRUE(fbw_->IsPitchHoldActive());
    EXPECT_DOUBLE_EQ(fbw_->GetPitchTarget(), 5.0);

    SetPitchUp(1.0); // a gust
    Set(token::kLoadFactor, 700.0);
    int stageOneFrame = -1;
    // In the attitude stage the bound of 0.5 limits how far the integral moves in one frame, not
    // its size, so the value of the frame before is needed. In the load-factor stage the bound of
    // 3 applies to the integral itself.
    double integralBefore = fbw_->GetTermI();
    double maxPitch = 0.0;
    for (int i = 0; i < 400; ++i) {
        FlyFrame();
        const bool stageOne = fbw_->GetLawStage() == 1;
        const double pMax = stageOne ? 5.0 : 10.0, dMax = stageOne ? 2.0 : 8.0, total = stageOne ? 6.0 : 15.0;
        EXPECT_LE(std::fabs(fbw_->GetTermP()), pMax + 1e-9) << "frame " << i;
        EXPECT_LE(std::fabs(fbw_->GetTermD()), dMax + 1e-9) << "frame " << i;
        EXPECT_LE(std::fabs(fbw_->GetOutput()), total + 1e-9) << "frame " << i;
        if (stageOne)
            EXPECT_LE(std::fabs(fbw_->GetTermI()), 3.0 + 1e-9) << "frame " << i;
        else
            EXPECT_LE(std::fabs(fbw_->GetTermI() - integralBefore), 0.5 + 1e-9) << "frame " << i;
        integralBefore = fbw_->GetTermI();
        if (stageOne && stageOneFrame < 0) {
            stageOneFrame = i;
            EXPECT_EQ(fbw_->GetStableCount(), FlyByWire::kStableFrames);
        }
        if (i == 40) EXPECT_NEAR(PitchUp(), 5.0, 1.0);
        maxPitch = std::max(maxPitch, PitchUp());
    }
    // Frames count from 0, so the twentieth stable frame is at the earliest i = 19.
    EXPECT_GE(stageOneFrame, FlyByWire::kStableFrames - 1);
    // Once the load factor is held, the attitude follows it: a level path, a little above the gust's
    // recovery point.
    EXPECT_LT(maxPitch, 7.0);
    EXPECT_NEAR(Get(token::kLoadFactor), FlyByWire::kOneG, 10.0);
}

TEST_F(FlyByWireLaws, ElevatorCommandsAreBoundedToTheAxis) {
    struct Case {
        double percent;
        int32_t sent;
    };
    // The sign turns between percent and event, at 163.84 units per percent: 10 gives -1638 after
    // the fraction is dropped. Values past 100 percent stop at the ends of the axis, which are not
    // symmetric: -16383 and 16384.
    for (const Case& c : {Case{150.0, -16383}, Case{-150.0, 16384}, Case{0.0, 0}, Case{10.0, -1638}}) {
        host_.Events().Clear();
        fbw_->SetElevator(c.percent);
        const std::vector<int32_t> sent = KeyValues(FlyByWire::kEventElevator);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.sent) << c.percent;
    }
}

TEST_F(FlyByWireLaws, BankProtectionActsAtNinetyPercentOfTheClean67Degrees) {
    Fly(3000);
    FlyFrame();
    // The limit is 0.9 x 67 = 60.3 degrees, so 60 passes without a command, while 62 is 1.7
    // degrees over and sends 1.7 x 1638 = 2784 against the roll.
    for (double bank : {60.0, 62.0}) {
        host_.Events().Clear();
        Set(token::kBank, -bank);
        // The input handler judges the bank last read from the simulator, so the new token has to
        // be read first.
        Frame();
        fbw_->OnAileronInput(-2000); // still rolling into the bank
        const std::vector<int32_t> sent = KeyValues(FlyByWire::kEventAileron);
        if (bank < 60.3) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], static_cast<int32_t>(std::trunc((62.0 - 60.3) * 1638.0)));
        }
    }
    host_.Events().Clear();
    fbw_->OnAileronInput(2000); // rolling out: no protection needed
    EXPECT_EQ(KeyCount(FlyByWire::kEventAileron), 0);
}

TEST_F(FlyByWireLaws, PitchProtectionHoldsThirtyDegreesNoseUp) {
    Fly(3000);
    FlyFrame();
    SetPitchUp(32.0);
    // A larger yoke value would count as a moved stick and suspend the pitch hold, which has to
    // bring the nose down in the frames below.
    SetExpression(simhost::EXPRESSION_YOKE_Y, 0.05); // below the stick-free threshold
    Frame();
    fbw_->OnElevatorInput(2000);
    EXPECT_EQ(KeyCount(FlyByWire::kEventElevatorNeutral), 1);
    EXPECT_DOUBLE_EQ(fbw_->GetPitchTarget(), 30.0);
    FlyFrames(60);
    EXPECT_LT(PitchUp(), 31.0);
}

TEST_F(FlyByWireLaws, LowSpeedConditionEngagesTheProtectionOnce) {
    Fly(3000);
    RunEngine(0);
    Set(token::kState349, 0.0);
    // Three frames under the same condition, so the single neutral events show that they are sent
    // on entering the protection and not on each frame.
    FlyFrames(3);
    EXPECT_TRUE(fbw_->IsLowSpeedProtectionActive());
    EXPECT_EQ(KeyCount(FlyByWire::kEventElevatorNeutral), 1);
    EXPECT_EQ(KeyCount(FlyByWire::kEventSpoilersNeutral), 1);
    Set(token::kState349, 16384.0);
    FlyFrame();
    EXPECT_FALSE(fbw_->IsLowSpeedProtectionActive());
}

TEST_F(FlyByWireLaws, AfterAltitudeHoldThePitchLawRestartsFromTheTrim) {
    Fly(3000);
    Set(token::kApMaster, 1.0);
    Set(token::kApAltitudeHold, 1.0);
    FlyFrames(5);
    EXPECT_FALSE(fbw_->IsPitchHoldActive());
    EXPECT_EQ(KeyCount(FlyByWire::kEventElevator), 0);

    SetExpression(simhost::EXPRESSION_ELEVATOR_TRIM, 4.0);
    // Only the altitude hold is released; the autopilot master stays on, and the pitch law must
    // still take the axis back.
    Set(token::kApAltitudeHold, 0.0);
    Frame();
    fbw_->Update();
    EXPECT_TRUE(fbw_->IsPitchHoldActive());
    // The trim is the integral term's start, so the first command is the trim itself.
    EXPECT_NEAR(fbw_->GetTermI(), 4.0, 0.3);
}

TEST_F(FlyByWireLaws, MissingMaximaLeaveTheAttitudeTermsUnbounded) {
    Fly(3000);
    SetPitchUp(0.0);
    // Holds level pitch first, so that the drop to -5 is an error of exactly 5 degrees. No tuning
    // is set in this test, which leaves the maxima missing.
    FlyFrame();
    SetPitchUp(-5.0);
    Frame();
    fbw_->Update();
    // Kp 8 x 5 degrees: a bound of -1 would have made it 1.
    EXPECT_DOUBLE_EQ(fbw_->GetTermP(), 40.0);
}

TEST_F(FlyByWireLaws, TakeoffTrimAndTuningArriveThroughTheSetters) {
    FlyByWireLawTuning law;
    law.takeOffElevTrim = 1200;
    law.bankFactor = 1000.0;
    fbw_->SetLawTuning(law);
    fbw_->ApplyTakeoffTrim();
    EXPECT_EQ(KeyValues(FlyByWire::kEventTakeoffTrim), std::vector<int32_t>{1200});
    // The trim runs on the same scale as the elevator, so 1200 units are about 7.32 percent.
    EXPECT_NEAR(Expression(simhost::EXPRESSION_ELEVATOR_TRIM), 1200 / 163.84, 1e-9);
    Set(token::kBank, -10.0);
    Frame();
    host_.Events().Clear();
    fbw_->SetAileronFromBank(0.0);
    // The command is the bank error times the factor just set: (10 - 0) x 1000 = 10000, where the
    // 1638 per degree seen in the other tests would give 16380.
    EXPECT_EQ(KeyValues(FlyByWire::kEventAileron), std::vector<int32_t>{10000});
}

} // namespace
