// The flight control unit's targets and the flight-guidance modes: autopilots, flight directors and
// autothrust. The object does not fly the aircraft: every mode change sets the simulator's own
// autopilot through host key events, and the frame update makes the transitions that no push-button
// makes (captures, reversions, take-off, landing).
//
// The operations are split by concern: AutoflightComputerModes.cpp (targets, autothrust, speed, vertical
// and lateral modes, the restore), AutoflightComputerGuidance.cpp (the frame update and the landing
// sequence), AutoflightComputerEngagement.cpp (autopilots and the simulator's autopilot master).
#pragma once

#include <cstdint>
#include <optional>

// Holds its own record of which autopilots are engaged in apState_, while the simulator has a
// single master switch. The two are kept in step by apEchoPending_, which is set before a master
// toggle is sent and cleared by the next master event received. Modes are stored as plain int
// fields holding the enum values below, with 0 meaning none or off in each enum.
class AutoflightComputer {
public:
    // Mode numbers: the shared vocabulary of the annunciator, the warnings and the flight management.
    enum ApState { kApNone = 0, kAp1 = 1, kAp2 = 2, kApBoth = 3 };
    // The three states exclude each other. Armed and active both count as on for IsAthrOn, while
    // IsAthrActive accepts only the last.
    enum AthrState { kAthrOff = 0, kAthrArmed = 1, kAthrActive = 2 };
    enum ThrustMode { kThrNone = 0, kThrSpeed = 1, kThrMach = 2, kThrClimb = 3, kThrIdle = 4 };
    // One set of numbers serves both the active mode and the armed mode, so kVertGlideSlope in
    // verticalArmedMode_ means the glide slope is waiting while another vertical mode may be
    // flying.
    enum VerticalMode {
        kVertNone = 0,
        kVertGlideSlope = 1,
        kVertGlideSlopeCapture = 2,
        kVertAlt = 3,
        kVertAltCapture = 4,
        kVertVs = 5,
        kVertClimb = 6,
        kVertDescent = 7,
        kVertOpenClimb = 8,
        kVertOpenDescent = 9,
        kVertSrs = 10
    };
    enum LateralMode {
        kLatNone = 0,
        kLatRunway = 1,
        kLatRunwayTrack = 2,
        kLatHeading = 3,
        kLatTrack = 4,
        kLatNav = 5,
        kLatLocCapture = 6,
        kLatLoc = 7,
        kLatGaTrack = 8
    };
    enum LandMode { kLandNone = 0, kLand = 1, kFlare = 2, kRollOut = 3 };

    // Host key events this object sends (value 0 unless noted).
    static constexpr int32_t kEventApMaster = 0x1002C;
    static constexpr int32_t kEventApAltitude = 0x1024C;      // feet
    static constexpr int32_t kEventApVerticalSpeed = 0x101F4; // ft/min
    static constexpr int32_t kEventApAirspeed = 0x101F5;      // knots
    // Mach 0.78 is therefore sent as 78.
    static constexpr int32_t kEventApMach = 0x101F6;          // Mach x 100
    static constexpr int32_t kEventApHeading = 0x101FA;       // degrees
    static constexpr int32_t kEventApAltitudeHoldOn = 0x10237;
    static constexpr int32_t kEventApSpeedHoldOff = 0x10238;
    // Flips the host's state, unlike the separate on and off events below, so its result depends
    // on whether heading hold was on before.
    static constexpr int32_t kEventApHeadingHoldToggle = 0x10106;
    static constexpr int32_t kEventApGlideSlopeHoldOn = 0x1010D;
    static constexpr int32_t kEventApNavHoldOn = 0x1010E;
    static constexpr int32_t kEventApHeadingHoldOn = 0x1010F;
    static constexpr int32_t kEventApHeadingHoldOff = 0x10117;
    static constexpr int32_t kEventApApproachHoldOff = 0x10115;
    static constexpr int32_t kEventApNavHoldOff = 0x10116;
    static constexpr int32_t kEventApGlideSlopeHoldOff = 0x1023A;
    static constexpr int32_t kEventAutothrottleArm = 0x10144;
    static constexpr int32_t kEventFlightDirector = 0x102F0;
    static constexpr int32_t kEventAfterTouchdown = 0x100E6;
    // Received from the simulator: its autopilot-disconnect keys.
    static constexpr int32_t kEventApDisconnectA = 0x1004F;
    static constexpr int32_t kEventApDisconnectB = 0x10047;

