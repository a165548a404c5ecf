#include "display/RollingDigits.h"
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <map>

namespace {

using plat::gfx::DrawRecord;

// A 500 x 500 display with the speed tape left (0..100 wide, y 100..400, 100 kt shown: 3 units per
// knot) and the altitude tape right (400..480, 500 ft shown: 0.6 units per foot).
const std::string kTapes = "[PFD]\nSizeX = 500\nSizeY = 500\nAttitudeBox = 150,150,350,350\nAttitudeDigitLocation = NONE\n"
                           "SpeedTapeBox = 0,100,100,400\nSpeedVisibleRange = 100\n"
                           "AltitudeTapeBox = 400,100,480,400\nAltitudeWindowBox = 400,230,470,270\n"
                           "VSBox = 485,100,500,400\nFMA = FALSE\n";

class Tapes : public DisplayFixture<ScriptedFid> {
protected:
    void MakeTapes(const std::string& extra = "") {
        plat::ini::SetMemoryFile(kPfdFile, kTapes + extra);
        display = std::make_unique<ScriptedFid>();
        display->LoadConfig(kPfdFile);
        display->OnOpen(&copy.header);
        display->ProcessEvents();
        Draw();
        display->CurrentGraphics()->AttachRecorder(&recorder);
    }
    // Labels drawn by text, with their anchor.
    std::map<std::wstring, plat::gfx::PointF> Labels(float xMin, float xMax) const {
        std::map<std::wstring, plat::gfx::PointF> out;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            if (r->points[0].X >= xMin && r->points[0].X <= xMax && r->points[0].Y > 100 && r->points[0].Y < 400)
                out[r->text] = r->points[0];
        return out;
    }
    // Horizontal tick lines that start on the reference edge x: (y, length).
    std::vector<std::pair<float, float>> Ticks(float edge) const {
        std::vector<std::pair<float, float>> out;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
            const auto& p = r->points;
            if (std::fabs(p[0].X - edge) < 0.01f && std::fabs(p[0].Y - p[1].Y) < 0.01f && p[0].Y > 100 && p[0].Y < 400)
                out.emplace_back(p[0].Y, p[1].X - p[0].X);
        }
        return out;
    }
};

// 150 kt on the centre line (y 250): labels every 20 kt, three units per knot; big ticks on tens.
TEST_F(Tapes, SpeedTapeLabelsTicksAndScale) {
    MakeTapes();
    display->data.airspeed = 150;
    Draw();
    auto labels = Labels(0, 100);
    for (int v : {120, 140, 160, 180}) {
        wchar_t text[8];
        std::swprintf(text, 8, L"%03d", v);
        ASSERT_TRUE(labels.count(text)) << v;
        EXPECT_FLOAT_EQ(labels[text].Y, 250 - (v - 150) * 3.0f) << v;
        EXPECT_FLOAT_EQ(labels[text].X, 100 - 2 * 40.0f) << "twice the tick left of the right edge";
    }
    EXPECT_FALSE(labels.count(L"150"));
    std::map<int, int> lengths;
    for (auto [y, len] : Ticks(100)) {
        const float v = 150 + (250 - y) / 3;
        EXPECT_NEAR(std::fmod(v, 5.0f), 0.0f, 0.01f);
        ++lengths[int(std::round(len))];
        EXPECT_EQ(std::round(len), std::fmod(v, 10.0f) < 0.01f ? -40 : -20) << v;
    }
    EXPECT_GT(lengths[-40], 8);
    EXPECT_GT(lengths[-20], 8);
}

struct SpeedCase {
    double airspeed;
    std::string keys;
    float lowestTickY; // no tick lower on the screen than this
    int bigTicks;
};

