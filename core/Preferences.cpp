#include "core/Preferences.h"

#include "core/DataExports.h"
#include "core/GlobalObjects.h"
#include "core/KeyCommands.h"
#include "core/MessageBox.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/TransponderLink.h"
#include "fmgc/Fmgc.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/AutoflightComputer.h"
#include "systems/HydraulicSystem.h"

#include <algorithm>
#include <string>

namespace {

// What a missing key reads as; it never scans as a number.
constexpr const char* kUndefined = "<UNDEFINDED>";
// The reader's room for a value.
constexpr std::size_t kValueRoom = 48;

std::string ReadText(const char* section, const char* key) {
    std::string text = plat::ini::GetString(Preferences::kFile, section, key, kUndefined);
    if (text.size() > kValueRoom) text.resize(kValueRoom);
    return text;
}

void Write(const char* section, const char* key, const std::string& text) {
    if (!plat::ini::WriteString(Preferences::kFile, section, key, text))
        plat::sys::LogWarning(std::string("Preferences: could not write ") + section + "/" + key);
}
void WriteInt(const char* key, int value) {
    Write(Preferences::kData, key, plat::ini::FormatInt(value));
}
void WriteDouble(const char* key, double value, int decimals = 6) {
    Write(Preferences::kData, key, plat::ini::FormatDouble(value, decimals));
}

std::optional<int> ReadOptionalInt(const char* key) {
    int value = 0;
    if (!Preferences::ReadInt(Preferences::kData, key, value)) return std::nullopt;
    return value;
}

void WriteOptionalInt(const char* key, const std::optional<int>& value) {
    if (value) WriteInt(key, *value);
}

// ---- Saved state of objects that do not offer it yet ---------------------------------------------
// Each answers nothing until its object offers the value, so the save writes no key that a restore
// would take for the pilot's setting.

Preferences::FcuState CurrentFcuState() {
    Preferences::FcuState state;
    if (gAutoflightComputer) state.autoThrust = gAutoflightComputer->GetAthrState();
    return state;
}
std::optional<int> CurrentAutopilotState() {
    return std::nullopt;
}
std::optional<int> CurrentAutolandMode() {
    return std::nullopt;
}
std::optional<Preferences::LeverState> CurrentLeverState(int) {
    return std::nullopt;
}
std::optional<int> CurrentEfisModeSelector() {
    return std::nullopt;
}
std::optional<int> CurrentEfisRangeSelector() {
    return std::nullopt;
}
std::optional<int> CurrentBearingSelector(int) {
    return std::nullopt;
}
void SaveMcduState(const std::string&) {}

void ApplyKeyAssignments() {
    LoadKeyAssignments(Preferences::kFile);
}

void SetUpTransponderLink(int fsuipcUsage) {
    SetTransponderLinkEnabled(fsuipcUsage != 0);
    OpenTransponderLink();
}

// Brightness values are kept with two decimals.
constexpr int kBrightnessDecimals = 2;

void SaveFcuAndThrustState() {
    const Preferences::FcuState fcu = CurrentFcuState();
    WriteOptionalInt("FCU_ManagedSpeed", fcu.managedSpeed);
    WriteOptionalInt("FCU_ManagedHeading", fcu.managedHeading);
    WriteOptionalInt("FCU_SpeedDisplay", fcu.speedDisplay);
    WriteOptionalInt("FCU_Autopilot", CurrentAutopilotState());
    WriteOptionalInt("FCU_VerticalMode", fcu.verticalMode);
    WriteOptionalInt("FCU_ArmedVerticalMode", fcu.armedVerticalMode);
    WriteOptionalInt("FCU_ExpediteMode", fcu.expediteMode);
    WriteOptionalInt("FCU_VerticalSpeed", fcu.verticalSpeed);
    WriteOptionalInt("FCU_LateralMode", fcu.lateralMode);
    WriteOptionalInt("FCU_ArmedLateralMode", fcu.armedLateralMode);
    WriteOptionalInt("FCU_Autoland", CurrentAutolandMode());
    WriteOptionalInt("FCU_AutoThrust", fcu.autoThrust);
    WriteOptionalInt("FCU_SpeedMode", fcu.speedMode);

    // The levers are four; the index of the first engine is 0.
    const int engines = std::clamp(SimData::GetEngineCount(), 0, SimData::kEngines);
    for (int i = 0; i < engines; ++i) {
        const std::optional<Preferences::LeverState> lever = CurrentLeverState(i);
        if (!lever) continue;
        const std::string index = std::to_string(i);
        WriteInt(("FADEC_Mode_" + index).c_str(), lever->zone);
        WriteDouble(("FADEC_TLA_" + index).c_str(), lever->position);
    }
}

void SaveSwitchState() {
    const SharedCockpitBlock& block = gSharedCockpitBlock;
    WriteInt("MCP_Airport", block.AirportLayer);
    WriteInt("MCP_Constraint", block.ConstraintLayer);
    WriteInt("MCP_NDB", block.NdbLayer);
    WriteInt("MCP_VORD", block.VorLayer);
    WriteInt("MCP_Waypoint", block.WaypointLayer);
    WriteOptionalInt("ND_Mode", CurrentEfisModeSelector());
    WriteOptionalInt("ND_Range", CurrentEfisRangeSelector());
    WriteOptionalInt("MCP_NavLeft", CurrentBearingSelector(0));
    WriteOptionalInt("MCP_NavRight", CurrentBearingSelector(1));
    if (AircraftSystems* systems = gAircraftSystems) {
        WriteInt("SeatBeltSign", systems->GetSeatBeltSign());
        WriteInt("NoSmokingSign", systems->GetNoSmokingSign());
        WriteInt("StrobeLights", systems->GetStrobeLightSwitch());
    }
    WriteInt("BaroFormat", block.BaroFormat);
    WriteInt("BaroStandard", block.BaroStandard);
    WriteInt("ILS_Switch", block.LsShown);

    if (Fmgc* fmgc = gFmgc) {
        WriteInt("CostIndex", fmgc->GetCostIndex());
        WriteDouble("PerfFactor", fmgc->GetPerfFactor());
    }

    WriteDouble("PFD_Brightness", block.PfdBrightness, kBrightnessDecimals);
    WriteDouble("ND_Brightness", block.NdBrightness, kBrightnessDecimals);
    WriteDouble("EWD_Brightness", block.EwdBrightness, kBrightnessDecimals);
    WriteDouble("SD_Brightness", block.SdBrightness, kBrightnessDecimals);
}

void SavePowerAndPumpState() {
    AircraftSystems* systems = gAircraftSystems;
    if (systems) {
        WriteInt("Battery1", systems->GetBatterySwitch(0));
        WriteInt("Battery2", systems->GetBatterySwitch(1));
    }
    if (ApuSystem* apu = gApuSystem) {
        WriteInt("APU_Available", apu->IsAvailable() ? 1 : 0);
        WriteInt("APU_Generator", apu->IsGeneratorOn() ? 1 : 0);
        WriteInt("APU_Bleed", apu->IsBleedOn() ? 1 : 0);
    }
    if (HydraulicSystem* hydraulics = gHydraulicSystem)
        WriteInt("GPU_Available", hydraulics->IsGpuAvailable());
    if (!systems) return;
    WriteInt("GPU_Energy", systems->GetGpuEnergy());
    WriteInt("GreenPump", systems->GetHydPumpSwitch(0));
    WriteInt("BluePump", systems->GetHydPumpSwitch(1));
    WriteInt("YellowPump", systems->GetHydPumpSwitch(2));
    WriteInt("YellowElectricPump", systems->GetYellowElecPumpSwitch());
    WriteInt("PTU", systems->GetPtuSwitch());
}

} // namespace

