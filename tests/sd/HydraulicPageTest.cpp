// The HYD page: each circuit's pressure symbol, value and pump box by its pressure and switch, the
// reservoir pointer against the green band, the engine numbers, the second green pump and the
// electric pump symbols.
#include "tests/sd/SdFixture.h"

namespace {

using HydraulicPage = SdTest;

TEST_F(HydraulicPage, PressureAndPumpSwitchSetTheCircuitsColours) {
    // The blue circuit, x 380: pressure symbol at y 80, pump box about (380, 430), value at y 200.
    const struct {
        double pressure;
        bool pumpSwitch;
        int low; // triangle pen, value brush and the line up to the value
        int box; // pump box pen
        const char* inside;
    } cases[] = {
        {1440.0, true, EcamDisplay::ORANGE, EcamDisplay::GREEN, "bar"},
        {1450.0, true, EcamDisplay::FOREGROUND, EcamDisplay::GREEN, "bar"},
        {490.0, true, EcamDisplay::ORANGE, EcamDisplay::ORANGE, "LO"},
        {500.0, true, EcamDisplay::ORANGE, EcamDisplay::GREEN, "bar"},
        {500.0, false, EcamDisplay::ORANGE, EcamDisplay::ORANGE, "dash"},
        {3000.0, false, EcamDisplay::FOREGROUND, EcamDisplay::ORANGE, "dash"},
    };
    for (const auto& c : cases) {
        Inputs().circuitPressure = {3000.0, c.pressure, 3000.0};
        Inputs().enginePump[1] = c.pumpSwitch;
        DrawPage(5);
        const std::string what = std::to_string(c.pressure) + (c.pumpSwitch ? " on" : " off");
        const auto triangle = At(Op::Polygon, 380.0f, 50.0f);
        ASSERT_EQ(triangle.size(), 1u) << what;
        EXPECT_EQ(triangle[0]->pen,
                  C(c.low == EcamDisplay::FOREGROUND ? EcamDisplay::FOREGROUND : EcamDisplay::ORANGE))
            << what;
        const std::wstring value = std::to_wstring(static_cast<long long>(c.pressure));
        const auto values = Texts(value);
        ASSERT_FALSE(values.empty()) << what;
        const int state = c.low == EcamDisplay::FOREGROUND ? EcamDisplay::GREEN : EcamDisplay::ORANGE;
        EXPECT_EQ(values[0]->brush, C(state)) << what;
        EXPECT_EQ(LinePen({380, 405}, {380, 200 + 0.25f * Sd().GetMainLineHeight()}), C(state)) << what;
        const auto box = At(Op::Rectangle, 352.5f, 405.0f);
        ASSERT_EQ(box.size(), 1u) << what;
        EXPECT_EQ(box[0]->pen, C(c.box)) << what;
        EXPECT_EQ(TextRecord(L"LO") != nullptr, std::string(c.inside) == "LO") << what;
        EXPECT_EQ(HasLine({380, 405}, {380, 455}), std::string(c.inside) == "bar") << what;
        EXPECT_EQ(HasLine({362.5f, 430}, {397.5f, 430}), std::string(c.inside) == "dash") << what;
    }
}

TEST_F(HydraulicPage, ReservoirPointerIsGreenDownToTheGreenBand) {
    // The green reservoir holds 14.5 with a green band of 2.5: green from 12.0 up.
    for (const auto& [quantity, colour] :
         {std::pair{12.1, EcamDisplay::GREEN}, std::pair{11.9, EcamDisplay::ORANGE},
          std::pair{14.5, EcamDisplay::GREEN}, std::pair{0.0, EcamDisplay::ORANGE}}) {
        Inputs().reservoirQuantity[0] = quantity;
        DrawPage(5);
        EXPECT_EQ(LinePen({140, 830}, {125, 830}), C(colour)) << quantity;
        const float yq = float(830.0 - 200.0 / 14.5 * quantity);
        EXPECT_EQ(LinePen({125, yq + 15}, {140, yq}), C(colour))
            << "the pointer's tip at the quantity, " << quantity;
    }
}

TEST_F(HydraulicPage, EngineNumbersSecondGreenPumpAndElectricPumps) {
    Engine(0, 80, 19.9, 500, 5000);
    Engine(1, 80, 20.0, 500, 5000);
    Inputs().enginePump[3] = false;
    Inputs().circuitPressure = {0.0, 0.0, 0.0};
    Inputs().elecPump = {false, false, true};
    DrawPage(5);
    EXPECT_EQ(TextAt(L"1", 180.0f, 500.0f)->brush, C(EcamDisplay::ORANGE)) << "N2 below 20";
    EXPECT_EQ(TextAt(L"2", 420.0f, 500.0f)->brush, C(EcamDisplay::FOREGROUND));
    // Engine 4's pump shows its switch only: no "LO" although no circuit of its own has pressure.
    const auto box = At(Op::Rectangle, 832.5f, 405.0f);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->pen, C(EcamDisplay::ORANGE));
    EXPECT_TRUE(HasLine({842.5f, 430}, {877.5f, 430}));
    EXPECT_EQ(Texts(L"LO").size(), 3u) << "only the three circuits' own pumps";
    // The electric pumps: outlined white unless on; the yellow one filled with its line to x 620.
    EXPECT_EQ(Texts(L"ELEC").size(), 3u);
    for (float x : {200.0f, 440.0f}) {
        const auto outline = At(Op::Polygon, x - 30.0f, 300.0f);
        ASSERT_EQ(outline.size(), 1u) << x;
        EXPECT_EQ(outline[0]->pen, C(EcamDisplay::FOREGROUND));
        EXPECT_FALSE(HasLine({x - 15, 300}, {x - 60, 300}));
    }
    const auto filled = At(Op::FillPolygon, 650.0f, 300.0f);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0]->brush, C(EcamDisplay::GREEN));
    EXPECT_EQ(LinePen({665, 300}, {620, 300}), C(EcamDisplay::GREEN));
}

} // namespace
