/*
 * Turns a configuration section into the colours, fonts, mode geometry and element settings of a
 * heading and map display, then refreshes the display every frame from the simulator and the
 * shared cockpit block. LoadConfig fills the tables in dependency order, because many keys default
 * to values read earlier. Update then takes a snapshot of the simulator values, follows the
 * block's brightness, mode, range and switches, rescales if needed, and calls the draw steps. The
 * last mode and range are kept process-wide, next to the block, so they outlive a single display
 * object. DistanceAndCourse and Project form the map path: a position becomes a distance and
 * course, and these become a point relative to the drawing origin.
 */
#include "display/nd/NavigationDisplayBase.h"

#include "core/Geodesy.h"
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

// Indexed by the same number as modes_. The word replaces the %s in the per-mode keys, so a
// different order here would load one mode's geometry from another mode's keys.
constexpr const char* kModeWords[] = {"Arc", "Rose", "Plan"};

// The index ties several tables together: item i uses colour slot 46 + i, font slot 14 + i and
// infoItems_[i], and the two default tables below follow the same order. For example VOR1Id is
// item 5, so it has colour slot 51, font slot 19 and keys such as InfoVOR1IdFontSize. Inserting an
// item shifts all of these, and the user messages that start at colour slot 64 and font slot 32
// would collide.
constexpr const char* kInfoItemNames[NavigationDisplayBase::kInfoItemCount] = {
    "GS",          "TAS",        "TAT",          "SAT",          "Clock",           "VOR1Id",
    "VOR1Bearing", "VOR1Distance", "VOR2Id",     "VOR2Bearing",  "VOR2Distance",    "ADFId",
    "ADFBearing",  "WaypointId", "WaypointBearing", "WaypointDistance", "WaypointETA", "Course"};
// The colour entry each info item's colour defaults to.
constexpr int kInfoColorFrom[NavigationDisplayBase::kInfoItemCount] = {0,  0,  0,  0,  0,  13, 13, 13, 16,
                                                                       16, 16, 17, 17, 19, 19, 19, 19, 14};
// The info item whose font, alignment and display an item takes as defaults (-1: its own defaults).
constexpr int kInfoFrom[NavigationDisplayBase::kInfoItemCount] = {-1, -1, -1, -1, -1, -1, 5, 5, 5,
                                                                  8,  8,  5,  11, 5,  13, 13, 13, 5};

// Process-wide state: several displays of a module follow one shared block.
int gLastMode = NavigationDisplayBase::MODE_ARC;
// Starts at 0 so that the first Update finds any real range in the block different and takes it
// over.
float gLastRange = 0.0f;
// The initial mode and range are applied by the first load in the process; later loads leave the
// block's mode and range as they are.
bool gFirstLoad = true;

constexpr int kStyle = -1; // a colour row whose kind follows a line-style key

// One colour slot and where its values come from. The rows are read from top to bottom and
// defaults are taken from slots already filled, so a row named in colorFrom or widthFrom must
// stand above the row that uses it. A row needs a fallback or a colorFrom; with neither its
// default colour would silently be 0.
struct ColorRow {
    int slot;
    int kind;               // kStyle: DASHED gives a dashed pen, any other style a solid one
    const char* key;        // null: the colour of `colorFrom`
    const char* fallback;   // null: the colour of `colorFrom`
    int colorFrom;
    const char* widthKey;   // null: the width of `widthFrom` (1.0 when -1); brushes have none
    int widthFrom;
    const char* styleKey;   // kStyle rows
    int styleDefault;
    bool transparentAllowed;
};