class SpeedTable : public Tapes, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTable, PinnedSpeedAndStepRules) {
    const SpeedCase& c = GetParam();
    MakeTapes(c.keys);
    display->data.airspeed = c.airspeed;
    Draw();
    int big = 0;
    for (auto [y, len] : Ticks(100)) {
        EXPECT_LE(y, c.lowestTickY + 0.01f);
        big += std::round(len) == -40;
    }
    EXPECT_EQ(big, c.bigTicks);
    for (auto& [text, at] : Labels(0, 100))
        EXPECT_EQ(std::stoi(text) % 20, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedTable,
    ::testing::Values(
        // Below "SpeedMin" (30) the tape stands at 30 on the centre line: nothing below it.
        SpeedCase{10, "", 250, 5},
        // A step of 20 makes every tick small.
        SpeedCase{150, "SpeedTapeStep = 20\n", 400, 0},
        // A step of 0 keeps the default 5 rather than dividing by zero.
        SpeedCase{150, "SpeedTapeStep = 0\n", 400, 9}));

// Negative altitude: no tick below 0 ft and the vertical line starts at 0 ft; labels every 100 ft.
TEST_F(Tapes, AltitudeTapeBelowZero) {
    MakeTapes("AltitudeWindow = FALSE\n");
    display->data.altitude = -100;
    Draw();
    const float zeroY = 250 - 100 * 0.6f;
    for (auto [y, len] : Ticks(480))
        EXPECT_LE(y, zeroY + 0.01f);
    auto labels = Labels(400, 480);
    ASSERT_TRUE(labels.count(L"0"));
    EXPECT_FLOAT_EQ(labels[L"0"].Y, zeroY);
    EXPECT_FLOAT_EQ(labels[L"100"].Y, zeroY - 60);
    EXPECT_FALSE(labels.count(L"-100"));
}

// The window's stepped altitude: "NEG" below zero in the configurable display.
TEST_F(Tapes, AltitudeWindowNegative) {
    MakeTapes();
    display->data.altitude = -40;
    display->data.altitudeInt = -40;
    Draw();
    bool neg = false;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
        neg = neg || r->text == L"NEG";
    EXPECT_TRUE(neg);
}

struct VsCase {
    double rate;
    float units; // needle tip above the centre, in u
};

class VerticalSpeedTable : public Tapes, public ::testing::WithParamInterface<VsCase> {};

TEST_P(VerticalSpeedTable, NeedleTip) {
    MakeTapes();
    display->data.verticalSpeed = GetParam().rate;
    Draw();
    const auto& geo = display->VerticalSpeedGeo();
    ASSERT_GT(geo.unit, 0);
    const DrawRecord* needle = nullptr;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line))
        if (std::fabs(r->points[0].X - geo.pivotX) < 0.01f && std::fabs(r->points[0].Y - geo.centerY) < 0.01f)
            needle = r;
    ASSERT_NE(needle, nullptr);
    EXPECT_NEAR(needle->points[1].Y, geo.centerY - GetParam().units * geo.unit, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rates, VerticalSpeedTable,
                         ::testing::Values(VsCase{0, 0}, VsCase{500, 1}, VsCase{1000, 2}, VsCase{2000, 4},
                                           VsCase{3000, 5}, VsCase{4000, 6}, VsCase{7000, 6}, VsCase{-2500, -4.5f},
                                           VsCase{-9000, -6}));

// DrawRollingDigits on a bare recorder: each case lists the high digits as (text, rows of offset).
struct RollCase {
    double value;
    int whole, digits, step;
    std::vector<std::pair<std::wstring, float>> high; // digit, y in rows (H = 10)
    std::vector<std::wstring> drum;
};

class RollingDigitsTable : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingDigitsTable, DigitsAndRows) {
    const RollCase& c = GetParam();
    plat::gfx::Graphics g(nullptr);
    plat::gfx::Recorder recorder;
    g.AttachRecorder(&recorder);
    plat::gfx::Font font(L"Liberation Mono", 10);
    plat::gfx::SolidBrush brush(0xFFFFFFFF);
    int q = 1;
    for (int i = 0; i < c.digits; ++i)
        q *= 10;
    DrawRollingDigits(g, &brush, &font, &font, c.value, c.whole, q, c.step, c.digits,
                      RollingDigitsLayout{{100, 100}, 20, 10, 4}, 0.9f);
    std::vector<std::pair<std::wstring, float>> high;
    std::vector<std::wstring> drum;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String)) {
        if (r->points[0].X < 99)
            high.emplace_back(r->text, (r->points[0].Y - 100) / 10);
        else
            drum.push_back(r->text);
    }
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(drum, c.drum);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, RollingDigitsTable,
    ::testing::Values(
        // 259.5 kt: the tens roll half a row towards 6, the hundreds stay.
        RollCase{259.5, 259, 1, 1, {{L"5", 0.5f}, {L"6", -0.5f}, {L"2", 0}}, {L"7", L"8", L"9", L"0", L"1"}},
        // 299.95 kt: tens and hundreds roll together, the 2 turning into a 3.
        RollCase{299.95, 299, 1, 1, {{L"9", 0.9f}, {L"0", -0.1f}, {L"2", 0.9f}, {L"3", -0.1f}},
                 {L"7", L"8", L"9", L"0", L"1"}},
        // 99 995 ft in steps of 20: the three high digits roll half a row, the top 9 into 10.
        RollCase{99995, 99980, 2, 20,
                 {{L"9", 0.5f}, {L"0", -0.5f}, {L"9", 0.5f}, {L"0", -0.5f}, {L"9", 0.5f}, {L"10", -0.5f}},
                 {L"40", L"60", L"80", L"00", L"20"}},
        // Just below the threshold nothing rolls.
        RollCase{258.9, 258, 1, 1, {{L"5", 0}, {L"2", 0}}, {L"6", L"7", L"8", L"9", L"0"}}));

} // namespace
