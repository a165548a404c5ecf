/*
 * Draws the flap handle in its slot and turns clicks into the simulator's flap events. The handle
 * position comes from the high-lift system; its detent and the panel lighting select one of ten
 * pictures, painted when the gauge is built. A click moves nothing here: the picture changes only
 * when the high-lift system reports another detent or the lighting changes.
 */
#include "panels/FlapLeverGauge.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "systems/HighLiftSystem.h"

#include <algorithm>

namespace {

using namespace panelart;

constexpr int kWidth = 81;
constexpr int kHeight = 171;
constexpr int kImages = 5;
constexpr float kSlotX = 46.0f;
// The handle's height at each of the five pictures, and their labels.
constexpr float kDetentY[kImages] = {28, 58, 88, 116, 146};
constexpr const wchar_t* kDetentLabels[kImages] = {L"0", L"1", L"2", L"3", L"FULL"};

constexpr ControlLegend kLegends[] = {{0, 0, kWidth, 127, L"FLAPS"}};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintQuadrant(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    p.Text(kLegends[0].legend, RectF{0, 2, float(kWidth), 12}, 9.0f, legend);
    p.Box(RectF{kSlotX - 4, kDetentY[0] - 8, 8, kDetentY[kImages - 1] - kDetentY[0] + 16}, 0xFF101214, 0,
          3.0f);
    for (int i = 0; i < kImages; ++i) {
        p.Line(kSlotX - 19, kDetentY[i], kSlotX - 6, kDetentY[i], legend, 1.2f);
        p.Text(kDetentLabels[i], RectF{2, kDetentY[i] - 7, kSlotX - 21, 14}, 8.5f, legend, Align::Right);
    }
}

// Undoes the numbering of FlapLeverImage: images 0 to 4 are unlit, 5 to 9 lit. Image 7 is lit and
// has 7 % 5 = 2, so the handle stands at y 88, beside the label "2".
void PaintLever(PanelPainter& p, int image) {
    const bool panelLit = image >= kImages;
    const float y = kDetentY[image % kImages];
    PaintQuadrant(p, panelLit);
    // The handle: a grip across the slot, with its stem.
    p.Box(RectF{kSlotX - 2, y - 2, 4, 14}, 0xFF70787F, 0);
    p.Box(RectF{kSlotX - 17, y - 8, 34, 14}, panelLit ? 0xFFC9BE98 : kMetal, kPanelEdge, 4.0f);
    p.Line(kSlotX - 12, y - 1, kSlotX + 12, y - 1, 0xFF8A9299, 1.5f);
}

// Each lever picture holds the whole quadrant, so the background is left unpainted.
struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter&) {});
    ImageStrip lever = PaintStrip(kWidth, kHeight, 2 * kImages, PaintLever);
};

double FlapLeverIconState(ElementHeader*) {
    const int detent = gHighLiftSystem ? gHighLiftSystem->GetFlapHandleDetent() : 0;
    return FlapLeverImage(detent, PanelLitFlag());
}

// The member order matters: the elements take their images from art, so art must be built first.
// The root also points at children inside this object, so a copy would still refer to the
// original.
struct Elements {
    Art art;
    ElementHeader lever = IconElement(0, 0, art.lever, FlapLeverIconState);
    ElementHeader* children[2] = {&lever, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch;

int32_t DecreaseFlaps(PixPoint*, uint32_t) {
    Host::SendKeyEvent(kEventFlapsDecrease, 0);
    return 1;
}
int32_t IncreaseFlaps(PixPoint*, uint32_t) {
    Host::SendKeyEvent(kEventFlapsIncrease, 0);
    return 1;
}

// The list is static because the gauge header keeps using its rows after this call. Clicks from y
// 50 to 76 fall between the two areas and send nothing.
MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(0, 0, kWidth, 50, "Decrease Flap Position")
        .Handler(CURSOR_DOWN_ARROW, kLeftClick, DecreaseFlaps);
    list.Area(0, 77, kWidth, 50, "Increase Flap Position")
        .Handler(CURSOR_UP_ARROW, kLeftClick, IncreaseFlaps);
    return list.Rows();
}

} // namespace

// Detents above 1 move down by one because 1 and 2 share a picture: detent 3 with the panel lit
// gives 2 + 5 = 7. The clamp's upper end, 5, is the last detent, not a picture number; it becomes
// picture 4, "FULL".
int FlapLeverImage(int detent, int panelLit) {
    detent = std::clamp(detent, 0, kImages);
    return (detent < 2 ? detent : detent - 1) + kImages * (panelLit ? 1 : 0);
}

void FlapLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetFlapLeverGaugeForTesting() {
    gWatch.Reset();
}

GaugeHeader gFlapLeverGauge =
    MakeGaugeHeader("Flap Lever", &gElements.root, kWidth, MakeRows(), FlapLeverGaugeCallback, &kLegendTable);
