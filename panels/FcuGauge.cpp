#include "panels/FcuGauge.h"

#include "core/GaugeBitmap.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/KeyboardShift.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/AutoflightComputerPeers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

using AFC = AutoflightComputer;

constexpr int kWidth = 336;
constexpr int kHeight = 130;

constexpr uint32_t kPanel = 0xFF3A3F45u;
constexpr uint32_t kEdge = 0xFF15171Au;
constexpr uint32_t kWindow = 0xFF000000u;
constexpr uint32_t kKnob = 0xFF22252Au;
constexpr uint32_t kButton = 0xFF2E3237u;
constexpr uint32_t kLabelDay = 0xFFD8D8D8u;
constexpr uint32_t kLabelLit = 0xFFF2E2A0u;

constexpr uint32_t kTextDay = 0xDC9600;   // RGB(220, 150, 0)
constexpr uint32_t kTextNight = 0xD25A14; // RGB(210, 90, 20)
constexpr int kNight = 3;

struct Label {
    int x, y;
    const char* text;
};
constexpr Label kLabels[] = {{40, 26, "SPD"},  {96, 26, "HDG"},  {214, 26, "ALT"},  {272, 26, "VS"},
                             {151, 56, "AP1"}, {180, 56, "AP2"}, {157, 90, "ATHR"}, {101, 96, "LOC"},
                             {225, 96, "EXP"}, {293, 96, "APPR"}};

void DrawLabels(GaugeBitmap& bitmap, uint32_t colour) {
    for (const Label& label : kLabels) bitmap.DrawText(label.x, label.y, label.text, 1, colour);
}

GaugeBitmap MakeBackground() {
    GaugeBitmap bitmap(kWidth, kHeight, kPanel);
    bitmap.Frame(0, 0, kWidth, kHeight, 2, kEdge);
    for (int x : {41, 94}) bitmap.FillRect(x - 1, 7, 26, 17, kWindow);
    for (int x : {207, 266}) bitmap.FillRect(x - 1, 7, 42, 17, kWindow);
    // Knobs: speed, heading, altitude, V/S.
    bitmap.FillRect(33, 50, 42, 37, kKnob);
    bitmap.FillRect(85, 50, 42, 37, kKnob);
    bitmap.FillRect(208, 48, 40, 39, kKnob);
    bitmap.FillRect(282, 44, 36, 46, kKnob);
    // Push-buttons.
    for (const auto& [x, y, w, h] : {std::array{151, 66, 26, 26}, std::array{180, 66, 26, 26},
                                     std::array{165, 99, 26, 26}, std::array{99, 106, 27, 20},
                                     std::array{294, 106, 27, 20}, std::array{223, 106, 27, 20},
                                     std::array{7, 38, 23, 23}, std::array{161, 37, 23, 23},
                                     std::array{255, 36, 23, 23}}) {
        bitmap.FillRect(x, y, w, h, kButton);
        bitmap.Frame(x, y, w, h, 1, kEdge);
    }
    DrawLabels(bitmap, kLabelDay);
    return bitmap;
}

GaugeBitmap MakeLitOverlay(bool lit) {
    GaugeBitmap bitmap(kWidth, kHeight, 0x00000000u);
    if (lit) DrawLabels(bitmap, kLabelLit);
    return bitmap;
}

GaugeBitmap MakeDot(uint32_t colour) {
    GaugeBitmap bitmap(5, 5, colour);
    return bitmap;
}

struct Images {
    GaugeBitmap background = MakeBackground();
    GaugeBitmap overlayDark = MakeLitOverlay(false);
    GaugeBitmap overlayLit = MakeLitOverlay(true);
    GaugeBitmap dotDark = MakeDot(0xFF1A1A1Au);
    GaugeBitmap dotLit = MakeDot(0xFFFFFFFFu);
    GaugeBitmap dotNight = MakeDot(0xFFB0B0B0u);
    const GaugeImage* backgroundImages[1] = {background.Image()};
    const GaugeImage* overlayImages[2] = {overlayDark.Image(), overlayLit.Image()};
    const GaugeImage* dotImages[3] = {dotDark.Image(), dotLit.Image(), dotNight.Image()};
};
const Images gImages;

// --- Reading the autoflight state -----------------------------------------------------------------

AFC* Afc() {
    return gAutoflightComputer;
}

