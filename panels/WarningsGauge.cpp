#include "panels/WarningsGauge.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "panels/OverheadArt.h"
#include "systems/AircraftSystems.h"

int32_t MasterWarningState = 0;
int32_t MasterCautionState = 0;

namespace {

constexpr int kWidth = 55;
constexpr int kHeight = 121;
constexpr int kLightWidth = 37;
constexpr int kLightHeight = 35;
constexpr double kBlinkPeriod = 1.0;

double gWarningStart = 0.0;
double gCautionStart = 0.0;

struct Light {
    bool (AircraftSystems::*active)() const;
    int32_t& state;
    double& start;
    bool sounds;
};

Light gWarning{&AircraftSystems::IsMasterWarningOn, MasterWarningState, gWarningStart, true};
Light gCaution{&AircraftSystems::IsMasterCautionOn, MasterCautionState, gCautionStart, false};

void StopAlert(const Light& light) {
    if (light.sounds && gCockpitSoundPlayer) gCockpitSoundPlayer->StopMasterWarning();
}

double LightState(ElementHeader* element, Light& light) {
    if (!IsPowerAvailable()) {
        StopAlert(light);
        // A light lit when the power went must not stay drawn bright.
        if (element) element->image_flags &= ~(IMAGE_BRIGHT | IMAGE_ON_SCREEN);
        return 0.0;
    }
    int lit = 0;
    if (!(gAircraftSystems->*light.active)()) {
        light.state = 0;
        StopAlert(light);
    } else if (light.state == 2) {
        StopAlert(light);
    } else {
        lit = BlinkPhase(kBlinkPeriod, light.start);
        if (light.sounds && gCockpitSoundPlayer) gCockpitSoundPlayer->PlayMasterWarningLoop();
    }
    if (element) {
        if (lit)
            element->image_flags |= IMAGE_BRIGHT;
        else
            element->image_flags &= ~IMAGE_BRIGHT;
        element->image_flags &= ~IMAGE_ON_SCREEN;
    }
    return lit + 2 * PanelLitFlag();
}

int32_t Acknowledge(Light& light) {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
    light.state = 2;
    return 1;
}

const ImageStrip gBackground = PanelBackground(kWidth, kHeight, 0xFF3C4046);
const ImageStrip gOverlay = PanelOverlay(kWidth, kHeight);
const ImageStrip gWarningLamp = LampStrip(kLightWidth, kLightHeight, 0xFFE02020);
const ImageStrip gCautionLamp = LampStrip(kLightWidth, kLightHeight, 0xFFFFA020);

ElementHeader gOverlayElement = IconElement(0, 0, gOverlay, PanelOverlayState);
ElementHeader gCautionElement = IconElement(10, 77, gCautionLamp, MasterCautionLightState);
ElementHeader gWarningElement = IconElement(10, 11, gWarningLamp, MasterWarningLightState);
ElementHeader* const gChildren[] = {&gOverlayElement, &gCautionElement, &gWarningElement, nullptr};
ElementHeader gBackgroundElement = StaticElement(gBackground, gChildren);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 10, 11, kLightWidth, kLightHeight, CURSOR_HAND, 0, MOUSE_LEFT_PRESS, 0, AcknowledgeMasterWarning,
     nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Master Warning"},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_AREA, 10, 77, kLightWidth, kLightHeight, CURSOR_HAND, 0, MOUSE_LEFT_PRESS, 0, AcknowledgeMasterCaution,
     nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Master Caution"},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

int BlinkPhase(double period, double& start) {
    const double t = SimData::GetFrameTime();
    // A simulation time that went back (a flight reloaded) starts a new period instead of holding
    // the light dark until the old start comes round again.
    if (start == 0.0 || t < start) start = t;
    if (t < start + 0.5 * period) return 1;
    if (t < start + period) return 0;
    start = 0.0;
    return 1;
}

int32_t AcknowledgeMasterWarning(PixPoint*, uint32_t) {
    Acknowledge(gWarning);
    if (gAircraftSystems) gAircraftSystems->ClearTakeoffConfigCheck();
    return 1;
}

int32_t AcknowledgeMasterCaution(PixPoint*, uint32_t) {
    return Acknowledge(gCaution);
}

double MasterWarningLightState(ElementHeader* element) {
    return LightState(element, gWarning);
}

double MasterCautionLightState(ElementHeader* element) {
    return LightState(element, gCaution);
}

void ResetWarningsGaugeForTesting() {
    MasterWarningState = MasterCautionState = 0;
    gWarningStart = gCautionStart = 0.0;
}

GaugeHeader gWarningsGauge = [] {
    GaugeHeader header;
    header.name = "Warnings";
    header.elements = &gBackgroundElement;
    header.size_mm = kWidth;
    header.mouse_rows = gMouseRows;
    return header;
}();
