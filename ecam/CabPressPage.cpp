/*
 * Shows the cabin pressure state as a heading row, three half-circle dials and a fuselage section
 * with moving flaps. Each dial is described by one constant Dial, from which DrawDials derives the
 * arcs, ticks and needle, so the geometry and the scale stay in step. DrawSchematic picks each
 * flap's position from the inputs and the ground state. The outflow opening is the one value
 * carried from draw to draw, and drawing the page is what moves it.
 */
#include "ecam/CabPressPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <algorithm>
#include <cmath>

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

namespace {

// One dial: its circle, its scale over 180 degrees from its start angle, and its danger limits.
struct Dial {
    PointF centre;
    float radius;
    double minimum, maximum;
    float start;
    double normalLow, normalHigh; // the normal arc; danger beyond it
    double needleDanger;          // the needle's danger pen from here on

    double Scale() const { return 180.0 / (maximum - minimum); }
    // Angles run clockwise from the right, and values off the scale are not clamped. The
    // differential pressure dial has 180 / 11 = 16.36 degrees per unit, so 0 falls at 135 + 16.36
    // = 151.4 and 10 at 315.
    float Angle(double v) const { return float(start + (v - minimum) * Scale()); }
    RectF Box() const { return RectF{centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius}; }
};

constexpr Dial kDeltaP{{200, 330}, 100, -1.0, 10.0, 135, -0.4, 8.5, 8.5};
// A start of 90 puts zero at 180, pointing left, with climbs above it and descents below: 2200
// ends at 270, straight up.
constexpr Dial kVerticalSpeed{{500, 280}, 120, -2200.0, 2200.0, 90, -1800.0, 1800.0, 1800.0};
// The lower limit equals the minimum, so this dial gets no danger arc at its low end.
constexpr Dial kCabinAltitude{{800, 330}, 100, -1000.0, 11000.0, 135, -1000.0, 9550.0, 9550.0};

// Above this differential pressure the safety valve opens.
constexpr double kSafetyValveOpens = 8.5;
// Levers at FLX or MCT and above close the extract valve.
constexpr int kZoneFlex = 4;

std::wstring Tens(double v) {
    // The last digit shown is always 0, which keeps the readout from flickering through single
    // feet: 1234 reads 1230. The needles still get the full value.
    return page_text::Int(page_text::Truncated(v / 10.0) * 10);
}

} // namespace

void CabPressPage::Draw() {
    sd_.DrawPageTitle(L"CAB PRESS", 50.0f, 0.0f);
    sd_.SetHorizontalAlignment(StringAlignment::Center);
    BaselineText(L"LDG ELEV", EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{450.0f, 50.0f});
    BaselineText(L"AUTO", EcamDisplay::LEGEND_FONT, EcamDisplay::GREEN, PointF{600.0f, 50.0f});
    const std::wstring elevation =
        In().hasLandingElevation ? page_text::Int(page_text::Truncated(In().landingElevation)) : L"---";
    BaselineText(elevation, EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{850.0f, 50.0f});
    BaselineText(L"FT", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{940.0f, 50.0f});
    DrawDials();
    DrawSchematic();
}

void CabPressPage::DrawTickLabel(const wchar_t* text, PointF centre, float radius, float angle) {
    Text(text, EcamDisplay::TICK_FONT, EcamDisplay::QUADRANT_NORMAL,
         EcamDisplay::PointOnRadius(centre, radius, angle));
}

