/*
 * Keeps a gauge picture as premultiplied pixels and describes them to the host through image_,
 * which points into the pixel vector; the vector must therefore never be resized.
 */
#include "core/GaugeBitmap.h"

#include <algorithm>

namespace {

uint32_t Premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 13055 / 255 = 51, where plain
    // division gives 50.
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

} // namespace

GaugeBitmap::GaugeBitmap(int width, int height, uint32_t argb)
    : pixels_(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), Premultiply(argb)) {
    // A negative size becomes 0, matching the empty vector built above.
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    // In bytes, at four per pixel.
    image_.stride = image_.width * 4;
    image_.pixels = pixels_.data();
}

uint32_t GaugeBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
    return pixels_[static_cast<size_t>(y) * image_.width + x];
}

void GaugeBitmap::FillRect(int x, int y, int width, int height, uint32_t argb) {
    // The new value replaces the old pixel without blending, so alpha 0 erases.
    const uint32_t value = Premultiply(argb);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, image_.width), y1 = std::min(y + height, image_.height);
    for (int row = y0; row < y1; ++row)
        std::fill(pixels_.begin() + static_cast<size_t>(row) * image_.width + x0,
                  pixels_.begin() + static_cast<size_t>(row) * image_.width + x1, value);
}

// The bars lie inside the rectangle. Corners are filled twice, which shows no seam even for
// translucent colours because nothing is blended.
void GaugeBitmap::Frame(int x, int y, int width, int height, int thickness, uint32_t argb) {
    FillRect(x, y, width, thickness, argb);
    FillRect(x, y + height - thickness, width, thickness, argb);
    FillRect(x, y, thickness, height, argb);
    FillRect(x + width - thickness, y, thickness, height, argb);
}
