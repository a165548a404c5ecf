// An image that owns its pixels, in the host's device-context layout, for tools and tests that draw
// without a host.
#pragma once

#include "platform/gauge/Gauge.h"
#include "platform/gfx/Types.h"

#include <string>
#include <vector>

namespace plat::gfx {

class Bitmap {
public:
    Bitmap(int width, int height);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    HDC Dc() { return &dc_; }
    int Width() const { return dc_.width; }
    int Height() const { return dc_.height; }
    // The pixel as straight (not premultiplied) ARGB; 0 outside the image.
    Color GetPixel(int x, int y) const;
    bool SavePng(const std::string& path) const;

private:
    std::vector<uint32_t> pixels_;
    DeviceContext dc_;
};

} // namespace plat::gfx
