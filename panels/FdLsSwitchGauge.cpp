#include "panels/FdLsSwitchGauge.h"

#include "core/GaugeBitmap.h"
#include "core/ModuleGaugeCallback.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"

namespace {

constexpr int kWidth = 55;
constexpr int kHeight = 24;

GaugeBitmap MakeBackground() {
    GaugeBitmap bitmap(kWidth, kHeight, 0xFF3A3F45u);
    bitmap.Frame(0, 0, 27, 21, 1, 0xFF15171Au);
    bitmap.Frame(28, 0, 27, 21, 1, 0xFF15171Au);
    bitmap.DrawText(8, 12, "FD", 1, 0xFFD8D8D8u);
    bitmap.DrawText(36, 12, "LS", 1, 0xFFD8D8D8u);
    return bitmap;
}

struct Images {
    GaugeBitmap background = MakeBackground();
    const GaugeImage* backgroundImages[1] = {background.Image()};
};
const Images gImages;

bool gConnected = false;

ElementHeader gFdLamp = MakeIconElement(7, 5, PanelLampImages(), kLampImageCount, FdLampState);
ElementHeader gLsLamp = MakeIconElement(35, 5, PanelLampImages(), kLampImageCount, LsLampState);
ElementHeader* const gChildren[] = {&gFdLamp, &gLsLamp, nullptr};

ElementHeader gBackground = [] {
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = gImages.backgroundImages;
    element.image_count = 1;
    element.children = gChildren;
    return element;
}();

MouseAreaList gAreas = [] {
    MouseAreaList list;
    // No handler of ours: the host sends the simulator's flight-director toggle itself.
    list.Area(0, 0, 27, 21, nullptr)
        .Handler(CURSOR_HAND, kLeftClick, nullptr, static_cast<uint32_t>(AutoflightComputer::kEventFlightDirector));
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

GaugeHeader gFdLsSwitchGauge = [] {
    GaugeHeader header;
    header.name = "FD-LS Switch";
    header.elements = &gBackground;
    header.size_mm = kWidth;
    header.mouse_rows = gAreas.Rows();
    header.callback = FdLsGaugeCallback;
    return header;
}();
