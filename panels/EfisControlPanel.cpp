#include "panels/EfisControlPanel.h"

#include "core/GaugeBitmap.h"
#include "core/GlobalObjects.h"
#include "core/ModuleGaugeCallback.h"
#include "core/NamedVariables.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "fmgc/MapDataLoader.h"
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

constexpr uint32_t kPanel = 0xFF3A3F45u;
constexpr uint32_t kEdge = 0xFF15171Au;
constexpr uint32_t kKnob = 0xFF22252Au;
constexpr uint32_t kPointerDay = 0xFFE8E8E8u;
constexpr uint32_t kPointerLit = 0xFFF2E2A0u;
constexpr int kKnobSize = 44;

GaugeBitmap MakeBackground() {
    GaugeBitmap bitmap(kWidth, kHeight, kPanel);
    bitmap.Frame(0, 0, kWidth, kHeight, 2, kEdge);
    for (int x : {3, 34, 65, 95}) bitmap.Frame(x, 0, 27, 35, 1, kEdge);
    for (int x : {4, 127}) bitmap.Frame(x, 37, 27, 35, 1, kEdge);
    bitmap.DrawText(6, 22, "ARPT", 1, kPointerDay);
    bitmap.DrawText(38, 22, "WPT", 1, kPointerDay);
    bitmap.DrawText(69, 22, "VOR", 1, kPointerDay);
    bitmap.DrawText(99, 22, "NDB", 1, kPointerDay);
    bitmap.DrawText(8, 44, "ADF", 1, kPointerDay);
    bitmap.DrawText(131, 44, "VOR", 1, kPointerDay);
    return bitmap;
}

GaugeBitmap MakeBacklight(bool lit) {
    GaugeBitmap bitmap(kWidth, kHeight, 0x00000000u);
    if (lit)
        for (const auto& [x, text] : {std::pair{6, "ARPT"}, {38, "WPT"}, {69, "VOR"}, {99, "NDB"}})
            bitmap.DrawText(x, 22, text, 1, kPointerLit);
    return bitmap;
}

// A knob with its pointer mark at one of six positions, left to right along its top.
GaugeBitmap MakeKnob(int position, bool lit) {
    GaugeBitmap bitmap(kKnobSize, kKnobSize, 0x00000000u);
    bitmap.FillRect(4, 8, kKnobSize - 8, kKnobSize - 12, kKnob);
    bitmap.FillRect(4 + position * 6, 2, 4, 12, lit ? kPointerLit : kPointerDay);
    return bitmap;
}

struct Images {
    GaugeBitmap background = MakeBackground();
    GaugeBitmap backlightOff = MakeBacklight(false);
    GaugeBitmap backlightOn = MakeBacklight(true);
    std::optional<GaugeBitmap> knobs[2 * kKnobImages];
    const GaugeImage* backgroundImages[1] = {background.Image()};
    const GaugeImage* backlightImages[2] = {backlightOff.Image(), backlightOn.Image()};
    const GaugeImage* knobImages[2 * kKnobImages] = {};
    Images() {
        for (int i = 0; i < 2 * kKnobImages; ++i) {
            knobs[i].emplace(MakeKnob(i % kKnobImages, i >= kKnobImages));
            knobImages[i] = knobs[i]->Image();
        }
    }
};
const Images gImages;

// --- Helpers ---------------------------------------------------------------------------------------

void RequestMapRefresh() {
    if (gMapDataLoader) gMapDataLoader->RequestRefresh();
}

// The four layers of which at most one is shown, by their button.
int32_t SharedCockpitBlock::* const kExclusiveLayers[] = {&SharedCockpitBlock::WaypointLayer,
                                                          &SharedCockpitBlock::VorLayer,
                                                          &SharedCockpitBlock::NdbLayer,
                                                          &SharedCockpitBlock::AirportLayer};

void PressLayerButton(int32_t SharedCockpitBlock::*layer) {
    PlayButtonClick();
    SharedCockpitBlock& block = gSharedCockpitBlock;
    if (block.*layer) {
        block.*layer = 0;
        return;
    }
    for (auto other : kExclusiveLayers) block.*other = 0;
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

ElementHeader gBacklight = MakeIconElement(0, 0, gImages.backlightImages, 2, BacklightState);
ElementHeader gModeKnob = MakeIconElement(17, 74, gImages.knobImages, 2 * kKnobImages, ModeKnobState);
ElementHeader gRangeKnob = MakeIconElement(91, 80, gImages.knobImages, 2 * kKnobImages, RangeKnobState);
ElementHeader gAdfLamp =
    MakeIconElement(11, 60, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::AdfNeedleShown>);
ElementHeader gVor2Lamp =
    MakeIconElement(133, 59, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::Vor2NeedleShown>);
ElementHeader gAirportLamp =
    MakeIconElement(10, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::AirportLayer>);
ElementHeader gWaypointLamp =
    MakeIconElement(41, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::WaypointLayer>);
ElementHeader gVorLamp = MakeIconElement(72, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::VorLayer>);
ElementHeader gNdbLamp = MakeIconElement(102, 3, Lamps(), kLampImageCount, LayerLamp<&SharedCockpitBlock::NdbLayer>);

ElementHeader* const gChildren[] = {&gBacklight, &gModeKnob,    &gRangeKnob, &gAdfLamp, &gVor2Lamp,
                                    &gAirportLamp, &gWaypointLamp, &gVorLamp, &gNdbLamp, nullptr};

ElementHeader gBackground = [] {
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = gImages.backgroundImages;
    element.image_count = 1;
    element.children = gChildren;
    return element;
}();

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
    for (auto other : kExclusiveLayers) block.*other = 0;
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

GaugeHeader gEfisControlPanelGauge = [] {
    GaugeHeader header;
    header.name = "EFIS Control Panel";
    header.elements = &gBackground;
    header.size_mm = kWidth;
    header.mouse_rows = gAreas.Rows();
    header.callback = EfisGaugeCallback;
    return header;
}();
