/*
 * Converts between narrow and wide text, and between text and coordinates, times, packed
 * frequencies and ini values. Latitude and longitude share one formatter and one parser, which
 * differ only in digit count, letters and maximum. The ini readers all pass through ReadIniText
 * and then turn its undefined text into an empty string or a sentinel. Bad input comes back as a
 * special value, such as kInvalidCoordinate or 0, so callers must test for it. Only NextUniqueId
 * keeps state between calls.
 */
#include "core/TextUtils.h"

#include "platform/files/Files.h"
#include "platform/profile/Profile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kTextRoom = 199;
constexpr size_t kIniTextRoom = 98;
constexpr size_t kListRoom = 100;
constexpr size_t kListNameRoom = 99;
constexpr wchar_t kDegreeSign = L'\u00B0';

// Copies each char as it is, so it suits ASCII only; ToWideText handles bytes above 127.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// std::to_chars ignores the locale, so the decimal separator is always a point. A value too long
// for the buffer gives an empty string.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

std::string ZeroPadded(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

// Degrees and minutes with the minutes rounded the way they print, so 0.99999° shows as 01°00.00
// and never as 00°60.00.
std::wstring FormatCoordinate(double degrees, int degreeDigits, wchar_t positive, wchar_t negative) {
    // NaN and infinity have no integer part to convert, so they print as zero degrees.
    if (!std::isfinite(degrees)) degrees = 0.0;
    const double magnitude = std::fabs(degrees);
    long long whole = static_cast<long long>(magnitude);
    std::string minutes = Fixed((magnitude - static_cast<double>(whole)) * 60.0, 2);
    if (minutes == "60.00") {
        ++whole;
        minutes = "0.00";
    }
    // Pads the minutes to five characters: 5.25 becomes 05.25.
    if (minutes.size() < 5) minutes.insert(0, 5 - minutes.size(), '0');
    return Widen(ZeroPadded(whole, degreeDigits)) + kDegreeSign + Widen(minutes) +
           (degrees > 0.0 ? positive : negative);
}

// The whole text before the hemisphere letter must be the digits DDMMhh (DDDMMhh): a partial scan would
// turn "45.30N" into 0°00.45'.
double ParseCoordinate(std::wstring& text, wchar_t positive, wchar_t negative, long long maximum) {
    if (text.empty()) return kInvalidCoordinate;
    const wchar_t letter = text.back();
    if (letter != positive && letter != negative) return kInvalidCoordinate;
    // This shortens the caller's own string, and the letter stays removed even when the digits are
    // then rejected.
    text.pop_back();
    if (text.empty()) return kInvalidCoordinate;
    long long v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return kInvalidCoordinate;
        v = v * 10 + (c - L'0');
        // Checking after each digit also keeps v from overflowing, however long the text is.
        if (v > maximum) return kInvalidCoordinate;
    }
    // The middle two digits are whole minutes: 456000 would mean 60 minutes and is refused.
    if ((v % 10000) / 100 > 59) return kInvalidCoordinate;
    // For 453015 the parts are 45, 30 and 15, giving 45 + (30 + 0.15) / 60 = 45.5025 degrees.
    const double result =
        static_cast<double>(v / 10000) + (static_cast<double>((v % 10000) / 100) + (v % 100) * 0.01) / 60.0;
    return letter == positive ? result : -result;
}

std::string TwoNumbers(const char* format, int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A missing key reads as the undefined text, as the system's readers expect; cut as the reader's room.
std::string ReadIniText(const std::string& file, const std::string& section, const std::string& key) {
    std::string text = plat::ini::GetString(file, section, key, kIniUndefinedText);
    if (text.size() > kIniTextRoom) text.resize(kIniTextRoom);
    return text;
}

} // namespace

std::wstring ToWideText(const std::string& text) {
    std::wstring wide;
    wide.reserve(std::min(text.size(), kTextRoom));
    for (size_t i = 0; i < text.size() && i < kTextRoom; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Going through unsigned char keeps a byte above 127 at the same code instead of turning
        // it negative.
        wide.push_back(c == '_' ? L' ' : static_cast<wchar_t>(c));
    }
    return wide;
}

