// The "Engine/Warning Display" gauge: one display instance for all its placed copies, made at the
// first connect and destroyed at the last disconnect.
#pragma once

#include "platform/gauge/Gauge.h"

class EngineWarningDisplay;

extern GaugeHeader gEngineWarningDisplayGauge;

// The instance; null before the first connect and after the last disconnect.
EngineWarningDisplay* GetEngineWarningDisplay();

void EngineWarningDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
int32_t EngineWarningDisplayMouse(PixPoint* position, uint32_t flags);
