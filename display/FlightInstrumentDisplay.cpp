/*
 * Turns the keys of one configuration section into colours, fonts, element settings and scaled
 * geometry, then draws the instrument from a single reading of the aircraft per draw. LoadConfig
 * fills numbered colour and font slots, and their order matters because many defaults come from
 * slots filled earlier. ScaleToGauge derives the transform, clip regions and scales from the
 * loaded settings, so it has to run again after each load. Update first takes brightness and
 * display modes from the shared cockpit block, when one is bound, then copies SimData into flight_
 * and calls the draw methods in a fixed order. Brightness and the altimeter unit travel both ways
 * through that block.
 */
#include "display/FlightInstrumentDisplay.h"

#include "core/SimData.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

// The colour slot each info field's colour defaults to (0 is the foreground colour), and the font
// slot its face and size default to (-1: "Courier" 75).
constexpr int kInfoColorDefault[FlightInstrumentDisplay::kInfoFieldCount] = {
    0, 44, 44, 44, 0, 48, 48, 0, 0, 0, 0, 52, 51, 0, 77, 77, 77, 78, 78, 78, 79, 79, 83, 83, 83};
// Fonts are filled in field order, so an entry must name a slot below the field's own slot, 10 +
// i. Field 14 fills slot 24 and may therefore start from slot 23, which field 13 has just filled.
constexpr int kInfoFontDefault[FlightInstrumentDisplay::kInfoFieldCount] = {
    -1, 10, 10, 10, -1, 14, 14, -1, -1, -1, 18, 17, -1, -1, 23, 23, 23, 26, 26, 23, 29, 23, 31, 31, 23};

// Compared with the shape keywords read in LoadConfig. LoadColors gives a line a pen, dots and
// scale a pen and a brush, and anything else neither.
constexpr int kLimitLine = 1, kLimitDots = 2, kLimitScale = 3;
// Serves both as the default ground aspect and as the test that picks the diagonal pen in
// LoadColors.
constexpr int kGroundHatch = 1;
// Has to stay equal to LINE_DASHED in the header, since both describe the same "HeadingLineStyle"
// keyword.
constexpr int kLineDashed = 1;

// One colour slot as its keys fill it: colour default either a colour text or an earlier slot,
// width either a key with its default or an earlier slot's width.
struct ColorRow {
    // Index into the display's colour slots. Drawing code refers to slots by number, so
    // renumbering a row means changing its users too.
    int slot;
    int kind;
    const char* key;        // null: the colour of `colorFrom`
    const char* fallback;   // null: the colour of `colorFrom`
    // Read from the slot's base colour at load time, so it must name a slot that has already been
    // loaded; -1 when the row has a fallback text.
    int colorFrom;
    // When this is null, WidthKeyOverride is asked for a key before the width falls back to
    // `widthFrom`.
    const char* widthKey;   // null: the width of `widthFrom`, or 0 when that is -1
    // With a width key, this slot's width is the key's default, or 1 when this is -1.
    int widthFrom;
    // When false, a transparent setting read from the key is dropped and IsTransparent reports
    // false for the slot.
    bool transparentAllowed;
};

