// DATA INDEX and what it leads to: the WAYPOINT, NAVAID and RUNWAY pages that show one record of the
// navigation database for a typed ident, the import of the simulator's GPS plan, the save of the
// flight, and A/C STATUS with the aircraft and the data cycle.
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/MapDataLoader.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <cmath>
#include <string>

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

// Each mask limits the kinds of record FindIdent may match; OnDataIdent picks one by the current
// page.
constexpr int kMaskWaypoint = MapItemWaypoint;
constexpr int kMaskNavaid = 39; // VOR family, NDB family, ILS
constexpr int kMaskRunway = MapItemAirport;
// Applied to the runway length before it is cut to a whole number: 10000 ft gives 3048.04 and
// shows as 3048.
constexpr double kFeetToMetres = 0.3048037064;

// The data cycle's lines of A/C STATUS, read from the database once per process.
struct CycleLines {
    // Set only once the texts have been read, so a draw that finds no usable database leaves it
    // false and the next draw tries again.
    bool read = false;
    std::wstring dates;
    std::wstring name;
};
CycleLines gCycleLines;

// Takes the first row of that key; a missing key gives an empty text, not an error.
std::wstring ConfigValue(NavDatabase& database, const char* key) {
    plat::db::RecordSet rows = database.SelectConfig(key);
    return rows.AtEnd() ? std::wstring() : rows.WideText("val");
}

// Numbers without a case fall to VOR. That includes the 0 ShowNavaidData passes when there is no
// database or no row for the station.
const wchar_t* NavaidClass(int type) {
    switch (type) {
    case 2: return L"VORTAC";
    case 3: return L"TACAN";
    case 4: return L"VOR-DME";
    case 5: return L"NDB";
    case 7: return L"NDB-DME";
    case 9: return L"DME";
    default: return L"VOR";
    }
}

} // namespace

// A fresh value has `read` false, so the next draw of A/C STATUS asks the database again.
void McduDisplay::ResetStatusProcessState() { gCycleLines = CycleLines{}; }

void McduDisplay::ResetProcessState() {
    ResetRadioNavProcessState();
    ResetStatusProcessState();
}

// --- DATA INDEX ----------------------------------------------------------------------------------

void McduDisplay::OnDataIndexNavData(int line) {
    static constexpr McduPageId kPages[3] = {McduPageId::DataWaypoint, McduPageId::DataNavaid, McduPageId::DataRunway};
    if (line < 0 || line > 2)
        return;
    // A 1 left from an earlier look-up would make DrawDataIdentPage withhold the entry field and
    // OnDataIdent ignore the key.
    dataRecordShown_ = 0;
    currentPage_ = kPages[line];
    ClearPageLines(6);
}

void McduDisplay::OnDataIndexSaveFmgc(int) { mcdu::SaveFlightNow(); }

// The page has two states. With no record shown it offers the ident field; once one is shown it
// removes the key's handler, and the field returns only when dataRecordShown_ goes back to 0, by a
// new choice on DATA INDEX or a runway that was not found.
void McduDisplay::DrawDataIdentPage() {
    McduPage& p = CurrentPage();
    if (dataRecordShown_) {
        p.handlers[L(1)] = nullptr;
        return;
    }
    CopyBounded(p.labelText[L(1)], L"IDENT");
    CopyBounded(p.lineText[L(1)], L"XXXXX");
    p.mandatory[L(1)] = 1;
    p.entered[L(1)] = 0;
    p.handlers[L(1)] = &McduDisplay::OnDataIdent;
}

// Looks the typed ident up and shows its record at once when there is a single candidate;
// otherwise DUPLICATE NAMES opens and OnDataDuplicatePicked finishes the work. The scratchpad is
// left untouched here because ShowRunwayData still reads the runway from it.
void McduDisplay::OnDataIdent(int) {
    if (!HasScratchpadText() || dataRecordShown_ || !gMapDataLoader)
        return;
    const bool runway = currentPage_ == McduPageId::DataRunway;
    const int mask = runway ? kMaskRunway : currentPage_ == McduPageId::DataNavaid ? kMaskNavaid : kMaskWaypoint;
    // A runway is typed as the airport's four characters and the designator together: for LFPG26R
    // only LFPG is searched here, and ShowRunwayData takes 26R.
    const std::wstring ident = std::wstring(GetScratchpad().substr(0, runway ? 4 : 9));
    const int found = gMapDataLoader->FindIdent(ident, mask);
    if (found <= 0) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    MapItem items[kCandidateCapacity];
    int n = 0;
    // The search may find more than the array holds; the items beyond its capacity are dropped.
    for (; n < found && n < kCandidateCapacity; ++n)
        items[n] = *gMapDataLoader->GetFoundItem(n);
    TakeCandidates(items, n);
    if (candidateCount_ == 1) {
        // Set before the call, since ShowRunwayData puts it back to 0 when the runway is missing.
        // Setting it afterwards would close the field on an entry still to be corrected.
        dataRecordShown_ = 1;
        OnDataDuplicatePickedHere(candidates_[0]);
        return;
    }
    // Only a page that opens DUPLICATE NAMES is returned to: a kept return page would take a
    // later RETURN of another page here.
    returnPage_ = currentPage_;
    pickHandler_ = &McduDisplay::OnDataDuplicatePicked;
    currentPage_ = McduPageId::DuplicateNames;
    Page(McduPageId::DuplicateNames).subPage = 0;
    Page(McduPageId::DuplicateNames).scrollOffset = 0;
}

