// navimport: builds the navigation database from the open navigation data text files.
#include "tools/navimport/NavImporter.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Printed to stdout when help is asked for, and to stderr after a command line error.
const char* const kUsage =
    "usage: navimport --out FILE [--nav FILE] [--fix FILE] [--awy FILE] [--apt FILE] [--terminals FILE]\n"
    "                 [--centre LAT,LON --radius NM | --box SOUTH,WEST,NORTH,EAST] [--extract DIR]\n"
    "Input files may be gzip-compressed. --extract writes the lines of the region to DIR.\n";

// Succeeds only when the text holds exactly count comma-separated numbers. The contents of out are
// replaced even on failure, so callers read it only after true. Because from_chars skips no
// blanks, "47.5, 8.5" fails at the space.
bool Numbers(const char* text, std::vector<double>& out, std::size_t count) {
    out.clear();
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end) {
        double value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc()) return false;
        out.push_back(value);
        p = next;
        if (p < end && *p != ',') return false;
        if (p < end) ++p;
    }
    return out.size() == count;
}

} // namespace

// Exit status: 0 for success or help, 1 when the import fails, 2 for a bad command line.
int main(int argc, char** argv) {
    navimport::ImportOptions options;
    bool haveCentre = false, haveRadius = false;
    std::vector<double> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Every option but help takes a value, so this test can come before the name is looked at.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "navimport: %s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        // Taking the next argument unseen lets a value start with a minus sign, as in --centre
        // -33.9,151.2.
        const char* value = argv[++i];
        if (arg == "--out") options.output = value;
        else if (arg == "--nav") options.nav = value;
        else if (arg == "--fix") options.fix = value;
        else if (arg == "--awy") options.awy = value;
        else if (arg == "--apt") options.apt = value;
        else if (arg == "--terminals") options.terminals = value;
        else if (arg == "--extract") options.extractDir = value;
        else if (arg == "--centre" && Numbers(value, numbers, 2)) {
            options.region.latitude = numbers[0];
            options.region.longitude = numbers[1];
            haveCentre = true;
        } else if (arg == "--radius" && Numbers(value, numbers, 1) && numbers[0] > 0) {
            options.region.radiusNm = numbers[0];
            haveRadius = true;
        } else if (arg == "--box" && Numbers(value, numbers, 4) && numbers[0] <= numbers[2] && numbers[1] <= numbers[3]) {
            // West may not exceed east, so a box from 170 to -170 across the date line is refused.
            options.region.kind = navimport::Region::Kind::Box;
            options.region.south = numbers[0];
            options.region.west = numbers[1];
            options.region.north = numbers[2];
            options.region.east = numbers[3];
        } else {
            std::fprintf(stderr, "navimport: bad option %s %s\n%s", arg.c_str(), value, kUsage);
            return 2;
        }
    }
    // Checked after the loop so that options may come in any order. A centre and a radius need
    // each other, and a circle excludes a box.
    if (options.output.empty() || haveCentre != haveRadius ||
        (haveCentre && options.region.kind == navimport::Region::Kind::Box)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Set only now, since a circle is complete only with both its options.
    if (haveCentre) options.region.kind = navimport::Region::Kind::Circle;

    navimport::ImportReport report;
    const bool ok = navimport::RunImport(options, report);
    std::fputs(report.Text().c_str(), ok ? stdout : stderr);
    return ok ? 0 : 1;
}