int Preferences::ReadInt(const char* section, const char* key, int& value) {
    const std::string text = ReadText(section, key);
    int parsed = 0;
    if (text == kUndefined || !plat::ini::ParseInt(text, parsed)) return 0;
    value = parsed;
    return 1;
}

int Preferences::ReadDouble(const char* section, const char* key, double& value) {
    const std::string text = ReadText(section, key);
    double parsed = 0.0;
    if (text == kUndefined || !plat::ini::ParseDouble(text, parsed)) return 0;
    value = parsed;
    return 1;
}

int Preferences::ReadIntOrDefault(const char* section, const char* key, int fallback) {
    int value = fallback;
    ReadInt(section, key, value);
    return value;
}

double Preferences::ReadDoubleOrDefault(const char* section, const char* key, double fallback) {
    double value = fallback;
    ReadDouble(section, key, value);
    return value;
}

bool Preferences::IsColdAndDarkRequested() {
    return ReadText(kCommon, "ColdAndDark") == "1";
}

void Preferences::ReadMcduKeySettings(int& modifier, int& locker) {
    modifier = ReadIntOrDefault(kCommon, "Modifier", 0);
    locker = ReadIntOrDefault(kCommon, "Locker", 1);
}

void Preferences::WriteMcduKeySettings(int modifier, int locker) {
    Write(kCommon, "Modifier", plat::ini::FormatInt(modifier));
    Write(kCommon, "Locker", plat::ini::FormatInt(locker));
}

