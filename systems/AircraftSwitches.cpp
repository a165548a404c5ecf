// The switch setters of the aircraft systems that act beyond storing their value, the traffic alert,
// and the setters through which the 3-D cockpit's named variables drive the overhead switches.

#include "systems/AircraftSwitches.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/NamedVariables.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"
#include "systems/HydraulicSystem.h"
#include "systems/SystemsPeers.h"

#include <algorithm>

namespace {

constexpr double kTrafficAlertInterval = 30.0;

// Deg C of a zone temperature selector position.
int ZoneTarget(int32_t selector) {
    return 18 + 2 * selector;
}

enum class Click { kSwitch, kRotary };

void PlayClick(Click click) {
    if (!gCockpitSoundPlayer) return;
    if (click == Click::kSwitch)
        gCockpitSoundPlayer->PlaySwitch();
    else
        gCockpitSoundPlayer->PlayRotary();
}

// A variable any other program may write: held to the selector's positions, so that a stray value
// cannot reach the panel's image and text tables or the zone targets.
template <int32_t (AircraftSystems::*Get)() const, void (AircraftSystems::*Set)(int32_t)>
void FollowSelector(int32_t value, int32_t last, Click click) {
    if (!gAircraftSystems) return;
    const int32_t position = std::clamp(value, 0, last);
    if (position == (gAircraftSystems->*Get)()) return;
    PlayClick(click);
    (gAircraftSystems->*Set)(position);
}

void FollowIrMode(int unit, int32_t value) {
    const int32_t mode = std::clamp(value, 0, 2);
    if (mode == SystemsPeers::AdirsMode(unit)) return;
    PlayClick(Click::kRotary);
    SystemsPeers::SetAdirsMode(unit, mode);
}

} // namespace

void AircraftSystems::SetCockpitTempSelector(int32_t v) {
    cockpitTempSelector_ = v;
    if (gHydraulicSystem) gHydraulicSystem->SetCockpitZoneTarget(ZoneTarget(v));
}

void AircraftSystems::SetCabinTempSelector(int32_t v) {
    cabinTempSelector_ = v;
    if (gHydraulicSystem) gHydraulicSystem->SetCabinZoneTarget(ZoneTarget(v));
}

void AircraftSystems::SetFloodLight(int32_t v) {
    floodLight_ = v;
    SetNamedVariable("QL_FloodLight", static_cast<double>(v));
}

void AircraftSystems::SetPtuSwitch(int32_t v) {
    ptuSwitch_ = v;
    if (gHydraulicSystem) gHydraulicSystem->SetPtuSwitch(v);
}

// The time is taken only when the sample plays: the navigation display asks on every frame that
// shows the alert, and the sample must come back every 30 s while it lasts.
void AircraftSystems::PlayTrafficAlert() {
    const double now = SimData::GetFrameTime();
    if (now - lastTrafficChime_ <= kTrafficAlertInterval || SimData::IsOnGround() != 0) return;
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayTraffic();
    lastTrafficChime_ = now;
}

void OnSeatBeltsVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetSeatBeltSign, &AircraftSystems::SetSeatBeltSign>(value, 2,
                                                                                         Click::kSwitch);
}

void OnNoSmokingVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetNoSmokingSign, &AircraftSystems::SetNoSmokingSign>(value, 2,
                                                                                           Click::kSwitch);
}

void OnAdirsSystemVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetAdirsSystemSelector, &AircraftSystems::SetAdirsSystemSelector>(
        value, 3, Click::kRotary);
}

void OnPackFlowVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetPackFlowSelector, &AircraftSystems::SetPackFlowSelector>(
        value, 2, Click::kRotary);
}

void OnCrossBleedVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetCrossBleedSelector, &AircraftSystems::SetCrossBleedSelector>(
        value, 2, Click::kRotary);
}

void OnCockpitAcVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetCockpitTempSelector, &AircraftSystems::SetCockpitTempSelector>(
        value, 6, Click::kRotary);
}

void OnCabinAcVariable(int32_t value) {
    FollowSelector<&AircraftSystems::GetCabinTempSelector, &AircraftSystems::SetCabinTempSelector>(
        value, 6, Click::kRotary);
}

// The crew heater has no panel knob and no table behind it: any value the 3-D cockpit sets is kept.
void OnCrewHeaterVariable(int32_t value) {
    if (!gAircraftSystems || value == gAircraftSystems->GetCrewHeaterSelector()) return;
    PlayClick(Click::kRotary);
    gAircraftSystems->SetCrewHeaterSelector(value);
}

void OnFloodLightVariable(int32_t value) {
    if (!gAircraftSystems) return;
    const int32_t on = value != 0 ? 1 : 0;
    if (on == gAircraftSystems->GetFloodLight()) return;
    PlayClick(Click::kRotary);
    gAircraftSystems->SetFloodLight(on);
}

void OnLeftAdirsModeVariable(int32_t value) {
    FollowIrMode(0, value);
}

void OnRightAdirsModeVariable(int32_t value) {
    FollowIrMode(1, value);
}

void OnCenterAdirsModeVariable(int32_t value) {
    FollowIrMode(2, value);
}
