// The engine/warning display: the upper ECAM screen. Over the configurable indicators of EicasDisplay
// it draws the engine start symbol, "AVAIL" and "REV", "XX" for an engine that is not running, the
// N1 (or computed EPR) needles and values held at the take-off limit, the thrust lever, limit,
// autothrust command and maximum marks of the primary thrust dial, the EGT limit and maximum marks
// and the frame lines; it keeps the flap and slat angle tables of its configuration and the engine
// start state.
#pragma once

#include "ecam/EicasDisplay.h"
#include "ecam/EngineWarningDisplayInputs.h"
#include "ecam/ThrustIndications.h"
#include "platform/gfx/GraphicsPath.h"

#include <array>
#include <memory>

class EngineWarningDisplay : public EicasDisplay {
public:
    static constexpr int kPositionCount = 10;
    enum EngineType : int32_t { N1_DRIVEN = 0, EPR_DRIVEN = 1 };

    explicit EngineWarningDisplay(GaugeHeader* gauge = nullptr);

    // DisplayBase
    void Update() override;
    void ResetBrightness() override;
    void LoadConfig(const std::string& path) override;
    bool IsPowered() override;

    // EicasDisplay
    void DrawEngineIndicator(int i) override;
    void DrawEngineNeedles(int i) override;
    void DrawValueText(double value, plat::gfx::PointF position, const IndicatorElement& element,
                       bool running) override;
    void DrawMessageLine(const std::wstring& text, int level, plat::gfx::PointF position, int colorEntry) override;
    // The alert area: autothrust messages, else the landing memo, else the take-off memo, else the
    // warning list.
    void DrawWarnings() override;
    // The thrust-limit texts, the alpha floor and limit messages and the unfed-tank frame.
    void DrawUserMessages() override;

    void PrepareAlertArea();
    // 1 when it drew a message.
    int DrawAutothrustMessages();
    void DrawTakeoffMemo();
    void DrawLandingMemo();
    void DrawChecklistLine(const std::wstring& doneText, const std::wstring& item, const std::wstring& action,
                           bool done, float y, bool indented);

    void DrawEngineStartSymbol(int engine);
    void DrawFrameLines();
    void DrawThrustMarks();
    void DrawEgtMarks();

    // Entry i of the memo list; null past the last entry and outside the list.
    EcamMessage* GetMemo(int i) const { return Memos().At(i); }
    // Kept for the process, so that the start sequencing works while no display exists.
    static void SetEngineStartState(int engine, int state);
    static int GetEngineStartState(int engine);
    void SyncWeightUnit();
    double GetFlapPosition(int i) const { return i >= 0 && i < kPositionCount ? flapPositions_[std::size_t(i)] : 0.0; }
    double GetSlatPosition(int i) const { return i >= 0 && i < kPositionCount ? slatPositions_[std::size_t(i)] : 0.0; }
    int GetFlapPositionCount() const { return flapCount_; }
    int GetSlatPositionCount() const { return slatCount_; }
    // The flap and slat angle tables go to the high-lift system when the configuration is read, and
    // again when the module creates the system objects after that.
    void HandPositionsToHighLift() const;
    int32_t GetEngineType() const { return engineType_; }
    float GetN1Maximum(int engine) const { return n1Maximum_[std::size_t(engine)]; }
    float GetEgtMaximum(int engine) const { return egtMaximum_[std::size_t(engine)]; }

    // Where the thrust lever, autothrust and limit values come from (tests give their own).
    static void SetThrustSource(ThrustIndicationsSource source) { thrustSource_ = source; }
    static void SetInputsSource(EngineWarningDisplayInputsSource source) { inputsSource_ = source; }

private:
    // The N1 value of an engine in the primary dial's terms (EPR in EPR_DRIVEN mode).
    double PrimaryValue(double n1) const;
    void DrawBoxedText(const std::wstring& text, float width, plat::gfx::PointF value, float h, int brush);
    void DrawEngineOverlays(int i);
    void EnsureUnderlinedAlertFont();
    // A text in the alert font at the position.
    void DrawAlertText(const std::wstring& text, int brush, plat::gfx::PointF at);
    void PlayCautionChime() const;
    void UpdateThrustLimitTexts();
    // The value text of an N1 limit in the engine type's terms; empty for a limit not computed.
    std::wstring ThrustLimitText(double limitN1) const;
    void SetBaseColor(int entry, ConfigColor base);
    // The engine whose value in indicator i stands at the position; 0 when none does.
    int EngineAt(const IndicatorElement& element, plat::gfx::PointF position) const;

    int reverserDeployedColor_ = NEEDLE_NORMAL;
    int reverserMovingColor_ = QUADRANT_OFF;
    int limitMarkColor_ = QUADRANT_BAR;
    int maximumMarkColor_ = HIGH_ALERT;
    std::unique_ptr<plat::gfx::Font> underlinedAlertFont_;
    std::array<double, kPositionCount> flapPositions_{};
    std::array<double, kPositionCount> slatPositions_{};
    int flapCount_ = 0, slatCount_ = 0;
    int32_t efisStyle_ = 0;
    int32_t engineType_ = N1_DRIVEN;
    float throttleCircleSize_ = 0.0f;
    int32_t engineStartDisplay_ = 0;
    float startSymbolWidth_ = 0, startSymbolHeight_ = 0, startSymbolTop_ = 0, startSymbolBottom_ = 0;
    std::array<float, SimData::kEngines> n1Maximum_{};
    std::array<float, SimData::kEngines> egtMaximum_{};
    float frameA_ = 30, frameB_ = 10, frameC_ = 70, frameD_ = 20;

    // Drawing state, remeasured while the layout changes.
    float revWidth_ = 0, availWidth_ = 0;
    int primary_ = N1;
    std::array<int32_t, SimData::kEngines> avail_{};
    std::array<double, SimData::kEngines> availStart_{};
    plat::gfx::GraphicsPath upperBracket_, lowerBracket_;
    bool bracketsBuilt_ = false;
    ThrustIndications thrust_{};

    // Alert area and thrust-limit texts.
    EngineWarningDisplayInputs in_{};
    float checklistItemColumn_ = 0.0f, checklistActionEdge_ = 0.0f;
    double limitedStart_ = 0.0, limitedChime_ = 0.0, lockedChime_ = 0.0;
    double blinkStart_ = 0.0, blinkEnable_ = 0.0;
    plat::gfx::RectF unfedTankBox_{};
    ConfigColor limitMessageColor_ = 0;
    bool limitMessageColorSaved_ = false;
    bool brightnessRead_ = false;

    static inline ThrustIndicationsSource thrustSource_ = &ReadThrustIndications;
    static inline EngineWarningDisplayInputsSource inputsSource_ = &ReadEngineWarningDisplayInputs;
    static inline std::array<int, SimData::kEngines> startState_{};
};
