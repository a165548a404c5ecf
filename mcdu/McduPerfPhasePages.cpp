// PERF CLB, PERF CRZ and PERF DES: the speed mode, cost index, ECON and preselected speed and Mach of
// each phase, the destination time and fuel, and the time and distance to a chosen altitude. While
// their phase is active PERF CLB and PERF DES follow the FCU's speed selection.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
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

// Draws the flight-phase performance pages through one shared routine and handles their keys.
// DrawPerfFlightPhasePage() reads the phase's values from gFmgc and draws them; the climb and
// descent pages then copy the FCU's selection into gFmgc, so a change made there shows at the next
// draw. Before a phase is active its speed keys store a preselection and switch the mode to
// selected; once it is active those keys are refused. The PRED TO keys store an altitude with its
// time and distance in members that climb and descent share.
constexpr int kMinSpeed = 100;
constexpr int kMaxSpeed = 400; // exclusive
constexpr double kMinMach = 0.1;
constexpr double kMaxMach = 1.0;
// A speed equivalent above this is no preselection to show beside the Mach.
constexpr int kMaxShownSpeed = 380;

// The preselected climb speed was last taken from the FCU.
bool gClimbSpeedFromFcu = false;

// What one phase's page reads of the FMGC.
struct PhaseValues {
    // 0 is ECON, 1 a selected speed or Mach, 2 expedite.
    int mode;
    int speed;   // preselected, -1 none
    double mach; // preselected, -1 none
    bool automatic;
    int econSpeed;
    double econMach;
};

// A phase other than climb or cruise reads the descent's values. The braces fill PhaseValues by
// position, so their order must follow its fields; mode, speed and econSpeed are all int, and a
// swap among them would still compile.
PhaseValues ReadPhase(const Fmgc& f, int phase) {
    switch (phase) {
    case FmsPhaseClimb:
        return {f.GetClimbSpeedMode(),  f.GetPreselectedClimbSpeed(), f.GetPreselectedClimbMach(),
                f.IsClimbSpeedAuto() != 0, f.GetEconClimbSpeed(),     f.GetEconClimbMach()};
    case FmsPhaseCruise:
        return {f.GetCruiseSpeedMode(),  f.GetPreselectedCruiseSpeed(), f.GetPreselectedCruiseMach(),
                f.IsCruiseSpeedAuto() != 0, f.GetEconCruiseSpeed(),     f.GetEconCruiseMach()};
    default:
        return {f.GetDescentSpeedMode(),  f.GetPreselectedDescentSpeed(), f.GetPreselectedDescentMach(),
                f.IsDescentSpeedAuto() != 0, f.GetEconDescentSpeed(),     f.GetEconDescentMach()};
    }
}

// The indicated speed equal to a Mach number now, and the Mach number equal to a speed.
double SpeedForMach(double mach) { return ScaleByObservedRate(SimData::GetAirspeedRaw(), SimData::GetMach(), mach); }
double MachForSpeed(double speed) {
    return ScaleByInverseObservedRate(SimData::GetAirspeedRaw(), SimData::GetMach(), speed);
}

// Whole minutes, the rest cut off: 5430 s gives "0130". Hours do not wrap at 24, as this is a
// duration and no clock time.
std::wstring HoursMinutesOfSeconds(int seconds) { return Format(L"%02d%02d", seconds / 3600, (seconds / 60) % 60); }

// A speed and Mach entry: "speed", ".mach", or both in the order the page takes them.
struct SpeedEntry {
    bool valid = false;
    int speed = -1;
    double mach = -1.0;
};

// Accepts 100 to 399 and leaves speed untouched on failure. The range is tested on the long long,
// before the cast, so a very long number cannot wrap into it.
bool SpeedInRange(const std::wstring& text, int& speed) {
    long long value = 0;
    if (!mcdu::ReadLeadingInt(text, value) || value < kMinSpeed || value >= kMaxSpeed)
        return false;
    speed = int(value);
    return true;
}

// Both limits are excluded. On an out-of-range number mach already holds that number when this
// returns false, so the result must be checked before mach is used.
bool MachInRange(const std::wstring& text, double& mach) {
    return mcdu::ReadLeadingDecimal(text, mach) && mach > kMinMach && mach < kMaxMach;
}

