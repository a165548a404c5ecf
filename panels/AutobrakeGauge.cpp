/*
 * Keeps the autobrake knob and the RTO button in step with the simulator's autobrake setting, and
 * shows the landing gear lights. Two globals carry the state: the knob position and whether RTO is
 * armed. While RTO is armed, knob changes are remembered but not sent to the simulator; releasing
 * RTO with the button sends the level of the position reached meanwhile. The knob can move by
 * mouse or through OnAutobrakeVariable, and the RTO light's state callback also drops the armed
 * flag when the simulator reports a release.
 */
#include "panels/AutobrakeGauge.h"

#include "core/NamedVariables.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"

#include <algorithm>

// Mouse turns stay within 0 to 5, but OnAutobrakeVariable stores what it is given, so users of
// this value have to cope with others.
int32_t AutobrakeKnob = 0;
int32_t AutobrakeRtoArmed = 0;

namespace {

using namespace panelart;

constexpr int kWidth = 143;
constexpr int kHeight = 153;
constexpr int kKnobX = 88, kKnobY = 93, kKnobWidth = 50, kKnobHeight = 55;
constexpr int kKnobPositions = 6;
constexpr int kLastKnob = kKnobPositions - 1;
constexpr int kRtoX = 6, kRtoY = 108, kRtoSize = 24;
constexpr int kRtoLightX = 12, kRtoLightY = 115;
constexpr int kGearLightWidth = 19, kGearLightHeight = 20;
constexpr int kGearStates = 3;
constexpr int32_t kRtoLevel = 0;
constexpr int32_t kSimulatorReleasedRto = 1;
constexpr const char* kKnobVariable = "QL_Autobrake";

// Indexed by knob position, not by the number on the label: LO, 2 and 3 all give level 4, while
// DISARM gives 1 and HI gives 5.
constexpr int32_t kLevels[kKnobPositions] = {1, 2, 4, 4, 4, 5};
constexpr int32_t kOtherLevel = 4;

constexpr const wchar_t* kKnobLabels[kKnobPositions] = {L"DISARM", L"BTV", L"LO", L"2", L"3", L"HI"};
constexpr float kKnobCx = kKnobWidth / 2.0f, kKnobCy = 33.0f, kKnobRadius = 9.0f;

constexpr ControlLegend kLegends[] = {
    {kRtoX, kRtoY, kRtoSize, kRtoSize, L"RTO"},
    {kKnobX, kKnobY, kKnobWidth, kKnobHeight, L"AUTO BRK"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

// The knob alone: its scale is the plate's, which reaches past the knob's images.
void PaintKnob(PanelPainter& p, int position, int set) {
    Knob(p, kKnobCx, kKnobCy, kKnobRadius, SelectorAngle(position, kKnobPositions), set != 0);
}

// State 2 is a green triangle and state 1 a red UNLK. Other states draw a dark triangle, the one
// picture that panel lighting changes.
void PaintGearLight(PanelPainter& p, int state, bool panelLit) {
    p.Box(RectF{0.5f, 0.5f, kGearLightWidth - 1.0f, kGearLightHeight - 1.0f}, 0xFF101214, kPanelEdge, 2.0f);
    const float cx = kGearLightWidth / 2.0f;
    if (state == 2) {
        p.Polygon({{cx - 7, 5}, {cx + 7, 5}, {cx, 16}}, kGreen);
    } else if (state == 1) {
        p.Text(L"UNLK", RectF{1, 4, kGearLightWidth - 2.0f, 12}, 6.0f, kRed);
    } else {
        p.Polygon({{cx - 7, 5}, {cx + 7, 5}, {cx, 16}}, panelLit ? 0xFF2E3A30 : 0xFF222824);
    }
}

void PaintLegends(PanelPainter& p, Color legend) {
    p.Text(L"LDG GEAR", RectF{0, 2, 88, 10}, 7.5f, legend);
    p.Text(kLegends[1].legend, RectF{kKnobX - 6.0f, 80, kKnobWidth + 12.0f, 10}, 7.5f, legend);
    p.Text(kLegends[0].legend, RectF{kRtoX, kRtoY + kRtoSize + 1.0f, kRtoSize, 10}, 7.5f, legend);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) {
        p.Box(RectF{1, 1, kWidth - 2.0f, kHeight - 2.0f}, kPanelGrey, kPanelEdge, 5.0f);
        PaintLegends(p, kLegendWhite);
        SelectorScale(p, kKnobX + kKnobCx, kKnobY + kKnobCy, kKnobRadius, kKnobLabels, kLegendWhite, 5.5f);
        p.Box(RectF{kRtoX, kRtoY, kRtoSize, kRtoSize}, kCap, kPanelEdge, 3.0f);
    });
    ImageStrip rtoLight = PaintStrip(13, 3, 2, [](PanelPainter& p, int lit) {
        p.Fill(RectF{0, 0, 13, 3}, lit ? kBlue : 0xFF30363B);
    });
    // Positions 0 to 5 by day, under the panel lights and under the flood light.
    ImageStrip knob = PaintStrip(kKnobWidth, kKnobHeight, 3 * kKnobPositions, [](PanelPainter& p, int image) {
        // Undoes the sum made in KnobIconState: image 14 is position 14 % 6 = 2 in lighting set 14
        // / 6 = 2.
        PaintKnob(p, image % kKnobPositions, image / kKnobPositions);
    });
    ImageStrip gearLight =
        PaintStrip(kGearLightWidth, kGearLightHeight, 2 * kGearStates,
                   [](PanelPainter& p, int i) { PaintGearLight(p, i % kGearStates, i >= kGearStates); });
};

double KnobIconState(ElementHeader*) {
    // The clamp keeps an outside value from picking an image of another lighting set. A position
    // of 9 becomes 5, which at lighting level 1 gives image 5 + 6 = 11.
    return std::clamp(AutobrakeKnob, 0, kLastKnob) + kKnobPositions * PanelLightingLevel();
}

// The leg's state function is a template argument, so each instance is a plain function that fits
// the icon callback and needs no user pointer.
template <int32_t (*State)()> double GearLight(ElementHeader*) {
    return GearLightImage(State());
}

struct Elements {
    Art art;
    ElementHeader rto = IconElement(kRtoLightX, kRtoLightY, art.rtoLight, RtoLightState);
    ElementHeader knob = IconElement(kKnobX, kKnobY, art.knob, KnobIconState);
    // Five lights show three legs: the outer pairs share states A and C, and the single upper one
    // shows B.
    ElementHeader lights[5] = {
        IconElement(6, 49, art.gearLight, GearLight<SimData::GetGearStateA>),
        IconElement(27, 49, art.gearLight, GearLight<SimData::GetGearStateA>),
        IconElement(38, 13, art.gearLight, GearLight<SimData::GetGearStateB>),
        IconElement(48, 49, art.gearLight, GearLight<SimData::GetGearStateC>),
        IconElement(70, 49, art.gearLight, GearLight<SimData::GetGearStateC>),
    };
    ElementHeader* children[8] = {&rto,       &knob,      &lights[0], &lights[1],
                                  &lights[2], &lights[3], &lights[4], nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch;

void StepSimulatorToKnob() {
    SimData::StepAutobrakeTo(AutobrakeLevel(AutobrakeKnob));
}

bool TurnKnob(int32_t step) {
    const int32_t next = AutobrakeKnob + step;
    // The knob stops at its ends instead of wrapping: a step up from 5 gives 6 and is refused with
    // no click, no simulator change and no variable write.
    if (next < 0 || next > kLastKnob) return false;
    AutobrakeKnob = next;
    PlayRotaryClick();
    // An armed RTO must keep its level, so the turn is sent later, when PressRtoButton releases
    // it.
    if (!AutobrakeRtoArmed) StepSimulatorToKnob();
    SetNamedVariable(kKnobVariable, AutobrakeKnob);
    return true;
}

MouseRow* MakeRows() {
    // Static because the gauge header keeps using the rows after this function has returned.
    static MouseAreaList list;
    list.Area(kRtoX, kRtoY, kRtoSize, kRtoSize, "Autobrake RTO")
        .Handler(CURSOR_HAND, kLeftClick, PressRtoButton);
    list.Area(kKnobX, kKnobY, kKnobWidth, kKnobHeight, "Landing Autobrake")
        .Sub(0, 0, kKnobWidth / 2, kKnobHeight, CURSOR_DOWN_ARROW, kLeftClick, TurnAutobrakeKnobDown)
        .Sub(kKnobWidth / 2, 0, kKnobWidth / 2, kKnobHeight, CURSOR_UP_ARROW, kLeftClick,
             TurnAutobrakeKnobUp);
    return list.Rows();
}

} // namespace

// Positions outside the table give level 4 instead of reading past its end.
int32_t AutobrakeLevel(int32_t knob) {
    return knob >= 0 && knob < kKnobPositions ? kLevels[knob] : kOtherLevel;
}

int32_t PressRtoButton(PixPoint*, uint32_t) {
    PlayButtonClick();
    // Arming needs the aircraft on the ground and RTO not yet armed. Any other press releases it,
    // so one in flight sends the knob's level even if nothing was armed.
    if (SimData::IsOnGround() && !AutobrakeRtoArmed) {
        SimData::StepAutobrakeTo(kRtoLevel);
        AutobrakeRtoArmed = 1;
    } else {
        AutobrakeRtoArmed = 0;
        StepSimulatorToKnob();
    }
    return 1;
}

int32_t TurnAutobrakeKnobUp(PixPoint*, uint32_t) {
    TurnKnob(+1);
    return 1;
}

int32_t TurnAutobrakeKnobDown(PixPoint*, uint32_t) {
    TurnKnob(-1);
    return 1;
}

double RtoLightState(ElementHeader*) {
    // Asking for the light also updates the flag, with or without power. Arming steps the setting
    // to 0, so a reading of 1 means the simulator has left RTO. The knob's level is not sent in
    // this case.
    if (SimData::GetAutobrakeSetting() == kSimulatorReleasedRto) AutobrakeRtoArmed = 0;
    return IsPowerAvailable() && AutobrakeRtoArmed ? 1.0 : 0.0;
}

int GearLightImage(int32_t legState) {
    if (!IsPowerAvailable()) return 0;
    // An unknown leg state is shown as 0, the dark triangle. State 2 under panel lighting gives
    // image 2 + 3 = 5, the last of the strip.
    const int state = legState >= 0 && legState < kGearStates ? legState : 0;
    return state + kGearStates * PanelLitFlag();
}

// Takes a position from outside: unlike a mouse turn it makes no click and does not write the
// variable back.
void OnAutobrakeVariable(int32_t value) {
    AutobrakeKnob = value;
    if (!AutobrakeRtoArmed) StepSimulatorToKnob();
}

void AutobrakeGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gWatch.Service(gauge, service);
}

void ResetAutobrakeGaugeForTesting() {
    AutobrakeKnob = 0;
    AutobrakeRtoArmed = 0;
    gWatch.Reset();
}

GaugeHeader gAutobrakeGauge = MakeGaugeHeader("Landing Gear Autobrake", &gElements.root, kWidth, MakeRows(),
                                              AutobrakeGaugeCallback, &kLegendTable);
