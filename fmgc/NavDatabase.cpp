/*
 * Answers named queries on an SQLite navigation database and turns the rows into map items. The
 * constructor settles whether the file is usable; after a failure Prepared hands out empty
 * commands, so the selections need no check of their own. They pass a literal SQL text to
 * Prepared, bind their values and return the rows, which LookupIdent, AppendMapItems and
 * ReadTunableVors convert through Fields and FillItem. Area queries go through R*Tree tables where
 * these can be read, and otherwise scan the table with the same exact box test.
 */
#include "fmgc/NavDatabase.h"

#include "core/TextUtils.h"

#include "platform/files/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Tone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>

using plat::db::RecordSet;

namespace {

// Column lists of the tables, as the schema names them. Naming the columns (rather than "*") makes a
// selection on a table that lacks one fail as a whole, so a caller never reads half a row.
#define AIRPORT_COLUMNS "ID, ICAO, Name, Latitude, Longtitude, Elevation"
#define RUNWAY_COLUMNS "ID, AirportID, Ident, Length, Width, TrueHeading, Latitude, Longtitude, Elevation"
#define ILS_COLUMNS "ID, RunwayID, Ident, Freq, Channel, LocCourse, Category, Latitude, Longtitude, Elevation"
#define NAVAID_COLUMNS "ID, Ident, Name, Type, Freq, Channel, Latitude, Longtitude, Elevation"
#define WAYPOINT_COLUMNS "ID, Ident, Name, Latitude, Longtitude"
// Spliced into longer conditions without parentheses, which works because it holds nothing but
// AND; a condition with OR would need its own.
#define VOR_FAMILY "Type > 0 AND Type < 5"
#define NDB_FAMILY "Type > 4 AND Type < 8"
// The parameters are numbered so that IN_AREA and IN_BOX can stand in one statement and share the
// same four bound values.
#define IN_BOX "Latitude > ?1 AND Latitude < ?2 AND Longtitude > ?3 AND Longtitude < ?4"
// The rows whose boxes in an area tree meet the box: a superset of those inside it (the tree keeps
// its coordinates rounded outward), which IN_BOX then narrows exactly. Read in rowid order.
#define IN_AREA(area) "ID IN (SELECT id FROM " area " WHERE maxLat > ?1 AND minLat < ?2 AND maxLon > ?3 AND minLon < ?4) AND "
// The overlap test of IN_AREA on its own, for reading bare IDs from a tree: two boxes meet when
// each one's upper edge lies beyond the other's lower edge.
#define AREA_BOX "maxLat > ?1 AND minLat < ?2 AND maxLon > ?3 AND minLon < ?4"
// Rows named in a list of IDs (JSON text, ?1), inside the box of ?2..?5.
#define LISTED "ID IN (SELECT value FROM json_each(?1)) AND "
// IN_BOX with its parameters moved up by one, because ?1 holds the ID list.
#define IN_BOX_5 "Latitude > ?2 AND Latitude < ?3 AND Longtitude > ?4 AND Longtitude < ?5"

// Candidates read beyond the items wanted, for the few that the tree's rounding lets in or the other
// navaid family holds.
constexpr int kCandidateSlack = 16;
// Without an explicit order SQLite may return rows in the order of whichever index it picks, and
// the order of the items, or which of them fit a full buffer, could change.
#define IN_ORDER " ORDER BY rowid"

constexpr const char* kNone = "NONE";

// Keeps at most N - 1 characters, so the terminator fits: a field of 10 holds 9. The copy call
// adds no terminator itself.
template <std::size_t N> void CopyText(wchar_t (&field)[N], const std::wstring& text) {
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, n);
    field[n] = L'\0';
}

template <std::size_t N> void CopyText(wchar_t (&field)[N], const char* text) {
    std::size_t n = 0;
    // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, where a
    // signed char would be extended to a negative value first.
    for (; text[n] && n < N - 1; ++n) field[n] = static_cast<wchar_t>(static_cast<unsigned char>(text[n]));
    field[n] = L'\0';
}

// A column's text widened byte for byte, cut to fit.
template <std::size_t N> void CopyText(wchar_t (&field)[N], std::string_view text) {
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i) field[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    field[n] = L'\0';
}

