// The FUEL page: quantities in the display's weight unit (converted and truncated after summing),
// the low-level colours of the tanks compared in pounds, the pump symbols, the feed valves and the
// engine numbers.
#include "tests/sd/SdFixture.h"

namespace {

class FuelPage : public SdTest {
protected:
    void SetUp() override {
        SdTest::SetUp();
        Token(306, 1.0); // a gallon weighs a pound, so a full tank holds its capacity in pounds
        for (int32_t level : {289, 291, 293, 295, 297, 299, 301, 383})
            Tank(level, 5000.0);
    }
    // A full tank of the pounds: level token, then capacity token.
    void Tank(int32_t levelToken, double pounds) {
        Token(levelToken, 8388607.0);
        Token(levelToken + 1, pounds);
    }
    std::string Config(const char* units) {
        std::string config = ProjectEicasSection();
        const auto at = config.find("Units = METRIC", config.find("[ECAM]"));
        config.replace(at, 14, std::string("Units = ") + units);
        return config;
    }
};

TEST_F(FuelPage, FuelUsedIsConvertedAndTruncatedAfterSumming) {
    AllEngines(80, 90, 500, 5000);
    Inputs().fuelUsed = {1234.56, 1234.56, 1234.56, 1234.56};
    const struct {
        const char* units;
        const wchar_t* word;
        const wchar_t* engine;
        const wchar_t* total;
    } cases[] = {{"METRIC", L"KG", L"559", L"2239"}, {"US", L"LB", L"1234", L"4938"}};
    for (const auto& c : cases) {
        sd_.reset();
        Sd(Config(c.units));
        DrawPage(6);
        EXPECT_NE(TextAt(c.word, 500.0f, 40.0f), nullptr) << c.units;
        EXPECT_EQ(Texts(c.word).size(), 2u) << "beside F.USED and FOB";
        EXPECT_EQ(Texts(c.engine).size(), 4u) << c.units;
        const DrawRecord* total = TextAt(c.total, 500.0f, 120.0f);
        ASSERT_NE(total, nullptr) << c.units;
        EXPECT_EQ(total->brush, C(EcamDisplay::GREEN));
    }
}

TEST_F(FuelPage, TanksTurnAmberAtTheirLowLimitInPounds) {
    const struct {
        int32_t levelToken;
        double pounds;
        float x, y;
        const wchar_t* shown; // in kilograms
        int colour;
    } cases[] = {
        {289, 20.0, 500, 500, L"9", EcamDisplay::ORANGE}, // centre, at its limit
        {289, 20.5, 500, 500, L"9", EcamDisplay::GREEN},
        {383, 20.0, 500, 770, L"9", EcamDisplay::ORANGE},     // second centre tank, under the APU feed
        {291, 1650.0, 290, 500, L"748", EcamDisplay::ORANGE}, // left inner
        {291, 1650.5, 290, 500, L"748", EcamDisplay::GREEN},
        {297, 1650.0, 710, 500, L"748", EcamDisplay::ORANGE}, // right inner
        {293, 0.0, 40, 470, L"0", EcamDisplay::GREEN},        // outer tanks only at -1 or below
        {299, 0.0, 960, 470, L"0", EcamDisplay::GREEN},
    };
    for (const auto& c : cases) {
        Tank(c.levelToken, c.pounds);
        DrawPage(6);
        const DrawRecord* r = TextAt(c.shown, c.x, c.y);
        ASSERT_NE(r, nullptr) << c.pounds << " lb at " << c.x << "," << c.y;
        EXPECT_EQ(r->brush, C(c.colour)) << c.pounds << " lb at " << c.x << "," << c.y;
        Tank(c.levelToken, 5000.0);
    }
    DrawPage(6);
    EXPECT_EQ(TextAt(L"2268", 40.0f, 470.0f)->align, plat::gfx::StringAlignment::Near);
    EXPECT_EQ(TextAt(L"2268", 960.0f, 470.0f)->align, plat::gfx::StringAlignment::Far);
}

TEST_F(FuelPage, PumpSymbolsShowTheSwitchOrTheLowLevelBar) {
    // Engine 2's main pump at (330, 370): its square's outline and its inner line.
    const struct {
        bool on;
        double innerTank; // pounds in the left inner tank, which sets the low-level flag
        int outline;
        PointF a, b; // the inner line
    } cases[] = {
        {true, 5000.0, EcamDisplay::GREEN, {330, 370}, {330, 410}},   // vertical: on
        {false, 5000.0, EcamDisplay::ORANGE, {325, 390}, {335, 390}}, // short dash: off
        {false, 21.9, EcamDisplay::GREEN, {310, 390}, {350, 390}},    // bar across: low level
        {true, 21.9, EcamDisplay::GREEN, {310, 390}, {350, 390}},
    };
    for (const auto& c : cases) {
        Inputs().mainPump[1] = c.on;
        Tank(291, c.innerTank);
        DrawPage(6);
        const auto squares = At(Op::Rectangle, 310.0f, 370.0f);
        ASSERT_EQ(squares.size(), 1u);
        EXPECT_EQ(squares[0]->pen, C(c.outline)) << "switch " << c.on << ", " << c.innerTank << " lb";
        EXPECT_EQ(LinePen(c.a, c.b), C(c.outline)) << "switch " << c.on << ", " << c.innerTank << " lb";
    }
}

TEST_F(FuelPage, FeedValvesEngineNumbersAndTheApuFeed) {
    Engine(0, 80, 90, 500, 5000);
    Token(895, 1); // engine 1's feed valve open
    Inputs().apuFlapOpen = true;
    Inputs().fuelUsed = {10.0, 20.0, 30.0, 40.0};
    DrawPage(6);
    EXPECT_EQ(LinePen({230, 170}, {230, 210}), C(EcamDisplay::GREEN)) << "engine 1's valve in line";
    EXPECT_TRUE(HasLine({310, 190}, {350, 190})) << "engine 2's valve across";
    EXPECT_TRUE(HasLine({380, 230}, {380, 270})) << "the valve on engine 2's branch is always open";
    EXPECT_EQ(TextAt(L"1", 230.0f, 40.0f)->brush, C(EcamDisplay::FOREGROUND));
    EXPECT_EQ(TextAt(L"2", 330.0f, 40.0f)->brush, C(EcamDisplay::ORANGE)) << "engine 2 is not running";
    EXPECT_EQ(TextAt(L"9", 330.0f, 90.0f)->brush, C(EcamDisplay::GREEN)) << "its fuel used stays green";
    const auto arrow = At(Op::Polygon, 320.0f, 710.0f);
    ASSERT_EQ(arrow.size(), 1u) << "the APU feed points down";
    EXPECT_EQ(arrow[0]->pen, C(EcamDisplay::GREEN));
}

TEST_F(FuelPage, TwoEnginesFeedOnlyTheLeftColumns) {
    Token(267, 2);
    DrawPage(6);
    EXPECT_NE(TextAt(L"1", 230.0f, 40.0f), nullptr);
    EXPECT_NE(TextAt(L"2", 330.0f, 40.0f), nullptr);
    EXPECT_EQ(TextRecord(L"3"), nullptr);
    EXPECT_FALSE(HasLine({670, 150}, {670, 420}));
    EXPECT_EQ(At(Op::Rectangle, 455.0f, 420.0f).size(), 1u) << "the centre pumps stay";
}

} // namespace
