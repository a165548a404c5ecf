/*
 * Paints the bleed schematic from back to front on fixed coordinates: grey pack shapes and green
 * ducts first, then valves, dials and texts. Draw lays out the shared frame, then hands each pack
 * to DrawPack and each engine to DrawEngine, which offset their parts from the x they are given.
 * The inputs and SimData are read afresh on each draw; only the two pack outlines are kept, as
 * paths in the display. Text alignment is display state too, so the helpers depend on what Draw
 * set before calling them.
 */
#include "ecam/BleedPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <cmath>

using plat::gfx::StringAlignment;

namespace {

constexpr float kEngineX[] = {160, 340, 660, 840};
// The HP branch goes outward.
constexpr float kEngineSide[] = {-1, 1, -1, 1};
constexpr float kPackX[] = {300, 700};
constexpr float kValveRadius = 35.0f;
constexpr int kCrossBleedOpen = 2;
constexpr int kCrossBleedAuto = 1;
// Below this N2 the engine's number is amber.
constexpr double kEngineRunningN2 = 20.0;

// The fixed readings of the precoolers and the packs.
constexpr int kPrecoolerPressure[] = {48, 46, 47, 48};
constexpr int kPrecoolerTemperature[] = {177, 200, 180, 182};
constexpr int kPackOutletTemperature[] = {24, 26};
constexpr double kPackUpperNeedle[] = {25, 40};
constexpr double kPackLowerNeedle[] = {0, 40};
constexpr int kPackSecondTemperature = 50;

// Maps a scale of 0 to 100 onto a quarter circle, clockwise, with 270 straight up: 0 gives 225, 25
// gives 247.5, 40 gives 261 and 100 gives 315. Values outside the scale are not clamped.
float NeedleAngle(double v) {
    return float(225.0 + 0.9 * v);
}

} // namespace

void BleedPage::Valve(PointF centre, bool horizontalDuct, bool open) {
    // A last argument of 1 stands the bar upright and 0 lays it flat. On a vertical duct open
    // gives 1; on a horizontal duct the choice flips, so open gives 0 and closed gives 1.
    sd_.DrawValve(centre, kValveRadius, open != horizontalDuct ? 1 : 0);
}

void BleedPage::UpTriangle(int pen, PointF base) {
    sd_.DrawUpArrowhead(Pen(pen), base, 30.0f, false);
}

void BleedPage::BuildPackOutlines() {
    // The lower edge is the upper quarter of the lower dial's circle, so the grey stops above it.
    for (int i = 0; i < 2; ++i) {
        plat::gfx::GraphicsPath& path = sd_.Path(i);
        const float x = kPackX[i];
        // The path outlives the draw, so without the reset each layout change would add another
        // outline to the old one.
        path.Reset();
        path.AddLine(x - 76, 115, x + 76, 115);
        path.AddLine(x + 76, 115, x + 76, 349);
        // The circle is centred on (x, 405), like the lower dial. Sweeping back from 315 to 225
        // runs right to left over its top at y 325, and both ends lie close to y 349, where the
        // side edges stop.
        path.AddArc(RectF{x - 80, 325, 160, 160}, 315, -90);
        path.AddLine(x - 76, 349, x - 76, 115);
    }
}

