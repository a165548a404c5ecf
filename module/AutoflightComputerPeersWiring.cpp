/*
 * Lets the autoflight computer question and command the rest of the aircraft by forwarding its
 * calls to the global system objects, the simulator data and the preferences. Object pointers are
 * tested at the time of the call because an object may not exist: a command is then dropped, and a
 * query returns a fallback. Flight-plan queries go through two local helpers that turn a missing
 * FMGC, plan or waypoint into null. No state is kept here, so successive calls can see different
 * data.
 */
#include "systems/AutoflightComputerPeers.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/NumberBounds.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/FlightPlanWaypoint.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "fmgc/Performance.h"
#include "fmgc/PlanRunway.h"
#include "fmgc/WideField.h"
#include "mcdu/McduDisplay.h"
#include "systems/AircraftSystems.h"
#include "systems/FlyByWire.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

#include <cmath>

namespace {
// Reported when there is no lever set; 0 would read as reverse.
constexpr int kIdleZone = 1;
// The speed limit of the aircraft when the flight management gives none.
constexpr double kDefaultMaxSpeed = 350.0;

const FlightPlan* ActivePlan() {
    return gFmgc ? gFmgc->GetActivePlan() : nullptr;
}
// The count is tested first, so an empty plan gives null without being asked for its next
// waypoint.
const FlightPlanWaypoint* NextWaypoint() {
    const FlightPlan* plan = ActivePlan();
    return plan && plan->GetCount() > 0 ? plan->GetNextWaypoint() : nullptr;
}
} // namespace

int AutoflightPeers::HighestLeverZone() {
    return gThrustLeverSet ? gThrustLeverSet->GetHighestLeverZone() : kIdleZone;
}
void AutoflightPeers::ResetCommandFromLevers() {
    if (gThrustLeverSet) gThrustLeverSet->ResetCommandFromLevers();
}
void AutoflightPeers::SetThrustLock() {
    if (gThrustLeverSet) gThrustLeverSet->SetThrustLock(true);
}
void AutoflightPeers::ClearAlphaFloor() {
    if (gThrustLeverSet) gThrustLeverSet->ClearAlphaFloor();
}
void AutoflightPeers::SetVerticalSpeedCommand(int feetPerMinute) {
    if (gThrustLeverSet) gThrustLeverSet->SetVerticalSpeedCommand(feetPerMinute);
}

