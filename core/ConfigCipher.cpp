/*
 * Turns configuration text into file bytes and back; the check sum covers plain bytes, so it is
 * formed after the XOR when reading and before it when writing.
 */
#include "core/ConfigCipher.h"

#include "core/ConfigKey.h"

std::optional<std::string> ConfigCipher::Decipher(std::string_view bytes) {
    // In a longer input, the last byte kept here is taken as the check byte.
    bytes = bytes.substr(0, kMaxFileBytes);
    if (bytes.size() < 2)
        return std::nullopt;
    const auto& key = ConfigKey();
    std::string plain(bytes.size(), '\0');
    uint8_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        plain[i] = char(uint8_t(bytes[i]) ^ key[i % kConfigKeyLength]);
        if (i + 1 < bytes.size())
            sum = uint8_t(sum + uint8_t(plain[i]));
    }
    if (uint8_t(plain.back()) != sum)
        return std::nullopt;
    // Two bytes that pass give an empty text, which still counts as success.
    return plain.substr(1, plain.size() - 2);
}

std::optional<std::string> ConfigCipher::Encipher(std::string_view text, uint8_t lead) {
    if (text.size() + 2 > kMaxFileBytes)
        return std::nullopt;
    std::string plain;
    plain.reserve(text.size() + 2);
    plain += char(lead);
    plain += text;
    // Wraps at 256: lead 0x4F and the text "A" give 0x90.
    uint8_t sum = 0;
    for (char c : plain)
        sum = uint8_t(sum + uint8_t(c));
    plain += char(sum);
    const auto& key = ConfigKey();
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = char(uint8_t(plain[i]) ^ key[i % kConfigKeyLength]);
    return plain;
}
