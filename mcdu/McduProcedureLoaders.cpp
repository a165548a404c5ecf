// The loaders behind the DEPARTURE and ARRIVAL pages: an airport's runways with their ILS, the
// procedures of one runway with their transitions, and a procedure's legs into the temporary plan.
// Lists stop at their capacity; rows come in database order.
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduText.h"

#include <cwchar>
#include <string>

namespace {

using plat::db::RecordSet;

constexpr int kUsageArrival = 1;
constexpr int kUsageDeparture = 2;
// Records of both procedures, which every load removes with its own.
constexpr int kUsageBoth = 3;
constexpr std::int32_t kProcedureLeg = 4;
constexpr int kAtOrAbove = 1;
constexpr int kAtOrBelow = 2;

// The runway a Terminals row is for: its "Rwy", else the word after the first "RW" of its full name;
// empty for a procedure of every runway.
std::wstring ProcedureRunway(const RecordSet& rows) {
    if (!rows.IsNull("Rwy")) {
        const std::wstring rwy = rows.WideText("Rwy");
        if (!rwy.empty())
            return rwy;
    }
    const std::wstring fullName = rows.WideText("FullName");
    const std::size_t rw = fullName.find(L"RW");
    if (rw == std::wstring::npos)
        return {};
    const std::wstring rest = fullName.substr(rw + 2);
    return rest.substr(0, rest.find(L' '));
}

// An "Alt" text as a constraint: "FL120" or "5000", a last letter A (at or above) or B (at or below);
// without a letter the SID's default is at or below, the arrival's at or above. No number: none.
void ReadAltitudeConstraint(const std::wstring& text, int usage, FlightPlanWaypoint& record) {
    record.altitudeConstraintType = 0;
    record.altitudeConstraint = 0;
    if (text.empty())
        return;
    long long value = 0;
    const bool flightLevel = text.rfind(L"FL", 0) == 0;
    if (!mcdu::ReadLeadingInt(std::wstring_view(text).substr(flightLevel ? 2 : 0), value))
        return;
    record.altitudeConstraint = mcdu::ClampToInt(flightLevel ? value * 100 : value);
    const wchar_t last = text.back();
    record.altitudeConstraintType = last == L'A'   ? kAtOrAbove
                                    : last == L'B' ? kAtOrBelow
                                    : usage == kUsageDeparture ? kAtOrBelow
                                                               : kAtOrAbove;
}

} // namespace

void McduDisplay::LoadAirportRunways(int airportId) {
    runwayCount_ = 0;
    if (!gNavDatabase)
        return;
    for (RecordSet rows = gNavDatabase->SelectRunwaysByAirport(airportId);
         !rows.AtEnd() && runwayCount_ < kRunwayListCapacity; rows.MoveNext()) {
        PlanRunway& r = runwayList_[runwayCount_];
        r = PlanRunway{};
        r.id = rows.Int("ID");
        CopyBounded(r.runwayIdent, rows.WideText("Ident"));
        r.length = rows.Int("Length");
        r.width = rows.Int("Width");
        r.trueHeading = float(rows.Double("TrueHeading"));
        r.latitude = rows.Double("Latitude");
        r.longitude = rows.Double("Longtitude");
        r.elevation = NavElevationFeet(rows.Int("Elevation"));
        RecordSet ils = gNavDatabase->SelectIlsByRunway(r.id);
        if (!ils.AtEnd()) {
            CopyBounded(r.ilsIdent, ils.WideText("Ident"));
            r.ilsFrequency = std::wcstod(FormatBcdFrequency(ils.Int("Freq")).c_str(), nullptr);
            r.ilsCourse = int(ils.Double("LocCourse"));
            r.ilsCategory = ils.Int("Category");
        }
        ++runwayCount_;
    }
}

