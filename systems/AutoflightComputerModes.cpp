/*
 * Changes the autopilot's thrust, vertical and lateral modes on request and tells the simulator
 * through key events. A mode change writes the active and armed modes first or alongside the
 * events, and the per-frame code in Guidance then flies, captures and reverts from those members.
 * Vertical modes also decide the thrust mode, and managed climb and descent need NAV to be active
 * already. Latches that outlast a single call sit in one process-wide state, while the Mach
 * selection sits in the shared cockpit block. After a start, the saved modes are restored and sent
 * to the simulator again.
 */
#include "systems/AutoflightComputer.h"

#include "core/Geodesy.h"
#include "core/Host.h"
#include "core/NumberBounds.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "systems/AutoflightComputerPeers.h"
#include "systems/AutoflightComputerProcess.h"

#include <algorithm>
#include <cmath>

namespace {

// OP DES and DES engaged closer than this above the selected altitude descend at the least rate.
constexpr int kNearTargetFeet = 1200;
constexpr int kFmsPhaseCruise = 4;
constexpr int kFmsPhaseDescent = 5;
constexpr int kFmsPhasePreflight = 1;
constexpr int kZoneClimb = 3;
constexpr double kLeaveGroundFeet = 30.0;
// Compared with the rounded height, so up to 30 ft a climb is armed rather than engaged, close to
// the 30 ft limit at which EngageNav switches from arming to engaging.
constexpr int kClimbArmBelowFeet = 31;
// A target far above the climb keeps the simulator from levelling off by itself during SRS.
// CaptureFromSrs watches the real altitude instead.
constexpr int kSrsTargetAltitude = 50000;
// Lies below the ground, so the simulator keeps descending at the flare rate and does not level
// off before touchdown.
constexpr int kFlareTargetAltitude = -2000;
constexpr int kMinimumVsFeetPerMinute = 500;

int PresentHeading() {
    return TruncToInt32(SimData::GetHeadingDegrees());
}

int Normalized360(int degrees) {
    return ((degrees % 360) + 360) % 360;
}

} // namespace

// The state is created on the first call and shared by all AutoflightComputer objects, so its
// latches survive when an object is replaced.
AutoflightProcessState& AutoflightProcess() {
    static AutoflightProcessState state;
    return state;
}

void AutoflightComputer::ResetProcessStateForTesting() {
    AutoflightProcess() = AutoflightProcessState{};
}

// Takes over an autopilot that is already engaged as AP1. The heading hold is switched off through
// a toggle event, hence the test before it.
AutoflightComputer::AutoflightComputer() {
    apState_ = SimData::IsApEngaged() ? kAp1 : kApNone;
    if (SimData::IsApHeadingHold()) Send(kEventApHeadingHoldToggle);
}

// Negative values travel as their 32-bit pattern: -1000 is sent as 4294966296.
void AutoflightComputer::Send(int32_t event, int32_t value) {
    Host::SendKeyEvent(event, static_cast<uint32_t>(value));
}

// A capture distance of zero or less keeps the present one, because the capture tests ask for a
// distance below it and could then never succeed. The other two values are taken as given.
void AutoflightComputer::SetTuning(int captureDelta, int tolerance, int flareVs) {
    if (captureDelta > 0) altitudeCaptureDelta_ = captureDelta;
    altitudeTolerance_ = tolerance;
    autolandFlareVs_ = flareVs;
}

// --- Targets and queries -------------------------------------------------------------------------

void AutoflightComputer::SetSelectedAltitude(int feet) {
    fcuAltitude_ = std::clamp(feet, 0, kMaxSelectedAltitude);
}

void AutoflightComputer::SetSelectedVerticalSpeed(int feetPerMinute) {
    fcuVerticalSpeed_ = std::clamp(feetPerMinute, -kMaxSelectedVerticalSpeed, kMaxSelectedVerticalSpeed);
}

void AutoflightComputer::SetMachSelected(int selected) {
    gSharedCockpitBlock.MachSelected = selected ? 1 : 0;
}

int AutoflightComputer::IsMachSelected() const {
    return gSharedCockpitBlock.MachSelected != 0 ? 1 : 0;
}

