// The info fields and user messages: what each field writes and when it shows, in the configurable
// display and with the primary flight display's readouts, minimums, barometric blink, approach
// capability and ILS identification.
#include "tests/pfd/PfdFixture.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

// Every field at a place of its own; the heading tape from x 100 to 400 (50 degrees), the speed tape
// showing 80 kt and the altitude tape 500 ft.
const std::string kFields =
    "[PFD]\nSizeX = 500\nSizeY = 500\nAttitudeBox = 100,100,400,400\nAttitudeDigitLocation = NONE\n"
    "SpeedTape = FALSE\nAltitudeTape = TRUE\nAltitudeTapeBox = 420,100,480,400\nAltitudeWindow = FALSE\n"
    "VSDisplay = FALSE\nFMA = FALSE\nILSDisplay = NEVER\nHSIShape = TAPE\nHSITapeBox = 100,440,400,490\n"
    "SpeedVisibleRange = 80\nAltitudeVisibleRange = 500\nRadioAltitudePosition = -1000,-1000\n"
    "InfoAPPosition = 10,10\nInfoFDPosition = 10,30\nInfoATHRPosition = 10,50\nInfoYDPosition = 10,70\n"
    "InfoAPSpeedPosition = 50,90\nInfoAPAltitudePosition = 450,90\nInfoAPHeadingPosition = 380,470\n"
    "InfoMachPosition = 50,420\nInfoMachMin = 0.5\nInfoGSPosition = 150,10\nInfoTASPosition = 150,30\n"
    "InfoDHPosition = 150,50\nInfoBaroPosition = 150,70\nInfoVSPosition = 150,90\n"
    "InfoBaroPrefix = Q\nInfoBaroInHgSuffix = IN\nInfoBaroMbSuffix = HPA\n"
    "InfoVOR1IdPosition = 250,10\nInfoVOR1BearingPosition = 250,30\nInfoVOR1DistancePosition = 250,50\n"
    "InfoADFIdPosition = 350,10\nInfoADFBearingPosition = 350,30\nInfoWaypointIdPosition = 400,10\n"
    "InfoWaypointBearingPosition = 400,30\nInfoWaypointDistancePosition = 400,50\n"
    "InfoCoursePosition = 380,480\nHSIFontSize = 20\nHSIBackgroundColor = 40,40,40\nAPArmColor = CYAN\nAPEngageColor = MAGENTA\nSpeedTapeMaxSpeedColor = RED\n"
    "UserMessage1Label = QNH\nUserMessage1Position = 100,70\n"
    "UserMessage2Label = CAT\nUserMessage2Position = 300,110\nUserMessage3Label = DH\nUserMessage3Position = 300,150\n"
    "UserMessage4Label = X\nUserMessage4Position = 20,200\nUserMessage5Label = X\nUserMessage5Position = 20,220\n"
    "UserMessage6Label = X\nUserMessage6Position = 20,240\nUserMessage8Label = LS\nUserMessage8Position = 300,200\n";

// These anchors repeat the positions written in kFields. TextAt looks for an equal point, so a
// position changed in one place has to be changed in the other.
const PointF kAp{10, 10}, kFd{10, 30}, kAthr{10, 50}, kApSpeed{50, 90}, kApAltitude{450, 90}, kMach{50, 420},
    kGs{150, 10}, kDh{150, 50}, kBaro{150, 70}, kVs{150, 90}, kVor1Id{250, 10}, kVor1Bearing{250, 30},
    kVor1Distance{250, 50}, kAdfId{350, 10}, kWaypointId{400, 10}, kWaypointDistance{400, 50};

