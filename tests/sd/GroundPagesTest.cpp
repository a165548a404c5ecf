// The WHEEL, DOOR/OXY, F/CTL, STATUS and C/B pages: the gear doors and legs by position, the brake
// temperatures and release bars, the autobrake line, the doors and the cabin vertical speed, the
// spoilers, surfaces, pitch trim, rudder and flight-control computers, and the fixed status pages.
#include "core/SimDataState.h"
#include "tests/sd/SdFixture.h"

#include <cmath>
#include <tuple>

namespace {

// --- WHEEL ----------------------------------------------------------------------------------------

class WheelPage : public SdTest {
protected:
    // The right gear's box of the project's configuration: (630, 350) 240 by 60; its one door is
    // hinged on the left at x 678 + 8, and swings clockwise.
    static constexpr float kX = 630, kY = 350, kW = 240, kH = 60;
    // Brakes at the temperature: the reader takes the outside air's at its first run.
    void Brakes(double celsius) {
        // The reset makes the next read a first run again. Without it the brakes would keep the
        // temperature of the previous case. The token must be set between the reset and the read,
        // as that read takes it over.
        SimData::ResetForTesting();
        Token(341, celsius);
        ReadSimulatorState();
    }
};

// The door opens over the first 4000 units of travel and closes over the last 4000, turning up to
// 135 degrees. Position 1 gives 135 / 4000 = 0.03375 degrees, and 14383 gives 2000 / 4000 of 135,
// or 67.5. The door is green only at the two ends of the travel.
TEST_F(WheelPage, GearDoorsAndLegsByPosition) {
    const struct {
        double position;
        int doorPen;
        float doorAngle;
        // Also serves as a flag below, which works because neither leg colour is 0. The legs are
        // absent up to 5000, red just above it and green by 12383.
        int legs; // 0 none, else the outline pen
    } cases[] = {
        {0.0, EcamDisplay::GREEN, 0.0f, 0},
        {1.0, EcamDisplay::ORANGE, 0.03375f, 0},
        {4000.0, EcamDisplay::ORANGE, 135.0f, 0},
        {5000.0, EcamDisplay::ORANGE, 135.0f, 0},
        {5001.0, EcamDisplay::ORANGE, 135.0f, EcamDisplay::RED},
        {12383.0, EcamDisplay::ORANGE, 135.0f, EcamDisplay::GREEN},
        {14383.0, EcamDisplay::ORANGE, 67.5f, EcamDisplay::GREEN},
        {16383.0, EcamDisplay::GREEN, 0.0f, EcamDisplay::GREEN},
    };
    // With the box 240 wide, r is 8 and the hinge is at 630 + 48 + 8 = 686.
    const float r = kW / 30, hinge = kX + 0.2f * kW + r;
    for (const auto& c : cases) {
        Token(334, c.position);
        DrawPage(10);
        const DrawRecord* door = nullptr;
        // The door is found by the line that starts at its hinge, since its other end moves with
        // the angle.
        for (const DrawRecord* l : recorder_.Of(Op::Line))
            if (Near(l->points[0], P(hinge, kY))) door = l;
        ASSERT_NE(door, nullptr) << c.position;
        EXPECT_EQ(door->pen, C(c.doorPen)) << c.position;
        EXPECT_NEAR(AngleOf(door->points[0], door->points[1]), c.doorAngle, 0.01)
            << "swings down, " << c.position;
        // The hatch starts at x 630 + 120 - 48 = 702 and y 365. The outline checked below starts
        // at the same point, as 0.5 - 0.2 and 0.3 of the width are equal.
        const auto legs = At(Op::FillPolygon, kX + 0.5f * kW - 0.2f * kW, kY + 0.25f * kH);
        ASSERT_EQ(legs.size(), c.legs ? 1u : 0u) << c.position;
        if (c.legs) {
            EXPECT_EQ(legs[0]->brush,
                      C(c.legs == EcamDisplay::RED ? EcamDisplay::RED_HATCH : EcamDisplay::GREEN_HATCH));
            EXPECT_EQ(At(Op::Polygon, kX + 0.3f * kW, kY + 0.25f * kH)[0]->pen, C(c.legs)) << c.position;
        }
    }
}

// Temperatures step down to multiples of five, so 103 reads 100, while the nearest would be 105.
// The cases stand on both sides of two limits: the arc is missing at 100 and present at 105, and
// the colour is green at 300 and amber at 305.
TEST_F(WheelPage, BrakeTemperaturesShowTheirArcAndColour) {
    const struct {
        double celsius;
        const wchar_t* shown;
        int arc; // 0 none
        int text;
    } cases[] = {
        {103.0, L"100", 0, EcamDisplay::GREEN},
        {105.0, L"105", EcamDisplay::GREEN, EcamDisplay::GREEN},
        {300.0, L"300", EcamDisplay::GREEN, EcamDisplay::GREEN},
        {305.0, L"305", EcamDisplay::ORANGE, EcamDisplay::ORANGE},
    };
    for (const auto& c : cases) {
        Brakes(c.celsius);
        DrawPage(10);
        EXPECT_EQ(Texts(c.shown).size(), 12u) << "every main wheel, " << c.celsius;
        EXPECT_EQ(TextRecord(c.shown)->brush, C(c.text)) << c.celsius;
        std::vector<const DrawRecord*> hot;
        // The page draws other arcs too. A start angle of 240 degrees picks out the temperature
        // arcs, one per main wheel when they are shown.
        for (const DrawRecord* a : recorder_.Of(Op::Arc))
            if (a->startAngle == 240.0f) hot.push_back(a);
        EXPECT_EQ(hot.size(), c.arc ? 12u : 0u) << c.celsius;
        if (c.arc) {
            EXPECT_EQ(hot[0]->pen, C(c.arc));
        }
    }
}

// Warms the left brakes only, so that each pair's number reveals which side it reads. The centre
// pairs matter most: the forward one shows the left side and the aft one the right.
TEST_F(WheelPage, CentrePairsShowTheLeftThenTheRightBrakes) {
    Brakes(15.0);
    // Braking on the left only, rolling: its brakes warm.
    Token(320, 5.0e6);
    Token(832, 20.0);
    // The brakes warm while the state is read, so several reads are needed to move the number away
    // from 15. The tokens are cleared afterwards, before the page is drawn.
    for (int i = 0; i < 5; ++i)
        ReadSimulatorState();
    Token(320, 0.0);
    Token(832, 0.0);
    DrawPage(10);
    const std::wstring left = std::to_wstring(SimData::GetBrakeTemperature(0));
    // Guards the test itself: if the left brakes had not warmed, both sides would read 15 and a
    // swapped pair would go unnoticed.
    ASSERT_NE(left, L"15");
    // The text row for a box at y 440 and 120 high: its middle at 500, raised by 0.8 of a line.
    // The aft row is the same 220 units lower.
    const float mid = 440 + 60 - 0.8f * Sd().GetMainLineHeight();
    // Pairs 1-2 (x 130), 9-10 (centre, x 380) and the aft 5-6 read the left; 3-4, 11-12 and 7-8 the right.
    for (const auto& [x, y, text] :
         {std::tuple{190.0f, mid, left}, std::tuple{440.0f, mid, left}, std::tuple{190.0f, mid + 220, left},
          std::tuple{690.0f, mid, std::wstring(L"15")}, std::tuple{440.0f, mid + 220, std::wstring(L"15")},
          std::tuple{690.0f, mid + 220, std::wstring(L"15")}})
        EXPECT_NE(TextAt(text, x, y), nullptr) << x << "," << y;
}

// The release bars are missing on the ground in phase 2 but present on the ground in phase 8 and
// in the air in phase 5, so being on the ground isn't enough to hide them.
TEST_F(WheelPage, NoseWheelsAndReleaseBars) {
    const struct {
        bool onGround;
        int phase;
        bool bars;
    } cases[] = {{true, 2, false}, {true, 8, true}, {false, 5, true}};
    for (const auto& c : cases) {
        Token(60, c.onGround);
        Inputs().flightPhase = c.phase;
        DrawPage(10);
        EXPECT_EQ(Texts(L"175").size(), 2u) << "the nose wheels' pressures";
        // Six main pairs and the nose pair carry the pressure caption. Only the six main pairs
        // have "REL".
        EXPECT_EQ(Texts(L"PSI").size(), 7u) << "one per pair";
        EXPECT_EQ(Texts(L"REL").size(), 6u) << "not on the nose wheels";
        // Pair 1-2 at (130, 440) 240 by 120: bars from x + 1.2q at mid - 1.5 s2.
        const float q = 60, s2 = Sd().GetMainLineHeight() / 6;
        // With q at 60 the bar runs from x 202 to 215.8, a quarter of a line above the pair's
        // middle at y 500.
        EXPECT_EQ(HasLine({130 + 1.2f * q, 500 - 1.5f * s2}, {130 + 1.43f * q, 500 - 1.5f * s2}), c.bars)
            << "on the ground " << c.onGround << ", phase " << c.phase;
    }
}

// The first table leaves out setting 1, which is the disarmed state used in the second half.
// Settings 3 and 4 share the word "MED".
TEST_F(WheelPage, AutobrakeLineSteadyWhenArmedFlashingAfterItIsDisarmed) {
    const struct {
        int setting;
        const wchar_t* word;
    } settings[] = {{0, L"MAX"}, {2, L"LOW"}, {3, L"MED"}, {4, L"MED"}, {5, L"HI"}};
    for (const auto& s : settings) {
        Token(simdata::kScalarIds[simdata::kAutobrake], s.setting);
        DrawPage(10);
        EXPECT_NE(TextAt(std::wstring(L"AUTO BRK ") + s.word, 700, 140), nullptr) << s.setting;
    }
    // Disarmed at 2000 s: the line flashes for 10 s, then stays off.
    const struct {
        double time;
        // The pairs fall in the shown and hidden parts of a one-second flash: .2 is shown, .7 and
        // .8 are not. 2010.2 would be in a shown part, so its absence proves that the ten seconds
        // have run out.
        bool shown;
    } times[] = {{2000.2, true},  {2000.7, false}, {2009.2, true},
                 {2009.8, false}, {2010.2, false}, {2020.0, false}};
    // The clock is set before the disarming so that the change is seen at 2000 s. The loop above
    // left the setting at 5, so this draw goes from armed to disarmed.
    Token(604, 2000.0);
    Token(simdata::kScalarIds[simdata::kAutobrake], 1);
    DrawPage(10);
    for (const auto& t : times) {
        Token(604, t.time);
        // Draws again without choosing the page anew, letting the flash run on from the disarming.
        DrawSd();
        // After the disarming the line has no setting word, so the text looked up ends with the
        // blank.
        EXPECT_EQ(TextRecord(L"AUTO BRK ") != nullptr, t.shown) << t.time;
    }
}

// --- DOOR/OXY -------------------------------------------------------------------------------------

using DoorOxyPage = SdTest;

// All four combinations of cabin door and exit are drawn, so each symbol is shown to follow its
// own input and not the other's. The exits over the wing must stay green in all of them.
TEST_F(DoorOxyPage, DoorsAndTheirWordsBySide) {
    const struct { bool cabin, exit; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        Token(868, c.cabin);
        host_.State().SetExpression("(A:EXIT OPEN, number)", c.exit);
        DrawPage(9);
        const std::string what = std::string(c.cabin ? "cabin" : "") + (c.exit ? " exit" : "");
        EXPECT_EQ(At(Op::Rectangle, 427, 200)[0]->pen, C(c.cabin ? EcamDisplay::ORANGE : EcamDisplay::GREEN))
            << what;
        EXPECT_EQ(At(Op::Rectangle, 520, 640)[0]->pen, C(c.exit ? EcamDisplay::ORANGE : EcamDisplay::GREEN))
            << what;
        EXPECT_EQ(At(Op::Rectangle, 550, 755)[0]->pen, C(c.exit ? EcamDisplay::ORANGE : EcamDisplay::GREEN))
            << what;
        EXPECT_EQ(At(Op::Rectangle, 550, 360)[0]->pen, C(EcamDisplay::GREEN)) << "the exits over the wing";
        EXPECT_EQ(Texts(L"CABIN -- SLIDE").size(), c.cabin ? 2u : 0u) << what;
        EXPECT_EQ(Texts(L"-- CARGO").size(), c.exit ? 2u : 0u) << what;
        if (c.cabin) {
            // The words end at the door's x of 427, so they extend to the left of the symbol.
            EXPECT_EQ(TextAt(L"CABIN -- SLIDE", 427, 222.5f)->align, plat::gfx::StringAlignment::Far);
        }
        if (c.exit) {
            EXPECT_NE(TextAt(L"-- CARGO", 573, 662.5f), nullptr);
        }
    }
}

// The V/S line shows in phases 5 to 7 and is missing in 4 and 8. Its caption and number turn amber
// together once the speed reaches 2000 in either direction: -1999.4 is still green, -2000 is not.
TEST_F(DoorOxyPage, CabinVerticalSpeedInTheClimbDescentAndApproach) {
    const struct {
        int phase;
        double vs;
        const wchar_t* shown; // null: no V/S line
        int colour;
    } cases[] = {
        {4, -500.0, nullptr, 0},
        {5, -1999.4, L"-1999", EcamDisplay::GREEN},
        {6, -2000.0, L"-2000", EcamDisplay::ORANGE},
        {7, 2500.0, L"2500", EcamDisplay::ORANGE},
        {8, 100.0, nullptr, 0},
    };
    for (const auto& c : cases) {
        Inputs().flightPhase = c.phase;
        Inputs().cabinVerticalSpeed = c.vs;
        DrawPage(9);
        EXPECT_EQ(TextRecord(L"V/S") != nullptr, c.shown != nullptr) << "phase " << c.phase;
        EXPECT_NE(TextRecord(L"1850"), nullptr) << "the cockpit oxygen, always";
        if (c.shown) {
            ASSERT_NE(TextRecord(c.shown), nullptr) << c.vs;
            EXPECT_EQ(TextRecord(c.shown)->brush, C(c.colour)) << c.vs;
            EXPECT_EQ(TextRecord(L"V/S")->brush, C(c.colour));
        }
    }
}

// --- F/CTL ----------------------------------------------------------------------------------------

class FlightControlPage : public SdTest {
protected:
    // Whether spoiler i (0..11) is drawn raised at the base line.
    bool Raised(int i, float baseY) const {
        // Spoilers 0 to 4 are on the left, 5 and 6 in the centre and 7 to 11 on the right. The
        // second table lowers the outer ones: spoiler 0 with the base at 150 is looked up at y 150
        // + 25 - 45 = 130, spoiler 5 at 105.
        static constexpr float kX[] = {190, 240, 290, 340, 390, 440, 560, 610, 660, 710, 760, 810};
        static constexpr float kDy[] = {25, 20, 15, 10, 5, 0, 0, 5, 10, 15, 20, 25};
        return !At(Op::Polygon, kX[i], baseY + kDy[i] - 45).empty();
    }
    void Spoilers(double left, double right) {
        Token(326, left);
        Token(327, right);
    }
};

TEST_F(FlightControlPage, SpoilersRiseWithTheirWingAndTheCentreOnesWithBoth) {
    // Sets the position that both sides must pass before the centre spoilers rise. 16383 and 8000
    // leave them down, 8000.5 on both sides raises them. The outer ones need only more than 1 on
    // their own side.
    Inputs().spoilerHalfPosition = 8000.0f;
    const struct {
        double left, right;
        bool leftUp, centreUp, rightUp;
    } cases[] = {
        {1.0, 1.0, false, false, false},    {1.01, 0.0, true, false, false},
        {16383.0, 0.0, true, false, false}, {16383.0, 8000.0, true, false, true},
        {8000.5, 8000.5, true, true, true},
    };
    for (const auto& c : cases) {
        Spoilers(c.left, c.right);
        // The same symbols appear on the F/CTL page with their base at 150 and on the WHEEL page
        // at 70, so each case is checked on both.
        for (const auto& [page, base] : {std::pair{11, 150.0f}, std::pair{10, 70.0f}}) {
            DrawPage(page);
            const std::string what = "page " + std::to_string(page) + ", " + std::to_string(c.left) + " / " +
                                     std::to_string(c.right);
            for (int i = 0; i < 12; ++i) {
                const bool up = i < 5 ? c.leftUp : i > 6 ? c.rightUp : c.centreUp;
                EXPECT_EQ(Raised(i, base), up) << what << ", spoiler " << i;
            }
        }
    }
}

// Half deflection moves the aileron marks 37.5 from their neutral y of 355, down to 392.5 on the
// left and up to 317.5 on the right. Only the left aileron's input is set, so the right mark must
// mirror it. The elevator marks go 42.5 up from 665.
TEST_F(FlightControlPage, SurfaceIndicesPitchTrimAndRudder) {
    host_.State().SetExpression("(A:AILERON LEFT DEFLECTION PCT, percent)", 50.0);
    host_.State().SetExpression("(A:ELEVATOR DEFLECTION PCT, percent)", 50.0);
    DrawPage(11);
    EXPECT_EQ(At(Op::Polygon, 150, 392.5f).size(), 1u) << "the left aileron 37.5 down";
    EXPECT_EQ(At(Op::Polygon, 850, 317.5f).size(), 1u) << "the right one 37.5 up";
    EXPECT_EQ(At(Op::Polygon, 285, 622.5f).size(), 1u) << "both elevators 42.5 up";
    EXPECT_EQ(At(Op::Polygon, 715, 622.5f).size(), 1u);

    // The rudder at 0 points straight down from (500, 630): its tip at (500, 830).
    EXPECT_TRUE(HasLine({485, 720}, {500, 830}));
    Token(786, 0.1);
    DrawSd();
    // The angle goes to degrees and back in float, so it stays about -0.1 radian. The tip below
    // then lies near (520, 829), to the right of its rest position.
    const float turned = -0.1f * 57.29577951f * 0.01745329252f;
    const PointF tip{500 - 200 * std::sin(turned), 630 + 200 * std::cos(turned)};
    const auto lines = At(Op::Line, tip.X, tip.Y);
    // Two sides of the rudder's outline meet at the tip, so two lines are expected there.
    ASSERT_EQ(lines.size(), 2u) << "turned counter-clockwise on the screen";
    EXPECT_GT(tip.X, 500.0f);

    const struct {
        double variable;
        const wchar_t* text;
    } trims[] = {{0.0, L"4.0\u00B0 DN"}, {40.0, L"3.0\u00B0 UP"}, {4.0 / 0.175, L"0.0\u00B0 UP"}};
    // The trim in degrees is the variable times 0.175, less 4: 0 gives -4, shown as "4.0 DN", and
    // 40 gives 7 - 4 = 3 UP. The last value lands on zero, which counts as UP.
    for (const auto& t : trims) {
        host_.State().SetVariable(host_.State().RegisterVariable("QL_ElevatorTrim"), t.variable);
        DrawSd();
        const DrawRecord* r = TextRecord(t.text);
        ASSERT_NE(r, nullptr) << t.variable;
        EXPECT_EQ(r->brush, C(EcamDisplay::GREEN));
    }
}

// At most one computer is off in each case, so a box that took its neighbour's state would show
// the wrong colour.
TEST_F(FlightControlPage, ComputersSwitchedOffTurnTheirBoxAmber) {
    const struct {
        std::array<bool, 3> prim;
        std::array<bool, 2> sec;
    } cases[] = {{{true, true, true}, {true, true}},
                 {{true, true, true}, {true, false}},
                 {{true, true, false}, {true, true}},
                 {{true, true, true}, {false, true}}};
    // The three prim boxes come first, then the two sec boxes. Each box in a group is 35 right of
    // and 20 below the one before.
    const PointF boxes[] = {{415, 345}, {450, 365}, {485, 385}, {645, 345}, {680, 365}};
    for (const auto& c : cases) {
        Inputs().prim = c.prim;
        Inputs().sec = c.sec;
        DrawPage(11);
        const float h = Sd().GetMainLineHeight();
        for (int i = 0; i < 5; ++i) {
            const bool on = i < 3 ? c.prim[std::size_t(i)] : c.sec[std::size_t(i - 3)];
            const PointF b = boxes[i];
            EXPECT_EQ(LinePen({b.X + 15, b.Y - h / 2}, {b.X + 15, b.Y + h / 2}),
                      C(on ? EcamDisplay::GREY : EcamDisplay::ORANGE))
                << "box " << i + 1;
            // Numbering starts again in the second group, so indices 3 and 4 show 1 and 2. When a
            // computer is off, its number and box are both amber; otherwise the number is green
            // and the box grey.
            EXPECT_EQ(TextAt(i < 3 ? std::to_wstring(i + 1) : std::to_wstring(i - 2), b.X, b.Y)->brush,
                      C(on ? EcamDisplay::GREEN : EcamDisplay::ORANGE))
                << "box " << i + 1;
        }
    }
}

// --- STATUS and C/B -------------------------------------------------------------------------------

using StatusPages = SdTest;

TEST_F(StatusPages, FixedWhateverTheSystemsDo) {
    // Reduces a page to its texts with their positions and its number of lines. The values are
    // copied, since the next draw replaces the record, so pages can be compared across draws.
    const auto draw = [&](int page) {
        std::vector<std::pair<std::wstring, PointF>> texts;
        for (const DrawRecord* r : DrawPage(page).Of(Op::String))
            texts.emplace_back(r->text, r->points[0]);
        return std::pair{texts, recorder_.Of(Op::Line).size()};
    };
    const auto status = draw(13);
    const auto breakers = draw(16);
    ASSERT_EQ(status.first.size(), 2u);
    EXPECT_EQ(status.first[0].first, L"STATUS");
    EXPECT_EQ(breakers.first[0].first, L"C/B");
    EXPECT_TRUE(Near(status.first[0].second, P(400, 0))) << "the title at x 400";
    EXPECT_EQ(status.first[1], breakers.first[1]) << "\"NORMAL\" at the same place";
    EXPECT_EQ(status.first[1].first, L"NORMAL");
    // The recorder still holds the last page drawn, so this colour and the line below belong to
    // the C/B page.
    EXPECT_EQ(TextRecord(L"NORMAL")->brush, C(EcamDisplay::GREEN));
    EXPECT_TRUE(HasLine({666.66f, 100}, {666.66f, 800}));

    // Packs, computers, a generator and a circuit lost: still "NORMAL", nothing else.
    Inputs().pack = {false, false};
    // These failures would change other pages: a computer that is off turns its F/CTL box amber.
    // Here both pages must give the same result as before.
    Inputs().prim = {false, true, false};
    Inputs().circuitPressure = {0.0, 0.0, 0.0};
    Inputs().acBusPowered = {false, false, true, true};
    Engine(1, 0, 0, 15, 0);
    EXPECT_EQ(draw(13), status);
    EXPECT_EQ(draw(16), breakers);
}

} // namespace
