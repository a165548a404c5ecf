/*
 * Draws the air conditioning page in layers: the fuselage with its zone temperatures, then the
 * ducts and valves, then the trim-air dials and finally their arrows. Tables hold the duct and
 * indicator geometry, so Draw mostly loops over them. Temperatures arrive in Celsius and are
 * converted only for the printed numbers. IndicatorAngle turns temperature and hot-air state into
 * an angle, which Draw applies by rotating a small arrow shape.
 */
#include "ecam/CondPage.h"

#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <algorithm>
#include <array>
#include <cmath>

using plat::gfx::PointF;
using plat::gfx::StringAlignment;

namespace {

constexpr std::array<EcamDisplay::ZoneSeparator, 4> kLongZones{
    {{245, 644, 788}, {455, 755, 788}, {665, 755, 788}, {875, 644, 788}}};

// The trim-air indicators: column, the manifold that feeds it, whether it shows the cockpit zone,
// and which hot air it needs (1 or 2).
struct TrimAir {
    float x, manifold;
    bool cockpit;
    int hotAir;
};
// The manifold and the hot air must agree: the one at y 600 is fed through the hot air 1 valve,
// the one at y 500 through hot air 2.
constexpr TrimAir kTrimAir[] = {{160, 500, true, 2},  {290, 600, false, 1}, {410, 500, false, 2},
                                {500, 500, false, 2}, {620, 600, false, 1}, {710, 500, false, 2},
                                {830, 600, false, 1}};
// The run at y 500 breaks for 20 units at x 290, 620 and 830, where branches from the lower
// manifold cross it without joining. The breaks in the vertical runs leave room for valves of
// radius 25.
constexpr float kDuctSegments[][4] = {{830, 600, 120, 600}, {120, 600, 120, 650}, {120, 700, 120, 730},
                                      {160, 500, 280, 500}, {300, 500, 610, 500}, {630, 500, 820, 500},
                                      {840, 500, 875, 500}, {875, 500, 875, 650}, {875, 700, 875, 730},
                                      {455, 500, 455, 525}, {455, 600, 455, 575}};
constexpr float kValveRadius = 25.0f;

} // namespace

float CondPage::IndicatorAngle(double celsius, bool hotAir) {
    if (!hotAir) return 225.0f;
    // Each degree turns the arrow by 7.5: 21 °C gives 247.5, while 35 °C would give 352.5 and is
    // held at 315.
    return float(std::clamp(225.0 + 7.5 * (celsius - 18.0), 225.0, 315.0));
}

void CondPage::DrawLongFuselageOutline(float dx, float dy) {
    sd_.DrawFuselageOutline(PointF{920, 665}, PointF{907, 644}, PointF{890, 788}, kLongZones, dx, dy);
}

void CondPage::Draw() {
    const SystemDisplayInputs& in = In();
    const bool celsius = in.unitSystem == 1;
    sd_.DrawPageTitle(L"COND", 50.0f, 0.0f);
    G().DrawString(L"TEMP:", sd_.GetFont(EcamDisplay::LEGEND_FONT), PointF{770.0f, 10.0f}, nullptr,
                   Brush(EcamDisplay::FOREGROUND));
    G().DrawString(celsius ? L"\u00B0C" : L"\u00B0F", sd_.GetFont(EcamDisplay::LEGEND_FONT),
                   PointF{880.0f, 10.0f}, nullptr, Brush(EcamDisplay::BLUE));
    DrawLongFuselageOutline(0.0f, -400.0f);

    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    // The cockpit label hides the nose outline behind it.
    const PointF ckpt{150.0f, 260.0f};
    // This has to come after the outline and before the text, or it would miss the line or wipe
    // out the label.
    G().FillRectangle(Brush(EcamDisplay::BACKGROUND), sd_.MeasureAt(L"CKPT", EcamDisplay::MAIN_FONT, ckpt));
    Text(L"CKPT", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, ckpt);
    Text(L"FWD", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{330.0f, 260.0f});
    Text(L"MID", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{580.0f, 260.0f});
    Text(L"AFT", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{830.0f, 260.0f});
    // A unit system other than 1 means Fahrenheit: 22 °C becomes 71.6 and reads 72.
    const auto shown = [&](double t) {
        return page_text::Int(page_text::Rounded(celsius ? t : t * 1.8 + 32.0));
    };
    const float y = 260.0f + L();
    Text(shown(in.cockpitTemperature), EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{150.0f, y});
    for (float x : {330.0f, 580.0f, 830.0f})
        Text(shown(in.cabinTemperature), EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{x, y});

    for (const auto& d : kDuctSegments)
        Line(EcamDisplay::GREEN, d[0], d[1], d[2], d[3]);
    // The valve between the two manifolds has a fixed state; no input moves it.
    sd_.DrawValve(PointF{455.0f, 550.0f}, kValveRadius, 0);
    sd_.DrawValve(PointF{120.0f, 675.0f}, kValveRadius, in.hotAir1 ? 1 : 0);
    sd_.DrawValve(PointF{875.0f, 675.0f}, kValveRadius, in.hotAir2 ? 1 : 0);
    G().DrawString(L"HOT AIR 1", sd_.GetFont(EcamDisplay::LEGEND_FONT), PointF{20.0f, 740.0f}, nullptr,
                   Brush(EcamDisplay::FOREGROUND));
    G().DrawString(L"HOT AIR 2", sd_.GetFont(EcamDisplay::LEGEND_FONT), PointF{800.0f, 740.0f}, nullptr,
                   Brush(EcamDisplay::FOREGROUND));

    for (const TrimAir& t : kTrimAir) {
        Line(EcamDisplay::GREEN, t.x, t.manifold, t.x, 470.0f);
        G().DrawArc(Pen(EcamDisplay::FOREGROUND), RectF{t.x - 50.0f, 420.0f, 100.0f, 100.0f}, 225.0f, 90.0f);
        // This mark above the top of the arc is where the arrow points at 24 °C.
        Line(EcamDisplay::FOREGROUND, t.x, 420.0f, t.x, 410.0f);
    }
    for (const TrimAir& t : kTrimAir) {
        // The angle is in °C whatever the unit shown.
        const double celsiusOfZone = t.cockpit ? in.cockpitTemperature : in.cabinTemperature;
        const float a = IndicatorAngle(celsiusOfZone, t.hotAir == 1 ? in.hotAir1 : in.hotAir2);
        // With y growing downwards this rotation runs clockwise, so at 270 the tip (50, 0) lands
        // 50 above the pivot, on the arc.
        const double r = a * 3.14159265358979323846 / 180.0, c = std::cos(r), s = std::sin(r);
        const PointF pivot{t.x, 470.0f};
        // The shaft comes first, then the head, ending back at the tip. The edge that closes the
        // polygon therefore retraces the shaft and adds no visible line.
        const PointF arrow[] = {{0, 0}, {50, 0}, {40, 7}, {40, -7}, {50, 0}};
        PointF turned[5];
        for (int i = 0; i < 5; ++i)
            turned[i] = PointF{float(pivot.X + arrow[i].X * c - arrow[i].Y * s),
                               float(pivot.Y + arrow[i].X * s + arrow[i].Y * c)};
        G().DrawPolygon(Pen(EcamDisplay::GREEN), turned, 5);
    }
}
