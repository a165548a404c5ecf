/*
 * Defines the overhead panel as one table of controls and derives its pictures, mouse areas,
 * callbacks and legends from that table. A click reaches a small handler that changes the aircraft
 * systems, fuel, GPWS, APU or FMGC object, or goes to the host as a key event. On drawing, the
 * icon callback asks the row's state function for an image number, so the pictures follow the
 * systems and not the clicks. Two text windows show battery voltage and ADIRS data. The gauge
 * callback restores saved settings on the first connect and takes the nose light position at the
 * first draw.
 */
#include "panels/OverheadGauge.h"

#include "core/AmbientSounds.h"
#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/NamedVariables.h"
#include "core/NumberBounds.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "panels/OverheadHideButton.h"
#include "panels/OverheadPicture.h"
#include "panels/PanelLighting.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HydraulicSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Size of the painted plate. The coordinates in the control table and of the two text windows are
// measured on this same area.
constexpr int kWidth = 872;
constexpr int kHeight = 864;
constexpr uint32_t kEventNoseLight = 0x102C0;

// --- State of the gauge --------------------------------------------------------------------------
int32_t gNoseSelector = 0;
// Latches for work done once per session: gConnected for restoring the saved cockpit state, gDrawn
// for taking the nose selector from the simulator. Only ResetOverheadGaugeForTesting clears them.
bool gConnected = false;
bool gDrawn = false;
// Mouse flags of the latest click or move. OnControl stores them here because an action receives a
// step and nothing else, while the hide button needs the flags themselves.
uint32_t gClickFlags = 0;
HideButton gHideButton{WINDOW_OVERHEAD};
// These records are not const because ReadToken refreshes them in place before it reads the value.
TokenRecord gLightToken368{368};
TokenRecord gLightToken621{621};

// --- Small rules ---------------------------------------------------------------------------------
AircraftSystems* Sys() {
    return gAircraftSystems;
}
bool Power() {
    return IsPowerAvailable();
}
// A lamp needs both its condition and cockpit power, so with power off the result is 0 whatever
// the switch says.
int32_t LitWhen(bool on) {
    return Power() && on ? 1 : 0;
}
// Folds any nonzero value to 1, so a raw simulator variable can serve as an image number or be
// added to another state.
int32_t Flag(int32_t value) {
    return value != 0 ? 1 : 0;
}
// The three sound helpers tolerate a missing player, so controls keep working in silence until it
// exists.
void Button() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
}
void Switch() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySwitch();
}
void Rotary() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayRotary();
}
// The refresh has to come first, or the value would be that of the previous read. The record says
// which union member is valid: integers are taken as they are, the rest are read as a double and
// truncated.
int32_t ReadToken(TokenRecord& record) {
    Host::RefreshToken(record);
    return record.type == TOKEN_INT ? record.value.i : TruncToInt32(record.value.d);
}

// One step of a selector within 0..last; false at the limit, where nothing happens.
bool Step(int32_t& value, int32_t step, int32_t last) {
    // The caller's value is written only on success. With last 2, stepping 2 by +1 gives 3, which
    // is refused, and the value stays 2; there is no wrap-around to 0.
    const int32_t next = value + step;
    if (next < 0 || next > last) return false;
    value = next;
    return true;
}

// The click a selector makes, chosen as a template argument of StepSelector. None plays nothing.
enum class Sound { None, Switch, Rotary };
void Play(Sound sound) {
    if (sound == Sound::Switch) Switch();
    if (sound == Sound::Rotary) Rotary();
}

// A selector of the aircraft systems: a step plays its sound and, when asked, writes the variables.
template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t), int32_t Last,
          Sound S, bool Write>
void StepSelector(int32_t step) {
    // The stored value is clamped before stepping, so a setting out of range is first brought to
    // the nearest end. With Last 5, a stored 9 counts as 5: a step of -1 sets 4, a step of +1 does
    // nothing.
    if (!Sys()) return;
    int32_t value = std::clamp((Sys()->*Get)(), 0, Last);
    if (!Step(value, step, Last)) return;
    Play(S);
    (Sys()->*Set)(value);
    // Must follow the setter, because the named variables are read back from the systems. The
    // battery display selector passes false, as it is not among the variables written there.
    if (Write) WriteOverheadNamedVariables();
}

// State function for a selector's picture. It uses the same clamp as StepSelector, so the image
// number stays within 0..Last, and it rests at 0 while the systems do not exist.
template <int32_t (AircraftSystems::*Get)() const, int32_t Last> int32_t Position() {
    return Sys() ? std::clamp((Sys()->*Get)(), 0, Last) : 0;
}

// Any nonzero setting counts as on and goes to 0; 0 goes to 1. It makes no sound itself, so
// callers such as ButtonToggle click first.
template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t)> void Toggle() {
    if (Sys()) (Sys()->*Set)((Sys()->*Get)() ? 0 : 1);
}

// Same scheme as StepSelector, but the IR modes belong to the FMGC and are addressed by unit,
// counted from 0: the IR1 selector is unit 0. The named variables follow the setter so that they
// carry the new mode.
template <int Unit> void StepIrMode(int32_t step) {
    if (!gFmgc) return;
    int32_t mode = std::clamp(gFmgc->GetAdirsMode(Unit), 0, 2);
    if (!Step(mode, step, 2)) return;
    Rotary();
    gFmgc->SetAdirsMode(Unit, mode);
    WriteOverheadNamedVariables();
}
template <int Unit> int32_t IrModePosition() {
    return gFmgc ? std::clamp(gFmgc->GetAdirsMode(Unit), 0, 2) : 0;
}
// Lit while the unit's mode is 0, the OFF position, and there is power. Without an FMGC the lamp
// stays dark.
template <int Unit> int32_t IrLight() {
    return gFmgc && LitWhen(gFmgc->GetAdirsMode(Unit) == 0) ? 1 : 0;
}

// Unlike StepSelector, this writes the named variables even when the selector is already at its
// limit and nothing else happens.
void StepPackFlow(int32_t step) {
    if (!Sys()) return;
    int32_t value = std::clamp(Sys()->GetPackFlowSelector(), 0, 2);
    if (Step(value, step, 2)) {
        Rotary();
        Sys()->SetPackFlowSelector(value);
    }
    WriteOverheadNamedVariables();
}

// The lever has three positions but the simulator light is just on or off, so the lever position
// is kept here. The event toggles the light and is sent only when light and lever disagree:
// leaving 0 with the light off, or returning to 0 with it on. Going from 1 to 2 with the light
// already on sends nothing.
void StepNoseLight(int32_t step) {
    if (!Step(gNoseSelector, step, 2)) return;
    Switch();
    // Read at the moment of the click, because the light may have been switched elsewhere since
    // the lever last moved. Sending the event without this check could turn the light the wrong
    // way.
    const bool on = SimData::GetTokenVar369() != 0;
    if ((step > 0 && gNoseSelector > 0 && !on) || (step < 0 && gNoseSelector == 0 && on))
        Host::SendKeyEvent(kEventNoseLight, 0);
}

template <int I> void ToggleBattery(int32_t) {
    if (Sys()) Sys()->ToggleBatterySwitch(I);
}
// Lit when the switch is off or when the battery reports status 0, so a lit lamp does not prove
// that the switch itself is off.
template <int I> int32_t BatteryLight() {
    return Sys() && LitWhen(Sys()->GetBatterySwitch(I) == 0 || Sys()->GetBatteryStatus(I) == 0) ? 1 : 0;
}

