// The four thrust levers on top of the simulator's own throttles: one lever position and one detent
// zone per engine, the pilot's throttle inputs turned into them, the autothrust armed, activated and
// disconnected by lever zone, the alpha-floor, TOGA LK and thrust-lock flags, and the lever positions
// published to the 3-D cockpit. The thrust itself is the autothrust law's (systems/Autothrust.h), run
// after every lever input and once per frame.
#pragma once

#include "systems/Autothrust.h"

#include <array>
#include <cstdint>
#include <span>

class ThrustLeverSetPeers;

// Detent zone of a lever.
enum ThrustLeverZone : int {
    kZoneReverse = 0,
    kZoneIdle = 1,
    kZoneManual = 2, // between idle and CL
    kZoneClimb = 3,
    kZoneFlex = 4,
    kZoneMct = 5,
    kZoneToga = 6,
};

// The autothrust tuning, in the order SetAutothrustTuning takes it.
struct AutothrustTuning {
    double accelerationFactor = 8.0;
    double speedModePredictionFactor = 4.0;
    double vsModePredictionFactor = 2.0;
    double speedFactor = 1.0;
    double machFactor = 375.0;
    double n1Amplificator = 12.0;
    double n1PredictionFactor = 4.0;
    int n1DeltaMax = 6000;
    double idleN1 = 27.0;
    double n1Tolerance = 10.0;
    double n1Ratio = 110.0;
    double vsSpeedFactor = 0.5;
    double vsMachFactor = 300.0;
    int vsDownMin = 1000;
    int vsDownMax = 4000;
    int vsUpMin = 1000;
    int vsUpMax = 4000;
    double maxReverse = 0.9;
};

// One gain set of the engine control loop. A bound is used only when it is above 0.
struct FadecGains {
    double proportional = 2000.0;
    double integral = 13.0;
    double derivative = 0.0;
    double proportionalMax = -1.0;
    double integralMax = -1.0;
    double derivativeMax = -1.0; // error at or above which the D term is 0
    double variationMax = -1.0;  // largest change of the output per run
};

class ThrustLeverSet {
public:
    static constexpr int kEngines = 4;
    static constexpr double kMinLever = -25.0;
    static constexpr double kMaxLever = 100.0;

    // Host key events that reach the levers (routed by the key-event handler).
    static constexpr int32_t kEventThrottleAxis = 0x100E5;
    static constexpr std::array<int32_t, 17> kThrottleKeyEvents = {
        0x1003E, 0x10040, 0x10042, 0x1044A, 0x10044, 0x1003C, 0x10049, 0x10051, 0x102B1,
        0x102B2, 0x102B3, 0x102B4, 0x102B5, 0x102B6, 0x102B7, 0x102B8, 0x102B9};
    static constexpr std::array<int32_t, kEngines> kEngineAxisEvents = {0x10374, 0x10377, 0x1037A, 0x1037D};
    // Six per engine, in engine order: an event's position divided by six is its engine.
    static constexpr std::array<int32_t, 24> kEngineLeverEvents = {
        0x101AB, 0x101AC, 0x101AD, 0x101AE, 0x1044B, 0x101AF, 0x101B0, 0x101B1, 0x101B2, 0x101B3, 0x1044C, 0x101B4,
        0x101B5, 0x101B6, 0x101B7, 0x101B8, 0x1044D, 0x101B9, 0x101BA, 0x101BB, 0x101BC, 0x101BD, 0x1044E, 0x101BE};

    // Sends the construction events through the autoflight computer; the peers must outlive the object.
    explicit ThrustLeverSet(ThrustLeverSetPeers& peers);
    ThrustLeverSet();
    ThrustLeverSet(const ThrustLeverSet&) = delete;
    ThrustLeverSet& operator=(const ThrustLeverSet&) = delete;

    void SetAutothrustTuning(double accelerationFactor, double speedModePredictionFactor,
                             double vsModePredictionFactor, double speedFactor, double machFactor,
                             double n1Amplificator, double n1PredictionFactor, int n1DeltaMax, double idleN1,
                             double n1Tolerance, double n1Ratio, double vsSpeedFactor, double vsMachFactor,
                             int vsDownMin, int vsDownMax, int vsUpMin, int vsUpMax, double maxReverse);
    // The fixed set's seven gains, then the variable set's.
    void SetFadecTuning(std::span<const double, 14> gains);

