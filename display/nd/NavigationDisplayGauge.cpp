/*
 * Adds a vertical profile of the flight plan below the navigation display and connects the display
 * to the gauge host. Each update runs the base display first, then checks whether the geometry or
 * the primary flight display's separator has changed and, if so, lays out the profile band again.
 * Drawing uses that stored layout and is skipped when there is no room for a band. Host services
 * and mouse events arrive through free functions at the end, which pass them to the single gauge
 * object or its live instance.
 */
#include "display/nd/NavigationDisplayGauge.h"

#include "display/DisplayGaugeElements.h"

#include "core/Geodesy.h"
#include "display/DrawPrimitives.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "fmgc/FlightPlan.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using plat::gfx::PointF;

// The height is optional: pass null when the width is enough. The box starts at zero, so a
// measurement that leaves it untouched yields zero.
float MeasureWidth(plat::gfx::Graphics& g, const wchar_t* text, const plat::gfx::Font* font, float* height) {
    plat::gfx::RectF box{};
    g.MeasureString(text, font, plat::gfx::RectF{0, 0, 0, 0}, nullptr, &box);
    if (height)
        *height = box.Height;
    return box.Width;
}

} // namespace

float NavigationDisplayGauge::SeparatorY() const {
    const PrimaryFlightDisplayGauge* pfd = gPrimaryFlightDisplayGauge.Instance();
    // Zero stands for no primary flight display, and BuildProfileGeometry takes it to mean that
    // there is no band.
    return pfd ? pfd->GetSeparatorY() : 0.0f;
}

void NavigationDisplayGauge::Update() {
    NavigationDisplay::Update();
    // The primary display may be scaled after this one, or come and go: its separator is followed
    // whenever it moves, not only when this display is resized.
    const float separator = SeparatorY();
    if (IsGeometryDirty() || separator != profileSeparator_) {
        // Must be stored before the call, since BuildProfileGeometry reads the band's top edge
        // from this member.
        profileSeparator_ = separator;
        BuildProfileGeometry();
    }
    if (!profile_.shown)
        return;
    DrawVerticalProfile();
    G().DrawLine(GetPen(0), 0, profile_.top, DesignWidth(), profile_.top);
}

void NavigationDisplayGauge::BuildProfileGeometry() {
    ProfileGeometry& p = profile_;
    // Starts from defaults so that the early return below leaves the profile hidden instead of
    // keeping an old layout.
    p = ProfileGeometry{};
    const float top = profileSeparator_;
    // Without a primary flight display strip to line up with, there is no band to draw the profile in.
    if (!(top > 0.0f && top < DesignHeight()))
        return;
    plat::gfx::Graphics& g = G();
    p.shown = true;
    p.tick = DesignWidth() * 0.01f;
    p.top = top;
    p.height = DesignHeight() - top;
    float h = 0;
    // Seven digits set the left margin. With a width of 100 the axis lies at 80 and the plot
    // starts at 130, leaving room for altitude labels left of the axis and ticks to its right.
    const float w = MeasureWidth(g, L"0000000", GetFont(27), &h);
    p.axisX = 0.8f * w;
    p.plotLeft = p.axisX + 0.5f * w;
    // One text height stays free above and below the plot; the distance labels sit in the upper
    // strip.
    p.plotTop = top + h;
    p.plotBottom = DesignHeight() - h;
    // The last distance label is centred on the right edge, so the margin keeps its right half on
    // the display.
    p.plotRight = DesignWidth() - MeasureWidth(g, L"00", GetFont(14), nullptr);
    p.gridStep = (p.plotRight - p.plotLeft) / 4;
    float zeroHeight = 0;
    MeasureWidth(g, L"0", GetFont(11), &zeroHeight);
    // Half the text height plus the symbol's radius places a centred name directly beneath its
    // waypoint circle.
    p.labelOffset = zeroHeight / 2 + fpWaypointSize_ / 2;
    plat::gfx::GraphicsPath rect;
    rect.AddRectangle(plat::gfx::RectF{p.plotLeft, p.plotTop, p.plotRight - p.plotLeft, p.plotBottom - p.plotTop});
    profileClip_ = std::make_unique<plat::gfx::Region>(rect);
}

