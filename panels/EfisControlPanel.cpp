#include "panels/EfisControlPanel.h"

#include "core/GlobalObjects.h"
#include "core/ModuleGaugeCallback.h"
#include "core/NamedVariables.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "fmgc/MapDataLoader.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"
#include "panels/PanelSounds.h"

#include <cstring>
#include <optional>

namespace {

constexpr int kWidth = 168;
constexpr int kHeight = 130;

constexpr int kModeCount = 5;
constexpr int kRangeCount = 6;
constexpr int kKnobImages = 6; // per lighting set; the mode knob leaves its sixth image unused
constexpr int kSelectorAdf = 0, kSelectorOff = 1, kSelectorVor = 2;
constexpr float kRangeNm[kRangeCount] = {10, 20, 40, 80, 160, 320};

constexpr int kStartMode = 3;
constexpr int kStartRange = 2;

struct EfisState {
    int32_t mode = kStartMode;
    int32_t range = kStartRange;
    int32_t left = kSelectorOff;
    int32_t right = kSelectorOff;
};
EfisState gEfis;
bool gConnected = false;
std::optional<int32_t> gPanelLitSeen, gPanelFloodedSeen;

// --- Pictures --------------------------------------------------------------------------------------

constexpr int kKnobSize = 44;
constexpr int kModeKnobX = 17, kModeKnobY = 74, kRangeKnobX = 91, kRangeKnobY = 80;

constexpr ControlLegend kLegends[] = {
    {3, 0, 27, 35, L"ARPT"},  {34, 0, 27, 35, L"WPT"},    {65, 0, 27, 35, L"VOR.D"},
    {95, 0, 27, 35, L"NDB"},  {4, 37, 27, 35, L"ADF 1"},  {127, 37, 27, 35, L"VOR 2"},
    {2, 69, 78, 57, L"MODE"}, {80, 69, 78, 57, L"RANGE"}, {0, 0, kWidth, kHeight, L"EFIS"},
};
constexpr ControlLegendTable kLegendTable{kLegends};
constexpr const wchar_t* kModeLabels[kModeCount] = {L"LS", L"VOR", L"NAV", L"ARC", L"PLAN"};
constexpr const wchar_t* kRangeLabels[kRangeCount] = {L"10", L"20", L"40", L"80", L"160", L"320"};

void PaintLegends(panelart::PanelPainter& p, bool lit) {
    using namespace panelart;
    const Color ink = LegendColour(lit);
    for (int i = 0; i < 6; ++i) {
        const ControlLegend& c = kLegends[i];
        // Under the key's lamp bar (layer keys) or beside its selector's lamp.
        const float top = i < 4 ? 9.0f : 4.0f;
        p.Text(c.legend, RectF{c.x + 1.0f, c.y + top, c.width - 2.0f, 12}, 6.5f, ink);
    }
    p.Text(L"OFF", RectF{4, 50, 27, 9}, 5.5f, ink);
    p.Text(L"OFF", RectF{127, 50, 27, 9}, 5.5f, ink);
    const float half = kKnobSize / 2.0f;
    SelectorScale(p, kModeKnobX + half, kModeKnobY + half, 15, kModeLabels, ink, 6.0f);
    SelectorScale(p, kRangeKnobX + half, kRangeKnobY + half, 15, kRangeLabels, ink, 6.0f);
    p.Text(L"MODE", RectF{float(kModeKnobX), 120, kKnobSize, 9}, 6.5f, ink);
    p.Text(L"RANGE NM", RectF{kRangeKnobX - 6.0f, 120, kKnobSize + 12.0f, 9}, 6.5f, ink);
    p.Text(L"EFIS", RectF{128, 0, 38, 12}, 8.0f, ink);
}

struct Images {
    ImageStrip background = panelart::PaintImage(kWidth, kHeight, [](panelart::PanelPainter& p) {
        using namespace panelart;
        Plate(p, kWidth, kHeight);
        for (int i = 0; i < 6; ++i) {
            const ControlLegend& c = kLegends[i];
            p.Box(RectF{float(c.x), float(c.y), float(c.width), float(c.height)}, kCap, kPanelEdge, 3.0f);
        }
        PaintLegends(p, false);
    });
    ImageStrip backlight = panelart::PaintStrip(kWidth, kHeight, 2, [](panelart::PanelPainter& p, int lit) {
        if (lit) PaintLegends(p, true);
    });
    // Positions from the left, then the same lit; the mode knob leaves the sixth of each set unused.
    ImageStrip modeKnob = KnobStrip(kModeCount);
    ImageStrip rangeKnob = KnobStrip(kRangeCount);

