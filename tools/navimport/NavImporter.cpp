/*
 * Builds an SQLite navigation database from text data files, optionally limited to a region, and
 * can write extracts of the lines it used. Run creates a temporary database, then loads airports,
 * navaids, fixes, airways and procedures in that order, because later stages look up rows of
 * earlier ones through maps held in memory. Each stage hands ReadFile a handler that parses a line
 * and stores or collects its record, while ReadFile reports skipped lines and writes the extract.
 * Any entry in the report's error list makes the stage fail, and only a complete database replaces
 * the output.
 */
#include "tools/navimport/NavImporter.h"

#include "platform/db/Database.h"
#include "tools/navimport/NavDataLines.h"

#include <zlib.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace navimport {

// The longitude column is spelled Longtitude in these tables; the INSERT statements and the area
// triggers must use the same spelling.
const char* NavSchemaSql() {
    return R"sql(
CREATE TABLE config (key TEXT NOT NULL, val TEXT);
CREATE TABLE Airports (ID INTEGER PRIMARY KEY, ICAO TEXT NOT NULL, Name TEXT, Latitude REAL NOT NULL,
    Longtitude REAL NOT NULL, Elevation INTEGER);
CREATE TABLE Runways (ID INTEGER PRIMARY KEY, AirportID INTEGER NOT NULL, Ident TEXT NOT NULL, Length INTEGER,
    Width INTEGER, TrueHeading INTEGER, Latitude REAL NOT NULL, Longtitude REAL NOT NULL, Elevation INTEGER);
CREATE TABLE ILSes (ID INTEGER PRIMARY KEY, RunwayID INTEGER, Ident TEXT NOT NULL, Freq INTEGER, Channel TEXT,
    LocCourse REAL, Category INTEGER, Latitude REAL NOT NULL, Longtitude REAL NOT NULL, Elevation INTEGER);
CREATE TABLE Navaids (ID INTEGER PRIMARY KEY, Ident TEXT NOT NULL, Name TEXT, Type INTEGER NOT NULL, Freq INTEGER,
    Channel TEXT, Latitude REAL NOT NULL, Longtitude REAL NOT NULL, Elevation INTEGER);
CREATE TABLE Markers (ID INTEGER PRIMARY KEY, Type INTEGER NOT NULL, AirportICAO TEXT, Runway TEXT,
    RunwayID INTEGER, Latitude REAL NOT NULL, Longtitude REAL NOT NULL, Elevation INTEGER);
CREATE TABLE Waypoints (ID INTEGER PRIMARY KEY, Ident TEXT NOT NULL, Name TEXT, Latitude REAL NOT NULL,
    Longtitude REAL NOT NULL);
CREATE TABLE Airways (Id INTEGER PRIMARY KEY, Ident TEXT NOT NULL);
CREATE TABLE AirwayLegs (AirwayID INTEGER NOT NULL, Waypoint1ID INTEGER NOT NULL, Waypoint2ID INTEGER NOT NULL,
    IsStart INTEGER NOT NULL, IsEnd INTEGER NOT NULL, Level INTEGER, Base INTEGER, Top INTEGER);
CREATE TABLE Terminals (ID INTEGER PRIMARY KEY, AirportID INTEGER NOT NULL, Proc INTEGER NOT NULL, Name TEXT,
    FullName TEXT, Rwy TEXT);
CREATE TABLE TerminalLegs (TerminalID INTEGER NOT NULL, Transition TEXT, Type TEXT, TrackCode TEXT, WptID INTEGER,
    Alt TEXT);
)sql";
}

// Both arguments must be string literals, as they are joined with the SQL text at compile time. A
// row's point is stored as a box whose minimum and maximum are equal. The tree is first filled
// from the rows already present, then the triggers take over; an update deletes by the old ID, so
// a changed ID leaves no stale entry behind.
#define AREA_SQL(table, area)                                                                                \
    "CREATE VIRTUAL TABLE " area " USING rtree(id, minLat, maxLat, minLon, maxLon);\n"                          \
    "INSERT INTO " area " SELECT ID, Latitude, Latitude, Longtitude, Longtitude FROM " table ";\n"              \
    "CREATE TRIGGER " area "_Insert AFTER INSERT ON " table " BEGIN INSERT INTO " area                             \
    " VALUES (new.ID, new.Latitude, new.Latitude, new.Longtitude, new.Longtitude); END;\n"                      \
    "CREATE TRIGGER " area "_Update AFTER UPDATE OF ID, Latitude, Longtitude ON " table " BEGIN DELETE FROM " area \
    " WHERE id = old.ID; INSERT INTO " area " VALUES (new.ID, new.Latitude, new.Latitude, new.Longtitude,"        \
    " new.Longtitude); END;\n"                                                                                   \
    "CREATE TRIGGER " area "_Delete AFTER DELETE ON " table " BEGIN DELETE FROM " area " WHERE id = old.ID; END;\n"

// Meant to run once, after the bulk load: the rows then go in without index upkeep, and the area
// trees are filled by a single INSERT ... SELECT each.
const char* NavIndexSql() {
    return R"sql(
CREATE INDEX config_key ON config (key);
CREATE INDEX Airports_ICAO ON Airports (ICAO);
CREATE INDEX Runways_AirportID ON Runways (AirportID, Ident);
CREATE INDEX ILSes_Ident ON ILSes (Ident);
CREATE INDEX ILSes_Freq ON ILSes (Freq);
CREATE INDEX ILSes_RunwayID ON ILSes (RunwayID);
CREATE INDEX Navaids_Ident ON Navaids (Ident);
CREATE INDEX Navaids_Freq ON Navaids (Freq);
CREATE INDEX Waypoints_Ident ON Waypoints (Ident);
CREATE INDEX Airways_Ident ON Airways (Ident);
CREATE INDEX AirwayLegs_AirwayID ON AirwayLegs (AirwayID);
CREATE INDEX Terminals_AirportID ON Terminals (AirportID, Proc);
CREATE INDEX TerminalLegs_TerminalID ON TerminalLegs (TerminalID);
)sql"
           // Each table of the map overlay has an R*Tree of its rows' positions, by the row's ID: the area
           // selections find the rows in a box through it, then read them in database order. Triggers
           // keep it with its table for any later writer.
           AREA_SQL("Airports", "AirportArea") AREA_SQL("Navaids", "NavaidArea") AREA_SQL("Waypoints", "WaypointArea");
}

