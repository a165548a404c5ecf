// The "Pedestal Back" gauge: the background of the pedestal window, with the button that hides it.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gPedestalBackGauge;

void PedestalBackGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
int32_t PedestalHideButtonMouse(PixPoint* point, uint32_t flags);
int32_t GetPedestalHideButtonState();

void ResetPedestalBackGaugeForTesting();
