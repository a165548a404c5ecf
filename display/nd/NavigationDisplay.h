// The aircraft's navigation display: the configurable display following the EFIS control panel
// (mode and range in the shared cockpit block), taking its position and plans from the flight
// management, showing the map as invalid until the inertial reference is aligned, and drawing its
// elements in this aircraft's style.
#pragma once

#include "display/nd/NavigationDisplayBase.h"
#include "display/nd/NdSystemInputs.h"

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
    virtual void PrepareRedraw(GaugeHeader* gauge) { Redraw(gauge); }
    // The flight-plan legs and symbols and the map items join with their own elements.
    virtual void DrawLegs() {}
    virtual void DrawPlanSymbols() {}
    virtual void DrawMapItems() {}
    virtual void DrawBearingSymbol1();
    virtual void DrawBearingSymbol2();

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
    virtual void DrawBearingPointers(const NavNeedleRecord& /*record*/) {}
    // The aircraft's place in PLAN mode relative to the plan-centre waypoint (the flight-plan drawing
    // gives it); the plan centre until it does.
    virtual plat::gfx::PointF PlanAircraftOffset() const { return {0, 0}; }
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
};
