// Drawing of the panels' pictures on a gauge bitmap with the drawing layer and the installed fonts:
// the handful of shapes a cockpit panel is made of (plates, caps, discs, lines, legends), in world
// units that are the bitmap's pixels.
#pragma once

#include "core/GaugeBitmap.h"
#include "platform/gfx/Graphics.h"

#include <initializer_list>
#include <string_view>

namespace panelart {

using plat::gfx::Color;
using plat::gfx::PointF;
using plat::gfx::RectF;

// The airliner's panel colours.
inline constexpr Color kPanelGrey = 0xFF4E5860;
inline constexpr Color kPanelDark = 0xFF3A4249;
inline constexpr Color kPanelEdge = 0xFF1A1E22;
inline constexpr Color kLegendWhite = 0xFFF0F0F0;
inline constexpr Color kLegendLit = 0xFFFFDC8C; // white legends under the panel lights
inline constexpr Color kAmber = 0xFFFFA826;
inline constexpr Color kGreen = 0xFF3CE26A;
inline constexpr Color kBlue = 0xFF46B4FF;
inline constexpr Color kRed = 0xFFFF3030;
inline constexpr Color kCap = 0xFF23282D;
inline constexpr Color kCapLit = 0xFF2F2F2A;
inline constexpr Color kKnobBody = 0xFF1B1E21;
inline constexpr Color kMetal = 0xFFB8BEC4;
inline constexpr Color kWindowBlack = 0xFF080808;
inline constexpr Color kDimLegend = 0xFF5A6066; // an unlit lamp legend

enum class Align { Left, Center, Right };

class PanelPainter {
public:
    explicit PanelPainter(GaugeBitmap& bitmap);
    PanelPainter(const PanelPainter&) = delete;
    PanelPainter& operator=(const PanelPainter&) = delete;

    plat::gfx::Graphics& Graphics() { return graphics_; }

    void Fill(const RectF& box, Color colour);
    // A rectangle, rounded by `radius`, filled and edged (an edge colour of 0 draws none).
    void Box(const RectF& box, Color fill, Color edge = 0, float radius = 0.0f, float edgeWidth = 1.0f);
    void Frame(const RectF& box, Color edge, float width = 1.0f, float radius = 0.0f);
    void Disc(float cx, float cy, float r, Color fill, Color edge = 0, float edgeWidth = 1.0f);
    void Ring(float cx, float cy, float r, Color edge, float width = 1.0f);
    void Line(float x1, float y1, float x2, float y2, Color colour, float width = 1.0f);
    void Polygon(std::initializer_list<PointF> points, Color fill);
    // A line from the centre outwards at `degrees` clockwise from up, between radii r0 and r1.
    void Spoke(float cx, float cy, float degrees, float r0, float r1, Color colour, float width = 1.0f);

    // One line of text in a box, vertically centred; `size` is the em height in pixels. A text too
    // wide for the box is narrowed to fit rather than cut.
    void Text(std::wstring_view text, const RectF& box, float size, Color colour, Align align = Align::Center,
              bool bold = true);
    // Text centred on a point.
    void TextAt(std::wstring_view text, float cx, float cy, float size, Color colour, bool bold = true);
    // A caption standing in a gap of a horizontal group line, as the overhead's panels carry them.
    void GroupTitle(std::wstring_view title, float x1, float x2, float y, Color colour, float size = 11.0f);

private:
    DeviceContext dc_;
    plat::gfx::Graphics graphics_;
};

// The width of a text as drawn by Text, in pixels.
float TextWidth(std::wstring_view text, float size, bool bold = true);

} // namespace panelart
