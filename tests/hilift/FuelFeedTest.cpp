/*
 * Sets tank contents and pump positions on the bench, then checks the selection keys the fuel feed
 * sends and what it reports of low feed, feed faults, fuel used and unfed tanks. Tank contents are
 * simulator tokens, picked up by ReadSimulatorState or by a frame, while a pump setter sends its
 * selection at once. The selection checks therefore look for the newest matching key in the host's
 * event log.
 */
#include "HiLiftBench.h"

namespace {
// Tank indexes of the simulator's level tokens: centre, left main/aux/tip, right main/aux/tip, centre 2.
enum Tank { kCentre, kLeftMain, kLeftAux, kLeftTip, kRightMain, kRightAux, kRightTip, kCentre2 };
} // namespace

class FuelFeedBench : public HiLiftBench {
protected:
    void SetUp() override {
        HiLiftBench::SetUp();
        // One pound per gallon keeps gallons and pounds equal, so SetTank can give contents in
        // pounds.
        Set(kFuelWeightPerGallonToken, 1.0);
        for (int t = 0; t < 8; ++t) SetTank(t, 0.0);
    }
    // Writes a full level and puts the wanted weight in the token after it: the factor is
    // 1/8388607, so the divisor comes to 1 and 500 pounds is written as 500. Levels stand two
    // tokens apart from 289, so the left main is 291 and the right tip 301; centre 2 lies apart at
    // 383.
    void SetTank(int tank, double pounds) {
        const int32_t level = tank == kCentre2 ? 383 : 289 + 2 * tank;
        Set(level, 8388607.0);
        Set(level + 1, pounds / (8388607.0 * 1.1920930376163766e-07));
    }
    void SetPumps(int left, int centre, int right) {
        fuel_->SetPump1(left);
        fuel_->SetPump4(left);
        fuel_->SetPump3(centre);
        fuel_->SetPump6(centre);
        fuel_->SetPump2(right);
        fuel_->SetPump5(right);
    }
    int LastSelection() {
        const std::vector<std::string> keys = Keys();
        // Searches from the newest key back. The prefix is eight characters long, so the rest of
        // the text is the value; -1 means no selection was sent.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            if (it->rfind("0x101AA ", 0) == 0) return std::stoi(it->substr(8));
        return -1;
    }
};

TEST_F(FuelFeedBench, SelectionTable) {
    Create();
    // A left feed gives 2 and a right feed 3; with only 10 pounds in that wing the two codes swap
    // and the feed counts as low.
    struct Case { int l, c, r; double left, right, centre, centre2; int code; bool low; } cases[] = {
        {1, 1, 1, 500, 500, 500, 0, 6, false},  {1, 1, 1, 500, 500, 500, 500, 7, false},
        {1, 1, 1, 500, 500, 0, 0, 16, false},   {1, 1, 0, 500, 500, 0, 0, 2, false},
        {1, 1, 0, 10, 500, 0, 0, 3, true},      {1, 0, 1, 500, 500, 500, 0, 16, false},
        {1, 0, 0, 500, 500, 500, 0, 2, false},  {1, 0, 0, 10, 500, 500, 0, 3, true},
        {0, 1, 1, 500, 500, 0, 0, 3, false},    {0, 1, 1, 500, 10, 0, 0, 2, true},
        {0, 1, 0, 500, 500, 0, 0, 16, true},    {0, 1, 0, 500, 500, 0, 30, 7, false},
        {0, 0, 1, 500, 10, 500, 0, 2, true},    {0, 0, 0, 500, 500, 500, 0, 16, true},
    };
    // The setters have to send even when no pump changes place: the first two cases differ only in
    // centre 2, yet expect 6 and then 7.
    for (const Case& c : cases) {
        SetTank(kLeftMain, c.left);
        SetTank(kRightMain, c.right);
        SetTank(kCentre, c.centre);
        SetTank(kCentre2, c.centre2);
        // No frame runs in this loop, so the new contents must be read here, before the setters
        // choose.
        ReadSimulatorState();
        SetPumps(c.l, c.c, c.r);
        EXPECT_EQ(LastSelection(), c.code) << c.l << c.c << c.r << " " << c.left << "/" << c.right;
        EXPECT_EQ(fuel_->IsLowFeedLevel(), c.low) << c.l << c.c << c.r;
    }
}

