// The "Throttle" gauge: the pedestal's view of the four thrust levers, each drawn at its detent, with
// the lit images at night. It has no mouse areas: the levers move through the simulator's throttle
// axes and keys, which reach the thrust levers through the key-event handler.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gThrottleGauge;

void ThrottleGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The lever image of engine `engine` (0..3): its detent image (reverse and idle 0, manual 1, CL 2,
// FLX and MCT 3, TOGA 4) plus 5 when the instrument lights are lit; the element is drawn bright then.
double ThrustLeverIconState(ElementHeader* element, int engine);

// Forgets the panel lighting seen last, as at load.
void ResetThrottleGaugeForTesting();
