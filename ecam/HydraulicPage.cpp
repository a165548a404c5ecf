/*
 * Draws the hydraulic page as four columns 240 apart: three circuits with reservoir, valve, pump
 * and pressure, and a second green pump fed through a broken link from the first column. Draw
 * takes the values from In() and passes each column's geometry down, so the pipe segments, valve
 * and pump box meet only if they get the same points and sizes. The reservoir scales and the RAT
 * text edge are worked out at the first draw and kept. Text alignment carries over between
 * methods, so DrawElectricPumps, which switches to left alignment, comes after those that need
 * centred text.
 */
#include "ecam/HydraulicPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

using plat::gfx::StringAlignment;

namespace {

// The columns fall at x 140, 380, 620 and 860; Draw writes the last as a literal, so it must be
// changed along with these two.
constexpr float kSpacing = 240.0f;
constexpr float kFirstColumn = 140.0f;
constexpr float kReservoirBottom = 830.0f;
constexpr float kReservoirHeight = 200.0f;
constexpr float kValveY = 540.0f;
constexpr float kValveRadius = 20.0f;
constexpr float kPumpY = 430.0f;
constexpr float kPumpSize = 50.0f;
constexpr float kPressureY = 200.0f;
// Below this the circuit is low; below the pump's own limit its box reads "LO".
constexpr double kLowPressure = 1450.0;
// Between the two limits, at 1000 for instance, the circuit's arrow, digits and upper line are
// amber while a switched-on pump stays green.
constexpr double kPumpLowPressure = 500.0;

constexpr const wchar_t* kCircuitNames[] = {L"GREEN", L"BLUE", L"YELLOW"};
// Per circuit, in the capacity's units: the green band at the top, the amber band at the bottom.
constexpr double kGreenBand[] = {2.5, 1.5, 2.5};
constexpr double kAmberBand[] = {3.5, 2.4, 3.5};

} // namespace

void HydraulicPage::Draw() {
    if (!scalesSet_) {
        scalesSet_ = true;
        for (std::size_t c = 0; c < scale_.size(); ++c) {
            const double capacity = In().reservoirCapacity[c];
            // Design units per unit of quantity. A capacity of zero or less gives 0 instead of a
            // division by zero, which flattens both bands and leaves the pointer at the bottom.
            scale_[c] = capacity > 0.0 ? kReservoirHeight / capacity : 0.0;
        }
    }
    sd_.DrawPageTitle(L"HYD", 430.0f, 0.0f);
    // Entries 0 to 2 belong to the circuits in column order, entry 3 to the second green pump.
    const auto& pumps = In().enginePump;
    for (int c = 0; c < 3; ++c) {
        const float x = kFirstColumn + kSpacing * float(c);
        const std::size_t i = std::size_t(c);
        DrawReservoir(PointF{x, kReservoirBottom}, In().reservoirQuantity[i], kGreenBand[c], kAmberBand[c],
                      scale_[i], kReservoirHeight);
        DrawCircuit(c, PointF{x, kReservoirBottom}, kReservoirHeight, PointF{x, kValveY}, kValveRadius, true,
                    PointF{x, kPumpY}, kPumpSize, pumps[i], In().circuitPressure[i]);
    }
    DrawSecondGreenPump(PointF{860.0f, kReservoirBottom}, kReservoirHeight, PointF{860.0f, kValveY},
                        kValveRadius, true, PointF{860.0f, kPumpY}, kPumpSize, pumps[3]);
    // Midway between the second and third columns, and centred by the alignment the previous call
    // left.
    BaselineText(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{500.0f, kPressureY});
    DrawEngineNumbers(kFirstColumn, kSpacing);
    DrawRat(kFirstColumn, kSpacing);
    DrawElectricPumps(kFirstColumn, kSpacing);
}

