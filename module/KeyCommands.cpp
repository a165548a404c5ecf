/*
 * Holds the keyboard assignments of the cockpit commands and carries the commands out.
 * LoadKeyAssignments overlays the defaults with saved values, FindKeyCommand turns a key press
 * into a table row, and DispatchKeyCommand acts on that row's id. Dispatch also takes ids that
 * come from simulator events and have no row. Many commands work by calling the panels' own mouse
 * handlers, so a key does what a click would do. A row number and a command id are different
 * things and must not be exchanged.
 */
#include "module/KeyCommands.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "platform/gauge/Gauge.h"
#include "platform/input/KeyCodes.h"
#include "platform/profile/Profile.h"
#include "panels/EcamControlPanelGauge.h"
#include "panels/EfisControlPanel.h"
#include "panels/FcuGauge.h"
#include "panels/WarningsGauge.h"
#include "systems/AircraftSystems.h"

#include <array>
#include <cstdio>

namespace {

namespace key = plat::input::key;

constexpr int kRows = 59;
// Marks an entry absent from the ini file. Zero could not do this, because 0 is a legitimate
// stored key that means unassigned.
constexpr int kMissing = -9999;
// The highest id, not a count: ids run to 67 although there are 59 rows, since 15 to 23 are not in
// the table.
constexpr int32_t kLastCommand = 67;

// Modifier values are indexes into the flags given to FindKeyCommand, not bit masks.
constexpr int32_t kShiftCtrl = kModifierShiftCtrl;
constexpr int32_t kCtrl = kModifierCtrl;

// The row position is part of the saved format, because the ini entries are named by row:
// Command.15 is id 40, not 15. Inserting or reordering rows would attach users' saved keys to
// other commands. Rows with key 0 have no default assignment and are not matched until one is
// loaded.
constexpr std::array<KeyCommand, kRows> kDefaultCommands{{
    {0, "T.O CONFIG", kShiftCtrl, key::T},
    {1, "Panel Flood Light", kShiftCtrl, key::F},
    {2, "Reset Flight", kShiftCtrl, key::R},
    {3, "[MCDU] INIT Key", kCtrl, key::I},
    {4, "[MCDU] DIR Key", kCtrl, key::D},
    {5, "[MCDU] PERF Key", kCtrl, key::P},
    {6, "[MCDU] PROG Key", kCtrl, key::O},
    {7, "[MCDU] DATA Key", kCtrl, key::A},
    {8, "[MCDU] FPLN Key", kCtrl, key::N},
    {9, "[MCDU] RAD NAV Key", kCtrl, key::R},
    {10, "[MCDU] FUEL PRED Key", kCtrl, key::U},
    {11, "[MCDU] MENU Key", kCtrl, key::M},
    {12, "[MCDU] NEXT PAGE Key", kCtrl, key::PageDown},
    {13, "[MCDU] Up Arrow Key", kCtrl, key::Up},
    {14, "[MCDU] Down Arrow Key", kCtrl, key::Down},
    {40, "[FCU] Toggle Barometric Setting", kShiftCtrl, key::B},
    {25, "[FCU] Decrease Speed/Mach", kCtrl, key::Numpad1},
    {24, "[FCU] Increase Speed/Mach", kCtrl, key::Numpad2},
    {27, "[FCU] Decrease Speed/Mach Quickly", 0, 0},
    {26, "[FCU] Increase Speed/Mach Quickly", 0, 0},
    {29, "[FCU] Decrease Heading/Track", kCtrl, key::Numpad4},
    {28, "[FCU] Increase Heading/Track", kCtrl, key::Numpad5},
    {31, "[FCU] Decrease Heading/Track Quickly", 0, 0},
    {30, "[FCU] Increase Heading/Track Quickly", 0, 0},
    {33, "[FCU] Decrease Altitude", kCtrl, key::Numpad7},
    {32, "[FCU] Increase Altitude", kCtrl, key::Numpad8},
    {35, "[FCU] Decrease Altitude Quickly", 0, 0},
    {34, "[FCU] Increase Altitude Quickly", 0, 0},
    {37, "[FCU] Decrease V/S", kCtrl, key::Numpad3},
    {36, "[FCU] Increase V/S", kCtrl, key::Numpad6},
    {39, "[FCU] Decrease V/S Quickly", 0, 0},
    {38, "[FCU] Increase V/S Quickly", 0, 0},
    {41, "[FCU] Speed Selected (Pull speed knob)", kShiftCtrl, key::F1 + 4},
    {42, "[FCU] Speed Managed (Push speed knob)", kShiftCtrl, key::F1 + 5},
    {43, "[FCU] Heading Selected (Pull heading knob)", kShiftCtrl, key::F1 + 6},
    {44, "[FCU] Heading Managed (Push heading knob)", kShiftCtrl, key::F1 + 7},
    {45, "[FCU] Open Climb/Descent (Pull altitude knob)", kShiftCtrl, key::F1 + 8},
    {46, "[FCU] Managed Climb/Descent (Push altitude knob)", kShiftCtrl, key::F10},
    {47, "[FCU] V/S Mode (Pull V/S knob)", kShiftCtrl, key::F11},
    {48, "[FCU] Level Off (Push V/S knob)", kShiftCtrl, key::F12},
    {49, "[EFIS] Show/Hide Airports on ND", 0, 0},
    {50, "[EFIS] Show/Hide NDB on ND", 0, 0},
    {51, "[EFIS] Show/Hide VOR/DME on ND", 0, 0},
    {52, "[EFIS] Show/Hide Waypoints on ND", 0, 0},
    {53, "[EFIS] Show/Hide Constraints on ND", 0, 0},
    {54, "[ECAM] Engine Page (ENG)", 0, 0},
    {55, "[ECAM] Bleed Page (BLEED)", 0, 0},
    {56, "[ECAM] Pressure Page (PRESS)", 0, 0},
    {57, "[ECAM] AC Electricity Page (EL/AC)", 0, 0},
    {58, "[ECAM] DC Electricity Page (EL/DC)", 0, 0},
    {59, "[ECAM] Hydraulic Page (HYD)", 0, 0},
    {60, "[ECAM] Auxiliary Power Unit Page (APU)", 0, 0},
    {61, "[ECAM] Air Conditioning Page (COND)", 0, 0},
    {62, "[ECAM] Door Page (DOOR)", 0, 0},
    {63, "[ECAM] Wheel Page (WHEEL)", 0, 0},
    {64, "[ECAM] Flight Controls Page (F/CTL)", 0, 0},
    {65, "[ECAM] Fuel Page (FUEL)", 0, 0},
    {66, "[ECAM] System Page (STS)", 0, 0},
    {67, "[ECAM] Circuit Breaker Page (CB)", 0, 0},
}};

// The working copy that loading changes and lookups search. Pointers handed out by GetKeyCommand
// and FindKeyCommand point into it, so a later load or reset changes what they show.
std::array<KeyCommand, kRows> gCommands = kDefaultCommands;

// System-display pages of the ECAM page commands 54 to 67.
constexpr int kEcamPages[] = {1, 2, 3, 14, 15, 5, 7, 8, 9, 10, 11, 6, 13, 16};

// The order is shared with kKnobs and with the command ids, which are divided down to one of these
// values. A change here must be made in both places.
enum class FcuKnob { Speed, Heading, Altitude, VerticalSpeed };

// ---- The command targets, one each; every object is tested for null ----------------------------

void ToggleFloodLight() {
    if (AircraftSystems* systems = gAircraftSystems) systems->ToggleFloodLight();
}

void ResetFlightFromKeyboard() {
    if (Fmgc* fmgc = gFmgc) fmgc->ResetForNewFlight(1);
}

void PressMcduKey(void (McduDisplay::*key)(int)) {
    // Calls whichever key method was passed in, always with the argument 0.
    if (McduDisplay* mcdu = gMcduDisplay) (mcdu->*key)(0);
}

void TakeoffConfigTest() {
    if (AircraftSystems* systems = gAircraftSystems) systems->SetTakeoffConfigTest(1);
}
void EfisNdModeStep(int step) {
    // The null stands for the mouse position, which a key press does not have. Handlers called
    // from this file must therefore not rely on the point. A step of 0 would count as down; the
    // callers pass 1 or -1.
    if (step > 0) EfisNdModeUp(nullptr, MOUSE_LEFT_PRESS);
    else EfisNdModeDown(nullptr, MOUSE_LEFT_PRESS);
}
void EfisNdRangeStep(int step) {
    if (step > 0) EfisNdRangeUp(nullptr, MOUSE_LEFT_PRESS);
    else EfisNdRangeDown(nullptr, MOUSE_LEFT_PRESS);
}
// ARPT, NDB, VOR.D, WPT, CSTR.
void EfisMapButton(int button) {
    using Handler = int32_t (*)(PixPoint*, uint32_t);
    // Indexed by id minus 49, so the order must follow commands 49 to 53.
    static constexpr Handler kButtons[] = {EfisAirportButton, EfisNdbButton, EfisVorDmeButton, EfisWaypointButton,
                                           EfisConstraintButton};
    if (button >= 0 && button < int(std::size(kButtons))) kButtons[button](nullptr, MOUSE_LEFT_PRESS);
}
void AcknowledgeMasterWarningFromKeyboard() {
    AcknowledgeMasterWarning(nullptr, MOUSE_LEFT_PRESS);
}
void AcknowledgeMasterCautionFromKeyboard() {
    AcknowledgeMasterCaution(nullptr, MOUSE_LEFT_PRESS);
}

struct KnobHandlers {
    int32_t (*up)(PixPoint*, uint32_t);
    int32_t (*down)(PixPoint*, uint32_t);
    int32_t (*mouse)(PixPoint*, uint32_t);
};
// One row per FcuKnob value, in the same order.
constexpr KnobHandlers kKnobs[] = {
    {FcuSpdKnobUp, FcuSpdKnobDown, FcuSpdKnobMouse},
    {FcuHdgKnobUp, FcuHdgKnobDown, FcuHdgKnobMouse},
    {IncreaseFcuAltitude, DecreaseFcuAltitude, HandleFcuAltitudeKnob},
    {FcuVsKnobUp, FcuVsKnobDown, FcuVsKnobMouse},
};
void FcuKnobTurn(FcuKnob knob, bool up, uint32_t flags) {
    const KnobHandlers& handlers = kKnobs[static_cast<int>(knob)];
    (up ? handlers.up : handlers.down)(nullptr, flags);
}
void FcuKnobPress(FcuKnob knob, uint32_t press, uint32_t release) {
    const KnobHandlers& handlers = kKnobs[static_cast<int>(knob)];
    // The handler gets a press followed by its release, as from a real click; the order matters
    // because the two flags are separate calls.
    handlers.mouse(nullptr, press);
    handlers.mouse(nullptr, release);
}
void PressEcamPage(int page) {
    PressEcamPageButton(page);
}

void PlaySwitchClick() {
    if (CockpitSoundPlayer* sounds = gCockpitSoundPlayer) sounds->PlaySwitch();
}

enum class Brightness { Up, Down, Reset };

// A template lets displays of different classes share this code, as long as they offer the three
// brightness methods.
template <typename Display> void StepBrightness(Display* display, Brightness step) {
    if (!display) return;
    if (step == Brightness::Up)
        display->BrightnessUp();
    else if (step == Brightness::Down)
        display->BrightnessDown();
    else
        display->ResetBrightness();
}

// The PFD, the ND, the engine/warning display and the system display, in that order; a display that
// is not on the panel is skipped.
void StepDisplayBrightness(Brightness step) {
    StepBrightness(GetPrimaryFlightDisplay(), step);
    StepBrightness(gNavigationDisplayGauge.Instance(), step);
    StepBrightness(GetEngineWarningDisplay(), step);
    StepBrightness(GetSystemDisplay(), step);
}

void ToggleBaroFormat() {
    PlaySwitchClick();
    // Swaps 0 and 1. This relies on the format holding only those values: 2 would become -1.
    gSharedCockpitBlock.BaroFormat = 1 - gSharedCockpitBlock.BaroFormat;
}

// Turns 24 to 39 come in fours per knob: up, down, quickly up, quickly down.
void TurnKnobCommand(int32_t id) {
    // For id 31, n is 7: 7 / 4 gives knob 1, the heading; 7 is odd, so down; 7 % 4 is 3, so quick.
    // A quick turn is sent as a right click, a normal one as a left click.
    const int n = id - 24;
    const auto knob = static_cast<FcuKnob>(n / 4);
    const bool up = n % 2 == 0;
    const bool quick = n % 4 >= 2;
    FcuKnobTurn(knob, up, quick ? MOUSE_RIGHT_PRESS : MOUSE_LEFT_PRESS);
}

// Pulls and pushes 41 to 48 come in pairs per knob.
void PullPushKnobCommand(int32_t id) {
    // For id 47, n is 6: 6 / 2 gives knob 3, vertical speed, and the even number makes it a pull,
    // sent as a right click. Id 48 is the push of the same knob, sent as a left click.
    const int n = id - 41;
    const auto knob = static_cast<FcuKnob>(n / 2);
    if (n % 2 == 0)
        FcuKnobPress(knob, MOUSE_RIGHT_PRESS, MOUSE_RIGHT_RELEASE);
    else
        FcuKnobPress(knob, MOUSE_LEFT_PRESS, MOUSE_LEFT_RELEASE);
}

} // namespace