std::string ToNarrowText(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(std::min(text.size(), kTextRoom));
    for (size_t i = 0; i < text.size() && i < kTextRoom; ++i) {
        const wchar_t c = text[i];
        // Only the low eight bits survive, so a character above 0xFF becomes a different one.
        narrow.push_back(c == L'_' ? ' ' : static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
    }
    return narrow;
}

std::wstring FormatLatitude(double degrees) { return FormatCoordinate(degrees, 2, L'N', L'S'); }

std::wstring FormatLongitude(double degrees) { return FormatCoordinate(degrees, 3, L'E', L'W'); }

std::wstring FormatLatLon(double latitude, double longitude) {
    return FormatLatitude(latitude) + L'/' + FormatLongitude(longitude);
}

double ParseLatitude(std::wstring& text) { return ParseCoordinate(text, L'N', L'S', 900000); }

double ParseLongitude(std::wstring& text) { return ParseCoordinate(text, L'E', L'W', 1800000); }

// Below an hour this shows minutes and seconds, from then on hours and minutes: 75 gives 01'15 and
// 3725 gives 01:02.
std::string FormatMinutesSeconds(int seconds) {
    if (seconds < 3600) return TwoNumbers("%02d'%02d", seconds / 60, seconds % 60);
    return TwoNumbers("%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
}

// Hours wrap at a day, so 90000 seconds (25 hours) shows 01:00.
std::string FormatClockTime(int seconds) { return TwoNumbers("%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60); }

std::wstring FormatCompassLabel(int heading) {
    switch (heading) {
    case 0: return L"N";
    case 90: return L"E";
    case 180: return L"S";
    case 270: return L"W";
    // Tens of degrees without a leading zero: 30 gives 3 and 120 gives 12.
    default: return std::to_wstring(heading / 10);
    }
}

std::wstring FormatBcdFrequency(int packed) {
    char digits[16];
    const std::string hex(digits, std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(packed), 16).ptr);
    if (hex.size() < 4) return Widen(hex);
    // The point goes after the third digit and the last digit is dropped: 0x1103000 gives 110.300.
    return Widen(hex.substr(0, 3) + "." + hex.substr(3, hex.size() - 4));
}

int ParseFrequencyToBcd(const std::wstring& text) {
    double value = 0.0;
    if (!plat::ini::ParseDouble(ToNarrowText(text), value)) return 0;
    // The entry is a float ("%f"), scaled in float arithmetic as it always was.
    const float scaled = std::nearbyint(static_cast<float>(value) * 10000.0f);
    // Eight decimal digits are all that a 32-bit packed number holds.
    if (!(scaled >= 0.0f && scaled < 1e8f)) return 0;
    const std::string decimal = std::to_string(static_cast<long>(scaled));
    uint32_t packed = 0;
    // Reading the decimal digits as base 16 puts each in its own nibble, so 1103000 becomes
    // 0x1103000, the layout FormatBcdFrequency unpacks.
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), packed, 16);
    return static_cast<int>(packed);
}

std::wstring ChannelToFrequencyText(const std::wstring& channel) {
    const std::wstring none = L"000.000";
    // Three digits and a letter are required, so channel 40 must be written 040X.
    if (channel.size() != 4) return none;
    int number = 0;
    for (int i = 0; i < 3; ++i) {
        if (channel[i] < L'0' || channel[i] > L'9') return none;
        number = number * 10 + (channel[i] - L'0');
    }
    if (channel[3] != L'X' && channel[3] != L'Y') return none;
    // Channels step by 0.1 MHz, with a different base from 60 up: 040X gives 110.300 and 110X
    // gives 116.300.
    double mhz = number < 60 ? 108.0 + (number - 17) * 0.1 : 108.0 + (number - 27) * 0.1;
    if (channel[3] == L'Y') mhz += 0.05;
    return Widen(Fixed(mhz, 3));
}

std::string ReadIniStringOrEmpty(const std::string& file, const std::string& section, const std::string& key) {
    std::string text = ReadIniText(file, section, key);
    return text == kIniUndefinedText ? std::string() : text;
}

int ReadIniIntOrSentinel(const std::string& file, const std::string& section, const std::string& key) {
    const std::string text = ReadIniText(file, section, key);
    int value = 0;
    // Text that does not parse gives the same sentinel as a missing key.
    return text != kIniUndefinedText && plat::ini::ParseInt(text, value) ? value : kIniMissingInt;
}

double ReadIniDoubleOrSentinel(const std::string& file, const std::string& section, const std::string& key) {
    const std::string text = ReadIniText(file, section, key);
    double value = 0.0;
    return text != kIniUndefinedText && plat::ini::ParseDouble(text, value) ? value : kIniMissingDouble;
}

bool FileExists(const std::string& path) { return plat::files::Exists(path); }

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names = plat::files::List(folder, pattern);
    // Names past the first 100 are dropped, in whatever order the listing returned them.
    if (names.size() > kListRoom) names.resize(kListRoom);
    for (std::string& name : names)
        if (name.size() > kListNameRoom) name.resize(kListNameRoom);
    return names;
}

int PowerOfTen(int n) {
    int power = 1;
    // Stops at nine because 10^10 does not fit a 32-bit int; zero or a negative n gives 1.
    for (int i = 0; i < n && i < 9; ++i) power *= 10;
    return power;
}

uint32_t NextUniqueId() {
    static std::atomic<uint32_t> counter{1};
    // Relaxed order is enough: the atomic increment alone keeps concurrent callers' numbers
    // distinct until the 32-bit counter wraps.
    return counter.fetch_add(1, std::memory_order_relaxed);
}
