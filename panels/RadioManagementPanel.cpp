/*
 * Turns clicks on two radio panels into simulator key events, and simulator values back into
 * window texts and lamp images. The handlers of the Gauge template call one of the two
 * RadioManagementPanel objects, whose mode_ decides which event goes out; the element callbacks
 * ask the same object what to show. COM and NAV frequencies are not stored here, but the selected
 * mode, the NAV lock, the ADF standby and the start time of the course display are. The Elements
 * objects must be built before the gauge headers, which point into them and take their mouse rows.
 */
#include "panels/RadioManagementPanel.h"

#include "core/Frequency.h"
#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelPeers.h"
#include "panels/PanelSounds.h"
#include "systems/AircraftSystems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using namespace panelart;
using Rmp = RadioManagementPanel;

constexpr RadioManagementPanel::Side kLeftSide{
    "Left RMP", Rmp::kCom1, Rmp::kVorLeft, 1, {0x10068, 0x10069, 0x1006A, 0x1006B}, 0x10390, 0x100B4};
constexpr RadioManagementPanel::Side kRightSide{
    "Right RMP", Rmp::kCom2, Rmp::kVorRight, 2, {0x1006C, 0x1006D, 0x1006E, 0x1006F}, 0x10394, 0x100B5};

// The COM tuning events by knob (outer decrease, outer increase, inner decrease, inner increase) and
// the swap events.
constexpr uint32_t kCom1Events[4] = {0x10064, 0x10065, 0x10066, 0x10067};
constexpr uint32_t kCom2Events[4] = {0x10384, 0x10385, 0x10386, 0x10388};
constexpr uint32_t kCom1Swap = 0x10344;
constexpr uint32_t kCom2Swap = 0x1038C;
constexpr uint32_t kAdfEvent = 0x1024A;
constexpr uint32_t kAdfHighEvent = 0x1024B;
// Course steps, added before the modulo: -1, +1, -10, +10 degrees.
constexpr int32_t kCourseSteps[4] = {350, 370, 359, 361};
constexpr int32_t kAdfSteps[4] = {-100, +100, -5, +5};
constexpr int32_t kAdfWrap = 16000;

// The enumerators of Knob are in the order of the event and step tables, from 0 for outer decrease
// to 3 for inner increase. Reordering one without the other would make the knob tune the wrong way
// or by the wrong amount.
int KnobIndex(Rmp::Knob knob) {
    return static_cast<int>(knob);
}

double Now() {
    return SimData::GetFrameTime();
}

} // namespace

RadioManagementPanel gLeftRmp{kLeftSide};
RadioManagementPanel gRightRmp{kRightSide};

void RadioManagementPanel::Reset() {
    mode_ = side_.startMode;
    navEnabled_ = 0;
    courseTime_ = 0.0;
    adfStandby_ = kAdfStart;
}

// The course display has no timer to cancel: started at frame time 100.0, it holds until just
// before 105.0. A start time of 0.0 counts as expired from frame time 5.0 on.
bool RadioManagementPanel::IsRmpCourseMode() const {
    return courseTime_ + kCourseModeSeconds > Now();
}

bool RadioManagementPanel::IsPowered() const {
    return IsPowerAvailable() && SimData::GetTokenVar740() != 0;
}

// The click sounds before the lock is tested, so a locked key is heard but changes nothing. COM1
// and COM2 can be chosen while NAV is locked; VOR, ILS and ADF cannot. Clearing courseTime_ makes
// the chosen radio open with its standby frequency, not with a course display left over from a
// swap.
void RadioManagementPanel::SelectRmpRadio(int32_t mode) {
    PlayButtonClick();
    const bool com = mode == kCom1 || mode == kCom2;
    if (!com && !navEnabled_) return;
    mode_ = mode;
    courseTime_ = 0.0;
}

// navEnabled_ is kept at exactly 0 or 1 because it is added into the lamp's image number. Locking
// also leaves a selected VOR, ILS or ADF, since those radios can't be selected while locked; both
// panels fall back to COM1, the right one too.
void RadioManagementPanel::ToggleRmpNavLock() {
    PlayButtonClick();
    navEnabled_ = navEnabled_ ? 0 : 1;
    if (!navEnabled_ && (IsNavMode() || mode_ == kAdf)) mode_ = kCom1;
}

