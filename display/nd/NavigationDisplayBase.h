// The configurable navigation display of section "ND": a compass ring with a map inside it in ARC,
// ROSE or PLAN mode, with bearing needles, traffic, the flight plan, range rings and configurable
// data fields. The standby module's navigation display is this class itself, so it reaches nothing of
// the main module: what it reads of the aircraft comes through SimData (ReadNavData) and the shared
// cockpit block (SharedBlock), both of which a derived class or a test may replace.
#pragma once

#include "core/Geodesy.h"
#include "core/SharedCockpitBlock.h"
#include "display/DisplayBase.h"
#include "display/NavNeedle.h"
#include "display/TrafficSource.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/Types.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A ring distance as the range digits write it: a whole number, or one decimal.
std::wstring FormatRingDistance(double distance);

class NavigationDisplayBase : public DisplayBase {
public:
    static constexpr int kColorCount = 74;
    static constexpr int kFontCount = 42;
    static constexpr int kInfoItemCount = 18;
    static constexpr int kUserMessageCount = 10;
    static constexpr int kClipZoneValueMax = 200;
    static constexpr float kBrightnessStep = 0.05f;
    static constexpr float kDefaultRange = 40.0f;

    enum Mode : int { MODE_ARC = 0, MODE_ROSE = 1, MODE_PLAN = 2, kModeCount = 3 };
    enum Shape : int {
        SHAPE_NONE = 0, SHAPE_LINE, SHAPE_TRIANGLE, SHAPE_LINE_TRIANGLE, SHAPE_SQUARE, SHAPE_CIRCLE,
        SHAPE_DIAMOND, SHAPE_LONG_DIAMOND, SHAPE_STAR, SHAPE_AP_SMALL, SHAPE_AP_BIG, SHAPE_AP_SMALL_MIRRORED,
        SHAPE_AP_BIG_MIRRORED, SHAPE_DOUBLE_TRIANGLE, SHAPE_DOUBLE_TRIANGLE_MIRRORED, SHAPE_RECTANGLE
    };
    enum AircraftShape : int { AIRCRAFT_NONE = 0, AIRCRAFT_THIN, AIRCRAFT_THICK, AIRCRAFT_TRIANGLE };
    enum DisplayCondition : int { DISPLAY_NEVER = 0, DISPLAY_ON_SIGNAL = 1, DISPLAY_ALWAYS = 2 };
    enum LineStyle : int { LINE_NONE = 0, LINE_DASHED = 1, LINE_FULL = 2 };
    enum FixIndexDisplay : int { FIX_NONE = 0, FIX_NORTH_ONLY = 1, FIX_ALL_DIRECTIONS = 2 };

    // The keys of one display mode.
    struct ModeGeometry {
        float bigTickSize = 40, smallTickSize = 20, verySmallTickSize = 0;
        plat::gfx::PointF center{500, 1000};
        float radius = 300, labelRadius = 350;
        int aircraftShape = AIRCRAFT_THIN;
        bool borderLine = false, rangeLine = false;
        int rings = 2;
        int lastRing = 1;          // rings are drawn at 1 .. lastRing divisions
        int firstLabelledRing = 1; // the first ring whose distance is written
        bool rangeDigitDisplay = false;
        float rangeDigitAngle = 0;
        bool rangeDigitRotating = false;
        float rangeDigitOffset = 0;                 // rotating digits
        plat::gfx::PointF rangeDigitOffsetPoint{0, 0}; // upright digits
        bool rangeDigitMirroring = false;
        float fixIndexSize = 30;
        int fixIndexShape = SHAPE_TRIANGLE;
        bool window = true;
        plat::gfx::RectF windowBox{450, 650, 100, 50};
        float windowTriangleSize = 30;
        std::vector<plat::gfx::PointF> clipZone;
    };

    struct NeedleKeys {
        float size = 10;
        bool closed = true;
        int shape = NEEDLE_THIN;
        float spacing = 10;
    };

