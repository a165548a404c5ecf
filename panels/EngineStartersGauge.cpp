#include "panels/EngineStartersGauge.h"

#include "core/GaugeBitmap.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "systems/EngineStart.h"

#include <array>

namespace {

constexpr int kWidth = 355;
constexpr int kHeight = 104;
constexpr int kDesignWidth = 354;
constexpr int kSwitchWidth = 35;
constexpr int kSwitchHeight = 60;
constexpr int kSwitchY = 10;
constexpr std::array<int, engine_start::kSwitches> kSwitchX{38, 117, 196, 275};
constexpr std::array<int, engine_start::kSwitches> kAreaX{41, 122, 201, 280};
constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = 33;
constexpr int kUpperAreaY = 10;
constexpr int kLowerAreaY = 43;

constexpr uint32_t kPanelGrey = 0xFF3A4046;
constexpr uint32_t kFrameGrey = 0xFF1E2226;
constexpr uint32_t kMarkingWhite = 0xFFD8D8D8;
constexpr uint32_t kMarkingLit = 0xFFFFD27A;
constexpr uint32_t kLeverMetal = 0xFFB0B4B8;
constexpr uint32_t kLeverLit = 0xFFE0C890;

GaugeBitmap MakeBackground() {
    GaugeBitmap b(kWidth, kHeight, kPanelGrey);
    b.Frame(0, 0, kWidth, kHeight, 2, kFrameGrey);
    for (int x : kSwitchX)
        b.Frame(x - 3, kSwitchY - 3, kSwitchWidth + 6, kSwitchHeight + 6, 2, kFrameGrey);
    return b;
}

// The markings above and below each switch, drawn again in the panel light's colour.
GaugeBitmap MakeLitOverlay(bool lit) {
    GaugeBitmap b(kWidth, kHeight, 0x00000000);
    if (!lit) return b;
    for (int x : kSwitchX) {
        b.FillRect(x, kSwitchY + kSwitchHeight + 8, kSwitchWidth, 3, kMarkingLit);
        b.FillRect(x + kSwitchWidth / 2 - 1, 2, 3, 5, kMarkingLit);
    }
    return b;
}

// A toggle lever: up when on, down when off.
GaugeBitmap MakeSwitch(bool on, bool lit) {
    GaugeBitmap b(kSwitchWidth, kSwitchHeight, kFrameGrey);
    const uint32_t metal = lit ? kLeverLit : kLeverMetal;
    b.FillRect(kSwitchWidth / 2 - 6, kSwitchHeight / 2 - 6, 12, 12, kMarkingWhite);
    const int leverY = on ? 4 : kSwitchHeight / 2;
    b.FillRect(kSwitchWidth / 2 - 4, leverY, 8, kSwitchHeight / 2 - 4, metal);
    b.FillRect(kSwitchWidth / 2 - 7, on ? leverY : leverY + kSwitchHeight / 2 - 10, 14, 6, metal);
    return b;
}

const GaugeBitmap gBackgroundBitmap = MakeBackground();
const std::array<GaugeBitmap, 2> gOverlayBitmaps{MakeLitOverlay(false), MakeLitOverlay(true)};
// Off, on, off lit, on lit.
const std::array<GaugeBitmap, 4> gSwitchBitmaps{MakeSwitch(false, false), MakeSwitch(true, false),
                                                MakeSwitch(false, true), MakeSwitch(true, true)};

const GaugeImage* const gBackgroundImages[] = {gBackgroundBitmap.Image()};
const GaugeImage* const gOverlayImages[] = {gOverlayBitmaps[0].Image(), gOverlayBitmaps[1].Image()};
const GaugeImage* const gSwitchImages[] = {gSwitchBitmaps[0].Image(), gSwitchBitmaps[1].Image(),
                                           gSwitchBitmaps[2].Image(), gSwitchBitmaps[3].Image()};

int PanelLit() {
    return gSharedCockpitBlock.PanelLit != 0 ? 1 : 0;
}

double PanelLightIconState(ElementHeader*) {
    return PanelLit();
}

template <int Engine> double StarterSwitchIconState(ElementHeader*) {
    return GetStarterSwitch(Engine) + 2 * PanelLit();
}

template <int Engine> int32_t OnUpperHalf(PixPoint*, uint32_t) {
    StarterSwitchOn(Engine);
    return 1;
}

template <int Engine> int32_t OnLowerHalf(PixPoint*, uint32_t) {
    StarterSwitchOff(Engine);
    return 1;
}

ElementHeader Icon(int x, int y, const GaugeImage* const* images, int count, ElementCallback callback) {
    ElementHeader e;
    e.kind = ELEMENT_ICON;
    e.x = x;
    e.y = y;
    e.images = images;
    e.image_count = count;
    e.callback = callback;
    return e;
}

ElementHeader gOverlay = Icon(0, 0, gOverlayImages, 2, PanelLightIconState);
ElementHeader gSwitches[] = {
    Icon(kSwitchX[0], kSwitchY, gSwitchImages, 4, StarterSwitchIconState<0>),
    Icon(kSwitchX[1], kSwitchY, gSwitchImages, 4, StarterSwitchIconState<1>),
    Icon(kSwitchX[2], kSwitchY, gSwitchImages, 4, StarterSwitchIconState<2>),
    Icon(kSwitchX[3], kSwitchY, gSwitchImages, 4, StarterSwitchIconState<3>),
};
ElementHeader* const gChildren[] = {&gOverlay,     &gSwitches[0], &gSwitches[1],
                                    &gSwitches[2], &gSwitches[3], nullptr};

ElementHeader MakeRoot() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = gBackgroundImages;
    e.image_count = 1;
    e.children = gChildren;
    return e;
}
ElementHeader gRoot = MakeRoot();

