/*
 * Draws both scales with one routine that thinks only in distances along the scale. The two public
 * functions hand DrawScale a lambda that lays such a distance along Y or X, and the ends of the
 * centre line across it. The pointer is drawn last, over the dots and the line.
 */
#include "display/DeviationScales.h"

#include "display/DrawPrimitives.h"

namespace {

using plat::gfx::PointF;

void DrawMark(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, int shape, PointF at, float r, int orientation) {
    switch (shape) {
    case DEVIATION_SQUARE: g.DrawRectangle(pen, at.X - r, at.Y - r, 2 * r, 2 * r); break;
    case DEVIATION_CIRCLE: DrawCircle(g, pen, at, r); break;
    case DEVIATION_DIAMOND: DrawDiamond(g, pen, at, r); break;
    case DEVIATION_LONG_DIAMOND: DrawLongDiamond(g, pen, at, r, orientation); break;
    default: break;
    }
}

// `along` turns a distance along the scale into a point; the pointer's long diamond stands along it.
template <typename Along>
void DrawScale(plat::gfx::Graphics& g, float step, const DeviationScaleStyle& style, float deviation, Along along,
               PointF lineFrom, PointF lineTo, int orientation) {
    // A long diamond is accepted for the pointer only; as a dot shape it becomes 0, which DrawMark
    // ignores.
    const int dots = style.scaleShape == DEVIATION_LONG_DIAMOND ? 0 : style.scaleShape;
    for (int j : {-2, -1, 1, 2})
        DrawMark(g, style.scalePen, dots, along(float(j) * step), 0.7f * style.size, orientation);
    g.DrawLine(style.scalePen, lineFrom, lineTo);
    // With a step of 40, a deviation of 0.5 puts the pointer 40 out, on the first dot, and 1 puts
    // it 80 out, on the second.
    DrawMark(g, style.pointerPen, style.pointerShape, along(2 * step * deviation), style.size, orientation);
}

} // namespace

void DrawVerticalDeviationScale(plat::gfx::Graphics& g, float step, PointF c, const DeviationScaleStyle& style,
                                float deviation) {
    const float s = style.size;
    DrawScale(
        g, step, style, deviation, [&](float d) { return PointF{c.X, c.Y + d}; }, PointF{c.X - s, c.Y},
        PointF{c.X + s, c.Y}, 1);
}

void DrawLateralDeviationScale(plat::gfx::Graphics& g, float step, PointF c, const DeviationScaleStyle& style,
                               float deviation) {
    const float s = style.size;
    DrawScale(
        g, step, style, deviation, [&](float d) { return PointF{c.X + d, c.Y}; }, PointF{c.X, c.Y - s},
        PointF{c.X, c.Y + s}, 0);
}
