// The airports, stations and waypoints of the map-data loader around the aircraft, filtered by the
// EFIS map-layer buttons, and the two VORs the flight management tuned.
#include "display/nd/NavigationDisplay.h"

#include "display/DrawPrimitives.h"
#include "fmgc/NavDatabase.h"

#include <iterator>

namespace {

using plat::gfx::PointF;

// The loader's display buffer never holds more.
constexpr int kMaxMapItems = 1000;

// The values are separate bits, but DrawMapItems compares a record's kind as a whole, so a record
// with two bits set, such as 3, matches no case and is not drawn.
enum MapItemKind { kVorA = 1, kVorB = 2, kNdb = 4, kAirport = 8, kWaypoint = 16 };

// A null tuned record or one with an empty ident matches nothing, so in that case no item is held
// back from the normal drawing.
bool SameIdent(const MapItem& item, const MapItem* tuned) {
    return tuned && tuned->ident[0] && std::wstring_view(item.ident) == std::wstring_view(tuned->ident);
}

} // namespace

// DrawFlightPlan must run its earlier steps first: WaypointShows reads the visible map area and
// label sizes set there, and IsNameInPlans reads the name lists collected there.
void NavigationDisplay::DrawMapItems() {
    SharedCockpitBlock* block = SharedBlock();
    if (!block || !systems_.fmgcPositionUsable)
        return;
    double refLat = 0, refLon = 0;
    // Passing false lets plan mode centre on the chosen waypoint even when the plan holds just
    // one, while the plan's own drawing then falls back to the aircraft position.
    ReferencePoint(refLat, refLon, false);
    const GeoOrigin reference(GeoPosition{refLat, refLon});
    // A null list counts as zero items, so the loop is skipped but the tuned stations below are
    // still drawn.
    const int count = systems_.mapItems ? std::min(systems_.mapItemCount, kMaxMapItems) : 0;
    for (int i = 0; i < count; ++i) {
        const MapItem& item = systems_.mapItems[i];
        // Waypoints of the plans have their symbols from DrawPlanSymbols already. The test is by
        // name alone and comes before the projection, which a skipped item then doesn't need.
        if (IsNameInPlans(item.ident, false))
            continue;
        const PointF at = ProjectWaypoint(item.latitude, item.longitude, reference);
        if (!WaypointShows(at, item.ident, std::size(item.ident)))
            continue;
        switch (item.kind) {
        case kVorA:
        case kVorB:
            // The tuned stations are left to the last loop, which draws them highlighted whatever
            // the state of the layer button; without this test they would be drawn twice.
            if (block->VorLayer && !SameIdent(item, systems_.vor1Navaid) && !SameIdent(item, systems_.vor2Navaid))
                DrawVorSymbol(at, item.ident, false);
            break;
        case kNdb:
            if (block->NdbLayer)
                DrawNdbSymbol(at, item.ident);
            break;
        case kAirport:
            if (block->AirportLayer)
                DrawAirportSymbol(at, item.ident, 38);
            break;
        case kWaypoint:
            if (block->WaypointLayer)
                DrawWaypointSymbol(at, item.ident);
            break;
        default:
            break;
        }
    }
    // A tuned record without an ident is no station: nothing to show.
    for (const MapItem* tuned : {systems_.vor1Navaid, systems_.vor2Navaid})
        if (tuned && tuned->ident[0])
            DrawVorSymbol(ProjectWaypoint(tuned->latitude, tuned->longitude, reference), tuned->ident, true);
}

// The four ticks run from S to S/2 off the centre, so they end on the circle: with S = 10 the
// circle has radius 5 and each tick covers 5 to 10. The highlighted form takes pen 2 but brush 8,
// while the plain one uses 38 for both.
void NavigationDisplay::DrawVorSymbol(PointF p, const wchar_t* ident, bool highlighted) {
    plat::gfx::Graphics& g = G();
    const float S = fpWaypointSize_;
    const plat::gfx::Pen* pen = GetPen(highlighted ? 2 : 38);
    DrawCircle(g, pen, p, S / 2);
    g.DrawLine(pen, p.X - S, p.Y, p.X - S / 2, p.Y);
    g.DrawLine(pen, p.X + S, p.Y, p.X + S / 2, p.Y);
    g.DrawLine(pen, p.X, p.Y - S, p.X, p.Y - S / 2);
    g.DrawLine(pen, p.X, p.Y + S, p.X, p.Y + S / 2);
    g.DrawString(ident, GetFont(11), PointF{p.X + fpWaypointLabelOffset_.X, p.Y + fpWaypointLabelOffset_.Y},
                 &LabelFormat(), GetBrush(highlighted ? 8 : 38));
}

void NavigationDisplay::DrawNdbSymbol(PointF p, const wchar_t* ident) {
    plat::gfx::Graphics& g = G();
    DrawCircle(g, GetPen(38), p, fpWaypointSize_ / 2);
    g.DrawString(ident, GetFont(11), PointF{p.X + fpWaypointLabelOffset_.X, p.Y + fpWaypointLabelOffset_.Y},
                 &LabelFormat(), GetBrush(38));
}

// The entry picks both the pen and the brush, so star and ident share one index: 38 for map items,
// 0 for a plan airport without a runway. The diagonals reach S along both axes and are therefore
// longer than the upright arms.
void NavigationDisplay::DrawAirportSymbol(PointF p, const wchar_t* ident, int entry) {
    plat::gfx::Graphics& g = G();
    const float S = fpWaypointSize_;
    const plat::gfx::Pen* pen = GetPen(entry);
    g.DrawLine(pen, p.X - S, p.Y, p.X + S, p.Y);
    g.DrawLine(pen, p.X, p.Y - S, p.X, p.Y + S);
    g.DrawLine(pen, p.X - S, p.Y - S, p.X + S, p.Y + S);
    g.DrawLine(pen, p.X - S, p.Y + S, p.X + S, p.Y - S);
    g.DrawString(ident, GetFont(11), PointF{p.X + fpWaypointLabelOffset_.X, p.Y + fpWaypointLabelOffset_.Y},
                 &LabelFormat(), GetBrush(entry));
}

void NavigationDisplay::DrawWaypointSymbol(PointF p, const wchar_t* ident) {
    plat::gfx::Graphics& g = G();
    const float h = fpWaypointSize_ / 2;
    // Y grows downwards, so the apex is the corner at p.Y - h. With S = 10 the corners lie at (-5,
    // 5), (5, 5) and (0, -5) from the point.
    const PointF triangle[3] = {{p.X - h, p.Y + h}, {p.X + h, p.Y + h}, {p.X, p.Y - h}};
    g.DrawPolygon(GetPen(38), triangle, 3);
    g.DrawString(ident, GetFont(11), PointF{p.X + fpWaypointLabelOffset_.X, p.Y + fpWaypointLabelOffset_.Y},
                 &LabelFormat(), GetBrush(38));
}
