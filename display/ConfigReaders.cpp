/*
 * Turns the text of INI values into numbers, colours, positions, alignments and word indices. The
 * readers fetch through ReadConfigValue, which marks a missing key with a sentinel text; they test
 * for it with IsAbsent before converting, so a missing key and an unreadable value can be handled
 * differently. Colours, points and boxes go through the public parsers, which lets a default given
 * as text follow the same path as a configured value. The positive forms share ReadPositive, which
 * logs what it rejects. No state is kept between calls.
 */
#include "display/ConfigReaders.h"

#include "core/TextUtils.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {

// The comparison is exact, case included. An empty value counts as present and goes on to be
// converted, so it does not bring back the default by itself.
bool IsAbsent(const std::string& value) { return value == kIniUndefinedText; }

// Ignores case but compares the whole text, so a blank left in the value defeats the match.
bool Equals(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Pieces of text between separators; empty pieces are kept.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For the last piece `end` is npos and the length comes out far too large; substr stops at
        // the end of the text. "1,,3" gives "1", "" and "3", and an empty text gives one empty
        // piece, so the result holds at least one.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

float ScanFloat(const std::string& text) {
    double value = 0.0;
    return plat::ini::ParseDouble(text, value) ? float(value) : 0.0f;
}

// The first `count` comma-separated components; missing or unreadable ones are 0.
template <std::size_t N> std::array<float, N> ScanComponents(const std::string& text) {
    // Zeroed first, so that "5" read as two components gives 5 and 0. Components past N are
    // ignored.
    std::array<float, N> out{};
    const auto pieces = Split(text, ',');
    for (std::size_t i = 0; i < N && i < pieces.size(); ++i)
        out[i] = ScanFloat(pieces[i]);
    return out;
}

struct ColorWord {
    const char* word;
    ConfigColor color;
};

// Tried before the text is split at commas. AMBER, for example, is 255 | 150 << 8, or 0x000096FF.
constexpr ColorWord kColorWords[] = {
    {"BLACK", MakeConfigColor(0, 0, 0)},       {"WHITE", MakeConfigColor(255, 255, 255)},
    {"GREY", MakeConfigColor(100, 100, 100)},  {"RED", MakeConfigColor(255, 0, 0)},
    {"GREEN", MakeConfigColor(0, 255, 0)},     {"BLUE", MakeConfigColor(0, 0, 255)},
    {"CYAN", MakeConfigColor(0, 255, 255)},    {"YELLOW", MakeConfigColor(255, 255, 0)},
    {"MAGENTA", MakeConfigColor(255, 0, 255)}, {"AMBER", MakeConfigColor(255, 150, 0)},
};

struct AlignmentWord {
    const char* word;
    int code;
};

// A word that names no vertical position means the top: CENTER is top centre (8 | 2 = 10), while
// CENTER_CENTER is the middle both ways (64 | 2 = 66).
constexpr AlignmentWord kAlignmentWords[] = {
    {"LEFT", ALIGN_TOP | ALIGN_LEFT},
    {"TOP_LEFT", ALIGN_TOP | ALIGN_LEFT},
    {"BOTTOM_LEFT", ALIGN_BOTTOM | ALIGN_LEFT},
    {"BASE_LEFT", ALIGN_BASELINE | ALIGN_LEFT},
    {"CENTER_LEFT", ALIGN_VCENTER | ALIGN_LEFT},
    {"RIGHT", ALIGN_TOP | ALIGN_RIGHT},
    {"TOP_RIGHT", ALIGN_TOP | ALIGN_RIGHT},
    {"BOTTOM_RIGHT", ALIGN_BOTTOM | ALIGN_RIGHT},
    {"BASE_RIGHT", ALIGN_BASELINE | ALIGN_RIGHT},
    {"CENTER_RIGHT", ALIGN_VCENTER | ALIGN_RIGHT},
    {"CENTER", ALIGN_TOP | ALIGN_CENTER},
    {"TOP_CENTER", ALIGN_TOP | ALIGN_CENTER},
    {"BOTTOM_CENTER", ALIGN_BOTTOM | ALIGN_CENTER},
    {"BASE_CENTER", ALIGN_BASELINE | ALIGN_CENTER},
    {"CENTER_CENTER", ALIGN_VCENTER | ALIGN_CENTER},
};

void LogKeptDefault(const std::string& section, const std::string& key, const std::string& value) {
    plat::sys::LogWarning("configuration: [" + section + "] " + key + " = " + value +
                          " must be a number above 0; the default is kept");
}

// T follows from the type of `fallback`, so the public wrappers choose the number type by their
// parameter. A missing key keeps the default silently; a value that is present but rejected is
// logged as well.
template <typename T>
T ReadPositive(const std::string& path, const std::string& section, const std::string& key, T fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    double number = 0.0;
    // The sign is tested after the conversion to T, since a small positive double can become 0
    // there: 0.5 is 0 as an int and 1e-60 is 0 as a float, and either would still divide by zero.
    if (!plat::ini::ParseDouble(value, number) || !std::isfinite(number) || T(number) <= T(0)) {
        LogKeptDefault(section, key, value);
        return fallback;
    }
    // Whole numbers are parsed a second time with ParseInt, and its result is the one returned;
    // the double above serves only as a check.
    if constexpr (std::is_integral_v<T>) {
        int whole = 0;
        if (!plat::ini::ParseInt(value, whole) || whole <= 0) {
            LogKeptDefault(section, key, value);
            return fallback;
        }
        return whole;
    } else {
        return T(number);
    }
}

} // namespace

