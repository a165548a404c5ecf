// The shape and text primitives every display draws with, on the display's current graphics in its
// design space. Drawing failures are kept as the status of the graphics and drawing goes on.
#pragma once

#include "platform/gfx/Graphics.h"

#include <array>
#include <string_view>

// Mirror modes of the tick primitives.
enum TickMirror : int {
    TICK_MIRROR_NONE = 0,
    TICK_MIRROR_X = 1, // x becomes width - x
    TICK_MIRROR_Y = 2, // y becomes height - y
};

void DrawCircle(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF centre, float radius);

// An equilateral triangle hanging from its apex, its base towards smaller y, turned by `angle`
// degrees (clockwise on screen) about the apex: apex first, then the two base corners.
std::array<plat::gfx::PointF, 3> GetRotatedTrianglePoints(plat::gfx::PointF apex, float side, float angle);
void DrawRotatedTriangle(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF apex, float side,
                         float angle);
void FillRotatedTriangle(plat::gfx::Graphics& g, const plat::gfx::Brush* brush, plat::gfx::PointF apex, float side,
                         float angle);

void DrawDiamond(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF centre, float r);
// Orientation 0: twice as wide as high; 1: twice as high as wide; any other value: a diamond.
void DrawLongDiamond(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF centre, float r,
                     int orientation);
// A four-pointed star with an inner radius of r / 5.
void DrawStar(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF centre, float r);

// Separate segments from each group of four values (x1, y1, x2, y2), moved by the origin; a partial
// group at the end is ignored.
void DrawTickGroup(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, const float* values, int count, int mirror,
                   plat::gfx::PointF origin, plat::gfx::PointF size);
// The polyline through the points (x, y) of the values; an odd last value is ignored.
void DrawTickLine(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, const float* values, int count, int mirror,
                  plat::gfx::PointF size);

// The text (its first `length` characters, or all of it for -1) with its baseline on the anchor's
// y, aligned horizontally by the format.
void DrawAlignedText(plat::gfx::Graphics& g, std::wstring_view text, int length, const plat::gfx::Font* font,
                     plat::gfx::PointF anchor, const plat::gfx::StringFormat* format,
                     const plat::gfx::Brush* brush);

// The place the configuration gives a text or symbol that it leaves off the display.
inline bool IsUnplaced(plat::gfx::PointF p) { return p.X == -1000.0f && p.Y == -1000.0f; }

// A configured text at its place, aligned by its alignment code (the shared string format of the
// code; with the baseline bit its baseline on the place).
void DrawCodedText(plat::gfx::Graphics& g, std::wstring_view text, const plat::gfx::Font* font,
                   plat::gfx::PointF at, int alignment, const plat::gfx::Brush* brush);
