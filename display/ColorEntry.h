// One colour slot of a display: what it makes (pen, brush, hatch), its configured colour and the
// colour after the display brightness.
#pragma once

#include "display/ConfigReaders.h"
#include "platform/gfx/Types.h"

#include <cstdint>

// What a colour slot makes.
enum ColorKind : int32_t {
    COLOR_KIND_NONE = 0,
    COLOR_KIND_PEN = 1,              // solid pen
    COLOR_KIND_PEN_BRUSH = 2,        // solid pen and solid brush
    COLOR_KIND_DASHED = 3,           // pen dashed 4 on, 4 off (pen widths)
    COLOR_KIND_DOTTED = 4,           // pen dashed 2 on, 2 off
    COLOR_KIND_BRUSH = 5,            // solid brush
    COLOR_KIND_PEN_DIAGONAL = 6,     // solid pen and forward-diagonal hatch
    COLOR_KIND_VERTICAL_HATCH = 7,   // light-vertical hatch
};

struct ColorEntry {
    int32_t kind = COLOR_KIND_NONE;
    plat::gfx::Color current = plat::gfx::MakeArgb(255, 0, 0, 0);
    ConfigColor base = 0;
    float penWidth = 0.0f; // design units
};
static_assert(sizeof(ColorEntry) == 16);

// The base colour scaled by the brightness, each component capped at 255 and truncated, opaque.
plat::gfx::Color ApplyBrightnessToColor(ConfigColor base, float brightness);
