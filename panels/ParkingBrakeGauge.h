// The "Parking Brake Handle" gauge: shows the simulator's parking brake; a click makes the host send
// its parking-brake toggle, so the handle follows the simulator.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gParkingBrakeGauge;

void ParkingBrakeGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
// 1 while the element's own parking-brake token is set, plus 2 for the panel lights.
double ParkingBrakeIconState(ElementHeader* element);

inline constexpr uint32_t kEventParkingBrake = 0x100D8;

void ResetParkingBrakeGaugeForTesting();