// With machFirst false "250/.78" gives speed 250 and Mach 0.78; with it true the same pair is
// typed ".78/250". If either half fails the whole entry is invalid, though a field may already be
// filled, so callers test valid first. A part not typed stays -1, which the FMGC setters receive
// as "none".
SpeedEntry ReadSpeedEntry(const McduDisplay::SplitEntry& entry, bool machFirst) {
    SpeedEntry out;
    if (!entry.hasFirst)
        return out;
    if (entry.hasSecond) {
        const std::wstring& speedText = machFirst ? entry.second : entry.first;
        const std::wstring& machText = machFirst ? entry.first : entry.second;
        out.valid = SpeedInRange(speedText, out.speed) && MachInRange(machText, out.mach);
        return out;
    }
    // A lone value is told apart by its decimal point: ".78" is read as a Mach, "250" as a speed.
    if (entry.first.find(L'.') != std::wstring::npos)
        out.valid = MachInRange(entry.first, out.mach);
    else
        out.valid = SpeedInRange(entry.first, out.speed);
    return out;
}

// A climb or cruise speed entry, "speed/mach": the phase's preselection and its selected mode.
void EnterPreselection(McduDisplay& mcdu, int line, void (Fmgc::*preselect)(int, double),
                       void (Fmgc::*setMode)(int)) {
    if (!mcdu.HasScratchpadText() || !gFmgc)
        return;
    // The entry is checked before anything is stored, so a bad one leaves preselection and mode as
    // they were. A good one replaces speed and Mach together: after "250/.78", entering ".80"
    // passes -1 for the speed.
    const SpeedEntry e = ReadSpeedEntry(mcdu.SplitScratchpad(), false);
    if (!e.valid) {
        mcdu.ShowMessage(L"FORMAT ERROR");
        return;
    }
    (gFmgc->*preselect)(e.speed, e.mach);
    mcdu.CurrentPage().entered[line] = 1;
    (gFmgc->*setMode)(1);
    mcdu.ClearScratchpad();
}

// The factor a selected speed puts on the predicted climb or descent: speed / 300 kt; 1 for ECON or
// without a selected speed.
double PredictionFactor(int mode, int selectedSpeed) {
    // 250 kt gives about 0.83. A preselection of Mach alone has speed -1 and gives 1. The result
    // is above zero in every case, so the callers can divide by it.
    return mode != 0 && selectedSpeed > 0 ? selectedSpeed * 0.0033333 : 1.0;
}

} // namespace

