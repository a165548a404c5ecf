/*
 * Draws one system page per frame in fixed design coordinates, then the permanent data over it.
 * LoadConfig must come first, because it fills the palette, font records, units and gear and brake
 * boxes that the drawing reads. Each Update settles brightness and scale before it takes one
 * snapshot of the aircraft inputs, so the page and the permanent data of a frame see the same
 * values. The remaining routines are symbols shared by the pages. They all draw through one text
 * format, whose alignment stays as the last call left it.
 */
#include "ecam/EcamDisplay.h"

#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/BoundedText.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"
#include "fmgc/Fmgc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

// One palette entry of the "ECAM" section. A colour default of null takes the current colour of
// the entry `from`.
struct PaletteRow {
    int entry;
    const char* colorKey;
    const char* colorDefault;
    // Read only when colorDefault is null; in the other rows the 0 is a filler, not a reference to
    // entry 0.
    int from;
    const char* widthKey;
    int32_t kind;
};

// Row order matters: ReadPalette fills the slots from top to bottom, so a row with a null default
// must stand below the row it copies. TEXT_NORMAL works because NEEDLE_NORMAL is already filled. A
// key may appear in several rows with different defaults: without "GreyColor", GREY_BRUSH fills
// black while GREY draws white lines.
constexpr PaletteRow kPalette[] = {
    {EicasDisplay::FOREGROUND, "ForegroundColor", "WHITE", 0, "ForegroundThickness", COLOR_KIND_PEN_BRUSH},
    {EicasDisplay::BACKGROUND, "BackgroundColor", "BLACK", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::QUADRANT_NORMAL, "QuadrantNormalColor", "WHITE", 0, "QuadrantNormalThickness",
     COLOR_KIND_PEN_BRUSH},
    {EicasDisplay::QUADRANT_DANGER, "QuadrantDangerColor", "WHITE", 0, "QuadrantDangerThickness",
     COLOR_KIND_PEN},
    {EicasDisplay::QUADRANT_OFF, "QuadrantOffColor", "WHITE", 0, "QuadrantNormalThickness",
     COLOR_KIND_PEN_BRUSH},
    {EicasDisplay::NEEDLE_NORMAL, "NeedleNormalColor", "WHITE", 0, "NeedleNormalThickness",
     COLOR_KIND_PEN_BRUSH},
    {EicasDisplay::NEEDLE_DANGER, "NeedleDangerColor", "WHITE", 0, "NeedleDangerThickness", COLOR_KIND_PEN},
    {EicasDisplay::TEXT_NORMAL, "TextNormalColor", nullptr, EicasDisplay::NEEDLE_NORMAL, nullptr,
     COLOR_KIND_BRUSH},
    {EicasDisplay::TEXT_DANGER, "TextDangerColor", nullptr, EicasDisplay::NEEDLE_DANGER, nullptr,
     COLOR_KIND_BRUSH},
    {EicasDisplay::NEEDLE_NORMAL_BRUSH, "NeedleNormalColor", "WHITE", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::NEEDLE_DANGER_BRUSH, "NeedleDangerColor", "WHITE", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::PIE_NORMAL, "PieNormalColor", "TRANSPARENT", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::PIE_DANGER, "PieDangerColor", "TRANSPARENT", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::LABEL, "LabelColor", "WHITE", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::LEGEND, "LegendColor", "WHITE", 0, nullptr, COLOR_KIND_BRUSH},
    {EicasDisplay::QUADRANT_BAR, "QuadrantBarColor", "WHITE", 0, "QuadrantBarThickness", COLOR_KIND_PEN},
    {EcamDisplay::BLUE, "BlueColor", "WHITE", 0, nullptr, COLOR_KIND_PEN_BRUSH},
    {EcamDisplay::GREEN, "GreenColor", "WHITE", 0, "GreenThickness", COLOR_KIND_PEN_BRUSH},
    {EcamDisplay::ORANGE, "OrangeColor", "WHITE", 0, "OrangeThickness", COLOR_KIND_PEN_BRUSH},
    {EcamDisplay::RED, "RedColor", "WHITE", 0, "RedThickness", COLOR_KIND_PEN},
    {EcamDisplay::RED_THIN, "RedColor", "WHITE", 0, "QuadrantNormalThickness", COLOR_KIND_PEN},
    {EcamDisplay::GREY_BRUSH, "GreyColor", "BLACK", 0, nullptr, COLOR_KIND_BRUSH},
    {EcamDisplay::GREY, "GreyColor", "WHITE", 0, "GreyThickness", COLOR_KIND_PEN},
    {EcamDisplay::GREEN_HATCH, "GreenColor", "BLACK", 0, "WheelThickness", COLOR_KIND_VERTICAL_HATCH},
    {EcamDisplay::RED_HATCH, "RedColor", "BLACK", 0, nullptr, COLOR_KIND_VERTICAL_HATCH},
};

