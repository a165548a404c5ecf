// The primary flight display gauge's lower strip and bottom line: the memo list, the slat and flap
// picture, the maximum speed and the bottom line's texts, read back from the drawing calls.
#include "systems/EcamMessage.h"
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

// The authored layout's geometry in a display of the same size: the heading tape ends at y 940, so
// the strip starts 14 under it at 954; the annunciator font of 36 gives the bottom line's two rows.
const std::string kStrip = "SizeX = 1000\nSizeY = 1400\nHSIShape = TAPE\nHSITapeBox = 210,850,650,940\n"
                           "FMAFontSize = 36\nFMA = FALSE\nSpeedTape = FALSE\nAltitudeTape = FALSE\n"
                           "AltitudeWindow = FALSE\nVSDisplay = FALSE\nILSDisplay = NEVER\nRadioAltitudeLimit = -1\n"
                           "APArmColor = CYAN\nAPEngageColor = MAGENTA\nVSIndicatorColor = GREEN\n"
                           "VSHighIndicatorColor = AMBER\nSpeedTapeMaxSpeedColor = RED\nAltitudeWindowFontColor = 0,220,0\n";
// Both repeat numbers from kStrip: 940 + 14, and the FMAFontSize that also serves as the line
// height. They do not follow the layout by themselves.
constexpr float kTop = 954, kLine = 36;

PointF Add(PointF a, PointF b) { return PointF{a.X + b.X, a.Y + b.Y}; }

// A test calls Make, changes the inputs through In, calls Draw, and reads the result back with
// Text or Polygons. Slot gives the colours to compare with.
class LowerStrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment must be installed before gEnv is written to below.
        InstallFakeEnvironment();
        gEnv.visibleWindows.insert(WINDOW_MAIN);
        gEnv.time = 100.0;
    }
    void TearDown() override {
        plat::ini::RemoveMemoryFile(kPfdFile);
        RemoveFakeEnvironment();
    }
    // The extra keys come first, so that they stand over the layout's.
    void Make(const std::string& extra = "") {
        // The section line stands before the extra keys so that they belong to PFD as well. An
        // extra FMAFontSize = 4 thus wins over the 36 of the layout.
        plat::ini::SetMemoryFile(kPfdFile, "[PFD]\n" + extra + kStrip);
        display = std::make_unique<ScriptedPfdGauge>();
        PfdSystemInputs& in = display->inputs;
        in.userExperience = 0;
        in.warningDisplayPresent = true;
        // Indexed by flap handle detent. The slats share an angle between detents 1 and 2 and
        // between 3 and 4, which leaves three extended slat points, 18, 22 and 27, against four
        // for the flaps, 10, 15, 20 and 35.
        const double flaps[6] = {0, 0, 10, 15, 20, 35}, slats[6] = {0, 18, 18, 22, 22, 27};
        for (int i = 0; i < 6; ++i)
            in.flapPositions[i] = flaps[i], in.slatPositions[i] = slats[i];
        display->LoadConfig(kPfdFile);
        display->OnOpen(&copy.header);
        display->ProcessEvents();
        Draw();
        // Attached after the opening frame, so a test has to call Draw before there is anything to
        // read.
        display->CurrentGraphics()->AttachRecorder(&recorder);
    }
    void Draw() {
        // Cleared first, so the record holds a single frame and a missing text is not found in an
        // older one.
        recorder.Clear();
        display->Redraw(&copy.header);
    }
    PfdSystemInputs& In() { return display->inputs; }
    plat::gfx::Color Slot(int slot) { return display->ColorSlot(slot).current; }
    // Finds the first string with exactly this text wherever it stands. It returns null when the
    // text was not drawn, so callers assert before they look at its place or colour.
    const DrawRecord* Text(const std::wstring& text) const {
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            if (r->text == text)
                return r;
        return nullptr;
    }
    // The outlines of that colour and size drawn in the strip.
    std::vector<const DrawRecord*> Polygons(plat::gfx::Color pen, std::size_t points) const {
        // The colour and the number of corners tell the shapes apart: three for the slat and flap
        // symbols, four for the wing root. Requiring the first point below the separator keeps out
        // shapes from the display above.
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Polygon))
            if (r->pen == pen && r->points.size() == points && r->points[0].Y > kTop)
                out.push_back(r);
        return out;
    }
    // The flap picture's origin: the middle panel's centre and a third of the strip's height down.
    PointF Figure(PointF offset) const {
        // The strip is 1400 - 72 - 954 = 374 high. The picture's reference point (787, 465) lands
        // on the panel's centre at x 500 and a third down, so the origin is about (-287, 613.67),
        // and the slat point (709, 484) is drawn at about (422, 1097.67).
        const float height = 1400 - 2 * kLine - kTop;
        return Add(PointF{500 - 787, kTop + height / 3 - 465}, offset);
    }

    PlacedCopy copy{1000, 1400};
    // Declared before display and therefore destroyed after it, so the recorder outlives the
    // graphics it is attached to.
    plat::gfx::Recorder recorder;
    std::unique_ptr<ScriptedPfdGauge> display;
};