namespace {

constexpr double kPi = 3.14159265358979323846;
// Mean radius in nautical miles, which makes one degree of latitude about 60.04 NM in DistanceNm.
constexpr double kEarthRadiusNm = 3440.065;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kFeetPerNm = 6076.12;

double Radians(double degrees) { return degrees * kPi / 180.0; }

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    const double dLat = Radians(lat2 - lat1), dLon = Radians(lon2 - lon1);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the value just above 1 for nearly opposite points, where asin would return
    // NaN.
    return 2 * kEarthRadiusNm * std::asin(std::sqrt(std::min(1.0, a)));
}

// True course from the first point to the second, 0..360.
double CourseDegrees(double lat1, double lon1, double lat2, double lon2) {
    // This is the initial course of the great circle; from 0,0 to 0,1 y is positive and x is 0,
    // giving 90. For two equal points it comes out as 0.
    const double dLon = Radians(lon2 - lon1);
    const double y = std::sin(dLon) * std::cos(Radians(lat2));
    const double x = std::cos(Radians(lat1)) * std::sin(Radians(lat2)) -
                     std::sin(Radians(lat1)) * std::cos(Radians(lat2)) * std::cos(dLon);
    const double course = std::atan2(y, x) * 180.0 / kPi;
    // atan2 gives -180 to 180, so due west arrives as -90 and leaves as 270.
    return course < 0 ? course + 360.0 : course;
}

// Reads lines of a gzip or plain text file (zlib reads both) and optionally copies chosen ones out.
class LineFile {
public:
    explicit LineFile(const fs::path& path) : file_(gzopen(path.c_str(), "rb")) {}
    ~LineFile() {
        if (file_) gzclose(file_);
    }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    bool IsOpen() const { return file_ != nullptr; }

    // Gives the next line without its line ending, or false at the end of the file. The file must
    // be open, which callers check with IsOpen.
    bool Next(std::string& line) {
        line.clear();
        char buffer[4096];
        // gzgets stops at a line end or a full buffer, so a line longer than 4095 characters is
        // put together from several reads.
        while (gzgets(file_, buffer, sizeof buffer)) {
            line.append(buffer);
            if (!line.empty() && line.back() == '\n') break;
        }
        // A blank line still holds its '\n' here, so an empty text can only mean that nothing more
        // was read. The line ending is therefore removed after this test, not before.
        if (line.empty()) return false;
        ++number_;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return true;
    }
    long Number() const { return number_; }

private:
    gzFile file_;
    long number_ = 0;
};

// Writes the kept lines to a gzip file. While no file is open, Write does nothing and Close
// succeeds, so ReadFile runs the same way with or without an extract directory.
class ExtractFile {
public:
    ExtractFile() = default;
    ~ExtractFile() { Close(); }
    ExtractFile(const ExtractFile&) = delete;
    ExtractFile& operator=(const ExtractFile&) = delete;
    bool Open(const fs::path& path) {
        file_ = gzopen(path.c_str(), "wb9");
        return file_ != nullptr;
    }
    void Write(const std::string& line) {
        if (!file_) return;
        gzwrite(file_, line.data(), static_cast<unsigned>(line.size()));
        gzputc(file_, '\n');
    }
    // Closing flushes what zlib still holds, so its result has to be checked before the extract
    // counts as written. Clearing the handle makes the destructor's later call do nothing.
    bool Close() {
        const bool ok = !file_ || gzclose(file_) == Z_OK;
        file_ = nullptr;
        return ok;
    }
    bool IsOpen() const { return file_ != nullptr; }

private:
    gzFile file_ = nullptr;
};

struct Point {
    std::int64_t id;
    double latitude, longitude;
};

// Carries the state of one import. ImportAirports fills airports_ and runways_, ImportNavaids
// reads runways_ and fills navaidPlaces_, AddWaypoint fills waypoints_, and ImportTerminals looks
// in airports_, waypoints_ and navaidPlaces_. Options and report are held by reference and must
// outlive the object.
class Importer {
public:
    Importer(const ImportOptions& options, ImportReport& report) : options_(options), report_(report) {}
    bool Run();

private:
    using LineHandler = std::function<LineResult(const std::string& line, long number, bool& keep)>;
    // The handler receives a line with its number, counted from 1, and sets keep to have it copied
    // to the extract. The result it returns decides only whether the line is reported as skipped.
    bool ReadFile(const fs::path& path, const std::string& label, const LineHandler& handler);
    void Skip(const std::string& file, const std::string& reason, long number, const std::string& line);
    void Note(const std::string& line);
    bool Prepare(plat::db::Command& command, const char* sql);
    bool Insert(plat::db::Command& command, const char* table);

    bool ImportAirports();
    bool ImportNavaids();
    bool ImportFixes();
    bool ImportAirways();
    bool ImportTerminals();
    void WriteConfig();

    std::int64_t WaypointFor(const std::string& ident, double lat, double lon, double toleranceDeg);
    std::optional<std::int64_t> NearestWaypoint(const std::string& ident, double lat, double lon, double maxNm);
    std::int64_t AddWaypoint(const std::string& ident, double lat, double lon);

    const ImportOptions& options_;
    ImportReport& report_;
    plat::db::Connection db_;
    // Shared by the fix, airway and procedure stages, so Run prepares it before any of them and
    // releases it before closing the database.
    plat::db::Command insertWaypoint_;
    std::optional<Cycle> cycle_;
    // Label of the file last read. ImportAirports needs it to report a block after the handler has
    // moved past its lines, even after ReadFile has returned.
    std::string currentFile_;

