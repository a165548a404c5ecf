// The configurable indicator display from which both ECAM screens are built: 14 engine indicators
// drawn once per engine, 9 single indicators, the warning and memo lists, five information fields,
// ten user messages and the boxes of the alert and status areas, all from one configuration section.
// The derived display supplies the value text (DrawValueText).
#pragma once

#include "display/DisplayBase.h"
#include "ecam/EcamMessageList.h"
#include "ecam/IndicatorElement.h"
#include "platform/gfx/StringFormat.h"
#include "systems/EcamMessageSink.h"

#include <array>
#include <string>

class EicasDisplay : public DisplayBase, public EcamMessageSink {
public:
    static constexpr int kColorCount = 45;
    static constexpr int kFontCount = 20;
    static constexpr int kEngineIndicatorCount = 14;
    static constexpr int kSingleIndicatorCount = 9;
    static constexpr int kInfoFieldCount = 5;
    static constexpr int kUserMessageCount = 10;

    // Palette entries, by their configuration keys.
    enum Color : int {
        FOREGROUND = 0,
        BACKGROUND = 1,
        QUADRANT_NORMAL = 2,
        QUADRANT_DANGER = 3,
        QUADRANT_OFF = 4,
        NEEDLE_NORMAL = 5,
        NEEDLE_DANGER = 6,
        TEXT_NORMAL = 7,
        TEXT_DANGER = 8,
        NEEDLE_NORMAL_BRUSH = 9,
        NEEDLE_DANGER_BRUSH = 10,
        PIE_NORMAL = 11,
        PIE_DANGER = 12,
        FRAME_NORMAL = 13,
        FRAME_DANGER = 14,
        FRAME_OFF = 15,
        BAR_STACK_NORMAL = 16,
        BAR_STACK_DANGER = 17,
        LABEL = 18,
        LEGEND = 19,
        QUADRANT_BAR = 20,
        THROTTLE_LEVER = 21,
        THROTTLE_COMMAND = 22,
        INHIBIT = 23, // set by the engine/warning display
        FLAP_HANDLE = 24,
        FLAP_POSITION = 25,
        CHECKLIST = 26,
        LOW_ALERT = 27,
        MEDIUM_ALERT = 28,
        HIGH_ALERT = 29,
        INFO_FIRST = 30,
        USER_MESSAGE_FIRST = 35,
    };
    enum Font : int {
        DIGIT_FONT = 0,
        TICK_FONT = 1,
        LABEL_FONT = 2,
        LEGEND_FONT = 3,
        ALERT_FONT = 4,
        INFO_FONT_FIRST = 5,
        USER_MESSAGE_FONT_FIRST = 10,
    };
    enum EngineIndicator : int {
        N1 = 0, N2, EPR, CEPR, TORQUE, EGT, ITT, FF, OIL_QTY, OIL_PRESS, OIL_TEMP, VIB, HYD_PRESS, HYD_QTY,
    };
    enum InfoFieldIndex : int { INFO_TOTAL_FUEL = 0, INFO_SAT, INFO_TAT, INFO_GEAR, INFO_SPOILER };
    enum Units : int32_t { UNITS_US = 0, UNITS_METRIC = 1 };

    struct InfoField {
        static constexpr int kTextCapacity = 19;
        std::wstring prefix, suffix, value;
        plat::gfx::PointF position{-1000.0f, -1000.0f};
        int alignment = ALIGN_TOP | ALIGN_CENTER;
    };
    struct UserMessageItem {
        static constexpr int kTextCapacity = 49;
        std::wstring label;
        plat::gfx::PointF position{-1000.0f, -1000.0f};
        int alignment = ALIGN_TOP | ALIGN_CENTER;
        int32_t enabled = 0;
    };

    explicit EicasDisplay(const std::string& sectionTag = "EICAS");

    // DisplayBase
    void Update() override;
    void LoadConfig(const std::string& path) override;
    void ScaleToGauge() override;
    void ApplyBrightness() override;

    // Indicators
    virtual void DrawEngineIndicator(int i);
    virtual void DrawIndicator(int i);
    virtual void LayoutEngineDials(int i);
    virtual void LayoutEngineBars(int i);
    virtual void DrawEngineSectors(int i);
    virtual void DrawEngineScales(int i);
    virtual void DrawEngineNeedles(int i);
    virtual void DrawEngineBars(int i);
    virtual void DrawEngineStacks(int i);
    virtual void DrawEngineValues(int i);
    virtual void LayoutIndicatorDial(int i);
    virtual void LayoutIndicatorBar(int i);
    virtual void DrawIndicatorValue(int i);
    virtual void FillDialSector(double value, plat::gfx::PointF centre, const IndicatorElement& element);
    virtual void DrawBarFrame(float x, const IndicatorElement& element, bool running);
    virtual void FillBar(double value, float x, const IndicatorElement& element);
    virtual void FillStack(double value, float x, const IndicatorElement& element);
    virtual void DrawValueText(double value, plat::gfx::PointF position, const IndicatorElement& element,
                               bool running) = 0;
    virtual void DrawDialScale(plat::gfx::PointF centre, const IndicatorElement& element, bool running);
    virtual void DrawDangerArc(const plat::gfx::RectF& rect, const IndicatorElement& element, bool running);
    virtual void DrawNormalArc(const plat::gfx::RectF& rect, const IndicatorElement& element, bool full,
                               bool running);
    virtual void DrawTick(const plat::gfx::Pen* pen, plat::gfx::PointF centre, const IndicatorElement& element,
                          float angle);
    virtual void DrawNeedle(double value, plat::gfx::PointF centre, const IndicatorElement& element);
    virtual void DrawLabel(const IndicatorElement& element);
    virtual void DrawLegend(const IndicatorElement& element);

