// The PERF pages' common ground (titles, phase flags, the phase prompts, ACTIVATE APPR PHASE, the
// flap-retraction speeds) and the pages PERF TAKE OFF, PERF APPR and PERF GO AROUND. Entries go straight
// to the FMGC; the pages move on by themselves as the FMS phase passes them.
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <cmath>
#include <string>

namespace {

using mcdu::Format;

using mcdu::L;
using mcdu::R;

constexpr int kDefaultTransitionAltitude = 18000;
// THR RED and ACC may not be below the origin's elevation + 400 ft (the default is elevation + 1500).
constexpr int kReductionMargin = 1100;
// Same numbering as the take-off flaps, where FLAPS 3 is configuration 4; FULL is 5.
constexpr int kLandingConfig3 = 4;
constexpr int kLandingConfigFull = 5;
// Closer than this to the destination the approach QNH is required.
constexpr double kQnhRequiredNm = 180.0;

// Passed as the which argument of OnTakeOffSpeed, whose switches treat kV2 as the default case.
enum TakeoffSpeed : int { kV1, kVr, kV2 };

// An id of -1 means that no runway is chosen. The pointer is read without a null test, so the
// caller must pass a record.
std::wstring RunwayIdent(const PlanRunway* runway) {
    return runway->id == -1 ? std::wstring(L"---") : std::wstring(runway->runwayIdent);
}

// Cuts off the fraction, so 137.9 shows as 137. Zero and negative speeds give dashes, which lets
// callers use -1 for "no value".
std::wstring Knots(double speed) { return speed > 0.0 ? Format(L"%d", int(speed)) : std::wstring(L"---"); }

} // namespace

// Turns the FMS phase into the flags that the titles and entry handlers read. The take-off flag is
// a range test that relies on the order of the phase values; the others match a single phase.
// Without an FMGC the phase counts as FmsPhaseNone.
void McduDisplay::RefreshPerfPhaseFlags() {
    const int phase = gFmgc ? gFmgc->GetFmsPhase() : FmsPhaseNone;
    perfTakeoffEditable_ = phase <= FmsPhaseTakeoff ? 1 : 0;
    perfClimbActive_ = phase == FmsPhaseClimb ? 1 : 0;
    perfCruiseActive_ = phase == FmsPhaseCruise ? 1 : 0;
    perfDescentActive_ = phase == FmsPhaseDescent ? 1 : 0;
    perfApproachActive_ = phase == FmsPhaseApproach ? 1 : 0;
}

void McduDisplay::DrawPerfTitle(const wchar_t* title, bool current) {
    DrawText(title, TitleFont, current ? GreenColor : TitleFontColor, 500.0f, kTitleY, HAlign::Centre, VAlign::Top);
}

// Tests the scratchpad before TakeIntEntry is called, so an empty, unreadable or too small entry
// is turned down without reaching it. The result is then -9999, which callers filter out with a
// simple test against zero or one.
int McduDisplay::TakeIntEntryAtLeast(int line, int minimum) {
    long long value = 0;
    if (!HasScratchpadText() || !mcdu::ReadLeadingInt(scratchpad_, value) || value < minimum)
        return -9999;
    return TakeIntEntry(line);
}

// Shared by the take-off, approach and go-around pages. The speeds start at -1 and are worked out
// only with a positive gross weight, so until then Knots turns them into dashes. The VLS pair goes
// on row index 4, below the three retraction speeds.
void McduDisplay::DrawFlapSpeedLines(bool withVls) {
    static constexpr const wchar_t* kLabels[] = {L"FLP RETR", L"SLT RETR", L"CLEAN"};
    static constexpr const wchar_t* kNames[] = {L"F=", L"S=", L"O="};
    const bool weight = gFmgc && gFmgc->GetGrossWeight() > 0.0;
    const double grossWeightKg = gFmgc ? gFmgc->GetGrossWeightKg() : -1.0;
    double speeds[3] = {-1.0, -1.0, -1.0};
    if (weight) {
        speeds[0] = GetFlapRetractSpeed(grossWeightKg);
        speeds[1] = GetSlatRetractSpeed(grossWeightKg);
        speeds[2] = GetGreenDotSpeed(grossWeightKg);
    }
    for (int row = 0; row < 3; ++row) {
        DrawText(kLabels[row], SmallFont, SmallFontColor, 500.0f, labelY_[row], HAlign::Centre, VAlign::Centre);
        DrawText(kNames[row], DataFont, MainFontColor, 400.0f, lineY_[row], HAlign::Left, VAlign::Baseline);
        DrawText(Knots(speeds[row]), DataFont, GreenColor, 480.0f, lineY_[row], HAlign::Left, VAlign::Baseline);
    }
    if (!withVls)
        return;
    double vls = -1.0;
    if (weight)
        vls = GetLowSpeedLimit(-1, grossWeightKg);
    DrawText(L"VLS", SmallFont, SmallFontColor, 500.0f, labelY_[4], HAlign::Centre, VAlign::Centre);
    DrawText(Knots(vls), DataFont, GreenColor, 500.0f, lineY_[4], HAlign::Centre, VAlign::Baseline);
}

