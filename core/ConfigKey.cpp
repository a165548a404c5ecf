/*
 * Turns the key's hex text into bytes while compiling, so a malformed key stops the build instead
 * of failing at run time.
 */
#include "core/ConfigKey.h"

#include <string_view>

#ifndef ORVA_CONFIG_KEY
#error "ORVA_CONFIG_KEY (60 hex digits) comes from the build setting of the same name"
#endif

namespace {

constexpr int HexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

constexpr bool IsValidKey(std::string_view hex) {
    // Checked first, so that the loop below can read digits in pairs without passing the end.
    if (hex.size() != 2 * kConfigKeyLength)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        // A zero byte is refused because XOR with zero would leave file bytes readable.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
            return false;
    }
    return true;
}

constexpr std::array<uint8_t, kConfigKeyLength> ParseKey(std::string_view hex) {
    std::array<uint8_t, kConfigKeyLength> key{};
    // The digits "a1" give 10 * 16 + 1 = 161.
    for (int i = 0; i < kConfigKeyLength; ++i)
        key[i] = uint8_t(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    return key;
}

constexpr std::string_view kKeyText = ORVA_CONFIG_KEY;
// ParseKey does not check its digits, so it relies on this test.
static_assert(IsValidKey(kKeyText), "ORVA_CONFIG_KEY must be 30 bytes in hex, none of them zero");
constexpr auto kKey = ParseKey(kKeyText);

} // namespace

const std::array<uint8_t, kConfigKeyLength>& ConfigKey() { return kKey; }
