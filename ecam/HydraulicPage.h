// The HYD page (page 5): the green, blue and yellow circuits side by side, each with its reservoir,
// fire valve, engine pump, pressure and pressure symbol; the green circuit's second engine pump, the
// engine numbers, the ram air turbine and the three electric pumps.
#pragma once

#include "ecam/SystemPage.h"

#include <array>

class HydraulicPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

private:
    void DrawReservoir(PointF bottom, double quantity, double greenBand, double amberBand, double scale,
                       float height);
    void DrawCircuit(int circuit, PointF bottom, float height, PointF valve, float valveRadius,
                     bool valveOpen, PointF pump, float pumpSize, bool pumpSwitch, double pressure);
    void DrawSecondGreenPump(PointF bottom, float height, PointF valve, float valveRadius, bool valveOpen,
                             PointF pump, float pumpSize, bool pumpSwitch);
    void DrawFireValve(PointF centre, float radius, bool open);
    void DrawEngineNumbers(float x0, float spacing);
    void DrawRat(float x0, float spacing);
    void DrawElectricPumps(float x0, float spacing);

    // Fixed at the page's first draw: design units per quantity unit, and the RAT symbol's edge.
    bool scalesSet_ = false;
    std::array<double, 3> scale_{};
    bool ratSet_ = false;
    float ratEdge_ = 0.0f;
};
