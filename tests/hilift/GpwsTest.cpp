/*
 * Flies the bench through chosen heights, vertical speeds and airspeeds and checks which callouts
 * and mode sounds are played and which alert flags are raised. Fly writes the tokens and runs one
 * frame, and Glide repeats it over a range of heights. Callouts go through the recorder's list in
 * played order, while flags stay raised until a test clears them, so a test that judges a later
 * phase empties both first.
 */
#include "HiLiftBench.h"

class Gpws : public HiLiftBench {
protected:
    static constexpr int32_t kVerticalSpeedToken = 65;

    void SetUp() override {
        HiLiftBench::SetUp();
        Set(token::kBatteryMaster, 1.0);
    }
    void TearDown() override {
        // Only the decision height test creates an Fmgc; deleting null does nothing in the others.
        delete gFmgc;
        gFmgc = nullptr;
        HiLiftBench::TearDown();
    }
    void Fly(double feet, double fpm, double knots) {
        SetHeight(feet);
        // The token has its own unit: 600 feet per minute is written as about 780.3.
        Set(kVerticalSpeedToken, fpm / 0.768946875);
        Set(token::kIndicatedAltitude, feet);
        Set(kAirspeedToken, knots);
        Step();
    }
    // Descends (or climbs) in steps of `by` feet per frame.
    void Glide(double from, double to, double by, double knots = 140.0) {
        // The vertical speed is 600 feet per minute whatever the step, so it does not follow from
        // the heights flown.
        const double fpm = (to < from ? -1.0 : 1.0) * 600.0;
        for (double h = from; to < from ? h >= to : h <= to; h += to < from ? -by : by) Fly(h, fpm, knots);
    }
    // Leaves out mode sounds such as SinkRate, which have neither prefix. An unforced call keeps
    // its suffix, so the exact comparisons also check that callouts are forced.
    std::vector<std::string> Callouts() {
        std::vector<std::string> out;
        for (const std::string& p : recorder_->played)
            if (p.rfind("GPWS", 0) == 0 || p.rfind("minimums", 0) == 0) out.push_back(p);
        return out;
    }
};

TEST_F(Gpws, DescentCallsEachHeightOnceAndClimbingCallsNothing) {
    Create();
    SetGear(16383.0);
    Glide(1200, 0, 1);
    EXPECT_EQ(Callouts(), (std::vector<std::string>{"GPWS1000", "GPWS500", "GPWS400", "GPWS300", "GPWS200",
                                                    "GPWS100", "GPWS50", "GPWS40", "GPWS30", "GPWS20", "GPWS10"}));
    recorder_->played.clear();
    // The climb passes 1100 feet, which arms the 1000 call again for the descent below.
    Glide(0, 1200, 1);
    EXPECT_TRUE(Callouts().empty());
    Glide(1200, 990, 5);
    EXPECT_EQ(Callouts(), std::vector<std::string>{"GPWS1000"});
    Glide(990, 1050, 5); // not above 1100: stays disarmed
    Glide(1050, 990, 5);
    EXPECT_EQ(Callouts().size(), 1u);
}

TEST_F(Gpws, RetardAtTwentyFeetUnlessTheLeversAreAtIdle) {
    Create();
    SetGear(16383.0);
    struct { int zone; const char* call; } cases[] = {{3, "GPWS20_Retard"}, {1, "GPWS20"}};
    for (auto c : cases) {
        gLeverZone = c.zone;
        recorder_->played.clear();
        // Starting exactly at 40 makes no 40 call, and stopping at 15 stays above the 10 call.
        Glide(40, 15, 1);
        EXPECT_EQ(Callouts(), (std::vector<std::string>{"GPWS30", c.call})) << c.zone;
        // Climbing back arms the 30 and 20 calls for the next lever zone.
        Glide(15, 40, 1);
    }
}

TEST_F(Gpws, MinimumsAtTheDecisionHeightOnly) {
    Create();
    SetGear(16383.0);
    gFmgc = new Fmgc();
    // A decision height of 0 must give no minimums call, even when the glide reaches 0 feet.
    gFmgc->SetDecisionHeight(0);
    Glide(400, 0, 2);
    for (const std::string& c : Callouts()) EXPECT_NE(c, "minimums2");
    Glide(0, 400, 2);
    recorder_->played.clear();
    gFmgc->SetDecisionHeight(150);
    Glide(400, 100, 2);
    EXPECT_EQ(Callouts(), (std::vector<std::string>{"GPWS300", "GPWS200", "minimums2", "GPWS100"}));
}

TEST_F(Gpws, SinkRateThreshold) {
    Create();
    SetGear(16383.0);
    // At 1000 feet the limit lies between 2928 and 2930 feet per minute of descent.
    Fly(1000, -2928, 250);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kSinkRate], 0);
    Fly(1000, -2930, 250);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kSinkRate], 1);
    EXPECT_EQ(recorder_->Count("SinkRate"), 1);
    Fly(1000, 0, 250);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kSinkRate], 1); // until the export clears it
}

TEST_F(Gpws, TooLowGearOnlyAfterBeingAbove700Feet) {
    Create();
    SetGear(0.0);
    Glide(10, 300, 10, 150);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kTooLowGear], 0);
    // Goes above 700 feet, which the first climb to 300 did not, so the same gear position now
    // raises the flag on the way down.
    Glide(300, 800, 10, 150);
    Glide(800, 450, 10, 150);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kTooLowGear], 1);
    EXPECT_GE(recorder_->Count("TooLowGear"), 1);
}

TEST_F(Gpws, TooLowFlapsByTheFlapModeSwitchAndNoModeSoundWhenSwitchedOff) {
    Create();
    SetGear(16383.0);
    // Switching the system off silences the sound, but the flag is still raised.
    gpws_->SetSystemSwitch(0);
    Fly(200, -600, 140);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kTooLowFlaps], 1);
    EXPECT_EQ(recorder_->Count("TooLowFlaps"), 0);
    gpws_->GetAlertFlags()[GpwsComputer::kTooLowFlaps] = 0;
    gpws_->SetSystemSwitch(1);
    gpws_->SetFlapModeSwitch(0);
    SetHandleDetent(4);
    // The aircraft stays at 200 feet while the flaps travel, so the alert can come up on the way;
    // the flag and the played list are emptied before the real check.
    RunFor(30.0);
    ASSERT_EQ(highLift_->GetFlapConfiguration(), 4);
    gpws_->GetAlertFlags()[GpwsComputer::kTooLowFlaps] = 0;
    recorder_->played.clear();
    Fly(200, -600, 140);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kTooLowFlaps], 0);
    // Detent 4 is enough with this switch at 0 but not with it at 1.
    gpws_->SetFlapModeSwitch(1);
    Fly(199, -600, 140);
    EXPECT_EQ(gpws_->GetAlertFlags()[GpwsComputer::kTooLowFlaps], 1);
    EXPECT_EQ(recorder_->Count("TooLowFlaps"), 1);
}
