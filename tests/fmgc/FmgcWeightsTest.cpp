// The Fmgc's weights and fuel figures: take-off and gross weight from the INIT B entries, the gross
// weight following the simulator's, REC MAX FL, and FINAL and EXTRA without a landing weight.
#include "tests/fmgc/FmgcTestSupport.h"

namespace {

class WeightsTest : public FmgcTest {
protected:
    void SetUp() override {
        FmgcTest::SetUp();
        peers_.in.totalWeightKg = 300000.0;
        peers_.in.totalFuelKg = 80000.0;
        peers_.in.zeroFuelWeightKg = 220000.0;
        Frame();
    }
};

TEST_F(WeightsTest, EntriesGiveTakeoffAndGrossWeightAndTheGrossWeightFollowsTheSimulator) {
    fmgc_->SetZeroFuelWeight(180000.0);
    EXPECT_EQ(fmgc_->GetTakeoffWeightKg(), -1.0) << "no BLOCK yet";
    EXPECT_EQ(fmgc_->GetRecommendedMaxFl(), -1);
    fmgc_->SetBlockFuel(60000.0);
    EXPECT_DOUBLE_EQ(fmgc_->GetTakeoffWeightKg(), 239800.0) << "ZFW + BLOCK - TAXI 200";
    EXPECT_DOUBLE_EQ(fmgc_->GetGrossWeightKg(), 240000.0);
    EXPECT_EQ(fmgc_->AreWeightsEntered(), 0);
    EXPECT_EQ(fmgc_->GetRecommendedMaxFl(), 350) << "41000 - 6000 ft";

    peers_.in.totalWeightKg -= 1500.0;
    Frame();
    EXPECT_DOUBLE_EQ(fmgc_->GetGrossWeightKg(), 238500.0) << "burnt with the simulator's fuel";

    fmgc_->SetTaxiFuel(-1.0);
    EXPECT_DOUBLE_EQ(fmgc_->GetTakeoffWeightKg(), 239800.0) << "a negative TAXI changes nothing";
}

TEST_F(WeightsTest, WithUserExperienceZeroTheSimulatorFillsMissingEntries) {
    peers_.in.userExperience = 0;
    Frame();
    fmgc_->SetTaxiFuel(500.0);
    EXPECT_DOUBLE_EQ(fmgc_->GetTakeoffWeightKg(), 220000.0 + 80000.0 - 500.0);
    EXPECT_DOUBLE_EQ(fmgc_->GetGrossWeightKg(), 300000.0);
}

TEST_F(WeightsTest, PoundsAreTakenInTheDisplayUnit) {
    fmgc_->SetUnitSystem(0);
    fmgc_->SetZeroFuelWeight(400000.0);
    fmgc_->SetBlockFuel(100000.0);
    EXPECT_NEAR(fmgc_->GetTakeoffWeightKg(), 500000.0 * 0.4536 - 200.0, 1e-6);
    EXPECT_NEAR(fmgc_->GetGrossWeight(), 500000.0, 1e-6);
}

// REC MAX FL is the maximum altitude for the weight to the nearest 100 ft.
TEST_F(WeightsTest, RecommendedMaximumRoundsToTheNearestLevel) {
    const struct {
        double maxAltitude;
        int level;
    } cases[] = {{31040.0, 310}, {31060.0, 311}, {31000.0, 310}, {30950.0, 310}, {30949.0, 309}};
    for (const auto& c : cases) {
        fmgc_->SetGrossWeight(180000.0 + (41000.0 - c.maxAltitude) * 10.0);
        fmgc_->ComputeRecommendedMaxFl();
        EXPECT_EQ(fmgc_->GetRecommendedMaxFl(), c.level) << c.maxAltitude << " ft";
    }
    fmgc_->SetGrossWeight(-1.0);
    fmgc_->ComputeRecommendedMaxFl();
    EXPECT_EQ(fmgc_->GetRecommendedMaxFl(), -1) << "no gross weight";
}

// The holding fuel flow is that of the landing weight, which the vertical profile gives: before it,
// the times are unknown rather than a division by the "no value" mark.
TEST_F(WeightsTest, WithoutALandingWeightFinalAndExtraTimesStayUnknown) {
    fmgc_->SetFinalFuel(3000.0);
    EXPECT_EQ(fmgc_->GetFinalTime(), -1);
    fmgc_->SetFinalTime(30);
    EXPECT_EQ(fmgc_->GetFinalFuel(), -1.0);
    fmgc_->SetBlockFuel(60000.0);
    fmgc_->SetRouteReserveFuel(2000.0);
    fmgc_->ComputeExtraFuel();
    EXPECT_EQ(fmgc_->GetExtraFuel(), -1.0) << "no TRIP yet";
    EXPECT_EQ(fmgc_->GetExtraTime(), -1);
}

} // namespace
