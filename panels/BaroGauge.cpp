/*
 * Shows the altimeter reference and turns clicks on the panel into new settings. The mouse
 * handlers change the unit and the standard flag in the shared cockpit block, and the window's
 * text callback reads both back, so no handler touches the window itself. The pressure is not kept
 * here: a step goes out as a host key event, and the new value comes back through SimData.
 * Building the text also acts on the simulator, because in standard mode it sends the event that
 * corrects a differing setting.
 */
#include "panels/BaroGauge.h"

#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 61;
constexpr int kHeight = 80;
constexpr double kStandardHpa = 1013.25;
// The simulator may keep the setting through inHg; closer than this it is standard already.
constexpr double kStandardTolerance = 0.01;

// The background painter takes rows 0, 1 and 3 by index, so a row inserted before them changes
// what is painted on the buttons.
constexpr ControlLegend kLegends[] = {
    {0, 30, 23, 12, L"IN HG"},
    {38, 30, 23, 12, L"HPA"},
    {27, 55, 12, 12, L"STD"},
    {0, 43, 61, 36, L"BARO"},
    {0, 0, kWidth, kHeight, L"BARO REF"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

struct Images {
    ImageStrip background = panelart::PaintImage(kWidth, kHeight, [](panelart::PanelPainter& p) {
        using namespace panelart;
        Plate(p, kWidth, kHeight);
        p.Box(RectF{0.5f, 30, 22, 12}, kCap, kPanelEdge, 2.0f);
        p.Box(RectF{38.5f, 30, 22, 12}, kCap, kPanelEdge, 2.0f);
        p.Text(kLegends[0].legend, RectF{1, 30, 21, 12}, 6.0f, kLegendWhite);
        p.Text(kLegends[1].legend, RectF{39, 30, 21, 12}, 6.0f, kLegendWhite);
        // The knob: turned on its rim, pushed (QNH) or pulled (STD) at its centre.
        Knob(p, 33, 61, 13, 0, false);
        p.Disc(33, 61, 6, 0xFF4A4E54, kPanelEdge);
        p.Text(L"PULL STD", RectF{36, 44, 24, 8}, 5.5f, kLegendWhite, Align::Right);
        p.Text(kLegends[3].legend, RectF{1, 44, 14, 8}, 5.5f, kLegendWhite, Align::Left);
    });
};
const Images gImages;

constexpr int kTextCapacity = 8;
char gWindowText[kTextCapacity];

// The text is this callback's real result; the returned number stays 0.
double WindowTextState(ElementHeader* element) {
    SetElementText(element, BaroWindowText());
    return 0.0;
}

// RGB(255, 135, 50) on RGB(95, 25, 20).
ElementHeader gWindow = MakeTextElement(12, 4, 43, 23, gWindowText, kTextCapacity,
                                        TextWindowStyle{"Quartz", 12, 400, 0xFF8732, 0x5F1914, 0}, WindowTextState);

ElementHeader* const gChildren[] = {&gWindow, nullptr};

ElementHeader gBackground = StaticElement(gImages.background, gChildren);

// The knob's centre covers x 27 to 38, between the decrease half ending at 26 and the increase
// half starting at 39, so no point falls to two handlers. The last area spans the gauge and
// carries just the tooltip.
MouseAreaList gAreas = [] {
    MouseAreaList list;
    list.Area(38, 30, 23, 12, nullptr).Handler(CURSOR_HAND, kLeftClick, BaroUnitHpa);
    list.Area(0, 30, 23, 12, nullptr).Handler(CURSOR_HAND, kLeftClick, BaroUnitInHg);
    list.Area(27, 55, 12, 12, nullptr).Handler(CURSOR_HAND, kClicks | kWheel, BaroKnobMouse);
    // Held presses repeat.
    list.Area(0, 43, 27, 36, nullptr).Handler(CURSOR_DOWN_ARROW, kLeftClick, BaroDecrease);
    list.Area(39, 43, 22, 36, nullptr).Handler(CURSOR_UP_ARROW, kLeftClick, BaroIncrease);
    list.Area(0, 0, kWidth, kHeight, "Reference Pressure");
    return list;
}();

void SetBaroFormat(int32_t format) {
    // Pressing the unit already in use makes no sound and writes nothing.
    if (gSharedCockpitBlock.BaroFormat == format) return;
    gSharedCockpitBlock.BaroFormat = format;
    PlaySwitchClick();
}

// The knob clicks even with standard set, but the step is withheld, so the simulator stays on
// 1013.25 hPa.
void StepBaro(int32_t event) {
    PlayRotaryClick();
    if (!gSharedCockpitBlock.BaroStandard) Host::SendKeyEvent(event, 0);
}

} // namespace

std::string BaroWindowText() {
    // Leaving here also skips the correction below, so nothing is sent to the host without power.
    if (!IsPowerAvailable()) return {};
    char text[32];
    if (gSharedCockpitBlock.BaroStandard) {
        // The tolerance stops the event from being sent again when the setting reads back a hair
        // off. The value sent is 1013.25 x 16 = 16212, already a whole number.
        if (std::fabs(SimData::GetBaroSettingA() - kStandardHpa) > kStandardTolerance)
            Host::SendKeyEvent(kEventBaroSet, static_cast<uint32_t>(std::lround(kStandardHpa * 16.0)));
        return " Std ";
    }
    // Both formats pad to five characters: 29.92 inHg gives "29.92" and 1013.25 hPa gives " 1013".
    if (gSharedCockpitBlock.BaroFormat == 0)
        std::snprintf(text, sizeof text, "%5.2f", SimData::GetBaroSettingB());
    else
        std::snprintf(text, sizeof text, "%5.0f", SimData::GetBaroSettingA());
    return text;
}

int32_t BaroUnitHpa(PixPoint*, uint32_t) {
    SetBaroFormat(1);
    return 1;
}

int32_t BaroUnitInHg(PixPoint*, uint32_t) {
    SetBaroFormat(0);
    return 1;
}

int32_t BaroKnobMouse(PixPoint* point, uint32_t flags) {
    if (flags & MOUSE_LEFT_PRESS) {
        PlayButtonClick();
        gSharedCockpitBlock.BaroStandard = 0;
    }
    if (flags & MOUSE_RIGHT_PRESS) {
        PlayPullClick();
        gSharedCockpitBlock.BaroStandard = 1;
    }
    // The wheel takes the same path as the two halves of the knob, including the block on steps in
    // standard mode.
    if (flags & MOUSE_WHEEL_DOWN) BaroDecrease(point, flags);
    if (flags & MOUSE_WHEEL_UP) BaroIncrease(point, flags);
    return 1;
}

int32_t BaroIncrease(PixPoint*, uint32_t) {
    StepBaro(kEventBaroIncrease);
    return 1;
}

int32_t BaroDecrease(PixPoint*, uint32_t) {
    StepBaro(kEventBaroDecrease);
    return 1;
}

void ToggleBaroUnit() {
    PlaySwitchClick();
    // Swaps 0 and 1, so it relies on BaroFormat holding one of these two values.
    gSharedCockpitBlock.BaroFormat = 1 - gSharedCockpitBlock.BaroFormat;
}

GaugeHeader gBaroGauge =
    MakeGaugeHeader("Baro", &gBackground, kWidth, gAreas.Rows(), ModuleGaugeCallback, &kLegendTable);
