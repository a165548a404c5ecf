// LAT REV: the lateral revision of one record of the shown plan. Its prompts follow the record's role
// (origin, destination, the FROM waypoint, any other); every change goes into the temporary plan,
// which F-PLN's INSERT makes active.
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"

#include <string>

namespace {

using mcdu::L;
using mcdu::R;

// EnterLatRevPage and DrawLatRevPage both build the heading from these words and the record's
// name, so the measured box and the drawn title stay the same width.
constexpr wchar_t kTitleWords[] = L"LAT REV FROM";

} // namespace

void McduDisplay::EnterLatRevPage() {
    // Five rows cover 1L to 5L and 1R to 5R. Row 6 is spared because 6L holds the < RETURN prompt
    // that ApplyPageStatics wrote once.
    ClearPageLines(5);
    const FlightPlan* plan = ShownPlan();
    const FlightPlanWaypoint* record = RevisedRecord();
    if (!plan || !record)
        return;
    revisionTitleBox_ = MeasureTitleBox(std::wstring(kTitleWords) + L" " + record->name);
    McduPage& p = CurrentPage();
    // The heading is drawn by DrawRevisionTitle, so the page's own title stays empty.
    p.title[0] = 0;
    // A null label or text leaves the field as ClearPageLines emptied it, but the handler is
    // always written, so passing null makes the key dead.
    const auto put = [&](int line, const wchar_t* label, const wchar_t* text, LineSelectHandler handler) {
        if (label)
            CopyBounded(p.labelText[line], label);
        if (text)
            CopyBounded(p.lineText[line], text);
        p.handlers[line] = handler;
    };
    const auto nextWaypoint = [&] {
        put(R(3), L"NEXT WPT", nullptr, &McduDisplay::OnLatRevNextWpt);
        p.bracketField[R(3)] = 1;
    };
    const auto enableAlternate = [&] {
        put(L(4), L"ENABLE", L"~ALTN", nullptr);
        p.labelColour[L(4)] = DataFontColor;
    };
    const auto newDestination = [&] {
        put(R(4), L"NEW DEST", nullptr, &McduDisplay::OnLatRevNewDest);
        p.bracketField[R(4)] = 1;
    };

    const std::uint32_t leg = std::uint32_t(revisedLeg_);
    // The order of these tests matters. With the origin at index 0 and the next waypoint at 1, the
    // origin also satisfies the FROM test (0 + 1 == 1), but it must get the departure prompts.
    if (leg == plan->GetDepartureIndex()) {
        put(L(1), nullptr, L"< DEPARTURE", &McduDisplay::ShowDeparturePage);
        nextWaypoint();
        newDestination();
    } else if (leg == plan->GetArrivalIndex()) {
        put(R(1), nullptr, L"ARRIVAL >", &McduDisplay::ShowArrivalPage);
        enableAlternate();
        nextWaypoint();
    } else if (leg + 1 == plan->GetNextWaypointIndex()) {
        // The FROM waypoint is behind the aircraft: an offset or a hold there have no function.
        put(L(2), L"OFFSET", nullptr, nullptr);
        p.bracketField[L(2)] = 1;
        put(L(3), nullptr, L"< HOLD", nullptr);
    } else {
        put(L(3), nullptr, L"< HOLD", &McduDisplay::ShowHoldPage);
        enableAlternate();
        put(R(2), L"VIA/GO TO", L"[    ]/[    ]", &McduDisplay::OnLatRevViaGoTo);
        nextWaypoint();
        newDestination();
    }
}

void McduDisplay::DrawLatRevPage() {
    const FlightPlanWaypoint* record = RevisedRecord();
    if (!record)
        return;
    // Entered while the screen could not measure: the box is measured now.
    if (revisionTitleBox_.Width <= 0.0f)
        revisionTitleBox_ = MeasureTitleBox(std::wstring(kTitleWords) + L" " + record->name);
    DrawRevisionTitle(kTitleWords, record->name);
    const plat::gfx::RectF& box = revisionTitleBox_;
    DrawText(FormatLatLon(record->latitude, record->longitude), SmallFont, GreenColor, 500.0f, box.Bottom(),
             HAlign::Centre, VAlign::Top);
}

// HOLD can be left through ReturnToPreviousPage only if the page it was opened from is stored
// first.
void McduDisplay::ShowHoldPage(int) {
    returnPage_ = currentPage_;
    currentPage_ = McduPageId::Hold;
}

void McduDisplay::OnLatRevNextWpt(int) {
    if (!HasScratchpadText())
        return;
    // A zero uid means "place not looked up yet". InsertNextWaypoint tests the first one, so an id
    // left from an earlier entry would make it take the first place for the second.
    placeBearingFix1_.uid = 0;
    placeBearingFix2_.uid = 0;
    ParseWaypointEntry(&McduDisplay::InsertNextWaypoint);
}

