/*
 * Shows two display brightnesses as knob positions and passes clicks on as steps up or down. The
 * click handlers do not move the knobs: they ask for a brightness step, and the state callbacks
 * choose the picture from the shared cockpit block. A change made elsewhere therefore turns the
 * knob as well. Image numbers are worked out in one function and have to match the order in which
 * the knob strip is painted.
 */
#include "panels/EcamBrightnessGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelPeers.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace panelart;

constexpr int kWidth = 107;
constexpr int kHeight = 151;
constexpr int kKnobSize = 55;
constexpr int kPositions = 7;
constexpr int kKnobX = 31;
constexpr int kUpperY = 21;
constexpr int kLowerY = 91;
constexpr float kSweep = 120.0f; // pointer of the first and last positions, either side of up

constexpr ControlLegend kLegends[] = {
    {26, 20, 64, 54, L"UPPER DISPLAY"},
    {26, 90, 64, 54, L"LOWER DISPLAY"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

// Spreads the seven positions evenly over 240 degrees, 40 apart: position 0 gives -120, position 3
// gives 0 (straight up) and position 6 gives +120.
float PositionAngle(int position) {
    return -kSweep + 2 * kSweep * position / (kPositions - 1);
}

void PaintPlate(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    // The lit version goes over the plate as an overlay, so it repeats the legends and scales but
    // not the plate itself.
    if (!panelLit) Plate(p, kWidth, kHeight);
    for (const auto& [y, title] :
         {std::pair{kUpperY, kLegends[0].legend}, std::pair{kLowerY, kLegends[1].legend}}) {
        p.Text(title, RectF{4, y - 17.0f, kWidth - 8.0f, 12}, 8.0f, legend);
        const float cx = kKnobX + kKnobSize / 2.0f, cy = y + kKnobSize / 2.0f;
        KnobScale(p, cx, cy, 17, -kSweep, kSweep, {L"OFF", L"", L"", L"", L"", L"", L"BRT"}, legend, 6.5f);
    }
}

struct Art {
    ImageStrip plate = PaintImage(kWidth, kHeight, [](PanelPainter& p) { PaintPlate(p, false); });
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintPlate(p, true);
    });
    // Fourteen images: 0 to 6 are the positions unlit, 7 to 13 the same positions lit. Image 10 is
    // thus position 3 with the panel lights on, the numbering EcamBrightnessKnobImage returns.
    ImageStrip knob = PaintStrip(kKnobSize, kKnobSize, 2 * kPositions, [](PanelPainter& p, int image) {
        Knob(p, kKnobSize / 2.0f, kKnobSize / 2.0f, 15, PositionAngle(image % kPositions),
             image >= kPositions);
    });
};

// The field is a template argument because the callback receives nothing but its element; each
// knob gets its own instance.
template <float SharedCockpitBlock::*Field> double KnobState(ElementHeader*) {
    return EcamBrightnessKnobImage(gSharedCockpitBlock.*Field, PanelLitFlag());
}

struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader lower =
        IconElement(kKnobX, kLowerY, art.knob, KnobState<&SharedCockpitBlock::SdBrightness>);
    ElementHeader upper =
        IconElement(kKnobX, kUpperY, art.knob, KnobState<&SharedCockpitBlock::EwdBrightness>);
    ElementHeader* children[4] = {&overlay, &lower, &upper, nullptr};
    ElementHeader root = StaticElement(art.plate, children);
};
Elements gElements;

LightingWatch gWatch;

// The four handlers differ in display and direction only. They pass on the sign of the step.
int32_t UpperDown(PixPoint*, uint32_t) {
    panels::StepEngineWarningDisplayBrightness(-1);
    return 1;
}
int32_t UpperUp(PixPoint*, uint32_t) {
    panels::StepEngineWarningDisplayBrightness(+1);
    return 1;
}
int32_t LowerDown(PixPoint*, uint32_t) {
    panels::StepSystemDisplayBrightness(-1);
    return 1;
}
int32_t LowerUp(PixPoint*, uint32_t) {
    panels::StepSystemDisplayBrightness(+1);
    return 1;
}

// The sub-areas are placed relative to their area, and each half is 32 of the 64 pixels wide. The
// areas repeat the rectangles in kLegends, so a moved knob needs both changed.
MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(26, 20, 64, 54, "Increase/Decrease Upper ECAM Brightness")
        .Sub(0, 0, 32, 54, CURSOR_DOWN_ARROW, kLeftClick, UpperDown)
        .Sub(32, 0, 32, 44, CURSOR_UP_ARROW, kLeftClick, UpperUp);
    list.Area(26, 90, 64, 54, "Increase/Decrease Lower ECAM Brightness")
        .Sub(0, 0, 32, 54, CURSOR_DOWN_ARROW, kLeftClick, LowerDown)
        .Sub(32, 0, 32, 44, CURSOR_UP_ARROW, kLeftClick, LowerUp);
    return list.Rows();
}

} // namespace

int EcamBrightnessKnobImage(float brightness, int panelLit) {
    // Steps of 0.05 add up to a hair below the whole position (twenty make 0.99999), which must not
    // show the position below.
    const double b = std::isfinite(brightness) ? std::clamp(static_cast<double>(brightness), 0.0, 2.0) : 0.0;
    // 0.99999 x 3 is 2.99997, and the added 0.0001 lifts it to 3.00007, which is cut to 3. A
    // brightness of 0.5 gives 1.5 and shows position 1.
    const int position = std::min(static_cast<int>(b * 3 + 1e-4), kPositions - 1);
    // A nonzero flag counts as one whatever its value, so the result stays within the strip's 14
    // images.
    return position + kPositions * (panelLit ? 1 : 0);
}

void EcamBrightnessGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetEcamBrightnessForTesting() {
    gWatch.Reset();
}

// MakeRows runs here, while the program's globals are being initialised, and its static list then
// keeps the rows alive.
GaugeHeader gEcamBrightnessGauge = MakeGaugeHeader("ECAM Brightness", &gElements.root, kWidth, MakeRows(),
                                                   EcamBrightnessGaugeCallback, &kLegendTable);
