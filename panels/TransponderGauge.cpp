/*
 * Holds the settings of the transponder panel's selectors, draws them and passes the TCAS ones on.
 * A click on the TCAS selector or a change of a named variable updates the setting and then runs
 * ApplyTcasSettings, which sets the navigation display's traffic band and state, tells a connected
 * network link and writes the variables back. The mode selector goes no further than its own
 * picture and sound. The callback publishes the starting values at the first connect, and before a
 * draw it repeats the display settings if the navigation display has been replaced since. The
 * digit keys send simulator events.
 */
#include "panels/TransponderGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "core/NamedVariables.h"
#include "core/SimData.h"
#include "core/TransponderLink.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelPeers.h"
#include "panels/PanelSounds.h"

#include <array>

int32_t TransponderModeKnob = 2;
int32_t TcasMode = 1;
int32_t TcasAdvisory = 1;

namespace {

using namespace panelart;

constexpr int kWidth = 221;
constexpr int kHeight = 92;
constexpr int kPositions = 3;
constexpr int kLastPosition = kPositions - 1;
constexpr int kCodeX = 91, kCodeY = 11, kCodeWidth = 64, kCodeHeight = 30, kCodeChars = 4;
constexpr int kModeX = 29, kModeY = 7, kModeWidth = 8;
constexpr int kTcasX = 178, kTcasY = 8, kTcasWidth = 12;
constexpr int kSelectorHeight = 30;
constexpr const char* kModeVariable = "QL_TcasMode";
constexpr const char* kAdvisoryVariable = "QL_TcasAdvisory";
constexpr int kDigitWidth = 21, kDigitHeight = 42, kDigitY = 41;

// The traffic band of each TCAS mode: relative altitudes below and above, feet.
constexpr std::array<std::array<int, 2>, 4> kBands{
    {{-2700, 2700}, {-2700, 2700}, {-2700, 8000}, {-8000, 2700}}};

struct DigitKey {
    int x;
    uint32_t event;
    const char* tooltip;
    const wchar_t* legend;
};
constexpr DigitKey kDigits[] = {
    {54, 0x10073, "Increase XPDR Code 1000", L"1000"},
    {75, 0x10074, "Increase XPDR Code 100", L"100"},
    {130, 0x10075, "Increase XPDR Code 10", L"10"},
    {151, 0x10076, "Increase XPDR Code 1", L"1"},
};

// PaintPlate takes the MODE, TCAS and IDENT texts from entries 0, 1 and 2, so the order here
// matters beyond the legend table.
constexpr ControlLegend kLegends[] = {
    {24, 8, 18, 30, L"MODE"},
    {178, 8, 18, 30, L"TCAS"},
    {19, 43, 29, 16, L"IDENT"},
    {54, kDigitY, kDigitWidth, kDigitHeight, kDigits[0].legend},
    {75, kDigitY, kDigitWidth, kDigitHeight, kDigits[1].legend},
    {130, kDigitY, kDigitWidth, kDigitHeight, kDigits[2].legend},
    {151, kDigitY, kDigitWidth, kDigitHeight, kDigits[3].legend},
};
constexpr ControlLegendTable kLegendTable{kLegends};

bool gConnected = false;
bool gApplied = false;
const void* gDisplayApplied = nullptr;
LightingWatch gWatch;
char gCodeText[kCodeChars + 1] = "";

void PaintPlate(PanelPainter& p, bool panelLit) {
    const Color legend = LegendColour(panelLit);
    // The lit version paints just the legends on an otherwise empty image, since it lies over the
    // background, which already has the plate, window and keys.
    if (!panelLit) {
        Plate(p, kWidth, kHeight);
        Window(p, RectF{kCodeX, kCodeY, kCodeWidth, kCodeHeight});
        for (const DigitKey& d : kDigits)
            KeyCap(p, RectF{float(d.x) + 1, kDigitY + 14.0f, kDigitWidth - 2.0f, 20}, L"", false, false);
        KeyCap(p, RectF{19, 43, 29, 16}, L"", false, false);
    }
    p.Text(L"XPDR", RectF{kCodeX, 1, kCodeWidth, 10}, 7.5f, legend);
    for (const DigitKey& d : kDigits) {
        p.Text(d.legend, RectF{float(d.x), kDigitY + 2.0f, kDigitWidth, 10}, 6.0f, legend);
        p.Text(L"\u25B2", RectF{float(d.x) + 1, kDigitY + 14.0f, kDigitWidth - 2.0f, 20}, 8.0f, legend);
    }
    p.Text(kLegends[2].legend, RectF{19, 43, 29, 16}, 6.5f, legend);
    // The selectors' positions, from the top.
    const wchar_t* mode[] = {L"STBY", L"AUTO", L"ON"};
    const wchar_t* tcas[] = {L"STBY", L"TA", L"TA/RA"};
    for (int i = 0; i < kPositions; ++i) {
        p.Text(mode[i], RectF{0, kModeY + 1.0f + 10 * i, kModeX - 2.0f, 9}, 6.0f, legend, Align::Right);
        p.Text(tcas[i], RectF{kTcasX + kTcasWidth + 2.0f, kTcasY + 1.0f + 10 * i, 30, 9}, 6.0f, legend,
               Align::Left);
    }
    p.Text(kLegends[0].legend, RectF{4, 66, 46, 10}, 6.5f, legend);
    p.Text(kLegends[1].legend, RectF{kTcasX - 10.0f, 66, 40, 10}, 6.5f, legend);
}

// A three-position selector drawn as its slot and lever, position 0 at the top.
void PaintSelector(PanelPainter& p, int width, int position, bool panelLit) {
    p.Box(RectF{width / 2.0f - 2, 2, 4, kSelectorHeight - 4.0f}, 0xFF101214, 0, 2.0f);
    // The stops are 10 pixels apart, matching the labels in PaintPlate: position 2 puts the
    // lever's middle at y 25, inside the 30-pixel image.
    const float y = 5.0f + 10.0f * position;
    p.Box(RectF{0.5f, y - 3.5f, width - 1.0f, 7}, panelLit ? 0xFFD8CBA0 : kMetal, kPanelEdge, 2.0f);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) { PaintPlate(p, false); });
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintPlate(p, true);
    });
    ImageStrip mode = PaintStrip(kModeWidth, kSelectorHeight, 2 * kPositions, [](PanelPainter& p, int i) {
        PaintSelector(p, kModeWidth, i % kPositions, i >= kPositions);
    });
    ImageStrip tcas = PaintStrip(kTcasWidth, kSelectorHeight, 2 * kPositions, [](PanelPainter& p, int i) {
        PaintSelector(p, kTcasWidth, i % kPositions, i >= kPositions);
    });
};

