// The fly-by-wire laws over the simulator's conventional flight model: with the stick free the bank
// angle is held (33° at most) and the pitch is held in two stages, first the attitude and then, once
// stable, the load factor of a level turn. Pitch attitude (30° up, 15° down) and bank (67° clean, 45°
// with flaps, acting at 90 % of it) are protected, a low-speed protection triggers alpha floor, and a
// fixed flare input is added below 50 ft. Every output is a host key event.
//
// The laws act only while the aircraft systems report the protections available (normal law) and the
// simulator's autopilot does not fly the axis.
#pragma once

#include <cstdint>

struct FlyByWireLawTuning;
struct FlyByWirePidTuning;

class FlyByWire {
public:
    static constexpr int32_t kEventAileron = 0x1009F;         // -16383..16384
    static constexpr int32_t kEventElevator = 0x100E6;        // -16383..16384
    static constexpr int32_t kEventTakeoffTrim = 0x100AA;     // elevator-trim units
    static constexpr int32_t kEventElevatorNeutral = 0x1009E; // at protection engagement
    static constexpr int32_t kEventSpoilersNeutral = 0x100FA; // at low-speed protection engagement
    static constexpr int32_t kEventGpsDrivesNav = 0x10347;    // once at start, when set
    static constexpr int32_t kEventAileronAxis = 0x100E3;     // the pilot's aileron axis
    static constexpr int32_t kEventElevatorAxis = 0x100E2;    // the pilot's elevator axis

    static constexpr double kMaxBankAngle = 67.0;
    static constexpr double kMaxBankAngleFlaps = 45.0;
    static constexpr double kMaxPitchUp = 30.0;
    static constexpr double kMaxPitchDown = -15.0;
    static constexpr double kBankHoldLimit = 33.0;
    static constexpr double kOneG = 624.0; // the simulator's load-factor units
    static constexpr int kStableFrames = 20;

    struct PidGains {
        double proportional, integral, derivative;
    };
    // A maximum at or below 0 leaves its term unbounded.
    struct PidBounds {
        double proportional = -1.0, integral = -1.0, derivative = -1.0, total = -1.0;
    };

    FlyByWire();

    // One step of the frame chain, after the flight management and before the high-lift system.
    void Update();

    // Tuning from the configuration file: the pitch factor and the alpha-protection trim arrive
    // negated, as the laws use them.
    void SetLawTuning(const FlyByWireLawTuning& tuning);
    void SetPidTuning(const FlyByWirePidTuning& tuning);

    // The simulator's axis events, from the module's key-event hook.
    void OnAileronInput(int32_t value);
    void OnElevatorInput(int32_t value);

    void ApplyTakeoffTrim();

    double GetMaxBankAngle() const { return kMaxBankAngle; }
    double GetMaxPitchUp() const { return kMaxPitchUp; }
    double GetMaxPitchDown() const { return kMaxPitchDown; }
    bool IsNormalLaw() const;

    void SetAileronFromBank(double target);
    void SetElevator(double percent);
    double GetLoadFactorTarget() const;
    void EngagePitchHold();
    void ResetPitchTerms();

    // State the displays and tests read.
    bool IsLowSpeedProtectionActive() const { return lowSpeedProtActive != 0; }
    bool IsBankHoldActive() const { return bankHoldActive != 0; }
    double GetBankTarget() const { return bankTarget; }
    bool IsPitchHoldActive() const { return pitchHoldActive != 0; }
    double GetPitchTarget() const { return pitchTarget; }
    int GetLawStage() const { return lawStage; }
    int GetStableCount() const { return stableCount; }
    double GetTermP() const { return termP; }
    double GetTermI() const { return termI; }
    double GetTermD() const { return termD; }
    double GetOutput() const { return output; }
    int GetBankLimitMode() const { return bankLimitMode; }
    bool IsFakeFlareActive() const { return fakeFlareActive_; }

private:
    void UpdateAutoCoordination();
    void LowSpeedProtection();
    void BankProtection();
    bool PitchProtection();
    void BankLaw();
    void PitchLawSupervisor();
    void UpdatePitchLaw();
    void UpdateFakeFlare();
    void UpdateBankLimitMode();

    int lowSpeedProtActive = 0;
    double alphaProtElevatorFloor = -5.0;
    double aileronTolerance = 0.1;
    double bankFactor = 1638.0;
    int bankHoldActive = 0;
    double bankTarget = 0.0;
    int aileronInput = 0;
    int bankLimitMode = 0;
    int takeOffElevTrim = 0;
    double elevatorTolerance = 0.1;
    double pitchFactor = -0.003;
    PidGains pitchGains{8.0, 0.2, 4.0};
    PidBounds pitchMax;
    PidGains loadFactorGains{0.1, 0.01, 0.2};
    PidBounds loadFactorMax;
    double correctorN1Min = 50.0;
    double correctorN1Divider = 5.0;
    int pitchTermsReset = 0;
    int pitchHoldActive = 0;
    double loadFactorCorrector = 1.0;
    double loadFactorTarget = 0.0;
    double pitchTarget = 0.0;
    double pitchError = 0.0;
    double previousPitchError = 0.0;
    double loadError = 0.0;
    double previousLoadError = 0.0;
    double termP = 0.0;
    double termI = 0.0;
    double termD = 0.0;
    double output = 0.0;
    int lawStage = 0;
    int stableCount = 0;
    int fakeFlareTrim = 0;
    double fakeFlareStep = 1.0;
    int autoCoordinationAtStart = 0;

    bool lateralApPrevious_ = true;
    bool verticalApPrevious_ = true;
    bool firstUpdate_ = true;
    int previousBankLimitMode_ = 0;
    bool aboveFlareHeight_ = false;
    bool fakeFlareActive_ = false;
    double fakeFlareTrimFloor_ = 0.0;
};