// True only when the hydraulic system object exists and reports the ground unit; both the switch
// and its lamp depend on it.
bool GroundPowerAvailable() {
    return gHydraulicSystem && gHydraulicSystem->IsGpuAvailable() != 0;
}
template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t)>
void ExternalPower(int32_t) {
    Button();
    if (!Sys()) return;
    // Switching off is accepted in any case, switching on only while ground power is available.
    // The button clicks either way.
    if ((Sys()->*Get)())
        (Sys()->*Set)(0);
    else if (GroundPowerAvailable())
        (Sys()->*Set)(1);
}
// Image 1 means switched on and takes precedence; 2 means available but not selected. Power() is
// not consulted, so the lamp can show that ground power is at hand while the cockpit is still
// unpowered.
template <int32_t (AircraftSystems::*Get)() const> int32_t ExternalPowerLight() {
    if (Sys() && (Sys()->*Get)()) return 1;
    return GroundPowerAvailable() ? 2 : 0;
}

// The two conditions are added, so they can show together: 1 when variable 565 is zero, 2 when
// variable 624 is not above one, 3 for both, 0 for neither. Engines are counted from 0 here.
template <int Engine> int32_t GeneratorLight() {
    if (!Power()) return 0;
    return (1 - Flag(SimData::GetEngineVar565(Engine))) + (SimData::IsEngineVar624AboveOne(Engine) ? 0 : 2);
}

// Fuel pumps are numbered from 1 to 4, in contrast to the batteries, generators and computers in
// the table, which start at 0.
template <int N> void ToggleMainPump(int32_t) {
    Button();
    if (gFuelFeed) gFuelFeed->SetEngineMainPump(N, gFuelFeed->GetEngineMainPump(N) ? 0 : 1);
}
template <int N> int32_t MainPumpLight() {
    return gFuelFeed && LitWhen(gFuelFeed->GetEngineMainPump(N) == 0) ? 1 : 0;
}
template <int N> void ToggleStandbyPump(int32_t) {
    Button();
    if (gFuelFeed) gFuelFeed->SetStandbyPump(N, gFuelFeed->GetStandbyPump(N) ? 0 : 1);
}
template <int N> int32_t StandbyPumpLight() {
    return gFuelFeed && LitWhen(gFuelFeed->GetStandbyPump(N) == 0) ? 1 : 0;
}
// The centre pumps have a getter and setter of their own instead of an index, so these are passed
// as template arguments. A missing fuel system leaves just the click.
template <int32_t (FuelFeed::*Get)() const, void (FuelFeed::*Set)(int32_t)> void ToggleCentrePump(int32_t) {
    Button();
    if (gFuelFeed) (gFuelFeed->*Set)((gFuelFeed->*Get)() ? 0 : 1);
}
template <int32_t (FuelFeed::*Get)() const> int32_t CentrePumpLight() {
    return gFuelFeed && LitWhen((gFuelFeed->*Get)() == 0) ? 1 : 0;
}

// Hydraulic pumps move only with power; the button clicks in any case.
template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t)>
void HydraulicPump(int32_t) {
    Button();
    if (Power()) Toggle<Get, Set>();
}
// LitWhenOn chooses the side on which the lamp lights. The electric hydraulic pumps pass true and
// light ON when running is selected; engine pumps and hot air pass false and light OFF when
// switched off, staying dark in normal use.
template <int32_t (AircraftSystems::*Get)() const, bool LitWhenOn> int32_t SwitchLight() {
    return Sys() && LitWhen(((Sys()->*Get)() != 0) == LitWhenOn) ? 1 : 0;
}

template <int32_t (AircraftSystems::*Get)(int) const, void (AircraftSystems::*Set)(int, int32_t), int I,
          bool Sound>
void ToggleIndexed(int32_t) {
    // The flight control computers pass false for Sound, the packs and engine bleeds pass true.
    if (Sound) Button();
    if (Sys()) (Sys()->*Set)(I, (Sys()->*Get)(I) ? 0 : 1);
}
template <int32_t (AircraftSystems::*Get)(int) const, int I> int32_t IndexedOffLight() {
    return Sys() && LitWhen((Sys()->*Get)(I) == 0) ? 1 : 0;
}

template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t)>
void ButtonToggle(int32_t) {
    Button();
    Toggle<Get, Set>();
}

// The GPWS switches keep their state in the GPWS computer. A click without that object only makes
// the sound, and GpwsLight then stays dark.
template <int32_t (GpwsComputer::*Get)() const, void (GpwsComputer::*Set)(int32_t)> void GpwsToggle(int32_t) {
    Button();
    if (gGpwsComputer) (gGpwsComputer->*Set)((gGpwsComputer->*Get)() ? 0 : 1);
}
template <int32_t (GpwsComputer::*Get)() const> int32_t GpwsLight() {
    return gGpwsComputer && LitWhen((gGpwsComputer->*Get)() == 0) ? 1 : 0;
}

template <int Engine> int32_t EngineAntiIceLight() {
    return Power() ? Flag(SimData::GetEngineVar883(Engine)) : 0;
}

// --- The controls --------------------------------------------------------------------------------
using AS = AircraftSystems;
// Marks an image coordinate as not given, so the picture is placed at the corner of the click
// area. As -1 is taken for this, it cannot be used as a real position.
constexpr int32_t kAtArea = -1;

int32_t HideIcon() {
    return static_cast<int32_t>(gHideButton.IconState());
}

using panelart::kAvailLamp;
using panelart::kFaultLamp;
using panelart::kOffLamp;
using panelart::kOnLamp;
using panelart::Lamps;
using Art = OverheadArt;
using Group = OverheadGroup;
using Positions = std::span<const wchar_t* const>;

// Lamp pairs for the button pictures. The order matches the numbers the light functions return:
// with kOnAvail, 1 is the ON lamp and 2 the AVAIL lamp.
constexpr Lamps kOff{kOffLamp, {}};
constexpr Lamps kOn{kOnLamp, {}};
constexpr Lamps kOffFault{kOffLamp, kFaultLamp};
constexpr Lamps kOnAvail{kOnLamp, kAvailLamp};

// Position labels, indexed by the selector's value. A list needs one entry more than the last
// position its handler allows: kTemperature has seven for a selector that runs from 0 to 6.
constexpr const wchar_t* kOffOn[] = {L"OFF", L"ON"};
constexpr const wchar_t* kOffAutoOn[] = {L"OFF", L"AUTO", L"ON"};
constexpr const wchar_t* kIrModes[] = {L"OFF", L"NAV", L"ATT"};
// This order has to agree with the cases in OverheadAdirsText, where 0 is the display test and 5
// the alignment status.
constexpr const wchar_t* kAdirsDisplay[] = {L"TEST", L"TK/GS", L"PPOS", L"WIND", L"HDG", L"STS"};
constexpr const wchar_t* kAdirsSystem[] = {L"OFF", L"1", L"3", L"2"};
// Same order as in OverheadBatteryVoltageText: 0 and 1 are the main batteries, 2 is the APU
// battery.
constexpr const wchar_t* kBatteryDisplay[] = {L"BAT 1", L"BAT 2", L"APU"};
constexpr const wchar_t* kPackFlow[] = {L"LO", L"NORM", L"HI"};
constexpr const wchar_t* kCrossBleed[] = {L"SHUT", L"AUTO", L"OPEN"};
constexpr const wchar_t* kTemperature[] = {L"COLD", L"", L"", L"", L"", L"", L"HOT"};
constexpr const wchar_t* kNoseLights[] = {L"OFF", L"TAXI", L"T.O"};