double TransponderKnobIconState(ElementHeader*) {
    // The strip holds the three positions unlit, then lit: position 1 with the panel lights on is
    // image 1 + 3 = 4.
    return TransponderModeKnob + kPositions * PanelLitFlag();
}
double TcasAdvisoryIconState(ElementHeader*) {
    return TcasAdvisory + kPositions * PanelLitFlag();
}
double TransponderCodeText(ElementHeader* element) {
    SetElementText(element, SimData::GetTransponderCodeText());
    return 0.0;
}

ElementHeader CodeWindow() {
    constexpr TextWindowStyle style{"Quartz", 18, 400, 0xDC9600, 0x000000, 0};
    return MakeTextElement(kCodeX, kCodeY, kCodeWidth, kCodeHeight, gCodeText, sizeof gCodeText, style,
                           TransponderCodeText);
}

// The member order matters: art is painted before the elements that use its strips, and children
// holds the addresses of its sibling members. A copied or moved Elements would still point into
// the old object, so the one instance has to stay where it is.
struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader mode = IconElement(kModeX, kModeY, art.mode, TransponderKnobIconState);
    ElementHeader tcas = IconElement(kTcasX, kTcasY, art.tcas, TcasAdvisoryIconState);
    ElementHeader code = CodeWindow();
    ElementHeader* children[5] = {&overlay, &mode, &tcas, &code, nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

template <int Step> int32_t OnModeKnob(PixPoint*, uint32_t) {
    TurnTransponderModeKnob(Step);
    return 1;
}
template <int Step> int32_t OnTcasKnob(PixPoint*, uint32_t) {
    TurnTcasAdvisoryKnob(Step);
    return 1;
}

MouseRow* MakeRows() {
    // Static because the gauge header goes on using the rows after this function has returned.
    static MouseAreaList list;
    // Position 0 is at the top, so the upper half of each selector steps the number down and the
    // lower half steps it up.
    list.Area(24, 8, 18, 15, "Transponder Mode").Handler(CURSOR_DOWN_ARROW, kLeftClick, OnModeKnob<-1>);
    list.Area(24, 23, 18, 15, "Transponder Mode").Handler(CURSOR_UP_ARROW, kLeftClick, OnModeKnob<+1>);
    list.Area(178, 8, 18, 15, "TCAS Advisory").Handler(CURSOR_DOWN_ARROW, kLeftClick, OnTcasKnob<-1>);
    list.Area(178, 23, 18, 15, "TCAS Advisory").Handler(CURSOR_UP_ARROW, kLeftClick, OnTcasKnob<+1>);
    // The code steps are the simulator's own events, which the host sends on the click.
    for (const DigitKey& d : kDigits)
        list.Area(d.x, kDigitY, kDigitWidth, kDigitHeight, d.tooltip)
            .Handler(CURSOR_UP_ARROW, kLeftClick, nullptr, d.event);
    list.Area(19, 43, 29, 16, "Ident").Handler(CURSOR_HAND, kLeftClick, PressTransponderIdent);
    return list.Rows();
}

// Refuses a step past either end and leaves the value alone: from 2, a step of +1 gives 3 and
// returns false. The callers then skip the click sound and whatever follows it.
bool Step(int32_t& value, int32_t step) {
    const int32_t next = value + step;
    if (next < 0 || next > kLastPosition) return false;
    value = next;
    return true;
}

void WriteVariables() {
    SetNamedVariable(kModeVariable, TcasMode);
    SetNamedVariable(kAdvisoryVariable, TcasAdvisory);
}

void ApplyToDisplay() {
    // Modes 0 and 1 share a band and differ just in the second flag passed below; mode 2 reaches
    // 8000 feet up, mode 3 8000 feet down. For a mode outside the table no new band is sent.
    if (TcasMode >= 0 && TcasMode < static_cast<int32_t>(kBands.size()))
        panels::SetNdTrafficBand(kBands[TcasMode][0], kBands[TcasMode][1]);
    if (TcasAdvisory >= 0 && TcasAdvisory <= kLastPosition)
        panels::SetNdTrafficState(TcasAdvisory == 0, TcasMode == 0);
    // Remembers which display got the settings, so that the callback can tell a new one by its
    // pointer.
    gDisplayApplied = panels::NavigationDisplayInstance();
}

} // namespace