// Stored elevations are 16-bit: values above 32767 are negative elevations.

struct Fields {
    // Column positions, looked up once per result so that the row loops need not search by name.
    // Not every table has all of them: waypoints have no elevation, frequency or channel and ILSes
    // no name. FillItem therefore reads only what the family's column list contains.
    int id, ident, name, latitude, longitude, elevation, freq, channel;
    explicit Fields(const RecordSet& rows, const char* identColumn)
        : id(rows.FieldIndex("ID")), ident(rows.FieldIndex(identColumn)), name(rows.FieldIndex("Name")),
          latitude(rows.FieldIndex("Latitude")), longitude(rows.FieldIndex("Longtitude")),
          elevation(rows.FieldIndex("Elevation")), freq(rows.FieldIndex("Freq")), channel(rows.FieldIndex("Channel")) {}
};

// The frequency text of a station: its packed frequency, else its DME channel's paired frequency.
void FillFrequency(MapItem& item, const RecordSet& rows, const Fields& f, bool useChannel) {
    // Only NULL counts as having no frequency; a stored 0 is still formatted as one.
    if (!rows.IsNull(f.freq))
        CopyText(item.frequencyText, ToNarrowText(FormatBcdFrequency(rows.Int(f.freq))).c_str());
    else if (useChannel && !rows.Text(f.channel).empty())
        CopyText(item.frequencyText, ToNarrowText(ChannelToFrequencyText(ToWideText(rows.Text(f.channel)))).c_str());
    else
        CopyText(item.frequencyText, "---.---");
}

// Decides which columns FillItem reads and which kind the item gets. Unlike NavaidFamily and
// MapSelection it also covers ILSes, which only the ident lookup delivers.
enum class Family { Vor, Ndb, Ils, Airport, Waypoint };

// Fills one item from the current row as the lookup and the map overlay both read it.
void FillItem(MapItem& item, const RecordSet& rows, const Fields& f, Family family) {
    // The buffers are reused, so everything left from an earlier item is cleared first. This also
    // empties ident and name, which callers must therefore copy in after this call, and leaves a
    // waypoint's elevation at 0.
    item = MapItem{};
    item.id = rows.Int(f.id);
    item.latitude = rows.Double(f.latitude);
    item.longitude = rows.Double(f.longitude);
    switch (family) {
    case Family::Vor:
    case Family::Ils:
        item.elevation = NavElevationFeet(rows.Int(f.elevation));
        FillFrequency(item, rows, f, true);
        item.kind = family == Family::Vor ? MapItemVor : MapItemIls;
        break;
    case Family::Ndb:
        item.elevation = NavElevationFeet(rows.Int(f.elevation));
        FillFrequency(item, rows, f, false);
        item.kind = MapItemNdb;
        break;
    case Family::Airport:
        item.elevation = NavElevationFeet(rows.Int(f.elevation));
        item.kind = MapItemAirport;
        break;
    case Family::Waypoint:
        item.kind = MapItemWaypoint;
        break;
    }
}

} // namespace

// Undoes the unsigned storage by subtracting 65536: 65530 gives -6 feet, while 32767 and 1200 stay
// as they are.
double NavElevationFeet(std::int32_t stored) { return stored > 32767 ? stored - 65536.0 : stored; }

void CopyMapItem(MapItem* destination, const MapItem* source) {
    // The arrays are copied at full width, so the terminator comes along and nothing of a longer
    // old text remains.
    std::wmemcpy(destination->ident, source->ident, std::size(destination->ident));
    std::wmemcpy(destination->frequencyText, source->frequencyText, std::size(destination->frequencyText));
    destination->kind = source->kind;
    destination->latitude = source->latitude;
    destination->longitude = source->longitude;
    destination->elevation = source->elevation;
}

