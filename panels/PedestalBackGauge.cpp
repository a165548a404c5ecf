#include "panels/PedestalBackGauge.h"

#include "panels/OverheadArt.h"
#include "panels/OverheadHideButton.h"

namespace {

constexpr int kWidth = 789;
constexpr int kHeight = 864;
constexpr int kButtonWidth = 27;
constexpr int kButtonHeight = 25;
// In the top right corner, as on the overhead: further right the button would lie outside the
// gauge, where no mouse event and no drawing reach.
constexpr int kButtonX = kWidth - kButtonWidth;

HideButton gHideButton{WINDOW_PEDESTAL};
bool gConnected = false;

double HideButtonIconState(ElementHeader*) {
    return gHideButton.IconState();
}

const ImageStrip gBackground = PanelBackground(kWidth, kHeight, 0xFF34383D);
const ImageStrip gOverlay = PanelOverlay(kWidth, kHeight);
const ImageStrip gButton = HideButtonStrip(kButtonWidth, kButtonHeight);

ElementHeader gOverlayElement = IconElement(0, 0, gOverlay, PanelOverlayState);
ElementHeader gButtonElement = IconElement(kButtonX, 0, gButton, HideButtonIconState);
ElementHeader* const gChildren[] = {&gOverlayElement, &gButtonElement, nullptr};
ElementHeader gBackgroundElement = StaticElement(gBackground, gChildren);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, kButtonX, 0, kButtonWidth, kButtonHeight, CURSOR_HAND, 0, MOUSE_LEFT_PRESS | MOUSE_MOVE, 0,
     PedestalHideButtonMouse, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Hide Pedestal"},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

int32_t PedestalHideButtonMouse(PixPoint*, uint32_t flags) {
    return gHideButton.Mouse(flags);
}

int32_t GetPedestalHideButtonState() {
    return gHideButton.GetState();
}

void PedestalBackGaugeCallback(GaugeHeader*, int32_t service, uintptr_t) {
    gHideButton.RefreshTime();
    if (service == SERVICE_CONNECT && !gConnected) {
        gHideButton.Reset();
        gConnected = true;
    }
    if (service == SERVICE_PRE_DRAW) gHideButton.PreDraw();
}

void ResetPedestalBackGaugeForTesting() {
    gHideButton.Reset();
    gConnected = false;
}

GaugeHeader gPedestalBackGauge = [] {
    GaugeHeader header;
    header.name = "Pedestal Back";
    header.elements = &gBackgroundElement;
    header.size_mm = kWidth;
    header.mouse_rows = gMouseRows;
    header.callback = PedestalBackGaugeCallback;
    return header;
}();
