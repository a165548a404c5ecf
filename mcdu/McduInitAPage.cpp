// INIT A: the city pair that creates the active plan, the company route, alternate and flight number,
// the position the IRS aligns on, cost index, cruise level and temperature, and the tropopause.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/MessageBox.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/CompanyRouteList.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>

namespace {

using mcdu::Format;

using mcdu::L;
using mcdu::R;

// ALIGN IRS refuses a position farther than this from the aircraft.
constexpr float kAlignCheckNm = 12.0f;
// One tenth of a minute of arc; the two keys step by slightly different amounts.
constexpr double kSlewUp = 0.001666;
constexpr double kSlewDown = 0.00166666;
// The highest tropopause OnInitATropo accepts, in feet; the lowest is 1.
constexpr int kMaxTropopause = 39000;

// The airport of that ICAO code, as the navigation database holds it.
bool LookUpAirport(std::wstring_view icao, MapItem& airport) {
    // The lookup has room for one airport and must report exactly one, so an empty or overlong
    // code, a missing database or an unknown code all give false and the caller shows its message.
    if (icao.empty() || icao.size() > 8 || !gNavDatabase)
        return false;
    return gNavDatabase->LookupIdent(std::wstring(icao), MapItemAirport, &airport, 1) == 1;
}

// At most one line carries the arrows, so all are cleared first. SlewInitPosition reads these same
// flags to decide which coordinate it moves.
void SetSlewArrows(McduPage& page, int line) {
    for (std::int32_t& arrows : page.labelArrows)
        arrows = 0;
    page.labelArrows[line] = 1;
}

} // namespace

// Neither this setter nor the next marks its line as entered, and DrawInitAPage shows both texts
// only when that flag is set.
void McduDisplay::SetFlightNumber(std::wstring_view text) { CopyBounded(flightNumber_, text); }
void McduDisplay::SetCoRouteName(std::wstring_view text) { CopyBounded(coRouteName_, text); }

// Copies stored values into the page for the lines marked entered and leaves the other entry lines
// with the text they have. The city pair is not drawn here, because the entry methods write that
// line themselves.
void McduDisplay::DrawInitAPage() {
    McduPage& p = CurrentPage();
    if (p.entered[L(1)])
        CopyBounded(p.lineText[L(1)], coRouteName_);
    if (p.entered[L(2)])
        CopyBounded(p.lineText[L(2)], alternateRouteText_);
    if (p.entered[L(3)])
        CopyBounded(p.lineText[L(3)], flightNumber_);
    if (p.entered[R(2)])
        CopyBounded(p.lineText[R(2)], alternateAirport_);
    if (p.entered[L(4)])
        CopyBounded(p.lineText[L(4)], FormatLatitude(initPosition_[0]));
    if (p.entered[R(4)])
        CopyBounded(p.lineText[R(4)], FormatLongitude(initPosition_[1]));
    // The prompt follows the entered flag of its own line: a new or slewed position sets it, and a
    // successful alignment clears it.
    CopyBounded(p.lineText[R(3)], p.entered[R(3)] ? L"ALIGN IRS~" : L"");
    if (!gFmgc)
        return;

    // Zero is a valid cost index. Setting the flag here lets an index that reached the FMGC from
    // another page appear on this one.
    if (gFmgc->GetCostIndex() >= 0) {
        CopyBounded(p.lineText[L(5)], Format(L"%d", gFmgc->GetCostIndex()));
        p.entered[L(5)] = 1;
    }

    const int cruise = gFmgc->GetCruiseAltitude();
    // Without a cruise altitude in the FMGC the line falls back to dashes, even if it was marked
    // entered before.
    if (cruise < 1)
        p.entered[L(6)] = 0;
    if (p.entered[L(6)]) {
        // With a transition altitude of 18000, a cruise altitude of 35000 shows as "FL350/" and
        // one of 9000 as "9000/".
        const std::wstring level = cruise >= gFmgc->GetTransitionAltitude() ? Format(L"FL%d/", cruise / 100)
                                                                            : Format(L"%d/", cruise);
        DrawMixedLine(L(6), false, level, false, false, Format(L"%d\u00B0", gFmgc->GetCruiseTemp()),
                      p.smallFont[L(6)] != 0, false);
    } else {
        CopyBounded(p.lineText[L(6)], L" - - - - - / - - - ");
        p.hidden[L(6)] = 0;
    }

    const int tropopause = p.entered[R(6)] ? gFmgc->GetEnteredTropopause() : gFmgc->GetDefaultTropopause();
    CopyBounded(p.lineText[R(6)], Format(L"%d", tropopause));
}