void McduDisplay::DrawPerfFlightPhasePage() {
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    const McduPageId page = currentPage_;
    const bool descent = page == McduPageId::PerfDes, cruise = page == McduPageId::PerfCrz;
    const int phase = descent ? FmsPhaseDescent : cruise ? FmsPhaseCruise : FmsPhaseClimb;
    const bool active = (descent ? perfDescentActive_ : cruise ? perfCruiseActive_ : perfClimbActive_) != 0;
    const PhaseValues v = ReadPhase(f, phase);
    McduPage& p = CurrentPage();

    // The descent has passed the target, or the target is left from the climb. Clearing the
    // altitude is enough, since its time and distance are drawn only while it is above zero.
    if (descent && predToAltitude_ > SimData::GetAltitudeInt())
        predToAltitude_ = -1;
    DrawPerfTitle(descent ? L"DES" : cruise ? L"CRZ" : L"CLB", active);
    if (active) {
        p.lineColour[L(2)] = GreenColor;
        DrawApproachPhasePrompt();
        if (cruise) {
            p.labelText[L(4)][0] = 0;
            p.lineText[L(4)][0] = 0;
        }
    } else {
        p.lineColour[L(2)] = -1;
        DrawPreviousPhasePrompt();
    }

    // The preselection: a value the pilot did not preselect but that follows from the other is small.
    const int line = descent ? L(3) : L(4);
    p.hidden[line] = 0;
    // On an inactive climb or cruise page the star marks the speed in automatic use: here for the
    // preselection, on the ECON line below when automatic is false. The two conditions exclude
    // each other, so both lines cannot be starred at once.
    const auto star = [&](int speed) {
        return Format(v.automatic && !active && !descent ? L"*%d" : L"%d", speed);
    };
    // With a speed preselected, a Mach that merely follows from it is shown only between 0.50 and
    // 0.84. With a Mach alone, its equivalent speed is cut to whole knots and shown up to
    // kMaxShownSpeed.
    if (v.speed > 0 || v.mach > 0.0) {
        std::wstring speedText, machText;
        if (v.speed > 0) {
            speedText = star(v.speed);
            const double m = v.mach > 0.0 ? v.mach : MachForSpeed(v.speed);
            if (v.mach > 0.0 || (m >= 0.5 && m <= 0.84))
                machText = Format(L"%.2f", m);
        } else {
            machText = Format(L"%.2f", v.mach);
            const int equivalent = int(SpeedForMach(v.mach));
            if (equivalent <= kMaxShownSpeed)
                speedText = star(equivalent);
        }
        // Overwrites the leading zero, so "0.78" becomes "/.78" behind the speed. A Mach standing
        // alone keeps its zero.
        if (!speedText.empty() && !machText.empty())
            machText[0] = L'/';
        DrawMixedLine(line, false, speedText, v.speed < 0, false, machText, v.mach < 0.0, false);
    } else if (!descent && !active) {
        CopyBounded(p.lineText[L(4)], v.automatic ? L"*[    ]" : L"[    ]");
    }

    if (v.mode == 0) {
        CopyBounded(p.lineText[L(1)], L"ECON");
    } else if (v.mode == 2) {
        CopyBounded(p.lineText[L(1)], L"EXPEDITE");
    } else if (v.mode == 1 && (v.speed > 0 || v.mach > 0.0)) {
        const bool autoWords = descent && descentSpeedAuto_;
        // With both values set, the Mach is named when it is the slower of the two at present. For
        // 300/.78, a Mach 0.78 now equal to 280 kt shows the Mach; lower down, where it equals 340
        // kt, the line shows 300.
        const bool mach = v.mach > 0.0 && (v.speed <= 0 || SpeedForMach(v.mach) < v.speed);
        if (mach)
            CopyBounded(p.lineText[L(1)], Format(L"%ls %.2f", autoWords ? L"AUTO MACH" : L"MACH", v.mach));
        else
            CopyBounded(p.lineText[L(1)], Format(L"%ls %d", autoWords ? L"AUTO SPD" : L"SPD", v.speed));
    }

    CopyBounded(p.lineText[L(2)], Format(L"%d", f.GetCostIndex()));
    if (descent)
        CopyBounded(p.lineText[L(3)], Format(L"%.2f/%d", v.econMach, v.econSpeed));
    else
        CopyBounded(p.lineText[L(3)],
                    Format(!v.automatic && !active ? L"*%d/%.2f" : L"%d/%.2f", v.econSpeed, v.econMach));

    const int takeoffTime = f.GetTakeoffTime();
    if (const FlightPlanWaypoint* destination = f.GetActivePlan()->GetArrivalWaypoint()) {
        // Seconds from takeoff. With a takeoff at 36000 s (10:00) and t at 5400 the time shown is
        // 11:30 UTC; without a takeoff time it is the duration, "0130".
        const int t = destination->predictedTime;
        DrawText(takeoffTime >= 0 ? L"UTC" : L"TIME", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre,
                 VAlign::Centre);
        DrawText(takeoffTime >= 0 ? ToWideText(FormatClockTime(takeoffTime + t)) : HoursMinutesOfSeconds(t), DataFont,
                 DataFontColor, 500.0f, lineY_[0], HAlign::Centre, VAlign::Baseline);
    }
    const FlightPlan* shown = ShownPlan();
    const FlightPlanWaypoint* shownDestination = shown ? shown->GetWaypoint(shown->GetArrivalIndex()) : nullptr;
    CopyBounded(p.lineText[R(1)],
                shownDestination ? Format(L"%.1f", double(shownDestination->predictedFuel) * 0.001) : L"--.-");

    if (active && !cruise) {
        DrawText(L"PRED TO", SmallFont, SmallFontColor, 500.0f, lineY_[1], HAlign::Centre, VAlign::Baseline);
        if (predToAltitude_ > 0) {
            CopyBounded(p.labelText[R(3)], L"DIST");
            // At or above the transition altitude 12000 is written "FL120"; below it the feet are
            // shown in full.
            CopyBounded(p.lineText[R(2)], predToAltitude_ >= f.GetTransitionAltitude()
                                              ? Format(L"FL%d", predToAltitude_ / 100)
                                              : Format(L"%d", predToAltitude_));
            DrawText(takeoffTime >= 0 ? L"UTC" : L"TIME", SmallFont, SmallFontColor, 500.0f, labelY_[2],
                     HAlign::Centre, VAlign::Centre);
            // Puts the prediction on the third line in ECON and on the fourth in the other modes.
            const int row = v.mode == 0 ? 2 : 3;
            std::wstring time = L"----", distance = L"---";
            // The stored time and distance are those worked out when the altitude was entered;
            // drawing does not renew them. A value below zero means no prediction and leaves the
            // dashes.
            if (predToTime_ >= 0) {
                const int now = (SimData::GetUtcHour() * 60 + SimData::GetUtcMinute()) * 60;
                time = takeoffTime >= 0 ? ToWideText(FormatClockTime(now + predToTime_))
                                        : HoursMinutesOfSeconds(predToTime_);
            }
            if (predToDistance_ >= 0)
                distance = Format(L"%d", predToDistance_);
            DrawText(time, SmallFont, GreenColor, 500.0f, lineY_[row], HAlign::Centre, VAlign::Baseline);
            DrawText(distance, SmallFont, GreenColor, 950.0f, lineY_[row], HAlign::Right, VAlign::Baseline);
        } else {
            p.lineText[R(2)][0] = 0;
            p.labelText[R(3)][0] = 0;
        }
    }

    // The flight has moved past this page's phase, so the next page takes over, one step at each
    // draw. This relies on McduPageId listing the pages in the same order as the phases.
    if (f.GetFmsPhase() > phase)
        currentPage_ = McduPageId(int(page) + 1);
}

