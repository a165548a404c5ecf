// The host's reading of the navigation database in the simulator root (Tovra\NavDB\nd.mdb): the
// stations a radio can receive on a frequency, marker beacons, airports and runway thresholds. The
// host reads the same file the modules read, through its own read-only connection.
#pragma once

#include "core/Geodesy.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

struct NavStation {
    enum Kind { Vor, Dme, Localizer, Ndb } kind = Vor;
    std::string ident;
    GeoPosition position;
    double elevationM = 0.0;
    bool hasVor = false, hasDme = false, hasGlideSlope = false;
    double courseTrueDeg = 0.0;  // localizer: the approach course
    GeoPosition glideSlopePosition; // localizer with a glide slope: its antenna
    double glideSlopeElevationM = 0.0;
};

struct MarkerBeacon {
    int type = 0; // 1 outer, 2 middle, 3 inner
    GeoPosition position;
    double elevationM = 0.0;
};

struct AirportInfo {
    std::string icao;
    GeoPosition position;
    double elevationM = 0.0;
};

struct RunwayThreshold {
    GeoPosition position;
    double elevationM = 0.0;
    double headingTrueDeg = 0.0; // along the runway from this threshold
};

// The glide path of every instrument landing system here: 3 degrees from an antenna this far beyond
// the threshold along the runway (the database keeps no glide-slope positions), giving a crossing height
// of about 16 m.
constexpr double kGlideSlopeDeg = 3.0;
constexpr double kGlideSlopeBeyondThresholdM = 305.0;

class NavDataSource {
public:
    // Opens the file below the simulator root; false (and every lookup empty) when it is missing.
    bool Open(const std::string& simPath);
    bool IsOpen() const { return connection_.IsOpen(); }

    // VOR, DME and localizer stations on a frequency in the database's packing (113.45 MHz: 0x1134500).
    std::vector<NavStation> NavStationsOn(uint32_t packedFrequency);
    // Non-directional beacons on a frequency (350 kHz: 0x3500000).
    std::vector<NavStation> BeaconsOn(uint32_t packedFrequency);
    std::vector<MarkerBeacon> MarkersNear(const GeoPosition& position, double radiusNm);
    std::optional<AirportInfo> NearestAirport(const GeoPosition& position, double radiusNm);
    std::optional<RunwayThreshold> Runway(const std::string& icao, const std::string& ident);

private:
    // The position `metres` along a true course from a point.
    static GeoPosition Along(const GeoPosition& from, double courseTrueDeg, double metres);
    void AddGlideSlope(NavStation& station, int runwayId);

    plat::db::Connection connection_;
};

// The database's packing of a NAV receiver's BCD frequency (0x1135 for 111.35 MHz) and of the ADF's
// two BCD tokens (hundreds-tens-units, thousands and tenths).
uint32_t PackNavFrequency(uint32_t bcd);
uint32_t PackAdfFrequency(uint32_t bcd, uint32_t extension);
// The runway at the other end: 25R -> 07L, 18 -> 36, 09C -> 27C; empty for an ident that is no runway.
std::string ReciprocalRunway(const std::string& ident);

} // namespace simhost
