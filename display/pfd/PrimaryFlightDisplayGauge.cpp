#include "display/pfd/PrimaryFlightDisplayGauge.h"

void PrimaryFlightDisplayGauge::Update() {
    PrimaryFlightDisplay::Update();
    DrawLowerStrip();
}

void PrimaryFlightDisplayGauge::ScaleToGauge() {
    PrimaryFlightDisplay::ScaleToGauge();
    lineHeight_ = float(FontSlot(8).size);
    sideMargin_ = DesignHeight() * 0.01f;
    valueColorIndex_ = 34;
}

DisplayGauge<PrimaryFlightDisplayGauge> gPrimaryFlightDisplayGauge;

PrimaryFlightDisplay* GetPrimaryFlightDisplay() { return gPrimaryFlightDisplayGauge.Instance(); }

namespace {

constexpr int kSurfaceSize = 512;

uint32_t gBackground[kSurfaceSize * kSurfaceSize];
const GaugeImage kBackground{kSurfaceSize, kSurfaceSize, kSurfaceSize * 4, gBackground};
const GaugeImage* const kBackgroundImages[] = {&kBackground};

ElementHeader MakeSurface() {
    ElementHeader e;
    e.kind = ELEMENT_DRAWABLE;
    e.width = kSurfaceSize;
    e.height = kSurfaceSize;
    return e;
}
ElementHeader gSurface = MakeSurface();
ElementHeader* const gChildren[] = {&gSurface, nullptr};

ElementHeader MakeRoot() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = kBackgroundImages;
    e.image_count = 1;
    e.children = gChildren;
    return e;
}
ElementHeader gRoot = MakeRoot();

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 25, 25, 50, 50, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_CHILD, 25, 25, 50, 50, CURSOR_HAND, 0,
     MOUSE_LEFT_PRESS | MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, 0, PrimaryFlightDisplayMouse, nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

GaugeHeader MakeGauge() {
    GaugeHeader g;
    g.name = "Primary Flight Display";
    g.elements = &gRoot;
    g.size_mm = kSurfaceSize;
    g.mouse_rows = gMouseRows;
    g.callback = PrimaryFlightDisplayGaugeCallback;
    return g;
}

} // namespace

GaugeHeader gPrimaryFlightDisplayGaugeHeader = MakeGauge();

void PrimaryFlightDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gPrimaryFlightDisplayGauge.Service(gauge, service);
}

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
