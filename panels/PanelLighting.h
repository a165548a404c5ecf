// Lighting shared by the cockpit panels: the lit overlay that follows the panel lights, the instrument
// light test of the backlit knobs and levers, and the push-button lamp that every panel carries.
#pragma once

#include "platform/gauge/Gauge.h"

// The lit overlay's image: the shared cockpit block's `PanelLit`.
double PanelLightIconState(ElementHeader* element);

// 1 when it is not day, the simulator's panel lights are on and electrical power is available.
int InstrumentLightTest();

// A lamp's image (1 lit, 0 dark). A lit lamp is drawn bright, and the host redraws it on every call.
double LampIconState(ElementHeader* element, bool lit);

// Sets or clears the element's bright flag.
void SetBright(ElementHeader* element, bool bright);

// The push-button lamp strip shared by the panels: dark, lit.
inline constexpr int kLampImageCount = 2;
const GaugeImage* const* PanelLampImages();