// Templated on the display so that ScriptedFid and ScriptedPfd share one layout and one set of
// lookups. The base class depends on the parameter, which is why its members need this-> here.
template <typename Display> class FieldsFixture : public DisplayFixture<Display> {
protected:
    // Builds a display from the layout and leaves it open, drawn once and ready for a test's own
    // values. The extra keys go behind the layout and suit keys it lacks, such as
    // InfoVOR1IdDisplay; to change a key it already has, pass edited fields instead. Values a test
    // wants to see must be set after this call and followed by another Draw.
    void MakeFields(const std::string& extra = "", const std::string& fields = kFields) {
        plat::ini::SetMemoryFile(kPfdFile, fields + extra);
        this->display = std::make_unique<Display>();
        // Zero keeps the attitude valid for the readouts; the case that sets 1 expects the heading
        // readout to vanish.
        this->display->inputs.userExperience = 0;
        this->display->inputs.autoflightPresent = true;
        this->display->LoadConfig(kPfdFile);
        this->display->OnOpen(&this->copy.header);
        this->display->ProcessEvents();
        this->Draw();
        // Attached after the set-up frame, so that frame leaves nothing in the record.
        this->display->CurrentGraphics()->AttachRecorder(&this->recorder);
        this->display->BindBlock();
    }
    // The text drawn with its anchor at the place, if any.
    std::optional<std::wstring> TextAt(PointF at) const {
        // The first match in drawing order wins, so a second text at the same place stays unseen.
        // A field drawn with an empty text gives L"" and a field not drawn gives nullopt; the
        // cases rely on that difference.
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::String))
            if (r->points[0] == at)
                return r->text;
        return std::nullopt;
    }
    const DrawRecord* Drawn(const std::wstring& text) const {
        for (const DrawRecord* r : this->recorder.Of(DrawRecord::Op::String))
            if (r->text == text)
                return r;
        return nullptr;
    }
};

// One display state and the text expected for it. In text, nullopt means that no string is drawn
// at the place, while L"" means that the field is drawn but has nothing to say.
struct FormatCase {
    const char* what;
    std::function<void(ScriptedFid&)> set;
    PointF at;
    std::optional<std::wstring> text;
};

class FieldFormats : public FieldsFixture<ScriptedFid>, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FieldFormats, TextOfEachField) {
    const FormatCase& c = GetParam();
    MakeFields();
    // Applied after MakeFields, so a case states just what differs from the freshly opened
    // display.
    c.set(*display);
    Draw();
    // Both sides are optionals, so a hidden field and an empty one do not compare equal.
    EXPECT_EQ(TextAt(c.at), c.text) << c.what;
}

// Numbers are cut toward zero, not rounded: 245.9 gives 245, 1290 gives 1200, and -1250 gives
// -1200 rather than -1300. A value that no integer can hold, such as 1e300 or a NaN, must come out
// as 0. The Mach texts put a space where the leading zero was, so .78 and 1.02 have the same
// length. The two decision height rows lie on either side of the radio height limit, 1200 below it
// and 1600 above.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldFormats,
    ::testing::Values(
        FormatCase{"speed target", [](ScriptedFid& d) { d.data.apAirspeed = 250; }, kApSpeed, L"250"},
        FormatCase{"Mach target below 1 loses its zero",
                   [](ScriptedFid& d) { d.block.MachSelected = 1, d.data.apMach = 0.78; }, kApSpeed, L" .78"},
        FormatCase{"Mach target above 1", [](ScriptedFid& d) { d.block.MachSelected = 1, d.data.apMach = 1.02; },
                   kApSpeed, L"1.02"},
        FormatCase{"Mach", [](ScriptedFid& d) { d.data.mach = 0.78; }, kMach, L" .78"},
        FormatCase{"Mach below InfoMachMin", [](ScriptedFid& d) { d.data.mach = 0.45; }, kMach, std::nullopt},
        FormatCase{"descent in hundreds", [](ScriptedFid& d) { d.data.verticalSpeed = -1250; }, kVs, L"-1200"},
        FormatCase{"climb in hundreds", [](ScriptedFid& d) { d.data.verticalSpeed = 1290; }, kVs, L"1200"},
        FormatCase{"ground speed", [](ScriptedFid& d) { d.data.groundSpeed = 245.9; }, kGs, L"245"},
        FormatCase{"a ground speed far out of range", [](ScriptedFid& d) { d.data.groundSpeed = 1e300; }, kGs, L"0"},
        FormatCase{"a vertical speed that is not a number",
                   [](ScriptedFid& d) { d.data.verticalSpeed = std::nan(""); }, kVs, L"0"},
        FormatCase{"STD alone", [](ScriptedFid& d) { d.block.BaroStandard = 1; }, kBaro, L"STD"},
        FormatCase{"hectopascals", [](ScriptedFid& d) { d.block.BaroFormat = 1, d.data.baroHectopascals = 1013.25; },
                   kBaro, L"Q1013HPA"},
        FormatCase{"inches", [](ScriptedFid& d) { d.block.BaroFormat = 0, d.data.baroInches = 29.921; }, kBaro,
                   L"Q29.92IN"},
        FormatCase{"decision height under the radio height limit",
                   [](ScriptedFid& d) { d.data.decisionHeight = 200, d.data.radioHeight = 1200; }, kDh, L"200"},
        FormatCase{"decision height above it", [](ScriptedFid& d) { d.data.decisionHeight = 200, d.data.radioHeight = 1600; },
                   kDh, std::nullopt},
        FormatCase{"autopilot", [](ScriptedFid& d) { d.data.apEngaged = true; }, kAp, L"A/P"},
        FormatCase{"no autopilot", [](ScriptedFid&) {}, kAp, L""},
        FormatCase{"flight director", [](ScriptedFid& d) { d.data.flightDirectorOn = true; }, kFd, L"F/D"},
        FormatCase{"autothrust from the main module",
                   [](ScriptedFid& d) { d.block.MainModuleActive = 1, d.block.AthrActive = 1; }, kAthr, L"A/THR"},
        FormatCase{"the main module's word wins over the arm",
                   [](ScriptedFid& d) { d.block.MainModuleActive = 1, d.data.athrArmed = true; }, kAthr, L""},
        FormatCase{"the simulator's arm without the main module", [](ScriptedFid& d) { d.data.athrArmed = true; },
                   kAthr, L"A/THR"},
        FormatCase{"no GPS plan", [](ScriptedFid& d) { d.data.gpsWaypointIdent = "WPT"; }, kWaypointId, L"----"},
        FormatCase{"no GPS distance", [](ScriptedFid&) {}, kWaypointDistance, L"---.-"}));

