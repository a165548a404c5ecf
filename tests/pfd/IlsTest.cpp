// The ILS deviation scales, the marker-beacon texts and the radio height, read back from the drawing
// calls: the shared scale routines on a bare recorder, then the configurable and primary displays.
#include "display/DeviationScales.h"
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

PointF CentreOf(const DrawRecord& r) {
    float x = 0, y = 0;
    for (const PointF& p : r.points)
        x += p.X, y += p.Y;
    return PointF{x / float(r.points.size()), y / float(r.points.size())};
}

struct PointerCase {
    float deviation;
    float offset; // of the pointer from the centre, in steps: two per unit of deviation, not limited
};

class DeviationPointer : public ::testing::TestWithParam<PointerCase> {};

// Full deviation lies on the outer dot, down on the glide slope and right on the localizer; 1.5 is
// half a step beyond it.
TEST_P(DeviationPointer, PointerAtTwoStepsPerUnit) {
    const PointerCase& c = GetParam();
    plat::gfx::Graphics g(nullptr);
    plat::gfx::Recorder recorder;
    g.AttachRecorder(&recorder);
    plat::gfx::Pen scale(0xFFFFFFFF, 1), pointer(0xFFFF00FF, 1);
    const DeviationScaleStyle style{DEVIATION_CIRCLE, DEVIATION_DIAMOND, &scale, &pointer, 10};
    DrawVerticalDeviationScale(g, 40, PointF{100, 200}, style, c.deviation);
    DrawLateralDeviationScale(g, 30, PointF{300, 100}, style, c.deviation);
    std::vector<PointF> pointers;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Polygon))
        if (r->pen == 0xFFFF00FF)
            pointers.push_back(CentreOf(*r));
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_NEAR(pointers[0].X, 100, 0.01f);
    EXPECT_NEAR(pointers[0].Y, 200 + c.offset * 40, 0.01f);
    EXPECT_NEAR(pointers[1].X, 300 + c.offset * 30, 0.01f);
    EXPECT_NEAR(pointers[1].Y, 100, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Deviations, DeviationPointer,
                         ::testing::Values(PointerCase{0, 0}, PointerCase{0.5f, 1}, PointerCase{-0.5f, -1},
                                           PointerCase{1, 2}, PointerCase{-1, -2}, PointerCase{1.5f, 3},
                                           PointerCase{-2.5f, -5}));

struct ShapeCase {
    int scaleShape, pointerShape;
    DrawRecord::Op dot;          // how each of the four dots is drawn
    std::optional<DrawRecord::Op> pointer;
    float pointerWidth, pointerHeight; // of the vertical scale's pointer
};

class DeviationShapes : public ::testing::TestWithParam<ShapeCase> {};

// Four dots at one and two steps either side, a centre line across the scale, and the pointer by its
// shape; the long diamond stands along its scale.
TEST_P(DeviationShapes, DotsCentreLineAndPointer) {
    const ShapeCase& c = GetParam();
    plat::gfx::Graphics g(nullptr);
    plat::gfx::Recorder recorder;
    g.AttachRecorder(&recorder);
    plat::gfx::Pen scale(0xFFFFFFFF, 1), pointer(0xFFFF00FF, 1);
    DrawVerticalDeviationScale(g, 40, PointF{100, 200}, {c.scaleShape, c.pointerShape, &scale, &pointer, 10}, 0);
    std::vector<float> dots;
    const DrawRecord* line = nullptr;
    const DrawRecord* mark = nullptr;
    for (const DrawRecord& r : recorder.Records()) {
        if (r.pen == 0xFFFF00FF)
            mark = &r;
        else if (r.op == DrawRecord::Op::Line)
            line = &r;
        else if (r.op == c.dot)
            dots.push_back(CentreOf(r).Y - 200);
    }
    EXPECT_EQ(dots, (std::vector<float>{-80, -40, 40, 80}));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points[0], (PointF{90, 200}));
    EXPECT_EQ(line->points[1], (PointF{110, 200}));
    if (!c.pointer) {
        EXPECT_EQ(mark, nullptr);
        return;
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->op, *c.pointer);
    float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
    for (const PointF& p : mark->points)
        x1 = std::min(x1, p.X), x2 = std::max(x2, p.X), y1 = std::min(y1, p.Y), y2 = std::max(y2, p.Y);
    EXPECT_NEAR(x2 - x1, c.pointerWidth, 0.01f);
    EXPECT_NEAR(y2 - y1, c.pointerHeight, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DeviationShapes,
    ::testing::Values(ShapeCase{DEVIATION_CIRCLE, DEVIATION_DIAMOND, DrawRecord::Op::Ellipse, DrawRecord::Op::Polygon, 20, 20},
                      ShapeCase{DEVIATION_SQUARE, DEVIATION_SQUARE, DrawRecord::Op::Rectangle, DrawRecord::Op::Rectangle, 20, 20},
                      ShapeCase{DEVIATION_DIAMOND, DEVIATION_CIRCLE, DrawRecord::Op::Polygon, DrawRecord::Op::Ellipse, 20, 20},
                      ShapeCase{DEVIATION_CIRCLE, DEVIATION_LONG_DIAMOND, DrawRecord::Op::Ellipse, DrawRecord::Op::Polygon, 20, 40},
                      ShapeCase{DEVIATION_CIRCLE, 0, DrawRecord::Op::Ellipse, std::nullopt, 0, 0}));

