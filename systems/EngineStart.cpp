/*
 * Keeps four starter switch positions and turns them into simulator key events. The on and off
 * calls act at once on the fuel valve, while UpdateEngineStart polls the switches and begins or
 * ends each start as bleed air and engine speed allow. Start progress is not stored here: it lives
 * behind SystemsPeers, and both the polling and the switch-off path write it. Because the starter
 * and valve events are toggles, current state is read before each one is sent.
 */
#include "systems/EngineStart.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/NamedVariables.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/SystemsPeers.h"

#include <array>

using namespace engine_start;

namespace {

constexpr int32_t kCrossBleedOpen = 2;
constexpr int32_t kIgnitionSelectorAtLoad = 1;
constexpr const char* kStarterVariables[kSwitches] = {"QL_EngineStarter1", "QL_EngineStarter2",
                                                      "QL_EngineStarter3", "QL_EngineStarter4"};
constexpr const char* kIgnitionVariable = "QL_IgnitionSwitch";

std::array<int32_t, kSwitches> gStarterSwitch{};
// Nothing moves the selector: the panel has no area for it and its variable's setter does nothing.
int32_t gIgnitionSelector = kIgnitionSelectorAtLoad;

// Guards the array for callers that pass an engine number from outside; the polling loops index by
// engine count instead.
bool IsSwitch(int engine) {
    return engine >= 0 && engine < kSwitches;
}

void Send(int32_t event) {
    Host::SendKeyEvent(event, 0);
}

// Read fresh each time: the starter toggles act on it within the frame.
bool IsStarterEngaged(int engine) {
    // The token number is built per engine: engine 2 reads 563 + 10 x 2 = 583.
    TokenRecord record;
    record.id = kStarterToken + kStarterTokenStride * engine;
    Host::RefreshToken(record);
    return record.value.d != 0.0;
}

void PlaySwitch() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySwitch();
}

int StartState(int engine) {
    return SystemsPeers::EngineStartState(engine);
}

bool IsBleedAirAvailable(int engine, int engines) {
    // APU bleed alone is enough. Otherwise the cross-bleed selector must be open and another
    // engine must be turning above 30 with its own bleed switch on; an engine never counts as its
    // own source.
    if (gApuSystem && gApuSystem->IsAvailable() && gApuSystem->IsBleedOn()) return true;
    if (!gAircraftSystems || gAircraftSystems->GetCrossBleedSelector() != kCrossBleedOpen) return false;
    for (int other = 0; other < engines; ++other) {
        if (other != engine && SimData::GetEngineVar625(other) > kBleedSourceN2 &&
            gAircraftSystems->GetEngineBleedSwitch(other) != 0)
            return true;
    }
    return false;
}

int OthersStarting(int engine, int engines) {
    int starting = 0;
    // The comparison adds 1 or 0 per engine. The engine itself is left out, so one of two running
    // starts sees a count of 1 and can still reach its end.
    for (int other = 0; other < engines; ++other)
        starting += other != engine && StartState(other) != 0;
    return starting;
}

} // namespace

void UpdateEngineStart() {
    const int engines = SimData::GetEngineCount();
    for (int i = 0; i < engines; ++i) {
        if (gStarterSwitch[i] == 0 || !IsBleedAirAvailable(i, engines)) continue;
        if (OthersStarting(i, engines) >= 2) continue;
        // Both limits must hold for a start to begin, and the second includes its bound: a reading
        // of 21.0 still counts as below, 21.1 ends the start.
        const bool belowThresholds =
            SimData::GetEngineVar624(i) < kStartEndN1 && SimData::GetEngineVar625(i) <= kStartEndN2;
        if (belowThresholds) {
            // A start already marked is skipped, so it is noted only once however often this runs.
            if (StartState(i) != 0) continue;
            if (!IsStarterEngaged(i)) Send(kEventStarterToggle + i);
            SystemsPeers::NoteEngineStart();
            SystemsPeers::SetEngineStartState(i, 1);
        } else {
            if (StartState(i) == 0) continue;
            Send(kEventStartEnd + kEventStride * i);
            // Tested because the event is a toggle: sent to a disengaged starter, it would engage
            // it.
            if (IsStarterEngaged(i)) Send(kEventStarterToggle + i);
            SystemsPeers::SetEngineStartState(i, 0);
        }
    }
}

void StarterSwitchOn(int engine) {
    // Returning on an unchanged position keeps a repeated variable write from replaying the sound
    // or toggling the valve again.
    if (!IsSwitch(engine) || gStarterSwitch[engine] == 1) return;
    PlaySwitch();
    gStarterSwitch[engine] = 1;
    Send(kEventSwitchChange + kEventStride * engine);
    if (SimData::GetEngineVar895(engine) == 0) Send(kEventFuelValveToggle + engine);
    PublishEngineStarterVariables();
}

void StarterSwitchOff(int engine) {
    if (!IsSwitch(engine) || gStarterSwitch[engine] == 0) return;
    PlaySwitch();
    gStarterSwitch[engine] = 0;
    Send(kEventSwitchChange + kEventStride * engine);
    if (SimData::GetEngineVar895(engine) != 0) Send(kEventFuelValveToggle + engine);
    if (IsStarterEngaged(engine)) Send(kEventStarterToggle + engine);
    // Cleared here because UpdateEngineStart skips engines whose switch is off and would leave the
    // start marked.
    SystemsPeers::SetEngineStartState(engine, 0);
    PublishEngineStarterVariables();
}

int32_t GetStarterSwitch(int engine) {
    return IsSwitch(engine) ? gStarterSwitch[engine] : 0;
}

void PublishEngineStarterVariables() {
    const int engines = SimData::GetEngineCount();
    for (int i = 0; i < engines; ++i)
        SetNamedVariable(kStarterVariables[i], static_cast<double>(gStarterSwitch[i]));
    SetNamedVariable(kIgnitionVariable, static_cast<double>(gIgnitionSelector));
}

void InitEngineStartersFromSimulator() {
    const int engines = SimData::GetEngineCount();
    // Any nonzero reading becomes exactly 1, the value StarterSwitchOn compares against.
    for (int i = 0; i < engines; ++i)
        gStarterSwitch[i] = SimData::GetEngineVar131(i) != 0 ? 1 : 0;
    PublishEngineStarterVariables();
}

void ResetEngineStarters() {
    const int engines = SimData::GetEngineCount();
    for (int i = 0; i < engines; ++i)
        gStarterSwitch[i] = 0;
    PublishEngineStarterVariables();
}

int32_t GetIgnitionSwitch() {
    return gIgnitionSelector;
}

void ResetEngineStartForTesting() {
    gStarterSwitch.fill(0);
    gIgnitionSelector = kIgnitionSelectorAtLoad;
}
