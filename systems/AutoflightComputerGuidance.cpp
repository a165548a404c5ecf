// The transitions that no push-button makes, once per frame and first in the frame chain: captures,
// reversions, the take-off set-up, the landing sequence, the post-flight reset and the holds that keep
// the simulator's autopilot on the FCU's track or flight-path angle.
#include "systems/AutoflightComputer.h"

#include "core/NamedVariables.h"
#include "core/NumberBounds.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "systems/AutoflightComputerPeers.h"
#include "systems/AutoflightComputerProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
// Metres per second times the tangent of the path angle to feet per minute.
constexpr double kMpsToFeetPerMinute = 196.848;
// Control travel in percent. Exactly 75 does not count as an override, since CheckPilotOverride
// asks for more.
constexpr double kPilotOverridePercent = 75.0;
constexpr double kManagedModesDelay = 2.0;
constexpr double kConstraintDelay = 3.0;
constexpr int kCaptureVsLimit = 1800;
constexpr int kZoneFlex = 4;
constexpr int kZoneToga = 6;
constexpr int kFlightPhaseTakeoffDone = 5;
constexpr int kFlightPhaseAfterLanding = 9;
constexpr int kUserExperienceNone = 0;
constexpr int kUserExperienceNoTrim = 2;
constexpr int kTakeoffLatchClearFeet = 500;
constexpr int kLeaveRunwayFeet = 30;
constexpr int kLegTypeNoNav = 8;
// LAND is entered strictly between 350 and 400 ft, so at a rounded height of 351 to 399, and the
// flare starts at 45 ft or lower.
constexpr int kLandFromFeet = 350, kLandToFeet = 400, kFlareBelowFeet = 46;
// These two limits form a dead band for FollowDescentProfile: from -600 to -100 ft the present
// thrust mode stays, which keeps it from flipping back and forth near one limit.
constexpr int kDeviationSpeedMode = -600, kDeviationIdleMode = -100;
constexpr int kManagedDescentVs = -1000;
constexpr double kLocalizerCaptureDeviation = 0.4, kLocalizerTrackDeviation = 0.1;
constexpr double kGlideSlopeCaptureDeviation = 0.5;
constexpr double kAfterTouchdownSeconds = 5.0, kSaveHeightSeconds = 10.0;
// RunGroundTimers moves its time base when the reset fires at 60 s, so the other two values mean
// half a second and one second after the reset.
constexpr double kPostFlightSeconds = 60.0, kFdCycleSeconds = 60.5, kPulseEndSeconds = 61.0;
constexpr double kLocalizerDeviationScale = 50.0;
constexpr int kDefaultFcuAltitude = 1000, kHighFcuAltitude = 10000;
constexpr const char* kElevatorTrimVariable = "QL_ElevatorTrim";

bool FlightDirectorOn() {
    return SimData::GetTokenVar792() != 0;
}

bool OnGround() {
    return SimData::IsOnGround() != 0;
}

// The second modulo is needed because % keeps the sign of a negative operand: -10 gives -10, then
// 350, and 360 gives 0.
int Normalized360(int degrees) {
    return ((degrees % 360) + 360) % 360;
}

// The cockpit trim wheel's scale: the nose-up travel is longer than the nose-down one.
double ElevatorTrimVariable(double percent) {
    // Both branches meet at 22.86 for zero trim. The ends are -100 percent, which gives 0, and
    // +100 percent, which gives 77.14 + 22.86 = 100.
    constexpr double kScale = 0.22857142857142856;
    return percent >= 0.0 ? percent / 1.2962962962962963 + 100.0 * kScale : (percent + 100.0) * kScale;
}

} // namespace

// The reference kind picks the source: 1 compares the heading stored by SetUpTakeoff with the
// present one, 2 scales the localizer deviation while GetTokenVar851 reports a signal. Without a
// reference or a signal the result is 0, which reads as being on the centreline.
double AutoflightComputer::GetRunwayDeviation() const {
    if (runwayReferenceKind_ == 1) return runwayHeading_ - SimData::GetHeadingDegrees();
    if (runwayReferenceKind_ == 2 && SimData::GetTokenVar851())
        return SimData::GetTokenVar849() * kLocalizerDeviationScale;
    return 0.0;
}

