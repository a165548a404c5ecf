// The "ECAM Control Panel" pedestal gauge: one key per system-display page, each with a light lit
// while its page is held on the display, and the take-off configuration test key. A key holds its
// page; pressing the key of the page shown hands the choice back to the automatic page selection.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <span>

extern GaugeHeader gEcamControlPanelGauge;

void EcamControlPanelGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The page key's action, also the ECAM page commands of the keyboard.
void PressEcamPageButton(int page);
int32_t CheckTakeoffConfigKey(PixPoint* point, uint32_t flags);
// A key's light: dark without power; lit while its page is shown under a manual hold; plus two for
// the panel lights. The element's user data is its key.
double EcamPageLightState(ElementHeader* element);

struct EcamPageKey {
    const char* tooltip;
    const wchar_t* legend;
    int page;
    int x, y;
};
std::span<const EcamPageKey> GetEcamPageKeys();

void ResetEcamControlPanelForTesting();