    // Lists
    void AddWarning(EcamMessage* message) override { warnings_.Add(message); }
    void AddMemo(EcamMessage* message) override { memos_.Add(message); }
    void RemoveWarning(EcamMessage* message) override { warnings_.Remove(message); }
    void RemoveMemo(EcamMessage* message) override { memos_.Remove(message); }
    const EcamMessageList& Warnings() const { return warnings_; }
    const EcamMessageList& Memos() const { return memos_; }
    virtual void DrawWarnings();
    virtual void DrawMemos();
    // Colour entry -1: by level.
    virtual void DrawMessageLine(const std::wstring& text, int level, plat::gfx::PointF position, int colorEntry);

    virtual void DrawUserMessages();
    virtual void UpdateInfoTexts();
    virtual void DrawInfoTexts();

    // One step of the display's brightness, through the shared cockpit block when it exists.
    void BrightnessUp();
    void BrightnessDown();

    // The value the indicator shows for an engine (single indicators: engine 0).
    double IndicatorValue(const IndicatorElement& element, int engine) const;
    // The engines drawn: SimData's count, or 4 when the host gives a count outside 1..4.
    static int EngineCount();
    static bool IsEngineRunning(int engine);

    const IndicatorElement& EngineIndicator(int i) const { return engineIndicators_[std::size_t(i)]; }
    const IndicatorElement& SingleIndicator(int i) const { return singleIndicators_[std::size_t(i)]; }
    const InfoField& Info(int i) const { return info_[std::size_t(i)]; }
    const UserMessageItem& UserMessage(int i) const { return userMessages_[std::size_t(i)]; }
    int32_t GetUnits() const { return units_; }
    const plat::gfx::RectF& AlertBox() const { return alertBox_; }
    const plat::gfx::RectF& StatusBox() const { return statusBox_; }
    float AlertLineHeight() const { return alertLineHeight_; }

protected:
    // The brightness word of this display in the shared cockpit block; null while there is none.
    virtual float* SharedBrightness() const;

    // Text in a font and brush with the display's shared string format (and its current alignment).
    void DrawText(std::wstring_view text, int font, int brush, plat::gfx::PointF at);
    plat::gfx::RectF MeasureText(std::wstring_view text, int font);
    // A text by an alignment code: baseline codes through DrawAlignedText, the others by format.
    void DrawAlignedCode(std::wstring_view text, int font, int brush, plat::gfx::PointF at, int alignment);
    // The box such a text covers (baseline codes measured as top).
    plat::gfx::RectF MeasureAlignedCode(std::wstring_view text, int font, plat::gfx::PointF at, int alignment);
    static plat::gfx::PointF PointOnRadius(plat::gfx::PointF centre, float radius, float angle);
    // The needle-style segment from radius r1 to r2 at the angle about the centre.
    void DrawRadial(const plat::gfx::Pen* pen, plat::gfx::PointF centre, float r1, float r2, float angle);
    void SetAlignment(plat::gfx::StringAlignment horizontal, plat::gfx::StringAlignment vertical);
    bool LayoutChanged() const { return IsResizePending(); }
    // The 14 engine indicators from the display's section.
    void ReadEngineIndicators(const std::string& path);

    std::array<IndicatorElement, kEngineIndicatorCount> engineIndicators_{};
    std::array<IndicatorElement, kSingleIndicatorCount> singleIndicators_{};
    std::array<InfoField, kInfoFieldCount> info_{};
    std::array<UserMessageItem, kUserMessageCount> userMessages_{};
    int32_t units_ = UNITS_US;
    int32_t pieNormalTransparent_ = 0, pieDangerTransparent_ = 0;
    int32_t engineOffManaged_ = 0;
    char engineOffChar_ = char(0xF9);
    double ceprN1Idle_ = 25.0, ceprN1Max_ = 100.0;
    plat::gfx::RectF flapBox_{}, alertBox_{}, statusBox_{};
    float alertLineHeight_ = 0.0f;
    EcamMessageList warnings_, memos_;
    plat::gfx::StringFormat format_;

private:
    void ReadPalette(const std::string& path);
    void ReadFonts(const std::string& path);
    void ReadIndicator(const std::string& path, const char* prefix, IndicatorElement& element);
    void LayoutValue(IndicatorElement& element, bool engine);
    void DrawValues(IndicatorElement& element, int engines, bool engine);
};