// A 500 x 500 display with the glide slope at x 420 (y 100..400, a step of 60) and the localizer at
// y 440 (x 100..400, a step of 60); magenta pointers, markers at 250,60, radio height at 250,300.
const std::string kIls = "[PFD]\nSizeX = 500\nSizeY = 500\nAttitudeBox = 100,100,400,400\nAttitudeDigitLocation = NONE\n"
                         "SpeedTape = FALSE\nAltitudeTape = FALSE\nAltitudeWindow = FALSE\nVSDisplay = FALSE\n"
                         "FMA = FALSE\nHSIDisplay = FALSE\nILSVerticalBox = 400,100,440,400\n"
                         "ILSHorizontalBox = 100,420,400,460\nILSScaleSize = 10\nILSIndicatorColor = MAGENTA\n"
                         "ILSScaleColor = 0,200,200\n"
                         "OMIPosition = 250,60\nOMIOuterColor = CYAN\nOMIMiddleColor = AMBER\nOMIInnerColor = WHITE\n"
                         "OMIBackgroundColor = 0,0,91\nRadioAltitudePosition = 250,300\nRadioAltitudeFontColor = GREEN\n"
                         "RadioAltitudeBackgroundColor = 0,0,90\nUserMessage7Color = AMBER\nUserMessage7FontSize = 40\n"
                         "RadioAltitudeFontSize = 30\n";

template <typename Display> class IlsFixture : public DisplayFixture<Display> {
protected:
    void MakeIls(const std::string& extra = "") {
        plat::ini::SetMemoryFile(kPfdFile, kIls + extra);
        this->display = std::make_unique<Display>();
        this->display->inputs.userExperience = 0;
        this->display->LoadConfig(kPfdFile);
        this->display->OnOpen(&this->copy.header);
        this->display->ProcessEvents();
        this->Draw();
        this->display->CurrentGraphics()->AttachRecorder(&this->recorder);
    }
    plat::gfx::Color Slot(int slot) { return this->display->ColorSlot(slot).current; }
    // The pointers drawn: on the glide slope (x 420) and on the localizer (y 440).
    std::pair<int, int> Pointers() {
        int vertical = 0, lateral = 0;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::Polygon))
            if (r->pen == Slot(39)) {
                const PointF c = CentreOf(*r);
                vertical += std::fabs(c.X - 420) < 0.01f;
                lateral += std::fabs(c.Y - 440) < 0.01f;
            }
        return {vertical, lateral};
    }
    int ScaleLines() {
        int n = 0;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::Line))
            n += r->pen == Slot(38);
        return n;
    }
    std::vector<const DrawRecord*> Texts(const std::wstring& text) {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::String))
            if (r->text == text)
                out.push_back(r);
        return out;
    }
};

struct SignalCase {
    std::string display; // "ILSDisplay"
    bool localizer, glideSlope;
    int scales;          // centre lines drawn
    std::pair<int, int> pointers;
};

class FidIls : public IlsFixture<ScriptedFid>, public ::testing::WithParamInterface<SignalCase> {};

// ON_SIGNAL draws both scales only with both signals; ALWAYS draws them, pointers and all.
TEST_P(FidIls, ScalesByDisplayCondition) {
    const SignalCase& c = GetParam();
    MakeIls("ILSDisplay = " + c.display + "\n");
    display->data.localizerSignal = c.localizer;
    display->data.glideSlopeSignal = c.glideSlope;
    Draw();
    EXPECT_EQ(ScaleLines(), c.scales);
    EXPECT_EQ(Pointers(), c.pointers);
}

INSTANTIATE_TEST_SUITE_P(Conditions, FidIls,
                         ::testing::Values(SignalCase{"ON_SIGNAL", true, false, 0, {0, 0}},
                                           SignalCase{"ON_SIGNAL", true, true, 2, {1, 1}},
                                           SignalCase{"ALWAYS", false, false, 2, {1, 1}},
                                           SignalCase{"NEVER", true, true, 0, {0, 0}}));

class PfdIls : public IlsFixture<ScriptedPfd>, public ::testing::WithParamInterface<SignalCase> {};

// The primary display shows the scales while LS is pushed, each pointer only with its own signal.
TEST_P(PfdIls, ScalesWithLsPointersBySignal) {
    const SignalCase& c = GetParam();
    MakeIls();
    display->BindBlock();
    display->block.LsShown = c.display == "LS";
    display->data.localizerSignal = c.localizer;
    display->data.glideSlopeSignal = c.glideSlope;
    Draw();
    EXPECT_EQ(ScaleLines(), c.scales);
    EXPECT_EQ(Pointers(), c.pointers);
}