    static ImageStrip KnobStrip(int positions) {
        return panelart::PaintStrip(
            kKnobSize, kKnobSize, 2 * kKnobImages, [positions](panelart::PanelPainter& p, int i) {
                const int position = std::min(i % kKnobImages, positions - 1);
                panelart::Knob(p, kKnobSize / 2.0f, kKnobSize / 2.0f, 14,
                               panelart::SelectorAngle(position, positions), i >= kKnobImages);
            });
    }
};
const Images gImages;

// --- Helpers ---------------------------------------------------------------------------------------

void RequestMapRefresh() {
    if (gMapDataLoader) gMapDataLoader->RequestRefresh();
}

// The four layers of which at most one is shown, by their button.
int32_t SharedCockpitBlock::*const kExclusiveLayers[] = {
    &SharedCockpitBlock::WaypointLayer, &SharedCockpitBlock::VorLayer, &SharedCockpitBlock::NdbLayer,
    &SharedCockpitBlock::AirportLayer};

void PressLayerButton(int32_t SharedCockpitBlock::*layer) {
    PlayButtonClick();
    SharedCockpitBlock& block = gSharedCockpitBlock;
    if (block.*layer) {
        block.*layer = 0;
        return;
    }
    for (auto other : kExclusiveLayers)
        block.*other = 0;
    block.*layer = 1;
    RequestMapRefresh();
}

// The lamps have their own supply test: a generator or external power.
template <int32_t SharedCockpitBlock::*Flag> double LayerLamp(ElementHeader* element) {
    return LampIconState(element, SimData::HasEngineOrExternalPower() && gSharedCockpitBlock.*Flag != 0);
}

double BacklightState(ElementHeader* element) {
    const int lit = InstrumentLightTest();
    SetBright(element, lit != 0);
    return lit;
}
double ModeKnobState(ElementHeader*) {
    return gEfis.mode + kKnobImages * InstrumentLightTest();
}
double RangeKnobState(ElementHeader*) {
    return gEfis.range + kKnobImages * InstrumentLightTest();
}

void InstallVariableSetters() {
    struct Row {
        const char* name;
        NamedVariableSetter setter;
    };
    constexpr Row kRows[] = {{"QL_EfisMode", OnEfisModeVariable},
                             {"QL_EfisRange", OnEfisRangeVariable},
                             {"QL_EfisLeftNav", OnEfisLeftNavVariable},
                             {"QL_EfisRightNav", OnEfisRightNavVariable}};
    for (const Row& row : kRows)
        SetNamedVariableSetter(row.name, row.setter);
}

// --- Elements and mouse areas ---------------------------------------------------------------------

const GaugeImage* const* Lamps() {
    return PanelLampImages();
}

ElementHeader gBacklight = IconElement(0, 0, gImages.backlight, BacklightState);
ElementHeader gModeKnob = IconElement(kModeKnobX, kModeKnobY, gImages.modeKnob, ModeKnobState);
ElementHeader gRangeKnob = IconElement(kRangeKnobX, kRangeKnobY, gImages.rangeKnob, RangeKnobState);
ElementHeader gAdfLamp =
    MakeIconElement(11, 60, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::AdfNeedleShown>);
ElementHeader gVor2Lamp =
    MakeIconElement(133, 59, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::Vor2NeedleShown>);
ElementHeader gAirportLamp =
    MakeIconElement(10, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::AirportLayer>);
ElementHeader gWaypointLamp =
    MakeIconElement(41, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::WaypointLayer>);
ElementHeader gVorLamp =
    MakeIconElement(72, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::VorLayer>);
ElementHeader gNdbLamp =
    MakeIconElement(102, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::NdbLayer>);

ElementHeader* const gChildren[] = {&gBacklight,   &gModeKnob,     &gRangeKnob, &gAdfLamp, &gVor2Lamp,
                                    &gAirportLamp, &gWaypointLamp, &gVorLamp,   &gNdbLamp, nullptr};

ElementHeader gBackground = StaticElement(gImages.background, gChildren);

MouseAreaList gAreas = [] {
    MouseAreaList list;
    list.Area(2, 69, 39, 57, nullptr).Handler(CURSOR_DOWN_ARROW, kLeftClick, EfisNdModeDown);
    list.Area(41, 69, 39, 57, nullptr).Handler(CURSOR_UP_ARROW, kLeftClick, EfisNdModeUp);
    list.Area(80, 69, 39, 57, nullptr).Handler(CURSOR_DOWN_ARROW, kLeftClick, EfisNdRangeDown);
    list.Area(119, 69, 39, 57, nullptr).Handler(CURSOR_UP_ARROW, kLeftClick, EfisNdRangeUp);
    list.Area(3, 0, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisAirportButton);
    list.Area(34, 0, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisWaypointButton);
    list.Area(65, 0, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisVorDmeButton);
    list.Area(95, 0, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisNdbButton);
    list.Area(4, 37, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisLeftNavSelector);
    list.Area(127, 37, 27, 35, nullptr).Handler(CURSOR_HAND, kLeftClick, EfisRightNavSelector);
    // The panel's own tooltip, for the points no control takes.
    list.Area(0, 0, kWidth, kHeight, "EFIS CP");
    return list;
}();

} // namespace

