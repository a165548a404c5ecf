// Autopilot, flight directors and autothrust. For now the object holds the autothrust state (0 off,
// 1 armed, 2 active) at its initial value and takes part in the frame chain; the modes, guidance and
// engagement logic come with the systems.
#pragma once

class AutoflightComputer {
public:
    AutoflightComputer() = default;

    void Update() {}

    int GetAthrState() const { return athrState_; }
    // Autothrust armed or active: the state the frame chain publishes in the shared cockpit block.
    bool IsAthrOn() const { return athrState_ == 1 || athrState_ == 2; }

private:
    int athrState_ = 0;
};