// clang-format off
constexpr ColorRow kColorRows[] = {
    {0, COLOR_KIND_PEN_BRUSH, "ForegroundColor", "WHITE", -1, "ForegroundThickness", -1, nullptr, 0, false},
    {1, COLOR_KIND_BRUSH, "BackgroundColor", "BLACK", -1, nullptr, -1, nullptr, 0, false},
    {2, COLOR_KIND_PEN, "APArmColor", "WHITE", -1, "APArmThickness", -1, nullptr, 0, true},
    {3, COLOR_KIND_PEN_BRUSH, "APEngageColor", "WHITE", -1, "APEngageThickness", -1, nullptr, 0, true},
    {4, COLOR_KIND_PEN, "HeadingForegroundColor", nullptr, 0, "HeadingForegroundThickness", -1, nullptr, 0, false},
    {5, COLOR_KIND_BRUSH, "HeadingFontColor", nullptr, 4, nullptr, -1, nullptr, 0, false},
    {6, COLOR_KIND_PEN, "HeadingWindowColor", nullptr, 4, "HeadingWindowThickness", -1, nullptr, 0, false},
    {7, COLOR_KIND_BRUSH, "HeadingWindowFontColor", nullptr, 6, nullptr, -1, nullptr, 0, false},
    {8, COLOR_KIND_BRUSH, "HeadingRangeFontColor", nullptr, 4, nullptr, -1, nullptr, 0, false},
    {9, COLOR_KIND_PEN_BRUSH, "HeadingIndexColor", nullptr, 4, "HeadingIndexThickness", -1, nullptr, 0, false},
    {10, COLOR_KIND_PEN_BRUSH, "HeadingIndexesColor", nullptr, 4, "HeadingIndexesThickness", -1, nullptr, 0, false},
    {11, kStyle, "HeadingRingColor", nullptr, 4, "HeadingRingThickness", -1, "HeadingRingLineStyle", 2, false},
    {12, kStyle, "HeadingRingInvalidColor", nullptr, 4, "HeadingRingThickness", -1, "HeadingRingLineStyle", 2, false},
    {13, COLOR_KIND_PEN, "VOR1NeedleColor", "WHITE", -1, "VOR1NeedleThickness", -1, nullptr, 0, false},
    {14, COLOR_KIND_PEN, "OBINeedleColor", "WHITE", -1, "OBINeedleThickness", -1, nullptr, 0, false},
    {15, COLOR_KIND_PEN, "CDINeedleColor", "WHITE", -1, "OBINeedleThickness", -1, nullptr, 0, false},
    {16, COLOR_KIND_PEN, "VOR2NeedleColor", "WHITE", -1, "VOR2NeedleThickness", -1, nullptr, 0, false},
    {17, COLOR_KIND_PEN, "ADFNeedleColor", "WHITE", -1, "ADFNeedleThickness", -1, nullptr, 0, false},
    {18, COLOR_KIND_BRUSH, "OBIFromToBackgroundColor", "BLACK", -1, nullptr, -1, nullptr, 0, true},
    {19, COLOR_KIND_PEN, "GPSNeedleColor", "WHITE", -1, "GPSNeedleThickness", 17, nullptr, 0, false},
    {20, kStyle, nullptr, nullptr, 2, "HeadingLineThickness", -1, "HeadingLineStyle", 0, false},
    {21, kStyle, nullptr, nullptr, 3, nullptr, 20, "HeadingLineStyle", 0, false},
    {22, COLOR_KIND_PEN, "TrackIndexForegroundColor", "WHITE", -1, "TrackIndexThickness", -1, nullptr, 0, false},
    {23, COLOR_KIND_BRUSH, "TrackIndexBackgroundColor", "BLACK", -1, nullptr, -1, nullptr, 0, true},
    {24, COLOR_KIND_PEN, "AircraftSymbolColor", "WHITE", -1, "AircraftSymbolThickness", -1, nullptr, 0, false},
    {25, COLOR_KIND_PEN, "WindIndicatorColor", "WHITE", -1, "WindIndicatorThickness", -1, nullptr, 0, false},
    {26, COLOR_KIND_BRUSH, "WindIndicatorFontColor", "WHITE", -1, nullptr, -1, nullptr, 0, false},
    {27, COLOR_KIND_PEN_BRUSH, "FPWaypointColor", "WHITE", -1, "FPWaypointThickness", -1, nullptr, 0, false},
    {28, COLOR_KIND_PEN_BRUSH, "FPNextWaypointColor", "WHITE", -1, "FPNextWaypointThickness", -1, nullptr, 0, false},
    {29, kStyle, "FPActiveRouteColor", "WHITE", -1, "FPActiveRouteThickness", -1, "FPActiveRouteStyle", 2, false},
    {30, kStyle, "FPInactiveRouteColor", "WHITE", -1, "FPInactiveRouteThickness", -1, "FPInactiveRouteStyle", 1, false},
    {31, COLOR_KIND_PEN_BRUSH, "FPInactiveWaypointColor", "WHITE", -1, "FPInactiveWaypointThickness", -1, nullptr, 0, false},
    {32, kStyle, "FPTemporaryRouteColor", "WHITE", -1, "FPTemporaryRouteThickness", -1, "FPTemporaryRouteStyle", 2, false},
    {33, COLOR_KIND_PEN_BRUSH, "FPTemporaryWaypointColor", "WHITE", -1, "FPTemporaryWaypointThickness", -1, nullptr, 0, false},
    {34, kStyle, "FPSecondaryRouteColor", "WHITE", -1, "FPSecondaryRouteThickness", -1, "FPSecondaryRouteStyle", 2, false},
    {35, COLOR_KIND_PEN_BRUSH, "FPSecondaryWaypointColor", "WHITE", -1, "FPSecondaryWaypointThickness", -1, nullptr, 0, false},
    {37, COLOR_KIND_BRUSH, "NoFPMessageColor", "WHITE", -1, nullptr, -1, nullptr, 0, false},
    {38, COLOR_KIND_PEN_BRUSH, "NavaidColor", "WHITE", -1, "NavaidThickness", -1, nullptr, 0, false},
    {39, COLOR_KIND_PEN, "AltitudeArcColor", "WHITE", -1, "AltitudeArcThickness", -1, nullptr, 0, false},
    {40, COLOR_KIND_PEN, "ILSScaleColor", "WHITE", -1, "ILSScaleThickness", -1, nullptr, 0, false},
    {41, COLOR_KIND_BRUSH, "ILSBackgroundColor", "BLACK", -1, nullptr, -1, nullptr, 0, true},
    {42, COLOR_KIND_PEN, "ILSIndicatorColor", "WHITE", -1, "ILSIndicatorThickness", -1, nullptr, 0, false},
    {43, COLOR_KIND_PEN_BRUSH, "TCASNormalColor", "50,50,50", -1, "TCASNormalThickness", -1, nullptr, 0, false},
    {44, COLOR_KIND_PEN_BRUSH, "TCASNearColor", "WHITE", -1, "TCASNearThickness", -1, nullptr, 0, false},
    {45, COLOR_KIND_PEN_BRUSH, "TCASDangerColor", "AMBER", -1, "TCASDangerThickness", -1, nullptr, 0, false},
};

// One font record: its face, size and style keys with their defaults (a literal, or another record's).
struct FontRow {
    // Index of the font record this row fills. Rows are read in table order, so faceFrom, sizeFrom
    // and styleFrom must name records of earlier rows.
    int slot;
    const char* faceKey;   // null: the face of `faceFrom`
    const char* face;      // literal default, or null for `faceFrom`
    int faceFrom;
    const char* sizeKey;   // null: the size of `sizeFrom`
    int size;              // literal default, or -1 for `sizeFrom` (halved when `halve`)
    int sizeFrom;
    bool halve;
    const char* styleKey;  // null: the style of `styleFrom` (REGULAR when -1)
    int styleFrom;
};

// The defaults chain through the table. With no keys set, record 0 has size 75, record 1 takes 75
// from it, and record 4 takes half of record 1, which is 37. If only HeadingArcFontSize is set to
// 60, records 1 and 4 become 60 and 30. Records 7, 8 and 9 share one face key but not one default:
// 7 falls back to Courier, the other two to the face of record 0.
constexpr FontRow kFontRows[] = {
    {0, "HeadingFont", "Courier", -1, "HeadingArcFontSize", 75, -1, false, "HeadingArcFontStyle", -1},
    {1, nullptr, nullptr, 0, "HeadingRoseFontSize", -1, 0, false, "HeadingRoseFontStyle", -1},
    {2, nullptr, nullptr, 0, "HeadingPlanFontSize", -1, 0, false, "HeadingPlanFontStyle", -1},
    {3, nullptr, nullptr, 0, "HeadingArcSmallFontSize", -1, 0, true, "HeadingArcSmallFontStyle", -1},
    {4, nullptr, nullptr, 0, "HeadingRoseSmallFontSize", -1, 1, true, "HeadingRoseSmallFontStyle", -1},
    {5, "HeadingWindowFont", nullptr, 0, "HeadingArcWindowFontSize", -1, 0, false, "HeadingArcWindowFontStyle", -1},
    {6, nullptr, nullptr, 5, "HeadingRoseWindowFontSize", 75, -1, false, "HeadingRoseWindowFontStyle", -1},
    {7, "HeadingRangeFont", "Courier", -1, "HeadingArcRangeFontSize", 75, -1, false, "HeadingArcRangeFontStyle", -1},
    {8, "HeadingRangeFont", nullptr, 0, "HeadingRoseRangeFontSize", -1, 0, true, "HeadingRoseRangeFontStyle", -1},
    {9, "HeadingRangeFont", nullptr, 0, "HeadingPlanRangeFontSize", -1, 0, true, "HeadingPlanRangeFontStyle", -1},
    {10, "WindIndicatorFont", nullptr, 0, "WindIndicatorFontSize", 75, -1, false, "WindIndicatorFontStyle", -1},
    {11, "FPFont", nullptr, 0, "FPFontSize", 40, -1, false, "FPFontStyle", -1},
    {12, "TCASFont", nullptr, 11, "TCASFontSize", -1, 11, false, "TCASFontStyle", -1},
    {13, "TCASSymbolFont", "Wingdings", -1, nullptr, -1, 12, false, nullptr, 12},
};
// clang-format on

