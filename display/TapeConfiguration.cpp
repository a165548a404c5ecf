// The keys and the derived geometry of the speed and altitude tapes, their digit windows, the
// vertical speed scale and the mode annunciator.
#include "display/ApSymbols.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"
#include "display/FlightInstrumentDisplay.h"

#include <algorithm>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

// Values of minSpeedShape_ and maxSpeedShape_ for which LoadTapes reads a scale height; with other
// shapes that key is not looked at.
constexpr int kLimitDots = 2, kLimitScale = 3;
// 10^9 is the largest power of ten a divisor of 32 bits holds.
constexpr int kMaxRollingDigits = 9;

} // namespace

// Each group of keys is read into a fresh local object and assigned to its member at the end, so a
// second load keeps nothing of the first. A key that is skipped leaves the default of its settings
// type. speedTape_, altitudeTape_ and the two limit shapes must be set before the call, and
// BuildTapeGeometry has to run afterwards to bring the derived sizes in line.
void FlightInstrumentDisplay::LoadTapes(const std::string& path) {
    const std::string& s = SectionTag();
    SpeedSettings sp;
    sp.window = ReadConfigBool(path, s, "SpeedWindow", 0) != 0;
    sp.mode = ReadConfigKeyword(path, s, "SpeedMode", 2, kSpeedModeWords, SPEED_ABSOLUTE);
    // BuildTapeGeometry divides the box height by this range, hence the reader for positive
    // values.
    sp.visibleRange = ReadConfigPositiveInt(path, s, "SpeedVisibleRange", 200);
    sp.bigTickSize = ReadConfigFloat(path, s, "SpeedTapeBigTickSize", 40.0f);
    sp.indexShape = ReadConfigKeyword(path, s, "SpeedIndexShape", 7, kIndexShapeWords, INDEX_LINE_TRIANGLE);
    // Without an index there is nothing to size, so the key is ignored and the size is zero.
    sp.indexSize = sp.indexShape != INDEX_NONE ? ReadConfigFloat(path, s, "SpeedIndexSize", 40.0f) : 0.0f;
    // In the other speed modes this whole block is skipped, yet BuildTapeGeometry still divides by
    // the step. The default step in SpeedSettings therefore must not be zero; the same holds for
    // AltitudeSettings when the altitude tape is off.
    if (sp.mode == SPEED_ABSOLUTE) {
        sp.speedMin = ReadConfigFloat(path, s, "SpeedMin", 30.0f);
        if (speedTape_) {
            sp.step = ReadConfigPositiveInt(path, s, "SpeedTapeStep", 5);
            sp.smallTickSize = ReadConfigFloat(path, s, "SpeedTapeSmallTickSize", 20.0f);
            sp.alignment = ReadConfigAlignment(path, s, "SpeedTapeAlignment", ALIGN_RIGHT);
            sp.verticalLine = ReadConfigBool(path, s, "SpeedTapeVerticalLine", 1) != 0;
            sp.borderLines = ReadConfigBool(path, s, "SpeedTapeBorderLines", 0) != 0;
            // One limit drawn as dots or as a scale is enough to need the height, whichever end of
            // the tape it belongs to.
            const bool dots = minSpeedShape_ == kLimitDots || minSpeedShape_ == kLimitScale ||
                              maxSpeedShape_ == kLimitDots || maxSpeedShape_ == kLimitScale;
            if (dots)
                sp.scaleHeight = ReadConfigPositiveFloat(path, s, "SpeedTapeScaleHeight", 15.0f);
            sp.minSpeedWidth = ReadConfigFloat(path, s, "SpeedTapeMinSpeedWidth", 10.0f);
            sp.maxSpeedWidth = ReadConfigFloat(path, s, "SpeedTapeMaxSpeedWidth", 10.0f);
        }
        if (sp.window) {
            sp.windowTriangleSize = ReadConfigInt(path, s, "SpeedWindowTriangleSize", 40);
            sp.windowAlignment = ReadConfigAlignment(path, s, "SpeedWindowAlignment", ALIGN_CENTER);
            // The digit count becomes both a power of ten and a drum width, so it is held between
            // 0 and 9: a configured 12 gives 9, and -1 gives 0, a window without a drum.
            sp.windowRollingDigits =
                std::clamp(ReadConfigInt(path, s, "SpeedWindowRollingDigits", 1), 0, kMaxRollingDigits);
            sp.windowRollingHeight = ReadConfigInt(path, s, "SpeedWindowRollingHeight", 0);
            sp.windowRollingStep = ReadConfigPositiveInt(path, s, "SpeedWindowRollingStep", 1);
        }
    }
    sp.windowBox = ReadConfigBox(path, s, "SpeedWindowBox", "0,450,180,550");
    sp.apIndexShape = ReadConfigKeyword(path, s, "APSpeedIndexShape", 15, kIndexShapeWords, INDEX_TRIANGLE);
    sp.apIndexSize = ReadConfigFloat(path, s, "APIndexSize", 40.0f);
    speed_ = sp;

    AltitudeSettings al;
    al.window = ReadConfigBool(path, s, "AltitudeWindow", 1) != 0;
    if (altitudeTape_) {
        al.step = ReadConfigPositiveInt(path, s, "AltitudeTapeStep", 50);
        al.bigTickSize = ReadConfigFloat(path, s, "AltitudeTapeBigTickSize", 40.0f);
        al.smallTickSize = ReadConfigFloat(path, s, "AltitudeTapeSmallTickSize", 20.0f);
        al.verticalLine = ReadConfigBool(path, s, "AltitudeTapeVerticalLine", 1) != 0;
        al.visibleRange = ReadConfigPositiveInt(path, s, "AltitudeVisibleRange", 500);
        al.labels = ReadConfigKeyword(path, s, "AltitudeTapeDisplay", 5, kAltitudeTapeDisplayWords, LABELS_FULL);
        al.labelStep = ReadConfigInt(path, s, "AltitudeTapeLabelStep", 100);
        al.borderLines = ReadConfigBool(path, s, "AltitudeTapeBorderLines", 0) != 0;
        al.alignment = ReadConfigAlignment(path, s, "AltitudeTapeAlignment", ALIGN_CENTER);
    }
    if (al.window) {
        al.windowTriangleSize = ReadConfigFloat(path, s, "AltitudeWindowTriangleSize", 40.0f);
        al.windowAlignment = ReadConfigAlignment(path, s, "AltitudeWindowAlignment", ALIGN_CENTER);
        // Only the upper end is limited here; the branch below deals with small values. A
        // configured 12 becomes 9, while 1, 0 or -3 all end as 0.
        al.windowRollingDigits =
            std::min(ReadConfigInt(path, s, "AltitudeWindowRollingDigits", 2), kMaxRollingDigits);
        // A drum needs at least two digits here, unlike the speed window, which accepts one. Below
        // that the count is set to 0, and the height and step keep the defaults of
        // AltitudeSettings.
        if (al.windowRollingDigits >= 2) {
            al.windowRollingHeight = ReadConfigFloat(path, s, "AltitudeWindowRollingHeight", 0.0f);
            al.windowRollingStep = ReadConfigPositiveInt(path, s, "AltitudeWindowRollingStep", 10);
        } else {
            al.windowRollingDigits = 0;
        }
    }
    al.windowBox = ReadConfigBox(path, s, "AltitudeWindowBox", "820,450,960,550");
    al.apIndexShape = ReadConfigKeyword(path, s, "APAltitudeIndexShape", 14, kIndexShapeWords, INDEX_TRIANGLE);
    altitude_ = al;

    FmaSettings fm;
    fm.shown = ReadConfigBool(path, s, "FMA", 1) != 0;
    // The box width is divided by the column count in BuildTapeGeometry, so it must not be zero.
    fm.columns = ReadConfigPositiveInt(path, s, "FMAColumns", 3);
    fm.lines = ReadConfigPositiveInt(path, s, "FMALines", 2);
    fm.box = ReadConfigBox(path, s, "FMABox", "100,0,800,160");
    fmaSettings_ = fm;

    VerticalSpeedSettings v;
    v.display = ReadConfigBool(path, s, "VSDisplay", 1) != 0;
    v.highThreshold = ReadConfigDouble(path, s, "VSHighThreshold", 6500.0);
    v.digitsVisible = ReadConfigBool(path, s, "VSDigitsVisible", 1) != 0;
    v.shape = ReadConfigKeyword(path, s, "VSShape", 3, kVerticalSpeedShapeWords, VS_NEEDLE);
    v.bigTickSize = ReadConfigFloat(path, s, "VSBigTickSize", 30.0f);
    v.smallTickSize = ReadConfigFloat(path, s, "VSSmallTickSize", 20.0f);
    v.radialTicks = ReadConfigBool(path, s, "VSRadialTicks", 1) != 0;
    v.box = ReadConfigBox(path, s, "VSBox", "940,200,1000,800");
    vs_ = v;
}