using FidFields = FieldsFixture<ScriptedFid>;

// The flight director's text steps aside while it would share its place with an engaged autopilot.
TEST_F(FidFields, FlightDirectorSharingTheAutopilotPlace) {
    std::string shared = kFields;
    // The count 22 is the length of the text searched for. If that line of kFields changes, find
    // returns npos and replace throws, so the test fails loudly instead of running with the fields
    // apart.
    shared.replace(shared.find("InfoFDPosition = 10,30"), 22, "InfoFDPosition = 10,10");
    MakeFields("", shared);
    // Collects every text at the shared place in drawing order, autopilot first. TextAt would stop
    // at the autopilot's text and never see the flight director's.
    auto texts = [&] {
        std::vector<std::wstring> out;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            if (r->points[0] == kAp)
                out.push_back(r->text);
        return out;
    };
    display->data.flightDirectorOn = true;
    Draw();
    // The idle autopilot field still draws its empty text, so two entries are expected even though
    // one word is visible.
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"", L"F/D"}));
    display->data.apEngaged = true;
    Draw();
    // The flight director is still on here; its text is emptied because of the autopilot. Two
    // entries, not four, also show that Draw starts a new record.
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"A/P", L""}));
}

// An empty ident stands for no station and a negative dme for no distance. The two are
// independent, so a row can have one without the other.
struct RadioCase {
    std::string condition;
    std::string ident;
    double dme;
    std::optional<std::wstring> id, bearing, distance;
};

class RadioFields : public FieldsFixture<ScriptedFid>, public ::testing::WithParamInterface<RadioCase> {};

// With a station: the ident and bearing unless NEVER; without: the frequency and "---" only with
// ALWAYS. The distance follows the DME in the same way.
TEST_P(RadioFields, ShownByConditionAndData) {
    const RadioCase& c = GetParam();
    // This one key governs the ident, the bearing and the distance, although its name mentions the
    // ident alone.
    MakeFields("InfoVOR1IdDisplay = " + c.condition + "\n");
    display->data.nav1Ident = c.ident;
    // The frequency and the bearing are the same in each row, so a missing text comes from the
    // condition or the ident and not from a missing value. The bearing is cut, 45.7 to 45.
    display->data.nav1Frequency = "110.50";
    display->data.vor1Bearing = 45.7;
    display->data.nav1Dme = c.dme;
    Draw();
    EXPECT_EQ(TextAt(kVor1Id), c.id);
    EXPECT_EQ(TextAt(kVor1Bearing), c.bearing);
    EXPECT_EQ(TextAt(kVor1Distance), c.distance);
}

