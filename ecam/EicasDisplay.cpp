/*
 * Draws the engine and warning display from a configuration section. The constructor looks up the
 * value sources, LoadConfig fills the palette, fonts and indicator elements, and Update redraws
 * the whole picture each frame. Geometry such as centres, radii and value positions is stored in
 * the elements and worked out again only when LayoutChanged() holds, so within a frame each layout
 * step has to run before the drawing that reads it. Values pass through IndicatorValue, which
 * picks the source for the configured units. The alignment in format_ is shared by the DrawText
 * calls, so code that changes it must restore it.
 */
#include "ecam/EicasDisplay.h"

#include "core/NumberBounds.h"
#include "core/SharedCockpitBlock.h"
#include "core/SystemObject.h"
#include "display/BoundedText.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Region.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

// Each name serves twice: it finds the value source in SimData, and it starts the configuration
// keys, so "N1" gives N1Box, N1Min and N1Max. The position in the table is also the index into
// engineIndicators_.
constexpr const char* kEnginePrefixes[EicasDisplay::kEngineIndicatorCount] = {
    "N1", "N2", "EPR", "CEPR", "Torque", "EGT", "ITT", "FF", "OilQty", "OilPress", "OilTemp", "Vib", "HydPress",
    "HydQty"};
constexpr const char* kSinglePrefixes[EicasDisplay::kSingleIndicatorCount] = {
    "LeftFuel", "RightFuel", "CenterFuel", "TotalFuel", "FlapHandle", "FlapAngle", "SlatAngle", "ApuRPM", "ApuEGT"};
// The order must follow the INFO_ constants, because colours, fonts and values are all stored by
// that index. TAT must also come right after SAT, and Spoiler right after Gear, since ReadFonts
// takes the font they inherit from the slot before.
constexpr const char* kInfoNames[EicasDisplay::kInfoFieldCount] = {"TotalFuel", "SAT", "TAT", "Gear", "Spoiler"};

// Means that no danger threshold is configured. ReadIndicator passes it as the default and then
// compares for equality, so both places must use this same constant.
constexpr float kNoThreshold = -99999.99f;
// Wider decimals than this only make the value texts overrun their boxes.
constexpr int kMaxDecimals = 6;

// A scale with more ticks than this is a configuration fault; the rest are left out.
constexpr int kMaxTicks = 1000;

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Takes the angle in degrees, as the arc calls do. With the centre at (100, 100) and a radius of
// 50, angle 0 gives (150, 100) and angle 90 gives (100, 150), which is downwards because y grows
// towards the bottom of the surface.
PointF OnRadius(PointF centre, float radius, float angle) {
    const double a = angle * kDegToRad;
    return PointF{float(centre.X + radius * std::cos(a)), float(centre.Y + radius * std::sin(a))};
}

std::wstring FormatFixed(double value, int decimals) {
    char text[64];
    // snprintf cuts a number too long for the buffer and still ends it with a null, so the strlen
    // below stays inside the buffer.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, kMaxDecimals), value);
    return std::wstring(text, text + std::strlen(text));
}

std::wstring Cut(std::wstring text, std::size_t capacity) {
    if (text.size() > capacity)
        text.resize(capacity);
    return text;
}

// The codes are bit flags and the first match wins: a code with both the right and the centre bit
// counts as right, and one with neither falls back to the left edge. VerticalOf works the same
// way, with bottom before centre and top as the fallback.
StringAlignment HorizontalOf(int code) {
    if (code & ALIGN_RIGHT)
        return StringAlignment::Far;
    if (code & ALIGN_CENTER)
        return StringAlignment::Center;
    return StringAlignment::Near;
}

StringAlignment VerticalOf(int code) {
    if (code & ALIGN_BOTTOM)
        return StringAlignment::Far;
    if (code & ALIGN_VCENTER)
        return StringAlignment::Center;
    return StringAlignment::Near;
}

} // namespace

EicasDisplay::EicasDisplay(const std::string& sectionTag) : DisplayBase(sectionTag, kColorCount, kFontCount, 2) {
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
    // Slot 0 holds the US source and slot 1 the metric one, the same numbering IndicatorValue uses
    // to choose. The lookup is done once here; ReadIndicator carries the pointers over when it
    // resets an element.
    for (int i = 0; i < kEngineIndicatorCount; ++i)
        for (int u = 0; u < 2; ++u)
            engineIndicators_[std::size_t(i)].source[std::size_t(u)] =
                SimData::FindIndicator(u == 0 ? "US" : "METRIC", kEnginePrefixes[i]);
    for (int i = 0; i < kSingleIndicatorCount; ++i)
        for (int u = 0; u < 2; ++u)
            singleIndicators_[std::size_t(i)].source[std::size_t(u)] =
                SimData::FindIndicator(u == 0 ? "US" : "METRIC", kSinglePrefixes[i]);
}

// --- configuration ---------------------------------------------------------------------------------