// Creates a new active plan from "FROM/TO". Both airports are looked up before the plans are
// reset, so a refused entry leaves the current plan alone. Afterwards the page changes to the list
// of stored routes for the pair.
void McduDisplay::OnInitAFromTo(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const SplitEntry entry = SplitScratchpad();
    if (!entry.hasFirst || !entry.hasSecond) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    MapItem origin, destination;
    if (!LookUpAirport(entry.first, origin) || !LookUpAirport(entry.second, destination)) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    gFmgc->ResetPlans(0);
    FlightPlan& plan = *gFmgc->GetActivePlan();
    const double from[3] = {origin.latitude, origin.longitude, origin.elevation};
    const double to[3] = {destination.latitude, destination.longitude, destination.elevation};
    const std::wstring fromName(entry.first), toName(entry.second);
    plan.InitFromTo(fromName.c_str(), origin.id, from, toName.c_str(), destination.id, to);
    mcdu::SetNavigationDisplayFirstLeg(0);

    McduPage& p = Page(McduPageId::InitA);
    p.entered[R(1)] = 1;
    initPosition_[0] = origin.latitude;
    initPosition_[1] = origin.longitude;
    // The departure airport serves as the first alignment position, which makes both coordinates
    // and ALIGN IRS available, with the slew arrows starting on latitude.
    p.entered[L(4)] = p.entered[R(4)] = p.entered[R(3)] = 1;
    SetSlewArrows(p, L(4));
    // The new plan does not come from a named company route, so the old name is dropped and the
    // line becomes an optional bracketed field again.
    p.lineText[L(1)][0] = 0;
    coRouteName_[0] = 0;
    p.entered[L(1)] = 0;
    p.mandatory[L(1)] = 0;
    p.bracketField[L(1)] = 1;
    // The typed pair must be copied to the line before the scratchpad is cleared.
    CopyBounded(p.lineText[R(1)], scratchpad_);
    ClearScratchpad();
    returnPage_ = McduPageId::InitA;

    // The stored routes of this city pair, any of which may become the active plan.
    CopyBounded(routeFrom_, plan.GetDepartureWaypoint()->name);
    CopyBounded(routeTo_, plan.GetArrivalWaypoint()->name);
    routeListInsertable_ = 1;
    currentPage_ = McduPageId::RouteList;

    Page(McduPageId::FlightPlan).scrollOffset = 0;
    // The cruise level belonged to the previous plan; it is withdrawn in the FMGC and on the page,
    // so the line shows dashes until a new entry.
    gFmgc->SetCruiseAltitude(kNoConstraint);
    p.entered[L(6)] = 0;
    p.smallFont[L(6)] = 0;
    // The default reduction altitude is 1500 ft above the departure airport, with the elevation
    // cut to whole feet: 1023.7 gives 2523.
    gFmgc->SetDefaultReductionAltitude(int(origin.elevation) + 1500);
}

// Brings the page in line with a plan that was not typed as a city pair, such as a company route.
// The position comes from the departure waypoint; if either end of the plan is missing, nothing is
// changed.
void McduDisplay::FillInitAFromActivePlan() {
    if (!gFmgc)
        return;
    FlightPlan& plan = *gFmgc->GetActivePlan();
    const FlightPlanWaypoint* departure = plan.GetDepartureWaypoint();
    const FlightPlanWaypoint* arrival = plan.GetArrivalWaypoint();
    if (!departure || !arrival)
        return;
    McduPage& p = Page(McduPageId::InitA);
    CopyBounded(p.lineText[R(1)], std::wstring(departure->name) + L"/" + arrival->name);
    p.entered[R(1)] = 1;
    initPosition_[0] = departure->latitude;
    initPosition_[1] = departure->longitude;
    p.entered[L(4)] = p.entered[R(4)] = p.entered[R(3)] = 1;
    SetSlewArrows(p, L(4));
    Page(McduPageId::FlightPlan).scrollOffset = 0;
}

