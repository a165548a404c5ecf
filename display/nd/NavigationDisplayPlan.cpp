// The flight management's plans on the main display: legs, holds, waypoint and pseudo-waypoint
// symbols, constraints and runways; the active plan, and the temporary plan over it while the MCDU
// shows one. The projected points stay with the display, so the flight management's records are
// only read here.
#include "display/nd/NavigationDisplay.h"

#include "core/Geodesy.h"
#include "display/DrawPrimitives.h"
#include "display/nd/SavedGraphicsState.h"
#include "fmgc/FlightPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

using plat::gfx::PointF;

constexpr float kFeetToNm = 0.30480370641307f * 0.00054f;

// Both conditions count: a LegHold record of another category, without a hold fix flag, is handled
// by DrawLegs as a straight leg.
bool IsHoldRecord(const FlightPlanWaypoint& w) { return w.legType == LegHold && w.category == 2; }

// A text field of the records, up to its terminator or its end.
std::wstring_view Bounded(const wchar_t* text, std::size_t capacity) {
    std::size_t n = 0;
    while (n < capacity && text[n])
        ++n;
    return {text, n};
}

bool Meets(const plat::gfx::RectF& a, const plat::gfx::RectF& b) {
    // The comparisons are strict, so boxes that merely share an edge don't meet: 0 to 10 and 10 to
    // 20 fail on 10 < 10.
    return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

// The box of two corners, grown by a pen's width.
plat::gfx::RectF Around(PointF a, PointF b, float width) {
    // A stroke reaches half its width beyond its line, so growing by the full width errs towards
    // drawing. The floor of 1 covers very thin pens.
    const float m = std::max(width, 1.0f);
    const float left = std::min(a.X, b.X) - m, top = std::min(a.Y, b.Y) - m;
    return {left, top, std::max(a.X, b.X) + m - left, std::max(a.Y, b.Y) + m - top};
}

} // namespace

// The temporary plan needs both its flag and its pointer; otherwise the active plan is returned,
// which may be null, so callers have to check.
const FlightPlan* NavigationDisplay::ShownPlan() const {
    return systems_.temporaryPlanShown && systems_.temporaryPlan ? systems_.temporaryPlan : systems_.activePlan;
}

// Gives null without a plan, without the shared block, for an empty plan or for a negative index.
// ReferencePoint then stays on the aircraft.
const FlightPlanWaypoint* NavigationDisplay::PlanCentreWaypoint() const {
    const FlightPlan* plan = ShownPlan();
    const SharedCockpitBlock* block = const_cast<NavigationDisplay*>(this)->SharedBlock();
    if (!plan || !block || plan->GetCount() == 0)
        return nullptr;
    // Signed 64-bit values let the unsigned count and the index be compared as plain numbers. An
    // index past the end takes the last waypoint: 5 waypoints and index 9 give 4.
    const std::int64_t last = std::int64_t(plan->GetCount()) - 1;
    const std::int64_t index = std::min<std::int64_t>(block->PlanCentreIndex, last);
    return index >= 0 ? plan->GetWaypoint(std::uint32_t(index)) : nullptr;
}

// The aircraft position is written first, so both outputs are set on every path; only plan mode
// can replace it by the centre waypoint. Everything projected for one picture has to start from
// the same reference, or plan and aircraft would drift apart.
void NavigationDisplay::ReferencePoint(double& latitude, double& longitude, bool planItself) const {
    latitude = systems_.fmgcLatitude;
    longitude = systems_.fmgcLongitude;
    if (mode_ != MODE_PLAN)
        return;
    const FlightPlan* plan = ShownPlan();
    // For the plan's own drawing a single waypoint is not enough to centre on, so the aircraft
    // remains the reference.
    if (planItself && (!plan || plan->GetCount() < 2))
        return;
    if (const FlightPlanWaypoint* centre = PlanCentreWaypoint()) {
        latitude = centre->latitude;
        longitude = centre->longitude;
    }
}

// Uses the same reference as the plan's drawing, so the result is where the aircraft stands on the
// projected plan. Outside plan mode the reference is the aircraft itself.
PointF NavigationDisplay::PlanAircraftOffset() const {
    double lat = 0, lon = 0;
    ReferencePoint(lat, lon, true);
    return ProjectWaypoint(systems_.fmgcLatitude, systems_.fmgcLongitude, lat, lon);
}

