// The "Speed Brake Lever" pedestal gauge: the lever in its notch 0 to 4 or armed for the ground
// spoilers. Below notch 0 the lever arms the ground spoilers; from armed it disarms them first.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gSpeedBrakeLeverGauge;

void SpeedBrakeLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

int32_t DecreaseSpeedBrakes(PixPoint* point, uint32_t flags);
int32_t IncreaseSpeedBrakes(PixPoint* point, uint32_t flags);
// 5 while the ground spoilers are armed, else the lever's notch; plus 6 for the panel lights.
double SpeedBrakeIconState(ElementHeader* element);

// The 3-D cockpit's lever ("QL_SpeedbrakeLever", 25 per notch).
void OnSpeedbrakeLeverVariable(int32_t value);

inline constexpr uint32_t kEventGroundSpoilersArm = 0x10212;
inline constexpr uint32_t kEventGroundSpoilersArmToggle = 0x1013D;

void ResetSpeedBrakeLeverGaugeForTesting();
