// The "Chrono" gauge: the navigation chronometer's push button. Each press starts, stops or resets a
// stopwatch whose elapsed time the navigation display shows from the shared cockpit block.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gChronoGauge;

enum ChronoStates : int32_t { kChronoReset = 0, kChronoRunning = 1, kChronoStopped = 2 };

// The stopwatch's state and its start (simulation seconds).
extern int32_t ChronoState;
extern double ChronoStartTime;

int32_t PressChrono(PixPoint* point, uint32_t flags);
// The common gauge callback; then, on pre-draw while running, the elapsed seconds into the block (or
// a reset when the power has gone), and the redraw watch of the panel and flood lights.
void ChronoGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

void ResetChronoGaugeForTesting();