void McduDisplay::LoadTerminalProcedures(int airportId, const PlanRunway& runway, int arrival) {
    const ProcedureSide side = Side(arrival != 0);
    side.count = 0;
    side.loadedAirport = airportId;
    side.loadedRunway = runway.id;
    if (!gNavDatabase)
        return;
    int n = 0;
    for (RecordSet rows = gNavDatabase->SelectTerminals(airportId, arrival != 0);
         !rows.AtEnd() && n < kProcedureListCapacity; rows.MoveNext()) {
        const std::wstring rwy = ProcedureRunway(rows);
        if (!rwy.empty() && rwy != runway.runwayIdent)
            continue;
        ProcedureRecord& p = side.list[n];
        p = ProcedureRecord{};
        p.id = rows.Int("ID");
        CopyBounded(p.runwayIdent, runway.runwayIdent);
        CopyBounded(p.fullName, rows.WideText("FullName"));
        CopyBounded(p.name, rows.WideText("Name"));
        // Each run of legs with one transition name is a transition; "ALL" legs belong to every one.
        for (RecordSet legs = gNavDatabase->SelectTerminalLegs(p.id);
             !legs.AtEnd() && p.transitionCount < ProcedureRecord::kMaxTransitions; legs.MoveNext()) {
            const std::wstring transition = legs.WideText("Transition");
            if (p.transitionCount > 0 && transition == p.transitions[p.transitionCount - 1].name)
                continue;
            if (transition == L"ALL")
                continue;
            ProcedureTransition& t = p.transitions[p.transitionCount++];
            CopyBounded(t.name, transition);
            CopyBounded(t.type, legs.WideText("Type"));
        }
        ++n;
    }
    side.count = n;
}

void McduDisplay::LoadTerminalLegs(int procedureIndex, std::uint32_t insertIndex, int usage) {
    if (!gFmgc)
        return;
    FlightPlan& plan = *gFmgc->GetTemporaryPlan();
    const ProcedureSide side = Side(usage == kUsageArrival);

    // The previous procedure goes, climb-out point or approach fix included.
    for (std::uint32_t i = plan.GetWaypointCount(); i-- > 1;) {
        const int u = plan.GetWaypoint(i)->usage;
        if ((u == usage || u == kUsageBoth) && plan.RemoveWaypoint(i) && i < insertIndex)
            --insertIndex;
    }

    ProcedureRecord* header = usage == kUsageDeparture ? plan.GetSid() : plan.GetStar();
    if (procedureIndex < 0 || procedureIndex >= side.count) {
        header->id = ProcedureRecord::kNone;
        RenewDiscontinuityId();
        if (usage == kUsageDeparture)
            plan.InsertClimbOutPoint(&discontinuityLeg_);
        else
            plan.InsertFinalApproachFix(&discontinuityLeg_);
        plan.Recompute(1);
        return;
    }

    const ProcedureRecord& procedure = side.list[procedureIndex];
    const int t = side.selectedTransition;
    const bool transitionChosen = procedure.transitionCount > 0 && t >= 0 && t < procedure.transitionCount;
    const auto insert = [&](const FlightPlanWaypoint& record) {
        if (plan.InsertWaypoint(insertIndex, &record))
            ++insertIndex;
    };
    if (gNavDatabase) {
        for (RecordSet legs = gNavDatabase->SelectTerminalLegs(procedure.id); !legs.AtEnd(); legs.MoveNext()) {
            const std::wstring transition = legs.WideText("Transition");
            if (transition != L"ALL" && !(transitionChosen && transition == procedure.transitions[t].name))
                continue;
            const std::wstring code = legs.WideText("TrackCode");
            if (code == L"CD" || (!code.empty() && code[0] == L'H'))
                continue;
            FlightPlanWaypoint record;
            if (code == L"DS") {
                // The procedure's own discontinuity: it goes with the procedure's other records.
                FlightPlanWaypoint::CopyWithNewId(&record, &discontinuityLeg_);
                record.usage = usage;
                insert(record);
                continue;
            }
            if (legs.IsNull("WptID"))
                continue;
            const std::int32_t waypointId = legs.Int("WptID");
            RecordSet waypoint = gNavDatabase->SelectWaypointById(waypointId);
            if (waypoint.AtEnd())
                continue;
            FlightPlanWaypoint::Init(&record);
            CopyBounded(record.name, waypoint.WideText("Ident"));
            record.databaseId = waypointId;
            record.latitude = waypoint.Double("Latitude");
            record.longitude = waypoint.Double("Longtitude");
            record.altitude = 0.0;
            ReadAltitudeConstraint(legs.IsNull("Alt") ? std::wstring() : legs.WideText("Alt"), usage, record);
            record.legType = kProcedureLeg;
            record.usage = usage;
            insert(record);
        }
    }
    if (usage == kUsageDeparture)
        plan.InsertClimbOutPoint(nullptr);
    else
        plan.InsertFinalApproachFix(nullptr);
    plan.Recompute(1);
}