MouseRow Area(int x, int y, uint32_t events, MouseCallback callback) {
    return {MOUSE_CHILD, x, y, kAreaWidth, kAreaHeight, CURSOR_HAND, 0, events, 0, callback, nullptr};
}

constexpr uint32_t kOnEvents = MOUSE_LEFT_PRESS | MOUSE_RIGHT_PRESS;
constexpr uint32_t kOffEvents = MOUSE_RIGHT_PRESS;

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 0, 0, kWidth, kHeight, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Engine Starters"},
    Area(kAreaX[0], kUpperAreaY, kOnEvents, OnUpperHalf<0>),
    Area(kAreaX[0], kLowerAreaY, kOffEvents, OnLowerHalf<0>),
    Area(kAreaX[1], kUpperAreaY, kOnEvents, OnUpperHalf<1>),
    Area(kAreaX[1], kLowerAreaY, kOffEvents, OnLowerHalf<1>),
    Area(kAreaX[2], kUpperAreaY, kOnEvents, OnUpperHalf<2>),
    Area(kAreaX[2], kLowerAreaY, kOffEvents, OnLowerHalf<2>),
    Area(kAreaX[3], kUpperAreaY, kOnEvents, OnUpperHalf<3>),
    Area(kAreaX[3], kLowerAreaY, kOffEvents, OnLowerHalf<3>),
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

int32_t gLastPanelLit = 0;
int32_t gLastPanelFlooded = 0;

GaugeHeader MakeGauge() {
    GaugeHeader g;
    g.name = "Engine Starters";
    g.elements = &gRoot;
    g.size_mm = kDesignWidth;
    g.mouse_rows = gMouseRows;
    g.callback = EngineStartersGaugeCallback;
    return g;
}

} // namespace

GaugeHeader gEngineStartersGauge = MakeGauge();

void EngineStartersGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (service != SERVICE_PRE_DRAW || !gauge || !gauge->elements) return;
    const SharedCockpitBlock& block = gSharedCockpitBlock;
    if (block.PanelLit != gLastPanelLit || block.PanelFlooded != gLastPanelFlooded) {
        gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
        gLastPanelLit = block.PanelLit;
        gLastPanelFlooded = block.PanelFlooded;
    }
}
