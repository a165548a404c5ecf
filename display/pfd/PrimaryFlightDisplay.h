// The aircraft's primary flight display: the configurable flight instrument display specialised
// with the protections, guidance symbols and flight director of this aircraft. It also holds the
// mode codes and flight-director positions that the head-up data export hands to outside programs.
#pragma once

#include "display/FlightInstrumentDisplay.h"
#include "display/pfd/FlightDirectorBars.h"
#include "display/pfd/PfdSystemInputs.h"
#include "platform/gfx/StringFormat.h"

#include <array>
#include <cstdint>
#include <string>

class PrimaryFlightDisplay : public FlightInstrumentDisplay {
public:
    static constexpr double kAttitudeFlagSeconds = 5.0;
    static constexpr int kFmaCodeCount = 12;
    enum FmaCode : int {
        FMA_AUTO_THRUST = 0, FMA_MANUAL_THRUST, FMA_THRUST_MESSAGE, FMA_COMMON, FMA_VERTICAL, FMA_VERTICAL_ARMED,
        FMA_LATERAL, FMA_LATERAL_ARMED, FMA_APPROACH_CAPABILITY, FMA_CAT3, FMA_MINIMUMS, FMA_AUTOPILOT
    };

    explicit PrimaryFlightDisplay(GaugeHeader* gauge = nullptr);

    void Update() override;
    void LoadConfig(const std::string& path) override;
    bool IsPowered() override;
    void ScaleToGauge() override;

    void DrawAttitude() override;
    void DrawPitchScale() override;
    void DrawBankPointer() override;
    void DrawBankScale() override;
    void DrawAttitudeFrame() override;
    void DrawFlightDirector() override;
    // The radio height is drawn inside the attitude (DrawRadioHeightReadout).
    void DrawRadioHeight() override {}
    // Drawn inside the attitude's transforms: the readout in the frame turned with the bank, the
    // heading marks in the pitched frame whose origin lies on the horizon line.
    virtual void DrawRadioHeightReadout();
    virtual void DrawHorizonHeadingScale();
    void DrawMarkerBeacons() override;
    void DrawIlsScales() override;

    void DrawHeading() override;
    bool SelectHeadingTargetPen(const plat::gfx::Pen*& pen) override;
    void DrawTrackOnTape() override;
    void DrawIlsCourseOnTape() override;

    void UpdateInfoFields() override;
    void DrawUserMessages() override;
    void UpdateBaroField();
    void UpdateTargetReadouts();
    void UpdateCapabilityMessage();
    // The ILS identification of user messages 4 to 6, for the next draw.
    void UpdateIlsTexts();

    void DrawSpeedTape() override;
    void DrawMinimumSpeedBar(float speed, float minimum) override;
    void DrawMaximumSpeedBar(float speed, float maximum) override;
    void DrawSpeedTarget() override;
    void DrawSpeedMarks(float speed) override;
    void DrawAltitudeTape() override;
    void DrawAltitudeTarget() override;
    void DrawAltitudeWindow() override;
    void DrawVerticalSpeed() override;
    int BuildVerticalSpeedMask(plat::gfx::PointF* points) override;
    void FillVerticalSpeedBackground(const plat::gfx::PointF* points, int count) override;
    void DrawVerticalSpeedNeedle() override;

    void DrawFma() override;
    void DrawFmaAutoThrust(float x, const float lines[3]);
    void DrawThrustMessage(float x, const float lines[3]);
    void DrawFmaLever(float x, const float lines[3]);
    void DrawFmaVertical(float x, const float lines[3]);
    void DrawFmaLateral(float x, const float lines[3]);
    void DrawFmaCommon(float x, const float lines[3]);
    void DrawFmaEngagementBoxes(const float lines[3]);

    void DrawPitchLimitBands();
    void DrawBankProtectionMarks();
    void DrawSideStick();
    void DrawFlightPathVector();
    void DrawFlightPathDirector();