bool Powered() {
    return IsPowerAvailable();
}

// The windows and dots without power, or before the autoflight computer exists, show nothing.
AFC* PoweredAfc() {
    return Powered() ? Afc() : nullptr;
}

bool IsCoarse(uint32_t flags) {
    return static_cast<int32_t>(flags) < 0 || IsKeyboardShiftPressed();
}

template <typename... Args> std::string Format(const char* pattern, Args... args) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, args...);
    return std::string(text) + ' ';
}

// --- Element callbacks ----------------------------------------------------------------------------

double ManagedDot(ElementHeader* element, bool on) {
    if (!Powered() || !Afc()) {
        if (element) element->image_flags |= IMAGE_HIDDEN;
        return 0.0;
    }
    if (element) element->image_flags &= ~IMAGE_HIDDEN;
    if (!on) return 0.0;
    return SimData::GetTimeOfDay() == kNight ? 2.0 : 1.0;
}

template <std::string (*Text)()> double WindowText(ElementHeader* element) {
    if (!element) return 0.0;
    SetElementText(element, Text());
    element->text_color = SimData::GetTimeOfDay() == kNight ? kTextNight : kTextDay;
    return 0.0;
}

double Ap1LampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    return LampIconState(element, afc && (afc->GetApState() == AFC::kAp1 || afc->GetApState() == AFC::kApBoth));
}
double Ap2LampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    return LampIconState(element, afc && (afc->GetApState() == AFC::kAp2 || afc->GetApState() == AFC::kApBoth));
}
double AthrLampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    return LampIconState(element, afc && afc->IsAthrOn());
}
double ExpediteLampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    return LampIconState(element, afc && afc->IsExpedite());
}

// --- Knobs ----------------------------------------------------------------------------------------

enum Pending { kNone = 0, kPull = 1, kPush = 2 };

struct Knob {
    int pending = kNone;
    void (*pull)(AFC&);
    void (*push)(AFC&);
    bool releaseActsAsPush;
};

void PullSpeed(AFC& afc) {
    afc.ClearManagedSpeed();
    if (afc.IsMachSelected())
        afc.SelectMachMode(true);
    else
        afc.SelectSpeedMode(true);
}
void PushSpeed(AFC& afc) {
    afc.SetMachSelected(0);
    afc.EngageManagedSpeed();
}

Knob gSpeedKnob{kNone, PullSpeed, PushSpeed, true};
Knob gHeadingKnob{kNone, [](AFC& a) { a.SelectHeading(); }, [](AFC& a) { a.EngageNav(); }, false};
Knob gAltitudeKnob{kNone, [](AFC& a) { a.EngageOpenClimbDescent(); }, [](AFC& a) { a.EngageManagedClimbDescent(); },
                   true};
Knob gVsKnob{kNone, [](AFC& a) { a.EngageVerticalSpeed(); }, [](AFC& a) { a.LevelOff(); }, true};

int32_t KnobMouse(Knob& knob, MouseCallback up, MouseCallback down, PixPoint* point, uint32_t flags) {
    if (flags & MOUSE_WHEEL_UP) up(point, flags);
    if (flags & MOUSE_WHEEL_DOWN) down(point, flags);
    if (flags & MOUSE_RIGHT_PRESS) {
        PlayPullClick();
        knob.pending = kPull;
    }
    if (flags & MOUSE_LEFT_PRESS) {
        PlayButtonClick();
        knob.pending = kPush;
    }
    if (flags & (MOUSE_LEFT_RELEASE | MOUSE_RIGHT_RELEASE)) {
        const int action = knob.pending;
        knob.pending = kNone;
        if (AFC* afc = Afc()) {
            if (action == kPull)
                knob.pull(*afc);
            else if (action == kPush || knob.releaseActsAsPush)
                knob.push(*afc);
        }
    }
    return 1;
}

void FcuSpeedStep(int direction, uint32_t flags) {
    PlayRotaryClick();
    AFC* afc = Afc();
    if (!afc || afc->IsSpeedManaged()) return;
    const int step = direction * (IsCoarse(flags) ? 10 : 1);
    if (afc->IsMachSelected()) {
        double mach = std::clamp(SimData::GetApMach(), 0.5, 0.99);
        mach = std::clamp(mach + step * 0.01, 0.5, 0.99);
        Host::SendKeyEvent(AFC::kEventApMach, static_cast<uint32_t>(std::floor(mach * 100.0 + 0.5)));
    } else {
        const int speed = std::clamp(SimData::GetApAirspeed() + step, 100, 990);
        Host::SendKeyEvent(AFC::kEventApAirspeed, static_cast<uint32_t>(speed));
    }
}