void McduDisplay::OnInitACoRte(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    // A name of anything but letters and digits is no stored route: it never becomes a path.
    auto route = std::make_unique<CompanyRouteList>();
    std::string fileCycle;
    // The route is read into its own list first, and the active plan is built from it only after a
    // complete load.
    const RouteLoadResult loaded = LoadCompanyRoute(*route, scratchpad_, true, &fileCycle);
    // A route from another AIRAC cycle gets this explanation and is then refused below like any
    // other failed load.
    if (loaded == RouteLoadResult::CycleMismatch) {
        const std::string cycle = ToNarrowText(gNavDatabase ? gNavDatabase->GetCycleName() : L"NONE");
        ShowMessageBox("This route can not be loaded because it was created with AIRAC " + fileCycle,
                       "(the FMGC is currently loaded with AIRAC " + cycle + ")");
    }
    FlightPlan& plan = *gFmgc->GetActivePlan();
    if (loaded != RouteLoadResult::Loaded || !plan.BuildFromRoute(route->Records(), route->GetCount())) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    CopyBounded(coRouteName_, scratchpad_);
    plan.Recompute(1);
    mcdu::SetNavigationDisplayFirstLeg(0);
    McduPage& p = Page(McduPageId::InitA);
    p.entered[L(1)] = 1;
    p.mandatory[L(1)] = 0;
    p.bracketField[L(1)] = 0;
    ClearScratchpad();
    // This reads the ends of the active plan, so it has to come after the plan has been built.
    FillInitAFromActivePlan();
}