// --- PERF TAKE OFF -------------------------------------------------------------------------------

void McduDisplay::DrawPerfTakeOffPage() {
    DrawPerfTitle(L"TAKE OFF", perfTakeoffEditable_ != 0);
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    McduPage& p = CurrentPage();
    // Indexed directly by the line number below, so L(1) to L(3) must be 0 to 2 and the order must
    // stay V1, VR, V2.
    const int speeds[3] = {f.GetV1(), f.GetVr(), f.GetV2()};
    const bool fromSimulator = SimData::GetUserExperience() == 0;
    for (int line = L(1); line <= L(3); ++line) {
        const int speed = speeds[line];
        // At experience level 0 the entered flag follows the FMGC's speed on each draw, so a speed
        // set elsewhere appears without an entry here. At the other levels the flag is left alone,
        // except that a negative speed clears it and brings back XXX.
        if (fromSimulator)
            p.entered[line] = speed > 0 ? 1 : 0;
        else if (speed < 0)
            p.entered[line] = 0;
        CopyBounded(p.lineText[line], p.entered[line] ? Format(L"%d", speed) : L"XXX");
    }

    CopyBounded(p.lineText[L(4)], Format(L"%d", f.GetTransitionAltitude()));
    // Small type marks a value the crew has not entered; the approach page draws its own copy of
    // this altitude the same way.
    p.smallFont[L(4)] = p.entered[L(4)] ? 0 : 1;

    // While a generated flag is set, the default is written back to the FMGC on each draw and
    // follows a change of origin. A handler that stores a typed altitude must therefore clear the
    // flag, or the next draw overwrites the entry.
    if (reductionAltitudeGenerated_)
        f.SetReductionAltitude(f.GetDefaultReductionAltitude());
    if (accelerationAltitudeGenerated_)
        f.SetAccelerationAltitude(f.GetDefaultReductionAltitude());
    DrawMixedLine(L(5), false, Format(L"%d/", f.GetReductionAltitude()), reductionAltitudeGenerated_ != 0, false,
                  Format(L"%d", f.GetAccelerationAltitude()), accelerationAltitudeGenerated_ != 0, false);

    CopyBounded(p.lineText[R(1)], RunwayIdent(f.GetActivePlan()->GetDepartureRunway()));
    if (!p.entered[R(2)])
        CopyBounded(p.lineText[R(2)], f.GetUnitSystem() == 1 ? L"(M) [      ]*" : L"(FT) [      ]*");
    // A negative temperature means none is set, so the flag is dropped and the line falls back to
    // the empty brackets.
    if (f.GetFlexTemp() < 0)
        p.entered[R(4)] = 0;
    CopyBounded(p.lineText[R(4)], p.entered[R(4)] ? Format(L"%d", f.GetFlexTemp()) : L"[      ]*");
    if (!p.entered[R(5)])
        CopyBounded(p.lineText[R(5)], Format(L"%d", f.GetDefaultReductionAltitude()));

    DrawFlapSpeedLines(false);
    // The test covers climb and every later phase, so the page gives way even if the climb phase
    // itself was missed. It comes last, after this page's lines have been written.
    if (f.GetFmsPhase() >= FmsPhaseClimb)
        currentPage_ = McduPageId::PerfClb;
}

