// A font family by name. Faces the displays name after fonts of another platform map to installed
// ones ("Courier" and "Courier New" to Liberation Mono, "Arial" to Liberation Sans, "Tahoma" and
// "Verdana" to DejaVu Sans, "Quartz" to DSEG7); "Wingdings" draws its arrow codes as the Unicode
// arrows they stand for. A family that is not installed reports FontFamilyNotFound and draws with the
// generic sans-serif family, so a font made from it still works.
#pragma once

#include "platform/gfx/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace plat::gfx {

namespace detail {
struct FaceEntry;
}

class FontFamily {
public:
    explicit FontFamily(const std::wstring& name);
    static const FontFamily& GenericSansSerif();

    // The installed family that draws (for example "Liberation Mono" for "Courier").
    std::wstring GetFamilyName() const;
    const std::string& GetResolvedName() const { return resolved_; }
    bool IsSymbolFont() const { return symbol_; }

    // Metrics in font design units, as the displays place text with them: the baseline of a line
    // lies size x cell ascent / em height below its top.
    uint16_t GetEmHeight(int style) const;
    uint16_t GetCellAscent(int style) const;
    uint16_t GetCellDescent(int style) const;
    uint16_t GetLineSpacing(int style) const;

    Status GetLastStatus() const { return last_; }

    // The face of a style, made at first use and shared through the process's face cache.
    const detail::FaceEntry& Face(int style) const;

private:
    struct SansTag {};
    explicit FontFamily(SansTag);

    std::string resolved_;
    bool symbol_ = false;
    mutable std::array<std::shared_ptr<const detail::FaceEntry>, 4> faces_;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