    static constexpr int kMaxSelectedAltitude = 41000;
    static constexpr int kMaxSelectedVerticalSpeed = 6000;
    static constexpr double kMaxMach = 0.86;

    // The saved panel state handed to the restore; a value that was not saved stays empty.
    struct SavedFcuState {
        // Has no empty state: a missing value reads as 0, the same as kApNone.
        int autopilot = 0;
        // The optionals keep a saved 0 apart from a value that was never saved, which matters
        // because 0 is a valid setting for these fields.
        std::optional<int> thrustMode, managedSpeed, autothrust, verticalMode, armedVerticalMode, expedite,
            verticalSpeed, lateralMode, armedLateralMode, managedLateral, machSelected;
    };

    AutoflightComputer();
    // A copy would carry its own apState_ and pending echo for the same host autopilot, and the
    // two would drift apart at the next master event.
    AutoflightComputer(const AutoflightComputer&) = delete;
    AutoflightComputer& operator=(const AutoflightComputer&) = delete;

    void SetTuning(int captureDelta, int tolerance, int flareVs);

    // --- Frame update (guidance) ----------------------------------------------------------------
    void Update();
    void RunAutolandSequence();

    // --- Targets --------------------------------------------------------------------------------
    void SetSelectedAltitude(int feet);
    void SetSelectedVerticalSpeed(int feetPerMinute);
    // Stored as given, without wrapping or a range check: 370 would be read back as 370.
    void SetSelectedHeading(int degrees) { fcuHeading_ = degrees; }
    void SetSelectedFpa(float degrees) { fcuFpa_ = degrees; }
    void SetMachSelected(int selected);
    int GetSelectedAltitude() const { return fcuAltitude_; }
    int GetSelectedHeading() const { return fcuHeading_; }
    float GetSelectedFpa() const { return fcuFpa_; }
    int GetVerticalSpeedSetting() const { return fcuVerticalSpeed_; }
    // A constraint of 1 ft or more takes priority over the selected altitude. With 35000 selected,
    // a constraint of 12000 returns 12000 and a constraint of 0 returns 35000.
    int GetTargetAltitude() const { return constraintAltitude_ >= 1 ? constraintAltitude_ : fcuAltitude_; }
    int GetConstraintAltitude() const { return constraintAltitude_; }

    // --- Mode queries ---------------------------------------------------------------------------
    int GetApState() const { return apState_; }
    int IsApOffWarning() const { return apOffWarning_; }
    int IsMetricAltitude() const { return metricAltitude_; }
    int GetThrustMode() const { return thrustMode_; }
    int GetVerticalMode() const { return verticalMode_; }
    int GetVerticalArmedMode() const { return verticalArmedMode_; }
    int GetLateralMode() const { return lateralMode_; }
    int GetLateralArmedMode() const { return lateralArmedMode_; }
    int GetLandMode() const { return landMode_; }
    bool IsLandModeActive() const { return landMode_ != kLandNone; }
    // Needs an engaged autopilot as well as a land mode. The disengagement code tests this before
    // it clears apState_; in the other order it would be false and RestoreAltitudeAndVs would be
    // skipped.
    bool IsAutolandEngaged() const { return landMode_ != kLandNone && apState_ != kApNone; }
    int IsTrackMode() const { return trackMode_; }
    int IsFpaMode() const { return fpaMode_; }
    int IsSpeedManaged() const { return speedManaged_; }
    int IsLateralManaged() const { return lateralManaged_; }
    int IsExpedite() const { return expedite_; }
    int IsMachSelected() const;
    int IsVsWindowDashed() const { return vsWindowDashed_; }
    int GetSrsMinPitch() const { return srsMinPitch_; }
    int GetSrsMaxPitch() const { return srsMaxPitch_; }
    int GetAthrState() const { return athrState_; }
    bool IsAthrActive() const { return athrState_ == kAthrActive; }
    bool IsAthrArmed() const { return athrState_ == kAthrArmed; }
    // Autothrust armed or active: the state the frame chain publishes in the shared cockpit block.
    bool IsAthrOn() const { return athrState_ == kAthrArmed || athrState_ == kAthrActive; }
    bool IsAthrOff() const { return athrState_ == kAthrOff; }
    bool IsOpenClimb() const { return verticalMode_ == kVertOpenClimb; }
    bool IsOpenDescent() const { return verticalMode_ == kVertOpenDescent; }
    bool IsClimb() const { return verticalMode_ == kVertClimb; }
    bool IsDescent() const { return verticalMode_ == kVertDescent; }
    bool IsThrustControlledVerticalMode() const;
    bool IsSpeedThrustMode() const { return thrustMode_ == kThrSpeed; }
    bool IsMachThrustMode() const { return thrustMode_ == kThrMach; }
    bool IsTakeoffConfigured() const;
    int GetOpDesNearTarget() const { return opDesNearTarget_; }
    // Returns the stored deviation; nothing is calculated on the call.
    int GetVerticalTrend() const { return verticalDeviation_; }
    int GetPredictedTrend() const { return predictedVerticalDeviation_; }
    int IsAltitudeAlert() const { return altitudeAlert_; }
    int IsAltitudeDeviationAlert() const { return altitudeDeviationAlert_; }
    // Reads postFlightPulse_, not landMode_, so it is independent of the landing sequence's
    // current mode.
    int GetLandedFlag() const { return postFlightPulse_; }
    int GetFdResetState() const { return fdResetState_; }
    double GetRunwayDeviation() const;
    // The kind decides whether a reference exists. A runwayHeading_ of 0 does not, as 0 is also a
    // usable heading.
    bool HasRunwayReference() const { return runwayReferenceKind_ != 0; }
    int GetLimitedTargetSpeed() const;
    double GetLimitedTargetMach() const;

