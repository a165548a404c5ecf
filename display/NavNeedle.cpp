/*
 * Draws compass needles as lines and polygons around the origin, pointing straight up, and lets a
 * temporary rotation of the graphics turn them to their angle. DrawNavNeedleSet takes a filled
 * record and draws VOR1, VOR2, ADF and then the course needle, so later needles lie on top. The
 * bearing needles go through DrawNeedleArrow, while the course needle is built in place with its
 * dots, deviation bar and to/from triangle. The origin must already be at the ring centre when
 * these routines are called, because they rotate but never translate.
 */
#include "display/NavNeedle.h"

#include "display/DrawPrimitives.h"

using plat::gfx::PointF;

namespace {

constexpr float kCos60 = 0.5f;
constexpr float kSin60 = 0.8660254f;

// Saves the state, turns the frame by the angle and sets the smoothing; the destructor restores.
class TurnedFrame {
public:
    // The container is opened in the initializer list, before the rotation and smoothing, so that
    // ending it undoes both. Members are initialized in declaration order, so g_ must stay ahead
    // of container_.
    TurnedFrame(plat::gfx::Graphics& g, float angle, bool smooth) : g_(g), container_(g.BeginContainer()) {
        g_.RotateTransform(angle);
        if (smooth)
            g_.SetSmoothingMode(plat::gfx::SmoothingMode::AntiAlias);
    }
    ~TurnedFrame() { g_.EndContainer(container_); }
    // A copy would end the same container a second time.
    TurnedFrame(const TurnedFrame&) = delete;
    TurnedFrame& operator=(const TurnedFrame&) = delete;

private:
    plat::gfx::Graphics& g_;
    plat::gfx::GraphicsContainer container_;
};

// The arrowhead with its apex at (0, -length): the closed triangle, or its two sides.
void DrawHead(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, float length, float size, bool closed) {
    // The head is as high as it is wide: length 100 and size 10 give the apex (0, -100) and base
    // corners (-5, -90) and (5, -90).
    const PointF head[3] = {{-kCos60 * size, size - length}, {0, -length}, {kCos60 * size, size - length}};
    if (closed)
        g.DrawPolygon(pen, head, 3);
    else
        g.DrawLines(pen, head, 3);
}

} // namespace

void DrawNeedleArrow(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, bool smooth, float length, float angle,
                     bool closed, int shape, float arrowSize, float spacing) {
    const float L = length, s = arrowSize, w = spacing;
    TurnedFrame frame(g, angle, smooth);
    // With a closed head the shaft stops at the base, so no line crosses the inside of the
    // triangle; with an open head it runs to the apex. For length 100 and size 10 that is -90 or
    // -100.
    const float top = closed ? -(L - s) : -L;
    switch (shape) {
    case NEEDLE_STANDARD: {
        // A line with a filled arrow-anchor cap at its tip.
        g.DrawLine(pen, 0, L, 0, -L + s);
        // The cap takes its colour from the pen, so a null pen must be caught before GetColor.
        if (pen) {
            const plat::gfx::SolidBrush cap(pen->GetColor());
            const PointF head[3] = {{0, -L}, {kCos60 * s, s - L}, {-kCos60 * s, s - L}};
            g.FillPolygon(&cap, head, 3);
        }
        return;
    }
    case NEEDLE_THICK: {
        // The outline runs from the tip down the right side to the tail and back up the left. The
        // centre point at 0.65L + w appears on both sides of (0, L), which draws the tail as a
        // single line. The head is part of the outline, hence the return before DrawHead.
        const PointF outline[10] = {{0, -L},          {kCos60 * s, s - L},  {w, 0.7f * s - L}, {w, 0.65f * L},
                                    {0, 0.65f * L + w}, {0, L},            {0, 0.65f * L + w}, {-w, 0.65f * L},
                                    {-w, 0.7f * s - L}, {-kCos60 * s, s - L}};
        g.DrawPolygon(pen, outline, 10);
        return;
    }
    case NEEDLE_THIN: g.DrawLine(pen, 0, top, 0, L); break;
    case NEEDLE_DOUBLE:
        g.DrawLine(pen, -w, top, -w, L);
        g.DrawLine(pen, w, top, w, L);
        break;
    default: break; // NONE and END: no shaft
    }
    DrawHead(g, pen, L, s, closed);
}

void DrawDeviationDots(plat::gfx::Graphics& g, const NavNeedleRecord& r) {
    // The dots lie on the x axis of the current frame, so the course rotation must be active for
    // them to stand square to the course. A radius of 200 puts them at -100, 100, -50 and 50.
    for (float x : {-r.radius / 2, r.radius / 2, -r.radius / 4, r.radius / 4})
        DrawCircle(g, r.dotPen, PointF{x, 0}, r.circleSize);
}

void DrawNavNeedleSet(plat::gfx::Graphics& g, const NavNeedleRecord& r) {
    if (r.vor1Visible && r.vor1Shape != NEEDLE_NONE)
        DrawNeedleArrow(g, r.vor1Pen, r.smooth, r.radius, r.vor1Angle, r.vor1Closed, r.vor1Shape, r.vor1Size,
                        r.vor1Spacing);
    if (r.vor2Visible && r.vor2Shape != NEEDLE_NONE)
        DrawNeedleArrow(g, r.vor2Pen, r.smooth, r.radius, r.vor2Angle, r.vor2Closed, r.vor2Shape, r.vor2Size,
                        r.vor2Spacing);
    if (r.adfVisible && r.adfShape != NEEDLE_NONE)
        DrawNeedleArrow(g, r.adfPen, r.smooth, r.radius, r.adfAngle, r.adfClosed, r.adfShape, r.adfSize,
                        r.adfSpacing);
    if (!r.courseVisible || r.courseShape == NEEDLE_NONE)
        return;

    // Stays in force until the function returns, so everything below is drawn relative to the
    // course.
    TurnedFrame frame(g, r.courseAngle, r.smooth);
    const float R = r.radius;
    if (r.courseShape != NEEDLE_END)
        DrawDeviationDots(g, r);
    // The course line is left open between -R/2 and R/2, where the deviation bar moves. The upper
    // part ends at the base of the head, whether the head is closed or not.
    g.DrawLine(r.coursePen, 0, r.courseSize - R, 0, -R / 2);
    g.DrawLine(r.coursePen, 0, R, 0, R / 2);
    if (r.signal) {
        // With a radius of 200, a deviation of 0.5 shifts the bar by 50. The value is not clamped
        // here, so the caller has to keep it within -1 to 1.
        const float x = R / 2 * r.deviation;
        g.DrawLine(r.deviationPen, x, R / 2, x, -R / 2);
    }
    if (r.toFrom != 0) {
        // The sign mirrors the triangle about the centre. With R = 200, location 0.3 and size 10,
        // TO has its apex at -60 and base near -51.3, pointing up; FROM has them at 60 and 51.3,
        // pointing down.
        const float t = float(r.toFrom);
        const float apexY = -r.fromToLocation * R * t;
        const float baseY = apexY + kSin60 * t * r.fromToSize;
        const PointF triangle[3] = {{0, apexY}, {kCos60 * t * r.fromToSize, baseY}, {-kCos60 * t * r.fromToSize, baseY}};
        if (r.fromToOutlined)
            g.DrawPolygon(r.coursePen, triangle, 3);
        else
            g.FillPolygon(r.fromToBrush, triangle, 3);
    }
    DrawHead(g, r.coursePen, R, r.courseSize, r.courseClosed);
}