void TurnTransponderModeKnob(int32_t step) {
    if (!Step(TransponderModeKnob, step)) return;
    PlayRotaryClick();
}

void TurnTcasAdvisoryKnob(int32_t step) {
    if (!Step(TcasAdvisory, step)) return;
    PlayRotaryClick();
    ApplyTcasSettings();
}

int32_t PressTransponderIdent(PixPoint*, uint32_t) {
    PlayButtonClick();
    SendTransponderIdent();
    return 1;
}

void ApplyTcasSettings() {
    ApplyToDisplay();
    // Until this is set, the callback does not push settings to a new display by itself.
    gApplied = true;
    // The link gets a single flag: advisory position 0 sends 1 for standby, while TA and TA/RA
    // both send 0.
    if (TcasAdvisory >= 0 && TcasAdvisory <= kLastPosition && IsNetworkClientConnected())
        SendTransponderMode(TcasAdvisory == 0 ? 1 : 0);
    WriteVariables();
}

void OnTcasModeVariable(int32_t value) {
    // An unchanged value ends here. ApplyTcasSettings writes the variables, and if such a write
    // comes back as a change, TcasMode already holds the value, so there is neither a second click
    // nor a loop. TcasMode must therefore be set before the settings are applied.
    if (value == TcasMode) return;
    PlayRotaryClick();
    TcasMode = value;
    ApplyTcasSettings();
}

void OnTcasAdvisoryVariable(int32_t value) {
    if (value == TcasAdvisory) return;
    PlayRotaryClick();
    TcasAdvisory = value;
    ApplyTcasSettings();
}

int32_t GetTcasMode() {
    return TcasMode;
}

void TransponderGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    // Gives the 3-D cockpit the starting values once; gConnected keeps a later connect from
    // writing them again.
    if (service == SERVICE_CONNECT && !gConnected) {
        WriteVariables();
        gConnected = true;
    }
    if (service == SERVICE_PRE_DRAW && gApplied && panels::NavigationDisplayInstance() != gDisplayApplied) {
        // A navigation display made after the settings were last applied takes them too.
        ApplyToDisplay();
    }
    gWatch.Service(gauge, service);
}

void ResetTransponderGaugeForTesting() {
    TransponderModeKnob = 2;
    TcasMode = 1;
    TcasAdvisory = 1;
    gConnected = gApplied = false;
    gDisplayApplied = nullptr;
    gWatch.Reset();
}

GaugeHeader gTransponderGauge = MakeGaugeHeader("Transponder", &gElements.root, kWidth, MakeRows(),
                                                TransponderGaugeCallback, &kLegendTable);
