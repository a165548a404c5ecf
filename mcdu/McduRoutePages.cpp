// The route pages: ROUTE shows a stored company route by name or searches those of a city pair; the
// route list steps through the routes of the pair and, opened from INIT A, makes the chosen one the
// active plan; NEW ROUTE stores the active or the secondary plan as a route.
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/CompanyRouteList.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduText.h"

#include <algorithm>

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

constexpr std::size_t kRouteListCapacity = 100;
// How far MakeRouteName counts before it gives up.
constexpr int kMaxRouteNumber = 999;

} // namespace

// --- ROUTE ---------------------------------------------------------------------------------------

void McduDisplay::EnterRoutePage() {
    McduPage& p = Page(McduPageId::Route);
    CopyBounded(p.labelText[L(1)], L"CO RTE");
    CopyBounded(p.lineText[L(1)], L"XXXXXXXX");
    p.mandatory[L(1)] = 1;
    p.entered[L(1)] = 0;
    p.handlers[L(1)] = &McduDisplay::OnRouteCoRte;
    CopyBounded(p.labelText[R(1)], L"FROM/TO");
    CopyBounded(p.lineText[R(1)], L"XXXX/XXXX");
    p.mandatory[R(1)] = 1;
    p.entered[R(1)] = 0;
    p.handlers[R(1)] = &McduDisplay::OnRouteFromTo;
    p.scrollOffset = 1;
    routeLoaded_ = 0;
}

void McduDisplay::OnRouteCoRte(int) {
    if (!HasScratchpadText())
        return;
    if (LoadCompanyRoute(*routeList_, scratchpad_, false) != RouteLoadResult::Loaded) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    CopyBounded(routeName_, scratchpad_);
    routeLoaded_ = 1;
    ClearScratchpad();
}

