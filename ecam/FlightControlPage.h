// The F/CTL page (page 11): the spoilers, the aileron and elevator positions against their scales,
// the rudder, the pitch trim, the five flight-control computers and the hydraulic circuits that move
// each surface.
#pragma once

#include "ecam/SystemPage.h"

#include <cstdint>

class FlightControlPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

private:
    void DrawFrame();
    void DrawComputers();
    void DrawAileronIndices(PointF at);
    void DrawElevatorIndices();
    void DrawPitchTrimText();
    void DrawRudderSymbol();

    // The host's identifier of the pitch trim variable, kept once it is given.
    int32_t trimVariable_ = 0;
};
