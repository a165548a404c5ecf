// The module's life cycle and its frame chain. The small panel gauges call ModuleGaugeCallback first:
// their first connect brings the module up (shared block, key-event handler, sound and system
// objects), and their many calls per simulator frame become exactly one run of the frame chain for
// each new simulation time.
#pragma once

#include "core/ModuleGaugeCallback.h"

// Called only by ModuleGaugeCallback: OnFirstConnect on every connect (acting on the first),
// OnLastDisconnect on every disconnect (acting on the last).
void OnFirstConnect();
void OnLastDisconnect();
void CreateSoundObjects();
void CreateSystemObjects();

// What the life cycle has done so far in this process; for diagnostics and tests.
struct ModuleLifecycleStats {
    int connectCount;
    bool objectsCreated;
    bool firstFrameDone;
    int firstFrameSetups;
    bool stateSaved;
    int keyboardReady;
    long frameChainRuns;
    long everyCallRuns; // engine-start sequencing and APU sounds, run on every call
    long panelStateSaves;
};
ModuleLifecycleStats GetModuleLifecycleStats();

// Destroys the system objects and puts every module-wide state of the core back to its load state,
// as a fresh process would find it.
void ResetModuleStateForTesting();
