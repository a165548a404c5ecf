/*
 * Draws the fuel page from the tank readings in SimData and the pump and fuel-used values in In().
 * Quantities stay in pounds through every comparison and sum, and Factor converts them only as the
 * text is made; the fuel on board is the exception, being read in the displayed unit. Draw's order
 * matters: DrawLabels lays the feed lines, then valves and pumps go on top of them, and the
 * numbers come last. Text alignment is shared state on the display: DrawQuantities sets only the
 * horizontal part and counts on the top alignment chosen in DrawLabels.
 */
#include "ecam/FuelPage.h"

#include "core/SimData.h"
#include "display/DrawPrimitives.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <iterator>

using plat::gfx::StringAlignment;

namespace {

constexpr double kKilogramsPerPound = 0.4536;
constexpr double kLowLevelPounds = 22.0;

// The tank outlines of the left wing; each is drawn again mirrored about x 500.
constexpr float kOuterTank[] = {500, 400, 440, 400, 40, 450, 40, 550, 500, 550};
// The separators start on the sloping top edge of the outline, which falls 50 over 400: at x 280,
// 160 along it, that is y 420. Moving the outline means recomputing these ends.
constexpr float kInnerSeparator[] = {440, 400, 420, 550};
constexpr float kOuterSeparator[] = {280, 420, 280, 500};
constexpr float kWingSeparator[] = {190, 432, 190, 550};

// The branch of engine i's feed line: toward the page centre, at y 250 for the inner engines.
float BranchY(int engine) {
    // Engines are counted from 0, so 1 and 2 are the inner pair.
    return engine == 1 || engine == 2 ? 250.0f : 300.0f;
}
float BranchDirection(float x) {
    return x < 500.0f ? 1.0f : -1.0f;
}

} // namespace

// Multiplier from pounds to the displayed unit; any unit other than kilograms counts as pounds.
double FuelPage::Factor() const {
    return sd_.GetWeightUnit() == EcamDisplay::WEIGHT_KILOGRAMS ? kKilogramsPerPound : 1.0;
}

void FuelPage::Draw() {
    sd_.DrawPageTitle(L"FUEL", 10.0f, 0.0f);
    DrawLabels();
    DrawEngineValves();
    DrawPumps();
    DrawQuantities();
}

void FuelPage::DrawLabels() {
    const std::wstring unit = sd_.GetWeightUnit() == EcamDisplay::WEIGHT_KILOGRAMS ? L"KG" : L"LB";
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    Text(unit, EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{500.0f, 40.0f});
    Text(L"F.USED", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{500.0f, 70.0f});

    // Changes the horizontal part only; the top alignment set above stays in force for later plain
    // text.
    sd_.SetHorizontalAlignment(StringAlignment::Near);
    BaselineText(L"FOB:", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{10.0f, 950.0f});
    BaselineText(unit, EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{290.0f, 950.0f});
    BaselineText(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{160.0f, 590.0f});
    BaselineText(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{640.0f, 810.0f});
    sd_.SetHorizontalAlignment(StringAlignment::Far);
    BaselineText(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{840.0f, 590.0f});

    const plat::gfx::Pen* outline = Pen(EcamDisplay::FOREGROUND);
    const PointF extent{1000.0f, sd_.DesignHeight()};
    for (int mirror : {TICK_MIRROR_NONE, TICK_MIRROR_X}) {
        // The outline starts and ends at x 500, so the mirrored copy closes it without a line down
        // the middle.
        DrawTickLine(G(), outline, kOuterTank, int(std::size(kOuterTank)), mirror, extent);
        DrawTickLine(G(), outline, kInnerSeparator, int(std::size(kInnerSeparator)), mirror, extent);
        DrawTickLine(G(), outline, kOuterSeparator, int(std::size(kOuterSeparator)), mirror, extent);
        DrawTickLine(G(), outline, kWingSeparator, int(std::size(kWingSeparator)), mirror, extent);
    }
    Line(EcamDisplay::FOREGROUND, 200.0f, 670.0f, 800.0f, 670.0f);

    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.FuelColumn(e), y = BranchY(e);
        // Runs behind the places of the valve and the pumps, which are drawn later.
        Line(EcamDisplay::GREEN, x, 150.0f, x, 420.0f);
        Line(EcamDisplay::GREEN, x, y, x + 40.0f * BranchDirection(x), y);
    }
    Line(EcamDisplay::GREEN, 500.0f, 670.0f, 500.0f, 770.0f);
    // Still right-aligned and top-aligned from the units above.
    Text(L"APU", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{310.0f, 670.0f});
    // The APU line ends on its top edge at y 770, and DrawQuantities later writes a tank quantity
    // inside it.
    G().DrawRectangle(Pen(EcamDisplay::FOREGROUND), RectF{430.0f, 770.0f, 140.0f, 50.0f});
}