int GetKeyCommandCount() {
    return kRows;
}

const KeyCommand* GetKeyCommand(int row) {
    // Takes a row from 0 to 58, not a command id, and answers null outside that range.
    return row >= 0 && row < kRows ? &gCommands[static_cast<size_t>(row)] : nullptr;
}

void LoadKeyAssignments(const std::string& iniPath) {
    // Overlays the current table and not the defaults, so rows missing from this file keep what an
    // earlier load gave them unless ResetKeyAssignments runs first.
    for (int row = 0; row < kRows; ++row) {
        char name[32];
        // Row numbers are padded to two digits, so row 7 reads Command.07-Modifier.
        std::snprintf(name, sizeof name, "Command.%02d-Modifier", row);
        const int modifier = plat::ini::GetInt(iniPath, "Keys", name, kMissing);
        std::snprintf(name, sizeof name, "Command.%02d-Key", row);
        const int keyCode = plat::ini::GetInt(iniPath, "Keys", name, kMissing);
        // Both halves must be present. With only one of them the row keeps its old pair, so a new
        // key is not combined with an old modifier.
        if (modifier == kMissing || keyCode == kMissing) continue;
        gCommands[static_cast<size_t>(row)].modifier = modifier;
        gCommands[static_cast<size_t>(row)].key = keyCode;
    }
}