// Builds a button row. Its first step of 0 keeps the area in one piece, and the action is called
// with a step of 0. A null action gives a picture and tooltip that take no clicks.
constexpr OverheadControl Btn(const char* tip, int x, int y, int w, int h, void (*act)(int32_t), Art art,
                              int32_t (*state)(), const wchar_t* legend, Lamps lamps, Group group) {
    return {tip, 0, x, y, w, h, 0, false, act, 0, art, kAtArea, kAtArea, state, legend, lamps, {}, group};
}
// Builds a selector row whose area is cut into two halves. firstStep must be nonzero, since that
// is what marks a row as split; the second half gets the opposite step.
constexpr OverheadControl Split(const char* tip, int x, int y, int w, int h, int32_t firstStep,
                                bool leftRight, void (*act)(int32_t), Art art, int32_t (*state)(),
                                const wchar_t* legend, Positions positions, Group group) {
    return {tip, 0,   x,       y,       w,     h,      firstStep, leftRight, act,
            0,   art, kAtArea, kAtArea, state, legend, {},        positions, group};
}
// Builds a light switch without an action of its own: the mouse row carries a key event for the
// host, and the lever follows the simulator variable when that changes. A help id stands in for
// the tooltip text. The image can be placed apart from the click area, as for the LAND switch.
constexpr OverheadControl HostSwitch(int32_t helpId, int x, int y, uint32_t event, int32_t (*state)(),
                                     const wchar_t* legend, int ix = kAtArea, int iy = kAtArea) {
    return {nullptr, helpId,      x,  y,  32,    52,     0,  false,  nullptr,
            event,   Art::Toggle, ix, iy, state, legend, {}, kOffOn, Group::ExteriorLights};
}
// Builds a row with a picture but no area. The zero width makes MakeMouseRows and the legend table
// pass over it.
constexpr OverheadControl Image(int x, int y, Art art, int32_t (*state)(), const wchar_t* legend, Lamps lamps,
                                Group group) {
    return {nullptr, 0,   x,       y,       0,     0,      0,     false, nullptr,
            0,       art, kAtArea, kAtArea, state, legend, lamps, {},    group};
}

constexpr int kUpFirst = 1;    // upper half steps up
constexpr int kDownFirst = -1; // upper (or left) half steps down