// The order of the steps matters. Captures come before the alert logic, which turns a capture into
// ALT, and the values of the previous frame are stored at the very end, after their last reader.
void AutoflightComputer::Update() {
    AutoflightProcessState& process = AutoflightProcess();
    if (!process.firstUpdateDone) {
        process.firstUpdateDone = true;
        RunFirstUpdate();
    }
    // The latch is set before the call, so this is a single attempt: if EngageManagedModes
    // declines because of the FMS phase, later frames do not repeat it.
    if (!process.managedModesEngaged && FlightDirectorOn() && SimData::GetTimeSinceSlew() > kManagedModesDelay) {
        process.managedModesEngaged = true;
        EngageManagedModes();
    }
    // This waits for the systems to exist and then uses up its one chance, even when power is
    // missing. The event is a toggle, hence the test that the flight director is off.
    if (!process.flightDirectorTested && AutoflightPeers::SystemsExist()) {
        process.flightDirectorTested = true;
        if (AutoflightPeers::IsPowerAvailable() && !FlightDirectorOn()) Send(kEventFlightDirector);
    }
    CheckPilotOverride();

    // One distance serves the capture and alert steps of this frame. It is measured to the
    // altitude set in the simulator, not to fcuAltitude_, so a constraint or another target sent
    // there counts.
    const int distance = std::abs(SimData::GetAltitudeInt() - SimData::GetApAltitude());
    CaptureFromThrustModes(distance);
    CaptureFromSrs();
    RunVerticalSpeedMode(distance);
    UpdateAltitudeAlert(distance);

    // With neither autopilot nor flight director nothing is guiding, so the active modes are
    // dropped. Thrust goes back to holding speed or Mach first, because climb or idle thrust makes
    // sense only together with its vertical mode. Armed modes are left as they are.
    if (apState_ == kApNone && !FlightDirectorOn()) {
        if (IsAthrOn()) UpdateSpeedThrustMode();
        verticalMode_ = kVertNone;
        lateralMode_ = kLatNone;
    }
    HoldTrack();
    HoldFlightPathAngle();
    CaptureApproach();
    SetUpTakeoff();
    // This follows SetUpTakeoff on purpose of effect: a runway reference taken earlier in the same
    // frame is dropped again while the flight director is off.
    if (!FlightDirectorOn() && SimData::GetUserExperience() == kUserExperienceNone) runwayReferenceKind_ = 0;
    SwitchToClimbAtAcceleration();
    FollowConstraints();
    FollowDescentProfile();
    LeaveRunwayMode();
    KeepHostHeadingHold();
    if (AutoflightPeers::FlightPhase() >= kFlightPhaseTakeoffDone) RunAutolandSequence();
    RunGroundTimers();
    // Once airborne, the runway reference and the trim latch are cleared, so the next take-off
    // looks up its own runway and trims again.
    if (!OnGround()) {
        runwayReferenceKind_ = 0;
        process.takeoffTrimLatch = false;
    }
    // Stored last, because SwitchToClimbAtAcceleration needs the altitude of the frame before to
    // see the crossing.
    process.previousAltitude = SimData::GetAltitude();
    process.previousOnGround = OnGround();
    SetNamedVariable(kElevatorTrimVariable, ElevatorTrimVariable(SimData::GetElevatorTrimPercent()));
}

void AutoflightComputer::RunFirstUpdate() {
    RestoreFcuState(AutoflightPeers::SavedFcuState());
    const int apAltitude = SimData::GetApAltitude();
    // The FCU altitude is taken over from the simulator: 900 becomes 1000, 5000 stays 5000, and a
    // value above kMaxSelectedAltitude becomes 10000 rather than the maximum.
    if (apAltitude <= kDefaultFcuAltitude)
        fcuAltitude_ = kDefaultFcuAltitude;
    else if (apAltitude > kMaxSelectedAltitude)
        fcuAltitude_ = kHighFcuAltitude;
    else
        fcuAltitude_ = apAltitude;
    Send(kEventApAirspeed, std::clamp(SimData::GetApAirspeed(), 100, 400));
    // State 1 arms the post-flight reset in RunGroundTimers.
    fdResetState_ = 1;
}

