/*
 * Fills the plan's record array from an origin and destination pair, a route or the imported GPS
 * plan, then extends it with points worked out from runway data and with holding patterns. A new
 * plan starts with a reset and closes with an END OF F-PLN record, and the count and indexes are
 * set to match before a recompute runs. The later insertions address records relative to those
 * indexes, so they need a built plan, and the two runway points need a loaded runway as well.
 */
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/GpsPlanImport.h"
#include "fmgc/NavDatabase.h"
#include "fmgc/Performance.h"
#include "fmgc/WideField.h"

#include "platform/sys/Log.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr double kFeetToNm = 0.000164594;
constexpr double kClimbOutBeyondRunwayNm = 3.0;
constexpr double kFinalApproachFixNm = 10.0;
constexpr double kClimbOutHeightFt = 1500.0;
constexpr int kFinalApproachHeightFt = 2000;
constexpr std::int32_t kMinHoldSpeed = 150;
constexpr double kTurnRadiusPerKnot = 0.012987013;
constexpr double kNoPosition[3] = {0.0, 0.0, 0.0};

// The hold records' categories, in pattern order, and the closing copy of the fix.
enum HoldCategory : std::int32_t { HoldAbeam = 1, HoldOutbound = 2, HoldInbound = 4, HoldClose = 16 };

// The fix record of the hold whose geometry was built last; the lateral guidance refreshes it with 0.
std::uint32_t gLastHoldIndex = 0;

// A true course in degrees as the geodesy's bearing argument.
double TrueCourseBearing(double trueCourseDegrees) {
    // The sign is reversed because the bearing argument runs against the compass: a course of 090
    // goes in as about -1.571 radians.
    return -trueCourseDegrees * geodesy::kDegreesToRadians;
}

// "C090°": the course annotation of a record's airway field.
void SetCourseText(wchar_t (&field)[20], int course) {
    // The course is not wrapped: 7 becomes "C007°" and 360 stays "C360°".
    std::swprintf(field, 20, L"C%03d\u00B0", course);
}

// Needs four more records behind the fix. Only the first is tested, as InsertHold puts in the
// whole pattern or none of it.
bool IsHoldAt(const FlightPlan& plan, std::uint32_t fix) {
    if (fix + 4 >= plan.GetCount()) return false;
    const FlightPlanWaypoint* a = plan.GetWaypoint(fix + 1);
    return a->legType == LegHold && a->category == HoldAbeam;
}

} // namespace

void FlightPlan::InitFromTo(const wchar_t* originName, std::int32_t originId, const double originPosition[3],
                            const wchar_t* destinationName, std::int32_t destinationId,
                            const double destinationPosition[3]) {
    Reset();
    SetWaypoint(0, originName, originId, originPosition, LegAirport, 0, L"");
    CopyWideField(departureRunway_.airportIdent, originName);
    SetWaypoint(1, L"F-PLN DISCONTINUITY", -1, kNoPosition, LegDiscontinuity, 0, L"");
    SetWaypoint(2, destinationName, destinationId, destinationPosition, LegAirport, 0, L"");
    waypoints_[2].overfly = 1;
    CopyWideField(arrivalRunway_.airportIdent, destinationName);
    SetWaypoint(3, L"END OF F-PLN", -1, kNoPosition, LegEndOfPlan, 0, L"");
    // The count and indexes are set by hand to match the four records just written, and before
    // Recompute, so that it sees the finished plan.
    count_ = 4;
    nextIndex_ = 1;
    departureIndex_ = 0;
    arrivalIndex_ = 2;
    Recompute(1);
}