void EicasDisplay::ReadPalette(const std::string& path) {
    const std::string& s = SectionTag();
    auto color = [&](const char* key, const char* fallback, bool* transparent = nullptr) {
        return ReadConfigColorWithDefault(path, s, key, fallback, transparent);
    };
    // Falls back on the base colour of an entry that is already set. The order of the set calls
    // below therefore matters: QUADRANT_NORMAL has to come before QUADRANT_OFF and FRAME_NORMAL,
    // which borrow its colour, and before the entries that borrow its pen width.
    auto colorOf = [&](const char* key, int entry) { return ReadConfigColor(path, s, key, ColorSlot(entry).base); };
    auto width = [&](const char* key, float fallback) { return ReadConfigFloat(path, s, key, fallback); };
    auto set = [&](int entry, int32_t kind, ConfigColor base, float penWidth) {
        ColorSlot(entry) = ColorEntry{kind, plat::gfx::MakeArgb(255, 0, 0, 0), base, penWidth};
    };

    set(FOREGROUND, COLOR_KIND_PEN_BRUSH, color("ForegroundColor", "WHITE"), width("ForegroundThickness", 1.0f));
    set(BACKGROUND, COLOR_KIND_BRUSH, color("BackgroundColor", "BLACK"), 0);
    set(QUADRANT_NORMAL, COLOR_KIND_PEN_BRUSH, color("QuadrantNormalColor", "WHITE"),
        width("QuadrantNormalThickness", 1.0f));
    set(QUADRANT_DANGER, COLOR_KIND_PEN, color("QuadrantDangerColor", "WHITE"),
        width("QuadrantDangerThickness", ColorSlot(QUADRANT_NORMAL).penWidth));
    set(QUADRANT_OFF, COLOR_KIND_PEN_BRUSH, colorOf("QuadrantOffColor", QUADRANT_NORMAL),
        width("QuadrantOffThickness", ColorSlot(QUADRANT_NORMAL).penWidth));
    set(NEEDLE_NORMAL, COLOR_KIND_PEN_BRUSH, color("NeedleNormalColor", "WHITE"), width("NeedleNormalThickness", 1.0f));
    set(NEEDLE_DANGER, COLOR_KIND_PEN, color("NeedleDangerColor", "WHITE"),
        width("NeedleDangerThickness", ColorSlot(NEEDLE_NORMAL).penWidth));
    set(TEXT_NORMAL, COLOR_KIND_BRUSH, colorOf("TextNormalColor", NEEDLE_NORMAL), 0);
    set(TEXT_DANGER, COLOR_KIND_BRUSH, colorOf("TextDangerColor", NEEDLE_DANGER), 0);
    set(NEEDLE_NORMAL_BRUSH, COLOR_KIND_BRUSH, color("NeedleNormalColor", "WHITE"), 0);
    set(NEEDLE_DANGER_BRUSH, COLOR_KIND_BRUSH, color("NeedleDangerColor", "WHITE"), 0);
    bool transparent = false;
    set(PIE_NORMAL, COLOR_KIND_BRUSH, color("PieNormalColor", "TRANSPARENT", &transparent), 0);
    // Kept apart from the colour because FillDialSector uses it to leave out the sector
    // altogether. It is copied at once, since the next read reuses the same local variable.
    pieNormalTransparent_ = transparent;
    set(PIE_DANGER, COLOR_KIND_BRUSH, color("PieDangerColor", "TRANSPARENT", &transparent), 0);
    pieDangerTransparent_ = transparent;
    set(FRAME_NORMAL, COLOR_KIND_PEN, colorOf("FrameNormalColor", QUADRANT_NORMAL),
        width("FrameNormalThickness", ColorSlot(QUADRANT_NORMAL).penWidth));
    set(FRAME_DANGER, COLOR_KIND_PEN, colorOf("FrameDangerColor", QUADRANT_DANGER),
        width("FrameDangerThickness", ColorSlot(QUADRANT_DANGER).penWidth));
    set(FRAME_OFF, COLOR_KIND_PEN, colorOf("FrameOffColor", QUADRANT_OFF),
        width("FrameNormalThickness", ColorSlot(QUADRANT_OFF).penWidth));
    set(BAR_STACK_NORMAL, COLOR_KIND_BRUSH, colorOf("BarStackNormalColor", NEEDLE_NORMAL), 0);
    set(BAR_STACK_DANGER, COLOR_KIND_BRUSH, colorOf("BarStackDangerColor", NEEDLE_DANGER), 0);
    set(LABEL, COLOR_KIND_BRUSH, color("LabelColor", "WHITE"), 0);
    set(LEGEND, COLOR_KIND_BRUSH, color("LegendColor", "WHITE"), 0);
    set(QUADRANT_BAR, COLOR_KIND_PEN, color("QuadrantBarColor", "WHITE"), width("QuadrantBarThickness", 1.0f));
    set(THROTTLE_LEVER, COLOR_KIND_PEN, color("ThrottleLeverColor", "WHITE"), width("ThrottleLeverThickness", 1.0f));
    set(THROTTLE_COMMAND, COLOR_KIND_PEN, color("ThrottleCommandColor", "WHITE"),
        width("ThrottleCommandThickness", 1.0f));
    set(FLAP_HANDLE, COLOR_KIND_PEN_BRUSH, color("FlapHandleColor", "WHITE"), width("FlapHandleThickness", 1.0f));
    set(FLAP_POSITION, COLOR_KIND_PEN_BRUSH, color("FlapPositionColor", "WHITE"),
        width("FlapPosThickness", ColorSlot(FLAP_HANDLE).penWidth));
    set(CHECKLIST, COLOR_KIND_DOTTED, color("FlapHandleColor", "WHITE"), width("CheckListThickness", 1.0f));
    set(LOW_ALERT, COLOR_KIND_BRUSH, color("LowAlertColor", "WHITE"), 0);
    set(MEDIUM_ALERT, COLOR_KIND_BRUSH, color("MediumAlertColor", "WHITE"), 0);
    set(HIGH_ALERT, COLOR_KIND_PEN_BRUSH, color("HighAlertColor", "WHITE"),
        width("HighAlertThickness", ColorSlot(QUADRANT_OFF).penWidth));
    for (int i = 0; i < kInfoFieldCount; ++i) {
        // TAT inherits the colour of SAT, and the spoiler field that of the gear field; the rest
        // take the foreground colour. The loop runs upwards, so the entry inherited from has been
        // set by the time it is read.
        const int fallback = i == INFO_TAT ? INFO_FIRST + INFO_SAT : i == INFO_SPOILER ? INFO_FIRST + INFO_GEAR : FOREGROUND;
        const std::string key = std::string("Info") + kInfoNames[i] + "Color";
        set(INFO_FIRST + i, COLOR_KIND_BRUSH, colorOf(key.c_str(), fallback), 0);
    }
    for (int i = 0; i < kUserMessageCount; ++i) {
        const std::string key = "UserMessage" + std::to_string(i + 1) + "Color";
        set(USER_MESSAGE_FIRST + i, COLOR_KIND_BRUSH, colorOf(key.c_str(), FOREGROUND), 0);
    }
}

void EicasDisplay::ReadFonts(const std::string& path) {
    const std::string& s = SectionTag();
    // Builds the keys from one stem: "DigitFont" names the face, "DigitFontSize" the size and
    // "DigitFontStyle" the style. With styled false the style key is not read and the style is 0.
    auto read = [&](int slot, const std::string& key, const std::wstring& face, int size, bool styled) {
        FontRecord& record = FontSlot(slot);
        CopyBounded(record.faceName, ReadConfigWideString(path, s, key, face));
        record.size = ReadConfigPositiveInt(path, s, key + "Size", size);
        record.style = styled ? ReadConfigKeyword(path, s, key + "Style", int(kFontStyleWords.size()),
                                                  kFontStyleWords, 0)
                              : 0;
    };
    // The position in this list is the font slot, so the order must match the font constants used
    // by the drawing calls.
    const char* names[] = {"DigitFont", "TickFont", "LabelFont", "LegendFont", "AlertFont"};
    for (int i = 0; i < 5; ++i)
        read(i, names[i], L"Courier", 75, true);
    for (int i = 0; i < kInfoFieldCount; ++i) {
        std::wstring face = L"Courier";
        int size = 75;
        // These two fields start from the face and size just read for the field before them, so
        // configuring the SAT font alone also changes the TAT font.
        if (i == INFO_TAT || i == INFO_SPOILER) {
            const FontRecord& from = FontSlot(INFO_FONT_FIRST + i - 1);
            face = from.faceName;
            size = from.size;
        }
        read(INFO_FONT_FIRST + i, std::string("Info") + kInfoNames[i] + "Font", face, size, false);
    }
    for (int i = 0; i < kUserMessageCount; ++i)
        read(USER_MESSAGE_FONT_FIRST + i, "UserMessage" + std::to_string(i + 1) + "Font", L"Courier", 75, true);
}