// Large yoke or pedal travel on a single axis is enough to disconnect the autopilot. With the
// autopilot already off the method returns early and leaves apOffWarning_ alone, so a warning
// raised here lasts until the autopilot is engaged again.
void AutoflightComputer::CheckPilotOverride() {
    if (apState_ == kApNone) return;
    if (std::fabs(SimData::GetYokeX()) > kPilotOverridePercent ||
        std::fabs(SimData::GetYokeY()) > kPilotOverridePercent ||
        std::fabs(SimData::GetRudderPedal()) > kPilotOverridePercent) {
        apOffWarning_ = 1;
        DisengageAp();
    }
    // apState_ is read again since DisengageAp may have changed it. An autopilot that is still
    // engaged cancels the warning.
    if (apState_ != kApNone) apOffWarning_ = 0;
}

// Levels off from the modes in which thrust is fixed and pitch holds the speed. The simulator's
// target is synchronised in each frame of such a mode, and the capture starts once the distance is
// below altitudeCaptureDelta_.
void AutoflightComputer::CaptureFromThrustModes(int distance) {
    if (!IsThrustControlledVerticalMode() || IsLandModeActive()) return;
    SyncApAltitude();
    if (distance >= altitudeCaptureDelta_) return;
    // An armed G/S outlives the level-off: the approach is flown from the capture altitude.
    if (verticalArmedMode_ != kVertGlideSlope) {
        // The constraint is the one FollowConstraints found in the previous frame, with -1 for
        // none. At a constraint the interrupted mode is armed again: with 20000 ft on the FCU and
        // a constraint at 8000 ft, CLB is armed, and with the FCU at or below the constraint, DES.
        if (constraintAltitude_ < 1)
            verticalArmedMode_ = kVertNone;
        else
            verticalArmedMode_ = fcuAltitude_ <= constraintAltitude_ ? kVertDescent : kVertClimb;
    }
    // Climb or idle thrust cannot hold a speed in level flight, so the thrust mode returns to
    // speed or Mach with the capture.
    UpdateSpeedThrustMode();
    verticalMode_ = kVertAltCapture;
    expedite_ = 0;
    // A fast climb is slowed to 1800 ft/min for the level-off. Descents have a negative rate and
    // pass unchanged.
    if (SimData::GetVerticalSpeed() > kCaptureVsLimit) Send(kEventApVerticalSpeed, kCaptureVsLimit);
}

// Covers SRS with ALT armed, as EngageGoAround leaves it. EngageSrs gives the simulator a target
// of 50000 ft, so the distance must be taken to fcuAltitude_ and not to the simulator's altitude.
void AutoflightComputer::CaptureFromSrs() {
    if (verticalMode_ != kVertSrs || verticalArmedMode_ != kVertAlt) return;
    if (std::fabs(SimData::GetAltitude() - fcuAltitude_) >= altitudeCaptureDelta_) return;
    verticalArmedMode_ = kVertNone;
    UpdateSpeedThrustMode();
    verticalMode_ = kVertAltCapture;
}

