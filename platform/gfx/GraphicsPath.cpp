/*
 * Each Add call checks its arguments and then appends one element to elements_; no curve is
 * flattened and no figure is joined here, so the stored order is what defines the figures. A
 * refused call appends nothing and puts its status in last_, which a later successful call does
 * not clear.
 */
#include "platform/gfx/GraphicsPath.h"

namespace plat::gfx {
namespace {

bool AllFinite(const PointF* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!IsFinite(points[i]))
            return false;
    return true;
}

} // namespace

Status GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
    const PointF pts[2] = {{x1, y1}, {x2, y2}};
    return AddLines(pts, 2);
}

Status GraphicsPath::AddLines(const PointF* points, int count) {
    // The null and count tests must come before AllFinite, which reads every point. The points are
    // copied into the element, so the caller's array may go away afterwards.
    if (!points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    elements_.push_back({Element::Kind::Line, {points, points + count}});
    return Status::Ok;
}

// Unlike AddRectangle and AddEllipse, an empty box is an error here and not a silent no-op. The
// finite test is needed as well, because a NaN width would pass the `<= 0` comparison.
Status GraphicsPath::AddArc(const RectF& rect, float startAngle, float sweepAngle) {
    if (!IsFinite(rect) || !IsFinite(startAngle) || !IsFinite(sweepAngle) || rect.Width <= 0 ||
        rect.Height <= 0)
        return Fail(Status::InvalidParameter);
    elements_.push_back({Element::Kind::Arc, {}, rect, startAngle, sweepAngle});
    return Status::Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
    if (!IsFinite(rect))
        return Fail(Status::InvalidParameter);
    // An empty rectangle adds nothing, as a zero-area figure could not be filled or clipped to.
    if (rect.Width <= 0 || rect.Height <= 0)
        return Status::Ok;
    elements_.push_back({Element::Kind::Rectangle, {}, rect});
    return Status::Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
    if (!IsFinite(rect))
        return Fail(Status::InvalidParameter);
    // As with rectangles, an empty box succeeds without an element, so Ok does not mean that
    // IsEmpty has become false.
    if (rect.Width <= 0 || rect.Height <= 0)
        return Status::Ok;
    elements_.push_back({Element::Kind::Ellipse, {}, rect});
    return Status::Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, int count) {
    if (!points || count < 3 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    elements_.push_back({Element::Kind::Polygon, {points, points + count}});
    return Status::Ok;
}

// Markers go in unconditionally, even on an empty path, and they count as elements: a path holding
// only a marker is not IsEmpty.
Status GraphicsPath::CloseFigure() {
    elements_.push_back({Element::Kind::CloseFigure});
    return Status::Ok;
}

Status GraphicsPath::StartFigure() {
    elements_.push_back({Element::Kind::StartFigure});
    return Status::Ok;
}

} // namespace plat::gfx