void EicasDisplay::ReadIndicator(const std::string& path, const char* prefix, IndicatorElement& e) {
    const std::string& s = SectionTag();
    const std::string p = prefix;
    auto key = [&](const char* name) { return p + name; };
    // The sources come from the constructor and not from the configuration, so they have to
    // survive the reset below. The reset keeps settings of an earlier load from lingering in
    // fields that the new type does not read.
    const auto sources = e.source;
    e = IndicatorElement{};
    e.source = sources;

    e.type = ReadConfigKeyword(path, s, key("DisplayType"), int(kIndicatorTypeWords.size()), kIndicatorTypeWords,
                               INDICATOR_NONE);
    e.box = ReadConfigBox(path, s, key("Box"), "0,0,0,0");
    const float min = ReadConfigFloat(path, s, key("Min"), 0.0f);
    const float max = ReadConfigFloat(path, s, key("Max"), 100.0f);
    // An empty or unreadable range would divide every scale by zero.
    if (max != min && std::isfinite(max) && std::isfinite(min)) {
        e.min = min;
        e.max = max;
    }
    // Defaults to the minimum in force, which is the element's own default when the configured
    // range was refused above.
    e.firstTick = ReadConfigFloat(path, s, key("FirstTick"), e.min);
    e.precision = ReadConfigDouble(path, s, key("Precision"), 1.0);
    e.decimals = std::clamp(ReadConfigInt(path, s, key("Decimals"), 0), 0, kMaxDecimals);
    e.dangerZone = ReadConfigBool(path, s, key("DangerZone"), 0);
    const float threshold = ReadConfigFloat(path, s, key("DangerThreshold"), kNoThreshold);
    e.frame = ReadConfigBool(path, s, key("Frame"), 0);

    const bool dial = e.type == INDICATOR_QUADRANT || e.type == INDICATOR_RING;
    if (dial) {
        e.displayZero = ReadConfigBool(path, s, key("DisplayZero"), 1);
        e.startAngle = ReadConfigFloat(path, s, key("StartAngle"), 180.0f);
        e.endAngle = ReadConfigFloat(path, s, key("EndAngle"), 180.0f);
        e.needleStartRatio = ReadConfigFloat(path, s, key("NeedleStartRadiusRatio"), 0.0f);
        e.needleEndRatio = ReadConfigFloat(path, s, key("NeedleEndRadiusRatio"), 1.0f);
        e.extremumTick = ReadConfigBool(path, s, key("ExtremumTick"), 0);
        // Degrees per unit of value: a range of 0 to 100 from angle 180 to 360 gives 1.8. With
        // both angles left at their default of 180 the scale is 0, and the ticks all fall on the
        // start angle. Bars and stacks get their scale at layout time instead, because it depends
        // on the box height.
        e.scale = (e.endAngle - e.startAngle) / (e.max - e.min);
    }
    if (e.type == INDICATOR_BAR) {
        e.barThickness = float(ReadConfigPositiveInt(path, s, key("BarThickness"), 20));
        e.barFrame = ReadConfigBool(path, s, key("BarFrame"), 1);
    }
    if (e.type == INDICATOR_STACK) {
        e.barThickness = float(ReadConfigPositiveInt(path, s, key("StackThickness"), 20));
        e.blockSize = float(ReadConfigPositiveInt(path, s, key("StackBlockSize"), 20));
        e.blockInterval = float(ReadConfigInt(path, s, key("StackBlockInterval"), 5));
        // A negative gap could cancel the block size: a block of 20 with a gap of -20 would give
        // FillStack a pitch of 0 to divide by.
        if (e.blockInterval < 0.0f)
            e.blockInterval = 5.0f;
        e.barFrame = ReadConfigBool(path, s, key("StackFrame"), 1);
    }
    // A text indicator has no dial or bar, so its value is shown whatever the configuration says.
    // For the other types the value is an option that is off by default.
    e.valueDisplayed = e.type == INDICATOR_TEXT ? 1 : ReadConfigBool(path, s, key("ValueDisplayed"), 0);
    if (e.valueDisplayed)
        e.valueOffset = ReadConfigPoint(path, s, key("ValueOffset"), "0,0");
    e.label = Cut(ReadConfigWideString(path, s, key("Label"), L""), IndicatorElement::kTextCapacity);
    e.labelOffset = ReadConfigPoint(path, s, key("LabelOffset"), "0,0");
    e.legend = Cut(ReadConfigWideString(path, s, key("Legend"), L""), IndicatorElement::kTextCapacity);
    e.legendOffset = ReadConfigPoint(path, s, key("LegendOffset"), "0,0");
    e.tickSize = ReadConfigFloat(path, s, key("TickSize"), 0.0f);
    // A step of 0 or less would never end the tick walk: such a scale has no ticks.
    e.tickInterval = std::max(ReadConfigFloat(path, s, key("TickInterval"), 0.0f), 0.0f);
    e.tickLabelInterval = std::max(ReadConfigFloat(path, s, key("TickLabelInterval"), 0.0f), 0.0f);
    e.tickLabelDecimals = std::clamp(ReadConfigInt(path, s, key("TickLabelDecimals"), 0), 0, kMaxDecimals);
    // Divides only the printed number and not the tick's position: with 1000, the tick at 5000 is
    // labelled 5. A divider of 0 is replaced by 1, as is the one for the value text below, to keep
    // the later divisions defined.
    e.tickValueDivider = ReadConfigFloat(path, s, key("TickValueDivider"), 1.0f);
    if (e.tickValueDivider == 0.0f)
        e.tickValueDivider = 1.0f;
    e.labelValueDivider = ReadConfigFloat(path, s, key("LabelValueDivider"), 1.0f);
    if (e.labelValueDivider == 0.0f)
        e.labelValueDivider = 1.0f;

    if (threshold != kNoThreshold) {
        e.dangerThreshold = threshold;
        // The danger side follows from which half of the range holds the threshold. For 0 to 100
        // the middle is 50, so a threshold of 90 means danger at or above it and one of 10 danger
        // at or below it. A threshold exactly in the middle counts as at or below.
        const float middle = (e.max - e.min) * 0.5f + e.min;
        e.dangerSide = middle < threshold ? DANGER_AT_OR_ABOVE : DANGER_AT_OR_BELOW;
    }
}

void EicasDisplay::ReadEngineIndicators(const std::string& path) {
    for (int i = 0; i < kEngineIndicatorCount; ++i)
        ReadIndicator(path, kEnginePrefixes[i], engineIndicators_[std::size_t(i)]);
}

