// HOLD: a holding pattern at a fix of the plan. On entry without a hold the computed one is proposed
// (inbound along the leg into the fix, right turns, one minute, or 1.5 above 14,000 ft); the pilot may
// change its inbound course, turn side and leg time or distance. All of it goes into the temporary
// plan, so the hold becomes active only through INSERT.
#include "core/GlobalObjects.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduText.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

constexpr int kTurnLeft = 1;
constexpr int kTurnRight = 2;
constexpr int kHighHoldAltitude = 14000;
constexpr float kLowHoldSeconds = 60.0f;
constexpr float kHighHoldSeconds = 90.0f;
constexpr int kHoldRecords = 4;
// The geometry flies a hold at no less; without a known speed the times and distances convert at it.
constexpr double kMinHoldSpeed = 150.0;

} // namespace

double McduDisplay::HoldSpeed(const FlightPlanWaypoint& fix) {
    const double speed = fix.speed >= 1 ? double(fix.speed) : (gFmgc ? GetGreenDotSpeed(-1.0) : -1.0);
    return speed >= 1.0 ? speed : kMinHoldSpeed;
}

void McduDisplay::RebuildHold(FlightPlan& plan) {
    const std::uint32_t h = std::uint32_t(revisedLeg_);
    wchar_t name[20];
    CopyBounded(name, plan.GetWaypoint(h)->name);
    plan.InsertHold(h);
    // The recompute may move the fix: it is the first record of its name with a hold from h - 2 on.
    for (std::uint32_t i = h >= 2 ? h - 2 : 0; i < plan.GetWaypointCount(); ++i) {
        const FlightPlanWaypoint* w = plan.GetWaypoint(i);
        if (w->holdFix && std::wcscmp(w->name, name) == 0) {
            revisedLeg_ = int(i);
            break;
        }
    }
}

void McduDisplay::EnterHoldPage() {
    const FlightPlanWaypoint* fix = RevisedRecord();
    if (fix && fix->holdFix) {
        holdComputed_ = 0;
        return;
    }
    CreateComputedHold();
    if (!RevisedRecord() || !RevisedRecord()->holdFix)
        ReturnToPreviousPage();
}

void McduDisplay::CreateComputedHold(int) {
    const FlightPlan* shown = ShownPlan();
    const FlightPlanWaypoint* revised = RevisedRecord();
    // A hold needs a leg into its fix and room for its four records; none is made on a hold record.
    if (!shown || !revised || revisedLeg_ < 1 || revised->legType == LegHold || revised->legType == LegDiscontinuity ||
        revised->legType == LegEndOfPlan ||
        (!revised->holdFix && shown->GetWaypointCount() + kHoldRecords > FlightPlan::kMaxWaypoints)) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    FlightPlan& plan = *StartTemporaryPlan();
    holdComputed_ = 1;
    const std::uint32_t h = std::uint32_t(revisedLeg_);
    FlightPlanWaypoint& fix = *plan.GetWaypoint(h);
    fix.holdFix = 1;
    const double course = plan.GetWaypoint(h - 1)->legCourse;
    fix.inboundCourse = course >= 0.0 ? int(course) % 360 : 0;
    fix.turnDirection = kTurnRight;
    fix.holdTime = fix.predictedAltitude > kHighHoldAltitude ? kHighHoldSeconds : kLowHoldSeconds;
    fix.holdDistance = float(HoldSpeed(fix) * fix.holdTime / 3600.0);
    holdDistanceComputed_ = 1;
    RebuildHold(plan);
}

void McduDisplay::OnHoldInbCrs(int) {
    long long course = 0;
    if (!HasScratchpadText() || !mcdu::ReadLeadingInt(GetScratchpad(), course) || course < 0 || course > 360 ||
        !RevisedRecord() || !gFmgc)
        return;
    FlightPlan& plan = *StartTemporaryPlan();
    plan.GetWaypoint(std::uint32_t(revisedLeg_))->inboundCourse = int(course);
    RebuildHold(plan);
    holdComputed_ = 0;
    ClearScratchpad();
}