void Preferences::SaveAircraftHeight(double metres) {
    WriteDouble("AcftHeight", metres);
}

void Preferences::ReadPerformanceSettings(int& costIndex, double& perfFactor) {
    ReadInt(kData, "CostIndex", costIndex);
    ReadDouble(kData, "PerfFactor", perfFactor);
}

void Preferences::RestoreCockpitState() {
    if (AircraftSystems* systems = gAircraftSystems) {
        if (auto v = ReadOptionalInt("SeatBeltSign")) systems->SetSeatBeltSign(*v);
        if (auto v = ReadOptionalInt("NoSmokingSign")) systems->SetNoSmokingSign(*v);
        if (auto v = ReadOptionalInt("StrobeLights")) systems->SetStrobeLightSwitch(*v);
        // A switch is a toggle: it moves only when the saved position differs.
        for (int i = 0; i < 2; ++i) {
            const int saved = ReadIntOrDefault(kData, i == 0 ? "Battery1" : "Battery2", 1);
            if ((saved != 0) != (systems->GetBatterySwitch(i) != 0)) systems->ToggleBatterySwitch(i);
        }
    }
    const int gpuAvailable = ReadIntOrDefault(kData, "GPU_Available", 0);
    if (HydraulicSystem* hydraulics = gHydraulicSystem) hydraulics->SetGpuAvailable(gpuAvailable);
    AircraftSystems* systems = gAircraftSystems;
    if (!systems) return;
    if (gpuAvailable) systems->SetGpuEnergy(ReadIntOrDefault(kData, "GPU_Energy", 0));
    systems->SetHydPumpSwitch(0, ReadIntOrDefault(kData, "GreenPump", 1));
    systems->SetHydPumpSwitch(1, ReadIntOrDefault(kData, "BluePump", 1));
    systems->SetHydPumpSwitch(2, ReadIntOrDefault(kData, "YellowPump", 1));
    systems->SetYellowElecPumpSwitch(ReadIntOrDefault(kData, "YellowElectricPump", 0));
    systems->SetPtuSwitch(ReadIntOrDefault(kData, "PTU", 1));
}

void Preferences::RestoreIlsSwitch() {
    if (auto v = ReadOptionalInt("ILS_Switch")) gSharedCockpitBlock.LsShown = *v;
}

Preferences::FcuState Preferences::ReadFcuState() {
    FcuState state;
    state.managedSpeed = ReadOptionalInt("FCU_ManagedSpeed");
    state.managedHeading = ReadOptionalInt("FCU_ManagedHeading");
    state.speedDisplay = ReadOptionalInt("FCU_SpeedDisplay");
    state.autopilot = ReadIntOrDefault(kData, "FCU_Autopilot", 0);
    state.verticalMode = ReadOptionalInt("FCU_VerticalMode");
    state.armedVerticalMode = ReadOptionalInt("FCU_ArmedVerticalMode");
    state.expediteMode = ReadOptionalInt("FCU_ExpediteMode");
    state.verticalSpeed = ReadOptionalInt("FCU_VerticalSpeed");
    state.lateralMode = ReadOptionalInt("FCU_LateralMode");
    state.armedLateralMode = ReadOptionalInt("FCU_ArmedLateralMode");
    state.autoThrust = ReadOptionalInt("FCU_AutoThrust");
    state.speedMode = ReadOptionalInt("FCU_SpeedMode");
    return state;
}

Preferences::LeverState Preferences::ReadLeverState(int engine) {
    const std::string index = std::to_string(engine);
    LeverState lever;
    lever.zone = ReadIntOrDefault(kData, ("FADEC_Mode_" + index).c_str(), lever.zone);
    lever.position = ReadDoubleOrDefault(kData, ("FADEC_TLA_" + index).c_str(), lever.position);
    return lever;
}

void Preferences::ApplyStartupPreferences() {
    double height = 0.0;
    if (ReadDouble(kData, "AcftHeight", height)) SimData::SetAircraftHeight(height);
    SimData::SetUserExperience(GetUserExperience());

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

void SavePanelState(int partial) {
    static const std::string statePath = Preferences::GetFmgcStatePath();
    if (!Preferences::IsSaveEnabled()) return;

    SaveFcuAndThrustState();
    if (!partial) {
        SaveSwitchState();
        SavePowerAndPumpState();
    }

    if (Fmgc* fmgc = gFmgc) fmgc->SaveState(statePath);
    if (!partial) SaveMcduState(statePath);
}
