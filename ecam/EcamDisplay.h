// The system display: the lower ECAM screen. It shows one system page at a time, chosen by the page
// selector, and closes every frame with the frame of the display. Each page is a small unit of its
// own (ecam/*Page) that draws through this display; the display reads what the pages need of the
// systems objects once per draw, keeps the weight unit, the time the autobrake was last set to its
// lowest setting and the wheel and brake boxes of the WHEEL page, and gives the pages their common
// symbols (title, valve, arrowheads, value boxes, bus labels, dial ticks and needles, spoilers and
// the fuselage side view).
#pragma once

#include "ecam/ApuPage.h"
#include "ecam/BleedPage.h"
#include "ecam/CabPressPage.h"
#include "ecam/CondPage.h"
#include "ecam/CruisePage.h"
#include "ecam/DoorOxyPage.h"
#include "ecam/EicasDisplay.h"
#include "ecam/ElecAcPage.h"
#include "ecam/ElecDcPage.h"
#include "ecam/EnginePage.h"
#include "ecam/EngineRows.h"
#include "ecam/FlightControlPage.h"
#include "ecam/FuelPage.h"
#include "ecam/HydraulicPage.h"
#include "ecam/StatusPage.h"
#include "ecam/SystemDisplayInputs.h"
#include "ecam/WheelPage.h"
#include "platform/gfx/GraphicsPath.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class EcamDisplay : public EicasDisplay {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 16;
    static constexpr int kBoxCount = 6;

    // Palette entries of the "ECAM" section beyond those it shares with the indicator display, as
    // plain numbers so that they mix with the shared ones.
    static constexpr int BLUE = 21;
    static constexpr int GREEN = 22;
    static constexpr int ORANGE = 23;
    static constexpr int RED = 24;
    static constexpr int RED_THIN = 25;
    static constexpr int GREY_BRUSH = 26;
    static constexpr int GREY = 27;
    static constexpr int GREEN_HATCH = 28;
    static constexpr int RED_HATCH = 29;
    static constexpr int MAIN_FONT = 4;
    static constexpr int BIG_FONT = 5;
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
    // The pages, by page number. Page 4, a combined page of a two-engine aircraft, is never chosen and
    // draws nothing.
    virtual void DrawEnginePage() { enginePage_.Draw(); }
    virtual void DrawBleedPage() { bleedPage_.Draw(); }
    virtual void DrawCabPressPage() { cabPressPage_.Draw(); }
    virtual void DrawElecPage() {}
    virtual void DrawHydraulicPage() { hydraulicPage_.Draw(); }
    virtual void DrawFuelPage() { fuelPage_.Draw(); }
    virtual void DrawApuPage() { apuPage_.Draw(); }
    virtual void DrawCondPage() { condPage_.Draw(); }
    virtual void DrawDoorOxyPage() { doorOxyPage_.Draw(); }
    virtual void DrawWheelPage() { wheelPage_.Draw(); }
    virtual void DrawFlightControlPage() { flightControlPage_.Draw(); }
    virtual void DrawCruisePage() { cruisePage_.Draw(); }
    virtual void DrawStatusPage() { statusPage_.Draw(L"STATUS"); }
    virtual void DrawElecAcPage() { elecAcPage_.Draw(); }
    virtual void DrawElecDcPage() { elecDcPage_.Draw(); }
    virtual void DrawCircuitBreakerPage() { statusPage_.Draw(L"C/B"); }

    // What the pages read of the systems objects, taken at the start of each draw.
    const SystemDisplayInputs& Inputs() const { return in_; }
    // Tests give their own; null restores the systems objects.
    static void SetInputsSource(SystemDisplayInputsSource source) {
        inputsSource_ = source ? source : &ReadSystemDisplayInputs;
    }

    int GetPage() const { return page_; }
    void SetPage(int page) { page_ = page; }
    void SyncWeightUnit();
    int32_t GetWeightUnit() const { return weightUnit_; }
    double GetAutobrakeChangeTime() const { return autobrakeChangeTime_; }
    float GetMainLineHeight() const { return mainLineHeight_; }
    const plat::gfx::RectF& GetBox(int box) const { return boxes_[std::size_t(box)]; }

    // The title of page n as the frame shows it (two words for the electrical pages); empty for none.
    static std::wstring PageTitle(int page);

    // --- What every page draws with -------------------------------------------------------------
    using EicasDisplay::DrawText;
    using EicasDisplay::LayoutChanged;
    using EicasDisplay::MeasureText;
    using EicasDisplay::PointOnRadius;
    using EicasDisplay::SetAlignment;
    plat::gfx::StringFormat& Format() { return format_; }
    void SetHorizontalAlignment(plat::gfx::StringAlignment a) { format_.SetAlignment(a); }
    void SetLineAlignment(plat::gfx::StringAlignment a) { format_.SetLineAlignment(a); }
    // The box the text takes where DrawText puts it at the point, with the shared format.
    plat::gfx::RectF MeasureAt(std::wstring_view text, int font, plat::gfx::PointF at);
    // The text with its baseline on the point, aligned horizontally by the shared format.
    void DrawBaselineText(std::wstring_view text, int font, int brush, plat::gfx::PointF at);
    plat::gfx::GraphicsPath& Path(int i) { return paths_[std::size_t(i)]; }

    void DrawPageTitle(const std::wstring& text, float x, float y);
    // orientation 1: the line stands vertical (in line with a vertical duct).
    void DrawValve(plat::gfx::PointF centre, float radius, int orientation);
    // Size below 0: the triangle points down.
    void DrawUpArrowhead(const plat::gfx::Pen* pen, plat::gfx::PointF point, float size, bool isShort);
    void DrawRightArrowhead(const plat::gfx::Pen* pen, plat::gfx::PointF point, float size);
    void DrawCruiseCabinValues();

    // The value boxes of the electrical and APU pages: a title and value lines with their units.
    void DrawVoltAmpBox(plat::gfx::PointF origin, const std::wstring& title, float volts, float amps);
    void DrawVoltFrequencyBox(plat::gfx::PointF origin, const std::wstring& title, float volts, float hertz);
    void DrawGeneratorBox(float x, float y, const std::wstring& title, float load, float volts, float hertz);
    // A bus name, always green on a grey box; a text ending in "." keeps the "." as a blank.
    void DrawBusLabel(plat::gfx::PointF origin, const std::wstring& text);

    // Dial routines of the APU and CAB PRESS pages: end points rotated about the centre, the
    // transform left as it is.
    void DrawRadialTick(const plat::gfx::Pen* pen, plat::gfx::PointF centre, float radius, float length,
                        float angle);
    // The needle with the danger pen from the threshold on, the value held to the scale.
    void DrawGaugeNeedle(double value, plat::gfx::PointF centre, float radius, double threshold,
                         float startAngle, double minimum, double maximum, double degreesPerUnit);

    // The twelve spoilers of the F/CTL and WHEEL pages, left to right, raised as triangles.
    void DrawSpoilers(float baseY);

    // A fuselage side view, nose on the left: from the tail's tip along the top to the nose and back
    // along the bottom to the tail's lower end (the tail left open), and the vertical zone
    // separators, all moved by (dx, dy).
    struct ZoneSeparator {
        float x, top, bottom;
    };
    void DrawFuselageOutline(plat::gfx::PointF tailTip, plat::gfx::PointF tailTop,
                             plat::gfx::PointF tailBottom, std::span<const ZoneSeparator> separators,
                             float dx, float dy);

