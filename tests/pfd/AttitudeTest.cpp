#include "display/AttitudeLadder.h"
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <map>

namespace {

using plat::gfx::DrawRecord;

plat::gfx::Color Pixel(const PlacedCopy& copy, float x, float y) { return copy.surface.GetPixel(int(x), int(y)); }

bool IsSky(plat::gfx::Color c) { return c == ApplyBrightnessToColor(MakeConfigColor(50, 50, 255), 1.0f); }
bool IsEarth(plat::gfx::Color c) { return c == ApplyBrightnessToColor(MakeConfigColor(200, 100, 0), 1.0f); }

using PfdAttitude = DisplayFixture<ScriptedPfd>;

// Banked 30 degrees right, 10 degrees nose up: along the banked vertical the horizon lies 100 units
// below the centre; sky just above it, earth just below, and the picture is kept for a person.
TEST_F(PfdAttitude, SkyAboveAndEarthBelowTheRotatedHorizon) {
    Make();
    display->data.onGround = false;
    display->data.pitch = -10; // the host's sign: negative is nose up
    display->data.bank = 30;
    display->Inputs().radioHeightRounded = 2000;
    // The heading marks on the horizon stand off the banked vertical the probes follow.
    display->data.heading = 5;
    display->data.apHeading = 90;
    Draw();
    copy.surface.SavePng(std::string(ORVA_BINARY_DIR) + "/pfd-bank30-pitch10.png");

    const float cx = 250, cy = 250, a = 30.0f * 3.14159265f / 180.0f;
    // A point (0, d) of the banked frame, d down the banked vertical, on the screen.
    auto along = [&](float d) { return std::pair{cx + d * std::sin(a), cy + d * std::cos(a)}; };
    for (float d : {20.0f, 60.0f, 90.0f}) {
        auto [x, y] = along(d);
        EXPECT_TRUE(IsSky(Pixel(copy, x, y))) << "sky expected " << d << " units down the banked vertical";
    }
    for (float d : {110.0f, 140.0f}) {
        auto [x, y] = along(d);
        EXPECT_TRUE(IsEarth(Pixel(copy, x, y))) << "earth expected " << d << " units down the banked vertical";
    }
    // Banked right, the horizon rises to the right: at one screen height it is sky on the left and
    // earth on the right.
    EXPECT_TRUE(IsSky(Pixel(copy, 150, 340)));
    EXPECT_TRUE(IsEarth(Pixel(copy, 370, 340)));
}

struct LadderCase {
    float step;
    std::map<float, int> linesByHalfLength; // half-length -> rungs
    int labels;
};

class LadderTable : public DisplayFixture<ScriptedFid>, public ::testing::WithParamInterface<LadderCase> {};

// Every rung is a horizontal line centred on the attitude; labels stand at multiples of 10 on both
// sides. The sphere and bank scale are not horizontal-and-centred, so counting those lines counts rungs.
TEST_P(LadderTable, StepDecidesRungsAndLabels) {
    const LadderCase& c = GetParam();
    Make("AttitudePitchLadderStep = " + std::to_string(c.step) + "\nAttitudeBarShape = NONE\n"
         "AttitudeBankUseTriangles = FALSE\n");
    Draw();
    std::map<float, int> lines;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
        const auto& p = r->points;
        if (std::fabs(p[0].Y - p[1].Y) < 0.01f && std::fabs(p[0].X + p[1].X - 500) < 0.01f && p[1].X - p[0].X < 300)
            ++lines[std::round((p[1].X - p[0].X) / 2)];
    }
    EXPECT_EQ(lines, c.linesByHalfLength);
    std::map<std::wstring, int> labels;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
        ++labels[r->text];
    int total = 0;
    for (auto& [text, n] : labels) {
        EXPECT_EQ(std::stoi(text) % 10, 0) << "label " << std::string(text.begin(), text.end());
        total += n;
    }
    EXPECT_EQ(total, c.labels);
    EXPECT_EQ(labels[L"10"], 4) << "+10 and -10, both sides, both read 10";
}

// From -90 to 90: 18 tens, 18 fives, 36 two-and-a-halfs; labels on both sides of every ten.
INSTANTIATE_TEST_SUITE_P(Steps, LadderTable,
                         ::testing::Values(LadderCase{2.5f, {{80, 18}, {60, 18}, {40, 36}}, 36},
                                           LadderCase{5.0f, {{80, 18}, {60, 18}}, 36},
                                           LadderCase{10.0f, {{80, 18}}, 36}));

using FidLadder = DisplayFixture<ScriptedFid>;

TEST_F(FidLadder, OrientedTicksPointTowardsTheHorizon) {
    Make("AttitudePitchLadderOriented = TRUE\nAttitudePitchLadderHeight = 10\n");
    Draw();
    // At 10 units per degree +20 is 200 above the centre and -20 200 below; the ticks hang from the
    // line ends at x = 250 -/+ 80.
    int down = 0, up = 0;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
        const auto& p = r->points;
        if (std::fabs(p[0].X - p[1].X) > 0.01f || std::fabs(std::fabs(p[0].X - 250) - 80) > 0.01f)
            continue;
        if (std::fabs(p[0].Y - 50) < 0.01f && std::fabs(p[1].Y - 60) < 0.01f) ++down;
        if (std::fabs(p[0].Y - 450) < 0.01f && std::fabs(p[1].Y - 440) < 0.01f) ++up;
    }
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 2);
}

// Values that would loop for ever or divide by zero keep their defaults.
TEST_F(FidLadder, NonPositiveStepRangeAndSizesKeepDefaults) {
    Make("AttitudePitchLadderStep = 0\nPitchAngleVisibleRange = -5\nAttitudePitchLadderSize10 = 0\n"
         "AttitudeBankIndexRadius = 0\n", false);
    EXPECT_FLOAT_EQ(display->Attitude().ladderStep, 2.5f);
    EXPECT_FLOAT_EQ(display->Attitude().visibleRange, 20.0f);
    EXPECT_FLOAT_EQ(display->Attitude().ladderSize10, 80.0f);
    EXPECT_FLOAT_EQ(display->Geometry().radius, 425.0f);
    EXPECT_TRUE(std::isfinite(display->Geometry().pixelsPerDegree));
}

TEST(LadderAngles, CountedStepsLandOnNinety) {
    int count = 0;
    float last = 0;
    ForEachLadderAngle(-90.0f, 2.5f, [&](float a) { ++count, last = a; });
    EXPECT_EQ(count, 72);
    EXPECT_FLOAT_EQ(last, 90.0f);
    count = 0;
    ForEachLadderAngle(0.0f, 0.0f, [&](float) { ++count; });
    EXPECT_EQ(count, 0);
}

using PfdLadder = DisplayFixture<ScriptedPfd>;

// On the ground only nose-up rungs; in the air 30 to 50 are left out.
TEST_F(PfdLadder, GroundShowsNoseUpRungsOnly) {
    Make("AttitudePitchLadderStep = 10\n");
    display->data.onGround = true;
    Draw();
    std::map<std::wstring, int> labels;
    // The ladder's labels: the texts above the heading tape, which the primary display always draws.
    const float tapeTop = display->HeadingAnchor().Y;
    const auto ladder = StringsWithin({-1000, -1000, 3000, 999 + tapeTop});
    for (const DrawRecord* r : ladder)
        ++labels[r->text];
    // 10, 20, 30, 50 .. 90 above the horizon, both sides; nothing below it.
    EXPECT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels[L"40"], 0);
    for (const DrawRecord* r : ladder)
        EXPECT_LT(r->points[0].Y, 250.0f) << "a label below the horizon on the ground";
}

} // namespace
