/*
 * Draws the four thrust levers as pictures: the quadrant and the lever positions are painted once
 * at load, and drawing then just picks an image. The host asks each lever element for an image
 * number, which ThrustLeverIconState works out from the lever's zone and the instrument lights.
 * The callback keeps the panel lighting seen last in gPanelLitSeen and marks the background as
 * undrawn when it changes. Strips, elements and header are defined in the order they use one
 * another, because their initialisers run from top to bottom.
 */
#include "panels/ThrottleGauge.h"

#include "core/GlobalObjects.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "systems/AircraftSystems.h"
#include "systems/ThrustLeverSet.h"

#include <array>
#include <optional>

namespace {

constexpr int kWidth = 355;
constexpr int kHeight = 300;
constexpr int kLeverWidth = 30;
constexpr int kDetentImages = 5;
constexpr int kHandleHeight = 26;

// Handle top of each detent image: reverse and idle, manual, CL, FLX/MCT, TOGA.
constexpr int kHandleTop[kDetentImages] = {236, 180, 124, 96, 40};

constexpr int kLeverX[ThrustLeverSet::kEngines] = {89, 143, 179, 212};

// The detents' names, by image.
constexpr const wchar_t* kDetentNames[kDetentImages] = {L"IDLE", L"MAN", L"CL", L"FLX/MCT", L"TOGA"};

void PaintQuadrant(panelart::PanelPainter& p) {
    using namespace panelart;
    Plate(p, kWidth, kHeight);
    p.Text(L"THR LEVERS", RectF{0, 4, float(kWidth), 12}, 9.0f, kLegendWhite);
    for (int e = 0; e < ThrustLeverSet::kEngines; ++e) {
        // The lever images are placed by their left edge, so the slot is centred half a lever
        // further on: 89 + 15 = 104 for engine 1.
        const float cx = kLeverX[e] + kLeverWidth / 2.0f;
        p.Box(RectF{cx - 3, 30, 6, kHeight - 40.0f}, 0xFF15171A, 0, 3.0f);
        p.Text(std::to_wstring(e + 1), RectF{cx - 8, 17, 16, 11}, 8.5f, kLegendWhite);
    }
    for (int i = 0; i < kDetentImages; ++i) {
        const float y = kHandleTop[i] + kHandleHeight / 2.0f;
        p.Line(82, y, 250, y, 0xFF6A737B, 1.0f);
        p.Text(kDetentNames[i], RectF{8, y - 6, 70, 12}, 7.5f, kLegendWhite, Align::Right);
        p.Text(kDetentNames[i], RectF{256, y - 6, 80, 12}, 7.5f, kLegendWhite, Align::Left);
    }
}

void PaintLever(panelart::PanelPainter& p, int detent, bool lit) {
    using namespace panelart;
    const float top = float(kHandleTop[detent]);
    const float cx = kLeverWidth / 2.0f;
    // The shaft runs from under the handle to y 290, where the painted slot also ends: at idle it
    // is 300 - 10 - 236 - 26 = 28 high, at TOGA 224.
    p.Box(RectF{cx - 2, top + kHandleHeight, 4, kHeight - 10 - top - kHandleHeight}, 0xFF6A6E73, 0);
    p.Box(RectF{0.5f, top, kLeverWidth - 1.0f, float(kHandleHeight)}, lit ? 0xFFD6C27A : 0xFFB8BDC2,
          kPanelEdge, 4.0f);
    p.Line(4, top + 8, kLeverWidth - 4.0f, top + 8, 0xFF8A9095, 1.2f);
    p.Line(4, top + 18, kLeverWidth - 4.0f, top + 18, 0xFF8A9095, 1.2f);
}

const ImageStrip gBackground = panelart::PaintImage(kWidth, kHeight, PaintQuadrant);
// Four strips of ten images: the five detents, then the same lit. Engines 1 to 4 draw alike.
const ImageStrip gLevers =
    panelart::PaintStrip(kLeverWidth, kHeight, 2 * kDetentImages, [](panelart::PanelPainter& p, int i) {
        PaintLever(p, i % kDetentImages, i >= kDetentImages);
    });

// The zone's detent image: reverse shares idle's, FLX and MCT share one detent.
constexpr int kImageOfZone[] = {0, 0, 1, 2, 3, 3, 4};

// The icon callback gets just the element, so the engine number is bound at compile time, one
// function per lever.
template <int Engine> double LeverIcon(ElementHeader* element) {
    return ThrustLeverIconState(element, Engine);
}

ElementHeader MakeLeverElement(int engine, ElementCallback callback) {
    // Placed at y 0 with the gauge's full height: the handle moves by a change of image, not of
    // the element's position.
    return IconElement(kLeverX[engine], 0, gLevers, callback);
}

ElementHeader gLeverElements[ThrustLeverSet::kEngines] = {
    MakeLeverElement(0, LeverIcon<0>), MakeLeverElement(1, LeverIcon<1>), MakeLeverElement(2, LeverIcon<2>),
    MakeLeverElement(3, LeverIcon<3>)};
ElementHeader* const gLeverChildren[] = {&gLeverElements[0], &gLeverElements[1], &gLeverElements[2],
                                         &gLeverElements[3], nullptr};

ElementHeader gBackgroundElement = StaticElement(gBackground, gLeverChildren);

std::optional<int32_t> gPanelLitSeen;

} // namespace

double ThrustLeverIconState(ElementHeader* element, int engine) {
    if (!gThrustLeverSet) return 0.0;
    const int zone = gThrustLeverSet->GetLeverZone(engine);
    // A zone outside the range falls back to image 0. Zone 4 gives image 3, and with the lights on
    // 3 + 5 = 8, the same detent in the lit half of the strip.
    const int image = zone >= kZoneReverse && zone <= kZoneToga ? kImageOfZone[zone] : 0;
    const int lit = InstrumentLightTest();
    if (element) {
        if (lit)
            element->image_flags |= IMAGE_BRIGHT;
        else
            element->image_flags &= ~IMAGE_BRIGHT;
    }
    return image + kDetentImages * lit;
}

void ThrottleGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (service != SERVICE_PRE_DRAW || !gauge || !gauge->elements) return;
    const SharedCockpitBlock* block = GetSharedCockpitBlock();
    if (!block) return;
    // An empty gPanelLitSeen differs from any value, so the first draw after load or a reset
    // clears the flag too.
    if (gPanelLitSeen != block->PanelLit) gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
    gPanelLitSeen = block->PanelLit;
}

void ResetThrottleGaugeForTesting() {
    gPanelLitSeen.reset();
}

GaugeHeader gThrottleGauge = [] {
    GaugeHeader header;
    header.name = "Throttle";
    header.elements = &gBackgroundElement;
    header.size_mm = kWidth;
    header.callback = ThrottleGaugeCallback;
    return header;
}();