// The two ON_SIGNAL rows separate the sources: ABC without DME hides just the distance, and no
// ident with a DME of 3 shows just the distance, as 3.0. NEVER hides all three even with both
// present.
INSTANTIATE_TEST_SUITE_P(Conditions, RadioFields,
                         ::testing::Values(RadioCase{"ALWAYS", "ABC", 12.34, L"ABC", L"45", L"12.3"},
                                           RadioCase{"ALWAYS", "", -1, L"110.50", L"---", L"---.-"},
                                           RadioCase{"ON_SIGNAL", "ABC", -1, L"ABC", L"45", std::nullopt},
                                           RadioCase{"ON_SIGNAL", "", 3, std::nullopt, std::nullopt, L"3.0"},
                                           RadioCase{"NEVER", "ABC", 5, std::nullopt, std::nullopt, std::nullopt}));

using PfdFields = FieldsFixture<ScriptedPfd>;

// One target setting and the readout expected for it. When at is empty the text and the colour are
// not looked at, so such rows leave them blank.
struct ReadoutCase {
    const char* what;
    std::function<void(ScriptedPfd&)> set;
    // An INFO_ constant. It selects the field and, added to 44, the colour slot belonging to it.
    int field;
    std::optional<PointF> at; // none: hidden
    std::wstring text;
    int colourRole = -1;      // the colour slot whose base colour the field takes, or -1
};

class TargetReadouts : public FieldsFixture<ScriptedPfd>, public ::testing::WithParamInterface<ReadoutCase> {};

// Off the scale the target readout shows: above it at the configured top, below it as far under the
// middle (y 500 of a 1000 display), beside the heading tape at its configured end or mirrored.
TEST_P(TargetReadouts, PlaceTextAndColour) {
    const ReadoutCase& c = GetParam();
    MakeFields();
    // The common starting point, which the targets are measured from. Half of each visible range
    // lies on either side: 40 kt, 250 ft and 25 degrees. So 230 kt, 5200 ft and heading 110 are on
    // their scales, while 250 kt, 6000 ft and heading 140 are off.
    display->data.airspeed = 200;
    display->data.altitude = 5000;
    display->data.heading = 100;
    // Runs after the starting values so that a case may replace them, as the one across north does
    // with the heading.
    c.set(*display);
    Draw();
    const auto& f = display->GetInfoField(c.field);
    // An assertion, because the checks below mean nothing for a field in the wrong state.
    ASSERT_EQ(f.shown, c.at.has_value()) << c.what;
    // A hidden field has no expected place, and reading the empty optional below would be
    // undefined.
    if (!c.at)
        return;
    EXPECT_EQ(f.position, *c.at) << c.what;
    // The position above is the field's stored state; this confirms that the text was really drawn
    // there.
    EXPECT_EQ(TextAt(*c.at), c.text) << c.what;
    if (c.colourRole >= 0) {
        // Base colours are compared, the configured ones, and not the current colours that the
        // drawing tests read.
        EXPECT_EQ(display->ColorSlot(44 + c.field).base, display->ColorSlot(c.colourRole).base) << c.what;
    }
}

