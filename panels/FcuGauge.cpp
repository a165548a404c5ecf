#include "panels/FcuGauge.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/KeyboardShift.h"
#include "core/ModuleGaugeCallback.h"
#include "core/NumberBounds.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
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

constexpr uint32_t kTextDay = 0xDC9600;   // RGB(220, 150, 0)
constexpr uint32_t kTextNight = 0xD25A14; // RGB(210, 90, 20)
constexpr int kNight = 3;

// Every control's legend, at its mouse area; the pictures draw them from here.
constexpr ControlLegend kLegends[] = {
    {151, 66, 26, 26, L"AP1"},     {180, 66, 26, 26, L"AP2"},         {165, 99, 26, 26, L"A/THR"},
    {99, 106, 27, 20, L"LOC"},     {294, 106, 27, 20, L"APPR"},       {223, 106, 27, 20, L"EXPED"},
    {7, 38, 23, 23, L"SPD\nMACH"}, {33, 50, 42, 37, L"SPD"},          {161, 37, 23, 23, L"HDG V/S\nTRK FPA"},
    {85, 50, 42, 37, L"HDG"},      {255, 36, 23, 23, L"METRIC\nALT"}, {208, 48, 40, 39, L"ALT"},
    {282, 44, 36, 46, L"V/S"},
};
constexpr ControlLegendTable kLegendTable{kLegends};
constexpr size_t kKnobLegends[] = {7, 9, 11, 12};

// The windows above their knobs.
struct WindowBox {
    int x, width;
};
constexpr WindowBox kWindows[] = {{41, 24}, {94, 24}, {207, 40}, {266, 40}};

void PaintLegends(panelart::PanelPainter& p, bool panelLit) {
    using namespace panelart;
    const Color ink = LegendColour(panelLit);
    for (size_t i = 0; i < std::size(kKnobLegends); ++i) {
        const ControlLegend& knob = kLegends[kKnobLegends[i]];
        const WindowBox& w = kWindows[i];
        p.Text(knob.legend, RectF{float(w.x) - 6, 25, w.width + 12.0f, 9}, 7.0f, ink);
    }
    for (const ControlLegend& c : kLegends) {
        const bool knob = std::find_if(std::begin(kKnobLegends), std::end(kKnobLegends), [&](size_t k) {
                              return &kLegends[k] == &c;
                          }) != std::end(kKnobLegends);
        if (knob) continue;
        // The legend on the key, under its lamp bar where it has one.
        const bool lamp = c.height >= 20 && c.width >= 26;
        const float top = c.y + (lamp ? 7.0f : 2.0f);
        p.Text(c.legend, RectF{c.x + 1.0f, top, c.width - 2.0f, c.y + c.height - top - 2.0f}, 6.5f, ink);
    }
    p.Text(L"FCU", RectF{128, 112, 30, 12}, 8.0f, ink);
}

void PaintPlate(panelart::PanelPainter& p) {
    using namespace panelart;
    Plate(p, kWidth, kHeight);
    for (const WindowBox& w : kWindows)
        Window(p, RectF{w.x - 1.0f, 7, w.width + 2.0f, 17});
    for (size_t k : kKnobLegends) {
        const ControlLegend& c = kLegends[k];
        const float r = std::min(c.width, c.height) / 2.0f - 2;
        Knob(p, c.x + c.width / 2.0f, c.y + c.height / 2.0f, r, 0, false);
    }
    for (size_t i = 0; i < std::size(kLegends); ++i) {
        if (std::find(std::begin(kKnobLegends), std::end(kKnobLegends), i) != std::end(kKnobLegends))
            continue;
        const ControlLegend& c = kLegends[i];
        p.Box(RectF{float(c.x), float(c.y), float(c.width), float(c.height)}, kCap, kPanelEdge, 3.0f);
    }
    PaintLegends(p, false);
}