// V1, VR or V2: with an empty scratchpad the table's value is offered there; a second press stores it.
void McduDisplay::OnTakeOffSpeed(int line, int which) {
    if (!perfTakeoffEditable_ || !gFmgc)
        return;
    // Experience level 2 gets no offer from the table and must type the speed.
    if (!HasScratchpadText() && SimData::GetUserExperience() != 2) {
        // The flap setting typed on this page takes precedence; while takeoffFlapConfig_ is
        // negative, the present flap position picks the table value.
        const int configuration = takeoffFlapConfig_ >= 0 ? takeoffFlapConfig_ : mcdu::GetFlapConfiguration();
        int table = -1;
        switch (which) {
        case kV1: table = GetDefaultV1(configuration); break;
        case kVr: table = GetDefaultVr(configuration); break;
        default: table = GetDefaultV2(configuration); break;
        }
        // Without a usable table value the code falls through to the entry below, where the empty
        // scratchpad gives -9999 and nothing is stored.
        if (table > 0) {
            SetScratchpad(Format(L"%d", table));
            return;
        }
    }
    const int speed = TakeIntEntryAtLeast(line, 1);
    if (speed < 1)
        return;
    switch (which) {
    case kV1: gFmgc->SetV1(speed); break;
    case kVr: gFmgc->SetVr(speed); break;
    default: gFmgc->SetV2(speed); break;
    }
}

void McduDisplay::OnTakeOffV1(int line) { OnTakeOffSpeed(line, kV1); }
void McduDisplay::OnTakeOffVr(int line) { OnTakeOffSpeed(line, kVr); }
void McduDisplay::OnTakeOffV2(int line) { OnTakeOffSpeed(line, kV2); }

void McduDisplay::OnTransAlt(int line) {
    if (!gFmgc)
        return;
    // CLR puts back 18000 and drops the entered flag, so the altitude is drawn small again.
    if (clrMode_) {
        gFmgc->SetTransitionAltitude(kDefaultTransitionAltitude);
        CurrentPage().entered[line] = 0;
        clrMode_ = 0;
        return;
    }
    const int altitude = TakeIntEntryAtLeast(line, 1);
    if (altitude > 0)
        gFmgc->SetTransitionAltitude(altitude);
}

// Takes THR RED, ACC or both. New values are written to the FMGC first and checked as a pair
// afterwards, so that entering one half is tested against the other half already in force. If the
// pair fails, altitudes and generated flags all go back to what they were.
void McduDisplay::OnThrRedAcc(int) {
    if (!perfTakeoffEditable_ || !gFmgc)
        return;
    Fmgc& f = *gFmgc;
    if (clrMode_) {
        reductionAltitudeGenerated_ = accelerationAltitudeGenerated_ = 1;
        f.SetReductionAltitude(f.GetDefaultReductionAltitude());
        f.SetAccelerationAltitude(f.GetDefaultReductionAltitude());
        clrMode_ = 0;
        return;
    }
    if (!HasScratchpadText())
        return;
    // Saved before anything is written, since the check at the end may have to undo both halves.
    const int reduction = f.GetReductionAltitude(), acceleration = f.GetAccelerationAltitude();
    const int reductionGenerated = reductionAltitudeGenerated_, accelerationGenerated = accelerationAltitudeGenerated_;
    // A half that is missing, unreadable or not positive is skipped. FORMAT ERROR appears only
    // when neither half could be used, and at that point nothing has been changed.
    const SplitEntry entry = SplitScratchpad();
    long long value = 0;
    bool taken = false;
    if (entry.hasFirst && mcdu::ReadLeadingInt(entry.first, value) && value > 0) {
        f.SetReductionAltitude(mcdu::ClampToInt(value));
        reductionAltitudeGenerated_ = 0;
        taken = true;
    }
    if (entry.hasSecond && mcdu::ReadLeadingInt(entry.second, value) && value > 0) {
        f.SetAccelerationAltitude(mcdu::ClampToInt(value));
        accelerationAltitudeGenerated_ = 0;
        taken = true;
    }
    if (!taken) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    // With an origin at 500 ft the default is 2000, so the floor is 2000 - 1100 = 900. An entry of
    // 800/2000 is refused for the floor, and 2500/2000 because thrust reduction may not lie above
    // acceleration. Equal altitudes pass.
    const int floor = f.GetDefaultReductionAltitude() - kReductionMargin;
    if (f.GetReductionAltitude() <= f.GetAccelerationAltitude() && f.GetReductionAltitude() >= floor &&
        f.GetAccelerationAltitude() >= floor) {
        ClearScratchpad();
        return;
    }
    f.SetReductionAltitude(reduction);
    f.SetAccelerationAltitude(acceleration);
    reductionAltitudeGenerated_ = reductionGenerated;
    accelerationAltitudeGenerated_ = accelerationGenerated;
    ShowMessage(L"NOT ALLOWED");
}

