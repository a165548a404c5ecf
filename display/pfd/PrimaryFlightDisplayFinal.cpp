#include "display/pfd/PrimaryFlightDisplayFinal.h"

// Near the ground at take-off thrust, or low on the approach, a V marks the pitch at which the tail
// would touch: 7.5° at the wheels, rising 0.75° per foot of height, gone once it passes 20°.
void PrimaryFlightDisplayFinal::DrawAircraftSymbol() {
    PrimaryFlightDisplay::DrawAircraftSymbol();
    const double height = systems_.heightAboveGround;
    const int phase = systems_.flightPhase;
    const bool takeOff = systems_.highestLeverZone >= 4 && height < 30.0 && phase <= 5;
    const bool landing = phase >= 7 && height < 400.0;
    if (!takeOff && !landing)
        return;
    const double limit = 7.5 + 0.75 * height;
    if (limit >= 20.0)
        return;
    plat::gfx::Graphics& g = G();
    const float y = float(-limit - flight_.pitch) * geometry_.pixelsPerDegree;
    const plat::gfx::PointF v[] = {{0, y}, {50, y - 45}, {40, y - 45}, {0, y - 10}, {-40, y - 45}, {-50, y - 45}};
    g.DrawPolygon(GetPen(7), v, 6);
}