// With a height of 200 and a capacity of 10, s is 20: a green band of 2.5 takes the top 50 and an
// amber band of 3.5 the bottom 70.
void HydraulicPage::DrawReservoir(PointF b, double q, double g, double a, double s, float height) {
    const float top = b.Y - height;
    const float greenBand = float(s * g), amberBand = float(s * a);
    const float yq = float(b.Y - s * q);
    G().DrawRectangle(Pen(EcamDisplay::GREEN), RectF{b.X, top, 10.0f, greenBand});
    Line(EcamDisplay::FOREGROUND, b.X, top + greenBand, b.X, b.Y - amberBand);
    G().DrawRectangle(Pen(EcamDisplay::ORANGE), RectF{b.X, b.Y - amberBand, 10.0f, amberBand});
    // y grows downward, so a smaller yq is a fuller reservoir. The pointer turns amber as soon as
    // it leaves the green band, not only on reaching the amber one.
    const int pen = yq <= top + greenBand ? EcamDisplay::GREEN : EcamDisplay::ORANGE;
    Line(pen, b.X, b.Y, b.X - 15.0f, b.Y);
    Line(pen, b.X - 15.0f, b.Y, b.X - 15.0f, yq + 15.0f);
    Line(pen, b.X - 15.0f, yq + 15.0f, b.X, yq);
    Line(pen, b.X, yq, b.X - 15.0f, yq - 15.0f);
}

void HydraulicPage::DrawFireValve(PointF v, float r, bool open) {
    // With no radius there is no symbol, and the pipe segments drawn around it close up by
    // themselves.
    if (r <= 0.0f) return;
    G().DrawEllipse(Pen(EcamDisplay::GREEN), RectF{v.X - r, v.Y - r, 2 * r, 2 * r});
    // The bar lies along the pipe when open and across it when closed; the colour is green in both
    // cases.
    if (open)
        Line(EcamDisplay::GREEN, v.X, v.Y - r, v.X, v.Y + r);
    else
        Line(EcamDisplay::GREEN, v.X - r, v.Y, v.X + r, v.Y);
}

void HydraulicPage::DrawCircuit(int c, PointF b, float height, PointF v, float r, bool open, PointF p,
                                float s, bool pumpSwitch, double pressure) {
    // The pipe is drawn in pieces that stop at the valve's circle and the pump's box: from y 630
    // to 560, then from 520 to 455.
    Line(EcamDisplay::GREEN, b.X, b.Y - height, b.X, v.Y + r);
    Line(EcamDisplay::GREEN, b.X, v.Y - r, b.X, p.Y + s / 2);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    const bool low = pressure < kLowPressure;
    sd_.DrawUpArrowhead(Pen(low ? EcamDisplay::ORANGE : EcamDisplay::FOREGROUND), PointF{b.X, 80.0f}, 30.0f,
                        false);
    Text(kCircuitNames[c], EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{v.X, 120.0f});
    DrawFireValve(v, r, open);
    if (s > 0.0f) {
        const bool pumpLow = pressure < kPumpLowPressure;
        const bool green = pumpSwitch && !pumpLow;
        G().DrawRectangle(Pen(green ? EcamDisplay::GREEN : EcamDisplay::ORANGE),
                          RectF{p.X - 0.55f * s, p.Y - 0.5f * s, 1.1f * s, s});
        // Low pressure is tested before the switch, so "LO" replaces the bar even when the pump is
        // on.
        if (pumpLow)
            Text(L"LO", EcamDisplay::LABEL_FONT, EcamDisplay::ORANGE, p);
        else if (pumpSwitch)
            Line(EcamDisplay::GREEN, p.X, p.Y - s / 2, p.X, p.Y + s / 2);
        else
            Line(EcamDisplay::ORANGE, p.X - 0.35f * s, p.Y, p.X + 0.35f * s, p.Y);
    }
    const int state = low ? EcamDisplay::ORANGE : EcamDisplay::GREEN;
    BaselineText(page_text::Int(page_text::Truncated(pressure)), EcamDisplay::DIGIT_FONT, state,
                 PointF{b.X, kPressureY});
    // Stops a little below the digits so that it doesn't run through them.
    Line(state, b.X, p.Y - s / 2, b.X, kPressureY + 0.25f * L());
    if (c == 0) {
        // The start of the link towards the second green pump.
        const float y = b.Y - height - 20.0f;
        // Leaves the pipe at y 610, 20 above the reservoir. It stops at x 240 and resumes at 710
        // in the fourth column, so it never crosses the two circuits between; the slanted strokes
        // mark the break.
        Line(EcamDisplay::GREEN, b.X, y, b.X + 100.0f, y);
        Line(EcamDisplay::GREEN, b.X + 90.0f, y + 10.0f, b.X + 110.0f, y - 10.0f);
    }
}