// The lists hold views into the plans' own records, not copies, so they are good only while those
// records stay in place and unchanged. DrawFlightPlan refills or clears them at every pass that
// gets as far as drawing.
void NavigationDisplay::CollectPlanNames() {
    auto collect = [](const FlightPlan* plan, std::vector<std::wstring_view>& names) {
        names.clear();
        if (!plan)
            return;
        // Starts one waypoint before the next one, so names further back are not held. With a next
        // index of 0 the unsigned start wraps to the largest value and the list stays empty.
        for (std::uint32_t i = plan->GetNextWaypointIndex() - 1; i < plan->GetCount(); ++i) {
            const wchar_t* name = plan->GetWaypoint(i)->name;
            names.push_back(Bounded(name, std::size(plan->GetWaypoint(i)->name)));
        }
        // IsNameInPlans uses a binary search, which gives wrong answers on an unsorted list.
        std::sort(names.begin(), names.end());
    };
    collect(systems_.activePlan, activeNames_);
    collect(systems_.temporaryPlanShown ? systems_.temporaryPlan : nullptr, temporaryNames_);
}

// DrawPlanSymbols asks for the temporary plan alone, to find active waypoints which that plan
// repeats; DrawMapItems asks for both plans. The name must be terminated, unlike the bounded
// fields the lists are built from.
bool NavigationDisplay::IsNameInPlans(const wchar_t* name, bool temporaryOnly) const {
    const std::wstring_view key(name);
    return std::binary_search(temporaryNames_.begin(), temporaryNames_.end(), key) ||
           (!temporaryOnly && std::binary_search(activeNames_.begin(), activeNames_.end(), key));
}

// Tests a generous box around symbol and texts against the visible map, so it may keep something
// just outside but should not drop something partly visible. The text reach is added on both sides
// of the label point and so holds for any alignment. With an em of 10, a five-letter name counts
// as six characters and reaches 2 * 10 * 6 + 10 = 130 each way.
bool NavigationDisplay::WaypointShows(PointF at, const wchar_t* name, std::size_t capacity) const {
    const float S = fpWaypointSize_, em = labelEm_;
    // The symbols reach 4 S from the point (the climb and descent marks); the name, with the two
    // constraint lines under it, starts at the label offset, and no character is wider than two ems.
    const float reach = 2.0f * em * float(std::max<std::size_t>(Bounded(name, capacity).size(), 6)) + em;
    const PointF label{at.X + fpWaypointLabelOffset_.X, at.Y + fpWaypointLabelOffset_.Y};
    const float left = std::min(at.X - 4 * S, label.X - reach), right = std::max(at.X + 4 * S, label.X + reach);
    const float top = std::min(at.Y - 4 * S, label.Y - em), bottom = std::max(at.Y + 4 * S, label.Y + 3 * labelLine_ + em);
    return Meets(shownMap_, plat::gfx::RectF{left, top, right - left, bottom - top});
}

