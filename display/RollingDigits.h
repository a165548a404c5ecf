// A value written as a mechanical counter: its last `rollingDigits` digits on a drum that scrolls
// continuously, and the higher digits turning over together, like carries, once the part below them
// is past `threshold` of its way to the next digit.
#pragma once

#include "platform/gfx/Graphics.h"

struct RollingDigitsLayout {
    plat::gfx::PointF anchor{0, 0};
    float drumWidth = 0.0f;   // D
    float digitHeight = 0.0f; // H, one row
    int alignment = 2;        // the right bit (4) anchors the digits by their right edge
};

// `value` is what rolls; `whole` the stepped whole value whose digits show; `divisor` is
// 10^rollingDigits and `step` the drum's step, both at least 1.
void DrawRollingDigits(plat::gfx::Graphics& g, const plat::gfx::Brush* brush, const plat::gfx::Font* highFont,
                       const plat::gfx::Font* rollingFont, double value, int whole, int divisor, int step,
                       int rollingDigits, const RollingDigitsLayout& layout, float threshold);