void AutoflightComputer::RunVerticalSpeedMode(int distance) {
    // DES with speed thrust, which FollowDescentProfile selects when the aircraft is low on the
    // profile, is flown at a fixed rate and therefore handled here. DES with idle thrust belongs
    // to CaptureFromThrustModes.
    const bool vsMode = verticalMode_ == kVertVs || (verticalMode_ == kVertDescent && thrustMode_ == kThrSpeed);
    if (!vsMode || IsLandModeActive()) return;
    ApplyVerticalSpeed();
    SyncApAltitude();
    if (distance < altitudeCaptureDelta_) {
        if (!SimData::IsApAltitudeHold()) Send(kEventApAltitudeHoldOn);
        verticalMode_ = kVertAltCapture;
        if (verticalArmedMode_ != kVertGlideSlope) verticalArmedMode_ = kVertNone;
        // The selected rate is cleared with the capture. In V/S the target below is then 0, so
        // this frame still checks for overspeed.
        fcuVerticalSpeed_ = 0;
        vsWindowDashed_ = 1;
    }
    // Speed protection: a climb is watched for low speed only, a descent or level target for overspeed.
    const double target = fpaMode_ ? fcuFpa_ : fcuVerticalSpeed_;
    bool reverted = false;
    // At or below the low speed limit a climb gives up its rate for an open climb, where pitch can
    // recover the speed. For overspeed the maximum is cut to a whole number first: 340.7 gives a
    // limit of 350.
    if (target > 0.0) {
        if (SimData::GetAirspeedRounded() <= AutoflightPeers::LowSpeedLimit()) {
            EngageOpenClimb();
            reverted = true;
        }
    } else if (SimData::GetAirspeedRounded() >= static_cast<int>(AutoflightPeers::MaxSpeed()) + 10 ||
               SimData::GetMach() >= kMaxMach) {
        EngageOpenDescent();
        reverted = true;
    }
    // After a reversion the present vertical speed is passed on as the command, as
    // EngageOpenClimbDescent also does after its mode change.
    if (reverted) AutoflightPeers::SetVerticalSpeedCommand(SimData::GetVerticalSpeedInt());
}

// The blocks run from general to specific, and later ones overwrite the flags of earlier ones. The
// outcome is an altitude alert between tolerance and capture distance, a deviation alert when ALT
// is left by more than the capture distance, and silence within the tolerance.
void AutoflightComputer::UpdateAltitudeAlert(int distance) {
    AutoflightProcessState& process = AutoflightProcess();
    const bool altitudeMode =
        verticalMode_ == kVertAlt || verticalMode_ == kVertAltCapture || verticalArmedMode_ == kVertAlt;
    if (altitudeMode && distance < altitudeCaptureDelta_) {
        altitudeAlert_ = 1;
        altitudeDeviationAlert_ = 0;
        // The latch gives one chime per approach to the altitude. It is set even with the
        // autopilot engaged, when no sound is played, and opens again when the aircraft leaves the
        // capture distance or the altitude modes.
        if (!process.altitudeChimeLatch) {
            process.altitudeChimeLatch = true;
            if (apState_ == kApNone) AutoflightPeers::PlayAltitudeAlert();
        }
    } else {
        if (!altitudeMode) altitudeAlert_ = 0;
        process.altitudeChimeLatch = false;
    }
    if (distance > altitudeCaptureDelta_) {
        altitudeAlert_ = 0;
        altitudeDeviationAlert_ = verticalMode_ == kVertAlt ? 1 : 0;
    } else {
        altitudeDeviationAlert_ = 0;
    }
    if (verticalMode_ == kVertNone) {
        altitudeAlert_ = altitudeDeviationAlert_ = 0;
        process.altitudeChimeLatch = false;
    }
    // Within the tolerance the capture is complete and becomes ALT. Since the capture steps ran
    // earlier in the frame, a capture begun this close to the target turns into ALT at once.
    if (distance < altitudeTolerance_) {
        altitudeAlert_ = 0;
        if (verticalMode_ == kVertAltCapture) {
            verticalMode_ = kVertAlt;
            // A level-off at a constraint keeps CLB or DES armed, so that the climb or descent goes on
            // once the constraint's waypoint is behind; an armed G/S stays for the approach.
            if (verticalArmedMode_ != kVertClimb && verticalArmedMode_ != kVertDescent &&
                verticalArmedMode_ != kVertGlideSlope)
                verticalArmedMode_ = kVertNone;
        }
    }
}

// In the track modes fcuHeading_ holds a track, and the simulator gets the heading that yields it:
// track 2 with a drift of 5 gives 2 - 5 + 360 = 357. The comparison avoids sending an unchanged
// heading every frame.
void AutoflightComputer::HoldTrack() {
    if (lateralMode_ != kLatTrack && lateralMode_ != kLatGaTrack) return;
    const int heading = Normalized360(fcuHeading_ - static_cast<int>(std::lround(SimData::GetDriftAngle())) + 360);
    if (heading != TruncToInt32(SimData::GetApHeading())) Send(kEventApHeading, heading);
}

