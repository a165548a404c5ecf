// The heading tape, the disc's heading line and needles, and the primary flight display's heading
// symbols, read back from the drawing calls.
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

// A 500 x 500 display with only the heading: the tape 300 wide from x 100 at y 400..460, 50 degrees
// across (6 units per degree), its centre at x 250.
const std::string kLayout = "[PFD]\nSizeX = 500\nSizeY = 500\nAttitudeBox = 100,100,400,350\n"
                          "AttitudeBankIndexRadius = 150\nAttitudeDigitLocation = NONE\n"
                          "SpeedTape = FALSE\nAltitudeTape = FALSE\nAltitudeWindow = FALSE\nVSDisplay = FALSE\n"
                          "FMA = FALSE\nILSDisplay = NEVER\nRadioAltitudeLimit = -1\n"
                          "HSIFontSize = 30\nHSISmallFontSize = 15\n"
                          "HSIBigTickSize = 20\nHSISmallTickSize = 10\nAPIndexSize = 12\n"
                          "APArmColor = CYAN\nAPEngageColor = MAGENTA\nHSIIndexColor = YELLOW\n"
                          "VSIndicatorColor = GREEN\nFlightDirectorForegroundColor = 0,200,0\n";
const std::string kTape = "HSIShape = TAPE\nHSITapeBox = 100,400,400,460\n";
// The disc around the display's middle, 100 units in radius.
const std::string kDisc = "HSIShape = DISC\nHSICenter = 250,250\nHSIRadius = 100\n";

constexpr float kCentreX = 250, kTapeTop = 400, kPerDegree = 6;

template <typename Display> class HeadingFixture : public DisplayFixture<Display> {
protected:
    void MakeHeading(const std::string& extra = "", const std::string& shape = kTape) {
        plat::ini::SetMemoryFile(kPfdFile, kLayout + shape + extra);
        this->display = std::make_unique<Display>();
        this->display->inputs.userExperience = 0;
        this->display->LoadConfig(kPfdFile);
        this->display->OnOpen(&this->copy.header);
        this->display->ProcessEvents();
        this->Draw();
        this->display->CurrentGraphics()->AttachRecorder(&this->recorder);
    }
    plat::gfx::Color Slot(int slot) { return this->display->ColorSlot(slot).current; }
    // The tape's labels, which hang under the ticks: text -> (x, font size).
    std::map<std::wstring, std::pair<float, float>> TapeLabels() const {
        std::map<std::wstring, std::pair<float, float>> out;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::String))
            if (std::fabs(r->points[0].Y - (kTapeTop + 20)) < 0.01f)
                out[r->text] = {r->points[0].X, r->fontSize};
        return out;
    }
    // The apexes of the triangles outlined in that colour.
    std::vector<PointF> Triangles(plat::gfx::Color pen) const {
        std::vector<PointF> out;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::Polygon))
            if (r->points.size() == 3 && r->pen == pen)
                out.push_back(r->points[0]);
        return out;
    }
    std::vector<const DrawRecord*> Lines(plat::gfx::Color pen) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::Line))
            if (r->pen == pen)
                out.push_back(r);
        return out;
    }
};

struct LabelCase {
    double heading;
    std::vector<std::tuple<std::wstring, float, bool>> labels; // text, degrees right of the centre, big font
};

class TapeLabelTable : public HeadingFixture<ScriptedFid>, public ::testing::WithParamInterface<LabelCase> {};

