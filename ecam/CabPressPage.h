// The CAB PRESS page (page 3): the landing elevation of the automatic pressure control, the dials of
// the differential pressure, the cabin vertical speed and the cabin altitude with their values, and
// the pressurised fuselage with its safety, outflow and extract valves and the two packs.
#pragma once

#include "ecam/SystemPage.h"

class CabPressPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

    // The outflow valves' opening, 50 to 100 percent.
    double OutflowOpening() const { return outflow_; }

private:
    void DrawDials();
    void DrawSchematic();
    void DrawTickLabel(const wchar_t* text, PointF centre, float radius, float angle);

    // Moves half a percent per draw of the page: open on the ground, closing in flight.
    double outflow_ = 50.0;
};