struct Images {
    ImageStrip background = panelart::PaintImage(kWidth, kHeight, PaintPlate);
    ImageStrip overlay = panelart::PaintStrip(kWidth, kHeight, 2, [](panelart::PanelPainter& p, int lit) {
        if (lit) PaintLegends(p, true);
    });
    // Dark, lit, lit at night.
    ImageStrip dots = panelart::PaintStrip(5, 5, 3, [](panelart::PanelPainter& p, int i) {
        p.Disc(2.5f, 2.5f, 2.2f, i == 0 ? 0xFF1A1A1Au : i == 1 ? 0xFFFFFFFFu : 0xFFB0B0B0u);
    });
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
    return LampIconState(element,
                         afc && (afc->GetApState() == AFC::kAp1 || afc->GetApState() == AFC::kApBoth));
}
double Ap2LampState(ElementHeader* element) {
    const AFC* afc = PoweredAfc();
    return LampIconState(element,
                         afc && (afc->GetApState() == AFC::kAp2 || afc->GetApState() == AFC::kApBoth));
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
Knob gAltitudeKnob{kNone, [](AFC& a) { a.EngageOpenClimbDescent(); },
                   [](AFC& a) { a.EngageManagedClimbDescent(); }, true};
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
        const int heading = TruncToInt32(SimData::GetApHeading());
        Host::SendKeyEvent(AFC::kEventApHeading,
                           static_cast<uint32_t>(((heading + 360 + step) % 360 + 360) % 360));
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
    afc.SetSelectedVerticalSpeed(std::clamp(SimData::GetApVerticalSpeed() + step,
                                            -AFC::kMaxSelectedVerticalSpeed, AFC::kMaxSelectedVerticalSpeed));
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
char gVsText[kTextCapacity], gAltitudeText[kTextCapacity], gHeadingText[kTextCapacity],
    gSpeedText[kTextCapacity];

ElementHeader MakeWindow(int x, int y, int width, int chars, char* buffer, ElementCallback callback) {
    // The characters the window shows, its trailing space and the end of the text.
    return MakeTextElement(x, y, width, 15, buffer, std::min(kTextCapacity, chars + 2),
                           TextWindowStyle{"Quartz", 11, 700, kTextDay, 0x000000, 0}, callback);
}

const GaugeImage* const* Lamps() {
    return PanelLampImages();
}

ElementHeader gOverlay = IconElement(0, 0, gImages.overlay, PanelLightIconState);
ElementHeader gVsWindow = MakeWindow(266, 8, 40, 5, gVsText, WindowText<FcuVsWindowText>);
ElementHeader gAltitudeWindow = MakeWindow(207, 8, 40, 5, gAltitudeText, WindowText<FcuAltitudeWindowText>);
ElementHeader gHeadingWindow = MakeWindow(94, 8, 24, 3, gHeadingText, WindowText<FcuHeadingWindowText>);
ElementHeader gSpeedWindow = MakeWindow(41, 8, 24, 3, gSpeedText, WindowText<FcuSpeedWindowText>);
ElementHeader gAltitudeDot = IconElement(252, 13, gImages.dots, FcuAltitudeDotState);
ElementHeader gSpeedDot = IconElement(70, 13, gImages.dots, FcuSpeedDotState);
ElementHeader gLateralDot = IconElement(123, 13, gImages.dots, FcuLateralDotState);
ElementHeader gExpediteLamp = MakeIconElement(223, 106, Lamps(), kLampImageCount, ExpediteLampState);
ElementHeader gApprLamp = MakeIconElement(294, 106, Lamps(), kLampImageCount, FcuApprLampState);
ElementHeader gLocLamp = MakeIconElement(99, 106, Lamps(), kLampImageCount, FcuLocLampState);
ElementHeader gAthrLamp = MakeIconElement(165, 99, Lamps(), kLampImageCount, AthrLampState);
ElementHeader gAp2Lamp = MakeIconElement(180, 66, Lamps(), kLampImageCount, Ap2LampState);
ElementHeader gAp1Lamp = MakeIconElement(151, 66, Lamps(), kLampImageCount, Ap1LampState);

ElementHeader* const gChildren[] = {&gOverlay,      &gVsWindow,    &gAltitudeWindow, &gHeadingWindow,
                                    &gSpeedWindow,  &gAltitudeDot, &gSpeedDot,       &gLateralDot,
                                    &gExpediteLamp, &gApprLamp,    &gLocLamp,        &gAthrLamp,
                                    &gAp2Lamp,      &gAp1Lamp,     nullptr};

ElementHeader gBackground = StaticElement(gImages.background, gChildren);

constexpr uint32_t kStepEvents = kClicks; // held presses repeat
constexpr int32_t kHelpAp1 = 43790;
constexpr int32_t kHelpAthr = 44433;
constexpr int32_t kHelpAppr = 44419;
constexpr int32_t kHelpExpedite = 44428;

MouseAreaList gAreas = [] {
    MouseAreaList list;
    list.Area(151, 66, 26, 26, nullptr, kHelpAp1)
        .Sub(0, 0, 26, 26, CURSOR_HAND, kLeftClick, ButtonClick<&AFC::PressAp1>);
    list.Area(180, 66, 26, 26, "Autopilot 2 Master Switch")
        .Sub(0, 0, 26, 26, CURSOR_HAND, kLeftClick, ButtonClick<&AFC::PressAp2>);
    list.Area(165, 99, 26, 26, nullptr, kHelpAthr).Handler(CURSOR_HAND, kLeftClick, AthrButton);
    list.Area(99, 106, 27, 20, "Localizer Switch")
        .Handler(CURSOR_HAND, kLeftClick, ButtonClick<&AFC::ToggleLocalizer>);
    list.Area(294, 106, 27, 20, nullptr, kHelpAppr)
        .Handler(CURSOR_HAND, kLeftClick, ButtonClick<&AFC::ToggleApproach>);
    list.Area(223, 106, 27, 20, nullptr, kHelpExpedite)
        .Handler(CURSOR_HAND, kLeftClick, HandleFcuAltitudeKnob);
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
    return Format("%03d", TruncToInt32(SimData::GetApHeading()));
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
    for (Knob* knob : {&gSpeedKnob, &gHeadingKnob, &gAltitudeKnob, &gVsKnob})
        knob->pending = kNone;
    gPanelLitSeen.reset();
}

GaugeHeader gFcuGauge = [] {
    return MakeGaugeHeader("Flight Control Unit", &gBackground, kWidth, gAreas.Rows(), FcuGaugeCallback,
                           &kLegendTable);
}();