TEST_F(FuelFeedBench, PumpChangeShowsTheFuelPageAndTheSelectionRepeatsEverySecond) {
    Create();
    SetTank(kLeftMain, 500);
    SetTank(kRightMain, 500);
    SetTank(kCentre, 500);
    Set(kToken308, 1.0);
    Step();
    EXPECT_EQ(LastSelection(), 6);
    fuel_->SetPump3(0);
    fuel_->SetPump6(0);
    EXPECT_EQ(LastSelection(), 16);
    EXPECT_GT(selector_->GetEventTime(EcamPageSelector::FuelSelection), 0.0);
    const int before = Sent(FuelFeed::kEventFuelSelector, 16);
    // Ends half a second after the second repeat, so frame rounding cannot add or lose one.
    RunFor(2.5);
    EXPECT_EQ(Sent(FuelFeed::kEventFuelSelector, 16) - before, 2);
    EXPECT_EQ(Sent(FuelFeed::kEventFuelSelectorSecond, 16), Sent(FuelFeed::kEventFuelSelector, 16));
    // The extra event carries 0 whatever the selection, so its count also holds the two sends made
    // before 16 was chosen.
    EXPECT_EQ(Sent(FuelFeed::kEventFuelSelectorExtra, 0), Sent(FuelFeed::kEventFuelSelector, 16) + 2);
}

TEST_F(FuelFeedBench, FeedFaultOnlyInCruiseFromALowWingAndItStays) {
    Create();
    SetTank(kLeftMain, 10);
    SetTank(kRightMain, 500);
    SetPumps(1, 0, 0); // the left wing, low: selection 3
    ASSERT_TRUE(fuel_->IsLowFeedLevel());
    SetAirborne(27999.0); // the cruise event is drawn between 28,000 and 32,000 ft
    RunFor(600.0);
    EXPECT_FALSE(fuel_->HasLeftFeedFault() || fuel_->HasRightFeedFault());
    SetAirborne(32001.0);
    // The chance of no fault in 600 seconds is 0.97 to the power 600, roughly one in 86 million.
    RunFor(600.0);
    ASSERT_TRUE(fuel_->HasRightFeedFault()); // 3 % a second: near certain in ten minutes
    EXPECT_EQ(LastSelection(), 0);
    SetTank(kLeftMain, 500);
    SetPumps(1, 0, 1);
    RunFor(2.0);
    EXPECT_TRUE(fuel_->HasRightFeedFault());
    // The left side may have drawn a fault during the run as well, so both outcomes are accepted.
    EXPECT_EQ(LastSelection(), fuel_->HasLeftFeedFault() ? 0 : 2);
}

TEST_F(FuelFeedBench, FuelUsedFromFlowAndNeverNegative) {
    Create();
    Set(638, 7200.0);
    Set(638 + 19, 3600.0);
    Step();
    const double start = fuel_->GetFuelUsed(0);
    RunFor(10.0);
    // 7200 an hour is 2 a second, so ten seconds add 20; subtracting start removes the first
    // frame's share.
    EXPECT_NEAR(fuel_->GetFuelUsed(0) - start, 20.0, 1e-6);
    EXPECT_NEAR(fuel_->GetFuelUsed(1) * 2.0, fuel_->GetFuelUsed(0), 1e-6);
    Set(SimData::kSimulationTimeToken, 50.0); // a reload sets the clock back
    Step();
    EXPECT_GE(fuel_->GetFuelUsed(0), start + 20.0 - 1e-6);
    fuel_->ResetFuelUsed();
    EXPECT_EQ(fuel_->GetFuelUsed(0), 0.0);
    EXPECT_EQ(fuel_->GetFuelUsed(7), 0.0);
}

TEST_F(FuelFeedBench, EngineMainPumpsAndUnfedTanks) {
    Create();
    // The pump behind each engine number: engines 1 and 2 have the left pair 1 and 4, engines 3
    // and 4 the right pair 2 and 5.
    const int pumps[] = {1, 4, 2, 5};
    for (int n = 1; n <= 4; ++n) {
        fuel_->SetEngineMainPump(n, 0);
        int32_t (FuelFeed::*getters[])() const = {&FuelFeed::GetPump1, &FuelFeed::GetPump2, &FuelFeed::GetPump3,
                                                  &FuelFeed::GetPump4, &FuelFeed::GetPump5, &FuelFeed::GetPump6};
        EXPECT_EQ((fuel_->*getters[pumps[n - 1] - 1])(), 0) << n;
        fuel_->SetEngineMainPump(n, 1);
    }
    EXPECT_EQ(fuel_->GetEngineMainPump(0), 0);
    SetTank(kCentre, 100);
    ReadSimulatorState();
    EXPECT_FALSE(fuel_->HasUnfedTank());
    // Pump 3 stays on: one centre pump off is enough for the centre's 100 pounds to count as
    // unfed.
    fuel_->SetPump6(0);
    EXPECT_TRUE(fuel_->HasUnfedTank());
}
