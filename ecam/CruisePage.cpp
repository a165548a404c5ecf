/*
 * Composes the cruise page from rows drawn by EngineRows, an air section of its own and cabin
 * values drawn by the display. DrawAirSection lays down captions, units, the fuselage and the zone
 * temperatures before the numbers of the other blocks are added. The engine rows object is only
 * referenced, so it must outlive the page. Positions that depend on text height are computed from
 * L().
 */
#include "ecam/CruisePage.h"

#include "ecam/EcamDisplay.h"
#include "ecam/EngineRows.h"
#include "ecam/PageText.h"

#include <array>

using plat::gfx::PointF;
using plat::gfx::StringAlignment;

namespace {

// The separators stand 110 apart. The cabin captions at 300, 410 and 520 sit midway between 245,
// 355, 465 and the outline's 575, so moving a separator means moving its captions.
constexpr std::array<EcamDisplay::ZoneSeparator, 3> kShortZones{
    {{245, 644, 788}, {355, 755, 788}, {465, 755, 788}}};

} // namespace

void CruisePage::Draw() {
    sd_.DrawPageTitle(L"ENGINE", 50.0f, 0.0f);
    DrawAirSection();
    rows_.DrawVibration(PointF{500.0f, 280.0f});
    rows_.DrawFuelUsedValues(PointF{500.0f, 40.0f});
    rows_.DrawOilQuantityValues();
    sd_.DrawCruiseCabinValues();
}

void CruisePage::DrawShortFuselageOutline(float dx, float dy) {
    sd_.DrawFuselageOutline(PointF{600, 665}, PointF{587, 644}, PointF{575, 788}, kShortZones, dx, dy);
}

void CruisePage::DrawAirSection() {
    // The heading in the underlined title font, its top-left corner at the point.
    sd_.DrawPageTitle(L"AIR", 50.0f, 450.0f);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    rows_.DrawFuelUsedLabel(PointF{500.0f, 50.0f});

    Text(L"OIL", EcamDisplay::LABEL_FONT, EcamDisplay::FOREGROUND, PointF{500.0f, 160.0f});
    // The unit sits 0.7 of a line height below the OIL caption, and the two rules share its y,
    // mirrored about the centre line at x 500.
    const float y1 = 160.0f + 0.7f * L();
    const float inner = sd_.LabelLineInner(), outer = sd_.LabelLineOuter();
    Line(EcamDisplay::FOREGROUND, 500.0f - inner, y1, 500.0f - outer, y1);
    Line(EcamDisplay::FOREGROUND, 500.0f + inner, y1, 500.0f + outer, y1);
    Text(L"QT", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{500.0f, y1});

    // Only the vertical alignment changes: from here y is the top of the text, while x stays its
    // centre.
    sd_.SetLineAlignment(StringAlignment::Near);
    Text(L"LANDING ELEV", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{400.0f, 450.0f});
    Text(L"AUTO", EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{650.0f, 450.0f});

    const float h = L();
    BaselineText(L"\u0394P", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{215.0f, 560.0f});
    BaselineText(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{415.0f, 560.0f});
    BaselineText(L"CAB V/S", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{750.0f, 590.0f});
    BaselineText(L"FT/M", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{915.0f, 590.0f});
    // Three line heights below the CAB V/S caption, which leaves room between the two for values.
    BaselineText(L"CAB ALT", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{750.0f, 590.0f + 3 * h});
    BaselineText(L"FT", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{915.0f, 590.0f + 3 * h});

    DrawShortFuselageOutline(0.0f, 0.0f);

    // The cockpit caption hides the nose outline behind it.
    const PointF ckpt{150.0f, 650.0f};
    // The order matters: the outline is already drawn, so the filled box cuts it before the
    // caption goes on top.
    G().FillRectangle(Brush(EcamDisplay::BACKGROUND), sd_.MeasureAt(L"CKPT", EcamDisplay::MAIN_FONT, ckpt));
    Text(L"CKPT", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, ckpt);
    Text(L"FWD", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{300.0f, 650.0f});
    Text(L"MID", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{410.0f, 650.0f});
    Text(L"AFT", EcamDisplay::MAIN_FONT, EcamDisplay::FOREGROUND, PointF{520.0f, 650.0f});
    Text(L"\u00B0C", EcamDisplay::MAIN_FONT, EcamDisplay::BLUE, PointF{600.0f, 770.0f});

    // Always in degrees Celsius, whatever the unit preference.
    const std::wstring cockpit = page_text::Int(page_text::Rounded(In().cockpitTemperature));
    // One cabin reading serves the forward, middle and aft zones; only the cockpit has its own.
    const std::wstring cabin = page_text::Int(page_text::Rounded(In().cabinTemperature));
    Text(cockpit, EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{150.0f, 650.0f + h});
    for (float x : {300.0f, 410.0f, 520.0f})
        Text(cabin, EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{x, 650.0f + h});
}