// The order of the first steps matters: the palette and font records are filled first, and only
// then are RebuildPalette and CreateFonts called to work from them.
void EicasDisplay::LoadConfig(const std::string& path) {
    const std::string& s = SectionTag();
    LoadCommonConfig(path);
    ReadPalette(path);
    RebuildPalette();
    ReadFonts(path);
    CreateFonts();
    units_ = ReadConfigKeyword(path, s, "Units", int(kUnitsWords.size()), kUnitsWords, UNITS_US);
    engineOffManaged_ = ReadConfigBool(path, s, "EngineOffManaged", 0);
    engineOffChar_ = ReadConfigChar(path, s, "EngineOffChar", char(0xF9));
    ReadEngineIndicators(path);
    ceprN1Idle_ = ReadConfigDouble(path, s, "CEPR_N1Idle", 25.0);
    ceprN1Max_ = ReadConfigDouble(path, s, "CEPR_N1Max", 100.0);
    const double eprMin = ReadConfigDouble(path, s, "CEPR_EPRMin", 1.0);
    const double eprMax = ReadConfigDouble(path, s, "CEPR_EPRMax", 1.8);
    // The N1 ends stay in this display as members, while the EPR ends are only passed on. The
    // defaults set N1 from 25 to 100 against EPR from 1.0 to 1.8.
    SimData::SetCeprMapping(ceprN1Idle_, ceprN1Max_, eprMin, eprMax);
    for (int i = 0; i < kSingleIndicatorCount; ++i)
        ReadIndicator(path, kSinglePrefixes[i], singleIndicators_[std::size_t(i)]);
    flapBox_ = ReadConfigBox(path, s, "FlapBox", "0,0,0,0");
    alertBox_ = ReadConfigBox(path, s, "AlertBox", "0,0,0,0");
    statusBox_ = ReadConfigBox(path, s, "StatusBox", "0,0,0,0");
    for (int i = 0; i < kInfoFieldCount; ++i) {
        InfoField& f = info_[std::size_t(i)];
        const std::string name = std::string("Info") + kInfoNames[i];
        f.prefix = Cut(ReadConfigWideString(path, s, name + "Prefix", L""), InfoField::kTextCapacity);
        f.suffix = Cut(ReadConfigWideString(path, s, name + "Suffix", L""), InfoField::kTextCapacity);
        // Information fields have no switch of their own, so the default position far outside the
        // picture is what keeps an unconfigured field out of sight.
        f.position = ReadConfigPoint(path, s, name + "Position", "-1000,-1000");
        f.alignment = ReadConfigAlignment(path, s, name + "Alignment", ALIGN_TOP | ALIGN_CENTER);
    }
    for (int i = 0; i < kUserMessageCount; ++i) {
        UserMessageItem& m = userMessages_[std::size_t(i)];
        const std::string name = "UserMessage" + std::to_string(i + 1);
        m.label = Cut(ReadConfigWideString(path, s, name + "Label", L""), UserMessageItem::kTextCapacity);
        // The label alone decides whether the message exists. Without one, the position and
        // alignment are not read and keep what they held, which does no harm because
        // DrawUserMessages skips the item.
        m.enabled = m.label.empty() ? 0 : 1;
        if (m.enabled) {
            m.position = ReadConfigPoint(path, s, name + "Position", "-1000,-1000");
            m.alignment = ReadConfigAlignment(path, s, name + "Alignment", ALIGN_TOP | ALIGN_CENTER);
        }
    }
    DisplayBase::LoadConfig(path);
}

// --- frame -----------------------------------------------------------------------------------------

void EicasDisplay::Update() {
    DisplayBase::Update();
    // When a shared block exists its brightness takes precedence. This comparison is also how a
    // press of the brightness keys takes effect, since with a block they change only the shared
    // value and leave the palette to the next frame.
    if (const float* shared = SharedBrightness(); shared && *shared != GetBrightness()) {
        SetBrightness(*shared);
        ApplyBrightness();
    }
    // Comes before the drawing because the layout steps there measure text with the fonts made
    // here, and the message lists clip to the regions made here.
    if (LayoutChanged())
        ScaleToGauge();
    // Dials, labels and values rely on centred text. DrawMessageLine is the one place in the frame
    // that switches away from it, and it switches back.
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
    for (int i = 0; i < kEngineIndicatorCount; ++i)
        DrawEngineIndicator(i);
    for (int i = 0; i < kSingleIndicatorCount; ++i)
        DrawIndicator(i);
    DrawWarnings();
    DrawMemos();
    DrawUserMessages();
    DrawInfoTexts();
}

void EicasDisplay::ScaleToGauge() {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (!g)
        return;
    // Without the reset, each layout change would multiply its scale onto the last. The factors
    // let the rest of the code work in design units: a design width of 500 on a surface of 1000
    // gives 2.
    g->ResetTransform();
    g->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    SetRegion(0, std::make_unique<plat::gfx::Region>(alertBox_));
    SetRegion(1, std::make_unique<plat::gfx::Region>(statusBox_));
    CreateFonts();
}

// Returns the address and not the value, so callers can write through it as well as read. It is
// null when there is no shared block, and the display then relies on its own brightness alone.
float* EicasDisplay::SharedBrightness() const {
    SharedCockpitBlock* block = GetSharedCockpitBlock();
    return block ? &block->EwdBrightness : nullptr;
}

void EicasDisplay::ApplyBrightness() {
    // Publishes this display's value before rebuilding the palette. When Update calls this, the
    // value has just been taken from the block, so the write changes nothing there.
    if (float* shared = SharedBrightness())
        *shared = GetBrightness();
    RebuildPalette();
}

void EicasDisplay::BrightnessUp() {
    if (GetPowerState() != POWER_ON)
        return;
    // With a shared block only the block is changed; Update sees the difference on the next frame
    // and rebuilds the palette once. Without one, the change is applied here directly.
    if (float* shared = SharedBrightness()) {
        *shared += 0.05f;
        return;
    }
    SetBrightness(GetBrightness() + 0.05f);
    ApplyBrightness();
}

void EicasDisplay::BrightnessDown() {
    if (GetPowerState() != POWER_ON)
        return;
    if (float* shared = SharedBrightness()) {
        *shared = std::max(*shared - 0.05f, 0.0f);
        return;
    }
    SetBrightness(std::max(GetBrightness() - 0.05f, 0.0f));
    ApplyBrightness();
}

// Gives a count from 1 to kEngines whatever the simulator reports; 0 or a number too high becomes
// kEngines. The layout code divides by this count, and the drawing loops use it to index the
// per-engine arrays.
int EicasDisplay::EngineCount() {
    const int count = SimData::GetEngineCount();
    return count >= 1 && count <= SimData::kEngines ? count : SimData::kEngines;
}

