#include "core/Preferences.h"

#include "platform/profile/Profile.h"

#include <string>

namespace {

// What a missing key reads as; it never scans as a number.
constexpr const char* kUndefined = "<UNDEFINDED>";

} // namespace

int Preferences::ReadInt(const char* section, const char* key, int& value) {
    const std::string text = plat::ini::GetString(kFile, section, key, kUndefined);
    int parsed = 0;
    if (text == kUndefined || !plat::ini::ParseInt(text, parsed)) return 0;
    value = parsed;
    return 1;
}

int Preferences::ReadIntOrDefault(const char* section, const char* key, int fallback) {
    int value = fallback;
    ReadInt(section, key, value);
    return value;
}
