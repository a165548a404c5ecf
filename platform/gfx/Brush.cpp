/*
 * Turns a hatch style into eight row bytes when the brush is built; a style without a pattern
 * leaves the brush with InvalidParameter and rows of zeros.
 */
#include "platform/gfx/Brush.h"

namespace plat::gfx {
namespace {

bool PatternOf(HatchStyle style, std::array<uint8_t, 8>& rows) {
    switch (style) {
    case HatchStyle::Horizontal:
        rows = {0xFF, 0, 0, 0, 0, 0, 0, 0};
        return true;
    case HatchStyle::Vertical:
        rows.fill(0x80);
        return true;
    case HatchStyle::LightHorizontal:
        rows = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
        return true;
    case HatchStyle::LightVertical:
        rows.fill(0x88);
        return true;
    case HatchStyle::ForwardDiagonal: // top left to bottom right
        // The single bit moves one pixel to the right per row: 0x80 in row 0, 0x40 in row 1, 0x01
        // in row 7.
        for (int y = 0; y < 8; ++y)
            rows[y] = uint8_t(0x80 >> y);
        return true;
    case HatchStyle::BackwardDiagonal:
        for (int y = 0; y < 8; ++y)
            rows[y] = uint8_t(0x01 << y);
        return true;
    case HatchStyle::Cross:
        // The left column in every row; row 0 is then overwritten with the full horizontal line.
        rows.fill(0x80);
        rows[0] = 0xFF;
        return true;
    case HatchStyle::DiagonalCross:
        for (int y = 0; y < 8; ++y)
            rows[y] = uint8_t((0x80 >> y) | (0x01 << y));
        return true;
    }
    return false;
}

} // namespace

HatchBrush::HatchBrush(HatchStyle style, Color fore, Color back)
    : Brush(Kind::Hatch), style_(style), fore_(fore), back_(back) {
    if (!PatternOf(style, rows_))
        last_ = Status::InvalidParameter;
}

} // namespace plat::gfx
