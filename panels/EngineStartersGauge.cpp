#include "panels/EngineStartersGauge.h"

#include "core/ControlLegends.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "systems/EngineStart.h"

#include <array>

namespace {

using namespace panelart;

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

// The panel and each switch over its two halves.
constexpr ControlLegend kLegends[] = {
    {0, 0, kWidth, kHeight, L"ENG MASTER"},
    {kAreaX[0], kUpperAreaY, kAreaWidth, 2 * kAreaHeight, L"ENG 1"},
    {kAreaX[1], kUpperAreaY, kAreaWidth, 2 * kAreaHeight, L"ENG 2"},
    {kAreaX[2], kUpperAreaY, kAreaWidth, 2 * kAreaHeight, L"ENG 3"},
    {kAreaX[3], kUpperAreaY, kAreaWidth, 2 * kAreaHeight, L"ENG 4"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintLegends(PanelPainter& p, bool panelLit) {
    const Color ink = LegendColour(panelLit);
    for (int i = 0; i < engine_start::kSwitches; ++i) {
        const float x = float(kSwitchX[i]);
        p.Text(kLegends[i + 1].legend, RectF{x - 10, 72, kSwitchWidth + 20.0f, 10}, 7.5f, ink);
        p.Text(L"ON", RectF{x + kSwitchWidth + 2.0f, kSwitchY + 2.0f, 16, 9}, 6.0f, ink, Align::Left);
        p.Text(L"OFF", RectF{x + kSwitchWidth + 2.0f, kSwitchY + kSwitchHeight - 11.0f, 18, 9}, 6.0f, ink,
               Align::Left);
    }
    p.Text(kLegends[0].legend, RectF{0, kHeight - 20.0f, float(kDesignWidth), 12}, 9.0f, ink);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) {
        Plate(p, kWidth, kHeight);
        for (int x : kSwitchX)
            p.Box(RectF{x - 3.0f, kSwitchY - 3.0f, kSwitchWidth + 6.0f, kSwitchHeight + 6.0f}, kPanelDark,
                  kPanelEdge, 3.0f);
        PaintLegends(p, false);
    });
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintLegends(p, true);
    });
    // Off, on, off lit, on lit.
    ImageStrip switches = PaintStrip(kSwitchWidth, kSwitchHeight, 4, [](PanelPainter& p, int i) {
        LeverSwitch(p, RectF{0, 0, kSwitchWidth, kSwitchHeight}, i % 2, 2, i >= 2);
    });
};

template <int Engine> double StarterSwitchIconState(ElementHeader*) {
    return GetStarterSwitch(Engine) + 2 * PanelLitFlag();
}

template <int Engine> int32_t OnUpperHalf(PixPoint*, uint32_t) {
    StarterSwitchOn(Engine);
    return 1;
}

template <int Engine> int32_t OnLowerHalf(PixPoint*, uint32_t) {
    StarterSwitchOff(Engine);
    return 1;
}

struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader switches[4] = {
        IconElement(kSwitchX[0], kSwitchY, art.switches, StarterSwitchIconState<0>),
        IconElement(kSwitchX[1], kSwitchY, art.switches, StarterSwitchIconState<1>),
        IconElement(kSwitchX[2], kSwitchY, art.switches, StarterSwitchIconState<2>),
        IconElement(kSwitchX[3], kSwitchY, art.switches, StarterSwitchIconState<3>),
    };
    ElementHeader* children[6] = {&overlay, &switches[0], &switches[1], &switches[2], &switches[3], nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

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

LightingWatch gWatch{LightingWatch::LitAndFlooded};

} // namespace

GaugeHeader gEngineStartersGauge = MakeGaugeHeader("Engine Starters", &gElements.root, kDesignWidth,
                                                   gMouseRows, EngineStartersGaugeCallback, &kLegendTable);

void EngineStartersGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}