void NavigationDisplayGauge::DrawVerticalProfile() {
    plat::gfx::Graphics& g = G();
    const ProfileGeometry& p = profile_;
    // The tick lengths come from the ARC geometry whatever mode is selected.
    const ModeGeometry& arc = Geometry(MODE_ARC);
    g.DrawLine(GetPen(0), p.axisX, p.top + p.tick, p.axisX, DesignHeight());

    // Below -10000 ft the count would reach 0 and the scale divide by it.
    const int n = std::max(nav_.indicatedAltitude / 10000 + 1, 1);
    // The scale ends at the next multiple of 10000 above the aircraft: 35000 ft gives n = 35000 /
    // 10000 + 1 = 4 and a top of 40000. Exactly 40000 gives 5, so the aircraft does not sit on the
    // upper edge.
    const float step = (p.plotBottom - p.plotTop) / float(n);
    for (int k = 0; k <= n; ++k) {
        // Each step has a long tick and, half a step lower on screen, a short one; for k = 0 the
        // short tick falls below the zero line.
        const float y = p.plotBottom - float(k) * step;
        g.DrawLine(GetPen(0), p.axisX, y, p.axisX + arc.bigTickSize, y);
        g.DrawLine(GetPen(0), p.axisX, y + step / 2, p.axisX + arc.smallTickSize, y + step / 2);
        g.DrawString(std::to_wstring(k * 10000), GetFont(27), PointF{p.axisX - p.tick, y}, &rightMiddle_, GetBrush(0));
    }
    // Five lines bound the four columns. Labels drop fractions, so a range of 10 reads 0, 2, 5, 7
    // and 10.
    for (int k = 0; k <= 4; ++k) {
        const float x = p.plotLeft + float(k) * p.gridStep;
        g.DrawLine(GetPen(11), x, p.plotBottom, x, p.plotTop);
        g.DrawString(std::to_wstring(int(range_ * k * 0.25f)), GetFont(14), PointF{x, p.plotTop - p.tick},
                     &centered_, GetBrush(8));
    }

    // Pixels per foot, from the full height of the scale. The horizontal factor is pixels per unit
    // of range, and becomes 0 for a range that is not positive, which avoids the division.
    const float vertical = (p.plotBottom - p.plotTop) / (float(n) * 10000.0f);
    const float horizontal = range_ > 0.0f ? (p.plotRight - p.plotLeft) / range_ : 0.0f;
    const FlightPlan* plan = systems_.activePlan;
    // A null plan counts as empty, so the count tests below also guard each use of the plan
    // pointer.
    const std::uint32_t count = plan ? plan->GetCount() : 0;
    float reference = p.plotBottom;
    if (count >= 2) {
        double altitude = 0;
        // Up to 2500 ft above ground the line marks the terrain beneath: 3000 indicated less 1200
        // of height gives 1800. Higher up it marks the first waypoint's altitude in phase 0, and
        // in other phases that of the last real waypoint.
        if (nav_.heightAboveGround <= 2500)
            altitude = nav_.indicatedAltitude - nav_.heightAboveGround;
        else if (systems_.flightPhase == 0)
            altitude = plan->GetWaypoint(0)->altitude;
        else
            for (std::uint32_t i = count; i-- > 0;) {
                // Searches backwards past end, discontinuity and pseudo entries. If none
                // qualifies, the altitude stays 0 and the line lies at the bottom of the plot.
                const FlightPlanWaypoint* w = plan->GetWaypoint(i);
                if (w->legType != LegEndOfPlan && w->legType != LegDiscontinuity && w->legType != LegPseudoWaypoint) {
                    altitude = w->altitude;
                    break;
                }
            }
        reference = p.plotBottom - float(altitude) * vertical;
    }
    g.DrawLine(GetPen(45), p.plotLeft, reference, p.plotRight, reference);

    if (count >= 2 && systems_.irsAlignment == 2 && profileClip_) {
        // The container limits the clip to the route. The aircraft symbol drawn later extends left
        // of the plot and would be cut off if the clip were still set.
        const plat::gfx::GraphicsContainer c = g.BeginContainer();
        g.SetClip(*profileClip_);
        PointF previous{};
        bool havePrevious = false;
        for (std::uint32_t u = 0; u < count; ++u) {
            const FlightPlanWaypoint* w = plan->GetWaypoint(u);
            // Along the display's heading from the flight management's position.
            float distance = 0, c = 0;
            // Inside the loop c is the bearing and hides the graphics container of the same name;
            // EndContainer after the loop again refers to the container.
            GreatCircleDistanceBearing(GeoPosition{systems_.fmgcLatitude, systems_.fmgcLongitude},
                                       GeoPosition{w->latitude, w->longitude}, distance, c);
            // Reverses the direction in which the bearing is counted, and the fmod brings 0 back
            // to 0 instead of a full turn.
            const double course = std::fmod(geodesy::kTwoPi - double(c), geodesy::kTwoPi);
            // Takes the part of the distance that lies along the heading: 20 at 60 degrees off
            // gives 10, abeam gives 0, and points behind become negative and fall outside the
            // clip.
            const double along =
                double(distance) * std::cos(course - nav_.displayHeading * geodesy::kDegreesToRadians);
            const PointF at{p.plotLeft + float(along) * horizontal, p.plotBottom - float(w->predictedAltitude) * vertical};
            // The first waypoint just starts the line, whatever its type or predicted altitude,
            // and gets no symbol or name.
            if (u == 0) {
                previous = at;
                havePrevious = true;
                continue;
            }
            // A skipped entry leaves previous unchanged, so the line runs straight from the last
            // accepted point to the next one.
            if (w->legType == LegDiscontinuity || w->legType == LegEndOfPlan || w->legType == LegComputedPoint ||
                w->predictedAltitude <= 0)
                continue;
            if (havePrevious)
                g.DrawLine(GetPen(29), previous, at);
            previous = at;
            havePrevious = true;
            // The last waypoint gets its line but no circle or name.
            if (u + 1 == count)
                continue;
            const bool pseudo = w->legType == LegPseudoWaypoint;
            DrawCircle(g, GetPen(pseudo ? 3 : 29), at, fpWaypointSize_ / 2);
            if (!pseudo)
                g.DrawString(w->name, GetFont(11), PointF{at.X, at.Y + p.labelOffset}, &centered_, GetBrush(27));
        }
        g.EndContainer(c);
    }

    const float S = aircraftSymbolSize_;
    // Uses the same vertical factor as the route, so the symbol's height can be compared directly
    // with the lines. Its level stroke crosses the left edge of the plot, where the distance is
    // zero.
    const float y = p.plotBottom - float(nav_.indicatedAltitude) * vertical;
    g.DrawLine(GetPen(24), p.plotLeft - 0.5f * S, y - S / 3, p.plotLeft - 0.4f * S, y);
    g.DrawLine(GetPen(24), p.plotLeft - 0.4f * S, y, p.plotLeft + 0.5f * S, y);
}