// Leaves the object in one of two states: failed, with the cycle name NONE, or open, with the
// cycle name read and areas_ decided. The checks must come before SelectConfig, as Prepared relies
// on failed_ being settled.
NavDatabase::NavDatabase(const std::string& simPath) {
    if (!plat::files::Exists(simPath)) {
        failed_ = 1;
        plat::sys::LogWarning("navigation database not found: " + plat::files::Resolve(simPath).string());
    } else if (!connection_.Open(plat::files::Resolve(simPath), plat::db::OpenMode::ReadOnly)) {
        failed_ = 1;
        plat::sys::LogWarning("navigation database cannot be opened: " + connection_.LastError());
    } else if (!HasSchemaTable()) {
        // An empty file opens as an empty database: without any of the tables it is as good as missing.
        failed_ = 1;
        connection_.Close();
        plat::sys::LogWarning("navigation database holds none of its tables: " + plat::files::Resolve(simPath).string());
    }
    // The common exit of the three failures above; areas_ keeps its false and no selection is
    // prepared.
    if (failed_) {
        plat::sys::Beep(440, 40);
        plat::sys::Beep(880, 40);
        CopyText(cycleName_, kNone);
        return;
    }
    RecordSet rows = SelectConfig("CycleName");
    if (rows.AtEnd())
        CopyText(cycleName_, kNone);
    else
        CopyText(cycleName_, rows.WideText("val"));
    // The area trees serve only when all three can be read and lists of IDs can be passed (this
    // SQLite has R*Trees and JSON).
    areas_ = true;
    // The statements are only prepared, never run: preparing already fails when a table or the
    // module behind it is missing. One failure is enough to send all area queries to the plain
    // scan, and the && then skips the remaining probes.
    for (const char* sql : {"SELECT id FROM AirportArea LIMIT 0", "SELECT id FROM NavaidArea LIMIT 0",
                            "SELECT id FROM WaypointArea LIMIT 0", "SELECT value FROM json_each('[]')"})
        areas_ = areas_ && connection_.Prepare(sql).IsValid();
}

bool NavDatabase::HasSchemaTable() {
    RecordSet rows = connection_.Prepare("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name IN "
                                         "('Airports', 'Runways', 'ILSes', 'Navaids', 'Waypoints', 'Airways', "
                                         "'AirwayLegs', 'Terminals', 'TerminalLegs', 'config')")
                         .Execute();
    // A count yields one row even when it is zero, so an empty result means that the query itself
    // could not run, for instance because the file is no database. Both cases are treated as
    // failure; a single known table is enough to pass.
    return !rows.AtEnd() && rows.Int("n") > 0;
}

// The map is keyed by the pointer, not by the characters it points to. Pass only string literals:
// a text built at run time could land on an address used before and get the statement of another
// query. Equal literals at different addresses merely cost a second prepared statement.
plat::db::Command NavDatabase::Prepared(const char* sql) {
    if (failed_) return plat::db::Command();
    plat::db::Command& kept = prepared_[sql];
    if (kept.IsShared()) return connection_.Prepare(sql); // a caller still reads rows of the kept one
    // A statement that could not be prepared is tried again on the next call, as its invalid entry
    // does not count as kept.
    if (!kept.IsValid()) kept = connection_.Prepare(sql);
    return kept;
}

// For statements with exactly one parameter; the overload below binds an integer in the same
// place.
RecordSet NavDatabase::Select(const char* sql, const std::string& text) {
    return Prepared(sql).BindText(1, text).Execute();
}

RecordSet NavDatabase::Select(const char* sql, std::int64_t value) { return Prepared(sql).BindInt(1, value).Execute(); }

// The binding order is south, north, west, east, as IN_BOX and AREA_BOX number them. NavBox
// declares its fields as south, west, north, east, so keep the two apart when changing either.
RecordSet NavDatabase::SelectBox(const char* sql, const NavBox& box) {
    return Prepared(sql)
        .BindDouble(1, box.south)
        .BindDouble(2, box.north)
        .BindDouble(3, box.west)
        .BindDouble(4, box.east)
        .Execute();
}

RecordSet NavDatabase::SelectConfig(const std::string& key) {
    return Select("SELECT key, val FROM config WHERE key = ?" IN_ORDER, key);
}

