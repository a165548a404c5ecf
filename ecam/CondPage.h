// The COND page (page 8): a side view of the fuselage in four temperature zones with each zone's
// temperature, the two hot-air manifolds with their valves, and seven trim-air indicators whose
// arrows show how warm the zone they feed is.
#pragma once

#include "ecam/SystemPage.h"

class CondPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

    // The arrow's angle for a zone at T °C: up-left (225) at 18 °C and below and whenever its hot
    // air is off, straight up at 24 °C, up-right (315) from 30 °C.
    static float IndicatorAngle(double celsius, bool hotAir);

private:
    void DrawLongFuselageOutline(float dx, float dy);
};