// clang-format off
const OverheadControl kControls[] = {
    // Electrical
    Btn("Battery 1 Switch", 343, 382, 28, 29, ToggleBattery<0>, Art::Button28, BatteryLight<0>, L"BAT 1", kOff, Group::Electrical),
    Btn("Battery 2 Switch", 375, 382, 28, 29, ToggleBattery<1>, Art::Button28, BatteryLight<1>, L"BAT 2", kOff, Group::Electrical),
    Btn("APU Battery Switch", 415, 382, 28, 29, [](int32_t) { if (Sys()) Sys()->ToggleApuBatterySwitch(); },
        Art::ApuBatteryButton, [] { return Sys() && LitWhen(Sys()->GetApuBatterySwitch() == 0) ? 1 : 0; }, L"APU BAT",
        kOff, Group::Electrical),
    Split("Battery Voltage Display Selector", 228, 377, 30, 40, kDownFirst, false,
          StepSelector<&AS::GetBatteryVoltageDisplaySelector, &AS::SetBatteryVoltageDisplaySelector, 2, Sound::Switch,
                       false>,
          Art::BatterySelector, Position<&AS::GetBatteryVoltageDisplaySelector, 2>, L"BAT IND", kBatteryDisplay,
          Group::Electrical),
    Btn("External Power Unit A Switch", 451, 491, 32, 31, ExternalPower<&AS::GetExtPowerASwitch, &AS::SetExtPowerASwitch>,
        Art::ExternalPower, ExternalPowerLight<&AS::GetExtPowerASwitch>, L"EXT A", kOnAvail, Group::Electrical),
    Btn("External Power Unit B Switch", 412, 491, 32, 31, ExternalPower<&AS::GetExtPowerBSwitch, &AS::SetExtPowerBSwitch>,
        Art::ExternalPower, ExternalPowerLight<&AS::GetExtPowerBSwitch>, L"EXT B", kOnAvail, Group::Electrical),
    Btn("Engine 1 Generator", 265, 491, 32, 32, nullptr, Art::Generator, GeneratorLight<0>, L"GEN 1", kOffFault, Group::Electrical),
    Btn("Engine 2 Generator", 338, 491, 32, 32, nullptr, Art::Generator, GeneratorLight<1>, L"GEN 2", kOffFault, Group::Electrical),
    Btn("Engine 3 Generator", 528, 491, 32, 32, nullptr, Art::Generator, GeneratorLight<2>, L"GEN 3", kOffFault, Group::Electrical),
    Btn("Engine 4 Generator", 599, 491, 32, 32, nullptr, Art::Generator, GeneratorLight<3>, L"GEN 4", kOffFault, Group::Electrical),
    // APU
    Btn("APU Master Switch", 401, 758, 29, 29,
        [](int32_t) { Button(); if (gApuSystem) gApuSystem->SetMaster(gApuSystem->GetMaster() ? 0 : 1); }, Art::Button29,
        [] { return gApuSystem && LitWhen(gApuSystem->GetMaster() != 0) ? 1 : 0; }, L"MASTER SW", kOn, Group::Apu),
    Btn("APU Starter Switch", 401, 804, 29, 29, [](int32_t) { Button(); if (gApuSystem) gApuSystem->RequestStart(); },
        Art::Button29,
        [] {
            // An available APU wins over one still starting, so the light goes from ON (1) during
            // the start to AVAIL (2) once it is ready. Without power both are dark.
            if (!gApuSystem || !Power()) return 0;
            return gApuSystem->IsAvailable() ? 2 : gApuSystem->IsInStartPhase() ? 1 : 0;
        },
        L"START", kOnAvail, Group::Apu),
    Btn("APU Generator Switch", 376, 477, 29, 29,
        [](int32_t) { Button(); if (gApuSystem) gApuSystem->SetGenerator(gApuSystem->IsGeneratorOn() ? 0 : 1); },
        Art::Button29, [] { return gApuSystem && LitWhen(!gApuSystem->IsGeneratorOn()) ? 1 : 0; }, L"APU GEN", kOffFault,
        Group::Electrical),
    Btn("APU Bleed Switch", 397, 628, 29, 29,
        [](int32_t) { Button(); if (gApuSystem) gApuSystem->SetBleed(gApuSystem->IsBleedOn() ? 0 : 1); }, Art::Button29,
        [] { return gApuSystem && LitWhen(gApuSystem->IsBleedOn()) ? 1 : 0; }, L"APU BLEED", kOn, Group::AirConditioning),
    // Fuel
    Btn("Eng1 Main Fuel Pump Switch", 232, 292, 29, 29, ToggleMainPump<1>, Art::Button29, MainPumpLight<1>, L"MAIN 1", kOff, Group::Fuel),
    Btn("Eng2 Main Fuel Pump Switch", 296, 292, 29, 29, ToggleMainPump<2>, Art::Button29, MainPumpLight<2>, L"MAIN 2", kOff, Group::Fuel),
    Btn("Eng3 Main Fuel Pump Switch", 540, 292, 29, 29, ToggleMainPump<3>, Art::Button29, MainPumpLight<3>, L"MAIN 3", kOff, Group::Fuel),
    Btn("Eng4 Main Fuel Pump Switch", 602, 292, 29, 29, ToggleMainPump<4>, Art::Button29, MainPumpLight<4>, L"MAIN 4", kOff, Group::Fuel),
    Btn("Center Fuel Pump 1 Switch", 374, 283, 29, 29, ToggleCentrePump<&FuelFeed::GetPump3, &FuelFeed::SetPump3>,
        Art::Button29, CentrePumpLight<&FuelFeed::GetPump3>, L"CTR L", kOff, Group::Fuel),
    Btn("Center Fuel Pump 2 Switch", 452, 283, 29, 29, ToggleCentrePump<&FuelFeed::GetPump6, &FuelFeed::SetPump6>,
        Art::Button29, CentrePumpLight<&FuelFeed::GetPump6>, L"CTR R", kOff, Group::Fuel),
    Btn("Eng1 Standby Fuel Pump Switch", 232, 331, 29, 29, ToggleStandbyPump<1>, Art::Button29, StandbyPumpLight<1>, L"STBY 1", kOff, Group::Fuel),
    Btn("Eng2 Standby Fuel Pump Switch", 296, 331, 29, 29, ToggleStandbyPump<2>, Art::Button29, StandbyPumpLight<2>, L"STBY 2", kOff, Group::Fuel),
    Btn("Eng3 Standby Fuel Pump Switch", 540, 331, 29, 29, ToggleStandbyPump<3>, Art::Button29, StandbyPumpLight<3>, L"STBY 3", kOff, Group::Fuel),
    Btn("Eng4 Standby Fuel Pump Switch", 602, 331, 29, 29, ToggleStandbyPump<4>, Art::Button29, StandbyPumpLight<4>, L"STBY 4", kOff, Group::Fuel),
    // Hydraulics
    Btn("Hydraulic Green Electric Pump Switch", 235, 197, 29, 29,
        HydraulicPump<&AS::GetGreenElecPumpSwitch, &AS::SetGreenElecPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetGreenElecPumpSwitch, true>, L"G ELEC", kOn, Group::Hydraulics),
    Btn("Hydraulic Blue Electric Pump Switch", 339, 197, 29, 29,
        HydraulicPump<&AS::GetBlueElecPumpSwitch, &AS::SetBlueElecPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetBlueElecPumpSwitch, true>, L"B ELEC", kOn, Group::Hydraulics),
    Btn("Hydraulic Yellow Electric Pump", 456, 197, 29, 29,
        HydraulicPump<&AS::GetYellowElecPumpSwitch, &AS::SetYellowElecPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetYellowElecPumpSwitch, true>, L"Y ELEC", kOn, Group::Hydraulics),
    Btn("Engine 1 Green Hydraulic Pump Switch", 279, 194, 29, 29,
        HydraulicPump<&AS::GetEng1GreenPumpSwitch, &AS::SetEng1GreenPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetEng1GreenPumpSwitch, false>, L"ENG 1 G", kOff, Group::Hydraulics),
    Btn("Engine 2 Blue Hydraulic Pump Switch", 378, 194, 29, 29,
        HydraulicPump<&AS::GetEng2BluePumpSwitch, &AS::SetEng2BluePumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetEng2BluePumpSwitch, false>, L"ENG 2 B", kOff, Group::Hydraulics),
    Btn("Engine 3 Yellow Hydraulic Pump Switch", 498, 194, 29, 29,
        HydraulicPump<&AS::GetEng3YellowPumpSwitch, &AS::SetEng3YellowPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetEng3YellowPumpSwitch, false>, L"ENG 3 Y", kOff, Group::Hydraulics),
    Btn("Engine 4 Green Hydraulic Pump Switch", 567, 194, 29, 29,
        HydraulicPump<&AS::GetEng4GreenPumpSwitch, &AS::SetEng4GreenPumpSwitch>, Art::Button29,
        SwitchLight<&AS::GetEng4GreenPumpSwitch, false>, L"ENG 4 G", kOff, Group::Hydraulics),
    // Flight control computers
    Btn("Primary Computer 1 Switch", 105, 284, 29, 29,
        ToggleIndexed<&AS::GetPrimComputerSwitch, &AS::SetPrimComputerSwitch, 0, false>, Art::Button29,
        IndexedOffLight<&AS::GetPrimComputerSwitch, 0>, L"PRIM 1", kOffFault, Group::FlightControlsLeft),
    Btn("Primary Computer 2 Switch", 688, 337, 29, 29,
        ToggleIndexed<&AS::GetPrimComputerSwitch, &AS::SetPrimComputerSwitch, 1, false>, Art::Button29,
        IndexedOffLight<&AS::GetPrimComputerSwitch, 1>, L"PRIM 2", kOffFault, Group::FlightControlsRight),
    Btn("Primary Computer 3 Switch", 813, 337, 29, 29,
        ToggleIndexed<&AS::GetPrimComputerSwitch, &AS::SetPrimComputerSwitch, 2, false>, Art::Button29,
        IndexedOffLight<&AS::GetPrimComputerSwitch, 2>, L"PRIM 3", kOffFault, Group::FlightControlsRight),
    Btn("Secondary Computer 1 Switch", 156, 284, 29, 29,
        ToggleIndexed<&AS::GetSecComputerSwitch, &AS::SetSecComputerSwitch, 0, false>, Art::Button29,
        IndexedOffLight<&AS::GetSecComputerSwitch, 0>, L"SEC 1", kOffFault, Group::FlightControlsLeft),
    Btn("Secondary Computer 2 Switch", 742, 337, 29, 29,
        ToggleIndexed<&AS::GetSecComputerSwitch, &AS::SetSecComputerSwitch, 1, false>, Art::Button29,
        IndexedOffLight<&AS::GetSecComputerSwitch, 1>, L"SEC 2", kOffFault, Group::FlightControlsRight),
    // ADIRS
    Split("IR1 Mode Selector", 21, 176, 36, 40, kDownFirst, true, StepIrMode<0>, Art::Selector3, IrModePosition<0>, L"IR 1", kIrModes, Group::Adirs),
    Split("IR2 Mode Selector", 136, 177, 36, 40, kDownFirst, true, StepIrMode<1>, Art::Selector3, IrModePosition<1>, L"IR 2", kIrModes, Group::Adirs),
    Split("IR3 Mode Selector", 80, 177, 36, 40, kDownFirst, true, StepIrMode<2>, Art::Selector3, IrModePosition<2>, L"IR 3", kIrModes, Group::Adirs),
    Image(24, 138, Art::IrLight, IrLight<0>, nullptr, kOff, Group::Adirs),
    Image(143, 138, Art::IrLight, IrLight<1>, nullptr, kOff, Group::Adirs),
    Image(84, 138, Art::IrLight, IrLight<2>, nullptr, kOff, Group::Adirs),
    Split("ADIRS Display", 26, 63, 36, 40, kDownFirst, true,
          StepSelector<&AS::GetAdirsDisplaySelector, &AS::SetAdirsDisplaySelector, 5, Sound::Rotary, true>,
          Art::Selector6, Position<&AS::GetAdirsDisplaySelector, 5>, L"DISPLAY", kAdirsDisplay, Group::Adirs),
    Split("ADIRS System Selector", 104, 68, 28, 28, kDownFirst, true,
          StepSelector<&AS::GetAdirsSystemSelector, &AS::SetAdirsSystemSelector, 3, Sound::Rotary, true>,
          Art::Selector4, Position<&AS::GetAdirsSystemSelector, 3>, L"SYS", kAdirsSystem, Group::Adirs),
    // Air conditioning and bleed
    Split("Pack Flow", 339, 554, 36, 40, kDownFirst, true, StepPackFlow, Art::Selector3,
          Position<&AS::GetPackFlowSelector, 2>, L"PACK FLOW", kPackFlow, Group::AirConditioning),
    Split("Cross Bleed", 452, 621, 36, 40, kDownFirst, true,
          StepSelector<&AS::GetCrossBleedSelector, &AS::SetCrossBleedSelector, 2, Sound::Rotary, true>, Art::Selector3,
          Position<&AS::GetCrossBleedSelector, 2>, L"X BLEED", kCrossBleed, Group::AirConditioning),
    Split("Cockpit Air Conditionning", 406, 550, 36, 40, kDownFirst, true,
          StepSelector<&AS::GetCockpitTempSelector, &AS::SetCockpitTempSelector, 6, Sound::Rotary, true>, Art::Selector7,
          Position<&AS::GetCockpitTempSelector, 6>, L"CKPT", kTemperature, Group::AirConditioning),
    Split("Cabin Air Conditionning", 493, 550, 36, 40, kDownFirst, true,
          StepSelector<&AS::GetCabinTempSelector, &AS::SetCabinTempSelector, 6, Sound::Rotary, true>, Art::Selector7,
          Position<&AS::GetCabinTempSelector, 6>, L"CABIN", kTemperature, Group::AirConditioning),
    Btn("Hot Air 1 Switch", 348, 616, 29, 29, ButtonToggle<&AS::GetHotAir1Switch, &AS::SetHotAir1Switch>, Art::Button29,
        SwitchLight<&AS::GetHotAir1Switch, false>, L"HOT AIR 1", kOffFault, Group::AirConditioning),
    Btn("Hot Air 2 Switch", 512, 616, 29, 29, ButtonToggle<&AS::GetHotAir2Switch, &AS::SetHotAir2Switch>, Art::Button29,
        SwitchLight<&AS::GetHotAir2Switch, false>, L"HOT AIR 2", kOffFault, Group::AirConditioning),
    Btn("Pack 1 Switch", 266, 559, 29, 29, ToggleIndexed<&AS::GetPackSwitch, &AS::SetPackSwitch, 0, true>, Art::Button29,
        IndexedOffLight<&AS::GetPackSwitch, 0>, L"PACK 1", kOffFault, Group::AirConditioning),
    Btn("Pack 2 Switch", 568, 557, 29, 29, ToggleIndexed<&AS::GetPackSwitch, &AS::SetPackSwitch, 1, true>, Art::Button29,
        IndexedOffLight<&AS::GetPackSwitch, 1>, L"PACK 2", kOffFault, Group::AirConditioning),
    Btn("Engine 1 Bleed Switch", 247, 630, 29, 29,
        ToggleIndexed<&AS::GetEngineBleedSwitch, &AS::SetEngineBleedSwitch, 0, true>, Art::Button29,
        IndexedOffLight<&AS::GetEngineBleedSwitch, 0>, L"BLEED 1", kOffFault, Group::AirConditioning),
    Btn("Engine 2 Bleed Switch", 284, 631, 29, 29,
        ToggleIndexed<&AS::GetEngineBleedSwitch, &AS::SetEngineBleedSwitch, 1, true>, Art::Button29,
        IndexedOffLight<&AS::GetEngineBleedSwitch, 1>, L"BLEED 2", kOffFault, Group::AirConditioning),
    Btn("Engine 3 Bleed Switch", 550, 631, 29, 29,
        ToggleIndexed<&AS::GetEngineBleedSwitch, &AS::SetEngineBleedSwitch, 2, true>, Art::Button29,
        IndexedOffLight<&AS::GetEngineBleedSwitch, 2>, L"BLEED 3", kOffFault, Group::AirConditioning),
    Btn("Engine 4 Bleed Switch", 587, 630, 29, 29,
        ToggleIndexed<&AS::GetEngineBleedSwitch, &AS::SetEngineBleedSwitch, 3, true>, Art::Button29,
        IndexedOffLight<&AS::GetEngineBleedSwitch, 3>, L"BLEED 4", kOffFault, Group::AirConditioning),
    // Anti-ice and probe heat
    Btn("Wing Anti-Ice Switch", 218, 694, 30, 30, nullptr, Art::Button30,
        [] { return Power() ? Flag(SimData::GetTokenVar905()) : 0; }, L"WING A/ICE", kOn, Group::AntiIce),
    Btn("Engine 1 Anti-Ice Switch", 256, 694, 30, 30, nullptr, Art::Button30, EngineAntiIceLight<0>, L"ENG 1", kOn, Group::AntiIce),
    Btn("Engine 2 Anti-Ice Switch", 287, 684, 30, 30, nullptr, Art::Button30, EngineAntiIceLight<1>, L"ENG 2", kOn, Group::AntiIce),
    Btn("Engine 3 Anti-Ice Switch", 318, 684, 30, 30, nullptr, Art::Button30, EngineAntiIceLight<2>, L"ENG 3", kOn, Group::AntiIce),
    Btn("Engine 4 Anti-Ice Switch", 348, 694, 30, 30, nullptr, Art::Button30, EngineAntiIceLight<3>, L"ENG 4", kOn, Group::AntiIce),
    Btn("Probe/Window Heat Switch", 388, 706, 30, 30, [](int32_t) { if (Sys()) Sys()->ToggleProbeWindowHeat(); },
        Art::Button30, [] { return Sys() && Power() ? Flag(Sys()->GetProbeWindowHeat()) : 0; }, L"PROBE HEAT", kOn,
        Group::AntiIce),
    // GPWS
    Btn("GPWS Terrain Alert", 18, 519, 29, 29,
        GpwsToggle<&GpwsComputer::GetTerrainAlertSwitch, &GpwsComputer::SetTerrainAlertSwitch>, Art::Button29,
        GpwsLight<&GpwsComputer::GetTerrainAlertSwitch>, L"TERR", kOffFault, Group::Gpws),
    Btn("GPWS Global System", 63, 519, 29, 29,
        GpwsToggle<&GpwsComputer::GetSystemSwitch, &GpwsComputer::SetSystemSwitch>, Art::Button29,
        GpwsLight<&GpwsComputer::GetSystemSwitch>, L"GPWS SYS", kOffFault, Group::Gpws),
    Btn("GPWS G/S Alert", 101, 519, 29, 29,
        GpwsToggle<&GpwsComputer::GetGlideSlopeAlertSwitch, &GpwsComputer::SetGlideSlopeAlertSwitch>, Art::Button29,
        GpwsLight<&GpwsComputer::GetGlideSlopeAlertSwitch>, L"G/S MODE", kOffFault, Group::Gpws),
    Btn("GPWS Flap Mode", 134, 519, 29, 29,
        GpwsToggle<&GpwsComputer::GetFlapModeSwitch, &GpwsComputer::SetFlapModeSwitch>, Art::Button29,
        GpwsLight<&GpwsComputer::GetFlapModeSwitch>, L"FLAP MODE", kOffFault, Group::Gpws),
    // Lights and signs
    Split("Nose Lights", 346, 801, 32, 52, kUpFirst, false, StepNoseLight, Art::Lever3, [] { return gNoseSelector; },
          L"NOSE", kNoseLights, Group::ExteriorLights),
    Split("Seat Belt Sign", 450, 804, 32, 52, kUpFirst, false,
          StepSelector<&AS::GetSeatBeltSign, &AS::SetSeatBeltSign, 2, Sound::Switch, true>, Art::Lever3,
          Position<&AS::GetSeatBeltSign, 2>, L"SEAT BELTS", kOffAutoOn, Group::Signs),
    Split("No Smoking Sign", 494, 804, 32, 52, kUpFirst, false,
          StepSelector<&AS::GetNoSmokingSign, &AS::SetNoSmokingSign, 2, Sound::Switch, true>, Art::Lever3,
          Position<&AS::GetNoSmokingSign, 2>, L"NO SMOKING", kOffAutoOn, Group::Signs),
    HostSwitch(43837, 250, 747, 0x102BF, [] { return Flag(ReadToken(gLightToken368)); }, L"BEACON"),
    HostSwitch(43842, 215, 747, 0x10018, [] { return Flag(SimData::GetStrobeLights()); }, L"STROBE"),
    HostSwitch(43906, 302, 747, 0x1034A, [] { return Flag(ReadToken(gLightToken621)); }, L"WING"),
    HostSwitch(43839, 346, 747, 0x1034B, [] { return Flag(SimData::GetTokenVar619()); }, L"LOGO"),
    HostSwitch(43838, 302, 801, 0x100D7, [] { return Flag(SimData::GetTokenVar14()); }, L"LAND", 282, 806),
    // Cabin
    Btn("Cabin Crew Intercom", 22, 691, 26, 26,
        [](int32_t) { Button(); if (gAmbientSounds) gAmbientSounds->StartCrewDialogue(); }, Art::None, nullptr,
        L"CALL", {}, Group::Calls),
    // Panel
    Btn("Hide Overhead", 845, 0, 27, 25, [](int32_t) { gHideButton.Mouse(gClickFlags); }, Art::Close, HideIcon,
        L"HIDE", {}, Group::None),
};
// clang-format on
constexpr size_t kControlCount = std::size(kControls);

