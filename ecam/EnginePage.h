// The ENG page (page 1): the configured engine indicators of the "ECAM" section, with the fuel used
// at the top, the vibration block and the caption lines of the indicator rows.
#pragma once

#include "ecam/SystemPage.h"

class EngineRows;

class EnginePage : public SystemPage {
public:
    EnginePage(EcamDisplay& display, EngineRows& rows) : SystemPage(display), rows_(rows) {}
    void Draw();

private:
    EngineRows& rows_;
    // The fuel-used caption stands one main line down, as measured at the page's first draw.
    bool fuelUsedPointSet_ = false;
    PointF fuelUsedPoint_{};
};
