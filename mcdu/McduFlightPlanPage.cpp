// The F-PLN page: the legs of the shown plan (temporary while one exists, else active), the
// destination line, and the left keys that insert, delete, mark overfly or open a revision.
#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Legs take rows 0 to 4 when the list starts at the top, which leaves row 5 for the destination.
constexpr int kLegRows = 5;
constexpr int kDestRow = 5;
// The records of a hold pattern, not counting the fix that comes just before them.
constexpr int kHoldRecords = 4;
constexpr wchar_t kOverflyMark = L'\u0394';

std::wstring Format(const wchar_t* format, auto... values) {
    wchar_t buffer[64];
    const int n = std::swprintf(buffer, std::size(buffer), format, values...);
    // swprintf answers with a negative number when the text does not fit the buffer, and the
    // result is then empty instead of cut off. Callers that need something on the line must supply
    // their own dashes.
    return n < 0 ? std::wstring() : std::wstring(buffer, std::size_t(n));
}

bool IsBreak(const FlightPlanWaypoint* w) {
    return w && (w->legType == LegDiscontinuity || w->legType == LegEndOfPlan);
}

// Computed points and the hidden records of a hold pattern are never listed.
bool IsListable(const FlightPlanWaypoint& w) {
    return w.legType != LegComputedPoint && !(w.legType == LegHold && (w.category == 2 || w.category == 4));
}

// Above the transition altitude the value is rounded to the nearest 500 and written as a flight
// level: 31260 * 0.002 is 62.52, which rounds to 63, and 5 * 63 gives FL315. At or below it, 5000
// is written 05000. Zero and negative values give dashes.
std::wstring AltitudeText(int value, int transitionAltitude) {
    if (value > transitionAltitude)
        return Format(L"FL%03d", 5 * int(std::floor(value * 0.002 + 0.5)));
    if (value >= 1)
        return Format(L"%05d", value);
    return L"-----";
}

// The record's time counts seconds from takeoff. Once the takeoff time is known, the two are added
// to give a clock time; until then the elapsed hours and minutes are shown, with the seconds
// dropped, so 5430 gives 0130.
std::wstring TimeText(int recordTime) {
    if (recordTime <= 0)
        return L"----";
    const int takeoff = gFmgc ? gFmgc->GetTakeoffTime() : -1;
    if (takeoff >= 0)
        return ToWideText(FormatClockTime(takeoff + recordTime));
    return Format(L"%02d%02d", recordTime / 3600, (recordTime / 60) % 60);
}

// An id of -1 means no runway is chosen, and the place name then stands alone. The pointer must
// not be null.
std::wstring RunwayIdent(const PlanRunway* runway) { return runway->id == -1 ? std::wstring() : runway->runwayIdent; }

} // namespace

void McduDisplay::EnterFplnPage() {
    ClearPageLines(6);
    CopyBounded(Page(McduPageId::FlightPlan).labelText[5], L"DEST");
    CopyBounded(Page(McduPageId::FlightPlan).labelText[11], L"EFOB");
}

