/*
 * Saves the cockpit's state to the preferences and brings part of it back at start-up. Saving
 * reads the live objects and the shared cockpit block, then writes one key per value; a partial
 * save covers only the autoflight, thrust and FMGC data. Restoring works through setters, or
 * through a toggle for the batteries, and falls back to a default or leaves the present setting
 * where a key is missing. The start-up step applies the options that concern the module as a
 * whole, among them the one-time cold and dark preset.
 */
#include "core/Preferences.h"

#include "core/GlobalObjects.h"
#include "core/MessageBox.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/TransponderLink.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "module/DataExports.h"
#include "module/KeyCommands.h"
#include "panels/EfisControlPanel.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/AutoflightComputer.h"
#include "systems/HydraulicSystem.h"
#include "systems/ThrustLeverSet.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// ---- The saved state, read from the objects; a missing object writes none of its keys --------

std::optional<int> Flag(int value) {
    // Any non-zero value is stored as 1, so 2 and -1 both save as 1; the result always holds a
    // value, which makes a saved 0 different from a key that is not written.
    return value != 0 ? 1 : 0;
}

// Without an autoflight computer the state is returned as constructed. Otherwise the on/off values
// pass through Flag, while modes and the vertical speed keep their raw numbers.
Preferences::FcuState CurrentFcuState() {
    Preferences::FcuState state;
    const AutoflightComputer* afc = gAutoflightComputer;
    if (!afc) return state;
    state.managedSpeed = Flag(afc->IsSpeedManaged());
    state.managedHeading = Flag(afc->IsLateralManaged());
    state.speedDisplay = Flag(afc->IsMachSelected());
    state.autopilot = afc->GetApState();
    state.verticalMode = afc->GetVerticalMode();
    state.armedVerticalMode = afc->GetVerticalArmedMode();
    state.expediteMode = Flag(afc->IsExpedite());
    state.verticalSpeed = afc->GetVerticalSpeedSetting();
    state.lateralMode = afc->GetLateralMode();
    state.armedLateralMode = afc->GetLateralArmedMode();
    state.autoThrust = afc->GetAthrState();
    state.speedMode = afc->GetThrustMode();
    return state;
}
std::optional<int> CurrentAutopilotState() {
    if (!gAutoflightComputer) return std::nullopt;
    return gAutoflightComputer->GetApState();
}
// The land mode while the autoland is engaged, else 0.
std::optional<int> CurrentAutolandMode() {
    // Two different negatives: no computer gives an empty optional, while a computer with the
    // autoland disengaged gives a real 0 that overwrites an earlier saved mode.
    const AutoflightComputer* afc = gAutoflightComputer;
    if (!afc) return std::nullopt;
    return afc->IsAutolandEngaged() ? afc->GetLandMode() : 0;
}
// The engine index starts at 0 and is passed on unchecked, so the caller must keep it within the
// lever range.
std::optional<Preferences::LeverState> CurrentLeverState(int engine) {
    const ThrustLeverSet* levers = gThrustLeverSet;
    if (!levers) return std::nullopt;
    return Preferences::LeverState{levers->GetLeverZone(engine), levers->GetLeverPercent(engine)};
}
std::optional<int> CurrentEfisModeSelector() {
    return GetNdMode();
}
std::optional<int> CurrentEfisRangeSelector() {
    return GetNdRangeIndex();
}
std::optional<int> CurrentBearingSelector(int side) {
    // Side 0 is the first selector; any other value reads the second.
    return side == 0 ? GetNavSelector1() : GetNavSelector2();
}
void SaveMcduState(const std::string& path) {
    if (McduDisplay* mcdu = gMcduDisplay) mcdu->SaveState(path);
}

void ApplyKeyAssignments() {
    LoadKeyAssignments(Preferences::kFile);
}

// The enabled state is set before the link is opened, and the open call is made even when the
// usage is 0.
void SetUpTransponderLink(int fsuipcUsage) {
    SetTransponderLinkEnabled(fsuipcUsage != 0);
    OpenTransponderLink();
}

// Brightness values are kept with two decimals.
constexpr int kBrightnessDecimals = 2;

