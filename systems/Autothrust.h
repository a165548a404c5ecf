// The thrust control the thrust levers run after every lever input and once per frame: from the lever
// zones, the alpha-floor and TOGA LK flags and the autoflight's autothrust state and modes it chooses
// what the engines get. A speed law turns a speed or Mach error into an N1 target; a thrust-mode law
// holds the speed on pitch by sending the simulator's autopilot a vertical speed; a per-engine PID
// loop turns the N1 target into the throttle value sent to each engine.
#pragma once

#include <array>
#include <cstdint>

class ThrustLeverSet;
struct FadecGains;

class Autothrust {
public:
    static constexpr int32_t kEventEngineThrottle[4] = {0x1011C, 0x1011D, 0x1011E, 0x1011F};
    static constexpr int32_t kEventApVerticalSpeed = 0x101F4;
    static constexpr int kFullThrottle = 16384;
    static constexpr int kFloorThrottle = 16383;

    // Autoflight modes the law tells apart.
    static constexpr int kThrustSpeed = 1, kThrustMach = 2, kThrustClimb = 3, kThrustIdle = 4;
    static constexpr int kVerticalClimb = 6, kVerticalDescent = 7, kVerticalOpenClimb = 8,
                         kVerticalOpenDescent = 9, kVerticalSrs = 10;
    static constexpr int kLandRollOut = 3;

    // One pass over the levers' state.
    void Run(ThrustLeverSet& levers);

private:
    void RunSpeedLaw(ThrustLeverSet& levers);
    void RunThrustModeLaw(ThrustLeverSet& levers);
    void RunVerticalSpeedLaw(ThrustLeverSet& levers);
    void RunN1Control(ThrustLeverSet& levers);
    double Regulate(const FadecGains& gains, int engine, double error);

    // Loop memory: it lasts for the object's life and only the N1 loop changes it.
    std::array<double, 4> integrator_{};
    std::array<double, 4> previousError_{};
    double previousOutput_ = 0.0;
    bool wasOnGround_ = false;
};
