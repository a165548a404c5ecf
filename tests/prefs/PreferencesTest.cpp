/*
 * Checks that preferences are read from, written to and restored from the INI file in the fake
 * simulator root. Tests either call the Preferences functions directly or connect the module
 * through baro_ and run a frame, then compare the file's text or the objects' state. The fixture
 * starts each test with saving disabled, so a test that expects a save must enable it first.
 * Objects such as gFmgc exist only after ConnectModule, which is why state is set on them after
 * that call. In the file checks "-" stands for a missing key.
 */
#include "core/GlobalObjects.h"
#include "core/MessageBox.h"
#include "core/SharedCockpitBlock.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/HydraulicSystem.h"
#include "tests/prefs/PrefsFixture.h"

#include <algorithm>
#include <functional>

namespace {

using PreferencesFile = PrefsTest;

struct GetterCase {
    const char* key;
    int (*getter)();
    int fallback;
};

// Each row pairs a key with its getter and the value expected when the key is missing. No fallback
// may be 7, because the test below writes 7 to tell a value read from the file from a default.
const GetterCase kCommonGetters[] = {
    {"PanelVolume", Preferences::GetPanelVolume, 100},
    {"IRSAlignmentTime", Preferences::GetIrsAlignmentTime, 60},
    {"UserExperience", Preferences::GetUserExperience, 1},
    {"UnitSystem", Preferences::GetUnitSystem, 0},
    {"PushbackType", Preferences::GetPushbackType, 1},
    {"AutoPause", Preferences::GetAutoPause, 1},
    {"FsuipcUsage", Preferences::GetFsuipcUsage, 0},
};

TEST_F(PreferencesFile, EveryCommonGetterHasItsDefaultAndReadsAPresentValue) {
    // This pass has to come before the writes, while no key exists yet.
    for (const GetterCase& c : kCommonGetters)
        EXPECT_EQ(c.getter(), c.fallback) << c.key << " without a file";
    for (const GetterCase& c : kCommonGetters)
        SetPref(Preferences::kCommon, c.key, "7");
    for (const GetterCase& c : kCommonGetters)
        EXPECT_EQ(c.getter(), 7) << c.key;
}

// A leading number is enough: "12abc" gives 12 and "  -5 " gives -5, while "abc" falls back to 60
// instead of reading as 0.
TEST_F(PreferencesFile, TextThatDoesNotStartWithANumberCountsAsMissing) {
    struct Case {
        const char* text; // null: the key is absent
        int expected;
    } cases[] = {
        {nullptr, 60}, {"12", 12}, {"  -5 ", -5}, {"12abc", 12}, {"abc", 60}, {"<UNDEFINDED>", 60}, {"", 60},
    };
    for (const Case& c : cases) {
        // Nothing deletes a key once it is written, so the null row has to stay first in the
        // table.
        if (c.text) SetPref(Preferences::kCommon, "IRSAlignmentTime", c.text);
        EXPECT_EQ(Preferences::GetIrsAlignmentTime(), c.expected) << (c.text ? c.text : "(absent)");
    }
}

TEST_F(PreferencesFile, BrightnessDefaultsAndLettersCountAsMissing) {
    // The PFD's default differs from the other three displays' 1.0, so they can't share one
    // fallback.
    EXPECT_DOUBLE_EQ(Preferences::ReadPfdBrightness(), -1.0);
    EXPECT_DOUBLE_EQ(Preferences::ReadNdBrightness(), 1.0);
    EXPECT_DOUBLE_EQ(Preferences::ReadEwdBrightness(), 1.0);
    EXPECT_DOUBLE_EQ(Preferences::ReadSdBrightness(), 1.0);
    SetPref(Preferences::kData, "PFD_Brightness", "bright");
    SetPref(Preferences::kData, "SD_Brightness", "0.35");
    // Unreadable text gives the same -1.0 as a missing key, not 0.
    EXPECT_DOUBLE_EQ(Preferences::ReadPfdBrightness(), -1.0);
    EXPECT_DOUBLE_EQ(Preferences::ReadSdBrightness(), 0.35);
}

TEST_F(PreferencesFile, PerformanceSettingsLeaveMissingValuesAndAcceptASavedDouble) {
    int costIndex = 50;
    double perfFactor = 1.5;
    // Both arguments are passed in and out: with no keys in the file the caller's 50 and 1.5 must
    // survive the call.
    Preferences::ReadPerformanceSettings(costIndex, perfFactor);
    EXPECT_EQ(costIndex, 50);
    EXPECT_DOUBLE_EQ(perfFactor, 1.5);
    // An integer setting may have been saved as a double, so "80.000000" has to read as 80.
    SetPref(Preferences::kData, "CostIndex", "80.000000");
    SetPref(Preferences::kData, "PerfFactor", "-2.5");
    Preferences::ReadPerformanceSettings(costIndex, perfFactor);
    EXPECT_EQ(costIndex, 80);
    EXPECT_DOUBLE_EQ(perfFactor, -2.5);
}

TEST_F(PreferencesFile, FlightStatePathIsBelowTheFmgcFolder) {
    EXPECT_EQ(Preferences::GetFmgcFolder(), "Tovra\\Orvav2\\FMGC");
    EXPECT_EQ(Preferences::GetFmgcStatePath(), "Tovra\\Orvav2\\FMGC\\fmgc.cfg");
}

TEST_F(PreferencesFile, AircraftHeightIsSavedAsTextAndHandedToSimDataOnTheFirstFrame) {
    Preferences::SaveAircraftHeight(4.25);
    // The text has six decimals. 4.25 is exact in binary and in that format, so the comparison
    // after reading it back loses nothing.
    EXPECT_EQ(Data("AcftHeight"), "4.250000");
    // The default is 1, so a 0 in SimData can only have come from the file.
    SetPref(Preferences::kCommon, "UserExperience", "0");
    Preferences::ApplyStartupPreferences();
    EXPECT_DOUBLE_EQ(SimData::GetAircraftHeight(), 4.25);
    EXPECT_EQ(SimData::GetUserExperience(), 0);
}

TEST_F(PreferencesFile, AutoPauseReachesTheFlightManagementOnTheFirstFrame) {
    ConnectModule(baro_);
    SetPref(Preferences::kCommon, "AutoPause", "0");
    // Starts the object at the opposite of the file's value, so the 0 checked below must have been
    // delivered by the frame.
    gFmgc->SetAutoPause(1);
    Frame();
    EXPECT_EQ(gFmgc->GetAutoPause(), 0);
}

// ---- Panel state ----------------------------------------------------------------------------------

using PanelState = PrefsTest;

// The module is connected, so the disabled save flag is what holds the write back, not a lack of
// objects. Without it, built-in states could overwrite a saved flight before it is restored.
TEST_F(PanelState, NothingIsWrittenBeforeTheSavedFlightWasRestored) {
    ConnectModule(baro_);
    SavePanelState(0);
    EXPECT_FALSE(plat::files::Exists(Preferences::kFile));
}

TEST_F(PanelState, PartialSaveWritesOnlyTheFcuAndThrustState) {
    ConnectModule(baro_);
    Preferences::SetSaveEnabled(1);
    // The argument 1 asks for the partial save. The keys listed below belong to the full save and
    // must stay missing.
    SavePanelState(1);
    EXPECT_EQ(Data("FCU_AutoThrust"), "0");
    for (const char* key : {"SeatBeltSign", "ILS_Switch", "PFD_Brightness", "Battery1", "CostIndex", "PTU"})
        EXPECT_EQ(Data(key), "-") << key;
}

// A round trip: set switches, save on disconnect, rebuild the objects, restore, compare. Values
// are chosen to differ from the built-in state where that matters.
TEST_F(PanelState, SavedSwitchesComeBackIntoANewObjectSet) {
    ConnectModule(baro_);
    AircraftSystems& systems = *gAircraftSystems;
    systems.SetSeatBeltSign(1);
    systems.SetNoSmokingSign(1);
    systems.SetStrobeLightSwitch(2);
    // The built-in battery state isn't assumed: it is read before the toggle, and the inverse is
    // expected later, so 1 must be saved as 0.
    const int battery2 = systems.GetBatterySwitch(1);
    systems.ToggleBatterySwitch(1);
    systems.SetGpuEnergy(1);
    // Pump 0 is left alone, so the checks after the restore also show that the two pumps are
    // stored separately.
    systems.SetHydPumpSwitch(1, 0);
    systems.SetYellowElecPumpSwitch(1);
    systems.SetPtuSwitch(0);
    gHydraulicSystem->SetGpuAvailable(1);
    gFmgc->SetCostIndex(75);
    gSharedCockpitBlock.LsShown = 1;
    gSharedCockpitBlock.PfdBrightness = 0.8f;
    gSharedCockpitBlock.BaroStandard = 1;
    gSharedCockpitBlock.WaypointLayer = 1;

    Preferences::SetSaveEnabled(1);
    // The disconnect call does the saving, so saving has to be enabled before it.
    Call(baro_, SERVICE_DISCONNECT);
    EXPECT_EQ(Data("PFD_Brightness"), "0.80") << "brightness keeps two decimals";
    EXPECT_EQ(Data("CostIndex"), "75");
    EXPECT_EQ(Data("BaroStandard"), "1");
    EXPECT_EQ(Data("MCP_Waypoint"), "1");
    // Key names count from one and the switch index from zero: Battery2 is index 1.
    EXPECT_EQ(Data("Battery2"), std::to_string(battery2 ? 0 : 1));

    // A fresh process: new objects with their built-in states, then the gauges' restores.
    ResetModuleStateForTesting();
    // This disables saving again but leaves the file alone, so the restores below still find the
    // saved keys.
    ResetPrefsState();
    host_.Install(ImportTable);
    ConnectModule(baro_);
    // The restores write into existing objects, so they must follow ConnectModule.
    Preferences::RestoreCockpitState();
    Preferences::RestoreIlsSwitch();

    const AircraftSystems& restored = *gAircraftSystems;
    EXPECT_EQ(restored.GetSeatBeltSign(), 1);
    EXPECT_EQ(restored.GetNoSmokingSign(), 1);
    EXPECT_EQ(restored.GetStrobeLightSwitch(), 2);
    EXPECT_EQ(restored.GetBatterySwitch(1), battery2 ? 0 : 1);
    EXPECT_EQ(gHydraulicSystem->IsGpuAvailable(), 1);
    EXPECT_EQ(restored.GetGpuEnergy(), 1);
    EXPECT_EQ(restored.GetHydPumpSwitch(0), 1);
    EXPECT_EQ(restored.GetHydPumpSwitch(1), 0);
    EXPECT_EQ(restored.GetYellowElecPumpSwitch(), 1);
    EXPECT_EQ(restored.GetPtuSwitch(), 0);
    EXPECT_EQ(gSharedCockpitBlock.LsShown, 1);
    // 0.8f is about 1.2e-8 above 0.8, outside this tolerance. The check passes because the value
    // comes back from the text "0.80".
    EXPECT_NEAR(Preferences::ReadPfdBrightness(), 0.8, 1e-9);
    int costIndex = 0;
    double perfFactor = 0.0;
    Preferences::ReadPerformanceSettings(costIndex, perfFactor);
    EXPECT_EQ(costIndex, 75);
}

TEST_F(PanelState, GroundPowerEnergyIsRestoredOnlyWhileGroundPowerIsAvailable) {
    SetPref(Preferences::kData, "GPU_Available", "0");
    SetPref(Preferences::kData, "GPU_Energy", "1");
    ConnectModule(baro_);
    // Starts from 0 so that a wrongly restored saved 1 would show.
    gAircraftSystems->SetGpuEnergy(0);
    Preferences::RestoreCockpitState();
    EXPECT_EQ(gAircraftSystems->GetGpuEnergy(), 0);
}

// There is no ConnectModule here, so the restores run with null object pointers and must simply
// return.
TEST_F(PanelState, RestoresWithoutObjectsOrKeysChangeNothingAndKeepDefaults) {
    Preferences::RestoreCockpitState();
    Preferences::RestoreIlsSwitch();
    EXPECT_EQ(gSharedCockpitBlock.LsShown, 0);

    const Preferences::FcuState fcu = Preferences::ReadFcuState();
    EXPECT_EQ(fcu.autopilot, 0);
    EXPECT_FALSE(fcu.autoThrust);
    EXPECT_FALSE(fcu.lateralMode);
    const Preferences::LeverState lever = Preferences::ReadLeverState(0);
    EXPECT_EQ(lever.zone, 1);
    EXPECT_DOUBLE_EQ(lever.position, 0.0);

    SetPref(Preferences::kData, "FCU_AutoThrust", "2");
    // The lever index goes into the key unchanged: lever 3 reads FADEC_Mode_3 and FADEC_TLA_3.
    SetPref(Preferences::kData, "FADEC_Mode_3", "6");
    SetPref(Preferences::kData, "FADEC_TLA_3", "0.5");
    // The value 2 must come through as it is, not reduced to on or off.
    EXPECT_EQ(Preferences::ReadFcuState().autoThrust, 2);
    EXPECT_EQ(Preferences::ReadLeverState(3).zone, 6);
    EXPECT_DOUBLE_EQ(Preferences::ReadLeverState(3).position, 0.5);
}

// ---- Cold-and-dark start --------------------------------------------------------------------------

using ColdAndDarkStart = PrefsTest;

// Matches on the event id alone; the value sent with it is ignored.
bool Sent(const FakeHost& host, int32_t event) {
    return std::any_of(host.keyEvents.begin(), host.keyEvents.end(),
                       [event](const auto& e) { return e.first == event; });
}

TEST_F(ColdAndDarkStart, MovingAircraftGetsTheMessageAndTheOptionActsOnce) {
    SetPref(Preferences::kCommon, "ColdAndDark", "1");
    ConnectModule(baro_);
    // On the ground with the brake set, the 5 knots are the one condition that fails.
    ScriptParked(true, true, 5.0);
    // The master starts on, so its state afterwards tells whether the switch-off ran.
    gApuSystem->SetMaster(1);
    Frame();

    const MessageBoxView box = GetMessageBoxView();
    // Stops the test here if no box is shown, since its lines would mean nothing.
    ASSERT_TRUE(box.shown);
    EXPECT_STREQ(box.line1, "The Cold && Dark situation is available only when the aircraft");
    EXPECT_STREQ(box.line2, "is stopped on the ground with parking brakes set.");
    EXPECT_FALSE(Sent(host_, 0x101C3)) << "nothing is switched off";
    EXPECT_EQ(gApuSystem->GetMaster(), 1);
    // The request is cleared even when refused, so it isn't repeated at the next start.
    EXPECT_EQ(Pref(Preferences::kCommon, "ColdAndDark"), "0");
}

TEST_F(ColdAndDarkStart, ParkedAircraftIsSwitchedOffWithoutMessage) {
    SetPref(Preferences::kCommon, "ColdAndDark", "1");
    ConnectModule(baro_);
    ScriptParked(true, true, 0.0);
    gApuSystem->SetMaster(1);
    Frame();

    EXPECT_FALSE(GetMessageBoxView().shown);
    // The same event must be absent in the moving case, so the pair of tests separates the two
    // outcomes.
    EXPECT_TRUE(Sent(host_, 0x101C3));
    EXPECT_TRUE(Sent(host_, 0x101EE));
    EXPECT_EQ(gApuSystem->GetMaster(), 0);
    EXPECT_EQ(Pref(Preferences::kCommon, "ColdAndDark"), "0");
}

TEST_F(ColdAndDarkStart, OnlyTheExactTextOneAsksForIt) {
    // "01" would equal 1 as a number, so its rejection shows that the text itself is compared.
    for (const char* text : {"0", "01", "yes", "1"}) {
        SetPref(Preferences::kCommon, "ColdAndDark", text);
        EXPECT_EQ(Preferences::IsColdAndDarkRequested(), std::string(text) == "1") << text;
    }
}

} // namespace
