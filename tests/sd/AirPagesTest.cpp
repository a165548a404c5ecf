// The BLEED, COND and CAB PRESS pages: the valves by their switches and selectors, the fixed
// readings, the anti-ice and ground-air branches, the zone temperatures and trim-air arrows, the
// pressure dials' needles and digits at their danger limits, the safety, extract and outflow valves
// and the packs.
#include "tests/sd/SdFixture.h"

#include <cmath>

namespace {

// --- BLEED ----------------------------------------------------------------------------------------

class BleedPage : public SdTest {
protected:
    // A valve's bar: true when vertical, false when horizontal, about the design centre of radius 35.
    bool BarVertical(float x, float y) const { return HasLine({x, y - 35}, {x, y + 35}); }
    // Together with BarVertical this takes a valve's centre in design units and looks for a bar
    // reaching 35 to each side, so the valve at (600, 490) must run from 565 to 635. A missing bar
    // makes both helpers false, which is why tests check the two directions separately.
    bool BarHorizontal(float x, float y) const { return HasLine({x - 35, y}, {x + 35, y}); }
};

// Selector 0 keeps the cross-bleed valve shut and selector 2 keeps it open whatever the APU bleed
// does; at selector 1 the valve follows the APU bleed switch. Each position is therefore drawn
// with the APU bleed off and on.
TEST_F(BleedPage, ValvesFollowTheSwitchesAndTheCrossBleedSelector) {
    const struct {
        const char* name;
        int selector;
        bool apuBleed;
        bool crossOpen;
    } cases[] = {
        {"selector 0", 0, false, false}, {"selector 0, APU bleed", 0, true, false},
        {"selector 1", 1, false, false}, {"selector 1, APU bleed", 1, true, true},
        {"selector 2", 2, false, true},  {"selector 2, APU bleed", 2, true, true},
    };
    for (const auto& c : cases) {
        Inputs().crossBleedSelector = c.selector;
        Inputs().apuBleedOn = c.apuBleed;
        // Engines 2 and 4 have their bleed on, which the loop below expects as e % 2 == 1 with e
        // counted from 0. The mixed pattern would expose a swapped or shared engine index.
        Inputs().engineBleed = {false, true, false, true};
        DrawPage(2);
        // The cross-bleed valve sits on the horizontal manifold: open shows the bar along it.
        EXPECT_EQ(BarHorizontal(600, 490), c.crossOpen) << c.name;
        EXPECT_EQ(BarVertical(600, 490), !c.crossOpen) << c.name;
        EXPECT_EQ(BarVertical(500, 595), c.apuBleed) << c.name << ": the APU valve";
        // The branch runs from the manifold at y 490 down to 560, the top end of the APU valve's
        // vertical bar (595 - 35), so an open valve gives one unbroken line.
        EXPECT_EQ(HasLine({500, 490}, {500, 560}), c.apuBleed) << c.name << ": the APU branch";
        EXPECT_TRUE(BarVertical(300, 405) && BarVertical(700, 405)) << c.name << ": the pack valves are open";
        EXPECT_TRUE(BarHorizontal(500, 180)) << c.name << ": the ram-air valve is closed";
        const float engines[] = {160, 340, 660, 840};
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(BarVertical(engines[e], 735), e % 2 == 1)
                << c.name << ": engine " << e + 1 << "'s bleed";
    }
}

TEST_F(BleedPage, HpValveOpensOnlyAtExactlyOneAndEngineNumbersFollowN2) {
    // The values lie just below, at and just above 1.0 and go to tokens 560, 570 and 580 for
    // engines 1 to 3. A test for "at least 1" in the page would wrongly open engine 3's valve.
    const double values[] = {0.999, 1.0, 1.001};
    for (int e = 0; e < 3; ++e)
        Token(560 + 10 * e, values[e]);
    // Engine() counts from 0 while the page labels from 1, and its third argument is the N2. 19.9
    // and 20.0 pin the number's colour change to 20 inclusive: below it the label is orange.
    Engine(0, 5, 19.9, 15, 0);
    Engine(1, 5, 20.0, 15, 0);
    DrawPage(2);
    // Engines 1 to 3: HP valves at x 95, 405 and 595 on the horizontal duct at y 800.
    EXPECT_FALSE(BarHorizontal(95, 800));
    EXPECT_TRUE(BarHorizontal(405, 800)) << "engine 2 at exactly 1.0";
    // The joining line starts at the open bar's left end, 405 - 35 = 370, and stops at engine 2's
    // column, x 340. Engine 1's would run from 95 + 35 = 130 to its column at 160, and must be
    // absent while its valve is shut.
    EXPECT_EQ(LinePen({370, 800}, {340, 800}), C(EcamDisplay::GREEN)) << "its joining line";
    EXPECT_FALSE(BarHorizontal(595, 800));
    EXPECT_FALSE(HasLine({130, 800}, {160, 800}));
    EXPECT_EQ(TextAt(L"1", 100, 710)->brush, C(EcamDisplay::ORANGE)) << "N2 19.9";
    EXPECT_EQ(TextAt(L"2", 280, 710)->brush, C(EcamDisplay::FOREGROUND)) << "N2 20.0";
}

// Token 905, the ground power input and the engine values all change together between the two
// passes. The listed readings must survive that change, while the anti-ice texts, the arrows and
// GND must appear only in the second pass.
TEST_F(BleedPage, FixedReadingsAntiIceAndGroundAir) {
    for (bool on : {false, true}) {
        Token(905, on);
        Inputs().gpuAvailable = on;
        AllEngines(on ? 80 : 0, on ? 90 : 0, 500, 5000);
        DrawPage(2);
        for (const wchar_t* reading : {L"48", L"46", L"47", L"177", L"200", L"180", L"182", L"24", L"26"})
            EXPECT_NE(TextRecord(reading), nullptr) << "fixed, whatever the engines do";
        // This reading is counted instead of merely looked up, because finding one record would
        // not show that both packs drew theirs.
        EXPECT_EQ(Texts(L"50").size(), 2u) << "both packs' second temperature";
        EXPECT_EQ(Texts(L"ANTI\nICE").size(), on ? 2u : 0u);
        EXPECT_EQ(!At(Op::Polygon, 120, 490).empty(), on) << "the left arrow points left";
        EXPECT_EQ(!At(Op::Polygon, 880, 490).empty(), on);
        EXPECT_EQ(TextRecord(L"GND") != nullptr, on);
        if (on) {
            // Far alignment ends the left text at x 110 and Near starts the right one at 890, so
            // both grow outwards, away from the arrows at 120 and 880.
            EXPECT_EQ(TextAt(L"ANTI\nICE", 110, 490)->align, plat::gfx::StringAlignment::Far);
            EXPECT_EQ(TextAt(L"ANTI\nICE", 890, 490)->align, plat::gfx::StringAlignment::Near);
        }
    }
}

// --- COND -----------------------------------------------------------------------------------------

class CondPage : public SdTest {
protected:
    // The angle of the trim-air arrow at column x: its shaft from (x, 470).
    float ArrowAngle(float x) const {
        // An arrow is recognised as a five-point polygon whose first point is the shaft's foot;
        // the first two points give its direction. P() converts the design position to the
        // recorder's scale before the comparison.
        for (const DrawRecord* r : recorder_.Of(Op::Polygon))
            if (r->points.size() == 5 && Near(r->points[0], P(x, 470)))
                return AngleOf(r->points[0], r->points[1]);
        // No expected angle lies near -1, so an arrow that was not drawn fails the angle check
        // instead of passing unnoticed.
        return -1.0f;
    }
};

TEST_F(CondPage, TrimAirArrowsFollowTheirZoneAndHotAir) {
    // The angles fit 270 degrees at 24 °C with 7.5 degrees of turn per °C, held between 225 and
    // 315: 21 °C gives 270 - 3 * 7.5 = 247.5, while 12 and 40 °C reach the ends. With its hot air
    // off an arrow rests at 225, even at 30 °C, where it would otherwise stand at 315.
    const struct {
        bool hotAir1, hotAir2;
        double cockpit, cabin;
        float at160, at290, at410; // cockpit (hot air 2), cabin on hot air 1, cabin on hot air 2
    } cases[] = {
        {false, false, 30.0, 30.0, 225, 225, 225},   {true, true, 24.0, 24.0, 270, 270, 270},
        {true, true, 12.0, 40.0, 225, 315, 315},     {true, false, 24.0, 21.0, 225, 247.5f, 225},
        {false, true, 24.0, 21.0, 270, 225, 247.5f},
    };
    for (const auto& c : cases) {
        Inputs().hotAir1 = c.hotAir1;
        Inputs().hotAir2 = c.hotAir2;
        Inputs().cockpitTemperature = c.cockpit;
        Inputs().cabinTemperature = c.cabin;
        DrawPage(8);
        const std::string what = std::string("hot air ") + (c.hotAir1 ? "1" : "") + (c.hotAir2 ? "2" : "");
        EXPECT_NEAR(ArrowAngle(160), c.at160, 0.1) << what;
        EXPECT_NEAR(ArrowAngle(290), c.at290, 0.1) << what;
        // Columns 290, 620 and 830 share the cabin temperature and hot air 1, hence the one
        // expected value. Column 410 also shows the cabin but depends on hot air 2, and column 160
        // pairs the cockpit temperature with hot air 2.
        EXPECT_NEAR(ArrowAngle(620), c.at290, 0.1) << what;
        EXPECT_NEAR(ArrowAngle(830), c.at290, 0.1) << what;
        EXPECT_NEAR(ArrowAngle(410), c.at410, 0.1) << what;
        EXPECT_EQ(HasLine({120, 650}, {120, 700}), c.hotAir1) << what << ": hot air 1 valve";
        EXPECT_EQ(HasLine({875, 650}, {875, 700}), c.hotAir2) << what << ": hot air 2 valve";
        EXPECT_TRUE(HasLine({430, 550}, {480, 550})) << "the connecting valve stays closed";
    }
}

TEST_F(CondPage, TemperaturesInTheUnitOfTheFlightManagement) {
    // Unit system 1 is Celsius and 0 is Fahrenheit. Values are converted first and then rounded:
    // 22.5 °C is 72.5 °F and shows 73, -0.4 °C is 31.28 °F and shows 31. In Celsius, -0.4 must
    // show 0 without a minus sign.
    const struct {
        int unitSystem;
        double cockpit, cabin;
        const wchar_t* unit;
        const wchar_t* shownCockpit;
        const wchar_t* shownCabin;
    } cases[] = {
        {1, -0.4, 22.5, L"\u00B0C", L"0", L"23"},
        {0, 22.5, -0.4, L"\u00B0F", L"73", L"31"},
    };
    for (const auto& c : cases) {
        Inputs().unitSystem = c.unitSystem;
        Inputs().cockpitTemperature = c.cockpit;
        Inputs().cabinTemperature = c.cabin;
        DrawPage(8);
        EXPECT_NE(TextRecord(c.unit), nullptr);
        const auto outline = At(Op::Lines, 920, 265);
        // The count must stop the test when it is wrong, because the next checks read outline[0].
        ASSERT_EQ(outline.size(), 1u) << "the long fuselage, 400 up";
        EXPECT_EQ(outline[0]->points.size(), 19u);
        EXPECT_TRUE(Near(outline[0]->points.back(), P(890, 388)));
        // The readings sit one main line height below y 260. Taking the height from the display
        // keeps the expected position in step with its font.
        const float y = 260.0f + Sd().GetMainLineHeight();
        EXPECT_NE(TextAt(c.shownCockpit, 150, y), nullptr) << c.unitSystem;
        for (float x : {330.0f, 580.0f, 830.0f})
            EXPECT_NE(TextAt(c.shownCabin, x, y), nullptr) << "every cabin zone, " << x;
    }
}

// --- CAB PRESS ------------------------------------------------------------------------------------

class CabPressPage : public SdTest {
protected:
    // The needle from the dial's centre; null when none.
    const DrawRecord* Needle(float x, float y) const {
        // The needle is told from other lines by starting at the dial's centre; the first such
        // record in drawing order is returned, so a line drawn earlier from the same point would
        // be taken for it.
        for (const DrawRecord* r : recorder_.Of(Op::Line))
            if (Near(r->points[0], P(x, y))) return r;
        return nullptr;
    }
    // The forward outflow blade from its pivot (565, 740): its angle.
    float BladeAngle() {
        for (const DrawRecord* r : recorder_.Of(Op::Line)) {
            // The blade does not start at the pivot but 5 design units away from it, so a green
            // line is accepted when its first point has that distance, multiplied by kScale. The
            // angle is then taken from the pivot itself to the blade's far end.
            const float dx = r->points[0].X - P(565, 740).X, dy = r->points[0].Y - P(565, 740).Y;
            if (r->pen == C(EcamDisplay::GREEN) && std::abs(std::hypot(dx, dy) - 5 * kScale) < 0.01f)
                return AngleOf(P(565, 740), r->points[1]);
        }
        return -1.0f;
    }
};

TEST_F(CabPressPage, LandingElevationFromTheActivePlan) {
    // The elevation is cut toward zero, not rounded: 1234.9 shows 1234, and -12.7 shows -12 where
    // rounding down or to nearest would give -13. Without a plan the dashes replace the number,
    // whatever the elevation field holds.
    const struct {
        bool plan;
        double elevation;
        const wchar_t* shown;
    } cases[] = {{false, 0.0, L"---"}, {true, 1234.9, L"1234"}, {true, -12.7, L"-12"}};
    for (const auto& c : cases) {
        Inputs().hasLandingElevation = c.plan;
        Inputs().landingElevation = c.elevation;
        DrawPage(3);
        const DrawRecord* r = TextRecord(c.shown);
        ASSERT_NE(r, nullptr) << c.elevation;
        EXPECT_EQ(r->brush, C(EcamDisplay::GREEN));
    }
}

TEST_F(CabPressPage, DialsAtTheirDangerLimits) {
    // Needle and digits have separate limits. At 8.5 psi only the needle is in danger colour; at
    // -0.5 only the digits are. The pressure scale starts at -1 and turns 180 / 11 degrees per psi
    // from 135, so 12 psi would reach about 347.7 and is held at 315. Cabin altitudes 9550 and
    // 9551 both read 9550 but differ in text colour, so the colour comes from the real value.
    const struct {
        const char* name;
        double dp, vs, altitude;
        PointF centre;
        const wchar_t* text;
        int needlePen, textBrush;
        float needleAngle;
    } cases[] = {
        {"dP 12",
         12.0,
         0.0,
         0.0,
         {200, 330},
         L"12.0",
         EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_DANGER,
         315.0f},
        {"dP 8.5",
         8.5,
         0.0,
         0.0,
         {200, 330},
         L"8.5",
         EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_NORMAL,
         float(135 + 9.5 * 180 / 11)},
        {"dP -0.5",
         -0.5,
         0.0,
         0.0,
         {200, 330},
         L"-0.5",
         EcamDisplay::NEEDLE_NORMAL,
         EcamDisplay::TEXT_DANGER,
         float(135 + 0.5 * 180 / 11)},
        {"V/S -555",
         0.0,
         -555.0,
         0.0,
         {500, 280},
         L"-550",
         EcamDisplay::NEEDLE_NORMAL,
         EcamDisplay::TEXT_NORMAL,
         float(90 + (2200 - 555) * 180.0 / 4400)},
        {"V/S 1805",
         0.0,
         1805.0,
         0.0,
         {500, 280},
         L"1800",
         EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_DANGER,
         float(90 + (2200 + 1805) * 180.0 / 4400)},
        {"CAB ALT 9550",
         0.0,
         0.0,
         9550.0,
         {800, 330},
         L"9550",
         EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_NORMAL,
         float(135 + 10550 * 0.015)},
        {"CAB ALT 9551",
         0.0,
         0.0,
         9551.0,
         {800, 330},
         L"9550",
         EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_DANGER,
         float(135 + 10551 * 0.015)},
    };
    for (const auto& c : cases) {
        // All three inputs are written for each case, so a dial not under test returns to 0 and
        // does not keep the previous case's danger value.
        Inputs().differentialPressure = c.dp;
        Inputs().cabinVerticalSpeed = c.vs;
        Inputs().cabinAltitude = c.altitude;
        DrawPage(3);
        const DrawRecord* needle = Needle(c.centre.X, c.centre.Y);
        ASSERT_NE(needle, nullptr) << c.name;
        EXPECT_EQ(needle->pen, C(c.needlePen)) << c.name;
        EXPECT_NEAR(AngleOf(needle->points[0], needle->points[1]), c.needleAngle, 0.1) << c.name;
        const auto texts = Texts(c.text);
        ASSERT_FALSE(texts.empty()) << c.name;
        // The same string may be drawn more than once, as a scale figure for instance, and the
        // last record is the one checked for colour.
        EXPECT_EQ(texts.back()->brush, C(c.textBrush)) << c.name;
        // The safety valve opens above 8.5 psi.
        EXPECT_EQ(HasLine({915, 600}, {960, 600}), c.dp > 8.5) << c.name;
        // At exactly 8.5 the needle is already in danger colour but the valve must still be drawn
        // shut. Checking both bars also catches a page that draws both or neither.
        EXPECT_EQ(HasLine({910, 605}, {910, 650}), c.dp <= 8.5) << c.name;
    }
}

// The outflow valve moves with each draw, so the number and order of draws are part of this test.
// The angles follow 180 + 0.9 * percent: two draws from 50 give 51 percent and 225.9 degrees.
TEST_F(CabPressPage, OutflowAndExtractValvesOnTheGroundAndInFlight) {
    Inputs().highestLeverZone = 1;
    DrawPage(3); // the first two draws of the display
    EXPECT_NEAR(BladeAngle(), 225.9f, 0.01) << "half a percent per draw, from 50";
    EXPECT_TRUE(HasLine({260, 755}, {260, 820})) << "the extract valve opens at once on the ground";
    for (int i = 0; i < 9; ++i)
        DrawSd();
    // Nine more draws bring the valve to 55.5 percent, which is 180 + 49.95 degrees. A hundred
    // further steps would pass 100 percent, so the next check also proves the upper stop.
    EXPECT_NEAR(BladeAngle(), 229.95f, 0.01);
    for (int i = 0; i < 100; ++i)
        DrawSd();
    EXPECT_NEAR(BladeAngle(), 270.0f, 0.01) << "fully open at 100";

    Inputs().highestLeverZone = 4;
    DrawSd();
    EXPECT_TRUE(HasLine({255, 750}, {190, 750})) << "a lever at FLX closes it";
    // The lever goes back to zone 1 so that token 60 at 0, the in-flight state, is the only
    // remaining reason for the extract valve to be closed.
    Inputs().highestLeverZone = 1;
    Token(60, 0);
    DrawSd();
    EXPECT_TRUE(HasLine({255, 750}, {190, 750})) << "closed in flight";
    // One step down from 100 gives 99.5 percent, or 269.55 degrees. This also shows that the draw
    // with the lever at FLX did not start closing the outflow valve, which would now be at 99
    // percent.
    EXPECT_NEAR(BladeAngle(), 269.55f, 0.01) << "closing in flight";
}

TEST_F(CabPressPage, PacksByTheirSwitches) {
    // One pack on and one off in the same draw shows that each side reads its own switch. The
    // normal colours differ, foreground for the symbol and green for the label, but both turn
    // orange when the pack is off.
    Inputs().pack = {true, false};
    DrawPage(3);
    EXPECT_EQ(At(Op::Polygon, 150, 770)[0]->pen, C(EcamDisplay::FOREGROUND));
    EXPECT_EQ(At(Op::Polygon, 850, 770)[0]->pen, C(EcamDisplay::ORANGE));
    EXPECT_EQ(TextRecord(L"PACK 1")->brush, C(EcamDisplay::GREEN));
    EXPECT_EQ(TextRecord(L"PACK 2")->brush, C(EcamDisplay::ORANGE));
}

} // namespace
