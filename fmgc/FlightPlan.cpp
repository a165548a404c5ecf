/*
 * Keeps a table of records with its count and indices, and measures distances along it. Builders
 * write records with SetWaypoint and then bring them into view with SetWaypointCount, since
 * GetWaypoint hides records at or past the count. Insertion and removal shift the records behind
 * the edit and carry the arrival index along, but leave the departure and next indices as they
 * are. The distances to the destination and to the arrival rely on gFmgc for where the aircraft
 * is.
 */
#include "fmgc/FlightPlan.h"

#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "fmgc/WideField.h"

#include "platform/sys/Log.h"

#include <cwchar>
#include <string>

void FlightPlan::Reset() {
    count_ = 0;
    nextIndex_ = 0;
    modified_ = 0;
    departureIndex_ = 0;
    arrivalIndex_ = 0;
    totalDistance_ = 0.0;
    cruiseAltitude_ = 0;
    previousCruiseAltitude_ = 0;
    departureRunway_.Reset();
    arrivalRunway_.Reset();
    sid_.id = -1;
    star_.id = -1;
    SetClimbData(-1.0f, -1.0f, -1.0f, 0.0f);
    SetCruiseData(-1.0f, -1.0f, -1.0f);
    SetDescentData(-1.0f, -1.0f, -1.0f, 0.0f);
}

void FlightPlan::CopyFrom(const FlightPlan& src) {
    // Only the records in use are copied. Older ones beyond the new count stay in the table, out
    // of reach of GetWaypoint.
    for (std::uint32_t i = 0; i < src.count_; ++i) FlightPlanWaypoint::CopyWithNewId(&waypoints_[i], &src.waypoints_[i]);
    count_ = src.count_;
    departureIndex_ = src.departureIndex_;
    arrivalIndex_ = src.arrivalIndex_;
    nextIndex_ = src.nextIndex_ > 1 ? src.nextIndex_ : 1;
    PlanRunway::CopyFrom(&departureRunway_, &src.departureRunway_);
    PlanRunway::CopyFrom(&arrivalRunway_, &src.arrivalRunway_);
    sid_ = src.sid_;
    star_ = src.star_;
    CopyWideField(sidTransition_, src.sidTransition_);
    CopyWideField(starTransition_, src.starTransition_);
    CopyWideField(airacCycle_, src.airacCycle_);
    cruiseAltitude_ = src.cruiseAltitude_;
    SetClimbData(src.climbTime_, src.climbFuel_, src.climbDistance_, src.climbAngle_);
    SetCruiseData(src.cruiseTime_, src.cruiseFuel_, src.cruiseDistance_);
    SetDescentData(src.descentTime_, src.descentFuel_, src.descentDistance_, src.descentAngle_);
}

void FlightPlan::RenameTurnPoints() {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (std::wcscmp(waypoints_[i].name, L"T-P") == 0) CopyWideField(waypoints_[i].name, L"T-P ");
    nextIndex_ = 1;
}

bool FlightPlan::SetWaypoint(std::uint32_t i, const wchar_t* name, std::int32_t databaseId, const double position[3],
                             std::int32_t legType, std::int32_t usage, const wchar_t* airway) {
    if (i >= kMaxWaypoints) {
        plat::sys::LogWarning("flight plan full: record " + std::to_string(i) + " not written");
        return false;
    }
    FlightPlanWaypoint& r = waypoints_[i];
    FlightPlanWaypoint::Init(&r);
    CopyWideField(r.name, name);
    r.latitude = position[0];
    r.longitude = position[1];
    r.altitude = position[2];
    r.legType = legType;
    r.databaseId = databaseId;
    r.usage = usage;
    CopyWideField(r.airway, airway);
    r.speed = kNoConstraint;
    r.altitudeConstraint = kNoConstraint;
    r.predictedAltitude = kNoConstraint;
    return true;
}

bool FlightPlan::SetWaypointCount(std::uint32_t count) {
    if (count > kMaxWaypoints) {
        plat::sys::LogWarning("flight plan full: " + std::to_string(count) + " records refused");
        return false;
    }
    count_ = count;
    return true;
}

bool FlightPlan::InsertWaypoint(std::uint32_t i, const FlightPlanWaypoint* r) {
    // Insertion needs a record to push back: i equal to the count is refused, so an empty plan
    // takes none.
    if (i >= count_) return false;
    if (count_ >= kMaxWaypoints) {
        plat::sys::LogWarning("flight plan full: insertion refused");
        return false;
    }
    // r may point into this plan: take the copy before the records move.
    const FlightPlanWaypoint inserted = *r;
    // Runs from the end down so that each record is copied before it is overwritten: with 5
    // records and i = 2, 4 goes to 5, 3 to 4, then 2 to 3.
    for (std::uint32_t k = count_; k > i; --k) FlightPlanWaypoint::CopyWithNewId(&waypoints_[k], &waypoints_[k - 1]);
    FlightPlanWaypoint::CopyWithNewId(&waypoints_[i], &inserted);
    // Inserting at the arrival record itself also pushes it back: with the arrival at 6, an
    // insertion at 6 makes it 7.
    if (i <= arrivalIndex_) ++arrivalIndex_;
    ++count_;
    return true;
}

