// The "FD-LS Switch" gauge: the simulator's flight-director switch, which the host toggles itself
// from the button's mouse row, and the LS button that brings up the ILS scales.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gFdLsSwitchGauge;

void FdLsGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

double FdLampState(ElementHeader* element);
double LsLampState(ElementHeader* element);
int32_t LsButton(PixPoint* point, uint32_t flags);

// A first connect still to come.
void ResetFdLsSwitchForTesting();