void AutoflightComputer::HoldFlightPathAngle() {
    if (verticalMode_ != kVertVs || !fpaMode_) return;
    // Climb rate is ground speed times the tangent of the path angle. At 70 m/s and -3 degrees
    // this is about -722 ft/min, which the next step rounds to -700. As the ground speed changes,
    // the rate follows.
    const double v =
        fcuFpa_ == 0.0f ? 0.0 : SimData::GetGroundSpeedMps() * std::tan(fcuFpa_ * kDegToRad) * kMpsToFeetPerMinute;
    const int command = static_cast<int>(std::floor(v * 0.01 + 0.5)) * 100;
    if (command != SimData::GetApVerticalSpeed()) Send(kEventApVerticalSpeed, command);
}

// Moves the armed approach modes through capture to tracking. Localizer and glide slope are judged
// separately, so the glide slope can be captured first.
void AutoflightComputer::CaptureApproach() {
    const bool localizerValid = SimData::GetTokenVar851() != 0;
    const double localizer = std::fabs(SimData::GetTokenVar849());
    // Without a localizer signal the deviation reads 0: that is no capture.
    if (lateralArmedMode_ == kLatLoc && localizerValid && localizer < kLocalizerCaptureDeviation) {
        if (!SimData::IsApGlideslopeHold()) Send(kEventApGlideSlopeHoldOn);
        lateralMode_ = kLatLocCapture;
        lateralArmedMode_ = kLatNone;
    }
    if (lateralMode_ == kLatLocCapture && localizerValid && localizer < kLocalizerTrackDeviation)
        lateralMode_ = kLatLoc;
    if (verticalArmedMode_ == kVertGlideSlope && SimData::GetTokenVar852() != 0 &&
        std::fabs(SimData::GetTokenVar850()) < kGlideSlopeCaptureDeviation) {
        if (SimData::IsApApproachHold()) Send(kEventApApproachHoldOff);
        Send(kEventApNavHoldOn);
        // If the glide slope comes first, the localizer is armed here so that its capture can
        // still follow in a later frame.
        if (lateralMode_ != kLatLocCapture && lateralMode_ != kLatLoc) lateralArmedMode_ = kLatLoc;
        verticalMode_ = kVertGlideSlopeCapture;
        verticalArmedMode_ = kVertNone;
        // The glide slope may be captured from an idle descent, so thrust must go back to holding
        // the speed.
        UpdateSpeedThrustMode();
    }
    // The simulator dropping its altitude hold is the sign that it flies the glide slope, which
    // ends the capture stage.
    if (verticalMode_ == kVertGlideSlopeCapture && !SimData::IsApAltitudeHold()) verticalMode_ = kVertGlideSlope;
}

