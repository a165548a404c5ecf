// A gauge image made by code: pixels filled in memory in the layout of the host's images
// (premultiplied ARGB, native endian). Plain shapes are filled here; anything more is drawn on its
// Surface with the drawing layer.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <vector>

class GaugeBitmap {
public:
    GaugeBitmap(int width, int height, uint32_t argb = 0);
    GaugeBitmap(const GaugeBitmap&) = delete;
    GaugeBitmap& operator=(const GaugeBitmap&) = delete;
    // The pixels keep their place when the bitmap moves, so the image stays valid.
    GaugeBitmap(GaugeBitmap&&) = default;

    const GaugeImage* Image() const { return &image_; }
    // A device context over the pixels, for drawing on them with the drawing layer.
    DeviceContext Surface() { return DeviceContext{image_.width, image_.height, image_.stride, pixels_.data()}; }
    uint32_t Pixel(int x, int y) const;

    // Colours are 0xAARRGGBB, not premultiplied; the bitmap premultiplies them.
    void FillRect(int x, int y, int width, int height, uint32_t argb);
    void Frame(int x, int y, int width, int height, int thickness, uint32_t argb);

private:
    std::vector<uint32_t> pixels_;
    GaugeImage image_;
};
