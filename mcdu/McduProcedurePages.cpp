// DEPARTURE and ARRIVAL: the runway (approach) of the origin (destination), then its SIDs (STARs and
// approaches) with their transitions. Every choice goes into the temporary plan at once, with the
// procedure's legs; INSERT makes it active, ERASE drops it. The two pages share their logic through
// ProcedureSide and differ in their layout: DEPARTURE lists four rows from 2L, ARRIVAL three from 3L.
#include "core/GlobalObjects.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduText.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

// Lets the pilot pick a runway, then a procedure and its transition, for either end of the flight
// plan. Entering a page fills the lists; drawing writes the visible rows and gives each its key
// handler; a handler turns the key's line and the scroll offset into a list index. The choice is
// written into the temporary plan, and LoadTerminalLegs() replaces the legs there. Lists and
// selections are display members that outlive a visit, while the plan holds the names and ids, so
// the code keeps comparing the two.
constexpr int kUsageArrival = 1;
constexpr int kUsageDeparture = 2;
constexpr double kFeetToMetres = 0.3048037064;

// The first list line and the number of rows of each page.
constexpr int kDepartureFirstLine = L(2);
// The rows end at the fifth line on both pages, leaving the sixth for RETURN or the ERASE and
// INSERT prompts. The first lines are also built into the offsets of the key handlers below, so
// the two must change together.
constexpr int kDepartureRows = 4;
constexpr int kArrivalFirstLine = L(3);
constexpr int kArrivalRows = 3;

// Returns a view and no copy, so the text must outlive its use; the callers pass it straight on to
// DrawText().
std::wstring_view ValueOrDashes(std::wstring_view text, bool known) { return known ? text : L"-----"; }

// kNotChosen is set when a new runway is picked, kNone when the pilot takes the NO SID or NO STAR
// row.
std::wstring ProcedureName(const ProcedureRecord& p) {
    if (p.id == ProcedureRecord::kNotChosen)
        return L"-----";
    if (p.id == ProcedureRecord::kNone)
        return L"NONE";
    return p.name;
}

std::wstring IlsText(const PlanRunway& r) { return Format(L"ILS %ls/%.2f", r.ilsIdent, r.ilsFrequency); }

} // namespace

// Assigning through the returned object changes the display's own members, even where the caller
// holds it as const. Shared code can so reset a count or a selection without knowing which page it
// serves.
McduDisplay::ProcedureSide McduDisplay::Side(bool arrival) {
    if (arrival)
        return {true, arrivalProcList_, arrivalProcCount_, selectedArrivalProc_, selectedArrivalTransition_,
                arrivalListAirport_, arrivalListRunway_};
    return {false, sidList_, sidCount_, selectedSid_, selectedSidTransition_, sidListAirport_, sidListRunway_};
}

namespace {

// The plan's end the page works on, and its procedure and transition fields.
struct PlanEnd {
    // Null when the plan has no such airport; the users test it before reading the name or
    // database id.
    FlightPlanWaypoint* airport;
    PlanRunway* runway;
    ProcedureRecord* procedure;
    wchar_t* transition; // 20 characters
};

// The pointers lead into the given plan, so writing through them changes that plan. Code that
// stores a choice therefore takes them from the temporary plan, and the drawing code from
// ShownPlan().
PlanEnd EndOf(FlightPlan& plan, bool arrival) {
    if (arrival)
        return {plan.GetArrivalWaypoint(), plan.GetArrivalRunway(), plan.GetStar(), plan.GetStarTransition()};
    return {plan.GetDepartureWaypoint(), plan.GetDepartureRunway(), plan.GetSid(), plan.GetSidTransition()};
}

// The size is passed by hand because a bare pointer does not carry its array's length; it must
// match the plan's field.
void SetTransitionName(wchar_t* field, std::wstring_view name) { CopyBounded<wchar_t>(field, 20, name); }

} // namespace

// --- Entering ------------------------------------------------------------------------------------

void McduDisplay::EnterDeparturePage() { EnterProcedurePage(false); }
void McduDisplay::EnterArrivalPage() { EnterProcedurePage(true); }

