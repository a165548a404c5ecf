/*
 * Checks the mode texts, numeric mode codes and change boxes that the display produces from
 * scripted system inputs. A test writes to the display's inputs and calls Draw, which empties the
 * recorder and redraws; the redraw takes up the inputs, and the helpers then search the recorded
 * strings, rectangles and lines. Inputs changed after a Draw therefore have no effect on the
 * records or codes until the next one. Time passes only through Frames, which the box timing
 * depends on.
 */
#include "tests/pfd/PfdFixture.h"

#include <cmath>

namespace {

using plat::gfx::DrawRecord;

// Five columns of 100 from x 0; lines at y 10, 40 and 70.
const std::string kFma = "[PFD]\nSizeX = 500\nSizeY = 500\nFMABox = 0,0,500,100\nFMAColumns = 5\nFMALines = 3\n"
                         "InfoAPPosition = 450,10\nInfoFDPosition = 450,40\nInfoATHRPosition = 450,70\n"
                         "SpeedTape = FALSE\nAltitudeTape = FALSE\nAltitudeWindow = FALSE\nVSDisplay = FALSE\n";

class Fma : public DisplayFixture<ScriptedPfd> {
protected:
    // Builds the display itself instead of calling Make, whose section switches the FMA off.
    void SetUp() override {
        DisplayFixture::SetUp();
        plat::ini::SetMemoryFile(kPfdFile, kFma);
        display = std::make_unique<ScriptedPfd>();
        display->LoadConfig(kPfdFile);
        display->OnOpen(&copy.header);
        display->ProcessEvents();
        Draw();
        // Attached after the first Draw, so that frame leaves no records; a test has to Draw again
        // before it looks for anything.
        display->CurrentGraphics()->AttachRecorder(&recorder);
        PfdSystemInputs& in = display->Inputs();
        in.autoflightPresent = in.thrustLeversPresent = true;
        in.allEnginesOff = false;
        in.allEnginesRunning = true;
    }
    // Needs an exact match and returns the first in drawing order, or null if the text was not
    // drawn. Use the result before the next Draw, which clears the recorder.
    const DrawRecord* Text(const std::wstring& text) const {
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            if (r->text == text)
                return r;
        return nullptr;
    }
    int Boxes() const {
        int n = 0;
        // Only rectangles whose first point lies in the FMA box's height, y 0 up to but not
        // including 100, are counted.
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Rectangle))
            n += r->points[0].Y >= 0 && r->points[0].Y < 100;
        return n;
    }
};

// Filled by position in the table below, so the field order matters: seven inputs, the expected
// texts, then four expected codes.
struct ModeSet {
    int athr, zone, thrust, vertical, verticalArmed, lateral, lateralArmed;
    std::vector<std::pair<std::wstring, plat::gfx::PointF>> texts; // text and its anchor
    int autoThrust, manual, verticalCode, lateralCode;
};

class FmaTable : public Fma, public ::testing::WithParamInterface<ModeSet> {};

TEST_P(FmaTable, TextsInTheirColumnsAndCodes) {
    const ModeSet& m = GetParam();
    PfdSystemInputs& in = display->Inputs();
    in.athrState = m.athr;
    in.highestLeverZone = m.zone;
    // All levers take the highest lever's zone, so the two inputs cannot contradict each other.
    for (int& z : in.leverZones)
        z = m.zone;
    in.thrustMode = m.thrust;
    in.verticalMode = m.vertical;
    in.verticalArmedMode = m.verticalArmed;
    in.lateralMode = m.lateral;
    in.lateralArmedMode = m.lateralArmed;
    Draw();
    // Only listed texts are checked; an additional text on the display does not fail the case.
    for (const auto& [text, at] : m.texts) {
        const DrawRecord* r = Text(text);
        ASSERT_NE(r, nullptr) << std::string(text.begin(), text.end());
        EXPECT_FLOAT_EQ(r->points[0].X, at.X) << std::string(text.begin(), text.end());
        EXPECT_FLOAT_EQ(r->points[0].Y, at.Y) << std::string(text.begin(), text.end());
    }
    EXPECT_EQ(display->GetFmaAutoThrustMode(), m.autoThrust);
    EXPECT_EQ(display->GetFmaManualThrustMode(), m.manual);
    EXPECT_EQ(display->GetFmaVerticalMode(), m.verticalCode);
    EXPECT_EQ(display->GetFmaLateralMode(), m.lateralCode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FmaTable,
    ::testing::Values(
        // Climb: A/THR active in CL shows only its mode in column 0; CLB over ALT, NAV.
        ModeSet{2, 3, 3, 6, 3, 5, 0, {{L"THR CLB", {50, 10}}, {L"CLB", {150, 10}}, {L"ALT", {110, 40}},
                                      {L"NAV", {250, 10}}}, 3, 0, 37, 25},
        // Take-off: MAN over TOGA, SRS, RWY with NAV armed.
        ModeSet{1, 6, 0, 10, 6, 1, 5, {{L"MAN", {50, 10}}, {L"TOGA", {50, 40}}, {L"SRS", {150, 10}},
                                       {L"CLB", {110, 40}}, {L"RWY", {250, 10}}, {L"NAV", {250, 40}}}, 0, 9, 32, 18},
        // Approach: SPEED, G/S*, LOC.
        ModeSet{2, 3, 1, 2, 0, 7, 0, {{L"SPEED", {50, 10}}, {L"G/S*", {150, 10}}, {L"LOC", {250, 10}}}, 1, 0,
                39, 24}));

// A change box lasts five seconds; MAN TOGA is boxed without a time limit.
TEST_F(Fma, ChangeBoxesTimeOutButTogaStays) {
    PfdSystemInputs& in = display->Inputs();
    in.lateralMode = 3;
    Draw();
    EXPECT_EQ(Boxes(), 1);
    // 72 frames of 1/18 s make 4 s; the 36 below bring the total to 6 s, past the limit.
    Frames(18 * 4);
    EXPECT_EQ(Boxes(), 1) << "still boxed after four seconds";
    Frames(18 * 2);
    EXPECT_EQ(Boxes(), 0) << "gone after five";
    in.highestLeverZone = 6;
    for (int& z : in.leverZones)
        z = 6;
    // Ten seconds is twice the limit, so a timed box would be gone by now.
    Frames(18 * 10);
    EXPECT_EQ(Boxes(), 1);
    // A change of the armed lateral mode alone starts no box.
    in.highestLeverZone = 1;
    for (int& z : in.leverZones)
        z = 1;
    in.lateralArmedMode = 5;
    Draw();
    EXPECT_EQ(Boxes(), 0);
}

// A land mode spans columns 1 and 2 and hides their texts.
TEST_F(Fma, LandModeReplacesVerticalAndLateral) {
    PfdSystemInputs& in = display->Inputs();
    in.verticalMode = 1;
    in.lateralMode = 7;
    in.landModeActive = true;
    in.landMode = 1;
    Draw();
    ASSERT_NE(Text(L"LAND"), nullptr);
    // Columns 1 and 2 together span x 100 to 300, so the centre is 200, also where their separator
    // would stand.
    EXPECT_FLOAT_EQ(Text(L"LAND")->points[0].X, 200);
    EXPECT_EQ(Text(L"G/S"), nullptr);
    EXPECT_EQ(display->GetFmaCommonMode(), 15);
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line))
        if (r->points[0].Y < 100)
            EXPECT_NE(r->points[0].X, 200) << "no separator between columns 1 and 2";
}

} // namespace
