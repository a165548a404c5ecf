// The standby module's four gauges: "Main" (the standby attitude, speed and altitude display), "ND"
// (a small navigation display) and the two brightness rockers "Brightness" and "BrightnessND". Each
// display gauge keeps one display for all its placed copies, from its first connect to its last
// disconnect.
#pragma once

#include "display/nd/NavigationDisplayBase.h"
#include "platform/gauge/Gauge.h"
#include "standby/StandbyMainDisplay.h"

// The gauges in gauge order, null-terminated.
GaugeHeader* const* StandbyGauges();

void StandbyMainGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
void StandbyNdGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The brightness rockers' halves: a step on the controlled display, nothing while it does not exist.
int32_t StandbyBrightnessUp(PixPoint* point, uint32_t flags);
int32_t StandbyBrightnessDown(PixPoint* point, uint32_t flags);
int32_t StandbyNdBrightnessUp(PixPoint* point, uint32_t flags);
int32_t StandbyNdBrightnessDown(PixPoint* point, uint32_t flags);

// The displays while their gauges are connected, or null.
StandbyMainDisplay* GetStandbyMainDisplay();
NavigationDisplayBase* GetStandbyNavigationDisplay();

// Forgets that the configuration was tried, as in a fresh process (tests only).
void ResetStandbyGaugesForTesting();