void McduDisplay::EnterProcedurePage(bool arrival) {
    const ProcedureSide side = Side(arrival);
    FlightPlan* plan = ShownPlan();
    // Cleared before the plan is tested, so without a plan or a known airport no runways of an
    // earlier visit stay listed.
    runwayCount_ = 0;
    if (!plan)
        return;
    const PlanEnd end = EndOf(*plan, arrival);
    if (end.airport && end.airport->databaseId >= 0)
        LoadAirportRunways(end.airport->databaseId);
    ClearPageLines(6);
    McduPage& p = CurrentPage();
    p.scrollOffset = 0;
    if (arrival)
        selectedArrivalTransition_ = -1;
    // The second sub-page lists the procedures of one runway, so it exists only once the plan has
    // a runway.
    p.subPageCount = end.runway->id != -1 ? 2 : 1;
    p.subPage = 0;

    // The lists and selections stay as the last visit left them, unless they are of another airport
    // or runway than the plan's (a new flight, an erased revision): then they come from the plan.
    const int airportId = end.airport ? end.airport->databaseId : -1;
    if (end.runway->id < 0 || (side.loadedAirport == airportId && side.loadedRunway == end.runway->id))
        return;
    // Also records the airport and runway as loaded, which is what the test above compares at the
    // next visit. The old selections are indices into the replaced list and have to be found again
    // below.
    LoadTerminalProcedures(airportId, *end.runway, arrival ? 1 : 0);
    side.selected = -1;
    // A plan made with this database carries no cycle of its own; a saved one names its cycle.
    const bool sameCycle = plan->GetAiracCycle()[0] == 0 ||
                           (gNavDatabase && std::wcscmp(plan->GetAiracCycle(), gNavDatabase->GetCycleName()) == 0);
    if (end.procedure->id >= 0) {
        // Matched by name, the first hit winning. With another database cycle the search is
        // skipped and the selection stays -1, though the plan keeps its procedure.
        if (sameCycle)
            for (int i = 0; i < side.count; ++i)
                if (std::wcscmp(side.list[i].name, end.procedure->name) == 0) {
                    side.selected = i;
                    break;
                }
    }
    side.selectedTransition = -1;
    const bool procedureKnown = side.selected >= 0 && side.selected < side.count;
    if (std::wcscmp(end.transition, L"NONE") == 0) {
        // The index one past the last transition stands for the NO TRANS row. Without a known
        // procedure that row is the first one, index 0.
        side.selectedTransition = procedureKnown ? side.list[side.selected].transitionCount : 0;
    } else if (sameCycle && procedureKnown) {
        const ProcedureRecord& chosen = side.list[side.selected];
        for (int t = 0; t < chosen.transitionCount; ++t)
            if (std::wcscmp(chosen.transitions[t].name, end.transition) == 0) {
                side.selectedTransition = t;
                break;
            }
    }
}

// --- Choices -------------------------------------------------------------------------------------

void McduDisplay::OnDepartureRunway(int line) { ChooseProcedureRunway(false, CurrentPage().scrollOffset + line - 1); }
void McduDisplay::OnArrivalApproach(int line) { ChooseProcedureRunway(true, CurrentPage().scrollOffset + line - 2); }
void McduDisplay::OnDepartureSid(int line) { ChooseProcedure(false, CurrentPage().scrollOffset + line - 1); }
void McduDisplay::OnArrivalStar(int line) { ChooseProcedure(true, CurrentPage().scrollOffset + line - 2); }
void McduDisplay::OnDepartureTrans(int line) { ChooseTransition(false, CurrentPage().scrollOffset + line - 7); }
void McduDisplay::OnArrivalTrans(int line) { ChooseTransition(true, CurrentPage().scrollOffset + line - 8); }
void McduDisplay::OnDepartureInsert(int line) { InsertProcedures(false, line); }
void McduDisplay::OnArrivalInsert(int line) { InsertProcedures(true, line); }

void McduDisplay::ChooseProcedureRunway(bool arrival, int index) {
    if (index < 0 || index >= runwayCount_ || !gFmgc)
        return;
    ClearPageLines(6);
    FlightPlan& plan = *StartTemporaryPlan();
    const PlanEnd end = EndOf(plan, arrival);
    PlanRunway& runway = runwayList_[index];
    // LoadAirportRunways() does not fill the airport's name, so it is added before the runway is
    // copied into the plan.
    if (end.airport)
        CopyBounded(runway.airportIdent, end.airport->name);
    PlanRunway::CopyFrom(end.runway, &runway);
    LoadTerminalProcedures(end.airport ? end.airport->databaseId : -1, runway, arrival ? 1 : 0);
    // The old list index in side.selected stays, but it belongs to the former runway's list.
    // ChooseTransition() and DrawProcedureRows() test the plan's procedure id as well, and this
    // value keeps them from using it.
    end.procedure->id = ProcedureRecord::kNotChosen;
    Side(arrival).selectedTransition = -1;
    McduPage& p = CurrentPage();
    p.subPageCount = 2;
    p.subPage = 1;
    p.scrollOffset = 0;
}

