// Counting the pixels of a colour in a box of a picture that a scenario wrote: what a test asserts a
// picture shows.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>

struct Rgb {
    int r, g, b;
};
using ColourTest = std::function<bool(const Rgb&)>;

// The pixels of the box [x0, x1) x [y0, y1) that pass the test; -1 without the picture.
inline int CountPixels(const std::filesystem::path& picture, int x0, int y0, int x1, int y1, const ColourTest& test) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(picture.c_str());
    int n = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        n = 0;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = y0; y < y1 && y < cairo_image_surface_get_height(s); ++y)
            for (int x = x0; x < x1 && x < cairo_image_surface_get_width(s); ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                n += test(Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}) ? 1 : 0;
            }
    }
    cairo_surface_destroy(s);
    return n;
}