using F = FlightInstrumentDisplay;
// A target below moves from y 90 to 2 * 500 - 90 = 910. A heading or course to the left is
// mirrored about the tape's centre, (100 + 400) / 2 = 250, so x 380 becomes 120. SPD SEL has no
// number to place and shows at the top even though the target equals the airspeed. The colour
// slots tell a selected value, 2, from a managed or constrained one, 3.
INSTANTIATE_TEST_SUITE_P(
    Readouts, TargetReadouts,
    ::testing::Values(
        ReadoutCase{"30 kt above: on the scale", [](ScriptedPfd& d) { d.data.apAirspeed = 230; }, F::INFO_AP_SPEED,
                    std::nullopt, L""},
        ReadoutCase{"50 kt above", [](ScriptedPfd& d) { d.data.apAirspeed = 250; }, F::INFO_AP_SPEED, PointF{50, 90},
                    L"250", 2},
        ReadoutCase{"50 kt below", [](ScriptedPfd& d) { d.data.apAirspeed = 150; }, F::INFO_AP_SPEED, PointF{50, 910},
                    L"150", 2},
        ReadoutCase{"SPD SEL before V2 is entered",
                    [](ScriptedPfd& d) { d.Inputs().speedManaged = true, d.Inputs().flightPhase = 3, d.data.apAirspeed = 200; },
                    F::INFO_AP_SPEED, PointF{50, 90}, L"SPD SEL", 20},
        ReadoutCase{"managed V2 in SRS",
                    [](ScriptedPfd& d) {
                        // The number comes from v2, not from apAirspeed, which this case leaves
                        // alone. At 200 kt a V2 of 150 is 50 below, off the scale, so the readout
                        // goes to the lower place.
                        d.Inputs().speedManaged = true, d.Inputs().v2 = 150, d.Inputs().verticalMode = 10;
                    },
                    F::INFO_AP_SPEED, PointF{50, 910}, L"150", 3},
        ReadoutCase{"altitude on the scale", [](ScriptedPfd& d) { d.Inputs().selectedAltitude = 5200; },
                    F::INFO_AP_ALTITUDE, std::nullopt, L""},
        ReadoutCase{"altitude above",
                    [](ScriptedPfd& d) { d.Inputs().selectedAltitude = 6000, d.Inputs().targetAltitude = 6000; },
                    F::INFO_AP_ALTITUDE, PointF{450, 90}, L"6000", 2},
        ReadoutCase{"altitude below as a flight level with STD",
                    [](ScriptedPfd& d) {
                        // With STD set the altitude is written in hundreds of feet without
                        // padding: 3000 / 100 gives FL30, not FL030.
                        d.Inputs().selectedAltitude = 3000, d.Inputs().targetAltitude = 3000, d.block.BaroStandard = 1;
                    },
                    F::INFO_AP_ALTITUDE, PointF{450, 910}, L"FL30", 2},
        ReadoutCase{"constraint altitude", [](ScriptedPfd& d) {
                        // The target stops at the constraint, so the readout gives 7000 rather
                        // than the selected 9000, and in slot 3 instead of 2.
                        d.Inputs().selectedAltitude = 9000, d.Inputs().targetAltitude = 7000, d.Inputs().constraintAltitude = 7000;
                    },
                    F::INFO_AP_ALTITUDE, PointF{450, 90}, L"7000", 3},
        ReadoutCase{"heading 40 left: mirrored about the tape's centre", [](ScriptedPfd& d) { d.data.apHeading = 60; },
                    F::INFO_AP_HEADING, PointF{120, 470}, L"060", 2},
        ReadoutCase{"heading 40 right: as configured", [](ScriptedPfd& d) { d.data.apHeading = 140; },
                    F::INFO_AP_HEADING, PointF{380, 470}, L"140", 2},
        ReadoutCase{"heading on the tape", [](ScriptedPfd& d) { d.data.apHeading = 110; }, F::INFO_AP_HEADING,
                    std::nullopt, L""},
        ReadoutCase{"managed lateral mode",
                    [](ScriptedPfd& d) { d.data.apHeading = 140, d.Inputs().lateralManaged = true; }, F::INFO_AP_HEADING,
                    std::nullopt, L""},
        ReadoutCase{"attitude not valid",
                    [](ScriptedPfd& d) { d.data.apHeading = 140, d.Inputs().userExperience = 1; }, F::INFO_AP_HEADING,
                    std::nullopt, L""},
        ReadoutCase{"track across north", [](ScriptedPfd& d) {
                        // From 350 to 40 is 50 degrees to the right across north. A plain
                        // subtraction gives -310 and would put the readout on the left. In track
                        // mode the value is taken from selectedHeading; apHeading is not set here.
                        d.data.heading = 350, d.Inputs().trackMode = true, d.Inputs().selectedHeading = 40;
                    },
                    F::INFO_AP_HEADING, PointF{380, 470}, L"040", 2},
        ReadoutCase{"course with LS", [](ScriptedPfd& d) { d.block.LsShown = 1, d.data.navCourse = 60; },
                    F::INFO_COURSE, PointF{120, 480}, L"060"},
        ReadoutCase{"course without LS", [](ScriptedPfd& d) { d.data.navCourse = 60; }, F::INFO_COURSE, std::nullopt,
                    L""}));