void McduDisplay::OnTakeOffShift(int line) {
    const int shift = TakeIntEntryAtLeast(line, 1);
    if (shift > 0)
        SetLineText(line, Format(L"%d", shift));
}

// Accepts flaps, THS or both, separated by a slash. The flap part sets takeoffFlapConfig_, which
// OnTakeOffSpeed uses to choose the table speeds; the THS part is kept as line text only.
void McduDisplay::OnTakeOffFlapsThs(int line) {
    if (!perfTakeoffEditable_ || !HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst) {
        // The whole part must be a single digit, which the conversion below relies on when it
        // reads just the first character. A refusal leaves the configuration, line and scratchpad
        // as they were.
        if (entry.first != L"1" && entry.first != L"2" && entry.first != L"3") {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        // FLAPS 1, 2 and 3 are the high-lift configurations 2, 3 and 4.
        takeoffFlapConfig_ = entry.first[0] - L'0' + 1;
    }
    // An entry holding only the flap part 2 sets configuration 3 and shows as 2/---.
    SetLineText(line, (entry.hasFirst ? entry.first : std::wstring()) + L"/" +
                          (entry.hasSecond ? entry.second : std::wstring(L"---")));
    ClearScratchpad();
}

void McduDisplay::OnTakeOffFlexTemp(int line) {
    if (!perfTakeoffEditable_ || !gFmgc)
        return;
    // As with the speeds, the first press on an empty scratchpad offers the default and a second
    // press stores it. Experience level 2 has to type it.
    if (!HasScratchpadText() && SimData::GetUserExperience() != 2) {
        SetScratchpad(Format(L"%d", gFmgc->GetDefaultFlexTemp()));
        return;
    }
    const int temperature = TakeIntEntryAtLeast(line, 1);
    if (temperature >= 1)
        gFmgc->SetFlexTemp(temperature);
}

void McduDisplay::OnEngOutAcc(int line) {
    const int altitude = TakeIntEntryAtLeast(line, 1);
    if (altitude < 1)
        return;
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[R(5)], Format(L"%d", altitude));
    p.smallFont[line] = 0;
}

// --- Phase navigation ----------------------------------------------------------------------------

void McduDisplay::OnNextPhase(int) {
    switch (currentPage_) {
    case McduPageId::PerfTakeOff: currentPage_ = McduPageId::PerfClb; break;
    case McduPageId::PerfClb: currentPage_ = McduPageId::PerfCrz; break;
    case McduPageId::PerfCrz: currentPage_ = McduPageId::PerfDes; break;
    case McduPageId::PerfDes: currentPage_ = McduPageId::PerfAppr; break;
    case McduPageId::PerfAppr: currentPage_ = McduPageId::PerfGoAround; break;
    case McduPageId::PerfGoAround: currentPage_ = McduPageId::PerfAppr; break;
    default: break;
    }
}

// The reverse of OnNextPhase. PERF TAKE OFF is the first page and falls into the default, so the
// key does nothing there.
void McduDisplay::OnPrevPhase(int) {
    switch (currentPage_) {
    case McduPageId::PerfClb: currentPage_ = McduPageId::PerfTakeOff; break;
    case McduPageId::PerfCrz: currentPage_ = McduPageId::PerfClb; break;
    case McduPageId::PerfDes: currentPage_ = McduPageId::PerfCrz; break;
    case McduPageId::PerfAppr: currentPage_ = McduPageId::PerfDes; break;
    case McduPageId::PerfGoAround: currentPage_ = McduPageId::PerfAppr; break;
    default: break;
    }
}

