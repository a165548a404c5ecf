// Builds the navigation database from the open navigation data files, optionally restricted to a
// region, and reports what it stored and what it passed over. A bad line is counted and skipped; the
// import stops only when an input cannot be read or the output cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace navimport {

struct Region {
    enum class Kind { World, Circle, Box } kind = Kind::World;
    double latitude = 0.0, longitude = 0.0, radiusNm = 0.0;    // circle
    double south = 0.0, west = 0.0, north = 0.0, east = 0.0; // box

    bool Contains(double lat, double lon) const;
};

struct ImportOptions {
    std::filesystem::path nav, fix, awy, apt, terminals; // any may be empty; gzip or plain text
    std::filesystem::path output;                        // the database file, replaced when complete
    std::filesystem::path extractDir;                    // when set, the lines kept are written here
    Region region;
};

struct ImportReport {
    struct Skips {
        long count = 0;
        std::vector<std::string> examples; // "file:line: text", a few
    };
    std::map<std::string, long> rows;                     // table -> rows stored
    std::map<std::string, std::map<std::string, Skips>> skipped; // file -> reason -> lines
    std::vector<std::string> errors;                      // what stopped the import

    std::string Text() const;
};

// Runs one import; false (with the report's errors) when an input cannot be read or the output
// cannot be written, in which case an existing output file is left as it was.
bool RunImport(const ImportOptions& options, ImportReport& report);

// The database schema: tables and indexes as the navigation database reader expects them. The
// indexes include the area trees of the map overlay's tables, filled from the rows present and kept
// up to date by triggers afterwards.
const char* NavSchemaSql();
const char* NavIndexSql();

} // namespace navimport