// Lists legs from the page's scroll offset down. Plan index and row advance separately, since
// unlisted records take no row, so rowLeg records which leg each row shows; OnFplnLeft and
// OnFplnRight read it to find the leg behind a key. The two handlers are attached only to rows
// that list something.
void McduDisplay::DrawFplnLines(int firstRow, LegListMode mode, LineSelectHandler left, LineSelectHandler right) {
    McduPage& p = CurrentPage();
    FlightPlan* plan = ShownPlan();
    const bool temporary = temporaryPlanShown_ != 0;
    const int lastRow = std::min(firstRow + kLegRows, int(McduPage::kRows)) - 1;

    // Rows that list nothing this time keep no text, no handler and no leg of an earlier draw.
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int line : {r, r + 6}) {
            p.lineText[line][0] = 0;
            p.hidden[line] = 0;
            p.handlers[line] = nullptr;
            p.lineColour[line] = -1;
        }
        p.labelText[r][0] = 0;
        p.labelColour[r] = -1;
        p.rowLeg[r] = -1;
    }
    if (!plan)
        return;
    const int count = int(plan->GetWaypointCount());
    const int nextLeg = int(plan->GetNextLegIndex());
    const int nextWaypoint = int(plan->GetNextWaypointIndex());
    const int transitionAltitude = gFmgc ? gFmgc->GetTransitionAltitude() : 18000;

    // A reference, so the corrected offset is stored back in the page and DrawFplnPage can read it
    // after this call.
    int& offset = p.scrollOffset;
    // The list cannot go back past the leg before the next one, or past the next leg itself in the
    // other mode: with nextLeg 4 and offset 0, the F-PLN list starts at 3.
    offset = std::max(offset, mode == LegListMode::Fpln ? nextLeg - 1 : nextLeg);
    // Keeps two records in view at the end of the plan. The lower limit is applied last because
    // count - 2 is negative for a plan of fewer than two records.
    offset = std::max(0, std::min(offset, count - 2));

    if (mode == LegListMode::Fpln) {
        const float titleY = kTitleY;
        DrawText(L"FROM", SmallFont, SmallFontColor, 50.0f, titleY, HAlign::Left, VAlign::Top);
        DrawText(flightNumber_, SmallFont, SmallFontColor, 950.0f, titleY, HAlign::Right, VAlign::Top);
        if (temporary)
            DrawText(L"TMPY", DataFont, YellowColor, 500.0f, titleY, HAlign::Right, VAlign::Top);
        DrawText(L"SPD/ALT", SmallFont, SmallFontColor, 950.0f, labelY_[0], HAlign::Right, VAlign::Centre);
        DrawText(gFmgc && gFmgc->GetTakeoffTime() >= 0 ? L"UTC" : L"TIME", SmallFont, SmallFontColor, 500.0f,
                 labelY_[0], HAlign::Centre, VAlign::Centre);
    }

    p.scrollArrows = 0;
    // Computed points are not listed, so the start moves back to the record before them. This can
    // take the offset below the limit set above.
    while (offset > 0 && plan->GetWaypoint(std::uint32_t(offset))->legType == LegComputedPoint)
        --offset;
    // Both tests count plan records, not rows. With offset 3, a plan of 8 records leaves bit 1
    // clear and a plan of 9 sets it.
    if (offset + kLegRows < count)
        p.scrollArrows |= 1;
    if (offset >= (mode == LegListMode::Fpln ? nextWaypoint : nextWaypoint + 1))
        p.scrollArrows |= 2;

    bool discontinuityListed = false;
    int r = firstRow;
    for (int i = offset; i < count && r <= lastRow; ++i) {
        const FlightPlanWaypoint& w = *plan->GetWaypoint(std::uint32_t(i));
        if (!IsListable(w))
            continue;
        int lineColour = GreenColor;
        int nextLabelColour = GreenColor;
        if (temporary) {
            lineColour = nextLabelColour = YellowColor;
        } else if (i == nextLeg) {
            // The next leg stands out in the main colour. The -1 for the label below it makes the
            // course and distance fall back to the small-font colour.
            lineColour = MainFontColor;
            nextLabelColour = -1;
        }
        if (r + 1 < McduPage::kRows)
            p.labelColour[r + 1] = nextLabelColour;
        // Row and plan index are tied together here; from now on the key handlers must use this
        // index, not the row number.
        p.lineColour[r] = lineColour;
        p.rowLeg[r] = i;
        const float y = lineY_[r];

        if (IsBreak(&w)) {
            DrawText(Format(L"- - - - - - - - - - %ls - - - - - - - - - -", w.name), DataFont, MainFontColor, 500.0f,
                     y, HAlign::Centre, VAlign::Baseline);
            // From here down no course is drawn, though leg lengths still are.
            discontinuityListed = true;
        } else {
            std::wstring ident, speed, altitude;
            int identColour = lineColour, speedColour = lineColour, altitudeColour = lineColour;
            bool holdLine = false;
            const bool departure = i == int(plan->GetDepartureIndex());
            const bool arrival = i == int(plan->GetArrivalIndex());
            if (departure || arrival) {
                ident = std::wstring(w.name) + RunwayIdent(departure ? plan->GetDepartureRunway() : plan->GetArrivalRunway());
                // Filling the altitude here keeps the constraint and the prediction further down
                // from replacing the runway end's own altitude.
                altitude = Format(L"%05d", int(w.altitude));
                // Of the four hold records, this one carries the turn direction and the hold
                // speed. It has no altitude column.
                identColour = altitudeColour = MagentaColor;
            } else if (w.legType == LegHold && w.category == 1) {
                ident = Format(L"HOLD %lc", w.turnDirection == 2 ? L'R' : L'L');
                speed = Format(L"%d", w.speed);
                holdLine = true;
            } else {
                ident = w.overfly ? std::wstring(w.name) + L" " + kOverflyMark : std::wstring(w.name);
                if (w.legType == LegPseudoWaypoint && w.category == PseudoLimit) {
                    // Replaces the airway that the row above has just written on this label line.
                    CopyBounded(p.labelText[r], L"(SPD)");
                    p.labelColour[r] = lineColour;
                }
            }
            if (!holdLine) {
                // A positive planned speed comes first, in magenta when it is a constraint; then
                // the predicted Mach number, and dashes when there is neither.
                if (w.speed > 0) {
                    speed = Format(L"%d", w.speed);
                    if (w.speedConstraint)
                        speedColour = MagentaColor;
                } else if (w.predictedMach > -0.0078f) {
                    // Slightly negative values are raised to zero so that no minus sign appears.
                    // The leading zero becomes a blank: 0.78 is drawn as " .78".
                    speed = Format(L"%.2f", double(std::max(w.predictedMach, 0.0f)));
                    if (!speed.empty() && speed[0] == L'0')
                        speed[0] = L' ';
                } else {
                    speed = L"---";
                }
                if (altitude.empty()) {
                    // A constraint hides the prediction, and its colour tells the pilot which of
                    // the two is shown.
                    if (w.altitudeConstraintType != 0) {
                        altitude = AltitudeText(w.altitudeConstraint, transitionAltitude);
                        altitudeColour = MagentaColor;
                    } else {
                        altitude = AltitudeText(w.predictedAltitude, transitionAltitude);
                    }
                }
            }
            DrawText(ident, DataFont, identColour, 0.0f, y, HAlign::Left, VAlign::Baseline);
            DrawText(TimeText(w.predictedTime), SmallFont, lineColour, 500.0f, y, HAlign::Centre, VAlign::Baseline);
            if (holdLine) {
                DrawText(speed, DataFont, speedColour, 820.0f, y, HAlign::Right, VAlign::Baseline);
            } else {
                DrawText(speed.empty() ? L"--- /" : speed + L" /", DataFont, speedColour, 820.0f, y, HAlign::Right,
                         VAlign::Baseline);
                DrawText(altitude.empty() ? L"-----" : altitude, DataFont, altitudeColour, 1000.0f, y, HAlign::Right,
                         VAlign::Baseline);
            }
        }
        // These lines are painted directly with DrawText and their lineText stays empty, whereas
        // the DEST line below uses lineText and is not hidden.
        p.hidden[r] = 1;
        p.hidden[r + 6] = 1;
        p.handlers[r] = left;
        p.handlers[r + 6] = right;

        // The leg to the next record, on the label line of the next row.
        if (i + 1 < count && r < 4 && r + 1 <= lastRow) {
            const FlightPlanWaypoint* next = plan->GetWaypoint(std::uint32_t(i + 1));
            CopyBounded(p.labelText[r + 1], w.airway);
            // A break has no leg leading to it, so only the airway is kept for it.
            if (!IsBreak(next)) {
                const int labelColour = p.labelColour[r + 1] >= 0 ? p.labelColour[r + 1] : SmallFontColor;
                // The first row is labelled as a bearing and the second as a track; lower rows
                // show the distance alone. A course of 89.6 rounds to 090.
                if ((r == 0 || r == 1) && !discontinuityListed && w.legCourse >= 0.0)
                    DrawText(Format(r == 0 ? L"BRG%03d" : L"TRK%03d", int(std::floor(w.legCourse + 0.5))), SmallFont,
                             labelColour, 500.0f, labelY_[r + 1], HAlign::Centre, VAlign::Centre);
                if (w.legLength > -0.0078f)
                    DrawText(Format(L"%.0fNM", double(w.legLength)), SmallFont, labelColour, 800.0f, labelY_[r + 1],
                             HAlign::Centre, VAlign::Centre);
            }
        }
        ++r;
    }
}

