// The "Flap Lever" pedestal gauge: the flap handle at its detent; its upper half steps the flaps up,
// its lower half down, through the simulator's flap events.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gFlapLeverGauge;

void FlapLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
// The handle's image of a detent (0..5): detents 1 and 2 share one, plus 5 for the panel lights.
int FlapLeverImage(int detent, int panelLit);

inline constexpr uint32_t kEventFlapsIncrease = 0x100DE;
inline constexpr uint32_t kEventFlapsDecrease = 0x100DF;

void ResetFlapLeverGaugeForTesting();