bool EicasDisplay::IsEngineRunning(int engine) { return SimData::IsEngineVar624AboveOne(engine) != 0; }

double EicasDisplay::IndicatorValue(const IndicatorElement& element, int engine) const {
    // A source that was not found, or that has no getter, reads as 0.0, so its indicator is still
    // drawn, resting at the place for zero. The per-engine getter is preferred; the plain getter
    // ignores the engine number, which the single indicators pass as 0.
    const SimData::IndicatorBinding* binding = element.source[units_ == UNITS_METRIC ? 1 : 0];
    if (!binding)
        return 0.0;
    if (binding->engineGetter)
        return binding->engineGetter(engine);
    return binding->valueGetter ? binding->valueGetter() : 0.0;
}

// --- indicators ------------------------------------------------------------------------------------

void EicasDisplay::DrawEngineIndicator(int i) {
    IndicatorElement& e = engineIndicators_[std::size_t(i)];
    // In each case the layout call comes first, since the drawing calls read the centres it
    // stores. Text and none have no case of their own and show at most a value, a label and a
    // legend.
    switch (e.type) {
    case INDICATOR_QUADRANT:
        LayoutEngineDials(i);
        DrawEngineSectors(i);
        DrawEngineScales(i);
        DrawEngineNeedles(i);
        break;
    // A ring gets no needle, because the filled part of the ring already shows the value.
    case INDICATOR_RING:
        LayoutEngineDials(i);
        DrawEngineSectors(i);
        DrawEngineScales(i);
        break;
    case INDICATOR_BAR:
        LayoutEngineBars(i);
        DrawEngineBars(i);
        break;
    case INDICATOR_STACK:
        LayoutEngineBars(i);
        DrawEngineStacks(i);
        break;
    default: break;
    }
    if (e.valueDisplayed)
        DrawEngineValues(i);
    DrawLabel(e);
    DrawLegend(e);
}

void EicasDisplay::LayoutEngineDials(int i) {
    if (!LayoutChanged())
        return;
    IndicatorElement& e = engineIndicators_[std::size_t(i)];
    const int engines = EngineCount();
    // The box is split into one equal column per engine, with each dial in the middle of its
    // column. A box at X 0 with a width of 400 and two engines gives columns of 200 and centres at
    // 100 and 300. The radius comes from the height alone.
    const float w = e.box.Width / float(engines);
    e.radius = e.box.Height / 2.0f;
    for (int n = 0; n < engines; ++n)
        e.centres[std::size_t(n)] = PointF{e.box.X + (float(n) + 0.5f) * w, e.box.Y + e.box.Height / 2.0f};
}

void EicasDisplay::LayoutEngineBars(int i) {
    if (!LayoutChanged())
        return;
    // Run for the column centres, which the bars share with the dials; the radius it also sets is
    // not used by bars.
    LayoutEngineDials(i);
    IndicatorElement& e = engineIndicators_[std::size_t(i)];
    // Design units of height per unit of value: a box 200 high for a range of 0 to 100 gives 2.
    e.scale = e.box.Height / (e.max - e.min);
}

void EicasDisplay::DrawEngineSectors(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n)
        if (IsEngineRunning(n) || !engineOffManaged_)
            FillDialSector(IndicatorValue(e, n), e.centres[std::size_t(n)], e);
}

void EicasDisplay::DrawEngineScales(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n)
        DrawDialScale(e.centres[std::size_t(n)], e, IsEngineRunning(n));
}

void EicasDisplay::DrawEngineNeedles(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n)
        if (IsEngineRunning(n) || !engineOffManaged_)
            DrawNeedle(IndicatorValue(e, n), e.centres[std::size_t(n)], e);
}

void EicasDisplay::DrawEngineBars(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n) {
        FillBar(IndicatorValue(e, n), e.centres[std::size_t(n)].X, e);
        // Drawn after the fill so that the frame lines stay visible on top. A stopped engine
        // changes only the frame's pen here; the fill is still drawn from its value.
        DrawBarFrame(e.centres[std::size_t(n)].X, e, IsEngineRunning(n));
    }
}

void EicasDisplay::DrawEngineStacks(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n) {
        FillStack(IndicatorValue(e, n), e.centres[std::size_t(n)].X, e);
        DrawBarFrame(e.centres[std::size_t(n)].X, e, IsEngineRunning(n));
    }
}

void EicasDisplay::LayoutValue(IndicatorElement& e, bool engine) {
    // Sizes the box by the number of characters in the largest value, measured as zeros so that
    // the width does not depend on which digits occur. A maximum of 100 without decimals gets one
    // spare place and is measured as "0000"; with one decimal it is "100.0", measured as five
    // zeros.
    const std::wstring sample = FormatFixed(e.max / e.labelValueDivider, e.decimals) + (e.decimals == 0 ? L"0" : L"");
    const RectF box = MeasureText(std::wstring(sample.size(), L'0'), DIGIT_FONT);
    e.valueBoxWidth = (engine ? 0.8f : 0.7f) * box.Width;
    e.valueBoxHeight = box.Height;
    const int engines = engine ? EngineCount() : 1;
    for (int n = 0; n < engines; ++n) {
        PointF& p = e.valuePositions[std::size_t(n)];
        if (e.type == INDICATOR_TEXT || e.type == INDICATOR_NONE) {
            // Spreads the values so that the outer ones touch the box edges. With a box width of
            // 400, a value width of 80 and two engines the spacing is 320, and the middles lie 40
            // and 360 from the left. A single value gets a spacing of 0, which avoids a division
            // by zero and puts it at the left edge.
            const float spacing = engines > 1 ? (e.box.Width - e.valueBoxWidth) / float(engines - 1) : 0.0f;
            p = PointF{e.box.X + e.valueBoxWidth / 2.0f + float(n) * spacing, e.box.Y + e.box.Height / 2.0f};
        } else {
            // Uses the centres of the dial or bar, which is why the value is drawn after the
            // type's own layout has run in the same frame.
            const PointF c = e.centres[std::size_t(n)];
            p = PointF{c.X + e.valueOffset.X, c.Y + e.valueOffset.Y};
        }
    }
}

void EicasDisplay::DrawValues(IndicatorElement& e, int engines, bool engine) {
    if (LayoutChanged())
        LayoutValue(e, engine);
    for (int n = 0; n < engines; ++n) {
        double value = IndicatorValue(e, n);
        if (e.precision > 1.0)
            value -= std::fmod(value, e.precision);
        DrawValueText(value, e.valuePositions[std::size_t(n)], e, engine ? IsEngineRunning(n) : true);
    }
}

void EicasDisplay::DrawEngineValues(int i) { DrawValues(engineIndicators_[std::size_t(i)], EngineCount(), true); }

