// The ELEC AC and ELEC DC pages: which green feed lines each combination of sources draws, the
// generator, transformer-rectifier and battery boxes, the sources' texts on the ground and in flight,
// and the bus labels that stay green on grey whatever their power.
#include "tests/sd/SdFixture.h"

#include <vector>

namespace {

using ElecPages = SdTest;
using Segment = std::pair<plat::gfx::PointF, plat::gfx::PointF>;

// The AC tests need generators brought on line through engine and switch tokens. The DC test
// further down sets acBusPowered directly, so it uses the plain fixture.
class ElecAc : public SdTest {
protected:
    // Generator i on line: its engine running with its generator switch on.
    void Generator(int i) {
        // The index is zero-based, so generator 1 is i = 0. These engine values count as running,
        // and the cases below stop an engine with 0, 0, 15, 0. Both the engine and the switch are
        // set, as a generator on line takes the two together.
        Engine(i, 80, 90, 500, 5000);
        Token(565 + 10 * i, 1);
    }
};

// Each case is drawn on the same display with inputs that persist from the one before. The loop
// therefore writes every source it varies before each draw, and a new kind of source in the table
// needs its own line there.
TEST_F(ElecAc, FeedsFromEachCombinationOfSources) {
    const struct {
        const char* name;
        std::vector<int> generators;
        bool apu, extA, extB;
        // Segments are in page coordinates. Those in drawn must exist and be green, while those in
        // absent must not exist in any colour. A drawn list left empty also means that no source
        // is on line.
        std::vector<Segment> drawn, absent;
    } cases[] = {
        {"nothing", {}, false, false, false, {}, {}},
        {"generators 1 and 2",
         {0, 1},
         false,
         false,
         false,
         {{{120, 560}, {120, 525}},
          {{280, 560}, {280, 525}},
          {{120, 460}, {120, 175}},
          {{120, 175}, {500, 175}}},
         {{{280, 490}, {280, 300}}}},
        {"generator 1 alone on the left",
         {0},
         false,
         false,
         false,
         {{{280, 490}, {280, 300}}, {{280, 300}, {120, 300}}, {{120, 460}, {120, 175}}},
         {{{280, 560}, {280, 525}}}},
        {"generator 3 alone, left unpowered",
         {2},
         false,
         false,
         false,
         {{{720, 490}, {720, 300}},
          {{720, 300}, {880, 300}},
          {{880, 460}, {880, 175}},
          {{880, 175}, {500, 175}}},
         {{{880, 300}, {880, 490}}, {{120, 460}, {120, 175}}}},
        {"generator 3 alone, generator 1 on the left",
         {0, 2},
         false,
         false,
         false,
         {{{880, 300}, {880, 490}}, {{120, 460}, {120, 175}}},
         {{{880, 460}, {880, 175}}}},
        {"APU generator only",
         {},
         true,
         false,
         false,
         {{{500, 525}, {500, 300}},
          {{500, 300}, {120, 300}},
          {{120, 300}, {120, 490}},
          {{500, 300}, {280, 300}},
          {{500, 300}, {720, 300}},
          {{880, 300}, {880, 490}},
          {{120, 460}, {120, 175}}},
         {}},
        {"external power B only",
         {},
         false,
         false,
         true,
         {{{390, 715}, {390, 300}},
          {{390, 300}, {120, 300}},
          {{120, 300}, {120, 480}},
          {{280, 300}, {280, 480}},
          {{120, 460}, {120, 175}}},
         {{{720, 300}, {720, 480}}, {{720, 300}, {720, 490}}}},
        {"external power A with generator 1",
         {0},
         false,
         true,
         false,
         {{{610, 715}, {610, 300}},
          {{720, 300}, {720, 480}},
          {{880, 300}, {880, 480}},
          {{120, 460}, {120, 175}}},
         {}},
    };
    for (const auto& c : cases) {
        // Stops all four engines and opens their switches first. Without this, generator 1 from
        // "generator 1 alone on the left" would still feed the bus in "generator 3 alone, left
        // unpowered".
        for (int e = 0; e < 4; ++e) {
            Engine(e, 0, 0, 15, 0);
            Token(565 + 10 * e, 0);
        }
        for (int i : c.generators)
            Generator(i);
        // One flag of the case sets both the APU's availability and its generator switch, so the
        // two never differ here.
        Inputs().apuAvailable = c.apu;
        Inputs().apuGeneratorOn = c.apu;
        Inputs().extPowerA = c.extA;
        Inputs().extPowerB = c.extB;
        DrawPage(14);
        for (const auto& [a, b] : c.drawn)
            EXPECT_EQ(LinePen(a, b), C(EcamDisplay::GREEN))
                << c.name << ": " << a.X << "," << a.Y << " " << b.X << "," << b.Y;
        for (const auto& [a, b] : c.absent)
            EXPECT_FALSE(HasLine(a, b)) << c.name << ": " << a.X << "," << a.Y << " " << b.X << "," << b.Y;
        // Only the "nothing" case has an empty drawn list, and its absent list is empty too, so
        // neither loop above checks anything for it. Counting all green lines gives that case its
        // check. The AC ESS expectation that follows also uses the list's emptiness as its measure
        // of power.
        if (c.drawn.empty()) {
            EXPECT_EQ(CountLines(C(EcamDisplay::GREEN)), 0) << c.name;
        }
        // The AC ESS feed goes up to the ESS TR whenever either side is powered.
        EXPECT_EQ(HasLine({500, 115}, {500, 230}), !c.drawn.empty()) << c.name;
    }
}

// With no source on line, the same page is drawn on the ground and in flight. Only the external
// power captions may differ between the two passes.
TEST_F(ElecAc, BoxesAndSourcesWithNothingOnLine) {
    // 15 is a multiple of five and stays 15 when stepped, so no temperature can add to the "0"
    // texts counted below.
    Inputs().idgTemperature = {15.0, 15.0, 15.0, 15.0};
    for (bool ground : {true, false}) {
        Token(60, ground ? 1 : 0);
        DrawPage(14);
        const std::string where = ground ? "on the ground" : "in flight";
        EXPECT_EQ(Texts(L"XX").size(), 4u) << "every generator's frequency, " << where;
        // Four generators with a load and a voltage each make eight zeros. The count covers the
        // whole page, so any other value reading 0 would break it.
        EXPECT_EQ(Texts(L"0").size(), 8u) << "their loads and voltages, " << where;
        EXPECT_NE(TextAt(L"APU GEN", 500.0f, 560.0f), nullptr) << where;
        EXPECT_EQ(TextAt(L"EXT A", 610.0f, 750.0f) != nullptr, ground);
        EXPECT_EQ(TextAt(L"EXT B", 390.0f, 750.0f) != nullptr, ground);
        // The APU arrow stays in the foreground colour, as its generator is off. The size is
        // asserted before the first element is read.
        const auto apuArrow = At(Op::Polygon, 500.0f, 525.0f);
        ASSERT_EQ(apuArrow.size(), 1u);
        EXPECT_EQ(apuArrow[0]->pen, C(EcamDisplay::FOREGROUND));
        // The blanks around each name are part of the text looked up, including the last one,
        // which stands in place of the label's closing dot.
        for (const wchar_t* bus : {L" AC 1-1 ", L" AC 1-2 ", L" AC 2-3 ", L" AC 2-4 ", L"   AC ESS   "}) {
            const DrawRecord* label = TextRecord(bus);
            ASSERT_NE(label, nullptr) << "the closing \".\" is drawn as a blank";
            EXPECT_EQ(label->brush, C(EcamDisplay::GREEN));
        }
        EXPECT_EQ(recorder_.Of(Op::FillRectangle).size(), 5u) << "the five grey bus boxes";
    }
}

// Checks the values of sources on line, then draws twice with unchanged inputs. Any text that
// differs the second time must come from scatter drawn anew for each frame.
TEST_F(ElecAc, GeneratorsOnLineShowTheirScatterAndIdgsStepByFive) {
    Generator(0);
    Generator(1);
    // 67.9 tells stepping down from rounding: 67.9 / 5 is 13.58, which gives 13 steps or 65, while
    // the nearest multiple would be 70, the same as the second temperature.
    Inputs().idgTemperature = {67.9, 70.0, 15.0, 15.0};
    Inputs().extPowerA = true;
    DrawPage(14);
    EXPECT_EQ(Texts(L"400").size(), 3u) << "two generators and external power A";
    EXPECT_EQ(Texts(L"XX").size(), 2u) << "generators 3 and 4";
    ASSERT_NE(TextRecord(L"65"), nullptr) << "67.9 steps down to 65";
    EXPECT_EQ(TextRecord(L"65")->brush, C(EcamDisplay::GREEN));
    // The texts are copied out as strings because the next DrawPage starts a new record, so
    // pointers into the old one can't be kept for the comparison.
    const std::vector<std::wstring> first = [&] {
        std::vector<std::wstring> texts;
        for (const DrawRecord* r : recorder_.Of(Op::String))
            texts.push_back(r->text);
        return texts;
    }();
    DrawPage(14);
    std::vector<std::wstring> again;
    for (const DrawRecord* r : recorder_.Of(Op::String))
        again.push_back(r->text);
    EXPECT_EQ(first, again) << "the generators' scatter is drawn once";
}

// Here the AC buses are given as inputs instead of being worked out from engines and switches, so
// each case can power one bus by itself.
TEST_F(ElecPages, DcFeedsByWhichTransformerRectifiersAreFed) {
    const struct {
        const char* name;
        // The order is AC1-1, AC1-2, AC2-3, AC2-4, matching the sources array in the loop. Empty
        // braces leave all four unpowered.
        std::array<bool, 4> bus;
        bool apu, ground;
        std::vector<Segment> drawn, absent;
        // In the table the battery arrows appear whenever no AC bus is powered, even with the APU
        // generator on. The DC BAT arrows also need the aircraft on the ground.
        bool batteryArrows, batBusArrows;
    } cases[] = {
        {"no AC, on the ground", {}, false, true, {}, {{{366.66f, 640}, {366.66f, 470}}}, true, true},
        {"no AC, in flight", {}, false, false, {}, {}, true, false},
        {"AC1-2 only",
         {false, true, false, false},
         false,
         true,
         {{{366.66f, 640}, {366.66f, 470}}},
         {{{100, 640}, {100, 120}}},
         false,
         false},
        {"AC1-1 only",
         {true, false, false, false},
         false,
         true,
         {{{100, 640}, {100, 120}}, {{100, 120}, {366.66f, 120}}, {{366.66f, 110}, {366.66f, 470}}},
         {},
         false,
         false},
        {"AC2-3 only",
         {false, false, true, false},
         false,
         true,
         {{{633.33f, 640}, {633.33f, 470}},
          {{633.33f, 470}, {633.33f, 120}},
          {{633.33f, 120}, {100, 120}},
          {{100, 120}, {100, 470}}},
         {},
         false,
         false},
        {"APU generator only", {}, true, true, {{{900, 640}, {900, 120}}}, {}, true, true},
    };
    for (const auto& c : cases) {
        Inputs().acBusPowered = c.bus;
        Inputs().apuAvailable = c.apu;
        Inputs().apuGeneratorOn = c.apu;
        Token(60, c.ground ? 1 : 0);
        DrawPage(15);
        for (const auto& [a, b] : c.drawn)
            EXPECT_EQ(LinePen(a, b), C(EcamDisplay::GREEN)) << c.name << ": " << a.X << "," << a.Y;
        for (const auto& [a, b] : c.absent)
            EXPECT_FALSE(HasLine(a, b)) << c.name << ": " << a.X << "," << a.Y;
        EXPECT_EQ(HasLine({263.33f, 365}, {263.33f, 420}), c.batteryArrows) << c.name;
        EXPECT_EQ(!At(Op::Polygon, 263.33f, 450.0f).empty(), c.batteryArrows) << c.name << ": pointing down";
        EXPECT_EQ(HasLine({469.995f, 230}, {469.995f, 180}), c.batBusArrows) << c.name;
        const struct {
            const wchar_t* name;
            float x;
        } sources[] = {{L"AC1-1", 100}, {L"AC1-2", 366.66f}, {L"AC2-3", 633.33f}, {L"AC2-4", 900}};
        for (std::size_t i = 0; i < 4; ++i) {
            // The colour follows the bus flag alone. In the APU case AC2-4 therefore stays amber,
            // although the line in its column at x 900 is green.
            const int colour = c.bus[i] ? EcamDisplay::FOREGROUND : EcamDisplay::ORANGE;
            EXPECT_EQ(TextAt(sources[i].name, sources[i].x, 810.0f)->brush, C(colour))
                << c.name << ": the APU generator leaves AC2-4's colour";
        }
        // Counts the transformer-rectifiers that have a supply. The APU adds one only if AC2-4 is
        // unpowered, since both supply the same column: AC1-1 alone gives 1 + 0 = 1, the APU alone
        // 0 + 1 = 1. The page-wide count of "28" also relies on no battery showing that voltage.
        const int fed = int(std::count(c.bus.begin(), c.bus.end(), true)) + (c.apu && !c.bus[3]);
        EXPECT_EQ(Texts(L"28").size(), std::size_t(fed)) << c.name;
        EXPECT_EQ(Texts(L"50").size(), std::size_t(fed)) << c.name;
    }
}

// The twelve zeros counted below are eight from the four unfed transformer-rectifiers, with two
// values each, and four from the batteries: three currents and battery 2's voltage.
TEST_F(ElecPages, BatteriesShowTheirVoltageAndNoCurrent) {
    // 27.6 must go up to 28 and the APU battery's 25.4 down to 25. Together they tell rounding to
    // the nearest volt from truncation and from rounding up.
    Inputs().batteryVoltage = {27.6f, 0.0f};
    Inputs().apuBatteryVoltage = 25.4f;
    DrawPage(15);
    EXPECT_NE(TextRecord(L"28"), nullptr) << "27.6 V rounds to whole volts";
    EXPECT_NE(TextRecord(L"25"), nullptr);
    // Battery 2 off, four transformer-rectifiers unfed: every other value line reads 0.
    EXPECT_EQ(Texts(L"0").size(), 12u);
    for (const wchar_t* bus :
         {L"  DC 1  ", L"    DC ESS    ", L"  DC 2  ", L"  DC APU  ", L"      DC BAT      "})
        EXPECT_NE(TextRecord(bus), nullptr);
}

} // namespace