    struct AirportRef {
        std::int64_t id;
        double latitude, longitude;
    };
    std::unordered_map<std::string, AirportRef> airports_;           // ICAO -> row
    std::unordered_map<std::string, std::int64_t> runways_;          // "ICAO|ident" -> row
    std::unordered_map<std::string, std::vector<Point>> waypoints_;  // ident -> rows
    struct NavaidPlace {
        std::string name;
        double latitude, longitude;
    };
    std::unordered_map<std::string, std::vector<NavaidPlace>> navaidPlaces_; // ident -> stations
};

// Counts each skipped line by file and reason but keeps only the first three as examples, cut to
// 100 characters, so a large file cannot flood the report.
void Importer::Skip(const std::string& file, const std::string& reason, long number, const std::string& line) {
    auto& skips = report_.skipped[file][reason];
    ++skips.count;
    if (skips.examples.size() < 3)
        skips.examples.push_back(file + ":" + std::to_string(number) + ": " + line.substr(0, 100));
}

void Importer::Note(const std::string& line) {
    // The first header that names a cycle wins; those of files read later are not compared with
    // it.
    if (!cycle_) cycle_ = CycleFromHeader(line);
}

bool Importer::Prepare(plat::db::Command& command, const char* sql) {
    command = db_.Prepare(sql);
    if (!command.IsValid()) report_.errors.push_back("cannot prepare: " + db_.LastError());
    return command.IsValid();
}

// Runs a command whose values are already bound and counts the row. A failure goes into
// report_.errors, which ReadFile tests at its end, so handlers may go on after one without the
// stage passing as successful.
bool Importer::Insert(plat::db::Command& command, const char* table) {
    if (!command.Run()) {
        report_.errors.push_back(std::string("cannot insert into ") + table + ": " + command.LastError());
        return false;
    }
    ++report_.rows[table];
    return true;
}

bool Importer::ReadFile(const fs::path& path, const std::string& label, const LineHandler& handler) {
    // An empty path means the file was not given; the stage then succeeds with no rows.
    if (path.empty()) return true;
    LineFile in(path);
    if (!in.IsOpen()) {
        report_.errors.push_back("cannot read " + path.string());
        return false;
    }
    ExtractFile extract;
    // The extract takes the input's file name, so the extract directory must differ from the
    // input's own, or the file being read would be overwritten.
    if (!options_.extractDir.empty() && !extract.Open(options_.extractDir / path.filename())) {
        report_.errors.push_back("cannot write the extract of " + path.string());
        return false;
    }
    currentFile_ = label;
    std::string line;
    while (in.Next(line)) {
        bool keep = false;
        const LineResult result = handler(line, in.Number(), keep);
        // These reasons are compared as text with those the parsers return, so a changed wording
        // in NavDataLines.cpp has to be changed here too. Headers and comments are not counted as
        // skipped lines.
        if (result.kind == LineKind::Ignored && result.reason == "header or end") {
            Note(line);
            keep = true; // headers carry the licence; the end mark closes the file
        } else if (result.kind == LineKind::Ignored && result.reason == "comment or blank") {
        } else if (result.kind != LineKind::Record) {
            Skip(label, (result.kind == LineKind::Bad ? "bad line: " : "") + result.reason, in.Number(), line);
        }
        if (keep) extract.Write(line);
    }
    // A handler cannot stop the loop; an insert that failed during it is noticed only here.
    if (!report_.errors.empty()) return false;
    if (!extract.Close()) {
        report_.errors.push_back("cannot write the extract of " + path.string());
        return false;
    }
    return true;
}

// Adds a row without looking for an existing one and registers it in waypoints_, so later lookups
// find it. Returns -1 when the insert fails.
std::int64_t Importer::AddWaypoint(const std::string& ident, double lat, double lon) {
    insertWaypoint_.BindText(1, ident).BindDouble(2, lat).BindDouble(3, lon);
    if (!Insert(insertWaypoint_, "Waypoints")) return -1;
    const std::int64_t id = db_.LastInsertId();
    waypoints_[ident].push_back({id, lat, lon});
    return id;
}

std::optional<std::int64_t> Importer::NearestWaypoint(const std::string& ident, double lat, double lon,
                                                      double maxNm) {
    const auto found = waypoints_.find(ident);
    if (found == waypoints_.end()) return std::nullopt;
    std::optional<std::int64_t> best;
    // Starting from the limit makes one comparison serve both the range check and the search; a
    // point exactly at maxNm still counts, and of two equally near points the later one is taken.
    double bestNm = maxNm;
    for (const Point& p : found->second) {
        const double nm = DistanceNm(lat, lon, p.latitude, p.longitude);
        if (nm <= bestNm) {
            bestNm = nm;
            best = p.id;
        }
    }
    return best;
}

// Reuses the first waypoint of that ident whose latitude and longitude each lie within the
// tolerance, and adds one otherwise. At 0.001 degrees the latitudes may differ by about 0.06 NM.
std::int64_t Importer::WaypointFor(const std::string& ident, double lat, double lon, double toleranceDeg) {
    if (const auto found = waypoints_.find(ident); found != waypoints_.end())
        for (const Point& p : found->second)
            if (std::fabs(p.latitude - lat) <= toleranceDeg && std::fabs(p.longitude - lon) <= toleranceDeg)
                return p.id;
    return AddWaypoint(ident, lat, lon);
}