namespace {

// The shape both builders share: route records with discontinuities after the first and before the
// last (one only for a route of two), closed by END OF F-PLN.
bool BuildRoutePlan(FlightPlan& plan, const FlightPlanWaypoint* route, std::uint32_t n, bool discontinuities,
                    bool keepIdsAndAirways) {
    // A route is refused before the reset, so a failed build leaves the plan as it was. Two
    // records are the least, because the first and the last become the airports.
    if (!route || n < 2 || n > FlightPlan::kMaxRouteRecords) {
        plat::sys::LogWarning("flight plan: a route of " + std::to_string(n) + " records cannot be built");
        return false;
    }
    plan.Reset();
    // This index runs ahead of k once a discontinuity is in, so route must not point into the
    // plan's own records: they would be overwritten before they are read.
    std::uint32_t at = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const FlightPlanWaypoint& r = route[k];
        const double position[3] = {r.latitude, r.longitude, r.altitude};
        const std::int32_t legType = k == 0 || k == n - 1 ? LegAirport : LegWaypoint;
        plan.SetWaypoint(at++, r.name, keepIdsAndAirways ? r.databaseId : -1, position, legType, 0,
                         keepIdsAndAirways ? r.airway : L"");
        // With n = 4 the discontinuities follow k = 0 and k = 2, which gives seven records with
        // the end and the arrival at index 5, the at - 2 below. With n = 2 both tests hold for k =
        // 0, hence the single one.
        if (discontinuities && (k == 0 || k == n - 2))
            plan.SetWaypoint(at++, L"F-PLN DISCONTINUITY", -1, kNoPosition, LegDiscontinuity, 0, L"");
    }
    plan.SetWaypoint(at++, L"END OF F-PLN", -1, kNoPosition, LegEndOfPlan, 0, L"");
    plan.SetWaypointCount(at);
    plan.SetDepartureIndex(0);
    plan.SetArrivalIndex(at - 2);
    plan.SetNextWaypointIndex(1);
    return true;
}

} // namespace

bool FlightPlan::BuildFromRoute(const FlightPlanWaypoint* route, std::uint32_t count) {
    // Ids, airways and discontinuities are all kept. No recompute runs here, unlike in the GPS
    // build.
    return BuildRoutePlan(*this, route, count, true, true);
}

bool FlightPlan::BuildFromGpsPlan(const FlightPlanWaypoint* entries, std::uint32_t count) {
    // A user experience of 0 builds the route without discontinuities. GPS records get id -1 and
    // an empty airway, so only their names and positions are used.
    if (!BuildRoutePlan(*this, entries, count, SimData::GetUserExperience() != 0, false)) return false;
    Recompute(1);
    return true;
}

bool FlightPlan::BuildFromGpsPlan() {
    // The import has to come before the records are read; without an Fmgc the build uses what the
    // module already holds.
    if (gFmgc) gFmgc->ImportGpsPlan();
    const GpsPlanImport& imported = GpsPlanImport::Module();
    return BuildFromGpsPlan(imported.Records(), imported.GetCount());
}

void FlightPlan::InsertClimbOutPoint(const FlightPlanWaypoint* discontinuity) {
    const PlanRunway& runway = departureRunway_;
    // A negative runway id means no runway is chosen. The point also needs a record behind the
    // departure to go in front of.
    if (runway.id < 0 || departureIndex_ + 1 >= count_) return;
    FlightPlanWaypoint point;
    FlightPlanWaypoint::Init(&point);
    GeoPosition position;
    // The distance counts from the runway's stored position, so its length is added: 10000 ft are
    // 1.646 nm, and 3 more make 4.646 nm along the runway heading.
    DestinationPoint({runway.latitude, runway.longitude}, position,
                     runway.length * kFeetToNm + kClimbOutBeyondRunwayNm,
                     TrueCourseBearing(runway.trueHeading));
    point.latitude = position.latitude;
    point.longitude = position.longitude;
    // The fraction is cut off: an elevation of 364.7 ft gives 1864, used both as the name and as
    // an at or above constraint.
    const int height = static_cast<int>(runway.elevation + kClimbOutHeightFt);
    std::swprintf(point.name, sizeof point.name / sizeof point.name[0], L"%d", height);
    point.altitudeConstraintType = 1;
    point.altitudeConstraint = height;
    point.databaseId = -1;
    point.legType = LegAltitudePoint;
    point.overfly = 1;
    point.usage = 2;
    if (!InsertWaypoint(departureIndex_ + 1, &point)) return;
    SetCourseText(waypoints_[departureIndex_].airway, static_cast<int>(std::floor(runway.trueHeading + 0.5)));
    // The new point stands at departureIndex_ + 1, so this is the record that used to follow the
    // departure. It gets a discontinuity in front unless it is one itself.
    const std::uint32_t after = departureIndex_ + 2;
    if (discontinuity && after < count_ && waypoints_[after].legType != LegDiscontinuity)
        InsertWaypoint(after, discontinuity);
}