// The course readout stands in a box of the background colour, framed in the heading colour.
TEST_F(PfdFields, CourseReadoutBox) {
    MakeFields();
    display->block.LsShown = 1;
    display->data.heading = 100;
    // The course is 60 degrees right of the heading, beyond the tape's 25, so the readout stands
    // at its configured x of 380.
    display->data.navCourse = 160;
    Draw();
    // Read after Draw, because the records hold the current colours the frame was drawn with.
    const auto background = display->ColorSlot(1).current, frame = display->ColorSlot(74).current;
    int fills = 0, frames = 0;
    // A rectangle counts when its sides enclose x 380 and its colour matches. The place alone
    // would not do, since the heading tape from 100 to 400 encloses 380 as well.
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::FillRectangle))
        fills += r->brush == background && r->points[0].X < 380 && r->points[1].X > 380;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Rectangle)) {
        frames += r->pen == frame && r->points[0].X < 380 && r->points[1].X > 380;
    }
    // Exactly one of each: zero means the box is missing, two that it was drawn twice or that
    // something else took its colour.
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(frames, 1);
}

// What the crew entered, where the aircraft is, and what must follow. Zero in mda or dh means not
// entered, a distance of -1 goes with having no plan, and code 0 means that no minimum is
// announced.
struct MinimumsCase {
    int mda, dh, planRecords;
    double distance;
    int radioHeight;
    std::optional<std::wstring> value, label;
    int code;
};

class Minimums : public FieldsFixture<ScriptedPfd>, public ::testing::WithParamInterface<MinimumsCase> {};

// The MDA before the DH, with user message 3 naming it; within 200 NM of the destination of a plan,
// else below the radio height limit.
TEST_P(Minimums, FieldMessageAndCode) {
    const MinimumsCase& c = GetParam();
    MakeFields();
    // A reference, so the assignments below reach the display itself.
    PfdSystemInputs& in = display->Inputs();
    in.minimumDescentAltitude = c.mda;
    in.decisionHeight = c.dh;
    in.activePlanCount = c.planRecords;
    in.distanceToDestination = c.distance;
    display->data.radioHeight = c.radioHeight;
    Draw();
    EXPECT_EQ(TextAt(kDh), c.value);
    // The place of user message 3. Its configured label is DH, so MDA here shows that the display
    // replaces the label.
    EXPECT_EQ(TextAt(PointF{300, 150}), c.label);
    // The layout has FMA = FALSE, so the code must be kept up to date even while the annunciator
    // is not drawn.
    EXPECT_EQ(display->GetFmaMinimumsMode(), c.code);
}

// With a plan the distance replaces the radio height test instead of adding to it: 150 NM shows
// the minimum at a radio height of 5000, and 250 NM hides it at 100. Without a plan, 100 shows it
// and 1600 hides it. With both entered, the MDA of 500 wins over the DH of 200.
INSTANTIATE_TEST_SUITE_P(Entries, Minimums,
                         ::testing::Values(MinimumsCase{0, 200, 0, -1, 100, L"200", L"DH", 45},
                                           MinimumsCase{500, 200, 0, -1, 100, L"500", L"MDA", 46},
                                           MinimumsCase{0, 0, 0, -1, 100, std::nullopt, std::nullopt, 0},
                                           MinimumsCase{0, 200, 0, -1, 1600, std::nullopt, std::nullopt, 0},
                                           MinimumsCase{0, 200, 5, 150, 5000, L"200", L"DH", 45},
                                           MinimumsCase{0, 200, 5, 250, 100, std::nullopt, std::nullopt, 0}));

