/*
 * Draws panel shapes and legends onto a gauge bitmap's surface. Brushes, pens and fonts are chosen
 * per call, so no colour or width carries over from one shape to the next. The simpler calls feed
 * the general ones: Frame goes through Box, Ring through Disc, Spoke through Line, and the centred
 * captions through Text. Measuring and drawing share one font choice, which keeps the computed
 * boxes in step with the drawn legends.
 */
#include "panels/PanelPainter.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace panelart {
namespace {

using namespace plat::gfx;

// The legends' face: the sans-serif that stands in for the panels' own lettering.
const FontFamily& LegendFamily() {
    static const FontFamily family(L"Arial");
    return family;
}

Font LegendFont(float size, bool bold) {
    return Font(LegendFamily(), size, bold ? FontStyleBold : FontStyleRegular);
}

void AddRounded(GraphicsPath& path, const RectF& r, float radius) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is cut: a box
    // of 88 x 78 allows at most 39. A radius of zero or less takes the plain rectangle instead.
    radius = std::min({radius, r.Width / 2, r.Height / 2});
    if (radius <= 0.0f) {
        path.AddRectangle(r);
        return;
    }
    const float d = 2 * radius;
    // Quarter arcs run clockwise from the top left corner. The path joins them with the straight
    // sides, and closing the figure adds the left one.
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    path.AddArc(r.Right() - d, r.Y, d, d, 270, 90);
    path.AddArc(r.Right() - d, r.Bottom() - d, d, d, 0, 90);
    path.AddArc(r.X, r.Bottom() - d, d, d, 90, 90);
    path.CloseFigure();
}

// Measures with a scratch context: the measure needs a graphics object, not pixels.
float Measure(std::wstring_view text, const Font& font) {
    // One 32-bit pixel with a stride of 4 bytes, built once and shared by all measuring. The order
    // matters, as the context points at the pixel and the graphics object at the context.
    static uint32_t pixel = 0;
    static DeviceContext dc{1, 1, 4, &pixel};
    static plat::gfx::Graphics graphics(&dc);
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    RectF box;
    graphics.MeasureString(text, &font, RectF{}, &format, &box);
    return box.Width;
}

} // namespace

// The graphics object keeps to the address of `dc_`, so `dc_` must stay declared before it in the
// class. The bitmap must outlive the painter.
PanelPainter::PanelPainter(GaugeBitmap& bitmap) : dc_(bitmap.Surface()), graphics_(&dc_) {
    graphics_.SetSmoothingMode(SmoothingMode::AntiAlias);
    graphics_.SetTextRenderingHint(TextRenderingHint::AntiAlias);
}

void PanelPainter::Fill(const RectF& box, Color colour) {
    SolidBrush brush(colour);
    graphics_.FillRectangle(&brush, box);
}

void PanelPainter::Box(const RectF& box, Color fill, Color edge, float radius, float edgeWidth) {
    GraphicsPath path;
    AddRounded(path, box, radius);
    // A colour of 0 skips its part. The edge comes after the fill, since it straddles the outline
    // and its inner half would otherwise be covered.
    if (fill) {
        SolidBrush brush(fill);
        graphics_.FillPath(&brush, &path);
    }
    if (edge) {
        Pen pen(edge, edgeWidth);
        graphics_.DrawPath(&pen, &path);
    }
}

void PanelPainter::Frame(const RectF& box, Color edge, float width, float radius) {
    Box(box, 0, edge, radius, width);
}

void PanelPainter::Disc(float cx, float cy, float r, Color fill, Color edge, float edgeWidth) {
    const RectF box{cx - r, cy - r, 2 * r, 2 * r};
    if (fill) {
        SolidBrush brush(fill);
        graphics_.FillEllipse(&brush, box);
    }
    if (edge) {
        Pen pen(edge, edgeWidth);
        graphics_.DrawEllipse(&pen, box);
    }
}

