// The primary flight display with the tail-strike pitch limit over the aircraft symbol.
#pragma once

#include "display/pfd/PrimaryFlightDisplay.h"

class PrimaryFlightDisplayFinal : public PrimaryFlightDisplay {
public:
    using PrimaryFlightDisplay::PrimaryFlightDisplay;
    void DrawAircraftSymbol() override;
};
