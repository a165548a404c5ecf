/*
 * Draws the pedestal's background and runs the button in its top right corner that hides the
 * window. The gHideButton object holds the button's state: the mouse row passes it presses and
 * moves, the gauge callback passes it time and drawing services, and HideButtonIconState asks it
 * which of the two button images to show. The images, elements and mouse rows are defined before
 * the gauge header at the end, which is built from them.
 */
#include "panels/PedestalBackGauge.h"

#include "panels/OverheadHideButton.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"

namespace {

constexpr int kWidth = 789;
constexpr int kHeight = 864;
constexpr int kButtonWidth = 27;
constexpr int kButtonHeight = 25;
// In the top right corner, as on the overhead: further right the button would lie outside the
// gauge, where no mouse event and no drawing reach.
constexpr int kButtonX = kWidth - kButtonWidth;

HideButton gHideButton{WINDOW_PEDESTAL};
// Set by the first connect service, so that later ones leave the button's state alone.
bool gConnected = false;

double HideButtonIconState(ElementHeader*) {
    return gHideButton.IconState();
}

constexpr ControlLegend kLegends[] = {{kButtonX, 0, kButtonWidth, kButtonHeight, L"HIDE"}};
constexpr ControlLegendTable kLegendTable{kLegends};

// The pedestal's console: darker than the panels that sit on it, with its edge moulding.
const ImageStrip gBackground = panelart::PaintImage(kWidth, kHeight, [](panelart::PanelPainter& p) {
    using namespace panelart;
    p.Fill(RectF{0, 0, kWidth, kHeight}, 0xFF2C3136);
    p.Frame(RectF{1, 1, kWidth - 2.0f, kHeight - 2.0f}, kPanelEdge, 2.0f);
    p.Frame(RectF{4, 4, kWidth - 8.0f, kHeight - 8.0f}, 0xFF3E454C, 1.0f, 6.0f);
});
// Both images stay unpainted, so the overlay adds nothing to the background in either lighting
// state.
const ImageStrip gOverlay = panelart::PaintStrip(kWidth, kHeight, 2, [](panelart::PanelPainter&, int) {});
const ImageStrip gButton =
    panelart::PaintStrip(kButtonWidth, kButtonHeight, 2, [](panelart::PanelPainter& p, int i) {
        panelart::CloseButton(p, panelart::RectF{0, 0, kButtonWidth, kButtonHeight}, i == 1);
    });

ElementHeader gOverlayElement = IconElement(0, 0, gOverlay, PanelLightIconState);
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

// RefreshTime runs for every service and before the other calls, so Reset and PreDraw come after
// the time has been updated. The order matters if either of them starts to depend on it.
void PedestalBackGaugeCallback(GaugeHeader*, int32_t service, uintptr_t) {
    gHideButton.RefreshTime();
    if (service == SERVICE_CONNECT && !gConnected) {
        gHideButton.Reset();
        gConnected = true;
    }
    if (service == SERVICE_PRE_DRAW) gHideButton.PreDraw();
}

// Clearing the flag lets the next connect service reset the button again.
void ResetPedestalBackGaugeForTesting() {
    gHideButton.Reset();
    gConnected = false;
}

GaugeHeader gPedestalBackGauge = MakeGaugeHeader("Pedestal Back", &gBackgroundElement, kWidth, gMouseRows,
                                                 PedestalBackGaugeCallback, &kLegendTable);