// The position is the font slot, so "MainFont" must stay at 4 and "BigFont" at 5 to match
// MAIN_FONT and BIG_FONT. Each name is also the stem of its "Size" and "Style" keys.
constexpr const char* kFontKeys[] = {"DigitFont",  "TickFont", "LabelFont",
                                     "LegendFont", "MainFont", "BigFont"};
// Same order as the Box enum, since GetBox indexes by it: NOSE_BRAKE is 3 and gets "NoseBrakeBox".
constexpr const char* kBoxKeys[EcamDisplay::kBoxCount] = {"NoseGearBox",  "LeftGearBox",  "RightGearBox",
                                                          "NoseBrakeBox", "LeftBrakeBox", "RightBrakeBox"};

// Indexed directly by page number, with an empty title at 0 for no page. Pages 1 and 12 share the
// title ENGINE.
constexpr const wchar_t* kPageTitles[EcamDisplay::kLastPage + 1] = {
    L"",         L"ENGINE", L"BLEED", L"CAB PRESS", L"ELEC",   L"HYD",     L"FUEL",    L"APU", L"COND",
    L"DOOR/OXY", L"WHEEL",  L"F/CTL", L"ENGINE",    L"STATUS", L"ELEC AC", L"ELEC DC", L"C/B"};

// The default byte of "EngineOffChar": the key was not configured.
constexpr char kEngineOffCharDefault = char(0xF9);

// Widens char by char without decoding, which is enough for the plain number texts formatted here.
std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::strlen(text));
}

// The whole part of v / 10, times 10, as a decimal integer.
std::wstring TruncatedTens(double v) {
    // Truncation goes toward zero, so 1234 gives 1230 and -57 gives -50. Values between -10 and 10
    // give "0" without a minus sign, because the result is an integer. The value must be finite
    // and fit a long long.
    return std::to_wstring(static_cast<long long>(std::trunc(v / 10.0)) * 10);
}

} // namespace

EcamDisplay::EcamDisplay(GaugeHeader*) : EicasDisplay("ECAM") {}

EcamDisplay::~EcamDisplay() = default;

// --- configuration ---------------------------------------------------------------------------------

void EcamDisplay::ReadPalette(const std::string& path) {
    const std::string& s = SectionTag();
    for (const PaletteRow& row : kPalette) {
        const ConfigColor base = row.colorDefault
                                     ? ReadConfigColorWithDefault(path, s, row.colorKey, row.colorDefault)
                                     : ReadConfigColor(path, s, row.colorKey, ColorSlot(row.from).base);
        // BLUE is the one entry with a pen but no width key, so it gets a fixed width of 1. The
        // other rows without a key are brushes or hatches and get 0.
        const float width = row.widthKey        ? ReadConfigFloat(path, s, row.widthKey, 1.0f)
                            : row.entry == BLUE ? 1.0f
                                                : 0.0f;
        // The configured colour goes into base, which is the field that later rows with a null
        // default copy.
        ColorSlot(row.entry) = ColorEntry{row.kind, plat::gfx::MakeArgb(255, 0, 0, 0), base, width};
    }
}

