// RADIO NAV: VOR1 and the ILS on the first NAV receiver, VOR2 on the second, ADF1 and the courses.
// A receiver is tuned by the flight management (its idents and frequencies in the small font), by
// the pilot (the entered part large) or by a radio management panel; the navigation display marks the
// last two on the VORs. Typed frequencies reach the database as packed numbers, bound as parameters.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <cwchar>
#include <string>

namespace {

using mcdu::L;
using mcdu::R;

// The kind selects the query in both lookups and travels in the candidate into the MapItem.
constexpr int kKindVor = 1;
constexpr int kKindNdb = 4;
constexpr int kKindIls = 32;
constexpr double kNavBandLow = 108.0;
// The upper limit is excluded wherever it is tested: 117.95 is accepted and 118.0 refused.
constexpr double kNavBandHigh = 118.0;
// What the ADF receiver can be tuned to, kHz.
constexpr double kAdfHighest = 1999.9;
// Stands for an ident when no station is found. With a slash added, as in kOtherFunction, it marks
// the line that doesn't hold the shared first receiver. Neither is empty, which matters because
// DrawRadioNavPage looks a station up whenever a text is empty.
constexpr const wchar_t* kNoStation = L"- - -";
constexpr const wchar_t* kOtherFunction = L"- - -/";

// Receivers' tuning, once per process: the first automatic tuning of each acts whatever its mode.
bool gFirstVor1Tuning = true;
bool gFirstVor2Tuning = true;
bool gFirstIlsTuning = true;

// An ident is a text of no "." that begins with a letter; anything else is a frequency.
bool IsIdentEntry(std::wstring_view entry) {
    return !entry.empty() && entry.find(L'.') == std::wstring_view::npos && entry[0] >= L'A' && entry[0] <= L'Z';
}

// The whole entry as a decimal number; "108ABC" is no frequency.
bool ReadFrequency(std::wstring_view entry, double& value) {
    // wcstod needs a terminated string, which a view doesn't promise, so at most 32 characters are
    // copied.
    const std::wstring text(entry.substr(0, 32));
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    // Refuses text without a number, text with anything left after the number, and words such as
    // "inf" that wcstod accepts. The caller's value is written on success alone.
    if (end == text.c_str() || *end != 0 || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::wstring Wide(const char* text) { return ToWideText(text ? text : ""); }

// Text without a number gives 0.0, which lies outside the navigation band and so fails the filter
// in FindRadioNavaidByIdent.
double FrequencyOf(std::wstring_view text) {
    double value = 0.0;
    return mcdu::ReadLeadingDecimal(text, value) ? value : 0.0;
}

template <std::size_t N> void SetText(wchar_t (&field)[N], std::wstring_view text) { CopyBounded(field, text); }

// A "/" after the ident, once however often a panel takes the receiver again.
template <std::size_t N> void AppendSlash(wchar_t (&field)[N]) {
    // "TOU" becomes "TOU/", "TOU/" stays as it is, and an empty text becomes "/".
    const std::size_t n = std::wcslen(field);
    if (n == 0 || field[n - 1] != L'/')
        CopyBounded(field, std::wstring(field) + L"/");
}

} // namespace

// The first-tuning flags live outside radio_ and keep their values here; ResetRadioNavProcessState
// is what sets them again.
void McduDisplay::ResetRadioNavTuning() { radio_ = RadioNavTuning{}; }

void McduDisplay::ResetRadioNavProcessState() { gFirstVor1Tuning = gFirstVor2Tuning = gFirstIlsTuning = true; }

// Both halves must come from the flight management. A typed frequency clears one flag and a picked
// ident clears the other, so either is enough to make the receiver manual.
bool McduDisplay::IsVor1Automatic() const { return radio_.vor1IdentGenerated && radio_.vor1FrequencyGenerated; }
bool McduDisplay::IsVor2Automatic() const { return radio_.vor2IdentGenerated && radio_.vor2FrequencyGenerated; }

// Gives 2 for a panel, 0 for the flight management and 1 for the pilot. The panel is tested first
// because it overrides the flags. The ILS pair counts as well, since VOR1 and the ILS share a
// receiver.
int McduDisplay::GetVor1TuneMode() const {
    if (radio_.vor1RmpBackup)
        return 2;
    if ((radio_.vor1IdentGenerated && radio_.vor1FrequencyGenerated) ||
        (radio_.ilsIdentGenerated && radio_.ilsFrequencyGenerated))
        return 0;
    return 1;
}

int McduDisplay::GetVor2TuneMode() const {
    return IsVor2Automatic() ? 0 : 1;
}

// --- Lookups -------------------------------------------------------------------------------------

std::wstring McduDisplay::NearestIdentOnFrequency(int kind, std::wstring_view frequency) {
    NavDatabase* database = gNavDatabase;
    const int packed = ParseFrequencyToBcd(std::wstring(frequency));
    if (!database || packed <= 0 || !gFmgc || !gFmgc->IsPositionValid())
        return kNoStation;
    plat::db::RecordSet rows = kind == kKindIls   ? database->SelectIlsByFreq(packed)
                               : kind == kKindNdb ? database->SelectNavaidsByFreq(NavaidFamily::Ndb, packed)
                                                  : database->SelectNavaidsByFreq(NavaidFamily::Vor, packed);
    const double* p = gFmgc->GetPosition();
    std::wstring nearest = kNoStation;
    // Negative means no station measured yet. With stations at 210 and 35 the second replaces the
    // first; at equal distances the earlier record stays.
    float best = -1.0f;
    for (; !rows.AtEnd(); rows.MoveNext()) {
        float distance = 0.0f, course = 0.0f;
        GreatCircleDistanceBearing(GeoPosition{p[0], p[1]},
                                   GeoPosition{rows.Double("Latitude"), rows.Double("Longtitude")}, distance, course);
        if (best < 0.0f || distance < best) {
            best = distance;
            nearest = rows.WideText("Ident");
        }
    }
    return nearest;
}

std::wstring McduDisplay::FindVorByFreq(std::wstring_view frequency) { return NearestIdentOnFrequency(kKindVor, frequency); }
std::wstring McduDisplay::FindNdbByFreq(std::wstring_view frequency) { return NearestIdentOnFrequency(kKindNdb, frequency); }
std::wstring McduDisplay::FindIlsByFreq(std::wstring_view frequency) { return NearestIdentOnFrequency(kKindIls, frequency); }

// Collects the stations with this ident, then takes one of three ways: none shows a message, one
// goes straight to the handler, and several open DUPLICATE NAMES, where the handler is kept until
// the pilot picks.
void McduDisplay::FindRadioNavaidByIdent(std::wstring_view ident, int kind, WaypointPickHandler handler) {
    NavDatabase* database = gNavDatabase;
    candidateCount_ = 0;
    if (database && !ident.empty()) {
        const std::string key = ToNarrowText(std::wstring(ident.substr(0, 9)));
        plat::db::RecordSet rows = kind == kKindIls   ? database->SelectIlsByIdent(key)
                                   : kind == kKindNdb ? database->SelectNavaidsByIdent(NavaidFamily::Ndb, key)
                                                      : database->SelectNavaidsByIdent(NavaidFamily::Vor, key);
        // Stops at the capacity of candidates_, so further records are left out.
        for (; !rows.AtEnd() && candidateCount_ < kCandidateCapacity; rows.MoveNext()) {
            const std::wstring frequency = FormatBcdFrequency(rows.Int("Freq"));
            const double mhz = FrequencyOf(frequency);
            // A VOR record outside the band can't be tuned on a NAV receiver. The test comes
            // before a slot is taken, so skipped records leave no gaps and don't count as
            // duplicates.
            if (kind == kKindVor && !(mhz >= kNavBandLow && mhz < kNavBandHigh))
                continue;
            WaypointCandidate& c = candidates_[candidateCount_++];
            c = WaypointCandidate{};
            c.databaseId = rows.Int("ID");
            CopyBounded(c.ident, rows.WideText("Ident"));
            c.latitude = rows.Double("Latitude");
            c.longitude = rows.Double("Longtitude");
            c.elevation = NavElevationFeet(rows.Int("Elevation"));
            CopyBounded(c.frequencyText, frequency);
            c.kind = kind;
            c.distance = DistanceFromPresentPosition(c.latitude, c.longitude);
        }
    }
    if (candidateCount_ == 0) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    if (candidateCount_ == 1) {
        // The handlers end with ReturnToPreviousPage; None tells it that no page was opened for
        // this pick.
        returnPage_ = McduPageId::None;
        (this->*handler)(candidates_[0]);
        ClearScratchpad();
        return;
    }
    pickHandler_ = handler;
    // The present page must be saved before it is replaced on the next line, or the handler would
    // have nowhere to return to.
    returnPage_ = currentPage_;
    currentPage_ = McduPageId::DuplicateNames;
    Page(McduPageId::DuplicateNames).subPage = 0;
    Page(McduPageId::DuplicateNames).scrollOffset = 0;
}

// --- Entries -------------------------------------------------------------------------------------

bool McduDisplay::IsRadioNavEntryRefused() {
    if (radio_.locked) {
        ShowMessage(L"NOT ALLOWED");
        return true;
    }
    return false;
}

// The flags are set before gFmgc is asked to tune, because AutoTuneVor1 and AutoTuneVor2 pass over
// a receiver that isn't automatic once their first tuning is done.
void McduDisplay::ReturnToAutomaticTuning(NavEntry entry) {
    if (entry == NavEntry::Vor2) {
        radio_.vor2IdentGenerated = radio_.vor2FrequencyGenerated = 1;
    } else {
        // The ILS's clear gives the receiver back to the flight management's VOR tuning too.
        (entry == NavEntry::Vor1 ? radio_.vor1RmpBackup : radio_.ilsRmpBackup) = 0;
        radio_.vor1IdentGenerated = radio_.vor1FrequencyGenerated = 1;
    }
    if (gFmgc)
        gFmgc->AutoTuneNearbyVors();
}

// True means a frequency within the band is ready and the caller has to tune it. False means there
// is nothing left to do: the entry was refused, empty or a clear, or it was an ident, which the
// pick handlers complete. Callers therefore just return on false.
bool McduDisplay::TakeNavFrequencyEntry(NavEntry entry, double& frequency) {
    if (IsRadioNavEntryRefused())
        return false;
    const bool automatic = entry == NavEntry::Vor2 ? IsVor2Automatic() : IsVor1Automatic();
    if (clrMode_) {
        // Clearing a receiver that is already automatic merely ends the clear mode.
        if (!automatic)
            ReturnToAutomaticTuning(entry);
        clrMode_ = 0;
        return false;
    }
    if (!HasScratchpadText())
        return false;
    if (IsIdentEntry(scratchpad_)) {
        const WaypointPickHandler picked = entry == NavEntry::Vor1  ? &McduDisplay::OnVor1DuplicatePicked
                                           : entry == NavEntry::Ils ? &McduDisplay::OnIlsDuplicatePicked
                                                                    : &McduDisplay::OnVor2DuplicatePicked;
        FindRadioNavaidByIdent(scratchpad_, entry == NavEntry::Ils ? kKindIls : kKindVor, picked);
        return false;
    }
    // "113.3" and "108" pass; "107.9", "118" and "113.3X" are refused.
    if (!ReadFrequency(scratchpad_, frequency) || !(frequency >= kNavBandLow && frequency < kNavBandHigh)) {
        ShowMessage(L"FORMAT ERROR");
        return false;
    }
    return true;
}

void McduDisplay::OnRadioNavVor1(int) {
    double f = 0.0;
    if (!TakeNavFrequencyEntry(NavEntry::Vor1, f))
        return;
    SimData::SetRadioFrequencyA(f);
    // The scratchpad still holds the typed frequency here, so the search must come before
    // ClearScratchpad.
    SetText(radio_.vor1Text, FindVorByFreq(scratchpad_) + L"/");
    // The ident was looked up and the frequency typed, hence the opposite flags. A picked ident
    // sets them the other way round.
    radio_.vor1IdentGenerated = 1;
    radio_.vor1FrequencyGenerated = 0;
    radio_.vor1RmpBackup = 0;
    SetText(radio_.ilsText, kOtherFunction);
    // Breaks the ILS pair. Left set after an automatic ILS tuning, it would make GetVor1TuneMode
    // answer 0 for a receiver the pilot has tuned.
    radio_.ilsIdentGenerated = 0;
    ClearScratchpad();
}

void McduDisplay::OnRadioNavIls(int) {
    double f = 0.0;
    if (!TakeNavFrequencyEntry(NavEntry::Ils, f))
        return;
    SimData::SetRadioFrequencyA(f);
    SetText(radio_.ilsText, FindIlsByFreq(scratchpad_) + L"/");
    SetText(radio_.vor1Text, kOtherFunction);
    radio_.ilsIdentGenerated = 1;
    radio_.ilsFrequencyGenerated = 0;
    // Makes IsVor1Automatic false, which protects the shared receiver from automatic retuning
    // after the first one and lets the clear key on the ILS line recognise a manual tuning.
    radio_.vor1FrequencyGenerated = 0;
    radio_.vor1RmpBackup = 0;
    ClearScratchpad();
}

void McduDisplay::OnRadioNavVor2(int) {
    double f = 0.0;
    if (!TakeNavFrequencyEntry(NavEntry::Vor2, f))
        return;
    SimData::SetRadioFrequencyB(f);
    // The slash leads on this side because the right-hand line shows the frequency first and the
    // ident after it.
    SetText(radio_.vor2Text, L"/" + FindVorByFreq(scratchpad_));
    radio_.vor2IdentGenerated = 1;
    radio_.vor2FrequencyGenerated = 0;
    ClearScratchpad();
}

void McduDisplay::OnRadioNavAdf1(int) {
    if (IsRadioNavEntryRefused() || !HasScratchpadText())
        return;
    // Text before the slash is an ident and text after it a frequency, so "TOU" searches by name
    // and "/350.5" tunes. When both are typed, the ident is used and the frequency ignored.
    const SplitEntry entry = SplitScratchpad();
    if (entry.hasFirst) {
        FindRadioNavaidByIdent(entry.first, kKindNdb, &McduDisplay::OnAdfDuplicatePicked);
        return;
    }
    if (!entry.hasSecond)
        return;
    double f = 0.0;
    // Beyond the receiver's range the tuning would be lost while the page showed it.
    if (!ReadFrequency(entry.second, f) || !(f > 0.0 && f <= kAdfHighest)) {
        ShowMessage(L"FORMAT ERROR");
        return;
    }
    SimData::StepRadioValue(f);
    SetText(radio_.adfText, FindNdbByFreq(entry.second) + L"/");
    radio_.adfIdentGenerated = 1;
    radio_.adfFrequencyGenerated = 0;
    radio_.adfRmpBackup = 0;
    ClearScratchpad();
}

namespace {

// A course entry on receiver 1 or 2; the line shows the course the receiver reads back.
bool TakeCourse(McduDisplay& mcdu, int receiver, bool automatic, int line, std::wstring_view entry) {
    if (automatic) {
        mcdu.ShowMessage(L"NOT ALLOWED");
        return false;
    }
    long long course = -1;
    if (!mcdu::ReadLeadingInt(entry, course) || course < 0)
        return false;
    SimData::SetNavCourse(receiver, mcdu::ClampToInt(course));
    // The mark makes DrawRadioNavPage show the course on L(2) and R(2), so 95 typed appears as
    // "095" on the next draw.
    mcdu.CurrentPage().entered[line] = 1;
    mcdu.ClearScratchpad();
    return true;
}

} // namespace

void McduDisplay::OnRadioNavCourse1(int line) {
    if (IsRadioNavEntryRefused() || !HasScratchpadText())
        return;
    TakeCourse(*this, 1, IsVor1Automatic(), line, scratchpad_);
}

void McduDisplay::OnRadioNavCourse2(int line) {
    if (IsRadioNavEntryRefused() || !HasScratchpadText())
        return;
    TakeCourse(*this, 2, IsVor2Automatic(), line, scratchpad_);
}

void McduDisplay::OnRadioNavAdfBfo(int) { radio_.adfBfo = !radio_.adfBfo; }

// --- DUPLICATE NAMES picks -----------------------------------------------------------------------

namespace {

// Turns a picked candidate into the type that gFmgc takes for its navaids.
MapItem NavaidOf(const WaypointCandidate& c) {
    MapItem item;
    item.id = c.databaseId;
    item.latitude = c.latitude;
    item.longitude = c.longitude;
    item.elevation = c.elevation;
    CopyBounded(item.ident, c.ident);
    CopyBounded(item.frequencyText, c.frequencyText);
    item.kind = c.kind;
    return item;
}

} // namespace

// Completes an ident entry on VOR1, reached directly for a single match or from DUPLICATE NAMES.
// The frequency comes from the database and so counts as generated, while the ident is the
// pilot's.
void McduDisplay::OnVor1DuplicatePicked(const WaypointCandidate& c) {
    SimData::SetRadioFrequencyA(FrequencyOf(c.frequencyText));
    SetText(radio_.vor1Text, std::wstring(c.ident) + L"/");
    SetText(radio_.ilsText, kOtherFunction);
    radio_.ilsIdentGenerated = 0;
    radio_.vor1IdentGenerated = 0;
    radio_.vor1FrequencyGenerated = 1;
    radio_.vor1RmpBackup = 0;
    if (gFmgc) {
        const MapItem item = NavaidOf(c);
        gFmgc->SetVor1Navaid(&item);
    }
    ClearScratchpad();
    ReturnToPreviousPage();
}

// VOR2 has its own receiver, so no other line has to give way.
void McduDisplay::OnVor2DuplicatePicked(const WaypointCandidate& c) {
    SimData::SetRadioFrequencyB(FrequencyOf(c.frequencyText));
    SetText(radio_.vor2Text, L"/" + std::wstring(c.ident));
    radio_.vor2IdentGenerated = 0;
    radio_.vor2FrequencyGenerated = 1;
    if (gFmgc) {
        const MapItem item = NavaidOf(c);
        gFmgc->SetVor2Navaid(&item);
    }
    ClearScratchpad();
    ReturnToPreviousPage();
}

void McduDisplay::OnIlsDuplicatePicked(const WaypointCandidate& c) {
    SimData::SetRadioFrequencyA(FrequencyOf(c.frequencyText));
    SetText(radio_.ilsText, std::wstring(c.ident) + L"/");
    SetText(radio_.vor1Text, kOtherFunction);
    radio_.ilsIdentGenerated = 0;
    radio_.ilsFrequencyGenerated = 1;
    // The pilot now holds the shared receiver through the ILS. Clearing this flag is what makes
    // IsVor1Automatic false, as the ILS flags aren't part of that test.
    radio_.vor1IdentGenerated = 0;
    radio_.vor1RmpBackup = 0;
    ClearScratchpad();
    ReturnToPreviousPage();
}

void McduDisplay::OnAdfDuplicatePicked(const WaypointCandidate& c) {
    SimData::StepRadioValue(FrequencyOf(c.frequencyText));
    SetText(radio_.adfText, std::wstring(c.ident) + L"/");
    radio_.adfIdentGenerated = 0;
    radio_.adfFrequencyGenerated = 1;
    radio_.adfRmpBackup = 0;
    ClearScratchpad();
    ReturnToPreviousPage();
}

// --- The flight management's tuning and the panels' backup ---------------------------------------

void McduDisplay::AutoTuneVor1(const MapItem& navaid, int course) {
    // Refreshed before the return below, so the lock is brought up to date even when the tuning is
    // passed over.
    radio_.locked = mcdu::IsRadioNavLocked() ? 1 : 0;
    // A receiver held by the pilot or a panel is left alone, except for the first call, which acts
    // in any mode.
    if (!gFirstVor1Tuning && !IsVor1Automatic())
        return;
    SetText(radio_.vor1Text, std::wstring(navaid.ident) + L"/");
    radio_.vor1IdentGenerated = radio_.vor1FrequencyGenerated = 1;
    // An empty text makes the next draw look for an ILS on the new frequency.
    radio_.ilsText[0] = 0;
    radio_.ilsIdentGenerated = radio_.ilsFrequencyGenerated = 1;
    SimData::SetRadioFrequencyA(FrequencyOf(navaid.frequencyText));
    if (gFmgc)
        gFmgc->SetVor1Navaid(&navaid);
    // A negative course means none was given, and the receiver keeps the one it has.
    if (course >= 0)
        SimData::SetNavCourse(1, course);
    gFirstVor1Tuning = false;
    radio_.vor1RmpBackup = 0;
}

void McduDisplay::AutoTuneVor2(const MapItem& navaid, int course) {
    if (!gFirstVor2Tuning && !IsVor2Automatic())
        return;
    SetText(radio_.vor2Text, L"/" + std::wstring(navaid.ident));
    radio_.vor2IdentGenerated = radio_.vor2FrequencyGenerated = 1;
    SimData::SetRadioFrequencyB(FrequencyOf(navaid.frequencyText));
    if (gFmgc)
        gFmgc->SetVor2Navaid(&navaid);
    if (course >= 0)
        SimData::SetNavCourse(2, course);
    gFirstVor2Tuning = false;
}

void McduDisplay::AutoTuneIls(const MapItem& ils, int course) {
    // The test is on VOR1 because the ILS uses the same receiver.
    if (!gFirstIlsTuning && !IsVor1Automatic())
        return;
    SetText(radio_.vor1Text, kOtherFunction);
    // From here IsVor1Automatic is false. Once the first tunings are past, later automatic ones
    // leave the receiver on this ILS until a clear or ResetVor1Tuning sets the VOR1 flags again.
    // GetVor1TuneMode still answers 0, through the ILS pair.
    radio_.vor1IdentGenerated = 0;
    SetText(radio_.ilsText, std::wstring(ils.ident) + L"/");
    radio_.ilsIdentGenerated = radio_.ilsFrequencyGenerated = 1;
    SimData::SetRadioFrequencyA(FrequencyOf(ils.frequencyText));
    if (course >= 0)
        SimData::SetNavCourse(1, course);
    gFirstIlsTuning = false;
    radio_.vor1RmpBackup = 0;
}

void McduDisplay::ResetVor1Tuning() {
    radio_.vor1RmpBackup = 0;
    radio_.vor1IdentGenerated = radio_.vor1FrequencyGenerated = 1;
    if (gFmgc)
        gFmgc->AutoTuneNearbyVors();
}

// May be called repeatedly while a panel holds the receiver. The cleared frequency flag keeps the
// flight management from retuning it, and the drawing replaces the ident with the one received.
void McduDisplay::SetVor1RmpBackup() {
    radio_.vor1RmpBackup = 1;
    AppendSlash(radio_.vor1Text);
    radio_.vor1IdentGenerated = 1;
    radio_.vor1FrequencyGenerated = 0;
    SetText(radio_.ilsText, kOtherFunction);
}

void McduDisplay::SetIlsRmpBackup() {
    radio_.ilsRmpBackup = 1;
    AppendSlash(radio_.ilsText);
    SetText(radio_.vor1Text, kOtherFunction);
    radio_.ilsIdentGenerated = 1;
    radio_.ilsFrequencyGenerated = 0;
    // The ILS flags don't enter IsVor1Automatic, so VOR1's own flag is cleared to keep automatic
    // tuning off the shared receiver.
    radio_.vor1FrequencyGenerated = 0;
}

void McduDisplay::SetAdfRmpBackup() {
    radio_.adfRmpBackup = 1;
    AppendSlash(radio_.adfText);
    radio_.adfIdentGenerated = 1;
    radio_.adfFrequencyGenerated = 0;
}

// --- Drawing -------------------------------------------------------------------------------------

void McduDisplay::DrawRadioNavPage() {
    McduPage& p = CurrentPage();
    radio_.locked = mcdu::IsRadioNavLocked() ? 1 : 0;
    CopyBounded(p.lineText[L(6)], radio_.adfBfo ? L"~ADF BFO" : L"ADF BFO");
    if (radio_.locked) {
        for (int line : {L(1), L(2), L(3), L(4), L(5), R(1), R(2)}) {
            p.lineText[line][0] = 0;
            p.hidden[line] = 0;
        }
        return;
    }
    const std::wstring nav1 = Wide(SimData::GetNav1FrequencyText());
    const std::wstring nav2 = Wide(SimData::GetNav2FrequencyText());

    // A panel can change the frequency at any moment, so the ident is read again from the receiver
    // at each draw.
    if (radio_.vor1RmpBackup)
        SetText(radio_.vor1Text, Wide(SimData::GetNavToken47(1)) + L"/");
    // The text is filled even when nothing is found, as "- - -/", so the database is searched once
    // and not at each draw.
    if (!radio_.vor1Text[0]) {
        SetText(radio_.vor1Text, FindVorByFreq(nav1) + L"/");
        radio_.vor1IdentGenerated = radio_.vor1FrequencyGenerated = 1;
    }
    DrawMixedLine(L(1), false, radio_.vor1Text, radio_.vor1IdentGenerated != 0, false, nav1,
                  radio_.vor1FrequencyGenerated != 0, false);
    if (p.entered[L(2)])
        CopyBounded(p.lineText[L(2)], mcdu::Format(L"%03d", SimData::GetNavCourse(1)));

    if (radio_.ilsRmpBackup)
        SetText(radio_.ilsText, Wide(SimData::GetNavToken47(1)) + L"/");
    if (!radio_.ilsText[0]) {
        SetText(radio_.ilsText, FindIlsByFreq(nav1) + L"/");
        radio_.ilsIdentGenerated = 1;
    }
    DrawMixedLine(L(3), false, radio_.ilsText, radio_.ilsIdentGenerated != 0, false, nav1,
                  radio_.ilsFrequencyGenerated != 0, false);
    CopyBounded(p.lineText[L(4)], mcdu::Format(L"%03d", SimData::GetNavCourse(1)));

    std::wstring adf = Wide(SimData::GetAdfFrequencyText());
    // Drops one leading zero, so "0350.5" reads "350.5". The test for empty text protects the
    // index.
    if (!adf.empty() && adf[0] == L'0')
        adf.erase(0, 1);
    if (radio_.adfRmpBackup)
        SetText(radio_.adfText, Wide(SimData::GetTokenVar19()) + L"/");
    if (!radio_.adfText[0]) {
        SetText(radio_.adfText, FindNdbByFreq(adf) + L"/");
        radio_.adfIdentGenerated = radio_.adfFrequencyGenerated = 1;
    }
    DrawMixedLine(L(5), false, radio_.adfText, radio_.adfIdentGenerated != 0, false, adf,
                  radio_.adfFrequencyGenerated != 0, false);

    // The search uses the frequency now on the second receiver, and the result counts as
    // automatic, so AutoTuneVor2 may replace it.
    if (!radio_.vor2Text[0]) {
        SetText(radio_.vor2Text, L"/" + FindVorByFreq(nav2));
        radio_.vor2IdentGenerated = radio_.vor2FrequencyGenerated = 1;
    }
    DrawMixedLine(R(1), true, nav2, radio_.vor2FrequencyGenerated != 0, false, radio_.vor2Text,
                  radio_.vor2IdentGenerated != 0, false);
    if (p.entered[R(2)])
        CopyBounded(p.lineText[R(2)], mcdu::Format(L"%03d", SimData::GetNavCourse(2)));
}
