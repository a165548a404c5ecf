// The traffic symbols of the configurable display.
#include "display/nd/NavigationDisplayBase.h"

#include "display/DrawPrimitives.h"

#include <cmath>
#include <cstdlib>
#include <string>

using plat::gfx::PointF;

std::vector<NavigationDisplayBase::TrafficTarget> NavigationDisplayBase::CollectTraffic(int firstIndex) {
    std::vector<TrafficTarget> targets;
    // With both limits at zero there is no altitude filter at all.
    const bool band = tcasLowerLimit_ != 0 || tcasUpperLimit_ != 0;
    // The refresh comes before the return for PLAN, and DrawTraffic calls this method before
    // testing tcasDisplay_. The traffic data therefore stays current while no symbols are shown.
    traffic_->UpdateEverySecond();
    if (mode_ == MODE_PLAN || range_ <= 0.0f)
        return targets;
    const int own = nav_.indicatedAltitude;
    // The limits are offsets from own altitude, so the lower one is normally negative: at 10000 ft
    // with -2700 and 2700 the band is 7300 to 12700, both ends excluded.
    const int lower = own + tcasLowerLimit_, upper = own + tcasUpperLimit_;
    for (int i = firstIndex; i < traffic_->GetCount(); ++i) {
        const TrafficItem* item = traffic_->GetItem(i);
        const double* p = item->GetPosition();
        double distance = 0, course = 0;
        DistanceAndCourse(p[0], p[1], distance, course);
        // Traffic exactly at the minimum height is dropped too.
        if (!(item->GetHeightAboveGround() > tcasMinimumHeight_))
            continue;
        if (band && !(lower < p[2] && p[2] < upper))
            continue;
        const int relative = int(std::trunc(p[2])) - own;
        targets.push_back(TrafficTarget{item, Project(distance, course), distance, relative});
    }
    return targets;
}

void NavigationDisplayBase::DrawTraffic() {
    // The first record is the user's own aircraft.
    const std::vector<TrafficTarget> targets = CollectTraffic(1);
    if (!tcasDisplay_)
        return;
    plat::gfx::Graphics& g = G();
    const float s = tcasSymbolSize_;
    for (const TrafficTarget& t : targets) {
        // The closest class is tested first, and a distance equal to a threshold falls into the
        // farther class. The same number picks both pen and brush, so the two tables must agree at
        // 43 to 45.
        const int entry = t.distanceNm < tcasDangerDistance_ ? 45 : t.distanceNm < tcasNearDistance_ ? 44 : 43;
        const PointF p = t.position;
        switch (tcasShape_) {
        case SHAPE_SQUARE: g.DrawRectangle(GetPen(entry), p.X - s, p.Y - s, 2 * s, 2 * s); break;
        case SHAPE_CIRCLE: DrawCircle(g, GetPen(entry), p, s); break;
        case SHAPE_DIAMOND: DrawDiamond(g, GetPen(entry), p, s); break;
        default: break;
        }
        ApplyRenderQuality(true);
        // Shown in hundreds of feet by integer division, which drops the remainder: 1250 gives 12
        // and -50 gives 0.
        if (tcasAltitudeDifference_)
            g.DrawString(std::to_wstring(t.relativeAltitude / 100), GetFont(12), PointF{p.X + s, p.Y}, &leftMiddle_,
                         GetBrush(entry));
        const int vs = t.item->GetVerticalSpeed();
        if (tcasArrow_ && std::abs(vs) > 100) {
            // Rates within 100 either way were excluded above, so below 1 here means a real
            // descent. The second element terminates the string.
            const wchar_t arrow[2] = {vs < 1 ? tcasDownArrowChar_ : tcasUpArrowChar_, 0};
            g.DrawString(arrow, GetFont(13), PointF{p.X - s, p.Y}, &rightMiddle_, GetBrush(entry));
        }
    }
}
