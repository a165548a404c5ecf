/*
 * Shows the speed brake lever and moves it by clicks above or below. The lever's notch and the
 * armed state belong to gHighLiftSystem; the click handlers change the notch there or send a
 * spoiler event to the host, and SpeedBrakeIconState reads both back to choose an image. From top
 * to bottom the positions are armed, retracted and four steps of extension, so arming is one more
 * click up from retracted. While gHighLiftSystem is null, clicks do nothing and the lever is drawn
 * retracted.
 */
#include "panels/SpeedBrakeLeverGauge.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "systems/HighLiftSystem.h"

namespace {

using namespace panelart;

constexpr int kWidth = 70;
constexpr int kHeight = 169;
constexpr int kNotches = 5;
constexpr int kArmedImage = 5;
constexpr int kImagesPerSet = 6;
constexpr int kLastNotch = kNotches - 1;
constexpr float kSlotX = 40.0f;
// Armed stands above notch 0, full speed brakes at the bottom.
constexpr float kImageY[kImagesPerSet] = {44, 69, 94, 119, 146, 18};
constexpr const wchar_t* kLabels[kImagesPerSet] = {L"RET", L"1/4", L"1/2", L"3/4", L"FULL", L"ARM"};

constexpr ControlLegend kLegends[] = {{0, 0, kWidth, 125, L"SPEED BRAKE"}};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintQuadrant(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    p.Text(kLegends[0].legend, RectF{0, 1, float(kWidth), 10}, 7.0f, legend);
    // The slot reaches 6 pixels past the outermost positions: it starts at 18 - 6 = 12 and is 146
    // - 18 + 12 = 140 high.
    p.Box(RectF{kSlotX - 4, kImageY[kArmedImage] - 6, 8, kImageY[kLastNotch] - kImageY[kArmedImage] + 12},
          0xFF101214, 0, 3.0f);
    for (int i = 0; i < kImagesPerSet; ++i) {
        p.Line(kSlotX - 10, kImageY[i], kSlotX - 6, kImageY[i], legend, 1.2f);
        p.Text(kLabels[i], RectF{0, kImageY[i] - 6, kSlotX - 15, 12}, 7.0f,
               i == kArmedImage ? kGreen : legend, Align::Right);
    }
}

// Images 0 to 5 are unlit and 6 to 11 lit. Image 8, for example, is lit, and 8 % 6 = 2 puts the
// lever at 94, the half position.
void PaintLever(PanelPainter& p, int image) {
    const bool panelLit = image >= kImagesPerSet;
    const float y = kImageY[image % kImagesPerSet];
    PaintQuadrant(p, panelLit);
    p.Box(RectF{kSlotX - 13, y - 7, 26, 13}, panelLit ? 0xFFC9BE98 : 0xFFD0D4D8, kPanelEdge, 3.0f);
    p.Line(kSlotX - 9, y - 1, kSlotX + 9, y - 1, 0xFF80888F, 1.2f);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter&) {});
    ImageStrip lever = PaintStrip(kWidth, kHeight, 2 * kImagesPerSet, PaintLever);
};

struct Elements {
    Art art;
    ElementHeader lever = IconElement(0, 0, art.lever, SpeedBrakeIconState);
    ElementHeader* children[2] = {&lever, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch;

// The band from 50 to 75 between the two areas belongs to neither, so a click there does nothing.
MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(0, 0, kWidth, 50, "Decrease Speed Brakes")
        .Handler(CURSOR_DOWN_ARROW, kLeftClick, DecreaseSpeedBrakes);
    list.Area(0, 75, kWidth, 50, "Increase Speed Brakes")
        .Handler(CURSOR_UP_ARROW, kLeftClick, IncreaseSpeedBrakes);
    return list.Rows();
}

} // namespace

// At notch 0 there is nothing left to retract, so the click arms the spoilers instead, unless they
// are armed already.
int32_t DecreaseSpeedBrakes(PixPoint*, uint32_t) {
    HighLiftSystem* highLift = gHighLiftSystem;
    if (!highLift) return 1;
    if (highLift->GetSpeedBrakeLever() == 0.0f) {
        if (!highLift->IsSpoilerArmed()) Host::SendKeyEvent(kEventGroundSpoilersArm, 0);
    } else {
        highLift->MoveSpeedBrakeLever(-1);
    }
    return 1;
}

// From armed, the first click only sends the toggle event and leaves the notch alone; the next one
// can extend. Notch 4 is the end of travel.
int32_t IncreaseSpeedBrakes(PixPoint*, uint32_t) {
    HighLiftSystem* highLift = gHighLiftSystem;
    if (!highLift) return 1;
    if (highLift->IsSpoilerArmed())
        Host::SendKeyEvent(kEventGroundSpoilersArmToggle, 0);
    else if (highLift->GetSpeedBrakeLever() < kLastNotch)
        highLift->MoveSpeedBrakeLever(+1);
    return 1;
}

double SpeedBrakeIconState(ElementHeader*) {
    const HighLiftSystem* highLift = gHighLiftSystem;
    int image = 0;
    if (highLift)
        image = highLift->IsSpoilerArmed() ? kArmedImage : static_cast<int>(highLift->GetSpeedBrakeLever());
    if (image < 0 || image > kArmedImage) image = 0;
    return image + kImagesPerSet * PanelLitFlag();
}

// The division drops any remainder, so a value between two notches counts as the lower one. The
// lever is set only when the notch differs, so repeated values cause no further calls.
void OnSpeedbrakeLeverVariable(int32_t value) {
    HighLiftSystem* highLift = gHighLiftSystem;
    if (!highLift) return;
    const int32_t notch = value / HighLiftSystem::kLeverUnitsPerNotch;
    if (notch != static_cast<int32_t>(highLift->GetSpeedBrakeLever())) highLift->SetSpeedBrakeLever(notch);
}

void SpeedBrakeLeverGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetSpeedBrakeLeverGaugeForTesting() {
    gWatch.Reset();
}

GaugeHeader gSpeedBrakeLeverGauge = MakeGaugeHeader("Speed Brake Lever", &gElements.root, kWidth, MakeRows(),
                                                    SpeedBrakeLeverGaugeCallback, &kLegendTable);