void EcamDisplay::ReadFonts(const std::string& path) {
    const std::string& s = SectionTag();
    for (int i = 0; i < int(std::size(kFontKeys)); ++i) {
        const std::string key = kFontKeys[i];
        // A slot with none of its keys configured ends up as Courier, size 75, style 0.
        FontRecord& record = FontSlot(i);
        CopyBounded(record.faceName, ReadConfigWideString(path, s, key, L"Courier"));
        record.size = ReadConfigPositiveInt(path, s, key + "Size", 75);
        record.style =
            ReadConfigKeyword(path, s, key + "Style", int(kFontStyleWords.size()), kFontStyleWords, 0);
    }
}

// Each read comes before the step that builds from it: the palette is read before RebuildPalette
// and the font records before CreateFonts. Swapping a pair would build from the previous values.
void EcamDisplay::LoadConfig(const std::string& path) {
    const std::string& s = SectionTag();
    LoadCommonConfig(path);
    ReadPalette(path);
    RebuildPalette();
    ReadFonts(path);
    CreateFonts();
    engineOffManaged_ = ReadConfigBool(path, s, "EngineOffManaged", 0);
    engineOffChar_ = ReadConfigChar(path, s, "EngineOffChar", kEngineOffCharDefault);
    ReadEngineIndicators(path);
    const int units = ReadConfigKeyword(path, s, "Units", int(kUnitsWords.size()), kUnitsWords, UNITS_US);
    // A missing or non-metric "Units" key gives pounds. This is only the starting unit of the
    // pages: SyncWeightUnit can replace weightUnit_ later, and it leaves units_ alone.
    weightUnit_ = units == UNITS_METRIC ? WEIGHT_KILOGRAMS : WEIGHT_POUNDS;
    // The indicators' values follow the same unit as the pages.
    units_ = units;
    for (int i = 0; i < kBoxCount; ++i)
        boxes_[std::size_t(i)] = ReadConfigBox(path, s, kBoxKeys[i], "0,0,0,0");
    // The title font is a copy made from the MAIN_FONT record, so it is dropped here and
    // DrawPageTitle makes it again from the new record.
    titleFont_.reset();
    DisplayBase::LoadConfig(path);
}

void EcamDisplay::SyncWeightUnit() {
    // While gFmgc is null the present unit stays, but the resize is requested all the same.
    if (gFmgc) weightUnit_ = gFmgc->GetUnitSystem() == 1 ? WEIGHT_KILOGRAMS : WEIGHT_POUNDS;
    SetResizePending();
}

// --- frame -----------------------------------------------------------------------------------------

float* EcamDisplay::SharedBrightness() const {
    // Null when there is no shared block, so callers test the pointer before they read or write
    // through it.
    SharedCockpitBlock* block = GetSharedCockpitBlock();
    return block ? &block->SdBrightness : nullptr;
}

void EcamDisplay::ApplyBrightness() {
    // Publishing the own value first keeps both sides equal; otherwise the next Update would see a
    // difference and put the old shared value back.
    if (float* shared = SharedBrightness()) *shared = GetBrightness();
    RebuildPalette();
}

void EcamDisplay::ScaleToGauge() {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (!g) return;
    // ScaleTransform multiplies into the present transform, so without the reset the scale would
    // build up with every call. A surface 500 wide for a design width of 1000 then gives a factor
    // of 0.5.
    g->ResetTransform();
    g->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    CreateFonts();
    // Measured after CreateFonts so that it belongs to the current font. The cabin values are
    // spaced by it.
    mainLineHeight_ = MeasureText(L"A", MAIN_FONT).Height;
}