// A row needs both a state function and artwork to get an icon. The crew intercom has neither and
// is just a click area.
bool HasImage(const OverheadControl& c) {
    return c.state && c.art != Art::None;
}

// Finds its table row through the element's user pointer. A strip holds perSet day images followed
// by the same images lit, so with two per set, state 1 gives image 1 by day and 1 + 2 = 3 with the
// panel lights on.
double ControlIcon(ElementHeader* element) {
    const auto* c = element ? static_cast<const OverheadControl*>(element->user) : nullptr;
    if (!c) return 0.0;
    const int32_t perSet = GetOverheadArtSize(c->art).perSet;
    const int32_t state = c->state();
    return state + perSet * PanelLitFlag();
}

// The host's callback signature carries no control number, so there is one function for each row
// and step, with both fixed at compile time. The flags are stored before the action runs, because
// the hide button's action reads them. For rows that are not split the step is forced to 0.
template <size_t I, int32_t Step> int32_t OnControl(PixPoint*, uint32_t flags) {
    gClickFlags = flags;
    if (kControls[I].act) kControls[I].act(Step * (kControls[I].firstStep ? 1 : 0));
    return 1;
}

// Expands to three callbacks per table row, in the order no step, up, down. Row numbers come from
// the table itself, so a new control gets its callbacks without further work.
template <size_t... I>
constexpr std::array<std::array<MouseCallback, 3>, kControlCount> MakeCallbacks(std::index_sequence<I...>) {
    return {{{OnControl<I, 0>, OnControl<I, 1>, OnControl<I, -1>}...}};
}
constexpr auto kCallbacks = MakeCallbacks(std::make_index_sequence<kControlCount>{});