    int GetFmaAutoThrustMode() const { return fma_[FMA_AUTO_THRUST]; }
    int GetFmaManualThrustMode() const { return fma_[FMA_MANUAL_THRUST]; }
    int GetFmaThrustMessage() const { return fma_[FMA_THRUST_MESSAGE]; }
    int GetFmaCommonMode() const { return fma_[FMA_COMMON]; }
    int GetFmaVerticalMode() const { return fma_[FMA_VERTICAL]; }
    int GetFmaVerticalArmedMode() const { return fma_[FMA_VERTICAL_ARMED]; }
    int GetFmaLateralMode() const { return fma_[FMA_LATERAL]; }
    int GetFmaLateralArmedMode() const { return fma_[FMA_LATERAL_ARMED]; }
    int GetFmaApproachCapability() const { return fma_[FMA_APPROACH_CAPABILITY]; }
    int GetFmaCat3Mode() const { return fma_[FMA_CAT3]; }
    int GetFmaMinimumsMode() const { return fma_[FMA_MINIMUMS]; }
    int GetFmaAutopilotMode() const { return fma_[FMA_AUTOPILOT]; }
    double GetBaroSetting() const;
    float GetFlightDirectorRoll() const { return director_.ExportRoll(); }
    float GetFlightDirectorPitch() const { return director_.ExportPitch(); }
    float GetFlightDirectorYawBar() const { return director_.ExportYaw(); }

    bool IsAttitudeValid() const { return attitudeValid_; }
    float HorizonHeadingScale() const { return horizonHeadingScale_; }
    bool IsAttitudeShown() const { return attitudeShown_; }
    const FlightDirectorBars& Director() const { return director_; }

protected:
    SharedCockpitBlock* SharedBlock() override;
    // Fills systems_ for this draw.
    virtual void ReadSystems();
    int GpsPlanWaypointCount() const override { return systems_.gpsPlanCount; }
    bool LsShown() { const SharedCockpitBlock* block = SharedBlock(); return block && block->LsShown != 0; }

    // Colour-entry roles of this class's additions.
    int indicatorColor_ = 42, cautionColor_ = 43, armedColor_ = 2, warningLineColor_ = 19,
        warningFillColor_ = 20, engagedColor_ = 3;
    float horizonHeadingScale_ = 0.0f; // pixels per degree of heading on the horizon
    float stickFrameSize_ = 240.0f, stickCornerSize_ = 30.0f, stickCrossSize_ = 40.0f;
    PfdSystemInputs systems_;
    bool attitudeValid_ = false;
    std::array<int32_t, kFmaCodeCount> fma_{};

private:
    void UpdateAttitudeValid();
    // The vertical speed caution limits (ft/min) at the present height above ground.
    void VerticalSpeedLimits(int& lower, int& upper) const;

    // A mode text's change box: shown for five seconds after the text changed.
    struct ChangeBox {
        std::wstring previous;
        double changeTime = 0.0; // 0: no box
    };
    // Sets the change time when `text` differs from the last draw's, clears it when the text is
    // empty or five seconds have passed; true while the box shows.
    bool Changed(ChangeBox& box, const std::wstring& text);
    // True in the first half of each second of a flash that started at `start` (set at the first call).
    bool FlashOn(double& start) const;
    void DrawChangeBox(float x, float y, float height, const plat::gfx::Pen* pen);
    void DrawFmaText(const std::wstring& text, float x, float y, const plat::gfx::StringFormat& format, int slot);

    ChangeBox autoThrustBox_, verticalBox_, lateralBox_, commonBox_;
    ChangeBox apBox_, fdBox_, athrBox_;
    double leverChangeTime_ = 0.0, leverFlashTime_ = 0.0, thrustFlashTime_ = 0.0;
    int previousLeverZone_ = 9;
    std::wstring leverLine0_, leverLine1_;
    int leverCode_ = 0;
    double altitudeAlertStart_ = 0.0;
    plat::gfx::StringFormat fmaLeft_, fmaRight_; // top-aligned, near and far
    std::array<float, 3> fmaLines_{-1000, -1000, -1000}; // the y of the AP, FD and A/THR fields

    // The readouts' configured places, taken at every load before the readouts move them: the y of
    // the altitude target readout (top), the x of the heading and course readouts.
    float readoutTopY_ = -1000.0f, readoutHeadingX_ = -1000.0f, readoutCourseX_ = -1000.0f;
    double baroFlashStart_ = 0.0, lsReminderStart_ = 0.0;

    // The attitude group's state between draws.
    bool attitudeShown_ = false;
    double powerOffTime_ = 0.0;
    bool rebuildNextDraw_ = false;
    plat::gfx::PointF flightPath_{0, 0};
    double bankLimit_ = 0.0; // taken from the fly-by-wire limits once
    FlightDirectorBars director_;
};
