/*
 * Connects the primary flight display to the gauge system and adds the strip under the heading
 * tape. The gauge callback passes each service to the one shared display holder, and the mouse
 * callback acts on that holder's instance. Scaling works out the strip's panels, which the drawing
 * steps of an update then rely on.
 */
#include "display/pfd/PrimaryFlightDisplayGauge.h"

#include "display/DisplayGaugeElements.h"

void PrimaryFlightDisplayGauge::Update() {
    PrimaryFlightDisplay::Update();
    DrawLowerStrip();
    DrawBottomLine();
}

// The base scaling runs first, since the strip hangs from the bottom of the heading tape. Two text
// lines are kept free below the panels.
void PrimaryFlightDisplayGauge::ScaleToGauge() {
    PrimaryFlightDisplay::ScaleToGauge();
    lineHeight_ = float(FontSlot(8).size);
    sideMargin_ = DesignHeight() * 0.01f;
    valueColorIndex_ = 34;
    const float top = headingTapeBox_.Bottom() + sideMargin_;
    const float third = DesignWidth() / 3, height = DesignHeight() - 2 * lineHeight_ - top;
    separatorY_ = top;
    for (int i = 0; i < 3; ++i)
        panels_[std::size_t(i)] = plat::gfx::RectF{float(i) * third, top, third, height};
    // Places figure offset (787, 465) on the middle panel's centre line, a third of the way down.
    flapOrigin_ = plat::gfx::PointF{third * 1.5f - 787.0f, top + height / 3 - 465.0f};
}

DisplayGauge<PrimaryFlightDisplayGauge> gPrimaryFlightDisplayGauge;

PrimaryFlightDisplay* GetPrimaryFlightDisplay() { return gPrimaryFlightDisplayGauge.Instance(); }

namespace {

constexpr int kSurfaceSize = 512;

uint32_t gBackground[kSurfaceSize * kSurfaceSize];
const GaugeImage kBackground{kSurfaceSize, kSurfaceSize, kSurfaceSize * 4, gBackground};

DisplayGaugeElements gElements(&kBackground, kSurfaceSize);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 25, 25, 50, 50, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_CHILD, 25, 25, 50, 50, CURSOR_HAND, 0,
     MOUSE_LEFT_PRESS | MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, 0, PrimaryFlightDisplayMouse, nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// Must stay below gElements: objects in one file are constructed in order of definition.
GaugeHeader gPrimaryFlightDisplayGaugeHeader =
    gElements.MakeHeader("Primary Flight Display", gMouseRows, PrimaryFlightDisplayGaugeCallback);

void PrimaryFlightDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gPrimaryFlightDisplayGauge.Service(gauge, service);
}

// One action per event: the first matching flag wins.
int32_t PrimaryFlightDisplayMouse(PixPoint*, uint32_t flags) {
    PrimaryFlightDisplayGauge* pfd = gPrimaryFlightDisplayGauge.Instance();
    if (!pfd)
        return 1;
    if (flags & MOUSE_LEFT_PRESS)
        gPrimaryFlightDisplayGauge.OnLeftClick();
    else if (flags & MOUSE_MIDDLE_PRESS)
        pfd->ResetBrightness();
    else if (flags & MOUSE_WHEEL_UP)
        pfd->BrightnessUp();
    else if (flags & MOUSE_WHEEL_DOWN)
        pfd->BrightnessDown();
    return 1;
}
