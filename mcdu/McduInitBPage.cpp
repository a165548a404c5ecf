// INIT B: the fuel and weight entries (taxi, route reserve, final, ZFW and its CG, block) and the
// FMGC's trip, alternate, extra, take-off and landing figures. Weights are typed and shown in thousands
// of the display unit; the FMGC takes them in the unit itself.
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "display/BoundedText.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <cmath>

namespace {

using mcdu::Format;

using mcdu::L;
using mcdu::R;

constexpr double kThousand = 1000.0;
// In the display unit itself, not in thousands, so it shows as 0.2.
constexpr double kDefaultTaxiFuel = 200.0;
constexpr const wchar_t* kNoFuelTime = L" - - . - / - - - - ";
constexpr const wchar_t* kNoWeight = L" - - . -";

// Gives thousands of whichever unit is in use, to one decimal: 12345 becomes "12.3".
std::wstring Tonnes(double value) { return Format(L"%.1f", value * 0.001); }

// Hours and minutes of a time in minutes, "HHMM".
std::wstring HoursMinutes(int minutes) { return Format(L"%02d%02d", minutes / 60, minutes % 60); }

} // namespace

// Rewrites the page from the FMGC's current figures at each drawing, with dashes where a figure is
// not yet positive. The flags ending in Computed_ mark the half of a pair that the pilot did not
// type, and the entry methods below keep them.
void McduDisplay::DrawInitBPage() {
    if (!gFmgc)
        return;
    const Fmgc& f = *gFmgc;
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[L(1)], Tonnes(f.GetTaxiFuel()));

    const double zfw = f.GetZeroFuelWeight();
    // Until a zero fuel weight is known, its digits are shown with the mandatory-entry character.
    const std::wstring noZfw = {mandatoryChar_, mandatoryChar_, mandatoryChar_, L'.', mandatoryChar_};
    DrawMixedLine(R(1), true, Format(L"%.1f/", f.GetZfwCg()), p.smallFont[R(1)] != 0, false,
                  zfw > 0.0 ? Tonnes(zfw) : noZfw, false, zfw <= 0.0);

    // Without block fuel the line is left alone, so the "XX.X" request placed by OnInitBZfwCgZfw
    // stays visible.
    if (f.GetBlockFuel() > 0.0) {
        CopyBounded(p.lineText[R(2)], Tonnes(f.GetBlockFuel()));
        p.handlers[R(2)] = &McduDisplay::OnInitBBlock;
    }
    CopyBounded(p.lineText[R(4)], f.GetTakeoffWeight() > 0.0 ? Tonnes(f.GetTakeoffWeight()) : kNoWeight);
    CopyBounded(p.lineText[R(5)], f.GetLandingWeight() > 0.0 ? Tonnes(f.GetLandingWeight()) : kNoWeight);

    // Fuel and time are shown as a pair; if either is missing, both are dashed.
    CopyBounded(p.lineText[L(2)], f.GetTripFuel() > 0.0 && f.GetTripTime() > 0
                                      ? Tonnes(f.GetTripFuel()) + L"/" + HoursMinutes(f.GetTripTime())
                                      : kNoFuelTime);

    const double reserve = f.GetRouteReserveFuel();
    const double percent = f.GetRouteReservePercent();
    DrawMixedLine(L(3), false, reserve > 0.0 ? Tonnes(reserve) + L"/" : L"- - . - /", reserveFuelComputed_ != 0, false,
                  percent > 0.0 ? Format(L"%.1f", percent) : L"--.-", reservePercentComputed_ != 0, false);

    const double finalFuel = f.GetFinalFuel();
    DrawMixedLine(L(5), false, finalFuel > 0.0 ? Tonnes(finalFuel) + L"/" : L"- - . - /", finalFuelComputed_ != 0,
                  false, f.GetFinalTime() > 0 ? HoursMinutes(f.GetFinalTime()) : L"----", finalTimeComputed_ != 0,
                  false);

    CopyBounded(p.lineText[L(6)], f.GetExtraFuel() > 0.0 && f.GetExtraTime() > 0
                                      ? Tonnes(f.GetExtraFuel()) + L"/" + HoursMinutes(f.GetExtraTime())
                                      : L"--.-/----");

    // Once not all engines are off, the page gives way to FUEL PRED. The switch comes after the
    // drawing, so it takes effect from the next one.
    if (!mcdu::AreAllEnginesOff())
        currentPage_ = McduPageId::FuelPred;
}

void McduDisplay::OnInitBTaxi(int line) {
    if (!gFmgc)
        return;
    McduPage& p = CurrentPage();
    // CLR on this line restores the default taxi fuel in small font and uses up the clear mode, so
    // the next key press acts normally.
    if (clrMode_) {
        gFmgc->SetTaxiFuel(kDefaultTaxiFuel);
        p.smallFont[line] = 1;
        clrMode_ = 0;
        return;
    }
    double value = 0.0;
    if (!HasScratchpadText() || !mcdu::ReadLeadingDecimal(scratchpad_, value) || value <= 0.0)
        return;
    // Typed in thousands: 0.3 becomes 300.
    gFmgc->SetTaxiFuel(value * kThousand);
    p.entered[line] = 1;
    p.smallFont[line] = 0;
    ClearScratchpad();
}