std::string ColorText(ConfigColor c) {
    // ReadConfigColorWithDefault takes its fallback as text, so a colour inherited from another
    // slot has to be written back in the form a configuration value has, for example 50,50,50.
    char text[32];
    std::snprintf(text, sizeof text, "%u,%u,%u", RedOfConfig(c), GreenOfConfig(c), BlueOfConfig(c));
    return text;
}

// Fills a mode's word into a key pattern: "Heading%sRings" with mode 1 gives HeadingRoseRings. The
// pattern must hold exactly one %s and the mode must be a valid index of kModeWords, since neither
// is checked. A key longer than 95 characters is cut.
std::string ModeKey(const char* pattern, int mode) {
    char key[96];
    std::snprintf(key, sizeof key, pattern, kModeWords[mode]);
    return key;
}

// A name that is too long is cut so that its terminator still fits in the fixed array. Face
// depends on that terminator to find the end.
void SetFace(FontRecord& record, const std::wstring& face) {
    const std::size_t n = std::min(face.size(), std::size_t(FontRecord::kFaceNameCapacity - 1));
    std::wmemcpy(record.faceName, face.data(), n);
    record.faceName[n] = L'\0';
}

// The record must already hold a terminated name, which is one more reason why rows are loaded
// before the rows that borrow from them.
std::wstring Face(const FontRecord& record) { return std::wstring(record.faceName, std::wcslen(record.faceName)); }

int ReadStyle(const std::string& path, const std::string& s, const std::string& key, int fallback) {
    return ReadConfigKeyword(path, s, key, int(kFontStyleWords.size()), kFontStyleWords, fallback);
}

// Limits a text to max characters, without a mark where it was cut. The terminator is not counted,
// so a limit of 19 suits a 20-character field.
std::wstring Cut(std::wstring text, std::size_t max) {
    if (text.size() > max)
        text.resize(max);
    return text;
}

} // namespace

// The gauge header is not used here. Colours, fonts and geometry stay unloaded until LoadConfig
// runs, and Clear takes account of that.
NavigationDisplayBase::NavigationDisplayBase(GaugeHeader*)
    : DisplayBase("ND", kColorCount, kFontCount), traffic_(std::make_unique<TrafficSource>()) {
    using plat::gfx::StringAlignment;
    centered_.SetAlignment(StringAlignment::Center);
    centered_.SetLineAlignment(StringAlignment::Center);
    // Only the vertical alignment is set, so the text keeps the format's default horizontal
    // alignment.
    leftMiddle_.SetLineAlignment(StringAlignment::Center);
    rightMiddle_.SetAlignment(StringAlignment::Far);
    rightMiddle_.SetLineAlignment(StringAlignment::Center);
    // Gives the traffic source a usable range before any configuration or block value is known;
    // Update and ScaleToGauge replace it.
    traffic_->SetRange(kDefaultRange);
}

NavigationDisplayBase::~NavigationDisplayBase() = default;

// Puts back the values the process starts with, so the next LoadConfig applies the initial mode
// and range again and writes them to the block.
void NavigationDisplayBase::ResetProcessState() {
    gLastMode = MODE_ARC;
    gLastRange = 0.0f;
    gFirstLoad = true;
}

// Slot 1 is the background colour and holds nothing meaningful before LoadConfig, so an
// unconfigured display, or one without graphics, is cleared by the base class.
void NavigationDisplayBase::Clear() {
    if (IsConfigured() && CurrentGraphics())
        CurrentGraphics()->Clear(ColorSlot(1).current);
    else
        DisplayBase::Clear();
}