int AutoflightPeers::LowSpeedLimit() {
    return gFmgc ? GetLowSpeedLimit(-1, -1.0) : 0;
}
// Tries the FMGC's limit, then the simulator's if positive, then the constant. Without an FMGC, a
// reading of 330 gives 330 and a reading of 0 gives 350.
double AutoflightPeers::MaxSpeed() {
    if (gFmgc) return GetMaxSpeed();
    const double vmo = SimData::GetMaxOperatingSpeed();
    return vmo > 0.0 ? vmo : kDefaultMaxSpeed;
}
int AutoflightPeers::CruiseAltitude() {
    return gFmgc ? gFmgc->GetCruiseAltitude() : 0;
}
int AutoflightPeers::AccelerationAltitude() {
    return gFmgc ? gFmgc->GetAccelerationAltitude() : 0;
}
int AutoflightPeers::FlightPhase() {
    return gFmgc ? gFmgc->GetFlightPhase() : 0;
}
int AutoflightPeers::FmsPhase() {
    return gFmgc ? gFmgc->GetFmsPhase() : 0;
}
void AutoflightPeers::SetFmsPhase(int phase) {
    if (gFmgc) gFmgc->SetFmsPhase(phase);
}
int AutoflightPeers::V2() {
    return gFmgc ? gFmgc->GetV2() : 0;
}
// The order matters: the takeoff weight is the gross weight as it stood before UpdateWeights,
// which runs last, with the new time and weight already stored.
void AutoflightPeers::NoteTakeoff(int seconds) {
    if (!gFmgc) return;
    gFmgc->SetTakeoffTime(seconds);
    gFmgc->SetTakeoffWeight(gFmgc->GetGrossWeight());
    gFmgc->UpdateWeights();
}
// Without an FMGC the cruise level becomes 0 and the weight -1, so that case takes the same exit
// as an uncomputed profile. Returning the present altitude makes the deviation from the profile
// about zero.
int AutoflightPeers::DescentProfileAltitude(double distance) {
    const int cruise = gFmgc ? gFmgc->GetCruiseAltitude() : 0;
    const int weightAtTopOfDescent = gFmgc ? gFmgc->GetEstimatedGwAtTd() : -1;
    // Until the vertical profile is computed (a cruise level and the weights entered) the aircraft counts
    // as on it.
    if (cruise <= 0 || weightAtTopOfDescent <= 0) return TruncToInt32(SimData::GetAltitude());
    return TruncToInt32(GetDescentProfileAltitude(static_cast<float>(distance), cruise, weightAtTopOfDescent));
}
// A missing plan gives -1.0, because 0 is a real distance once the aircraft is there.
double AutoflightPeers::DistanceToDestination() {
    const FlightPlan* plan = ActivePlan();
    return plan ? plan->GetDistanceToDestination() : -1.0;
}
double AutoflightPeers::DistanceToArrival() {
    const FlightPlan* plan = ActivePlan();
    return plan ? plan->GetDistanceToArrival() : -1.0;
}
int AutoflightPeers::ActivePlanWaypointCount() {
    const FlightPlan* plan = ActivePlan();
    return plan ? static_cast<int>(plan->GetCount()) : 0;
}
// 0 covers a missing plan, an empty plan and no next waypoint alike. This getter and the two
// constraint getters each look the waypoint up anew, so their results belong together only while
// the plan stays unchanged between calls.
int AutoflightPeers::NextWaypointLegType() {
    const FlightPlanWaypoint* wp = NextWaypoint();
    return wp ? wp->legType : 0;
}
int AutoflightPeers::NextWaypointConstraintType() {
    const FlightPlanWaypoint* wp = NextWaypoint();
    return wp ? wp->altitudeConstraintType : 0;
}
int AutoflightPeers::NextWaypointConstraintAltitude() {
    const FlightPlanWaypoint* wp = NextWaypoint();
    return wp ? wp->altitudeConstraint : 0;
}
// The three outputs are written only on the path that returns true; on false the caller's values
// stay as they were.
bool AutoflightPeers::DepartureIls(std::string& ident, double& frequency, int& course) {
    const FlightPlan* plan = ActivePlan();
    if (!plan) return false;
    const PlanRunway* runway = plan->GetDepartureRunway();
    // Written as a negated comparison so that a NaN frequency is rejected too; a plain test for <=
    // 0.0 would let it through.
    if (!(runway->ilsFrequency > 0.0)) return false;
    ident.clear();
    for (const wchar_t* c = runway->ilsIdent; *c && c < runway->ilsIdent + 10; ++c)
        ident.push_back(static_cast<char>(*c & 0xFF));
    frequency = runway->ilsFrequency;
    course = runway->ilsCourse;
    return true;
}
// Packs the texts into a temporary MapItem, the form the display takes. The item ends with this
// call.
void AutoflightPeers::AutoTuneIls(const std::string& ident, const std::string& frequency, int course) {
    if (!gMcduDisplay) return;
    MapItem ils;
    CopyWideField(ils.ident, ToWideText(ident).c_str());
    CopyWideField(ils.frequencyText, ToWideText(frequency).c_str());
    ils.kind = MapItemIls;
    gMcduDisplay->AutoTuneIls(ils, course);
}
void AutoflightPeers::ResetVor1Tuning() {
    if (gMcduDisplay) gMcduDisplay->ResetVor1Tuning();
}
void AutoflightPeers::ResetForNewFlight() {
    if (gMcduDisplay) gMcduDisplay->ResetForNewFlight();
}

// The leading :: selects the global function; without it the member would call itself without end.
bool AutoflightPeers::IsPowerAvailable() {
    return ::IsPowerAvailable();
}
// Aircraft systems decide when they exist; otherwise one running engine in the simulator's count
// is enough.
bool AutoflightPeers::IsAnyEngineRunning() {
    return gAircraftSystems ? !gAircraftSystems->AreAllEnginesOff() : SimData::CountRunningEngines() > 0;
}
bool AutoflightPeers::SystemsExist() {
    return gAircraftSystems != nullptr;
}
void AutoflightPeers::StartTakeoffConfigCheck() {
    if (gAircraftSystems) gAircraftSystems->StartTakeoffConfigCheck();
}
int AutoflightPeers::FlapConfiguration() {
    return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0;
}
void AutoflightPeers::ApplyTakeoffTrim() {
    if (gFlyByWire) gFlyByWire->ApplyTakeoffTrim();
}
void AutoflightPeers::SaveAircraftHeight(double metres) {
    Preferences::SaveAircraftHeight(metres);
}

void AutoflightPeers::PlayAltitudeAlert() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayAltitudeAlert();
}
void AutoflightPeers::PlayCavCharge() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayCavCharge();
}
void AutoflightPeers::PlayButton() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
}

// Copies field by field because the two structs are separate types whose names differ in places:
// speedMode becomes thrustMode, managedHeading becomes managedLateral and speedDisplay becomes
// machSelected. A field added to one side needs a line here.
AutoflightComputer::SavedFcuState AutoflightPeers::SavedFcuState() {
    const Preferences::FcuState saved = Preferences::ReadFcuState();
    AutoflightComputer::SavedFcuState state;
    state.autopilot = saved.autopilot;
    state.thrustMode = saved.speedMode;
    state.managedSpeed = saved.managedSpeed;
    state.autothrust = saved.autoThrust;
    state.verticalMode = saved.verticalMode;
    state.armedVerticalMode = saved.armedVerticalMode;
    state.expedite = saved.expediteMode;
    state.verticalSpeed = saved.verticalSpeed;
    state.lateralMode = saved.lateralMode;
    state.armedLateralMode = saved.armedLateralMode;
    state.managedLateral = saved.managedHeading;
    state.machSelected = saved.speedDisplay;
    return state;
}
