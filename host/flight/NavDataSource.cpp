/*
 * Answers lookups of radio stations, markers, airports and runways with SQL queries over one
 * read-only connection. Open must succeed first; until then the public lookups return empty
 * results. Frequencies are matched as exact integers, so callers pass them in the packing that
 * PackNavFrequency and PackAdfFrequency produce. Searches by area filter on a latitude and
 * longitude box, and elevations are converted from feet to metres as rows are read. Glide slopes
 * are not read from a table but derived from the runway that an ILS row points to.
 */
#include "host/flight/NavDataSource.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace simhost {
namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kMetresPerNm = 1852.0;
constexpr double kDeg = geodesy::kDegreesToRadians;

enum NavaidType { kTypeVor = 1, kTypeVortac = 2, kTypeVorDme = 4, kTypeDme = 9 };

double DistanceNm(const GeoPosition& a, const GeoPosition& b) {
    float distance, course;
    GreatCircleDistanceBearing(a, b, distance, course);
    return distance;
}

double TrueCourseDeg(const GeoPosition& from, const GeoPosition& to) {
    float distance, course;
    GreatCircleDistanceBearing(from, to, distance, course);
    // The bearing arrives in radians growing toward the west, so it is subtracted from a full
    // turn. A course of -90 degrees gives 450 and wraps to 90, which is east.
    double degrees = std::fmod(360.0 - course / kDeg, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// The latitude and longitude half-widths of a box of `radiusNm` around a point.
void Box(const GeoPosition& centre, double radiusNm, double& dLat, double& dLon) {
    // One degree of latitude is 60 nautical miles, while a degree of longitude shrinks with the
    // cosine of latitude: 30 miles at 60 north is 0.5 by 1.0 degrees. The floor keeps the width
    // finite near the poles.
    dLat = radiusNm / 60.0;
    dLon = radiusNm / (60.0 * std::max(std::cos(centre.latitude * kDeg), 0.05));
}

} // namespace

uint32_t PackNavFrequency(uint32_t bcd) {
    // The receiver's four digits leave out the leading 1 of the frequency, which is added here:
    // 0x1135 becomes 0x1113500.
    return 0x1000000u + ((bcd & 0xFFFFu) << 8);
}

uint32_t PackAdfFrequency(uint32_t bcd, uint32_t extension) {
    // The extension holds thousands in its second byte and tenths in its lowest digit. For 1350.5
    // kHz, 0x350 with 0x0105 packs to 0x13505000.
    const uint32_t thousands = (extension >> 8) & 0xF, tenths = extension & 0xF;
    return thousands << 28 | (bcd & 0xFFFu) << 16 | tenths << 12;
}

std::string ReciprocalRunway(const std::string& ident) {
    // At most two digits are taken, so a third one falls into the side text and the ident is
    // rejected at the end.
    size_t digits = 0;
    while (digits < ident.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(ident[digits]))) ++digits;
    if (digits == 0) return {};
    const int number = std::stoi(ident.substr(0, digits));
    if (number < 1 || number > 36) return {};
    // Numbers stay within 1 to 36 without a wrap: 18 gives 36 and 19 gives 1, which is then padded
    // to 01.
    const int opposite = number > 18 ? number - 18 : number + 18;
    std::string out = (opposite < 10 ? "0" : "") + std::to_string(opposite);
    const std::string side = ident.substr(digits);
    if (side == "L") return out + "R";
    if (side == "R") return out + "L";
    if (side.empty() || side == "C") return out + side;
    return {};
}

bool NavDataSource::Open(const std::string& simPath) {
    if (!plat::files::Exists(simPath)) return false;
    return connection_.Open(plat::files::Resolve(simPath), plat::db::OpenMode::ReadOnly);
}

GeoPosition NavDataSource::Along(const GeoPosition& from, double courseTrueDeg, double metres) {
    GeoPosition out;
    DestinationPoint(from, out, metres / kMetresPerNm, -courseTrueDeg * kDeg);
    return out;
}

