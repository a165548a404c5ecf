// VERT REV: the vertical data of one record of the shown plan (speed and altitude constraints, the
// record's wind) and the FMGC's values that belong to its place in the flight (the climb or descent
// speed limit, the take-off time at the origin, the QNH at the destination). Changes go straight into
// the shown plan or the FMGC; this page never starts a temporary plan.
#include "core/GlobalObjects.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduText.h"

#include <string>

namespace {

using mcdu::ClampToInt;
using mcdu::Format;
using mcdu::L;
using mcdu::R;
using mcdu::ReadLeadingInt;

constexpr wchar_t kTitleWords[] = L"VERT REV AT";
constexpr int kMaxSpeed = 399;
constexpr int kMaxAltitude = 40999;
// These three are the values of altitudeConstraintType; 0 means no constraint.
constexpr int kAtOrAbove = 1;
constexpr int kAtOrBelow = 2;
constexpr int kAt = 3;

// The whole number at the start of the text, or `none`.
int LeadingInt(std::wstring_view text, int none) {
    long long value = 0;
    return ReadLeadingInt(text, value) ? ClampToInt(value) : none;
}

// The same "speed/altitude" form that EnterSpeedLimit takes, for example "250/10000".
std::wstring SpeedLimitText(int speed, int altitude) { return Format(L"%d/%d", speed, altitude); }

} // namespace

// Sets the labels and handlers that fit the record's place in the plan; most values are left to
// DrawVertRevPage. Must run again when another record is revised, since the handlers depend on it.
void McduDisplay::EnterVertRevPage() {
    ClearPageLines(5);
    const FlightPlan* plan = ShownPlan();
    const FlightPlanWaypoint* record = RevisedRecord();
    if (!plan || !record)
        return;
    McduPage& p = CurrentPage();
    // The title text stays empty because DrawVertRevPage draws the title through
    // DrawRevisionTitle.
    p.title[0] = 0;
    revisionTitleBox_ = MeasureTitleBox(std::wstring(kTitleWords) + L" " + record->name);
    CopyBounded(p.labelText[L(5)], L"WIND");
    p.handlers[L(5)] = &McduDisplay::OnVertRevWind;
    // Only the destination needs a mandatory QNH. The reset keeps a mark from an earlier
    // destination from showing on another record.
    p.mandatory[L(4)] = 0;

    const auto climbLimit = [&] {
        CopyBounded(p.labelText[L(2)], L"CLB SPD LIM");
        p.handlers[L(2)] = &McduDisplay::OnVertRevClbSpdLim;
    };
    const auto descentLimit = [&] {
        CopyBounded(p.labelText[L(2)], L"DES SPD LIM");
        p.handlers[L(2)] = &McduDisplay::OnVertRevDesSpdLim;
    };
    const std::uint32_t leg = std::uint32_t(revisedLeg_);
    if (leg == plan->GetDepartureIndex()) {
        climbLimit();
        CopyBounded(p.labelText[R(2)], L"UTC CSTR");
        p.handlers[R(2)] = &McduDisplay::OnVertRevUtcCstr;
    } else if (leg == plan->GetArrivalIndex()) {
        descentLimit();
        CopyBounded(p.labelText[L(4)], L"QNH");
        CopyBounded(p.lineText[L(4)], L"XXXX");
        p.mandatory[L(4)] = 1;
        p.handlers[L(4)] = &McduDisplay::OnApprQnh;
    } else {
        // Segment 0 gets the climb limit and segment 2 the descent limit; with any other segment
        // L(2) gets no limit.
        if (record->segment == 0)
            climbLimit();
        else if (record->segment == 2)
            descentLimit();
        CopyBounded(p.labelText[L(3)], L"SPD CSTR");
        p.handlers[L(3)] = &McduDisplay::OnVertRevSpdCstr;
        CopyBounded(p.labelText[R(3)], L"ALT CSTR");
        p.handlers[R(3)] = &McduDisplay::OnVertRevAltCstr;
    }
    // Scaled down by a thousand, so 12345 shows as 12.3. Zero or less shows dashes.
    const double fuel = double(record->predictedFuel) * 0.001;
    CopyBounded(p.labelText[L(1)], fuel > 0.0 ? Format(L"EFOB=%.1f", fuel) : std::wstring(L"EFOB=--.-"));
    // Without an FMGC the -1 leads to the dashes.
    const double extra = gFmgc ? gFmgc->GetExtraFuel() * 0.001 : -1.0;
    CopyBounded(p.labelText[R(1)], extra > 0.0 ? Format(L"EXTRA=%.1f", extra) : std::wstring(L"EXTRA=--.-"));
}