void McduDisplay::OnHoldTurn(int) {
    if (!HasScratchpadText() || !RevisedRecord() || !gFmgc)
        return;
    const std::wstring_view entry = GetScratchpad();
    if (entry != L"L" && entry != L"R") {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    FlightPlan& plan = *StartTemporaryPlan();
    plan.GetWaypoint(std::uint32_t(revisedLeg_))->turnDirection = entry == L"L" ? kTurnLeft : kTurnRight;
    holdComputed_ = 0;
    ClearScratchpad();
    RebuildHold(plan);
}

void McduDisplay::OnHoldTimeDist(int) {
    if (!HasScratchpadText() || !RevisedRecord() || !gFmgc)
        return;
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst && entry.hasSecond) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    if (!entry.hasFirst && !entry.hasSecond)
        return;
    double value = -1.0;
    if (!mcdu::ReadLeadingDecimal(entry.hasFirst ? entry.first : entry.second, value))
        value = -1.0;
    if (value <= 0.0) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    FlightPlan& plan = *StartTemporaryPlan();
    FlightPlanWaypoint& fix = *plan.GetWaypoint(std::uint32_t(revisedLeg_));
    const double speed = HoldSpeed(fix);
    if (entry.hasFirst) {
        fix.holdTime = float(value * 60.0);
        fix.holdDistance = float(speed * fix.holdTime / 3600.0);
        holdDistanceComputed_ = 1;
    } else {
        fix.holdDistance = float(value);
        fix.holdTime = float(value / speed * 3600.0);
        holdDistanceComputed_ = 0;
    }
    holdComputed_ = 0;
    ClearScratchpad();
    RebuildHold(plan);
}

void McduDisplay::OnHoldExit(int) {
    if (gFmgc)
        gFmgc->ToggleHoldExit();
}

void McduDisplay::DrawHoldPage() {
    const FlightPlanWaypoint* fix = RevisedRecord();
    McduPage& p = CurrentPage();
    p.title[0] = 0;
    if (!fix)
        return;
    const wchar_t* words = holdComputed_ ? L"COMPUTED HOLD AT" : L"HOLD AT";
    revisionTitleBox_ = MeasureTitleBox(std::wstring(words) + L" " + fix->name);
    DrawRevisionTitle(words, fix->name);

    for (int line : {L(1), L(2), L(3)})
        p.lineColour[line] = temporaryPlanShown_ ? YellowColor : -1;
    CopyBounded(p.lineText[L(1)], Format(L"%d\u00B0", fix->inboundCourse));
    CopyBounded(p.lineText[L(2)], fix->turnDirection == kTurnLeft ? L"L" : L"R");
    DrawMixedLine(L(3), false, Format(L"%.1f/", double(fix->holdTime) / 60.0), holdDistanceComputed_ == 0, false,
                  Format(L"%.1f", double(fix->holdDistance)), holdDistanceComputed_ == 1, false);

    if (holdComputed_) {
        p.labelText[R(2)][0] = 0;
        p.lineText[R(2)][0] = 0;
        p.handlers[R(2)] = nullptr;
    } else {
        CopyBounded(p.labelText[R(2)], L"REVERT TO");
        p.labelColour[R(2)] = DataFontColor;
        CopyBounded(p.lineText[R(2)], L"COMPUTED~");
        p.handlers[R(2)] = &McduDisplay::CreateComputedHold;
    }

    if (temporaryPlanShown_) {
        ShowEraseInsertPrompts();
        return;
    }
    CopyBounded(p.lineText[L(6)], L"< RETURN");
    p.lineColour[L(6)] = -1;
    p.handlers[L(6)] = &McduDisplay::ReturnToPreviousPage;
    p.labelText[R(6)][0] = 0;
    // The exit is offered while the aircraft flies this very pattern.
    const int next = gFmgc ? int(gFmgc->GetActivePlan()->GetNextWaypointIndex()) : 0;
    if (gFmgc && gFmgc->IsInHold() && next > revisedLeg_ && next <= revisedLeg_ + kHoldRecords) {
        const bool requested = gFmgc->IsHoldExitRequested() != 0;
        CopyBounded(p.lineText[R(6)], requested ? L"EXIT" : L"EXIT ~");
        p.lineColour[R(6)] = requested ? -1 : BoxColor;
        p.handlers[R(6)] = &McduDisplay::OnHoldExit;
    } else {
        p.lineText[R(6)][0] = 0;
        p.lineColour[R(6)] = -1;
        p.handlers[R(6)] = nullptr;
    }
}