TEST_F(LowerStrip, SeparatorAndPanelsUnderTheHeadingTape) {
    Make();
    Draw();
    EXPECT_FLOAT_EQ(display->GetSeparatorY(), kTop);
    const float height = 1400 - 2 * kLine - kTop;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(display->Panel(i), (plat::gfx::RectF{i * 1000.0f / 3, kTop, 1000.0f / 3, height}));
    bool separator = false;
    int dividers = 0;
    // A tolerance, because the coordinates are computed in floating point.
    auto near = [](PointF a, PointF b) { return std::fabs(a.X - b.X) < 0.01f && std::fabs(a.Y - b.Y) < 0.01f; };
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
        const auto& p = r->points;
        separator = separator || (near(p[0], {0, kTop}) && near(p[1], {1000, kTop}));
        // A divider is a vertical line inset by 14 at both ends, from 968 to 1314. Its x is not
        // checked, just that there are three.
        dividers += std::fabs(p[0].X - p[1].X) < 0.01f && std::fabs(p[0].Y - (kTop + 14)) < 0.01f &&
                    std::fabs(p[1].Y - (kTop + height - 14)) < 0.01f;
    }
    EXPECT_TRUE(separator);
    EXPECT_EQ(dividers, 3);
}

// Memos down the left panel, a line each, coloured by level; no more than 50, fewer when the panel
// fills first; nothing without the engine/warning display.
TEST_F(LowerStrip, MemoListByLevelUntilThePanelIsFull) {
    Make();
    std::vector<EcamMessage> memos;
    // The vector is filled completely before any address is taken. Adding a memo later could move
    // the elements and leave the inputs with dangling pointers.
    for (int i = 0; i < 60; ++i)
        memos.emplace_back(L"MEMO " + std::to_wstring(i), i % 4);
    In().memoCount = 4;
    for (int i = 0; i < 4; ++i)
        In().memos[i] = &memos[std::size_t(i)];
    Draw();
    // Colour slots for levels 0 to 3, in that order.
    const int colours[4] = {3, 20, 43, 34};
    for (int i = 0; i < 4; ++i) {
        const DrawRecord* r = Text(L"MEMO " + std::to_wstring(i));
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->points[0], (PointF{0, kTop + i * kLine}));
        EXPECT_EQ(r->brush, Slot(colours[i])) << "level " << i;
    }
    // Counts the strings beginning with the prefix; rfind with position 0 looks at the start of
    // the text and nowhere else.
    auto drawn = [&] {
        int n = 0;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            n += r->text.rfind(L"MEMO ", 0) == 0;
        return n;
    };
    In().memoCount = 50;
    for (int i = 0; i < 50; ++i)
        In().memos[i] = &memos[std::size_t(i)];
    Draw();
    // The tenth line ends at 954 + 360 = 1314, above the foot at 1328; an eleventh would end at
    // 1350.
    EXPECT_EQ(drawn(), 10) << "lines start while they end above the strip's foot: 10 of 36 in 374";
    // The count is still 50, so the empty panel is due to this input alone.
    In().warningDisplayPresent = false;
    Draw();
    EXPECT_EQ(drawn(), 0);

    // Builds a new display, so its inputs have to be filled again. With a font of 4 the strip is
    // 1400 - 8 - 954 = 438 high and has room for 109 lines, so the limit of 50 is what stops the
    // list.
    Make("FMAFontSize = 4\n");
    In().memoCount = 50;
    for (int i = 0; i < 50; ++i)
        In().memos[i] = &memos[std::size_t(i)];
    Draw();
    EXPECT_EQ(drawn(), 50) << "a hundred lines would fit";
}