// Receives the point chosen for the entry. An entry of two places and bearings brings it here
// twice: the first call keeps fix 1 and starts the lookup of fix 2 with this same method as
// handler, the second finds fix 1 filled and goes on to the crossing.
void McduDisplay::InsertNextWaypoint(const WaypointCandidate& candidate) {
    if (!gFmgc)
        return;
    FlightPlanWaypoint record = WaypointFromCandidate(candidate);

    if (bearingDistanceText_[0]) {
        if (!ParsePlaceBearingDistance(&record))
            return;
    } else if (bearingPlaceBearingText_[0]) {
        // Two places, each looked up in turn (either may go through DUPLICATE NAMES), then the crossing.
        if (placeBearingFix1_.uid == 0) {
            FlightPlanWaypoint::CopyWithNewId(&placeBearingFix1_, &record);
            LookUpWaypointIdent(placeBearingFix2_.name, &McduDisplay::InsertNextWaypoint);
            return;
        }
        FlightPlanWaypoint::CopyWithNewId(&placeBearingFix2_, &record);
        if (!ParsePlaceBearingPlaceBearing(&record))
            return;
    }

    FlightPlan* shown = ShownPlan();
    // The new record goes to revisedLeg_ + 1, which must already hold a record, so nothing can
    // follow the last one. With 10 records, leg 8 is accepted and leg 9 is refused. A full plan is
    // refused too.
    if (!shown || revisedLeg_ < 0 || std::uint32_t(revisedLeg_) + 1 >= shown->GetWaypointCount() ||
        shown->GetWaypointCount() >= FlightPlan::kMaxWaypoints) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    // The temporary plan is started only after every check has passed, so a refused entry does not
    // create one.
    FlightPlan& plan = *StartTemporaryPlan();
    plan.InsertWaypoint(std::uint32_t(revisedLeg_) + 1, &record);
    ClearScratchpad();
    plan.Recompute(1);
    currentPage_ = McduPageId::FlightPlan;
}

// Replaces everything between the revised record and the destination with a discontinuity, then
// overwrites the destination record with the new airport. Records behind the destination are not
// touched.
void McduDisplay::OnLatRevNewDest(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const FlightPlan* shown = ShownPlan();
    if (!shown || revisedLeg_ < 0 || std::uint32_t(revisedLeg_) >= shown->GetArrivalIndex()) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    plat::db::RecordSet rows;
    // A text longer than eight characters is not looked up at all.
    if (gNavDatabase && GetScratchpad().size() <= 8)
        rows = gNavDatabase->SelectAirportsByIcao(ToNarrowText(std::wstring(GetScratchpad())));
    if (rows.AtEnd()) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    FlightPlanWaypoint airport;
    FlightPlanWaypoint::Init(&airport);
    CopyBounded(airport.name, GetScratchpad());
    airport.databaseId = rows.Int("ID");
    airport.latitude = rows.Double("Latitude");
    airport.longitude = rows.Double("Longtitude");
    airport.altitude = NavElevationFeet(rows.Int("Elevation"));
    airport.legType = LegAirport;

    FlightPlan& plan = *StartTemporaryPlan();
    const std::uint32_t after = std::uint32_t(revisedLeg_) + 1;
    // The index stays fixed because each removal moves the next record into it. With leg 3 revised
    // and the destination at 7, records 4, 5 and 6 go and the destination ends at 4. A refused
    // removal also ends the loop.
    while (after < plan.GetArrivalIndex() && plan.RemoveWaypoint(after)) {
    }
    // One member record serves for each discontinuity inserted here, so it gets a fresh id before
    // every use.
    RenewDiscontinuityId();
    plan.InsertWaypoint(plan.GetArrivalIndex(), &discontinuityLeg_);
    // The discontinuity went in before the old destination, which the arrival index follows.
    if (FlightPlanWaypoint* destination = plan.GetArrivalWaypoint())
        FlightPlanWaypoint::CopyWithNewId(destination, &airport);
    PlanRunway* runway = plan.GetArrivalRunway();
    // The old runway belongs to the old airport and must not survive under the new ident.
    runway->Reset();
    CopyBounded(runway->airportIdent, airport.name);
    // The arrival procedures went with the legs before the old destination.
    plan.GetStar()->id = ProcedureRecord::kNone;
    plan.GetStarTransition()[0] = 0;
    ClearScratchpad();
    plan.Recompute(1);
    currentPage_ = McduPageId::FlightPlan;
}

void McduDisplay::OnLatRevViaGoTo(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const SplitEntry entry = SplitScratchpad();
    if (!entry.hasFirst || !entry.hasSecond || entry.first.empty()) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    const FlightPlanWaypoint* fix = RevisedRecord();
    if (!fix)
        return;
    const int n = InsertAirway(entry.first, fix->name, entry.second);
    if (n <= 0)
        return;
    // Room is needed for the whole airway, since a partly inserted one would end short of the GO
    // TO point.
    if (ShownPlan()->GetWaypointCount() + std::uint32_t(n) > FlightPlan::kMaxWaypoints) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    FlightPlan& plan = *StartTemporaryPlan();
    const std::uint32_t at = std::uint32_t(revisedLeg_) + 1;
    // Inserting from last to first at one fixed index leaves the records in flying order: for
    // three records, 2, 1 and 0 go in and the plan reads 0, 1, 2.
    for (int k = n - 1; k >= 0; --k) {
        FlightPlanWaypoint& record = airwayRecords_[k];
        // A record carries the airway that leaves it, so the last one gets none and the revised
        // record gets it after the loop. For A revised and B, C, D inserted, A, B and C are
        // marked.
        if (k < n - 1)
            CopyBounded(record.airway, entry.first);
        plan.InsertWaypoint(at, &record);
    }
    CopyBounded(plan.GetWaypoint(std::uint32_t(revisedLeg_))->airway, entry.first);
    ClearScratchpad();
    plan.Recompute(1);
    ReturnToPreviousPage();
}