// Projects both plans into planPoints_, slot 0 for the active and slot 1 for the temporary one,
// then draws from those points. The same slot and waypoint index select record and point in
// DrawLegs and DrawPlanSymbols, so the points must be pushed in plan order without gaps.
void NavigationDisplay::DrawFlightPlan(bool) {
    if (!systems_.fmgcPositionUsable)
        return;
    plat::gfx::Graphics& g = G();
    SavedGraphicsState clipped(g);
    if (mode_ == MODE_ARC && planClip_)
        g.SetClip(*planClip_, plat::gfx::CombineMode::Intersect);
    // These are the two modes that SetCornerTexts treats as rose. Leaving here also drops the map
    // items and tuned stations, since DrawMapItems is called at the end of this method.
    if (systems_.efisNdModeIndex == 0 || systems_.efisNdModeIndex == 1)
        return;
    // Has to follow the clip above, so that in arc mode the visible area already excludes what the
    // clip cuts off.
    g.GetVisibleClipBounds(&shownMap_);
    const plat::gfx::Font* font = GetFont(11);
    labelEm_ = font ? font->EmSizeInWorld() : 0.0f;
    labelLine_ = font ? font->GetHeight() : 0.0f;

    drawnPlans_ = {systems_.activePlan, systems_.temporaryPlanShown ? systems_.temporaryPlan : nullptr};
    double refLat = 0, refLon = 0;
    ReferencePoint(refLat, refLon, true);
    const GeoOrigin reference(GeoPosition{refLat, refLon});
    for (std::size_t p = 0; p < drawnPlans_.size(); ++p) {
        std::vector<PointF>& points = planPoints_[p];
        // Cleared before the null test, so a plan that has gone leaves no old points behind.
        points.clear();
        const FlightPlan* plan = drawnPlans_[p];
        if (!plan)
            continue;
        const PlanRunway* departure = plan->GetDepartureRunway();
        const PlanRunway* arrival = plan->GetArrivalRunway();
        std::vector<GeoPoint>& geo = planGeo_[p];
        // Resizing keeps the entries of the previous pass, and the comparison below converts only
        // positions that differ from them.
        geo.resize(plan->GetCount());
        for (std::uint32_t i = 0; i < plan->GetCount(); ++i) {
            const FlightPlanWaypoint* w = plan->GetWaypoint(i);
            double lat = w->latitude, lon = w->longitude;
            // With a runway set (id other than -1), its position replaces that of the airport
            // record, so the legs begin and end at the runway that DrawRunway draws.
            if (i == plan->GetDepartureIndex() && departure->id != -1) {
                lat = departure->latitude;
                lon = departure->longitude;
            } else if (i == plan->GetArrivalIndex() && arrival->id != -1) {
                lat = arrival->latitude;
                lon = arrival->longitude;
            }
            if (geo[i].position.latitude != lat || geo[i].position.longitude != lon)
                geo[i] = GeoPoint(GeoPosition{lat, lon});
            points.push_back(ProjectWaypoint(geo[i], reference));
        }
    }

    // Watches the distance to the waypoint before the next one. While it doesn't grow, the
    // smallest value is kept; the first growth means the aircraft is moving away, so drawing
    // starts from that waypoint and the watch ends. Distances of 5.0, 3.2 and 3.4 NM trigger it at
    // the third.
    if (arrivalTracking_ && systems_.activePlan) {
        const std::uint32_t next = systems_.activePlan->GetNextWaypointIndex();
        if (const FlightPlanWaypoint* before = systems_.activePlan->GetWaypoint(next - 1)) {
            float d = 0, c = 0;
            GreatCircleDistanceBearing(GeoPosition{systems_.fmgcLatitude, systems_.fmgcLongitude},
                                       GeoPosition{before->latitude, before->longitude}, d, c);
            if (d > arrivalSmallestDistance_) {
                firstLegIndex_ = int(next - 1);
                arrivalTracking_ = false;
            } else {
                arrivalSmallestDistance_ = d;
            }
        }
    }
    // The names serve the map items and the waypoints the temporary plan shares.
    if (systems_.temporaryPlanShown || (systems_.mapItems && systems_.mapItemCount > 0))
        CollectPlanNames();
    else
        activeNames_.clear(), temporaryNames_.clear();
    // Legs come first so that the symbols lie over the lines, and the map items follow last.
    DrawLegs();
    DrawPlanSymbols();
    DrawMapItems();
}