void CabPressPage::DrawDials() {
    const auto arcs = [&](const Dial& d) {
        // DrawArc takes a start and a sweep, not two angles, hence the differences here and below.
        const float normalStart = d.Angle(d.normalLow), normalEnd = d.Angle(d.normalHigh);
        G().DrawArc(Pen(EcamDisplay::QUADRANT_NORMAL), d.Box(), normalStart, normalEnd - normalStart);
        if (d.normalLow > d.minimum)
            G().DrawArc(Pen(EcamDisplay::QUADRANT_DANGER), d.Box(), d.start, normalStart - d.start);
        G().DrawArc(Pen(EcamDisplay::QUADRANT_DANGER), d.Box(), normalEnd, d.Angle(d.maximum) - normalEnd);
    };
    const auto tick = [&](const Dial& d, double v) {
        sd_.DrawRadialTick(Pen(EcamDisplay::QUADRANT_NORMAL), d.centre, d.radius, 10.0f, d.Angle(v));
    };
    const auto needle = [&](const Dial& d, double v) {
        sd_.DrawGaugeNeedle(v, d.centre, d.radius, d.needleDanger, d.start, d.minimum, d.maximum, d.Scale());
    };

    // Differential pressure.
    const double dp = In().differentialPressure;
    arcs(kDeltaP);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    Text(L"\u0394P", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{200.0f, 150.0f});
    Text(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::LEGEND, PointF{200.0f, 190.0f});
    // Only 0, 4 and 8 pass the test, as -1 % 4 is -1. The 4 gets a tick without a number.
    for (int v = -1; v <= 9; ++v)
        if (v % 4 == 0) {
            tick(kDeltaP, v);
            if (v != 4) DrawTickLabel(v == 0 ? L"0" : L"8", kDeltaP.centre, 60.0f, kDeltaP.Angle(v));
        }
    needle(kDeltaP, dp);
    // The limits repeat the normal range of kDeltaP, so the two must change together for the
    // digits to agree with the arcs. Exactly 8.5 and -0.4 still count as normal.
    Text(page_text::Fixed(dp, 1), EcamDisplay::DIGIT_FONT,
         dp > 8.5 || dp < -0.4 ? EcamDisplay::TEXT_DANGER : EcamDisplay::TEXT_NORMAL, PointF{230.0f, 380.0f});

    // Cabin vertical speed.
    const double vs = In().cabinVerticalSpeed;
    arcs(kVerticalSpeed);
    // The ticks fall at -2000, -1000, 0, 1000 and 2000. Labels are in thousands without a sign, so
    // both outer ones read 2.
    for (int v = -2200; v <= 2200; v += 100)
        if (v % 1000 == 0) {
            tick(kVerticalSpeed, v);
            if (v % 2000 == 0)
                DrawTickLabel(v == 0 ? L"0" : L"2", kVerticalSpeed.centre, 72.0f, kVerticalSpeed.Angle(v));
        }
    // The tick labels needed centring; from here on the digits and captions start at their x
    // instead.
    sd_.SetHorizontalAlignment(StringAlignment::Near);
    needle(kVerticalSpeed, vs);
    Text(Tens(vs), EcamDisplay::DIGIT_FONT,
         vs > 1800.0 || vs < -1800.0 ? EcamDisplay::TEXT_DANGER : EcamDisplay::TEXT_NORMAL,
         PointF{550.0f, 280.0f});
    Text(L"V/S", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{400.0f, 120.0f});
    Text(L"FT/MN", EcamDisplay::LEGEND_FONT, EcamDisplay::LEGEND, PointF{500.0f, 120.0f});
    Text(L"UP", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{510.0f, 170.0f});
    Text(L"DN", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{510.0f, 390.0f});

    // Cabin altitude.
    const double altitude = In().cabinAltitude;
    arcs(kCabinAltitude);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    Text(L"CAB ALT", EcamDisplay::LABEL_FONT, EcamDisplay::LABEL, PointF{800.0f, 150.0f});
    Text(L"FT", EcamDisplay::LEGEND_FONT, EcamDisplay::LEGEND, PointF{800.0f, 190.0f});
    for (int v : {0, 10000}) {
        tick(kCabinAltitude, v);
        DrawTickLabel(v == 0 ? L"0" : L"10", kCabinAltitude.centre, 60.0f, kCabinAltitude.Angle(v));
    }
    needle(kCabinAltitude, altitude);
    Text(Tens(altitude), EcamDisplay::DIGIT_FONT,
         altitude > 9550.0 ? EcamDisplay::TEXT_DANGER : EcamDisplay::TEXT_NORMAL, PointF{860.0f, 380.0f});
}