void PanelPainter::Ring(float cx, float cy, float r, Color edge, float width) {
    Disc(cx, cy, r, 0, edge, width);
}

void PanelPainter::Line(float x1, float y1, float x2, float y2, Color colour, float width) {
    Pen pen(colour, width);
    graphics_.DrawLine(&pen, x1, y1, x2, y2);
}

void PanelPainter::Polygon(std::initializer_list<PointF> points, Color fill) {
    const std::vector<PointF> list(points);
    SolidBrush brush(fill);
    graphics_.FillPolygon(&brush, list.data(), static_cast<int>(list.size()));
}

void PanelPainter::Spoke(float cx, float cy, float degrees, float r0, float r1, Color colour, float width) {
    // Sine goes to x and cosine is subtracted from y, as y grows downwards. With a radius of 10, 0
    // degrees ends at cx, cy - 10, 90 degrees at cx + 10, cy and 270 degrees at cx - 10, cy.
    const double a = degrees * std::numbers::pi / 180.0;
    const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
    Line(cx + s * r0, cy - c * r0, cx + s * r1, cy - c * r1, colour, width);
}

void PanelPainter::Text(std::wstring_view text, const RectF& box, float size, Color colour, Align align,
                        bool bold) {
    // Written as a negated comparison so that a NaN size is turned away too.
    if (text.empty() || !(size > 0.0f)) return;
    const Font font = LegendFont(size, bold);
    const float width = Measure(text, font);
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetLineAlignment(StringAlignment::Center);
    format.SetAlignment(align == Align::Left    ? StringAlignment::Near
                        : align == Align::Right ? StringAlignment::Far
                                                : StringAlignment::Center);
    SolidBrush brush(colour);
    // The container confines the squeeze to this text; without it, later shapes would be shifted
    // and narrowed as well.
    const GraphicsContainer container = graphics_.BeginContainer();
    RectF layout = box;
    if (width > box.Width && width > 0.0f && box.Width > 0.0f) {
        // Narrowed about the box's left edge, so the layout box stays where it was.
        const float squeeze = box.Width / width;
        // A text 40 wide in a box of 30 gets a factor of 0.75: laid out from 0 to 40, it lands on
        // box.X to box.X + 30. The height is not scaled.
        graphics_.TranslateTransform(box.X, 0);
        graphics_.ScaleTransform(squeeze, 1);
        layout = RectF{0, box.Y, width, box.Height};
    }
    graphics_.DrawString(text, &font, layout, &format, &brush);
    graphics_.EndContainer(container);
}

void PanelPainter::TextAt(std::wstring_view text, float cx, float cy, float size, Color colour, bool bold) {
    // The two spare pixels make the box wider than the measured text, so Text does not narrow it.
    const float width = TextWidth(text, size, bold) + 2;
    Text(text, RectF{cx - width / 2, cy - size, width, 2 * size}, size, colour, Align::Center, bold);
}

void PanelPainter::GroupTitle(std::wstring_view title, float x1, float x2, float y, Color colour,
                              float size) {
    // Leaves 4 pixels on each side of the title. Between x 0 and 200, a title 52 wide gets a gap
    // of 60, and the lines run from 0 to 70 and from 130 to 200.
    const float width = TextWidth(title, size) + 8;
    const float mid = (x1 + x2) / 2;
    Line(x1, y, mid - width / 2, y, colour, 1.5f);
    Line(mid + width / 2, y, x2, y, colour, 1.5f);
    // Short drops at the ends mark the group's extent.
    Line(x1, y, x1, y + 5, colour, 1.5f);
    Line(x2, y, x2, y + 5, colour, 1.5f);
    Text(title, RectF{mid - width / 2, y - size, width, 2 * size}, size, colour);
}

float TextWidth(std::wstring_view text, float size, bool bold) {
    // The result is the natural width, before any narrowing by Text.
    if (text.empty() || !(size > 0.0f)) return 0.0f;
    return Measure(text, LegendFont(size, bold));
}

} // namespace panelart
