/*
 * Works out, each time the host evaluates the two light elements, whether a master light is dark
 * or in the lit half of its blink, and keeps the warning sound in step. Both lights run through
 * LightState with their own Light record, which ties an AircraftSystems query to an acknowledge
 * state and a blink start. A click sets the state to 2 through Acknowledge, which darkens the
 * light and ends the sound at the next pass. The state returns to 0 once the query reads false, so
 * the next alert flashes again.
 */
#include "panels/WarningsGauge.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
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

// Holds references, not copies: state is the variable that other code sees through the header, and
// start is moved on by BlinkPhase.
struct Light {
    bool (AircraftSystems::*active)() const;
    int32_t& state;
    double& start;
    bool sounds;
};

Light gWarning{&AircraftSystems::IsMasterWarningOn, MasterWarningState, gWarningStart, true};
Light gCaution{&AircraftSystems::IsMasterCautionOn, MasterCautionState, gCautionStart, false};

void StopAlert(const Light& light) {
    // The sounds test keeps the caution light from stopping the warning's loop, since LightState
    // calls this for both lights.
    if (light.sounds && gCockpitSoundPlayer) gCockpitSoundPlayer->StopMasterWarning();
}

double LightState(ElementHeader* element, Light& light) {
    // Without power the acknowledge state is left as it was, so an acknowledged alert that is
    // still active stays dark when power returns.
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
        // The loop is requested on each pass while the alert is unacknowledged, in the dark half
        // of the blink too.
        if (light.sounds && gCockpitSoundPlayer) gCockpitSoundPlayer->PlayMasterWarningLoop();
    }
    if (element) {
        if (lit)
            element->image_flags |= IMAGE_BRIGHT;
        else
            element->image_flags &= ~IMAGE_BRIGHT;
        element->image_flags &= ~IMAGE_ON_SCREEN;
    }
    // Matches the strip order in Art: lit with the panel lights on is 1 + 2 = 3, dark with them is
    // 2.
    return lit + 2 * PanelLitFlag();
}

int32_t Acknowledge(Light& light) {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
    // Pressing with no active alert has no lasting effect: the next powered LightState pass sets
    // the state back to 0 while the query still reads false.
    light.state = 2;
    return 1;
}

constexpr int kWarningY = 11, kCautionY = 77, kLightX = 10;

constexpr ControlLegend kLegends[] = {
    {kLightX, kWarningY, kLightWidth, kLightHeight, L"MASTER WARN"},
    {kLightX, kCautionY, kLightWidth, kLightHeight, L"MASTER CAUT"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

// A light's cap with its legend on two lines, glowing in its colour when lit.
void PaintLight(panelart::PanelPainter& p, const wchar_t* second, panelart::Color colour, bool lit,
                bool panelLit) {
    using namespace panelart;
    const RectF box{0, 0, kLightWidth, kLightHeight};
    // The mask swaps the colour's alpha: 0x50 gives a glow of 80/255, about 31 percent, and the
    // unlit legend below uses 0x60, about 38 percent.
    p.Box(box, lit ? (colour & 0x00FFFFFF) | 0x50000000 : panelLit ? kCapLit : kCap, kPanelEdge, 3.0f);
    p.Box(RectF{1.5f, 1.5f, kLightWidth - 3.0f, kLightHeight - 3.0f}, lit ? 0xFF2A1410 : 0, 0, 2.5f);
    const Color ink = lit ? colour : (colour & 0x00FFFFFF) | 0x60000000;
    p.Text(L"MASTER", RectF{2, 5, kLightWidth - 4.0f, 12}, 8.0f, ink);
    p.Text(second, RectF{2, 17, kLightWidth - 4.0f, 12}, 8.0f, ink);
}

struct Art {
    ImageStrip background = panelart::PaintImage(
        kWidth, kHeight, [](panelart::PanelPainter& p) { panelart::Plate(p, kWidth, kHeight); });
    ImageStrip overlay = panelart::PaintStrip(kWidth, kHeight, 2, [](panelart::PanelPainter&, int) {});
    // Dark, lit, dark with panel lights, lit with them.
    ImageStrip warning =
        panelart::PaintStrip(kLightWidth, kLightHeight, 4, [](panelart::PanelPainter& p, int i) {
            PaintLight(p, L"WARN", panelart::kRed, i % 2 == 1, i >= 2);
        });
    ImageStrip caution =
        panelart::PaintStrip(kLightWidth, kLightHeight, 4, [](panelart::PanelPainter& p, int i) {
            PaintLight(p, L"CAUT", panelart::kAmber, i % 2 == 1, i >= 2);
        });
};
const Art gArt;

ElementHeader gOverlayElement = IconElement(0, 0, gArt.overlay, PanelLightIconState);
ElementHeader gCautionElement = IconElement(kLightX, kCautionY, gArt.caution, MasterCautionLightState);
ElementHeader gWarningElement = IconElement(kLightX, kWarningY, gArt.warning, MasterWarningLightState);
ElementHeader* const gChildren[] = {&gOverlayElement, &gCautionElement, &gWarningElement, nullptr};
ElementHeader gBackgroundElement = StaticElement(gArt.background, gChildren);

MouseRow gMouseRows[] = {
    {MOUSE_AREA, kLightX, kWarningY, kLightWidth, kLightHeight, CURSOR_HAND, 0, MOUSE_LEFT_PRESS, 0,
     AcknowledgeMasterWarning, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Master Warning"},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_AREA, kLightX, kCautionY, kLightWidth, kLightHeight, CURSOR_HAND, 0, MOUSE_LEFT_PRESS, 0,
     AcknowledgeMasterCaution, nullptr},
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
    // With a period of 1.0 and a start of 100.0, times before 100.5 return 1 and those from there
    // to 101.0 return 0. From 101.0 on the start is cleared and 1 returned, so the next call
    // begins a new period. A start left over from an earlier alert runs out the same way.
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

GaugeHeader gWarningsGauge =
    MakeGaugeHeader("Warnings", &gBackgroundElement, kWidth, gMouseRows, nullptr, &kLegendTable);
