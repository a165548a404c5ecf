// The ENG and cruise pages: the vibration block, the fuel-used and oil-quantity rows (numbers for
// running engines, "XX" for the others, in the display's weight unit), the cruise air section with
// its zone temperatures and cabin values, and the ENG page's configured indicators.
#include "tests/sd/SdFixture.h"

#include <cstdio>
#include <cstring>

namespace {

using EnginePages = SdTest;

// Builds the expected text with two decimals. The range constructor widens each char by itself,
// which is enough for digits, a sign and a decimal point.
std::wstring Fixed2(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::wstring(text, text + std::strlen(text));
}

// The x of each engine's values in page units, indexed by engine from 0. With two engines the
// first two entries still apply.
constexpr float kColumns[] = {125.0f, 361.66f, 638.33f, 875.0f};

// Engines 1 and 3 run while 2 and 4 stand still, so neighbouring columns must differ. The
// vibration tokens 642, 661, 680 and 699 get 1 to 4, stopped engines included, which shows that
// "XX" comes from the engine's state and not from a zero reading.
TEST_F(EnginePages, VibrationRowsOfRunningAndStoppedEngines) {
    Engine(0, 80, 90, 500, 5000);
    Engine(2, 80, 90, 500, 5000);
    for (int e = 0; e < 4; ++e)
        Token(642 + 19 * e, 1.0 + e);
    const struct {
        int page;
        float y; // the block's "VIB" caption
    } pages[] = {{1, 540.0f}, {12, 280.0f}};
    for (const auto& page : pages) {
        DrawPage(page.page);
        ASSERT_NE(TextAt(L"VIB", 500.0f, page.y), nullptr) << "page " << page.page;
        // The first row lies 0.7 of a line below the caption and the second a full line further,
        // 1.7 lines in all. Both follow the display's line height, so the test holds at other font
        // sizes.
        const float y1 = page.y + 0.7f * Sd().GetMainLineHeight();
        const float y2 = y1 + Sd().GetMainLineHeight();
        for (int e = 0; e < 4; ++e) {
            const bool running = e == 0 || e == 2;
            // The expectation starts from the scaled value that SimData reports, so only the
            // factors are checked here: a value of 2.00 should read 0.80 in the first row and 1.06
            // in the second.
            const double v = SimData::GetEngineVar642Scaled(e);
            const DrawRecord* n1 = TextAt(running ? Fixed2(v * 0.4) : L"XX", kColumns[e], y1);
            const DrawRecord* n2 = TextAt(running ? Fixed2(v * 0.53) : L"XX", kColumns[e], y2);
            ASSERT_NE(n1, nullptr) << "engine " << e + 1 << " page " << page.page;
            ASSERT_NE(n2, nullptr) << "engine " << e + 1 << " page " << page.page;
            const auto brush = C(running ? EcamDisplay::GREEN : EcamDisplay::QUADRANT_OFF);
            EXPECT_EQ(n1->brush, brush);
            EXPECT_EQ(n2->brush, brush);
        }
    }
}

// The inputs are in pounds. 1000 lb is 453.59 kg and shows as 453, so the conversion is truncated;
// rounding would give 454. In pounds the number appears unchanged.
TEST_F(EnginePages, FuelUsedFollowsTheWeightUnit) {
    AllEngines(80, 90, 500, 5000);
    Engine(3, 0, 10, 15, 0);
    Inputs().fuelUsed = {1000.0, 2000.0, 3000.0, 4000.0};
    const struct {
        const char* units;
        const wchar_t* word;
        const wchar_t* first;
    } cases[] = {{"METRIC", L"KG", L"453"}, {"US", L"LB", L"1000"}};
    for (const auto& c : cases) {
        // Drops the current display so that the Sd(config) call below sets one up with this case's
        // unit.
        sd_.reset();
        std::string config = ProjectEicasSection();
        // The search starts at the [ECAM] heading so that a Units line in an earlier section isn't
        // changed by mistake. If either text is missing, the result is npos and the assertion
        // stops the test before the replacement.
        const auto at = config.find("Units = METRIC", config.find("[ECAM]"));
        ASSERT_NE(at, std::string::npos);
        // 14 is the length of "Units = METRIC", so the whole setting is replaced whatever the
        // length of the new unit.
        config.replace(at, 14, std::string("Units = ") + c.units);
        Sd(config);
        DrawPage(12);
        EXPECT_NE(TextRecord(c.word), nullptr) << c.units;
        const DrawRecord* first = TextRecord(c.first);
        ASSERT_NE(first, nullptr) << c.units;
        EXPECT_FLOAT_EQ(first->points[0].X, P(125.0f, 0).X);
        EXPECT_EQ(first->brush, C(EcamDisplay::GREEN));
        // Other rows show "XX" for engine 4 as well, so the check looks for one at its column in
        // the fuel-used row.
        const auto stopped = Texts(L"XX");
        EXPECT_TRUE(std::any_of(stopped.begin(), stopped.end(), [&](const DrawRecord* r) {
            return Near(r->points[0], P(875.0f, 40.0f + Sd().GetMainLineHeight()));
        })) << "engine 4 is stopped";
    }
}

TEST_F(EnginePages, OilQuantitiesGrowAwayFromThePageCentre) {
    AllEngines(80, 90, 500, 5000);
    Engine(1, 0, 10, 15, 0);
    for (int e = 0; e < 4; ++e)
        Token(149 + 35 * e, 14700.0); // about 17.9 quarts before the sensor's scatter
    DrawPage(12);
    // The expected number is read back from SimData after the draw, so it includes the sensor's
    // scatter, and the cast drops its fraction.
    for (int e = 0; e < 4; ++e) {
        const std::wstring text =
            e == 1 ? L"XX" : std::to_wstring(static_cast<long long>(SimData::GetOilQuantityQuarts(e)));
        const DrawRecord* r = TextAt(text, kColumns[e], 200.0f);
        ASSERT_NE(r, nullptr) << "engine " << e + 1;
        // The left two columns end at their x and the right two begin there, so a longer number
        // extends outwards on both sides.
        EXPECT_EQ(r->align, e < 2 ? plat::gfx::StringAlignment::Far : plat::gfx::StringAlignment::Near);
    }
}

TEST_F(EnginePages, TwoEnginesUseTheFirstTwoColumns) {
    Token(267, 2);
    AllEngines(80, 90, 500, 5000);
    // In kilograms these truncate to 45, 90, 136 and 181. The last two are what engines 3 and 4
    // would show, so their absence proves that those columns are left out.
    Inputs().fuelUsed = {100.0, 200.0, 300.0, 400.0};
    DrawPage(12);
    const float y = 40.0f + Sd().GetMainLineHeight();
    EXPECT_NE(TextAt(L"45", 125.0f, y), nullptr) << "engine 1, 100 lb in kilograms";
    EXPECT_NE(TextAt(L"90", 361.66f, y), nullptr) << "engine 2";
    EXPECT_EQ(TextRecord(L"136"), nullptr) << "no engine 3";
    EXPECT_EQ(TextRecord(L"181"), nullptr) << "no engine 4";
}

TEST_F(EnginePages, EngPageCaptionStandsOneMainLineDownAndIndicatorsReadXxWhenStopped) {
    AllEngines(80, 90, 500, 5000);
    Engine(2, 0, 10, 15, 0);
    DrawPage(1);
    const float h = Sd().GetMainLineHeight();
    // The caption is expected at exactly one line height, so a height of zero would make its
    // position meaningless.
    ASSERT_GT(h, 0.0f);
    EXPECT_NE(TextAt(L"F.USED", 500.0f, h), nullptr);
    EXPECT_NE(TextRecord(L"OIL"), nullptr) << "the configured oil indicators";
    EXPECT_NE(TextRecord(L"PSI"), nullptr);
    // Engine 3 is stopped: its fuel used, oil quantity, pressure, temperature and both vibrations.
    int stopped = 0;
    // Counts every "XX" within 30 page units of engine 3's column. The margin allows for values
    // that are not placed exactly on the column's x.
    for (const DrawRecord* r : Texts(L"XX"))
        stopped += std::abs(r->points[0].X - P(638.33f, 0).X) < P(30.0f, 0).X;
    EXPECT_EQ(stopped, 6);
    EXPECT_TRUE(HasLine({430, 485}, {470, 485}));
    EXPECT_TRUE(HasLine({715, 485}, {785, 485}));
}

TEST_F(EnginePages, CruiseAirSectionShowsTheZonesAndTheCabinValues) {
    Inputs().cockpitTemperature = 21.5;
    Inputs().cabinTemperature = -3.5;
    Inputs().differentialPressure = 7.84;
    Inputs().cabinVerticalSpeed = -357.0;
    Inputs().cabinAltitude = 6153.9;
    DrawPage(12);
    const float h = Sd().GetMainLineHeight();
    EXPECT_NE(TextAt(L"22", 150.0f, 650.0f + h), nullptr) << "21.5 goes up";
    EXPECT_EQ(Texts(L"-3").size(), 3u) << "the cabin value in FWD, MID and AFT; -3.5 goes up to -3";
    ASSERT_NE(TextRecord(L"7.8"), nullptr);
    EXPECT_EQ(TextRecord(L"7.8")->brush, C(EcamDisplay::GREEN));
    EXPECT_NE(TextAt(L"-350", 750.0f, 550.0f + h), nullptr) << "vertical speed truncated to tens";
    EXPECT_NE(TextAt(L"6150", 750.0f, 550.0f + 4 * h), nullptr);
    EXPECT_NE(TextRecord(L"\u0394P"), nullptr);
    EXPECT_NE(TextRecord(L"AIR"), nullptr);
    const auto outline = At(Op::Lines, 600, 665);
    ASSERT_EQ(outline.size(), 1u) << "the short fuselage, from its tail";
    EXPECT_EQ(outline[0]->points.size(), 19u);
    EXPECT_TRUE(Near(outline[0]->points[12], P(65, 736))) << "round the nose";
    // "LANDING ELEV" and "AUTO" stand alone on their line: no number beside them.
    for (const DrawRecord* r : recorder_.Of(Op::String)) {
        // Selects the texts on the row at y 450, within half a pixel. "AIR" is allowed because the
        // section's title shares that row.
        if (std::abs(r->points[0].Y - P(0, 450.0f).Y) < 0.5f) {
            EXPECT_TRUE(r->text == L"LANDING ELEV" || r->text == L"AUTO" || r->text == L"AIR");
        }
    }
}

} // namespace
