#include "panels/ThrottleGauge.h"

#include "core/GaugeBitmap.h"
#include "core/GlobalObjects.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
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

constexpr uint32_t kPedestal = 0xFF3C4046;
constexpr uint32_t kSlot = 0xFF15171A;
constexpr uint32_t kHandleDay = 0xFF9A9EA3;
constexpr uint32_t kHandleLit = 0xFFD6C27A;
constexpr uint32_t kShaft = 0xFF6A6E73;
constexpr uint32_t kEdge = 0xFF101214;

constexpr int kLeverX[ThrustLeverSet::kEngines] = {89, 143, 179, 212};

GaugeBitmap MakeBackground() {
    GaugeBitmap bitmap(kWidth, kHeight, kPedestal);
    bitmap.Frame(0, 0, kWidth, kHeight, 2, kEdge);
    for (int x : kLeverX)
        bitmap.FillRect(x + kLeverWidth / 2 - 3, 30, 6, kHeight - 40, kSlot);
    for (int i = 0; i < kDetentImages; ++i) {
        // The detent marks across the lever slots.
        bitmap.FillRect(70, kHandleTop[i] + kHandleHeight / 2, 180, 1, kSlot);
    }
    return bitmap;
}

GaugeBitmap MakeLever(int detent, bool lit) {
    GaugeBitmap bitmap(kLeverWidth, kHeight, 0x00000000);
    const int top = kHandleTop[detent];
    bitmap.FillRect(kLeverWidth / 2 - 2, top + kHandleHeight, 4, kHeight - 10 - top - kHandleHeight, kShaft);
    bitmap.FillRect(0, top, kLeverWidth, kHandleHeight, lit ? kHandleLit : kHandleDay);
    bitmap.Frame(0, top, kLeverWidth, kHandleHeight, 1, kEdge);
    return bitmap;
}

// Four strips of ten images: the five detents, then the same lit. Engines 1 to 4 draw alike.
struct LeverStrip {
    std::array<std::optional<GaugeBitmap>, 2 * kDetentImages> bitmaps;
    std::array<const GaugeImage*, 2 * kDetentImages> images{};
    LeverStrip() {
        for (int i = 0; i < 2 * kDetentImages; ++i) {
            bitmaps[i].emplace(MakeLever(i % kDetentImages, i >= kDetentImages));
            images[i] = bitmaps[i]->Image();
        }
    }
};

const GaugeBitmap gBackground = MakeBackground();
const GaugeImage* const gBackgroundImages[] = {gBackground.Image()};
const LeverStrip gLevers;

// The zone's detent image: reverse shares idle's, FLX and MCT share one detent.
constexpr int kImageOfZone[] = {0, 0, 1, 2, 3, 3, 4};

template <int Engine> double LeverIcon(ElementHeader* element) {
    return ThrustLeverIconState(element, Engine);
}

ElementHeader MakeLeverElement(int engine, ElementCallback callback) {
    ElementHeader element;
    element.kind = ELEMENT_ICON;
    element.x = kLeverX[engine];
    element.y = 0;
    element.callback = callback;
    element.images = gLevers.images.data();
    element.image_count = static_cast<int32_t>(gLevers.images.size());
    return element;
}

ElementHeader gLeverElements[ThrustLeverSet::kEngines] = {
    MakeLeverElement(0, LeverIcon<0>), MakeLeverElement(1, LeverIcon<1>), MakeLeverElement(2, LeverIcon<2>),
    MakeLeverElement(3, LeverIcon<3>)};
ElementHeader* const gLeverChildren[] = {&gLeverElements[0], &gLeverElements[1], &gLeverElements[2],
                                         &gLeverElements[3], nullptr};

ElementHeader MakeBackgroundElement() {
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = gBackgroundImages;
    element.image_count = 1;
    element.children = gLeverChildren;
    return element;
}

ElementHeader gBackgroundElement = MakeBackgroundElement();

std::optional<int32_t> gPanelLitSeen;

} // namespace

double ThrustLeverIconState(ElementHeader* element, int engine) {
    if (!gThrustLeverSet) return 0.0;
    const int zone = gThrustLeverSet->GetLeverZone(engine);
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