// DES counts here only with idle thrust. With speed thrust it is handled by RunVerticalSpeedMode,
// so the two capture paths do not both act on it.
bool AutoflightComputer::IsThrustControlledVerticalMode() const {
    return verticalMode_ == kVertOpenClimb || verticalMode_ == kVertOpenDescent || verticalMode_ == kVertClimb ||
           (verticalMode_ == kVertDescent && thrustMode_ == kThrIdle);
}

bool AutoflightComputer::IsTakeoffConfigured() const {
    return AutoflightPeers::FlapConfiguration() >= 1 && AutoflightPeers::V2() > 0;
}

// The lower limit is applied first and the maximum last, so the maximum wins if they cross: 180
// selected, a low limit of 190 and a maximum of 185.6 give 185.
int AutoflightComputer::GetLimitedTargetSpeed() const {
    const int s = std::max(AutoflightPeers::LowSpeedLimit(), SimData::GetApAirspeed());
    const double maxSpeed = AutoflightPeers::MaxSpeed();
    return maxSpeed <= s ? static_cast<int>(maxSpeed) : s;
}

double AutoflightComputer::GetLimitedTargetMach() const {
    // The low speed limit is a speed, so it is turned into a Mach number by way of the present
    // airspeed and Mach before the two can be compared.
    const double lowLimitMach =
        ScaleByInverseObservedRate(SimData::GetAirspeedRaw(), SimData::GetMach(), AutoflightPeers::LowSpeedLimit());
    const double m = std::max(SimData::GetApMach(), lowLimitMach);
    return kMaxMach <= m ? kMaxMach : m;
}

// --- Autothrust ----------------------------------------------------------------------------------

void AutoflightComputer::ActivateAthr() {
    athrState_ = kAthrActive;
    if (IsMachSelected())
        SelectMachMode(false);
    else
        SelectSpeedMode(false);
    AutoflightPeers::ResetCommandFromLevers();
}

void AutoflightComputer::DisconnectAthr(bool lock) {
    athrState_ = kAthrOff;
    // Thrust is locked only when requested and with the highest lever in zone 3 or above.
    if (lock && AutoflightPeers::HighestLeverZone() >= kZoneClimb) AutoflightPeers::SetThrustLock();
    AutoflightPeers::ClearAlphaFloor();
    AutoflightPeers::ResetCommandFromLevers();
}

void AutoflightComputer::PressAthrButton(bool lock) {
    if (athrState_ == kAthrActive) {
        DisconnectAthr(lock);
        AutoflightPeers::ClearAlphaFloor();
    } else {
        ActivateAthr();
    }
}

void AutoflightComputer::OnHostAthrEvent() {
    AutoflightProcessState& process = AutoflightProcess();
    // The event sent below comes back as another host event. The flag is set before sending and
    // makes that echo end here, otherwise each toggle would trigger the next one.
    if (process.athrEchoPending) {
        process.athrEchoPending = false;
        return;
    }
    // The simulator's autothrottle toggled itself: undo that and treat it as the push-button.
    process.athrEchoPending = true;
    Send(kEventAutothrottleArm);
    PressAthrButton(false);
}

// --- Speed ---------------------------------------------------------------------------------------

void AutoflightComputer::SelectSpeedMode(bool withValue) {
    // In these modes the vertical mode governs the thrust, so neither the speed nor the thrust
    // mode is touched.
    if (verticalMode_ == kVertOpenClimb || verticalMode_ == kVertOpenDescent || verticalMode_ == kVertSrs) return;
    if (withValue) Send(kEventApAirspeed, std::clamp(SimData::GetAirspeedRounded(), 100, 350));
    thrustMode_ = kThrSpeed;
    AutoflightPeers::ResetCommandFromLevers();
}

// The Mach is held between 0.50 and 0.99 and sent in hundredths, with the rest cut off: 0.784 goes
// out as 78.
void AutoflightComputer::SelectMachMode(bool withValue) {
    if (withValue) {
        // The small margin keeps a Mach such as 0.58, which doubles hold just below, at its hundredths.
        const double mach = std::clamp(SimData::GetMach(), 0.5, 0.99);
        Send(kEventApMach, static_cast<int32_t>(100.0 * mach + 1e-9));
    }
    thrustMode_ = kThrMach;
    AutoflightPeers::ResetCommandFromLevers();
}