// Turns a step into a column of that table: 0 to 0, positive to 1, negative to 2. The row number
// is not checked here; GetOverheadControlCallback does that for outside callers.
MouseCallback CallbackFor(size_t i, int32_t step) {
    return kCallbacks[i][step == 0 ? 0 : step > 0 ? 1 : 2];
}

// --- Text windows --------------------------------------------------------------------------------
char gVoltageText[16];
char gAdirsText[48];
// One small error factor per inertial unit, so that the units differ slightly in position and
// wind. They are filled on first use in OverheadAdirsText.
std::array<double, 3> gIrFactors{};
bool gIrFactorsDrawn = false;

uint32_t TextColour() {
    return SimData::GetTimeOfDay() == 3 ? 0xD25A14 : 0xDC9600;
}

// Copies the text into the element's own buffer, cut to its capacity and always terminated. The
// colour is set again at each refresh so that it follows the time of day. The returned 0.0 carries
// no information.
double RefreshText(ElementHeader* element, const std::string& text) {
    if (!element || !element->text) return 0.0;
    std::snprintf(element->text, static_cast<size_t>(element->text_capacity), "%s", text.c_str());
    element->text_color = TextColour();
    return 0.0;
}

double VoltageTextCallback(ElementHeader* element) {
    return RefreshText(element, OverheadBatteryVoltageText());
}
double AdirsTextCallback(ElementHeader* element) {
    return RefreshText(element, OverheadAdirsText());
}

// The font is two units lower than the window, so a window 15 high gets a height of 13. The
// callers pass static buffers, which live as long as the elements that show them.
ElementHeader TextElement(int x, int y, int w, int h, char* buffer, int capacity, ElementCallback callback) {
    const TextWindowStyle style{"Quartz", h - 2, 700, 0xDC9600, 0x000000, STRING_ALIGN_RIGHT};
    return MakeTextElement(x, y, w, h, buffer, capacity, style, callback);
}

// The values go through C varargs, so their types must match the format exactly; %d needs an int,
// which is why doubles pass through Trunc first. Results longer than 47 characters are cut.
std::string Format(const char* format, auto... values) {
    char text[48];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Converting a NaN or a double beyond the integer range is undefined in C++. Non-finite values
// therefore become 0 and large ones stop at two thousand million, which still fits in 32 bits. The
// fraction is dropped, so callers that want rounding add 0.5 and floor first.
int32_t Trunc(double v) {
    return std::isfinite(v) ? static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)) : 0;
}

// --- Elements ------------------------------------------------------------------------------------
struct Elements {
    ImageStrip background = PaintOverheadPlate(kControls, kWidth, kHeight);
    ImageStrip overlay = PaintOverheadOverlay(kControls, kWidth, kHeight);
    // Members are initialised in the order of declaration, so the overlay strip must stay above
    // the element that uses it. The elements refer to strips and to each other inside this object,
    // so it must not be copied or moved.
    ElementHeader overlayElement = IconElement(0, 0, overlay, PanelLightIconState);
    std::array<ImageStrip, kControlCount> strips;
    std::array<ElementHeader, kControlCount> controls{};
    std::array<bool, kControlCount> shown{};
    ElementHeader voltage =
        TextElement(284, 389, 40, 15, gVoltageText, sizeof gVoltageText, VoltageTextCallback);
    ElementHeader adirs = TextElement(30, 20, 152, 20, gAdirsText, sizeof gAdirsText, AdirsTextCallback);
    std::vector<ElementHeader*> children;
    ElementHeader root;