// Fills the base colour, kind and pen width of each slot, in three passes: the table, the info
// items, then the user messages. The later passes take defaults from table slots, so they must
// stay behind it. RebuildPalette has to run afterwards for the new base colours to take effect.
void NavigationDisplayBase::LoadColors(const std::string& path) {
    const std::string& s = SectionTag();
    // Only table rows write their flag below, so this also keeps slot 36, the info items and the
    // user messages opaque.
    transparent_.fill(false);
    for (const ColorRow& row : kColorRows) {
        ColorEntry& c = ColorSlot(row.slot);
        // The 0 is a placeholder for rows that bring their own fallback. In a row with colorFrom
        // the earlier slot's base colour is used, which is the configured colour before brightness
        // is applied.
        const ConfigColor from = row.colorFrom >= 0 ? ColorSlot(row.colorFrom).base : 0;
        const std::string fallback = row.fallback ? std::string(row.fallback) : ColorText(from);
        bool transparent = false;
        c.base = row.key ? ReadConfigColorWithDefault(path, s, row.key, fallback, &transparent) : from;
        // A transparent value counts only in rows that permit it, such as the AP arm colour or the
        // ILS background; elsewhere the flag is dropped.
        transparent_[std::size_t(row.slot)] = row.transparentAllowed && transparent;
        if (row.kind == kStyle) {
            const int style = ReadConfigKeyword(path, s, row.styleKey, int(kLineStyleWords.size()), kLineStyleWords,
                                                row.styleDefault);
            // The kind can tell dashed from solid and nothing more, so every other style word ends
            // up as a solid pen here.
            c.kind = style == LINE_DASHED ? COLOR_KIND_DASHED : COLOR_KIND_PEN;
            // The heading line's exact style is kept separately because the slot's kind loses it.
            // Slot 21 reads the same key, so storing it once is enough.
            if (row.slot == 20)
                headingLineStyle_ = style;
        } else {
            c.kind = row.kind;
        }
        // The default may be another slot's final width, not just its default. Slot 21 has no
        // width key and follows slot 20; slot 19 has its own key but falls back to the width of
        // slot 17.
        const float widthDefault = row.widthFrom >= 0 ? ColorSlot(row.widthFrom).penWidth : 1.0f;
        const bool pen = c.kind != COLOR_KIND_BRUSH;
        // A brush gets width 0. COLOR_KIND_PEN_BRUSH counts as a pen here and therefore does read
        // its width.
        c.penWidth = !pen ? 0.0f : row.widthKey ? ReadConfigFloat(path, s, row.widthKey, widthDefault) : widthDefault;
    }
    // No table row fills slot 36, so it is reset here and cannot keep an old value over a reload.
    ColorSlot(36) = ColorEntry{};
    // Each item defaults to the colour of the element it belongs to: item 5, VOR1Id, fills slot 51
    // and falls back to slot 13, the VOR1 needle colour.
    for (int i = 0; i < kInfoItemCount; ++i) {
        const std::string key = std::string("Info") + kInfoItemNames[i] + "Color";
        ColorSlot(46 + i) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, s, key, ColorSlot(kInfoColorFrom[i]).base), 0.0f};
    }
    // Keys count from 1 and slots from 0, so UserMessage1Color goes to slot 64. The default is the
    // foreground colour of slot 0.
    for (int i = 0; i < kUserMessageCount; ++i) {
        char key[40];
        std::snprintf(key, sizeof key, "UserMessage%dColor", i + 1);
        ColorSlot(64 + i) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, s, key, ColorSlot(0).base), 0.0f};
    }
}

// Fills only the font records. The drawable fonts are built from them by CreateFonts, which
// LoadConfig calls next.
void NavigationDisplayBase::LoadFonts(const std::string& path) {
    const std::string& s = SectionTag();
    for (const FontRow& row : kFontRows) {
        FontRecord& f = FontSlot(row.slot);
        // The literal is widened character by character, which is correct as long as the table's
        // face names are plain ASCII.
        const std::wstring faceDefault = row.face ? std::wstring(row.face, row.face + std::strlen(row.face))
                                                  : Face(FontSlot(row.faceFrom));
        SetFace(f, row.faceKey ? ReadConfigWideString(path, s, row.faceKey, faceDefault) : faceDefault);
        int sizeDefault = row.size >= 0 ? row.size : FontSlot(row.sizeFrom).size;
        // Only the default is halved, never a configured size. The division is whole-numbered, so
        // 75 becomes 37.
        if (row.halve)
            sizeDefault /= 2;
        f.size = row.sizeKey ? ReadConfigInt(path, s, row.sizeKey, sizeDefault) : sizeDefault;
        const int styleDefault = row.styleFrom >= 0 ? FontSlot(row.styleFrom).style : 0;
        f.style = row.styleKey ? ReadStyle(path, s, row.styleKey, styleDefault) : styleDefault;
    }
    // Items inherit from an earlier item's finished record. VOR2Bearing, item 9, copies from item
    // 8, which itself copied from item 5, so setting the VOR1Id font alone changes the whole
    // group. This works because each entry of kInfoFrom is smaller than its own index.
    for (int i = 0; i < kInfoItemCount; ++i) {
        const std::string name = std::string("Info") + kInfoItemNames[i];
        const int from = kInfoFrom[i];
        FontRecord& f = FontSlot(14 + i);
        // The two branches give a copy, so the defaults stay fixed while the item's own record is
        // written.
        const FontRecord defaults = from >= 0 ? FontSlot(14 + from) : FontRecord{75, 0, L"Courier"};
        SetFace(f, ReadConfigWideString(path, s, name + "Font", Face(defaults)));
        f.size = ReadConfigInt(path, s, name + "FontSize", defaults.size);
        f.style = ReadStyle(path, s, name + "FontStyle", defaults.style);
    }
    // User messages do not inherit from each other or from the info items; each starts from
    // Courier, 75 and style 0.
    for (int i = 0; i < kUserMessageCount; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "UserMessage%d", i + 1);
        FontRecord& f = FontSlot(32 + i);
        SetFace(f, ReadConfigWideString(path, s, std::string(name) + "Font", L"Courier"));
        f.size = ReadConfigInt(path, s, std::string(name) + "FontSize", 75);
        f.style = ReadStyle(path, s, std::string(name) + "FontStyle", 0);
    }
}