void McduDisplay::OnDataDuplicatePicked(const WaypointCandidate& c) {
    // The page must be restored first: the dispatch below switches on currentPage_, and the Show
    // methods write to the current page's lines.
    if (returnPage_ != McduPageId::None)
        currentPage_ = returnPage_;
    returnPage_ = McduPageId::None;
    dataRecordShown_ = 1;
    OnDataDuplicatePickedHere(c);
}

void McduDisplay::OnDataDuplicatePickedHere(const WaypointCandidate& c) {
    switch (currentPage_) {
    case McduPageId::DataWaypoint: ShowWaypointData(c); break;
    case McduPageId::DataNavaid: ShowNavaidData(c); break;
    case McduPageId::DataRunway: ShowRunwayData(c); break;
    default: break;
    }
}

void McduDisplay::ShowWaypointData(const WaypointCandidate& c) {
    ClearScratchpad();
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[L(1)], c.ident);
    // Takes back the mandatory mark DrawDataIdentPage set, now that the line holds a found ident.
    p.mandatory[L(1)] = 0;
    CopyBounded(p.labelText[L(2)], L"LAT/LONG");
    CopyBounded(p.lineText[L(2)], FormatLatitude(c.latitude) + L"/" + FormatLongitude(c.longitude));
}

// The first part writes what only an ILS or a VOR has; the lines after it are common to the
// navaids and come from the candidate itself, so they appear even without a database.
void McduDisplay::ShowNavaidData(const WaypointCandidate& c) {
    ClearScratchpad();
    McduPage& p = CurrentPage();
    NavDatabase* database = gNavDatabase;
    if (c.kind == MapItemIls) {
        CopyBounded(p.lineText[L(2)], L"ILS");
        if (database) {
            plat::db::RecordSet ils = database->SelectIlsById(c.databaseId);
            if (!ils.AtEnd()) {
                CopyBounded(p.labelText[R(2)], L"CATEGORY");
                CopyBounded(p.lineText[R(2)], Format(L"%d", ils.Int("Category")));
                CopyBounded(p.labelText[R(3)], L"COURSE");
                CopyBounded(p.lineText[R(3)], Format(L"%d", int(ils.Double("LocCourse"))));
                // The ident is reached in steps, from the ILS to its runway and from there to the
                // airport. Without a runway row the line is not written; without an airport row it
                // shows the designator alone.
                plat::db::RecordSet runway = database->SelectRunwayById(ils.Int("RunwayID"));
                if (!runway.AtEnd()) {
                    const std::wstring designator = runway.WideText("Ident");
                    plat::db::RecordSet airport = database->SelectAirportById(runway.Int("AirportID"));
                    const std::wstring icao = airport.AtEnd() ? std::wstring() : airport.WideText("ICAO");
                    CopyBounded(p.labelText[R(1)], L"RWY IDENT");
                    CopyBounded(p.lineText[R(1)], icao + designator);
                }
            }
        }
    } else if (c.kind == MapItemVor) {
        CopyBounded(p.labelText[R(1)], L"STATION DEC");
        // Adding a half and taking the floor rounds to the nearest degree on both sides of zero:
        // -2.6 gives -3, where a plain cast of -2.1 would give -2.
        CopyBounded(p.lineText[R(1)], Format(L"%d", int(std::floor(mcdu::GetMagneticVariation() + 0.5))));
        CopyBounded(p.labelText[L(6)], L"FIG OF MERIT");
        CopyBounded(p.lineText[L(6)], L"1 (70 NM)");
        int type = 0;
        if (database) {
            plat::db::RecordSet navaid = database->SelectNavaidById(c.databaseId);
            if (!navaid.AtEnd())
                type = navaid.Int("Type");
        }
        CopyBounded(p.lineText[L(2)], NavaidClass(type));
    }
    if (c.kind == MapItemAirport)
        return;
    CopyBounded(p.lineText[L(1)], c.ident);
    p.mandatory[L(1)] = 0;
    CopyBounded(p.labelText[L(2)], L"CLASS");
    CopyBounded(p.labelText[L(3)], L"LAT/LONG");
    CopyBounded(p.lineText[L(3)], FormatLatitude(c.latitude) + L"/" + FormatLongitude(c.longitude));
    CopyBounded(p.labelText[L(4)], L"FREQ");
    CopyBounded(p.lineText[L(4)], c.frequencyText);
    CopyBounded(p.labelText[L(5)], L"ELV");
    CopyBounded(p.lineText[L(5)], Format(L"%d", int(c.elevation)));
}