void SaveFcuAndThrustState() {
    // One snapshot serves most of the keys below; the autopilot and autoland values come from
    // their own helpers, which test for the computer again.
    const Preferences::FcuState fcu = CurrentFcuState();
    Preferences::WriteOptionalInt("FCU_ManagedSpeed", fcu.managedSpeed);
    Preferences::WriteOptionalInt("FCU_ManagedHeading", fcu.managedHeading);
    Preferences::WriteOptionalInt("FCU_SpeedDisplay", fcu.speedDisplay);
    Preferences::WriteOptionalInt("FCU_Autopilot", CurrentAutopilotState());
    Preferences::WriteOptionalInt("FCU_VerticalMode", fcu.verticalMode);
    Preferences::WriteOptionalInt("FCU_ArmedVerticalMode", fcu.armedVerticalMode);
    Preferences::WriteOptionalInt("FCU_ExpediteMode", fcu.expediteMode);
    Preferences::WriteOptionalInt("FCU_VerticalSpeed", fcu.verticalSpeed);
    Preferences::WriteOptionalInt("FCU_LateralMode", fcu.lateralMode);
    Preferences::WriteOptionalInt("FCU_ArmedLateralMode", fcu.armedLateralMode);
    Preferences::WriteOptionalInt("FCU_Autoland", CurrentAutolandMode());
    Preferences::WriteOptionalInt("FCU_AutoThrust", fcu.autoThrust);
    Preferences::WriteOptionalInt("FCU_SpeedMode", fcu.speedMode);

    // The levers are four; the index of the first engine is 0.
    const int engines = std::clamp(SimData::GetEngineCount(), 0, SimData::kEngines);
    // The clamped count limits the keys: two engines write FADEC_Mode_0 and FADEC_Mode_1 with
    // their TLA partners, and a negative count writes nothing.
    for (int i = 0; i < engines; ++i) {
        const std::optional<Preferences::LeverState> lever = CurrentLeverState(i);
        if (!lever) continue;
        const std::string index = std::to_string(i);
        // The joined string is a temporary that lives until the end of the whole statement, so its
        // c_str pointer stays valid during the call but must not be kept after it.
        Preferences::WriteInt(("FADEC_Mode_" + index).c_str(), lever->zone);
        Preferences::WriteDouble(("FADEC_TLA_" + index).c_str(), lever->position);
    }
}

// Most of these values come from the shared block, which is a plain object and needs no null test;
// the signs, lights and performance values depend on objects that may be absent and are then
// skipped.
void SaveSwitchState() {
    const SharedCockpitBlock& block = gSharedCockpitBlock;
    Preferences::WriteInt("MCP_Airport", block.AirportLayer);
    Preferences::WriteInt("MCP_Constraint", block.ConstraintLayer);
    Preferences::WriteInt("MCP_NDB", block.NdbLayer);
    Preferences::WriteInt("MCP_VORD", block.VorLayer);
    Preferences::WriteInt("MCP_Waypoint", block.WaypointLayer);
    // The mode, range and bearing selectors are read through the EFIS panel functions and not from
    // the shared block.
    Preferences::WriteOptionalInt("ND_Mode", CurrentEfisModeSelector());
    Preferences::WriteOptionalInt("ND_Range", CurrentEfisRangeSelector());
    Preferences::WriteOptionalInt("MCP_NavLeft", CurrentBearingSelector(0));
    Preferences::WriteOptionalInt("MCP_NavRight", CurrentBearingSelector(1));
    if (AircraftSystems* systems = gAircraftSystems) {
        Preferences::WriteInt("SeatBeltSign", systems->GetSeatBeltSign());
        Preferences::WriteInt("NoSmokingSign", systems->GetNoSmokingSign());
        Preferences::WriteInt("StrobeLights", systems->GetStrobeLightSwitch());
    }
    Preferences::WriteInt("BaroFormat", block.BaroFormat);
    Preferences::WriteInt("BaroStandard", block.BaroStandard);
    Preferences::WriteInt("ILS_Switch", block.LsShown);

    if (Fmgc* fmgc = gFmgc) {
        Preferences::WriteInt("CostIndex", fmgc->GetCostIndex());
        Preferences::WriteDouble("PerfFactor", fmgc->GetPerfFactor());
    }

    Preferences::WriteDouble("PFD_Brightness", block.PfdBrightness, kBrightnessDecimals);
    Preferences::WriteDouble("ND_Brightness", block.NdBrightness, kBrightnessDecimals);
    Preferences::WriteDouble("EWD_Brightness", block.EwdBrightness, kBrightnessDecimals);
    Preferences::WriteDouble("SD_Brightness", block.SdBrightness, kBrightnessDecimals);
}

// Systems, APU and hydraulics are tested separately, so the absence of one does not keep the keys
// of the others from being written.
void SavePowerAndPumpState() {
    AircraftSystems* systems = gAircraftSystems;
    if (systems) {
        Preferences::WriteInt("Battery1", systems->GetBatterySwitch(0));
        Preferences::WriteInt("Battery2", systems->GetBatterySwitch(1));
    }
    if (ApuSystem* apu = gApuSystem) {
        Preferences::WriteInt("APU_Available", apu->IsAvailable() ? 1 : 0);
        Preferences::WriteInt("APU_Generator", apu->IsGeneratorOn() ? 1 : 0);
        Preferences::WriteInt("APU_Bleed", apu->IsBleedOn() ? 1 : 0);
    }
    if (HydraulicSystem* hydraulics = gHydraulicSystem)
        Preferences::WriteInt("GPU_Available", hydraulics->IsGpuAvailable());
    // The early return stands after the APU and GPU_Available keys because those do not need the
    // aircraft systems; everything below does.
    if (!systems) return;
    Preferences::WriteInt("GPU_Energy", systems->GetGpuEnergy());
    Preferences::WriteInt("GreenPump", systems->GetHydPumpSwitch(0));
    Preferences::WriteInt("BluePump", systems->GetHydPumpSwitch(1));
    Preferences::WriteInt("YellowPump", systems->GetHydPumpSwitch(2));
    Preferences::WriteInt("YellowElectricPump", systems->GetYellowElecPumpSwitch());
    Preferences::WriteInt("PTU", systems->GetPtuSwitch());
}

} // namespace