void McduDisplay::ChooseProcedure(bool arrival, int index) {
    const ProcedureSide side = Side(arrival);
    // An index equal to the count is valid: it is the NO SID or NO STAR row. LoadTerminalLegs()
    // finds it outside the list and stores kNone.
    if (index < 0 || index > side.count || !gFmgc)
        return;
    FlightPlan& plan = *StartTemporaryPlan();
    const PlanEnd end = EndOf(plan, arrival);
    side.selected = index;
    if (index < side.count) {
        *end.procedure = side.list[index];
        // With no transitions, NO TRANS is row 0 and is taken at once. Otherwise -1 leaves the
        // choice open: the page shows dashes and only the legs common to all transitions are
        // loaded.
        if (side.list[index].transitionCount == 0) {
            side.selectedTransition = 0;
            SetTransitionName(end.transition, L"NONE");
        } else {
            side.selectedTransition = -1;
        }
    } else {
        side.selectedTransition = 0;
        SetTransitionName(end.transition, L"NONE");
    }
    // Arrival legs go in before the destination, departure legs right after the origin. The index
    // is taken before the old legs are removed; the loader lowers it by one for each leg removed
    // ahead of it.
    LoadTerminalLegs(index, arrival ? plan.GetArrivalIndex() : plan.GetDepartureIndex() + 1,
                     arrival ? kUsageArrival : kUsageDeparture);
}

void McduDisplay::ChooseTransition(bool arrival, int t) {
    const ProcedureSide side = Side(arrival);
    FlightPlan* shown = ShownPlan();
    // Without a chosen procedure the transition rows have nothing to load.
    if (!gFmgc || !shown || EndOf(*shown, arrival).procedure->id < 0 || side.selected < 0 || side.selected >= side.count)
        return;
    // Everything is checked against the shown plan before StartTemporaryPlan(), so a key press
    // without effect starts no revision.
    const ProcedureRecord& procedure = side.list[side.selected];
    if (t < 0 || t > procedure.transitionCount)
        return;
    FlightPlan& plan = *StartTemporaryPlan();
    const PlanEnd end = EndOf(plan, arrival);
    side.selectedTransition = t;
    SetTransitionName(end.transition, t < procedure.transitionCount ? std::wstring_view(procedure.transitions[t].name)
                                                                    : std::wstring_view(L"NONE"));
    // Reloads the whole procedure, since the transition's legs and the common ones are inserted
    // together in database order. For NO TRANS the loader takes the common legs alone.
    LoadTerminalLegs(side.selected, arrival ? plan.GetArrivalIndex() : plan.GetDepartureIndex() + 1,
                     arrival ? kUsageArrival : kUsageDeparture);
}

void McduDisplay::InsertProcedures(bool arrival, int line) {
    const ProcedureSide side = Side(arrival);
    // A transition left open is settled as NONE before inserting, so the page shows NONE and no
    // longer dashes. The legs need no reload: with -1 the loader had already taken just the common
    // ones.
    if (side.selectedTransition == -1 && gFmgc) {
        const bool known = side.selected >= 0 && side.selected < side.count;
        side.selectedTransition = known ? side.list[side.selected].transitionCount : 0;
        SetTransitionName(EndOf(*gFmgc->GetTemporaryPlan(), arrival).transition, L"NONE");
    }
    InsertTemporaryPlan(line);
}

// --- Drawing -------------------------------------------------------------------------------------

