// The configurable attitude, speed, altitude, vertical speed and heading display of section "PFD":
// every element is placed, sized, coloured and switched by its configuration keys. The standby
// module's attitude instrument is this class itself; the primary flight display derives from it.
//
// This class reaches no object of the main module: what it reads of the aircraft comes through
// SimData (ReadFlightData) and the shared cockpit block (SharedBlock), both of which a derived class
// or a test may replace.
#pragma once

#include "core/SharedCockpitBlock.h"
#include "display/DisplayBase.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/Types.h"

#include <array>
#include <string>

class FlightInstrumentDisplay : public DisplayBase {
public:
    static constexpr int kColorSlots = 96;
    static constexpr int kFontSlots = 48;
    static constexpr int kRegionSlots = 8;
    static constexpr int kInfoFieldCount = 25;
    static constexpr int kUserMessageCount = 10;
    static constexpr float kBrightnessStep = 0.05f;

    enum AttitudeShape : int { SHAPE_NONE = 0, SHAPE_RECTANGLE, SHAPE_ROUND_RECTANGLE, SHAPE_CIRCLE, SHAPE_OVAL };
    enum AttitudeFrame : int { FRAME_NONE = 0, FRAME_FULL, FRAME_TOP };
    enum AttitudeBarShape : int { BAR_NONE = 0, BAR_V_SHAPE, BAR_BAR_SHAPE };
    enum DigitLocation : int { DIGITS_NONE = 0, DIGITS_LEFT, DIGITS_RIGHT, DIGITS_BOTH };
    enum HeadingShape : int { HEADING_TAPE = 0, HEADING_DISC = 1 };
    enum DisplayCondition : int { DISPLAY_NEVER = 0, DISPLAY_ON_SIGNAL = 1, DISPLAY_ALWAYS = 2 };

    // Clip regions.
    enum Region : int { REGION_ATTITUDE = 0, REGION_LADDER = 1, REGION_SPEED = 2, REGION_ALTITUDE = 4,
                        REGION_HEADING = 7 };

    // The attitude keys (design units, degrees).
    struct AttitudeSettings {
        int shape = SHAPE_RECTANGLE;
        plat::gfx::RectF box{200, 200, 600, 600};
        plat::gfx::PointF center{500, 500};
        int cornerRatio = 10;
        float visibleRange = 20.0f;
        float bankIndexRadius = 425.0f;
        int bankIndexSize = 50;
        bool bankUseTriangles = true;
        float bankTriangleSize = 60.0f;
        float digitOffset = 200.0f;
        float ladderStep = 2.5f;
        float ladderSize10 = 80.0f;
        float ladderSize5 = 60.0f;
        float ladderSize2_5 = 40.0f;
        bool ladderOriented = false;
        float ladderHeight = 0.0f;
        float bankIndicatorSize = 60.0f;
        int frame = FRAME_NONE;
        int barShape = BAR_BAR_SHAPE;
        int digitLocation = DIGITS_BOTH;
        float barWidth = 150.0f;
        float barThickness = 20.0f;
        float flightDirectorHeight = 150.0f;
        float barPosition = 0.0f;
        float flightDirectorWidth = 0.0f;
        float barHeight = 0.0f;
    };

    // What the attitude group is drawn from, read once per draw.
    struct FlightData {
        double pitch = 0.0;          // degrees, SimData's sign
        double bank = 0.0;           // degrees, SimData's sign
        double slipBall = 0.0;       // -1..1
        bool onGround = true;
        bool flightDirectorOn = false;
        double flightDirectorPitch = 0.0; // degrees
        double flightDirectorBank = 0.0;  // degrees
        double simulationTime = 0.0;
    };

    // Geometry derived by ScaleToGauge.
    struct AttitudeGeometry {
        plat::gfx::PointF center{500, 500};
        plat::gfx::RectF box{200, 200, 600, 600};
        float radius = 425.0f;          // R
        float pixelsPerDegree = 21.25f; // ppd
        float sphereHalfWidth = 765.0f;
        float sphereHalfHeight = 2762.5f;
        float flightDirectorScale = 6.0f; // k: design units per degree of bank error
    };

    struct UserMessage {
        std::wstring label;
        plat::gfx::PointF position{-1000, -1000};
        int alignment = 2;
        bool enabled = false;
    };

    explicit FlightInstrumentDisplay(GaugeHeader* gauge = nullptr);