int GetNdMode() {
    return gEfis.mode;
}
int GetNdRangeIndex() {
    return gEfis.range;
}
int GetNavSelector1() {
    return gEfis.left;
}
int GetNavSelector2() {
    return gEfis.right;
}

void SetNdRangeNm() {
    if (gEfis.range >= 0 && gEfis.range < kRangeCount) gSharedCockpitBlock.NdRangeNm = kRangeNm[gEfis.range];
}

void UpdateNavSelectorFlags() {
    SharedCockpitBlock& block = gSharedCockpitBlock;
    block.Vor1NeedleShown = gEfis.left == kSelectorVor;
    block.Vor2NeedleShown = gEfis.right == kSelectorVor;
    block.AdfNeedleShown = gEfis.left == kSelectorAdf || gEfis.right == kSelectorAdf;
}

void PushEfisVariables() {
    SetNamedVariable("QL_EfisMode", gEfis.mode);
    SetNamedVariable("QL_EfisRange", gEfis.range);
    SetNamedVariable("QL_EfisLeftNav", gEfis.left);
    SetNamedVariable("QL_EfisRightNav", gEfis.right);
}

int32_t EfisNdModeDown(PixPoint*, uint32_t) {
    if (gEfis.mode <= 0) return 1;
    --gEfis.mode;
    PlayRotaryClick();
    PushEfisVariables();
    return 1;
}

int32_t EfisNdModeUp(PixPoint*, uint32_t) {
    if (gEfis.mode >= kModeCount - 1) return 1;
    ++gEfis.mode;
    PlayRotaryClick();
    PushEfisVariables();
    return 1;
}

int32_t EfisNdRangeDown(PixPoint*, uint32_t) {
    if (gEfis.range <= 0) return 1;
    --gEfis.range;
    SetNdRangeNm();
    PlayRotaryClick();
    PushEfisVariables();
    return 1;
}

