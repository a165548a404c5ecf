// Preferences and the saved panel state ("Tovra\Orvav2\Prefs.cfg"). Each option is read by the object
// that uses it, when it needs it; the panel state is written once per process at the first disconnect
// (and by the MCDU's save entry) and read back by each object as it starts.
//
// Reading rule of every reader here: a missing key, or a value that does not start with a number,
// counts as missing and the reader's default applies. Numbers are read and written independent of
// the process's locale.
#pragma once

#include <optional>
#include <string>

class Preferences {
public:
    // The preferences file, relative to the simulator root.
    static constexpr const char* kFile = "Tovra\\Orvav2\\Prefs.cfg";
    static constexpr const char* kCommon = "Common";
    static constexpr const char* kData = "Orva_DATA";
    static constexpr const char* kFmgcFolder = "Tovra\\Orvav2\\FMGC";

    // 1 and the value when the key holds a number; 0 and the value untouched when it is missing or
    // does not start with one.
    static int ReadInt(const char* section, const char* key, int& value);
    static int ReadDouble(const char* section, const char* key, double& value);
    static int ReadIntOrDefault(const char* section, const char* key, int fallback);
    static double ReadDoubleOrDefault(const char* section, const char* key, double fallback);
    // A key of "Orva_DATA", empty when missing or not a number.
    static std::optional<int> ReadOptionalInt(const char* key);

    // A write that fails is logged; the file keeps its other lines. The Int and Double writers and
    // WriteOptionalInt (nothing for an empty value) write to "Orva_DATA".
    static void Write(const char* section, const char* key, const std::string& text);
    static void WriteInt(const char* key, int value);
    static void WriteDouble(const char* key, double value, int decimals = 6);
    static void WriteOptionalInt(const char* key, const std::optional<int>& value);

    // --- Section "Common", each with its default ---------------------------------------------
    static int GetPanelVolume() { return ReadIntOrDefault(kCommon, "PanelVolume", 100); }
    static int GetIrsAlignmentTime() { return ReadIntOrDefault(kCommon, "IRSAlignmentTime", 60); }
    static int GetUserExperience() { return ReadIntOrDefault(kCommon, "UserExperience", 1); }
    // 0 kilograms, anything else pounds.
    static int GetUnitSystem() { return ReadIntOrDefault(kCommon, "UnitSystem", 0); }
    static int GetPushbackType() { return ReadIntOrDefault(kCommon, "PushbackType", 1); }
    static int GetAutoPause() { return ReadIntOrDefault(kCommon, "AutoPause", 1); }
    static int GetFsuipcUsage() { return ReadIntOrDefault(kCommon, "FsuipcUsage", 0); }
    // The one-shot cold-and-dark start: only the exact text "1" asks for it.
    static bool IsColdAndDarkRequested();

    // "Modifier" (0 none) and "Locker" (1 Scroll Lock).
    static void ReadMcduKeySettings(int& modifier, int& locker);
    static void WriteMcduKeySettings(int modifier, int locker);

    // --- Section "Orva_DATA" -----------------------------------------------------------------
    static void SaveAircraftHeight(double metres);
    // A missing key leaves its value unchanged. The cost index is kept as an integer; a saved
    // "50.000000" reads as 50.
    static void ReadPerformanceSettings(int& costIndex, double& perfFactor);
    static double ReadPfdBrightness() { return ReadDoubleOrDefault(kData, "PFD_Brightness", -1.0); }
    static double ReadNdBrightness() { return ReadDoubleOrDefault(kData, "ND_Brightness", 1.0); }
    static double ReadEwdBrightness() { return ReadDoubleOrDefault(kData, "EWD_Brightness", 1.0); }
    static double ReadSdBrightness() { return ReadDoubleOrDefault(kData, "SD_Brightness", 1.0); }

    // The Overhead gauge's first connect: signs and strobe (only when saved), batteries, ground power
    // and the hydraulic pumps into the aircraft systems and the hydraulic system, each when it exists.
    // Defined with the module's wiring (module/PanelState.cpp), as it reaches into the objects.
    static void RestoreCockpitState();
    // The FD-LS gauge's first connect: "ILS_Switch" into the shared block's LsShown, when saved.
    static void RestoreIlsSwitch();

    // The autoflight FCU state as saved; a key that was not saved stays empty, apart from the
    // autopilot, which is 0 then.
    struct FcuState {
        std::optional<int> managedSpeed;
        std::optional<int> managedHeading;
        std::optional<int> speedDisplay; // MachSelected
        int autopilot = 0;
        std::optional<int> verticalMode;
        std::optional<int> armedVerticalMode;
        std::optional<int> expediteMode;
        std::optional<int> verticalSpeed;
        std::optional<int> lateralMode;
        std::optional<int> armedLateralMode;
        std::optional<int> autoThrust;
        std::optional<int> speedMode;
    };
    static FcuState ReadFcuState();
    // Engine i's saved lever zone (1 when missing) and lever position (0.0 when missing).
    struct LeverState {
        int zone = 1;
        double position = 0.0;
    };
    static LeverState ReadLeverState(int engine);

    // --- Flight state files ------------------------------------------------------------------
    static std::string GetFmgcFolder() { return kFmgcFolder; }
    static std::string GetFmgcStatePath() { return std::string(kFmgcFolder) + "\\fmgc.cfg"; }

    // First frame of the process: aircraft height, user experience, cold-and-dark start, key
    // assignments, auto-pause and transponder link. Defined with the module's wiring.
    static void ApplyStartupPreferences();

    // Enabled once the saved flight was restored; until then a save writes nothing, so an early
    // disconnect cannot overwrite the saved flight with an empty one.
    static void SetSaveEnabled(int enabled) { saveEnabled_ = enabled; }
    static int IsSaveEnabled() { return saveEnabled_; }

private:
    static inline int saveEnabled_ = 0;
};

// Writes the FCU, thrust and flight state, and unless partial the switch, brightness, power and pump
// state with the MCDU's. Nothing is written while saving is not enabled. Defined with the module's
// wiring (module/PanelState.cpp), which reads every object.
void SavePanelState(int partial);