INSTANTIATE_TEST_SUITE_P(Signals, PfdIls,
                         ::testing::Values(SignalCase{"LS", true, false, 2, {0, 1}},
                                           SignalCase{"LS", false, true, 2, {1, 0}},
                                           SignalCase{"LS", true, true, 2, {1, 1}},
                                           SignalCase{"", true, true, 0, {0, 0}}));

struct MarkerCase {
    int beacon; // 1 outer, 2 middle, 3 inner, 0 none
    std::wstring base, primary;
    int slot;
};

class Markers : public IlsFixture<ScriptedFid>, public ::testing::WithParamInterface<MarkerCase> {};

// One text for the marker received, in its colour, on its background box; the primary display
// writes OM, MM and IM.
TEST_P(Markers, TextAndColourByMarker) {
    const MarkerCase& c = GetParam();
    MakeIls();
    auto set = [&](auto& data) {
        data.outerMarker = c.beacon == 1;
        data.middleMarker = c.beacon == 2;
        data.innerMarker = c.beacon == 3;
    };
    set(display->data);
    Draw();
    int boxes = 0;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::FillRectangle))
        boxes += r->brush == Slot(69);
    const auto texts = Texts(c.base);
    if (c.base.empty()) {
        EXPECT_EQ(boxes, 0);
    } else {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->brush, Slot(c.slot));
        EXPECT_EQ(texts[0]->points[0], (PointF{250, 60}));
        EXPECT_EQ(boxes, 1);
    }

    auto pfd = std::make_unique<ScriptedPfd>();
    pfd->inputs.userExperience = 0;
    pfd->LoadConfig(kPfdFile);
    pfd->OnOpen(&copy.header);
    pfd->ProcessEvents();
    set(pfd->data);
    pfd->Redraw(&copy.header);
    pfd->CurrentGraphics()->AttachRecorder(&recorder);
    recorder.Clear();
    pfd->Redraw(&copy.header);
    EXPECT_EQ(Texts(c.primary).size(), c.primary.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Beacons, Markers,
                         ::testing::Values(MarkerCase{1, L" O ", L" OM ", 70}, MarkerCase{2, L" M ", L" MM ", 71},
                                           MarkerCase{3, L" I ", L" IM ", 72}, MarkerCase{0, L"", L"", 0}));

struct RadioCase {
    int height;
    std::wstring text; // empty: nothing drawn
};

class FidRadioHeight : public IlsFixture<ScriptedFid>, public ::testing::WithParamInterface<RadioCase> {};

// Steps of 10 ft, of 50 from 1001; nothing above the limit (1500 by default).
TEST_P(FidRadioHeight, RoundedUnderTheLimit) {
    const RadioCase& c = GetParam();
    MakeIls();
    display->data.radioHeight = c.height;
    Draw();
    std::vector<std::wstring> texts;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
        if (r->points[0] == (PointF{250, 300}))
            texts.push_back(r->text);
    EXPECT_EQ(texts, c.text.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.text});
}

INSTANTIATE_TEST_SUITE_P(Heights, FidRadioHeight,
                         ::testing::Values(RadioCase{1020, L"1000"}, RadioCase{995, L"990"}, RadioCase{1001, L"1000"},
                                           RadioCase{1049, L"1000"}, RadioCase{1500, L"1500"}, RadioCase{1501, L""},
                                           RadioCase{7, L"0"}));

struct ReadoutCase {
    int height, decisionHeight;
    std::wstring text;
    bool low; // in user message 7's colour and font
};

class PfdRadioHeight : public IlsFixture<ScriptedPfd>, public ::testing::WithParamInterface<ReadoutCase> {};

// Steps of 10 ft above 50, of 5 down to 11, feet below; the minimums colour from the decision height
// plus 100 ft down, or from 400 ft without a decision height.
TEST_P(PfdRadioHeight, RoundingAndMinimumsColour) {
    const ReadoutCase& c = GetParam();
    MakeIls();
    display->data.radioHeight = c.height;
    display->Inputs().decisionHeight = c.decisionHeight;
    Draw();
    // Level wings: the readout stands where it is placed.
    std::vector<const DrawRecord*> texts;
    for (const DrawRecord* r : Texts(c.text))
        if (r->points[0] == (PointF{250, 300}))
            texts.push_back(r);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->brush, Slot(c.low ? 92 : 12));
    EXPECT_FLOAT_EQ(texts[0]->fontSize, c.low ? 40.0f : 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Heights, PfdRadioHeight,
                         ::testing::Values(ReadoutCase{47, 200, L"45", true}, ReadoutCase{10, 200, L"10", true},
                                           ReadoutCase{3, 200, L"3", true}, ReadoutCase{238, 200, L"230", true},
                                           ReadoutCase{300, 200, L"300", true}, ReadoutCase{301, 200, L"300", false},
                                           ReadoutCase{400, -1, L"400", true}, ReadoutCase{409, -1, L"400", false},
                                           ReadoutCase{100, 0, L"100", true}, ReadoutCase{1234, 200, L"1230", false}));

} // namespace