// Places the antenna beyond the runway's threshold along the localizer course, at the runway's
// elevation. The station's course must therefore be set before the call.
void NavDataSource::AddGlideSlope(NavStation& station, int runwayId) {
    plat::db::Command command = connection_.Prepare("SELECT Latitude, Longtitude, Elevation FROM Runways WHERE ID = ?");
    command.BindInt(1, runwayId);
    plat::db::RecordSet row = command.Execute();
    // Without the runway there is no place for the antenna, so the glide slope is withdrawn and
    // the localizer remains.
    if (row.AtEnd()) {
        station.hasGlideSlope = false;
        return;
    }
    const GeoPosition threshold{row.Double(0), row.Double(1)};
    station.glideSlopePosition = Along(threshold, station.courseTrueDeg, kGlideSlopeBeyondThresholdM);
    station.glideSlopeElevationM = row.Double(2) * kFeetToMetres;
}

std::vector<NavStation> NavDataSource::NavStationsOn(uint32_t packedFrequency) {
    std::vector<NavStation> stations;
    if (!IsOpen()) return stations;
    plat::db::Command navaids = connection_.Prepare(
        "SELECT Ident, Type, Latitude, Longtitude, Elevation, Channel FROM Navaids WHERE Freq = ? ORDER BY rowid");
    navaids.BindInt(1, packedFrequency);
    for (plat::db::RecordSet row = navaids.Execute(); !row.AtEnd(); row.MoveNext()) {
        const int type = row.Int(1);
        // The same frequency column serves other kinds of navaid too; beacons are left to
        // BeaconsOn.
        if (type != kTypeVor && type != kTypeVortac && type != kTypeVorDme && type != kTypeDme) continue;
        NavStation s;
        s.kind = type == kTypeDme ? NavStation::Dme : NavStation::Vor;
        s.ident = row.Text(0);
        s.position = {row.Double(2), row.Double(3)};
        s.elevationM = row.Double(4) * kFeetToMetres;
        // The two flags overlap: a VORTAC or VOR-DME sets both, a plain VOR only the first and a
        // lone DME only the second.
        s.hasVor = type != kTypeDme;
        s.hasDme = type != kTypeVor;
        stations.push_back(s);
    }
    plat::db::Command ilses = connection_.Prepare("SELECT Ident, LocCourse, Latitude, Longtitude, Elevation, Category, "
                                                  "Channel, RunwayID FROM ILSes WHERE Freq = ? ORDER BY rowid");
    ilses.BindInt(1, packedFrequency);
    // Holds indexes rather than references, because the vector may reallocate while it grows. The
    // runway queries run after the ILS rows have been read.
    std::vector<std::pair<size_t, int>> glideSlopes;
    for (plat::db::RecordSet row = ilses.Execute(); !row.AtEnd(); row.MoveNext()) {
        NavStation s;
        s.kind = NavStation::Localizer;
        s.ident = row.Text(0);
        s.courseTrueDeg = row.Double(1);
        s.position = {row.Double(2), row.Double(3)};
        s.elevationM = row.Double(4) * kFeetToMetres;
        // A channel text marks a localizer with paired distance equipment.
        s.hasDme = !row.Text(6).empty();
        // A glide slope needs both a category above zero and a runway to derive its position from.
        s.hasGlideSlope = row.Int(5) > 0 && !row.IsNull(7);
        if (s.hasGlideSlope) glideSlopes.emplace_back(stations.size(), row.Int(7));
        stations.push_back(s);
    }
    for (const auto& [index, runway] : glideSlopes) AddGlideSlope(stations[index], runway);
    return stations;
}

std::vector<NavStation> NavDataSource::BeaconsOn(uint32_t packedFrequency) {
    std::vector<NavStation> stations;
    if (!IsOpen()) return stations;
    plat::db::Command command = connection_.Prepare(
        "SELECT Ident, Latitude, Longtitude FROM Navaids WHERE Freq = ? AND Type BETWEEN 5 AND 7 ORDER BY rowid");
    command.BindInt(1, packedFrequency);
    for (plat::db::RecordSet row = command.Execute(); !row.AtEnd(); row.MoveNext()) {
        // Only kind, ident and position are filled in; elevation stays zero and the capability
        // flags stay false.
        NavStation s;
        s.kind = NavStation::Ndb;
        s.ident = row.Text(0);
        s.position = {row.Double(1), row.Double(2)};
        stations.push_back(s);
    }
    return stations;
}

