// Preferences and the saved panel state ("Tovra\Orvav2\Prefs.cfg"). For now the readers and what
// the module's life cycle calls: the first-frame set-up applies nothing and the panel-state save
// writes nothing, as no saved flight has been restored to enable it; the writers come with their own
// work.
#pragma once

class Preferences {
public:
    // The preferences file, relative to the simulator root.
    static constexpr const char* kFile = "Tovra\\Orvav2\\Prefs.cfg";

    // 1 and the value when the key holds a number; 0 and the value untouched when it is missing or
    // does not start with one.
    static int ReadInt(const char* section, const char* key, int& value);
    static int ReadIntOrDefault(const char* section, const char* key, int fallback);

    // Section "Common", each with its default.
    static int GetIrsAlignmentTime() { return ReadIntOrDefault("Common", "IRSAlignmentTime", 60); }
    static int GetPushbackType() { return ReadIntOrDefault("Common", "PushbackType", 1); }

    // First frame of the process: aircraft height, user experience, cold-and-dark start, key
    // assignments, auto-pause and transponder link.
    static void ApplyStartupPreferences() {}

    // Enabled once the saved flight was restored; until then a save writes nothing, so an early
    // disconnect cannot overwrite the saved flight with an empty one.
    static void SetSaveEnabled(int enabled) { saveEnabled_ = enabled; }
    static int IsSaveEnabled() { return saveEnabled_; }

private:
    static inline int saveEnabled_ = 0;
};

// Writes the panel state, and the flight state unless partial. Nothing is written while saving is
// not enabled, which for now is always.
inline void SavePanelState(int partial) {}
