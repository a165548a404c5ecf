// Brushes: a solid colour, or an 8 x 8 hatch pattern laid on the device pixels whatever the world
// transform, in a fore colour over a back colour.
#pragma once

#include "platform/gfx/Types.h"

#include <array>
#include <cstdint>

namespace plat::gfx {

class Brush {
public:
    enum class Kind { Solid, Hatch };
    virtual ~Brush() = default;
    Kind GetKind() const { return kind_; }
    Status GetLastStatus() const { return last_; }
    // The colour a recorder logs: the solid colour or the hatch's fore colour.
    virtual Color GetRecordColor() const = 0;

protected:
    explicit Brush(Kind kind) : kind_(kind) {}
    Status last_ = Status::Ok;

private:
    Kind kind_;
};

class SolidBrush final : public Brush {
public:
    explicit SolidBrush(Color color) : Brush(Kind::Solid), color_(color) {}
    Status SetColor(Color color) {
        color_ = color;
        return Status::Ok;
    }
    Color GetColor() const { return color_; }
    Color GetRecordColor() const override { return color_; }

private:
    Color color_;
};

class HatchBrush final : public Brush {
public:
    // An unknown style is refused (InvalidParameter) and paints nothing.
    HatchBrush(HatchStyle style, Color fore, Color back = 0);
    HatchStyle GetHatchStyle() const { return style_; }
    Color GetForegroundColor() const { return fore_; }
    Color GetBackgroundColor() const { return back_; }
    Color GetRecordColor() const override { return fore_; }
    // Row y of the pattern; bit x (from the left, bit 7) set where the fore colour shows.
    const std::array<uint8_t, 8>& Rows() const { return rows_; }

private:
    HatchStyle style_;
    Color fore_, back_;
    std::array<uint8_t, 8> rows_{};
};

} // namespace plat::gfx
