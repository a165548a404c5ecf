// The word tables of the choice keys shared by every display; a key's value is the 0-based index of
// its word. A key may accept only a prefix of its table: it passes its own word count to
// ReadConfigKeyword.
#pragma once

#include <array>

// Ties the words of a choice key to the numbers the displays store, by position alone.
// ReadConfigKeyword walks a table from the front and returns the index of the first word that
// matches, so moving or inserting a word renumbers the later ones, while appending leaves the
// existing numbers as they are. Where a table has NONE it comes first, so that NONE reads as 0. A
// caller passing a word count of 4 for this first table would not match UNDERLINE and would get
// its default back.
inline constexpr std::array<const char*, 5> kFontStyleWords{"REGULAR", "BOLD", "ITALIC", "BOLD_ITALIC",
                                                            "UNDERLINE"};
// The order must match the FontQuality enum below, because ApplyRenderQuality compares the stored
// index with those constants: CLEAR_TYPE is the fourth word and FONT_QUALITY_CLEAR_TYPE is 3.
inline constexpr std::array<const char*, 4> kFontQualityWords{"DEFAULT", "SINGLE_BIT", "ANTIALIASED",
                                                              "CLEAR_TYPE"};
inline constexpr std::array<const char*, 5> kAttitudeShapeWords{"NONE", "RECTANGLE", "ROUND_RECTANGLE", "CIRCLE",
                                                                "OVAL"};
inline constexpr std::array<const char*, 3> kAttitudeFrameWords{"NONE", "FULL", "TOP"};
inline constexpr std::array<const char*, 3> kAttitudeBarShapeWords{"NONE", "V_SHAPE", "BAR_SHAPE"};
inline constexpr std::array<const char*, 4> kDigitLocationWords{"NONE", "LEFT", "RIGHT", "BOTH"};
inline constexpr std::array<const char*, 2> kSpeedModeWords{"ABSOLUTE", "RELATIVE"};
inline constexpr std::array<const char*, 4> kLimitShapeWords{"NONE", "LINE", "DOTS", "SCALE"};
inline constexpr std::array<const char*, 5> kAltitudeTapeDisplayWords{"FULL", "HUNDREDS", "THOUSANDS", "HUNDREDTH",
                                                                      "THOUSANDTH"};
inline constexpr std::array<const char*, 3> kDisplayConditionWords{"NEVER", "ON_SIGNAL", "ALWAYS"};
inline constexpr std::array<const char*, 4> kGroundAspectWords{"NONE", "HATCH", "BAR", "DOUBLE_BAR"};
inline constexpr std::array<const char*, 3> kVerticalSpeedShapeWords{"SCALE", "NEEDLE", "ARC"};
inline constexpr std::array<const char*, 3> kBaroFormatWords{"NONE", "IN_HG", "MB"};
inline constexpr std::array<const char*, 2> kHeadingShapeWords{"TAPE", "DISC"};
inline constexpr std::array<const char*, 2> kTickOrientationWords{"INTERIOR", "EXTERIOR"};
inline constexpr std::array<const char*, 3> kLineStyleWords{"NONE", "DASHED", "FULL"};
inline constexpr std::array<const char*, 2> kHeadingInitialModeWords{"ARC", "ROSE"};
inline constexpr std::array<const char*, 4> kAircraftSymbolWords{"NONE", "THIN", "THICK", "TRIANGLE"};
inline constexpr std::array<const char*, 3> kFixIndexDisplayWords{"NONE", "NORTH_ONLY", "ALL_DIRECTIONS"};
inline constexpr std::array<const char*, 6> kIndicatorTypeWords{"NONE", "QUADRANT", "RING", "BAR", "STACK", "TEXT"};
inline constexpr std::array<const char*, 2> kUnitsWords{"US", "METRIC"};
inline constexpr std::array<const char*, 2> kOrientationWords{"HORIZONTAL", "VERTICAL"};
// SQUARE, CIRCLE, DIAMOND and LONG_DIAMOND must stay at 4 to 7, the values DeviationMark in
// display/DeviationScales.h gives them; a word put in before them would make the deviation scales
// draw another shape.
inline constexpr std::array<const char*, 16> kIndexShapeWords{
    "NONE",          "LINE",
    "TRIANGLE",      "LINE_TRIANGLE",
    "SQUARE",        "CIRCLE",
    "DIAMOND",       "LONG_DIAMOND",
    "STAR",          "AP_SHAPE_SMALL",
    "AP_SHAPE_BIG",  "AP_SHAPE_SMALL_MIRRORED",
    "AP_SHAPE_BIG_MIRRORED", "DOUBLE_TRIANGLE",
    "DOUBLE_TRIANGLE_MIRRORED", "RECTANGLE"};
inline constexpr std::array<const char*, 6> kArrowShapeWords{"NONE", "THIN", "DOUBLE", "THICK", "END", "STANDARD"};

// Font quality indices, as "FontQuality" reads them.
enum FontQuality : int {
    FONT_QUALITY_DEFAULT = 0,
    FONT_QUALITY_SINGLE_BIT = 1,
    FONT_QUALITY_ANTIALIASED = 2,
    FONT_QUALITY_CLEAR_TYPE = 3,
};
