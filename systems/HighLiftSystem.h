// Flaps, slats, ground spoilers and the speed brake. The simulator's flap handle (0..16384) and its
// surface angles give the handle detent (0..5) and the configuration (0..5) that the whole cockpit
// reads; between detents 1 and 2 of the simulator's handle the configuration-1 logic picks 1 or 1+F by
// radio height. The speed-brake lever is a notch 0..positions-1 whose spoiler value goes to the
// simulator, and whose 3-D lever follows through "QL_SpeedbrakeLever".
#pragma once

#include <array>
#include <cstdint>

class HighLiftSystem {
public:
    static constexpr int kTableSize = 9;
    static constexpr int kHandleValues = 6;
    static constexpr int kMaxDetent = 5;
    static constexpr float kFullHandle = 16384.0f;
    static constexpr double kDetentSpan = 3276.8; // handle units per detent

    // Host key events.
    static constexpr int32_t kEventSpoilersKey = 0x10035;
    static constexpr int32_t kEventFlapsRetractOne = 0x1003B;    // from 1+F to 0 on the ground
    static constexpr int32_t kEventFlapsRetractToOne = 0x1003D;  // from 2 to 1 (not 1+F) airborne
    static constexpr int32_t kEventFlapsExtendOne = 0x1003F;     // from 1 to 1+F on the ground
    static constexpr int32_t kEventFlapsExtendToTwo = 0x10041;   // from 1 to 2 airborne
    static constexpr int32_t kEventSpoilerPosition = 0x100FA;    // 0..16384
    static constexpr int32_t kEventSpoilersOff = 0x10211;
    static constexpr int32_t kEventSpoilersArm = 0x10212;
    static constexpr int32_t kEventSpoilersDisarm = 0x10213;

    static constexpr const char* kLeverVariable = "QL_SpeedbrakeLever";
    static constexpr int32_t kLeverUnitsPerNotch = 25;
    static constexpr int32_t kLeverStep = 5;

    // Sends the disarm event: the simulator starts with the spoilers disarmed.
    HighLiftSystem();

    // From the tuning: the half (full-lever) spoiler value, the value of notch 1 and the number of
    // handle positions. A number of positions below 3 would give no step; it keeps the one before.
    void SetSpoilerTuning(int32_t halfPosition, int32_t minimumPosition, int32_t handlePositions);
    // The engine/warning display's "FlapPositions" and "SlatPositions": up to nine angles, degrees.
    // A count outside 0..9 is ignored.
    void SetFlapPositions(const double* angles, int count);
    void SetSlatPositions(const double* angles, int count);

    float GetFlapHandleValue(int i) const;
    float GetSlatHandleValue(int i) const { return GetFlapHandleValue(i); }
    int32_t GetFlapHandleDetent() const;
    int32_t GetFlapConfiguration();
    bool IsFlapsMoving() { return GetFlapConfiguration() != GetFlapHandleDetent(); }
    bool IsFlapsExtending() { return GetFlapConfiguration() < GetFlapHandleDetent(); }
    bool IsAnySurfaceExtended() const;
    // The larger of the simulator's two flap positions, 0..16384, read now.
    double GetFlapDeflection();

    bool IsSpoilerArmed() const { return groundSpoilersArmed_ != 0; }
    float GetSpeedBrakeLever() const { return static_cast<float>(leverNotch_); }
    float GetSpoilerHalfPosition() const { return static_cast<float>(spoilerHalfPosition_); }
    // The spoiler value of a lever notch: 0 retracted, else the tuned scale.
    int32_t GetSpoilerValue(int32_t notch) const;

    void MoveSpeedBrakeLever(int32_t delta);
    void SetSpeedBrakeLever(int32_t notch);
    // The simulator's spoilers key (0x10035) reached the module.
    void OnSpeedBrakeKey();

    // One step of the frame chain.
    void Update();

private:
    int32_t ClampNotch(int32_t notch) const;
    void SendSpoilerPosition(int32_t value);
    void UpdateConfigurationOne();
    void UpdateGroundSpoilers(int32_t zone);
    void UpdateLeverAnimation();

    std::array<float, kTableSize> flapAngles_{};
    std::array<float, kTableSize> slatAngles_{};
    std::array<float, kHandleValues> handleValues_{};
    int32_t groundSpoilersArmed_ = 0;
    int32_t armingSeen_ = 0;
    int32_t leverNotch_ = 0;
    int32_t spoilerHalfPosition_ = 8192;
    float spoilerStep_ = (8192 - 5900) / 3.0f;
    int32_t spoilerMinimumPosition_ = 5900;
    int32_t handlePositions_ = 5;
    int32_t animatedLever_ = 0;
    int32_t leverAnimating_ = 0;
};

// The module-wide state (last configuration, previous detent, configuration-1 state, guards) as at load.
void ResetHighLiftProcessStateForTesting();