// Rows must stay in ascending slot order: LoadColors stops its first pass at the first slot above
// 43 and loads the rest after the needles and info fields. A row may inherit only from a slot
// loaded before it. Inheritance chains: slot 24 falls back to 22, 22 to 15 and 15 to 0, so setting
// "ForegroundColor" alone also colours the speed window's text.
constexpr ColorRow kColorRows[] = {
    {0, COLOR_KIND_PEN_BRUSH, "ForegroundColor", "WHITE", -1, "ForegroundThickness", -1, false},
    {1, COLOR_KIND_PEN_BRUSH, "BackgroundColor", "BLACK", -1, nullptr, -1, false},
    {2, COLOR_KIND_PEN_BRUSH, "APArmColor", "WHITE", -1, "APArmThickness", -1, true},
    {3, COLOR_KIND_PEN_BRUSH, "APEngageColor", "WHITE", -1, nullptr, 2, true},
    {4, COLOR_KIND_BRUSH, "EarthColor", "200,100,0", -1, nullptr, -1, false},
    {5, COLOR_KIND_BRUSH, "SkyColor", "50,50,255", -1, nullptr, -1, false},
    {6, COLOR_KIND_PEN_BRUSH, "AttitudeForegroundColor", nullptr, 0, "AttitudeForegroundThickness", -1, false},
    {7, COLOR_KIND_PEN, "AttitudeBarForegroundColor", "YELLOW", -1, "AttitudeBarForegroundThickness", -1, false},
    {8, COLOR_KIND_BRUSH, "AttitudeBarBackgroundColor", "BLACK", -1, nullptr, -1, false},
    {9, COLOR_KIND_PEN, nullptr, nullptr, 6, "AttitudeFrameThickness", -1, false},
    {10, COLOR_KIND_PEN, "FlightDirectorForegroundColor", "GREEN", -1, "FlightDirectorThickness", -1, false},
    {11, COLOR_KIND_BRUSH, "FlightDirectorBackgroundColor", "MAGENTA", -1, nullptr, -1, true},
    {12, COLOR_KIND_BRUSH, "RadioAltitudeFontColor", "WHITE", -1, nullptr, -1, false},
    {13, COLOR_KIND_BRUSH, "RadioAltitudeBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {14, COLOR_KIND_BRUSH, "AttitudeBankIndicatorBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {15, COLOR_KIND_PEN_BRUSH, "SpeedTapeForegroundColor", nullptr, 0, "SpeedTapeThickness", -1, false},
    {16, COLOR_KIND_BRUSH, "SpeedTapeBackgroundColor", nullptr, 1, nullptr, -1, false},
    // 17 to 20: the speed limit slots, whose kinds follow the limit shapes (LoadColors).
    {21, COLOR_KIND_PEN, "SpeedTapeRefSpeedColor", "WHITE", -1, "SpeedTapeRefThickness", -1, false},
    {22, COLOR_KIND_PEN, "SpeedWindowForegroundColor", nullptr, 15, "SpeedWindowThickness", -1, false},
    {23, COLOR_KIND_BRUSH, "SpeedWindowBackgroundColor", nullptr, 16, nullptr, -1, false},
    {24, COLOR_KIND_BRUSH, "SpeedWindowFontColor", nullptr, 22, nullptr, -1, false},
    {25, COLOR_KIND_PEN, "SpeedIndicatorColor", "WHITE", -1, "SpeedIndicatorThickness", -1, false},
    {26, COLOR_KIND_PEN, "SpeedIndexColor", "WHITE", -1, "SpeedIndexThickness", -1, false},
    {27, COLOR_KIND_BRUSH, "SpeedIndexColor", "WHITE", -1, nullptr, -1, false},
    {28, COLOR_KIND_PEN_BRUSH, "AltitudeTapeForegroundColor", nullptr, 15, "AltitudeTapeThickness", -1, false},
    {29, COLOR_KIND_BRUSH, "AltitudeTapeBackgroundColor", nullptr, 16, nullptr, -1, false},
    // 30 and 31: the ground marks, whose kinds follow the ground aspect (LoadColors).
    {32, COLOR_KIND_PEN, "AltitudeWindowForegroundColor", nullptr, 28, "AltitudeWindowThickness", -1, false},
    {33, COLOR_KIND_BRUSH, "AltitudeWindowBackgroundColor", nullptr, 29, nullptr, -1, false},
    {34, COLOR_KIND_BRUSH, "AltitudeWindowFontColor", "WHITE", -1, nullptr, -1, false},
    {35, COLOR_KIND_PEN, "FMAForegroundColor", nullptr, 0, "FMAForegroundThickness", -1, false},
    {36, COLOR_KIND_BRUSH, "FMABackgroundColor", "BLACK", -1, nullptr, -1, true},
    {37, COLOR_KIND_BRUSH, "FMAFontColor", "WHITE", -1, nullptr, -1, false},
    {38, COLOR_KIND_PEN, "ILSScaleColor", nullptr, 0, "ILSScaleThickness", -1, false},
    {39, COLOR_KIND_PEN, "ILSIndicatorColor", "WHITE", -1, "ILSIndicatorThickness", -1, false},
    {40, COLOR_KIND_BRUSH, "VSBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {41, COLOR_KIND_PEN_BRUSH, "VSForegroundColor", nullptr, 0, "VSForegroundThickness", -1, false},
    {42, COLOR_KIND_PEN_BRUSH, "VSIndicatorColor", "WHITE", -1, "VSIndicatorThickness", -1, false},
    {43, COLOR_KIND_PEN_BRUSH, "VSHighIndicatorColor", "WHITE", -1, nullptr, 42, false},
    // 44 to 68: the info fields (LoadColors).
    {69, COLOR_KIND_BRUSH, "OMIBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {70, COLOR_KIND_BRUSH, "OMIOuterColor", "WHITE", -1, nullptr, -1, false},
    {71, COLOR_KIND_BRUSH, "OMIMiddleColor", "WHITE", -1, nullptr, -1, false},
    {72, COLOR_KIND_BRUSH, "OMIInnerColor", "WHITE", -1, nullptr, -1, false},
    {73, COLOR_KIND_BRUSH, "HSIBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {74, COLOR_KIND_PEN_BRUSH, "HSIForegroundColor", nullptr, 0, nullptr, 0, false},
    {75, COLOR_KIND_PEN, "HSIIndexColor", nullptr, 74, nullptr, 74, false},
    {76, COLOR_KIND_BRUSH, "HSIFontColor", nullptr, 74, nullptr, -1, false},
};

// Rows whose width key has a default of its own slot's width (74: slot 0's, 75: slot 74's).
const char* WidthKeyOverride(int slot) {
    switch (slot) {
    // Slot 3 takes its default from slot 2: with "APArmThickness" at 3 and no "APEngageThickness",
    // both pens are 3 wide.
    case 3: return "APEngageThickness";
    // Slot 43 has no width key and copies the width of slot 42, so the high indicator is as thick
    // as the normal one.
    case 43: return nullptr;
    case 74: return "HSIForegroundThickness";
    case 75: return "HSIIndexThickness";
    default: return nullptr;
    }
}

// The needle slots, loaded before the info fields so that the info colours that follow a needle
// take its configured colour.
constexpr ColorRow kNeedleRows[] = {
    {77, COLOR_KIND_PEN, "VOR1NeedleColor", "WHITE", -1, "VOR1NeedleThickness", -1, false},
    {78, COLOR_KIND_PEN, "VOR2NeedleColor", "WHITE", -1, "VOR2NeedleThickness", -1, false},
    {79, COLOR_KIND_PEN, "ADFNeedleColor", "WHITE", -1, "ADFNeedleThickness", -1, false},
    {80, COLOR_KIND_PEN, "OBINeedleColor", "WHITE", -1, "OBINeedleThickness", -1, false},
    {81, COLOR_KIND_PEN, "CDINeedleColor", "WHITE", -1, "OBINeedleThickness", -1, false},
    {82, COLOR_KIND_BRUSH, "OBIFromToBackgroundColor", "BLACK", -1, nullptr, -1, true},
    {83, COLOR_KIND_PEN, "GPSNeedleColor", "WHITE", -1, "GPSNeedleThickness", -1, false},
};

// Writes a colour as "red,green,blue", the form of the table's own numeric defaults, so that an
// inherited colour can be handed to the config reader as a fallback text.
std::string ColorText(ConfigColor c) {
    char text[32];
    std::snprintf(text, sizeof text, "%u,%u,%u", RedOfConfig(c), GreenOfConfig(c), BlueOfConfig(c));
    return text;
}

// Cuts a long face name to leave room for the terminator. Face depends on that terminator, because
// it finds the length with wcslen.
void SetFace(FontRecord& record, const std::wstring& face) {
    const std::size_t n = std::min(face.size(), std::size_t(FontRecord::kFaceNameCapacity - 1));
    std::wmemcpy(record.faceName, face.data(), n);
    record.faceName[n] = L'\0';
}

std::wstring Face(const FontRecord& record) { return std::wstring(record.faceName, std::wcslen(record.faceName)); }

// A host text, empty for none; idents are short, so a longer one is cut.
std::string Text(const char* text) { return text ? std::string(text, strnlen(text, 31)) : std::string(); }

} // namespace

// The slot counts given to the base class must cover the highest numbers used here: ten user
// messages end at colour slot 95 of 96 and font slot 47 of 48, and the heading clip is region 7 of
// 8.
FlightInstrumentDisplay::FlightInstrumentDisplay(GaugeHeader*)
    : DisplayBase("PFD", kColorSlots, kFontSlots, kRegionSlots) {
    using plat::gfx::StringAlignment;
    // These formats are set up once and shared by the draw methods. An alignment not set here
    // keeps the format's default, which is how centeredTop_ stays at the top and leftMiddle_ at
    // the left.
    centered_.SetAlignment(StringAlignment::Center);
    centered_.SetLineAlignment(StringAlignment::Center);
    centeredTop_.SetAlignment(StringAlignment::Center);
    leftMiddle_.SetLineAlignment(StringAlignment::Center);
    rightMiddle_.SetAlignment(StringAlignment::Far);
    rightMiddle_.SetLineAlignment(StringAlignment::Center);
}

// Slot 1 holds the configured background only after a load, so an unconfigured display, or one
// without a current drawing surface, is left to the base class.
void FlightInstrumentDisplay::Clear() {
    if (IsConfigured() && CurrentGraphics())
        CurrentGraphics()->Clear(ColorSlot(1).current);
    else
        DisplayBase::Clear();
}

// The order of the steps is fixed by what they use: the shapes decide the kinds of some colour
// slots, the palette is built from the colour slots, and the fonts from the font slots. The base
// class comes last because its call marks the display as configured.
void FlightInstrumentDisplay::LoadConfig(const std::string& path) {
    const std::string& s = SectionTag();
    LoadCommonConfig(path);
    // The limit shapes, ground aspect and ground thickness are read ahead of the other elements
    // because LoadColors needs them to choose pens and brushes.
    minSpeedShape_ = ReadConfigKeyword(path, s, "SpeedTapeMinSpeedShape", 4, kLimitShapeWords, kLimitScale);
    maxSpeedShape_ = ReadConfigKeyword(path, s, "SpeedTapeMaxSpeedShape", 4, kLimitShapeWords, kLimitScale);
    groundAspect_ = ReadConfigKeyword(path, s, "AltitudeGroundAspect", 4, kGroundAspectWords, kGroundHatch);
    groundThickness_ = ReadConfigFloat(path, s, "AltitudeGroundThickness", 1.0f);
    LoadColors(path);
    RebuildPalette();
    LoadFonts(path);
    CreateFonts();
    LoadElements(path);
    SharedCockpitBlock* block = SharedBlock();
    // A configured unit overrides the shared one; 0 leaves the block as it is. The block counts
    // from 0 where baroFormat_ counts from 1: 2 is stored as 1, and Update turns that 1 back into
    // baroUnitMode_ 2.
    if (baroFormat_ != 0 && block)
        block->BaroFormat = baroFormat_ == 1 ? 0 : 1;
    DisplayBase::LoadConfig(path); // configured, and the geometry is rebuilt at the next draw
}

// Fills the slots in dependency order: rows up to 43 with the limit and ground slots between them,
// then needles, info fields, the remaining rows, the heading lines and the user messages. Moving a
// group ahead of one it inherits from would hand it the colours of an earlier load or none.
void FlightInstrumentDisplay::LoadColors(const std::string& path) {
    const std::string& s = SectionTag();
    // Loads one table row. It reads the base colour and width of other slots as they stand at that
    // moment, which is why the order of calls matters.
    auto load = [&](const ColorRow& row) {
        ColorEntry& c = ColorSlot(row.slot);
        // Takes `base`, the configured colour, rather than `current`, the one drawn with, so that
        // inheritance does not depend on the palette having been built.
        const ConfigColor from = row.colorFrom >= 0 ? ColorSlot(row.colorFrom).base : 0;
        const std::string fallback = row.fallback ? std::string(row.fallback) : ColorText(from);
        bool transparent = false;
        c.kind = row.kind;
        // A row without a key copies the inherited colour directly. Slot 9 does so: the attitude
        // frame has the colour of slot 6 but its own thickness key.
        c.base = row.key ? ReadConfigColorWithDefault(path, s, row.key, fallback, &transparent) : from;
        transparent_[std::size_t(row.slot)] = row.transparentAllowed && transparent;
        const char* widthKey = row.widthKey ? row.widthKey : WidthKeyOverride(row.slot);
        const float widthDefault = row.widthFrom >= 0 ? ColorSlot(row.widthFrom).penWidth : 1.0f;
        // Four outcomes: a key with an inherited default, a key with default 1, an inherited width
        // with no key, or 0 for slots that have neither, such as plain brushes.
        if (widthKey)
            c.penWidth = ReadConfigFloat(path, s, widthKey, widthDefault);
        else
            c.penWidth = row.widthFrom >= 0 ? widthDefault : 0.0f;
    };
    // Fills a pair of slots for one speed limit, the pen at `penSlot` and the brush right after
    // it: 17 and 18 for the minimum, 19 and 20 for the maximum. Both get the same colour.
    auto limitSlots = [&](int penSlot, int shape, const char* colorKey, const char* widthKey) {
        const bool pen = shape == kLimitLine || shape == kLimitDots || shape == kLimitScale;
        const bool brush = shape == kLimitDots || shape == kLimitScale;
        const ConfigColor color = ReadConfigColorWithDefault(path, s, colorKey, "WHITE");
        // Replaces the whole entry, so a shape changed by a new load leaves no kind or width
        // behind. Slots the shape does not need become COLOR_KIND_NONE.
        ColorSlot(penSlot) = ColorEntry{pen ? COLOR_KIND_PEN : COLOR_KIND_NONE, 0, color, 0.0f};
        ColorSlot(penSlot + 1) = ColorEntry{brush ? COLOR_KIND_BRUSH : COLOR_KIND_NONE, 0, color, 0.0f};
        if (pen)
            ColorSlot(penSlot).penWidth = widthKey ? ReadConfigFloat(path, s, widthKey, 1.0f) : 1.0f;
    };

    for (const ColorRow& row : kColorRows) {
        // Relies on the ascending order of the table; the rows from 69 on wait for the last pass.
        if (row.slot > 43)
            break;
        load(row);
        if (row.slot == 16) {
            limitSlots(17, minSpeedShape_, "SpeedTapeMinSpeedColor", "SpeedTapeMinSpeedThickness");
            // The maximum's thickness key counts for a line alone; drawn as dots or a scale, its
            // pen is 1 wide. The minimum reads its key for each of the three shapes.
            limitSlots(19, maxSpeedShape_, "SpeedTapeMaxSpeedColor",
                       maxSpeedShape_ == kLimitLine ? "SpeedTapeMaxSpeedThickness" : nullptr);
        }
        if (row.slot == 29) {
            const ConfigColor ground = ReadConfigColorWithDefault(path, s, "AltitudeGroundColor", "WHITE");
            // A hatched ground uses slot 31 as a diagonal pen and leaves slot 30 with width 0. Any
            // other aspect gives slot 30 the configured thickness and turns slot 31 off.
            const bool hatch = groundAspect_ == kGroundHatch;
            ColorSlot(30) = ColorEntry{COLOR_KIND_PEN, 0, ground, hatch ? 0.0f : groundThickness_};
            ColorSlot(31) = ColorEntry{hatch ? COLOR_KIND_PEN_DIAGONAL : COLOR_KIND_NONE, 0, ground, 0.0f};
        }
    }
    for (const ColorRow& row : kNeedleRows)
        load(row);
    // Runs upwards because some fields inherit from earlier ones: field 5 fills slot 49 and
    // defaults to slot 48, which field 4 has just filled.
    for (int i = 0; i < kInfoFieldCount; ++i) {
        const std::string key = std::string("Info") + InfoFieldName(i) + "Color";
        const ConfigColor fallback = ColorSlot(kInfoColorDefault[i]).base;
        ColorSlot(44 + i) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, s, key, fallback), 0.0f};
    }
    for (const ColorRow& row : kColorRows)
        if (row.slot > 43)
            load(row);
    // Dashed selects the dashed kind; none and full both get an ordinary pen, so whether a line is
    // drawn at all has to be decided from the style where it is drawn.
    const int lineStyle = ReadConfigKeyword(path, s, "HeadingLineStyle", 3, kLineStyleWords, 0);
    const int lineKind = lineStyle == kLineDashed ? COLOR_KIND_DASHED : COLOR_KIND_PEN;
    const float lineWidth = ReadConfigFloat(path, s, "HeadingLineThickness", 1.0f);
    // The heading line exists in two colours, those of slots 2 and 3, the autopilot's arm and
    // engage colours. They have no colour keys of their own.
    ColorSlot(84) = ColorEntry{lineKind, 0, ColorSlot(2).base, lineWidth};
    ColorSlot(85) = ColorEntry{lineKind, 0, ColorSlot(3).base, lineWidth};
    for (int i = 0; i < kUserMessageCount; ++i) {
        char key[40];
        // Keys count from 1 while slots count from 0: "UserMessage1Color" fills slot 86 and
        // "UserMessage10Color" slot 95.
        std::snprintf(key, sizeof key, "UserMessage%dColor", i + 1);
        ColorSlot(86 + i) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, s, key, ColorSlot(0).base), 0.0f};
    }
}

