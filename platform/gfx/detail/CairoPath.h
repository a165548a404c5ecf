// Appends the drawing layer's shapes to a Cairo path in the context's present user space. Internal.
#pragma once

#include "platform/gfx/GraphicsPath.h"

#include <cairo.h>

namespace plat::gfx::detail {

// An arc of the ellipse in `rect`; angles are true angles from the centre, clockwise, in degrees.
// With `connect` the arc joins the open sub-path with a line, else it starts a new one.
void AppendArc(cairo_t* cr, const RectF& rect, double startAngle, double sweepAngle, bool connect);
void AppendEllipse(cairo_t* cr, const RectF& rect);
void AppendPolygon(cairo_t* cr, const PointF* points, int count, bool close);
void AppendPath(cairo_t* cr, const GraphicsPath& path);

} // namespace plat::gfx::detail