// Reads the values afresh from the record and the FMGC on each draw, so a handler's change shows
// by itself.
void McduDisplay::DrawVertRevPage() {
    const FlightPlan* plan = ShownPlan();
    const FlightPlanWaypoint* record = RevisedRecord();
    if (!plan || !record || !gFmgc)
        return;
    McduPage& p = CurrentPage();
    // Entered while the screen could not measure: the box is measured now.
    if (revisionTitleBox_.Width <= 0.0f)
        revisionTitleBox_ = MeasureTitleBox(std::wstring(kTitleWords) + L" " + record->name);
    DrawRevisionTitle(kTitleWords, record->name);
    const std::uint32_t leg = std::uint32_t(revisedLeg_);
    const std::wstring climb = SpeedLimitText(gFmgc->GetClimbSpeedLimit(), gFmgc->GetClimbSpeedLimitAltitude());
    const std::wstring descent = SpeedLimitText(gFmgc->GetDescentSpeedLimit(), gFmgc->GetDescentSpeedLimitAltitude());
    // These branches must match those of EnterVertRevPage, or a value would stand under the wrong
    // label.
    if (leg == plan->GetDepartureIndex()) {
        CopyBounded(p.lineText[L(2)], climb);
        const int t = gFmgc->GetTakeoffTime();
        // The time is in seconds: 45000 gives 12 hours and 1800 seconds left, shown as 12:30. A
        // negative time means none is set and shows the brackets.
        CopyBounded(p.lineText[R(2)], t >= 0 ? Format(L"%02d:%02d", t / 3600, (t % 3600) / 60) : std::wstring(L"[   ]*"));
    } else if (leg == plan->GetArrivalIndex()) {
        CopyBounded(p.lineText[L(2)], descent);
        // Until a QNH is entered, the XXXX put there by EnterVertRevPage stays.
        if (p.entered[L(4)]) {
            const double qnh = GetApproachQnh();
            // The size tells the unit: inches of mercury lie below 33 and need two decimals
            // (29.92), hectopascals are shown whole (1013).
            CopyBounded(p.lineText[L(4)], Format(qnh < 33.0 ? L"%.2f" : L"%.0f", qnh));
        }
    } else {
        if (record->segment == 0)
            CopyBounded(p.lineText[L(2)], climb);
        else if (record->segment == 2)
            CopyBounded(p.lineText[L(2)], descent);
        CopyBounded(p.lineText[L(3)], record->speedConstraint ? Format(L"%d", record->speed) : std::wstring(L"*[   ]"));
        std::wstring altitude = L"[   ]*";
        // The sign always goes in front, so an entry of "5000+" is shown as "+5000".
        switch (record->altitudeConstraintType) {
        case kAtOrAbove: altitude = Format(L"+%d", record->altitudeConstraint); break;
        case kAtOrBelow: altitude = Format(L"-%d", record->altitudeConstraint); break;
        case kAt: altitude = Format(L"%d", record->altitudeConstraint); break;
        default: break;
        }
        CopyBounded(p.lineText[R(3)], altitude);
    }
    // A speed below 1 counts as no wind, so a record given the wind "270/0" shows the brackets
    // again. Direction 45 with speed 20 shows as 045 and 20.
    CopyBounded(p.lineText[L(5)], record->windSpeed >= 1
                                      ? Format(L"%03d\u00B0/%d", record->windDirection, record->windSpeed)
                                      : std::wstring(L"*[   ]\u00B0/[   ]"));
}

namespace {

enum class SpeedLimit { Climb, Descent };

// "speed/altitude": each part is judged by itself, so a good speed is kept when the altitude is
// refused, and the other way round; the entry is used up either way.
void EnterSpeedLimit(McduDisplay& mcdu, SpeedLimit which) {
    if (!mcdu.HasScratchpadText() || !gFmgc)
        return;
    const McduDisplay::SplitEntry entry = mcdu.SplitScratchpad();
    // A missing or unreadable part becomes -1 and fails its range test. "250" alone therefore sets
    // the speed and still brings up the message.
    const int speed = entry.hasFirst ? LeadingInt(entry.first, -1) : -1;
    const int altitude = entry.hasSecond ? McduDisplay::ParseAltitudeEntry(entry.second) : -1;
    const bool speedOk = speed >= 1 && speed <= kMaxSpeed;
    const bool altitudeOk = altitude >= 1 && altitude <= kMaxAltitude;
    if (speedOk)
        which == SpeedLimit::Climb ? gFmgc->SetClimbSpeedLimit(speed) : gFmgc->SetDescentSpeedLimit(speed);
    if (altitudeOk)
        which == SpeedLimit::Climb ? gFmgc->SetClimbSpeedLimitAltitude(altitude)
                                   : gFmgc->SetDescentSpeedLimitAltitude(altitude);
    if (!speedOk || !altitudeOk)
        mcdu.ShowMessage(L"ENTRY OUT OF RANGE");
    mcdu.ClearScratchpad();
}

} // namespace