bool Importer::ImportAirports() {
    plat::db::Command airport, runway;
    if (!Prepare(airport, "INSERT INTO Airports (ICAO, Name, Latitude, Longtitude, Elevation) VALUES (?, ?, ?, ?, ?)") ||
        !Prepare(runway, "INSERT INTO Runways (AirportID, Ident, Length, Width, TrueHeading, Latitude, Longtitude,"
                         " Elevation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        return false;

    // An airport's lines form a block from its header to the next header; the block is stored (and
    // kept for the extract) once its runways have given the airport's position.
    struct Block {
        bool open = false;
        // True for a row code 1 header. Blocks of seaplane bases and heliports are opened as well,
        // so that their rows are not credited to the airport before them.
        bool land = false;
        long number = 0;
        AptLine header;
        std::vector<AptLine> runways;
        std::vector<std::string> lines;
    } block;
    std::vector<std::string> keptLines;
    // finish returns nothing to the handler, so it leaves a failed insert here.
    bool ok = true;

    // Stores the collected block, if there is one. It is called at each header, end mark or blank
    // line and once after the file; clearing open first keeps a block from being stored twice.
    auto finish = [&]() {
        if (!block.open) return;
        block.open = false;
        if (!block.land) return;
        const std::string& first = block.lines.front();
        if (block.runways.empty()) {
            Skip(currentFile_, "airport without land runway", block.number, first);
            return;
        }
        double lat = 0, lon = 0;
        for (const AptLine& r : block.runways)
            for (const auto& end : r.ends) {
                lat += end.latitude;
                lon += end.longitude;
            }
        // The airport's position is the mean of all its runway ends, two per runway, so two
        // runways mean dividing by 4. This needs at least one runway, hence the earlier return.
        lat /= 2.0 * block.runways.size();
        lon /= 2.0 * block.runways.size();
        // The region is tested against that mean, so an airport is taken or left as a whole. One
        // outside is dropped without a report entry, as it is not an error.
        if (!options_.region.Contains(lat, lon)) return;
        // The first airport with an ICAO code stays; a second would replace the map entries that
        // navaids and procedures are linked by.
        if (airports_.count(block.header.icao)) {
            Skip(currentFile_, "airport listed twice", block.number, first);
            return;
        }
        airport.BindText(1, block.header.icao)
            .BindText(2, block.header.name)
            .BindDouble(3, lat)
            .BindDouble(4, lon)
            .BindInt(5, block.header.elevationFeet);
        if (!Insert(airport, "Airports")) {
            ok = false;
            return;
        }
        const std::int64_t airportId = db_.LastInsertId();
        airports_[block.header.icao] = {airportId, lat, lon};
        for (const AptLine& r : block.runways) {
            // Each runway gives two rows, one per end, with the course taken towards the other
            // end, so the two headings are opposite.
            for (int e = 0; e < 2; ++e) {
                const auto& end = r.ends[e];
                const auto& other = r.ends[1 - e];
                const double course = CourseDegrees(end.latitude, end.longitude, other.latitude, other.longitude);
                const double lengthNm = DistanceNm(end.latitude, end.longitude, other.latitude, other.longitude);
                // The threshold lies the displaced distance down the runway from its end.
                double tLat = end.latitude, tLon = end.longitude;
                if (end.displacedMetres > 0 && lengthNm > 0) {
                    // For a 300 m displacement, 300 * 3.28084 / 6076.12 is about 0.162 NM; on a
                    // runway of 1.62 NM that moves the threshold by a tenth of the way. The cap
                    // keeps it from passing the other end, and the test above keeps a zero length
                    // out of the division.
                    const double f = std::min(1.0, end.displacedMetres * kFeetPerMetre / kFeetPerNm / lengthNm);
                    tLat += (other.latitude - end.latitude) * f;
                    tLon += (other.longitude - end.longitude) * f;
                }
                // Length is measured between the ends, so a displaced threshold does not shorten
                // it. Length and width are stored in whole feet, and a course of 359.7 rounds to
                // 360 and is stored as 0.
                runway.BindInt(1, airportId)
                    .BindText(2, end.ident)
                    .BindInt(3, std::llround(lengthNm * kFeetPerNm))
                    .BindInt(4, std::llround(r.widthMetres * kFeetPerMetre))
                    .BindInt(5, std::llround(course) % 360)
                    .BindDouble(6, tLat)
                    .BindDouble(7, tLon)
                    .BindInt(8, block.header.elevationFeet);
                if (!Insert(runway, "Runways")) {
                    ok = false;
                    return;
                }
                // ImportNavaids builds the same "ICAO|ident" key from a row's airport and runway
                // to link localizers and markers.
                runways_[block.header.icao + "|" + end.ident] = db_.LastInsertId();
            }
        }
        // Reached only when the airport and all its runways were stored, so the extract holds no
        // block that the database lacks.
        keptLines.insert(keptLines.end(), block.lines.begin(), block.lines.end());
    };

    const bool read = ReadFile(options_.apt, "apt", [&](const std::string& line, long number, bool& keep) {
        AptLine row;
        LineResult result = ParseAptLine(line, row);
        // Blank lines carry this reason too, so they also close the open block.
        if (result.kind == LineKind::Ignored && result.reason == "header or end") {
            finish();
            return result;
        }
        const bool starts = result.kind == LineKind::Record &&
                            (row.code == static_cast<int>(AptRowCode::Airport) ||
                             row.code == static_cast<int>(AptRowCode::Seaplane) ||
                             row.code == static_cast<int>(AptRowCode::Heliport));
        if (starts) {
            // The previous block has to be stored before it is overwritten by the new one.
            finish();
            block = Block{};
            block.open = true;
            block.land = row.code == static_cast<int>(AptRowCode::Airport);
            block.number = number;
            block.header = row;
            block.lines.push_back(line);
            if (!block.land) return LineResult::Ignore("seaplane base or heliport");
            return result;
        }
        // Every row of the open block is collected, also kinds that are not imported and bad ones,
        // so that a kept airport appears complete in the extract.
        if (block.open) block.lines.push_back(line);
        if (!block.open || !block.land) {
            // A well-formed runway row with no land airport to belong to is turned into an ignored
            // one, so it shows up in the report.
            if (result.kind == LineKind::Record) return LineResult::Ignore("runway of a seaplane base or heliport");
            return result;
        }
        if (result.kind == LineKind::Record) block.runways.push_back(row);
        return result;
    });
    // A file without an end mark leaves its last airport open, and this call stores it.
    finish();
    if (!read || !ok) return false;
    if (!options_.extractDir.empty() && !options_.apt.empty()) {
        // The apt extract is written as whole airport blocks, so it is rebuilt from the kept lines
        // rather than line by line.
        ExtractFile out;
        LineFile in(options_.apt);
        std::string line;
        if (!out.Open(options_.extractDir / options_.apt.filename())) {
            report_.errors.push_back("cannot write the extract of " + options_.apt.string());
            return false;
        }
        // The input is opened a second time to copy its first three lines as the header; the
        // stored blocks and a new end mark follow. Opening the extract for writing has discarded
        // what ReadFile put there.
        for (int i = 0; i < 3 && in.Next(line); ++i) out.Write(line);
        for (const std::string& kept : keptLines) out.Write(kept);
        out.Write("99");
        if (!out.Close()) {
            report_.errors.push_back("cannot write the extract of " + options_.apt.string());
            return false;
        }
    }
    return true;
}

// The kind word at the end of a navaid's name, which the name column does not repeat.
std::optional<std::int32_t> PackedOrNone(std::int32_t packed) {
    // PackVhf and PackNdb return 0 when there is no usable frequency, and that becomes NULL in the
    // Freq column.
    return packed ? std::optional<std::int32_t>(packed) : std::nullopt;
}

// Cuts the kind and the blank before it: "SEATTLE VORTAC" has 14 characters, less 6 and 1 leaves
// "SEATTLE". A name that is only the kind word is kept, as is one ending in a word not listed.
std::string StationName(const NavLine& n) {
    static const char* const kKinds[] = {"NDB", "VOR", "VORTAC", "VOR-DME", "NDB-DME", "LOM", "DME", "TACAN"};
    for (const char* kind : kKinds)
        if (n.suffix == kind && n.name.size() > n.suffix.size())
            return n.name.substr(0, n.name.size() - n.suffix.size() - 1);
    return n.name;
}

// Works in three steps: collect the rows, pair the DMEs, then insert. Nothing can be inserted
// while reading, because a station's channel comes from a DME row that may stand anywhere in the
// file.
bool Importer::ImportNavaids() {
    struct Station {
        NavLine line;
        // Value of the Type column, as assigned below: 1 VOR, 2 VORTAC, 3 TACAN, 4 VOR-DME, 5 NDB,
        // 7 NDB with DME, 9 DME.
        int type;
        std::optional<std::int32_t> freq;
        std::optional<std::string> channel;
    };
    struct Ils {
        NavLine line;
        std::optional<std::string> channel;
    };
    std::vector<Station> stations;
    std::vector<Ils> ilses;
    std::vector<NavLine> markers, dmes;
    // Line number and text of each entry in dmes, at the same index. Pairing happens after the
    // file is read, and Skip still needs them then.
    std::vector<std::pair<long, std::string>> dmeSources;

    const bool read = ReadFile(options_.nav, "nav", [&](const std::string& line, long number, bool& keep) {
        NavLine n;
        LineResult result = ParseNavLine(line, n);
        if (result.kind != LineKind::Record) return result;
        // The row stays a record but keep is left false, so a station outside the region is
        // neither stored, extracted nor reported.
        if (!options_.region.Contains(n.latitude, n.longitude)) return result;
        switch (n.code) {
        case NavNdb:
            stations.push_back({n, n.suffix == "NDB-DME" ? 7 : 5, PackedOrNone(PackNdb(n.frequency)), std::nullopt});
            break;
        case NavVor:
            stations.push_back({n, n.suffix == "VORTAC" ? 2 : n.suffix == "VOR-DME" ? 4 : 1, PackedOrNone(PackVhf(n.frequency)),
                                std::nullopt});
            break;
        case NavLocalizer:
        case NavLocalizerOnly:
            ilses.push_back({n, std::nullopt});
            break;
        case NavGlideSlope:
            // The row is kept for the extract although it gives no database row and is counted in
            // the report.
            keep = true;
            return LineResult::Ignore("glide slope (the ILS row holds the localizer only)");
        case NavOuterMarker:
        case NavMiddleMarker:
        case NavInnerMarker:
            markers.push_back(n);
            break;
        // ParseNavLine refuses unknown codes, so only the two DME codes, 12 and 13, arrive here.
        default:
            dmes.push_back(n);
            dmeSources.emplace_back(number, line);
            break;
        }
        keep = true;
        return result;
    });
    if (!read) return false;

    // A DME paired with a station gives that station its channel; the others are stations of their own.
    std::unordered_map<std::string, std::size_t> vorByIdentFreq, ilsByIdentAirport;
    std::unordered_map<std::string, std::vector<std::size_t>> ndbByIdent;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const NavLine& n = stations[i].line;
        // emplace keeps the first of two stations with the same key. The maps hold indexes rather
        // than pointers because unpaired DMEs are appended to stations further down, which may
        // move its elements.
        if (n.code == NavVor) vorByIdentFreq.emplace(n.ident + "|" + std::to_string(n.frequency), i);
        else ndbByIdent[n.ident].push_back(i);
    }
    for (std::size_t i = 0; i < ilses.size(); ++i)
        ilsByIdentAirport.emplace(ilses[i].line.ident + "|" + ilses[i].line.airport, i);

    for (std::size_t d = 0; d < dmes.size(); ++d) {
        const NavLine& n = dmes[d];
        // Empty when the frequency has no paired channel; a station can still be matched then, and
        // its channel stays NULL.
        const std::optional<std::string> channel = DmeChannelOf(n.frequency);
        if (n.suffix == "DME-ILS" || n.suffix == "ILS-DME") {
            // An ILS and its DME are matched by ident and airport. Without a match the DME goes on
            // to be stored as a station of its own.
            if (const auto found = ilsByIdentAirport.find(n.ident + "|" + n.airport); found != ilsByIdentAirport.end()) {
                ilses[found->second].channel = channel;
                continue;
            }
        } else if (n.suffix == "NDB-DME") {
            bool paired = false;
            for (std::size_t i : ndbByIdent[n.ident]) {
                const NavLine& ndb = stations[i].line;
                // An NDB is matched by ident and position, because its kHz frequency cannot equal
                // the VHF value of a DME. The limit of 0.05 degrees is about 3 NM in latitude.
                if (std::fabs(ndb.latitude - n.latitude) < 0.05 && std::fabs(ndb.longitude - n.longitude) < 0.05) {
                    // The type changes here too, since the NDB's own row may not say that it has a
                    // DME.
                    stations[i].type = 7;
                    stations[i].channel = channel;
                    paired = true;
                    break;
                }
            }
            if (paired) continue;
        } else if (const auto found = vorByIdentFreq.find(n.ident + "|" + std::to_string(n.frequency));
                   found != vorByIdentFreq.end()) {
            stations[found->second].channel = channel;
            continue;
        }
        // Only DMEs that found no partner get this far. A TACAN is stored by channel with a NULL
        // frequency, so one without a channel would have nothing to tune and is skipped.
        if (n.suffix == "TACAN") {
            if (!channel) {
                Skip("nav", "TACAN on a frequency with no DME channel", dmeSources[d].first, dmeSources[d].second);
                continue;
            }
            stations.push_back({n, 3, std::nullopt, channel});
        } else {
            // Code 12 promises a partner, so a missing one is noted in the report; the DME is
            // stored all the same, unlike other lines passed to Skip.
            if (n.code == NavDme)
                Skip("nav", "note: DME whose station is missing, stored as a DME", dmeSources[d].first,
                     dmeSources[d].second);
            stations.push_back({n, 9, PackedOrNone(PackVhf(n.frequency)), channel});
        }
    }

    plat::db::Command navaid, ils, marker;
    if (!Prepare(navaid, "INSERT INTO Navaids (Ident, Name, Type, Freq, Channel, Latitude, Longtitude, Elevation)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)") ||
        !Prepare(ils, "INSERT INTO ILSes (RunwayID, Ident, Freq, Channel, LocCourse, Category, Latitude, Longtitude,"
                      " Elevation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)") ||
        !Prepare(marker, "INSERT INTO Markers (Type, AirportICAO, Runway, RunwayID, Latitude, Longtitude, Elevation)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)"))
        return false;

    // Serves both the frequency and the channel by choosing the bind call from the value's type at
    // compile time. NULL is bound explicitly because the same command is used again for the next
    // row.
    auto bindOptional = [](plat::db::Command& c, int index, const auto& value) {
        if (value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, std::string>) c.BindText(index, *value);
            else c.BindInt(index, *value);
        } else {
            c.BindNull(index);
        }
    };
    auto bindRunway = [&](plat::db::Command& c, int index, const NavLine& n) {
        // A localizer or marker whose runway was not stored keeps its row with a NULL RunwayID.
        if (const auto found = runways_.find(n.airport + "|" + n.runway); found != runways_.end())
            c.BindInt(index, found->second);
        else
            c.BindNull(index);
    };

    for (const Station& s : stations) {
        const NavLine& n = s.line;
        navaid.BindText(1, n.ident).BindText(2, StationName(n)).BindInt(3, s.type);
        bindOptional(navaid, 4, s.freq);
        bindOptional(navaid, 5, s.channel);
        navaid.BindDouble(6, n.latitude).BindDouble(7, n.longitude).BindInt(8, n.elevationFeet);
        if (!Insert(navaid, "Navaids")) return false;
        // ImportTerminals looks stations up here when a procedure point is no known waypoint.
        navaidPlaces_[n.ident].push_back({StationName(n), n.latitude, n.longitude});
    }
    for (const Ils& i : ilses) {
        const NavLine& n = i.line;
        // Category 0 marks a localizer without glide slope. Any ILS whose last word names neither
        // category II nor III counts as 1.
        const int category = n.code == NavLocalizerOnly ? 0
                             : n.suffix == "ILS-cat-III" ? 3
                             : n.suffix == "ILS-cat-II" ? 2
                                                         : 1;
        bindRunway(ils, 1, n);
        ils.BindText(2, n.ident).BindInt(3, PackVhf(n.frequency));
        bindOptional(ils, 4, i.channel);
        ils.BindDouble(5, n.extra).BindInt(6, category).BindDouble(7, n.latitude).BindDouble(8, n.longitude);
        ils.BindInt(9, n.elevationFeet);
        if (!Insert(ils, "ILSes")) return false;
    }
    for (const NavLine& n : markers) {
        // Codes 7, 8 and 9 become types 1, 2 and 3 for outer, middle and inner markers.
        marker.BindInt(1, n.code - NavOuterMarker + 1).BindText(2, n.airport).BindText(3, n.runway);
        bindRunway(marker, 4, n);
        marker.BindDouble(5, n.latitude).BindDouble(6, n.longitude).BindInt(7, n.elevationFeet);
        if (!Insert(marker, "Markers")) return false;
    }
    return true;
}