void FcuHeadingStep(int direction, uint32_t flags) {
    PlayRotaryClick();
    AFC* afc = Afc();
    if (!afc) return;
    const int step = direction * (IsCoarse(flags) ? 10 : 1);
    if (afc->IsTrackMode()) {
        afc->SetSelectedHeading(((afc->GetSelectedHeading() + 360 + step) % 360 + 360) % 360);
    } else {
        const int heading = static_cast<int>(SimData::GetApHeading());
        Host::SendKeyEvent(AFC::kEventApHeading, static_cast<uint32_t>(((heading + 360 + step) % 360 + 360) % 360));
    }
}

void FcuAltitudeStep(int direction, uint32_t flags) {
    PlayRotaryClick();
    AFC* afc = Afc();
    if (!afc || afc->IsLandModeActive()) return;
    const int step = direction * (IsCoarse(flags) ? 1000 : 100);
    afc->SetSelectedAltitude(std::clamp(afc->GetSelectedAltitude() + step, 0, AFC::kMaxSelectedAltitude));
}

void FcuFpaStep(AFC& afc, int direction, bool coarse) {
    const float step = direction * (coarse ? 1.0f : 0.1f);
    // Kept on tenths, so that repeated steps show the values the window promises.
    const float fpa = std::round((afc.GetSelectedFpa() + step) * 10.0f) / 10.0f;
    afc.SetSelectedFpa(std::clamp(fpa, -6.0f, 6.0f));
}

void FcuVsStep(AFC& afc, int direction, bool coarse) {
    const int step = direction * (coarse ? 1000 : 100);
    afc.SetSelectedVerticalSpeed(std::clamp(SimData::GetApVerticalSpeed() + step, -AFC::kMaxSelectedVerticalSpeed,
                                            AFC::kMaxSelectedVerticalSpeed));
}

void FcuVerticalStep(int direction, uint32_t flags) {
    PlayRotaryClick();
    AFC* afc = Afc();
    if (!afc || afc->IsVsWindowDashed()) return;
    if (afc->IsFpaMode())
        FcuFpaStep(*afc, direction, IsCoarse(flags));
    else
        FcuVsStep(*afc, direction, IsCoarse(flags));
}

// --- Buttons --------------------------------------------------------------------------------------

template <void (AFC::*Press)()> int32_t ButtonClick(PixPoint*, uint32_t) {
    PlayButtonClick();
    if (AFC* afc = Afc()) (afc->*Press)();
    return 1;
}

int32_t AthrButton(PixPoint*, uint32_t) {
    PlayButtonClick();
    if (AFC* afc = Afc()) afc->PressAthrButton(true);
    return 1;
}

int32_t MetricAltitudeButton(PixPoint*, uint32_t) {
    // The computer plays the click itself.
    if (AFC* afc = Afc()) afc->ToggleMetricAltitude();
    return 1;
}

// --- Elements and mouse areas ---------------------------------------------------------------------

constexpr int kTextCapacity = 8;
char gVsText[kTextCapacity], gAltitudeText[kTextCapacity], gHeadingText[kTextCapacity], gSpeedText[kTextCapacity];

ElementHeader MakeWindow(int x, int y, int width, int chars, char* buffer, ElementCallback callback) {
    ElementHeader element;
    element.kind = ELEMENT_STRING;
    element.x = x;
    element.y = y;
    element.width = width;
    element.height = 15;
    element.text = buffer;
    // The characters the window shows, its trailing space and the end of the text.
    element.text_capacity = std::min(kTextCapacity, chars + 2);
    element.font_face = "Quartz";
    element.font_height = 11;
    element.font_weight = 700;
    element.text_color = kTextDay;
    element.back_color = 0x000000;
    element.callback = callback;
    return element;
}

const GaugeImage* const* Lamps() {
    return PanelLampImages();
}

