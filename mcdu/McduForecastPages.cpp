// DES FORECAST, the winds and the cabin rate the pilot expects in the descent, and WIND, the winds at
// four levels: the pilot's entries over the winds the flight management recorded on earlier climbs.
// The pages keep and show these values; no prediction reads them.
#include "display/BoundedText.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduState.h"
#include "mcdu/McduText.h"

#include <algorithm>
#include <cstdint>

namespace {

using mcdu::Format;
using mcdu::L;
using mcdu::R;

constexpr int kRows = 4;
constexpr int kDefaultCabinRate = -350;
constexpr int kLowestForecastAltitude = 1000;

// "270/50/FL240": every part a number (the altitude may begin with "FL"); false when one is missing.
bool ReadForecastEntry(std::wstring_view entry, McduDisplay::ForecastRow& row) {
    const std::size_t a = entry.find(L'/');
    const std::size_t b = a == std::wstring_view::npos ? a : entry.find(L'/', a + 1);
    if (b == std::wstring_view::npos)
        return false;
    const std::wstring_view altitudeText = entry.substr(b + 1);
    long long direction = 0, speed = 0, altitude = 0;
    if (!mcdu::ReadLeadingInt(entry.substr(0, a), direction) || !mcdu::ReadLeadingInt(entry.substr(a + 1, b - a - 1), speed))
        return false;
    const bool flightLevel = altitudeText.substr(0, 2) == L"FL";
    if (!mcdu::ReadLeadingInt(flightLevel ? altitudeText.substr(2) : altitudeText, altitude))
        return false;
    // Converted before the limit is tested, so both forms meet the same minimum: FL10 becomes 1000
    // and passes, FL5 becomes 500 and is refused.
    if (flightLevel)
        altitude *= 100;
    if (direction < 0 || direction > 360 || speed < 0 || altitude < kLowestForecastAltitude)
        return false;
    row.direction = mcdu::ClampToInt(direction);
    row.speed = mcdu::ClampToInt(speed);
    row.altitude = mcdu::ClampToInt(altitude);
    // Remembers how the altitude was typed, since 24000 is stored either way but is drawn as FL240
    // or 24000.
    row.flightLevel = flightLevel ? 1 : 0;
    return true;
}

} // namespace

// --- DES FORECAST --------------------------------------------------------------------------------

void McduDisplay::DrawDesForecastPage() {
    McduPage& p = CurrentPage();
    for (int r = 0; r < kRows; ++r) {
        const ForecastRow& row = desForecastRows_[r];
        // An emptied row has altitude -1 and fails this test, so it shows the brackets.
        const bool valid = row.direction >= 0 && row.speed >= 0 && row.altitude >= kLowestForecastAltitude;
        if (!valid) {
            CopyBounded(p.lineText[L(r + 1)], L"[   ]\u00B0/[   ]/[   ]");
            continue;
        }
        const std::wstring altitude = row.flightLevel ? Format(L"FL%d", row.altitude / 100) : Format(L"%d", row.altitude);
        CopyBounded(p.lineText[L(r + 1)], Format(L"%03d\u00B0/%02d/", row.direction, row.speed) + altitude);
    }
    CopyBounded(p.lineText[R(2)], Format(L"%d", cabinRate_));
    // The small font marks the default rate until the pilot enters one.
    p.smallFont[R(2)] = p.entered[R(2)] ? 0 : 1;
}

// CLR empties the row and a valid entry replaces it; a bad entry changes nothing and keeps its
// text in the scratchpad. The sort can then move the row, so a line number is a position in the
// sorted list and not a fixed slot.
void McduDisplay::OnDesForecastWind(int line) {
    if (line < 0 || line >= kRows)
        return;
    if (clrMode_) {
        desForecastRows_[line] = ForecastRow{};
        clrMode_ = 0;
    } else if (HasScratchpadText()) {
        ForecastRow row;
        if (ReadForecastEntry(scratchpad_, row)) {
            desForecastRows_[line] = row;
            ClearScratchpad();
        } else {
            ShowMessage(L"FORMAT ERROR");
        }
    }
    // Highest first; the empty rows (altitude -1) last.
    std::stable_sort(std::begin(desForecastRows_), std::end(desForecastRows_),
                     [](const ForecastRow& a, const ForecastRow& b) { return a.altitude > b.altitude; });
}