void EicasDisplay::DrawIndicator(int i) {
    IndicatorElement& e = singleIndicators_[std::size_t(i)];
    const double value = IndicatorValue(e, 0);
    switch (e.type) {
    case INDICATOR_QUADRANT:
        LayoutIndicatorDial(i);
        FillDialSector(value, e.centres[0], e);
        DrawDialScale(e.centres[0], e, true);
        DrawNeedle(value, e.centres[0], e);
        break;
    case INDICATOR_RING:
        LayoutIndicatorDial(i);
        FillDialSector(value, e.centres[0], e);
        DrawDialScale(e.centres[0], e, true);
        break;
    case INDICATOR_BAR:
        LayoutIndicatorBar(i);
        // Here the frame comes before the fill, the reverse of the engine bars, so the fill covers
        // the frame lines where they meet.
        DrawBarFrame(e.centres[0].X, e, true);
        FillBar(value, e.centres[0].X, e);
        break;
    case INDICATOR_STACK:
        LayoutIndicatorBar(i);
        DrawBarFrame(e.centres[0].X, e, true);
        FillStack(value, e.centres[0].X, e);
        break;
    default: break;
    }
    if (e.valueDisplayed)
        DrawIndicatorValue(i);
    DrawLabel(e);
    DrawLegend(e);
}

void EicasDisplay::LayoutIndicatorDial(int i) {
    if (!LayoutChanged())
        return;
    IndicatorElement& e = singleIndicators_[std::size_t(i)];
    // The smaller side sets the radius, so a single dial fits its box both ways.
    e.radius = std::min(e.box.Width, e.box.Height) / 2.0f;
    e.centres[0] = PointF{e.box.X + e.box.Width / 2.0f, e.box.Y + e.box.Height / 2.0f};
}

void EicasDisplay::LayoutIndicatorBar(int i) {
    if (!LayoutChanged())
        return;
    IndicatorElement& e = singleIndicators_[std::size_t(i)];
    e.centres[0] = PointF{e.box.X + e.box.Width / 2.0f, e.box.Y + e.box.Height / 2.0f};
    e.scale = e.box.Height / (e.max - e.min);
}

void EicasDisplay::DrawIndicatorValue(int i) { DrawValues(singleIndicators_[std::size_t(i)], 1, false); }

void EicasDisplay::FillDialSector(double value, PointF centre, const IndicatorElement& e) {
    plat::gfx::Graphics* g = CurrentGraphics();
    const bool danger = e.IsInDanger(value);
    float r = e.radius;
    int brush = 0;
    if (e.type == INDICATOR_QUADRANT) {
        // A transparent pie has nothing to fill, and with no ring to cut out either the whole step
        // can end here.
        if (danger ? pieDangerTransparent_ : pieNormalTransparent_)
            return;
        brush = danger ? PIE_DANGER : PIE_NORMAL;
    } else if (e.type == INDICATOR_RING) {
        brush = danger ? NEEDLE_DANGER_BRUSH : NEEDLE_NORMAL_BRUSH;
        r = e.radius * e.needleEndRatio;
    } else {
        return;
    }
    // For a dial, Position gives the angle from the start of the scale. It is added to startAngle
    // below to find where the arc ends, so that the line back to the centre closes the sector.
    const float sweep = float(e.Position(value));
    if (sweep != 0.0f && r > 0.0f) {
        plat::gfx::GraphicsPath pie;
        pie.AddArc(RectF{centre.X - r, centre.Y - r, 2 * r, 2 * r}, e.startAngle, sweep);
        const PointF end = PointOnRadius(centre, r, e.startAngle + sweep);
        pie.AddLine(end.X, end.Y, centre.X, centre.Y);
        pie.CloseFigure();
        g->FillPath(GetBrush(brush), &pie);
    }
    // The sector is filled right to the centre, and a disc in the background colour then turns it
    // into a ring. The disc hides whatever was drawn there before, so the ticks and labels have to
    // come after this call.
    if (e.type == INDICATOR_RING && e.needleStartRatio > 0.0f) {
        const float inner = e.radius * e.needleStartRatio;
        g->FillEllipse(GetBrush(BACKGROUND), RectF{centre.X - inner, centre.Y - inner, 2 * inner, 2 * inner});
    }
}

void EicasDisplay::DrawDialScale(PointF centre, const IndicatorElement& e, bool running) {
    const RectF rect{centre.X - e.radius, centre.Y - e.radius, 2 * e.radius, 2 * e.radius};
    if (e.type == INDICATOR_QUADRANT) {
        // Without a danger zone the normal arc covers the whole span. Otherwise it stops at the
        // threshold and the danger arc takes the rest. A ring has no arcs, only ticks.
        DrawNormalArc(rect, e, !e.dangerZone, running);
        DrawDangerArc(rect, e, running);
    }
    // The dial of a stopped engine keeps its arcs, in the off pen, but loses its ticks and numbers
    // when engineOffManaged_ is set.
    if ((!running && engineOffManaged_) || e.tickInterval <= 0.0f || e.tickSize <= 0.0f)
        return;
    const bool thinDanger = ColorSlot(QUADRANT_DANGER).penWidth <= ColorSlot(QUADRANT_NORMAL).penWidth;
    const plat::gfx::Pen* lastPen = GetPen(QUADRANT_NORMAL);
    // Counted rather than accumulated, so a long scale does not drift off its ticks.
    for (int k = 0; k < kMaxTicks; ++k) {
        const float t = e.firstTick + float(k) * e.tickInterval;
        if (t > e.max)
            break;
        // For a minimum of 0, a scale of 1.8 and a start angle of 180, the tick at 30 lies at 234
        // degrees.
        const float angle = (t - e.min) * e.scale + e.startAngle;
        // The comparison is strict, so a tick exactly on the threshold keeps the normal pen.
        const bool beyond = (e.dangerSide == DANGER_AT_OR_ABOVE && t > e.dangerThreshold) ||
                            (e.dangerSide == DANGER_AT_OR_BELOW && t < e.dangerThreshold);
        // Ticks in the danger range take the danger pen only if it is no thicker than the normal
        // one; a thicker pen is kept for the arc.
        const plat::gfx::Pen* pen = e.dangerZone && beyond && thinDanger ? GetPen(QUADRANT_DANGER) : GetPen(QUADRANT_NORMAL);
        lastPen = pen;
        // Leaves out the tick at the very start of the scale when the danger range lies there,
        // unless extremumTick asks for it.
        if (!(t <= e.min && !e.extremumTick && e.dangerSide == DANGER_AT_OR_BELOW))
            DrawTick(pen, centre, e, angle);
        if (e.tickLabelInterval > 0.0f) {
            const float steps = (t - e.firstTick) / e.tickLabelInterval;
            // A tick is numbered when it falls on a whole multiple of the label interval, with a
            // small tolerance for rounding. Ticks 10 apart with labels 20 apart give steps of 0,
            // 0.5 and 1, so every second tick has a number. displayZero in fact governs the label
            // at the minimum, whatever its value.
            if (std::fabs(steps - std::round(steps)) <= 0.001f && (e.displayZero || t > e.min))
                DrawText(FormatFixed(t / e.tickValueDivider, e.tickLabelDecimals), TICK_FONT, QUADRANT_NORMAL,
                         PointOnRadius(centre, 0.6f * e.radius, angle));
        }
    }
    // The tick walk need not land on the maximum: from 0 in steps of 10 with a maximum of 95 it
    // ends at 90. This adds the closing tick, in the pen of the last one.
    if (e.dangerSide == DANGER_AT_OR_ABOVE && e.extremumTick)
        DrawTick(lastPen, centre, e, e.startAngle + (e.max - e.min) * e.scale);
}