void FuelPage::DrawEngineValves() {
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.FuelColumn(e);
        // Any nonzero engine value selects state 1.
        sd_.DrawValve(PointF{x, 190.0f}, 20.0f, SimData::GetEngineVar895(e) != 0 ? 1 : 0);
        sd_.DrawValve(PointF{x + 50.0f * BranchDirection(x), BranchY(e)}, 20.0f, 1);
    }
    sd_.DrawValve(PointF{500.0f, 720.0f}, 20.0f, 1);
}

void FuelPage::DrawPumps() {
    // Compared in pounds whatever unit is shown. This one flag goes to every pump symbol on the
    // page and takes precedence over the switches.
    const bool low = SimData::GetFuelTank123() < kLowLevelPounds;
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.FuelColumn(e);
        DrawPumpSymbol(PointF{x, 370.0f}, 40.0f, In().mainPump[std::size_t(e)], low, 0.0f);
        DrawPumpSymbol(PointF{x, 420.0f}, 40.0f, In().standbyPump[std::size_t(e)], low, 0.0f);
    }
    DrawPumpSymbol(PointF{475.0f, 420.0f}, 40.0f, In().centrePump3, low, 0.0f);
    DrawPumpSymbol(PointF{525.0f, 420.0f}, 40.0f, In().centrePump6, low, 0.0f);
    // Pointing down, its tip at y 710.
    sd_.DrawUpArrowhead(Pen(In().apuFlapOpen ? EcamDisplay::GREEN : EcamDisplay::FOREGROUND),
                        PointF{320.0f, 680.0f}, -30.0f, false);
}

void FuelPage::DrawPumpSymbol(PointF p, float s, bool on, bool lowLevel, float d) {
    const RectF square{p.X - s / 2, p.Y + d, s, s};
    // Blanks the feed line behind the symbol, which would otherwise show through and look like the
    // vertical bar of a running pump.
    G().FillRectangle(Brush(EcamDisplay::BACKGROUND), square);
    // Tested before the switch, so a low level hides whether the pump is on.
    if (lowLevel) {
        G().DrawRectangle(Pen(EcamDisplay::GREEN), square);
        Line(EcamDisplay::GREEN, p.X - s / 2, p.Y + d + s / 2, p.X + s / 2, p.Y + d + s / 2);
    } else if (on) {
        G().DrawRectangle(Pen(EcamDisplay::GREEN), square);
        // Starts at the point itself, not at the shifted square, so that a nonzero offset still
        // leaves the symbol joined to the line above it.
        Line(EcamDisplay::GREEN, p.X, p.Y, p.X, p.Y + d + s);
    } else {
        G().DrawRectangle(Pen(EcamDisplay::ORANGE), square);
        // A quarter of the square's width: 10 for a size of 40.
        Line(EcamDisplay::ORANGE, p.X - s / 8, p.Y + d + s / 2, p.X + s / 8, p.Y + d + s / 2);
    }
}

