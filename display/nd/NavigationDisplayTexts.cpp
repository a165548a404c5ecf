// The main display's data fields and labels: the next waypoint from the flight management, the
// chronometer, the mode and range change flags, "ILS APP" and the bearing-selector corner texts.
#include "display/nd/NavigationDisplay.h"

#include "core/NumberBounds.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "display/DrawPrimitives.h"
#include "fmgc/FlightPlan.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;

// This is 1 / 0.00054, the inverse of the metre factor used for the runway sizes.
constexpr double kMetresPerNm = 1851.8518518518517;
constexpr double kMpsPerKnot = 1852.0 / 3600.0;
constexpr int kPhaseApproach = 6;

// Copies character by character without decoding, which suits plain ASCII such as the clock texts
// here.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

} // namespace

// The base class fills the fields first and this method then overwrites some, so each early return
// leaves the base's values standing.
void NavigationDisplay::DrawInfoItems() {
    NavigationDisplayBase::DrawInfoItems();
    if (!mapValid_) {
        infoItems_[INFO_GS].value = L"---";
        infoItems_[INFO_TAS].value = L"---";
    }
    const FlightPlan* plan = systems_.activePlan;
    if (!plan || !systems_.fmgcPositionUsable || plan->GetCount() == 0)
        return;
    std::uint32_t i = plan->GetNextLegIndex();
    if (i == 0 || i >= plan->GetCount())
        return;
    const FlightPlanWaypoint* w = plan->GetWaypoint(i);
    if (w->legType == LegDiscontinuity || w->legType == LegEndOfPlan) {
        SetWaypointItemsAbsent();
        return;
    }
    double distance = systems_.distanceToNext;
    // Pseudo-waypoints and computed points are passed over to reach a waypoint worth naming. Only
    // a pseudo-waypoint adds its leg length: 12.0 NM to one with a length of 8.5 gives 20.5 to the
    // waypoint after it. The loop stops at the last record whatever its type.
    while (i + 1 < plan->GetCount() && (w->legType == LegPseudoWaypoint || w->legType == LegComputedPoint)) {
        if (w->legType == LegPseudoWaypoint)
            distance += w->legLength;
        w = plan->GetWaypoint(++i);
    }
    infoItems_[INFO_WAYPOINT_ID].value = w->name;
    // Adding 0.5 before the floor rounds to the nearest degree; 359.6 shows as 360, not 0.
    infoItems_[INFO_WAYPOINT_BEARING].value = std::to_wstring(TruncToInt32(std::floor(systems_.desiredTrack + 0.5)));
    wchar_t text[32];
    FormatBounded(text, L"%.1f", distance);
    infoItems_[INFO_WAYPOINT_DISTANCE].value = text;
    const double g = systems_.groundSpeed * kMpsPerKnot;
    // At 10 m/s or less, about 19 knots, no time is worked out, which also avoids dividing by
    // zero. For 20.5 NM at 250 knots it is 37963 m / 128.6 m/s, cut to 295 s.
    const int t = g > 10.0 ? TruncToInt32(distance * kMetresPerNm / g) : 0;
    // The arrival counts from the start of the current minute: 10:20 is 37200 s, and with 295 s
    // added 37495 s is formatted.
    infoItems_[INFO_WAYPOINT_ETA].value =
        t == 0 ? L"--:--" : Widen(FormatClockTime((nav_.utcHour * 60 + nav_.utcMinute) * 60 + t));
    for (int k = INFO_WAYPOINT_ID; k <= INFO_WAYPOINT_ETA; ++k)
        SetInfoVisible(k, true);
}

void NavigationDisplay::DrawUserMessages() {
    plat::gfx::Graphics& g = G();
    const SharedCockpitBlock* block = SharedBlock();
    UserMessage& chrono = userMessages_[4];
    chrono.label = Widen(FormatMinutesSeconds(block ? block->ChronoElapsed : 0));
    chrono.present = mode_ != MODE_PLAN && block && block->ChronoState != 0;
    // The box is measured only after a geometry change or while it has no width, so the background
    // doesn't shift with every new digit. The label is set above even when hidden, so there is
    // text to measure.
    if (IsGeometryDirty() || chronoBox_.Width <= 0) {
        codedFormat_.SetAlignment(plat::gfx::StringAlignment::Near);
        g.MeasureString(chrono.label, GetFont(35), plat::gfx::RectF{chrono.position.X, chrono.position.Y, 0, 0},
                        &codedFormat_, &chronoBox_);
    }
    // The background must be filled before the base class draws the messages, or it would cover
    // the time.
    if (chrono.present)
        g.FillRectangle(GetBrush(18), chronoBox_);

    const double now = nav_.time;
    const wchar_t* change = nullptr;
    // Each flag stays for less than one second after its change, and a mode change takes
    // precedence over a range change. A change time of 0 or less counts as none.
    if (modeChangeTime_ > 0 && now - modeChangeTime_ < 1.0)
        change = L"MODE CHANGE";
    else if (rangeChangeTime_ > 0 && now - rangeChangeTime_ < 1.0)
        change = L"RANGE CHANGE";
    if (change && mapValid_)
        g.DrawString(change, GetFont(36), PointF{500, 500}, &centered_, GetBrush(68));

    NavigationDisplayBase::DrawUserMessages();

    const FlightPlan* plan = systems_.activePlan;
    if (systems_.flightPhase == kPhaseApproach && plan && plan->GetArrivalRunway()->ilsFrequency > 0.0) {
        plat::gfx::StringFormat top;
        top.SetAlignment(plat::gfx::StringAlignment::Center);
        g.DrawString(L"ILS APP", GetFont(5), PointF{500, 0}, &top, GetBrush(7));
    }
}

