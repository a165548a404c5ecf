/*
 * Checks size and unit once at construction, then derives the em size and the line height in world
 * units from them.
 */
#include "platform/gfx/Font.h"

namespace plat::gfx {

Font::Font(const FontFamily& family, float emSize, int style, Unit unit)
    : family_(family), size_(emSize), style_(style), unit_(unit) {
    if (!IsFinite(emSize) || emSize <= 0 || (unit != Unit::Pixel && unit != Unit::Point && unit != Unit::World)) {
        usable_ = false;
        last_ = Status::InvalidParameter;
    }
}

Font::Font(const std::wstring& familyName, float emSize, int style, Unit unit)
    : Font(FontFamily(familyName), emSize, style, unit) {
    // A refused size keeps its own status; a missing family is reported but leaves the font
    // usable.
    if (last_ == Status::Ok)
        last_ = family_.GetLastStatus();
}

// A size of 12 points gives 12 * 96 / 72 = 16 world units.
float Font::EmSizeInWorld() const { return unit_ == Unit::Point ? size_ * 96.0f / 72.0f : size_; }

float Font::GetHeight() const {
    if (!usable_)
        return 0;
    return EmSizeInWorld() * family_.GetLineSpacing(style_) / family_.GetEmHeight(style_);
}

} // namespace plat::gfx