void EicasDisplay::DrawNormalArc(const RectF& rect, const IndicatorElement& e, bool full, bool running) {
    const plat::gfx::Pen* pen = !running && engineOffManaged_ ? GetPen(QUADRANT_OFF) : GetPen(QUADRANT_NORMAL);
    const float span = e.endAngle - e.startAngle;
    // The offset of the threshold from the start angle. With a start of 180, a span of 180 and an
    // offset of 162, danger above leaves the normal arc from 180 to 342 and the danger arc from
    // 342 to 360. With danger below and an offset of 18, the normal arc runs from 198 to 360.
    const float t = e.ThresholdPosition();
    if (full)
        CurrentGraphics()->DrawArc(pen, rect, e.startAngle, span);
    else if (e.dangerSide == DANGER_AT_OR_ABOVE)
        CurrentGraphics()->DrawArc(pen, rect, e.startAngle, t);
    else
        CurrentGraphics()->DrawArc(pen, rect, e.startAngle + t, span - t);
}

void EicasDisplay::DrawDangerArc(const RectF& rect, const IndicatorElement& e, bool running) {
    if (!e.dangerZone)
        return;
    const plat::gfx::Pen* pen = !running && engineOffManaged_ ? GetPen(QUADRANT_OFF) : GetPen(QUADRANT_DANGER);
    // Uses the same split as DrawNormalArc with the sides exchanged, so the two arcs meet at the
    // threshold without overlapping. Change both together.
    const float span = e.endAngle - e.startAngle;
    const float t = e.ThresholdPosition();
    if (e.dangerSide == DANGER_AT_OR_ABOVE)
        CurrentGraphics()->DrawArc(pen, rect, e.startAngle + t, span - t);
    else if (e.dangerSide == DANGER_AT_OR_BELOW)
        CurrentGraphics()->DrawArc(pen, rect, e.startAngle, t);
}

PointF EicasDisplay::PointOnRadius(PointF centre, float radius, float angle) {
    return OnRadius(centre, radius, angle);
}

void EicasDisplay::DrawRadial(const plat::gfx::Pen* pen, PointF centre, float r1, float r2, float angle) {
    CurrentGraphics()->DrawLine(pen, PointOnRadius(centre, r1, angle), PointOnRadius(centre, r2, angle));
}

void EicasDisplay::DrawTick(const plat::gfx::Pen* pen, PointF centre, const IndicatorElement& e, float angle) {
    // Ticks point inwards from the rim: with a radius of 50 and a tick size of 5 the line runs
    // from 50 to 45.
    DrawRadial(pen, centre, e.radius, e.radius - e.tickSize, angle);
}

void EicasDisplay::DrawNeedle(double value, PointF centre, const IndicatorElement& e) {
    const plat::gfx::Pen* pen = e.IsInDanger(value) ? GetPen(NEEDLE_DANGER) : GetPen(NEEDLE_NORMAL);
    // Both ends are fractions of the radius. The defaults of 0 and 1 draw the needle from the
    // centre to the rim, and a larger start ratio leaves the middle of the dial free.
    DrawRadial(pen, centre, e.radius * e.needleStartRatio, e.radius * e.needleEndRatio,
               e.startAngle + float(e.Position(value)));
}

void EicasDisplay::DrawBarFrame(float x, const IndicatorElement& e, bool running) {
    if (!e.barFrame)
        return;
    const plat::gfx::Pen* pen = !running && engineOffManaged_ ? GetPen(FRAME_OFF) : GetPen(FRAME_NORMAL);
    CurrentGraphics()->DrawRectangle(pen, RectF{x - e.barThickness / 2.0f, e.box.Y, e.barThickness, e.box.Height});
}

void EicasDisplay::FillBar(double value, float x, const IndicatorElement& e) {
    const int brush = e.IsInDanger(value) ? BAR_STACK_DANGER : BAR_STACK_NORMAL;
    const float length = float(e.Position(value));
    // The bar grows upwards from the bottom edge. In a box from Y 10 to 210, a length of 50 fills
    // from 160 to 210.
    CurrentGraphics()->FillRectangle(
        GetBrush(brush), RectF{x - e.barThickness / 2.0f, e.box.Y + e.box.Height - length, e.barThickness, length});
}

void EicasDisplay::FillStack(double value, float x, const IndicatorElement& e) {
    const int brush = e.IsInDanger(value) ? BAR_STACK_DANGER : BAR_STACK_NORMAL;
    const float pitch = e.blockSize + e.blockInterval;
    // Truncation means that only completed blocks are drawn, each counted with its gap. With
    // blocks of 20 and gaps of 5, a length of 70 gives 2.8 and so 2 blocks; with the bottom at 210
    // their tops are at 190 and 165. A negative position gives no blocks.
    const int blocks = int(e.Position(value) / pitch);
    const float bottom = e.box.Y + e.box.Height;
    for (int k = 0; k < blocks; ++k)
        CurrentGraphics()->FillRectangle(GetBrush(brush), RectF{x - e.barThickness / 2.0f,
                                                                bottom - e.blockSize - float(k) * pitch,
                                                                e.barThickness, e.blockSize});
}

void EicasDisplay::DrawLabel(const IndicatorElement& e) {
    // The offset counts from the top left corner of the box, and the text is centred on the
    // resulting point because of the alignment Update sets. The legend is placed the same way.
    if (!e.label.empty())
        DrawText(e.label, LABEL_FONT, LABEL, PointF{e.box.X + e.labelOffset.X, e.box.Y + e.labelOffset.Y});
}

void EicasDisplay::DrawLegend(const IndicatorElement& e) {
    if (!e.legend.empty())
        DrawText(e.legend, LEGEND_FONT, LEGEND, PointF{e.box.X + e.legendOffset.X, e.box.Y + e.legendOffset.Y});
}

// --- lists -----------------------------------------------------------------------------------------

