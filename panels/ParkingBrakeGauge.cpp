/*
 * Shows the parking brake handle and lets a click work the brake. The icon callback reads the
 * brake token and the panel lighting and picks one of four pictures painted at set-up. A click
 * runs no code here: the mouse row names a key event for the host to send. The static element
 * tree, rows and legend table stay in place for the gauge header that points at them.
 */
#include "panels/ParkingBrakeGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"

namespace {

using namespace panelart;

constexpr int kWidth = 123;
constexpr int kHeight = 115;
constexpr int32_t kParkingBrakeToken = 323;
constexpr float kCx = 61.5f, kCy = 62.0f;

constexpr ControlLegend kLegends[] = {{0, 0, kWidth, kHeight, L"PARK BRK"}};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintLegends(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    // Takes the caption from the control's legend entry, so the painted text and the legend table
    // cannot differ.
    p.Text(kLegends[0].legend, RectF{10, 6, kWidth - 20.0f, 14}, 10.0f, legend);
    p.Text(L"OFF", RectF{4, kCy - 7, 30, 14}, 8.5f, legend);
    p.Text(L"ON", RectF{kCx - 15, kCy + 36, 30, 14}, 8.5f, legend);
}

void PaintHandle(PanelPainter& p, bool set, bool panelLit) {
    p.Box(RectF{kCx - 44, kCy - 38, 88, 78}, kPanelGrey, kPanelEdge, 8.0f);
    PaintLegends(p, panelLit);
    // The handle lies across to OFF when released and turns down to ON when set.
    const float degrees = set ? 180.0f : 270.0f;
    // Painted from back to front. The dark spoke is 3 wider and 1 longer than the grip over it,
    // which leaves a thin outline. The grip ends at 61.5, 95 when set and at 28.5, 62 when
    // released, towards the matching legend.
    p.Disc(kCx, kCy, 14, kKnobBody, 0xFF5B636B, 1.2f);
    p.Spoke(kCx, kCy, degrees, 0, 34, 0xFF101214, 13.0f);
    p.Spoke(kCx, kCy, degrees, 0, 33, panelLit ? 0xFFD8CBA0 : kMetal, 10.0f);
    p.Spoke(kCx, kCy, degrees, 22, 31, 0xFF7A8288, 3.0f);
    p.Disc(kCx, kCy, 5, 0xFF2A2E33);
}

struct Art {
    // Nothing is painted here, because the handle pictures carry the plate and legends themselves.
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter&) {});
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintLegends(p, true);
    });
    // Odd images show the brake set, and images 2 and 3 the panel lit. ParkingBrakeIconState must
    // number them the same way.
    ImageStrip handle = PaintStrip(
        kWidth, kHeight, 4, [](PanelPainter& p, int image) { PaintHandle(p, image % 2 == 1, image >= 2); });
};

TokenRecord gHandleToken{kParkingBrakeToken};

// Member order matters: the strips must be painted before the elements take their tables, and
// `children` must precede `root`. The members point at each other, so a copy of this object would
// still refer to the first one.
struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader handle = IconElement(0, 0, art.handle, ParkingBrakeIconState, &gHandleToken);
    ElementHeader* children[3] = {&overlay, &handle, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch;

MouseRow* MakeRows() {
    // Static, because the gauge header keeps a pointer to these rows.
    static MouseAreaList list;
    list.Area(0, 0, kWidth, kHeight, "Set/Unset Parking Brake")
        .Handler(CURSOR_HAND, kLeftClick, nullptr, kEventParkingBrake);
    return list.Rows();
}

} // namespace

double ParkingBrakeIconState(ElementHeader* element) {
    auto* token = element ? static_cast<TokenRecord*>(element->user) : nullptr;
    const bool set = token && ReadElementToken(*token) != 0.0;
    // Set and lit gives 1 + 2 = 3, released and lit gives 2. A missing element or token counts as
    // released.
    return (set ? 1 : 0) + 2 * PanelLitFlag();
}

void ParkingBrakeGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    // Each service goes to the module's callback first, then to the watch, which acts on pre-draw
    // alone.
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetParkingBrakeGaugeForTesting() {
    gWatch.Reset();
}

// Stands after gElements, so the element tree is already built when this header is initialised.
GaugeHeader gParkingBrakeGauge = MakeGaugeHeader("Parking Brake Handle", &gElements.root, kWidth, MakeRows(),
                                                 ParkingBrakeGaugeCallback, &kLegendTable);