// Both branches are complete literals, which Prepared needs for its key. The VOR text expands to a
// WHERE of Type > 0 AND Type < 5 AND Ident = ?.
RecordSet NavDatabase::SelectNavaidsByIdent(NavaidFamily family, const std::string& ident) {
    return Select(family == NavaidFamily::Vor
                      ? "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " VOR_FAMILY " AND Ident = ?" IN_ORDER
                      : "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " NDB_FAMILY " AND Ident = ?" IN_ORDER,
                  ident);
}

RecordSet NavDatabase::SelectIlsByIdent(const std::string& ident) {
    return Select("SELECT " ILS_COLUMNS " FROM ILSes WHERE Ident = ?" IN_ORDER, ident);
}

RecordSet NavDatabase::SelectAirportsByIcao(const std::string& icao) {
    return Select("SELECT " AIRPORT_COLUMNS " FROM Airports WHERE ICAO = ?" IN_ORDER, icao);
}

RecordSet NavDatabase::SelectWaypointsByIdent(const std::string& ident) {
    return Select("SELECT " WAYPOINT_COLUMNS " FROM Waypoints WHERE Ident = ?" IN_ORDER, ident);
}

// Compares the stored integer exactly, so the caller must pass the frequency in the same packed
// form as the table.
RecordSet NavDatabase::SelectNavaidsByFreq(NavaidFamily family, std::int32_t packedFreq) {
    return Select(family == NavaidFamily::Vor
                      ? "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " VOR_FAMILY " AND Freq = ?" IN_ORDER
                      : "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " NDB_FAMILY " AND Freq = ?" IN_ORDER,
                  std::int64_t{packedFreq});
}

RecordSet NavDatabase::SelectIlsByFreq(std::int32_t packedFreq) {
    return Select("SELECT " ILS_COLUMNS " FROM ILSes WHERE Freq = ?" IN_ORDER, std::int64_t{packedFreq});
}


// With the area trees the box selects through them; a database without them is scanned.
RecordSet NavDatabase::SelectTunableVors(const NavBox& box) {
    // The limits are packed decimal digits, one per hex digit: 17301504 is hex 01080000 for
    // 108.0000 and 18350080 is hex 01180000 for 118.0000. The upper one is excluded, so 117.95,
    // hex 01179500, still passes. Rows whose frequency is NULL fail both comparisons.
    if (areas_)
        return SelectBox("SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " IN_AREA("NavaidArea") VOR_FAMILY
                         " AND Freq >= 17301504 AND Freq < 18350080 AND " IN_BOX IN_ORDER,
                         box);
    return SelectBox("SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " VOR_FAMILY
                     " AND Freq >= 17301504 AND Freq < 18350080 AND " IN_BOX IN_ORDER,
                     box);
}

// Both forms of each query return the same rows, since IN_BOX is applied in either case; the tree
// only reduces how many rows have to be tested.
RecordSet NavDatabase::SelectInBox(MapSelection selection, const NavBox& box) {
    switch (selection) {
    case MapSelection::Airports:
        return SelectBox(areas_ ? "SELECT " AIRPORT_COLUMNS " FROM Airports WHERE " IN_AREA("AirportArea") IN_BOX IN_ORDER
                                : "SELECT " AIRPORT_COLUMNS " FROM Airports WHERE " IN_BOX IN_ORDER,
                         box);
    case MapSelection::VorFamily:
        return SelectBox(areas_ ? "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " IN_AREA("NavaidArea") VOR_FAMILY
                                  " AND " IN_BOX IN_ORDER
                                : "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " VOR_FAMILY " AND " IN_BOX IN_ORDER,
                         box);
    case MapSelection::NdbFamily:
        return SelectBox(areas_ ? "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " IN_AREA("NavaidArea") NDB_FAMILY
                                  " AND " IN_BOX IN_ORDER
                                : "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " NDB_FAMILY " AND " IN_BOX IN_ORDER,
                         box);
    case MapSelection::Waypoints:
        return SelectBox(areas_ ? "SELECT " WAYPOINT_COLUMNS " FROM Waypoints WHERE " IN_AREA("WaypointArea") IN_BOX
                                  IN_ORDER
                                : "SELECT " WAYPOINT_COLUMNS " FROM Waypoints WHERE " IN_BOX IN_ORDER,
                         box);
    }
    // Reached only by a value outside the enumeration, which then selects nothing.
    return RecordSet();
}