// The legs are drawn first, because that settles the scroll offset used at the end. The bottom row
// then offers erase and insert for a temporary plan, or shows the destination for the active one.
void McduDisplay::DrawFplnPage() {
    DrawFplnLines(0, LegListMode::Fpln, &McduDisplay::OnFplnLeft, &McduDisplay::OnFplnRight);
    McduPage& p = CurrentPage();
    FlightPlan* plan = ShownPlan();
    if (!plan)
        return;
    if (temporaryPlanShown_) {
        ShowEraseInsertPrompts();
    } else {
        CopyBounded(p.labelText[kDestRow], L"DEST");
        p.labelColour[kDestRow] = -1;
        CopyBounded(p.labelText[kDestRow + 6], L"EFOB");
        const bool clock = gFmgc && gFmgc->GetTakeoffTime() >= 0;
        const float labelY = labelY_[kDestRow], lineY = lineY_[kDestRow];
        DrawText(clock ? L"UTC" : L"TIME", SmallFont, SmallFontColor, 400.0f, labelY, HAlign::Centre, VAlign::Centre);
        DrawText(L"DIST", SmallFont, SmallFontColor, 600.0f, labelY, HAlign::Centre, VAlign::Centre);
        const FlightPlanWaypoint* arrival = plan->GetArrivalWaypoint();
        if (arrival) {
            DrawText(TimeText(arrival->predictedTime), DataFont, MainFontColor, 400.0f, lineY, HAlign::Centre,
                     VAlign::Baseline);
            CopyBounded(p.lineText[kDestRow], std::wstring(arrival->name) + RunwayIdent(plan->GetArrivalRunway()));
        } else {
            p.lineText[kDestRow][0] = 0;
        }
        const double distance = plan->GetDistanceToDestination();
        DrawText(gFmgc && gFmgc->IsPositionValid() && distance >= 0.0 ? Format(L"%.0f", distance) : L"----", DataFont,
                 MainFontColor, 600.0f, lineY, HAlign::Centre, VAlign::Baseline);
        p.lineColour[kDestRow] = MainFontColor;
        p.hidden[kDestRow] = 0;
        p.handlers[kDestRow] = &McduDisplay::OnFplnLeft;
        // Fuel is shown only when a landing weight is known; a predicted 6240 reads 6.2.
        const bool weights = gFmgc && gFmgc->GetLandingWeight() > 0.0;
        CopyBounded(p.lineText[kDestRow + 6],
                    weights && arrival ? Format(L"%.1f", double(arrival->predictedFuel) * 0.001) : L"--.-");
        p.lineColour[kDestRow + 6] = MainFontColor;
        p.hidden[kDestRow + 6] = 0;
        p.handlers[kDestRow + 6] = &McduDisplay::OnFplnRight;
    }
    // The navigation display's plan mode centres on the second listed record.
    const int count = int(plan->GetWaypointCount());
    // Starts one record after the scroll offset and moves on past discontinuities and computed
    // points. If nothing suitable follows, the last record is taken, and an empty plan gives 0.
    int centre = std::min(p.scrollOffset + 1, std::max(count - 1, 0));
    for (; centre < count - 1; ++centre) {
        const FlightPlanWaypoint* w = plan->GetWaypoint(std::uint32_t(centre));
        if (w->legType != LegDiscontinuity && w->legType != LegComputedPoint)
            break;
    }
    if (SharedCockpitBlock* block = mcdu::SharedBlock())
        block->PlanCentreIndex = centre;
}