void NavigationDisplayBase::LoadModes(const std::string& path) {
    const std::string& s = SectionTag();
    // A setting common to the three modes that serves as the default for each mode's own
    // RangeDigitRotating key.
    const int rotatingDefault = ReadConfigBool(path, s, "HeadingRotatingNumbers", 0);
    for (int m = 0; m < kModeCount; ++m) {
        ModeGeometry& g = modes_[std::size_t(m)];
        // Starting from a fresh record matters on a reload: the clip zone is filled with
        // push_back, so old points would otherwise remain in front of the new ones.
        g = ModeGeometry{};
        auto key = [m](const char* pattern) { return ModeKey(pattern, m); };
        g.bigTickSize = ReadConfigFloat(path, s, key("Heading%sBigTickSize"), 40);
        g.smallTickSize = ReadConfigFloat(path, s, key("Heading%sSmallTickSize"), 20);
        g.verySmallTickSize = ReadConfigFloat(path, s, key("Heading%sVerySmallTickSize"), 0);
        g.center = ReadConfigPoint(path, s, key("Heading%sCenter"), "500,1000");
        g.radius = ReadConfigPositiveFloat(path, s, key("Heading%sRadius"), 300);
        g.labelRadius = ReadConfigFloat(path, s, key("Heading%sLabelRadius"), 350);
        g.aircraftShape = ReadConfigKeyword(path, s, key("%sAircraftSymbolShape"), int(kAircraftSymbolWords.size()),
                                            kAircraftSymbolWords, AIRCRAFT_THIN);
        g.borderLine = ReadConfigBool(path, s, key("Heading%sBorderLine"), 0) != 0;
        g.rangeLine = ReadConfigBool(path, s, key("Heading%sRangeLine"), 0) != 0;
        g.rings = ReadConfigPositiveInt(path, s, key("Heading%sRings"), 2);
        // Ring numbers count from 0. The default of 2 rings gives a last ring of 1, which is also
        // the first ring with a label.
        g.lastRing = g.rings - 1;
        g.firstLabelledRing = 1;
        g.rangeDigitDisplay = ReadConfigBool(path, s, key("Heading%sRangeDigitDisplay"), 0) != 0;
        g.rangeDigitAngle = ReadConfigFloat(path, s, key("Heading%sRangeDigitAngle"), 0);
        g.rangeDigitRotating = ReadConfigBool(path, s, key("Heading%sRangeDigitRotating"), rotatingDefault) != 0;
        // The same key is read in two formats. With rotating digits it is one number, otherwise an
        // "x,y" point, so switching the rotation also requires rewriting the value.
        if (g.rangeDigitRotating)
            g.rangeDigitOffset = ReadConfigFloat(path, s, key("Heading%sRangeDigitOffset"), 0);
        else
            g.rangeDigitOffsetPoint = ReadConfigPoint(path, s, key("Heading%sRangeDigitOffset"), "0,0");
        g.rangeDigitMirroring = ReadConfigBool(path, s, key("Heading%sRangeDigitMirroring"), 0) != 0;
        g.fixIndexSize = ReadConfigFloat(path, s, key("Heading%sFixIndexSize"), 30);
        g.fixIndexShape = ReadConfigKeyword(path, s, key("Heading%sFixIndexShape"), 14, kIndexShapeWords, SHAPE_TRIANGLE);
        g.window = ReadConfigBool(path, s, key("Heading%sWindow"), 1) != 0;
        // Without a window its box and triangle size are not read and keep the defaults of
        // ModeGeometry.
        if (g.window) {
            g.windowBox = ReadConfigBox(path, s, key("Heading%sWindowBox"), "450,650,550,700");
            g.windowTriangleSize = ReadConfigFloat(path, s, key("Heading%sWindowTriangleSize"), 30);
        }
        // The list holds x and y in turn. The loop needs both numbers of a pair, so with 5 values
        // it stores 2 points and drops the last number. An absent key leaves the zone empty.
        std::array<double, kClipZoneValueMax> values{};
        const int count = ReadConfigNumberList(path, s, key("%sClipZone"), values);
        for (int i = 0; i + 1 < count; i += 2)
            g.clipZone.push_back(PointF{float(values[std::size_t(i)]), float(values[std::size_t(i + 1)])});
    }
}

// Follows the same inheritance as the fonts, but only for alignment and display condition. Prefix,
// suffix and position belong to the single item and have fixed defaults.
void NavigationDisplayBase::LoadInfoItems(const std::string& path) {
    const std::string& s = SectionTag();
    for (int i = 0; i < kInfoItemCount; ++i) {
        const std::string name = std::string("Info") + kInfoItemNames[i];
        InfoItem& item = infoItems_[std::size_t(i)];
        const InfoItem defaults = kInfoFrom[i] >= 0 ? infoItems_[std::size_t(kInfoFrom[i])] : InfoItem{};
        item.prefix = Cut(ReadConfigWideString(path, s, name + "Prefix", L""), 19);
        item.suffix = Cut(ReadConfigWideString(path, s, name + "Suffix", L""), 19);
        // The default lies far outside the design area, so an item that is given no position does
        // not land among the visible ones.
        item.position = ReadConfigPoint(path, s, name + "Position", "-1000,-1000");
        item.alignment = ReadConfigAlignment(path, s, name + "Alignment", defaults.alignment);
        item.display = ReadConfigKeyword(path, s, name + "Display", int(kDisplayConditionWords.size()),
                                         kDisplayConditionWords, defaults.display);
        item.visible = true;
    }
    for (int i = 0; i < kUserMessageCount; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "UserMessage%d", i + 1);
        UserMessage& m = userMessages_[std::size_t(i)];
        // Clears the present flag and the old text first, so a message removed from the
        // configuration disappears on a reload.
        m = UserMessage{};
        m.label = Cut(ReadConfigWideString(path, s, std::string(name) + "Label", L""), 49);
        // The label decides whether a message exists. With an empty one the remaining keys are
        // skipped and present stays false.
        if (m.label.empty())
            continue;
        m.present = true;
        m.position = ReadConfigPoint(path, s, std::string(name) + "Position", "-1000,-1000");
        m.alignment = ReadConfigAlignment(path, s, std::string(name) + "Alignment", 2);
    }
}