void RadioManagementPanel::TurnRmpKnob(Knob knob) {
    PlayRotaryClick();
    const int k = KnobIndex(knob);
    if (mode_ == kCom1 || mode_ == kCom2) {
        Host::SendKeyEvent(static_cast<int32_t>((mode_ == kCom1 ? kCom1Events : kCom2Events)[k]), 0);
    } else if (IsNavMode()) {
        if (IsRmpCourseMode()) {
            // The step is added to the simulator's course, not to a copy kept here. Each table
            // entry is the step plus 360, so an outer decrease from 5 gives 355, and an outer
            // increase from 355 gives 725, which becomes 5. The second modulo keeps a negative
            // course from giving a negative result.
            const int32_t course = SimData::GetNavCourse(side_.receiver);
            Host::SendKeyEvent(static_cast<int32_t>(side_.courseEvent),
                               static_cast<uint32_t>(((course + kCourseSteps[k]) % 360 + 360) % 360));
            // Each step restarts the five seconds, so the course stays up while the knob is being
            // turned.
            courseTime_ = Now();
        } else {
            Host::SendKeyEvent(static_cast<int32_t>(side_.navEvents[k]), 0);
        }
    } else if (mode_ == kAdf) {
        // The steps are 10 kHz and 0.5 kHz, in tenths. The range holds 16000 values, so one
        // correction by kAdfWrap is enough: 1000 less 5 is 995 and becomes 16995, and 16950 plus
        // 100 is 17050 and becomes 1050. No event is sent here; the value reaches the simulator
        // through SwapAdf.
        int32_t standby = adfStandby_ + kAdfSteps[k];
        if (standby < kAdfLowest) standby += kAdfWrap;
        if (standby > kAdfHighest) standby -= kAdfWrap;
        adfStandby_ = standby;
    }
}

// For COM and NAV the simulator makes the exchange, and the windows show the outcome when they
// next read it back. The ADF standby lives in this object, so SwapAdf makes that exchange itself.
// A NAV swap also starts the course display.
void RadioManagementPanel::SwapRmpFrequencies() {
    PlayButtonClick();
    if (mode_ == kCom1 || mode_ == kCom2) {
        Host::SendKeyEvent(static_cast<int32_t>(mode_ == kCom1 ? kCom1Swap : kCom2Swap), 0);
    } else if (IsNavMode()) {
        Host::SendKeyEvent(static_cast<int32_t>(side_.navSwapEvent), 0);
        courseTime_ = Now();
        if (mode_ == kIls)
            panels::MarkIlsTunedByPanel();
        else
            panels::MarkVor1TunedByPanel();
    } else if (mode_ == kAdf) {
        SwapAdf();
        panels::MarkAdfTunedByPanel();
    }
}

// The active frequency must be read before the new one is sent: after the event the tokens could
// already hold the new value, and the old one would be lost instead of becoming the standby.
void RadioManagementPanel::SwapAdf() {
    const int32_t standby = adfStandby_;
    const int32_t bcd = FrequencyToBcd(standby);
    // 10000 tenths is 1000.0 kHz, so 9995 goes out with kAdfEvent and 10000 with kAdfHighEvent.
    const bool high = standby >= 10000;
    Host::RefreshToken(adfToken16_);
    Host::RefreshToken(adfToken18_);
    const auto word = [](const TokenRecord& r) {
        return r.type == TOKEN_INT ? r.value.i
                                   : static_cast<int32_t>(r.type == TOKEN_DOUBLE ? r.value.d : 0.0);
    };
    // The simulator's frequency becomes the standby; one outside the panel's range (an ADF never
    // tuned, or digits that are not decimal) is brought to its nearer end, so the window and the knob
    // keep to the range.
    adfStandby_ =
        std::clamp(AdfTenthsFromTokens(word(adfToken16_), word(adfToken18_)), kAdfLowest, kAdfHighest);
    if (bcd >= 0)
        Host::SendKeyEvent(static_cast<int32_t>(high ? kAdfHighEvent : kAdfEvent),
                           static_cast<uint32_t>(bcd));
}

// VOR and ILS both read the side's own receiver, so changing between them leaves this text as it
// was.
std::string RadioManagementPanel::RmpActiveWindowText() const {
    if (!IsPowered()) return "";
    const char* text = "";
    if (mode_ == kCom1)
        text = SimData::GetCom1FrequencyText();
    else if (mode_ == kCom2)
        text = SimData::GetCom2FrequencyText();
    else if (IsNavMode())
        text = side_.receiver == 1 ? SimData::GetNav1FrequencyText() : SimData::GetNav2FrequencyText();
    else if (mode_ == kAdf)
        text = SimData::GetAdfFrequencyText();
    return text ? text : "";
}

