// The number readers and the formatting shared by the MCDU's pages: entries are read the way the
// pages have always read them (a whole or decimal number at the start of the text, as "%d" and "%lf"
// read one), and page texts are formatted into bounded buffers.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace mcdu {

// A whole number at the start of the text: optional blanks and sign, then digits. A longer number
// saturates, so the value always fits the callers' integers after ClampToInt.
bool ReadLeadingInt(std::wstring_view text, long long& value);
// A decimal number at the start of the text ("12.5", ".78", "-3"); false when none, not finite or
// beyond a billion.
bool ReadLeadingDecimal(std::wstring_view text, double& value);
int ClampToInt(long long value);

// A page text, at most 63 characters.
template <typename... Values> std::wstring Format(const wchar_t* format, Values... values) {
    wchar_t buffer[64];
    const int n = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, values...);
    return n < 0 ? std::wstring() : std::wstring(buffer, std::size_t(n));
}

} // namespace mcdu
