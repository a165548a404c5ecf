/*
 * Converts text between wide strings and UTF-8. ToUtf8 fills a new string through AppendUtf8,
 * which passes each character, remapped first for the symbol face, to Append for encoding;
 * FromUtf8 goes the other way without any symbol mapping. No state is kept, and a value that
 * cannot be encoded yields U+FFFD rather than an error.
 */
#include "platform/gfx/detail/Text.h"

#include <strings.h>

namespace plat::gfx::detail {
namespace {

char32_t MapSymbol(char32_t c) {
    switch (c) {
    case 223: return U'\u2190'; // left arrow
    case 224: return U'\u2192'; // right arrow
    case 225: return U'\u2191'; // up arrow
    case 226: return U'\u2193'; // down arrow
    default: return c;
    }
}

void Append(std::string& out, char32_t c) {
    // Surrogates and values past the last code point have no valid UTF-8 form, so they are
    // replaced before a length is chosen.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2190 becomes E2 86 90.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

void AppendUtf8(std::string& out, std::wstring_view text, bool symbol) {
    for (wchar_t w : text) {
        const char32_t c = char32_t(static_cast<std::make_unsigned_t<wchar_t>>(w));
        Append(out, symbol ? MapSymbol(c) : c);
    }
}

std::string ToUtf8(std::wstring_view text, bool symbol) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(out, text, symbol);
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = text[i];
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0)) { // a sequence cut short
            out += L'\uFFFD';
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 following bytes: C3 A9 gives 3,
        // then 3 << 6 | 0x29 = U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += wchar_t(c);
        i += extra + 1;
    }
    return out;
}

bool IsSymbolFace(const std::string& name) { return strcasecmp(name.c_str(), "Wingdings") == 0; }

} // namespace plat::gfx::detail
