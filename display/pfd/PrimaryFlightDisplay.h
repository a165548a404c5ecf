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

    void DrawAttitude() override;
    void DrawPitchScale() override;
    void DrawBankPointer() override;
    void DrawBankScale() override;
    void DrawAttitudeFrame() override;
    void DrawFlightDirector() override;
    // The radio height is drawn inside the attitude (DrawRadioHeightReadout).
    void DrawRadioHeight() override {}
    // Drawn inside the attitude's transforms; their elements join later.
    virtual void DrawRadioHeightReadout() {}
    virtual void DrawHorizonHeadingScale() {}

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
    bool IsAttitudeShown() const { return attitudeShown_; }
    const FlightDirectorBars& Director() const { return director_; }

protected:
    SharedCockpitBlock* SharedBlock() override;
    // Fills systems_ for this draw.
    virtual void ReadSystems();

    // Colour-entry roles of this class's additions.
    int indicatorColor_ = 42, cautionColor_ = 43, armedColor_ = 2, warningLineColor_ = 19,
        warningFillColor_ = 20, engagedColor_ = 3;
    float horizonHeadingScale_ = 0.0f; // pixels per degree of heading on the horizon
    float stickFrameSize_ = 240.0f, stickCornerSize_ = 30.0f, stickCrossSize_ = 40.0f;
    plat::gfx::StringFormat centeredTop_;
    PfdSystemInputs systems_;
    bool attitudeValid_ = false;
    std::array<int32_t, kFmaCodeCount> fma_{};

private:
    void UpdateAttitudeValid();

    // The attitude group's state between draws.
    bool attitudeShown_ = false;
    double powerOffTime_ = 0.0;
    bool rebuildNextDraw_ = false;
    plat::gfx::PointF flightPath_{0, 0};
    double bankLimit_ = 0.0; // taken from the fly-by-wire limits once
    FlightDirectorBars director_;
};
