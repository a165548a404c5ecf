/*
 * Drives the APU model frame by frame through start, full speed, run-down and loss of power, and
 * checks speed, exhaust temperature, bleed and the sounds the recording player noted. A frame
 * reads the simulator first, then updates the electrics, the APU and last its sounds, so a key
 * event sent in one frame shows in the readings of the next. Cases that need a running APU go
 * through StartApu(), which relies on the 334-update start that the first case pins down.
 */
#include "tests/systems/SystemsBench.h"

#include <cmath>

namespace {

class Apu : public SystemsBench {
protected:
    void SetUp() override {
        SystemsBench::SetUp();
        // Must be set before CreateObjects(), which takes a reading and then builds the systems
        // from it; the APU would otherwise have no power to start on.
        Set(token::kBatteryMaster, 1.0);
    }
};

TEST_F(Apu, StartsToFullSpeedIn334UpdatesWithOneStartSound) {
    CreateObjects();
    Frame();
    apu_->SetMaster(1);
    EXPECT_TRUE(apu_->IsFlapOpen());
    apu_->RequestStart();
    // Speed gains 0.3 per update: 333 updates give 99.9, and the next would give 100.2 but is held
    // at exactly 100. Comparing with update == 334 fails both an early and a late start.
    for (int update = 1; update <= 334; ++update) {
        Frame();
        ASSERT_EQ(apu_->IsAvailable(), update == 334) << "update " << update << ", N " << apu_->GetN();
        ASSERT_LE(apu_->GetEgt(), apu_->GetEgtLimit()) << "update " << update;
        if (update < 334) ASSERT_TRUE(apu_->IsInStartPhase());
    }
    EXPECT_EQ(apu_->GetN(), 100.0);
    EXPECT_FALSE(apu_->IsInStartPhase());
    EXPECT_FALSE(apu_->IsStarting());
    EXPECT_EQ(apu_->GetEgtLimit(), 15.0 + 690.0) << "the running limit follows the outside air";
    EXPECT_EQ(sounds_->Count("apuStart"), 1);
    EXPECT_EQ(sounds_->Count("stop apuStart"), 1) << "the start sound gives way to the run loop";
    EXPECT_EQ(sounds_->Count("apuRun"), 1);

    const double r = GetApuScatterForTesting();
    EXPECT_GE(r, 0.9);
    EXPECT_LE(r, 1.1);
    // The scatter r lies in 0.9 to 1.1, so the factor runs from 0.7 to 1.3 and the pressure from
    // 23.8 to 44.2.
    EXPECT_DOUBLE_EQ(apu_->GetBleedPressure(), ((r - 1.0) * 3.0 + 1.0) * 34.0);
    EXPECT_GE(apu_->GetBleedPressure(), 23.8 - 1e-9);
    EXPECT_LE(apu_->GetBleedPressure(), 44.2 + 1e-9);
}

TEST_F(Apu, TheEgtClimbsTowardItsPeakAndNeverPassesIt) {
    CreateObjects();
    StartApu();
    // The peak is cut to a whole degree: a scatter of 1.01 gives 585.8, hence 585.
    const double peak = std::trunc(580.0 * GetApuScatterForTesting());
    double previous = apu_->GetEgt();
    for (int i = 0; i < 2000; ++i) {
        Frame();
        ASSERT_LE(apu_->GetEgt(), peak);
        ASSERT_GE(apu_->GetEgt(), previous);
        previous = apu_->GetEgt();
    }
    EXPECT_GT(apu_->GetEgt(), peak - 1.0);
}

TEST_F(Apu, BleedOpensOnlyAtFullSpeedAndWithPower) {
    CreateObjects();
    apu_->SetMaster(1);
    apu_->RequestStart();
    Frames(200);
    apu_->SetBleed(1);
    EXPECT_FALSE(apu_->IsBleedOn()) << "refused below 100 %";
    // Together with the 200 frames above this makes the 334 of a full start; the refused request
    // is not remembered, so bleed is asked for again.
    Frames(134);
    ASSERT_TRUE(apu_->IsAvailable());
    apu_->SetBleed(1);
    EXPECT_TRUE(apu_->IsBleedOn());
}

TEST_F(Apu, ShutDownRunsDownWithTheShutSoundAndClosesBleedAndFlap) {
    CreateObjects();
    StartApu();
    apu_->SetBleed(1);
    ASSERT_TRUE(apu_->IsBleedOn());
    // Forgets the start's sounds so that the counts below cover the run-down alone.
    sounds_->played.clear();

    apu_->SetMaster(0);
    EXPECT_EQ(sounds_->Count("apuShut"), 0) << "no start to interrupt";
    Frame();
    EXPECT_EQ(sounds_->Count("apuShut"), 1) << "the first update below 100 %";
    EXPECT_EQ(sounds_->Count("stop apuRun"), 1);
    EXPECT_EQ(apu_->GetBleedPressure(), 0.0);

    double egt = apu_->GetEgt();
    bool bleedClosedAbove80 = false, flapClosedAbove5 = false;
    while (apu_->IsStopping()) {
        Frame();
        // The two flags catch a valve or flap that closes too early, the assertions after them one
        // that closes too late; together they fix the limits at 80 and 5 %.
        if (apu_->GetN() >= 80.0 && !apu_->IsBleedOn()) bleedClosedAbove80 = true;
        if (apu_->GetN() >= 5.0 && !apu_->IsFlapOpen()) flapClosedAbove5 = true;
        if (apu_->GetN() < 80.0) ASSERT_FALSE(apu_->IsBleedOn());
        if (apu_->GetN() < 5.0) ASSERT_FALSE(apu_->IsFlapOpen());
        // Outside air is 15 degrees, so within 0.25 of it a full cooling step is no longer
        // possible.
        if (egt > 15.25) ASSERT_LE(apu_->GetEgt(), egt - 0.25) << "cools by at least 0.25 per update";
        egt = apu_->GetEgt();
    }
    EXPECT_FALSE(bleedClosedAbove80);
    EXPECT_FALSE(flapClosedAbove5);
    EXPECT_EQ(apu_->GetN(), 0.0);
    EXPECT_EQ(sounds_->Count("apuShut"), 1);
    EXPECT_EQ(sounds_->Count("apuStart"), 0) << "a run-down is no start";
}

TEST_F(Apu, MasterOffDuringTheStartStopsTheStartSoundAndPlaysTheShutSound) {
    CreateObjects();
    apu_->SetMaster(1);
    apu_->RequestStart();
    Frames(50);
    apu_->SetMaster(0);
    // No frame has run since the master went off, so SetMaster itself must have asked for the last
    // two sounds, in this order.
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"apuStart", "stop apuStart", "apuShut"}));
    apu_->RequestStart();
    EXPECT_FALSE(apu_->IsStarting()) << "no start while it runs down";
}