std::string RadioManagementPanel::RmpStandbyWindowText() const {
    if (!IsPowered()) return "";
    // The two formats made here give seven characters, the window's capacity: course 45 becomes "
    // C-045 " and an ADF standby of 2000 becomes "0200.00". The clamp keeps the course to three
    // digits without a sign.
    char text[32] = "";
    if (mode_ == kCom1) {
        std::snprintf(text, sizeof text, "%s", SimData::GetCom1StandbyFrequencyText());
    } else if (mode_ == kCom2) {
        std::snprintf(text, sizeof text, "%s", SimData::GetCom2StandbyFrequencyText());
    } else if (IsNavMode()) {
        if (IsRmpCourseMode())
            std::snprintf(text, sizeof text, " C-%03d ",
                          std::clamp(SimData::GetNavCourse(side_.receiver), 0, 359));
        else
            std::snprintf(text, sizeof text, "%s",
                          side_.receiver == 1 ? SimData::GetNav1StandbyFrequencyText()
                                              : SimData::GetNav2StandbyFrequencyText());
    } else if (mode_ == kAdf) {
        std::snprintf(text, sizeof text, "%07.2f", adfStandby_ * 0.1);
    }
    return text;
}

// The result is an image number in a strip of four: 1 for the selected key plus 2 for the panel
// lights, so 3 when both apply. Without power it is 0, even with the panel lights on.
int RadioManagementPanel::RmpRadioLightState(int32_t keyMode) const {
    if (!IsPowered()) return 0;
    return (mode_ == keyMode ? 1 : 0) + 2 * PanelLitFlag();
}

int RadioManagementPanel::RmpNavLockIconState() const {
    if (!IsPowered()) return 0;
    return navEnabled_ + 2 * PanelLitFlag();
}

// For example, 0x0345 and 0x0105 give 10000 + 3000 + 400 + 50 + 5 = 13455, which is 1345.5 kHz.
// Digits above 9 are not rejected, so the sum can leave the panel's range; SwapAdf clamps it.
int32_t AdfTenthsFromTokens(int32_t token16, int32_t token18) {
    const auto nibble = [](int32_t word, int shift) { return (word >> shift) & 0xF; };
    return nibble(token18, 8) * 10000 + nibble(token16, 8) * 1000 + nibble(token16, 4) * 100 +
           nibble(token16, 0) * 10 + nibble(token18, 0);
}

