// Typed readers of one value of a display's configuration section. Every reader takes the INI file
// (an in-memory file of the INI layer), the section and the key first. A missing key, or a value that
// reads exactly "<UNDEFINDED>", keeps the caller's default; values longer than 98 characters are cut.
// A value that does not parse gives 0 (numbers, colour, point and box components) or the default
// (booleans, keywords, alignments). Texts come back by value.
#pragma once

#include "platform/gfx/Types.h"

#include <cstdint>
#include <span>
#include <string>

// 0x00BBGGRR: red in the low byte.
using ConfigColor = uint32_t;
constexpr ConfigColor MakeConfigColor(uint8_t r, uint8_t g, uint8_t b) {
    return ConfigColor(r) | (ConfigColor(g) << 8) | (ConfigColor(b) << 16);
}
constexpr uint8_t RedOfConfig(ConfigColor c) { return uint8_t(c); }
constexpr uint8_t GreenOfConfig(ConfigColor c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOfConfig(ConfigColor c) { return uint8_t(c >> 16); }

// Alignment codes: horizontal 1 left, 2 centre, 4 right; vertical 8 top, 16 baseline, 32 bottom,
// 64 centre.
enum AlignmentCode : int {
    ALIGN_LEFT = 1,
    ALIGN_CENTER = 2,
    ALIGN_RIGHT = 4,
    ALIGN_TOP = 8,
    ALIGN_BASELINE = 16,
    ALIGN_BOTTOM = 32,
    ALIGN_VCENTER = 64,
};

// Longest value a reader sees; the rest of a longer value is cut.
inline constexpr std::size_t kConfigValueMax = 98;

// The raw value, cut to kConfigValueMax, or "<UNDEFINDED>" when absent.
std::string ReadConfigValue(const std::string& path, const std::string& section, const std::string& key);

int ReadConfigInt(const std::string& path, const std::string& section, const std::string& key, int fallback);
char ReadConfigChar(const std::string& path, const std::string& section, const std::string& key, char fallback);
float ReadConfigFloat(const std::string& path, const std::string& section, const std::string& key,
                      float fallback);
double ReadConfigDouble(const std::string& path, const std::string& section, const std::string& key,
                        double fallback);
// 1 for YES, TRUE, 1, ON; 0 for NO, FALSE, 0, OFF; any other word keeps the default.
int ReadConfigBool(const std::string& path, const std::string& section, const std::string& key, int fallback);
// Every '_' of the value becomes a blank.
std::string ReadConfigString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& fallback);
// As ReadConfigString, made wide byte for byte (0xB0 stays the degree sign).
std::wstring ReadConfigWideString(const std::string& path, const std::string& section, const std::string& key,
                                  const std::wstring& fallback);

// Colour words (BLACK, WHITE, GREY, RED, GREEN, BLUE, CYAN, YELLOW, MAGENTA, AMBER, TRANSPARENT) or
// "r,g,b", each component taken modulo 256.
ConfigColor ReadConfigColor(const std::string& path, const std::string& section, const std::string& key,
                            ConfigColor fallback);
// As ReadConfigColor, the absent key reading the default text; `transparent` (when given) is cleared
// first and set for TRANSPARENT.
ConfigColor ReadConfigColorWithDefault(const std::string& path, const std::string& section,
                                       const std::string& key, const std::string& fallbackText,
                                       bool* transparent = nullptr);
// "x,y"; the absent key reads the default text.
plat::gfx::PointF ReadConfigPoint(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& fallbackText);
// Two corners "x1,y1,x2,y2", kept as x1, y1 and the width and height between them.
plat::gfx::RectF ReadConfigBox(const std::string& path, const std::string& section, const std::string& key,
                               const std::string& fallbackText);
int ReadConfigAlignment(const std::string& path, const std::string& section, const std::string& key,
                        int fallback);
// The index of the value among the first `wordCount` words (never more than the table holds),
// compared without case; the default when none matches or the count is below 1.
int ReadConfigKeyword(const std::string& path, const std::string& section, const std::string& key,
                      int wordCount, std::span<const char* const> words, int fallback);
// Numbers separated by '-' (so none can be negative; empty pieces are skipped), stored from the start
// of `values`, at most values.size() of them; returns how many were stored. An absent key fills the
// whole array with 0 and returns 0.
int ReadConfigNumberList(const std::string& path, const std::string& section, const std::string& key,
                         std::span<double> values);

// Checked forms for steps, sizes, rates and divisors: a value that is 0 or less, or not a finite
// number, would divide by zero or loop for ever, so it keeps the default (and says so in the log).
int ReadConfigPositiveInt(const std::string& path, const std::string& section, const std::string& key,
                          int fallback);
float ReadConfigPositiveFloat(const std::string& path, const std::string& section, const std::string& key,
                              float fallback);
double ReadConfigPositiveDouble(const std::string& path, const std::string& section, const std::string& key,
                                double fallback);

// The parsers behind the readers, for text that is not read from a file.
ConfigColor ParseConfigColor(const std::string& text, bool* transparent = nullptr);
plat::gfx::PointF ParseConfigPoint(const std::string& text);
plat::gfx::RectF ParseConfigBox(const std::string& text);
