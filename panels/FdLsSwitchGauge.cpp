/*
 * Shows the FD and LS push-buttons, each with a lamp that needs electrical power and a nonzero
 * state. An LS click is handled here and flips a flag in the shared cockpit block, which the LS
 * lamp then reads. An FD click goes out as a simulator event, and its lamp reads the simulator's
 * state back. The first connect also restores the ILS switch preference.
 */
#include "panels/FdLsSwitchGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"

namespace {

constexpr int kWidth = 55;
constexpr int kHeight = 24;

// The painter draws the first two rows as buttons by index, so they must stay in front; the third
// spans the gauge and is not painted.
constexpr ControlLegend kLegends[] = {
    {0, 0, 27, 21, L"FD"}, {28, 0, 27, 21, L"LS"}, {0, 0, kWidth, kHeight, L"FD LS"}};
constexpr ControlLegendTable kLegendTable{kLegends};

struct Images {
    ImageStrip background = panelart::PaintImage(kWidth, kHeight, [](panelart::PanelPainter& p) {
        using namespace panelart;
        p.Fill(RectF{0, 0, kWidth, kHeight}, kPanelGrey);
        for (int i = 0; i < 2; ++i) {
            const ControlLegend& c = kLegends[i];
            p.Box(RectF{c.x + 0.5f, 0.5f, c.width - 1.0f, c.height - 1.0f}, kCap, kPanelEdge, 3.0f);
            p.Text(c.legend, RectF{float(c.x), 9, float(c.width), 11}, 8.0f, kLegendWhite);
        }
    });
};
const Images gImages;

// Holds the preference restore to one run, however many connect services arrive.
bool gConnected = false;

ElementHeader gFdLamp = MakeIconElement(7, 5, PanelLampImages(), kLampImageCount, FdLampState);
ElementHeader gLsLamp = MakeIconElement(35, 5, PanelLampImages(), kLampImageCount, LsLampState);
ElementHeader* const gChildren[] = {&gFdLamp, &gLsLamp, nullptr};

// Must follow gImages: it takes that strip's image table, and these statics are initialised in
// order of declaration.
ElementHeader gBackground = StaticElement(gImages.background, gChildren);

MouseAreaList gAreas = [] {
    MouseAreaList list;
    // No handler of ours: the host sends the simulator's flight-director toggle itself.
    list.Area(0, 0, 27, 21, nullptr)
        .Handler(CURSOR_HAND, kLeftClick, nullptr,
                 static_cast<uint32_t>(AutoflightComputer::kEventFlightDirector));
    list.Area(28, 0, 27, 21, nullptr).Handler(CURSOR_HAND, kLeftClick, LsButton);
    list.Area(0, 0, kWidth, kHeight, "Flight Director - ILS");
    return list;
}();

} // namespace

double FdLampState(ElementHeader* element) {
    return LampIconState(element, IsPowerAvailable() && SimData::GetTokenVar792() != 0);
}

double LsLampState(ElementHeader* element) {
    return LampIconState(element, IsPowerAvailable() && gSharedCockpitBlock.LsShown != 0);
}

// Does not ask for power: without it the flag still flips, and the lamp shows the new state once
// power is back.
int32_t LsButton(PixPoint*, uint32_t) {
    PlayButtonClick();
    gSharedCockpitBlock.LsShown = gSharedCockpitBlock.LsShown ? 0 : 1;
    return 1;
}

void FdLsGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (service == SERVICE_CONNECT && !gConnected) {
        gConnected = true;
        Preferences::RestoreIlsSwitch();
    }
}

void ResetFdLsSwitchForTesting() {
    gConnected = false;
}

GaugeHeader gFdLsSwitchGauge =
    MakeGaugeHeader("FD-LS Switch", &gBackground, kWidth, gAreas.Rows(), FdLsGaugeCallback, &kLegendTable);