// The order carries dependencies: colours before the palette, font records before the fonts, and
// the base class's LoadConfig at the very end, because it marks the display as configured and
// Clear then starts to use the background slot.
void NavigationDisplayBase::LoadConfig(const std::string& path) {
    const std::string& s = SectionTag();
    LoadCommonConfig(path);
    LoadColors(path);
    RebuildPalette();
    LoadFonts(path);
    CreateFonts();

    SharedCockpitBlock* block = SharedBlock();
    // Several displays share the block, so a display loaded later must not throw the mode and
    // range back to their initial values while others are in use.
    if (gFirstLoad) {
        const int initialMode = ReadConfigKeyword(path, s, "HeadingInitialMode", int(kHeadingInitialModeWords.size()),
                                                  kHeadingInitialModeWords, MODE_ARC);
        const float initialRange = ReadConfigFloat(path, s, "HeadingInitialRange", kDefaultRange);
        mode_ = initialMode;
        // The value -1 means that the block is left alone: this display takes the initial mode and
        // the default range for itself, and neither is written to the block. Any other value
        // writes both mode and range.
        if (initialRange != -1.0f) {
            // A range of 0 or less would put every map point at infinity.
            range_ = initialRange > 0.0f ? initialRange : kDefaultRange;
            if (block) {
                block->NdMode = mode_;
                block->NdRangeNm = range_;
            }
        } else {
            range_ = kDefaultRange;
        }
    }
    // One key sets all four needles together; after loading, the block's separate words can switch
    // them one by one.
    const bool needles = ReadConfigBool(path, s, "HeadingNavNeedlesVisible", 1) != 0;
    vor1Needle_ = vor2Needle_ = adfNeedle_ = courseNeedle_ = needles;
    planModeAvailable_ = ReadConfigBool(path, s, "PlanModeAvailable", 1) != 0;
    ringsVisible_ = true;
    fpVisible_ = ReadConfigBool(path, s, "FPVisible", 1) != 0;
    // Update copies these words back into the members every frame, so the configured values must
    // be put in the block too or the next frame would undo them. Unlike the mode and range, this
    // happens on every load.
    if (block) {
        block->Vor1NeedleShown = block->CourseNeedleShown = block->Vor2NeedleShown = block->AdfNeedleShown = needles;
        block->RangeRingsShown = 1;
        block->FlightPlanShown = fpVisible_;
    }

    LoadModes(path);
    headingSmallDigits_ = ReadConfigBool(path, s, "HeadingSmallDigits", 0) != 0;
    // The second word of the list selects exterior ticks; the first is the default.
    tickExterior_ = ReadConfigKeyword(path, s, "HeadingTickOrientation", int(kTickOrientationWords.size()),
                                      kTickOrientationWords, 0) == 1;
    // Beyond a full turn the tick loop would only repeat itself (and a huge value would stall the draw).
    arcVisibleRange_ = std::clamp(ReadConfigFloat(path, s, "HeadingArcVisibleRange", 180), 0.0f, 360.0f);
    planFixIndexDisplay_ = ReadConfigKeyword(path, s, "HeadingPlanFixIndexDisplay", int(kFixIndexDisplayWords.size()),
                                             kFixIndexDisplayWords, FIX_NORTH_ONLY);
    headingIndexShape_ = ReadConfigKeyword(path, s, "HeadingIndexShape", 14, kIndexShapeWords, SHAPE_TRIANGLE);
    headingIndexSize_ = ReadConfigFloat(path, s, "HeadingIndexSize", 30);
    headingIndexTransparent_ = ReadConfigBool(path, s, "HeadingIndexTransparency", 1) != 0;
    // The autopilot index accepts the first 16 shape words, two more than the heading index, which
    // stops at 14.
    apHeadingIndexShape_ = ReadConfigKeyword(path, s, "APHeadingIndexShape", 16, kIndexShapeWords, SHAPE_DOUBLE_TRIANGLE);
    apIndexSize_ = ReadConfigFloat(path, s, "APIndexSize", 40);
    headingLineTime_ = ReadConfigFloat(path, s, "HeadingLineTime", 1.0f);
    trackIndexShape_ = ReadConfigKeyword(path, s, "TrackIndexShape", 14, kIndexShapeWords, SHAPE_TRIANGLE);
    trackIndexSize_ = ReadConfigInt(path, s, "TrackIndexSize", 20);
    aircraftSymbolSize_ = ReadConfigFloat(path, s, "AircraftSymbolSize", 40);
    // Reads the four arrow keys that share one prefix, for example VOR1ArrowSize and
    // VOR1ArrowShape. Note that the course needle's keys begin with OBI.
    auto needle = [&](const char* name, NeedleKeys& k) {
        const std::string n(name);
        k.size = ReadConfigFloat(path, s, n + "ArrowSize", 10);
        k.closed = ReadConfigBool(path, s, n + "ArrowClosed", 1) != 0;
        k.shape = ReadConfigKeyword(path, s, n + "ArrowShape", int(kArrowShapeWords.size()), kArrowShapeWords, NEEDLE_THIN);
        k.spacing = ReadConfigFloat(path, s, n + "ArrowSpacing", 10);
    };
    needle("VOR1", vor1Keys_);
    needle("VOR2", vor2Keys_);
    needle("ADF", adfKeys_);
    needle("OBI", courseKeys_);
    obiCircleSize_ = ReadConfigFloat(path, s, "OBICircleSize", 10);
    obiFromToLocation_ = ReadConfigFloat(path, s, "OBIFromToIndicatorLocation", 0.3f);
    obiFromToSize_ = ReadConfigFloat(path, s, "OBIFromToIndicatorSize", 10);

    windCenter_ = ReadConfigPoint(path, s, "WindIndicatorCenter", "-1000,-1000");
    windRadius_ = ReadConfigFloat(path, s, "WindIndicatorRadius", 15);
    windPosition_ = ReadConfigPoint(path, s, "WindIndicatorPosition", "-1000,-1000");
    windDirSuffix_ = Cut(ReadConfigWideString(path, s, "WindIndicatorDirSuffix", L""), 9);
    windSpeedSuffix_ = Cut(ReadConfigWideString(path, s, "WindIndicatorSpeedSuffix", L""), 9);

    // The default shows its underscore; a configured value reads every '_' as a blank.
    noFpMessage_ = ReadConfigValue(path, s, "NoFPMessage") == "<UNDEFINDED>"
                       ? std::wstring(L"NO_FP")
                       : Cut(ReadConfigWideString(path, s, "NoFPMessage", L""), 98);
    noFpMessagePosition_ = ReadConfigPoint(path, s, "NoFPMessagePosition", "-1000,-1000");
    fpWaypointShape_ = ReadConfigKeyword(path, s, "FPWaypointShape", 8, kIndexShapeWords, SHAPE_STAR);
    fpWaypointSize_ = ReadConfigFloat(path, s, "FPWaypointSize", 30);
    fpWaypointLabelOffset_ = ReadConfigPoint(path, s, "FPWaypointLabelOffset", "-1000,-1000");
    altitudeArcAngle_ = ReadConfigFloat(path, s, "AltitudeArcAngle", 60);

    ilsVerticalBox_ = ReadConfigBox(path, s, "ILSVerticalBox", "800,200,900,800");
    ilsHorizontalBox_ = ReadConfigBox(path, s, "ILSHorizontalBox", "200,800,800,900");
    ilsDisplay_ = ReadConfigKeyword(path, s, "ILSDisplay", int(kDisplayConditionWords.size()), kDisplayConditionWords,
                                    DISPLAY_ON_SIGNAL);
    ilsScaleSize_ = ReadConfigFloat(path, s, "ILSScaleSize", 30);
    ilsScaleShape_ = ReadConfigKeyword(path, s, "ILSScaleShape", 7, kIndexShapeWords, SHAPE_CIRCLE);
    ilsIndicatorShape_ = ReadConfigKeyword(path, s, "ILSIndicatorShape", 8, kIndexShapeWords, SHAPE_DIAMOND);

    tcasDisplay_ = ReadConfigBool(path, s, "TCASDisplay", 0) != 0;
    // With traffic off none of the keys below are read and the members keep the values they had.
    if (tcasDisplay_) {
        tcasArrow_ = ReadConfigBool(path, s, "TCASArrow", 1) != 0;
        if (tcasArrow_) {
            // Keeps the code within one byte: 225 stays 225, while 300 would become 44.
            tcasUpArrowChar_ = wchar_t(ReadConfigInt(path, s, "TCASUpArrowChar", 225) & 0xFF);
            tcasDownArrowChar_ = wchar_t(ReadConfigInt(path, s, "TCASDownArrowChar", 226) & 0xFF);
        }
        tcasAltitudeDifference_ = ReadConfigBool(path, s, "TCASAltitudeDifference", 1) != 0;
        tcasShape_ = ReadConfigKeyword(path, s, "TCASShape", 8, kIndexShapeWords, SHAPE_DIAMOND);
        tcasSymbolSize_ = ReadConfigFloat(path, s, "TCASSymbolSize", 15);
        tcasLowerLimit_ = ReadConfigInt(path, s, "TCASLowerLimit", 0);
        tcasUpperLimit_ = ReadConfigInt(path, s, "TCASUpperLimit", 0);
        tcasRangeMax_ = ReadConfigPositiveFloat(path, s, "TCASRangeMax", 40);
        tcasNearDistance_ = ReadConfigFloat(path, s, "TCASNearDistance", 9);
        tcasDangerDistance_ = ReadConfigFloat(path, s, "TCASDangerDistance", 4);
        tcasMinimumHeight_ = ReadConfigInt(path, s, "TCASMinimumHeight", 0);
    }
    LoadInfoItems(path);
    // Set even when there was no block to write to, so the initial values are not sent to a block
    // that appears later.
    gFirstLoad = false;
    DisplayBase::LoadConfig(path); // configured, and the geometry is rebuilt at the next draw
}