// Needs two presses, because activating the approach changes the FMS phase. The first only sets
// approachPhaseConfirm_, which makes DrawApproachPhasePrompt ask for confirmation; the second
// clears it, activates the phase and opens PERF APPR.
void McduDisplay::OnActivateApprPhase(int line) {
    if (!approachPhaseConfirm_) {
        approachPhaseConfirm_ = 1;
        return;
    }
    approachPhaseConfirm_ = 0;
    // Returns the go-around page to its plain layout, with the PREV prompt and no NEXT key.
    goAroundShown_ = 0;
    // Must run before currentPage_ changes, so that the colour is reset on the page where the key
    // was pressed. -1 is the value the unarmed prompt uses.
    CurrentPage().lineColour[line] = -1;
    if (gFmgc)
        gFmgc->ActivateApproachPhase();
    currentPage_ = McduPageId::PerfAppr;
}

void McduDisplay::DrawApproachPhasePrompt() {
    McduPage& p = CurrentPage();
    if (approachPhaseConfirm_) {
        CopyBounded(p.labelText[L(6)], L"CONFIRM");
        p.labelColour[L(6)] = BoxColor;
        CopyBounded(p.lineText[L(6)], L"APPR PHASE*");
        p.lineColour[L(6)] = BoxColor;
    } else {
        CopyBounded(p.labelText[L(6)], L"ACTIVATE");
        p.labelColour[L(6)] = DataFontColor;
        CopyBounded(p.lineText[L(6)], L"~APPR PHASE");
        p.lineColour[L(6)] = -1;
    }
    // Set on each draw because DrawPreviousPhasePrompt puts a different handler on the same key.
    p.handlers[L(6)] = &McduDisplay::OnActivateApprPhase;
}

void McduDisplay::DrawPreviousPhasePrompt() {
    McduPage& p = CurrentPage();
    CopyBounded(p.labelText[L(6)], L"PREV");
    p.labelColour[L(6)] = SmallFontColor;
    CopyBounded(p.lineText[L(6)], L"< PHASE");
    p.lineColour[L(6)] = -1;
    p.handlers[L(6)] = &McduDisplay::OnPrevPhase;
}

// --- PERF APPR -----------------------------------------------------------------------------------

void McduDisplay::DrawPerfApprPage() {
    DrawPerfTitle(L"APPR", perfApproachActive_ != 0);
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    McduPage& p = CurrentPage();
    // The QNH line has three states: the entered value, a mandatory XXXX field within 180 nm of
    // the destination, and optional brackets farther out. At exactly 180 nm the brackets still
    // show.
    if (p.entered[L(1)]) {
        // The accepted ranges end at 32.01 for inches and start at 948 for hectopascals, so 33
        // separates them: 29.92 keeps two decimals and 1013 gets none.
        CopyBounded(p.lineText[L(1)], Format(approachQnh_ < 33.0f ? L"%.2f" : L"%.0f", double(approachQnh_)));
    } else if (f.GetActivePlan()->GetDistanceToDestination() < kQnhRequiredNm) {
        CopyBounded(p.lineText[L(1)], L"XXXX");
        p.mandatory[L(1)] = 1;
        p.bracketField[L(1)] = 0;
    } else {
        CopyBounded(p.lineText[L(1)], L"[    ]");
        p.mandatory[L(1)] = 0;
        p.bracketField[L(1)] = 1;
    }
    if (p.entered[L(2)])
        CopyBounded(p.lineText[L(2)], Format(L"%d\u00B0", approachTemperature_));
    if (p.entered[L(3)])
        CopyBounded(p.lineText[L(3)],
                    Format(L"%d\u00B0/%d", f.GetApproachWindDirection(), f.GetApproachWindSpeed()));
    CopyBounded(p.lineText[L(4)], Format(L"%d", f.GetTransitionAltitude()));
    p.smallFont[L(4)] = p.entered[L(4)] ? 0 : 1;
    // The speed is asked for again on each draw with the present landing configuration and weight,
    // so a change of either can show at once.
    CopyBounded(p.lineText[L(5)], Knots(f.GetApproachSpeed(f.GetLandingFlapConfig(), f.GetGrossWeightKg())));
    p.smallFont[L(5)] = p.entered[L(5)] ? 0 : 1;

    CopyBounded(p.lineText[R(1)], RunwayIdent(f.GetActivePlan()->GetArrivalRunway()));
    // OnApprMda and OnApprDh clear each other's entered flag, so an accepted entry in one returns
    // the other to brackets.
    CopyBounded(p.lineText[R(2)], p.entered[R(2)] ? Format(L"%d", f.GetMinimumDescentAltitude()) : L"[   ]");
    CopyBounded(p.lineText[R(3)], p.entered[R(3)] ? Format(L"%d", f.GetDecisionHeight()) : L"[   ]");
    // The configuration in use is drawn large, and the other one small with an asterisk as the
    // choice still open. Any other configuration leaves both lines unchanged.
    if (f.GetLandingFlapConfig() == kLandingConfigFull) {
        CopyBounded(p.lineText[R(4)], L"CONF 3*");
        p.smallFont[R(4)] = 1;
        CopyBounded(p.lineText[R(5)], L"FULL");
        p.smallFont[R(5)] = 0;
    } else if (f.GetLandingFlapConfig() == kLandingConfig3) {
        CopyBounded(p.lineText[R(4)], L"CONF 3");
        p.smallFont[R(4)] = 0;
        CopyBounded(p.lineText[R(5)], L"FULL*");
        p.smallFont[R(5)] = 1;
    }

    DrawFlapSpeedLines(true);
    // goAroundShown_ tells the go-around page that it was reached by the phase moving on, so it
    // offers to activate the approach again.
    if (f.GetFmsPhase() > FmsPhaseApproach) {
        currentPage_ = McduPageId::PerfGoAround;
        goAroundShown_ = 1;
    }
}