void FlightPlan::InsertFinalApproachFix(const FlightPlanWaypoint* discontinuity) {
    const PlanRunway& runway = arrivalRunway_;
    if (runway.id < 0 || arrivalIndex_ >= count_) return;
    FlightPlanWaypoint point;
    FlightPlanWaypoint::Init(&point);
    GeoPosition position;
    // Adding 180 degrees turns the runway heading round, so the point lies 10 nm back along the
    // approach.
    DestinationPoint({runway.latitude, runway.longitude}, position, kFinalApproachFixNm,
                     TrueCourseBearing(runway.trueHeading + 180.0));
    point.latitude = position.latitude;
    point.longitude = position.longitude;
    std::swprintf(point.name, sizeof point.name / sizeof point.name[0], L"CF%ls", runway.runwayIdent);
    point.altitudeConstraintType = 3;
    // The elevation is cut to whole tens first: 364 ft gives 2000 + 360 = 2360. The predictions
    // treat type 3 as an exact altitude.
    point.altitudeConstraint = kFinalApproachHeightFt + static_cast<int>(runway.elevation) / 10 * 10;
    point.databaseId = -1;
    point.legType = LegFinalApproachFix;
    point.segment = 2;
    point.usage = 1;
    if (!InsertWaypoint(arrivalIndex_, &point)) return;
    // The offsets take arrivalIndex_ as moved on by the insertion: the fix is at arrivalIndex_ - 1
    // and the record before it at arrivalIndex_ - 2. The test for 2 keeps the unsigned subtraction
    // from wrapping.
    if (discontinuity && arrivalIndex_ >= 2 && waypoints_[arrivalIndex_ - 2].legType != LegDiscontinuity)
        InsertWaypoint(arrivalIndex_ - 1, discontinuity);
}

// Replaces the pattern behind the fix with four records: abeam, outbound, inbound and a closing
// copy of the fix. They are prepared in a local array before the plan is touched.
void FlightPlan::InsertHold(std::uint32_t h) {
    if (h >= count_) return;
    const FlightPlanWaypoint& fix = waypoints_[h];
    double holdSpeed = fix.speed > 0 && fix.speedConstraint ? fix.speed : GetGreenDotSpeed(-1.0);
    // Without a green-dot speed (no weights) the hold is flown at the slowest hold speed.
    if (holdSpeed < 1.0) holdSpeed = kMinHoldSpeed;
    FlightPlanWaypoint parts[4];
    const std::int32_t categories[3] = {HoldAbeam, HoldOutbound, HoldInbound};
    for (int k = 0; k < 3; ++k) {
        FlightPlanWaypoint::Init(&parts[k]);
        CopyWideField(parts[k].name, L"(HOLD)");
        parts[k].category = categories[k];
    }
    SetCourseText(parts[0].airway, fix.inboundCourse);
    FlightPlanWaypoint::CopyWithNewId(&parts[3], &fix);
    parts[3].category = HoldClose;
    parts[3].holdFix = 0;
    parts[3].altitudeConstraintType = 0;
    for (FlightPlanWaypoint& p : parts) {
        p.legType = LegHold;
        p.turnDirection = fix.turnDirection;
        p.speed = static_cast<std::int32_t>(holdSpeed);
        p.speedConstraint = 1;
    }
    // Taken before the removals and insertions below, for the airspeed worked out at the end.
    const int predictedAltitude = fix.predictedAltitude;
    CopyWideField(waypoints_[h].airway, L"HOLD");
    // Going from the highest index down keeps a removal from shifting records still to be looked
    // at. An earlier pattern is cleared before the space check, so its places count as free.
    for (std::uint32_t k = h + 4; k >= h + 1; --k)
        if (k < count_ && waypoints_[k].legType == LegHold) RemoveWaypoint(k);
    // All four or none: a pattern missing a part would take the geometry of the records after it.
    if (count_ + 4 > kMaxWaypoints || h + 1 >= count_) {
        plat::sys::LogWarning("flight plan full: hold not inserted");
        return;
    }
    // Each part goes in at the same index and pushes the others back, so inserting from 3 down to
    // 0 leaves them in pattern order.
    for (int k = 3; k >= 0; --k)
        InsertWaypoint(h + 1, &parts[k]);
    // The records carry the hold speed itself, while the turn radius is worked from the airspeed
    // looked up for the predicted altitude.
    const double tas = AltitudeRatioLookup(predictedAltitude, holdSpeed);
    UpdateHoldGeometry(static_cast<std::int32_t>(tas), h);
    Recompute(1);
}