    // --- Autothrust -----------------------------------------------------------------------------
    void ArmAthr() { athrState_ = kAthrArmed; }
    void ActivateAthr();
    void DisconnectAthr(bool lock);
    void PressAthrButton(bool lock);
    void OnHostAthrEvent();
    // The thrust levers set THR CLB when they activate the autothrust in SRS.
    void SetThrustMode(int mode) { thrustMode_ = mode; }

    // --- Speed ----------------------------------------------------------------------------------
    void SelectSpeedMode(bool withValue);
    void SelectMachMode(bool withValue);
    void EngageManagedSpeed();
    // Drops only the managed flag; the thrust mode and the autothrust state stay as they are.
    void ClearManagedSpeed() { speedManaged_ = 0; }
    void UpdateSpeedThrustMode();

    // --- Vertical modes -------------------------------------------------------------------------
    void EngageSrs();
    void EngageOpenClimb();
    void EngageOpenDescent();
    void EngageClimb();
    void EngageDescent();
    void EngageOpenClimbDescent();
    void EngageManagedClimbDescent();
    void EngageVerticalSpeed();
    void LevelOff();
    void ApplyVerticalSpeed();
    void SyncApAltitude();
    void EngageFlare();
    // Called when the autopilot goes off while a land mode is active, whether by a button, a
    // disconnect key or an outside toggle of the host master.
    void RestoreAltitudeAndVs();
    void EngageGoAround();
    void EngageManagedModes();
    void SetVsWindowDashed() { vsWindowDashed_ = 1; }
    void ClearVsWindowDashed() { vsWindowDashed_ = 0; }
    void ToggleMetricAltitude();

    // --- Lateral modes --------------------------------------------------------------------------
    void SelectHeading();
    void EngageNav();
    void SelectHeadingValue(double heading);
    void ClearLateralManaged();
    void EnsureHostHeadingHold();
    void DisarmApproach();
    void ToggleApproach();
    void ToggleLocalizer();
    void ToggleTrkFpa();

    // --- First update ---------------------------------------------------------------------------
    void RestoreFcuState(const SavedFcuState& saved);