// Looks at the right bit alone: a value without it, centred ones included, starts the text at the
// anchor. Lines are centred vertically, so a label can be drawn at the y of its tick.
void FlightInstrumentDisplay::SetTapeLabelFormat(plat::gfx::StringFormat& format, int alignment) {
    using plat::gfx::StringAlignment;
    format.SetAlignment((alignment & ALIGN_RIGHT) ? StringAlignment::Far : StringAlignment::Near);
    format.SetLineAlignment(StringAlignment::Center);
}

// Returns a rectangle of zero size when no graphics object is current. The geometry methods take
// digit sizes and line heights from here, so they have to run while one is set.
plat::gfx::RectF FlightInstrumentDisplay::MeasureText(const std::wstring& text, int fontSlot) {
    RectF box{};
    if (plat::gfx::Graphics* g = CurrentGraphics())
        g->MeasureString(text, GetFont(fontSlot), RectF{}, nullptr, &box);
    return box;
}

// Turns the loaded settings into the sizes the drawing code uses. It must run after LoadTapes and
// again whenever a box, a range or a font changes, because nothing here is recomputed on demand.
void FlightInstrumentDisplay::BuildTapeGeometry() {
    TapeGeometry& sg = speedGeo_;
    sg.centerY = speedTapeBox_.Y + speedTapeBox_.Height / 2;
    // Pixels per unit of speed, negative because y grows downwards while speed grows upwards. A
    // box 800 high with a range of 200 gives -4, so a value 10 above the current one lies 40
    // higher on the screen.
    sg.scale = -speedTapeBox_.Height / float(speed_.visibleRange);
    // Half the visible range, cut to whole steps and extended by two, so that ticks just outside
    // the box are covered while the tape slides. Range 200 and step 5 give (100 / 5 + 2) * 5 =
    // 110. The divisions are on integers, so the result stays a multiple of the step.
    sg.halfSpan = (speed_.visibleRange / 2 / speed_.step + 2) * speed_.step;
    SetTapeLabelFormat(speedLabelFormat_, speed_.alignment);

    TapeGeometry& ag = altitudeGeo_;
    ag.centerY = altitudeTapeBox_.Y + altitudeTapeBox_.Height / 2;
    ag.scale = -altitudeTapeBox_.Height / float(altitude_.visibleRange);
    // Same rule with one spare step: range 500 and step 50 give (250 / 50 + 1) * 50 = 300.
    ag.halfSpan = (altitude_.visibleRange / 2 / altitude_.step + 1) * altitude_.step;
    SetTapeLabelFormat(altitudeLabelFormat_, altitude_.alignment);

    if (speed_.window)
        BuildDigitWindow(speedWindowGeo_, speed_.windowBox, speed_.windowRollingDigits,
                         float(speed_.windowRollingHeight), speed_.windowAlignment, 4,
                         float(speed_.windowTriangleSize), true);
    // The triangle size is halved here but passed whole for the speed window. BuildDigitWindow
    // uses it as both depth and half the base, so a size of 40 gives a pointer 20 deep and 40 high
    // here, and 40 deep and 80 high there.
    if (altitude_.window)
        BuildDigitWindow(altitudeWindowGeo_, altitude_.windowBox, altitude_.windowRollingDigits,
                         altitude_.windowRollingHeight, altitude_.windowAlignment, 7,
                         altitude_.windowTriangleSize / 2, false);

    BuildVerticalSpeedGeometry();
    fmaColumnWidth_ = fmaSettings_.box.Width / float(fmaSettings_.columns);
    fmaLineHeight_ = MeasureText(L"A", 8).Height;
}

