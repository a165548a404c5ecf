// The APU page: AVAIL and the generator box only at full speed, the feed arrows with the generator
// and the bleed valve, the dials' needles and digits from 1 percent up (the needle held to its scale,
// the danger pen from the threshold, the danger digits only above it), the EGT limit mark.
#include "tests/sd/SdFixture.h"

#include <cmath>

namespace {

class ApuPage : public SdTest {
protected:
    // The needle of the dial about the centre: a line from it; null when none.
    const DrawRecord* Needle(PointF centre) const {
        // The needle is found by its start at the dial's centre. A null result is meaningful to
        // the tests: below the running threshold no needle may be drawn.
        for (const DrawRecord* r : recorder_.Of(Op::Line))
            if (Near(r->points[0], P(centre.X, centre.Y))) return r;
        return nullptr;
    }
    // The needle's angle in degrees, clockwise on screen from the positive x axis, 0 to 360.
    static float Angle(const DrawRecord* needle) {
        // Screen y grows downwards, so atan2 counts clockwise here. It returns -180 to 180, and a
        // needle pointing up and to the right comes out as -45, which the next step turns into
        // 315.
        const float a =
            std::atan2(needle->points[1].Y - needle->points[0].Y, needle->points[1].X - needle->points[0].X);
        const float degrees = a * 57.29577951f;
        return degrees < 0 ? degrees + 360.0f : degrees;
    }
    void Apu(double n, double egt, double limit) {
        Inputs().apuN = n;
        Inputs().apuEgt = egt;
        Inputs().apuEgtLimit = limit;
        // Availability is an input of its own, set here only for exactly 100.0. Speeds such as 60
        // or 103 therefore count as not available, although the dials still show them.
        Inputs().apuAvailable = n == 100.0;
    }
    static constexpr PointF kSpeed{320, 500};
    static constexpr PointF kEgt{320, 720};
};

TEST_F(ApuPage, DialsFromRestThroughTheStartToFullSpeed) {
    // Digits are cut, not rounded: 1.5 shows 1, and an EGT of 437.9 shows 435, the multiple of 5
    // below it. The 1.0 case is still at rest, since the dials start strictly above 1 percent.
    const struct {
        double n, egt, limit;
        const wchar_t* speed; // digits, or "XX"
        const wchar_t* egtText;
        bool avail;
    } cases[] = {
        {0.0, 15.0, 705.0, L"XX", L"XX", false},     {1.0, 15.0, 705.0, L"XX", L"XX", false},
        {1.5, 20.0, 1038.0, L"1", L"20", false},     {50.0, 437.9, 1038.0, L"50", L"435", false},
        {100.0, 580.0, 705.0, L"100", L"580", true},
    };
    for (const auto& c : cases) {
        Apu(c.n, c.egt, c.limit);
        DrawPage(7);
        // The digits sit 30 right of and 35 below their dial's centre: (320 + 30, 500 + 35) for
        // the speed and (320 + 30, 720 + 35) for the EGT.
        const DrawRecord* speed = TextAt(c.speed, 350.0f, 535.0f);
        const DrawRecord* egt = TextAt(c.egtText, 350.0f, 755.0f);
        ASSERT_NE(speed, nullptr) << c.n;
        ASSERT_NE(egt, nullptr) << c.n;
        // The speed alone decides whether both dials are live, so the EGT dial shows XX at 15 °C
        // because of the speed, not because of its own value.
        const bool running = c.n > 1.0;
        EXPECT_EQ(speed->brush, C(running ? EcamDisplay::TEXT_NORMAL : EcamDisplay::QUADRANT_OFF)) << c.n;
        EXPECT_EQ(Needle(kSpeed) != nullptr, running) << c.n;
        EXPECT_EQ(Needle(kEgt) != nullptr, running) << c.n;
        EXPECT_EQ(TextRecord(L"AVAIL") != nullptr, c.avail) << c.n;
        EXPECT_EQ(TextRecord(L"%") != nullptr, true) << "the speed dial's unit";
        EXPECT_EQ(Texts(L"HZ").size(), c.avail ? 1u : 0u) << "the generator box only when available, " << c.n;
        // The EGT limit mark: from radius 100 to 120 at its angle, only with the APU turning.
        const float angle = float(135.0 + (c.limit - 300.0) * 0.225) * 0.01745329252f;
        // The limit mark's angle grows by 0.225 degrees per °C from 135 at 300 °C: a limit of 705
        // gives 226.125 degrees and 1038 gives 301.05. Using both limits shows that the mark moves
        // with the input.
        const PointF outer{kEgt.X + 120 * std::cos(angle), kEgt.Y + 120 * std::sin(angle)};
        const PointF inner{kEgt.X + 100 * std::cos(angle), kEgt.Y + 100 * std::sin(angle)};
        EXPECT_EQ(LinePen(outer, inner) == C(EcamDisplay::QUADRANT_BAR), running) << c.n;
        if (running) {
            // The speed scale spreads 0 to 110 percent over 180 degrees from 135, so 50 percent
            // stands at about 216.8 and 100 percent at about 298.6.
            EXPECT_NEAR(Angle(Needle(kSpeed)), 135.0 + c.n * 180.0 / 110.0, 0.1) << c.n;
        }
    }
    // The speed dial's 100 percent mark stands whatever the APU does.
    const float mark = float(135.0 + 100.0 * 180.0 / 110.0) * 0.01745329252f;
    EXPECT_EQ(LinePen({kSpeed.X + 120 * std::cos(mark), kSpeed.Y + 120 * std::sin(mark)},
                      {kSpeed.X + 100 * std::cos(mark), kSpeed.Y + 100 * std::sin(mark)}),
              C(EcamDisplay::QUADRANT_BAR));
}

TEST_F(ApuPage, DangerPenFromTheThresholdDangerDigitsAboveIt) {
    // The pairs straddle each limit: at 102.0 percent and 690 °C the needles are already in danger
    // colour while the digits are still normal, and at 103 and 695 both have changed. At 115
    // percent the formula would give about 323.2 degrees, so 315 proves the stop.
    const struct {
        double n, egt;
        int speedPen, speedText, egtPen, egtText;
        float speedAngle; // held to the scale
    } cases[] = {
        {101.9, 689.0, EcamDisplay::NEEDLE_NORMAL, EcamDisplay::TEXT_NORMAL, EcamDisplay::NEEDLE_NORMAL,
         EcamDisplay::TEXT_NORMAL, float(135.0 + 101.9 * 180 / 110)},
        {102.0, 690.0, EcamDisplay::NEEDLE_DANGER, EcamDisplay::TEXT_NORMAL, EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_NORMAL, float(135.0 + 102.0 * 180 / 110)},
        {103.0, 695.0, EcamDisplay::NEEDLE_DANGER, EcamDisplay::TEXT_DANGER, EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_DANGER, float(135.0 + 103.0 * 180 / 110)},
        {115.0, 1200.0, EcamDisplay::NEEDLE_DANGER, EcamDisplay::TEXT_DANGER, EcamDisplay::NEEDLE_DANGER,
         EcamDisplay::TEXT_DANGER, 315.0f},
    };
    for (const auto& c : cases) {
        // The EGT limit stays at 705 for all cases, so the colour changes come from the speed and
        // temperature alone.
        Apu(c.n, c.egt, 705.0);
        DrawPage(7);
        const DrawRecord* speedNeedle = Needle(kSpeed);
        const DrawRecord* egtNeedle = Needle(kEgt);
        ASSERT_NE(speedNeedle, nullptr);
        ASSERT_NE(egtNeedle, nullptr);
        EXPECT_EQ(speedNeedle->pen, C(c.speedPen)) << c.n;
        EXPECT_EQ(egtNeedle->pen, C(c.egtPen)) << c.egt;
        EXPECT_NEAR(Angle(speedNeedle), c.speedAngle, 0.1) << c.n;
        const std::wstring speed = std::to_wstring(static_cast<long long>(c.n));
        EXPECT_EQ(TextAt(speed, 350.0f, 535.0f)->brush, C(c.speedText))
            << c.n << ": the digits show the real value";
        // The expected digits are cut to a multiple of 5: 689 * 0.2 is 137.8, cut to 137, which
        // gives 685. They are not held to the scale, so 1200 is still shown in full.
        const std::wstring egt = std::to_wstring(5 * static_cast<long long>(c.egt * 0.2));
        EXPECT_EQ(TextAt(egt, 350.0f, 755.0f)->brush, C(c.egtText)) << c.egt;
    }
    // The display still holds the last case. At 0.225 degrees per °C the half turn ends at 300 +
    // 800 = 1100 °C, so 1200 lies beyond it.
    EXPECT_NEAR(Angle(Needle(kEgt)), 315.0f, 0.1) << "1200 °C holds the needle at the scale's end";
}

TEST_F(ApuPage, GeneratorAndBleedFeeds) {
    // The generator feed needs both availability and its switch, which the third case checks with
    // the switch on alone. The bleed side follows its switch only, so the last case expects an
    // open valve while the APU is still starting.
    const struct {
        bool available, generator, bleed;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        Apu(c.available ? 100.0 : 60.0, 500.0, 705.0);
        Inputs().apuGeneratorOn = c.generator;
        Inputs().apuBleedOn = c.bleed;
        // The load is 34 only when available, so finding that text shows that the generator box is
        // drawn and reads this input.
        Inputs().apuGeneratorLoad = c.available ? 34.0 : 0.0;
        DrawPage(7);
        const std::string what = std::string(c.available ? "available" : "starting") +
                                 (c.generator ? ", generator on" : "") + (c.bleed ? ", bleed open" : "");
        EXPECT_EQ(TextRecord(L"34") != nullptr, c.available) << what;
        EXPECT_EQ(HasLine({250, 140}, {250, 110}), c.available && c.generator) << what;
        EXPECT_EQ(!At(Op::Polygon, 250.0f, 80.0f).empty(), c.available && c.generator) << what;
        // The pressure is the same 42 whenever the bleed is open, at 60 percent speed as well as
        // at 100; a closed bleed gives an orange XX.
        const DrawRecord* pressure = TextRecord(c.bleed ? L"42" : L"XX");
        ASSERT_NE(pressure, nullptr) << what;
        EXPECT_EQ(pressure->brush, C(c.bleed ? EcamDisplay::GREEN : EcamDisplay::ORANGE)) << what;
        // This valve is centred on (750, 155) with bars reaching 27 to each side, hence 128 to 182
        // upright and 723 to 777 across. Both directions are checked so that exactly one may be
        // present.
        EXPECT_EQ(HasLine({750, 128}, {750, 182}), c.bleed) << "the valve in line, " << what;
        EXPECT_EQ(HasLine({723, 155}, {777, 155}), !c.bleed) << "the valve across, " << what;
        EXPECT_EQ(!At(Op::Polygon, 750.0f, 80.0f).empty(), c.bleed) << what;
    }
}

} // namespace