struct MaxSpeedCase {
    double trailingEdge;
    bool gearRetracted;
    int maxSpeed;
    std::optional<std::wstring> text;
};

class MaxSpeed : public LowerStrip, public ::testing::WithParamInterface<MaxSpeedCase> {};

// The flap limit while a flap is out, the operating limit clean with the gear up, the gear limit
// of 200 kt otherwise; nothing without a maximum speed.
TEST_P(MaxSpeed, LabelByConfiguration) {
    const MaxSpeedCase& c = GetParam();
    Make();
    In().trailingEdgeFlaps = c.trailingEdge;
    In().gearRetracted = c.gearRetracted;
    In().maxSpeed = c.maxSpeed;
    Draw();
    // The upper left corner of the right-hand panel, where the heading goes; the value follows one
    // line lower, at y 990.
    const PointF corner{2000.0f / 3, kTop};
    if (!c.text) {
        EXPECT_EQ(Text(L"MAX SPD"), nullptr);
        return;
    }
    ASSERT_NE(Text(L"MAX SPD"), nullptr);
    EXPECT_EQ(Text(L"MAX SPD")->points[0], corner);
    const DrawRecord* line = Text(*c.text);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points[0], Add(corner, PointF{0, kLine}));
    EXPECT_EQ(line->brush, Slot(2));
}

// The first row gives 200 although maxSpeed is 250, so the gear limit is fixed and not taken from
// the input. With the flaps at 10 the gear makes no difference, because the flaps are judged
// first. A maximum of -1 means there is none.
INSTANTIATE_TEST_SUITE_P(Configurations, MaxSpeed,
                         ::testing::Values(MaxSpeedCase{0, false, 250, L"VLE = 200 KTS"},
                                           MaxSpeedCase{10, false, 180, L"VFE = 180 KTS"},
                                           MaxSpeedCase{10, true, 215, L"VFE = 215 KTS"},
                                           MaxSpeedCase{0, true, 340, L"VMO = 340 KTS"},
                                           MaxSpeedCase{0, false, -1, std::nullopt}));

// Several texts can be expected or ruled out in one case. The colour is checked for the first text
// alone, so the one whose colour matters has to lead the list.
struct BottomCase {
    const char* what;
    std::function<void(PfdSystemInputs&, ScriptedPfdGauge&)> set;
    std::vector<std::pair<std::wstring, std::optional<PointF>>> texts; // none: not drawn
    int slot = -1; // of the first text
};

class BottomLine : public LowerStrip, public ::testing::WithParamInterface<BottomCase> {};

// The two text rows start at 1328 and 1364. The first is also the foot of the strip above.
constexpr float kRow1 = 1400 - 72, kRow2 = 1400 - 36, kThird = 1000.0f / 3;

TEST_P(BottomLine, TextsPlacesAndColours) {
    const BottomCase& c = GetParam();
    Make();
    // The gauge is passed as well as the inputs because the metric case takes its altitude from
    // the gauge's data.
    c.set(In(), *display);
    Draw();
    for (const auto& [text, at] : c.texts) {
        const DrawRecord* r = Text(text);
        if (!at) {
            // The text is narrowed character by character for the message, which is enough for the
            // plain ASCII used here.
            EXPECT_EQ(r, nullptr) << c.what << ": " << std::string(text.begin(), text.end());
            continue;
        }
        ASSERT_NE(r, nullptr) << c.what << ": " << std::string(text.begin(), text.end());
        // The places are built from thirds of the width, which a float cannot hold exactly.
        EXPECT_NEAR(r->points[0].X, at->X, 0.01f) << c.what;
        EXPECT_NEAR(r->points[0].Y, at->Y, 0.01f) << c.what;
    }
    if (c.slot >= 0) {
        // A case that gives a slot must also give its first text a place; otherwise Text may
        // return null here.
        EXPECT_EQ(Text(c.texts[0].first)->brush, Slot(c.slot)) << c.what;
    }
}

