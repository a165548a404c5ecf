// The engine starter switches and the engine-start sequencing.
//
// A starter switch set on starts its engine once bleed air is available: the sequencing engages the
// simulator's starter, marks the start on the engine/warning display and the system display's page
// selection, and disengages the starter when the engine has spooled up. At most two engines run their
// start at once. The switches follow the 3-D cockpit's "QL_EngineStarter1".."4" variables as well.
//
// UpdateEngineStart runs on every call of every common-callback gauge, many times a frame: every step
// tests the state it changes, so repeated runs within a frame are harmless.
#pragma once

#include <cstdint>

namespace engine_start {
constexpr int kSwitches = 4;                       // the panel has four switches whatever the engine count
constexpr int32_t kEventSwitchChange = 0x101C3;    // + 5 x engine
constexpr int32_t kEventFuelValveToggle = 0x103BE; // + engine; the state GetEngineVar895 reads
constexpr int32_t kEventStarterToggle = 0x102FC;   // + engine
constexpr int32_t kEventStartEnd = 0x101BF;        // + 5 x engine
constexpr int32_t kStarterToken = 563;             // + 10 x engine; 0.0 when the starter is not engaged
constexpr int32_t kEventStride = 5;
constexpr int32_t kStarterTokenStride = 10;

constexpr double kBleedSourceN2 = 30.0;
constexpr double kStartEndN1 = 50.0;
constexpr double kStartEndN2 = 21.0;
} // namespace engine_start

void UpdateEngineStart();

void StarterSwitchOn(int engine);
void StarterSwitchOff(int engine);
int32_t GetStarterSwitch(int engine); // 0 outside 0..3
void PublishEngineStarterVariables();
// The switches as the simulator's engines stand; once, at the thrust levers' first update.
void InitEngineStartersFromSimulator();
// Cold and dark: the switches off, without sound or key events; running starts are left alone.
void ResetEngineStarters();
int32_t GetIgnitionSwitch();

// The setters of "QL_EngineStarter1".."QL_EngineStarter4".
template <int Engine> void OnEngineStarterVariable(int32_t value) {
    if (value != 0)
        StarterSwitchOn(Engine);
    else
        StarterSwitchOff(Engine);
}

// Puts the switches back to their state at load.
void ResetEngineStartForTesting();
