// PROG and FUEL PRED: the flight's progress (phase, cruise level, the recommended levels, bearing and
// distance to a chosen place, vertical deviation) and its fuel (destination time and fuel, gross
// weight and CG, reserves, fuel on board). Weights are shown and typed in thousands of the display
// unit; the FMGC's accessors work in the unit itself.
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

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

constexpr double kThousand = 1000.0;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951;
// Indexed by fobSource_. OnFuelPredFob stores 2 for FQ and 1 for FF, so the order here must stay
// in step with those numbers.
constexpr const wchar_t* kFobSources[3] = {L"FF+FQ", L"FF", L"FQ"};

// Whole minutes as four digits with no colon: 95 gives 95 / 60 = 1 and 95 % 60 = 35, so "0135".
std::wstring HoursMinutes(int minutes) { return Format(L"%02d%02d", minutes / 60, minutes % 60); }

// The magnetic course of a bearing in the geodesy's convention, 0 to 359.
int MagneticCourse(float bearing, double variation) {
    // The bearing runs the opposite way to a compass, so it is taken from a full turn: 4.712 rad
    // leaves 1.571, which is 90 degrees. The fmod turns the full circle that a bearing of 0 would
    // give back into 0.
    const double trueCourse = std::fmod(kTwoPi - double(bearing), kTwoPi) * kDegreesPerRadian;
    // Adding 0.5 before the floor rounds to the nearest degree, and the remainder turns 360 into
    // 0. A true course of 2 with a variation of 5 gives -3 here, which the next line lifts to 357.
    const int course = int(std::floor(trueCourse - variation + 0.5)) % 360;
    return course < 0 ? course + 360 : course;
}

} // namespace

// --- PROG ----------------------------------------------------------------------------------------

