// The data fields around the compass, the user messages, and the text and projection helpers that the
// flight-plan drawing shares.
#include "display/nd/NavigationDisplayBase.h"

#include "core/Geodesy.h"
#include "core/NumberBounds.h"
#include "display/BoundedText.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;
using plat::gfx::StringAlignment;

// Shared by the speed and bearing fields below, so they all drop fractions the same way before
// printing.
std::wstring Whole(double value) { return std::to_wstring(TruncToInt32(value)); }

} // namespace

PointF NavigationDisplayBase::ProjectWaypoint(double latitude, double longitude, double fromLatitude,
                                              double fromLongitude) const {
    // The origin is built anew on each call. Code that projects many points from one position can
    // build a GeoOrigin once and pass it to the overloads that take one.
    return ProjectWaypoint(latitude, longitude, GeoOrigin(GeoPosition{fromLatitude, fromLongitude}));
}

PointF NavigationDisplayBase::ProjectWaypoint(double latitude, double longitude, const GeoOrigin& from) const {
    return Place(OffsetFrom(from, GeoPosition{latitude, longitude}));
}

PointF NavigationDisplayBase::ProjectWaypoint(const GeoPoint& point, const GeoOrigin& from) const {
    return Place(OffsetFrom(from, point));
}

// The projection of Project without its angles: the course's sine and cosine turned by the heading.
PointF NavigationDisplayBase::Place(const GeoOffset& o) const {
    // In plan mode the course is used as it stands, which keeps north up. In the other modes the
    // lines below apply sin(a - b) and cos(a - b), so the result is the course relative to the
    // heading without a sine or cosine per point. Course 90 with heading 90 gives s = 1*0 - 0*1 =
    // 0 and c = 0*0 + 1*1 = 1: straight up.
    double s = o.sinCourse, c = o.cosCourse;
    if (mode_ != MODE_PLAN) {
        // The heading's sine and cosine are kept between calls and recomputed when the heading
        // differs at all. The heading and its two values must change together, or points would be
        // turned by an old heading.
        if (nav_.displayHeading != turnedHeading_) {
            const double h = nav_.displayHeading * geodesy::kDegreesToRadians;
            turnedHeading_ = nav_.displayHeading;
            headingSin_ = std::sin(h);
            headingCos_ = std::cos(h);
        }
        s = o.sinCourse * headingCos_ - o.cosCourse * headingSin_;
        c = o.cosCourse * headingCos_ + o.sinCourse * headingSin_;
    }
    // Screen y grows downwards, hence the minus: a point dead ahead at r = 100 lands at (0, -100)
    // from the aircraft.
    const double r = o.distance * mapScale_;
    return PointF{float(r * s), float(-r * c)};
}

const plat::gfx::StringFormat& NavigationDisplayBase::LabelFormat() {
    const float x = fpWaypointLabelOffset_.X;
    // The text grows away from its waypoint: an offset to the right starts the label at the point,
    // one to the left ends it there, and zero centres it. The one shared format object is altered,
    // so a returned reference shows the alignment of the latest call.
    labelFormat_.SetAlignment(x > 0 ? StringAlignment::Near : x < 0 ? StringAlignment::Far : StringAlignment::Center);
    return labelFormat_;
}

void NavigationDisplayBase::SetInfoVisible(int item, bool dataPresent) {
    InfoItem& it = infoItems_[std::size_t(item)];
    // With data, an item shows unless it is set to DISPLAY_NEVER; without data, it shows under
    // DISPLAY_ALWAYS alone, and its value should then hold dashes or another fallback.
    it.visible = dataPresent ? it.display != DISPLAY_NEVER : it.display == DISPLAY_ALWAYS;
}

