// The "MessageBox" gauge: a two-line message in host window 11002 that keeps the simulation paused
// until the pilot presses its OK button. Texts follow the host's string convention ("&&" shows "&").
#pragma once

#include "platform/gauge/Gauge.h"

#include <string_view>

// Shows the message, replacing any message already shown. The first message opens the window, plays
// the signs chime and remembers whether the simulation was paused; every message pauses it.
void ShowMessageBox(std::string_view line1, std::string_view line2);

extern GaugeHeader gMessageBoxGauge;

// What the box holds now; for the module's own checks and tests.
struct MessageBoxView {
    const char* line1;
    const char* line2;
    bool shown;
    bool pressed;
    bool savedPauseState;
};
MessageBoxView GetMessageBoxView();

void ResetMessageBoxForTesting();
