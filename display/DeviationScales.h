// The ILS deviation scales that the flight-instrument and navigation displays share: four dots, a
// centre line across the scale and a pointer at the deviation. One step is one dot; the simulator's
// full deviation (±1) lies on the outer dots, two steps out, and a larger one goes past them.
#pragma once

#include "platform/gfx/Graphics.h"

// The shapes of the dots and the pointer, numbered as the index-shape words ("SQUARE" is 4); any
// other value draws no dots, or no pointer.
enum DeviationMark : int {
    DEVIATION_SQUARE = 4,
    DEVIATION_CIRCLE = 5,
    DEVIATION_DIAMOND = 6,
    DEVIATION_LONG_DIAMOND = 7,
};

struct DeviationScaleStyle {
    int scaleShape = DEVIATION_CIRCLE;
    int pointerShape = DEVIATION_DIAMOND;
    const plat::gfx::Pen* scalePen = nullptr;
    const plat::gfx::Pen* pointerPen = nullptr;
    float size = 30.0f; // the pointer's half-size; the dots are 0.7 of it
};

// Glide slope: the dots above and below the centre; a positive deviation puts the pointer below.
void DrawVerticalDeviationScale(plat::gfx::Graphics& g, float step, plat::gfx::PointF centre,
                                const DeviationScaleStyle& style, float deviation);
// Localizer: the dots left and right; a positive deviation puts the pointer right.
void DrawLateralDeviationScale(plat::gfx::Graphics& g, float step, plat::gfx::PointF centre,
                               const DeviationScaleStyle& style, float deviation);