    struct InfoItem {
        std::wstring prefix, suffix;
        std::wstring value;
        plat::gfx::PointF position{-1000, -1000};
        int alignment = 2;
        int display = DISPLAY_ALWAYS;
        bool visible = true;
        bool affixes = true; // prefix and suffix shown with the value
    };
    struct UserMessage {
        std::wstring label;
        plat::gfx::PointF position{-1000, -1000};
        int alignment = 2;
        bool present = false;
    };

    enum InfoItemIndex : int {
        INFO_GS = 0, INFO_TAS, INFO_TAT, INFO_SAT, INFO_CLOCK, INFO_VOR1_ID, INFO_VOR1_BEARING, INFO_VOR1_DISTANCE,
        INFO_VOR2_ID, INFO_VOR2_BEARING, INFO_VOR2_DISTANCE, INFO_ADF_ID, INFO_ADF_BEARING, INFO_WAYPOINT_ID,
        INFO_WAYPOINT_BEARING, INFO_WAYPOINT_DISTANCE, INFO_WAYPOINT_ETA, INFO_COURSE
    };

    // What one draw reads of the aircraft; SimData's values unless a derived class or test says otherwise.
    struct NavData {
        double heading = 0;        // turns the ring, the needles and the wind arrow
        double displayHeading = 0; // turns the projected map
        double latitude = 0, longitude = 0;
        int indicatedAltitude = 0; // whole feet
        int heightAboveGround = 0; // whole feet
        double flightPathAngle = 0; // radians
        int apAltitude = 0;
        double apHeading = 0;
        bool apEngaged = false, headingHold = false;
        double driftAngle = 0;
        int windSpeed = 0;         // knots
        double windDirection = 0;  // magnetic degrees
        float vor1Bearing = 0, vor2Bearing = 0, adfRelativeBearing = 0;
        int nav1Course = 0;
        float nav1Deviation = 0;
        int toFrom = 0;
        bool nav1Signal = false, nav2Signal = false, adfSignal = false;
        bool nav1Ident = false, nav2Ident = false, adfIdent = false; // non-empty station idents
        bool gpsDrivesNav = false;
        bool glideSlopeSignal = false, localizerSignal = false;
        float glideSlopeDeviation = 0, localizerDeviation = 0; // -1..1
        double time = 0;           // simulation seconds
        // The data fields.
        double groundSpeed = 0, trueAirspeed = 0; // knots
        double groundSpeedMps = 0;
        int tat = 0, sat = 0;                     // degrees C
        int utcHour = 0, utcMinute = 0;
        std::wstring nav1IdentText, nav2IdentText, adfIdentText;
        std::wstring nav1FrequencyText, nav2FrequencyText, adfFrequencyText;
        double nav1Dme = -1, nav2Dme = -1; // NM, negative without DME
    };

    explicit NavigationDisplayBase(GaugeHeader* gauge = nullptr);
    ~NavigationDisplayBase() override;

    void Clear() override;
    void Update() override;
    void LoadConfig(const std::string& path) override;
    void ScaleToGauge() override;
    void ApplyBrightness() override;

    // Slots 13 to 29, in slot order.
    virtual void DrawCompassAndMap(bool valid);
    virtual void DrawFixIndexes();
    virtual void UpdateRange();
    virtual void DrawRangeRings();
    virtual void DrawTraffic();
    // The flight plan, map items and info texts join with their own elements.
    // The base has no plan of its own to draw (the standby module reaches no flight management): it
    // shows the no-plan message.
    virtual void DrawFlightPlan(bool planMode);
    virtual void DrawAltitudeArc();
    virtual void DrawAircraftSymbol(bool force);
    virtual void DrawSelectedHeading();
    virtual void DrawLubberIndex();
    virtual void DrawNavNeedles();
    virtual void DrawTrackIndex();
    virtual void DrawWindIndicator();
    virtual void DrawIlsScales();
    virtual void DrawInfoItems();
    virtual void DrawInfoText();
    virtual void DrawUserMessages();

    void BrightnessUp();
    void BrightnessDown();
    void SetTcasLowerLimit(int feet) { tcasLowerLimit_ = feet; }
    void SetTcasUpperLimit(int feet) { tcasUpperLimit_ = feet; }

