/*
 * Draws the landing gear handle and the red warning light beside it. Both use one picture
 * numbering: the odd picture of each pair is handle down or light on, and the lighting adds 0, 2
 * or 4. The handle follows its own token, while the light is worked out afresh from power, handle,
 * flight phase, height, engine speed and flaps whenever its state is asked for. A click only makes
 * the host send the gear toggle, so the handle moves once the token changes.
 */
#include "panels/GearLeverGauge.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "systems/AircraftSystems.h"
#include "systems/HighLiftSystem.h"

#include <algorithm>

namespace {

using namespace panelart;

constexpr int kWidth = 112;
constexpr int kHeight = 147;
constexpr int kLightX = 66, kLightY = 15;
constexpr int kLightWidth = 19, kLightHeight = 141;
// The area the Part's table gives: the handle's side of the gauge.
constexpr int kAreaWidth = 82, kAreaHeight = 186;
constexpr int32_t kGearHandleToken = 331;
constexpr float kSlotX = 36.0f;
constexpr float kUpY = 30.0f, kDownY = 118.0f;

constexpr double kWarningHeightFt = 750.0;
// The highest N1 must be below this to count as low thrust. At 80 it is not low with all engines
// running, but it is low under the higher limit used otherwise.
constexpr double kThrustLimitAllRunning = 75.0;
constexpr double kThrustLimitOtherwise = 97.0;
constexpr int kLandingConfiguration = 4;

constexpr ControlLegend kLegends[] = {{0, 0, kAreaWidth, kAreaHeight, L"LDG GEAR"}};
constexpr ControlLegendTable kLegendTable{kLegends};

// The grip is the only part of the handle picture that tells flood light from panel light; the
// legends use one lit colour for both.
Color HandleColour(int set) {
    return set == 2 ? 0xFFF4EFE2 : set == 1 ? 0xFFD8CBA0 : 0xFFE6E9EC;
}

// set 0 day, 1 panel lights, 2 flood light.
void PaintHandle(PanelPainter& p, bool down, int set) {
    const Color legend = set ? kLegendLit : kLegendWhite;
    p.Box(RectF{4, 4, 60, kHeight - 8.0f}, kPanelGrey, kPanelEdge, 5.0f);
    p.Text(kLegends[0].legend, RectF{4, 6, 60, 10}, 7.5f, legend);
    p.Text(L"UP", RectF{4, kUpY - 6, 18, 12}, 8.0f, legend);
    p.Text(L"DN", RectF{4, kDownY - 6, 18, 12}, 8.0f, legend);
    p.Box(RectF{kSlotX - 4, kUpY - 6, 8, kDownY - kUpY + 12}, 0xFF101214, 0, 3.0f);
    // The handle: a stem from the gate and the wheel-shaped grip.
    const float y = down ? kDownY : kUpY;
    p.Disc(kSlotX, y, 12, HandleColour(set), kPanelEdge, 1.2f);
    p.Ring(kSlotX, y, 8, 0xFF9AA0A6, 1.5f);
    p.Line(kSlotX - 12, y, kSlotX + 12, y, 0xFF9AA0A6, 1.2f);
}

void PaintLight(PanelPainter& p, bool lit, int set) {
    const float cx = kLightWidth / 2.0f;
    p.Box(RectF{1, 1, kLightWidth - 2.0f, 70}, 0xFF14171A, kPanelEdge, 3.0f);
    // A lit lamp is the same red in all three lighting sets; only the dark glass changes.
    const Color glass = lit ? kRed : set ? 0xFF4A2224 : 0xFF3A1C1E;
    p.Polygon(
        {{cx - 6, 10}, {cx + 6, 10}, {cx + 6, 44}, {cx + 8.5f, 44}, {cx, 62}, {cx - 8.5f, 44}, {cx - 6, 44}},
        glass);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter&) {});
    // Must match GearHandleIconState: image 5 is 5 % 2 = 1, handle down, and 5 / 2 = 2, flood
    // light.
    ImageStrip handle = PaintStrip(
        kWidth, kHeight, 6, [](PanelPainter& p, int image) { PaintHandle(p, image % 2 == 1, image / 2); });
    ImageStrip light = PaintStrip(kLightWidth, kLightHeight, 6, [](PanelPainter& p, int image) {
        PaintLight(p, image % 2 == 1, image / 2);
    });
};

TokenRecord gHandleToken{kGearHandleToken};

// art comes first because the elements below take their image tables from it as they are built.
struct Elements {
    Art art;
    ElementHeader handle = IconElement(0, 0, art.handle, GearHandleIconState, &gHandleToken);
    ElementHeader light = IconElement(kLightX, kLightY, art.light, GearWarningLightState);
    ElementHeader* children[3] = {&handle, &light, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch;

// Flood light wins over the panel lights when both are on.
int LightingOffset() {
    return PanelLightingLevel() == 2 ? 4 : PanelLitFlag() ? 2 : 0;
}

MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(0, 0, kAreaWidth, kAreaHeight, "Gear Lever")
        .Handler(CURSOR_HAND, kLeftClick, nullptr, kEventGearToggle);
    return list.Rows();
}

} // namespace

// The element's user pointer must be a TokenRecord, as it is read as one without a check. A null
// element or null pointer shows the handle up.
double GearHandleIconState(ElementHeader* element) {
    auto* token = element ? static_cast<TokenRecord*>(element->user) : nullptr;
    const bool down = token && ReadElementToken(*token) > 0.0;
    return (down ? 1 : 0) + LightingOffset();
}

bool IsGearWarningLit() {
    // A lamp of the aircraft: dark without electrical power, whatever the handle.
    if (!IsPowerAvailable()) return false;
    if (SimData::GetTokenVar331() != 0.0) return false;
    // Without the flight management object the phase counts as 0, so the light is not held off by
    // phase.
    const int phase = gFmgc ? gFmgc->GetFlightPhase() : 0;
    if (phase >= 3 && phase <= 5) return false;
    // Written as a negated "less than" so that a height that is not a number keeps the light off,
    // as does exactly 750.
    if (!(SimData::GetHeightAboveGround() < kWarningHeightFt)) return false;
    // One engine at high thrust is enough to make thrust not low. With no engines the value stays
    // -1 and counts as low.
    double highestN1 = -1.0;
    const int engines = std::clamp(SimData::GetEngineCount(), 0, 4);
    for (int e = 0; e < engines; ++e)
        highestN1 = std::max(highestN1, SimData::GetEngineVar624(e));
    // If the aircraft systems are absent, this is false and the higher limit applies.
    const bool allRunning = gAircraftSystems && gAircraftSystems->AreAllEnginesRunning();
    const bool thrustLow = highestN1 < (allRunning ? kThrustLimitAllRunning : kThrustLimitOtherwise);
    const bool landingFlaps =
        gHighLiftSystem && gHighLiftSystem->GetFlapConfiguration() >= kLandingConfiguration;
    // Flaps in landing configuration light the lamp whatever the thrust.
    return thrustLow || landingFlaps;
}

double GearWarningLightState(ElementHeader*) {
    return (IsGearWarningLit() ? 1 : 0) + LightingOffset();
}

void GearLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gWatch.Service(gauge, service);
}

void ResetGearLeverGaugeForTesting() {
    gWatch.Reset();
}

GaugeHeader gGearLeverGauge =
    MakeGaugeHeader("Gear Lever", &gElements.root, kWidth, MakeRows(), GearLeverGaugeCallback, &kLegendTable);
