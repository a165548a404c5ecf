/*
 * Runs a three-state stopwatch from a single push button. A press moves the state on and notes the
 * start time, and the gauge callback works out the elapsed seconds before drawing while the watch
 * runs. State and elapsed time are copied to the shared cockpit block for readers elsewhere, while
 * the start time stays in this module's own variable.
 */
#include "panels/ChronoGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"

#include <algorithm>
#include <cmath>

int32_t ChronoState = kChronoReset;
double ChronoStartTime = 0.0;

namespace {

using namespace panelart;

constexpr int kWidth = 29;
constexpr int kHeight = 26;
// The press area is larger than the button; the host takes only the part over the gauge.
constexpr int kAreaSize = 54;

constexpr ControlLegend kLegends[] = {{0, 0, kAreaSize, kAreaSize, L"CHR"}};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintButton(PanelPainter& p, bool panelLit) {
    // The lit version leaves out the grey ground, which the background image supplies beneath the
    // overlay.
    if (!panelLit) p.Fill(RectF{0, 0, kWidth, kHeight}, kPanelGrey);
    p.Box(RectF{3, 3, kWidth - 6.0f, kHeight - 6.0f}, panelLit ? kCapLit : kCap, kPanelEdge, 3.0f);
    p.Text(kLegends[0].legend, RectF{3, 3, kWidth - 6.0f, kHeight - 6.0f}, 8.0f, LegendColour(panelLit));
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) { PaintButton(p, false); });
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        // Image 0 stays empty, so with the panel lights off the overlay adds nothing.
        if (lit) PaintButton(p, true);
    });
};

// Members are initialised in the order they are declared: art has to come before the elements that
// use its strips, and children before root.
struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader* children[2] = {&overlay, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch{LightingWatch::LitAndFlooded};

// Writes the state to both places so that they agree. The elapsed time is cleared on request only,
// which lets a stopped watch keep its reading.
void Publish(int32_t state, bool resetElapsed) {
    ChronoState = state;
    gSharedCockpitBlock.ChronoState = state;
    if (resetElapsed) gSharedCockpitBlock.ChronoElapsed = 0;
}

MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(0, 0, kAreaSize, kAreaSize, "Navigation Chronometer")
        .Handler(CURSOR_HAND, kLeftClick, PressChrono);
    return list.Rows();
}

} // namespace

int32_t PressChrono(PixPoint*, uint32_t) {
    PlayButtonClick();
    const int32_t next = ChronoState + 1;
    // The start is taken on the step from reset to running, so a new run counts from zero.
    if (next == kChronoRunning) ChronoStartTime = SimData::GetFrameTime();
    // The states go 0, 1, 2 and back: from stopped, next is 3, which is above 2 and becomes a
    // reset.
    if (next > kChronoStopped)
        Publish(kChronoReset, true);
    else
        Publish(next, false);
    return 1;
}

void ChronoGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    // A stopped watch skips this block, which is what freezes its reading.
    if (service == SERVICE_PRE_DRAW && ChronoState == kChronoRunning) {
        if (IsPowerAvailable()) {
            // A simulation time set back (a flight reloaded) shows 0, not a negative time.
            const double elapsed = std::max(0.0, SimData::GetFrameTime() - ChronoStartTime);
            // Fractions are cut off, so 59.9 s gives 59. The limit of 2.0e9 stays below the
            // int32_t maximum of 2147483647, beyond which the cast would be undefined.
            gSharedCockpitBlock.ChronoElapsed = static_cast<int32_t>(std::min(elapsed, 2.0e9));
        } else {
            // Losing power while running clears the time, and the watch does not resume by itself
            // when power returns.
            Publish(kChronoReset, true);
        }
    }
    gWatch.Service(gauge, service);
}

void ResetChronoGaugeForTesting() {
    ChronoState = kChronoReset;
    ChronoStartTime = 0.0;
    gWatch.Reset();
}

GaugeHeader gChronoGauge =
    MakeGaugeHeader("Chrono", &gElements.root, kWidth, MakeRows(), ChronoGaugeCallback, &kLegendTable);
