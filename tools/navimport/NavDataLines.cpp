/*
 * Turns single lines of navigation data text into records, and converts values that go with them:
 * packed frequencies, DME channels and cycle dates. The navaid, fix, airway and airport parsers
 * split a line into words, pass over headers, blank lines and end marks, clear the output record
 * and fill it field by field; the terminal parser splits at '|' instead, since its fields may be
 * empty. No state is kept between lines, so grouping rows into airports or procedures is left to
 * the caller. After a bad line the record may be partly filled.
 */
#include "tools/navimport/NavDataLines.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace navimport {
namespace {

// The words are views into the given line, which must outlive them. None is empty, so front() and
// back() of a word can be used without a test.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Takes the whole text or fails: "12" gives 12, while "12a", "+12" and an empty text are refused.
// The output may be changed even on failure, as "12a" stores 12 before the end test.
bool ToInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars is locale-independent; a leading '+' is not part of the formats.
bool ToDouble(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", so finiteness has to be tested apart from the parse.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ValidPosition(double latitude, double longitude) {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

// Runs of blanks and tabs come back as one blank, which StationName in the importer relies on when
// it cuts off the last word.
std::string Join(const std::vector<std::string_view>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (!text.empty()) text.push_back(' ');
        text.append(words[i]);
    }
    return text;
}

// A header line ("I", "A", the version line with its copyright) or the end mark.
bool IsHeaderOrEnd(const std::vector<std::string_view>& words, std::string_view line) {
    // A blank line counts as a header too, so the parsers that call this can read w[0] afterwards.
    if (words.empty()) return true;
    if (words.size() == 1 && (words[0] == "I" || words[0] == "A" || words[0] == "99")) return true;
    return line.find(" Version") != std::string_view::npos;
}

// Unlike Words, this keeps empty fields, because a field's position gives its meaning: "L|A||IF"
// yields four, the third empty. Even an empty line yields one field, so f[0] can be read.
std::vector<std::string_view> Fields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

} // namespace

// The row code, and for a DME also the last word, picks one of two layouts. With airport and
// runway the name starts at word 10, otherwise at word 8, so a VOR row needs at least 9 words and
// a localizer row 11.
LineResult ParseNavLine(std::string_view line, NavLine& out) {
    const auto w = Words(line);
    if (IsHeaderOrEnd(w, line)) return LineResult::Ignore("header or end");
    out = NavLine{};
    if (!ToInt(w[0], out.code)) return LineResult::Bad("row code is not a number");
    const bool station = out.code == NavNdb || out.code == NavVor || out.code == NavDme || out.code == NavDmeStandalone;
    // A DME of an ILS is laid out as the ILS components are, with airport and runway.
    const bool component = (out.code >= NavLocalizer && out.code <= NavInnerMarker) ||
                           (station && out.code >= NavDme && (w.back() == "DME-ILS" || w.back() == "ILS-DME"));
    if (!component && !station) return LineResult::Bad("unknown row code");
    // code lat lon elev freq range extra ident [airport runway] name...
    const std::size_t nameAt = component ? 10 : 8;
    if (w.size() < nameAt + 1) return LineResult::Bad("too few fields");
    if (!ToDouble(w[1], out.latitude) || !ToDouble(w[2], out.longitude)) return LineResult::Bad("bad position");
    if (!ValidPosition(out.latitude, out.longitude)) return LineResult::Bad("position out of range");
    if (!ToInt(w[3], out.elevationFeet) || !ToInt(w[4], out.frequency) || !ToInt(w[5], out.rangeNm) ||
        !ToDouble(w[6], out.extra))
        return LineResult::Bad("bad number");
    out.ident = std::string(w[7]);
    if (component) {
        out.airport = std::string(w[8]);
        out.runway = std::string(w[9]);
    }
    out.name = Join(w, nameAt);
    // The last word is kept apart as the kind; the importer uses it to tell a VORTAC from a
    // VOR-DME and to pair DMEs with their stations.
    out.suffix = std::string(w.back());
    return LineResult::Ok();
}

LineResult ParseFixLine(std::string_view line, FixLine& out) {
    const auto w = Words(line);
    if (IsHeaderOrEnd(w, line)) return LineResult::Ignore("header or end");
    out = FixLine{};
    if (w.size() != 3) return LineResult::Bad("not three fields");
    if (!ToDouble(w[0], out.latitude) || !ToDouble(w[1], out.longitude)) return LineResult::Bad("bad position");
    if (!ValidPosition(out.latitude, out.longitude)) return LineResult::Bad("position out of range");
    out.ident = std::string(w[2]);
    return LineResult::Ok();
}