// A baro setting at an altitude, with the visibility expected in each of six frames.
struct BaroCase {
    bool standard;
    int altitude;
    std::vector<bool> shown; // at 0, 0.3, 0.6, 1.05, 1.2 and 1.7 s
    bool qnh;                // user message 1 with it
};

class BaroBlink : public FieldsFixture<ScriptedPfd>, public ::testing::WithParamInterface<BaroCase> {};

// A setting that does not suit the altitude against the transition altitude (18000) blinks at 1 Hz,
// dark in the first half of each second; STD is boxed, QNH carries user message 1.
TEST_P(BaroBlink, BlinksWhenWrong) {
    const BaroCase& c = GetParam();
    MakeFields();
    display->Inputs().fmgcPresent = display->Inputs().autoflightPresent = true;
    display->block.BaroStandard = c.standard;
    display->data.altitudeInt = c.altitude;
    // The blink pattern counts from the clock as it stands now, so the sample times are added to
    // it.
    const double start = gEnv.time;
    std::vector<bool> shown;
    // The samples cover both halves of the period and the turn of the second. The wrong settings
    // are still expected lit in the frame at 1.05 and dark again at 1.2, so moving a sample near
    // the turn can change its expected value.
    for (double t : {0.0, 0.3, 0.6, 1.05, 1.2, 1.7}) {
        gEnv.time = start + t;
        Draw();
        // In the dark phase the field is not drawn at all, so it has no value rather than an empty
        // text.
        const bool baro = TextAt(kBaro).has_value();
        shown.push_back(baro);
        // The message has to blink in step with the field, or QNH would stay behind without its
        // value.
        EXPECT_EQ(TextAt(PointF{100, 70}).has_value(), baro && c.qnh) << t;
        int boxes = 0;
        // Counts each rectangle in that colour wherever it stands, so nothing else in this layout
        // may be framed with slot 26.
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Rectangle))
            boxes += r->pen == display->ColorSlot(26).current;
        EXPECT_EQ(boxes, baro && c.standard ? 1 : 0) << t;
    }
    // Compared as a whole after the loop, so a failure prints the entire pattern and not just the
    // first wrong frame.
    EXPECT_EQ(shown, c.shown);
}

// STD is wrong at 10000, below the transition altitude, and the local setting is wrong at 20000,
// above it. The two swapped pairings are right and must stay lit in all six frames.
INSTANTIATE_TEST_SUITE_P(Settings, BaroBlink,
                         ::testing::Values(BaroCase{true, 10000, {false, false, true, true, false, true}, false},
                                           BaroCase{false, 20000, {false, false, true, true, false, true}, true},
                                           BaroCase{true, 20000, {true, true, true, true, true, true}, false},
                                           BaroCase{false, 10000, {true, true, true, true, true, true}, true}));

// In capability and redundancy nullopt means not drawn, with code 0 beside it. The autopilot field
// is drawn in each case, so it has an empty text when none is engaged.
struct CapabilityCase {
    bool glideSlopeHold;
    // 1 and 2 name a single autopilot, 3 both of them, and 0 none.
    int apState;
    std::optional<std::wstring> capability;
    int capabilityCode;
    std::optional<std::wstring> redundancy;
    int redundancyCode;
    std::wstring autopilot;
    int autopilotCode;
};

class Capability : public FieldsFixture<ScriptedPfd>, public ::testing::WithParamInterface<CapabilityCase> {};

// While the glide slope is held: CAT 1 by hand, CAT 3 with an autopilot and its redundancy midway
// between messages 2 and 3; the autopilot field names the autopilots engaged.
TEST_P(Capability, TextsAndCodes) {
    const CapabilityCase& c = GetParam();
    MakeFields();
    display->Inputs().autoflightPresent = true;
    display->Inputs().apState = c.apState;
    // The glide slope comes from the simulator data and the autopilots from the system inputs; the
    // capability needs both.
    display->data.apGlideslopeHold = c.glideSlopeHold;
    Draw();
    EXPECT_EQ(TextAt(PointF{300, 110}), c.capability);
    EXPECT_EQ(display->GetFmaApproachCapability(), c.capabilityCode);
    // Messages 2 and 3 are configured at y 110 and 150, so midway is (110 + 150) / 2 = 130. Moving
    // either message moves this point.
    EXPECT_EQ(TextAt(PointF{300, 130}), c.redundancy);
    EXPECT_EQ(display->GetFmaCat3Mode(), c.redundancyCode);
    EXPECT_EQ(TextAt(kAp), c.autopilot);
    EXPECT_EQ(display->GetFmaAutopilotMode(), c.autopilotCode);
}