void EcamDisplay::Update() {
    // The stored preference is applied on the first update only, so later brightness changes are
    // not overwritten by it.
    if (!brightnessRead_) {
        brightnessRead_ = true;
        SetTargetBrightness(float(Preferences::ReadSdBrightness()));
    }
    DisplayBase::Update();
    // This must come before the LayoutChanged test below, so that a page change leads to a rescale
    // in the same frame.
    if (page_ != pageDrawnLast_) SetResizePending();
    pageDrawnLast_ = page_;
    // When the two brightness values differ here, the shared one wins and is taken over by this
    // display.
    if (const float* shared = SharedBrightness(); shared && *shared != GetBrightness()) {
        SetBrightness(*shared);
        ApplyBrightness();
    }
    if (LayoutChanged()) ScaleToGauge();
    const int autobrake = SimData::GetAutobrakeSetting();
    if (autobrake != autobrakeSeenLast_) {
        // Only a change to setting 1 stores a time; a change to another setting clears it to 0.
        // Going from 2 to 1 at frame time 120 stores 120, and going on to 3 stores 0. Since
        // autobrakeSeenLast_ starts at 1, a display that begins with setting 1 records no change.
        autobrakeChangeTime_ = autobrake == 1 ? SimData::GetFrameTime() : 0.0;
        autobrakeSeenLast_ = autobrake;
    }
    // Taken before any drawing, because the pages read this copy through Inputs().
    in_ = inputsSource_();
    DrawPage();
    DrawPermanentData();
}

void EcamDisplay::DrawPage() {
    // The calls are virtual, so a derived display can replace a single page and keep this
    // selection.
    switch (page_) {
    case 1:
        DrawEnginePage();
        break;
    case 2:
        DrawBleedPage();
        break;
    case 3:
        DrawCabPressPage();
        break;
    case 4:
        DrawElecPage();
        break;
    case 5:
        DrawHydraulicPage();
        break;
    case 6:
        DrawFuelPage();
        break;
    case 7:
        DrawApuPage();
        break;
    case 8:
        DrawCondPage();
        break;
    case 9:
        DrawDoorOxyPage();
        break;
    case 10:
        DrawWheelPage();
        break;
    case 11:
        DrawFlightControlPage();
        break;
    case 12:
        DrawCruisePage();
        break;
    case 13:
        DrawStatusPage();
        break;
    case 14:
        DrawElecAcPage();
        break;
    case 15:
        DrawElecDcPage();
        break;
    case 16:
        DrawCircuitBreakerPage();
        break;
    // Page 0, the starting value, and numbers above 16 draw no page; the permanent data still
    // follows.
    default:
        break;
    }
}

// --- common symbols --------------------------------------------------------------------------------

std::wstring EcamDisplay::PageTitle(int page) {
    // The range test guards the array index, so any int may be passed.
    return page >= kFirstPage && page <= kLastPage ? kPageTitles[page] : L"";
}

void EcamDisplay::DrawPageTitle(const std::wstring& text, float x, float y) {
    plat::gfx::Graphics* g = CurrentGraphics();
    // Made on first use as the main font plus underline. If it is not usable, the title is drawn
    // in the plain main font and the next call tries again.
    if (!titleFont_) {
        const FontRecord& r = FontSlot(MAIN_FONT);
        auto font = std::make_unique<plat::gfx::Font>(std::wstring(r.faceName), float(r.size),
                                                      r.style | plat::gfx::FontStyleUnderline,
                                                      plat::gfx::Unit::Pixel);
        if (font->IsUsable()) titleFont_ = std::move(font);
    }
    // Near on both axes makes (x, y) the upper left corner of the title. The format is set to
    // centred again afterwards, whatever the caller had before.
    SetAlignment(StringAlignment::Near, StringAlignment::Near);
    g->DrawString(text, titleFont_ ? titleFont_.get() : GetFont(MAIN_FONT), PointF{x, y}, &format_,
                  GetBrush(FOREGROUND));
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
}

void EcamDisplay::DrawValve(PointF c, float radius, int orientation) {
    plat::gfx::Graphics* g = CurrentGraphics();
    const RectF disc{c.X - radius, c.Y - radius, 2 * radius, 2 * radius};
    // The background fill hides the duct under the symbol, so a page draws its ducts first and the
    // valve after them.
    g->FillEllipse(GetBrush(BACKGROUND), disc);
    g->DrawEllipse(GetPen(GREEN), disc);
    if (orientation == 1)
        g->DrawLine(GetPen(GREEN), c.X, c.Y - radius, c.X, c.Y + radius);
    else
        g->DrawLine(GetPen(GREEN), c.X - radius, c.Y, c.X + radius, c.Y);
}