// Every ten degrees a label under its tick: N, E, S, W at the cardinal points, the heading in tens
// elsewhere, the multiples of 30 in the big font; across north the labels run on.
TEST_P(TapeLabelTable, LabelsAndFontsAroundTheHeading) {
    const LabelCase& c = GetParam();
    MakeHeading();
    display->data.heading = c.heading;
    Draw();
    const auto labels = TapeLabels();
    ASSERT_EQ(labels.size(), c.labels.size());
    for (const auto& [text, degrees, big] : c.labels) {
        ASSERT_TRUE(labels.count(text)) << std::string(text.begin(), text.end());
        EXPECT_NEAR(labels.at(text).first, kCentreX + degrees * kPerDegree, 0.01f);
        EXPECT_FLOAT_EQ(labels.at(text).second, big ? 30.0f : 15.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headings, TapeLabelTable,
    ::testing::Values(
        LabelCase{0, {{L"33", -30, true}, {L"34", -20, false}, {L"35", -10, false}, {L"N", 0, true},
                      {L"1", 10, false}, {L"2", 20, false}, {L"3", 30, true}}},
        LabelCase{358, {{L"33", -28, true}, {L"34", -18, false}, {L"35", -8, false}, {L"N", 2, true},
                        {L"1", 12, false}, {L"2", 22, false}}},
        LabelCase{47, {{L"2", -27, false}, {L"3", -17, true}, {L"4", -7, false}, {L"5", 3, false},
                       {L"6", 13, true}, {L"7", 23, false}}},
        // Past one turn the tape turns on: 722 reads as 2.
        LabelCase{722, {{L"33", -32, true}, {L"34", -22, false}, {L"35", -12, false}, {L"N", -2, true},
                        {L"1", 8, false}, {L"2", 18, false}, {L"3", 28, true}}},
        LabelCase{90, {{L"6", -30, true}, {L"7", -20, false}, {L"8", -10, false}, {L"E", 0, true},
                       {L"10", 10, false}, {L"11", 20, false}, {L"12", 30, true}}}));

using Tape = HeadingFixture<ScriptedFid>;

// Ticks every 5 degrees, the long ones on the tens, all hanging from the tape's top edge.
TEST_F(Tape, TicksEveryFiveDegreesLongOnTheTens) {
    MakeHeading();
    display->data.heading = 47;
    Draw();
    std::map<int, int> byLength;
    for (const DrawRecord* r : Lines(Slot(74)))
        if (std::fabs(r->points[0].Y - kTapeTop) < 0.01f && r->points[0].X == r->points[1].X) {
            const float degrees = 47 + (r->points[0].X - kCentreX) / kPerDegree;
            EXPECT_NEAR(std::fmod(degrees, 5.0f), 0.0f, 0.01f);
            const int length = int(std::round(r->points[1].Y - kTapeTop));
            EXPECT_EQ(length, std::fmod(degrees, 10.0f) < 0.01f ? 20 : 10) << degrees;
            ++byLength[length];
        }
    EXPECT_EQ(byLength[20], 6);
    EXPECT_EQ(byLength[10], 7);
}

struct TargetCase {
    double heading, target;
    bool engaged;
    float degrees; // where the target stands, right of the centre
};

class TapeTarget : public HeadingFixture<ScriptedFid>, public ::testing::WithParamInterface<TargetCase> {};

// The autopilot heading is brought next to the heading across north; engaged with heading hold it
// takes the engaged colour.
TEST_P(TapeTarget, TargetNextToTheHeading) {
    const TargetCase& c = GetParam();
    MakeHeading();
    display->data.heading = c.heading;
    display->data.apHeading = c.target;
    display->data.apEngaged = display->data.apHeadingHold = c.engaged;
    Draw();
    const auto apexes = Triangles(Slot(c.engaged ? 3 : 2));
    ASSERT_EQ(apexes.size(), 1u);
    EXPECT_NEAR(apexes[0].X, kCentreX + c.degrees * kPerDegree, 0.01f);
    EXPECT_FLOAT_EQ(apexes[0].Y, kTapeTop);
    EXPECT_TRUE(Triangles(Slot(c.engaged ? 2 : 3)).empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, TapeTarget,
                         ::testing::Values(TargetCase{358, 2, false, 4}, TargetCase{2, 358, false, -4},
                                           TargetCase{180, 200, true, 20}, TargetCase{10, 350, false, -20}));

using PfdHeading = HeadingFixture<ScriptedPfd>;

// Drift 5 puts the track diamond 5 degrees right, 20 below the top; the ILS course shows only with LS;
// the centre index stands on the heading.
TEST_F(PfdHeading, TrackDiamondIlsCourseAndCentreIndex) {
    MakeHeading();
    display->BindBlock();
    display->data.heading = 90;
    display->data.navCourse = 80;
    display->Inputs().driftAngle = 5;
    Draw();
    const DrawRecord* diamond = nullptr;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Polygon))
        if (r->points.size() == 4 && r->pen == Slot(42))
            diamond = r;
    ASSERT_NE(diamond, nullptr);
    EXPECT_NEAR(diamond->points[0].X, kCentreX + 5 * kPerDegree, 0.01f);
    EXPECT_NEAR(diamond->points[0].Y, kTapeTop + 20 - 20, 0.01f) << "a tall diamond, 40 high";
    EXPECT_TRUE(Lines(Slot(3)).empty()) << "no course without LS";
    const auto index = Lines(Slot(75));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_FLOAT_EQ(index[0]->points[0].X, kCentreX);
    EXPECT_FLOAT_EQ(index[0]->points[0].Y, kTapeTop - 30);
    EXPECT_FLOAT_EQ(index[0]->points[1].Y, kTapeTop + 20);

    display->block.LsShown = 1;
    Draw();
    const auto course = Lines(Slot(3));
    ASSERT_EQ(course.size(), 2u);
    const float x = kCentreX - 10 * kPerDegree, yc = kTapeTop + 0.75f * 60;
    EXPECT_FLOAT_EQ(course[0]->points[0].X, x - 20);
    EXPECT_FLOAT_EQ(course[0]->points[0].Y, yc);
    EXPECT_FLOAT_EQ(course[1]->points[0].X, x);
    EXPECT_FLOAT_EQ(course[1]->points[0].Y, yc - 55);
    EXPECT_FLOAT_EQ(course[1]->points[1].Y, yc + 55);
}

// With the attitude not valid the tape is an "HDG" flag: no labels, no index, no target; with the
// lateral mode managed the target goes.
TEST_F(PfdHeading, FlagWhileTheAttitudeIsNotValidAndNoTargetWhileManaged) {
    MakeHeading();
    display->data.heading = 90;
    display->data.apHeading = 100;
    Draw();
    EXPECT_EQ(Triangles(Slot(2)).size(), 1u);
    EXPECT_FALSE(TapeLabels().empty());

    display->Inputs().lateralManaged = true;
    Draw();
    EXPECT_TRUE(Triangles(Slot(2)).empty());

    display->Inputs().userExperience = 1;
    display->Inputs().irsAlignment = 0;
    Draw();
    ASSERT_FALSE(display->IsAttitudeValid());
    EXPECT_TRUE(TapeLabels().empty());
    EXPECT_TRUE(Lines(Slot(75)).empty());
    bool flag = false;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
        flag = flag || (r->text == L"HDG" && r->brush == Slot(20));
    EXPECT_TRUE(flag);
    EXPECT_EQ(Lines(Slot(2)).size(), 0u) << "no heading mark on the horizon either";
}

struct HorizonCase {
    double heading, selected;
    bool flightDirector;
    std::optional<float> line; // the selected heading's mark, degrees right of the nose
};

class HorizonScale : public HeadingFixture<ScriptedPfd>, public ::testing::WithParamInterface<HorizonCase> {};

// Seven marks every 10 degrees hang from the horizon at 5 units per degree (radius 150 / 30); without
// the flight director the selected heading stands up from it, across north too.
TEST_P(HorizonScale, MarksAndSelectedHeading) {
    const HorizonCase& c = GetParam();
    MakeHeading();
    display->data.heading = c.heading;
    display->data.apHeading = c.selected;
    display->data.flightDirectorOn = c.flightDirector;
    display->data.onGround = true;
    Draw();
    const float horizon = display->Geometry().center.Y, nose = display->Geometry().center.X;
    int marks = 0;
    for (const DrawRecord* r : Lines(Slot(6)))
        if (std::fabs(r->points[0].Y - horizon) < 0.01f && std::fabs(r->points[1].Y - horizon - 15) < 0.01f) {
            const float degrees = float(c.heading) + (r->points[0].X - nose) / 5;
            EXPECT_NEAR(std::fmod(degrees + 360, 10.0f), 0.0f, 0.01f);
            ++marks;
        }
    EXPECT_EQ(marks, 7);
    std::vector<float> selected;
    for (const DrawRecord* r : Lines(Slot(2)))
        if (std::fabs(r->points[1].Y - (horizon - 60)) < 0.01f)
            selected.push_back((r->points[0].X - nose) / 5);
    if (c.line) {
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_NEAR(selected[0], *c.line, 0.01f);
    } else {
        EXPECT_TRUE(selected.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, HorizonScale,
                         ::testing::Values(HorizonCase{95, 110, false, 15.0f}, HorizonCase{358, 2, false, 4.0f},
                                           HorizonCase{95, 110, true, std::nullopt}));

// In track mode the flight path vector stands off the nose by the drift, on the horizon's scale.
TEST_F(PfdHeading, FlightPathVectorOffsetByTheDrift) {
    MakeHeading();
    display->Inputs().trackMode = true;
    display->Inputs().driftAngle = 4;
    display->data.onGround = true;
    Draw();
    const DrawRecord* circle = nullptr;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Ellipse))
        if (r->pen == Slot(10))
            circle = r;
    ASSERT_NE(circle, nullptr);
    const float centre = (circle->points[0].X + circle->points[1].X) / 2;
    EXPECT_NEAR(centre, display->Geometry().center.X + 4 * 150.0f / 30, 0.01f);
}

// The disc's heading line: for the configured time after each change of the autopilot heading,
// for as long as the heading is held when the time is negative, never for 0 or style NONE.
struct LineCase {
    std::string keys;
    bool hold;
    std::vector<bool> shown; // at 0, 0.5 and 1.5 s after the change
};

class DiscHeadingLine : public HeadingFixture<ScriptedFid>, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DiscHeadingLine, ShownAfterEachChange) {
    const LineCase& c = GetParam();
    MakeHeading(c.keys, kDisc);
    display->data.apHeadingHold = display->data.apEngaged = c.hold;
    display->data.apHeading = 30;
    std::vector<bool> shown;
    const double change = gEnv.time;
    for (double after : {0.0, 0.5, 1.5}) {
        gEnv.time = change + after;
        Draw();
        bool line = false;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
            const auto& p = r->points;
            const float length = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y);
            line = line || (std::fabs(p[0].X - 250) < 0.01f && std::fabs(p[0].Y - 250) < 0.01f &&
                            std::fabs(length - 100) < 0.01f);
        }
        shown.push_back(line);
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DiscHeadingLine,
    ::testing::Values(LineCase{"HeadingLineStyle = FULL\nHeadingLineTime = 1\n", false, {true, true, false}},
                      LineCase{"HeadingLineStyle = DASHED\nHeadingLineTime = -1\n", true, {true, true, true}},
                      LineCase{"HeadingLineStyle = FULL\nHeadingLineTime = -1\n", false, {false, false, false}},
                      LineCase{"HeadingLineStyle = FULL\nHeadingLineTime = 0\n", true, {false, false, false}},
                      LineCase{"HeadingLineStyle = NONE\nHeadingLineTime = 1\n", false, {false, false, false}}));

struct NeedleCase {
    bool signal;
    std::string ident;
    bool drawn;
};

class DiscNeedles : public HeadingFixture<ScriptedFid>, public ::testing::WithParamInterface<NeedleCase> {};

// A bearing needle shows only while its receiver has a signal and a station ident.
TEST_P(DiscNeedles, VorNeedleNeedsSignalAndIdent) {
    const NeedleCase& c = GetParam();
    MakeHeading("VOR1NeedleColor = RED\nVOR1ArrowShape = THIN\n", kDisc);
    display->data.nav1Signal = c.signal;
    display->data.nav1Ident = c.ident;
    display->data.vor1Bearing = 45;
    Draw();
    EXPECT_EQ(!Lines(Slot(77)).empty(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Receivers, DiscNeedles,
                         ::testing::Values(NeedleCase{true, "ABC", true}, NeedleCase{true, "", false},
                                           NeedleCase{false, "ABC", false}));

} // namespace