// Works like LoadColors: a font that defaults to another slot must be loaded after it. The
// altitude window's rolling font, slot 7, follows slot 6, which follows slot 3.
void FlightInstrumentDisplay::LoadFonts(const std::string& path) {
    const std::string& s = SectionTag();
    // `from` supplies the default face and size but not the style: a font without a style key gets
    // style 0 whatever slot it inherits from. A `from` of -1 means 75 point units of Courier.
    auto load = [&](int slot, const std::string& face, const std::string& size, const char* style, int from) {
        FontRecord& f = FontSlot(slot);
        const std::wstring defaultFace = from >= 0 ? Face(FontSlot(from)) : L"Courier";
        const int defaultSize = from >= 0 ? FontSlot(from).size : 75;
        SetFace(f, ReadConfigWideString(path, s, face, defaultFace));
        f.size = ReadConfigInt(path, s, size, defaultSize);
        f.style = style ? ReadConfigKeyword(path, s, style, int(kFontStyleWords.size()), kFontStyleWords, 0) : 0;
    };
    load(0, "AttitudeFont", "AttitudeFontSize", "AttitudeFontStyle", -1);
    load(1, "RadioAltitudeFont", "RadioAltitudeFontSize", "RadioAltitudeFontStyle", -1);
    load(2, "SpeedTapeFont", "SpeedTapeFontSize", nullptr, -1);
    load(3, "SpeedWindowFont", "SpeedWindowFontSize", nullptr, -1);
    load(4, "SpeedWindowRollingFont", "SpeedWindowRollingFontSize", nullptr, 3);
    load(5, "AltitudeTapeFont", "AltitudeTapeFontSize", nullptr, 2);
    load(6, "AltitudeWindowFont", "AltitudeWindowFontSize", nullptr, 3);
    load(7, "AltitudeWindowRollingFont", "AltitudeWindowRollingFontSize", nullptr, 6);
    load(8, "FMAFont", "FMAFontSize", nullptr, -1);
    load(9, "VSFont", "VSFontSize", nullptr, -1);
    for (int i = 0; i < kInfoFieldCount; ++i) {
        const std::string name = std::string("Info") + InfoFieldName(i);
        load(10 + i, name + "Font", name + "FontSize", nullptr, kInfoFontDefault[i]);
    }
    load(35, "OMIFont", "OMIFontSize", nullptr, -1);
    load(36, "HSIFont", "HSIFontSize", nullptr, -1);
    // The small heading font has no face key and copies slot 36, so that slot must be loaded
    // first. Its default size is half by integer division: 75 gives 37.
    FontRecord& small = FontSlot(37);
    SetFace(small, Face(FontSlot(36)));
    small.size = ReadConfigInt(path, s, "HSISmallFontSize", FontSlot(36).size / 2);
    small.style = 0;
    for (int i = 0; i < kUserMessageCount; ++i) {
        char face[40], size[48];
        std::snprintf(face, sizeof face, "UserMessage%dFont", i + 1);
        std::snprintf(size, sizeof size, "UserMessage%dFontSize", i + 1);
        load(38 + i, face, size, nullptr, -1);
    }
}