// The key's meaning is settled in a fixed order: CLR deletes, then scratchpad text marks overfly
// or inserts, and only an empty scratchpad opens a revision page. revisedLeg_ must stay as set
// here until the entry is finished, since InsertFplnWaypoint may run later, after a choice between
// duplicate names.
void McduDisplay::OnFplnLeft(int line) {
    FlightPlan* plan = ShownPlan();
    if (!plan || line < 0 || line >= McduPage::kRows)
        return;
    McduPage& p = CurrentPage();
    // The DEST line has no entry in rowLeg and stands for the arrival. A row without a leg gives
    // -1, which the next test turns away.
    revisedLeg_ = !temporaryPlanShown_ && line == kDestRow ? int(plan->GetArrivalIndex()) : p.rowLeg[line];
    if (revisedLeg_ < 0 || revisedLeg_ >= int(plan->GetWaypointCount()))
        return;
    FlightPlanWaypoint* w = plan->GetWaypoint(std::uint32_t(revisedLeg_));
    if (w->legType == LegPseudoWaypoint)
        return;
    const std::uint32_t leg = std::uint32_t(revisedLeg_);

    if (clrMode_) {
        // The departure and the arrival cannot be deleted, nor can the waypoint being flown to
        // while the lateral mode is NAV.
        const bool protectedRecord = leg == plan->GetDepartureIndex() || leg == plan->GetArrivalIndex() ||
                                     (leg == plan->GetNextWaypointIndex() && mcdu::GetLateralMode() == mcdu::kLateralModeNav);
        if (protectedRecord) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        if (w->holdFix) {
            // Each removal brings the next record down to the same index, so the index stays
            // fixed. For a fix at 7, five removals at 7 take out the fix and its pattern, records
            // 7 to 11.
            for (int k = 0; k <= kHoldRecords; ++k)
                plan->RemoveWaypoint(leg);
        } else if (w->legType == LegHold) {
            for (int k = 0; k < kHoldRecords; ++k)
                plan->RemoveWaypoint(leg);
            // Only the pattern goes; the fix before it stays as an ordinary waypoint, so its hold
            // marks must be cleared or it would still count as a hold fix.
            if (leg > 0) {
                FlightPlanWaypoint* fix = plan->GetWaypoint(leg - 1);
                fix->holdFix = 0;
                fix->turnDirection = 0;
                fix->airway[0] = 0;
            }
        } else if (!plan->RemoveWaypoint(leg)) {
            // A refused removal leaves CLR armed and the plan without a recomputation.
            return;
        }
        plan->Recompute(1);
        clrMode_ = 0;
        return;
    }
    if (HasScratchpadText()) {
        // Tested before the waypoint parser, which would look the mark up as an ident.
        if (scratchpad_[0] == kOverflyMark) {
            SetOverfly(line);
            return;
        }
        // Nothing can be inserted ahead of the first record.
        if (revisedLeg_ > 0)
            ParseWaypointEntry(&McduDisplay::InsertFplnWaypoint);
        return;
    }
    // A break accepts a deletion or an insertion, handled above, but has no revision page.
    if (IsBreak(w))
        return;
    if (w->legType == LegHold) {
        // Only the pattern's first line leads to its fix; a hold is never made on a hold record.
        const FlightPlanWaypoint* fix = leg > 0 ? plan->GetWaypoint(leg - 1) : nullptr;
        if (!fix || !fix->holdFix) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        returnPage_ = McduPageId::FlightPlan;
        // The Hold page is opened on the fix, not on the pattern record whose key was pressed.
        revisedLeg_ = int(leg - 1);
        currentPage_ = McduPageId::Hold;
    } else {
        returnPage_ = McduPageId::FlightPlan;
        currentPage_ = McduPageId::LatRev;
    }
}

