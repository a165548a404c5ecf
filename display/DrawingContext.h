// The drawing surface a display keeps for one host device context.
#pragma once

#include "platform/gauge/Gauge.h"
#include "platform/gfx/Graphics.h"

class DrawingContext {
public:
    explicit DrawingContext(HDC dc) : dc(dc), graphics(dc) {}
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    HDC dc;
    bool frozen = false;        // drawing for this context is ignored
    bool blankOnce = false;     // the next draw only clears the surface, then freezes it
    bool virtualCockpit = true; // met first by a draw rather than announced by a panel open
    bool scaled = false;        // the geometry has been built for it
    plat::gfx::Graphics graphics;
};