void AutoflightComputer::EngageManagedSpeed() {
    // Set ahead of the early return, so that a later level-off through UpdateSpeedThrustMode finds
    // managed speed and chooses speed over Mach.
    speedManaged_ = 1;
    if (verticalMode_ == kVertOpenClimb || verticalMode_ == kVertOpenDescent || verticalMode_ == kVertSrs) return;
    thrustMode_ = kThrSpeed;
    AutoflightPeers::ResetCommandFromLevers();
}

// Used when a mode with fixed thrust ends. Managed speed overrides the Mach selection.
void AutoflightComputer::UpdateSpeedThrustMode() {
    thrustMode_ = !speedManaged_ && IsMachSelected() ? kThrMach : kThrSpeed;
}

// --- Vertical modes ------------------------------------------------------------------------------

int AutoflightComputer::NearTargetFlag() const {
    // The difference is signed: 11000 ft with 10000 ft selected gives 1, a gap of exactly 1200 ft
    // gives 0, and an aircraft below the selected altitude also gives 1.
    return SimData::GetAltitude() - fcuAltitude_ < kNearTargetFeet ? 1 : 0;
}

void AutoflightComputer::AdvanceFmsPhaseToDescent() {
    // Moves on from cruise alone, so a descent begun in another phase does not disturb the FMS.
    if (AutoflightPeers::FmsPhase() == kFmsPhaseCruise) AutoflightPeers::SetFmsPhase(kFmsPhaseDescent);
}

// SRS is set before EngageManagedSpeed is called, which then marks the speed as managed but leaves
// thrustMode_ alone. CLB is armed for SwitchToClimbAtAcceleration.
void AutoflightComputer::EngageSrs() {
    verticalMode_ = kVertSrs;
    verticalArmedMode_ = kVertClimb;
    SetMachSelected(0);
    EngageManagedSpeed();
    vsWindowDashed_ = 1;
    Send(kEventApAltitude, kSrsTargetAltitude);
    Send(kEventApAltitudeHoldOn);
}

// Sets modes only and sends nothing. The caller must have given the simulator its altitude, as
// EngageOpenClimbDescent and the reversion in RunVerticalSpeedMode do beforehand.
void AutoflightComputer::EngageOpenClimb() {
    thrustMode_ = kThrClimb;
    verticalMode_ = kVertOpenClimb;
    verticalArmedMode_ = kVertAlt;
    vsWindowDashed_ = 1;
}

void AutoflightComputer::EngageOpenDescent() {
    thrustMode_ = kThrIdle;
    verticalMode_ = kVertOpenDescent;
    verticalArmedMode_ = kVertAlt;
    opDesNearTarget_ = NearTargetFlag();
    AdvanceFmsPhaseToDescent();
    vsWindowDashed_ = 1;
}

void AutoflightComputer::EngageClimb() {
    // Near the ground CLB is just armed, whether or not NAV is active. Higher up it is engaged,
    // and without NAV the call changes nothing.
    if (SimData::GetHeightAboveGroundRounded() < kClimbArmBelowFeet) {
        verticalArmedMode_ = kVertClimb;
        verticalMode_ = kVertNone;
        vsWindowDashed_ = 1;
        return;
    }
    if (lateralMode_ != kLatNav) return;
    Send(kEventApSpeedHoldOff);
    Send(kEventApAltitude, fcuAltitude_);
    Send(kEventApAltitudeHoldOn);
    thrustMode_ = kThrClimb;
    verticalMode_ = kVertClimb;
    verticalArmedMode_ = kVertAlt;
    vsWindowDashed_ = 1;
}

// Starts with idle thrust. FollowDescentProfile may later switch to speed thrust if the aircraft
// is too low on the profile.
void AutoflightComputer::EngageDescent() {
    if (lateralMode_ != kLatNav) return;
    Send(kEventApSpeedHoldOff);
    Send(kEventApAltitude, fcuAltitude_);
    Send(kEventApAltitudeHoldOn);
    thrustMode_ = kThrIdle;
    verticalMode_ = kVertDescent;
    verticalArmedMode_ = kVertAlt;
    opDesNearTarget_ = NearTargetFlag();
    AdvanceFmsPhaseToDescent();
    vsWindowDashed_ = 1;
}