void McduDisplay::SetOverfly(int line) {
    FlightPlan* plan = ShownPlan();
    const int index = CurrentPage().scrollOffset + line;
    if (plan && index >= 0)
        if (FlightPlanWaypoint* w = plan->GetWaypoint(std::uint32_t(index)))
            w->overfly = 1;
    ClearScratchpad();
}

// Handler for a parsed entry; it inserts at revisedLeg_, which OnFplnLeft has set. All checks come
// before the first insertion, so the plan is either changed completely or not at all.
void McduDisplay::InsertFplnWaypoint(const WaypointCandidate& candidate) {
    FlightPlan* plan = ShownPlan();
    if (!plan)
        return;
    const FlightPlanWaypoint* revised = plan->GetWaypoint(std::uint32_t(std::max(revisedLeg_, 0)));
    if (!revised || revisedLeg_ <= 0)
        return;
    FlightPlanWaypoint record = WaypointFromCandidate(candidate);

    // A refused entry leaves the plan and the scratchpad as they were.
    if (bearingDistanceText_[0] && !ParsePlaceBearingDistance(&record))
        return;
    // Read before the insertions, which shift the records that follow.
    const bool onBreak = IsBreak(revised);
    // The new record and one discontinuity, or neither.
    if (plan->GetWaypointCount() + 2 > FlightPlan::kMaxWaypoints) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    const std::uint32_t at = std::uint32_t(revisedLeg_);
    // Before a waypoint: new record, discontinuity, old record. On a discontinuity or the end of the
    // plan: discontinuity, new record, discontinuity (or the end).
    if (!onBreak) {
        RenewDiscontinuityId();
        plan->InsertWaypoint(at, &discontinuityLeg_);
    }
    plan->InsertWaypoint(at, &record);
    if (onBreak) {
        RenewDiscontinuityId();
        plan->InsertWaypoint(at, &discontinuityLeg_);
    }
    plan->Recompute(1);
    ClearScratchpad();
    ReturnToPreviousPage();
}

