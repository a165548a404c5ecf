// An ordered plan of up to 500 records with a header (departure and arrival airports, runways and
// procedures) and a trailer (distances and the vertical profile's summary). Fmgc owns four of them.
//
// A built plan ends in "END OF F-PLN" (leg type 12). A record holds the leg that starts at it. Every
// copy, insertion or shift gives the moved record a new uid, so a uid names a record until the next
// edit. The table is bounded everywhere: writes at or past kMaxWaypoints are refused and logged.
#pragma once

#include "fmgc/FlightPlanWaypoint.h"
#include "fmgc/PlanRunway.h"
#include "fmgc/ProcedureRecord.h"

#include <cstdint>
#include <string>

class FlightPlan {
public:
    static constexpr std::uint32_t kMaxWaypoints = 500;

    FlightPlan() { Reset(); }

    // Header, counts and summaries to an empty plan; records, transitions, the AIRAC cycle and the
    // profile values stay as they are.
    void Reset();
    // Records with new uids, header, runways, procedures, AIRAC cycle, cruise altitude and the phase
    // summaries of src; the next index at least 1. Not the previous cruise altitude, the total distance,
    // the profile values or the modified flag.
    void CopyFrom(const FlightPlan& src);
    // "T-P" records become "T-P " so that a new direct-to never finds an old turn point; next index 1.
    void RenameTurnPoints();

    // Writes record i afresh (no constraint, no prediction). The count is the caller's to raise; an
    // index at or past the table's end is refused (false, logged).
    bool SetWaypoint(std::uint32_t i, const wchar_t* name, std::int32_t databaseId, const double position[3],
                     std::int32_t legType, std::int32_t usage, const wchar_t* airway);
    // Sets the count after SetWaypoint calls; refused above the table's size.
    bool SetWaypointCount(std::uint32_t count);
    // Inserts a copy of r before record i (i below the count); false in a full plan or past the end.
    bool InsertWaypoint(std::uint32_t i, const FlightPlanWaypoint* r);
    // Removes record i; false past the end or for END OF F-PLN.
    bool RemoveWaypoint(std::uint32_t i);
    void RemovePseudoWaypoints();
    // The legs again after an edit: each record's length and course to the next, a computed point
    // every 45 NM along legs longer than 50 NM, the total distance, and with updateWeights the weight
    // predictions. Fewer than two records: nothing.
    void Recompute(int updateWeights);

    // --- Construction -------------------------------------------------------------------------
    // ORIGIN, DISCONTINUITY, DESTINATION, END OF F-PLN; positions are latitude, longitude, altitude.
    void InitFromTo(const wchar_t* originName, std::int32_t originId, const double originPosition[3],
                    const wchar_t* destinationName, std::int32_t destinationId,
                    const double destinationPosition[3]);
    // A company route's records (name, database id, position, airway) as a plan with a discontinuity
    // after the first and before the last; the caller recomputes. False, the plan untouched, for fewer
    // than two records or more than the plan holds with its discontinuities and end.
    bool BuildFromRoute(const FlightPlanWaypoint* route, std::uint32_t count);
    // The imported simulator plan (names and positions) likewise, the discontinuities only with the
    // user experience on; recomputed. False, the plan untouched, as for BuildFromRoute.
    bool BuildFromGpsPlan(const FlightPlanWaypoint* entries, std::uint32_t count);
    // The simulator's plan as the host publishes it now, imported first (Fmgc::ImportGpsPlan).
    bool BuildFromGpsPlan();
    static constexpr std::uint32_t kMaxRouteRecords = kMaxWaypoints - 3;
    // The at-or-above point the runway's length plus 3 NM beyond the departure runway, after the
    // departure airport; then disc (may be null) unless a discontinuity already follows.
    void InsertClimbOutPoint(const FlightPlanWaypoint* discontinuity);
    // "CF<runway>" 10 NM before the arrival runway's threshold, before the arrival airport; disc (may
    // be null) before it unless a discontinuity already precedes.
    void InsertFinalApproachFix(const FlightPlanWaypoint* discontinuity);
    // The four hold records after the hold fix fixIndex, their geometry, and the legs again. Nothing
    // when the plan cannot take all four.
    void InsertHold(std::uint32_t fixIndex);
    // Positions and turn radius of the hold after fixIndex at a true airspeed (at least 150 kt). fixIndex
    // 0: the hold whose geometry was built last. Nothing unless records fixIndex+1..+4 are a hold.
    void UpdateHoldGeometry(std::int32_t speed, std::uint32_t fixIndex);
    // The runway (and its airport ident and ILS) of that id from the navigation database; out stays
    // as it is for an id that is not there.
    static void LoadRunway(std::int32_t runwayId, PlanRunway* out);

