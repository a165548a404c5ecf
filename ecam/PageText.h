// The number texts of the system display's pages.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace page_text {

inline std::wstring Int(long long v) {
    return std::to_wstring(v);
}

// The value truncated toward zero; values beyond the integer range are held to it.
inline long long Truncated(double v) {
    if (!(v == v)) return 0;
    constexpr double kLimit = 9.0e18;
    return static_cast<long long>(std::trunc(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v));
}

// The whole number floor(v + 0.5).
inline long long Rounded(double v) {
    return Truncated(std::floor(v + 0.5));
}

inline std::wstring Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace page_text