RecordSet NavDatabase::SelectAirportById(std::int32_t id) {
    return Select("SELECT " AIRPORT_COLUMNS " FROM Airports WHERE ID = ?", std::int64_t{id});
}

RecordSet NavDatabase::SelectRunwayById(std::int32_t id) {
    return Select("SELECT " RUNWAY_COLUMNS " FROM Runways WHERE ID = ?", std::int64_t{id});
}

RecordSet NavDatabase::SelectIlsById(std::int32_t id) {
    return Select("SELECT " ILS_COLUMNS " FROM ILSes WHERE ID = ?", std::int64_t{id});
}

RecordSet NavDatabase::SelectNavaidById(std::int32_t id) {
    return Select("SELECT " NAVAID_COLUMNS " FROM Navaids WHERE ID = ?", std::int64_t{id});
}

RecordSet NavDatabase::SelectWaypointById(std::int32_t id) {
    return Select("SELECT " WAYPOINT_COLUMNS " FROM Waypoints WHERE ID = ?", std::int64_t{id});
}

RecordSet NavDatabase::SelectIlsByRunway(std::int32_t runwayId) {
    return Select("SELECT " ILS_COLUMNS " FROM ILSes WHERE RunwayID = ?" IN_ORDER, std::int64_t{runwayId});
}

RecordSet NavDatabase::SelectRunwaysByAirport(std::int32_t airportId) {
    return Select("SELECT " RUNWAY_COLUMNS " FROM Runways WHERE AirportID = ?" IN_ORDER, std::int64_t{airportId});
}

// A runway ident such as 09L occurs at many airports, so it identifies a runway only together with
// the airport. The two parameters are bound here because Select takes just one.
RecordSet NavDatabase::SelectRunwayByIdent(std::int32_t airportId, const std::string& ident) {
    return Prepared("SELECT " RUNWAY_COLUMNS " FROM Runways WHERE AirportID = ? AND Ident = ?" IN_ORDER)
        .BindInt(1, airportId)
        .BindText(2, ident)
        .Execute();
}

RecordSet NavDatabase::SelectAirwaysByIdent(const std::string& ident) {
    return Select("SELECT Id, Ident FROM Airways WHERE Ident = ?" IN_ORDER, ident);
}

// The selected columns hold no sequence number, so the stored order is the only order of the legs
// a caller gets.
RecordSet NavDatabase::SelectAirwayLegs(std::int32_t airwayId) {
    return Select("SELECT AirwayID, Waypoint1ID, Waypoint2ID, IsStart, IsEnd FROM AirwayLegs WHERE AirwayID = ?" IN_ORDER,
                  std::int64_t{airwayId});
}

RecordSet NavDatabase::SelectTerminals(std::int32_t airportId, bool arrival) {
    // The parentheses around the OR are needed: AND binds tighter, and without them the Proc 3
    // rows of every airport would match.
    return Select(arrival ? "SELECT ID, AirportID, Proc, Name, FullName, Rwy FROM Terminals"
                            " WHERE AirportID = ? AND (Proc = 1 OR Proc = 3)" IN_ORDER
                          : "SELECT ID, AirportID, Proc, Name, FullName, Rwy FROM Terminals"
                            " WHERE AirportID = ? AND Proc = 2" IN_ORDER,
                  std::int64_t{airportId});
}

// As with airway legs, no column gives a position in the procedure, so the row order carries the
// sequence.
RecordSet NavDatabase::SelectTerminalLegs(std::int32_t terminalId) {
    return Select("SELECT TerminalID, Transition, Type, TrackCode, WptID, Alt FROM TerminalLegs"
                  " WHERE TerminalID = ?" IN_ORDER,
                  std::int64_t{terminalId});
}

