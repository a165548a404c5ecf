// Lines of two parts as the pages draw them with the module's configuration: a small part beside a
// large one or a box is drawn at once, each part in its own font, the second part placed after the
// first (left lines) or the first before the second (right lines).
#include "tests/mcdu/McduRecordingFixture.h"

namespace {

using MixedLineTest = McduRecordingTest;

TEST_F(MixedLineTest, ARightLineEndsWithItsBoxesAndPutsTheSmallPartBefore) {
    DrawRecorded(McduPageId::InitB);
    const std::wstring boxes = {mcdu_->MandatoryChar(), mcdu_->MandatoryChar(), mcdu_->MandatoryChar(), L'.',
                                mcdu_->MandatoryChar()};
    const plat::gfx::DrawRecord* cg = Text(L"25.0/");
    const plat::gfx::DrawRecord* zfw = Text(boxes);
    ASSERT_NE(cg, nullptr);
    ASSERT_NE(zfw, nullptr);
    EXPECT_FLOAT_EQ(cg->fontSize, FontSize(McduDisplay::SmallFont));
    EXPECT_FLOAT_EQ(zfw->fontSize, FontSize(McduDisplay::BoxFont));
    EXPECT_EQ(zfw->brush, mcdu_->ColorSlot(McduDisplay::BoxColor).current);
    EXPECT_EQ(cg->align, plat::gfx::StringAlignment::Far);
    EXPECT_NEAR(zfw->points[0].X, 1000 * kScale, 0.5f) << "the boxes end at the right edge";
    EXPECT_LT(cg->points[0].X, zfw->points[0].X - 20 * kScale) << "the CG ends where the boxes begin";
    EXPECT_TRUE(Page(McduPageId::InitB).hidden[R1]) << "drawn already";
}

TEST_F(MixedLineTest, ALeftLineStartsItsSecondPartAfterTheFirst) {
    fmgc_->SetFmsPhase(FmsPhasePreflight);
    Show(McduPageId::PerfTakeOff);
    Enter(L"/3000", L5);
    ASSERT_FALSE(mcdu_->IsAccelerationAltitudeGenerated());
    DrawRecorded(McduPageId::PerfTakeOff);
    const plat::gfx::DrawRecord* reduction = Text(L"1500/");
    const plat::gfx::DrawRecord* acceleration = Text(L"3000");
    ASSERT_NE(reduction, nullptr);
    ASSERT_NE(acceleration, nullptr);
    EXPECT_FLOAT_EQ(reduction->fontSize, FontSize(McduDisplay::SmallFont)) << "generated";
    EXPECT_FLOAT_EQ(acceleration->fontSize, FontSize(McduDisplay::MainFont)) << "entered";
    EXPECT_NEAR(reduction->points[0].X, 0.0f, 0.5f);
    EXPECT_GT(acceleration->points[0].X, 60 * kScale) << "after the small part";

    Enter(L"2000/3000", L5);
    DrawRecorded(McduPageId::PerfTakeOff);
    EXPECT_EQ(Text(L"2000/"), nullptr) << "both entered: one text";
    EXPECT_NE(Text(L"2000/3000"), nullptr);
    EXPECT_FALSE(Page(McduPageId::PerfTakeOff).hidden[L5]);
}

} // namespace