LineResult ParseAirwayLine(std::string_view line, AirwayLine& out) {
    const auto w = Words(line);
    if (IsHeaderOrEnd(w, line)) return LineResult::Ignore("header or end");
    out = AirwayLine{};
    if (w.size() < 10) return LineResult::Bad("too few fields");
    if (!ToDouble(w[1], out.latitude1) || !ToDouble(w[2], out.longitude1) || !ToDouble(w[4], out.latitude2) ||
        !ToDouble(w[5], out.longitude2))
        return LineResult::Bad("bad position");
    if (!ValidPosition(out.latitude1, out.longitude1) || !ValidPosition(out.latitude2, out.longitude2))
        return LineResult::Bad("position out of range");
    if (!ToInt(w[6], out.level) || !ToInt(w[7], out.base) || !ToInt(w[8], out.top))
        return LineResult::Bad("bad number");
    out.ident1 = std::string(w[0]);
    out.ident2 = std::string(w[3]);
    // Names may hold blanks ("MT E"); several names are joined by '-'.
    const std::string names = Join(w, 9);
    // "MT E-J2" gives "MT E" and "J2"; a doubled '-' leaves an empty piece, which is passed over.
    // The pieces are views into names, so they are copied into the record before names goes away.
    for (std::string_view name : Fields(names, '-'))
        if (!name.empty()) out.names.emplace_back(name);
    if (out.names.empty()) return LineResult::Bad("no airway name");
    return LineResult::Ok();
}

LineResult ParseAptLine(std::string_view line, AptLine& out) {
    const auto w = Words(line);
    if (IsHeaderOrEnd(w, line)) return LineResult::Ignore("header or end");
    out = AptLine{};
    if (!ToInt(w[0], out.code)) return LineResult::Bad("row code is not a number");
    switch (static_cast<AptRowCode>(out.code)) {
    case AptRowCode::Airport:
        // 1 elevation tower deprecated ICAO name...
        if (w.size() < 5) return LineResult::Bad("too few fields");
        if (!ToInt(w[1], out.elevationFeet)) return LineResult::Bad("bad number");
        out.icao = std::string(w[4]);
        out.name = Join(w, 5);
        return LineResult::Ok();
    case AptRowCode::LandRunway:
        // 100 width surface shoulder smoothness centre-lights edge-lights signs, then for each end:
        // ident lat lon displaced overrun marking approach-lights touchdown-lights REIL
        if (w.size() != 26) return LineResult::Bad("not 26 fields");
        if (!ToDouble(w[1], out.widthMetres)) return LineResult::Bad("bad number");
        for (int e = 0; e < 2; ++e) {
            // The first end starts at word 8 and the second at 8 + 9 = 17, whose ninth word is
            // number 25; hence the exact count of 26.
            const std::size_t at = 8 + static_cast<std::size_t>(e) * 9;
            auto& end = out.ends[e];
            end.ident = std::string(w[at]);
            if (!ToDouble(w[at + 1], end.latitude) || !ToDouble(w[at + 2], end.longitude))
                return LineResult::Bad("bad position");
            if (!ValidPosition(end.latitude, end.longitude)) return LineResult::Bad("position out of range");
            if (!ToDouble(w[at + 3], end.displacedMetres)) return LineResult::Bad("bad number");
        }
        return LineResult::Ok();
    case AptRowCode::WaterRunway:
        return LineResult::Ignore("water runway");
    case AptRowCode::Helipad:
        return LineResult::Ignore("helipad");
    case AptRowCode::Seaplane:
    case AptRowCode::Heliport:
        return LineResult::Ok(); // starts a block whose rows are passed over
    }
    return LineResult::Ignore("row kind not imported");
}

LineResult ParseTerminalLine(std::string_view line, TerminalLine& out) {
    const auto w = Words(line);
    if (w.empty() || w[0].front() == '#') return LineResult::Ignore("comment or blank");
    out = TerminalLine{};
    const auto f = Fields(line, '|');
    if (f[0] == "T") {
        if (f.size() != 6) return LineResult::Bad("procedure line needs 6 fields");
        if (!ToInt(f[2], out.proc) || out.proc < 1 || out.proc > 3) return LineResult::Bad("procedure kind not 1-3");
        if (f[1].empty() || f[3].empty()) return LineResult::Bad("missing airport or name");
        out.airport = std::string(f[1]);
        out.name = std::string(f[3]);
        out.fullName = std::string(f[4]);
        out.runway = std::string(f[5]);
        return LineResult::Ok();
    }
    if (f[0] == "L") {
        if (f.size() != 6) return LineResult::Bad("leg line needs 6 fields");
        // Set once the field count is right, so the caller can tell a bad leg with six fields from
        // a bad procedure line.
        out.isLeg = true;
        out.transition = std::string(f[1]);
        out.type = std::string(f[2]);
        out.trackCode = std::string(f[3]);
        out.waypoint = std::string(f[4]);
        out.altitude = std::string(f[5]);
        if (out.transition.empty() || out.trackCode.empty()) return LineResult::Bad("missing transition or track code");
        return LineResult::Ok();
    }
    return LineResult::Bad("line is neither T nor L");
}