// Runs in each frame on the ground with an engine running and the highest lever in zones 4 to 6.
// Because it repeats, one-time actions need a latch or a test of the present mode.
void AutoflightComputer::SetUpTakeoff() {
    AutoflightProcessState& process = AutoflightProcess();
    const int zone = AutoflightPeers::HighestLeverZone();
    const bool takeoff = OnGround() && zone >= kZoneFlex && zone <= kZoneToga && AutoflightPeers::IsAnyEngineRunning();
    if (!takeoff) {
        // The note is released only above 500 ft, so pulling the levers back and advancing them
        // again on the runway does not note a second take-off.
        if (SimData::GetHeightAboveGroundRounded() > kTakeoffLatchClearFeet) process.takeoffNoted = false;
        return;
    }
    AutoflightPeers::StartTakeoffConfigCheck();
    if (!process.takeoffNoted) {
        process.takeoffNoted = true;
        // The time is given in seconds of the UTC day, at whole minutes: 14:25 gives 865 minutes,
        // thus 51900.
        AutoflightPeers::NoteTakeoff((SimData::GetUtcHour() * 60 + SimData::GetUtcMinute()) * 60);
    }
    // A departure ILS is preferred. Without one, the present heading serves as reference at user
    // experience level 0, while at other levels the kind stays 0 and the lookup is repeated in the
    // next frame.
    if (runwayReferenceKind_ == 0) {
        std::string ident;
        double frequency = 0.0;
        int course = 0;
        if (AutoflightPeers::DepartureIls(ident, frequency, course)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", frequency);
            AutoflightPeers::AutoTuneIls(ident, text, course);
            runwayReferenceKind_ = 2;
        } else if (SimData::GetUserExperience() == kUserExperienceNone) {
            runwayHeading_ = TruncToInt32(SimData::GetHeadingDegrees());
            runwayReferenceKind_ = 1;
        }
    }
    // DisarmApproach sets a heading mode itself, so it must come before runway mode is set. The
    // mode armed here decides what LeaveRunwayMode engages after lift-off.
    if (lateralMode_ != kLatRunway) {
        if (SimData::IsApApproachHold()) DisarmApproach();
        lateralMode_ = kLatRunway;
        lateralArmedMode_ = lateralManaged_ ? kLatNav : kLatHeading;
    }
    // SRS needs flaps set and a V2. The check repeats each frame, so entering the missing value
    // during the roll still engages it.
    if (IsTakeoffConfigured() && verticalMode_ != kVertSrs) EngageSrs();
    if (!process.takeoffTrimLatch && SimData::GetUserExperience() != kUserExperienceNoTrim) {
        AutoflightPeers::ApplyTakeoffTrim();
        process.takeoffTrimLatch = true;
    }
    if (AutoflightPeers::FlightPhase() >= kFlightPhaseTakeoffDone) process.takeoffTrimLatch = false;
    if (apState_ != kApNone) DisengageAp();
    // The event is a toggle, so it may be sent only while the hold is on.
    if (SimData::IsApHeadingHold()) Send(kEventApHeadingHoldToggle);
    landMode_ = kLandNone;
}

void AutoflightComputer::SwitchToClimbAtAcceleration() {
    // Acts on the one frame that crosses the altitude upwards with CLB armed: for 1500 ft, a step
    // from 1498 to 1503. The negated form also returns if a value is not a number.
    const double acceleration = AutoflightPeers::AccelerationAltitude();
    if (!(AutoflightProcess().previousAltitude <= acceleration && SimData::GetAltitude() > acceleration &&
          verticalArmedMode_ == kVertClimb))
        return;
    AutoflightPeers::ResetVor1Tuning();
    if (lateralMode_ == kLatNav) {
        EngageClimb();
        return;
    }
    // Without NAV a managed climb is not possible, since EngageClimb would refuse it. The aircraft
    // continues in a heading mode and V/S at its present climb rate instead.
    ClearLateralManaged();
    lateralMode_ = LateralHeadingMode();
    EnsureHostHeadingHold();
    ClearVsWindowDashed();
    // SRS left 50000 ft in the simulator, so the selected altitude must be sent back before ALT
    // can be armed against it.
    Send(kEventApAltitude, fcuAltitude_);
    Send(kEventApAltitudeHoldOn);
    verticalMode_ = kVertVs;
    const double hundreds = kMaxSelectedVerticalSpeed / 100.0;
    // The rate is limited in hundreds and then cut to a whole hundred: 1870 ft/min gives 18.7,
    // then 18, thus 1800.
    fcuVerticalSpeed_ = TruncToInt32(BoundedValue(SimData::GetVerticalSpeed() * 0.01, -hundreds, hundreds, 0.0)) * 100;
    verticalArmedMode_ = kVertAlt;
    UpdateSpeedThrustMode();
    Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
    fcuFpa_ = static_cast<float>(SimData::GetFlightPathAngle() * kRadToDeg);
}

