// The cipher of the module configuration files: a lead byte, the INI text and a check byte, each
// byte XORed with the configuration key in turn; the 8-bit sum of the deciphered bytes before the
// check byte equals the check byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ConfigCipher {
public:
    static constexpr size_t kMaxFileBytes = 40960;

    // The INI text of the file bytes (only the first kMaxFileBytes count), or nothing when they are
    // fewer than 2 or fail the check.
    static std::optional<std::string> Decipher(std::string_view bytes);
    // The file bytes of a text; nothing when the file would be longer than kMaxFileBytes.
    static std::optional<std::string> Encipher(std::string_view text, uint8_t lead = 0x4F);
};