namespace {

// Each decimal digit becomes one hexadecimal digit: 1134500 grows as 0x1, 0x11, 0x113 up to
// 0x1134500. The value must not be negative, as the minus sign would be taken for a digit.
std::int32_t PackDecimalDigits(long long value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", value);
    std::int32_t packed = 0;
    for (const char* c = digits; *c; ++c) packed = packed * 16 + (*c - '0');
    return packed;
}

} // namespace

// 11345 times 100 is 1134500, packed as 0x1134500. Zero or a negative input gives 0, which the
// importer stores as NULL for stations.
std::int32_t PackVhf(int tensOfKHz) { return tensOfKHz > 0 ? PackDecimalDigits(tensOfKHz * 100LL) : 0; }
std::int32_t PackNdb(int kHz) { return kHz > 0 && kHz < 10000 ? PackDecimalDigits(kHz * 10000LL) : 0; }

std::optional<std::string> DmeChannelOf(int tensOfKHz) {
    // Channels 17-59 pair with 108.00-112.25 MHz, 70-126 with 112.30-117.95; X on the 100 kHz
    // steps, Y 50 kHz above them.
    if (tensOfKHz < 10800 || tensOfKHz > 11795) return std::nullopt;
    // For 11345 the offset is 545, tenths is 54, the channel is 54 + 27 = 81 and the remainder 5
    // selects Y, giving "081Y".
    const int offset = tensOfKHz - 10800;
    if (offset % 5 != 0) return std::nullopt;
    const int tenths = offset / 10;
    // The base changes because channels 60 to 69 are left out: 11225 gives 42 + 17 = 59, and the
    // next step, 11230, gives 43 + 27 = 70.
    const int channel = tenths + (tensOfKHz < 11230 ? 17 : 27);
    char text[8];
    std::snprintf(text, sizeof text, "%03d%c", channel, offset % 10 == 5 ? 'Y' : 'X');
    return std::string(text);
}

namespace {

// Days since 1970-01-01 of a civil date, and back.
long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no later month.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 10 Jan 2013 the era is 5, the year of the era 12, the day of the year 315 and the day of
    // the era 4698, so the result is 730485 + 4698 - 719468 = 15715.
    return era * 146097 + doe - 719468;
}

// Undoes DaysFromCivil: 15715 leads back to day 4698 of era 5, year 12, day 315 and March-based
// month 10, which prints as "10JAN13".
std::string DateText(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long y = yoe + era * 400 + (m <= 2);
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char text[16];
    std::snprintf(text, sizeof text, "%02d%s%02ld", d, kMonths[m - 1], y % 100);
    return text;
}

} // namespace

std::optional<Cycle> CycleFromHeader(std::string_view header) {
    const std::size_t at = header.find("data cycle ");
    if (at == std::string_view::npos) return std::nullopt;
    int year = 0, number = 0;
    const std::string_view rest = header.substr(at + 11);
    // The number needs two digits, so "2013.1" is too short. Fourteen is allowed because 13
    // periods make only 364 days, which leaves room for one more start in a year that opens with
    // one.
    if (rest.size() < 7 || rest[4] != '.' || !ToInt(rest.substr(0, 4), year) || !ToInt(rest.substr(5, 2), number) ||
        number < 1 || number > 14 || year < 1990 || year > 2100)
        return std::nullopt;
    // Cycles follow one another every 28 days from a known effective date (cycle 1301: 10 Jan 2013);
    // the first cycle of a year is the first one that starts in it.
    constexpr long kPeriod = 28;
    const long reference = DaysFromCivil(2013, 1, 10);
    const long yearStart = DaysFromCivil(year, 1, 1);
    // The division truncates toward zero, so for a later year the estimate falls on or before 1
    // January. For 2014, 356 days hold 12 periods, which end 20 days short of the new year; the
    // first loop then steps to 9 January.
    long first = reference + ((yearStart - reference) / kPeriod) * kPeriod;
    while (first < yearStart) first += kPeriod;
    while (first - kPeriod >= yearStart) first -= kPeriod;
    // Cycle 1310 starts 9 * 28 = 252 days after 10 January 2013, on 19 September, and its last day
    // is the one before the next start, 16 October.
    const long start = first + (number - 1) * kPeriod;
    char name[8];
    std::snprintf(name, sizeof name, "%02d%02d", year % 100, number);
    return Cycle{name, DateText(start), DateText(start + kPeriod - 1)};
}

} // namespace navimport