// Reads the settings of the elements in design units; nothing is scaled to the gauge here.
// ScaleToGauge turns them into geometry later.
void FlightInstrumentDisplay::LoadElements(const std::string& path) {
    const std::string& s = SectionTag();
    // Filled as a fresh object and assigned at the end, so keys skipped for the chosen shape fall
    // back to the structure's defaults instead of keeping values of an earlier load.
    AttitudeSettings a;
    a.shape = ReadConfigKeyword(path, s, "AttitudeShape", 5, kAttitudeShapeWords, SHAPE_RECTANGLE);
    // The two rectangular shapes are placed by a box, the others by a centre and the bank index
    // radius. ScaleToGauge makes the same split, so a new shape has to be added in both places.
    const bool rectangular = a.shape == SHAPE_RECTANGLE || a.shape == SHAPE_ROUND_RECTANGLE;
    a.box = rectangular ? ReadConfigBox(path, s, "AttitudeBox", "200,200,800,800") : RectF{};
    a.center = rectangular ? PointF{} : ReadConfigPoint(path, s, "AttitudeCenter", "500,500");
    a.cornerRatio = a.shape == SHAPE_ROUND_RECTANGLE ? ReadConfigPositiveInt(path, s, "AttitudeCornerRatio", 10) : 0;
    // Every angle and size below divides the geometry or steps a loop: 0 or less keeps the default.
    a.visibleRange = ReadConfigPositiveFloat(path, s, "PitchAngleVisibleRange", 20.0f);
    a.bankIndexRadius = ReadConfigPositiveFloat(path, s, "AttitudeBankIndexRadius", 425.0f);
    a.bankIndexSize = ReadConfigInt(path, s, "AttitudeBankIndexSize", 50);
    a.bankUseTriangles = ReadConfigBool(path, s, "AttitudeBankUseTriangles", 1) != 0;
    a.bankTriangleSize = ReadConfigFloat(path, s, "AttitudeBankTriangleSize", 60.0f);
    a.digitOffset = ReadConfigFloat(path, s, "AttitudeDigitOffset", 200.0f);
    a.ladderStep = ReadConfigPositiveFloat(path, s, "AttitudePitchLadderStep", 2.5f);
    a.ladderSize10 = ReadConfigPositiveFloat(path, s, "AttitudePitchLadderSize10", 80.0f);
    a.ladderSize5 = ReadConfigPositiveFloat(path, s, "AttitudePitchLadderSize5", 60.0f);
    a.ladderSize2_5 = ReadConfigPositiveFloat(path, s, "AttitudePitchLadderSize2.5", 40.0f);
    a.ladderOriented = ReadConfigBool(path, s, "AttitudePitchLadderOriented", 0) != 0;
    // The height matters for an oriented ladder alone; otherwise it is held at 0 and its key is
    // not read.
    a.ladderHeight = a.ladderOriented ? ReadConfigFloat(path, s, "AttitudePitchLadderHeight", 10.0f) : 0.0f;
    a.bankIndicatorSize = ReadConfigFloat(path, s, "AttitudeBankIndicatorSize", 60.0f);
    a.frame = ReadConfigKeyword(path, s, "AttitudeFrame", 3, kAttitudeFrameWords, FRAME_NONE);
    a.barShape = ReadConfigKeyword(path, s, "AttitudeBarShape", 3, kAttitudeBarShapeWords, BAR_BAR_SHAPE);
    a.digitLocation = ReadConfigKeyword(path, s, "AttitudeDigitLocation", 4, kDigitLocationWords, DIGITS_BOTH);
    a.barWidth = ReadConfigFloat(path, s, "AttitudeBarWidth", 150.0f);
    a.barThickness = ReadConfigFloat(path, s, "AttitudeBarThickness", 20.0f);
    a.flightDirectorHeight = ReadConfigFloat(path, s, "FlightDirectorHeight", 150.0f);
    // The flight director's width and the bar position belong to the bar symbol, the bar height to
    // the V symbol. The settings of the symbol not chosen stay 0.
    if (a.barShape == BAR_BAR_SHAPE) {
        a.barPosition = ReadConfigFloat(path, s, "AttitudeBarPosition", 50.0f);
        a.flightDirectorWidth = ReadConfigFloat(path, s, "FlightDirectorWidth", 150.0f);
    }
    if (a.barShape == BAR_V_SHAPE)
        a.barHeight = ReadConfigFloat(path, s, "AttitudeBarHeight", 50.0f);
    attitude_ = a;

    speedTape_ = ReadConfigBool(path, s, "SpeedTape", 1) != 0;
    speedTapeBox_ = ReadConfigBox(path, s, "SpeedTapeBox", "0,200,180,800");
    altitudeTape_ = ReadConfigBool(path, s, "AltitudeTape", 1) != 0;
    altitudeTapeBox_ = ReadConfigBox(path, s, "AltitudeTapeBox", "820,200,930,800");
    LoadTapes(path);
    LoadIls(path);
    LoadHeading(path);
    LoadInfoFields(path);

    for (int i = 0; i < kUserMessageCount; ++i) {
        char key[48];
        UserMessage& m = userMessages_[std::size_t(i)];
        std::snprintf(key, sizeof key, "UserMessage%dLabel", i + 1);
        // The label is cut to 49 characters and doubles as the switch: an empty or absent one
        // disables the message.
        m.label = ReadConfigWideString(path, s, key, L"").substr(0, 49);
        m.enabled = !m.label.empty();
        // The position and alignment of a disabled message are not read and may be left from an
        // earlier load, so test `enabled` before using them.
        if (!m.enabled)
            continue;
        std::snprintf(key, sizeof key, "UserMessage%dPosition", i + 1);
        // The default lies above and to the left of the origin, so a message with a label but no
        // position stays out of view.
        m.position = ReadConfigPoint(path, s, key, "-1000,-1000");
        std::snprintf(key, sizeof key, "UserMessage%dAlignment", i + 1);
        m.alignment = ReadConfigAlignment(path, s, key, ALIGN_CENTER);
    }
}