void EcamDisplay::DrawUpArrowhead(const plat::gfx::Pen* pen, PointF p, float size, bool isShort) {
    // The point is the middle of the base, not the tip. At (100, 200) with size 20 the base runs
    // from x 90 to 110 and the tip is at y 180, or 190 when short. Size -20 puts the tip at 220.
    const PointF points[] = {
        {p.X - size / 2, p.Y}, {p.X + size / 2, p.Y}, {p.X, p.Y - (isShort ? size / 2 : size)}};
    CurrentGraphics()->DrawPolygon(pen, points, 3);
}

void EcamDisplay::DrawRightArrowhead(const plat::gfx::Pen* pen, PointF p, float size) {
    // Here too the point is the middle of the base; the tip lies size to the right, or to the left
    // for a negative size.
    const PointF points[] = {{p.X, p.Y - size / 2}, {p.X, p.Y + size / 2}, {p.X + size, p.Y}};
    CurrentGraphics()->DrawPolygon(pen, points, 3);
}

void EcamDisplay::DrawValueText(double value, PointF p, const IndicatorElement& e, bool running) {
    const float w = e.valueBoxWidth, h = e.valueBoxHeight;
    if (e.frame)
        CurrentGraphics()->DrawRectangle(GetPen(QUADRANT_NORMAL),
                                         RectF{p.X - w / 2.0f, p.Y - h / 2.0f, w, h});
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
    // With a configured off character, a stopped engine shows XX in place of its number. With the
    // default, the number is drawn whether the engine runs or not.
    if (!running && engineOffChar_ != kEngineOffCharDefault) {
        DrawText(L"XX", DIGIT_FONT, QUADRANT_OFF, p);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", e.decimals, value / e.labelValueDivider);
    // The danger test takes the undivided value, so the limits are in source units, not in the
    // units shown. With a divider of 1000 and one decimal, 45600 reads "45.6" but is tested as
    // 45600.
    DrawText(Widen(text), DIGIT_FONT, e.IsInDanger(value) ? TEXT_DANGER : TEXT_NORMAL, p);
}

void EcamDisplay::DrawCruiseCabinValues() {
    SetAlignment(StringAlignment::Center, StringAlignment::Near);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", in_.differentialPressure);
    DrawBaselineText(Widen(text), MAIN_FONT, GREEN, PointF{330.0f, 560.0f});
    // The rows are placed by the measured line height, so ScaleToGauge must have run. A height of
    // 40 puts the vertical speed at y 590 and the altitude at 710; a height of 0 would put both at
    // 550.
    DrawText(TruncatedTens(in_.cabinVerticalSpeed), MAIN_FONT, GREEN,
             PointF{750.0f, 550.0f + mainLineHeight_});
    DrawText(TruncatedTens(in_.cabinAltitude), MAIN_FONT, GREEN,
             PointF{750.0f, 550.0f + 4 * mainLineHeight_});
}

// --- text ------------------------------------------------------------------------------------------

RectF EcamDisplay::MeasureAt(std::wstring_view text, int font, PointF at) {
    // Stays an empty box when there is no graphics. The result depends on the shared alignment, so
    // set that before measuring, just as for drawing.
    RectF box{};
    if (CurrentGraphics())
        CurrentGraphics()->MeasureString(text, GetFont(font), RectF{at.X, at.Y, 0, 0}, &format_, &box);
    return box;
}

void EcamDisplay::DrawBaselineText(std::wstring_view text, int font, int brush, PointF at) {
    // Unlike MeasureAt, this needs a current graphics, which it dereferences untested.
    DrawAlignedText(*CurrentGraphics(), text, -1, GetFont(font), at, &format_, GetBrush(brush));
}

// --- value boxes and bus labels ----------------------------------------------------------------

void EcamDisplay::DrawValueBox(PointF origin, float width, float height, float column,
                               const std::wstring& title, std::span<const ValueLine> lines) {
    const float s = float(FontSlot(LABEL_FONT).size);
    SetAlignment(StringAlignment::Center, StringAlignment::Near);
    DrawText(title, LEGEND_FONT, FOREGROUND, PointF{origin.X + width / 2, origin.Y + 10});
    const float c = origin.X + column;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The label font's size is the line pitch, and the first value sits two pitches below the
        // title's top. With size 40 and an origin at y 100, the baselines are at 190 and 230.
        const PointF at{c, origin.Y + 10 + float(2 + k) * s};
        const ValueLine& line = lines[k];
        // Number and unit share one point: Far ends the number on the column, and Near below
        // starts the unit there. The columns therefore line up whatever the number of digits.
        SetHorizontalAlignment(StringAlignment::Far);
        // Written as a negated comparison so that NaN shows XX too, along with zero and negative
        // values.
        if (line.frequency && !(line.value > 0.0f)) {
            DrawBaselineText(L"XX", LABEL_FONT, ORANGE, at);
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", double(line.value));
            DrawBaselineText(Widen(text), LABEL_FONT, GREEN, at);
        }
        SetHorizontalAlignment(StringAlignment::Near);
        DrawBaselineText(line.unit, LEGEND_FONT, BLUE, at);
    }
    CurrentGraphics()->DrawRectangle(GetPen(FOREGROUND), RectF{origin.X, origin.Y, width, height});
}