void AutoflightComputer::EngageOpenClimbDescent() {
    if (!IsAthrActive() || IsAutolandEngaged()) return;
    // These go out before the altitudes are compared, so at exactly the selected altitude the
    // simulator gets its target while the mode stays as it was.
    Send(kEventApSpeedHoldOff);
    Send(kEventApAltitude, fcuAltitude_);
    Send(kEventApAltitudeHoldOn);
    const int altitude = SimData::GetAltitudeInt();
    if (altitude == fcuAltitude_) return;
    if (altitude > fcuAltitude_)
        EngageOpenDescent();
    else
        EngageOpenClimb();
    AutoflightPeers::SetVerticalSpeedCommand(SimData::GetVerticalSpeedInt());
}

void AutoflightComputer::EngageManagedClimbDescent() {
    if (!IsAthrActive() || IsAutolandEngaged()) return;
    const int altitude = SimData::GetAltitudeInt();
    if (altitude == fcuAltitude_) return;
    // EngageClimb and EngageDescent send the altitude themselves, and they may decline without
    // NAV. The present vertical speed is passed on in either case.
    if (altitude < fcuAltitude_)
        EngageClimb();
    else
        EngageDescent();
    AutoflightPeers::SetVerticalSpeedCommand(SimData::GetVerticalSpeedInt());
}

void AutoflightComputer::EngageVerticalSpeed() {
    if (IsLandModeActive()) return;
    vsWindowDashed_ = 0;
    verticalMode_ = kVertVs;
    verticalArmedMode_ = kVertAlt;
    UpdateSpeedThrustMode();
    Send(kEventApAltitude, fcuAltitude_);
    if (!fpaMode_) {
        const int vs = SimData::GetVerticalSpeedInt();
        // The rate points towards the selected altitude with at least 500 ft/min. In level flight
        // below it the result is 500, a climb at 1200 stays 1200, and a climb with the target
        // below becomes -500.
        fcuVerticalSpeed_ = SimData::GetAltitude() < fcuAltitude_ ? std::max(vs, kMinimumVsFeetPerMinute)
                                                                  : std::min(vs, -kMinimumVsFeetPerMinute);
        Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
        Send(kEventApAltitudeHoldOn);
    } else if (fcuFpa_ != 0.0f) {
        Send(kEventApAltitudeHoldOn);
    }
}

void AutoflightComputer::LevelOff() {
    if (IsLandModeActive()) return;
    vsWindowDashed_ = 1;
    // Integer division drops to the hundred below: 12380 becomes 12300. The value goes to the
    // simulator alone and fcuAltitude_ keeps the selection.
    Send(kEventApAltitude, SimData::GetAltitudeInt() / 100 * 100);
    Send(kEventApAltitudeHoldOn);
    verticalMode_ = kVertAltCapture;
    UpdateSpeedThrustMode();
}

// Runs each frame in V/S, so it stops early when the simulator already has the rate. A target of
// zero does not send the altitude hold again.
void AutoflightComputer::ApplyVerticalSpeed() {
    if (SimData::GetApVerticalSpeed() == fcuVerticalSpeed_) return;
    if (!fpaMode_) {
        Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
        if (fcuVerticalSpeed_ != 0) Send(kEventApAltitudeHoldOn);
    } else if (fcuFpa_ != 0.0f) {
        Send(kEventApAltitudeHoldOn);
    }
}

// Called each frame by the capture steps. The comparison limits the event to real changes of the
// target.
void AutoflightComputer::SyncApAltitude() {
    if (SimData::GetApAltitude() != GetTargetAltitude()) Send(kEventApAltitude, GetTargetAltitude());
}

// Replaces the approach guidance by a fixed descent rate. The selected altitude and rate are kept
// in their members, from which RestoreAltitudeAndVs can send them again.
void AutoflightComputer::EngageFlare() {
    landMode_ = kFlare;
    Send(kEventApNavHoldOff);
    Send(kEventApGlideSlopeHoldOn);
    Send(kEventApAltitudeHoldOn);
    Send(kEventApAltitude, kFlareTargetAltitude);
    Send(kEventApVerticalSpeed, autolandFlareVs_);
}

void AutoflightComputer::RestoreAltitudeAndVs() {
    landMode_ = kLandNone;
    Send(kEventApAltitude, fcuAltitude_);
    Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
}