// The alternate route is kept as typed, with no database lookup.
void McduDisplay::OnInitAAltnRte(int line) {
    if (!TransferScratchpad(line))
        return;
    CopyBounded(alternateRouteText_, scratchpad_);
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

void McduDisplay::OnInitAFltNbr(int line) {
    // With an empty scratchpad the first press fetches the simulator's ATC flight number for
    // checking; a second press enters it.
    if (!HasScratchpadText()) {
        const std::wstring atc = mcdu::ReadAtcFlightNumber();
        if (!atc.empty())
            SetScratchpad(atc);
        return;
    }
    CopyBounded(flightNumber_, scratchpad_);
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

void McduDisplay::OnInitAAltn(int line) {
    if (!HasScratchpadText())
        return;
    MapItem airport;
    if (!LookUpAirport(scratchpad_, airport)) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    // The lookup merely proves that the airport exists; what is kept is its code.
    CopyBounded(alternateAirport_, scratchpad_);
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

void McduDisplay::OnInitALat(int line) {
    McduPage& p = CurrentPage();
    // The arrows can be moved only while an alignment is pending, since a successful one clears
    // the flag of R(3).
    if (p.entered[line] && p.entered[R(3)])
        SetSlewArrows(p, L(4));
}

void McduDisplay::OnInitALong(int line) {
    McduPage& p = CurrentPage();
    if (p.entered[line] && p.entered[R(3)])
        SetSlewArrows(p, R(4));
}

void McduDisplay::SlewInitPosition(int direction) {
    McduPage& p = Page(McduPageId::InitA);
    // Slewing offers ALIGN IRS again, even after an alignment.
    p.entered[R(3)] = 1;
    const int axis = p.labelArrows[L(4)] ? 0 : p.labelArrows[R(4)] ? 1 : -1;
    if (axis < 0)
        return;
    double& value = initPosition_[axis];
    const double away = value < 0.0 ? -1.0 : 1.0;
    // Up moves away from zero and down toward it, whatever the hemisphere: from -33.5, up gives
    // -33.501666 and down gives -33.49833334.
    value += direction > 0 ? away * kSlewUp : -away * kSlewDown;
    const double limit = axis == 0 ? 90.0 : 180.0;
    value = std::clamp(value, -limit, limit);
}

void McduDisplay::OnInitAAlignIrs(int line) {
    McduPage& p = CurrentPage();
    if (!p.entered[line] || !gFmgc)
        return;
    const double* aircraft = SimData::GetPosition();
    float distance = 0.0f, course = 0.0f;
    GreatCircleDistanceBearing(GeoPosition{initPosition_[0], initPosition_[1]}, GeoPosition{aircraft[0], aircraft[1]},
                               distance, course);
    // Written as a negated test so that a distance that is not a number is refused as well.
    if (!(distance <= kAlignCheckNm)) {
        ShowMessage(L"CHECK A/C POSITION");
        return;
    }
    gFmgc->UpdateIrsAlignment(initPosition_);
    // Clearing the flag removes the prompt at the next drawing and blocks a second alignment until
    // the position is entered or slewed again.
    p.entered[line] = 0;
}

// Serves several pages. On a climb, cruise or descent performance page the entry is ignored while
// that same phase is being flown; for example, the cruise page refuses it in cruise but takes it
// in climb.
void McduDisplay::OnCostIndex(int line) {
    if (!gFmgc || !HasScratchpadText())
        return;
    const int phase = gFmgc->GetFmsPhase();
    const bool ownPhaseActive = (currentPage_ == McduPageId::PerfClb && phase == FmsPhaseClimb) ||
                                (currentPage_ == McduPageId::PerfCrz && phase == FmsPhaseCruise) ||
                                (currentPage_ == McduPageId::PerfDes && phase == FmsPhaseDescent);
    if (ownPhaseActive)
        return;
    long long value = 0;
    if (!mcdu::ReadLeadingInt(scratchpad_, value) || value < 0) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    gFmgc->SetCostIndex(mcdu::ClampToInt(value));
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

// Takes a level, a temperature after the slash, or both. "/-50" changes the temperature alone,
// while a level without a temperature replaces the earlier temperature with the standard one.
void McduDisplay::OnInitACrzFlTemp(int line) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const SplitEntry entry = SplitScratchpad();
    const int altitude = entry.hasFirst ? ParseAltitudeEntry(entry.first) : 0;
    long long temperature = 0;
    const bool hasTemperature = entry.hasSecond && mcdu::ReadLeadingInt(entry.second, temperature);
    // An entry with a part that reads as nothing would be lost: it stays for correction.
    if ((entry.hasFirst && altitude <= 0) || (entry.hasSecond && !hasTemperature) || (!entry.hasFirst && !hasTemperature)) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    McduPage& p = CurrentPage();
    if (altitude > 0) {
        gFmgc->SetCruiseAltitude(altitude);
        p.entered[line] = 1;
    }
    if (hasTemperature) {
        gFmgc->SetCruiseTemp(mcdu::ClampToInt(temperature));
        p.smallFont[line] = 0;
    } else if (gFmgc->GetCruiseAltitude() > 0) {
        // The standard temperature falls 2 degrees per whole thousand feet from 15: 35000 gives
        // -55, and so does 35900 because the division drops the rest. Small font marks the value
        // as computed.
        gFmgc->SetCruiseTemp(15 - 2 * (gFmgc->GetCruiseAltitude() / 1000));
        p.smallFont[line] = 1;
    }
    ClearScratchpad();
}

// Uses the same formula for an altitude given by the caller. It does not store that altitude, so
// the line still shows dashes unless the FMGC has a cruise altitude.
void McduDisplay::SetCruiseIsaTemp(int altitude) {
    McduPage& p = Page(McduPageId::InitA);
    p.entered[L(6)] = 1;
    if (gFmgc)
        gFmgc->SetCruiseTemp(15 - 2 * (altitude / 1000));
    p.smallFont[L(6)] = 1;
}

void McduDisplay::OnInitATropo(int line) {
    // The old text must be saved before the transfer, because the entry is then read back from the
    // line itself; an unreadable value or one out of range puts the old text back.
    SaveLineText(line);
    if (!TransferScratchpad(line))
        return;
    long long value = 0;
    if (!mcdu::ReadLeadingInt(CurrentPage().lineText[line], value) || value < 1 || value > kMaxTropopause || !gFmgc) {
        RestoreLineText(line);
        return;
    }
    gFmgc->SetEnteredTropopause(int(value));
    ClearScratchpad();
    CurrentPage().entered[line] = 1;
    // Normal size tells a typed value from the small, computed one.
    CurrentPage().smallFont[line] = 0;
}