void McduDisplay::DrawPerfClbPage() {
    DrawPerfFlightPhasePage();
    if (!perfClimbActive_ || !gFmgc)
        return;
    Fmgc& f = *gFmgc;
    // Named by its id, as the shared drawing above may just have moved currentPage_ to the next
    // page.
    McduPage& p = Page(McduPageId::PerfClb);
    p.lineColour[L(4)] = GreenColor;
    if (mcdu::IsSpeedManaged()) {
        // Until an FCU speed has been taken, managed speed leaves the preselection and mode alone,
        // so a speed entered before the climb is kept.
        if (gClimbSpeedFromFcu) {
            f.SetPreselectedClimbSpeedAndMach(-1, -1.0);
            f.SetClimbSpeedMode(0);
            p.labelText[L(4)][0] = 0;
            p.lineText[L(4)][0] = 0;
            p.hidden[L(4)] = 0;
        }
        return;
    }
    gClimbSpeedFromFcu = true;
    f.SetClimbSpeedMode(1);
    if (mcdu::IsMachSelected())
        f.SetPreselectedClimbMach(SimData::GetApMach());
    else
        f.SetPreselectedClimbSpeed(SimData::GetApAirspeed());
}

void McduDisplay::DrawPerfDesPage() {
    DrawPerfFlightPhasePage();
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    // Fetched by id for the same reason as in DrawPerfClbPage(): CurrentPage() may already be
    // another page.
    McduPage& p = Page(McduPageId::PerfDes);
    if (!perfDescentActive_) {
        p.labelText[L(4)][0] = 0;
        p.lineText[L(4)][0] = 0;
        return;
    }
    p.lineColour[L(3)] = GreenColor;
    if (mcdu::IsSpeedManaged()) {
        p.labelText[L(4)][0] = 0;
        p.lineText[L(4)][0] = 0;
        // A speed the pilot selected on this page stays the managed one.
        if (descentSpeedAuto_) {
            // Restored from the separate auto values because the selected-speed branch below
            // overwrites the preselection with the FCU's.
            f.SetPreselectedDescentSpeedAndMach(f.GetDescentAutoSpeed(), f.GetDescentAutoMach());
            f.SetDescentSpeedMode(1);
        } else {
            f.SetPreselectedDescentSpeedAndMach(-1, -1.0);
            f.SetDescentSpeedMode(0);
        }
        p.hidden[L(3)] = 0;
        return;
    }
    f.SetDescentSpeedMode(1);
    if (mcdu::IsMachSelected())
        f.SetPreselectedDescentMach(SimData::GetApMach());
    else
        f.SetPreselectedDescentSpeed(SimData::GetApAirspeed());
}

// Changes the mode alone; the preselected values stay. In an active climb with a speed selected on
// the FCU, the next draw sets the mode back to 1.
void McduDisplay::OnPerfClbEcon(int) {
    if (gFmgc)
        gFmgc->SetClimbSpeedMode(0);
}

void McduDisplay::OnPerfCrzEcon(int) {
    if (gFmgc)
        gFmgc->SetCruiseSpeedMode(0);
}

void McduDisplay::OnPerfClbSpeed(int line) {
    if (!perfClimbActive_)
        EnterPreselection(*this, line, &Fmgc::SetPreselectedClimbSpeedAndMach, &Fmgc::SetClimbSpeedMode);
}

void McduDisplay::OnPerfCrzSpeed(int line) {
    if (!perfCruiseActive_)
        EnterPreselection(*this, line, &Fmgc::SetPreselectedCruiseSpeedAndMach, &Fmgc::SetCruiseSpeedMode);
}