protected:
    float* SharedBrightness() const override;

    // Layout values of the four-engine aircraft.
    float labelLineInner_ = 30.0f;
    float labelLineOuter_ = 70.0f;
    std::array<float, 4> engineColumns_{125.0f, 361.66f, 638.33f, 875.0f};
    std::array<float, 4> fuelColumns_{230.0f, 330.0f, 670.0f, 770.0f};

public:
    float LabelLineInner() const { return labelLineInner_; }
    float LabelLineOuter() const { return labelLineOuter_; }
    float EngineColumn(int engine) const { return engineColumns_[std::size_t(engine)]; }
    float FuelColumn(int engine) const { return fuelColumns_[std::size_t(engine)]; }

private:
    // One value line of a box: the number right-aligned on the value column, its unit left-aligned.
    struct ValueLine {
        float value;
        const wchar_t* unit;
        bool frequency; // "XX" in amber while not above 0
    };
    void DrawValueBox(plat::gfx::PointF origin, float width, float height, float column,
                      const std::wstring& title, std::span<const ValueLine> lines);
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
    bool brightnessRead_ = false;

    static inline SystemDisplayInputsSource inputsSource_ = &ReadSystemDisplayInputs;
    SystemDisplayInputs in_{};

    EngineRows engineRows_{*this};
    EnginePage enginePage_{*this, engineRows_};
    CruisePage cruisePage_{*this, engineRows_};
    FuelPage fuelPage_{*this};
    HydraulicPage hydraulicPage_{*this};
    ElecAcPage elecAcPage_{*this};
    ElecDcPage elecDcPage_{*this};
    ApuPage apuPage_{*this};
    CabPressPage cabPressPage_{*this};
    BleedPage bleedPage_{*this};
    CondPage condPage_{*this};
    FlightControlPage flightControlPage_{*this};
    WheelPage wheelPage_{*this};
    DoorOxyPage doorOxyPage_{*this};
    StatusPage statusPage_{*this};
};