void CabPressPage::DrawSchematic() {
    constexpr int F = EcamDisplay::FOREGROUND;
    constexpr int GREEN = EcamDisplay::GREEN;
    // The arguments are the top left corner of a circle of radius 5, so a pivot at (560, 735) has
    // its centre at (565, 740), the forward valve's hinge.
    const auto pivot = [&](float x, float y) { G().DrawEllipse(Pen(F), RectF{x, y, 10.0f, 10.0f}); };
    Line(F, 100, 500, 900, 500);
    Line(F, 900, 500, 900, 530);
    Line(F, 900, 600, 905, 600);
    pivot(905, 595);
    Line(F, 910, 650, 900, 650);
    Line(F, 900, 650, 900, 740);
    Line(F, 900, 740, 760, 740);
    pivot(750, 735);
    Line(F, 655, 740, 570, 740);
    pivot(560, 735);
    Line(F, 465, 740, 260, 740);
    Line(F, 260, 740, 260, 745);
    pivot(255, 745);
    Line(F, 190, 750, 190, 740);
    Line(F, 190, 740, 100, 740);
    Line(F, 100, 740, 100, 500);

    const PointF forward{565, 740}, aft{755, 740};
    for (PointF p : {forward, aft}) {
        // On the blade's scale below these three marks stand for 50, 75 and 100 percent, so the
        // red one is fully open.
        for (float angle : {225.0f, 247.5f, 270.0f})
            G().DrawLine(Pen(angle == 270.0f ? EcamDisplay::RED : F),
                         EcamDisplay::PointOnRadius(p, 100, angle),
                         EcamDisplay::PointOnRadius(p, 110, angle));
    }
    G().DrawArc(Pen(F), RectF{465, 640, 200, 200}, 225, 45);
    G().DrawArc(Pen(F), RectF{655, 640, 200, 200}, 225, 45);

    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    Text(L"SYS 1", EcamDisplay::LEGEND_FONT, GREEN, PointF{360, 545});
    Text(L"SAFETY", EcamDisplay::LEGEND_FONT, F, PointF{900, 565});
    Text(L"FWD", EcamDisplay::LEGEND_FONT, F, PointF{515, 600});
    Text(L"AFT", EcamDisplay::LEGEND_FONT, F, PointF{705, 600});
    Text(L"VENT", EcamDisplay::LEGEND_FONT, F, PointF{225, 670});
    Text(L"EXTRACT", EcamDisplay::LEGEND_FONT, F, PointF{225, 710});

    // The flap turns about (910, 600). Open, it points outward; closed, it hangs down to the
    // wall's end at y 650 and fills the gap. Exactly 8.5 still shows it closed.
    if (In().differentialPressure > kSafetyValveOpens)
        Line(GREEN, 915, 600, 960, 600);
    else
        Line(GREEN, 910, 605, 910, 650);

    const bool onGround = SimData::IsOnGround() != 0;
    // The highest lever decides, so a single one at zone 4 is enough to close the valve on the
    // ground. Open, the flap hangs below its pivot; closed, it bridges the gap to the wall's end
    // at x 190.
    if (onGround && In().highestLeverZone < kZoneFlex)
        Line(GREEN, 260, 755, 260, 820);
    else
        Line(GREEN, 255, 750, 190, 750);

    // The full travel takes 100 draws, so its duration depends on the draw rate, and it stands
    // still while the page is not drawn. The clamps stop it at its end positions.
    outflow_ = onGround ? std::min(outflow_ + 0.5, 100.0) : std::max(outflow_ - 0.5, 50.0);
    // 50 percent gives 225 and 100 gives 270, straight up. The blade starts at radius 5, the rim
    // of the pivot circle, and ends on the arc of radius 100.
    const float blade = float(180.0 + 0.9 * outflow_);
    for (PointF p : {forward, aft})
        G().DrawLine(Pen(GREEN), EcamDisplay::PointOnRadius(p, 5, blade),
                     EcamDisplay::PointOnRadius(p, 100, blade));

    const struct {
        float x;
        const wchar_t* name;
    } packs[] = {{150, L"PACK 1"}, {850, L"PACK 2"}};
    for (int i = 0; i < 2; ++i) {
        const bool on = In().pack[std::size_t(i)];
        sd_.DrawUpArrowhead(Pen(on ? F : EcamDisplay::ORANGE), PointF{packs[i].x, 800}, 30.0f, false);
        Text(packs[i].name, EcamDisplay::LEGEND_FONT, on ? GREEN : EcamDisplay::ORANGE,
             PointF{packs[i].x, 830});
    }
}