void McduDisplay::OnPerfDesSpeed(int line) {
    if (perfDescentActive_ || !gFmgc)
        return;
    if (clrMode_) {
        ResetDesSpeedToEcon();
        clrMode_ = 0;
        return;
    }
    // An empty scratchpad is no error here: the existing preselection stays and becomes the
    // automatic descent speed.
    if (HasScratchpadText()) {
        const SpeedEntry e = ReadSpeedEntry(SplitScratchpad(), true);
        if (!e.valid) {
            ShowMessage(L"FORMAT ERROR");
            return;
        }
        gFmgc->SetPreselectedDescentSpeedAndMach(e.speed, e.mach);
    }
    descentSpeedAuto_ = 1;
    McduPage& p = CurrentPage();
    p.entered[line] = 1;
    gFmgc->SetDescentSpeedMode(1);
    CopyBounded(p.labelText[line], L"AUTO SPD");
    p.smallFont[line] = 0;
    p.lineColour[line] = DataFontColor;
    ClearScratchpad();
}

// Undoes OnPerfDesSpeed(). descentSpeedAuto_ must go too, or DrawPerfDesPage() would bring the
// automatic speed back in managed flight. The labels are written to the current page, so call this
// while PERF DES is shown.
void McduDisplay::ResetDesSpeedToEcon() {
    descentSpeedAuto_ = 0;
    if (gFmgc) {
        gFmgc->SetPreselectedDescentSpeed(-1);
        gFmgc->SetPreselectedDescentMach(-1.0);
        gFmgc->SetDescentSpeedMode(0);
    }
    McduPage& p = CurrentPage();
    p.hidden[L(3)] = 0;
    CopyBounded(p.labelText[L(3)], L"ECON");
    p.smallFont[L(3)] = 1;
    p.lineColour[L(3)] = GreenColor;
}

void McduDisplay::OnPerfClbPredTo(int line) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const Fmgc& f = *gFmgc;
    // Checked before the entry is taken, so a refused altitude stays for correction.
    const int wanted = ParseAltitudeEntry(scratchpad_);
    if (!(wanted > 0 && wanted <= f.GetCruiseAltitude())) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    const int altitude = TakeAltitudeEntry(line);
    if (altitude <= 0)
        return;
    predToAltitude_ = altitude;
    const int weight = int(f.GetTakeoffWeightKg());
    const int present = SimData::GetAltitudeInt();
    const double factor = PredictionFactor(f.GetClimbSpeedMode(), f.GetPreselectedClimbSpeed());
    // The tables count from a common start, so the part still to fly is a difference: 60 to the
    // target less 25 to the present altitude leaves 35. A negative table result means no value,
    // and one such result makes both predictions -1.
    const double distanceTo = GetClimbDistance(altitude, weight);
    const double distanceFrom = GetClimbDistance(present, weight);
    const double timeTo = GetClimbTime(altitude, weight);
    const double timeFrom = GetClimbTime(present, weight);
    const bool known = distanceTo >= 0.0 && distanceFrom >= 0.0 && timeTo >= 0.0 && timeFrom >= 0.0;
    predToDistance_ = known ? int((distanceTo - distanceFrom) / factor) : -1;
    predToTime_ = known ? int((timeTo - timeFrom) * factor) : -1;
}

void McduDisplay::OnPerfDesPredTo(int line) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const Fmgc& f = *gFmgc;
    const int present = SimData::GetAltitudeInt();
    const int wanted = ParseAltitudeEntry(scratchpad_);
    // The target must lie strictly below the aircraft; at the present altitude there is no descent
    // left to predict.
    if (!(wanted > 0 && wanted < present)) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    const int altitude = TakeAltitudeEntry(line);
    if (altitude <= 0)
        return;
    predToAltitude_ = altitude;
    const int weight = int(f.GetTakeoffWeightKg());
    const double factor = PredictionFactor(f.GetDescentSpeedMode(), f.GetPreselectedDescentSpeed());
    // The difference is taken the other way round than in the climb, since the present altitude is
    // now the higher one.
    const double distanceFrom = GetDescentDistance(present, weight);
    const double distanceTo = GetDescentDistance(altitude, weight);
    const double timeFrom = GetDescentTime(present, weight);
    const double timeTo = GetDescentTime(altitude, weight);
    const bool known = distanceTo >= 0.0 && distanceFrom >= 0.0 && timeTo >= 0.0 && timeFrom >= 0.0;
    predToDistance_ = known ? int((distanceFrom - distanceTo) / factor) : -1;
    predToTime_ = known ? int((timeFrom - timeTo) * factor) : -1;
}