// Publishes this display's brightness so that others on the same block notice the difference in
// their Update, then recomputes its own colours. Without a block only the colours change.
void NavigationDisplayBase::ApplyBrightness() {
    if (SharedCockpitBlock* block = SharedBlock())
        block->NdBrightness = GetBrightness();
    RebuildPalette();
}

// Points straight into the shared block and must not be kept beyond it. It is null when there is
// no block.
float* NavigationDisplayBase::SharedBrightnessWord() {
    SharedCockpitBlock* block = SharedBlock();
    return block ? &block->NdBrightness : nullptr;
}

// The step is applied with the shared word, so the brightness is common to the displays on the
// block instead of being held by one of them.
void NavigationDisplayBase::BrightnessUp() { StepBrightness(SharedBrightnessWord(), kBrightnessStep); }

void NavigationDisplayBase::BrightnessDown() { StepBrightness(SharedBrightnessWord(), -kBrightnessStep); }

// Traffic is searched no farther than the map shows and no farther than the configured limit. With
// a limit of 40, a map range of 80 gives 40 and a range of 20 gives 20.
float NavigationDisplayBase::TrafficRange() const { return std::min(range_, tcasRangeMax_); }

// Without a block the present range stays in force. Derived displays can override this, so range_
// need not equal the block's word.
void NavigationDisplayBase::UpdateRange() {
    if (SharedCockpitBlock* block = SharedBlock())
        range_ = block->NdRangeNm;
}

// Copies the simulator values once per frame into nav_, so the draw steps work from one consistent
// set. Update calls it before anything is drawn.
void NavigationDisplayBase::ReadNavData() {
    NavData& d = nav_;
    d.heading = SimData::GetHeadingDegrees();
    d.displayHeading = SimData::GetDisplayHeadingDegrees();
    const double* position = SimData::GetPosition();
    d.latitude = position[0];
    d.longitude = position[1];
    d.indicatedAltitude = SimData::GetAltitudeInt();
    d.heightAboveGround = SimData::GetHeightAboveGroundFeetInt();
    d.flightPathAngle = SimData::GetFlightPathAngle();
    d.apAltitude = SimData::GetApAltitude();
    d.apHeading = SimData::GetApHeading();
    d.apEngaged = SimData::IsApEngaged() != 0;
    d.headingHold = SimData::IsApHeadingHold() != 0;
    d.driftAngle = SimData::GetDriftAngle();
    d.windSpeed = SimData::GetWindSpeed();
    d.windDirection = SimData::GetWindDirection();
    d.vor1Bearing = float(SimData::GetTokenAngle550());
    d.vor2Bearing = float(SimData::GetTokenAngle59());
    d.adfRelativeBearing = float(SimData::GetAdfRelativeBearing());
    d.nav1Course = SimData::GetNavCourse(1);
    d.nav1Deviation = float(SimData::GetTokenVar849());
    d.gpsDrivesNav = SimData::IsTokenVar848Set() != 0;
    // When the GPS drives the needle the radio's to/from value does not apply, so it is forced to
    // 0 and not read.
    d.toFrom = d.gpsDrivesNav ? 0 : SimData::GetTokenVar853();
    d.nav1Signal = SimData::GetNavToken49(1) != 0;
    d.nav2Signal = SimData::GetNavToken49(2) != 0;
    const char* ident1 = SimData::GetNavToken47(1);
    const char* ident2 = SimData::GetNavToken47(2);
    const char* adfIdent = SimData::GetTokenVar19();
    // An ident counts as received only when the pointer is set and the text is not empty.
    d.nav1Ident = ident1 && *ident1;
    d.nav2Ident = ident2 && *ident2;
    d.adfSignal = SimData::GetTokenVar20() != 0;
    d.adfIdent = adfIdent && *adfIdent;
    d.glideSlopeSignal = SimData::GetTokenVar852() != 0;
    d.localizerSignal = SimData::GetTokenVar851() != 0;
    d.glideSlopeDeviation = float(SimData::GetTokenVar850());
    d.localizerDeviation = float(SimData::GetTokenVar849B());
    d.time = SimData::GetFrameTime();
    d.groundSpeed = SimData::GetGroundSpeed();
    d.groundSpeedMps = SimData::GetGroundSpeedMps();
    d.trueAirspeed = SimData::GetTrueAirspeed();
    d.tat = SimData::GetTokenVar350Scaled();
    d.sat = SimData::GetTokenVar800Rounded();
    d.utcHour = SimData::GetUtcHour();
    d.utcMinute = SimData::GetUtcMinute();
    // Widens byte text to at most 19 characters and turns null into an empty string. The cast
    // through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233 even where char is
    // signed.
    auto wide = [](const char* text, const char* fallback = "") {
        const char* t = text ? text : fallback;
        std::wstring out;
        for (; *t && out.size() < 19; ++t)
            out.push_back(wchar_t(static_cast<unsigned char>(*t)));
        return out;
    };
    d.nav1IdentText = wide(ident1);
    d.nav2IdentText = wide(ident2);
    d.adfIdentText = wide(adfIdent);
    d.nav1FrequencyText = wide(SimData::GetNav1FrequencyText());
    d.nav2FrequencyText = wide(SimData::GetNav2FrequencyText());
    const char* adfFrequency = SimData::GetAdfFrequencyText();
    // Drops a single leading zero, so "0350" is shown as "350" but "0035" as "035". The null test
    // comes first because the pointer is read and moved here.
    if (adfFrequency && *adfFrequency == '0')
        ++adfFrequency;
    d.adfFrequencyText = wide(adfFrequency);
    d.nav1Dme = SimData::GetNavToken31(1);
    d.nav2Dme = SimData::GetNavToken31(2);
}

