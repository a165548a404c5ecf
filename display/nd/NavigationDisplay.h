// The aircraft's navigation display: the configurable display following the EFIS control panel
// (mode and range in the shared cockpit block), taking its position and plans from the flight
// management, showing the map as invalid until the inertial reference is aligned, and drawing its
// elements in this aircraft's style.
#pragma once

#include "display/nd/NavigationDisplayBase.h"
#include "display/nd/BearingPointerShape.h"
#include "display/nd/NdSystemInputs.h"

#include <string_view>

struct FlightPlanWaypoint;
struct MapItem;

class NavigationDisplay : public NavigationDisplayBase {
public:
    // EFIS mode index to the block's words.
    struct EfisModeRow {
        int ndMode, courseNeedleShown, flightPlanShown, rangeRingsShown;
    };
    static constexpr EfisModeRow kEfisModeRows[5] = {
        {MODE_ROSE, 1, 0, 1}, {MODE_ROSE, 1, 0, 1}, {MODE_ROSE, 0, 1, 1}, {MODE_ARC, 0, 1, 1}, {MODE_PLAN, 0, 1, 1}};

    explicit NavigationDisplay(GaugeHeader* gauge = nullptr);

    void Update() override;
    void LoadConfig(const std::string& path) override;
    bool IsPowered() override;
    void ScaleToGauge() override;
    void DrawCompassAndMap(bool valid) override;
    void UpdateRange() override;
    void DrawRangeRings() override;
    void DrawTraffic() override;
    void DrawAircraftSymbol(bool force) override;
    void DrawSelectedHeading() override;
    void DrawNavNeedles() override;
    void DrawTrackIndex() override;
    void DrawWindIndicator() override;
    void DrawIlsScales() override;

    // Slots 30 to 35.
    // The draw service: the bearing-selector and ROSE texts are set up first (with the info items),
    // then the display redraws.
    virtual void PrepareRedraw(GaugeHeader* gauge);
    virtual void DrawLegs();
    virtual void DrawPlanSymbols();
    virtual void DrawMapItems();

    void DrawFlightPlan(bool planMode) override;
    void DrawInfoItems() override;
    void DrawUserMessages() override;

    void DrawVorSymbol(plat::gfx::PointF p, const wchar_t* ident, bool highlighted);
    void DrawNdbSymbol(plat::gfx::PointF p, const wchar_t* ident);
    void DrawAirportSymbol(plat::gfx::PointF p, const wchar_t* ident, int entry);
    void DrawWaypointSymbol(plat::gfx::PointF p, const wchar_t* ident);
    virtual void DrawBearingSymbol1();
    virtual void DrawBearingSymbol2();
    // "M" beside a VOR the pilot tuned, "R" beside one a radio management panel tuned.
    void DrawTuningLetters();

    void SetTcasState(bool trafficOff, bool threatOnly) {
        trafficOff_ = trafficOff;
        threatOnly_ = threatOnly;
    }
    void SetFirstLegIndex(int index) {
        firstLegIndex_ = index;
        arrivalTracking_ = false;
    }
    void ArmArrivalTracking();

    bool IsMapValid() const { return mapValid_; }
    double GetModeChangeTime() const { return modeChangeTime_; }
    double GetRangeChangeTime() const { return rangeChangeTime_; }
    int GetFirstLegIndex() const { return firstLegIndex_; }
    bool IsArrivalTracking() const { return arrivalTracking_; }

    // The process-wide last EFIS mode index and range.
    static void ResetProcessState();

protected:
    SharedCockpitBlock* SharedBlock() override;
    virtual void ReadSystems();
    // The traffic alert of the aircraft's systems (at most every 30 s, only when airborne).
    virtual void PlayTrafficAlert() {}
    // The bearing pointers draw the needles of this display with the record filled here.
    virtual void DrawBearingPointers(const NavNeedleRecord& record);
    void DrawVor1Pointer(const NavNeedleRecord& record);
    void DrawVor2Pointer(const NavNeedleRecord& record);
    void DrawAdfPointer(const NavNeedleRecord& record);
    void DrawCoursePointer(const NavNeedleRecord& record);
    // The aircraft's place in PLAN mode relative to the plan-centre waypoint.
    virtual plat::gfx::PointF PlanAircraftOffset() const;

    // The plan PLAN mode shows (the temporary plan while the MCDU shows it), and its plan-centre record
    // (the block's index limited to the plan); null when there is none.
    const FlightPlan* ShownPlan() const;
    const FlightPlanWaypoint* PlanCentreWaypoint() const;
    // The reference of the projection: the plan centre in PLAN mode when there is one, else the
    // FMGC position.
    void ReferencePoint(double& latitude, double& longitude, bool planItself) const;
    // Names of the shown plans' records from the one before the next waypoint on, once per draw,
    // sorted for the look-ups of the map items and the temporary plan's waypoints.
    void CollectPlanNames();
    bool IsNameInPlans(const wchar_t* name, bool temporaryOnly) const;
    // Whether anything of a waypoint's symbol, name and constraints at the point can show: a plan of
    // 500 records draws few of them on the map.
    bool WaypointShows(plat::gfx::PointF at, const wchar_t* name, std::size_t capacity) const;
    void DrawRunway(const FlightPlan& plan, bool departure);
    void DrawPointer(BearingPointerShape& shape, int penEntry, float radius, float angle);
    void SetCornerTexts();

    static BearingPointerShape Vor1Shape();
    static BearingPointerShape Vor2Shape();
    static BearingPointerShape AdfShape();
    static BearingPointerShape CourseShape();
    void DrawBearingSymbol(int which, plat::gfx::PointF corner);

    NdSystemInputs systems_;
    bool mapValid_ = false;
    int firstLegIndex_ = 0;
    bool arrivalTracking_ = false;
    double arrivalSmallestDistance_ = 0.0;
    bool trafficOff_ = false, threatOnly_ = false;
    int mapFailureColor_ = 19, mapFailureFont_ = 37, constraintColor_ = 3;
    double modeChangeTime_ = 0.0, rangeChangeTime_ = 0.0;
    std::unique_ptr<plat::gfx::Region> planClip_;

    // The flight-plan drawing: the projected records of the active (0) and temporary (1) plan.
    std::array<std::vector<plat::gfx::PointF>, 2> planPoints_;
    std::array<std::vector<GeoPoint>, 2> planGeo_; // the records' positions with their trigonometry
    std::array<const FlightPlan*, 2> drawnPlans_{};
    std::vector<std::wstring_view> activeNames_, temporaryNames_;
    // Of the map, what the clip can show in this draw, and the label font's em and line.
    plat::gfx::RectF shownMap_{};
    float labelEm_ = 0.0f, labelLine_ = 0.0f;
    float holdAngle_ = 0.0f;
    float lineSpacing_ = -1.0f;
    BearingPointerShape vor1Shape_ = Vor1Shape(), vor2Shape_ = Vor2Shape(), adfShape_ = AdfShape(),
                        courseShape_ = CourseShape();
    plat::gfx::RectF chronoBox_{};
    int lastRoseIndex_ = -1;
    std::unique_ptr<plat::gfx::Font> tuningLetterFont_;
};
