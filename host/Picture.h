// Pictures of panel windows: every gauge of the window at its placed position and size, its element
// tree drawn as the host draws it (images, icons, strings, drawable surfaces), written as PNG.
#pragma once

#include "host/PlacedGauge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

// A window's picture: width x height pixels, premultiplied ARGB (the device contexts' layout).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture ComposeWindow(int width, int height, const std::vector<const PlacedGauge*>& gauges);

// False when the file could not be written.
bool WritePng(const Picture& picture, const std::string& path);

} // namespace simhost
