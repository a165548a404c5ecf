// A pen: colour, width in world units (0 draws one device pixel wide), and an optional dash pattern
// whose lengths are multiples of the pen width.
#pragma once

#include "platform/gfx/Types.h"

#include <vector>

namespace plat::gfx {

class Pen {
public:
    explicit Pen(Color color, float width = 1.0f);

    Status SetColor(Color color);
    Color GetColor() const { return color_; }
    // A negative or non-finite width is refused.
    Status SetWidth(float width);
    float GetWidth() const { return width_; }

    // On and off lengths in pen widths; an empty pattern makes the pen solid again. Refused when a
    // length is not finite and positive.
    Status SetDashPattern(const float* lengths, int count);
    const std::vector<float>& GetDashPattern() const { return dashes_; }
    DashStyle GetDashStyle() const { return dashes_.empty() ? DashStyle::Solid : DashStyle::Custom; }

    Status GetLastStatus() const { return last_; }

private:
    Color color_;
    float width_ = 1.0f;
    std::vector<float> dashes_;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