// Synchronises the shared state, takes one reading and then draws. Later elements are painted over
// earlier ones, so the order of the draw calls is part of the picture: the attitude comes first,
// info fields and user messages last.
void FlightInstrumentDisplay::Update() {
    DisplayBase::Update();
    if (SharedCockpitBlock* block = SharedBlock()) {
        // Follows a change made elsewhere in the shared word. The comparison keeps the palette
        // from being rebuilt at each draw when nothing has changed.
        if (block->PfdBrightness != GetBrightness()) {
            SetBrightness(block->PfdBrightness);
            ApplyBrightness();
        }
        // Maps the block's 1 to mode 2 and any other value to mode 1. Without a block the three
        // modes keep their last values, so mode 0 means that no block has been read.
        baroUnitMode_ = block->BaroFormat == 1 ? 2 : 1;
        baroStandard_ = block->BaroStandard != 0;
        speedMachMode_ = block->MachSelected != 0;
    }
    // Must come before the drawing, which works from flight_; one reading keeps the elements of a
    // draw consistent with each other.
    ReadFlightData();
    DrawAttitude();
    DrawRadioHeight();
    DrawSpeedGroup();
    DrawAltitudeGroup();
    DrawFma();
    DrawIlsScales();
    DrawVerticalSpeed();
    DrawHeading();
    DrawMarkerBeacons();
    DrawInfoFields();
    DrawUserMessages();
}

