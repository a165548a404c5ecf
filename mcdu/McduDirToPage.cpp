// DIR TO: direct from the present position to a waypoint of the active plan (a listed row, or its
// ident on 1L) or to a new one entered on 1L. The active plan changes at once: a turn point "T-P" at
// the present position goes in before the chosen waypoint, which becomes the TO waypoint, and NAV
// engages.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using mcdu::L;

// A pseudo waypoint as the new TO waypoint is passed when it lies this far off the way on.
constexpr double kPseudoWaypointPassDegrees = 5.0;

// The waypoint after the newest turn point becomes the TO waypoint. The turn point is found by its name:
// the recompute may have moved it.
void SetToAfterTurnPoint(FlightPlan& plan) {
    for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
        if (std::wcscmp(plan.GetWaypoint(i)->name, L"T-P") == 0)
            plan.SetNextWaypointIndex(i + 1);
}

double TrueCourseDegrees(const double* from, const FlightPlanWaypoint& to) {
    float distance = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing(GeoPosition{from[0], from[1]}, GeoPosition{to.latitude, to.longitude}, distance, bearing);
    const double twoPi = 2.0 * geodesy::kPi;
    return std::fmod(std::fmod(twoPi - bearing, twoPi) + twoPi, twoPi) * 180.0 / geodesy::kPi;
}

} // namespace

void McduDisplay::DrawDirToPage() {
    if (gFmgc && gFmgc->IsPositionValid() && !temporaryPlanShown_) {
        // DrawFplnLines lists from the shown plan, which is the active one here.
        DrawFplnLines(1, LegListMode::DirTo, &McduDisplay::OnDirToEntry, nullptr);
        return;
    }
    McduPage& p = CurrentPage();
    for (int r = 1; r < McduPage::kRows; ++r) {
        for (int line : {r, r + 6}) {
            p.lineText[line][0] = 0;
            p.hidden[line] = 0;
            p.handlers[line] = nullptr;
        }
        p.labelText[r][0] = 0;
        p.rowLeg[r] = -1;
    }
    p.scrollArrows = 0;
}

void McduDisplay::BuildDirectLeg() {
    FlightPlanWaypoint::Init(&directLeg_);
    directLeg_.databaseId = -1;
    CopyBounded(directLeg_.name, L"T-P");
    CopyBounded(directLeg_.airway, L"DIRECT");
    if (gFmgc) {
        directLeg_.latitude = gFmgc->GetPosition()[0];
        directLeg_.longitude = gFmgc->GetPosition()[1];
    }
    directLeg_.legType = LegTurnPoint;
}

void McduDisplay::OnDirToEntry(int line) {
    if (!gFmgc || line < 0 || line >= McduPage::kRows)
        return;
    FlightPlan& plan = *gFmgc->GetActivePlan();
    if (line == L(1)) {
        if (!HasScratchpadText())
            return;
    } else {
        revisedLeg_ = CurrentPage().rowLeg[line];
        const FlightPlanWaypoint* chosen = revisedLeg_ >= 0 ? plan.GetWaypoint(std::uint32_t(revisedLeg_)) : nullptr;
        if (!chosen || std::uint32_t(revisedLeg_) + 2 >= plan.GetWaypointCount() || chosen->legType == LegPseudoWaypoint)
            return;
    }
    BuildDirectLeg();
    if (line == L(1)) {
        int found = -1;
        for (std::uint32_t i = std::uint32_t(std::max(CurrentPage().scrollOffset, 0)); i < plan.GetWaypointCount(); ++i)
            if (GetScratchpad() == plan.GetWaypoint(i)->name) {
                found = int(i);
                break;
            }
        if (found < 0) {
            ParseWaypointEntry(&McduDisplay::SetDirToWaypoint);
            return;
        }
        revisedLeg_ = found;
        ClearScratchpad();
    }
    // A discontinuity is no place to fly to.
    if (plan.GetWaypoint(std::uint32_t(revisedLeg_))->legType == LegDiscontinuity ||
        !FlyDirectTo(std::uint32_t(revisedLeg_))) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    currentPage_ = McduPageId::FlightPlan;
    mcdu::EngageNav();
}

bool McduDisplay::FlyDirectTo(std::uint32_t r) {
    FlightPlan& plan = *gFmgc->GetActivePlan();
    const std::uint32_t n = plan.GetNextWaypointIndex();
    if (r < n || r >= plan.GetWaypointCount() || plan.GetWaypointCount() - (r - n) >= FlightPlan::kMaxWaypoints)
        return false;
    for (std::uint32_t k = n; k < r; ++k)
        plan.RemoveWaypoint(n);
    plan.InsertWaypoint(n, &directLeg_);
    plan.Recompute(1);
    SetToAfterTurnPoint(plan);

    const std::uint32_t next = plan.GetNextWaypointIndex();
    const FlightPlanWaypoint* to = plan.GetWaypoint(next);
    const FlightPlanWaypoint* after = plan.GetWaypoint(next + 1);
    if (to && after && to->legType == LegPseudoWaypoint) {
        const double* position = gFmgc->GetPosition();
        const double c1 = TrueCourseDegrees(position, *to), c2 = TrueCourseDegrees(position, *after);
        if (std::fabs(HeadingDifference(c1, c2)) > kPseudoWaypointPassDegrees)
            plan.AdvanceNextWaypoint();
    }
    return true;
}

void McduDisplay::SetDirToWaypoint(const WaypointCandidate& candidate) {
    if (!gFmgc)
        return;
    FlightPlanWaypoint record = WaypointFromCandidate(candidate);
    if (bearingDistanceText_[0] && !ParsePlaceBearingDistance(&record))
        return;

    FlightPlan& plan = *gFmgc->GetActivePlan();
    const std::uint32_t n = plan.GetNextWaypointIndex();
    const FlightPlanWaypoint* former = plan.GetWaypoint(n);
    const bool discontinuityFollows = former && former->legType == LegDiscontinuity;
    if (!former || plan.GetWaypointCount() + (discontinuityFollows ? 2 : 3) > FlightPlan::kMaxWaypoints) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    // ..., FROM, T-P, new waypoint, discontinuity, former TO waypoint, ...
    if (!discontinuityFollows) {
        RenewDiscontinuityId();
        plan.InsertWaypoint(n, &discontinuityLeg_);
    }
    plan.InsertWaypoint(n, &record);
    BuildDirectLeg();
    plan.InsertWaypoint(n, &directLeg_);
    plan.Recompute(1);
    // As for a waypoint of the plan, the new waypoint is the TO waypoint, not the turn point.
    SetToAfterTurnPoint(plan);
    currentPage_ = McduPageId::FlightPlan;
    mcdu::EngageNav();
    ClearScratchpad();
}