void ResetKeyAssignments() {
    gCommands = kDefaultCommands;
}

const KeyCommand* FindKeyCommand(const bool (&modifierFlags)[kModifierCount], int32_t keyCode) {
    // Unassigned rows hold key 0, so without this test a key code of 0 could match one of them.
    if (keyCode == 0) return nullptr;
    for (const KeyCommand& command : gCommands) {
        if (command.key != keyCode) continue;
        // Loaded modifiers are stored unchecked, so the range is tested here, before the value is
        // used as an index.
        if (command.modifier < 0 || command.modifier >= kModifierCount) continue;
        // The first matching row wins. If the flags for Ctrl and for Shift+Ctrl were both set with
        // R, row 2 would be found before row 9.
        if (modifierFlags[command.modifier]) return &command;
    }
    return nullptr;
}

void DispatchKeyCommand(int32_t id, int32_t) {
    // Indexed by id minus 3, so the order must follow commands 3 to 14: id 11 gives index 8, the
    // MENU key.
    static constexpr void (McduDisplay::*kMcduKeys[])(int) = {
        &McduDisplay::OnInitKey,     &McduDisplay::OnDirKey,      &McduDisplay::OnPerfKey,
        &McduDisplay::OnProgKey,     &McduDisplay::OnDataKey,     &McduDisplay::OnFplnKey,
        &McduDisplay::OnRadNavKey,   &McduDisplay::OnFuelPredKey, &McduDisplay::OnMenuKey,
        &McduDisplay::OnNextPageKey, &McduDisplay::OnUpArrowKey,  &McduDisplay::OnDownArrowKey,
    };
    // Ids outside 0 to 67 are ignored here, which also keeps the table index in the last branch
    // within its 14 entries.
    if (id < 0 || id > kLastCommand) return;
    // The order of the tests matters: each upper bound relies on the lower ids having been taken
    // already. Id 57 falls through to the last branch, where 57 - 54 = 3 selects page 14.
    if (id == 0)
        TakeoffConfigTest();
    else if (id == 1)
        ToggleFloodLight();
    else if (id == 2)
        ResetFlightFromKeyboard();
    else if (id <= 14)
        PressMcduKey(kMcduKeys[id - 3]);
    else if (id <= 16)
        EfisNdModeStep(id == 15 ? 1 : -1);
    else if (id <= 18)
        EfisNdRangeStep(id == 17 ? 1 : -1);
    else if (id == 19)
        AcknowledgeMasterWarningFromKeyboard();
    else if (id == 20)
        AcknowledgeMasterCautionFromKeyboard();
    else if (id == 21)
        StepDisplayBrightness(Brightness::Up);
    else if (id == 22)
        StepDisplayBrightness(Brightness::Down);
    else if (id == 23)
        StepDisplayBrightness(Brightness::Reset);
    else if (id <= 39)
        TurnKnobCommand(id);
    else if (id == 40)
        ToggleBaroFormat();
    else if (id <= 48)
        PullPushKnobCommand(id);
    else if (id <= 53)
        EfisMapButton(id - 49);
    else
        PressEcamPage(kEcamPages[id - 54]);
}
