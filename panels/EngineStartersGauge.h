// The "Engine Starters" pedestal panel: one starter switch per engine, set on with a click on its
// upper half (left or right button) and off with a right click on its lower half.
#pragma once

#include "platform/gauge/Gauge.h"

extern GaugeHeader gEngineStartersGauge;

void EngineStartersGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
