/*
 * Builds a row-driven keypad that selects pages on the system display, plus a key that starts the
 * take-off configuration test. One table describes the page keys, and a key's index in it ties
 * together its legend, images, light element and click handler. A press changes the page selection
 * through the panels functions, and the lights read that selection back instead of remembering
 * which key was pressed.
 */
#include "panels/EcamControlPanelGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelPeers.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"

#include <array>

namespace {

using namespace panelart;

constexpr int kWidth = 234;
constexpr int kHeight = 101;
constexpr int kKeyWidth = 28;
constexpr int kKeyHeight = 20;
constexpr int kLightHeight = 25;
constexpr int kTakeoffConfigX = 38;
constexpr int kTakeoffConfigY = 4;

// Tooltip, legend, page number and position of each key. The page numbers follow no order, so code
// has to use the page field and not the row's index. A new row here brings its own legend, light
// and mouse area.
constexpr EcamPageKey kKeys[] = {
    {"Engine Page", L"ENG", 1, 8, 23},
    {"Bleed Page", L"BLEED", 2, 36, 23},
    {"Cabin Pressure Page", L"PRESS", 3, 68, 23},
    {"Electricity AC Page", L"EL/AC", 14, 99, 23},
    {"Electricity DC Page", L"EL/DC", 15, 129, 23},
    {"Hydraulics Page", L"HYD", 5, 160, 23},
    {"Circuit Breaker Page", L"C/B", 16, 200, 23},
    {"APU Page", L"APU", 7, 8, 44},
    {"Air Conditionning Page", L"COND", 8, 36, 44},
    {"Door Page", L"DOOR", 9, 68, 44},
    {"Wheel Page", L"WHEEL", 10, 99, 44},
    {"Flight Controls Page", L"F/CTL", 11, 129, 44},
    {"Fuel Page", L"FUEL", 6, 160, 44},
    {"Status page", L"STS", 13, 68, 69},
};
constexpr size_t kKeyCount = std::size(kKeys);

// The keys' legends with the take-off configuration key's last.
constexpr std::array<ControlLegend, kKeyCount + 1> MakeLegends() {
    std::array<ControlLegend, kKeyCount + 1> legends{};
    for (size_t i = 0; i < kKeyCount; ++i)
        legends[i] = {kKeys[i].x, kKeys[i].y, kKeyWidth, kKeyHeight, kKeys[i].legend};
    legends[kKeyCount] = {kTakeoffConfigX, kTakeoffConfigY, kKeyWidth, kKeyHeight, L"T.O\nCONFIG"};
    return legends;
}
constexpr auto kLegends = MakeLegends();
constexpr ControlLegendTable kLegendTable{kLegends};

LightingWatch gWatch;

void PaintPlate(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    Plate(p, kWidth, kHeight);
    // This key is painted on the plate because it has no light element of its own; the page keys
    // are separate elements placed over it.
    KeyCap(p, RectF{kTakeoffConfigX, kTakeoffConfigY, kKeyWidth, kKeyHeight - 2}, kLegends[kKeyCount].legend,
           false, panelLit, kGreen, 5.5f);
    p.Text(L"ECAM", RectF{150, 4, 70, 14}, 9.0f, legend);
}

struct Art {
    ImageStrip plate = PaintImage(kWidth, kHeight, [](PanelPainter& p) { PaintPlate(p, false); });
    // The overlay repeats the plate's legends in the panel lights' colour.
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintPlate(p, true);
    });
    // Four images a key: an odd number means held, and 2 or more means panel lights on, so image 3
    // is both. EcamPageLightState counts the same way.
    std::array<ImageStrip, kKeyCount> keys;
    Art() {
        for (size_t i = 0; i < kKeyCount; ++i)
            keys[i] = PaintStrip(kKeyWidth, kLightHeight, 4, [&](PanelPainter& p, int image) {
                KeyCap(p, RectF{0, 0, kKeyWidth, kKeyHeight}, kLegends[i].legend, image % 2 == 1, image >= 2,
                       kGreen, 7.0f);
            });
    }
};

struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    std::array<ElementHeader, kKeyCount> lights;
    // Room for the overlay, the 14 lights and a closing null pointer, which the empty initialiser
    // leaves in the last place.
    std::array<ElementHeader*, kKeyCount + 2> children{};
    ElementHeader root;
    Elements() {
        children[0] = &overlay;
        for (size_t i = 0; i < kKeyCount; ++i) {
            // The user pointer is not const, hence the cast. The row itself is constant, so it
            // must never be written through this pointer; the light callback turns it back into a
            // const one.
            lights[i] = IconElement(kKeys[i].x, kKeys[i].y, art.keys[i], EcamPageLightState,
                                    const_cast<EcamPageKey*>(&kKeys[i]));
            children[i + 1] = &lights[i];
        }
        root = StaticElement(art.plate, children.data());
    }
};
Elements gElements;

// A mouse handler is not told which area was clicked, so each key gets its own instance with the
// index built in.
template <size_t I> int32_t OnPageKey(PixPoint*, uint32_t) {
    PressEcamPageButton(kKeys[I].page);
    return 1;
}

// The fold adds one area per index, from left to right, in the table's order.
template <size_t... I> MouseRow* MakeRows(std::index_sequence<I...>) {
    static MouseAreaList list;
    (list.Area(kKeys[I].x, kKeys[I].y, kKeyWidth, kKeyHeight, kKeys[I].tooltip)
         .Handler(CURSOR_HAND, kLeftClick, OnPageKey<I>),
     ...);
    list.Area(kTakeoffConfigX, kTakeoffConfigY, kKeyWidth, kKeyHeight, "Check T/O Configuration")
        .Handler(CURSOR_HAND, kLeftClick, CheckTakeoffConfigKey);
    return list.Rows();
}

} // namespace

void PressEcamPageButton(int page) {
    PlayButtonClick();
    // Compares with the page now on display, whether or not it was picked by hand. Pressing the
    // key of the page in view releases the manual selection; another key selects its own page.
    if (panels::SystemDisplayPage() == page)
        panels::ReleaseManualSdPage();
    else
        panels::SelectManualSdPage(page);
}

int32_t CheckTakeoffConfigKey(PixPoint*, uint32_t) {
    PlayButtonClick();
    // The keyboard command T.O CONFIG does the same.
    if (AircraftSystems* systems = gAircraftSystems) systems->SetTakeoffConfigTest(1);
    return 1;
}

double EcamPageLightState(ElementHeader* element) {
    const auto* key = element ? static_cast<const EcamPageKey*>(element->user) : nullptr;
    // Without power the light shows image 0, whatever the selection or the panel lights.
    if (!key || !IsPowerAvailable()) return 0.0;
    // Both conditions count: a page that came up without a manual selection leaves its key unlit.
    const bool held = panels::SystemDisplayPage() == key->page && panels::IsManualSdSelection();
    // Relies on the panel flag being 0 or 1, which keeps the result within images 0 to 3.
    return (held ? 1 : 0) + 2 * PanelLitFlag();
}

std::span<const EcamPageKey> GetEcamPageKeys() {
    // The span refers to the constant table itself, so it stays valid for the whole run.
    return kKeys;
}

void EcamControlPanelGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetEcamControlPanelForTesting() {
    gWatch.Reset();
}

// The index sequence runs from 0 to 13 and makes one click handler for each row of the table.
GaugeHeader gEcamControlPanelGauge = MakeGaugeHeader("ECAM Control Panel", &gElements.root, kWidth,
                                                     MakeRows(std::make_index_sequence<kKeyCount>{}),
                                                     EcamControlPanelGaugeCallback, &kLegendTable);