void McduDisplay::OnRouteFromTo(int) {
    if (!HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (!entry.hasFirst || !entry.hasSecond || entry.first.empty() || entry.second.empty()) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    CopyBounded(routeFrom_, entry.first);
    CopyBounded(routeTo_, entry.second);
    routeListInsertable_ = 0;
    returnPage_ = McduPageId::DataIndex;
    currentPage_ = McduPageId::RouteList;
    ClearScratchpad();
}

void McduDisplay::DrawRoutePage() {
    if (!routeLoaded_)
        return;
    McduPage& p = CurrentPage();
    const CompanyRouteList& route = *routeList_;
    CopyBounded(p.lineText[L(1)], routeName_);
    CopyBounded(p.lineText[R(1)],
                std::wstring(route.GetRecord(0)->name) + L"/" + route.GetRecord(route.GetCount() - 1)->name);
    for (int line : {L(1), R(1)}) {
        p.entered[line] = 1;
        p.mandatory[line] = 0;
    }
    // The route shown stays until the page is entered again; FROM/TO still starts a search.
    p.handlers[L(1)] = nullptr;
    p.handlers[L(2)] = nullptr;
    DrawRouteLines(route, 5);
}

// Two legs a row from row 1 down, from record s = the scroll offset: the leg into an odd record and
// the record at x 200 and 400, the leg into the next even record and that record at x 600 and 800.
// Record 0, the departure, stands on the FROM/TO line.
void McduDisplay::DrawRouteLines(const CompanyRouteList& route, int rows) {
    McduPage& p = CurrentPage();
    const int count = int(route.GetCount());
    const int s = std::max(1, p.scrollOffset);
    const int e = std::min(s + 2 * rows, count);
    p.scrollArrows = (s + 2 * rows < count ? 1 : 0) | (s > 1 ? 2 : 0);
    for (int i = s; i < e; ++i) {
        const int row = (i - s) / 2 + 1;
        if (row >= McduPage::kRows)
            break;
        const wchar_t* airway = route.GetRecord(std::uint32_t(i - 1))->airway;
        const std::wstring leg = airway[0] ? airway : L"DIR";
        const std::wstring_view name = route.GetRecord(std::uint32_t(i))->name;
        const float y = lineY_[row];
        const bool odd = i % 2 == 1;
        if (!odd && i >= count - 1)
            continue;
        if (!odd || i > 1)
            DrawText(leg, SmallFont, MainFontColor, odd ? 200.0f : 600.0f, y, HAlign::Centre, VAlign::Baseline);
        DrawText(name, DataFont, GreenColor, odd ? 400.0f : 800.0f, y, HAlign::Centre, VAlign::Baseline);
    }
}

// --- Route list ----------------------------------------------------------------------------------

void McduDisplay::EnterRouteListPage() {
    routeNames_ = FindCompanyRoutes(routeFrom_, routeTo_, kRouteListCapacity);
    routeLoaded_ = 0;
    if (routeNames_.empty())
        return;
    routeIndex_ = 0;
    LoadListedRoute();
}

void McduDisplay::LoadListedRoute() {
    if (routeIndex_ < 0 || routeIndex_ >= int(routeNames_.size()))
        return;
    const std::string& file = routeNames_[std::size_t(routeIndex_)];
    CopyBounded(routeName_, ToWideText(file.substr(0, file.size() - 4)));
    routeLoaded_ = LoadCompanyRoute(*routeList_, routeName_, false) == RouteLoadResult::Loaded ? 1 : 0;
    Page(McduPageId::RouteList).scrollOffset = 1;
}

void McduDisplay::ShowNextStoredRoute() {
    if (routeNames_.empty())
        return;
    routeIndex_ = routeIndex_ + 1 >= int(routeNames_.size()) ? 0 : routeIndex_ + 1;
    LoadListedRoute();
}

void McduDisplay::DrawRouteListPage() {
    McduPage& p = CurrentPage();
    p.handlers[R(6)] = nullptr;
    p.lineText[R(6)][0] = 0;
    if (routeNames_.empty()) {
        CopyBounded(p.title, std::wstring(routeFrom_) + L"/" + routeTo_);
        CopyBounded(p.lineText[L(1)], L"NONE");
        return;
    }
    CopyBounded(p.title, std::wstring(routeFrom_) + L"/" + routeTo_ +
                             Format(L"  %d/%d", routeIndex_ + 1, int(routeNames_.size())));
    CopyBounded(p.lineText[L(1)], routeName_);
    if (routeLoaded_)
        DrawRouteLines(*routeList_, 4);
    if (routeListInsertable_) {
        CopyBounded(p.lineText[R(6)], L"INSERT*");
        p.handlers[R(6)] = &McduDisplay::OnRouteListPick;
    }
}

void McduDisplay::OnRouteListPick(int) {
    SetScratchpad(Page(McduPageId::RouteList).lineText[L(1)]);
    ReturnToPreviousPage();
    OnInitACoRte(L(1));
}

// --- NEW ROUTE -----------------------------------------------------------------------------------

void McduDisplay::OnNewRouteName(int line) {
    if (!HasScratchpadText())
        return;
    // A name that is no file name is refused like the name of a route already stored.
    if (!IsValidRouteName(scratchpad_) || CompanyRouteExists(scratchpad_)) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    CopyBounded(newRouteName_, scratchpad_);
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[line], newRouteName_);
    p.bracketField[line] = 0;
    ClearScratchpad();
}

void McduDisplay::OnStoreActivePlan(int) {
    if (!gFmgc)
        return;
    StorePlanAsRoute(*gFmgc->GetActivePlan());
    currentPage_ = McduPageId::DataIndex;
}

void McduDisplay::OnStoreSecondaryPlan(int) {
    if (gFmgc)
        StorePlanAsRoute(*gFmgc->GetSecondaryPlan());
}

void McduDisplay::StorePlanAsRoute(const FlightPlan& plan) {
    if (plan.GetWaypointCount() == 0)
        return;
    if (!newRouteName_[0]) {
        const FlightPlanWaypoint* departure = plan.GetWaypoint(plan.GetDepartureIndex());
        const FlightPlanWaypoint* arrival = plan.GetWaypoint(plan.GetArrivalIndex());
        if (departure && arrival)
            CopyBounded(newRouteName_, MakeRouteName(departure->name, arrival->name));
    }
    auto route = std::make_unique<CompanyRouteList>();
    route->BuildFromPlan(plan);
    if (!SaveCompanyRoute(*route, newRouteName_))
        ShowMessage(L"NOT ALLOWED");
}

std::wstring McduDisplay::MakeRouteName(std::wstring_view from, std::wstring_view to) {
    for (int n = 1; n <= kMaxRouteNumber; ++n) {
        const std::wstring name = std::wstring(from) + std::wstring(to) + std::to_wstring(n);
        if (!IsValidRouteName(name))
            return {};
        if (!CompanyRouteExists(name))
            return name;
    }
    return {};
}