TEST_F(Apu, LosingPowerAbortsTheStartAndTheSpeedHolds) {
    CreateObjects();
    apu_->SetMaster(1);
    apu_->RequestStart();
    Frames(100);
    const double n = apu_->GetN();
    systems_->ToggleBatterySwitch(0);
    systems_->ToggleBatterySwitch(1);
    // The first frame sends the battery toggle but still works on the old reading, which allows
    // one more 0.3 step; the second frame sees the power gone.
    Frames(3);
    ASSERT_FALSE(IsPowerAvailable());
    EXPECT_FALSE(apu_->IsStarting());
    EXPECT_FALSE(apu_->IsStopping());
    EXPECT_NEAR(apu_->GetN(), n + 0.3, 1e-9) << "one more step before the battery master went off";
    Frames(10);
    EXPECT_NEAR(apu_->GetN(), n + 0.3, 1e-9);
}

TEST_F(Apu, ASavedRunningApuStartsTheFlightAtFullSpeedWithItsRunLoop) {
    // The saved state is read when the objects are built, so the file has to exist before
    // CreateObjects().
    WritePreferences("[Orva_DATA]\nAPU_Available=1\nAPU_Generator=1\nAPU_Bleed=1\n");
    CreateObjects();
    Frame();
    EXPECT_TRUE(apu_->IsAvailable());
    EXPECT_EQ(apu_->GetMaster(), 1);
    EXPECT_TRUE(apu_->IsBleedOn());
    EXPECT_TRUE(sounds_->runPlaying);
    EXPECT_FALSE(sounds_->startPlaying) << "the run loop has taken over";
}

TEST_F(Apu, TheRunLoopStopsWhileSoundsMayNotPlay) {
    CreateObjects();
    StartApu();
    ASSERT_TRUE(sounds_->runPlaying);
    sounds_->mayPlay = false;
    apu_->UpdateSounds();
    EXPECT_FALSE(sounds_->runPlaying);
}

} // namespace