ElementHeader gOverlay = MakeIconElement(0, 0, gImages.overlayImages, 2, PanelLightIconState);
ElementHeader gVsWindow = MakeWindow(266, 8, 40, 5, gVsText, WindowText<FcuVsWindowText>);
ElementHeader gAltitudeWindow = MakeWindow(207, 8, 40, 5, gAltitudeText, WindowText<FcuAltitudeWindowText>);
ElementHeader gHeadingWindow = MakeWindow(94, 8, 24, 3, gHeadingText, WindowText<FcuHeadingWindowText>);
ElementHeader gSpeedWindow = MakeWindow(41, 8, 24, 3, gSpeedText, WindowText<FcuSpeedWindowText>);
ElementHeader gAltitudeDot = MakeIconElement(252, 13, gImages.dotImages, 3, FcuAltitudeDotState);
ElementHeader gSpeedDot = MakeIconElement(70, 13, gImages.dotImages, 3, FcuSpeedDotState);
ElementHeader gLateralDot = MakeIconElement(123, 13, gImages.dotImages, 3, FcuLateralDotState);
ElementHeader gExpediteLamp = MakeIconElement(223, 106, Lamps(), kLampImageCount, ExpediteLampState);
ElementHeader gApprLamp = MakeIconElement(294, 106, Lamps(), kLampImageCount, FcuApprLampState);
ElementHeader gLocLamp = MakeIconElement(99, 106, Lamps(), kLampImageCount, FcuLocLampState);
ElementHeader gAthrLamp = MakeIconElement(165, 99, Lamps(), kLampImageCount, AthrLampState);
ElementHeader gAp2Lamp = MakeIconElement(180, 66, Lamps(), kLampImageCount, Ap2LampState);
ElementHeader gAp1Lamp = MakeIconElement(151, 66, Lamps(), kLampImageCount, Ap1LampState);

ElementHeader* const gChildren[] = {&gOverlay,     &gVsWindow,     &gAltitudeWindow, &gHeadingWindow,
                                    &gSpeedWindow, &gAltitudeDot,  &gSpeedDot,       &gLateralDot,
                                    &gExpediteLamp, &gApprLamp,    &gLocLamp,        &gAthrLamp,
                                    &gAp2Lamp,     &gAp1Lamp,      nullptr};

ElementHeader gBackground = [] {
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = gImages.backgroundImages;
    element.image_count = 1;
    element.children = gChildren;
    return element;
}();

constexpr uint32_t kStepEvents = kClicks; // held presses repeat
constexpr int32_t kHelpAp1 = 43790;
constexpr int32_t kHelpAthr = 44433;
constexpr int32_t kHelpAppr = 44419;
constexpr int32_t kHelpExpedite = 44428;

