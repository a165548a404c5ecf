/*
 * Draws the APU page of the system display: generator and bleed valve at the top, and below them
 * two half-circle dials for speed and EGT. Draw reads the current inputs, paints the status parts
 * and then calls the two gauge methods, which read the inputs again. Both gauges choose between a
 * needle and "XX" from the speed alone. Text alignment is state held by the display object and
 * stays until it is set again, so the order of alignment and text calls matters.
 */
#include "ecam/ApuPage.h"

#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <cmath>

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

namespace {

constexpr float kDialStart = 135.0f;
constexpr float kDialRadius = 100.0f;
// The speed dial: 0 to 110 percent over 180 degrees, red beyond 102.
constexpr PointF kSpeedCentre{320.0f, 500.0f};
constexpr double kSpeedMax = 110.0;
constexpr double kSpeedDanger = 102.0;
// Degrees per percent: 102 percent lies about 166.9 degrees into the arc.
constexpr double kSpeedScale = 180.0 / kSpeedMax;
// The EGT dial: 300 to 1100 °C over 180 degrees, red beyond 690.
constexpr PointF kEgtCentre{320.0f, 720.0f};
constexpr double kEgtMin = 300.0, kEgtMax = 1100.0;
constexpr double kEgtDanger = 690.0;
// This is 180 degrees divided by the 800 between kEgtMin and kEgtMax; changing either end needs a
// new value here.
constexpr double kEgtScale = 0.225;
// Below this speed the dials read "XX".
constexpr double kRunningSpeed = 1.0;

RectF DialBox(PointF centre) {
    return RectF{centre.X - kDialRadius, centre.Y - kDialRadius, 2 * kDialRadius, 2 * kDialRadius};
}

} // namespace

void ApuPage::Draw() {
    const SystemDisplayInputs& in = In();
    sd_.DrawPageTitle(L"APU", 450.0f, 0.0f);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    if (in.apuAvailable) Text(L"AVAIL", EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{500.0f, 100.0f});
    Text(L"APU GEN", EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{250.0f, 150.0f});
    // While the APU is not available the box and its feed line are left out, even if
    // apuGeneratorOn is set.
    if (in.apuAvailable) {
        sd_.DrawGeneratorBox(170.0f, 140.0f, L"", float(in.apuGeneratorLoad), 116.0f, 400.0f);
        if (in.apuGeneratorOn) {
            Line(EcamDisplay::GREEN, 250.0f, 140.0f, 250.0f, 110.0f);
            DrawFeedArrowhead(PointF{250.0f, 110.0f});
        }
    }

    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    Text(L"BLEED", EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{750.0f, 222.0f});
    // The pressure is a fixed reading while the valve is open.
    const PointF pressureAt{740.0f, 222.0f + float(sd_.FontSlot(EcamDisplay::LEGEND_FONT).size)};
    // The number ends at the anchor and the unit begins there, so the two join without measuring
    // text.
    sd_.SetHorizontalAlignment(StringAlignment::Far);
    Text(in.apuBleedOn ? L"42" : L"XX", EcamDisplay::LEGEND_FONT,
         in.apuBleedOn ? EcamDisplay::GREEN : EcamDisplay::ORANGE, pressureAt);
    sd_.SetHorizontalAlignment(StringAlignment::Near);
    Text(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, pressureAt);
    G().DrawRectangle(Pen(EcamDisplay::FOREGROUND), RectF{680.0f, 212.0f, 140.0f, 98.0f});
    Line(EcamDisplay::GREEN, 750.0f, 212.0f, 750.0f, 182.0f);
    // The lines end at y = 182 and y = 128, 27 either side of the valve's centre. The upper line
    // and the arrowhead appear with the valve open.
    sd_.DrawValve(PointF{750.0f, 155.0f}, 27.0f, in.apuBleedOn ? 1 : 0);
    if (in.apuBleedOn) {
        Line(EcamDisplay::GREEN, 750.0f, 128.0f, 750.0f, 110.0f);
        DrawFeedArrowhead(PointF{750.0f, 110.0f});
    }

    Line(EcamDisplay::GREY, 90.0f, 330.0f, 910.0f, 330.0f);
    Line(EcamDisplay::GREY, 90.0f, 330.0f, 90.0f, 360.0f);
    Line(EcamDisplay::GREY, 910.0f, 330.0f, 910.0f, 360.0f);

    if (in.apuFlapOpen) {
        sd_.SetAlignment(StringAlignment::Near, StringAlignment::Near);
        Text(L"FLAP OPEN", EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{600.0f, 575.0f});
    }
    DrawSpeedGauge();
    DrawEgtGauge();
}

// The triangle's base lies on the anchor and its tip 30 above, continuing a line that ends there.
// The container keeps the translation from reaching later drawing.
void ApuPage::DrawFeedArrowhead(PointF anchor) {
    plat::gfx::Graphics& g = G();
    const plat::gfx::GraphicsContainer saved = g.BeginContainer();
    sd_.ApplyRenderQuality(false);
    g.TranslateTransform(anchor.X, anchor.Y);
    const PointF triangle[] = {{-15.0f, 0.0f}, {15.0f, 0.0f}, {0.0f, -30.0f}};
    g.DrawPolygon(Pen(EcamDisplay::GREEN), triangle, 3);
    g.EndContainer(saved);
}

