/*
 * Keeps an image in memory as premultiplied ARGB, reads single pixels back as straight colours and
 * writes the whole to a PNG. The vector filled in the constructor backs both the device context
 * handed out and the PNG surface, so its size must not change afterwards.
 */
#include "platform/gfx/Bitmap.h"

#include <cairo.h>

#include <algorithm>

namespace plat::gfx {

Bitmap::Bitmap(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    pixels_.assign(size_t(width) * size_t(height), 0);
    dc_.width = width;
    dc_.height = height;
    dc_.stride = width * 4;
    dc_.pixels = pixels_.data();
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= dc_.width || y >= dc_.height)
        return 0;
    const uint32_t p = pixels_[size_t(y) * size_t(dc_.width) + size_t(x)];
    const uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    // Rounds to nearest and caps at 255: with alpha 128 a stored 64 gives (64 * 255 + 64) / 128 =
    // 128.
    const auto unpremultiply = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (unpremultiply((p >> 16) & 0xFF) << 16) | (unpremultiply((p >> 8) & 0xFF) << 8) |
           unpremultiply(p & 0xFF);
}

bool Bitmap::SavePng(const std::string& path) const {
    if (dc_.width == 0 || dc_.height == 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels_.data())), CAIRO_FORMAT_ARGB32,
        dc_.width, dc_.height, dc_.stride);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace plat::gfx