void AutoflightComputer::EngageGoAround() {
    EngageSrs();
    // Replaces the CLB that EngageSrs armed. ALT is armed only if the selected altitude is above
    // the aircraft, since a climb could not reach it otherwise.
    verticalArmedMode_ = fcuAltitude_ > SimData::GetAltitude() ? kVertAlt : kVertNone;
    // Must precede the change of lateralMode_, because it checks for NAV to decide whether the
    // present heading is sent.
    ClearLateralManaged();
    // Heading plus drift is the present track, which HoldTrack then keeps: 358 with a drift of 5
    // gives 363, thus 3.
    fcuHeading_ = Normalized360(static_cast<int>(std::lround(SimData::GetHeadingDegrees() + SimData::GetDriftAngle())));
    EnsureHostHeadingHold();
    lateralMode_ = kLatGaTrack;
    lateralArmedMode_ = kLatNone;
}

// Meant for the preflight phase, where on the ground the climb and NAV calls arm their modes
// instead of engaging them.
void AutoflightComputer::EngageManagedModes() {
    if (AutoflightPeers::FmsPhase() != kFmsPhasePreflight) return;
    EngageManagedSpeed();
    EngageClimb();
    EngageNav();
}

void AutoflightComputer::ToggleMetricAltitude() {
    AutoflightPeers::PlayButton();
    metricAltitude_ = metricAltitude_ ? 0 : 1;
}

// --- Lateral modes -------------------------------------------------------------------------------

void AutoflightComputer::SelectHeading() {
    if (lateralManaged_) {
        lateralManaged_ = 0;
        lateralArmedMode_ = kLatNone;
        // Leaving NAV, or starting without a heading hold, takes the present heading so that the
        // aircraft does not turn to an old one. Otherwise the heading already held stays.
        if (lateralMode_ == kLatNav || !SimData::IsApHeadingHold()) Send(kEventApHeading, PresentHeading());
    }
    lateralMode_ = LateralHeadingMode();
    EnsureHostHeadingHold();
}

void AutoflightComputer::EngageNav() {
    lateralManaged_ = 1;
    EnsureHostHeadingHold();
    if (SimData::GetHeightAboveGround() > kLeaveGroundFeet) {
        lateralMode_ = kLatNav;
        lateralArmedMode_ = kLatNone;
    } else {
        lateralMode_ = kLatNone;
        // On the ground NAV is armed only if the plan has more than two waypoints. LeaveRunwayMode
        // makes the same check after lift-off.
        lateralArmedMode_ = AutoflightPeers::ActivePlanWaypointCount() > 2 ? kLatNav : kLatNone;
    }
}

void AutoflightComputer::SelectHeadingValue(double heading) {
    // Comes first, because it may send the present heading, which would otherwise overwrite the
    // requested one. In track mode the drift is then subtracted: track 90 with a drift of 4 is
    // sent as 86.
    SelectHeading();
    const double drift = trackMode_ ? SimData::GetDriftAngle() : 0.0;
    Send(kEventApHeading, Normalized360(static_cast<int>(std::lround(heading - drift))));
}

// Does the same clean-up as SelectHeading but does not choose a new lateral mode. The caller has
// to set one afterwards.
void AutoflightComputer::ClearLateralManaged() {
    lateralManaged_ = 0;
    lateralArmedMode_ = kLatNone;
    if (lateralMode_ == kLatNav || !SimData::IsApHeadingHold()) Send(kEventApHeading, PresentHeading());
}

void AutoflightComputer::EnsureHostHeadingHold() {
    // The event is a toggle, so sending it with the hold already on would switch the hold off.
    if (!SimData::IsApHeadingHold()) Send(kEventApHeadingHoldToggle);
}

// Falls back to a heading mode on the present heading, so the aircraft flies straight on when the
// approach guidance is switched off.
void AutoflightComputer::DisarmApproach() {
    lateralMode_ = LateralHeadingMode();
    lateralArmedMode_ = kLatNone;
    // The glide slope is disarmed with the localizer, or the APPR button could never take it back.
    if (verticalArmedMode_ == kVertGlideSlope) verticalArmedMode_ = kVertNone;
    Send(kEventApApproachHoldOff);
    Send(kEventApNavHoldOff);
    Send(kEventApGlideSlopeHoldOff);
    Send(kEventApHeading, PresentHeading());
}

