// Text conversion at the font boundary. Internal to the drawing layer.
#pragma once

#include <string>
#include <string_view>

namespace plat::gfx::detail {

// Code points to UTF-8; a value that is no Unicode scalar becomes U+FFFD. With `symbol`, the codes
// of the symbol face become the Unicode characters they stand for.
std::string ToUtf8(std::wstring_view text, bool symbol = false);
// The same, appended to `out`, so that a caller can keep one buffer for every text it draws.
void AppendUtf8(std::string& out, std::wstring_view text, bool symbol = false);
std::wstring FromUtf8(std::string_view text);
bool IsSymbolFace(const std::string& name);

} // namespace plat::gfx::detail