std::vector<MarkerBeacon> NavDataSource::MarkersNear(const GeoPosition& position, double radiusNm) {
    std::vector<MarkerBeacon> markers;
    if (!IsOpen()) return markers;
    double dLat, dLon;
    // The result is everything in the box, not in a circle, so a marker in a corner can be farther
    // away than the radius.
    Box(position, radiusNm, dLat, dLon);
    plat::db::Command command = connection_.Prepare(
        "SELECT Type, Latitude, Longtitude, Elevation FROM Markers WHERE Latitude BETWEEN ? AND ? AND "
        "Longtitude BETWEEN ? AND ? ORDER BY rowid");
    command.BindDouble(1, position.latitude - dLat).BindDouble(2, position.latitude + dLat);
    command.BindDouble(3, position.longitude - dLon).BindDouble(4, position.longitude + dLon);
    for (plat::db::RecordSet row = command.Execute(); !row.AtEnd(); row.MoveNext())
        markers.push_back({row.Int(0), {row.Double(1), row.Double(2)}, row.Double(3) * kFeetToMetres});
    return markers;
}

std::optional<AirportInfo> NavDataSource::NearestAirport(const GeoPosition& position, double radiusNm) {
    if (!IsOpen()) return std::nullopt;
    double dLat, dLon;
    Box(position, radiusNm, dLat, dLon);
    plat::db::Command command = connection_.Prepare(
        "SELECT ICAO, Latitude, Longtitude, Elevation FROM Airports WHERE Latitude BETWEEN ? AND ? AND "
        "Longtitude BETWEEN ? AND ? ORDER BY rowid");
    command.BindDouble(1, position.latitude - dLat).BindDouble(2, position.latitude + dLat);
    command.BindDouble(3, position.longitude - dLon).BindDouble(4, position.longitude + dLon);
    std::optional<AirportInfo> nearest;
    // Starting at the radius also rejects airports in the corners of the box. An equal distance is
    // accepted, so of two tied airports the later row wins.
    double best = radiusNm;
    for (plat::db::RecordSet row = command.Execute(); !row.AtEnd(); row.MoveNext()) {
        const GeoPosition p{row.Double(1), row.Double(2)};
        const double distance = DistanceNm(position, p);
        if (distance > best) continue;
        best = distance;
        nearest = AirportInfo{row.Text(0), p, row.Double(3) * kFeetToMetres};
    }
    return nearest;
}

std::optional<RunwayThreshold> NavDataSource::Runway(const std::string& icao, const std::string& ident) {
    if (!IsOpen()) return std::nullopt;
    plat::db::Command command = connection_.Prepare(
        "SELECT r.Latitude, r.Longtitude, r.Elevation, r.TrueHeading, r.AirportID FROM Runways r JOIN Airports a "
        "ON a.ID = r.AirportID WHERE a.ICAO = ? AND r.Ident = ? ORDER BY r.rowid");
    command.BindText(1, icao).BindText(2, ident);
    plat::db::RecordSet row = command.Execute();
    // If several rows match, the first by rowid is used.
    if (row.AtEnd()) return std::nullopt;
    RunwayThreshold threshold{{row.Double(0), row.Double(1)}, row.Double(2) * kFeetToMetres, row.Double(3)};
    const int airport = row.Int(4);
    // The runway's whole-degree heading is refined by the line to the other threshold.
    const std::string other = ReciprocalRunway(ident);
    if (!other.empty()) {
        plat::db::Command far = connection_.Prepare(
            "SELECT Latitude, Longtitude FROM Runways WHERE AirportID = ? AND Ident = ? ORDER BY rowid");
        // The airport's ID limits the search to the same field, since other airports have runways
        // with the same ident.
        far.BindInt(1, airport).BindText(2, other);
        plat::db::RecordSet end = far.Execute();
        // If the far end is not found, the heading from the database stays.
        if (!end.AtEnd()) threshold.headingTrueDeg = TrueCourseDeg(threshold.position, {end.Double(0), end.Double(1)});
    }
    return threshold;
}

} // namespace simhost
