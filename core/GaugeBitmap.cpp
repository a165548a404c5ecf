#include "core/GaugeBitmap.h"

#include <algorithm>
#include <array>

namespace {

uint32_t Premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// Rows of a 5 x 7 glyph, bit 4 the leftmost pixel. Only the letters the module's own pictures use.
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

} // namespace

GaugeBitmap::GaugeBitmap(int width, int height, uint32_t argb)
    : pixels_(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), Premultiply(argb)) {
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.stride = image_.width * 4;
    image_.pixels = pixels_.data();
}

uint32_t GaugeBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
    return pixels_[static_cast<size_t>(y) * image_.width + x];
}

void GaugeBitmap::FillRect(int x, int y, int width, int height, uint32_t argb) {
    const uint32_t value = Premultiply(argb);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, image_.width), y1 = std::min(y + height, image_.height);
    for (int row = y0; row < y1; ++row)
        std::fill(pixels_.begin() + static_cast<size_t>(row) * image_.width + x0,
                  pixels_.begin() + static_cast<size_t>(row) * image_.width + x1, value);
}

void GaugeBitmap::Frame(int x, int y, int width, int height, int thickness, uint32_t argb) {
    FillRect(x, y, width, thickness, argb);
    FillRect(x, y + height - thickness, width, thickness, argb);
    FillRect(x, y, thickness, height, argb);
    FillRect(x + width - thickness, y, thickness, height, argb);
}

void GaugeBitmap::DrawText(int x, int y, std::string_view text, int scale, uint32_t argb) {
    for (char c : text) {
        if (const Glyph* glyph = FindGlyph(c)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph->rows[row] & (0x10 >> col))
                        FillRect(x + col * scale, y + row * scale, scale, scale, argb);
        }
        x += 6 * scale;
    }
}
