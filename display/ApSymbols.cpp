/*
 * Draws each symbol as a closed outline: the points are laid out upright from the anchor and the
 * size, then DrawTurned rotates them about the anchor and draws the polygon. The shapes share a
 * base twice the size wide and differ in height and notch.
 */
#include "display/ApSymbols.h"

#include <cmath>

namespace {

using plat::gfx::PointF;

// Changes the caller's array in place. With y growing downwards the turn is clockwise: at 90
// degrees a point 10 above the anchor lands 10 to its right.
template <std::size_t N>
void DrawTurned(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF at, float angle, PointF (&points)[N]) {
    if (angle != 0.0f) {
        const float a = angle * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
        for (PointF& p : points) {
            const float dx = p.X - at.X, dy = p.Y - at.Y;
            p = PointF{at.X + dx * c - dy * s, at.Y + dx * s + dy * c};
        }
    }
    g.DrawPolygon(pen, points, int(N));
}

} // namespace

void DrawDoubleTriangleSymbol(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF at, float s, float angle) {
    const float x = at.X, y = at.Y;
    PointF p[] = {{x - s, y}, {x + s, y}, {x + s, y - s}, {x, y}, {x - s, y - s}};
    DrawTurned(g, pen, at, angle, p);
}

void DrawApSymbolSmall(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF at, float s, float angle) {
    const float x = at.X, y = at.Y;
    PointF p[] = {{x - s, y},         {x + s, y}, {x + s, y - s / 2},    {x + s / 2, y - s / 2},
                  {x, y},             {x - s / 2, y - s / 2}, {x - s, y - s / 2}};
    DrawTurned(g, pen, at, angle, p);
}

// The notch stops 0.6 s above the base, so at s = 10 it is 4 deep.
void DrawApSymbolBig(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF at, float s, float angle) {
    const float x = at.X, y = at.Y;
    PointF p[] = {{x - s, y},           {x + s, y},          {x + s, y - s},    {x + 0.3f * s, y - s},
                  {x, y - 0.6f * s},    {x - 0.3f * s, y - s}, {x - s, y - s}};
    DrawTurned(g, pen, at, angle, p);
}