    // --- Predictions ---------------------------------------------------------------------------
    // From the climb, cruise and descent summaries and the path angles (radians, both above 0): the
    // top of climb and descent (or the lower profile where they overlap), each waypoint's segment,
    // altitude, speed or Mach, time and fuel, and the pseudo waypoints. Nothing but the next index
    // (kept within the plan) without the summaries or with no continuous route to the destination.
    void ComputePredictions(double climbAngle, double descentAngle);
    // (LIM), (DECEL), (T/C) and (T/D) placed afresh; the aircraft keeps its next waypoint.
    void InsertPseudoWaypoints();
    static constexpr std::uint32_t kNoIndex = 9999;
    // A pseudo waypoint of that kind at a distance along the plan; its index, or kNoIndex when the
    // distance lies beyond the plan or the plan is full.
    std::uint32_t InsertPseudoWaypoint(std::int32_t altitude, float distance, std::int32_t kind, const wchar_t* name);
    // Re-anchors the predicted times on the time flown since take-off at the next waypoint.
    void ShiftTimes();

    // --- Flight state file --------------------------------------------------------------------
    enum class LoadResult { Loaded, NoPlan, CycleMismatch, Corrupt };
    // Section "Flight Plan" of the state file, only when the plan was modified since the last save;
    // 1 when written.
    int Save(const std::string& path);
    // The saved plan, recomputed; anything but Loaded leaves the plan reset.
    LoadResult Load(const std::string& path);

    void SetNextWaypointIndex(std::uint32_t index) { nextIndex_ = index; }
    void AdvanceNextWaypoint() { ++nextIndex_; }
    // Back to the first record of the hold pattern; never before record 1.
    void RewindHold() { nextIndex_ = nextIndex_ > 4 ? nextIndex_ - 4 : 1; }
    void SetDepartureIndex(std::uint32_t index) { departureIndex_ = index; }
    void SetArrivalIndex(std::uint32_t index) { arrivalIndex_ = index; }
    void SetCruiseAltitude(std::int32_t feet) {
        if (feet > 0) cruiseAltitude_ = feet;
    }
    void SetPreviousCruiseAltitude(std::int32_t feet) { previousCruiseAltitude_ = feet; }
    void SetClimbData(float time, float fuel, float distance, float angle);
    void SetCruiseData(float time, float fuel, float distance);
    void SetDescentData(float time, float fuel, float distance, float angle);
    void SetModified(std::int32_t modified) { modified_ = modified; }
    void SetTotalDistance(double nm) { totalDistance_ = nm; }