// The candidate is the airport, and the designator comes from the scratchpad, so that is cleared
// only at the end, after the runway has been found.
void McduDisplay::ShowRunwayData(const WaypointCandidate& c) {
    NavDatabase* database = gNavDatabase;
    const std::wstring_view entry = GetScratchpad();
    const std::wstring designator(entry.size() > 4 ? entry.substr(4, 9) : std::wstring_view());
    // Without a database this stays a default record set, which has to count as at its end: the
    // return below is what lets the later code use `database` without a test.
    plat::db::RecordSet runway;
    if (database)
        runway = database->SelectRunwayByIdent(c.databaseId, ToNarrowText(designator));
    if (runway.AtEnd()) {
        // The entry stays, to be corrected.
        dataRecordShown_ = 0;
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[L(1)], std::wstring(c.ident) + designator);
    p.mandatory[L(1)] = 0;
    CopyBounded(p.labelText[L(2)], L"LAT/LONG");
    CopyBounded(p.lineText[L(2)],
                FormatLatitude(runway.Double("Latitude")) + L"/" + FormatLongitude(runway.Double("Longtitude")));
    const double feet = runway.Double("Length");
    // Feet are shown unless the unit system is 1, also when there is no FMGC to ask.
    const bool metres = gFmgc && gFmgc->GetUnitSystem() == 1;
    CopyBounded(p.labelText[L(4)], L"LENGTH");
    CopyBounded(p.lineText[L(4)], Format(L"%d", int(metres ? feet * kFeetToMetres : feet)));
    CopyBounded(p.labelText[L(5)], L"ELV");
    CopyBounded(p.lineText[L(5)], Format(L"%d", int(NavElevationFeet(runway.Int("Elevation")))));
    plat::db::RecordSet ils = database->SelectIlsByRunway(runway.Int("ID"));
    if (!ils.AtEnd()) {
        CopyBounded(p.labelText[L(6)], L"CRS");
        CopyBounded(p.lineText[L(6)], Format(L"%d", int(ils.Double("LocCourse"))));
        CopyBounded(p.labelText[R(1)], L"ILS IDENT");
        CopyBounded(p.lineText[R(1)], ils.WideText("Ident"));
    }
    ClearScratchpad();
}

// Builds the simulator's plan into the temporary plan, so the active one is only read here. When
// the build fails, neither the flags nor the page change.
void McduDisplay::OnImportFsFlightPlan(int) {
    if (!gFmgc)
        return;
    FlightPlan& plan = *gFmgc->GetTemporaryPlan();
    if (!plan.BuildFromGpsPlan()) {
        ShowMessage(L"NO FS FPLN LOADED");
        return;
    }
    if (NavDatabase* database = gNavDatabase) {
        // Ties both ends of the plan to their airport rows by ICAO ident; an end that is absent or
        // not in the database is left as the build made it.
        for (FlightPlanWaypoint* w : {plan.GetDepartureWaypoint(), plan.GetArrivalWaypoint()}) {
            if (!w)
                continue;
            plat::db::RecordSet airport = database->SelectAirportsByIcao(ToNarrowText(w->name));
            if (!airport.AtEnd())
                w->databaseId = airport.Int("ID");
        }
    }
    // The temporary plan takes over the cruise altitude of the active plan, replacing the one it
    // held.
    plan.SetCruiseAltitude(gFmgc->GetActivePlan()->GetCruiseAltitude());
    temporaryPlanShown_ = 1;
    importedPlanPending_ = 1;
    currentPage_ = McduPageId::FlightPlan;
}

// --- A/C STATUS ----------------------------------------------------------------------------------

void McduDisplay::DrawAcStatusPage() {
    McduPage& p = CurrentPage();
    NavDatabase* database = gNavDatabase;
    if (!gCycleLines.read) {
        if (!database || database->HasFailed()) {
            CopyBounded(p.lineText[L(2)], L"DB ACCESS FAILED");
            p.lineColour[L(2)] = YellowColor;
        } else {
            // The dash is always written, so two missing keys show as "-" alone.
            gCycleLines.dates = ConfigValue(*database, "CycleStartDate") + L"-" + ConfigValue(*database, "CycleEndDate");
            gCycleLines.name = database->GetCycleName();
            gCycleLines.read = true;
        }
    }
    // Written at every draw from the texts read once, so a rebuild of the pages keeps them.
    if (gCycleLines.read) {
        CopyBounded(p.lineText[L(2)], gCycleLines.dates);
        // Undoes the yellow an earlier draw may have set while the database could not be read.
        p.lineColour[L(2)] = -1;
        CopyBounded(p.lineText[R(2)], gCycleLines.name);
    }
    if (gFmgc) {
        CopyBounded(p.title, ToWideText(gFmgc->GetAircraftType()));
        CopyBounded(p.lineText[L(1)], ToWideText(gFmgc->GetEngineType()));
        CopyBounded(p.lineText[R(6)], Format(L"%.1f", gFmgc->GetPerfFactor()));
    }
}
