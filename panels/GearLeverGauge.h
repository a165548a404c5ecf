// The "Gear Lever" gauge: the landing gear handle and the red gear warning light beside it. A click
// makes the host send its gear toggle, which the module sees through its key-event hook.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gGearLeverGauge;

// Its own life cycle: the redraw watch only.
void GearLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The handle: 1 down (its own gear-handle token above 0), 0 up; plus 4 flood-lit, else 2 panel-lit.
double GearHandleIconState(ElementHeader* element);
// The warning light, lit with the handle up near the ground with thrust low or the flaps out for
// landing; the same lighting offsets as the handle.
double GearWarningLightState(ElementHeader* element);
bool IsGearWarningLit();

inline constexpr uint32_t kEventGearToggle = 0x10022;

void ResetGearLeverGaugeForTesting();