// The queries run in turn and append to one array through the shared count, so earlier families
// have first claim on the capacity. The narrow text is for the query, while the items get the
// ident exactly as the caller wrote it.
int NavDatabase::LookupIdent(const std::wstring& ident, int mask, MapItem* items, int capacity) {
    int count = 0;
    const std::string narrow = ToNarrowText(ident);
    // A waypoint row that an airway leg gives a navaid or an airport stands for the place found
    // already: one place, one match.
    auto placeFound = [&](const MapItem& candidate) {
        // 0.01 degrees of latitude is about 0.6 nautical miles. With a VOR at 50.000, 8.000, a
        // waypoint at 50.004, 8.003 is dropped and one at 50.020, 8.003 is kept. Both differences
        // must be below the limit, and waypoints taken earlier are compared as well.
        constexpr double kSamePlaceDegrees = 0.01;
        for (int i = 0; i < count; ++i)
            if (std::fabs(items[i].latitude - candidate.latitude) < kSamePlaceDegrees &&
                std::fabs(items[i].longitude - candidate.longitude) < kSamePlaceDegrees)
                return true;
        return false;
    };
    auto take = [&](RecordSet rows, const char* identColumn, Family family) {
        const Fields f(rows, identColumn);
        for (; !rows.AtEnd() && count < capacity; rows.MoveNext()) {
            // The row is written into the first free slot before it is known whether it stays. A
            // dropped waypoint leaves count unchanged, so the next row overwrites it; anything
            // left at items[count] or beyond is no result.
            MapItem& item = items[count];
            FillItem(item, rows, f, family);
            if (family == Family::Waypoint && placeFound(item)) continue;
            CopyText(item.ident, ident);
            ++count;
        }
    };
    // Any common bit is enough: mask 12 selects NDBs and airports.
    auto wanted = [mask](int bits) { return mask == 0 || (mask & bits) != 0; };
    // Bit 2 has no kind of its own, so masks 1, 2 and 3 all bring in the VOR family.
    if (wanted(MapItemVor | 2)) take(SelectNavaidsByIdent(NavaidFamily::Vor, narrow), "Ident", Family::Vor);
    if (wanted(MapItemNdb)) take(SelectNavaidsByIdent(NavaidFamily::Ndb, narrow), "Ident", Family::Ndb);
    if (wanted(MapItemIls)) take(SelectIlsByIdent(narrow), "Ident", Family::Ils);
    if (wanted(MapItemAirport)) take(SelectAirportsByIcao(narrow), "ICAO", Family::Airport);
    // Must stay last, because placeFound can only compare with what is already in the array. When
    // the mask asks for waypoints alone, a waypoint at a navaid's place is therefore kept.
    if (wanted(MapItemWaypoint)) take(SelectWaypointsByIdent(narrow), "Ident", Family::Waypoint);
    return count;
}

void NavDatabase::CandidateIds(MapSelection selection, const NavBox& box, std::vector<std::int64_t>& ids) {
    // VORs and NDBs share one tree, so for either family the result also holds IDs of the other;
    // SelectListed sorts those out by type. The IDs come in no particular order.
    const char* sql = selection == MapSelection::Airports    ? "SELECT id FROM AirportArea WHERE " AREA_BOX
                      : selection == MapSelection::Waypoints ? "SELECT id FROM WaypointArea WHERE " AREA_BOX
                                                             : "SELECT id FROM NavaidArea WHERE " AREA_BOX;
    ids.clear();
    for (RecordSet rows = SelectBox(sql, box); !rows.AtEnd(); rows.MoveNext())
        ids.push_back(rows.Int64(0));
}

// The whole list travels as one bound text, so a single prepared statement serves lists of any
// length. The family and box conditions are repeated here because the tree's candidates are only
// approximate.
RecordSet NavDatabase::SelectListed(MapSelection selection, const std::string& idList, const NavBox& box) {
    const char* sql = nullptr;
    switch (selection) {
    case MapSelection::Airports:
        sql = "SELECT " AIRPORT_COLUMNS " FROM Airports WHERE " LISTED IN_BOX_5 IN_ORDER;
        break;
    case MapSelection::VorFamily:
        sql = "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " LISTED VOR_FAMILY " AND " IN_BOX_5 IN_ORDER;
        break;
    case MapSelection::NdbFamily:
        sql = "SELECT " NAVAID_COLUMNS " FROM Navaids WHERE " LISTED NDB_FAMILY " AND " IN_BOX_5 IN_ORDER;
        break;
    case MapSelection::Waypoints:
        sql = "SELECT " WAYPOINT_COLUMNS " FROM Waypoints WHERE " LISTED IN_BOX_5 IN_ORDER;
        break;
    }
    return Prepared(sql)
        .BindText(1, idList)
        .BindDouble(2, box.south)
        .BindDouble(3, box.north)
        .BindDouble(4, box.west)
        .BindDouble(5, box.east)
        .Execute();
}

