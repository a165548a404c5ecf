/*
 * Paints the engine page from top to bottom in one pass: title, the rows supplied by EngineRows,
 * the configured dials, and the caption lines at y 485 between the columns.
 */
#include "ecam/EnginePage.h"

#include "ecam/EcamDisplay.h"
#include "ecam/EngineRows.h"

using plat::gfx::StringAlignment;

void EnginePage::Draw() {
    sd_.DrawPageTitle(L"ENGINE", 50.0f, 0.0f);
    rows_.DrawVibration(PointF{500.0f, 540.0f});
    // L() is read once and kept. The values go 15 units higher because DrawFuelUsedValues adds one
    // line itself, which puts them just under the caption.
    if (!fuelUsedPointSet_) {
        fuelUsedPointSet_ = true;
        fuelUsedPoint_ = PointF{500.0f, L()};
    }
    rows_.DrawFuelUsedLabel(fuelUsedPoint_);
    rows_.DrawFuelUsedValues(PointF{fuelUsedPoint_.X, fuelUsedPoint_.Y - 15.0f});
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    for (int i = 0; i < EicasDisplay::kEngineIndicatorCount; ++i)
        sd_.DrawEngineIndicator(i);
    const float inner = sd_.LabelLineInner(), outer = sd_.LabelLineOuter();
    constexpr float y = 485.0f;
    Line(EcamDisplay::FOREGROUND, 500.0f - outer, y, 500.0f - inner, y);
    Line(EcamDisplay::FOREGROUND, 500.0f + outer, y, 500.0f + inner, y);
    Line(EcamDisplay::FOREGROUND, 250.0f - outer / 2, y, 250.0f + outer / 2, y);
    Line(EcamDisplay::FOREGROUND, 750.0f - outer / 2, y, 750.0f + outer / 2, y);
}