    Elements() {
        children.push_back(&overlayElement);
        for (size_t i = 0; i < kControlCount; ++i) {
            const OverheadControl& c = kControls[i];
            // Skipped rows keep an empty strip and element at their index. The arrays thus stay
            // parallel to kControls, and shown tells which entries are real.
            if (!HasImage(c)) continue;
            const int x = c.imageX == kAtArea ? c.x : c.imageX;
            const int y = c.imageY == kAtArea ? c.y : c.imageY;
            strips[i] = PaintOverheadControl(c);
            // The user pointer leads to the table row, which is static and outlives the element.
            // The cast only fits the field's type; ControlIcon reads the row as const again.
            controls[i] = IconElement(x, y, strips[i], ControlIcon, const_cast<OverheadControl*>(&c));
            shown[i] = true;
            children.push_back(&controls[i]);
        }
        children.push_back(&voltage);
        children.push_back(&adirs);
        // The null pointer ends the child list. It has to be added before data() is taken for the
        // root, since a later push_back could reallocate the vector and leave the root with a
        // dangling pointer.
        children.push_back(nullptr);
        root = StaticElement(background, children.data());
    }
};

// Built on the first call and kept in place until the program ends, so pointers to the elements
// stay valid.
Elements& GetElements() {
    static Elements elements;
    return elements;
}

// --- Mouse rows ----------------------------------------------------------------------------------
constexpr MouseRow Row(int32_t kind, int x, int y, int w, int h, int32_t cursor, int32_t help, uint32_t flags,
                       uint32_t key, MouseCallback callback, const void* data) {
    return MouseRow{kind, x, y, w, h, cursor, help, flags, key, callback, data};
}

// Writes the rows in nested order: an area, its tooltip if it has one, two child areas if it is
// split, then the end of the area. A final MOUSE_END closes the list.
std::vector<MouseRow> MakeMouseRows() {
    std::vector<MouseRow> rows;
    for (size_t i = 0; i < kControlCount; ++i) {
        const OverheadControl& c = kControls[i];
        if (c.width == 0) continue;
        // The hide button also asks for mouse movement, so its handler hears of the pointer as
        // well as the click.
        const bool hide = c.act && c.art == Art::Close;
        const uint32_t flags = hide ? MOUSE_LEFT_PRESS | MOUSE_MOVE : MOUSE_LEFT_PRESS;
        const bool split = c.firstStep != 0;
        // A split area takes no clicks itself, because its two children do. Areas with neither an
        // action nor a key event, such as the generators, get no flags and just show their
        // tooltip.
        const bool takes = !split && (c.act || c.keyEvent);
        rows.push_back(Row(MOUSE_AREA, c.x, c.y, c.width, c.height, split ? CURSOR_NONE : CURSOR_HAND,
                           c.helpId, takes ? flags : 0, c.keyEvent,
                           c.act && !split ? CallbackFor(i, 0) : nullptr, nullptr));
        if (c.tooltip)
            rows.push_back(Row(MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, c.tooltip));
        if (split) {
            // The upper or right half takes the increasing cursor, the lower or left one the decreasing.
            const int halfW = c.leftRight ? c.width / 2 : c.width;
            // The first half is rounded down and the second takes what is left, so odd sizes leave
            // no gap. The IR1 selector at x 21, 36 wide, becomes 21 to 38 for step -1 and 39 to 56
            // for step +1. A lever 52 high is cut into 26 above and 26 below.
            const int halfH = c.leftRight ? c.height : c.height / 2;
            const int secondX = c.leftRight ? c.x + halfW : c.x;
            const int secondY = c.leftRight ? c.y : c.y + halfH;
            const int32_t firstCursor = c.leftRight ? CURSOR_DOWN_ARROW : CURSOR_UP_ARROW;
            const int32_t secondCursor = c.leftRight ? CURSOR_UP_ARROW : CURSOR_DOWN_ARROW;
            rows.push_back(Row(MOUSE_CHILD, c.x, c.y, halfW, halfH, firstCursor, 0, flags, 0,
                               CallbackFor(i, c.firstStep), nullptr));
            rows.push_back(Row(MOUSE_CHILD, secondX, secondY, c.width - (secondX - c.x),
                               c.height - (secondY - c.y), secondCursor, 0, flags, 0,
                               CallbackFor(i, -c.firstStep), nullptr));
        }
        rows.push_back(Row(MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr));
    }
    rows.push_back(Row(MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr));
    return rows;
}

// Each control with an area, by its legend in the table.
const ControlLegendTable& GetLegendTable() {
    // Both statics are built on the first call, and the list is declared before the table made
    // from it. A missing legend becomes an empty string instead of a null pointer.
    static const std::vector<ControlLegend> legends = [] {
        std::vector<ControlLegend> list;
        for (const OverheadControl& c : kControls)
            if (c.width > 0) list.push_back({c.x, c.y, c.width, c.height, c.legend ? c.legend : L""});
        return list;
    }();
    static const ControlLegendTable table{legends};
    return table;
}

// The gauge header keeps a raw pointer to the first row, so this vector must not grow or shrink
// after it has been handed out.
std::vector<MouseRow>& GetMouseRows() {
    static std::vector<MouseRow> rows = MakeMouseRows();
    return rows;
}

} // namespace

// --- Public --------------------------------------------------------------------------------------
std::string OverheadBatteryVoltageText() {
    if (!Sys() || !Power()) return "";
    // 0 and 1 pass straight on as the battery index, 2 selects the APU battery, and a value out of
    // range falls to the nearest end.
    const int32_t selector = std::clamp(Sys()->GetBatteryVoltageDisplaySelector(), 0, 2);
    const double volts = selector == 2 ? Sys()->GetApuBatteryVoltage() : Sys()->GetBatteryVoltage(selector);
    // The format pads to four characters, so 7.5 reads "07.5". The upper limit of 99.9 keeps a
    // larger value from widening the text, and a non-finite voltage reads "00.0". The trailing
    // space holds the digits off the edge of the right-aligned window.
    return Format("%04.1f", std::isfinite(volts) ? std::clamp(volts, 0.0, 99.9) : 0.0) + " ";
}