void BleedPage::Draw() {
    constexpr int GREEN = EcamDisplay::GREEN;
    constexpr int LEGEND = EcamDisplay::LEGEND_FONT;
    constexpr int F = EcamDisplay::FOREGROUND;
    if (sd_.LayoutChanged()) BuildPackOutlines();
    sd_.DrawPageTitle(L"BLEED", 50.0f, 0.0f);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);

    for (float x : {350.0f, 450.0f, 550.0f, 650.0f})
        UpTriangle(F, PointF{x, 65.0f});
    for (int i = 0; i < 2; ++i)
        G().FillPath(Brush(EcamDisplay::GREY_BRUSH), &sd_.Path(i));

    Line(GREEN, 300, 75, 700, 75);
    Line(GREEN, 160, 490, 565, 490);
    Line(GREEN, 840, 490, 635, 490);
    for (float x : kPackX) {
        Line(GREEN, x, 115, x, 75);
        Line(GREEN, x, 440, x, 490);
    }
    for (int e = 0; e < 4; ++e) {
        const float x = kEngineX[e], s = kEngineSide[e];
        // Each duct stops at the edge of what interrupts it: the IP valve, centred at 735 with
        // radius 35, fills 700 to 770, and the grey precooler box fills 540 to 640.
        Line(GREEN, x, 640, x, 700);
        Line(GREEN, x, 770, x, 830);
        Line(GREEN, x, 490, x, 540);
        Line(GREEN, x + 130 * s, 830, x + 130 * s, 800);
        Line(GREEN, x + 130 * s, 800, x + 100 * s, 800);
    }

    Valve(PointF{500, 180}, false, false);
    Line(GREEN, 500, 215, 500, 245);
    Text(L"RAM\nAIR", LEGEND, F, PointF{500, 255});

    for (int i = 0; i < 2; ++i)
        DrawPack(i, kPackX[i]);

    const bool apuBleed = In().apuBleedOn;
    if (apuBleed) Line(GREEN, 500, 490, 500, 560);
    Valve(PointF{500, 595}, false, apuBleed);
    Line(GREEN, 500, 630, 500, 660);
    Text(L"APU", LEGEND, F, PointF{500, 670});

    const int selector = In().crossBleedSelector;
    // In auto the valve follows the APU bleed. A selector value other than 1 or 2 shows it closed.
    Valve(PointF{600, 490}, true, selector == kCrossBleedOpen || (selector == kCrossBleedAuto && apuBleed));

    for (int e = 0; e < 4; ++e) {
        const float x = kEngineX[e];
        G().FillRectangle(Brush(EcamDisplay::GREY_BRUSH), RectF{x - 60, 540, 120, 100});
        BaselineText(page_text::Int(kPrecoolerPressure[e]), EcamDisplay::MAIN_FONT, GREEN, PointF{x, 585});
        BaselineText(page_text::Int(kPrecoolerTemperature[e]), EcamDisplay::MAIN_FONT, GREEN, PointF{x, 630});
    }
    for (float x : {250.0f, 750.0f}) {
        BaselineText(L"PSI", LEGEND, EcamDisplay::BLUE, PointF{x, 585});
        BaselineText(L"\u00B0C", LEGEND, EcamDisplay::BLUE, PointF{x, 630});
    }

    sd_.SetHorizontalAlignment(StringAlignment::Center);
    if (In().gpuAvailable) {
        UpTriangle(GREEN, PointF{450, 535});
        Text(L"GND", LEGEND, GREEN, PointF{450, 540});
    }
    if (SimData::GetTokenVar905() != 0) {
        sd_.DrawRightArrowhead(Pen(GREEN), PointF{150, 490}, -30.0f);
        sd_.DrawRightArrowhead(Pen(GREEN), PointF{850, 490}, 30.0f);
        sd_.SetLineAlignment(StringAlignment::Center);
        sd_.SetHorizontalAlignment(StringAlignment::Far);
        Text(L"ANTI\nICE", LEGEND, F, PointF{110, 490});
        sd_.SetHorizontalAlignment(StringAlignment::Near);
        Text(L"ANTI\nICE", LEGEND, F, PointF{890, 490});
    }

    // The anti-ice labels may have left other alignments behind; the engine texts must be centred
    // on their x and hang from their y.
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    for (int e = 0; e < 4; ++e)
        DrawEngine(e, kEngineX[e], kEngineSide[e]);
}

void BleedPage::DrawPack(int pack, float x) {
    // Two rows: a temperature over a dial, the dial's centre 100 below the temperature's baseline.
    const struct {
        int temperature;
        float baseline;
        const wchar_t *low, *high;
        double needle;
    } rows[] = {{kPackOutletTemperature[pack], 155, L"C", L"H", kPackUpperNeedle[pack]},
                {kPackSecondTemperature, 305, L"LO", L"HI", kPackLowerNeedle[pack]}};
    for (const auto& row : rows) {
        BaselineText(page_text::Int(row.temperature), EcamDisplay::MAIN_FONT, EcamDisplay::GREEN,
                     PointF{x, row.baseline});
        BaselineText(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{x + 55, row.baseline});
        const PointF centre{x, row.baseline + 100};
        G().DrawArc(Pen(EcamDisplay::FOREGROUND), RectF{x - 80, centre.Y - 80, 160, 160}, 225, 90);
        Text(row.low, EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{x - 96, centre.Y - 72});
        Text(row.high, EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{x + 96, centre.Y - 72});
        const float angle = NeedleAngle(row.needle);
        G().DrawLine(Pen(EcamDisplay::GREEN), EcamDisplay::PointOnRadius(centre, 35, angle),
                     EcamDisplay::PointOnRadius(centre, 88, angle));
    }
    // The valve shares its centre with the lower dial, whose needle starts at radius 35 and so
    // begins at the valve's rim.
    Valve(PointF{x, 405}, false, true);
}

void BleedPage::DrawEngine(int e, float x, float s) {
    constexpr int LEGEND = EcamDisplay::LEGEND_FONT;
    Valve(PointF{x, 735}, false, In().engineBleed[std::size_t(e)]);
    Text(L"IP", LEGEND, EcamDisplay::FOREGROUND, PointF{x, 830});
    Text(L"HP", LEGEND, EcamDisplay::FOREGROUND, PointF{x + 130 * s, 830});
    // The HP valve shows open only at exactly 1.
    const bool hpOpen = SimData::GetEngineVar560(e) == 1.0;
    Valve(PointF{x + 65 * s, 800}, true, hpOpen);
    // This stub joins the HP valve's inner edge to the IP duct, so a closed valve leaves the
    // branch cut off. For the first engine it runs from 130 to 160.
    if (hpOpen) Line(EcamDisplay::GREEN, x + 30 * s, 800, x, 800);
    const int brush =
        SimData::GetEngineVar625(e) < kEngineRunningN2 ? EcamDisplay::ORANGE : EcamDisplay::FOREGROUND;
    Text(page_text::Int(e + 1), EcamDisplay::LABEL_FONT, brush, PointF{x - 60, 710});
}