    // A point at great-circle distance (NM) and true course (radians, clockwise from north) from
    // the present position, in the frame of the ring centre.
    plat::gfx::PointF Project(double distanceNm, double trueCourse) const;
    // Distance (NM) and true course (radians, clockwise from north) from the present position.
    void DistanceAndCourse(double latitude, double longitude, double& distanceNm, double& trueCourse) const;
    // A position projected into the frame of the ring centre as seen from a reference position.
    plat::gfx::PointF ProjectWaypoint(double latitude, double longitude, double fromLatitude,
                                      double fromLongitude) const;
    plat::gfx::PointF ProjectWaypoint(double latitude, double longitude, const GeoOrigin& from) const;
    plat::gfx::PointF ProjectWaypoint(const GeoPoint& point, const GeoOrigin& from) const;
    plat::gfx::PointF Place(const GeoOffset& offset) const;

    int GetMode() const { return mode_; }
    // Switches the mode of a display that has no shared block to follow.
    void SelectMode(int mode) {
        mode_ = mode;
        SetResizePending();
    }
    float GetRange() const { return range_; }
    float GetMapScale() const { return mapScale_; }
    const ModeGeometry& Geometry(int mode) const { return modes_[std::size_t(mode >= 0 && mode < kModeCount ? mode : 0)]; }
    const ModeGeometry& CurrentGeometry() const { return Geometry(mode_); }
    const TrafficSource& Traffic() const { return *traffic_; }
    TrafficSource& Traffic() { return *traffic_; }
    const InfoItem& GetInfoItem(int i) const { return infoItems_[std::size_t(i)]; }
    const UserMessage& GetUserMessage(int i) const { return userMessages_[std::size_t(i)]; }
    bool IsGeometryDirty() const { return IsResizePending(); }

    // The process-wide state that several displays share (last mode and range seen, first load).
    static void ResetProcessState();

protected:
    virtual SharedCockpitBlock* SharedBlock() { return nullptr; }
    // The block word this display shares its brightness on, or null.
    float* SharedBrightnessWord();
    virtual void ReadNavData();
    // The TCAS drawing of both classes: the band filter and the projection of each target.
    struct TrafficTarget {
        const TrafficItem* item;
        plat::gfx::PointF position;
        double distanceNm;
        int relativeAltitude; // feet
    };
    std::vector<TrafficTarget> CollectTraffic(int firstIndex);
    void SetMode(int mode) { mode_ = mode; }
    // Another traffic source in place of the host's (a test's).
    void SetTrafficSource(std::unique_ptr<TrafficSource> source) { traffic_ = std::move(source); }
    void SetRangeValue(float range) { range_ = range; }
    float TrafficRange() const;
    plat::gfx::Graphics& G() { return *CurrentGraphics(); }
    void FillNeedleRecord(NavNeedleRecord& record);
    void DrawHeadingTicks();
    void DrawRangeDigits(int ring, float radius, double distance);
    // The format that places a flight-plan label at its offset: left when the offset points right,
    // right when it points left, centred otherwise.
    const plat::gfx::StringFormat& LabelFormat();
    // Data present: visible unless NEVER; absent: visible only with ALWAYS.
    void SetInfoVisible(int item, bool dataPresent);
    void SetWaypointItemsAbsent();
    void DrawIlsScale(const plat::gfx::RectF& box, plat::gfx::PointF center, float spacing, bool vertical,
                      float deviation, int indicatorShape);

    NavData nav_;
    std::array<ModeGeometry, kModeCount> modes_{};
    int mode_ = MODE_ROSE;
    float range_ = kDefaultRange;
    float mapScale_ = 0;
    // The sine and cosine of the heading the map was last turned by.
    mutable double turnedHeading_ = 1e300, headingSin_ = 0, headingCos_ = 1;
    bool planModeAvailable_ = true;
    bool fpVisible_ = true;
    bool ringsVisible_ = false;
    bool vor1Needle_ = true, vor2Needle_ = true, adfNeedle_ = true, courseNeedle_ = true;