// Builds the outline of a window whose left part has the full box height and whose right part, the
// drum, has its own height around the same centre line. A triangle is joined to the right or the
// left edge.
void FlightInstrumentDisplay::BuildDigitWindow(DigitWindowGeometry& geo, const RectF& box, int digits,
                                               float rollingHeight, int alignment, int fontSlot, float t,
                                               bool pointsRight) {
    const RectF zero = MeasureText(L"0", fontSlot);
    geo.digitWidth = zero.Width;
    geo.digitHeight = zero.Height;
    // Each rolling digit takes 80 percent of its measured width: two digits measured at 50 make a
    // drum 80 wide. With no digits the drum has no width and its corners fall on the right edge.
    geo.drumWidth = float(digits) * geo.digitWidth * 0.8f;
    geo.halfDrumHeight = rollingHeight / 2;
    const float x = box.X, y = box.Y, w = box.Width, h = box.Height;
    // R is the right edge, c the centre line, r half the drum height, D the drum width.
    const float R = x + w, c = y + h / 2, r = geo.halfDrumHeight, D = geo.drumWidth;
    // The points run round the shape in order, because the polygon joins neighbours. For a box
    // from x 0 to 180 and y 450 to 550 with t = 40, the right tip lies at (220, 500); pointing
    // left, it would lie at (-40, 500).
    if (pointsRight)
        geo.outline = {{R, c - r}, {R - D, c - r}, {R - D, y},    {x, y},        {x, y + h},     {R - D, y + h},
                       {R - D, c + r}, {R, c + r}, {R, c + t}, {R + t, c}, {R, c - t}};
    else
        geo.outline = {{R, c - r}, {R - D, c - r}, {R - D, y}, {x, y}, {x, c - t}, {x - t, c},
                       {x, c + t}, {x, y + h}, {R - D, y + h}, {R - D, c + r}, {R, c + r}};
    // The clip comes from the finished outline, so digits are cut exactly at the drawn border;
    // change the points above and both follow.
    plat::gfx::GraphicsPath path;
    path.AddPolygon(geo.outline.data(), int(geo.outline.size()));
    geo.clip = std::make_unique<plat::gfx::Region>(path);
    // Anchor and text alignment test the same bits in the same order, left before right, and must
    // stay paired: near text starts at the left edge, far text ends at the right edge, and the
    // rest is centred.
    const float ax = (alignment & ALIGN_LEFT) ? x : (alignment & ALIGN_RIGHT) ? R : x + w / 2;
    geo.anchor = PointF{ax, c};
    using plat::gfx::StringAlignment;
    geo.format.SetAlignment((alignment & ALIGN_LEFT)    ? StringAlignment::Near
                            : (alignment & ALIGN_RIGHT) ? StringAlignment::Far
                                                        : StringAlignment::Center);
    geo.format.SetLineAlignment(StringAlignment::Center);
}

