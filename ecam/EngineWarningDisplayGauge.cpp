/*
 * Ties the display to the gauge host: the service callback hands its calls to one shared holder,
 * and the mouse callback turns clicks and wheel steps into calls on that holder or on the display
 * it currently has.
 */
#include "ecam/EngineWarningDisplayGauge.h"

#include "core/GaugeBitmap.h"
#include "display/DisplayGauge.h"
#include "display/DisplayGaugeElements.h"
#include "ecam/EngineWarningDisplay.h"

namespace {

constexpr int kSize = 100;

DisplayGauge<EngineWarningDisplay> gDisplay;

// Must stay above gElements, which takes its image while the globals are constructed in order of
// definition.
const GaugeBitmap gBackground(kSize, kSize, 0xFF000000u);

DisplayGaugeElements gElements(gBackground.Image(), kSize);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 25, 25, 50, 50, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Engine/Warning Display"},
    {MOUSE_CHILD, 25, 25, 50, 50, CURSOR_HAND, 0,
     MOUSE_LEFT_PRESS | MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, 0, EngineWarningDisplayMouse, nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

GaugeHeader gEngineWarningDisplayGauge =
    gElements.MakeHeader("Engine/Warning Display", gMouseRows, EngineWarningDisplayGaugeCallback);

EngineWarningDisplay* GetEngineWarningDisplay() { return gDisplay.Instance(); }

void EngineWarningDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gDisplay.Service(gauge, service);
}

int32_t EngineWarningDisplayMouse(PixPoint*, uint32_t flags) {
    EngineWarningDisplay* display = gDisplay.Instance();
    // Goes to the holder, not the display, so it works while the instance is null; the other
    // actions need the test below.
    if (flags & MOUSE_LEFT_PRESS)
        gDisplay.OnLeftClick();
    if (!display)
        return 1;
    // The flags are tested independently, so one call can trigger several actions.
    if (flags & MOUSE_MIDDLE_PRESS)
        display->ResetBrightness();
    if (flags & MOUSE_WHEEL_UP)
        display->BrightnessUp();
    if (flags & MOUSE_WHEEL_DOWN)
        display->BrightnessDown();
    return 1;
}
