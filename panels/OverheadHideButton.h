// The close button in a corner of a panel window (overhead, pedestal): it highlights under the mouse
// for 3 s of simulation time and toggles its window on a left click.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

class HideButton {
public:
    static constexpr double kHighlightSeconds = 3.0;

    explicit HideButton(int32_t window) : window_(window) {}

    // Reads the simulation time into the button's own token record.
    void RefreshTime();
    // Any mouse event over the button highlights it; a left click also toggles the window.
    int32_t Mouse(uint32_t flags);
    // Back to plain once the last mouse event lies more than 3 s back.
    void PreDraw();
    void Reset();

    int32_t GetState() const { return state_; }
    double IconState() const { return state_ == 2 ? 1.0 : 0.0; }

private:
    double Now() const;

    int32_t window_;
    int32_t state_ = 0;
    double lastMouse_ = 0.0;
    TokenRecord time_{604};
};
