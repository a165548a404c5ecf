/*
 * Registers the gauge with its background and mouse areas, and routes the simulator's service
 * calls and mouse events to the one display behind gDisplay. The callback hands every service on
 * unchanged. The mouse handler sends clicks to gDisplay and brightness changes to the instance,
 * which may be absent.
 */
#include "ecam/SystemDisplayGauge.h"

#include "core/GaugeBitmap.h"
#include "display/DisplayGauge.h"
#include "display/DisplayGaugeElements.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"

namespace {

constexpr int kSize = 100;

DisplayGauge<SystemDisplayGauge> gDisplay;

// These objects are built in the order they stand in: gElements takes the image of gBackground,
// and the header below takes gElements, so keep that order.
const GaugeBitmap gBackground(kSize, kSize, 0xFF000000u);

DisplayGaugeElements gElements(gBackground.Image(), kSize);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 0, 0, kSize, kSize, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "System Display"},
    {MOUSE_CHILD, 15, 15, 70, 70, CURSOR_HAND, 0,
     MOUSE_LEFT_PRESS | MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, 0, SystemDisplayMouse, nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

GaugeHeader gSystemDisplayGauge =
    gElements.MakeHeader("System Display", gMouseRows, SystemDisplayGaugeCallback);

SystemDisplayGauge* GetSystemDisplay() { return gDisplay.Instance(); }

float SystemDisplayGauge::SeparatorY() const {
    const PrimaryFlightDisplayGauge* pfd = gPrimaryFlightDisplayGauge.Instance();
    // A missing flight display and a height of zero or less both lead to the default of 850.
    const float y = pfd ? pfd->GetSeparatorY() : 0.0f;
    return y > 0.0f ? y : kDefaultSeparatorY;
}

void SystemDisplayGauge::DrawPermanentData() {
    const float y = SeparatorY();
    CurrentGraphics()->DrawLine(GetPen(FOREGROUND), 0.0f, y, DesignWidth(), y);
}

void SystemDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) { gDisplay.Service(gauge, service); }

int32_t SystemDisplayMouse(PixPoint*, uint32_t flags) {
    SystemDisplayGauge* display = gDisplay.Instance();
    // The click goes to gDisplay, not to the instance, so it comes before the null check that the
    // brightness calls need.
    if (flags & MOUSE_LEFT_PRESS)
        gDisplay.OnLeftClick();
    if (!display)
        return 1;
    if (flags & MOUSE_MIDDLE_PRESS)
        display->ResetBrightness();
    if (flags & MOUSE_WHEEL_UP)
        display->BrightnessUp();
    if (flags & MOUSE_WHEEL_DOWN)
        display->BrightnessDown();
    return 1;
}
