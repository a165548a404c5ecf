// The "Baro" gauge: the altimeter reference window, the inHg/hPa buttons and the knob (push for the
// local setting, pull for standard, turn to set).
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <string>

extern GaugeHeader gBaroGauge;

// Host key events: the altimeter setting (hPa x 16) and one step up or down.
inline constexpr int32_t kEventBaroSet = 0x101F8;
inline constexpr int32_t kEventBaroIncrease = 0x1015B;
inline constexpr int32_t kEventBaroDecrease = 0x1015C;

// " Std " with standard set, else the simulator's setting in the selected unit; empty without power.
// With standard set, a simulator setting away from 1013.25 hPa is set to it.
std::string BaroWindowText();

int32_t BaroUnitHpa(PixPoint* point, uint32_t flags);
int32_t BaroUnitInHg(PixPoint* point, uint32_t flags);
int32_t BaroKnobMouse(PixPoint* point, uint32_t flags);
int32_t BaroIncrease(PixPoint* point, uint32_t flags);
int32_t BaroDecrease(PixPoint* point, uint32_t flags);
void ToggleBaroUnit();
