/*
 * Blanks or copies a plan record by whole-struct assignment, drawing the uid last because that
 * assignment overwrites it.
 */
#include "fmgc/FlightPlanWaypoint.h"

#include "core/TextUtils.h"

void FlightPlanWaypoint::Init(FlightPlanWaypoint* record) {
    *record = FlightPlanWaypoint{};
    record->uid = NextUniqueId();
}

void FlightPlanWaypoint::CopyWithNewId(FlightPlanWaypoint* destination, const FlightPlanWaypoint* source) {
    *destination = *source;
    destination->uid = NextUniqueId();
}