void EcamDisplay::DrawVoltAmpBox(PointF origin, const std::wstring& title, float volts, float amps) {
    // Neither line is marked as a frequency, so a dead source reads 0 V and 0 A, not XX.
    const ValueLine lines[] = {{volts, L"V", false}, {amps, L"A", false}};
    DrawValueBox(origin, 120.0f, 135.0f, 70.0f, title, lines);
}

void EcamDisplay::DrawVoltFrequencyBox(PointF origin, const std::wstring& title, float volts, float hertz) {
    const ValueLine lines[] = {{volts, L"V", false}, {hertz, L"HZ", true}};
    DrawValueBox(origin, 160.0f, 135.0f, 90.0f, title, lines);
}

void EcamDisplay::DrawGeneratorBox(float x, float y, const std::wstring& title, float load, float volts,
                                   float hertz) {
    const ValueLine lines[] = {{load, L"%", false}, {volts, L"V", false}, {hertz, L"HZ", true}};
    // The box is 35 taller than the two-line boxes to hold the third line.
    DrawValueBox(PointF{x, y}, 150.0f, 170.0f, 85.0f, title, lines);
}

void EcamDisplay::DrawBusLabel(PointF origin, const std::wstring& text) {
    SetHorizontalAlignment(StringAlignment::Center);
    // Measured with the final "." still in the text, so the grey box keeps the width of the full
    // name.
    const RectF box = MeasureAt(text, LABEL_FONT, origin);
    CurrentGraphics()->FillRectangle(GetBrush(GREY_BRUSH), box);
    if (!text.empty() && text.back() == L'.') {
        std::wstring shown = text;
        shown.back() = L' ';
        // The text is now drawn from the left edge of the measured box. Centring it could leave
        // the trailing blank out of the width and shift the letters.
        SetHorizontalAlignment(StringAlignment::Near);
        // The measured box already holds the line alignment's offset: draw from its top.
        const StringAlignment line = format_.GetLineAlignment();
        SetLineAlignment(StringAlignment::Near);
        DrawText(shown, LABEL_FONT, GREEN, PointF{box.X, box.Y});
        // Only the line alignment is put back. The horizontal one stays Near on this path and
        // Center on the other, so callers set it before their next text.
        SetLineAlignment(line);
        return;
    }
    DrawText(text, LABEL_FONT, GREEN, origin);
}

// --- dials ---------------------------------------------------------------------------------------