void HydraulicPage::DrawSecondGreenPump(PointF b, float height, PointF v, float r, bool open, PointF p,
                                        float s, bool pumpSwitch) {
    // Same formula as in DrawCircuit; the two halves of the link line up only while both get the
    // same bottom and height.
    const float y = b.Y - height - 20.0f;
    Line(EcamDisplay::GREEN, b.X, v.Y - r, b.X, p.Y + s / 2);
    Line(EcamDisplay::GREEN, b.X, y, b.X, v.Y + r);
    Line(EcamDisplay::GREEN, b.X, y, b.X - 150.0f, y);
    Line(EcamDisplay::GREEN, b.X - 140.0f, y - 10.0f, b.X - 160.0f, y + 10.0f);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    Text(L"GREEN", EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{v.X, 120.0f});
    DrawFireValve(v, r, open);
    // No pressure is passed in, so the switch alone decides the colour and the bar, and "LO" can't
    // appear.
    const int pen = pumpSwitch ? EcamDisplay::GREEN : EcamDisplay::ORANGE;
    G().DrawRectangle(Pen(pen), RectF{p.X - 0.55f * s, p.Y - 0.5f * s, 1.1f * s, s});
    if (pumpSwitch)
        Line(EcamDisplay::GREEN, p.X, p.Y - s / 2, p.X, p.Y + s / 2);
    else
        Line(EcamDisplay::ORANGE, p.X - 0.35f * s, p.Y, p.X + 0.35f * s, p.Y);
    Line(EcamDisplay::GREEN, b.X, p.Y - s / 2, b.X, kPressureY + 0.25f * L());
}

void HydraulicPage::DrawEngineNumbers(float x0, float spacing) {
    for (int e = 0; e < 4; ++e) {
        const int brush = SimData::GetEngineVar625(e) < 20.0 ? EcamDisplay::ORANGE : EcamDisplay::FOREGROUND;
        // Placed 40 to the right of each column, at x 180, 420, 660 and 900, between pump and
        // valve.
        Text(page_text::Int(e + 1), EcamDisplay::LABEL_FONT, brush,
             PointF{x0 + 40.0f + float(e) * spacing, 500.0f});
    }
}

void HydraulicPage::DrawRat(float x0, float spacing) {
    const PointF at{x0 + 3 * spacing + 80.0f, 300.0f};
    if (!ratSet_) {
        ratSet_ = true;
        // The triangle stands against the text's measured left edge.
        ratEdge_ = sd_.MeasureAt(L"RAT", EcamDisplay::LABEL_FONT, PointF{0.0f, at.Y}).X;
    }
    Text(L"RAT", EcamDisplay::LABEL_FONT, EcamDisplay::FOREGROUND, at);
    const float a = at.X + ratEdge_;
    const PointF triangle[] = {{a, 285.0f}, {a, 315.0f}, {a - 30.0f, 300.0f}};
    G().DrawPolygon(Pen(EcamDisplay::FOREGROUND), triangle, 3);
}

void HydraulicPage::DrawElectricPumps(float x0, float spacing) {
    sd_.SetHorizontalAlignment(StringAlignment::Near);
    for (int i = 0; i < 3; ++i) {
        // With left alignment the text begins at the triangle's base, so no measuring is needed
        // here.
        const float x = x0 + 60.0f + float(i) * spacing;
        Text(L"ELEC", EcamDisplay::LABEL_FONT, EcamDisplay::FOREGROUND, PointF{x, 300.0f});
        const PointF triangle[] = {{x, 285.0f}, {x, 315.0f}, {x - 30.0f, 300.0f}};
        if (In().elecPump[std::size_t(i)]) {
            G().FillPolygon(Brush(EcamDisplay::GREEN), triangle, 3);
            // Ends at x - 60, the column itself: for the first pump from 185 to 140, joining the
            // circuit's upper line. A pump that is off gets only the outline and no connection.
            Line(EcamDisplay::GREEN, x - 15.0f, 300.0f, x - 60.0f, 300.0f);
        } else {
            G().DrawPolygon(Pen(EcamDisplay::FOREGROUND), triangle, 3);
        }
    }
}