void McduDisplay::DrawProgPage() {
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    McduPage& p = CurrentPage();
    const int phase = f.GetFmsPhase();

    // The tests rely on the order of the phase constants: whatever comes before takeoff also reads
    // TO, and whatever is neither climb nor cruise after it falls through to the descent words.
    // Speed mode 0 is the one shown as ECON.
    const wchar_t* word = phase <= FmsPhaseTakeoff ? L"TO"
                          : phase == FmsPhaseClimb  ? (f.GetClimbSpeedMode() == 0 ? L"ECON CLB" : L"CLB")
                          : phase == FmsPhaseCruise ? (f.GetCruiseSpeedMode() == 0 ? L"ECON CRZ" : L"CRZ")
                                                    : (f.GetDescentSpeedMode() == 0 ? L"ECON DES" : L"DES");
    DrawText(word, TitleFont, TitleFontColor, 400.0f, kTitleY, HAlign::Centre, VAlign::Top);
    // The number is shown when INIT A's line is marked as entered and the text is not empty;
    // either one alone gives the dashes.
    const bool flightNumber = Page(McduPageId::InitA).entered[L(3)] && flightNumber_[0];
    DrawText(flightNumber ? std::wstring_view(flightNumber_) : L"----", TitleFont, TitleFontColor, 750.0f, kTitleY,
             HAlign::Centre, VAlign::Top);
    DrawText(L"OPT", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre, VAlign::Centre);
    DrawText(L"ACCUR", SmallFont, SmallFontColor, 500.0f, labelY_[5], HAlign::Centre, VAlign::Centre);
    DrawText(L"HIGH", DataFont, GreenColor, 500.0f, lineY_[5], HAlign::Centre, VAlign::Baseline);

    const bool beforeDescent = phase < FmsPhaseDescent;
    const int cruise = f.GetCruiseAltitude();
    // Integer division drops the last two digits, so 35000 ft reads FL350. From descent on the
    // level has no more use and the line goes back to dashes.
    CopyBounded(p.lineText[L(1)], cruise > 0 && beforeDescent ? Format(L"FL%d", cruise / 100) : L"---");
    // OPT shows the optimum level and REC MAX the highest the weight allows, each under its own name.
    DrawText(beforeDescent ? Format(L"FL%d", GetOptimumFlightLevel()) : L"---", DataFont, GreenColor, 500.0f,
             lineY_[0], HAlign::Centre, VAlign::Baseline);
    // Has to come before the getter, which then reads the level worked out for the present state.
    f.ComputeRecommendedMaxFl();
    const int recommended = f.GetRecommendedMaxFl();
    CopyBounded(p.lineText[R(1)], recommended > 0 && beforeDescent ? Format(L"FL%d", recommended) : L"---");

    const bool descending = phase == FmsPhaseDescent || phase == FmsPhaseApproach;
    const bool nav = mcdu::GetLateralMode() == mcdu::kLateralModeNav;
    // Dividing and multiplying by 50 in integers cuts the deviation to steps of 50 ft towards
    // zero: 130 shows as +100 and -130 as -100. Outside a descent in NAV the line is blanked.
    CopyBounded(p.lineText[R(2)], descending && nav ? Format(L"VDEV=%+dFT", mcdu::GetVerticalTrend() / 50 * 50) : L"");

    // R(4) is marked by SetProgBrgDistTo once a place is accepted. Without a place or a valid
    // position only the colour is changed here; the dashes on L(4) are written by the clear in
    // OnProgBrgDistTo.
    if (p.entered[R(4)] && f.IsPositionValid()) {
        const double* position = f.GetPosition();
        float distance = 0.0f, bearing = 0.0f;
        GreatCircleDistanceBearing(GeoPosition{position[0], position[1]},
                                   GeoPosition{progToWaypoint_.latitude, progToWaypoint_.longitude}, distance, bearing);
        // A course of 85 and a distance of 12.34 read "085°/12.3".
        CopyBounded(p.lineText[L(4)],
                    Format(L"%03d\u00B0/%.1f", MagneticCourse(bearing, mcdu::GetMagneticVariation()), double(distance)));
        p.lineColour[L(4)] = GreenColor;
    } else {
        p.lineColour[L(4)] = MainFontColor;
    }

    const FlightPlan& plan = *f.GetActivePlan();
    if (descending && !nav && f.IsPositionValid() && plan.GetWaypointCount() > 2) {
        p.labelText[L(5)][0] = 0;
        CopyBounded(p.lineText[L(5)], L"DIR DIST TO DEST =");
        CopyBounded(p.lineText[R(5)], Format(L"%.1f", double(plan.GetDistanceToArrival())));
        p.lineColour[R(5)] = -1;
    } else {
        CopyBounded(p.labelText[L(5)], L"PREDICTIVE");
        CopyBounded(p.lineText[L(5)], L"< GPS");
        CopyBounded(p.lineText[R(5)], L"GPS PRIMARY");
        p.lineColour[R(5)] = GreenColor;
    }
}

void McduDisplay::OnProgCrzFl(int) {
    if (!HasScratchpadText() || !gFmgc)
        return;
    const int altitude = ParseAltitudeEntry(scratchpad_);
    // Zero or less stands for an entry that gave no usable altitude. It leaves before the cruise
    // level, the ISA temperature or the scratchpad is touched.
    if (altitude <= 0) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    gFmgc->SetCruiseAltitude(altitude);
    // INIT A's cruise line shows the new level, with its ISA temperature.
    SetCruiseIsaTemp(altitude);
    ClearScratchpad();
}

// The clear key is looked at before the scratchpad, so a pending clear wins over typed text. The
// line passed in has to be R(4), since the drawing and SetProgBrgDistTo use that index for the
// same entry.
void McduDisplay::OnProgBrgDistTo(int line) {
    McduPage& p = CurrentPage();
    if (clrMode_) {
        CopyBounded(p.lineText[L(4)], L"---\u00B0/----");
        CopyBounded(p.lineText[line], L"TO [     ]");
        p.entered[line] = 0;
        clrMode_ = 0;
        return;
    }
    // SetProgBrgDistTo is handed over as the handler and finishes the entry once a candidate is
    // settled.
    if (HasScratchpadText())
        ParseWaypointEntry(&McduDisplay::SetProgBrgDistTo);
}

