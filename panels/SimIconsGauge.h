// The "SimIcons" gauge: a row of four icons that open and close the pedestal, overhead, MCDU and GPS
// windows of the panel.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gSimIconsGauge;

// Toggles the host window of the icon under the pointer.
void ToggleSimIconWindow(int32_t window);