bool Importer::ImportFixes() {
    return ReadFile(options_.fix, "fix", [&](const std::string& line, long, bool& keep) {
        FixLine f;
        LineResult result = ParseFixLine(line, f);
        if (result.kind != LineKind::Record || !options_.region.Contains(f.latitude, f.longitude)) return result;
        // Only a stored fix goes to the extract. Idents may repeat, so no duplicate is looked for
        // and each fix gets its own row.
        keep = AddWaypoint(f.ident, f.latitude, f.longitude) >= 0;
        return result;
    });
}

bool Importer::ImportAirways() {
    // One stretch of an airway between two waypoint IDs, in the direction of the file; the legs
    // may be stored the other way round.
    struct Segment {
        std::int64_t from, to;
        int level, base, top;
    };
    std::vector<std::string> names; // in order of first appearance
    std::unordered_map<std::string, std::vector<Segment>> segments;
    std::unordered_map<std::string, std::set<std::pair<std::int64_t, std::int64_t>>> seen;

    const bool read = ReadFile(options_.awy, "awy", [&](const std::string& line, long, bool& keep) {
        AirwayLine a;
        LineResult result = ParseAirwayLine(line, a);
        if (result.kind != LineKind::Record) return result;
        // One end inside the region is enough, so an airway crossing the border keeps its segment,
        // and the outside point may be added as a waypoint.
        if (!options_.region.Contains(a.latitude1, a.longitude1) && !options_.region.Contains(a.latitude2, a.longitude2))
            return result;
        // Airway points are fixes or stations; a point that is no stored fix becomes a waypoint.
        const std::int64_t from = WaypointFor(a.ident1, a.latitude1, a.longitude1, 0.001);
        const std::int64_t to = WaypointFor(a.ident2, a.latitude2, a.longitude2, 0.001);
        if (from < 0 || to < 0) return LineResult::Bad("cannot store its points");
        if (from == to) return LineResult::Bad("segment from a point to itself");
        // A segment listed for both the low and the high levels is one leg of the airway.
        const auto pair = std::minmax(from, to);
        for (const std::string& name : a.names) {
            auto& list = segments[name];
            // A new name's first segment is always added just below, so the list is empty only
            // once and the name is recorded only once.
            if (list.empty()) names.push_back(name);
            if (!seen[name].insert(pair).second) continue;
            list.push_back({from, to, a.level, a.base, a.top});
        }
        keep = true;
        return result;
    });
    if (!read) return false;

    plat::db::Command airway, leg;
    if (!Prepare(airway, "INSERT INTO Airways (Ident) VALUES (?)") ||
        !Prepare(leg, "INSERT INTO AirwayLegs (AirwayID, Waypoint1ID, Waypoint2ID, IsStart, IsEnd, Level, Base, Top)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        return false;

    // The file lists an airway's segments in no order; its legs are stored as runs from one end of a
    // chain of segments to the other, each run marked by IsStart on its first leg and IsEnd on its last.
    for (const std::string& name : names) {
        airway.BindText(1, name);
        if (!Insert(airway, "Airways")) return false;
        const std::int64_t airwayId = db_.LastInsertId();
        const std::vector<Segment>& list = segments[name];
        std::unordered_map<std::int64_t, std::vector<std::size_t>> byPoint;
        // Points in order of first appearance. Searching these rather than the hash map keeps the
        // stored legs the same from one import to the next.
        std::vector<std::int64_t> pointOrder;
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::int64_t p : {list[i].from, list[i].to}) {
                auto& at = byPoint[p];
                if (at.empty()) pointOrder.push_back(p);
                // The handler has refused segments from a point to itself, so each index is
                // entered at two different points.
                at.push_back(i);
            }
        std::vector<bool> used(list.size(), false);
        auto unusedAt = [&](std::int64_t p) {
            int n = 0;
            for (std::size_t i : byPoint[p]) n += !used[i];
            return n;
        };
        std::size_t remaining = list.size();
        while (remaining > 0) {
            // A point with exactly one unused segment is the end of a chain. Starting in the
            // middle would split that chain into two runs.
            std::optional<std::int64_t> start;
            for (std::int64_t p : pointOrder)
                if (unusedAt(p) == 1) {
                    start = p;
                    break;
                }
            // In a closed ring such as A-B, B-C, C-A each point has two segments, so any point
            // with an unused one will do. While segments remain there is one, so start is set
            // after this.
            if (!start)
                for (std::int64_t p : pointOrder)
                    if (unusedAt(p) > 0) {
                        start = p;
                        break;
                    }
            std::vector<std::pair<std::size_t, bool>> run; // segment, walked forwards
            std::int64_t at = *start;
            // Segments A-B, C-B and C-D walked from A give A-B, B-C (backwards) and C-D. At a
            // branch the first unused segment is followed, and the others form later runs. Each
            // run uses at least one segment, so the outer loop ends.
            for (;;) {
                std::optional<std::size_t> next;
                for (std::size_t i : byPoint[at])
                    if (!used[i]) {
                        next = i;
                        break;
                    }
                if (!next) break;
                used[*next] = true;
                --remaining;
                const bool forwards = list[*next].from == at;
                run.emplace_back(*next, forwards);
                at = forwards ? list[*next].to : list[*next].from;
            }
            // The points are swapped for segments walked backwards, so each leg begins where the
            // one before it ended. A run of one leg has both IsStart and IsEnd set.
            for (std::size_t k = 0; k < run.size(); ++k) {
                const Segment& s = list[run[k].first];
                leg.BindInt(1, airwayId)
                    .BindInt(2, run[k].second ? s.from : s.to)
                    .BindInt(3, run[k].second ? s.to : s.from)
                    .BindInt(4, k == 0)
                    .BindInt(5, k + 1 == run.size())
                    .BindInt(6, s.level)
                    .BindInt(7, s.base)
                    .BindInt(8, s.top);
                if (!Insert(leg, "AirwayLegs")) return false;
            }
        }
    }
    return true;
}

// Legs carry no reference to their procedure; they belong to the last "T" line before them. The
// variables below carry that procedure from line to line.
bool Importer::ImportTerminals() {
    plat::db::Command terminal, leg;
    if (!Prepare(terminal, "INSERT INTO Terminals (AirportID, Proc, Name, FullName, Rwy) VALUES (?, ?, ?, ?, ?)") ||
        !Prepare(leg, "INSERT INTO TerminalLegs (TerminalID, Transition, Type, TrackCode, WptID, Alt)"
                      " VALUES (?, ?, ?, ?, ?, ?)"))
        return false;
    std::optional<std::int64_t> terminalId;
    // Points into airports_, which this stage only reads, so it stays valid between lines.
    const AirportRef* airport = nullptr;
    bool skipping = false;
    bool ok = true;
    const bool read = ReadFile(options_.terminals, "terminals", [&](const std::string& line, long, bool& keep) {
        TerminalLine t;
        LineResult result = ParseTerminalLine(line, t);
        // Set before anything is checked, so the extract repeats the whole procedure text,
        // comments and bad lines included.
        keep = true;
        if (result.kind != LineKind::Record) {
            // Without this, the legs after a bad procedure line would be attached to the procedure
            // before it.
            if (result.kind == LineKind::Bad && !t.isLeg && line.rfind("T|", 0) == 0) skipping = true;
            return result;
        }
        if (!t.isLeg) {
            // Cleared first, so that no leg can reach the previous procedure if this one is not
            // stored.
            terminalId.reset();
            const auto found = airports_.find(t.airport);
            skipping = found == airports_.end();
            if (skipping) return LineResult::Bad("airport not in the database");
            airport = &found->second;
            terminal.BindInt(1, airport->id).BindInt(2, t.proc).BindText(3, t.name).BindText(4, t.fullName);
            terminal.BindText(5, t.runway);
            if (!(ok = Insert(terminal, "Terminals"))) return result;
            terminalId = db_.LastInsertId();
            return result;
        }
        // Tested before terminalId, so that these legs are reported as a consequence of their
        // procedure and not as stray ones.
        if (skipping) return LineResult::Ignore("leg of a procedure that was not stored");
        if (!terminalId) return LineResult::Bad("leg before any procedure");
        leg.BindInt(1, *terminalId).BindText(2, t.transition).BindText(3, t.type).BindText(4, t.trackCode);
        if (t.waypoint.empty()) {
            leg.BindNull(5);
        } else {
            // The same ident can exist in several parts of the world, so the waypoint nearest to
            // the airport is taken, and only within 200 NM.
            std::optional<std::int64_t> id = NearestWaypoint(t.waypoint, airport->latitude, airport->longitude, 200);
            if (!id) {
                // A station used as a procedure point becomes a waypoint of its own.
                const NavaidPlace* nearest = nullptr;
                double bestNm = 200;
                for (const NavaidPlace& p : navaidPlaces_[t.waypoint]) {
                    const double nm = DistanceNm(airport->latitude, airport->longitude, p.latitude, p.longitude);
                    if (nm <= bestNm) {
                        bestNm = nm;
                        nearest = &p;
                    }
                }
                if (!nearest) return LineResult::Bad("waypoint not within 200 NM of the airport");
                // AddWaypoint also registers the point, so the next leg that names this station
                // finds it through NearestWaypoint and no second row is made.
                id = AddWaypoint(t.waypoint, nearest->latitude, nearest->longitude);
            }
            leg.BindInt(5, *id);
        }
        if (t.altitude.empty()) leg.BindNull(6);
        else leg.BindText(6, t.altitude);
        ok = Insert(leg, "TerminalLegs");
        return result;
    });
    return read && ok;
}

void Importer::WriteConfig() {
    plat::db::Command config = db_.Prepare("INSERT INTO config (key, val) VALUES (?, ?)");
    // When no header named a cycle, the config table stays empty.
    if (!cycle_) return;
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"CycleName", cycle_->name},
                                     {"CycleStartDate", cycle_->startDate},
                                     {"CycleEndDate", cycle_->endDate}}) {
        config.BindText(1, key).BindText(2, value);
        Insert(config, "config");
    }
}

