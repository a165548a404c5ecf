// Line parsers of the open navigation data text formats: navaids (810 layout), fixes (600), airways
// (640), airports and runways (1000), and the terminal procedure text of this project. Each parser
// reads one line and says whether it holds a record, is to be passed over (headers, blank lines, the
// end mark) or is bad, with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navimport {

enum class LineKind {
    Record,
    Ignored, // header, blank line, end mark, or a row kind that is not imported
    Bad,
};

struct LineResult {
    LineKind kind = LineKind::Ignored;
    std::string reason; // why the line was ignored or bad; empty for a record

    static LineResult Ok() { return {LineKind::Record, {}}; }
    static LineResult Ignore(std::string why) { return {LineKind::Ignored, std::move(why)}; }
    static LineResult Bad(std::string why) { return {LineKind::Bad, std::move(why)}; }
};

// Row codes of the navaid file.
enum NavRowCode {
    NavNdb = 2,
    NavVor = 3,
    NavLocalizer = 4,     // localizer of an ILS
    NavLocalizerOnly = 5, // LOC, LDA or SDF without glide slope
    NavGlideSlope = 6,
    NavOuterMarker = 7,
    NavMiddleMarker = 8,
    NavInnerMarker = 9,
    NavDme = 12,          // DME paired with a VOR, an ILS or an NDB
    NavDmeStandalone = 13,
};

struct NavLine {
    int code = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    int elevationFeet = 0;
    int frequency = 0; // VHF in 10 kHz units, NDB in kHz
    int rangeNm = 0;
    double extra = 0.0; // slaved variation, localizer bearing, or DME bias
    std::string ident;
    std::string airport; // ILS components and markers
    std::string runway;
    std::string name;   // the whole name text, its last word is the kind ("VOR-DME", "ILS-cat-II")
    std::string suffix; // the last word of the name
};

struct FixLine {
    double latitude = 0.0;
    double longitude = 0.0;
    std::string ident;
};

struct AirwayLine {
    std::string ident1;
    double latitude1 = 0.0;
    double longitude1 = 0.0;
    std::string ident2;
    double latitude2 = 0.0;
    double longitude2 = 0.0;
    int level = 0; // 1 low, 2 high
    int base = 0;  // flight levels
    int top = 0;
    std::vector<std::string> names; // one segment may belong to several airways ("J1-J2")
};

enum class AptRowCode { Airport = 1, LandRunway = 100, WaterRunway = 101, Helipad = 102, Seaplane = 16, Heliport = 17 };

struct AptLine {
    int code = 0;
    // Airport header
    int elevationFeet = 0;
    std::string icao;
    std::string name;
    // Land runway: both ends
    double widthMetres = 0.0;
    struct End {
        std::string ident;
        double latitude = 0.0;
        double longitude = 0.0;
        double displacedMetres = 0.0;
    } ends[2];
};

// One line of the terminal procedure text: a procedure ("T|ICAO|Proc|Name|FullName|Rwy") or one of
// its legs ("L|Transition|Type|TrackCode|Waypoint|Alt"); '#' starts a comment line.
struct TerminalLine {
    bool isLeg = false;
    std::string airport;
    int proc = 0;
    std::string name;
    std::string fullName;
    std::string runway;
    std::string transition;
    std::string type;
    std::string trackCode;
    std::string waypoint;
    std::string altitude;
};

LineResult ParseNavLine(std::string_view line, NavLine& out);
LineResult ParseFixLine(std::string_view line, FixLine& out);
LineResult ParseAirwayLine(std::string_view line, AirwayLine& out);
LineResult ParseAptLine(std::string_view line, AptLine& out);
LineResult ParseTerminalLine(std::string_view line, TerminalLine& out);

// Packed frequency of the database: the frequency in units of 100 Hz written in decimal digits and
// read as hexadecimal (113.45 MHz -> 0x1134500; 350 kHz -> 0x3500000).
std::int32_t PackVhf(int tensOfKHz);
std::int32_t PackNdb(int kHz);

// The DME channel ("017X", "059Y", "084X") paired with a VHF frequency, nothing when none is.
std::optional<std::string> DmeChannelOf(int tensOfKHz);

// "2013.10" in a header gives the cycle "1310" with its validity (28 days from its effective date),
// as "19SEP13" and "16OCT13".
struct Cycle {
    std::string name;
    std::string startDate;
    std::string endDate;
};
std::optional<Cycle> CycleFromHeader(std::string_view header);

} // namespace navimport