void EicasDisplay::DrawWarnings() {
    if (LayoutChanged())
        alertLineHeight_ = MeasureText(L"A", ALERT_FONT).Height;
    plat::gfx::Graphics* g = CurrentGraphics();
    if (const plat::gfx::Region* region = GetRegion(0))
        g->SetClip(*region);
    PointF at{alertBox_.X, alertBox_.Y};
    for (int i = 0; i < EcamMessageList::kCapacity && warnings_.At(i); ++i) {
        DrawMessageLine(warnings_.At(i)->GetText(), warnings_.At(i)->GetLevel(), at, -1);
        at.Y += alertLineHeight_;
        // Stops unless the next line would end before the bottom of the box. A box from 0 to 100
        // with lines of 20 shows four: after the one at 60 the next would start at 80, which is
        // not below 80. The first message is drawn before any test, and the clip region cuts it if
        // the box is too small.
        if (!(at.Y < alertBox_.Bottom() - alertLineHeight_))
            break;
    }
    g->ResetClip();
}

void EicasDisplay::DrawMemos() {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (const plat::gfx::Region* region = GetRegion(1))
        g->SetClip(*region);
    PointF at{statusBox_.X, statusBox_.Y};
    for (int i = 0; i < EcamMessageList::kCapacity && memos_.At(i); ++i) {
        DrawMessageLine(memos_.At(i)->GetText(), memos_.At(i)->GetLevel(), at, -1);
        at.Y += alertLineHeight_;
        if (!(at.Y < statusBox_.Bottom() - alertLineHeight_))
            break;
    }
    // The clip must be lifted here, or the user messages and information fields drawn next would
    // be cut to the memo box.
    g->ResetClip();
}

void EicasDisplay::DrawMessageLine(const std::wstring& text, int level, PointF position, int colorEntry) {
    int brush = colorEntry;
    // A negative entry asks for the colour to follow the level; an entry of 0 or more is used as
    // it is.
    if (brush < 0)
        // The inhibition memos and any other level share the memo colour.
        brush = level == 1 ? HIGH_ALERT : level == 2 ? MEDIUM_ALERT : LOW_ALERT;
    // Makes the position the top left corner of the line, so that list lines start at the same
    // left edge. Centring is restored afterwards for the other users of format_.
    SetAlignment(StringAlignment::Near, StringAlignment::Near);
    DrawText(text, ALERT_FONT, brush, position);
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
}

// --- information fields and user messages ----------------------------------------------------------

void EicasDisplay::UpdateInfoTexts() {
    const double fuel = units_ == UNITS_METRIC ? SimData::GetTotalFuelKg() : SimData::GetTotalFuel();
    // Shows fuel in whole tens, cut and not rounded: 12347 becomes 1234 and then 12340. The
    // widening to long long comes before the multiplication so that the product cannot overflow 32
    // bits.
    info_[INFO_TOTAL_FUEL].value = std::to_wstring(static_cast<long long>(TruncToInt32(fuel / 10.0)) * 10);
    info_[INFO_SAT].value = std::to_wstring(SimData::GetTokenVar800Rounded());
    info_[INFO_TAT].value = std::to_wstring(SimData::GetTokenVar350Scaled());
    // UP and DOWN need all the gear states to agree; a mixture or a state in between shows dashes.
    info_[INFO_GEAR].value = SimData::AreAllGearStatesZero() ? L"UP"
                             : SimData::AreAllGearStatesTwo() ? L"DOWN"
                                                              : L"---";
    // Armed is tested first, so it is shown even when the second value is above 0.
    info_[INFO_SPOILER].value = SimData::IsSpoilersArmed()        ? L"ARMED"
                                : SimData::GetTokenVar326() > 0.0 ? L"EXT"
                                                                  : L"RETR";
}

void EicasDisplay::DrawInfoTexts() {
    // The values are refreshed right before use, so they belong to the frame being drawn. Prefix
    // and suffix are fixed by the configuration, and only the middle part changes.
    UpdateInfoTexts();
    for (int i = 0; i < kInfoFieldCount; ++i) {
        const InfoField& f = info_[std::size_t(i)];
        DrawAlignedCode(f.prefix + f.value + f.suffix, INFO_FONT_FIRST + i, INFO_FIRST + i, f.position, f.alignment);
    }
}

void EicasDisplay::DrawUserMessages() {
    for (int i = 0; i < kUserMessageCount; ++i) {
        const UserMessageItem& m = userMessages_[std::size_t(i)];
        if (m.enabled)
            DrawAlignedCode(m.label, USER_MESSAGE_FONT_FIRST + i, USER_MESSAGE_FIRST + i, m.position, m.alignment);
    }
}

// --- text ------------------------------------------------------------------------------------------

void EicasDisplay::SetAlignment(StringAlignment horizontal, StringAlignment vertical) {
    format_.SetAlignment(horizontal);
    format_.SetLineAlignment(vertical);
}

void EicasDisplay::DrawText(std::wstring_view text, int font, int brush, PointF at) {
    CurrentGraphics()->DrawString(text, GetFont(font), at, &format_, GetBrush(brush));
}

RectF EicasDisplay::MeasureText(std::wstring_view text, int font) {
    RectF box{};
    // Without a drawing surface the result is an empty box, so callers get sizes of 0.
    if (CurrentGraphics())
        CurrentGraphics()->MeasureString(text, GetFont(font), RectF{}, nullptr, &box);
    return box;
}

void EicasDisplay::DrawAlignedCode(std::wstring_view text, int font, int brush, PointF at, int alignment) {
    // A local format, so that a field's own alignment does not disturb the shared one.
    plat::gfx::StringFormat format;
    format.SetAlignment(HorizontalOf(alignment));
    // Baseline placement takes precedence over the vertical bits: DrawAlignedText sets the height,
    // and only the horizontal alignment goes into the format.
    if (alignment & ALIGN_BASELINE) {
        DrawAlignedText(*CurrentGraphics(), text, -1, GetFont(font), at, &format, GetBrush(brush));
        return;
    }
    format.SetLineAlignment(VerticalOf(alignment));
    CurrentGraphics()->DrawString(text, GetFont(font), at, &format, GetBrush(brush));
}

RectF EicasDisplay::MeasureAlignedCode(std::wstring_view text, int font, PointF at, int alignment) {
    RectF box{};
    if (!CurrentGraphics())
        return box;
    // Builds the format the same way as the plain branch of DrawAlignedCode, so for a code without
    // the baseline bit the box is measured with the alignment used for drawing at that point.
    plat::gfx::StringFormat format;
    format.SetAlignment(HorizontalOf(alignment));
    format.SetLineAlignment(VerticalOf(alignment));
    CurrentGraphics()->MeasureString(text, GetFont(font), RectF{at.X, at.Y, 0, 0}, &format, &box);
    return box;
}
