/*
 * Pen setters check a value before storing it, so a refused call changes nothing but last_, which
 * later successes leave set.
 */
#include "platform/gfx/Pen.h"

namespace plat::gfx {

// Going through SetWidth means a bad width leaves the default of 1 and shows up in GetLastStatus.
Pen::Pen(Color color, float width) : color_(color) { SetWidth(width); }

Status Pen::SetColor(Color color) {
    color_ = color;
    return Status::Ok;
}

Status Pen::SetWidth(float width) {
    if (!IsFinite(width) || width < 0)
        return last_ = Status::InvalidParameter;
    width_ = width;
    return Status::Ok;
}

Status Pen::SetDashPattern(const float* lengths, int count) {
    if (count < 0 || (count > 0 && !lengths))
        return last_ = Status::InvalidParameter;
    for (int i = 0; i < count; ++i)
        if (!IsFinite(lengths[i]) || lengths[i] <= 0)
            return last_ = Status::InvalidParameter;
    // Reached only once every length has passed, so a bad entry cannot leave half a pattern. A
    // count of 0, even with a null pointer, empties it.
    dashes_.assign(lengths, lengths + count);
    return Status::Ok;
}

} // namespace plat::gfx