// Builds the database beside the output under a ".part" name and renames it at the end, so a
// failed import leaves an earlier output as it was.
bool Importer::Run() {
    std::error_code ec;
    if (!options_.extractDir.empty()) fs::create_directories(options_.extractDir, ec);
    if (options_.output.has_parent_path()) fs::create_directories(options_.output.parent_path(), ec);
    const fs::path temporary = options_.output.string() + ".part";
    // A file left by an interrupted run has to go first, as creating the tables again in it would
    // fail.
    fs::remove(temporary, ec);
    if (!db_.Open(temporary, plat::db::OpenMode::ReadWrite)) {
        report_.errors.push_back("cannot create " + temporary.string() + ": " + db_.LastError());
        return false;
    }
    // With the journal off SQLite cannot roll back, which is acceptable because a failed build is
    // deleted as a whole. One transaction around the load avoids a commit for every row.
    bool ok = db_.ExecuteScript("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;") &&
              db_.ExecuteScript(NavSchemaSql());
    if (!ok) report_.errors.push_back("cannot create the tables: " + db_.LastError());
    ok = ok && Prepare(insertWaypoint_, "INSERT INTO Waypoints (Ident, Name, Latitude, Longtitude) VALUES (?, '', ?, ?)");
    // Runways come before the ILSes that refer to them, fixes before the airways and procedures.
    ok = ok && ImportAirports() && ImportNavaids() && ImportFixes() && ImportAirways() && ImportTerminals();
    if (ok) {
        WriteConfig();
        // The indexes come after the rows, and ANALYZE after the indexes whose statistics it
        // gathers. The first failing step ends the chain.
        ok = db_.ExecuteScript("COMMIT;") && db_.ExecuteScript(NavIndexSql()) && db_.ExecuteScript("ANALYZE;");
        if (!ok) report_.errors.push_back("cannot finish the database: " + db_.LastError());
    }
    // The statement has to be released before its connection is closed; those of the import stages
    // were local and are already gone.
    insertWaypoint_ = plat::db::Command();
    db_.Close();
    if (ok) {
        // Done only after Close, when the file is complete and no longer in use.
        fs::rename(temporary, options_.output, ec);
        if (ec) {
            report_.errors.push_back("cannot replace " + options_.output.string() + ": " + ec.message());
            ok = false;
        }
    }
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

} // namespace