void AutoflightComputer::FollowConstraints() {
    // Found afresh each frame, so a constraint disappears as soon as its waypoint is no longer the
    // next one.
    constraintAltitude_ = -1;
    if (SimData::GetTimeSinceSlew() > kConstraintDelay && lateralMode_ == kLatNav &&
        AutoflightPeers::ActivePlanWaypointCount() > 0) {
        const int type = AutoflightPeers::NextWaypointConstraintType();
        const int altitude = AutoflightPeers::NextWaypointConstraintAltitude();
        // Bit 2 limits a climb and bit 1 a descent. Climbing to 20000 ft with a limit at 8000 ft
        // gives 8000, but with 6000 ft selected the limit is ignored, as the aircraft stops below
        // it. Armed modes count too, which keeps the constraint in force during the level-off.
        if (verticalMode_ == kVertClimb || verticalArmedMode_ == kVertClimb) {
            if ((type & 2) && fcuAltitude_ > altitude) constraintAltitude_ = altitude;
        } else if (verticalMode_ == kVertDescent || verticalArmedMode_ == kVertDescent) {
            if ((type & 1) && fcuAltitude_ < altitude) constraintAltitude_ = altitude;
        }
    }
    // Resumes the climb or descent that CaptureFromThrustModes armed at the constraint. It waits
    // for ALT, so a capture is finished first, and the simulator's altitude is updated before the
    // mode changes.
    if ((verticalArmedMode_ == kVertClimb || verticalArmedMode_ == kVertDescent) && verticalMode_ == kVertAlt &&
        constraintAltitude_ < 0) {
        SyncApAltitude();
        verticalMode_ = verticalArmedMode_;
        verticalArmedMode_ = kVertNone;
    }
}

void AutoflightComputer::FollowDescentProfile() {
    AutoflightProcessState& process = AutoflightProcess();
    const double distance = lateralMode_ == kLatNav ? AutoflightPeers::DistanceToDestination()
                                                    : AutoflightPeers::DistanceToArrival();
    const int profile = AutoflightPeers::DescentProfileAltitude(distance);
    // Held to a million feet either way, so the prediction below stays within an int.
    verticalDeviation_ = TruncToInt32(BoundedValue(SimData::GetAltitude() - profile, -1e6, 1e6, 0.0));
    // Extends the last change by two more frames: -300 ft now and -320 ft before give -900 + 640 =
    // -260.
    predictedVerticalDeviation_ = 3 * verticalDeviation_ - 2 * process.previousDeviation;
    process.previousDeviation = verticalDeviation_;
    if (lateralMode_ != kLatNav || verticalMode_ != kVertDescent) return;
    // More than 600 ft below the profile, the descent is shallowed to 1000 ft/min with thrust
    // holding the speed. Idle returns once the aircraft is less than 100 ft below. The thrust mode
    // also decides whether RunVerticalSpeedMode or CaptureFromThrustModes handles the descent from
    // the next frame.
    if (verticalDeviation_ < kDeviationSpeedMode && thrustMode_ != kThrSpeed) {
        thrustMode_ = kThrSpeed;
        fcuVerticalSpeed_ = kManagedDescentVs;
    } else if (verticalDeviation_ > kDeviationIdleMode && thrustMode_ != kThrIdle) {
        thrustMode_ = kThrIdle;
    }
}

void AutoflightComputer::LeaveRunwayMode() {
    if (lateralMode_ != kLatRunway || SimData::GetHeightAboveGroundRounded() <= kLeaveRunwayFeet) return;
    if (lateralArmedMode_ == kLatNav) {
        // NAV needs a plan of more than two waypoints and a next leg that is not of type 8.
        // Otherwise runway track takes over, with NAV still armed.
        if (AutoflightPeers::ActivePlanWaypointCount() > 2 && AutoflightPeers::NextWaypointLegType() != kLegTypeNoNav)
            EngageNav();
        else
            lateralMode_ = kLatRunwayTrack;
    } else {
        SelectHeading();
        // SelectHeading clears the armed mode only when lateral guidance was managed, so the armed
        // heading mode has to be cleared here.
        lateralArmedMode_ = kLatNone;
    }
}

// With the autopilot on but no lateral mode that steers, the simulator is given the present
// heading. The heading goes out before the hold is switched on, so the hold does not start with a
// turn to an old value.
void AutoflightComputer::KeepHostHeadingHold() {
    if (apState_ == kApNone || SimData::IsApHeadingHold()) return;
    if (lateralMode_ != kLatNone && lateralMode_ != kLatRunway && lateralMode_ != kLatRunwayTrack) return;
    if (lateralMode_ != kLatRunwayTrack) lateralMode_ = LateralHeadingMode();
    Send(kEventApHeading, TruncToInt32(SimData::GetHeadingDegrees()));
    Send(kEventApHeadingHoldToggle);
}

