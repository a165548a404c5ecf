// VIA/GO TO's path along an airway: the airway's points segment by segment, and the points from the
// revised fix to the entered waypoint when both lie on one segment in the airway's direction.
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"

#include <string>

namespace {

using plat::db::RecordSet;

struct AirwayPoint {
    std::int32_t waypointId;
    bool segmentStart;
};

// The first Waypoints row of that ident that is a point of the airway; -1 when none is.
std::int32_t PointOnAirway(std::wstring_view ident, const AirwayPoint* points, int count) {
    for (RecordSet rows = gNavDatabase->SelectWaypointsByIdent(ToNarrowText(std::wstring(ident))); !rows.AtEnd();
         rows.MoveNext()) {
        const std::int32_t id = rows.Int("ID");
        for (int k = 0; k < count; ++k)
            if (points[k].waypointId == id)
                return id;
    }
    return -1;
}

} // namespace

int McduDisplay::InsertAirway(std::wstring_view airway, std::wstring_view fromFix, std::wstring_view toWaypoint) {
    RecordSet airways;
    if (gNavDatabase && airway.size() < 20)
        airways = gNavDatabase->SelectAirwaysByIdent(ToNarrowText(std::wstring(airway)));
    if (airways.AtEnd()) {
        ShowMessage(L"NOT IN DATA BASE");
        return 0;
    }
    AirwayPoint points[kAirwayPathCapacity];
    int count = 0;
    for (RecordSet legs = gNavDatabase->SelectAirwayLegs(airways.Int("Id")); !legs.AtEnd() && count < kAirwayPathCapacity;
         legs.MoveNext()) {
        points[count++] = {legs.Int("Waypoint1ID"), legs.Int("IsStart") != 0};
        if (legs.Int("IsEnd") != 0 && count < kAirwayPathCapacity)
            points[count++] = {legs.Int("Waypoint2ID"), false};
    }
    const std::int32_t startId = PointOnAirway(fromFix, points, count);
    const std::int32_t endId = startId < 0 ? -1 : PointOnAirway(toWaypoint, points, count);
    if (startId < 0 || endId < 0) {
        ShowMessage(L"AWY/WPT MISMATCH");
        return 0;
    }

    // Both points must lie on one segment: a segment's start forgets what the one before held,
    // unless that one held both.
    int start = -1, end = -1;
    for (int k = 0; k < count; ++k) {
        if (points[k].segmentStart) {
            if (start >= 0 && end >= 0)
                break;
            start = end = -1;
        }
        if (points[k].waypointId == startId && start < 0)
            start = k;
        if (points[k].waypointId == endId && end < 0)
            end = k;
        if (start >= 0 && end >= 0 && start < end)
            break;
    }
    if (start < 0 || end < 0) {
        ShowMessage(L"FORMAT ERROR");
        return 0;
    }
    if (start >= end) {
        ShowMessage(L"NOT ALLOWED");
        return 0;
    }

    int n = 0;
    for (int k = start + 1; k <= end; ++k) {
        RecordSet waypoint = gNavDatabase->SelectWaypointById(points[k].waypointId);
        if (waypoint.AtEnd())
            continue;
        FlightPlanWaypoint& record = airwayRecords_[n++];
        FlightPlanWaypoint::Init(&record);
        CopyBounded(record.name, waypoint.WideText("Ident"));
        record.databaseId = points[k].waypointId;
        record.latitude = waypoint.Double("Latitude");
        record.longitude = waypoint.Double("Longtitude");
        record.legType = 4;
    }
    if (n == 0)
        ShowMessage(L"NOT ALLOWED");
    return n;
}