void EcamDisplay::DrawRadialTick(const plat::gfx::Pen* pen, PointF centre, float radius, float length,
                                 float angle) {
    // The tick runs inward from the radius: radius 100 and length 10 draw from 100 to 90.
    DrawRadial(pen, centre, radius, radius - length, angle);
}

void EcamDisplay::DrawGaugeNeedle(double value, PointF centre, float radius, double threshold,
                                  float startAngle, double minimum, double maximum, double degreesPerUnit) {
    // The minimum must not exceed the maximum, as std::clamp requires.
    const double held = std::clamp(value, minimum, maximum);
    // On a scale from 0 to 100 with start angle 180 and 1.8 degrees per unit, a value of 50 points
    // to 270 and a value of 130 stops at 360.
    const float angle = float(startAngle + (held - minimum) * degreesPerUnit);
    // The pen is chosen by the raw value, so a threshold above the end of the scale still works
    // while the needle rests on the stop. A value equal to the threshold already counts as danger.
    DrawRadial(GetPen(value < threshold ? NEEDLE_NORMAL : NEEDLE_DANGER), centre, 0.0f, 1.1f * radius, angle);
}

// --- fuselage ------------------------------------------------------------------------------------

void EcamDisplay::DrawFuselageOutline(PointF tailTip, PointF tailTop, PointF tailBottom,
                                      std::span<const ZoneSeparator> separators, float dx, float dy) {
    // The nose, from the top of the cabin round to its bottom.
    static constexpr PointF kNose[] = {{173, 644}, {155, 654}, {147, 662}, {142, 672}, {135, 678}, {122, 685},
                                       {92, 697},  {82, 704},  {73, 713},  {67, 726},  {65, 736},  {66, 748},
                                       {70, 757},  {79, 765},  {109, 779}, {164, 788}};
    // The points are joined in list order, so the tail's top must come before the nose and its
    // bottom after it. The caller gives tail and separators in the same unshifted coordinates as
    // the nose, and one offset then moves them all together.
    std::vector<PointF> points{tailTip, tailTop};
    points.insert(points.end(), std::begin(kNose), std::end(kNose));
    points.push_back(tailBottom);
    for (PointF& p : points)
        p = PointF{p.X + dx, p.Y + dy};
    plat::gfx::Graphics* g = CurrentGraphics();
    g->DrawLines(GetPen(FOREGROUND), points.data(), int(points.size()));
    for (const ZoneSeparator& z : separators)
        g->DrawLine(GetPen(FOREGROUND), z.x + dx, z.top + dy, z.x + dx, z.bottom + dy);
}

// --- spoilers ------------------------------------------------------------------------------------

void EcamDisplay::DrawSpoilers(float baseY) {
    static constexpr float kX[] = {190, 240, 290, 340, 390, 440, 560, 610, 660, 710, 760, 810};
    // y grows downward, so the larger offsets set the outer spoilers lower and each wing rises
    // toward the centre.
    static constexpr float kDy[] = {25, 20, 15, 10, 5, 0, 0, 5, 10, 15, 20, 25};
    // A wing's five spoilers rise with its own extension; the two centre ones only with both wings
    // past half extension.
    const double left = SimData::GetTokenVar326(), right = SimData::GetTokenVar327();
    const double half = in_.spoilerHalfPosition;
    plat::gfx::Graphics* g = CurrentGraphics();
    for (int i = 0; i < 12; ++i) {
        // Indexes 0 to 4 follow the left wing, 7 to 11 the right, and 5 and 6 need both. With left
        // 30, right 10 and half 20, both wings show raised spoilers while the centre pair stays
        // flat.
        const bool raised = i < 5 ? left > 1.0 : i > 6 ? right > 1.0 : left > half && right > half;
        const float x = kX[i], y = baseY + kDy[i];
        if (raised) {
            const PointF triangle[] = {{x - 15, y}, {x + 15, y}, {x, y - 45}};
            g->DrawPolygon(GetPen(GREEN), triangle, 3);
        } else {
            g->DrawLine(GetPen(GREEN), x - 15, y, x + 15, y);
        }
    }
}