// The text is placed by the alignment in force, so the gauges set both directions to Center before
// calling this.
void ApuPage::DrawTickLabel(const std::wstring& text, PointF centre, float angle) {
    Text(text, EcamDisplay::TICK_FONT, EcamDisplay::QUADRANT_NORMAL,
         EcamDisplay::PointOnRadius(centre, 60.0f, angle));
}

void ApuPage::DrawSpeedGauge() {
    const double n = In().apuN;
    const float k = float(kSpeedScale);
    const float normal = float(kSpeedDanger) * k;
    G().DrawArc(Pen(EcamDisplay::QUADRANT_NORMAL), DialBox(kSpeedCentre), kDialStart, normal);
    // The red arc takes what the normal one leaves of 180 degrees, about 13.1.
    G().DrawArc(Pen(EcamDisplay::RED_THIN), DialBox(kSpeedCentre), kDialStart + normal, 180.0f - normal);
    sd_.DrawRadialTick(Pen(EcamDisplay::QUADRANT_BAR), kSpeedCentre, 120.0f, 20.0f, kDialStart + 100.0f * k);

    // The vertical alignment is not set here: it comes from Draw, whose last SetAlignment asks for
    // Near on either path.
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    Text(L"N", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{450.0f, 400.0f});
    Text(L"%", EcamDisplay::LEGEND_FONT, EcamDisplay::LEGEND, PointF{450.0f, 440.0f});

    sd_.SetLineAlignment(StringAlignment::Center);
    for (int v : {0, 50, 100}) {
        const float angle = kDialStart + float(v) * k;
        sd_.DrawRadialTick(Pen(EcamDisplay::QUADRANT_NORMAL), kSpeedCentre, kDialRadius, 10.0f, angle);
        // Labels count tens of percent, so 100 reads "10"; 50 gets a tick without a number.
        if (v != 50) DrawTickLabel(page_text::Int(page_text::Truncated(v * 0.1)), kSpeedCentre, angle);
    }
    const PointF valueAt{350.0f, 535.0f};
    if (n > kRunningSpeed) {
        sd_.DrawGaugeNeedle(n, kSpeedCentre, kDialRadius, kSpeedDanger, kDialStart, 0.0, kSpeedMax,
                            kSpeedScale);
        // The colour follows the untruncated speed: 102.4 prints 102 in the danger colour.
        Text(page_text::Int(page_text::Truncated(n)), EcamDisplay::DIGIT_FONT,
             n > kSpeedDanger ? EcamDisplay::TEXT_DANGER : EcamDisplay::TEXT_NORMAL, valueAt);
    } else {
        Text(L"XX", EcamDisplay::DIGIT_FONT, EcamDisplay::QUADRANT_OFF, valueAt);
    }
}

void ApuPage::DrawEgtGauge() {
    const double n = In().apuN, egt = In().apuEgt;
    const float k = float(kEgtScale);
    const float normal = float(kEgtDanger - kEgtMin) * k;
    G().DrawArc(Pen(EcamDisplay::QUADRANT_NORMAL), DialBox(kEgtCentre), kDialStart, normal);
    G().DrawArc(Pen(EcamDisplay::RED_THIN), DialBox(kEgtCentre), kDialStart + normal, 180.0f - normal);

    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    Text(L"EGT", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{450.0f, 620.0f});
    Text(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::LEGEND, PointF{450.0f, 660.0f});

    sd_.SetLineAlignment(StringAlignment::Center);
    for (int v : {300, 700, 1000}) {
        const float angle = kDialStart + float(v - kEgtMin) * k;
        sd_.DrawRadialTick(Pen(EcamDisplay::QUADRANT_NORMAL), kEgtCentre, kDialRadius, 10.0f, angle);
        // Labels count hundreds. Rounding to the nearest whole number first keeps a product that
        // falls just short of it from being truncated to the number below.
        DrawTickLabel(page_text::Int(page_text::Truncated(std::floor(v * 0.01 + 0.5))), kEgtCentre, angle);
    }
    const PointF valueAt{350.0f, 755.0f};
    // Speed decides here too, so an APU that is still hot but has stopped shows "XX" and no limit
    // tick.
    if (n > kRunningSpeed) {
        sd_.DrawRadialTick(Pen(EcamDisplay::QUADRANT_BAR), kEgtCentre, 120.0f, 20.0f,
                           kDialStart + float(In().apuEgtLimit - kEgtMin) * k);
        sd_.DrawGaugeNeedle(egt, kEgtCentre, kDialRadius, kEgtDanger, kDialStart, kEgtMin, kEgtMax,
                            kEgtScale);
        // The reading goes down to a multiple of 5: 692 gives 138, then 690. It still gets the
        // danger colour, because the comparison uses the exact temperature.
        Text(page_text::Int(5 * page_text::Truncated(egt * 0.2)), EcamDisplay::DIGIT_FONT,
             egt > kEgtDanger ? EcamDisplay::TEXT_DANGER : EcamDisplay::TEXT_NORMAL, valueAt);
    } else {
        Text(L"XX", EcamDisplay::DIGIT_FONT, EcamDisplay::QUADRANT_OFF, valueAt);
    }
}