// Takes either a fuel amount, as in "2.0", or a percentage after a slash, as in "/5.0". Both at
// once are refused, because each is worked out from the other.
void McduDisplay::OnRteRsv(int) {
    if (clrMode_ || !gFmgc || !HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst && entry.hasSecond) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    double value = 0.0;
    if (!entry.hasFirst) {
        if (!entry.hasSecond)
            return; // a lone "/"
        // The percentage must lie strictly between 0 and 100.
        if (!mcdu::ReadLeadingDecimal(entry.second, value) || value <= 0.0 || value >= 100.0) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        gFmgc->SetRouteReservePercent(value);
        // The typed half is marked as entered and the other as computed, which decides how
        // DrawInitBPage shows them.
        reserveFuelComputed_ = 1;
        reservePercentComputed_ = 0;
    } else {
        if (!mcdu::ReadLeadingDecimal(entry.first, value) || value <= 0.0) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        gFmgc->SetRouteReserveFuel(value * kThousand);
        reserveFuelComputed_ = 0;
        reservePercentComputed_ = 1;
    }
    ClearScratchpad();
}

// Takes final fuel, or final time after a slash, but not both. CLR sets the fuel to zero, which
// the page shows as dashes.
void McduDisplay::OnFinalTime(int) {
    if (!gFmgc)
        return;
    if (clrMode_) {
        gFmgc->SetFinalFuel(0.0);
        clrMode_ = 0;
        return;
    }
    if (!HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst && entry.hasSecond) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    if (!entry.hasFirst) {
        if (!entry.hasSecond)
            return; // a lone "/"
        long long time = 0;
        if (!mcdu::ReadLeadingInt(entry.second, time)) {
            ShowMessage(L"FORMAT ERROR");
            return;
        }
        // The largest time is 2359, given the check on the minutes that follows.
        if (time < 0 || time >= 2400) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        // Below an hour the entry is minutes; from 100 on it is HHMM.
        if ((time >= 60 && time < 100) || (time >= 100 && time % 100 >= 60)) {
            ShowMessage(L"FORMAT ERROR");
            return;
        }
        // "/45" is 45 minutes, and "/0130" reads as 130 and gives 1 * 60 + 30 = 90. Entries such
        // as 75 or 175 have already been refused.
        const int minutes = time < 60 ? int(time) : int(time / 100) * 60 + int(time % 100);
        gFmgc->SetFinalTime(minutes);
        finalFuelComputed_ = 1;
        finalTimeComputed_ = 0;
    } else {
        double fuel = 0.0;
        // Unlike the other fuel entries, zero is accepted here.
        if (!mcdu::ReadLeadingDecimal(entry.first, fuel) || fuel < 0.0) {
            ShowMessage(L"NOT ALLOWED");
            return;
        }
        gFmgc->SetFinalFuel(fuel * kThousand);
        finalFuelComputed_ = 0;
        finalTimeComputed_ = 1;
    }
    ClearScratchpad();
}

void McduDisplay::OnInitBZfwCgZfw(int line) {
    if (!gFmgc)
        return;
    const bool kilograms = gFmgc->GetUnitSystem() == 1;
    // An empty scratchpad is filled with the aircraft's own centre of gravity and zero fuel
    // weight, so that a second press enters them.
    if (!HasScratchpadText()) {
        double cg = mcdu::ReadCgPercent();
        // A reading outside 0 to 100, or one that is not a number, is replaced by 25 percent.
        if (!(cg >= 0.0 && cg <= 100.0))
            cg = 25.0;
        // The proposed weight has to be in the FMGC's unit, since the entry is later passed on
        // without conversion.
        const double zfw = kilograms ? SimData::GetZeroFuelWeightKg() : SimData::GetZeroFuelWeight();
        SetScratchpad(Format(L"%.1f/%.1f", cg, zfw / kThousand));
        return;
    }
    const SplitEntry entry = SplitScratchpad();
    // Both parts are checked before either is taken, so a refused entry changes nothing.
    double cg = 0.0, zfw = 0.0;
    if (entry.hasFirst && (!mcdu::ReadLeadingDecimal(entry.first, cg) || cg <= 0.0 || cg >= 100.0)) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    if (entry.hasSecond && (!mcdu::ReadLeadingDecimal(entry.second, zfw) || zfw <= 0.0)) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    McduPage& p = CurrentPage();
    if (entry.hasFirst) {
        gFmgc->SetZfwCg(cg);
        p.smallFont[line] = 0;
    }
    if (entry.hasSecond) {
        gFmgc->SetZeroFuelWeight(zfw * kThousand);
        p.entered[line] = 1;
        // Once the weight is known, block fuel is the next figure needed, so R(2) becomes a
        // mandatory field with its own handler. Block fuel that is already set is left untouched.
        if (gFmgc->GetBlockFuel() <= 0.0) {
            CopyBounded(p.labelText[R(2)], L"BLOCK");
            CopyBounded(p.lineText[R(2)], L"XX.X");
            p.mandatory[R(2)] = 1;
            p.entered[R(2)] = 0;
            p.handlers[R(2)] = &McduDisplay::OnInitBBlock;
        }
    }
    ClearScratchpad();
}

void McduDisplay::OnInitBBlock(int line) {
    if (!gFmgc)
        return;
    // As with the zero fuel weight, the first press on an empty scratchpad proposes the fuel on
    // board in the current unit and the second enters it.
    if (!HasScratchpadText()) {
        const double fuel = gFmgc->GetUnitSystem() == 1 ? SimData::GetTotalFuelKg() : SimData::GetTotalFuel();
        SetScratchpad(Format(L"%.1f", fuel / kThousand));
        return;
    }
    double value = 0.0;
    if (!mcdu::ReadLeadingDecimal(scratchpad_, value) || value <= 0.0) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    gFmgc->SetBlockFuel(value * kThousand);
    McduPage& p = CurrentPage();
    p.entered[line] = 1;
    // The field is no longer mandatory once it is filled; from the next drawing it shows the
    // FMGC's block fuel.
    p.mandatory[line] = 0;
    ClearScratchpad();
}