void McduDisplay::SetProgBrgDistTo(const WaypointCandidate& c) {
    FlightPlanWaypoint& to = progToWaypoint_;
    to = WaypointFromCandidate(c);
    // The bearing and distance are applied to the point before its name is read below. If they
    // can't be parsed, the line, its entered mark and the scratchpad stay as they were.
    if (bearingDistanceText_[0] && !ParsePlaceBearingDistance(&to))
        return;
    ClearScratchpad();
    // The candidate may have been picked on another page, so PROG is made current and its page is
    // addressed by name, not through CurrentPage.
    currentPage_ = McduPageId::Prog;
    McduPage& p = Page(McduPageId::Prog);
    CopyBounded(p.lineText[mcdu::R(4)], std::wstring(L"TO ") + to.name);
    p.entered[mcdu::R(4)] = 1;
}

// --- FUEL PRED -----------------------------------------------------------------------------------

void McduDisplay::DrawFuelPredPage() {
    if (!gFmgc)
        return;
    const Fmgc& f = *gFmgc;
    McduPage& p = CurrentPage();
    const FlightPlanWaypoint* arrival = gFmgc->GetActivePlan()->GetArrivalWaypoint();
    // Counted in seconds from takeoff; with no arrival in the plan it is 0.
    const int arrivalTime = arrival ? arrival->predictedTime : 0;

    const int takeoff = f.GetTakeoffTime();
    // A takeoff time of zero or more makes this a clock time. A negative one means no takeoff yet,
    // so the flight's duration is shown: 5400 s is 90 minutes, "0130". The label above changes
    // between UTC and TIME by the same test.
    const std::wstring time = takeoff >= 0 ? ToWideText(FormatClockTime(takeoff + arrivalTime))
                                           : HoursMinutes(arrivalTime / 60);
    DrawText(takeoff >= 0 ? L"UTC" : L"TIME", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre,
             VAlign::Centre);
    DrawText(time, DataFont, DataFontColor, 500.0f, lineY_[0], HAlign::Centre, VAlign::Baseline);
    CopyBounded(p.lineText[L(1)], arrival && arrival->databaseId >= 0 ? std::wstring_view(arrival->name) : L"- - - -");

    const double gw = f.GetGrossWeight();
    // The mandatory marks take the places of the digits in a weight such as 123.4, to ask for the
    // missing gross weight.
    const std::wstring noWeight = {mandatoryChar_, mandatoryChar_, mandatoryChar_, L'.', mandatoryChar_};
    DrawMixedLine(L(3), false, gw > 0.0 ? Format(L"%.1f", gw / kThousand) : noWeight, false, gw <= 0.0,
                  Format(L"/%.1f", f.GetZfwCg()), false, false);

    const double reserve = f.GetRouteReserveFuel();
    const double percent = f.GetRouteReservePercent();
    // Each half carries its own computed flag, as the pilot may type one while the other follows
    // from it. The slash belongs to the first half, also when that is dashes.
    DrawMixedLine(L(4), false, reserve > 0.0 ? Format(L"%.1f/", reserve / kThousand) : L"- - . - /",
                  reserveFuelComputed_ != 0, false, percent > 0.0 ? Format(L"%.1f", percent) : L"--.-",
                  reservePercentComputed_ != 0, false);
    const double finalFuel = f.GetFinalFuel();
    DrawMixedLine(L(5), false, finalFuel > 0.0 ? Format(L"%.1f/", finalFuel / kThousand) : L"- - . - /",
                  finalFuelComputed_ != 0, false, f.GetFinalTime() > 0 ? HoursMinutes(f.GetFinalTime()) : L"----",
                  finalTimeComputed_ != 0, false);
    // Extra fuel and time are written when both are above zero; otherwise the line keeps the text
    // it has.
    if (f.GetExtraFuel() > 0.0 && f.GetExtraTime() > 0)
        CopyBounded(p.lineText[L(6)], Format(L"%.1f/", f.GetExtraFuel() / kThousand) + HoursMinutes(f.GetExtraTime()));

    // The predictions are kept in kilograms, as every weight of the plan.
    const double efob = arrival ? double(arrival->predictedFuel) / f.GetUnitFactor() : 0.0;
    CopyBounded(p.lineText[R(1)], efob > 0.0 ? Format(L"%.1f", efob / kThousand) : L"--.-");
    CopyBounded(p.lineText[R(3)], Format(L"%.2f / ", f.GetFuelOnBoard() / kThousand) + kFobSources[fobSource_]);
    const int tropopause = Page(McduPageId::InitA).entered[R(6)] ? f.GetEnteredTropopause() : f.GetDefaultTropopause();
    CopyBounded(p.lineText[R(4)], Format(L"%d\u00B0/%d", f.GetCruiseTemp(), tropopause));
}