void NavigationDisplayGauge::DrawBearingSymbol1() {
    if (systems_.bearingSelector1 == 0)
        DrawBearingSymbol(0, PointF{30, 1245});
}

void NavigationDisplayGauge::DrawBearingSymbol2() {
    if (systems_.bearingSelector2 == 2)
        DrawBearingSymbol(2, PointF{970, 1245});
}

DisplayGauge<NavigationDisplayGauge> gNavigationDisplayGauge;

namespace {

constexpr int kSurfaceSize = 512;

uint32_t gBackground[kSurfaceSize * kSurfaceSize];
// The third value is the row length in bytes: 512 pixels of 4 bytes make 2048.
const GaugeImage kBackground{kSurfaceSize, kSurfaceSize, kSurfaceSize * 4, gBackground};

DisplayGaugeElements gElements(&kBackground, kSurfaceSize);

// The order matters: the tooltip and the child area belong to the area opened above them, and the
// last row ends the table. The child's event mask lists the four events NdGaugeMouse handles, so a
// new action needs a change in both places.
MouseRow gMouseRows[] = {
    {MOUSE_AREA, 25, 25, 50, 50, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Navigation Display"},
    {MOUSE_CHILD, 25, 25, 50, 50, CURSOR_HAND, 0,
     MOUSE_LEFT_PRESS | MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, 0, NdGaugeMouse, nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// Built during static initialisation, which follows the order of definition within a file, so
// gElements must stay defined above it.
GaugeHeader gNavigationDisplayGaugeHeader =
    gElements.MakeHeader("Navigation Display", gMouseRows, NavigationDisplayGaugeCallback);

void NavigationDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    gNavigationDisplayGauge.Service(gauge, service);
}

int32_t NdGaugeMouse(PixPoint*, uint32_t flags) {
    NavigationDisplayGauge* nd = gNavigationDisplayGauge.Instance();
    // Clicks can arrive while no display exists; they are then reported as handled without any
    // action.
    if (!nd)
        return 1;
    // The chain performs one action per call, and a left press takes precedence if several flags
    // are set.
    if (flags & MOUSE_LEFT_PRESS)
        gNavigationDisplayGauge.OnLeftClick();
    else if (flags & MOUSE_MIDDLE_PRESS)
        nd->ResetBrightness();
    else if (flags & MOUSE_WHEEL_UP)
        nd->BrightnessUp();
    else if (flags & MOUSE_WHEEL_DOWN)
        nd->BrightnessDown();
    return 1;
}