void McduDisplay::DrawDeparturePage() {
    McduPage& p = CurrentPage();
    FlightPlan* plan = ShownPlan();
    if (!plan)
        return;
    const PlanEnd end = EndOf(*plan, false);
    CopyBounded(p.title, std::wstring(L"DEPARTURES FROM ") + (end.airport ? end.airport->name : L""));
    const int valueColour = temporaryPlanShown_ ? YellowColor : MainFontColor;
    DrawText(L"RWY", SmallFont, SmallFontColor, 0.0f, labelY_[0], HAlign::Left, VAlign::Centre);
    DrawText(end.runway->id >= 0 ? std::wstring_view(end.runway->runwayIdent) : L"---", DataFont, valueColour, 0.0f,
             lineY_[0], HAlign::Left, VAlign::Baseline);
    DrawText(L"SID", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre, VAlign::Centre);
    DrawText(ProcedureName(*end.procedure), DataFont, valueColour, 500.0f, lineY_[0], HAlign::Centre, VAlign::Baseline);
    DrawText(L"TRANS", SmallFont, SmallFontColor, 1000.0f, labelY_[0], HAlign::Right, VAlign::Centre);
    // The selection decides and not the plan's text, which can still name the former procedure's
    // transition after a new choice.
    DrawText(ValueOrDashes(end.transition, selectedSidTransition_ != -1), DataFont, valueColour, 1000.0f, lineY_[0],
             HAlign::Right, VAlign::Baseline);
    DrawProcedureRows(false, kDepartureFirstLine, kDepartureRows);
}

void McduDisplay::DrawArrivalPage() {
    McduPage& p = CurrentPage();
    FlightPlan* plan = ShownPlan();
    if (!plan)
        return;
    const PlanEnd end = EndOf(*plan, true);
    CopyBounded(p.title, std::wstring(L"ARRIVAL FROM ") + (end.airport ? end.airport->name : L""));
    // A runway with an ILS frequency is shown as an ILS approach: "27R" becomes "ILS27R".
    const std::wstring approach = end.runway->id >= 0
                                      ? std::wstring(end.runway->ilsFrequency > 0.0 ? L"ILS" : L"") + end.runway->runwayIdent
                                      : std::wstring(L"-----");
    DrawText(L"APPR", SmallFont, SmallFontColor, 0.0f, labelY_[0], HAlign::Left, VAlign::Centre);
    DrawText(approach, DataFont, MainFontColor, 0.0f, lineY_[0], HAlign::Left, VAlign::Baseline);
    DrawText(L"VIA", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre, VAlign::Centre);
    DrawText(L"-----", DataFont, MainFontColor, 500.0f, lineY_[0], HAlign::Centre, VAlign::Baseline);
    DrawText(L"STAR", SmallFont, SmallFontColor, 1000.0f, labelY_[0], HAlign::Right, VAlign::Centre);
    DrawText(ProcedureName(*end.procedure), DataFont, MainFontColor, 1000.0f, lineY_[0], HAlign::Right,
             VAlign::Baseline);
    DrawText(L"TRANS", SmallFont, SmallFontColor, 1000.0f, labelY_[1], HAlign::Right, VAlign::Centre);
    DrawText(ValueOrDashes(end.transition, selectedArrivalTransition_ != -1), DataFont, MainFontColor, 1000.0f,
             lineY_[1], HAlign::Right, VAlign::Baseline);
    DrawProcedureRows(true, kArrivalFirstLine, kArrivalRows);
}