// The decimal point decides the unit: with one the entry is read as inches, without one as
// hectopascals. So 29.92 and 1013 are accepted, while 29 and 1013.2 get FORMAT ERROR.
void McduDisplay::OnApprQnh(int line) {
    if (!HasScratchpadText())
        return;
    const std::wstring_view text = scratchpad_;
    double value = -1.0;
    // Text that cannot be read becomes -1, which lies outside both ranges and so ends in the same
    // FORMAT ERROR.
    if (!mcdu::ReadLeadingDecimal(text, value))
        value = -1.0;
    const float qnh = float(value);
    const bool inches = text.find(L'.') != std::wstring_view::npos;
    // The inch limits are a hundredth wider than 28 to 32, so rounding to float cannot turn away
    // an entry at either end.
    const bool accepted = inches ? qnh >= 27.99f && qnh <= 32.01f : qnh >= 948.0f && qnh <= 1078.0f;
    if (!accepted) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    approachQnh_ = qnh;
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

void McduDisplay::OnApprTemp(int line) {
    const int temperature = TakeIntEntry(line);
    // -9999 is the mark for "no number taken", not a temperature; negative temperatures pass.
    if (temperature == -9999) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    approachTemperature_ = temperature;
}

// Needs both halves, and stores nothing until both have been read and checked, so a bad speed
// cannot leave a new direction behind. An entry of 270/15 gives 270 degrees at 15.
void McduDisplay::OnApprMagWind(int line) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const SplitEntry entry = SplitScratchpad();
    long long direction = 0, speed = 0;
    if (!entry.hasFirst || !entry.hasSecond || !mcdu::ReadLeadingInt(entry.first, direction) ||
        !mcdu::ReadLeadingInt(entry.second, speed) || direction < 0 || direction > 360 || speed < 0) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    gFmgc->SetApproachWindDirection(int(direction));
    // The direction is already limited to 0 to 360 and fits an int; the speed has no upper limit,
    // so it is clamped.
    gFmgc->SetApproachWindSpeed(mcdu::ClampToInt(speed));
    CurrentPage().entered[line] = 1;
    ClearScratchpad();
}

void McduDisplay::OnApprVapp(int line) {
    if (!gFmgc)
        return;
    // CLR is handled before any entry is read. It stores -1 as the approach speed and drops the
    // flag, so the line is drawn small again.
    if (clrMode_) {
        gFmgc->SetApproachSpeed(-1);
        CurrentPage().entered[line] = 0;
        clrMode_ = 0;
        return;
    }
    const int speed = TakeIntEntryAtLeast(line, 1);
    if (speed > 0)
        gFmgc->SetApproachSpeed(speed);
}