void AutoflightComputer::ToggleApproach() {
    // A second press finds the glide slope armed or held and disarms the whole approach. With the
    // simulator's approach hold already on, the lateral armed mode is left unchanged.
    if (!SimData::IsApGlideslopeHold() && verticalArmedMode_ != kVertGlideSlope) {
        verticalArmedMode_ = kVertGlideSlope;
        if (!SimData::IsApApproachHold()) lateralArmedMode_ = kLatLoc;
    } else {
        DisarmApproach();
    }
}

// With neither hold on, the localizer is armed. With the approach hold alone it is disarmed, and
// while the glide slope is held the button does nothing.
void AutoflightComputer::ToggleLocalizer() {
    if (!SimData::IsApApproachHold()) {
        if (!SimData::IsApGlideslopeHold()) lateralArmedMode_ = kLatLoc;
    } else if (!SimData::IsApGlideslopeHold()) {
        DisarmApproach();
    }
}

void AutoflightComputer::ToggleTrkFpa() {
    if (!trackMode_) {
        // Track and flight-path mode are switched together. The present track becomes the target,
        // and of the lateral modes only HDG and TRK are exchanged, so NAV or an approach carries
        // on.
        trackMode_ = fpaMode_ = 1;
        fcuHeading_ =
            Normalized360(static_cast<int>(std::lround(SimData::GetHeadingDegrees() + SimData::GetDriftAngle())));
        if (lateralMode_ == kLatHeading) lateralMode_ = kLatTrack;
    } else {
        trackMode_ = fpaMode_ = 0;
        Send(kEventApHeading, PresentHeading());
        if (lateralMode_ == kLatTrack) lateralMode_ = kLatHeading;
    }
}

// --- First update --------------------------------------------------------------------------------

void AutoflightComputer::RestoreFcuState(const SavedFcuState& saved) {
    apState_ = saved.autopilot;
    if (!SimData::IsApEngaged())
        apState_ = kApNone;
    else if (apState_ == kApNone)
        apState_ = kAp1;
    thrustMode_ = saved.thrustMode.value_or(thrustMode_);
    speedManaged_ = saved.managedSpeed.value_or(speedManaged_);
    athrState_ = saved.autothrust.value_or(athrState_);
    verticalMode_ = saved.verticalMode.value_or(verticalMode_);
    verticalArmedMode_ = saved.armedVerticalMode.value_or(verticalArmedMode_);
    expedite_ = saved.expedite.value_or(expedite_);
    fcuVerticalSpeed_ = saved.verticalSpeed.value_or(fcuVerticalSpeed_);
    lateralMode_ = saved.lateralMode.value_or(lateralMode_);
    lateralArmedMode_ = saved.armedLateralMode.value_or(lateralArmedMode_);
    lateralManaged_ = saved.managedLateral.value_or(lateralManaged_);
    if (saved.machSelected) SetMachSelected(*saved.machSelected);

    // Restoring the members does not move the simulator, so the targets of the restored vertical
    // mode are sent to it here.
    switch (verticalMode_) {
    case kVertVs:
        if (fcuVerticalSpeed_ != 0) {
            Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
            Send(kEventApAltitudeHoldOn);
        }
        break;
    case kVertAlt:
    case kVertAltCapture:
        // A saved ALT comes back as a capture, and UpdateAltitudeAlert turns it into ALT once the
        // aircraft is within the tolerance.
        verticalMode_ = kVertAltCapture;
        Send(kEventApAltitudeHoldOn);
        vsWindowDashed_ = 1;
        break;
    case kVertOpenClimb:
    case kVertOpenDescent:
        Send(kEventApAltitude, fcuAltitude_);
        Send(kEventApAltitudeHoldOn);
        AutoflightPeers::SetVerticalSpeedCommand(SimData::GetVerticalSpeedInt());
        // Engaging the mode again also sets its thrust mode and arms ALT, which replaces the saved
        // values of both.
        if (verticalMode_ == kVertOpenClimb)
            EngageOpenClimb();
        else
            EngageOpenDescent();
        break;
    default:
        break;
    }
    // Explicit on and off events are used here, so the outcome does not depend on the present
    // state of the hold.
    Send(lateralMode_ == kLatHeading || lateralMode_ == kLatNav ? kEventApHeadingHoldOn : kEventApHeadingHoldOff);
}