void AutoflightComputer::RunGroundTimers() {
    AutoflightProcessState& process = AutoflightProcess();
    const double now = SimData::GetFrameTime();
    const int phase = AutoflightPeers::FlightPhase();
    if (OnGround()) {
        // Zero stands for airborne, so the first frame on the ground starts the clock and lift-off
        // clears it.
        if (process.touchdownTime == 0.0) process.touchdownTime = now;
        if (process.touchdownTime != 0.0) {
            if (now - process.touchdownTime > kAfterTouchdownSeconds && !process.afterTouchdownSent) {
                process.afterTouchdownSent = true;
                Send(kEventAfterTouchdown);
            }
            // Unlike afterTouchdownSent, this latch is not cleared at lift-off, so the height is
            // saved once and not after each landing.
            if (now - process.touchdownTime > kSaveHeightSeconds && !process.heightSaved) {
                process.heightSaved = true;
                AutoflightPeers::SaveAircraftHeight(SimData::GetAircraftHeight());
            }
        }
    } else {
        process.touchdownTime = 0.0;
        process.afterTouchdownSent = false;
    }
    // fdResetState_ is 1 while the reset is due, 2 while the flight director waits to be switched
    // on again and 3 when done. Setting 1 before take-off gives one reset per flight.
    if (phase < kFlightPhaseTakeoffDone) fdResetState_ = 1;

    if (process.touchdownTime <= 0.0 || phase < kFlightPhaseAfterLanding) return;
    if (now - process.touchdownTime > kPostFlightSeconds && fdResetState_ == 1) {
        postFlightPulse_ = 1;
        // The time base moves so that the next steps count from the reset, however late phase 9
        // came. With touchdown at 300 and now at 500 it becomes 440: the flight director returns
        // after 500.5 and the pulse ends after 501.
        process.touchdownTime = now - kPostFlightSeconds;
        AutoflightPeers::ResetForNewFlight();
        if (FlightDirectorOn()) {
            Send(kEventFlightDirector);
            fdResetState_ = 2;
        } else {
            fdResetState_ = 3;
        }
        if (trackMode_) ToggleTrkFpa();
        gSharedCockpitBlock.LsShown = 0;
    }
    // The flight director must really be off before the second toggle, or the event would switch
    // it off instead of on.
    if (fdResetState_ == 2 && !FlightDirectorOn() && now - process.touchdownTime > kFdCycleSeconds) {
        Send(kEventFlightDirector);
        fdResetState_ = 3;
    }
    if (now - process.touchdownTime > kPulseEndSeconds) postFlightPulse_ = 0;
}

// Steps through LAND, flare and roll-out, and needs the flight director throughout: without it the
// sequence is dropped.
void AutoflightComputer::RunAutolandSequence() {
    if (!FlightDirectorOn()) {
        landMode_ = kLandNone;
        return;
    }
    const int height = SimData::GetHeightAboveGroundRounded();
    if (height > kLandFromFeet && height < kLandToFeet && lateralMode_ == kLatLoc && verticalMode_ == kVertGlideSlope)
        landMode_ = kLand;
    // Tested after the LAND window, so take-off thrust wins inside it. The FCU's altitude and rate
    // replace the targets that the flare may have sent.
    if (AutoflightPeers::HighestLeverZone() == kZoneToga) {
        landMode_ = kLandNone;
        Send(kEventApAltitude, fcuAltitude_);
        Send(kEventApVerticalSpeed, fcuVerticalSpeed_);
    }
    // EngageFlare leaves LAND, so its events go out once. On a touchdown in the same frame the
    // next line moves straight on to roll-out.
    if (landMode_ == kLand && height < kFlareBelowFeet) EngageFlare();
    if (landMode_ == kFlare && OnGround()) landMode_ = kRollOut;
}