// Copies the simulator's values unchecked for range. Limits are applied where values are used, by
// helpers such as DisplayedSpeed, TapeAltitude and Whole, so new drawing code should go through
// those. A derived class may override this to supply other values.
void FlightInstrumentDisplay::ReadFlightData() {
    flight_.pitch = SimData::GetPitchDegrees();
    flight_.bank = SimData::GetBankDegrees();
    flight_.slipBall = SimData::GetSlipBall();
    flight_.onGround = SimData::IsOnGround() != 0;
    flight_.flightDirectorOn = SimData::GetTokenVar792() != 0;
    flight_.flightDirectorPitch = SimData::GetTokenVar793();
    flight_.flightDirectorBank = SimData::GetTokenVar794();
    flight_.simulationTime = SimData::GetFrameTime();
    flight_.airspeed = SimData::GetAirspeedRaw();
    flight_.maxOperatingSpeed = SimData::GetMaxOperatingSpeed();
    flight_.mach = SimData::GetMach();
    flight_.apMach = SimData::GetApMach();
    flight_.apAirspeed = SimData::GetApAirspeed();
    flight_.apAirspeedHold = SimData::IsApAirspeedHold() != 0;
    flight_.apMachHold = SimData::IsApMachHold() != 0;
    flight_.speedTrend = SimData::GetAirspeedTrendRounded();
    flight_.altitude = SimData::GetAltitude();
    flight_.altitudeInt = SimData::GetAltitudeInt();
    flight_.heightAboveGround = SimData::GetHeightAboveGround();
    flight_.verticalSpeed = SimData::GetVerticalSpeed();
    flight_.verticalSpeedInt = SimData::GetVerticalSpeedInt();
    flight_.apAltitude = SimData::GetApAltitude();
    flight_.apAltitudeHold = SimData::IsApAltitudeHold() != 0;
    flight_.apGlideslopeHold = SimData::IsApGlideslopeHold() != 0;
    flight_.apHeadingHold = SimData::IsApHeadingHold() != 0;
    flight_.apWingLeveler = SimData::IsApWingLeveler() != 0;
    flight_.apApproachHold = SimData::IsApApproachHold() != 0;
    flight_.apNavHold = SimData::IsApNavHold() != 0;
    flight_.navFromGps = SimData::IsTokenVar848Set() != 0;
    flight_.apVerticalSpeed = SimData::GetApVerticalSpeed();

    flight_.heading = SimData::GetHeadingDegrees();
    flight_.apHeading = SimData::GetApHeading();
    flight_.apEngaged = SimData::IsApEngaged() != 0;
    flight_.navCourse = SimData::GetNavCourse(1);
    flight_.vor1Bearing = SimData::GetTokenAngle550();
    flight_.vor2Bearing = SimData::GetTokenAngle59();
    flight_.adfRelativeBearing = SimData::GetAdfRelativeBearing();
    flight_.adfBearing = SimData::GetAdfBearing();
    flight_.nav1Signal = SimData::GetNavToken49(1) != 0;
    flight_.nav2Signal = SimData::GetNavToken49(2) != 0;
    // Text makes an owned copy, turns a null pointer into an empty string and cuts at 31
    // characters, so flight_ holds no pointer into the host's memory.
    flight_.nav1Ident = Text(SimData::GetNavToken47(1));
    flight_.nav2Ident = Text(SimData::GetNavToken47(2));
    flight_.nav1CodeFlags = SimData::GetNavToken46(1);
    flight_.nav1Dme = SimData::GetNavToken31(1);
    flight_.nav2Dme = SimData::GetNavToken31(2);
    flight_.nav1Frequency = Text(SimData::GetNav1FrequencyText());
    flight_.nav2Frequency = Text(SimData::GetNav2FrequencyText());
    // Tests for above zero, unlike the other signal flags, so a negative reading counts as no
    // signal.
    flight_.adfSignal = SimData::GetTokenVar20() > 0;
    flight_.adfIdent = Text(SimData::GetTokenVar19());
    flight_.adfFrequency = Text(SimData::GetAdfFrequencyText());
    flight_.courseDeviation = SimData::GetTokenVar849();
    flight_.toFrom = SimData::GetTokenVar853();
    flight_.glideSlopeDeviation = SimData::GetTokenVar850();
    flight_.localizerDeviation = SimData::GetTokenVar849B();
    flight_.glideSlopeSignal = SimData::GetTokenVar852() != 0;
    flight_.localizerSignal = SimData::GetTokenVar851() != 0;
    flight_.outerMarker = SimData::IsTokenVar354One();
    flight_.middleMarker = SimData::IsTokenVar354Two();
    flight_.innerMarker = SimData::IsTokenVar354Three();
    flight_.radioHeight = SimData::GetHeightAboveGroundRounded();
    flight_.apYawDamper = SimData::IsApYawDamper() != 0;
    flight_.athrArmed = SimData::GetTokenVar123() != 0;
    flight_.groundSpeed = SimData::GetGroundSpeed();
    flight_.trueAirspeed = SimData::GetTrueAirspeed();
    flight_.decisionHeight = SimData::GetHeightAboveGroundFeetInt();
    flight_.baroHectopascals = SimData::GetBaroSettingA();
    flight_.baroInches = SimData::GetBaroSettingB();
    flight_.gpsWaypointIdent = Text(SimData::GetTokenVar839());
    flight_.gpsWaypointBearing = SimData::GetTokenVar836Degrees();
    flight_.gpsWaypointDistance = SimData::GetTokenVar835Scaled();
}

