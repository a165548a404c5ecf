// The standby module's configuration: its own enciphered file with the sections "PFD" and "ND", loaded
// once per process by the first pre-install of a display gauge.
#pragma once

#include <cstdint>

// The host key event sent, with the value 0, when the file cannot be loaded.
constexpr int32_t kStandbyConfigurationFailedEvent = 0x100C5;

// The file below the simulator's current folder, without its ".bin".
inline constexpr const char* kStandbyConfigurationStem = "Tovra\\Orvav2\\Data\\Nodu";

// Loads the file for every display registered with the module's configuration; on failure sounds
// the tone and sends the failure event, and the displays stay unconfigured. True when loaded.
bool LoadStandbyConfiguration();

// Points the display framework at the standby module's services (SimData's clock, time of day and
// power test, the host's windows); no configuration is ever pending.
void InstallStandbyDisplayEnvironment();