std::string ReadConfigValue(const std::string& path, const std::string& section, const std::string& key) {
    // The sentinel goes in as the INI layer's default, so a missing key and a key that spells it
    // out look alike from here on. It has to stay shorter than kConfigValueMax, or the cut below
    // would keep IsAbsent from recognising it.
    std::string value = plat::ini::GetString(path, section, key, kIniUndefinedText);
    if (value.size() > kConfigValueMax)
        value.resize(kConfigValueMax);
    return value;
}

int ReadConfigInt(const std::string& path, const std::string& section, const std::string& key, int fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    int number = 0;
    return plat::ini::ParseInt(value, number) ? number : 0;
}

char ReadConfigChar(const std::string& path, const std::string& section, const std::string& key,
                    char fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    // Only the first character counts. An empty value gives the null character, not the default.
    return value.empty() ? '\0' : value.front();
}

float ReadConfigFloat(const std::string& path, const std::string& section, const std::string& key,
                      float fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    return IsAbsent(value) ? fallback : ScanFloat(value);
}

double ReadConfigDouble(const std::string& path, const std::string& section, const std::string& key,
                        double fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    double number = 0.0;
    return plat::ini::ParseDouble(value, number) ? number : 0.0;
}

// Returns an int so that a default outside 0 and 1 comes back unchanged and can tell the caller
// that no usable word was found.
int ReadConfigBool(const std::string& path, const std::string& section, const std::string& key, int fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    for (const char* word : {"YES", "TRUE", "1", "ON"})
        if (Equals(value, word))
            return 1;
    for (const char* word : {"NO", "FALSE", "0", "OFF"})
        if (Equals(value, word))
            return 0;
    return fallback;
}

std::string ReadConfigString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& fallback) {
    std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    // Only a configured value is changed; the default is returned as given, with its underscores.
    std::replace(value.begin(), value.end(), '_', ' ');
    return value;
}

std::wstring ReadConfigWideString(const std::string& path, const std::string& section, const std::string& key,
                                  const std::wstring& fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    return IsAbsent(value) ? fallback : ToWideText(value);
}

ConfigColor ParseConfigColor(const std::string& text, bool* transparent) {
    if (transparent)
        *transparent = false;
    if (Equals(text, "TRANSPARENT")) {
        if (transparent)
            *transparent = true;
        // The same number as BLACK, so only the flag tells the two apart. A caller that passes no
        // flag gets black.
        return 0;
    }
    for (const ColorWord& w : kColorWords)
        if (Equals(text, w.word))
            return w.color;
    const auto pieces = Split(text, ',');
    std::array<uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < rgb.size() && i < pieces.size(); ++i) {
        int component = 0;
        if (plat::ini::ParseInt(pieces[i], component))
            rgb[i] = uint8_t(unsigned(component) & 0xFFu);
    }
    return MakeConfigColor(rgb[0], rgb[1], rgb[2]);
}

