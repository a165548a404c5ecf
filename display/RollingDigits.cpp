/*
 * Draws a number in two parts: higher digits placed one by one from right to left, then a drum of
 * five rows for the low digits. The stepped whole value decides which digits appear, while the
 * continuous value decides how far they have moved, so the two must describe the same reading.
 * Movement passes upwards through the higher digits until one stands still, and the digits above
 * it stay still too.
 */
#include "display/RollingDigits.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::wstring Digits(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

void DrawRollingDigits(plat::gfx::Graphics& g, const plat::gfx::Brush* brush, const plat::gfx::Font* highFont,
                       const plat::gfx::Font* rollingFont, double value, int whole, int divisor, int step,
                       int rollingDigits, const RollingDigitsLayout& layout, float threshold) {
    using plat::gfx::StringAlignment;
    const bool right = (layout.alignment & 4) != 0;
    const float D = layout.drumWidth, H = layout.digitHeight;
    const float ax = layout.anchor.X, ay = layout.anchor.Y;
    plat::gfx::StringFormat format;
    format.SetAlignment(right ? StringAlignment::Far : StringAlignment::Near);
    format.SetLineAlignment(StringAlignment::Center);

    const long long q = divisor;
    const long long high = whole / q, low = whole % q;
    const int highCount = int(std::to_string(high).size());
    float x = right ? ax - 0.8f * D : ax;
    bool rolling = true;
    double carriedOffset = 0.0;
    long long lowerDigit = -1;
    long long weight = q;
    for (int i = 0; i < highCount; ++i, weight *= 10) {
        const long long d = (whole % (10 * weight)) / weight;
        // The fraction of the way to this digit's next value, taken from the continuous value so
        // that the movement is smooth.
        const double f = std::fmod(value, double(weight)) / double(weight);
        if (rolling && f >= threshold) {
            double offset = (f - threshold) * 10.0;
            // A digit above a 9 takes over the offset of the digit below, so both turn as one.
            // With value 1995, divisor 100 and threshold 0.9, the 9 is at 0.95 and moves about
            // half a row; the 1 above it, at 0.995, would otherwise be almost through.
            if (lowerDigit == 9)
                offset = carriedOffset;
            carriedOffset = offset;
            const float y = ay + std::trunc(float(offset) * H);
            // Inner digits wrap from 9 to 0, but the leading digit may become 10, which brings in
            // the new place when 99 turns into 100.
            const long long next = i == highCount - 1 ? d + 1 : (d + 1) % 10;
            g.DrawString(Digits(d, 1), highFont, plat::gfx::PointF{x, y}, &format, brush);
            g.DrawString(Digits(next, 1), highFont, plat::gfx::PointF{x, y - H}, &format, brush);
        } else {
            rolling = false;
            g.DrawString(Digits(d, 1), highFont, plat::gfx::PointF{x, ay}, &format, brush);
        }
        plat::gfx::RectF box{};
        g.MeasureString(Digits(d, 1), highFont, plat::gfx::RectF{}, &format, &box);
        x -= 0.7f * box.Width;
        lowerDigit = d;
    }

    if (rollingDigits < 1)
        return;
    const double p = std::fmod(value, double(step)) / double(step);
    const float rowX = right ? ax : ax + D;
    for (int j = -2; j <= 2; ++j) {
        // Wraps around the drum in both directions: with low 0, step 20 and divisor 100, the row
        // for j = -1 is 80 and for j = 1 is 20. The second modulo step keeps the result from going
        // negative.
        const long long row = ((low - 2LL * step + q + (j + 2LL) * step) % q + q) % q;
        // Larger values stand above and move down as p grows. With H = 20 and p = 0.5, the current
        // row is 8 below the anchor and the next one 8 above.
        const float y = ay - float((j - p) * H * 0.8);
        g.DrawString(Digits(row, rollingDigits), rollingFont, plat::gfx::PointF{rowX, y}, &format,
                     brush);
    }
}