// Calls can be chained: each takes the count the last one returned and continues behind those
// items. A full array returns before any query is run.
int NavDatabase::AppendMapItems(MapSelection selection, const NavBox& box, MapItem* items, int count, int capacity) {
    if (count >= capacity) return count;
    const bool airport = selection == MapSelection::Airports;
    const Family family = airport                                   ? Family::Airport
                          : selection == MapSelection::VorFamily   ? Family::Vor
                          : selection == MapSelection::NdbFamily   ? Family::Ndb
                                                                   : Family::Waypoint;
    // Stops at the capacity even if rows are left, so what fits is the first part in database
    // order.
    const auto take = [&](RecordSet& rows) {
        const Fields f(rows, airport ? "ICAO" : "Ident");
        for (; !rows.AtEnd() && count < capacity; rows.MoveNext()) {
            MapItem& item = items[count++];
            FillItem(item, rows, f, family);
            CopyText(item.ident, rows.TextView(f.ident));
            CopyText(item.name, rows.TextView(f.name));
        }
    };
    if (!areas_) {
        RecordSet rows = SelectInBox(selection, box);
        take(rows);
        return count;
    }
    // The area tree names the candidates; of them, the lowest IDs are read (those come first in
    // database order), a few more than the items wanted as some fall outside the box or the family,
    // and the next ones while items are still wanted.
    std::vector<std::int64_t>& ids = candidates_;
    CandidateIds(selection, box, ids);
    for (std::size_t next = 0; count < capacity && next < ids.size();) {
        // Asks for as many as are still wanted plus the slack. With 3000 candidates and room for
        // 1000 items the first chunk is 1016; if 990 of them pass, the next is 10 + 16 = 26. It is
        // never zero, as the loop runs only with room and candidates left.
        const std::size_t chunk = std::min(ids.size() - next, std::size_t(capacity - count) + kCandidateSlack);
        const auto first = ids.begin() + std::ptrdiff_t(next), last = first + std::ptrdiff_t(chunk);
        // Moves the smallest remaining IDs into the chunk without sorting everything. Every ID
        // behind the chunk is then at least as large as those in it, which keeps the chunks in
        // rising order. Inside a chunk the order does not matter, since the query sorts its rows.
        std::nth_element(first, last - 1, ids.end());
        idList_.assign("[");
        for (auto id = first; id != last; ++id) {
            // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot
            // run out of room. It writes no terminator, which is why the text is appended up to
            // end.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, *id).ptr;
            if (id != first)
                idList_ += ',';
            idList_.append(digits, end);
        }
        idList_ += ']';
        // Declared inside the loop so that the rows are released after each pass; while they were
        // held, Prepared would have to make a new statement instead of reusing the kept one.
        RecordSet rows = SelectListed(selection, idList_, box);
        take(rows);
        // Skips the whole chunk even if not all its rows were taken. That happens only when the
        // array is full, and then the loop ends anyway.
        next += chunk;
    }
    return count;
}

// Uses a single query without chunks; rows beyond the capacity are simply not read. The frequency
// range in the selection rules out NULL, so the text comes from the stored frequency and not from
// the channel.
int NavDatabase::ReadTunableVors(const NavBox& box, MapItem* items, int capacity) {
    RecordSet rows = SelectTunableVors(box);
    const Fields f(rows, "Ident");
    int count = 0;
    for (; !rows.AtEnd() && count < capacity; rows.MoveNext()) {
        MapItem& item = items[count++];
        FillItem(item, rows, f, Family::Vor);
        CopyText(item.ident, rows.TextView(f.ident));
        CopyText(item.name, rows.TextView(f.name));
    }
    return count;
}