// The leading spaces belong to the texts and pad SINGLE and DUAL to the same nine characters. The
// first row has an autopilot but no glide slope, so the autopilot is named without any capability.
INSTANTIATE_TEST_SUITE_P(
    States, Capability,
    ::testing::Values(CapabilityCase{false, 1, std::nullopt, 0, std::nullopt, 0, L"AP1", 47},
                      CapabilityCase{true, 0, L"CAT 1", 41, std::nullopt, 0, L"", 0},
                      CapabilityCase{true, 2, L"CAT 3", 42, L"   SINGLE", 43, L"AP2", 48},
                      CapabilityCase{true, 3, L"CAT 3", 42, L"     DUAL", 44, L"AP1+2", 49}));

// An approach mode armed without LS shown flashes the LS reminder at 1 Hz.
TEST_F(PfdFields, LsReminderFlashesUntilLsIsPushed) {
    MakeFields();
    display->data.apApproachHold = true;
    const double start = gEnv.time;
    std::vector<bool> shown;
    // This flash begins lit and goes dark in the second half of the second, the reverse of the
    // baro blink.
    for (double t : {0.0, 0.6, 1.1}) {
        gEnv.time = start + t;
        Draw();
        // An undrawn message is nullopt, which compares unequal to LS and so counts as dark.
        shown.push_back(TextAt(PointF{300, 200}) == L"LS");
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    // The clock stays at 1.1, where the reminder was just lit, so its absence is due to LS and not
    // to the flash.
    display->block.LsShown = 1;
    Draw();
    EXPECT_FALSE(TextAt(PointF{300, 200}));
    // LS is taken away again, or it would hide the reminder by itself and the missing approach
    // mode would not be tested.
    display->block.LsShown = 0;
    display->data.apApproachHold = false;
    Draw();
    EXPECT_FALSE(TextAt(PointF{300, 200}));
}

// A localizer received writes its ident, frequency and distance; without DME the distance keeps its
// last text; anything but a localizer clears all three.
TEST_F(PfdFields, IlsIdentificationTexts) {
    MakeFields();
    display->block.LsShown = 1;
    auto& d = display->data;
    d.nav1Signal = true;
    d.nav1Ident = "IKL";
    d.nav1Frequency = "109.30";
    // This value makes the station count as a localizer; setting it to 0 further down is the sole
    // change that clears the texts.
    d.nav1CodeFlags = 0x80;
    d.nav1Dme = 6.2;
    Draw();
    // GetUserMessage counts from 0 and the configuration keys from 1, so 3, 4 and 5 are
    // UserMessage4 to UserMessage6. Their configured label X is replaced by the station's texts.
    auto labels = [&] {
        return std::vector<std::wstring>{display->GetUserMessage(3).label, display->GetUserMessage(4).label,
                                         display->GetUserMessage(5).label};
    };
    // The distance is padded to two digits before the point, so 6.2 becomes 06.2NM.
    EXPECT_EQ(labels(), (std::vector<std::wstring>{L"IKL", L"109.30", L"06.2NM"}));
    d.nav1Dme = -1;
    Draw();
    EXPECT_EQ(labels(), (std::vector<std::wstring>{L"IKL", L"109.30", L"06.2NM"}));
    // The labels are stored state; this checks that the kept distance also reaches the screen.
    EXPECT_EQ(TextAt(PointF{20, 240}), L"06.2NM") << "drawn while LS is shown";
    d.nav1CodeFlags = 0;
    Draw();
    EXPECT_EQ(labels(), (std::vector<std::wstring>{L"", L"", L""}));
    display->block.LsShown = 0;
    // With LS shown the cleared message could still be drawn empty; without it no string may
    // appear at that place at all.
    Draw();
    EXPECT_FALSE(TextAt(PointF{20, 200})) << "hidden without LS";
}

} // namespace