bool FlightPlan::RemoveWaypoint(std::uint32_t i) {
    if (i >= count_ || waypoints_[i].legType == LegEndOfPlan) return false;
    for (std::uint32_t k = i; k + 1 < count_; ++k) FlightPlanWaypoint::CopyWithNewId(&waypoints_[k], &waypoints_[k + 1]);
    if (i < arrivalIndex_) --arrivalIndex_;
    --count_;
    return true;
}

void FlightPlan::RemovePseudoWaypoints() {
    // Going backwards, a removal moves only records already looked at; going forwards, the second
    // of two adjacent pseudo waypoints would be skipped. Stopping before record 0 also ends the
    // loop at once for an empty plan and keeps the unsigned index from wrapping.
    for (std::uint32_t i = count_ > 0 ? count_ - 1 : 0; i >= 1; --i)
        if (waypoints_[i].legType == LegPseudoWaypoint) RemoveWaypoint(i);
}

void FlightPlan::SetClimbData(float time, float fuel, float distance, float angle) {
    climbTime_ = time;
    climbFuel_ = fuel;
    climbDistance_ = distance;
    climbAngle_ = angle;
}

void FlightPlan::SetCruiseData(float time, float fuel, float distance) {
    cruiseTime_ = time;
    cruiseFuel_ = fuel;
    cruiseDistance_ = distance;
}

void FlightPlan::SetDescentData(float time, float fuel, float distance, float angle) {
    descentTime_ = time;
    descentFuel_ = fuel;
    descentDistance_ = distance;
    descentAngle_ = angle;
}

FlightPlanWaypoint* FlightPlan::GetLastWaypoint() {
    if (count_ <= 1) return nullptr;
    return waypoints_[count_ - 1].legType == LegEndOfPlan ? &waypoints_[count_ - 2] : &waypoints_[count_ - 1];
}

std::uint32_t FlightPlan::GetNextLegIndex() const {
    // AdvanceNextWaypoint has no upper bound, so the next index may lie past the plan; the return
    // brings it back to the last record.
    std::uint32_t i = GetNextWaypointIndex();
    while (i + 1 < count_ && waypoints_[i].legType == LegComputedPoint) ++i;
    return count_ > 0 && i >= count_ ? count_ - 1 : i;
}

float FlightPlan::GetDistanceToNextWaypoint(const double position[2]) const {
    const FlightPlanWaypoint* next = GetNextWaypoint();
    if (!next) return 0.0f;
    float distance = 0.0f;
    float bearing = 0.0f;
    GreatCircleDistanceBearing({position[0], position[1]}, {next->latitude, next->longitude}, distance, bearing);
    return distance;
}

double FlightPlan::GetDistanceToDestination() const {
    if (count_ < 2) return 0.0;
    const std::uint32_t next = GetNextWaypointIndex();
    const FlightPlanWaypoint* nextRecord = GetWaypoint(next);
    double d = 0.0;
    if (nextRecord && nextRecord->legType != LegDiscontinuity && nextRecord->legType != LegEndOfPlan)
        d = gFmgc ? gFmgc->GetDistanceToNextWaypoint() : 0.0;
    if (nextRecord && nextRecord->legType == LegComputedPoint) d += nextRecord->legLength;
    // Stops short of the last two records, the destination and END OF F-PLN, so the last length
    // added is that of the leg into the destination. Computed points add nothing here; the one
    // length taken from such a point is the next record's, added above. With 10 NM to a real next
    // waypoint, then lengths of 20, 45 at a computed point and 30, the result is 60.
    for (std::uint32_t i = next; i + 2 < count_; ++i) {
        const std::int32_t type = waypoints_[i].legType;
        if (type == LegDiscontinuity) return -1.0;
        if (type != LegComputedPoint) d += waypoints_[i].legLength;
    }
    return d;
}

float FlightPlan::GetDistanceToArrival() const {
    const FlightPlanWaypoint* arrival = GetWaypoint(arrivalIndex_);
    // Tested before the position is fetched. A distance of 0 is a real answer at the arrival,
    // hence -1 for no answer.
    if (!gFmgc || !gFmgc->IsPositionValid() || !arrival) return -1.0f;
    const double* position = gFmgc->GetPosition();
    float distance = 0.0f;
    float bearing = 0.0f;
    GreatCircleDistanceBearing({position[0], position[1]}, {arrival->latitude, arrival->longitude}, distance, bearing);
    return distance;
}