// The texts and display flags must be set before the redraw that uses them.
void NavigationDisplay::PrepareRedraw(GaugeHeader* gauge) {
    SetCornerTexts();
    Redraw(gauge);
}

void NavigationDisplay::SetCornerTexts() {
    if (mode_ == MODE_PLAN) {
        userMessages_[0].present = userMessages_[1].present = false;
        for (int k : {INFO_VOR1_ID, INFO_VOR1_BEARING, INFO_VOR1_DISTANCE, INFO_VOR2_ID, INFO_VOR2_BEARING,
                      INFO_VOR2_DISTANCE, INFO_ADF_ID, INFO_ADF_BEARING})
            infoItems_[std::size_t(k)].display = DISPLAY_NEVER;
        return;
    }
    // Selector 2 shows the VOR, 0 the ADF and other values nothing. The three fields are reached
    // by counting up from the first, so ident, bearing and distance must stay adjacent in the
    // enumeration.
    auto side = [&](int selector, UserMessage& message, int first, const wchar_t* vorText) {
        const bool vor = selector == 2, adf = selector == 0;
        message.label = vor ? vorText : adf ? L"ADF" : L"";
        message.present = !message.label.empty();
        for (int k = first; k < first + 3; ++k)
            infoItems_[std::size_t(k)].display = vor ? DISPLAY_ALWAYS : DISPLAY_NEVER;
        if (adf) {
            // There is a single ADF ident field, so it moves to the place of this side's VOR
            // ident. With ADF on both sides the second call decides and it stands on side 2.
            InfoItem& adfId = infoItems_[INFO_ADF_ID];
            adfId.position = infoItems_[std::size_t(first)].position;
            adfId.alignment = infoItems_[std::size_t(first)].alignment;
            adfId.display = DISPLAY_ALWAYS;
        }
    };
    side(systems_.bearingSelector1, userMessages_[0], INFO_VOR1_ID, L"VOR1");
    side(systems_.bearingSelector2, userMessages_[1], INFO_VOR2_ID, L"VOR2");
    // The helper only ever turns the ADF ident on, so it has to be turned off here once neither
    // side selects it.
    if (systems_.bearingSelector1 != 0 && systems_.bearingSelector2 != 0)
        infoItems_[INFO_ADF_ID].display = DISPLAY_NEVER;

    const int index = systems_.efisNdModeIndex;
    const bool rose = index == 0 || index == 1;
    // The rose modes swap the waypoint fields for messages 5 to 9. Slot 7 gets only its visibility
    // here, its label is left as it is.
    for (int n = 5; n < 10; ++n)
        userMessages_[std::size_t(n)].present = rose;
    for (int k = INFO_WAYPOINT_ID; k <= INFO_WAYPOINT_ETA; ++k)
        infoItems_[std::size_t(k)].display = rose ? DISPLAY_NEVER : DISPLAY_ALWAYS;
    if (!rose)
        return;
    // Dashes replace frequency and ident only in the ILS mode without a localizer signal; the VOR
    // mode shows both texts regardless. The course is shown either way, padded to three digits, so
    // 7 reads "007".
    const bool noLocalizer = index == 0 && !nav_.localizerSignal;
    userMessages_[5].label = index == 0 ? L"ILS1" : L"VOR1";
    userMessages_[6].label = noLocalizer ? L"---.--" : nav_.nav1FrequencyText;
    wchar_t course[8];
    std::swprintf(course, 8, L"%03d", nav_.nav1Course);
    userMessages_[8].label = course;
    userMessages_[9].label = noLocalizer ? L"----" : nav_.nav1IdentText;
}

void NavigationDisplay::DrawTuningLetters() {
    const struct {
        int item;
        int mode;
        float side; // the letter stands right of VOR1's ident and left of VOR2's
    } vors[2] = {{INFO_VOR1_ID, systems_.vor1TuneMode, 1.0f}, {INFO_VOR2_ID, systems_.vor2TuneMode, -1.0f}};
    for (const auto& vor : vors) {
        const InfoItem& item = infoItems_[std::size_t(vor.item)];
        // Besides hidden fields, a field at exactly (-1000, -1000) is treated as having no place
        // on the display.
        if ((vor.mode != 1 && vor.mode != 2) || !item.visible || (item.position.X == -1000.0f && item.position.Y == -1000.0f))
            continue;
        // Built once and then reused: the face comes from the VOR1 ident's font slot, size and
        // style from slot 4, with underlining added.
        if (!tuningLetterFont_) {
            const FontRecord& face = FontSlot(14 + INFO_VOR1_ID);
            const FontRecord& size = FontSlot(4);
            tuningLetterFont_ = std::make_unique<plat::gfx::Font>(std::wstring(face.faceName), float(size.size),
                                                                  size.style | plat::gfx::FontStyleUnderline);
        }
        // A three-character ident gets the smaller shift, any other length 180. For VOR1 at x = 50
        // the letter goes to 150, for VOR2 at x = 950 to 850.
        const float shift = item.value.size() == 3 ? 100.0f : 180.0f;
        DrawCodedText(G(), vor.mode == 1 ? L"M" : L"R", tuningLetterFont_.get(),
                      PointF{item.position.X + vor.side * shift, item.position.Y}, item.alignment,
                      GetBrush(46 + vor.item));
    }
}