    void Clear() override;
    void Update() override;
    void LoadConfig(const std::string& path) override;
    void ScaleToGauge() override;
    void ApplyBrightness() override;

    // The attitude group, in slot order.
    virtual void DrawAttitude();
    virtual void DrawSkyAndEarth();
    virtual void DrawPitchScale();
    virtual void DrawBankPointer();
    virtual void DrawBankScale();
    virtual void DrawAttitudeFrame();
    virtual void DrawAircraftSymbol();
    virtual void DrawFlightDirector();
    // The other elements: their drawing joins with each element; until then these draw nothing.
    virtual void DrawRadioHeight() {}
    virtual void DrawMarkerBeacons() {}
    virtual void DrawSpeedGroup() {}
    virtual void DrawAltitudeGroup() {}
    virtual void DrawFma() {}
    virtual void DrawIlsScales() {}
    virtual void DrawVerticalSpeed() {}
    virtual void DrawHeading() {}
    virtual void DrawInfoFields() {}
    virtual void DrawUserMessages() {}

    void BrightnessUp();
    void BrightnessDown();

    const AttitudeSettings& Attitude() const { return attitude_; }
    const AttitudeGeometry& Geometry() const { return geometry_; }
    const FlightData& Flight() const { return flight_; }
    bool IsTransparent(int slot) const { return slot >= 0 && slot < kColorSlots && transparent_[std::size_t(slot)]; }
    int GetIlsDisplay() const { return ilsDisplay_; }
    int GetBaroUnitMode() const { return baroUnitMode_; }
    bool IsBaroStandard() const { return baroStandard_; }
    bool IsSpeedMachMode() const { return speedMachMode_; }
    const UserMessage& GetUserMessage(int index) const { return userMessages_[std::size_t(index)]; }

protected:
    // The shared cockpit block, when bound; this class alone has none (the standby module binds its
    // own, the main module's displays take the System gauge's).
    virtual SharedCockpitBlock* SharedBlock() { return nullptr; }
    // Fills flight_ for this draw.
    virtual void ReadFlightData();
    // Clip region 1, which the ladder of a rectangular attitude is cut to besides the attitude mask:
    // here the upper half of the bank circle joined to the band below it; the standby instrument
    // uses the whole circle.
    virtual std::unique_ptr<plat::gfx::Region> BuildLadderRegion() const;

    // One rung of the pitch ladder with its label when it has one; both the configurable ladder
    // and the primary flight display's draw through it.
    void DrawLadderRung(float angle, float halfLength, bool label, bool endTicks);
    plat::gfx::Graphics& G() { return *CurrentGraphics(); }
    // The value kept within ±|limit| (a negative configured limit must not invert the range).
    static float LimitMagnitude(float value, float limit) {
        const float m = limit < 0 ? -limit : limit;
        return value < -m ? -m : value > m ? m : value;
    }

    AttitudeSettings attitude_;
    AttitudeGeometry geometry_;
    FlightData flight_;
    std::array<bool, kColorSlots> transparent_{};
    std::array<UserMessage, kUserMessageCount> userMessages_{};
    int ilsDisplay_ = DISPLAY_ON_SIGNAL;
    int baroFormat_ = 0; // "InfoBaroFormat": 0 NONE, 1 IN_HG, 2 MB
    int baroUnitMode_ = 0;
    bool baroStandard_ = false;
    bool speedMachMode_ = false;
    int minSpeedShape_ = 3, maxSpeedShape_ = 3;
    int groundAspect_ = 1;
    float groundThickness_ = 1.0f;
    bool speedTape_ = true;
    plat::gfx::RectF speedTapeBox_{0, 200, 180, 600};
    bool altitudeTape_ = true;
    plat::gfx::RectF altitudeTapeBox_{820, 200, 110, 600};
    int headingShape_ = HEADING_DISC;
    plat::gfx::RectF headingTapeBox_{200, 850, 600, 125};
    plat::gfx::StringFormat centered_;   // centred both ways
    plat::gfx::StringFormat leftMiddle_;  // left-aligned, vertically centred
    plat::gfx::StringFormat rightMiddle_; // right-aligned, vertically centred

private:
    void LoadColors(const std::string& path);
    void LoadFonts(const std::string& path);
    void LoadElements(const std::string& path);
    void BuildAttitudeMask();
};