// Rebuilds everything that depends on the surface size or on the settings. The geometry is
// computed even without a current drawing surface; just the transform is skipped then.
void FlightInstrumentDisplay::ScaleToGauge() {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (g) {
        // Scaling multiplies onto the present transform, so without the reset repeated calls would
        // shrink or enlarge the picture each time. A surface 500 wide for a design width of 1000
        // gives a factor of 0.5.
        g->ResetTransform();
        g->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    }
    // Drops the old clips first, so that an element switched off by a new configuration does not
    // keep its region.
    for (int i = 0; i < kRegionSlots; ++i)
        SetRegion(i, nullptr);

    AttitudeGeometry& geo = geometry_;
    const AttitudeSettings& a = attitude_;
    geo.radius = a.bankIndexRadius;
    const float r = geo.radius;
    if (a.shape == SHAPE_RECTANGLE || a.shape == SHAPE_ROUND_RECTANGLE) {
        geo.box = a.box;
        geo.center = PointF{a.box.X + a.box.Width / 2, a.box.Y + a.box.Height / 2};
    } else {
        // Circle and oval get the square around the bank circle as their box: radius 425 gives a
        // side of 850. Code that needs a width and height can then treat the shapes alike.
        geo.center = a.center;
        geo.box = RectF{a.center.X - r, a.center.Y - r, 2 * r, 2 * r};
    }
    // Clips the tape at top and bottom only; the strip spans the full design width, so symbols may
    // reach out sideways past the tape's box. The heading tape below does the reverse, with full
    // height and limited width.
    if (speedTape_)
        SetRegion(REGION_SPEED, std::make_unique<plat::gfx::Region>(
                                    RectF{0, speedTapeBox_.Y, DesignWidth(), speedTapeBox_.Height}));
    if (altitudeTape_)
        SetRegion(REGION_ALTITUDE, std::make_unique<plat::gfx::Region>(
                                       RectF{0, altitudeTapeBox_.Y, DesignWidth(), altitudeTapeBox_.Height}));
    if (headingShape_ == HEADING_TAPE)
        SetRegion(REGION_HEADING, std::make_unique<plat::gfx::Region>(
                                      RectF{headingTapeBox_.X, 0, headingTapeBox_.Width, DesignHeight()}));
    BuildAttitudeMask();
    CreateFonts();
    BuildTapeGeometry();
    BuildIlsGeometry();
    // A tape 600 wide showing 180 degrees gets about 3.33 units per degree. The visible range
    // divides here and must not be 0.
    headingTapeScale_ = headingTapeBox_.Width / heading_.visibleRange;
    // The tape is anchored at the middle of its top edge, the disc at its highest point: centre
    // (500, 1000) with radius 300 gives (500, 700).
    headingAnchor_ = headingShape_ == HEADING_TAPE
                         ? PointF{headingTapeBox_.X + headingTapeBox_.Width / 2, headingTapeBox_.Y}
                         : PointF{heading_.center.X, heading_.center.Y - heading_.radius};
    // With radius 425, a visible range of 20 degrees and a box 600 high, these come to 765, 21.25,
    // 2762.5 and 6. The half height uses the pixels per degree, so that line has to come first.
    geo.sphereHalfWidth = 1.8f * r;
    geo.pixelsPerDegree = r / a.visibleRange;
    geo.sphereHalfHeight = geo.pixelsPerDegree * 130.0f;
    geo.flightDirectorScale = geo.box.Height / 100.0f;
}