void McduDisplay::OnApprMda(int line) {
    if (!gFmgc)
        return;
    McduPage& p = CurrentPage();
    // CLR stores -1 for "none" and drops the flag, which brings back the brackets. The decision
    // height is not touched.
    if (clrMode_) {
        gFmgc->SetMinimumDescentAltitude(-1);
        p.entered[R(2)] = 0;
        clrMode_ = 0;
        return;
    }
    const int mda = TakeIntEntryAtLeast(line, 1);
    if (mda <= 0)
        return;
    // MDA and DH exclude each other.
    gFmgc->SetMinimumDescentAltitude(mda);
    gFmgc->SetDecisionHeight(-1);
    p.entered[R(3)] = 0;
}

void McduDisplay::OnApprDh(int line) {
    if (!gFmgc)
        return;
    McduPage& p = CurrentPage();
    if (clrMode_) {
        gFmgc->SetDecisionHeight(-1);
        p.entered[R(3)] = 0;
        clrMode_ = 0;
        return;
    }
    // An empty scratchpad is filled with the present height above ground; pressing again enters it
    // as the decision height.
    if (!HasScratchpadText()) {
        SetScratchpad(Format(L"%d", SimData::GetHeightAboveGroundFeetInt()));
        return;
    }
    const int dh = TakeIntEntryAtLeast(line, 1);
    if (dh <= 0)
        return;
    // The mirror of OnApprMda: an accepted height withdraws the minimum descent altitude and its
    // flag.
    gFmgc->SetDecisionHeight(dh);
    gFmgc->SetMinimumDescentAltitude(-1);
    p.entered[R(2)] = 0;
}

// Stores the choice alone; DrawPerfApprPage reads it back and redraws both configuration lines,
// and the approach speed with them.
void McduDisplay::OnApprConf3(int) {
    if (gFmgc)
        gFmgc->SetLandingFlapConfig(kLandingConfig3);
}

void McduDisplay::OnApprConfFull(int) {
    if (gFmgc)
        gFmgc->SetLandingFlapConfig(kLandingConfigFull);
}

// --- PERF GO AROUND ------------------------------------------------------------------------------

void McduDisplay::DrawPerfGoAroundPage() {
    // The FMGC is tested here because the title and the phase prompts are drawn even without one;
    // the return comes further down.
    DrawPerfTitle(L"GO AROUND", gFmgc && gFmgc->GetFmsPhase() == FmsPhaseGoAround);
    McduPage& p = CurrentPage();
    // goAroundShown_ picks the key layout: approach activation and NEXT after the phase has moved
    // on by itself, otherwise just PREV. The second branch must empty the right-hand key, since
    // its text and handler stay on the page between draws.
    if (goAroundShown_) {
        DrawApproachPhasePrompt();
        CopyBounded(p.labelText[R(6)], L"NEXT");
        CopyBounded(p.lineText[R(6)], L"PHASE >");
        p.handlers[R(6)] = &McduDisplay::OnNextPhase;
    } else {
        DrawPreviousPhasePrompt();
        p.labelText[R(6)][0] = 0;
        p.lineText[R(6)][0] = 0;
        p.handlers[R(6)] = nullptr;
    }
    if (!gFmgc)
        return;
    const Fmgc& f = *gFmgc;
    const int standard = f.GetDefaultReductionAltitude();
    // A generated altitude is replaced by the default for display alone. Unlike the take-off page,
    // this one writes nothing back to the FMGC.
    DrawMixedLine(L(5), false, Format(L"%d/", reductionAltitudeGenerated_ ? standard : f.GetReductionAltitude()),
                  reductionAltitudeGenerated_ != 0, false,
                  Format(L"%d", accelerationAltitudeGenerated_ ? standard : f.GetAccelerationAltitude()),
                  accelerationAltitudeGenerated_ != 0, false);
    if (!p.entered[R(5)])
        CopyBounded(p.lineText[R(5)], Format(L"%d", standard));
    DrawFlapSpeedLines(false);
}
