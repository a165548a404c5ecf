/*
 * Draws the text rows that show one value per engine, placing each value at the column the display
 * gives for that engine. Captions and connecting lines are laid out around the point the caller
 * passes, with L() as the line pitch. A reading is printed in green for a running engine, and a
 * dimmed XX takes its place otherwise. The fuel methods follow the display's weight unit, so label
 * and numbers must use the same test.
 */
#include "ecam/EngineRows.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <utility>

using plat::gfx::StringAlignment;

namespace {

constexpr double kKilogramsPerPound = 0.4536;

} // namespace

// Draws two short lines mirrored about x, leaving a gap of twice the inner distance for the
// caption text.
void EngineRows::DrawCaptionLines(float x, float y) {
    const float inner = sd_.LabelLineInner(), outer = sd_.LabelLineOuter();
    Line(EcamDisplay::FOREGROUND, x - inner, y, x - outer, y);
    Line(EcamDisplay::FOREGROUND, x + inner, y, x + outer, y);
}

void EngineRows::DrawVibration(PointF p) {
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    Text(L"VIB", EcamDisplay::LABEL_FONT, EcamDisplay::FOREGROUND, p);
    const float y1 = p.Y + 0.7f * L();
    const float y2 = y1 + L();
    // The outer pairs of lines stand between the outer and the inner engines' columns.
    const float between = sd_.LabelLineOuter() / 2;
    for (const auto& [text, y] : {std::pair{L"(N1)", y1}, std::pair{L"(N2)", y2}}) {
        Text(text, EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{p.X, y});
        DrawCaptionLines(p.X, y);
        Line(EcamDisplay::FOREGROUND, 250.0f - between, y, 250.0f + between, y);
        Line(EcamDisplay::FOREGROUND, 750.0f - between, y, 750.0f + between, y);
    }
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.EngineColumn(e);
        if (EicasDisplay::IsEngineRunning(e)) {
            // Both rows are scaled from this single reading, so they move together: a v of 1.0
            // prints 0.40 in the upper row and 0.53 in the lower.
            const double v = SimData::GetEngineVar642Scaled(e);
            Text(page_text::Fixed(v * 0.4, 2), EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{x, y1});
            Text(page_text::Fixed(v * 0.53, 2), EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{x, y2});
        } else {
            Text(L"XX", EcamDisplay::MAIN_FONT, EcamDisplay::QUADRANT_OFF, PointF{x, y1});
            Text(L"XX", EcamDisplay::MAIN_FONT, EcamDisplay::QUADRANT_OFF, PointF{x, y2});
        }
    }
}

void EngineRows::DrawFuelUsedLabel(PointF p) {
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    Text(L"F.USED", EcamDisplay::LABEL_FONT, EcamDisplay::FOREGROUND, p);
    const float y1 = p.Y + 0.7f * L();
    DrawCaptionLines(p.X, y1);
    const bool kilograms = sd_.GetWeightUnit() == EcamDisplay::WEIGHT_KILOGRAMS;
    Text(kilograms ? L"KG" : L"LB", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{p.X, y1});
    // The connectors keep the height of the last layout change, so a later call with another p
    // moves the caption but not these lines.
    if (sd_.LayoutChanged()) connectorY_ = y1;
    const float between = sd_.LabelLineOuter() / 2;
    Line(EcamDisplay::FOREGROUND, 250.0f - between, connectorY_, 250.0f + between, connectorY_);
    Line(EcamDisplay::FOREGROUND, 750.0f - between, connectorY_, 750.0f + between, connectorY_);
}

void EngineRows::DrawFuelUsedValues(PointF p) {
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    // The stored fuel is in pounds. In kilograms 1000 becomes 453.6 before truncation; in pounds
    // the factor of 1.0 leaves it unchanged.
    const double factor = sd_.GetWeightUnit() == EcamDisplay::WEIGHT_KILOGRAMS ? kKilogramsPerPound : 1.0;
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const PointF at{sd_.EngineColumn(e), p.Y + L()};
        if (EicasDisplay::IsEngineRunning(e))
            Text(page_text::Int(page_text::Truncated(In().fuelUsed[std::size_t(e)] * factor)),
                 EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, at);
        else
            Text(L"XX", EcamDisplay::MAIN_FONT, EcamDisplay::QUADRANT_OFF, at);
    }
}

void EngineRows::DrawOilQuantityValues() {
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.EngineColumn(e);
        // Far alignment ends the text at x and Near starts it there, so extra digits spread
        // outward on both sides. An x of exactly 500 counts as the right side.
        sd_.SetHorizontalAlignment(x < 500.0f ? StringAlignment::Far : StringAlignment::Near);
        const PointF at{x, 200.0f};
        if (EicasDisplay::IsEngineRunning(e))
            Text(page_text::Int(page_text::Truncated(SimData::GetOilQuantityQuarts(e))),
                 EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, at);
        else
            Text(L"XX", EcamDisplay::MAIN_FONT, EcamDisplay::QUADRANT_OFF, at);
    }
}