void McduDisplay::OnDesForecastCabRate(int line) {
    McduPage& p = CurrentPage();
    if (clrMode_) {
        cabinRate_ = kDefaultCabinRate;
        p.entered[line] = 0;
        clrMode_ = 0;
        return;
    }
    if (!HasScratchpadText())
        return;
    long long rate = 0;
    if (!mcdu::ReadLeadingInt(scratchpad_, rate)) {
        ShowMessage(L"NOT ALLOWED");
        return;
    }
    // The rate is kept negative whichever sign is typed: 500 and -500 both store -500.
    cabinRate_ = -std::abs(mcdu::ClampToInt(rate));
    p.entered[line] = 1;
    ClearScratchpad();
}

// --- WIND ----------------------------------------------------------------------------------------

void McduDisplay::DrawWindPage() {
    McduPage& p = CurrentPage();
    CopyBounded(p.title, pilotWindShown_ ? L"WIND" : L"HISTORY WIND");
    pilotWindShown_ = 0;
    for (int r = 0; r < kRows; ++r) {
        const int line = L(r + 1);
        const PilotWind& pilot = pilotWinds_[r];
        std::int32_t recorded[2] = {0, 0};
        // The pilot's wind comes before the recorded one and is set in the normal font, so the two
        // can be told apart. The brackets appear only when neither exists.
        if (pilot.entered) {
            CopyBounded(p.lineText[line], Format(L"%03d\u00B0/%03d", pilot.direction, pilot.speed));
            p.smallFont[line] = 0;
            pilotWindShown_ = 1;
        } else if (ReadRecordedWind(r, recorded)) {
            CopyBounded(p.lineText[line], Format(L"%03d\u00B0/%03d", int(recorded[0]), int(recorded[1])));
            p.smallFont[line] = 1;
        } else {
            CopyBounded(p.lineText[line], L"[    ]\u00B0 / [    ]");
            p.smallFont[line] = 1;
        }
    }
    const int cruise = ReadRecordedCruiseLevel();
    // The fourth level follows the recorded cruise altitude: 35000 gives FL350, and zero or less
    // gives FL330.
    const std::wstring levels[kRows] = {L"FL50", L"FL150", L"FL250", cruise > 0 ? Format(L"FL%d", cruise / 100) : L"FL330"};
    for (int r = 0; r < kRows; ++r)
        DrawText(levels[r], SmallFont, SmallFontColor, 500.0f, lineY_[r], HAlign::Centre, VAlign::Baseline);
}

// Needs both parts of a "direction/speed" entry; with one absent, nothing changes and no message
// appears.
void McduDisplay::OnWindLevel(int line) {
    if (line < 0 || line >= kRows || !HasScratchpadText())
        return;
    const SplitEntry entry = SplitScratchpad();
    if (!entry.hasFirst || !entry.hasSecond)
        return;
    long long direction = -999, speed = 0;
    // An unreadable direction gets a value outside the range, so the test below reports it
    // together with wrong numbers. Directions run from 0 to 359, and 360 is refused.
    if (!mcdu::ReadLeadingInt(entry.first, direction))
        direction = -999;
    if (!mcdu::ReadLeadingInt(entry.second, speed))
        speed = 0;
    if (direction < 0 || direction >= 360) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return;
    }
    // The wind is stored and shown from here on, before INSERT* is pressed. The flag set below on
    // the right line tells OnWindInsert that the prompt is there.
    pilotWinds_[line] = PilotWind{int(direction), mcdu::ClampToInt(speed), 1};
    ClearScratchpad();
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[R(6)], L"INSERT*");
    p.entered[R(6)] = 1;
}

// Only takes the prompt away, since the winds were already stored by OnWindLevel. Without a prompt
// the key does nothing.
void McduDisplay::OnWindInsert(int) {
    if (!CurrentPage().entered[R(6)])
        return;
    McduPage& wind = Page(McduPageId::Wind);
    wind.lineText[R(6)][0] = 0;
    wind.entered[R(6)] = 0;
}