// Builds the clip around the origin rather than at the attitude's place, so it fits once drawing
// has been moved to the attitude's centre. It needs the radius and box already set by
// ScaleToGauge.
void FlightInstrumentDisplay::BuildAttitudeMask() {
    const float r = geometry_.radius;
    const float w = geometry_.box.Width, h = geometry_.box.Height;
    plat::gfx::GraphicsPath path;
    switch (attitude_.shape) {
    case SHAPE_RECTANGLE: path.AddRectangle(RectF{-w / 2, -h / 2, w, h}); break;
    case SHAPE_ROUND_RECTANGLE: {
        // The side of the square each corner arc is cut from, twice the corner radius: a 600 by
        // 600 box with ratio 10 gives 60, so a radius of 30. The lower bound of 1 prevents a
        // division by zero and keeps the arcs within the box.
        const float d = std::min(w, h) / float(std::max(attitude_.cornerRatio, 1));
        const float x = -w / 2, y = -h / 2;
        // The arcs run clockwise from the left edge through the four corners. The path joins one
        // arc to the next with a straight side, and CloseFigure adds the last side, on the left.
        path.AddArc(x, y, d, d, 180, 90);
        path.AddArc(x + w - d, y, d, d, 270, 90);
        path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
        path.AddArc(x, y + h - d, d, d, 90, 90);
        path.CloseFigure();
        break;
    }
    case SHAPE_CIRCLE: path.AddEllipse(-r, -r, 2 * r, 2 * r); break;
    case SHAPE_OVAL: {
        plat::gfx::GraphicsPath disc;
        disc.AddEllipse(-r, -r, 2 * r, 2 * r);
        // The oval is the full circle with its left and right sides cut off at cos 30 degrees of
        // the radius: 425 leaves a band about 368 either side of the centre, at full height.
        const float half = r * std::cos(30.0f * 3.14159265f / 180.0f);
        auto oval = std::make_unique<plat::gfx::Region>(disc);
        oval->Intersect(RectF{-half, -r, 2 * half, 2 * r});
        // An intersection is a region and not a path, so this case stores its result itself and
        // returns before the common step at the end.
        SetRegion(REGION_ATTITUDE, std::move(oval));
        return;
    }
    // Any other shape, SHAPE_NONE included, is clipped to the square around the bank circle, so
    // the region exists in each case.
    default: path.AddRectangle(RectF{-r, -r, 2 * r, 2 * r}); break;
    }
    SetRegion(REGION_ATTITUDE, std::make_unique<plat::gfx::Region>(path));
}

// Publishes the brightness before rebuilding the palette. Update calls this after taking a shared
// value over, which writes the same value back, so the two do not set each other off again.
void FlightInstrumentDisplay::ApplyBrightness() {
    if (SharedCockpitBlock* block = SharedBlock())
        block->PfdBrightness = GetBrightness();
    RebuildPalette();
}

// Points into the shared block itself, so a write through it reaches whatever else reads that
// word. Callers must allow for null, which is the result when no block is bound.
float* FlightInstrumentDisplay::SharedBrightnessWord() {
    SharedCockpitBlock* block = SharedBlock();
    return block ? &block->PfdBrightness : nullptr;
}

// Up and down use the same step of 0.05 with opposite signs, and both hand over the shared word so
// that the step can act on the common brightness.
void FlightInstrumentDisplay::BrightnessUp() { StepBrightness(SharedBrightnessWord(), kBrightnessStep); }

void FlightInstrumentDisplay::BrightnessDown() { StepBrightness(SharedBrightnessWord(), -kBrightnessStep); }