ConfigColor ReadConfigColor(const std::string& path, const std::string& section, const std::string& key,
                            ConfigColor fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    // No flag is passed on, so TRANSPARENT reads as black here; ReadConfigColorWithDefault is the
    // reader that can report it.
    return IsAbsent(value) ? fallback : ParseConfigColor(value);
}

ConfigColor ReadConfigColorWithDefault(const std::string& path, const std::string& section,
                                       const std::string& key, const std::string& fallbackText,
                                       bool* transparent) {
    const std::string value = ReadConfigValue(path, section, key);
    // The default text runs through the same parser, so a default of TRANSPARENT sets the flag as
    // well.
    return ParseConfigColor(IsAbsent(value) ? fallbackText : value, transparent);
}

plat::gfx::PointF ParseConfigPoint(const std::string& text) {
    const auto c = ScanComponents<2>(text);
    return {c[0], c[1]};
}

plat::gfx::RectF ParseConfigBox(const std::string& text) {
    const auto c = ScanComponents<4>(text);
    // "10,20,110,70" gives x 10, y 20, width 100 and height 50. The corners are not put in order,
    // so a second corner left of or above the first gives a negative size.
    return {c[0], c[1], c[2] - c[0], c[3] - c[1]};
}

plat::gfx::PointF ReadConfigPoint(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& fallbackText) {
    const std::string value = ReadConfigValue(path, section, key);
    return ParseConfigPoint(IsAbsent(value) ? fallbackText : value);
}

plat::gfx::RectF ReadConfigBox(const std::string& path, const std::string& section, const std::string& key,
                               const std::string& fallbackText) {
    const std::string value = ReadConfigValue(path, section, key);
    return ParseConfigBox(IsAbsent(value) ? fallbackText : value);
}

int ReadConfigAlignment(const std::string& path, const std::string& section, const std::string& key,
                        int fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value))
        return fallback;
    for (const AlignmentWord& w : kAlignmentWords)
        if (Equals(value, w.word))
            return w.code;
    return fallback;
}

int ReadConfigKeyword(const std::string& path, const std::string& section, const std::string& key,
                      int wordCount, std::span<const char* const> words, int fallback) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value) || wordCount < 1)
        return fallback;
    // Limits the count to the table, so that a word count set too high cannot read past its end.
    const int count = std::min<int>(wordCount, int(words.size()));
    for (int i = 0; i < count; ++i)
        if (Equals(value, words[i]))
            return i;
    return fallback;
}

// With the key present, only the stored elements are written and those after them keep what the
// caller had there; a missing key clears the whole array. Callers should go by the returned count.
int ReadConfigNumberList(const std::string& path, const std::string& section, const std::string& key,
                         std::span<double> values) {
    const std::string value = ReadConfigValue(path, section, key);
    if (IsAbsent(value)) {
        std::fill(values.begin(), values.end(), 0.0);
        return 0;
    }
    int stored = 0;
    for (const std::string& piece : Split(value, '-')) {
        // Skipped before the room is checked, so empty pieces take no place: "10--20" stores 10
        // and 20. The split also cuts exponents, so "1e-3" falls into "1e" and "3".
        if (piece.empty())
            continue;
        if (stored == int(values.size()))
            break;
        double number = 0.0;
        // A piece that does not parse is stored as 0 and counted, so the numbers after it keep
        // their positions.
        values[stored++] = plat::ini::ParseDouble(piece, number) ? number : 0.0;
    }
    return stored;
}

int ReadConfigPositiveInt(const std::string& path, const std::string& section, const std::string& key,
                          int fallback) {
    return ReadPositive(path, section, key, fallback);
}

float ReadConfigPositiveFloat(const std::string& path, const std::string& section, const std::string& key,
                              float fallback) {
    return ReadPositive(path, section, key, fallback);
}

double ReadConfigPositiveDouble(const std::string& path, const std::string& section, const std::string& key,
                                double fallback) {
    return ReadPositive(path, section, key, fallback);
}
