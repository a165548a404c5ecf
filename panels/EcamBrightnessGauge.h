// The "ECAM Brightness" pedestal gauge: the brightness knobs of the upper (engine/warning) and lower
// (system) ECAM displays. A knob's picture follows its display's brightness in the shared cockpit
// block; its halves step the display darker and brighter.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gEcamBrightnessGauge;

void EcamBrightnessGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The knob's image for a brightness: min(brightness, 2.0) x 3 positions of 0..6, plus 7 for the panel
// lights; a brightness of 1.0 shows position 3.
int EcamBrightnessKnobImage(float brightness, int panelLit);

void ResetEcamBrightnessForTesting();