void NavigationDisplay::DrawLegs() {
    plat::gfx::Graphics& g = G();
    for (std::size_t p = 0; p < drawnPlans_.size(); ++p) {
        const FlightPlan* plan = drawnPlans_[p];
        // A plan of two records or fewer gets no lines. The size test keeps the point index within
        // the projected list.
        if (!plan || plan->GetCount() <= 2 || planPoints_[p].size() != plan->GetCount())
            continue;
        const plat::gfx::Pen* pen = GetPen(p == 1 ? 32 : systems_.headingOrTrackMode ? 30 : 29);
        const std::vector<PointF>& pts = planPoints_[p];
        for (std::uint32_t i = std::uint32_t(std::max(firstLegIndex_, 0)); i + 1 < plan->GetCount(); ++i) {
            const FlightPlanWaypoint& a = *plan->GetWaypoint(i);
            const FlightPlanWaypoint& b = *plan->GetWaypoint(i + 1);
            const PointF pa = pts[i], pb = pts[i + 1];
            const bool holdFix = a.holdFix != 0;
            // An ordinary leg is a straight line, left out if either end is a discontinuity or the
            // end of the plan, which shows as a gap in the route.
            if (!holdFix && !IsHoldRecord(a)) {
                auto breaks = [](const FlightPlanWaypoint& w) {
                    return w.legType == LegDiscontinuity || w.legType == LegEndOfPlan;
                };
                if (!breaks(a) && !breaks(b) && Meets(shownMap_, Around(pa, pb, pen->GetWidth())))
                    g.DrawLine(pen, pa, pb);
                continue;
            }
            // The hold fix sets the start angle of the first half circle, and the hold record
            // after it adds half a turn for the other half. The angle is carried from one pass to
            // the next, so the records must be taken in order. Course 90 with heading 30 gives
            // 240, then 420, which is the same as 60. Plan mode leaves the heading out.
            if (holdFix)
                holdAngle_ = float(a.inboundCourse) + 180.0f - (mode_ == MODE_PLAN ? 0.0f : float(nav_.heading));
            else
                holdAngle_ += 180.0f;
            // The two points are the ends of a diameter. From (100, 100) to (100, 140) the centre
            // is (100, 120) and the radius 20. Coinciding points give radius 0 and no arc.
            const PointF mid{(pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2};
            const float r = std::hypot(pb.X - pa.X, pb.Y - pa.Y) / 2;
            if (r > 0 && Meets(shownMap_, Around(PointF{mid.X - r, mid.Y - r}, PointF{mid.X + r, mid.Y + r}, pen->GetWidth())))
                g.DrawArc(pen, mid.X - r, mid.Y - r, 2 * r, 2 * r, holdAngle_, 180.0f);
        }
    }
}

void NavigationDisplay::DrawPlanSymbols() {
    plat::gfx::Graphics& g = G();
    const float S = fpWaypointSize_;
    const plat::gfx::StringFormat& label = LabelFormat();
    const plat::gfx::Font* font = GetFont(11);
    // A negative value means not measured yet; afterwards the spacing is kept until something sets
    // it negative again.
    if (lineSpacing_ < 0)
        lineSpacing_ = font ? font->GetSize() : 0.0f;
    const float h = lineSpacing_;
    const SharedCockpitBlock* block = SharedBlock();
    const bool constraints = block && block->ConstraintLayer != 0;
    const bool temporaryShown = drawnPlans_[1] != nullptr;
    for (std::size_t p = 0; p < drawnPlans_.size(); ++p) {
        const FlightPlan* plan = drawnPlans_[p];
        if (!plan || planPoints_[p].size() != plan->GetCount())
            continue;
        for (std::uint32_t i = std::uint32_t(std::max(firstLegIndex_, 0)); i < plan->GetCount(); ++i) {
            const FlightPlanWaypoint& w = *plan->GetWaypoint(i);
            const int type = w.legType;
            if (type == LegDiscontinuity || type == LegEndOfPlan || type == LegComputedPoint || type == LegHold)
                continue;
            // The temporary plan draws a waypoint of the same name itself, so drawing it here too
            // would put two colours on top of each other.
            if (p == 0 && temporaryShown && IsNameInPlans(w.name, true))
                continue;
            // One index serves pen and brush alike: 33 for the temporary plan, 28 for the active
            // plan's next leg, 27 for its other waypoints.
            const int entry = p == 1 ? 33 : i == plan->GetNextLegIndex() ? 28 : 27;
            const PointF at = planPoints_[p][i];
            // Airports skip this test because a runway can reach far beyond the box that
            // WaypointShows assumes.
            if (type != LegAirport && !WaypointShows(at, w.name, std::size(w.name)))
                continue;
            if (type == LegAirport) {
                const bool departure = i == plan->GetDepartureIndex();
                // An airport record that is neither departure nor arrival gets no symbol.
                if (!departure && i != plan->GetArrivalIndex())
                    continue;
                if ((departure ? plan->GetDepartureRunway() : plan->GetArrivalRunway())->id != -1)
                    DrawRunway(*plan, departure);
                else
                    DrawAirportSymbol(at, w.name, 0);
                continue;
            }
            if (type == LegPseudoWaypoint) {
                const float x = at.X, y = at.Y;
                switch (w.category) {
                case PseudoLimit:
                    g.FillEllipse(GetBrush(3), x - S, y - S, 2 * S, 2 * S);
                    break;
                case PseudoDecelerate:
                    // The filled disc goes first, to cover the leg line beneath the ring and the
                    // letter.
                    g.FillEllipse(GetBrush(1), x - 1.5f * S, y - 1.5f * S, 3 * S, 3 * S);
                    DrawCircle(g, GetPen(3), at, 1.5f * S);
                    g.DrawString(L"D", font, at, &centered_, GetBrush(3));
                    break;
                case PseudoTopOfClimb: {
                    // Y grows downwards, so this line rises and then levels off. With S = 10 and
                    // the point at (100, 100) it runs to (120, 80) and (140, 80), where the two
                    // short strokes form the arrowhead.
                    const PointF line[3] = {at, {x + 2 * S, y - 2 * S}, {x + 4 * S, y - 2 * S}};
                    g.DrawLines(GetPen(0), line, 3);
                    g.DrawLine(GetPen(0), line[2], PointF{x + 3 * S, y - 3 * S});
                    g.DrawLine(GetPen(0), line[2], PointF{x + 3 * S, y - S});
                    break;
                }
                case PseudoTopOfDescent: {
                    // The reverse of the climb mark: level first, then down, from (100, 100) to
                    // (120, 100) and (140, 120) with S = 10.
                    const PointF line[3] = {at, {x + 2 * S, y}, {x + 4 * S, y + 2 * S}};
                    g.DrawLines(GetPen(0), line, 3);
                    g.DrawLine(GetPen(0), line[2], PointF{x + 4 * S, y + S});
                    g.DrawLine(GetPen(0), line[2], PointF{x + 3 * S, y + 2 * S});
                    break;
                }
                default:
                    break;
                }
                continue;
            }
            DrawDiamond(g, GetPen(entry), at, S);
            const PointF name{at.X + fpWaypointLabelOffset_.X, at.Y + fpWaypointLabelOffset_.Y};
            g.DrawString(w.name, font, name, &label, GetBrush(entry));
            if (!constraints)
                continue;
            const bool altitude = w.altitudeConstraintType != 0;
            const bool speed = w.speedConstraint != 0;
            wchar_t text[32];
            if (altitude) {
                const int feet = w.altitudeConstraint;
                // Below the transition altitude the value is in feet, from it upwards a flight
                // level with the remainder cut off. With a transition altitude of 5000, 4000 stays
                // "4000", 5000 becomes "FL050" and 12550 "FL125".
                if (feet < systems_.transitionAltitude)
                    std::swprintf(text, 32, L"%d", feet);
                else
                    std::swprintf(text, 32, L"FL%03d", feet / 100);
                g.DrawString(text, font, PointF{name.X, name.Y + h}, &label, GetBrush(3));
            }
            // The speed keeps the second line below the name even without an altitude, so its
            // place alone tells it from one.
            if (speed) {
                std::swprintf(text, 32, L"%d", w.speed);
                g.DrawString(text, font, PointF{name.X, name.Y + 2 * h}, &label, GetBrush(3));
            }
            if (altitude || speed)
                DrawCircle(g, GetPen(3), at, 1.8f * S);
        }
    }
}

// Takes the same reference as DrawFlightPlan, so the runway falls on the point where the legs meet
// it.
void NavigationDisplay::DrawRunway(const FlightPlan& plan, bool departure) {
    const PlanRunway& rwy = departure ? *plan.GetDepartureRunway() : *plan.GetArrivalRunway();
    double refLat = 0, refLon = 0;
    ReferencePoint(refLat, refLon, true);
    const PointF at = ProjectWaypoint(rwy.latitude, rwy.longitude, refLat, refLon);
    // The minimum sizes keep a runway visible at wide ranges: 10000 ft at a scale of 10 would be
    // about 16 units and becomes 40, while at a scale of 50 it is about 82.
    const float length = std::max(float(rwy.length) * kFeetToNm * mapScale_, 40.0f);
    const float width = std::max(float(rwy.width) * kFeetToNm * mapScale_, 20.0f);
    // The true heading is turned to magnetic and then made relative to the aircraft's heading,
    // except in plan mode: 95 - 5 - 30 gives 60.
    double rotation = double(rwy.trueHeading) - systems_.magneticVariation - (mode_ == MODE_PLAN ? 0.0 : nav_.heading);
    rotation = std::fmod(rotation, 360.0);
    // The choice depends on the display state and not on the plan passed in, so runways of both
    // plans take 33 while the temporary one is shown.
    const int entry = systems_.temporaryPlanShown ? 33 : 0;
    plat::gfx::Graphics& g = G();
    {
        SavedGraphicsState placed(g);
        g.TranslateTransform(at.X, at.Y);
        g.RotateTransform(float(rotation));
        // The outline runs upwards from the origin, so the runway position is the middle of its
        // near end and the rotation turns the strip about that end. The labels are drawn after
        // this block because they must stay upright.
        const PointF outline[4] = {{-width / 2, -length}, {-width / 2, 0}, {width / 2, 0}, {width / 2, -length}};
        g.DrawPolygon(GetPen(entry), outline, 4);
    }
    const plat::gfx::Font* font = GetFont(11);
    const PointF name{at.X + fpWaypointLabelOffset_.X, at.Y + fpWaypointLabelOffset_.Y};
    g.DrawString(rwy.runwayIdent, font, name, &LabelFormat(), GetBrush(entry));
    g.DrawString(rwy.ilsIdent, font, PointF{name.X, name.Y + (font ? font->GetSize() : 0.0f)}, &LabelFormat(),
                 GetBrush(entry));
}