// Signs and lights change only if their key exists, whereas batteries, ground power and pumps take
// a default when theirs is missing. Each group is skipped if the object it acts on does not exist.
void Preferences::RestoreCockpitState() {
    if (AircraftSystems* systems = gAircraftSystems) {
        if (auto v = ReadOptionalInt("SeatBeltSign")) systems->SetSeatBeltSign(*v);
        if (auto v = ReadOptionalInt("NoSmokingSign")) systems->SetNoSmokingSign(*v);
        if (auto v = ReadOptionalInt("StrobeLights")) systems->SetStrobeLightSwitch(*v);
        // A switch is a toggle: it moves only when the saved position differs.
        for (int i = 0; i < 2; ++i) {
            // A missing key counts as 1, so a first run without saved data leaves both batteries
            // on.
            const int saved = ReadIntOrDefault(kData, i == 0 ? "Battery1" : "Battery2", 1);
            // Both sides are reduced to on or off before the comparison: saved 1 against current 0
            // toggles once, saved 1 against current 1 does nothing. Toggling without the test
            // would turn a correctly set battery off.
            if ((saved != 0) != (systems->GetBatterySwitch(i) != 0)) systems->ToggleBatterySwitch(i);
        }
    }
    // Read ahead of both null tests because the hydraulic system and the energy step below share
    // the value.
    const int gpuAvailable = ReadIntOrDefault(kData, "GPU_Available", 0);
    if (HydraulicSystem* hydraulics = gHydraulicSystem) hydraulics->SetGpuAvailable(gpuAvailable);
    AircraftSystems* systems = gAircraftSystems;
    if (!systems) return;
    // The saved energy is applied only together with an available GPU; otherwise the present
    // energy is left alone.
    if (gpuAvailable) systems->SetGpuEnergy(ReadIntOrDefault(kData, "GPU_Energy", 0));
    // With no saved data the three indexed pumps and the PTU come up at 1 and the yellow electric
    // pump at 0. The indexes 0, 1 and 2 match green, blue and yellow in the save code and must
    // stay paired with the same keys.
    systems->SetHydPumpSwitch(0, ReadIntOrDefault(kData, "GreenPump", 1));
    systems->SetHydPumpSwitch(1, ReadIntOrDefault(kData, "BluePump", 1));
    systems->SetHydPumpSwitch(2, ReadIntOrDefault(kData, "YellowPump", 1));
    systems->SetYellowElecPumpSwitch(ReadIntOrDefault(kData, "YellowElectricPump", 0));
    systems->SetPtuSwitch(ReadIntOrDefault(kData, "PTU", 1));
}

// Runs the start-up options in sequence. The height is set only if its key can be read, so a
// missing key keeps the simulator's own value.
void Preferences::ApplyStartupPreferences() {
    double height = 0.0;
    if (ReadDouble(kData, "AcftHeight", height)) SimData::SetAircraftHeight(height);
    SimData::SetUserExperience(GetUserExperience());

    // The preset call decides by itself whether the aircraft is parked, and a false result leads
    // to the message instead.
    if (IsColdAndDarkRequested()) {
        if (!ApplyColdAndDarkIfParked())
            ShowMessageBox("The Cold && Dark situation is available only when the aircraft",
                           "is stopped on the ground with parking brakes set.");
        // The option acts once, whether or not the preset could be applied.
        Write(kCommon, "ColdAndDark", "0");
    }

    ApplyKeyAssignments();
    if (Fmgc* fmgc = gFmgc) fmgc->SetAutoPause(GetAutoPause());
    SetUpTransponderLink(GetFsuipcUsage());
}

// A non-zero argument asks for the short save, which leaves out the switches, power, pumps and
// MCDU. Nothing is written when saving is disabled.
void SavePanelState(int partial) {
    // The path is worked out once, on the first call, and kept for the life of the module; a later
    // change of location would not be noticed.
    static const std::string statePath = Preferences::GetFmgcStatePath();
    if (!Preferences::IsSaveEnabled()) return;

    SaveFcuAndThrustState();
    if (!partial) {
        SaveSwitchState();
        SavePowerAndPumpState();
    }

    // The FMGC and the MCDU are given the same path, the FMGC first; keep that order, since both
    // save into one place.
    if (Fmgc* fmgc = gFmgc) fmgc->SaveState(statePath);
    if (!partial) SaveMcduState(statePath);
}
