// The cruise page (page 12, "ENGINE"), which the page selector shows in cruise: the fuel used and
// oil quantity rows, the vibration block, and the air section with the cabin's pressure captions
// and its four zone temperatures on a short side view of the fuselage.
#pragma once

#include "ecam/SystemPage.h"

class EngineRows;

class CruisePage : public SystemPage {
public:
    CruisePage(EcamDisplay& display, EngineRows& rows) : SystemPage(display), rows_(rows) {}
    void Draw();

private:
    // Captions and units only: the cabin values under them come last, from the display.
    void DrawAirSection();
    void DrawShortFuselageOutline(float dx, float dy);

    EngineRows& rows_;
};