// Runs one frame. The block is evaluated before the scaling, since a new mode changes the radius
// and a new range changes the traffic search, and both must be settled before the first draw step.
void NavigationDisplayBase::Update() {
    DisplayBase::Update();
    ReadNavData();
    if (SharedCockpitBlock* block = SharedBlock()) {
        // Another display or panel changed the shared brightness. ApplyBrightness writes back
        // whatever SetBrightness kept, so the two agree on the next frame and the palette is not
        // rebuilt every time.
        if (block->NdBrightness != GetBrightness()) {
            SetBrightness(block->NdBrightness);
            ApplyBrightness();
        }
        if (block->NdMode != gLastMode) {
            // The word can be set from elsewhere, and a value outside the modes would index past
            // the geometry table.
            mode_ = std::clamp(int(block->NdMode), 0, kModeCount - 1);
            // A request for PLAN on a display without it is refused by restoring the last mode in
            // the block as well, so the other readers of the block see the same mode and the
            // request does not come back each frame.
            if (!planModeAvailable_ && mode_ == MODE_PLAN) {
                mode_ = gLastMode;
                block->NdMode = gLastMode;
            } else {
                // Each mode has its own radius, so the map clip must be rebuilt. The pending flag
                // also makes the range below be taken over again, even if its value did not
                // change.
                SetResizePending();
                gLastMode = mode_;
            }
        }
        if (IsResizePending() || block->NdRangeNm != gLastRange) {
            UpdateRange();
            traffic_->SetRange(TrafficRange());
            // Remembers the block's word and not range_, because an overridden UpdateRange may
            // store something else and the comparison above would then report a change every
            // frame.
            gLastRange = block->NdRangeNm;
        }
        // The block decides what is shown; a value set directly in these members lasts no longer
        // than the next Update.
        vor1Needle_ = block->Vor1NeedleShown != 0;
        vor2Needle_ = block->Vor2NeedleShown != 0;
        adfNeedle_ = block->AdfNeedleShown != 0;
        courseNeedle_ = block->CourseNeedleShown != 0;
        fpVisible_ = block->FlightPlanShown != 0;
        ringsVisible_ = block->RangeRingsShown != 0;
    }
    if (IsResizePending())
        ScaleToGauge();
    // The base display has no validity test of its own and passes true; a derived display can pass
    // false. The compass and map come first, so the wind, ILS scales and texts lie over them.
    DrawCompassAndMap(true);
    DrawWindIndicator();
    DrawIlsScales();
    DrawInfoItems();
    DrawInfoText();
    DrawUserMessages();
}

// Adapts drawing to the surface size and to the current mode. It expects mode_ and range_ to be up
// to date, which Update ensures by calling it after reading the block.
void NavigationDisplayBase::ScaleToGauge() {
    if (plat::gfx::Graphics* g = CurrentGraphics()) {
        // ScaleTransform multiplies onto the existing matrix, so without the reset repeated calls
        // would compound. A surface 500 wide with a design width of 1000 gives a factor of 0.5.
        g->ResetTransform();
        g->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    }
    CreateFonts();
    // The circle is centred on the origin and not on the mode's centre, so the clip fits only
    // while the origin has been moved to the display centre. Project returns its points relative
    // to that same origin.
    const float r = CurrentGeometry().radius;
    plat::gfx::GraphicsPath circle;
    circle.AddEllipse(-r, -r, 2 * r, 2 * r);
    mapClip_ = std::make_unique<plat::gfx::Region>(circle);
    if (tcasDisplay_)
        traffic_->SetRange(TrafficRange());
}

// Measures from the position in nav_, so ReadNavData must have run. The distance is in nautical
// miles and the course in radians, as Project expects them.
void NavigationDisplayBase::DistanceAndCourse(double latitude, double longitude, double& distanceNm,
                                              double& trueCourse) const {
    float d = 0, c = 0;
    GreatCircleDistanceBearing(GeoPosition{nav_.latitude, nav_.longitude}, GeoPosition{latitude, longitude}, d, c);
    distanceNm = d;
    // The helper's angle runs the opposite way round, so it is subtracted from a full turn: a
    // quarter turn becomes three quarters. The fmod turns the full turn that results from an angle
    // of 0 back into 0.
    trueCourse = std::fmod(geodesy::kTwoPi - double(c), geodesy::kTwoPi);
}

// Gives the offset from the origin in design units, with x to the right and y downwards, which is
// why the cosine is negated. In ARC with a display heading of 90, a point 10 miles away on a
// course of 90 degrees gets direction 0 and lies straight up at y = -10 * mapScale_.
PointF NavigationDisplayBase::Project(double distanceNm, double trueCourse) const {
    double direction = trueCourse * geodesy::kRadiansToDegrees;
    // PLAN keeps north at the top, so the heading is left out there; the same point would lie to
    // the right. The heading is in degrees, hence the conversion from radians and back.
    if (mode_ != MODE_PLAN)
        direction -= nav_.displayHeading;
    const double a = direction * geodesy::kDegreesToRadians;
    const double r = distanceNm * mapScale_;
    return PointF{float(r * std::sin(a)), float(-r * std::cos(a))};
}
