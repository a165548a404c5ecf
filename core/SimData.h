// The module's one reader of the simulator's state. ReadSimulatorState runs on the System gauge's
// services and refreshes what every other part reads through the getters here; the getters return
// the values of the last run.
#pragma once

#include <cstdint>

// Refreshes the simulator state once; called by SystemObject::ReadSimulator.
void ReadSimulatorState();

class SimData {
public:
    // Token ids read by the reader.
    static constexpr int32_t kSimulationTimeToken = 604;

    // The simulation time in seconds as of the last reader run: the module's clock for blinking,
    // timers and sound guards.
    static double GetFrameTime();

    // True when the last eight simulation-time readings were all equal (the simulator is paused).
    // The first run after load reports paused, as its reading history is still all zero.
    static bool IsPaused();

    // Refreshes the simulation-time token now and returns it, without touching the reader's values.
    // The frame chain's clock: it decides whether a new frame has begun.
    static double RefreshSimulationTimeToken();

    // Puts the reader back to its state at load, for tests that need a fresh module.
    static void ResetForTesting();
};