void McduDisplay::OnFplnRight(int line) {
    FlightPlan* plan = ShownPlan();
    if (!plan || line < McduPage::kRows || line >= McduPage::kLines)
        return;
    const int row = line - McduPage::kRows;
    // Right-hand lines are numbered after the left ones, so the row is the line less kRows. The
    // leg is found the same way as in OnFplnLeft.
    revisedLeg_ = !temporaryPlanShown_ && row == kDestRow ? int(plan->GetArrivalIndex()) : CurrentPage().rowLeg[row];
    const FlightPlanWaypoint* w = revisedLeg_ >= 0 ? plan->GetWaypoint(std::uint32_t(revisedLeg_)) : nullptr;
    if (!w || w->legType == LegPseudoWaypoint || IsBreak(w))
        return;
    returnPage_ = McduPageId::FlightPlan;
    currentPage_ = McduPageId::VertRev;
}

void McduDisplay::EraseTemporaryPlan(int) {
    temporaryPlanShown_ = 0;
    // The page is chosen before the flag is cleared: an imported plan goes back to the data index.
    // The temporary plan is only taken off the display here, not emptied.
    currentPage_ = importedPlanPending_ ? McduPageId::DataIndex : McduPageId::FlightPlan;
    importedPlanPending_ = 0;
}

void McduDisplay::InsertTemporaryPlan(int) {
    if (!temporaryPlanShown_ || !gFmgc)
        return;
    // Must come first, because INIT A and the navigation display are filled from the active plan
    // below.
    gFmgc->CopyTemporaryToActive();
    temporaryPlanShown_ = 0;
    if (importedPlanPending_) {
        // The imported plan stands for a company route on INIT A.
        McduPage& initA = Page(McduPageId::InitA);
        initA.mandatory[0] = 0;
        initA.bracketField[0] = 1;
        FillInitAFromActivePlan();
        const int next = int(gFmgc->GetActivePlan()->GetNextWaypointIndex());
        mcdu::SetNavigationDisplayFirstLeg(next == 1 ? 0 : next - 1);
        importedPlanPending_ = 0;
    }
    currentPage_ = McduPageId::FlightPlan;
}
