// A path of figures: lines and arcs join into the open figure, rectangles, ellipses and polygons are
// closed figures of their own. Coordinates are world units, transformed when the path is drawn or made
// into a clip.
#pragma once

#include "platform/gfx/Types.h"

#include <vector>

namespace plat::gfx {

class GraphicsPath {
public:
    struct Element {
        enum class Kind { Line, Arc, Rectangle, Ellipse, Polygon, CloseFigure, StartFigure };
        Kind kind;
        std::vector<PointF> points{}; // Line: two or more; Polygon: three or more
        RectF rect{};               // Arc, Rectangle, Ellipse
        float start = 0, sweep = 0; // Arc: degrees, clockwise on screen
    };

    explicit GraphicsPath(FillMode mode = FillMode::Alternate) : fill_(mode) {}

    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLines(const PointF* points, int count);
    Status AddArc(const RectF& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle) {
        return AddArc(RectF{x, y, w, h}, startAngle, sweepAngle);
    }
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(float x, float y, float w, float h) { return AddEllipse(RectF{x, y, w, h}); }
    Status AddPolygon(const PointF* points, int count);
    Status CloseFigure();
    Status StartFigure();
    void Reset() { elements_.clear(); }

    FillMode GetFillMode() const { return fill_; }
    void SetFillMode(FillMode mode) { fill_ = mode; }
    const std::vector<Element>& Elements() const { return elements_; }
    bool IsEmpty() const { return elements_.empty(); }
    Status GetLastStatus() const { return last_; }

private:
    Status Fail(Status s) { return last_ = s; }

    std::vector<Element> elements_;
    FillMode fill_;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
