/*
 * Turns the lighting state of the shared cockpit block and the simulator into image indexes and
 * draw flags for the panels. The state functions read it afresh on each call, while a
 * LightingWatch remembers what its gauge saw last and acts on a change alone.
 */
#include "panels/PanelLighting.h"

#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "systems/AircraftSystems.h"

namespace {

constexpr int kLampWidth = 20;
constexpr int kLampHeight = 5;

// Built on first use: the panels' element tables take the strip during their own static set-up.
struct LampStrip {
    ImageStrip strip = panelart::PaintStrip(
        kLampWidth, kLampHeight, kLampImageCount, [](panelart::PanelPainter& p, int lit) {
            // Half-pixel insets keep the one-pixel edge inside the picture: the box spans x 2.5 to
            // 19.5 and y 0.5 to 4.5, so the edge reaches 2 to 20 and 0 to 5.
            p.Box(panelart::RectF{2.5f, 0.5f, kLampWidth - 3.0f, kLampHeight - 1.0f},
                  lit ? 0xFF4CE35Au : 0xFF2A2E2Bu, 0xFF101214u, 1.5f);
        });
};

} // namespace

int PanelLitFlag() {
    return gSharedCockpitBlock.PanelLit ? 1 : 0;
}

double PanelLightIconState(ElementHeader*) {
    return PanelLitFlag();
}

int InstrumentLightTest() {
    return SimData::GetTimeOfDay() != 1 && SimData::GetPanelLights() != 0 && IsPowerAvailable() ? 1 : 0;
}

int PanelLightingLevel() {
    // Flood light wins: with both fields set the result is 2.
    if (gSharedCockpitBlock.PanelFlooded) return 2;
    return gSharedCockpitBlock.PanelLit ? 1 : 0;
}

void LightingWatch::Service(GaugeHeader* gauge, int32_t service) {
    if (service != SERVICE_PRE_DRAW) return;
    const int32_t lit = gSharedCockpitBlock.PanelLit;
    // A watch for Lit alone holds this at 0, so switching the flood light never counts as a change
    // for it.
    const int32_t flooded = flooded_ ? gSharedCockpitBlock.PanelFlooded : 0;
    if (lit == seenLit_ && flooded == seenFlooded_) return;
    if (gauge && gauge->elements) gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
    seenLit_ = lit;
    seenFlooded_ = flooded;
}

void SetBright(ElementHeader* element, bool bright) {
    if (!element) return;
    if (bright)
        element->image_flags |= IMAGE_BRIGHT;
    else
        element->image_flags &= ~IMAGE_BRIGHT;
}

double LampIconState(ElementHeader* element, bool lit) {
    SetBright(element, lit);
    // Cleared even when the lamp's state has not changed.
    if (element) element->image_flags &= ~IMAGE_ON_SCREEN;
    return lit ? 1.0 : 0.0;
}

const GaugeImage* const* PanelLampImages() {
    static const LampStrip lamps;
    return lamps.strip.Images();
}
