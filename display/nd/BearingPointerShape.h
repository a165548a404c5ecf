// One pointer of the main navigation display as polylines in units of the needle radius, scaled
// once per radius: the display draws it every frame, and the radius changes only with the mode.
#pragma once

#include "platform/gfx/Types.h"

#include <initializer_list>
#include <vector>

class BearingPointerShape {
public:
    using Polyline = std::vector<plat::gfx::PointF>;

    BearingPointerShape(std::initializer_list<Polyline> unitLines) : unit_(unitLines), scaled_(unit_) {
        for (Polyline& line : scaled_)
            for (plat::gfx::PointF& p : line)
                p = plat::gfx::PointF{0, 0};
    }

    // The polylines scaled by radius, recomputed only when radius differs from the last call's.
    const std::vector<Polyline>& Scaled(float radius) {
        if (radius != radius_) {
            for (std::size_t i = 0; i < unit_.size(); ++i)
                for (std::size_t k = 0; k < unit_[i].size(); ++k)
                    scaled_[i][k] = plat::gfx::PointF{unit_[i][k].X * radius, unit_[i][k].Y * radius};
            radius_ = radius;
        }
        return scaled_;
    }
    float ScaledRadius() const { return radius_; }

private:
    std::vector<Polyline> unit_;
    std::vector<Polyline> scaled_;
    float radius_ = 0.0f;
};
