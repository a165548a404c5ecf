/*
 * Works out the points of simple shapes and text positions, then hands them to the graphics. The
 * drawn and the filled triangle share one point calculation, and both diamonds one routine. Tick
 * values pass through a common mirror step before drawing. Coded text looks up its format by
 * alignment code and takes the baseline route when that bit is set.
 */
#include "display/DrawPrimitives.h"

#include "core/StringFormat.h"
#include "display/ConfigReaders.h"

#include <cmath>
#include <numbers>
#include <vector>

using plat::gfx::PointF;

namespace {

// Flips within an area of the given size, measured from its own corner: with width 100, x 10
// becomes 90. Any other mode leaves the point as it is.
PointF Mirror(float x, float y, int mirror, PointF size) {
    if (mirror == TICK_MIRROR_X)
        x = size.X - x;
    else if (mirror == TICK_MIRROR_Y)
        y = size.Y - y;
    return {x, y};
}

} // namespace

void DrawCircle(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF centre, float radius) {
    g.DrawEllipse(pen, centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius);
}

std::array<PointF, 3> GetRotatedTrianglePoints(PointF apex, float side, float angle) {
    // Height of an equilateral triangle, side times sin 60 degrees: side 10 gives about 8.66.
    const float height = side * float(std::sin(std::numbers::pi / 3));
    std::array<PointF, 3> points{apex, PointF{apex.X - side / 2, apex.Y - height},
                                 PointF{apex.X + side / 2, apex.Y - height}};
    if (angle != 0.0f) {
        const double a = angle * std::numbers::pi / 180.0;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        for (PointF& p : points) {
            // Offsets are taken before p is overwritten; the apex has zero offsets and stays put.
            // With side 10 and angle 90, the corner at (-5, -8.66) from the apex moves to (8.66,
            // -5).
            const float dx = p.X - apex.X, dy = p.Y - apex.Y;
            p = {apex.X + dx * c - dy * s, apex.Y + dx * s + dy * c};
        }
    }
    return points;
}

void DrawRotatedTriangle(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF apex, float side, float angle) {
    const auto points = GetRotatedTrianglePoints(apex, side, angle);
    g.DrawPolygon(pen, points.data(), int(points.size()));
}

void FillRotatedTriangle(plat::gfx::Graphics& g, const plat::gfx::Brush* brush, PointF apex, float side,
                         float angle) {
    const auto points = GetRotatedTrianglePoints(apex, side, angle);
    g.FillPolygon(brush, points.data(), int(points.size()));
}

void DrawDiamond(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF centre, float r) {
    // -1 matches neither stretched orientation, so both half-axes stay r.
    DrawLongDiamond(g, pen, centre, r, -1);
}

void DrawLongDiamond(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF centre, float r, int orientation) {
    // These are half-extents: r 10 with orientation 0 spans 40 by 20.
    const float hx = orientation == 0 ? 2 * r : r;
    const float hy = orientation == 1 ? 2 * r : r;
    const PointF points[4] = {{centre.X, centre.Y - hy},
                              {centre.X + hx, centre.Y},
                              {centre.X, centre.Y + hy},
                              {centre.X - hx, centre.Y}};
    g.DrawPolygon(pen, points, 4);
}

void DrawStar(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, PointF centre, float r) {
    // With r 10 the inner corners sit 2 off the centre on both axes, between tips 10 away.
    const float x = centre.X, y = centre.Y, i = r / 5;
    const PointF points[8] = {{x - i, y - i}, {x, y - r}, {x + i, y - i}, {x + r, y},
                              {x + i, y + i}, {x, y + r}, {x - i, y + i}, {x - r, y}};
    g.DrawPolygon(pen, points, 8);
}

void DrawTickGroup(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, const float* values, int count, int mirror,
                   PointF origin, PointF size) {
    if (!values)
        return;
    for (int i = 0; i + 4 <= count; i += 4) {
        const PointF a = Mirror(values[i], values[i + 1], mirror, size);
        const PointF b = Mirror(values[i + 2], values[i + 3], mirror, size);
        // The origin is added after mirroring, so the flip stays inside the group's own area.
        g.DrawLine(pen, a.X + origin.X, a.Y + origin.Y, b.X + origin.X, b.Y + origin.Y);
    }
}

void DrawTickLine(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, const float* values, int count, int mirror,
                  PointF size) {
    if (!values || count < 4)
        return;
    std::vector<PointF> points;
    points.reserve(std::size_t(count / 2));
    for (int i = 0; i + 2 <= count; i += 2)
        points.push_back(Mirror(values[i], values[i + 1], mirror, size));
    g.DrawLines(pen, points.data(), int(points.size()));
}

void DrawAlignedText(plat::gfx::Graphics& g, std::wstring_view text, int length, const plat::gfx::Font* font,
                     PointF anchor, const plat::gfx::StringFormat* format, const plat::gfx::Brush* brush) {
    if (!font)
        return;
    if (length >= 0 && std::size_t(length) < text.size())
        text = text.substr(0, std::size_t(length));
    const plat::gfx::FontFamily& family = font->GetFamily();
    const int style = font->GetStyle() & plat::gfx::FontStyleBoldItalic;
    const float em = float(family.GetEmHeight(style));
    // Font units scaled to the font's size: 800 of 1000 at size 20 gives 16, so text anchored at y
    // 100 starts at 84. The test avoids dividing by a zero em height.
    const float ascent = em > 0 ? font->EmSizeInWorld() * float(family.GetCellAscent(style)) / em : 0.0f;
    plat::gfx::StringFormat near = format ? *format : plat::gfx::StringFormat{};
    // The ascent is measured from the top of the line, so any other line alignment would shift the
    // baseline.
    near.SetLineAlignment(plat::gfx::StringAlignment::Near);
    g.DrawString(text, font, PointF{anchor.X, anchor.Y - ascent}, &near, brush);
}

void DrawCodedText(plat::gfx::Graphics& g, std::wstring_view text, const plat::gfx::Font* font, PointF at,
                   int alignment, const plat::gfx::Brush* brush) {
    const plat::gfx::StringFormat& format = GetStringFormat(alignment);
    if (alignment & ALIGN_BASELINE)
        DrawAlignedText(g, text, -1, font, at, &format, brush);
    else
        g.DrawString(text, font, at, &format, brush);
}
