// The navigation database: airports, runways, ILS, VOR/DME and NDB stations, waypoints, airways and
// terminal procedures, read from "Tovra\NavDB\nd.mdb". The object opens the file once and then answers
// named selections; every value that a selection takes is bound as a parameter. Rows come in database
// order (the order in which they were stored).
//
// One object holds one connection and serves one thread. The map-data worker makes an object of its own,
// so the gauge thread's queries and the worker's never share a connection.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Kinds of a MapItem; also the bits of the ident lookup mask (mask 3 selects the VOR family, mask 0
// every kind).
enum MapItemKind : std::int32_t {
    MapItemVor = 1,
    MapItemNdb = 4,
    MapItemAirport = 8,
    MapItemWaypoint = 16,
    MapItemIls = 32,
};

// One airport, navaid or waypoint of the map overlay and of the ident lookup. Texts are terminated and
// cut to fit their fields.
struct MapItem {
    std::int32_t id = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    double elevation = 0.0;
    wchar_t ident[10] = {};
    wchar_t name[30] = {};
    std::int32_t kind = 0;
    wchar_t frequencyText[12] = {};
};

// Copies ident, frequency text, kind, latitude, longitude and elevation; id and name stay as they are.
void CopyMapItem(MapItem* destination, const MapItem* source);

// A stored elevation in feet: values above 32767 are negative elevations kept as unsigned 16 bits.
double NavElevationFeet(std::int32_t stored);

// Navaids' `Type` families: VOR family 1-4, NDB family 5-7.
enum class NavaidFamily { Vor, Ndb };

// A latitude/longitude box in degrees; a row is inside when strictly between both pairs of bounds.
struct NavBox {
    double south = 0.0;
    double west = 0.0;
    double north = 0.0;
    double east = 0.0;
};

// The four area selections of the map-data worker.
enum class MapSelection { Airports, VorFamily, NdbFamily, Waypoints };

class NavDatabase {
public:
    static constexpr const char* kDefaultPath = "Tovra\\NavDB\\nd.mdb";

    // Opens the database at a simulator path (see plat::files::Resolve).
    explicit NavDatabase(const std::string& simPath = kDefaultPath);

    // Non-zero when the database could not be opened; every selection then yields no rows.
    int HasFailed() const { return failed_; }
    // The data cycle from the config table, "NONE" when the database is not usable or names none.
    const wchar_t* GetCycleName() const { return cycleName_; }

    // Selections. Each returns its rows in database order with the columns the schema names; a
    // selection that cannot run (database failed, table or column missing) returns no rows.
    plat::db::RecordSet SelectConfig(const std::string& key);
    plat::db::RecordSet SelectNavaidsByIdent(NavaidFamily family, const std::string& ident);
    plat::db::RecordSet SelectIlsByIdent(const std::string& ident);
    plat::db::RecordSet SelectAirportsByIcao(const std::string& icao);
    plat::db::RecordSet SelectWaypointsByIdent(const std::string& ident);
    plat::db::RecordSet SelectNavaidsByFreq(NavaidFamily family, std::int32_t packedFreq);
    plat::db::RecordSet SelectIlsByFreq(std::int32_t packedFreq);
    // VOR family stations on a VHF frequency (108.00 to 117.95 MHz) inside the box: VOR auto-tuning.
    plat::db::RecordSet SelectTunableVors(const NavBox& box);
    plat::db::RecordSet SelectInBox(MapSelection selection, const NavBox& box);
    plat::db::RecordSet SelectAirportById(std::int32_t id);
    plat::db::RecordSet SelectRunwayById(std::int32_t id);
    plat::db::RecordSet SelectIlsById(std::int32_t id);
    plat::db::RecordSet SelectNavaidById(std::int32_t id);
    plat::db::RecordSet SelectWaypointById(std::int32_t id);
    plat::db::RecordSet SelectIlsByRunway(std::int32_t runwayId);
    plat::db::RecordSet SelectRunwaysByAirport(std::int32_t airportId);
    plat::db::RecordSet SelectRunwayByIdent(std::int32_t airportId, const std::string& ident);
    plat::db::RecordSet SelectAirwaysByIdent(const std::string& ident);
    plat::db::RecordSet SelectAirwayLegs(std::int32_t airwayId);
    // Departures (Proc 2) or, with arrival set, the arrival procedures (Proc 1 and 3) of an airport.
    plat::db::RecordSet SelectTerminals(std::int32_t airportId, bool arrival);
    plat::db::RecordSet SelectTerminalLegs(std::int32_t terminalId);

    // The ident lookup: the stations, ILSes, airports and waypoints whose ident is `ident` ('_' stands
    // for a blank), in the order VOR family, NDB family, ILS, airports, waypoints, for the kinds the mask
    // selects (0: all). Fills at most `capacity` items; returns how many.
    int LookupIdent(const std::wstring& ident, int mask, MapItem* items, int capacity);

    // Appends the items of one area selection to items[count..capacity) as the map overlay shows them;
    // returns the new count.
    int AppendMapItems(MapSelection selection, const NavBox& box, MapItem* items, int count, int capacity);
    // The stations of SelectTunableVors as VOR items (kind 1), at most `capacity`; returns how many.
    int ReadTunableVors(const NavBox& box, MapItem* items, int capacity);

private:
    // True when the file holds at least one of the tables the system reads.
    bool HasSchemaTable();
    // The prepared command of a selection, kept for the next call unless its rows are still being read.
    plat::db::Command Prepared(const char* sql);
    plat::db::RecordSet Select(const char* sql, const std::string& text);
    plat::db::RecordSet Select(const char* sql, std::int64_t value);
    plat::db::RecordSet SelectBox(const char* sql, const NavBox& box);
    // The IDs the selection's area tree finds around the box: every row inside it, and a few just
    // outside (the tree rounds its coordinates outward).
    void CandidateIds(MapSelection selection, const NavBox& box, std::vector<std::int64_t>& ids);
    // The selection's rows among the listed IDs (JSON text) and inside the box, in database order.
    plat::db::RecordSet SelectListed(MapSelection selection, const std::string& idList, const NavBox& box);

    plat::db::Connection connection_;
    std::unordered_map<const char*, plat::db::Command> prepared_;
    int failed_ = 0;
    bool areas_ = false; // the database has the area trees of the map overlay's tables
    std::vector<std::int64_t> candidates_;
    std::string idList_;
    wchar_t cycleName_[50] = {};
};