    // --- Inputs -------------------------------------------------------------------------------
    void OnThrottleAxis(int value); // -16384..16383
    void OnThrottleKey(int eventId);
    void OnEngineThrottleAxis(int engine, int value);
    void OnEngineLeverFromSim(int engine);

    // One step of the frame chain.
    void Update();

    // --- Queries ------------------------------------------------------------------------------
    int GetHighestLeverZone() const; // -1 without engines
    int GetLeverZone(int engine) const;
    double GetLeverN1(int engine) const;
    double GetLeverDetentFraction(int engine) const;
    int GetReverserState(int engine) const; // 0 stowed, 1 in transit, 2 deployed
    double GetIdleN1() const { return idleN1_; }
    double GetCommandedN1() const { return n1Target_; }
    int IsAlphaFloorActive() const { return alphaFloorActive_; }
    int IsTogaLocked() const { return togaLock_; }
    int GetLimitFlag() const { return athrIdleFlag_; }
    int IsAthrLimited() const { return athrLimitedN1_ != 0.0; }
    int IsAthrOffWarning() const { return thrustLockPending_; }
    int IsThrustLocked() const { return thrustLocked_; }
    int GetStatusWord() const { return statusWord_; }
    double GetLeverPercent(int engine) const;
    double GetKeyboardLever() const { return keyboardLever_; }
    int GetCommandedThrottle() const { return commandedThrottle_; }
    int GetVerticalSpeedCommand() const { return verticalSpeedCommand_; }
    const AutothrustTuning& GetAutothrustTuning() const { return tuning_; }

    // The zone of a lever position in percent.
    int ZoneOfLever(double percent) const;

    // --- Operations of the autoflight and the fly-by-wire ------------------------------------------
    void ResetCommandFromLevers();
    void SetVerticalSpeedCommand(int feetPerMinute) { verticalSpeedCommand_ = feetPerMinute; }
    void SetThrustLock(bool on);
    void TriggerAlphaFloor();
    void EndAlphaFloor();
    void ClearAlphaFloor();

    // The autothrust law's pass (systems/Autothrust.h).
    void RunAutothrust();

private:
    friend class Autothrust;

    // One record of the zone last seen per engine, per input path (for the detent click).
    using ZoneRecord = std::array<int, kEngines>;

    int Engines() const;
    bool IsEngine(int engine) const { return engine >= 0 && engine < Engines(); }
    double ScaleAxis(int raw);
    void SetAllLevers(double percent);
    void SetEngineLever(int engine, double percent);
    void NoteDetent(ZoneRecord& seen, int engine);
    double LimitedLever(int engine, double percent) const;
    void UpdateAthrArming();
    void RestoreLevers();
    void UpdateThrustLock();
    void PublishNamedVariables();

    ThrustLeverSetPeers& peers_;
    Autothrust autothrust_;

    uint32_t axisMin_ = 190;
    uint32_t axisMax_ = 32575;
    AutothrustTuning tuning_;
    int idleLimit_ = 3;
    int climbLow_ = 80;
    int climbHigh_ = 88;
    int togaLimit_ = 95;
    int commandedThrottle_ = 0;
    std::array<int, kEngines> leverZone_{kZoneManual, kZoneManual, kZoneManual, kZoneManual};
    std::array<double, kEngines> leverPercent_{};
    int verticalSpeedCommand_ = 0;
    int alphaFloorActive_ = 0;
    int togaLock_ = 0;
    int alphaFloorArmed_ = 1;
    int athrIdleFlag_ = 0;
    int fixedGains_ = 0;
    int variableGains_ = 0;
    double idleN1_ = 27.0;
    double athrLimitedN1_ = 0.0;
    int thrustLockPending_ = 0;
    int thrustLocked_ = 0;
    double lockedN1_ = 0.0;
    double n1Target_ = 0.0;
    double keyboardLever_ = 0.0;
    double maxReverse_ = 0.9;
    int statusWord_ = 0;
    FadecGains fixedSet_;
    FadecGains variableSet_;

    ZoneRecord allEnginesSeen_{kZoneManual, kZoneManual, kZoneManual, kZoneManual};
    ZoneRecord perEngineSeen_{kZoneManual, kZoneManual, kZoneManual, kZoneManual};
    bool armingLatch_ = false;
    double lockStartTime_ = 0.0;
    bool lockTiming_ = false;
    std::array<int32_t, kEngines> variableIds_{};
    bool variablesRegistered_ = false;
    bool firstUpdate_ = true;
};