void FuelPage::DrawFuelQuantityText(double pounds, PointF at, double lowLimit) {
    // The limit is in pounds, so the colour changes at the same quantity in either unit: 1650
    // pounds is amber whether shown as 1650 or as 748 kilograms.
    const int brush = pounds <= lowLimit ? EcamDisplay::ORANGE : EcamDisplay::GREEN;
    Text(page_text::Int(page_text::Truncated(pounds * Factor())), EcamDisplay::MAIN_FONT, brush, at);
}

void FuelPage::DrawQuantities() {
    // DrawLabels ended right-aligned, which would put the numbers beside their columns.
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    double totalUsed = 0.0;
    for (int e = 0; e < EicasDisplay::EngineCount(); ++e) {
        const float x = sd_.FuelColumn(e);
        Text(page_text::Int(e + 1), EcamDisplay::MAIN_FONT,
             EicasDisplay::IsEngineRunning(e) ? EcamDisplay::FOREGROUND : EcamDisplay::ORANGE,
             PointF{x, 40.0f});
        const double used = In().fuelUsed[std::size_t(e)];
        totalUsed += used;
        Text(page_text::Int(page_text::Truncated(used * Factor())), EcamDisplay::DIGIT_FONT,
             EcamDisplay::GREEN, PointF{x, 90.0f});
    }
    // Summed in pounds and converted once, so it can exceed the sum of the figures shown: four
    // engines at 1003 pounds each read 454 kilograms, together 1816, while the total reads 1819.
    Text(page_text::Int(page_text::Truncated(totalUsed * Factor())), EcamDisplay::DIGIT_FONT,
         EcamDisplay::GREEN, PointF{500.0f, 120.0f});

    // Positions and alignments mirror each other about x 500. A limit of -1 keeps a tank green at
    // any quantity from zero up.
    const struct {
        double pounds;
        PointF at;
        StringAlignment alignment;
        double lowLimit;
    } tanks[] = {
        {SimData::GetFuelTank125(), {40, 470}, StringAlignment::Near, -1.0},
        {SimData::GetFuelTank123(), {290, 500}, StringAlignment::Center, 1650.0},
        {SimData::GetFuelTank121(), {500, 500}, StringAlignment::Center, 20.0},
        {SimData::GetFuelTank17F(), {500, 770}, StringAlignment::Center, 20.0},
        {SimData::GetFuelTank129(), {710, 500}, StringAlignment::Center, 1650.0},
        {SimData::GetFuelTank12B(), {960, 470}, StringAlignment::Far, -1.0},
    };
    for (const auto& tank : tanks) {
        sd_.SetHorizontalAlignment(tank.alignment);
        DrawFuelQuantityText(tank.pounds, tank.at, tank.lowLimit);
    }

    sd_.SetHorizontalAlignment(StringAlignment::Near);
    const bool kilograms = sd_.GetWeightUnit() == EcamDisplay::WEIGHT_KILOGRAMS;
    // Already in the displayed unit, so Factor must not be applied here.
    const double onBoard = kilograms ? SimData::GetTotalFuelKg() : SimData::GetTotalFuel();
    BaselineText(page_text::Int(page_text::Truncated(onBoard)), EcamDisplay::DIGIT_FONT, EcamDisplay::GREEN,
                 PointF{120.0f, 950.0f});
    // One reading serves all five positions below; the right wing's pair is right-aligned to
    // mirror the left.
    const std::wstring temperature = page_text::Int(SimData::GetTokenVar341Int());
    for (PointF at : {PointF{50, 590}, PointF{330, 590}, PointF{590, 810}})
        BaselineText(temperature, EcamDisplay::LABEL_FONT, EcamDisplay::GREEN, at);
    sd_.SetHorizontalAlignment(StringAlignment::Far);
    for (PointF at : {PointF{670, 590}, PointF{950, 590}})
        BaselineText(temperature, EcamDisplay::LABEL_FONT, EcamDisplay::GREEN, at);
}