// The mirrored shapes use the same drawing functions as the plain ones and differ only in the
// angle, so the caller supplies both angles. A shape without a case, such as INDEX_NONE or
// INDEX_LINE_TRIANGLE, draws nothing here.
void FlightInstrumentDisplay::DrawIndexSymbol(int shape, PointF at, float size, float angle, float mirroredAngle,
                                              const plat::gfx::Pen* pen) {
    plat::gfx::Graphics& g = G();
    switch (shape) {
    case INDEX_TRIANGLE: DrawRotatedTriangle(g, pen, at, size, angle); break;
    case INDEX_AP_SMALL: DrawApSymbolSmall(g, pen, at, size, angle); break;
    case INDEX_AP_BIG: DrawApSymbolBig(g, pen, at, size, angle); break;
    case INDEX_AP_SMALL_MIRRORED: DrawApSymbolSmall(g, pen, at, size, mirroredAngle); break;
    case INDEX_AP_BIG_MIRRORED: DrawApSymbolBig(g, pen, at, size, mirroredAngle); break;
    case INDEX_DOUBLE_TRIANGLE: DrawDoubleTriangleSymbol(g, pen, at, size, angle); break;
    case INDEX_DOUBLE_TRIANGLE_MIRRORED: DrawDoubleTriangleSymbol(g, pen, at, size, mirroredAngle); break;
    default: break;
    }
}