    std::uint32_t GetWaypointCount() const { return count_; }
    std::uint32_t GetCount() const { return count_; }
    FlightPlanWaypoint* GetWaypoint(std::uint32_t i) { return i < count_ ? &waypoints_[i] : nullptr; }
    const FlightPlanWaypoint* GetWaypoint(std::uint32_t i) const {
        return i < count_ ? &waypoints_[i] : nullptr;
    }
    // The last real waypoint (the one before END OF F-PLN); null for a plan of one record or none.
    FlightPlanWaypoint* GetLastWaypoint();
    std::uint32_t GetNextWaypointIndex() const { return nextIndex_ > 0 ? nextIndex_ : 1; }
    FlightPlanWaypoint* GetNextWaypoint() { return GetWaypoint(GetNextWaypointIndex()); }
    const FlightPlanWaypoint* GetNextWaypoint() const { return GetWaypoint(GetNextWaypointIndex()); }
    // From the next waypoint on, the first record that is not a computed point, at most count - 1.
    std::uint32_t GetNextLegIndex() const;
    std::uint32_t GetDepartureIndex() const { return departureIndex_; }
    std::uint32_t GetArrivalIndex() const { return arrivalIndex_; }
    FlightPlanWaypoint* GetDepartureWaypoint() { return GetWaypoint(departureIndex_); }
    FlightPlanWaypoint* GetArrivalWaypoint() { return GetWaypoint(arrivalIndex_); }
    PlanRunway* GetDepartureRunway() { return &departureRunway_; }
    PlanRunway* GetArrivalRunway() { return &arrivalRunway_; }
    const PlanRunway* GetDepartureRunway() const { return &departureRunway_; }
    const PlanRunway* GetArrivalRunway() const { return &arrivalRunway_; }
    ProcedureRecord* GetSid() { return &sid_; }
    ProcedureRecord* GetStar() { return &star_; }
    wchar_t* GetSidTransition() { return sidTransition_; }
    wchar_t* GetStarTransition() { return starTransition_; }
    wchar_t* GetAiracCycle() { return airacCycle_; }
    std::int32_t GetCruiseAltitude() const { return cruiseAltitude_; }
    std::int32_t GetPreviousCruiseAltitude() const { return previousCruiseAltitude_; }
    double GetTotalDistance() const { return totalDistance_; }
    std::int32_t GetHoldSpeed() const { return holdSpeed_; }
    std::int32_t IsModified() const { return modified_; }
    float GetClimbTime() const { return climbTime_; }
    float GetClimbFuel() const { return climbFuel_; }
    float GetClimbDistance() const { return climbDistance_; }
    float GetCruiseTime() const { return cruiseTime_; }
    float GetCruiseFuel() const { return cruiseFuel_; }
    float GetCruiseDistance() const { return cruiseDistance_; }
    float GetDescentTime() const { return descentTime_; }
    float GetDescentFuel() const { return descentFuel_; }
    float GetDescentDistance() const { return descentDistance_; }
    float GetClimbAngle() const { return climbAngle_; }
    float GetDescentAngle() const { return descentAngle_; }
    std::int32_t GetProfileAltitude() const { return profileAltitude_; }
    float GetTopOfClimbDistance() const { return topOfClimbDistance_; }
    float GetTopOfDescentDistance() const { return topOfDescentDistance_; }
    // 1 when climb and descent overlap: no (T/C) and (T/D).
    std::int32_t HasNoTopOfClimbDescent() const { return noTopOfClimbDescent_; }
    float GetClimbLevelOffExtra() const { return climbLevelOffExtra_; }
    float GetDescentLevelOffExtra() const { return descentLevelOffExtra_; }

    // Great-circle NM from the position to the next record; 0 when there is none.
    float GetDistanceToNextWaypoint(const double position[2]) const;
    // NM along the plan from the FMGC position to the destination; -1.0 across a discontinuity.
    double GetDistanceToDestination() const;
    // Direct NM from the FMGC position to the arrival record; -1.0 without a valid position.
    float GetDistanceToArrival() const;

private:
    // The predictions' passes, at one set of the Fmgc's values.
    struct PredictionContext;
    void PredictAltitudesAndSpeeds(const PredictionContext& c);
    void PredictTimesAndFuel(const PredictionContext& c);
    // The next index back on the record the aircraft was flying to before the pseudo waypoints moved.
    struct NextWaypointAnchor {
        std::uint32_t realRecordsBefore = 0;
        float distance = 0.0f;
        bool valid = false;
    };
    NextWaypointAnchor AnchorNextWaypoint() const;
    void RestoreNextWaypoint(const NextWaypointAnchor& anchor);

    std::uint32_t count_ = 0;
    std::uint32_t nextIndex_ = 0;
    std::int32_t modified_ = 0;
    std::uint32_t departureIndex_ = 0;
    std::uint32_t arrivalIndex_ = 0;
    PlanRunway departureRunway_;
    PlanRunway arrivalRunway_;
    ProcedureRecord sid_;
    ProcedureRecord star_;
    wchar_t sidTransition_[20] = {};
    wchar_t starTransition_[20] = {};
    FlightPlanWaypoint waypoints_[kMaxWaypoints];
    double totalDistance_ = 0.0;
    std::int32_t cruiseAltitude_ = 0;
    std::int32_t profileAltitude_ = 0;
    std::int32_t previousCruiseAltitude_ = 0;
    float topOfClimbDistance_ = 0.0f;
    float topOfDescentDistance_ = 0.0f;
    std::int32_t noTopOfClimbDescent_ = 0;
    wchar_t airacCycle_[50] = {};
    std::int32_t holdSpeed_ = 0;
    float climbTime_ = -1.0f;
    float climbFuel_ = -1.0f;
    float climbDistance_ = -1.0f;
    float climbAngle_ = 0.0f;
    float cruiseDistance_ = -1.0f;
    float cruiseTime_ = -1.0f;
    float cruiseFuel_ = -1.0f;
    float descentDistance_ = -1.0f;
    float descentTime_ = -1.0f;
    float descentFuel_ = -1.0f;
    float descentAngle_ = 0.0f;
    float climbLevelOffExtra_ = 0.0f;
    float descentLevelOffExtra_ = 0.0f;
};