// The limits count as inside for both circle and box. A box needs west no greater than east, since
// both longitude tests must hold together.
bool Region::Contains(double lat, double lon) const {
    switch (kind) {
    case Kind::World:
        return true;
    case Kind::Circle:
        return DistanceNm(latitude, longitude, lat, lon) <= radiusNm;
    case Kind::Box:
        return lat >= south && lat <= north && lon >= west && lon <= east;
    }
    return false;
}

// Lists stored rows by table, then skipped lines by file and reason with their examples, and
// errors last.
std::string ImportReport::Text() const {
    std::ostringstream out;
    out << "Rows stored:\n";
    for (const auto& [table, count] : rows) out << "  " << table << ": " << count << "\n";
    for (const auto& [file, reasons] : skipped) {
        out << "Lines of " << file << " not stored:\n";
        for (const auto& [reason, skips] : reasons) {
            out << "  " << reason << ": " << skips.count << "\n";
            for (const std::string& example : skips.examples) out << "      " << example << "\n";
        }
    }
    for (const std::string& error : errors) out << "Error: " << error << "\n";
    return out.str();
}

// Uses a new Importer for each call, so no maps or cycle carry over. When it returns false,
// report.errors holds the cause.
bool RunImport(const ImportOptions& options, ImportReport& report) {
    Importer importer(options, report);
    return importer.Run();
}

} // namespace navimport