void McduDisplay::OnVertRevClbSpdLim(int) { EnterSpeedLimit(*this, SpeedLimit::Climb); }
void McduDisplay::OnVertRevDesSpdLim(int) { EnterSpeedLimit(*this, SpeedLimit::Descent); }

// Takes the time as one number, hours times 100 plus minutes: 1430 splits into 14 and 30 and is
// stored as 52200 seconds.
void McduDisplay::OnVertRevUtcCstr(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const int v = LeadingInt(GetScratchpad(), -1);
    const int hours = v / 100, minutes = v % 100;
    // The test for a negative v is needed by itself: -1 gives 0 hours and -1 minutes, which pass
    // both upper limits.
    if (v < 0 || hours > 23 || minutes > 59) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    gFmgc->SetTakeoffTime((hours * 60 + minutes) * 60);
    ClearScratchpad();
}

void McduDisplay::OnVertRevSpdCstr(int line) {
    FlightPlanWaypoint* record = RevisedRecord();
    if (!record)
        return;
    // CLR drops only the constraint flag and leaves the record's speed as it is. Leaving CLR mode
    // here makes one CLR good for one line.
    if (clrMode_) {
        record->speedConstraint = 0;
        clrMode_ = 0;
        return;
    }
    // A speed out of range stays in the scratchpad for correction.
    const int speed = HasScratchpadText() ? LeadingInt(GetScratchpad(), -1) : -1;
    if (speed < 1 || speed > kMaxSpeed) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    TakeIntEntry(line);
    record->speed = speed;
    record->speedConstraint = 1;
}

// Sets or removes the altitude constraint directly in the shown plan. The record is changed only
// after the whole entry has passed, so a refused one leaves the old constraint in force and stays
// in the scratchpad.
void McduDisplay::OnVertRevAltCstr(int line) {
    FlightPlanWaypoint* record = RevisedRecord();
    FlightPlan* plan = ShownPlan();
    if (!record || !plan)
        return;
    McduPage& p = CurrentPage();
    if (clrMode_) {
        record->altitudeConstraintType = 0;
        // Recompute comes after the change to the record, so that it works with the new state of
        // the constraint.
        plan->Recompute(1);
        p.entered[line] = 0;
        clrMode_ = 0;
        return;
    }
    // This check also protects the front() and back() calls below, which are undefined on empty
    // text.
    if (!HasScratchpadText())
        return;
    // "-FL100" and "FL100-" at or below, "+5000" and "5000+" at or above, a bare altitude at.
    std::wstring_view text = GetScratchpad();
    int type = kAt;
    // One sign at most is taken off, tried in this order: leading minus, trailing minus, leading
    // plus, trailing plus. "-FL100" leaves "FL100" with type 2. A second sign stays in the text
    // given to ParseAltitudeEntry.
    if (text.front() == L'-') {
        text.remove_prefix(1);
        type = kAtOrBelow;
    } else if (text.back() == L'-') {
        text.remove_suffix(1);
        type = kAtOrBelow;
    } else if (text.front() == L'+') {
        text.remove_prefix(1);
        type = kAtOrAbove;
    } else if (text.back() == L'+') {
        text.remove_suffix(1);
        type = kAtOrAbove;
    }
    const int altitude = ParseAltitudeEntry(text);
    if (altitude < 1 || altitude > kMaxAltitude) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    record->altitudeConstraint = altitude;
    record->altitudeConstraintType = type;
    plan->Recompute(1);
    p.entered[line] = 1;
    ClearScratchpad();
}

// An entry without both parts is ignored without a message and stays in the scratchpad.
void McduDisplay::OnVertRevWind(int) {
    FlightPlanWaypoint* record = RevisedRecord();
    if (!HasScratchpadText() || !record)
        return;
    const SplitEntry entry = SplitScratchpad();
    if (!entry.hasFirst || !entry.hasSecond)
        return;
    // The two fallbacks differ: an unreadable direction becomes -999 and is refused, while an
    // unreadable speed counts as 0.
    const int direction = LeadingInt(entry.first, -999);
    const int speed = LeadingInt(entry.second, 0);
    // North is entered as 0, since 360 is refused. Speed has no upper limit here.
    if (direction < 0 || direction > 359 || speed < 0) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    record->windDirection = direction;
    record->windSpeed = speed;
    ClearScratchpad();
}
