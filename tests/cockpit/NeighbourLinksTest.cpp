// Every link between neighbours, through the running module: a test changes the real object (or the
// simulator the object reads) and checks what the consumer reads. A link left on a stand-in answers
// the neutral value and fails here.
#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "display/nd/NdSystemInputs.h"
#include "display/pfd/PfdSystemInputs.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/EngineWarningDisplayInputs.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "fmgc/FmgcPeers.h"
#include "fmgc/GpsPlanImport.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "module/KeyCommands.h"
#include "panels/EfisControlPanel.h"
#include "panels/RadioManagementPanel.h"
#include "panels/WarningsGauge.h"
#include "platform/profile/Profile.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/AutoflightComputerPeers.h"
#include "systems/EcamInputs.h"
#include "systems/EngineStart.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"
#include "systems/ThrustLeverSetPeers.h"
#include "tests/cockpit/CockpitFixture.h"

#include <cwchar>
#include <functional>
#include <string>

namespace {

constexpr int32_t kThrottleFull = 0x1003C;
constexpr int32_t kOnGroundToken = 60;
constexpr int32_t kAltitudeToken = 74;
constexpr int32_t kFlightDirectorToken = 792;
constexpr int32_t kFlapHandleToken = 328;
constexpr int32_t kEngineCountToken = 267;
constexpr int32_t kStarter1Token = 131;
// The host keeps expression values under their text, so this must match what the module asks for
// character by character.
constexpr const char* kFlapAngle = "(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)";
constexpr const char* kSlatAngle = "(A:LEADING EDGE FLAPS LEFT ANGLE, degree)";

// Brightness noted by a link's change and compared in its check. The two are separate functions
// without captures, so what passes between them has to live outside both.
float gNdBrightnessBefore = 0.0f;
float gSdBrightnessBefore = 0.0f;

// One row of the table below. The change runs on a cockpit that has been up for three frames, and
// the check runs three frames after it.
struct Link {
    const char* name;
    std::function<void(simhost::Host&)> change; // on the real object or the simulator it reads
    std::function<void()> check;                // what the consumer reads, after a few frames
};

// Shows a failing row by its name; without this the test library would print the bytes of the
// structure.
void PrintTo(const Link& link, std::ostream* os) {
    *os << link.name;
}

// Each row is a test of its own with a freshly started cockpit, so no row depends on what another
// one changed.
class NeighbourLinks : public Cockpit, public ::testing::WithParamInterface<Link> {};

TEST_P(NeighbourLinks, TheConsumerReadsTheRealObject) {
    Start();
    RunFrames(3);
    ASSERT_NE(gFmgc, nullptr);
    // A failed ASSERT inside a change or a check leaves only that function, so after a failed
    // change the check still runs and may report failures that merely follow from it.
    GetParam().change(Host());
    RunFrames(3);
    GetParam().check();
}

constexpr int32_t kGenerator1Token = 761;

// The table's functions are given only the host, not the fixture, so they need this free version
// to run frames.
void RunFrames(simhost::Host& host, int n) {
    for (int i = 0; i < n; ++i) host.RunFrame();
}
// Takes the aircraft off the ground at 5000 ft. The two frames let the systems see the flight
// before a caller presses a mode or autopilot button.
void Airborne(simhost::Host& host) {
    host.State().SetToken(kOnGroundToken, 0.0);
    host.State().SetToken(kAltitudeToken, 5000.0);
    RunFrames(host, 2);
}
// Engine 1's generator, and the displays' fade to their brightness.
void Powered(simhost::Host& host) {
    host.State().SetToken(kGenerator1Token, 28.0);
    RunFrames(host, 40);
}
// Positions of the two bearing selectors before the clicks, kept here for the check in the same
// way as the brightness above.
int gSelectorsBefore[2] = {};

const Link kLinks[] = {
    {"thrust levers to the PFD's FMA",
     [](simhost::Host& h) { h.SendKeyEvent(kThrottleFull, 0); },
     [] {
         // The one key event moves all the levers; looking at the first and the fourth shows that
         // the whole set arrives, not just one entry.
         const PfdSystemInputs in = ReadPfdSystemInputs();
         EXPECT_EQ(in.highestLeverZone, kZoneToga);
         EXPECT_EQ(in.leverZones[0], kZoneToga);
         EXPECT_EQ(in.leverZones[3], kZoneToga);
     }},
    {"thrust levers to the ECAM logic",
     [](simhost::Host& h) { h.SendKeyEvent(kThrottleFull, 0); },
     [] { EXPECT_EQ(EcamInputs::HighestLeverZone(), kZoneToga); }},
    {"thrust levers to the engine/warning display",
     [](simhost::Host& h) { h.SendKeyEvent(kThrottleFull, 0); },
     [] { EXPECT_EQ(ReadEngineWarningDisplayInputs().highestLeverZone, kZoneToga); }},
    {"thrust levers to the flight management",
     [](simhost::Host& h) { h.SendKeyEvent(kThrottleFull, 0); },
     [] { EXPECT_EQ(FmgcPeers::Module().Read().highestLeverZone, kZoneToga); }},
    {"thrust levers to the internal-data export",
     [](simhost::Host& h) { h.SendKeyEvent(kThrottleFull, 0); },
     [] { EXPECT_EQ(GetInternalData()->highestLeverZone, kZoneToga); }},
    {"IRS alignment to the PFD",
     [](simhost::Host& h) {
         for (const char* knob : {"QL_LeftAdirsMode", "QL_CenterAdirsMode", "QL_RightAdirsMode"})
             h.WriteVariable(knob, 1.0); // the three IR mode selectors to NAV
         // The selectors are written as cockpit variables, so frames have to pass before the
         // alignment is updated, or it would still work with the old positions.
         RunFrames(h, 2);
         gFmgc->UpdateIrsAlignment(gFmgc->GetPosition()); // as ALIGN IRS does
     },
     [] {
         // If the alignment were still off, the comparison below could pass with a consumer that
         // reads nothing but a neutral value.
         ASSERT_NE(gFmgc->GetIrsAlignmentState(), IrsOff);
         EXPECT_EQ(ReadPfdSystemInputs().irsAlignment, gFmgc->GetIrsAlignmentState());
     }},
    {"FMGC position to the ND",
     [](simhost::Host&) {},
     [] {
         ASSERT_EQ(gFmgc->IsPositionValid(), 1) << "user experience 0";
         EXPECT_TRUE(ReadNdSystemInputs().fmgcPositionUsable);
     }},
    {"simulator flight director to the PFD's FMA",
     [](simhost::Host& h) { h.State().SetToken(kFlightDirectorToken, 1.0); },
     [] { EXPECT_TRUE(ReadPfdSystemInputs().flightDirectorOn); }},
    {"all engines running to the PFD",
     [](simhost::Host& h) {
         // The engines' tokens lie 19 apart: 624, 643, 662 and 681 for the four engines.
         for (int e = 0; e < 4; ++e) h.State().SetToken(624 + 19 * e, 25.0);
     },
     [] {
         ASSERT_TRUE(gAircraftSystems->AreAllEnginesRunning());
         EXPECT_TRUE(ReadPfdSystemInputs().allEnginesRunning);
     }},
    {"flap handle and surfaces to the PFD",
     [](simhost::Host& h) {
         // The handle token counts in detent spans, so three spans put the handle in detent 3. The
         // surface angles are set with it because the configuration is looked up from them and not
         // from the handle.
         h.State().SetToken(kFlapHandleToken, 3.0 * HighLiftSystem::kDetentSpan);
         h.State().SetExpression(kFlapAngle, 15.0);
         h.State().SetExpression(kSlatAngle, 22.0);
     },
     [] {
         const PfdSystemInputs in = ReadPfdSystemInputs();
         EXPECT_EQ(in.flapHandleDetent, 3);
         EXPECT_EQ(in.flapConfiguration, 3) << "the flap and slat tables of the EWD's configuration";
         EXPECT_EQ(EcamInputs::FlapConfiguration(), 3);
     }},
    {"track mode and selected track to the ND",
     [](simhost::Host&) {
         // Track mode is switched on first. The heading setter then holds the selected track,
         // which is why the 123 set here is read back as selectedTrack.
         gAutoflightComputer->ToggleTrkFpa();
         gAutoflightComputer->SetSelectedHeading(123);
     },
     [] {
         const NdSystemInputs in = ReadNdSystemInputs();
         EXPECT_TRUE(in.trackMode);
         EXPECT_EQ(in.selectedTrack, 123.0);
     }},
    {"lateral mode HDG to the ND",
     [](simhost::Host& h) {
         // The flight director has to be on and the aircraft in the air before HDG is selected, or
         // the mode would not be there when the check looks for it.
         h.State().SetToken(kFlightDirectorToken, 1.0);
         Airborne(h);
         gAutoflightComputer->SelectHeading();
     },
     [] {
         ASSERT_EQ(gAutoflightComputer->GetLateralMode(), AutoflightComputer::kLatHeading);
         EXPECT_TRUE(ReadNdSystemInputs().headingOrTrackMode);
         // The MCDU side reads the same mode through its own link, so this row covers two
         // consumers.
         EXPECT_EQ(mcdu::GetLateralMode(), AutoflightComputer::kLatHeading);
     }},
    {"EFIS bearing selectors to the ND",
     [](simhost::Host&) {
         gSelectorsBefore[0] = GetNavSelector1();
         gSelectorsBefore[1] = GetNavSelector2();
         EfisLeftNavSelector(nullptr, MOUSE_LEFT_PRESS);
         EfisRightNavSelector(nullptr, MOUSE_LEFT_PRESS);
     },
     [] {
         const NdSystemInputs in = ReadNdSystemInputs();
         // Having moved shows that the click arrived, and equality below shows that the ND follows
         // the panel. Neither test relies on the position the selectors start in.
         EXPECT_NE(in.bearingSelector1, gSelectorsBefore[0]);
         EXPECT_NE(in.bearingSelector2, gSelectorsBefore[1]);
         EXPECT_EQ(in.bearingSelector1, GetNavSelector1());
         EXPECT_EQ(in.bearingSelector2, GetNavSelector2());
     }},
    {"autopilot to the ECAM logic and its AP OFF warning",
     [](simhost::Host& h) {
         Airborne(h);
         gAutoflightComputer->PressAp1();
     },
     [] {
         ASSERT_NE(gAutoflightComputer->GetApState(), 0);
         EXPECT_EQ(EcamInputs::ApState(), gAutoflightComputer->GetApState());
         // No frame runs between this and the comparison, so the ECAM logic has to ask the
         // autoflight itself; a copy refreshed once per frame would be out of date.
         gAutoflightComputer->DisengageAp();
         EXPECT_EQ(EcamInputs::IsApOffWarning(), gAutoflightComputer->IsApOffWarning() != 0);
     }},
    {"SRS activation to the autoflight's thrust mode",
     [](simhost::Host&) { ThrustLeverSetPeers::Module().SetThrustMode(AutoflightComputer::kThrClimb); },
     [] { EXPECT_EQ(gAutoflightComputer->GetThrustMode(), AutoflightComputer::kThrClimb); }},
    {"autothrust tuning of the configuration to the thrust levers",
     [](simhost::Host&) {},
     [] { EXPECT_EQ(gThrustLeverSet->GetAutothrustTuning().vsDownMin, 500) << "the file's 500, not 1000"; }},
    {"flight reset to the fuel feed and the ND's first leg",
     [](simhost::Host&) {
         // Moved away from 0 first, so that a reset that did not reach the ND would leave a 4 to
         // be seen.
         gNavigationDisplayGauge.Instance()->SetFirstLegIndex(4);
         gFmgc->ResetForNewFlight(0);
     },
     [] {
         EXPECT_EQ(gNavigationDisplayGauge.Instance()->GetFirstLegIndex(), 0);
         for (int e = 0; e < 4; ++e) EXPECT_EQ(gFuelFeed->GetFuelUsed(e), 0.0);
     }},
    {"GPWS alert reset from the export",
     [](simhost::Host&) {
         // Raised by hand in the computer's own flags, so the export passes only if it clears the
         // real object and not a copy.
         gGpwsComputer->GetAlertFlags()[GpwsComputer::kSinkRate] = 1;
         ResetInternalData();
     },
     [] { EXPECT_EQ(gGpwsComputer->GetAlertFlags()[GpwsComputer::kSinkRate], 0); }},
    {"keyboard command to the ND's and the system display's brightness",
     [](simhost::Host& h) {
         // Power comes first: the displays must have faded in before there is any brightness to
         // take away.
         Powered(h);
         gNdBrightnessBefore = gSharedCockpitBlock.NdBrightness;
         gSdBrightnessBefore = gSharedCockpitBlock.SdBrightness;
         for (int i = 0; i < 5; ++i) DispatchKeyCommand(22, 0);
     },
     [] {
         ASSERT_TRUE(IsPowerAvailable());
         // A display already at 0 could not get darker, so the comparisons below mean something
         // only from a brightness above it.
         ASSERT_GT(gNdBrightnessBefore, 0.0f) << gNavigationDisplayGauge.Instance()->GetBrightness();
         EXPECT_LT(gSharedCockpitBlock.NdBrightness, gNdBrightnessBefore);
         EXPECT_LT(gSharedCockpitBlock.SdBrightness, gSdBrightnessBefore);
     }},
    {"keyboard command to the EFIS map buttons",
     [](simhost::Host&) {
         // The command toggles the layer, so it is set to 0 to make 1 the certain result.
         gSharedCockpitBlock.AirportLayer = 0;
         DispatchKeyCommand(49, 0);
     },
     [] { EXPECT_EQ(gSharedCockpitBlock.AirportLayer, 1); }},
    {"3-D cockpit's bearing selectors to the ND's needles",
     [](simhost::Host& h) {
         h.WriteVariable("QL_EfisLeftNav", 2);
         h.WriteVariable("QL_EfisRightNav", 0);
     },
     [] {
         // With the left selector at 2 and the right one at 0, the VOR 1 and ADF needles are shown
         // and the VOR 2 needle is hidden.
         EXPECT_EQ(gSharedCockpitBlock.Vor1NeedleShown, 1);
         EXPECT_EQ(gSharedCockpitBlock.Vor2NeedleShown, 0);
         EXPECT_EQ(gSharedCockpitBlock.AdfNeedleShown, 1);
     }},
    {"MCDU tuning modes to the ND's tuning letters",
     [](simhost::Host&) {
         // The two receivers are deliberately given different modes: VOR 1 goes to the radio
         // panel, read as 2 below, and VOR 2 to automatic tuning, read as 0. A link that mixed
         // them up would fail.
         gMcduDisplay->SetVor1RmpBackup();
         MapItem vor;
         std::wcscpy(vor.ident, L"FFM");
         std::wcscpy(vor.frequencyText, L"114.200");
         FmgcPeers::Module().McduAutoTuneVor(2, vor);
     },
     [] {
         EXPECT_EQ(ReadNdSystemInputs().vor1TuneMode, 2);
         EXPECT_EQ(ReadNdSystemInputs().vor2TuneMode, 0);
         EXPECT_EQ(gMcduDisplay->GetVor2Text(), L"/FFM") << "the flight management's tuning reached RADIO NAV";
         EXPECT_STREQ(SimData::GetNav2FrequencyText(), "114.200");
     }},
    {"autoflight's ILS and VOR1 tuning to RADIO NAV",
     [](simhost::Host&) { AutoflightPeers::AutoTuneIls("IFCW", "111.550", 249); },
     [] {
         // The ident stands before the slash for the ILS, while VOR 2 above shows it after the
         // slash.
         EXPECT_EQ(gMcduDisplay->GetIlsText(), L"IFCW/");
         EXPECT_STREQ(SimData::GetNav1FrequencyText(), "111.550");
         EXPECT_EQ(SimData::GetNavCourse(1), 249);
         // Called within the check, with no frame after it, so the reset has to reach RADIO NAV at
         // once.
         AutoflightPeers::ResetVor1Tuning();
         EXPECT_TRUE(gMcduDisplay->IsVor1Automatic());
     }},
    {"DATA INDEX's save to the flight state file",
     [](simhost::Host&) {
         // The old file is removed so that whatever is read back was written by this save.
         plat::files::Remove(Preferences::GetFmgcStatePath());
         // Without a flight number set, finding none in the file would not prove that the MCDU's
         // part was left out.
         gMcduDisplay->SetFlightNumber(L"ORV1");
         gMcduDisplay->SetCurrentPage(McduPageId::DataIndex);
         gMcduDisplay->PressLineSelectKey(5);
     },
     [] {
         EXPECT_EQ(plat::ini::GetString(Preferences::GetFmgcStatePath(), "FMGC", "FlapConfig", ""), "5");
         EXPECT_EQ(plat::ini::GetString(Preferences::GetFmgcStatePath(), "MCDU", "FlightNumber", "none"), "none")
             << "the save of a running flight leaves the MCDU's part for the end";
     }},
    {"panel NAV lock to RADIO NAV",
     [](simhost::Host& h) {
         Powered(h);
         gLeftRmp.ToggleRmpNavLock(); // released: the panel tunes the navigation receivers
         gMcduDisplay->SetCurrentPage(McduPageId::RadioNav);
         RunFrames(h, 2); // the page reads the panels' lock as it is drawn
         gMcduDisplay->ClearScratchpad();
         // The ident is typed into an empty scratchpad and offered to the page with line select
         // key 0. While the panel tunes the receivers the page refuses it and answers with a
         // message.
         for (const wchar_t* key = L"FFM"; *key; ++key) gMcduDisplay->TypeChar(*key);
         gMcduDisplay->PressLineSelectKey(0);
     },
     [] { EXPECT_EQ(std::wstring(gMcduDisplay->GetScratchpadMessage()), L"NOT ALLOWED"); }},
    {"panel tuning to RADIO NAV and the ND's tuning letter",
     [](simhost::Host& h) {
         Powered(h);
         h.State().SetToken(740, 1.0); // avionics bus
         gLeftRmp.ToggleRmpNavLock();
         // The mode number is taken from the left panel's own side description instead of being
         // written here. The lock is released before this, and the swap that follows completes the
         // tuning by panel.
         gLeftRmp.SelectRmpRadio(gLeftRmp.GetSide().vorMode);
         gLeftRmp.SwapRmpFrequencies();
     },
     [] {
         EXPECT_EQ(gMcduDisplay->GetVor1TuneMode(), 2);
         EXPECT_EQ(ReadNdSystemInputs().vor1TuneMode, 2);
     }},
    {"simulator GPS plan to the flight management's import and the PFD",
     [](simhost::Host& h) {
         // Each entry gives ident, latitude, longitude and altitude. The plan must be in the host
         // before the import is called, since that is where the import finds it.
         ASSERT_TRUE(h.GpsPlan().Set({{"FFM", 50.05, 8.64, 5000.0}, {"PSA", 49.86, 9.19, 12000.0}}));
         gFmgc->ImportGpsPlan();
     },
     [] {
         EXPECT_EQ(GpsPlanImport::Module().GetCount(), 2u);
         EXPECT_EQ(ReadPfdSystemInputs().gpsPlanCount, 2);
     }},
    {"keyboard command to the master warning light",
     [](simhost::Host& h) {
         Powered(h);
         Airborne(h);
         // The first press engages the autopilot, which needs the aircraft in the air. The second
         // takes it off again and raises the warning; the frames after it let the warning come up
         // before command 19 acknowledges it.
         gAutoflightComputer->PressAp1();
         RunFrames(h, 2);
         gAutoflightComputer->PressAp1(); // AP OFF: a warning
         RunFrames(h, 2);
         DispatchKeyCommand(19, 0);
     },
     [] {
         // Acknowledging changes the state of the light to 2 but does not end the warning, so both
         // are checked.
         ASSERT_TRUE(gAircraftSystems->IsMasterWarningOn());
         EXPECT_EQ(MasterWarningState, 2) << "acknowledged";
     }},
};

// The row names contain spaces and punctuation that a test name may not have, so tests are named
// by position, starting with Link0. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cockpit, NeighbourLinks, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<Link>& info) { return "Link" + std::to_string(info.index); });

// A cockpit left cold and dark (both batteries off): the MCDU stays dark like the other displays until
// the batteries bring power, then fades in.
TEST_F(Cockpit, AnUnpoweredMcduStaysDarkUntilThePowerComes) {
    // Added before Start, which writes these preferences to the file the aircraft reads. Appending
    // keeps the common section in place.
    preferences += "[Orva_DATA]\nBattery1=0\nBattery2=0\n";
    Start();
    RunFrames(5);
    ASSERT_FALSE(IsPowerAvailable());
    EXPECT_EQ(gSharedCockpitBlock.McduBrightness, 0.0f);
    // One battery is enough to bring power. The 60 frames that follow give the fade time to pass
    // the half brightness checked at the end.
    gAircraftSystems->ToggleBatterySwitch(0);
    RunFrames(60);
    ASSERT_TRUE(IsPowerAvailable());
    EXPECT_GT(gSharedCockpitBlock.McduBrightness, 0.5f);
}

} // namespace
