// A font: family, size and style. Sizes in pixels are world units, so text scales with the world
// transform like every other drawing; points are 1/72 inch at 96 pixels per inch.
#pragma once

#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Types.h"

#include <string>

namespace plat::gfx {

class Font {
public:
    // A size that is not finite and positive is refused: the font reports InvalidParameter and draws
    // nothing, but stays a valid object.
    Font(const FontFamily& family, float emSize, int style = FontStyleRegular, Unit unit = Unit::Pixel);
    Font(const std::wstring& familyName, float emSize, int style = FontStyleRegular,
         Unit unit = Unit::Pixel);

    float GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    Unit GetUnit() const { return unit_; }
    const FontFamily& GetFamily() const { return family_; }
    // The em size in world units.
    float EmSizeInWorld() const;
    // The distance between two lines of text, world units.
    float GetHeight() const;
    bool IsUsable() const { return usable_; }
    Status GetLastStatus() const { return last_; }

private:
    FontFamily family_;
    float size_;
    int style_;
    Unit unit_;
    bool usable_ = true;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