void McduDisplay::DrawProcedureRows(bool arrival, int firstLine, int rows) {
    McduPage& p = CurrentPage();
    // Both callers have returned already if there is no shown plan.
    FlightPlan& plan = *ShownPlan();
    const PlanEnd end = EndOf(plan, arrival);
    const ProcedureSide side = Side(arrival);
    // Both columns are emptied first, handlers included, so that a row past the end of a shorter
    // list keeps no key action from the last draw.
    for (int line = firstLine; line < firstLine + rows; ++line)
        for (int l : {line, line + 6}) {
            p.lineText[l][0] = 0;
            p.handlers[l] = nullptr;
        }
    const auto arrows = [&](int count) {
        // 1 means more entries follow, 2 that some lie above. With 4 rows and 6 entries, offset 0
        // gives 1, offset 1 gives 3 and offset 2 gives 2.
        p.scrollArrows = (p.scrollOffset + rows < count ? 1 : 0) | (p.scrollOffset > 0 ? 2 : 0);
    };

    if (p.subPage == 0) {
        CopyBounded(p.labelText[firstLine], arrival ? L"APPR AVAILABLE" : L"AVAILABLE RUNWAYS");
        p.labelText[firstLine + 6][0] = 0;
        arrows(runwayCount_);
        for (int j = 0; j < rows && p.scrollOffset + j < runwayCount_; ++j) {
            const PlanRunway& r = runwayList_[p.scrollOffset + j];
            const int line = firstLine + j;
            const std::wstring ident = std::wstring(arrival && r.ilsFrequency > 0.0 ? L"ILS" : L"") + r.runwayIdent;
            // The runway already in the plan goes without the mark, but its key still works.
            CopyBounded(p.lineText[line], r.id == end.runway->id ? ident : L"~" + ident);
            p.handlers[line] = arrival ? &McduDisplay::OnArrivalApproach : &McduDisplay::OnDepartureRunway;
            const bool metres = gFmgc && gFmgc->GetUnitSystem() != 0;
            // Rounded to whole metres: 10000 ft gives 3048M.
            DrawText(metres ? Format(L"%dM", int(r.length * kFeetToMetres + 0.5)) : Format(L"%dFT", r.length), DataFont,
                     DataFontColor, 400.0f, lineY_[line], HAlign::Centre, VAlign::Baseline);
            // Drawn on the label row under the runway's own line, rounded and padded to three
            // digits: 89.6 gives "090".
            DrawText(Format(L"%03d", int(r.trueHeading + 0.5f)), SmallFont, DataFontColor, 400.0f, labelY_[line + 1],
                     HAlign::Centre, VAlign::Centre);
            if (r.ilsFrequency > 0.0)
                DrawText(IlsText(r), SmallFont, DataFontColor, 1000.0f, labelY_[line + 1], HAlign::Right,
                         VAlign::Centre);
        }
    } else {
        CopyBounded(p.labelText[firstLine], arrival ? L"STARS AVAILABLE" : L"SIDS AVAILABLE");
        CopyBounded(p.labelText[firstLine + 6], L"TRANS");
        const bool procedureChosen = end.procedure->id >= 0 && side.selected >= 0 && side.selected < side.count;
        const int transitions = procedureChosen ? side.list[side.selected].transitionCount : 0;
        // Both columns scroll together, so the longer one sets the range; each has one extra row
        // for its "none" choice. With 3 SIDs and 6 transitions that is max(4, 7) = 7.
        const int count = std::max(side.count + 1, transitions + 1);
        arrows(count);
        for (int j = 0; j < rows && p.scrollOffset + j < count; ++j) {
            const int i = p.scrollOffset + j;
            const int line = firstLine + j;
            if (i < side.count) {
                const wchar_t mark = side.list[i].id == end.procedure->id ? L' ' : L'~';
                CopyBounded(p.lineText[line], Format(L"%lc%ls", mark, side.list[i].name));
            } else if (i == side.count) {
                const wchar_t mark = end.procedure->id == ProcedureRecord::kNone ? L' ' : L'~';
                CopyBounded(p.lineText[line], Format(arrival ? L"%lcNO STAR" : L"%lcNO SID", mark));
            }
            if (i <= side.count)
                p.handlers[line] = arrival ? &McduDisplay::OnArrivalStar : &McduDisplay::OnDepartureSid;
            // Without a chosen procedure transitions is 0, so just the NO TRANS row appears and
            // the list is not indexed with an invalid selection.
            if (i <= transitions) {
                const wchar_t mark = i == side.selectedTransition ? L' ' : L'~';
                const std::wstring name = i < transitions ? side.list[side.selected].transitions[i].name : L"NO TRANS";
                CopyBounded(p.lineText[line + 6], name + mark);
                p.handlers[line + 6] = arrival ? &McduDisplay::OnArrivalTrans : &McduDisplay::OnDepartureTrans;
            }
        }
    }

    if (temporaryPlanShown_) {
        ShowEraseInsertPrompts();
        // Set after the common prompts so that INSERT goes through InsertProcedures(), which
        // settles an open transition first.
        p.handlers[R(6)] = arrival ? &McduDisplay::OnArrivalInsert : &McduDisplay::OnDepartureInsert;
    } else {
        CopyBounded(p.lineText[L(6)], L"< RETURN");
        p.lineColour[L(6)] = -1;
        p.handlers[L(6)] = &McduDisplay::ShowLatRevPage;
        p.lineText[R(6)][0] = 0;
        // Without a temporary plan there is nothing to insert, so the handler of an earlier
        // revision must not stay on the key.
        p.handlers[R(6)] = nullptr;
    }
}