std::string OverheadAdirsText() {
    if (!Sys() || !Power()) return "";
    const int32_t system = Sys()->GetAdirsSystemSelector();
    // Position 0 is OFF and leaves the window blank. The check also keeps the unit number below
    // within 0..2, the bounds of the factor array.
    if (system < 1 || system > 3) return "";
    // Drawn once and then kept, or the figures would flicker at every refresh. A random number of
    // 0 gives 0.999 and 32767 gives 1.001, so a unit is off by at most a tenth of a percent.
    if (!gIrFactorsDrawn) {
        for (double& f : gIrFactors)
            f = NextRandom() / 32767.0 * 0.002 + 0.999;
        gIrFactorsDrawn = true;
    }
    const int unit = system - 1;
    const double factor = gIrFactors[unit];
    // False as well when there is no FMGC. The cases that read the FMGC's position do so only when
    // this is true, so they need no null check of their own.
    const bool aligned = gFmgc && gFmgc->IsIrAligned(unit);
    std::string text;
    switch (Sys()->GetAdirsDisplaySelector()) {
    case 0:
        text = "888888888888888888";
        break;
    case 1:
        text = aligned ? Format("TRK %03d    GS %03d", Trunc(SimData::GetDisplayHeadingDegrees()),
                                Trunc(SimData::GetGroundSpeed()))
                       : "TRK ---    GS ---";
        break;
    case 2:
        if (aligned) {
            // The hemisphere letter carries the sign and the digits show the absolute value in
            // thousandths, truncated. With a factor of 1.0005, a latitude of 47.4581 becomes
            // 47.4818 and reads "N 47481"; a longitude of -8.548 becomes -8.5523 and reads "W
            // 08552".
            const double lat = gFmgc->GetPresentPosition()[0] * factor;
            const double lon = gFmgc->GetPresentPosition()[1] * factor;
            text = Format("%c %05d   %c %05d", lat > 0 ? 'N' : 'S', Trunc(std::fabs(lat) * 1000),
                          lon > 0 ? 'E' : 'W', Trunc(std::fabs(lon) * 1000));
        } else {
            text = "- -----   - -----";
        }
        break;
    case 3:
        // Adding 0.5 before the floor rounds to the nearest whole number after the unit's error is
        // applied: a direction of 270.4 with factor 1.001 becomes 270.67 and reads 271.
        text = aligned ? Format("DIR %03d    VEL %03d",
                                Trunc(std::floor(SimData::GetWindDirection() * factor + 0.5)),
                                Trunc(std::floor(SimData::GetWindSpeed() * factor + 0.5)))
                       : "DIR ---    VEL ---";
        break;
    case 4:
        if (aligned) {
            // Held to 0..359, so a heading near north never reads "-03" or "360".
            int32_t heading =
                Trunc(std::floor(SimData::GetHeadingDegrees() - SimData::GetMagneticVariation() + 0.5));
            // The remainder keeps the sign of its operand in C++, hence the second addition and
            // remainder. Heading 2 with variation 5 gives -3, then 357; 359.7 with no variation
            // rounds to 360 and becomes 0.
            heading = ((heading % 360) + 360) % 360;
            text = Format("HDG %03d", heading);
        } else {
            text = "HDG ---";
        }
        break;
    case 5:
        // The status page needs the FMGC even when the unit is not aligned, so unlike the pages
        // above it cannot fall back to dashes and goes blank.
        if (!gFmgc) return "";
        switch (gFmgc->GetIrsAlignmentState()) {
        case 0:
            text = "STS-ENTER PPOS";
            break;
        case 1:
            // The remaining time is cut to a whole number and one is added, so 4.2 reads 5 and the
            // last stretch reads 1 instead of 0. Above a ground speed of 1.0 the motion message
            // replaces the count.
            text = SimData::GetGroundSpeedMps() <= 1.0
                       ? Format("STS-ALIGN %d", Trunc(gFmgc->GetRemainingAlignmentTime()) + 1)
                       : "STS-EXCESS MOTION";
            break;
        case 2:
            text = "STS- ---";
            break;
        // An unknown alignment state blanks the window, as does an unknown display position
        // further down.
        default:
            return "";
        }
        break;
    default:
        return "";
    }
    // The trailing space keeps the text off the right edge, as in the voltage window. The blank
    // cases return earlier and stay truly empty.
    return text + " ";
}

// Publishes the selector positions as named variables. It reads them from the systems, so it must
// run after a change has been stored. Callers are the selector handlers and the first connect.
void WriteOverheadNamedVariables() {
    // Listed by unit number, not from left to right: unit 1 is the right one and unit 2 the centre
    // one. Without an FMGC the three modes are written as 0.
    const char* const irNames[] = {"QL_LeftAdirsMode", "QL_RightAdirsMode", "QL_CenterAdirsMode"};
    for (int unit = 0; unit < 3; ++unit)
        SetNamedVariable(irNames[unit], gFmgc ? gFmgc->GetAdirsMode(unit) : 0.0);
    // With no aircraft systems these variables keep their last values, while the IR modes above
    // and the landing light below are still written.
    if (AircraftSystems* s = Sys()) {
        SetNamedVariable("QL_AdirsDisplay", s->GetAdirsDisplaySelector());
        SetNamedVariable("QL_AdirsSystem", s->GetAdirsSystemSelector());
        SetNamedVariable("QL_PackFlow", s->GetPackFlowSelector());
        SetNamedVariable("QL_CockpitAC", s->GetCockpitTempSelector());
        SetNamedVariable("QL_CrewHeater", s->GetCrewHeaterSelector());
        SetNamedVariable("QL_CabinAC", s->GetCabinTempSelector());
        SetNamedVariable("QL_XBleed", s->GetCrossBleedSelector());
        SetNamedVariable("QL_SeatBelts", s->GetSeatBeltSign());
        SetNamedVariable("QL_NoSmoking", s->GetNoSmokingSign());
    }
    SetNamedVariable("QL_LandingLight", SimData::GetTokenVar14());
}

// The hide button's clock is refreshed on every service call, before its Reset or PreDraw can run.
void OverheadGaugeCallback(GaugeHeader*, int32_t service, uintptr_t) {
    gHideButton.RefreshTime();
    if (service == SERVICE_CONNECT && !gConnected) {
        gHideButton.Reset();
        // The saved state is restored before the variables are written, so they start with the
        // restored positions. The latch keeps a later connect from overwriting what the user has
        // set since.
        Preferences::RestoreCockpitState();
        WriteOverheadNamedVariables();
        gConnected = true;
    }
    if (service == SERVICE_PRE_DRAW) {
        if (!gDrawn) {
            // Taken at the first draw only. From then on the lever moves by clicks alone, because
            // the simulator variable cannot tell position 1 from 2 once StepNoseLight has merely
            // switched the light on.
            gNoseSelector = std::clamp(SimData::GetTokenVar369(), 0, 2);
            gDrawn = true;
        }
        gHideButton.PreDraw();
    }
}

std::span<const OverheadControl> GetOverheadControls() {
    return kControls;
}

// Returns null for an index past the table and for rows without an image. The first call builds
// all the elements if that has not happened yet.
ElementHeader* GetOverheadControlElement(size_t control) {
    Elements& e = GetElements();
    return control < kControlCount && e.shown[control] ? &e.controls[control] : nullptr;
}

// The sign of the step picks the callback, its size does not matter. An index beyond the table
// gives null.
MouseCallback GetOverheadControlCallback(size_t control, int32_t step) {
    return control < kControlCount ? CallbackFor(control, step) : nullptr;
}

int32_t GetOverheadNoseLightSelector() {
    return gNoseSelector;
}

int32_t GetOverheadHideButtonState() {
    return gHideButton.GetState();
}

// Returns the gauge to its state before the first connect and draw, and lets new error factors be
// drawn. The elements and mouse rows are left alone, since they are built once and pointers to
// them are in use.
void ResetOverheadGaugeForTesting() {
    gNoseSelector = 0;
    gConnected = gDrawn = false;
    gHideButton.Reset();
    gIrFactorsDrawn = false;
}

// Runs during start-up, after the globals above it in this source have been initialised, so it
// should stay last. The pointers stored here lead into function statics, which remain in place for
// the life of the program.
GaugeHeader gOverheadGauge = [] {
    GaugeHeader header;
    header.name = "Overhead";
    header.elements = &GetElements().root;
    header.size_mm = kWidth;
    header.mouse_rows = GetMouseRows().data();
    header.callback = OverheadGaugeCallback;
    // The legend table travels in the user field, whose type is not const; the cast only removes
    // that obstacle, and the table is meant to be read.
    header.user = const_cast<ControlLegendTable*>(&GetLegendTable());
    return header;
}();
