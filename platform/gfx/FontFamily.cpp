/*
 * Resolves a family name once, at construction, and fetches faces only when a style is first asked
 * for; the metrics all go through Face.
 */
#include "platform/gfx/FontFamily.h"

#include "platform/gfx/detail/FaceEntry.h"
#include "platform/gfx/detail/Text.h"

namespace plat::gfx {
namespace {

// Keeps the bold and italic bits alone, so underlined or struck-out text shares the face of the
// plain style.
int StyleIndex(int style) { return style & FontStyleBoldItalic; }

} // namespace

FontFamily::FontFamily(const std::wstring& name) {
    const std::string utf8 = detail::ToUtf8(name);
    if (detail::IsSymbolFace(utf8)) {
        symbol_ = true;
        resolved_ = detail::SansSerifFamily();
        return;
    }
    resolved_ = detail::ResolveFamily(utf8);
    if (resolved_.empty()) {
        // The miss is recorded, yet a family name is still set, so that Face has something to
        // load.
        last_ = Status::FontFamilyNotFound;
        resolved_ = detail::SansSerifFamily();
    }
}

FontFamily::FontFamily(SansTag) : resolved_(detail::SansSerifFamily()) {}

const FontFamily& FontFamily::GenericSansSerif() {
    static const FontFamily family{SansTag{}};
    return family;
}

std::wstring FontFamily::GetFamilyName() const { return detail::FromUtf8(resolved_); }

const detail::FaceEntry& FontFamily::Face(int style) const {
    // The slot keeps a shared owner of the face, so the reference returned does not depend on the
    // cache keeping it.
    auto& slot = faces_[StyleIndex(style)];
    if (!slot)
        slot = detail::GetFace(resolved_, style & FontStyleBold, style & FontStyleItalic);
    return *slot;
}

uint16_t FontFamily::GetEmHeight(int style) const { return Face(style).emHeight; }
uint16_t FontFamily::GetCellAscent(int style) const { return Face(style).cellAscent; }
uint16_t FontFamily::GetCellDescent(int style) const { return Face(style).cellDescent; }
uint16_t FontFamily::GetLineSpacing(int style) const { return Face(style).lineSpacing; }

} // namespace plat::gfx