// With an empty scratchpad the key offers the simulator's weight and a CG of 25 as text, for
// example "64.2/25", and sets nothing; a second press enters it. The two halves of an entry are
// judged apart, so a refused weight doesn't stop a good CG.
void McduDisplay::OnFuelPredGwCg(int) {
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    if (!HasScratchpadText()) {
        const double weight = f.GetUnitSystem() == 1 ? SimData::GetTotalWeightKg() : SimData::GetTotalWeight();
        SetScratchpad(Format(L"%.1f/25", weight / kThousand));
        return;
    }
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst) {
        // Stays negative when no number can be read, so unreadable text fails the range test
        // below.
        double gw = -1.0;
        mcdu::ReadLeadingDecimal(entry.first, gw);
        // A weight at or below the block fuel would leave no zero-fuel weight.
        const double block = f.GetBlockFuel() < 0.0 ? f.GetFuelOnBoard() : f.GetBlockFuel();
        if (gw > 0.0 && gw * kThousand > block) {
            f.SetGrossWeight(gw * kThousand);
            // The block fuel must be filled in before the subtraction below, or its negative mark
            // would be added to the weight. With 64.2 typed and 6000 of block fuel, the zero-fuel
            // weight becomes 58200.
            if (f.GetBlockFuel() < 0.0)
                f.SetBlockFuel(f.GetFuelOnBoard());
            // From the weight typed: entering the block fuel has recomputed the gross weight already.
            f.SetZeroFuelWeight(gw * kThousand - f.GetBlockFuel());
        } else {
            ShowMessage(L"ENTRY OUT OF RANGE");
        }
    }
    if (entry.hasSecond) {
        double cg = 0.0;
        if (mcdu::ReadLeadingDecimal(entry.second, cg) && cg > 0.0 && cg < 100.0)
            f.SetZfwCg(cg);
        else
            ShowMessage(L"ENTRY OUT OF RANGE");
    }
    ClearScratchpad();
}

void McduDisplay::OnFuelPredFob(int) {
    if (!gFmgc || !HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst) {
        double fuel = 0.0;
        if (mcdu::ReadLeadingDecimal(entry.first, fuel) && fuel > 0.0) {
            gFmgc->SetFuelOnBoard(fuel * kThousand);
            // The weights depend on the fuel on board, so they are recomputed once the new amount
            // is stored: 6.5 typed is stored as 6500.
            gFmgc->UpdateWeights();
        } else {
            ShowMessage(L"ENTRY OUT OF RANGE");
        }
    }
    if (entry.hasSecond) {
        // The numbers are places in kFobSources. Other text after the slash leaves the source as
        // it is.
        if (entry.second == L"FQ")
            fobSource_ = 2;
        else if (entry.second == L"FF")
            fobSource_ = 1;
    }
    ClearScratchpad();
}