// --- The two gauges -------------------------------------------------------------------------------
namespace {

constexpr int kHeight = 116;
constexpr int kWindowWidth = 56, kWindowHeight = 15, kWindowChars = 7;
constexpr int kLightWidth = 12, kLightHeight = 11;
constexpr int kNavKeyWidth = 28, kNavKeyHeight = 34;
constexpr int kNavKeyX = 15, kNavKeyY = 81;
constexpr int kKeyWidth = 22, kKeyHeight = 14;

// The lights in element order (ADF, ILS, VOR, COM2, COM1) with their modes, per panel.
struct Layout {
    int width;
    int activeX, activeY, standbyX, standbyY;
    std::array<std::array<int, 2>, 5> lights; // ADF, ILS, VOR, COM2, COM1
};
// The two widths must stay different, because PaintPlate tells the panels apart by width when it
// writes RMP 1 or RMP 2.
constexpr Layout kLeftLayout{217, 28, 15, 133, 15, {{{124, 99}, {68, 99}, {42, 99}, {35, 42}, {7, 41}}}};
constexpr Layout kRightLayout{216, 27, 14, 132, 14, {{{123, 98}, {67, 98}, {41, 99}, {34, 40}, {6, 40}}}};

// The selection keys as the mouse areas place them.
struct Key {
    int x, y;
    const wchar_t* legend;
};
// The mouse areas in Elements repeat these positions as plain numbers, so a key moved here must be
// moved there too.
constexpr Key kKeys[] = {
    {14, 40, L"VHF1"}, {42, 40, L"VHF2"}, {50, 98, L"VOR"}, {75, 98, L"ILS"}, {131, 98, L"ADF"}};

// Both panels' controls: the selection keys, then the NAV key, the transfer key, the tuning knob and the
// master switch.
constexpr ControlLegend kLegends[] = {
    {kKeys[0].x, kKeys[0].y, kKeyWidth, kKeyHeight, kKeys[0].legend},
    {kKeys[1].x, kKeys[1].y, kKeyWidth, kKeyHeight, kKeys[1].legend},
    {kKeys[2].x, kKeys[2].y, kKeyWidth, kKeyHeight, kKeys[2].legend},
    {kKeys[3].x, kKeys[3].y, kKeyWidth, kKeyHeight, kKeys[3].legend},
    {kKeys[4].x, kKeys[4].y, kKeyWidth, kKeyHeight, kKeys[4].legend},
    {kNavKeyX, kNavKeyY, kNavKeyWidth, kNavKeyHeight, L"NAV"},
    {95, 12, 27, 20, L"TRANSFER"},
    {125, 42, 50, 50, L"FREQ/CRS"},
    {182, 98, 18, 18, L"ON/OFF"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintPlate(PanelPainter& p, const Layout& l, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    // The unlit call paints the whole plate. The lit call paints only the legends again, at the
    // same places in the lit colour, for the overlay that lies on the plate; a legend added below
    // this block therefore appears in both.
    if (!panelLit) {
        Plate(p, l.width, kHeight);
        Window(p, RectF{float(l.activeX), float(l.activeY), kWindowWidth, kWindowHeight});
        Window(p, RectF{float(l.standbyX), float(l.standbyY), kWindowWidth, kWindowHeight});
        for (const Key& k : kKeys)
            KeyCap(p, RectF{float(k.x), float(k.y), kKeyWidth, kKeyHeight}, L"", false, false);
        KeyCap(p, RectF{95, 12, 27, 20}, L"", false, false);
        // The double knob: the outer ring and the inner knob.
        p.Disc(150, 67, 24, kKnobBody, 0xFF5B636B, 1.2f);
        for (int d = 0; d < 360; d += 30)
            p.Spoke(150, 67, float(d), 17, 23, 0xFF3A4046, 2.0f);
        // The radius of 12 matches the inner parts of the knob's mouse area, which run from 13 to
        // 37 inside a square of 50 with its centre at 150, 67.
        p.Disc(150, 67, 12, 0xFF2A2E33, 0xFF6A737B, 1.2f);
        p.Disc(191, 107, 8, 0xFF202428, kPanelEdge);
    }
    p.Text(L"ACTIVE", RectF{float(l.activeX), 3, kWindowWidth, 10}, 7.0f, legend);
    p.Text(L"STBY/CRS", RectF{float(l.standbyX), 3, kWindowWidth, 10}, 7.0f, legend);
    for (const Key& k : kKeys)
        p.Text(k.legend, RectF{float(k.x), float(k.y), kKeyWidth, kKeyHeight}, 6.5f, legend);
    // The transfer key's two arrows.
    p.Line(101, 19, 116, 19, legend, 1.4f);
    p.Polygon({{116, 16.5f}, {120, 19}, {116, 21.5f}}, legend);
    p.Line(101, 25, 116, 25, legend, 1.4f);
    p.Polygon({{101, 22.5f}, {97, 25}, {101, 27.5f}}, legend);
    // Index 5 is the NAV entry, right after the five selection keys; an entry inserted before it
    // would put another legend here.
    p.Text(kLegends[5].legend, RectF{kNavKeyX, kNavKeyY - 10.0f, kNavKeyWidth, 9}, 7.0f, legend);
    p.Text(L"ON", RectF{176, 88, 30, 9}, 6.5f, legend);
    p.Text(L"OFF", RectF{176, 116 - 9.0f, 30, 9}, 6.5f, legend);
    p.Text(l.width == kLeftLayout.width ? L"RMP 1" : L"RMP 2", RectF{98, 100, 32, 10}, 7.0f, legend);
}

struct Art {
    ImageStrip plate;
    ImageStrip overlay;
    explicit Art(const Layout& l)
        : plate(PaintImage(l.width, kHeight, [&](PanelPainter& p) { PaintPlate(p, l, false); })),
          overlay(PaintStrip(l.width, kHeight, 2, [&](PanelPainter& p, int lit) {
              if (lit) PaintPlate(p, l, true);
          })) {}
};

struct SharedArt {
    ImageStrip light = PaintStrip(kLightWidth, kLightHeight, 4, [](PanelPainter& p, int image) {
        // The lamp stands left of its key, which begins 7 pixels to the right.
        p.Box(RectF{0.5f, 2, 5.5f, 7}, image % 2 ? kGreen : 0xFF30363B, 0, 1.5f);
    });
    ImageStrip navKey = PaintStrip(kNavKeyWidth, kNavKeyHeight, 4, [](PanelPainter& p, int image) {
        const bool panelLit = image >= 2;
        KeyCap(p, RectF{0, 0, kNavKeyWidth, kNavKeyHeight}, L"NAV", image % 2 == 1, panelLit, kGreen, 7.5f);
    });
};
// Built on first use, by the left panel's Elements, and then shared with the right one.
const SharedArt& GetSharedArt() {
    static const SharedArt art;
    return art;
}

// Indexed like the lights of Layout. The -1 marks the mode that differs by side, 2 on the left and
// 3 on the right, which LightMode fetches from the panel.
constexpr int32_t kLightModes[5] = {Rmp::kAdf, Rmp::kIls, -1 /* the panel's VOR */, Rmp::kCom2, Rmp::kCom1};

// The callbacks get no argument that names a panel, so the panel is a template argument and each
// side has its own set of plain functions.
template <RadioManagementPanel& Panel> struct Gauge {
    static int32_t LightMode(int i) { return kLightModes[i] < 0 ? Panel.GetSide().vorMode : kLightModes[i]; }
    template <int I> static double Light(ElementHeader*) { return Panel.RmpRadioLightState(LightMode(I)); }
    static double NavLock(ElementHeader*) { return Panel.RmpNavLockIconState(); }
    static double Active(ElementHeader* e) {
        SetElementText(e, Panel.RmpActiveWindowText());
        return 0.0;
    }
    static double Standby(ElementHeader* e) {
        SetElementText(e, Panel.RmpStandbyWindowText());
        return 0.0;
    }
    template <int32_t Mode> static int32_t Select(PixPoint*, uint32_t) {
        Panel.SelectRmpRadio(Mode);
        return 1;
    }
    static int32_t SelectVor(PixPoint*, uint32_t) {
        Panel.SelectRmpRadio(Panel.GetSide().vorMode);
        return 1;
    }
    static int32_t NavLockKey(PixPoint*, uint32_t) {
        Panel.ToggleRmpNavLock();
        return 1;
    }
    static int32_t SwapKey(PixPoint*, uint32_t) {
        Panel.SwapRmpFrequencies();
        return 1;
    }
    template <Rmp::Knob K> static int32_t Turn(PixPoint*, uint32_t) {
        Panel.TurnRmpKnob(K);
        return 1;
    }
};

constexpr TextWindowStyle kWindowStyle{"Quartz", 11, 700, 0xDC9600, 0x080808, 0};

ElementHeader WindowElement(int x, int y, char* buffer, int capacity, ElementCallback callback) {
    return MakeTextElement(x, y, kWindowWidth, kWindowHeight, buffer, capacity, kWindowStyle, callback);
}

// The object points into itself: children holds the addresses of its members, root is built on
// children, and the gauge header keeps the address of root. It must outlive the gauge and must not
// be copied or moved.
template <RadioManagementPanel& Panel> struct Elements {
    using G = Gauge<Panel>;
    Art art;
    char activeText[kWindowChars + 1] = "";
    char standbyText[kWindowChars + 1] = "";
    ElementHeader overlay;
    ElementHeader lights[5];
    ElementHeader navKey;
    ElementHeader standby;
    ElementHeader active;
    ElementHeader* children[10]{};
    ElementHeader root;
    MouseAreaList areas;

    explicit Elements(const Layout& l) : art(l) {
        const SharedArt& shared = GetSharedArt();
        overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
        // Light takes its index as a template argument, which a loop variable can't supply, so the
        // five are written out.
        const ElementCallback lightCallbacks[5] = {G::template Light<0>, G::template Light<1>,
                                                   G::template Light<2>, G::template Light<3>,
                                                   G::template Light<4>};
        for (int i = 0; i < 5; ++i)
            lights[i] = IconElement(l.lights[i][0], l.lights[i][1], shared.light, lightCallbacks[i]);
        navKey = IconElement(kNavKeyX, kNavKeyY, shared.navKey, G::NavLock);
        standby = WindowElement(l.standbyX, l.standbyY, standbyText, sizeof standbyText, G::Standby);
        active = WindowElement(l.activeX, l.activeY, activeText, sizeof activeText, G::Active);
        ElementHeader* list[] = {&overlay,   &lights[0], &lights[1], &lights[2], &lights[3],
                                 &lights[4], &navKey,    &standby,   &active,    nullptr};
        std::copy(std::begin(list), std::end(list), children);
        root = StaticElement(art.plate, children);

        areas.Area(14, 40, kKeyWidth, kKeyHeight, "Set COM1 Frequency")
            .Handler(CURSOR_HAND, kLeftClick, G::template Select<Rmp::kCom1>);
        areas.Area(42, 40, kKeyWidth, kKeyHeight, "Set COM2 Frequency")
            .Handler(CURSOR_HAND, kLeftClick, G::template Select<Rmp::kCom2>);
        areas.Area(kNavKeyX, kNavKeyY, kNavKeyWidth, kNavKeyHeight, "Lock/Unlock NAV")
            .Handler(CURSOR_HAND, kLeftClick, G::NavLockKey);
        areas.Area(50, 98, kKeyWidth, kKeyHeight, "Set VOR1 Frequency")
            .Handler(CURSOR_HAND, kLeftClick, G::SelectVor);
        areas.Area(75, 98, kKeyWidth, kKeyHeight, "Set ILS Frequency")
            .Handler(CURSOR_HAND, kLeftClick, G::template Select<Rmp::kIls>);
        areas.Area(131, 98, kKeyWidth, kKeyHeight, "Set ADF Frequency")
            .Handler(CURSOR_HAND, kLeftClick, G::template Select<Rmp::kAdf>);
        areas.Area(95, 12, 27, 20, "Swap Frequencies").Handler(CURSOR_HAND, kLeftClick, G::SwapKey);
        // The double knob, its four halves in the order outer, then inner: the host takes the last
        // of an area's parts under the pointer, so the inner knob lying inside the outer ring is
        // reached where it is.
        areas.Area(125, 42, 50, 50, nullptr)
            .Sub(0, 0, 25, 50, CURSOR_DOWN_ARROW, kClicks, G::template Turn<Rmp::Knob::OuterDecrease>)
            .Sub(25, 0, 25, 50, CURSOR_UP_ARROW, kClicks, G::template Turn<Rmp::Knob::OuterIncrease>)
            .Sub(13, 13, 12, 24, CURSOR_DOWN_ARROW, kClicks, G::template Turn<Rmp::Knob::InnerDecrease>)
            .Sub(25, 13, 12, 24, CURSOR_UP_ARROW, kClicks, G::template Turn<Rmp::Knob::InnerIncrease>);
        areas.Area(182, 98, 18, 18, "RMP Master Switch").Handler(CURSOR_HAND, kLeftClick, ToggleRmpMaster);
    }
};

Elements<gLeftRmp> gLeftElements{kLeftLayout};
Elements<gRightRmp> gRightElements{kRightLayout};

LightingWatch gLeftWatch, gRightWatch;

// Needs a finished Elements object, as it takes the address of root and the mouse rows. The cast
// only fits the table to the user field; the table is constexpr, so nothing may write through that
// pointer.
template <typename E> GaugeHeader MakeGauge(E& elements, const char* name) {
    GaugeHeader header;
    header.name = name;
    header.elements = &elements.root;
    header.size_mm = 217;
    header.mouse_rows = elements.areas.Rows();
    header.callback = RmpGaugeCallback;
    header.user = const_cast<ControlLegendTable*>(&kLegendTable);
    return header;
}

} // namespace

// The side is recognised by the image pointer, not by the address of the gauge, so a copy with the
// same images still matches. A null gauge, or one without elements, goes to the left watch.
void RmpGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    // Each placed copy of a panel keeps the watch of its side.
    const bool right = gauge && gauge->elements && gauge->elements->images == gRightElements.root.images;
    (right ? gRightWatch : gLeftWatch).Service(gauge, service);
}

void SwapLeftRmpFrequencies() {
    gLeftRmp.SwapRmpFrequencies();
}

int32_t ToggleRmpMaster(PixPoint*, uint32_t) {
    PlaySwitchClick();
    Host::SendKeyEvent(static_cast<int32_t>(kEventRmpMaster), 0);
    return 1;
}

int32_t GetLeftRmpNavLock() {
    return gLeftRmp.GetNavEnabled();
}

int32_t GetRightRmpNavLock() {
    return gRightRmp.GetNavEnabled();
}

// The panels' token records are left as they are, since SwapAdf refreshes them before each use.
void ResetRadioManagementPanelsForTesting() {
    gLeftRmp.Reset();
    gRightRmp.Reset();
    gLeftWatch.Reset();
    gRightWatch.Reset();
}

GaugeHeader gLeftRmpGauge = MakeGauge(gLeftElements, "Left RMP");
GaugeHeader gRightRmpGauge = MakeGauge(gRightElements, "Right RMP");
