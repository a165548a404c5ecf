// The outline symbols of the autopilot targets on the tapes and the heading scale. Each stands on
// (x, y) and reaches towards smaller y; a non-zero angle turns it clockwise about (x, y).
#pragma once

#include "platform/gfx/Graphics.h"

void DrawDoubleTriangleSymbol(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF at, float size,
                              float angle);
void DrawApSymbolSmall(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF at, float size,
                       float angle);
void DrawApSymbolBig(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, plat::gfx::PointF at, float size,
                     float angle);
