// The per-engine rows of the ENG and cruise pages: the vibration block, the "F.USED" caption with
// the fuel used by each engine, and the oil quantities. An engine that is not running reads "XX".
#pragma once

#include "ecam/SystemPage.h"

class EngineRows : public SystemPage {
public:
    using SystemPage::SystemPage;

    // "VIB" at p with its (N1) and (N2) rows below.
    void DrawVibration(PointF p);
    // The caption at p: "F.USED", the weight unit between its lines, and the lines between the
    // outer and inner engines' columns.
    void DrawFuelUsedLabel(PointF p);
    // One line below p.y, in the engines' columns.
    void DrawFuelUsedValues(PointF p);
    // At y 200, growing away from the page centre.
    void DrawOilQuantityValues();

private:
    void DrawCaptionLines(float x, float y);

    // The connector lines' y, taken while the layout changes (the page's caption point then).
    float connectorY_ = 0.0f;
};