// Weights are cut, 64237 to 64230 in kilograms and 141620.7 to 141620 in pounds. The load factor
// shows above 1.3 and not at it, so 1.31 appears, written as 1.3. The metric altitude is 10000 *
// 0.3048 = 3048. The load factor and the metric altitude share the middle of the upper row, so one
// displaces the other.
INSTANTIATE_TEST_SUITE_P(
    Texts, BottomLine,
    ::testing::Values(
        BottomCase{"kilograms to the ten below", [](PfdSystemInputs& in, auto&) { in.grossWeight = 64237, in.unitSystem = 1; },
                   {{L"64230", PointF{1000 - 0.2f * kThird, kRow1}}, {L"KG", PointF{1000, kRow1}}}, 34},
        BottomCase{"pounds whole", [](PfdSystemInputs& in, auto&) { in.grossWeight = 141620.7, in.unitSystem = 0; },
                   {{L"141620", PointF{1000 - 0.2f * kThird, kRow1}}, {L"LB", PointF{1000, kRow1}}}},
        BottomCase{"no weight", [](PfdSystemInputs& in, auto&) { in.grossWeight = 0; },
                   {{L"XX", PointF{1000 - 0.2f * kThird - 50, kRow1}}, {L"GW", PointF{2 * kThird, kRow1}}}, 43},
        BottomCase{"1.3 g is no load factor", [](PfdSystemInputs& in, auto&) { in.loadFactor = 1.3; },
                   {{L"G LOAD", std::nullopt}, {L"1.3", std::nullopt}}},
        BottomCase{"1.31 g", [](PfdSystemInputs& in, auto&) { in.loadFactor = 1.31; },
                   {{L"1.3", PointF{1.875f * kThird, kRow1}}, {L"G LOAD", PointF{1.125f * kThird, kRow1}}}, 43},
        BottomCase{"metric altitude",
                   [](PfdSystemInputs& in, ScriptedPfdGauge& d) { in.metricAltitude = true, d.data.altitude = 10000; },
                   {{L"3048", PointF{2 * kThird - kThird / 7, kRow1}}, {L"ALT SEL", PointF{kThird, kRow1}},
                    {L"M", PointF{2 * kThird, kRow1}}}, 34},
        BottomCase{"the load factor before the metric altitude",
                   [](PfdSystemInputs& in, auto&) { in.metricAltitude = true, in.loadFactor = 1.5; },
                   {{L"G LOAD", PointF{1.125f * kThird, kRow1}}, {L"ALT SEL", std::nullopt}}},
        BottomCase{"temperatures with their sign",
                   [](PfdSystemInputs& in, auto&) { in.totalAirTemperature = 15, in.staticAirTemperature = -5; },
                   {{L"+15", PointF{0.8f * kThird, kRow1}}, {L"-5", PointF{0.8f * kThird, kRow2}},
                    {L"TAT", PointF{0, kRow1}}, {L"SAT", PointF{0, kRow2}}}, 34},
        BottomCase{"the time", [](PfdSystemInputs& in, auto&) { in.utcHour = 7, in.utcMinute = 5; },
                   {{L"07", PointF{1.25f * kThird, kRow2}}, {L"05", PointF{1.75f * kThird, kRow2}},
                    {L"H", PointF{500, kRow2}}}, 34}));

// The slat and flap picture: where the symbols stand, which texts and dots show, and in which colour.
class FlapPicture : public LowerStrip {
protected:
    // Sets the handle and the actual angles separately. Whether the surfaces are moving is not
    // passed in; it follows from the angles differing from the detent's.
    void Set(int detent, double slats, double flaps) {
        In().flapHandleDetent = detent;
        In().leadingEdgeFlaps = slats;
        In().trailingEdgeFlaps = flaps;
        In().anySurfaceExtended = slats > 0 || flaps > 0;
        Draw();
    }
    // The current symbols' first vertices: the slat's, then the flap's.
    std::vector<PointF> Symbols() {
        // The order is that of drawing, slat before flap, and the tests index by it. Targets have
        // the same three corners but use slot 2, so they are not mixed in.
        std::vector<PointF> out;
        for (const DrawRecord* r : Polygons(Slot(42), 3))
            out.push_back(r->points[0]);
        return out;
    }
    static PointF Between(PointF a, PointF b, float f) { return PointF{a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f}; }
    void ExpectNear(PointF got, PointF want, const char* what) {
        EXPECT_NEAR(got.X, want.X, 0.01f) << what;
        EXPECT_NEAR(got.Y, want.Y, 0.01f) << what;
    }
};