void FlightPlan::UpdateHoldGeometry(std::int32_t speed, std::uint32_t h) {
    if (h == 0)
        h = gLastHoldIndex;
    else
        gLastHoldIndex = h;
    // Edits since the last build move records; the remembered index then names no hold.
    if (!IsHoldAt(*this, h)) return;
    // The floor applies to the radius too: 150 kt gives 1.95 nm, 210 kt gives 2.73 nm.
    holdSpeed_ = speed > kMinHoldSpeed ? speed : kMinHoldSpeed;
    const float radius = float(holdSpeed_ * kTurnRadiusPerKnot);
    for (std::uint32_t k = h; k <= h + 3; ++k)
        waypoints_[k].holdTurnRadius = radius;
    const FlightPlanWaypoint& fix = waypoints_[h];
    const int side = fix.turnDirection == 2 ? 1 : -1;
    const double variation = SimData::GetMagneticVariation();
    // The hold's courses are magnetic, so the variation is added: 090 with a variation of 3 is 093
    // true.
    auto bearing = [variation](double magneticCourse) {
        return TrueCourseBearing(magneticCourse + variation);
    };
    // The abeam point lies to the right of the inbound course for turn direction 2 and otherwise
    // to the left. Inbound 090 with direction 2 gives 90 + 5 * 90 = 540, reduced to 180.
    const double c1 = std::fmod(fix.inboundCourse + (side + 4) * 90.0, 360.0);
    // Either side gives the reciprocal course: for 090, both 90 + 3 * 180 = 630 and 90 + 1 * 180 =
    // 270 reduce to 270.
    const double c2 = std::fmod(fix.inboundCourse + (side + 2) * 180.0, 360.0);
    const GeoPosition fixPosition{fix.latitude, fix.longitude};
    GeoPosition abeam, outboundEnd, inboundStart;
    // The abeam point is one turn diameter from the fix. It comes first because the outbound end
    // is measured from it.
    DestinationPoint(fixPosition, abeam, 2.0 * radius, bearing(c1));
    DestinationPoint(abeam, outboundEnd, fix.holdDistance, bearing(c2));
    DestinationPoint(fixPosition, inboundStart, fix.holdDistance, bearing(c2));
    waypoints_[h + 1].latitude = abeam.latitude;
    waypoints_[h + 1].longitude = abeam.longitude;
    waypoints_[h + 2].latitude = outboundEnd.latitude;
    waypoints_[h + 2].longitude = outboundEnd.longitude;
    waypoints_[h + 3].latitude = inboundStart.latitude;
    waypoints_[h + 3].longitude = inboundStart.longitude;
}

// Without a database, a valid id or a matching row the target is left as it was, so the caller's
// earlier runway stays in place.
void FlightPlan::LoadRunway(std::int32_t id, PlanRunway* out) {
    NavDatabase* database = gNavDatabase;
    if (!out || !database || id < 0) return;
    plat::db::RecordSet runway = database->SelectRunwayById(id);
    if (runway.AtEnd()) return;
    out->id = id;
    CopyWideField(out->runwayIdent, runway.WideText("Ident").c_str());
    plat::db::RecordSet airport = database->SelectAirportById(runway.Int("AirportID"));
    if (!airport.AtEnd()) CopyWideField(out->airportIdent, airport.WideText("ICAO").c_str());
    out->length = runway.Int("Length");
    out->width = runway.Int("Width");
    out->trueHeading = float(runway.Double("TrueHeading"));
    out->latitude = runway.Double("Latitude");
    out->longitude = runway.Double("Longtitude");
    out->elevation = NavElevationFeet(runway.Int("Elevation"));
    plat::db::RecordSet ils = database->SelectIlsByRunway(id);
    if (ils.AtEnd()) {
        out->ilsIdent[0] = L'\0';
        out->ilsFrequency = 0.0;
        out->ilsCategory = 0;
        return;
    }
    CopyWideField(out->ilsIdent, ils.WideText("Ident").c_str());
    // The frequency is held digit by digit in BCD, so it goes through text instead of being
    // converted as a plain number.
    const std::wstring frequency = FormatBcdFrequency(ils.Int("Freq"));
    out->ilsFrequency = std::wcstod(frequency.c_str(), nullptr);
    out->ilsCourse = static_cast<std::int32_t>(ils.Double("LocCourse"));
    out->ilsCategory = ils.Int("Category");
}