    // Heading scale and needles.
    bool headingSmallDigits_ = false;
    bool tickExterior_ = false;
    float arcVisibleRange_ = 180;
    int planFixIndexDisplay_ = FIX_NORTH_ONLY;
    int headingIndexShape_ = SHAPE_TRIANGLE;
    float headingIndexSize_ = 30;
    bool headingIndexTransparent_ = true;
    int apHeadingIndexShape_ = SHAPE_DOUBLE_TRIANGLE;
    float apIndexSize_ = 40;
    float headingLineTime_ = 1.0f;
    int headingLineStyle_ = LINE_NONE;
    int trackIndexShape_ = SHAPE_TRIANGLE;
    int trackIndexSize_ = 20;
    float aircraftSymbolSize_ = 40;
    NeedleKeys vor1Keys_, vor2Keys_, adfKeys_, courseKeys_;
    float obiCircleSize_ = 10, obiFromToLocation_ = 0.3f, obiFromToSize_ = 10;
    std::array<bool, kColorCount> transparent_{};

    // Wind.
    plat::gfx::PointF windCenter_{-1000, -1000};
    float windRadius_ = 15;
    plat::gfx::PointF windPosition_{-1000, -1000};
    std::wstring windDirSuffix_, windSpeedSuffix_;

    // Flight plan keys (drawn by the flight-plan element).
    std::wstring noFpMessage_ = L"NO_FP";
    plat::gfx::PointF noFpMessagePosition_{-1000, -1000};
    int fpWaypointShape_ = SHAPE_STAR;
    float fpWaypointSize_ = 30;
    plat::gfx::PointF fpWaypointLabelOffset_{-1000, -1000};
    float altitudeArcAngle_ = 60;

    // ILS.
    plat::gfx::RectF ilsVerticalBox_{800, 200, 100, 600};
    plat::gfx::RectF ilsHorizontalBox_{200, 800, 600, 100};
    int ilsDisplay_ = DISPLAY_ON_SIGNAL;
    float ilsScaleSize_ = 30;
    int ilsScaleShape_ = SHAPE_CIRCLE;
    int ilsIndicatorShape_ = SHAPE_DIAMOND;

    // Traffic.
    bool tcasDisplay_ = false;
    bool tcasArrow_ = true;
    wchar_t tcasUpArrowChar_ = wchar_t(225), tcasDownArrowChar_ = wchar_t(226);
    bool tcasAltitudeDifference_ = true;
    int tcasShape_ = SHAPE_DIAMOND;
    float tcasSymbolSize_ = 15;
    int tcasLowerLimit_ = 0, tcasUpperLimit_ = 0;
    float tcasRangeMax_ = 40, tcasNearDistance_ = 9, tcasDangerDistance_ = 4;
    int tcasMinimumHeight_ = 0;

    std::array<InfoItem, kInfoItemCount> infoItems_{};
    std::array<UserMessage, kUserMessageCount> userMessages_{};

    // Geometry cached on geometry-dirty draws.
    std::unique_ptr<plat::gfx::Region> mapClip_;
    std::array<plat::gfx::PointF, 7> windowOutline_{};
    plat::gfx::PointF windowTextCenter_{0, 0};
    NavNeedleRecord needles_;
    float arcStartAngle_ = 60;
    plat::gfx::PointF ilsVerticalCenter_{0, 0}, ilsHorizontalCenter_{0, 0};
    float ilsVerticalSpacing_ = 0, ilsHorizontalSpacing_ = 0;
    // The ARC clip regions of the main display (none here).
    std::unique_ptr<plat::gfx::Region> arcClip_;

    plat::gfx::StringFormat centered_, leftMiddle_, rightMiddle_;
    plat::gfx::StringFormat labelFormat_, codedFormat_;

private:
    void LoadColors(const std::string& path);
    void LoadFonts(const std::string& path);
    void LoadModes(const std::string& path);
    void LoadInfoItems(const std::string& path);
    void DrawWindowFrame();

    std::unique_ptr<TrafficSource> traffic_;
};
