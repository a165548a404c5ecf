// The system display: the lower ECAM screen. It shows one system page at a time, chosen by the page
// selector, and closes every frame with the frame of the display. The pages are virtual operations
// that the system display classes refine; each draws at least its title here. It also keeps the
// weight unit, the time the autobrake was last set to its lowest setting and the wheel and brake
// boxes of the WHEEL page, and gives the pages their common symbols (title, valve, arrowheads).
#pragma once

#include "ecam/EicasDisplay.h"
#include "platform/gfx/GraphicsPath.h"

#include <array>
#include <memory>
#include <string>

class EcamDisplay : public EicasDisplay {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 16;
    static constexpr int kBoxCount = 6;

    // Palette entries of the "ECAM" section beyond those it shares with the indicator display.
    enum EcamColor : int {
        BLUE = 21,
        GREEN = 22,
        ORANGE = 23,
        RED = 24,
        RED_THIN = 25,
        GREY_BRUSH = 26,
        GREY = 27,
        GREEN_HATCH = 28,
        RED_HATCH = 29,
    };
    enum EcamFont : int { MAIN_FONT = 4, BIG_FONT = 5 };
    enum Box : int { NOSE_GEAR = 0, LEFT_GEAR, RIGHT_GEAR, NOSE_BRAKE, LEFT_BRAKE, RIGHT_BRAKE };
    enum WeightUnit : int32_t { WEIGHT_POUNDS = 0, WEIGHT_KILOGRAMS = 1 };

    explicit EcamDisplay(GaugeHeader* gauge = nullptr);
    ~EcamDisplay() override;

    // DisplayBase
    void Update() override;
    void LoadConfig(const std::string& path) override;
    void ScaleToGauge() override;
    void ApplyBrightness() override;

    // EicasDisplay
    void DrawValueText(double value, plat::gfx::PointF position, const IndicatorElement& element,
                       bool running) override;

    // The closing operation of every frame.
    virtual void DrawPermanentData() {}
    // The pages, by page number.
    virtual void DrawEnginePage() { DrawDefaultTitle(1); }
    virtual void DrawBleedPage() { DrawDefaultTitle(2); }
    virtual void DrawCabPressPage() { DrawDefaultTitle(3); }
    virtual void DrawElecPage() { DrawDefaultTitle(4); }
    virtual void DrawHydraulicPage() { DrawDefaultTitle(5); }
    virtual void DrawFuelPage() { DrawDefaultTitle(6); }
    virtual void DrawApuPage() { DrawDefaultTitle(7); }
    virtual void DrawCondPage() { DrawDefaultTitle(8); }
    virtual void DrawDoorOxyPage() { DrawDefaultTitle(9); }
    virtual void DrawWheelPage() { DrawDefaultTitle(10); }
    virtual void DrawFlightControlPage() { DrawDefaultTitle(11); }
    virtual void DrawCruisePage() { DrawDefaultTitle(12); }
    virtual void DrawStatusPage() { DrawDefaultTitle(13); }
    virtual void DrawElecAcPage() { DrawDefaultTitle(14); }
    virtual void DrawElecDcPage() { DrawDefaultTitle(15); }
    virtual void DrawCircuitBreakerPage() { DrawDefaultTitle(16); }

    int GetPage() const { return page_; }
    void SetPage(int page) { page_ = page; }
    void SyncWeightUnit();
    int32_t GetWeightUnit() const { return weightUnit_; }
    double GetAutobrakeChangeTime() const { return autobrakeChangeTime_; }
    float GetMainLineHeight() const { return mainLineHeight_; }
    const plat::gfx::RectF& GetBox(int box) const { return boxes_[std::size_t(box)]; }

    // The title of page n as the frame shows it (two words for the electrical pages); empty for none.
    static std::wstring PageTitle(int page);

    void DrawPageTitle(const std::wstring& text, float x, float y);
    // orientation 1: the line stands vertical (in line with a vertical duct).
    void DrawValve(plat::gfx::PointF centre, float radius, int orientation);
    void DrawUpArrowhead(const plat::gfx::Pen* pen, plat::gfx::PointF point, float size, bool isShort);
    void DrawRightArrowhead(const plat::gfx::Pen* pen, plat::gfx::PointF point, float size);
    void DrawCruiseCabinValues();

protected:
    float* SharedBrightness() const override;
    void DrawDefaultTitle(int page);
    plat::gfx::GraphicsPath& Path(int i) { return paths_[std::size_t(i)]; }

    // Layout values of the four-engine aircraft.
    float labelLineInner_ = 30.0f;
    float labelLineOuter_ = 70.0f;
    std::array<float, 4> engineColumns_{125.0f, 361.66f, 638.33f, 875.0f};
    std::array<float, 4> fuelColumns_{230.0f, 330.0f, 670.0f, 770.0f};

private:
    void ReadPalette(const std::string& path);
    void ReadFonts(const std::string& path);
    void DrawPage();

    std::array<plat::gfx::RectF, kBoxCount> boxes_{};
    int32_t page_ = 0;
    std::unique_ptr<plat::gfx::Font> titleFont_;
    float mainLineHeight_ = 0.0f;
    int32_t weightUnit_ = WEIGHT_POUNDS;
    double autobrakeChangeTime_ = 0.0;
    std::array<plat::gfx::GraphicsPath, 2> paths_;

    // Kept per instance, so that a display made again starts from the same state.
    int pageDrawnLast_ = 0;
    int autobrakeSeenLast_ = 1;
};
