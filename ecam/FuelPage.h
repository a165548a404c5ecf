// The FUEL page (page 6): fuel used per engine and in total, fuel on board, the quantity of each
// tank with its low-level colour, the fuel temperatures, the engine feed valves, the tank pumps and
// the APU feed. Quantities are compared in pounds and shown in the display's weight unit.
#pragma once

#include "ecam/SystemPage.h"

class FuelPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

    // One pump: its square's top centre at the point (moved down by the offset). Low level shows the
    // green bar across, whatever the switch.
    void DrawPumpSymbol(PointF top, float size, bool on, bool lowLevel, float yOffset);
    // One tank: amber at or below the limit.
    void DrawFuelQuantityText(double pounds, PointF at, double lowLimit);

private:
    void DrawLabels();
    void DrawEngineValves();
    void DrawPumps();
    void DrawQuantities();
    double Factor() const;
};
