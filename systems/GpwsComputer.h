// The ground proximity warnings (sink rate, too low gear, too low flaps, too low terrain) as voice
// calls, with a latch of each for the data export, and the radio-height callouts on descent: 1000 down
// to 10 ft, "RETARD" at 20 ft unless the levers are at idle, and minimums at the decision height.
#pragma once

#include "platform/sound/SoundSample.h"

#include <array>
#include <cstdint>
#include <memory>

class GpwsComputer {
public:
    enum Alert { kSinkRate, kTooLowGear, kTooLowFlaps, kTooLowTerrain, kAlertCount };
    static constexpr int kCalloutRows = 11;
    static constexpr std::array<int32_t, kCalloutRows> kCalloutAltitudes{1000, 500, 400, 300, 200, 100,
                                                                         50,   40,  30,  20,  10};
    static constexpr const char* kMinimumsSample = "minimums2";
    static constexpr const char* kRetardSample = "GPWS20_Retard";

    // Loads the callout samples ("GPWS1000" .. "GPWS10", minimums and retard).
    GpwsComputer();
    ~GpwsComputer();

    // One step of the frame chain.
    void Update();

    int32_t GetSystemSwitch() const { return systemSwitch_; }
    void SetSystemSwitch(int32_t on) { systemSwitch_ = on; }
    int32_t GetTerrainAlertSwitch() const { return terrainAlertSwitch_; }
    void SetTerrainAlertSwitch(int32_t on) { terrainAlertSwitch_ = on; }
    int32_t GetGlideSlopeAlertSwitch() const { return glideSlopeAlertSwitch_; }
    void SetGlideSlopeAlertSwitch(int32_t on) { glideSlopeAlertSwitch_ = on; }
    int32_t GetFlapModeSwitch() const { return flapModeSwitch_; }
    void SetFlapModeSwitch(int32_t on) { flapModeSwitch_ = on; }

    // The four alerts that happened since the export last cleared them, in Alert order.
    int32_t* GetAlertFlags() { return alertFlags_.data(); }

private:
    struct Callout {
        int32_t altitude;
        std::unique_ptr<plat::sound::SoundSample> sample;
        int32_t armed;
    };

    // The mode whose sound should play this frame, or kAlertCount for none.
    Alert EvaluateModes();
    void PlayModeSound(Alert mode);
    void UpdateCallouts(int32_t height);

    int32_t systemSwitch_ = 1;
    std::array<Callout, kCalloutRows> callouts_{};
    std::unique_ptr<plat::sound::SoundSample> minimumsSample_;
    int32_t minimumsArmed_ = 0;
    std::unique_ptr<plat::sound::SoundSample> retardSample_;
    int32_t calloutCount_ = kCalloutRows;
    int32_t terrainAlertSwitch_ = 1;
    int32_t glideSlopeAlertSwitch_ = 1;
    int32_t flapModeSwitch_ = 1;
    std::array<int32_t, kAlertCount> alertFlags_{};
};

// The above-700-ft latch as at load.
void ResetGpwsProcessStateForTesting();
