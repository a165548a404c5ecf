#include "display/ColorEntry.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t Scale(uint8_t component, float brightness) {
    // A brightness that is not a number, or below 0, darkens fully rather than wrapping the channel.
    const float scaled = float(component) * brightness;
    if (!(scaled > 0.0f))
        return 0;
    return uint8_t(std::min(scaled, 255.0f));
}

} // namespace

plat::gfx::Color ApplyBrightnessToColor(ConfigColor base, float brightness) {
    return plat::gfx::MakeArgb(255, Scale(RedOfConfig(base), brightness), Scale(GreenOfConfig(base), brightness),
                               Scale(BlueOfConfig(base), brightness));
}