MouseAreaList gAreas = [] {
    MouseAreaList list;
    list.Area(151, 66, 26, 26, nullptr, kHelpAp1).Sub(0, 0, 26, 26, CURSOR_HAND, kLeftClick, ButtonClick<&AFC::PressAp1>);
    list.Area(180, 66, 26, 26, "Autopilot 2 Master Switch")
        .Sub(0, 0, 26, 26, CURSOR_HAND, kLeftClick, ButtonClick<&AFC::PressAp2>);
    list.Area(165, 99, 26, 26, nullptr, kHelpAthr)
        .Handler(CURSOR_HAND, kLeftClick, AthrButton);
    list.Area(99, 106, 27, 20, "Localizer Switch")
        .Handler(CURSOR_HAND, kLeftClick, ButtonClick<&AFC::ToggleLocalizer>);
    list.Area(294, 106, 27, 20, nullptr, kHelpAppr)
        .Handler(CURSOR_HAND, kLeftClick, ButtonClick<&AFC::ToggleApproach>);
    list.Area(223, 106, 27, 20, nullptr, kHelpExpedite).Handler(CURSOR_HAND, kLeftClick, HandleFcuAltitudeKnob);
    list.Area(7, 38, 23, 23, "Speed Kts/Mach").Handler(CURSOR_HAND, kLeftClick, FcuSpdMachButton);
    list.Area(33, 50, 42, 37, "Speed Inc/Dec - Select/Manage")
        .Sub(29, 0, 13, 37, CURSOR_UP_ARROW, kStepEvents, FcuSpdKnobUp)
        .Sub(0, 0, 13, 37, CURSOR_DOWN_ARROW, kStepEvents, FcuSpdKnobDown)
        .Sub(13, 0, 16, 37, CURSOR_HAND, kKnobEvents, FcuSpdKnobMouse);
    list.Area(161, 37, 23, 23, "Heading - VS / Track - FPA")
        .Handler(CURSOR_HAND, kLeftClick, ButtonClick<&AFC::ToggleTrkFpa>);
    list.Area(85, 50, 42, 37, "Heading or Track Inc/Dec - Select/Manage")
        .Sub(29, 0, 13, 37, CURSOR_UP_ARROW, kStepEvents, FcuHdgKnobUp)
        .Sub(0, 0, 13, 37, CURSOR_DOWN_ARROW, kStepEvents, FcuHdgKnobDown)
        .Sub(13, 0, 16, 37, CURSOR_HAND, kKnobEvents, FcuHdgKnobMouse);
    list.Area(255, 36, 23, 23, "Metric Altitude").Handler(CURSOR_HAND, kLeftClick, MetricAltitudeButton);
    list.Area(208, 48, 40, 39, "Altitude Inc/Dec")
        .Sub(28, 0, 12, 39, CURSOR_UP_ARROW, kStepEvents, IncreaseFcuAltitude)
        .Sub(0, 0, 12, 39, CURSOR_DOWN_ARROW, kStepEvents, DecreaseFcuAltitude)
        .Sub(12, 0, 16, 39, CURSOR_HAND, kKnobEvents, HandleFcuAltitudeKnob);
    // The centre reaches past the area's right edge; the host takes only points inside the area.
    list.Area(282, 44, 36, 46, "Vertical Speed Inc/Dec")
        .Sub(0, 0, 36, 15, CURSOR_UP_ARROW, kStepEvents, FcuVsKnobUp)
        .Sub(0, 31, 36, 15, CURSOR_DOWN_ARROW, kStepEvents, FcuVsKnobDown)
        .Sub(11, 15, 36, 16, CURSOR_HAND, kKnobEvents, FcuVsKnobMouse);
    return list;
}();

std::optional<int32_t> gPanelLitSeen;

} // namespace

// --- Window texts -----------------------------------------------------------------------------------

std::string FcuSpeedWindowText() {
    const AFC* afc = PoweredAfc();
    if (!afc) return {};
    if (afc->IsSpeedManaged()) return "--- ";
    if (afc->IsMachSelected()) {
        // Bounded so that the window always reads as a Mach number below one.
        const double mach = std::clamp(SimData::GetApMach(), 0.0, 0.99);
        char text[16];
        std::snprintf(text, sizeof text, "%3.2f", mach);
        return std::string(text + 1) + ' ';
    }
    return Format("%03d", SimData::GetApAirspeed());
}

std::string FcuHeadingWindowText() {
    const AFC* afc = PoweredAfc();
    if (!afc) return {};
    const int lateral = afc->GetLateralMode();
    if (afc->IsLateralManaged() || lateral == AFC::kLatLocCapture || lateral == AFC::kLatLoc) return "--- ";
    if (afc->IsTrackMode()) return Format("%03d", afc->GetSelectedHeading());
    return Format("%03d", static_cast<int>(SimData::GetApHeading()));
}

std::string FcuAltitudeWindowText() {
    const AFC* afc = PoweredAfc();
    if (!afc) return {};
    return Format("%05d", afc->GetSelectedAltitude());
}

std::string FcuVsWindowText() {
    const AFC* afc = PoweredAfc();
    if (!afc) return {};
    if (afc->IsVsWindowDashed() || afc->GetVerticalMode() == AFC::kVertNone || afc->IsLandModeActive())
        return "----- ";
    if (afc->IsFpaMode()) return Format(" %+.1f", static_cast<double>(afc->GetSelectedFpa()));
    return Format("%0+3dOO", afc->GetVerticalSpeedSetting() / 100);
}

// --- Lamps and dots ---------------------------------------------------------------------------------

double FcuApprLampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    const bool lit = afc && (afc->IsLandModeActive() || afc->GetVerticalArmedMode() == AFC::kVertGlideSlope ||
                             SimData::IsApGlideslopeHold());
    return LampIconState(element, lit);
}

double FcuLocLampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    const bool lit = afc && (SimData::IsApApproachHold() || afc->GetLateralArmedMode() == AFC::kLatLoc) &&
                     !SimData::IsApGlideslopeHold() && afc->GetVerticalArmedMode() != AFC::kVertGlideSlope &&
                     !afc->IsLandModeActive();
    return LampIconState(element, lit);
}

double FcuSpeedDotState(ElementHeader* element) {
    const AFC* afc = Afc();
    return ManagedDot(element, afc && afc->IsSpeedManaged());
}

double FcuLateralDotState(ElementHeader* element) {
    const AFC* afc = Afc();
    return ManagedDot(element, afc && afc->IsLateralManaged());
}

double FcuAltitudeDotState(ElementHeader* element) {
    const AFC* afc = Afc();
    const bool on = afc && afc->IsVsWindowDashed() &&
                    (AutoflightPeers::FlightPhase() >= 3 ||
                     afc->GetSelectedAltitude() > AutoflightPeers::AccelerationAltitude());
    return ManagedDot(element, on);
}

// --- Knob handlers ----------------------------------------------------------------------------------

int32_t FcuSpdKnobUp(PixPoint*, uint32_t flags) {
    FcuSpeedStep(+1, flags);
    return 1;
}
int32_t FcuSpdKnobDown(PixPoint*, uint32_t flags) {
    FcuSpeedStep(-1, flags);
    return 1;
}
int32_t FcuSpdKnobMouse(PixPoint* point, uint32_t flags) {
    return KnobMouse(gSpeedKnob, FcuSpdKnobUp, FcuSpdKnobDown, point, flags);
}
int32_t FcuHdgKnobUp(PixPoint*, uint32_t flags) {
    FcuHeadingStep(+1, flags);
    return 1;
}
int32_t FcuHdgKnobDown(PixPoint*, uint32_t flags) {
    FcuHeadingStep(-1, flags);
    return 1;
}
int32_t FcuHdgKnobMouse(PixPoint* point, uint32_t flags) {
    return KnobMouse(gHeadingKnob, FcuHdgKnobUp, FcuHdgKnobDown, point, flags);
}
int32_t IncreaseFcuAltitude(PixPoint*, uint32_t flags) {
    FcuAltitudeStep(+1, flags);
    return 1;
}
int32_t DecreaseFcuAltitude(PixPoint*, uint32_t flags) {
    FcuAltitudeStep(-1, flags);
    return 1;
}
int32_t HandleFcuAltitudeKnob(PixPoint* point, uint32_t flags) {
    return KnobMouse(gAltitudeKnob, IncreaseFcuAltitude, DecreaseFcuAltitude, point, flags);
}
int32_t FcuVsKnobUp(PixPoint*, uint32_t flags) {
    FcuVerticalStep(+1, flags);
    return 1;
}
int32_t FcuVsKnobDown(PixPoint*, uint32_t flags) {
    FcuVerticalStep(-1, flags);
    return 1;
}
int32_t FcuVsKnobMouse(PixPoint* point, uint32_t flags) {
    return KnobMouse(gVsKnob, FcuVsKnobUp, FcuVsKnobDown, point, flags);
}

int32_t FcuSpdMachButton(PixPoint*, uint32_t) {
    PlayButtonClick();
    AFC* afc = Afc();
    if (!afc || afc->IsSpeedManaged()) return 1;
    if (afc->IsMachSelected()) {
        afc->SetMachSelected(0);
        afc->SelectSpeedMode(true);
    } else {
        afc->SetMachSelected(1);
        afc->SelectMachMode(true);
    }
    return 1;
}

// --- The gauge --------------------------------------------------------------------------------------

void FcuGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (!gauge || !gauge->elements) return;
    const int32_t lit = gSharedCockpitBlock.PanelLit;
    if (gPanelLitSeen != lit) gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
    gPanelLitSeen = lit;
}

void ResetFcuGaugeForTesting() {
    for (Knob* knob : {&gSpeedKnob, &gHeadingKnob, &gAltitudeKnob, &gVsKnob}) knob->pending = kNone;
    gPanelLitSeen.reset();
}

GaugeHeader gFcuGauge = [] {
    GaugeHeader header;
    header.name = "Flight Control Unit";
    header.elements = &gBackground;
    header.size_mm = kWidth;
    header.mouse_rows = gAreas.Rows();
    header.callback = FcuGaugeCallback;
    return header;
}();