TEST_F(FlapPicture, RetractedShowsOnlyTheSymbolsAndTheWingRoot) {
    Make();
    Set(0, 0, 0);
    // Looks at the whole frame, so no other part of this layout may fill an ellipse.
    EXPECT_TRUE(recorder.Of(DrawRecord::Op::FillEllipse).empty()) << "no detent dots";
    EXPECT_EQ(Text(L"FLAP"), nullptr);
    EXPECT_EQ(Text(L"0"), nullptr);
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    ExpectNear(symbols[0], Figure({709, 484}), "slats at S0");
    ExpectNear(symbols[1], Figure({835, 484}), "flaps at F0");
    const auto roots = Polygons(Slot(0), 4);
    ASSERT_EQ(roots.size(), 1u);
    ExpectNear(roots[0]->points[0], Figure({741, 465}), "wing root");
    EXPECT_TRUE(Polygons(Slot(2), 3).empty()) << "no targets while nothing moves";
}

TEST_F(FlapPicture, MovingToOnePlusFShowsTargetsAndArmedTexts) {
    Make();
    // Detent 2 asks for slats 18 and flaps 10, so with 10 and 4 both are still on their way and
    // both targets show.
    Set(2, 10, 4);
    ASSERT_NE(Text(L"FLAP"), nullptr);
    EXPECT_EQ(Text(L"FLAP")->brush, Slot(2));
    ASSERT_NE(Text(L"1+F"), nullptr);
    EXPECT_EQ(Text(L"1+F")->brush, Slot(2));
    // Each extended point has a dot, three for the slats and four for the flaps; the retracted
    // points S0 and F0 have none.
    EXPECT_EQ(recorder.Of(DrawRecord::Op::FillEllipse).size(), 7u) << "S1..S3 and F1..F4";
    const auto targets = Polygons(Slot(2), 3);
    ASSERT_EQ(targets.size(), 2u);
    ExpectNear(targets[0]->points[0], Figure({656, 491}), "slat target at S1");
    ExpectNear(targets[1]->points[0], Figure({882, 488}), "flap target at F1");
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    // The symbol moves in proportion to the angle between two points: 10 of 18 degrees puts its x
    // at about 709 - 53 * 0.556 = 679.6. The flap symbol at 4 of 10 stands at 835 + 47 * 0.4 =
    // 853.8.
    ExpectNear(symbols[0], Between(Figure({709, 484}), Figure({656, 491}), 10.0f / 18), "slats 10 of 18");
    ExpectNear(symbols[1], Between(Figure({835, 484}), Figure({882, 488}), 0.4f), "flaps 4 of 10");
}

TEST_F(FlapPicture, SettledFullShowsTheConfigurationInTheValueColour) {
    Make();
    // Exactly the angles of detent 5, so nothing is moving and the texts leave the slot 2 they
    // have in transit.
    Set(5, 27, 35);
    ASSERT_NE(Text(L"FULL"), nullptr);
    EXPECT_EQ(Text(L"FULL")->brush, Slot(34));
    EXPECT_EQ(Text(L"FLAP")->brush, Slot(0));
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    ExpectNear(symbols[0], Figure({633, 557}), "slats at S3");
    ExpectNear(symbols[1], Figure({941, 600}), "flaps at F4");
}

// Past the last detent's angle the symbol stays on its last point rather than leaving the track.
TEST_F(FlapPicture, BeyondTheLastDetentStaysOnTheLastPoint) {
    Make();
    // Three degrees past the slats' 27 and five past the flaps' 35; the expected points are the
    // same as at the exact angles.
    Set(5, 30, 40);
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    ExpectNear(symbols[0], Figure({633, 557}), "slats at S3");
    ExpectNear(symbols[1], Figure({941, 600}), "flaps at F4");
}

TEST_F(FlapPicture, NothingWithoutTheEngineWarningDisplay) {
    Make();
    In().warningDisplayPresent = false;
    // Slats and flaps are out at their detent's angles, a state that would otherwise draw the
    // symbols and the FLAP text.
    Set(2, 18, 10);
    EXPECT_TRUE(Symbols().empty());
    EXPECT_EQ(Text(L"FLAP"), nullptr);
}

} // namespace
