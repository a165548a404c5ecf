/*
 * Turns rectangles, arcs, polygons and recorded path elements into Cairo path calls; nothing is
 * stroked or filled here. AppendPath walks a path's elements in order and hands the arcs, ellipses
 * and polygons to the other functions. Cairo transforms each point as it is appended, so the
 * caller sets the context's matrix first.
 */
#include "platform/gfx/detail/CairoPath.h"

#include <cmath>
#include <numbers>

namespace plat::gfx::detail {
namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

void AppendArc(cairo_t* cr, const RectF& r, double startAngle, double sweepAngle, bool connect) {
    const double rx = r.Width / 2.0, ry = r.Height / 2.0;
    // A zero scale would put the context in an error state, so a flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0)
        return;
    // The parameter of the ellipse point that lies in the direction of a true angle.
    const auto parameter = [rx, ry](double degrees) {
        const double a = degrees * kPi / 180.0;
        // In a 200 x 100 box, 45 degrees gives atan2(2, 1), about 63.4 degrees, whose ellipse
        // point lies at (44.7, 44.7) from the centre.
        return std::atan2(rx * std::sin(a), ry * std::cos(a));
    };
    const double t0 = parameter(startAngle);
    double delta;
    if (std::abs(sweepAngle) >= 360.0) {
        delta = sweepAngle > 0 ? 2 * kPi : -2 * kPi;
    } else {
        // atan2 wraps at half a turn, so the difference is brought back to the sign of the sweep:
        // from 90 over 180 degrees it is first -pi, then pi.
        delta = parameter(startAngle + sweepAngle) - t0;
        if (sweepAngle > 0)
            while (delta < 0)
                delta += 2 * kPi;
        else
            while (delta > 0)
                delta -= 2 * kPi;
    }
    if (!connect || !cairo_has_current_point(cr))
        cairo_new_sub_path(cr);
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, r.X + rx, r.Y + ry);
    cairo_scale(cr, rx, ry);
    if (delta >= 0)
        cairo_arc(cr, 0, 0, 1, t0, t0 + delta);
    else
        cairo_arc_negative(cr, 0, 0, 1, t0, t0 + delta);
    // The points already appended keep the ellipse's scale, while a pen stroked later is not
    // stretched by it.
    cairo_set_matrix(cr, &saved);
}

void AppendEllipse(cairo_t* cr, const RectF& rect) {
    AppendArc(cr, rect, 0, 360, false);
    cairo_close_path(cr);
}

void AppendPolygon(cairo_t* cr, const PointF* points, int count, bool close) {
    if (count <= 0)
        return;
    cairo_move_to(cr, points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].X, points[i].Y);
    if (close)
        cairo_close_path(cr);
}

void AppendPath(cairo_t* cr, const GraphicsPath& path) {
    using Kind = GraphicsPath::Element::Kind;
    // Cairo keeps a current point after a rectangle or a closed figure, so its own state can't
    // tell whether a figure is open.
    bool open = false; // lines and arcs join the open figure
    for (const auto& e : path.Elements()) {
        switch (e.kind) {
        case Kind::Line:
            if (open)
                cairo_line_to(cr, e.points[0].X, e.points[0].Y);
            else
                cairo_move_to(cr, e.points[0].X, e.points[0].Y);
            for (size_t i = 1; i < e.points.size(); ++i)
                cairo_line_to(cr, e.points[i].X, e.points[i].Y);
            open = true;
            break;
        case Kind::Arc:
            AppendArc(cr, e.rect, e.start, e.sweep, open);
            open = true;
            break;
        case Kind::Rectangle:
            cairo_rectangle(cr, e.rect.X, e.rect.Y, e.rect.Width, e.rect.Height);
            open = false;
            break;
        case Kind::Ellipse:
            AppendEllipse(cr, e.rect);
            open = false;
            break;
        case Kind::Polygon:
            AppendPolygon(cr, e.points.data(), int(e.points.size()), true);
            open = false;
            break;
        case Kind::CloseFigure:
            if (open)
                cairo_close_path(cr);
            open = false;
            break;
        case Kind::StartFigure:
            open = false;
            break;
        }
    }
}

} // namespace plat::gfx::detail