void NavigationDisplayBase::DrawInfoItems() {
    const NavData& d = nav_;
    // DrawInfoText reads affixes to decide whether a value is wrapped in its prefix and suffix.
    if (IsGeometryDirty())
        for (InfoItem& item : infoItems_)
            item.affixes = true;
    auto set = [&](int i, std::wstring value) { infoItems_[std::size_t(i)].value = std::move(value); };
    // Sets visible directly instead of going through SetInfoVisible, so the item's display setting
    // plays no part for these fields.
    auto always = [&](int i, std::wstring value) {
        set(i, std::move(value));
        infoItems_[std::size_t(i)].visible = true;
    };
    always(INFO_GS, Whole(d.groundSpeed));
    always(INFO_TAS, Whole(d.trueAirspeed));
    always(INFO_TAT, std::to_wstring(d.tat));
    always(INFO_SAT, std::to_wstring(d.sat));
    wchar_t clock[16];
    std::swprintf(clock, 16, L"%02d:%02d", d.utcHour, d.utcMinute);
    always(INFO_CLOCK, clock);

    // One routine serves both VOR receivers. An empty ident counts as no station: the ident field
    // then falls back to the tuned frequency and the bearing to dashes.
    auto receiver = [&](int id, int bearing, int distance, const std::wstring& ident, const std::wstring& frequency,
                        float bearingValue, double dme) {
        const bool present = !ident.empty();
        set(id, present ? ident : frequency);
        set(bearing, present ? Whole(bearingValue) : L"---");
        SetInfoVisible(id, present);
        SetInfoVisible(bearing, present);
        wchar_t text[32];
        // A negative DME stands for no distance. The text depends on the DME alone, while the
        // visibility set below also needs an ident.
        if (dme < 0)
            set(distance, L"---.-");
        else {
            FormatBounded(text, L"%.1f", dme);
            set(distance, text);
        }
        SetInfoVisible(distance, present && dme >= 0);
    };
    receiver(INFO_VOR1_ID, INFO_VOR1_BEARING, INFO_VOR1_DISTANCE, d.nav1IdentText, d.nav1FrequencyText,
             d.vor1Bearing, d.nav1Dme);
    receiver(INFO_VOR2_ID, INFO_VOR2_BEARING, INFO_VOR2_DISTANCE, d.nav2IdentText, d.nav2FrequencyText,
             d.vor2Bearing, d.nav2Dme);
    // fmod keeps the sign of its first argument, so 720 is added to hold the sum positive. Heading
    // 10 with a relative bearing of -30 gives 700, and 700 mod 360 is 340.
    if (d.adfSignal) {
        set(INFO_ADF_ID, d.adfIdentText);
        set(INFO_ADF_BEARING, Whole(std::fmod(d.heading + d.adfRelativeBearing + 720.0, 360.0)));
    } else {
        set(INFO_ADF_ID, d.adfFrequencyText);
        set(INFO_ADF_BEARING, L"---");
    }
    SetInfoVisible(INFO_ADF_ID, d.adfSignal);
    SetInfoVisible(INFO_ADF_BEARING, d.adfSignal);

    // The standby module has no imported plan of its own: its waypoint fields show their dashes.
    SetWaypointItemsAbsent();
    // Padded to three digits, so course 45 reads 045. The buffer takes seven characters and the
    // terminator.
    wchar_t course[8];
    std::swprintf(course, 8, L"%03d", d.nav1Course);
    always(INFO_COURSE, course);
}

void NavigationDisplayBase::SetWaypointItemsAbsent() {
    // The order must match the four consecutive item numbers that start at INFO_WAYPOINT_ID, since
    // the loop pairs them by index.
    const wchar_t* dashes[4] = {L"----", L"---", L"---.-", L"--:--"};
    for (int i = 0; i < 4; ++i) {
        infoItems_[std::size_t(INFO_WAYPOINT_ID + i)].value = dashes[i];
        SetInfoVisible(INFO_WAYPOINT_ID + i, false);
    }
}

void NavigationDisplayBase::DrawInfoText() {
    for (int i = 0; i < kInfoItemCount; ++i) {
        const InfoItem& item = infoItems_[std::size_t(i)];
        // Items without a configured position are skipped even when visible.
        if (!item.visible || IsUnplaced(item.position))
            continue;
        const std::wstring text = item.affixes ? item.prefix + item.value + item.suffix : item.value;
        // Item i uses font 14 + i and brush 46 + i, so the item numbering is tied to both tables.
        // The user messages start at font 31 and brush 63, which leaves room for 17 items before
        // the two ranges meet.
        DrawCodedText(G(), text, GetFont(14 + i), item.position, item.alignment, GetBrush(46 + i));
    }
}

void NavigationDisplayBase::DrawUserMessages() {
    for (int n = 0; n < kUserMessageCount; ++n) {
        const UserMessage& m = userMessages_[std::size_t(n)];
        if (m.present && !IsUnplaced(m.position))
            DrawCodedText(G(), m.label, GetFont(31 + n), m.position, m.alignment, GetBrush(63 + n));
    }
}

void NavigationDisplayBase::DrawFlightPlan(bool) {
    // The shared centre index is reset before the visibility test, so it returns to 0 even when
    // the message below is not drawn.
    if (SharedCockpitBlock* block = SharedBlock())
        block->PlanCentreIndex = 0;
    if (!fpVisible_ || IsUnplaced(noFpMessagePosition_))
        return;
    G().DrawString(noFpMessage_, GetFont(11), noFpMessagePosition_, &centered_, GetBrush(37));
}