    // --- Autopilot engagement -------------------------------------------------------------------
    void PressAp1();
    // Mirror of PressAp1. With no autopilot on, it engages AP2 only in the air; with AP2 on, it
    // disengages; with both on, it leaves AP1 engaged. With AP1 on, it goes through
    // EngageCoupledAutopilot.
    void PressAp2();
    // Sends the master toggle only if the host autopilot is on, since a toggle sent while it is
    // off would switch it on. The echo is marked as pending before the send, so it is recognised
    // even if it arrives during that call.
    void DisengageAp();
    // Does nothing if the host autopilot is already on, because the same toggle would then switch
    // it off.
    void EnsureHostApOn();
    // A pending echo is consumed first and leaves apState_ alone. Otherwise the toggle came from
    // outside: with an autopilot engaged it clears apState_ and sends nothing back, as the host
    // has already switched. With none engaged, it engages AP1 in the air when no warning is set;
    // in other cases the toggle is sent back to undo it.
    void OnHostApMasterEvent();
    // Raises the warning even when no autopilot was engaged, then follows the normal
    // disengagement.
    void DisconnectApFromHost();

    // The module-wide state of the frame update and the autothrottle echo, back to its load state.
    static void ResetProcessStateForTesting();

private:
    // Static, so it cannot note an echo itself. Callers sending kEventApMaster must set
    // apEchoPending_ first, or the returning event is taken for an outside toggle.
    static void Send(int32_t event, int32_t value = 0);
    int LateralHeadingMode() const { return trackMode_ ? kLatTrack : kLatHeading; }
    int NearTargetFlag() const;
    void AdvanceFmsPhaseToDescent();
    // With AP1 engaged, pressing AP2 passes kAp2 and kApBoth: the state becomes 3 during a coupled
    // approach and 2 otherwise. The host master is not toggled, since one autopilot simply joins
    // or replaces the other.
    void EngageCoupledAutopilot(int alone, int together);
    // True in the air when the host holds the glide slope or when it is still only armed here, so
    // the second autopilot can join before capture. On the ground it is false.
    bool IsApproachCoupling() const;

    // Steps of the frame update, in the order it runs them.
    void RunFirstUpdate();
    void CheckPilotOverride();
    void CaptureFromThrustModes(int distance);
    void CaptureFromSrs();
    void RunVerticalSpeedMode(int distance);
    void UpdateAltitudeAlert(int distance);
    void HoldTrack();
    void HoldFlightPathAngle();
    void CaptureApproach();
    void SetUpTakeoff();
    void SwitchToClimbAtAcceleration();
    void FollowConstraints();
    void FollowDescentProfile();
    void LeaveRunwayMode();
    void KeepHostHeadingHold();
    void RunGroundTimers();

    int fcuAltitude_ = 0;
    int fcuVerticalSpeed_ = 0;
    int fcuHeading_ = 0;
    float fcuFpa_ = 0.0f;
    int apState_ = kApNone;
    // A flag rather than a count: the first master event after a send clears it, and a later one
    // is treated as coming from outside.
    int apEchoPending_ = 0;
    // While this is set and no autopilot is engaged, an outside master toggle clears it and is
    // sent back instead of engaging AP1.
    int apOffWarning_ = 0;
    // Marks the pending toggle as one that undoes an outside toggle, so that its echo does not
    // raise apOffWarning_ again. It is cleared together with apEchoPending_.
    int apEchoIsResend_ = 0;
    int athrState_ = kAthrOff;
    int thrustMode_ = kThrNone;
    int verticalMode_ = kVertNone;
    int verticalArmedMode_ = kVertNone;
    int lateralMode_ = kLatNone;
    int lateralArmedMode_ = kLatNone;
    int trackMode_ = 0;
    int fpaMode_ = 0;
    int speedManaged_ = 0;
    int lateralManaged_ = 0;
    int metricAltitude_ = 0;
    int vsWindowDashed_ = 0;
    // Values below 1 mean no constraint, so the initial 0 leaves the selected altitude as the
    // target.
    int constraintAltitude_ = 0;
    int opDesNearTarget_ = 0;
    int altitudeCaptureDelta_ = 300;
    int altitudeTolerance_ = 50;
    int srsMinPitch_ = 9;
    int srsMaxPitch_ = 18;
    int runwayReferenceKind_ = 0;
    int runwayHeading_ = 0;
    int expedite_ = 0;
    int landMode_ = kLandNone;
    int autolandFlareVs_ = -400;
    int postFlightPulse_ = 0;
    int fdResetState_ = 0;
    int verticalDeviation_ = 0;
    int predictedVerticalDeviation_ = 0;
    int altitudeAlert_ = 0;
    int altitudeDeviationAlert_ = 0;
};