int32_t EfisNdRangeUp(PixPoint*, uint32_t) {
    if (gEfis.range >= kRangeCount - 1) return 1;
    ++gEfis.range;
    SetNdRangeNm();
    PlayRotaryClick();
    // A wider range needs the map items further out.
    RequestMapRefresh();
    PushEfisVariables();
    return 1;
}

int32_t EfisAirportButton(PixPoint*, uint32_t) {
    PressLayerButton(&SharedCockpitBlock::AirportLayer);
    return 1;
}
int32_t EfisWaypointButton(PixPoint*, uint32_t) {
    PressLayerButton(&SharedCockpitBlock::WaypointLayer);
    return 1;
}
int32_t EfisVorDmeButton(PixPoint*, uint32_t) {
    PressLayerButton(&SharedCockpitBlock::VorLayer);
    return 1;
}
int32_t EfisNdbButton(PixPoint*, uint32_t) {
    PressLayerButton(&SharedCockpitBlock::NdbLayer);
    return 1;
}

int32_t EfisConstraintButton(PixPoint*, uint32_t) {
    PlayButtonClick();
    SharedCockpitBlock& block = gSharedCockpitBlock;
    if (block.ConstraintLayer) {
        block.ConstraintLayer = 0;
        return 1;
    }
    for (auto other : kExclusiveLayers)
        block.*other = 0;
    block.ConstraintLayer = 1;
    return 1;
}

int32_t EfisLeftNavSelector(PixPoint*, uint32_t) {
    PlayButtonClick();
    gEfis.left = gEfis.left == kSelectorOff ? kSelectorAdf : kSelectorOff;
    UpdateNavSelectorFlags();
    PushEfisVariables();
    return 1;
}

int32_t EfisRightNavSelector(PixPoint*, uint32_t) {
    PlayButtonClick();
    gEfis.right = gEfis.right == kSelectorOff ? kSelectorVor : kSelectorOff;
    UpdateNavSelectorFlags();
    PushEfisVariables();
    return 1;
}

void OnEfisModeVariable(int32_t value) {
    if (value == gEfis.mode || value < 0 || value >= kModeCount) return;
    gEfis.mode = value;
    PlayRotaryClick();
}

void OnEfisRangeVariable(int32_t value) {
    if (value == gEfis.range || value < 0 || value >= kRangeCount) return;
    gEfis.range = value;
    PlayRotaryClick();
    SetNdRangeNm();
}

// A selector turned in the 3-D cockpit shows or hides the navigation display's needles as a click does.
void OnEfisLeftNavVariable(int32_t value) {
    if (value == gEfis.left || value < kSelectorAdf || value > kSelectorVor) return;
    gEfis.left = value;
    UpdateNavSelectorFlags();
    PlaySwitchClick();
}

void OnEfisRightNavVariable(int32_t value) {
    if (value == gEfis.right || value < kSelectorAdf || value > kSelectorVor) return;
    gEfis.right = value;
    UpdateNavSelectorFlags();
    PlaySwitchClick();
}

void ConnectEfisControlPanel() {
    InstallVariableSetters();
    SetNdRangeNm();
    UpdateNavSelectorFlags();
    PushEfisVariables();
}

void EfisGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (service == SERVICE_CONNECT && !gConnected) {
        gConnected = true;
        ConnectEfisControlPanel();
    }
    if (service != SERVICE_PRE_DRAW || !gauge || !gauge->elements) return;
    const SharedCockpitBlock& block = gSharedCockpitBlock;
    if (gPanelLitSeen != block.PanelLit || gPanelFloodedSeen != block.PanelFlooded)
        gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
    gPanelLitSeen = block.PanelLit;
    gPanelFloodedSeen = block.PanelFlooded;
}

void ResetEfisControlPanelForTesting() {
    gEfis = EfisState{};
    gConnected = false;
    gPanelLitSeen.reset();
    gPanelFloodedSeen.reset();
}

GaugeHeader gEfisControlPanelGauge = MakeGaugeHeader("EFIS Control Panel", &gBackground, kWidth,
                                                     gAreas.Rows(), EfisGaugeCallback, &kLegendTable);
