// The configurable attitude, speed, altitude, vertical speed and heading display of section "PFD":
// every element is placed, sized, coloured and switched by its configuration keys. The standby
// module's attitude instrument is this class itself; the primary flight display derives from it.
//
// This class reaches no object of the main module: what it reads of the aircraft comes through
// SimData (ReadFlightData) and the shared cockpit block (SharedBlock), both of which a derived class
// or a test may replace.
#pragma once

#include "core/NumberBounds.h"
#include "core/SharedCockpitBlock.h"
#include "display/ConfigReaders.h"
#include "display/DisplayBase.h"
#include "display/NavNeedle.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/Types.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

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
    enum TickOrientation : int { TICKS_INTERIOR = 0, TICKS_EXTERIOR = 1 };
    enum LineStyle : int { LINE_NONE = 0, LINE_DASHED = 1, LINE_FULL = 2 };
    // The info fields, in their slot order: field i has font slot 10 + i and colour slot 44 + i.
    enum InfoFieldIndex : int {
        INFO_AP = 0, INFO_FD, INFO_ATHR, INFO_YAW_DAMPER, INFO_AP_SPEED, INFO_AP_ALTITUDE, INFO_AP_HEADING,
        INFO_MACH, INFO_GS, INFO_TAS, INFO_DH, INFO_BARO, INFO_VS, INFO_VOR1_ID, INFO_VOR1_BEARING,
        INFO_VOR1_DISTANCE, INFO_VOR2_ID, INFO_VOR2_BEARING, INFO_VOR2_DISTANCE, INFO_ADF_ID, INFO_ADF_BEARING,
        INFO_WAYPOINT_ID, INFO_WAYPOINT_BEARING, INFO_WAYPOINT_DISTANCE, INFO_COURSE
    };

    enum SpeedMode : int { SPEED_ABSOLUTE = 0, SPEED_RELATIVE = 1 };
    enum AltitudeLabels : int { LABELS_FULL = 0, LABELS_HUNDREDS, LABELS_THOUSANDS, LABELS_HUNDREDTH,
                                LABELS_THOUSANDTH };
    enum VerticalSpeedShape : int { VS_SCALE = 0, VS_NEEDLE = 1, VS_ARC = 2 };
    // The index-shape words, in table order.
    enum IndexShape : int {
        INDEX_NONE = 0, INDEX_LINE, INDEX_TRIANGLE, INDEX_LINE_TRIANGLE, INDEX_SQUARE, INDEX_CIRCLE, INDEX_DIAMOND,
        INDEX_LONG_DIAMOND, INDEX_STAR, INDEX_AP_SMALL, INDEX_AP_BIG, INDEX_AP_SMALL_MIRRORED,
        INDEX_AP_BIG_MIRRORED, INDEX_DOUBLE_TRIANGLE, INDEX_DOUBLE_TRIANGLE_MIRRORED, INDEX_RECTANGLE
    };

    // Clip regions.
    enum Region : int { REGION_ATTITUDE = 0, REGION_LADDER = 1, REGION_SPEED = 2, REGION_ALTITUDE = 4,
                        REGION_VERTICAL_SPEED = 6, REGION_HEADING = 7 };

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

    // The speed keys (knots, design units). Steps, ranges and sizes that divide or step a loop keep
    // their defaults when configured 0 or less.
    struct SpeedSettings {
        int mode = SPEED_ABSOLUTE;
        bool window = false;
        int visibleRange = 200;
        float bigTickSize = 40.0f;
        int indexShape = INDEX_LINE_TRIANGLE;
        float indexSize = 40.0f;
        float speedMin = 30.0f;
        int step = 5;
        float smallTickSize = 20.0f;
        int alignment = 4;
        bool verticalLine = true;
        bool borderLines = false;
        float scaleHeight = 15.0f;
        float minSpeedWidth = 10.0f;
        float maxSpeedWidth = 10.0f;
        int windowTriangleSize = 40;
        int windowAlignment = 2;
        int windowRollingDigits = 1;
        int windowRollingHeight = 0;
        int windowRollingStep = 1;
        plat::gfx::RectF windowBox{0, 450, 180, 100};
        int apIndexShape = INDEX_TRIANGLE;
        float apIndexSize = 40.0f;
    };

    // The altitude keys (feet, design units).
    struct AltitudeSettings {
        bool window = true;
        int step = 50;
        float bigTickSize = 40.0f;
        float smallTickSize = 20.0f;
        bool verticalLine = true;
        int visibleRange = 500;
        int labels = LABELS_FULL;
        int labelStep = 100; // 0 or less: no labels
        bool borderLines = false;
        int alignment = 2;
        float windowTriangleSize = 40.0f;
        int windowAlignment = 2;
        int windowRollingDigits = 2;
        float windowRollingHeight = 0.0f;
        int windowRollingStep = 10;
        plat::gfx::RectF windowBox{820, 450, 140, 100};
        int apIndexShape = INDEX_TRIANGLE;
    };

    struct VerticalSpeedSettings {
        bool display = true;
        double highThreshold = 6500.0;
        bool digitsVisible = true;
        int shape = VS_NEEDLE;
        float bigTickSize = 30.0f;
        float smallTickSize = 20.0f;
        bool radialTicks = true;
        plat::gfx::RectF box{940, 200, 60, 600};
    };

    struct FmaSettings {
        bool shown = true;
        int columns = 3;
        int lines = 2;
        plat::gfx::RectF box{100, 0, 700, 160};
    };

    // The heading keys (degrees, design units). The visible range steps the tick loops: it keeps its
    // default when configured 0 or less and is held to one turn.
    struct HeadingSettings {
        bool display = true;
        int indexShape = INDEX_LINE_TRIANGLE;
        float indexSize = 30.0f;
        float bigTickSize = 40.0f, smallTickSize = 20.0f, verySmallTickSize = 10.0f;
        bool borderLine = false;
        bool smallDigits = false;
        plat::gfx::PointF center{500, 1000};
        float radius = 300.0f, labelRadius = 350.0f;
        int tickOrientation = TICKS_INTERIOR;
        bool index = false;
        float visibleRange = 180.0f;
        int apIndexShape = INDEX_TRIANGLE;
        int lineStyle = LINE_NONE;
        float lineTime = 1.0f; // seconds; below 0: while the autopilot holds heading; 0: never
    };

    // The ILS scales, the marker beacons and the radio height.
    struct IlsSettings {
        int scaleSize = 30;
        int scaleShape = INDEX_CIRCLE;
        int indicatorShape = INDEX_DIAMOND;
        plat::gfx::RectF verticalBox{800, 200, 100, 600};
        plat::gfx::RectF horizontalBox{200, 800, 600, 100};
        plat::gfx::PointF markerPosition{-1000, -1000};
        plat::gfx::PointF radioAltitudePosition{500, 750};
        int radioAltitudeLimit = 1500; // feet
    };
    // One dot of deviation is one step; full deviation lies at two.
    struct IlsGeometry {
        float verticalStep = 120.0f, horizontalStep = 120.0f;
        plat::gfx::PointF verticalCenter{850, 500}, horizontalCenter{500, 850};
    };

    // One info field: the loader fills the configured part, UpdateInfoFields the value and flags.
    struct InfoField {
        int display = DISPLAY_ALWAYS; // the last twelve fields
        std::wstring label, prefix, suffix, value;
        plat::gfx::PointF position{-1000, -1000};
        float minimum = 0.0f; // the Mach field's "InfoMachMin"
        int alignment = ALIGN_CENTER;
        bool compose = true; // prefix, value and suffix together; clear: the value alone
        bool shown = true;
    };

    // A moving tape's scale, derived at every resize.
    struct TapeGeometry {
        float scale = -3.0f;  // design units per knot or foot; negative: higher values higher up
        int halfSpan = 110;   // knots or feet drawn either side of the tape's base value
        float centerY = 500.0f;
    };

    struct VerticalSpeedGeometry {
        float centerY = 500.0f;
        float digitWidth = 0.0f, digitHeight = 0.0f;
        float pivotX = 0.0f;
        float scaleEdgeX = 0.0f;
        float topMargin = 0.0f;
        float unit = 0.0f; // u: 1000 ft/min are 2u, 2000 are 4u, 4000 are 6u
        plat::gfx::PointF needleTip{0, 0};
    };

    // A digit window's outline and text anchor, derived at every resize.
    struct DigitWindowGeometry {
        float digitWidth = 0.0f, digitHeight = 0.0f;
        float drumWidth = 0.0f;      // D
        float halfDrumHeight = 0.0f; // r
        std::vector<plat::gfx::PointF> outline;
        plat::gfx::PointF anchor{0, 0};
        plat::gfx::StringFormat format;
        std::unique_ptr<plat::gfx::Region> clip;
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
        // The tapes, windows and the generic mode annunciator.
        double airspeed = 0.0;           // knots
        double maxOperatingSpeed = 0.0;  // knots
        double mach = 0.0;
        double apMach = 0.0;
        int apAirspeed = 0;              // knots
        bool apAirspeedHold = false, apMachHold = false;
        int speedTrend = 0;              // knots, smoothed
        double altitude = 0.0;           // feet
        int altitudeInt = 0;             // feet
        double heightAboveGround = 0.0;  // feet
        double verticalSpeed = 0.0;      // feet per minute
        int verticalSpeedInt = 0;        // feet per minute
        int apAltitude = 0;              // feet
        bool apAltitudeHold = false;
        bool apGlideslopeHold = false, apHeadingHold = false, apWingLeveler = false;
        bool apApproachHold = false, apNavHold = false, navFromGps = false;
        int apVerticalSpeed = 0;         // feet per minute
        // The heading, the needles and the radio receivers.
        double heading = 0.0;            // degrees
        double apHeading = 0.0;          // degrees
        bool apEngaged = false;
        int navCourse = 0;               // receiver 1, degrees
        double vor1Bearing = 0.0, vor2Bearing = 0.0; // needle angles from the nose, degrees
        double adfRelativeBearing = 0.0, adfBearing = 0.0;
        bool nav1Signal = false, nav2Signal = false;
        std::string nav1Ident, nav2Ident;
        int nav1CodeFlags = 0;
        double nav1Dme = -1.0, nav2Dme = -1.0; // nautical miles; negative: none
        std::string nav1Frequency, nav2Frequency;
        bool adfSignal = false;
        std::string adfIdent, adfFrequency;
        double courseDeviation = 0.0;    // receiver 1, -1..1
        int toFrom = 0;
        // The ILS, the marker beacons and the radio height.
        double glideSlopeDeviation = 0.0, localizerDeviation = 0.0; // -1..1
        bool glideSlopeSignal = false, localizerSignal = false;
        bool outerMarker = false, middleMarker = false, innerMarker = false;
        int radioHeight = 0;             // whole feet
        // The other info fields.
        bool apYawDamper = false;
        bool athrArmed = false;          // the host's autothrottle arm
        double groundSpeed = 0.0, trueAirspeed = 0.0; // knots
        int decisionHeight = 0;          // the simulator's, feet
        double baroHectopascals = 1013.25, baroInches = 29.92;
        std::string gpsWaypointIdent;
        int gpsWaypointBearing = 0;      // degrees
        double gpsWaypointDistance = 0.0; // nautical miles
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

    // The name that builds the keys of info field i ("Info%sColor").
    static const char* InfoFieldName(int i);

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
    virtual void DrawRadioHeight();
    virtual void DrawMarkerBeacons();
    // The speed group: tape, reference line and window; the symbols draw inside the tape's moving
    // frame, where y = speed x the speed scale.
    virtual void DrawSpeedGroup();
    virtual void DrawSpeedTape();
    virtual void DrawMinimumSpeedBar(float speed, float minimum);
    virtual void DrawMaximumSpeedBar(float speed, float maximum);
    virtual void DrawSpeedTarget();
    virtual void DrawSpeedMarks(float) {}
    void DrawSpeedReferenceLine();
    void DrawSpeedWindow();
    // The altitude group; the target and ground marks draw inside the tape's moving frame.
    virtual void DrawAltitudeGroup();
    virtual void DrawAltitudeTape();
    virtual void DrawAltitudeWindow();
    virtual void DrawAltitudeTarget();
    void DrawAltitudeGround(double altitude);
    virtual void DrawFma();
    virtual void DrawVerticalSpeed();
    // Fills `points` (room for ten) and returns how many it used.
    virtual int BuildVerticalSpeedMask(plat::gfx::PointF* points);
    virtual void FillVerticalSpeedBackground(const plat::gfx::PointF* points, int count);
    virtual void DrawVerticalSpeedMarks(const wchar_t* const labels[4]);
    virtual void DrawVerticalSpeedNeedle();
    // The heading: a tape or a disc with its needles, by "HSIShape".
    virtual void DrawHeading();
    // Drawn by the disc in its frame turned by minus the heading.
    virtual void DrawHeadingTargetOnDisc();
    // The pen of the target on the tape; false when no target is drawn.
    virtual bool SelectHeadingTargetPen(const plat::gfx::Pen*& pen);
    // Drawn by the tape in its moving frame, where x = heading x the tape scale.
    virtual void DrawTrackOnTape() {}
    virtual void DrawIlsCourseOnTape() {}
    virtual void DrawIlsScales();
    // Brings the info-field records up to date just before they are drawn.
    virtual void UpdateInfoFields();
    virtual void DrawUserMessages();
    void DrawHeadingTape(plat::gfx::PointF anchor, float target);
    void DrawHeadingDisc(bool withNeedles);
    void FillNeedleSet();
    void DrawInfoFields();

    void BrightnessUp();
    void BrightnessDown();

    const AttitudeSettings& Attitude() const { return attitude_; }
    const AttitudeGeometry& Geometry() const { return geometry_; }
    const SpeedSettings& Speed() const { return speed_; }
    const AltitudeSettings& Altitude() const { return altitude_; }
    const TapeGeometry& SpeedTapeGeometry() const { return speedGeo_; }
    const TapeGeometry& AltitudeTapeGeometry() const { return altitudeGeo_; }
    const VerticalSpeedGeometry& VerticalSpeedGeo() const { return vsGeo_; }
    const FlightData& Flight() const { return flight_; }
    bool IsTransparent(int slot) const { return slot >= 0 && slot < kColorSlots && transparent_[std::size_t(slot)]; }
    int GetIlsDisplay() const { return ilsDisplay_; }
    int GetBaroUnitMode() const { return baroUnitMode_; }
    bool IsBaroStandard() const { return baroStandard_; }
    bool IsSpeedMachMode() const { return speedMachMode_; }
    const UserMessage& GetUserMessage(int index) const { return userMessages_[std::size_t(index)]; }
    const InfoField& GetInfoField(int index) const { return infoFields_[std::size_t(index)]; }
    const HeadingSettings& Heading() const { return heading_; }
    const IlsSettings& Ils() const { return ils_; }
    const IlsGeometry& IlsGeo() const { return ilsGeo_; }
    float HeadingTapeScale() const { return headingTapeScale_; }
    plat::gfx::PointF HeadingAnchor() const { return headingAnchor_; }

protected:
    // The shared cockpit block, when bound; this class alone has none (the standby module binds its
    // own, the main module's displays take the System gauge's).
    virtual SharedCockpitBlock* SharedBlock() { return nullptr; }
    // The block word this display shares its brightness on, or null.
    float* SharedBrightnessWord();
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

    // The tapes' symbols: the target symbol shapes at the angle each tape draws them.
    void DrawIndexSymbol(int shape, plat::gfx::PointF at, float size, float angle, float mirroredAngle,
                         const plat::gfx::Pen* pen);
    // The tape's label format (far when the alignment has the right bit), vertically centred.
    static void SetTapeLabelFormat(plat::gfx::StringFormat& format, int alignment);
    // The outline, clip and anchor of a digit window; `triangle` is the pointer's half-height.
    void BuildDigitWindow(DigitWindowGeometry& geo, const plat::gfx::RectF& box, int digits, float rollingHeight,
                          int alignment, int fontSlot, float triangle, bool pointsRight);
    plat::gfx::RectF MeasureText(const std::wstring& text, int fontSlot);
    // Places the needle tip for the present vertical speed and returns that speed, limited to
    // +-4000 ft/min.
    double PlaceVerticalSpeedNeedle();
    bool FillsOverBackground(int slot) { return ColorSlot(slot).base != ColorSlot(1).base; }
    // The speed that the tapes and window show: the airspeed, not below "SpeedMin".
    // The tapes' values, held to what a tape can show: an absurd reading must not overflow the tick
    // loops' integers.
    static constexpr double kTapeSpeedLimit = 2000.0;     // knots
    static constexpr double kTapeAltitudeLimit = 200000.0; // feet
    float DisplayedSpeed() const {
        return float(BoundedValue(flight_.airspeed, speed_.speedMin, std::max<double>(speed_.speedMin, kTapeSpeedLimit),
                                  speed_.speedMin));
    }
    double TapeAltitude() const {
        return BoundedValue(flight_.altitude, -kTapeAltitudeLimit, kTapeAltitudeLimit, 0.0);
    }
    int SteppedAltitude() const { return flight_.altitudeInt / altitude_.windowRollingStep * altitude_.windowRollingStep; }
    // The value truncated towards zero; 0 for one that no int holds (NaN, infinite or out of range),
    // as simulator values far out of range become texts and loop bounds.
    static int Whole(double value) {
        return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : 0;
    }
    // The heading the scales turn to, within 0..360 (0 for one that is not a number).
    float DialHeading() const;
    // A heading brought next to the present one across north, so that 2 is drawn right of 358.
    float NextToHeading(float value) const;
    // The waypoints of the simulator's GPS plan imported by the flight management; the configurable
    // display has none.
    virtual int GpsPlanWaypointCount() const { return 0; }
    // The scale geometry of the two ILS scales, at every resize.
    void BuildIlsGeometry();
    // Both ILS scales, each with or without its pointer.
    void DrawIlsScalePair(bool glideSlopePointer, bool localizerPointer);
    // The annunciation of the marker received (outer, middle, inner), on its background.
    void DrawMarkerText(const wchar_t* const texts[3], const plat::gfx::StringFormat& format);

    AttitudeSettings attitude_;
    AttitudeGeometry geometry_;
    SpeedSettings speed_;
    AltitudeSettings altitude_;
    VerticalSpeedSettings vs_;
    FmaSettings fmaSettings_;
    TapeGeometry speedGeo_, altitudeGeo_;
    VerticalSpeedGeometry vsGeo_;
    DigitWindowGeometry speedWindowGeo_, altitudeWindowGeo_;
    plat::gfx::StringFormat speedLabelFormat_, altitudeLabelFormat_;
    float fmaColumnWidth_ = 0.0f, fmaLineHeight_ = 0.0f;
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
    HeadingSettings heading_;
    float headingTapeScale_ = 12.0f; // design units per degree
    plat::gfx::PointF headingAnchor_{500, 850};
    // The disc's heading line shows for a while after each change of the autopilot heading.
    double headingLineHeading_ = 0.0, headingLineChange_ = 0.0;
    NavNeedleRecord needles_;
    IlsSettings ils_;
    IlsGeometry ilsGeo_;
    std::array<InfoField, kInfoFieldCount> infoFields_{};
    std::wstring baroStandardLabel_ = L"STD", baroInHgSuffix_, baroMbSuffix_;
    plat::gfx::StringFormat centered_;   // centred both ways
    plat::gfx::StringFormat centeredTop_; // centred, top-aligned
    plat::gfx::StringFormat leftMiddle_;  // left-aligned, vertically centred
    plat::gfx::StringFormat rightMiddle_; // right-aligned, vertically centred

private:
    void LoadColors(const std::string& path);
    void LoadFonts(const std::string& path);
    void LoadElements(const std::string& path);
    void BuildAttitudeMask();
    void LoadTapes(const std::string& path);
    void LoadHeading(const std::string& path);
    void LoadIls(const std::string& path);
    void LoadInfoFields(const std::string& path);
    void BuildVerticalSpeedGeometry();
    std::array<plat::gfx::PointF, 10> vsMask_{};
    int vsMaskCount_ = 0;
    void BuildTapeGeometry();
};
