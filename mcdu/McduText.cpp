/*
 * Reads numbers from the start of typed text and narrows them to int. Whatever follows the number
 * is ignored, so "12AB" reads as 12. On failure the caller's value stays untouched.
 */
#include "mcdu/McduText.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace mcdu {

namespace {
// Larger entries ("1E300") are no quantity a page takes; refusing them keeps every product finite.
constexpr double kLargestDecimal = 1e9;
} // namespace

bool ReadLeadingInt(std::wstring_view text, long long& value) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    const std::size_t digits = i;
    long long v = 0;
    // Once v reaches 10^12 further digits are passed over, so v stays below 10^13 and can't
    // overflow.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        v = v < 1000000000000LL ? v * 10 + (text[i] - L'0') : v;
    if (i == digits)
        return false;
    value = negative ? -v : v;
    return true;
}

bool ReadLeadingDecimal(std::wstring_view text, double& value) {
    // wcstod needs a terminated string, which a view doesn't promise. Only the first 64 characters
    // are read.
    const std::wstring copy(text.substr(0, 64));
    wchar_t* end = nullptr;
    const double v = std::wcstod(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(v) || std::fabs(v) > kLargestDecimal)
        return false;
    value = v;
    return true;
}

// The lower bound is one above the smallest int, so a result can be negated without overflow.
int ClampToInt(long long value) {
    return int(std::max<long long>(-2147483647LL, std::min<long long>(2147483647LL, value)));
}

} // namespace mcdu
