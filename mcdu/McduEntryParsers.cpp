// The scratchpad entry parsers: altitudes, whole numbers and the four waypoint-entry forms (ident,
// latitude/longitude, place/bearing/distance, place-bearing/place-bearing). Idents are looked up in
// the navigation database, which binds every value it is given.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"
#include "mcdu/McduText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace {

using mcdu::ClampToInt;
using mcdu::ReadLeadingInt;

// The lookup kinds of a waypoint entry: VOR family (1, 2), NDB family (4) and waypoints (16).
constexpr int kWaypointEntryKinds = 23;
// The number of the next latitude/longitude point: module-wide, never reset.
int gNextLatLonPoint = 1;

// The decimal numbers of a "number/number[/...]" text; false when one of the first `count` is missing
// or not finite.
bool ReadNumbers(std::wstring_view text, double* out, int count) {
    // With "090/12.5" and a count of 2, the first piece ends at index 3 and gives 90; the second
    // has no slash after it, gives 12.5 and ends the loop. Parts beyond `count` are not looked at.
    std::size_t start = 0;
    for (int n = 0; n < count; ++n) {
        const std::size_t end = text.find(L'/', start);
        const std::wstring_view piece = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        if (!mcdu::ReadLeadingDecimal(piece, out[n]))
            return false;
        if (end == std::wstring_view::npos) {
            if (n + 1 < count)
                return false;
            break;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

// Returns -100 when no number can be read. After "FL" the number counts hundreds, so "FL240" gives
// 24000. A bare number of 1000 or more stands as typed, and a smaller one counts hundreds too:
// "5000" stays 5000, "240" gives 24000.
int McduDisplay::ParseAltitudeEntry(std::wstring_view text) {
    long long value = 0;
    if (text.size() >= 2 && text[0] == L'F' && text[1] == L'L') {
        if (!ReadLeadingInt(text.substr(2), value))
            return -100;
        return ClampToInt(value * 100);
    }
    if (!ReadLeadingInt(text, value))
        return -100;
    return ClampToInt(value >= 1000 ? value : value * 100);
}

int McduDisplay::TakeAltitudeEntry(int line) {
    // Parsed before TransferScratchpad runs, so the value does not depend on what that call does
    // to the text. The test for at least 1 turns away both the -100 of an unreadable entry and an
    // altitude of 0, which is the answer for a refusal.
    const int altitude = ParseAltitudeEntry(scratchpad_);
    if (TransferScratchpad(line) && altitude >= 1) {
        CurrentPage().entered[line] = 1;
        ClearScratchpad();
        return altitude;
    }
    return 0;
}

// Answers -9999 when no number can be read, and then leaves the scratchpad and the entered flags
// as they were.
int McduDisplay::TakeIntEntry(int line) {
    long long value = 0;
    if (!HasScratchpadText() || !ReadLeadingInt(scratchpad_, value))
        return -9999;
    if (line >= 0 && line < McduPage::kLines)
        CurrentPage().entered[line] = 1;
    ClearScratchpad();
    return ClampToInt(value);
}

float McduDisplay::DistanceFromPresentPosition(double latitude, double longitude) {
    // A negative distance means that the present position is unknown, not that the point is near.
    if (!gFmgc || !gFmgc->IsPositionValid())
        return -1.0f;
    const double* p = gFmgc->GetPosition();
    float distance = 0.0f, course = 0.0f;
    GreatCircleDistanceBearing(GeoPosition{p[0], p[1]}, GeoPosition{latitude, longitude}, distance, course);
    return distance;
}

// The number of slashes decides the form: none is an ident, one a latitude/longitude, two a
// place/bearing/distance, three or more a place-bearing pair. The handler runs within this call
// when there is a single candidate; with several it is kept for the pick page.
void McduDisplay::ParseWaypointEntry(WaypointPickHandler handler) {
    // A filled tail tells later steps which form was typed. InsertFplnWaypoint tests
    // bearingDistanceText_, so a tail left from an earlier entry would displace a plain ident.
    latLongTail_[0] = bearingDistanceText_[0] = bearingPlaceBearingText_[0] = 0;
    const std::wstring_view entry = scratchpad_;
    const std::size_t slash1 = entry.find(L'/');
    const std::wstring_view first = entry.substr(0, slash1);
    if (slash1 == std::wstring_view::npos) {
        LookUpWaypointIdent(first, handler);
        return;
    }
    const std::wstring_view tail = entry.substr(slash1 + 1);
    const std::size_t slash2 = tail.find(L'/');
    const std::size_t slash3 = slash2 == std::wstring_view::npos ? slash2 : tail.find(L'/', slash2 + 1);
    if (slash2 == std::wstring_view::npos) {
        CopyBounded(latLongTail_, tail);
        std::wstring latitudeText(first), longitudeText(tail);
        const double latitude = ParseLatitude(latitudeText);
        const double longitude = ParseLongitude(longitudeText);
        if (latitude == kInvalidCoordinate || longitude == kInvalidCoordinate) {
            ShowMessage(L"FORMAT ERROR");
            candidateCount_ = 0;
            return;
        }
        WaypointCandidate& c = candidates_[0];
        c = WaypointCandidate{};
        c.databaseId = -1;
        c.latitude = latitude;
        c.longitude = longitude;
        // The modulo keeps the ident at two digits: LL99 is followed by LL00 and then LL01 again,
        // so these idents are not unique. Refused entries use up no number.
        std::swprintf(c.ident, std::size(c.ident), L"LL%02d", gNextLatLonPoint % 100);
        ++gNextLatLonPoint;
        c.kind = 0;
        c.distance = DistanceFromPresentPosition(latitude, longitude);
        candidateCount_ = 1;
        // Set before the handler runs, because a handler such as InsertFplnWaypoint ends by going
        // back to the previous page.
        returnPage_ = currentPage_;
        if (handler)
            (this->*handler)(c);
        return;
    }
    if (slash3 == std::wstring_view::npos) {
        CopyBounded(bearingDistanceText_, tail);
        LookUpWaypointIdent(first, handler);
        return;
    }
    CopyBounded(bearingPlaceBearingText_, tail);
    CopyBounded(placeBearingFix1_.name, first);
    // For "ABC/090/DEF/180" the tail is "090/DEF/180", with slashes at 3 and 7, so the second
    // place is the 3 characters from index 4.
    CopyBounded(placeBearingFix2_.name, tail.substr(slash2 + 1, slash3 - slash2 - 1));
    LookUpWaypointIdent(first, handler);
}

void McduDisplay::TakeCandidates(const MapItem* items, int count) {
    candidateCount_ = 0;
    for (int i = 0; i < count && candidateCount_ < kCandidateCapacity; ++i) {
        const MapItem& item = items[i];
        WaypointCandidate& c = candidates_[candidateCount_++];
        c = WaypointCandidate{};
        c.databaseId = item.id;
        c.latitude = item.latitude;
        c.longitude = item.longitude;
        c.elevation = item.elevation;
        CopyBounded(c.ident, item.ident);
        if (item.kind == MapItemVor || item.kind == MapItemNdb || item.kind == MapItemIls)
            CopyBounded(c.frequencyText, item.frequencyText);
        c.kind = item.kind;
        c.distance = DistanceFromPresentPosition(item.latitude, item.longitude);
    }
}

// An empty ident or an absent database is reported like an unknown ident, and the scratchpad keeps
// its text. A single match goes straight to the handler; several open the duplicate-names page,
// with the candidates and the handler stored for the choice.
void McduDisplay::LookUpWaypointIdent(std::wstring_view ident, WaypointPickHandler handler) {
    MapItem items[kCandidateCapacity];
    const int found = ident.empty() || !gNavDatabase
                          ? 0
                          : gNavDatabase->LookupIdent(std::wstring(ident), kWaypointEntryKinds, items, kCandidateCapacity);
    if (found <= 0) {
        ShowMessage(L"NOT IN DATA BASE");
        return;
    }
    TakeCandidates(items, found);
    returnPage_ = currentPage_;
    if (found == 1) {
        if (handler)
            (this->*handler)(candidates_[0]);
        return;
    }
    pickHandler_ = handler;
    currentPage_ = McduPageId::DuplicateNames;
    CurrentPage().subPage = 0;
    CurrentPage().scrollOffset = 0;
    ClearScratchpad();
}

// On entry the record holds the place itself; on success it holds the computed point under a new
// name, with databaseId -1 because it is no longer a database record. On 0 the record is
// unchanged.
int McduDisplay::ParsePlaceBearingDistance(FlightPlanWaypoint* record) {
    double numbers[2] = {0.0, 0.0};
    if (!ReadNumbers(bearingDistanceText_, numbers, 2)) {
        ShowMessage(L"FORMAT ERROR");
        return 0;
    }
    const double bearing = numbers[0], distance = numbers[1];
    if (bearing < 0.0 || bearing > 360.0 || distance <= 0.0 || distance > 9999.0) {
        ShowMessage(L"ENTRY OUT OF RANGE");
        return 0;
    }
    GeoPosition point;
    const double angle = -(bearing + mcdu::GetMagneticVariation()) * geodesy::kPi / 180.0;
    DestinationPoint(GeoPosition{record->latitude, record->longitude}, point, distance, angle);
    record->latitude = point.latitude;
    record->longitude = point.longitude;
    record->databaseId = -1;

    // The number follows the last point of the shown plan made from the same place.
    wchar_t place[20];
    CopyBounded(place, record->name);
    const std::size_t placeLength = std::wcslen(place);
    int n = 1;
    if (const FlightPlan* plan = ShownPlan()) {
        // The loop runs to the end so that a later match replaces an earlier one. With ABC01 and
        // then ABC02 in the plan, place ABC gives ABC03. Names no longer than the place, such as
        // ABC itself, are passed over.
        for (std::uint32_t i = 0; i < plan->GetWaypointCount(); ++i) {
            const wchar_t* name = plan->GetWaypoint(i)->name;
            if (std::wcslen(name) <= placeLength || std::wcsncmp(name, place, placeLength) != 0)
                continue;
            long long value = 0;
            const std::wstring_view rest(name + placeLength);
            // The cap at 9998 before adding 1 limits the number to four digits, which fit the
            // buffer below.
            n = !rest.empty() && rest[0] >= L'0' && rest[0] <= L'9' && ReadLeadingInt(rest, value)
                    ? ClampToInt(std::min<long long>(value, 9998) + 1)
                    : 1;
        }
    }
    wchar_t number[8];
    std::swprintf(number, std::size(number), L"%02d", n);
    CopyBounded(record->name, std::wstring(place) + number);
    return 1;
}

// Needs the coordinates of both stored fixes to be filled in already; ParseWaypointEntry stores
// only their names. The middle part of the text is used just to find the second bearing, and the
// second place comes from placeBearingFix2_.
int McduDisplay::ParsePlaceBearingPlaceBearing(FlightPlanWaypoint* record) {
    // The text after the first place: bearing 1 / second place / bearing 2.
    const std::wstring_view text = bearingPlaceBearingText_;
    const std::size_t a = text.find(L'/');
    const std::size_t b = a == std::wstring_view::npos ? a : text.find(L'/', a + 1);
    long long bearing1 = 0, bearing2 = 0;
    if (b == std::wstring_view::npos || !ReadLeadingInt(text.substr(0, a), bearing1) ||
        !ReadLeadingInt(text.substr(b + 1), bearing2)) {
        ShowMessage(L"FORMAT ERROR");
        return 0;
    }
    const double variation = mcdu::GetMagneticVariation();
    // The fraction is dropped, not rounded: bearing 90 with a variation of 3.7 gives course 93.
    const float course1 = float(std::trunc(double(bearing1 % 3600) + variation));
    const float course2 = float(std::trunc(double(bearing2 % 3600) + variation));
    GeoPosition point;
    if (!IntersectCourses(GeoPosition{placeBearingFix1_.latitude, placeBearingFix1_.longitude}, course1,
                          GeoPosition{placeBearingFix2_.latitude, placeBearingFix2_.longitude}, course2, point)) {
        ShowMessage(L"NOT ALLOWED");
        return 0;
    }
    record->latitude = point.latitude;
    record->longitude = point.longitude;
    CopyBounded(record->name, std::wstring(placeBearingFix1_.name) + L"-" + placeBearingFix2_.name);
    return 1;
}
