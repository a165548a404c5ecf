/*
 * Answers queries about nearby aircraft by joining the user's aircraft, read afresh from the
 * simulator tokens on each query, with a list of placed targets. A caller turns property and unit
 * names into numbers once, lists the objects within a radius, then asks for one value per object
 * and property. Object 0 stands for the user's aircraft throughout, which is why no target may
 * have that id. Targets are stored as placed; their climb or descent is worked out from the
 * simulation time when a value is asked for.
 */
#include "host/Traffic.h"

#include "host/SimState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace simhost {
namespace {

constexpr double kFeetPerMetre = 3.28083989501;
constexpr double kEarthRadiusMetres = 6371000.0;

// The order has to match the property enum below, since a name's index here is the number that
// GetPropertyValue switches on.
constexpr const char* kProperties[] = {"PLANE LATITUDE",   "PLANE LONGITUDE",  "PLANE ALTITUDE",
                                       "INDICATED ALTITUDE", "VELOCITY WORLD Y", "PLANE ALT ABOVE GROUND"};
constexpr const char* kUnits[] = {"DEGREES", "FEET", "FEET PER MINUTE"};
enum { LATITUDE, LONGITUDE, ALTITUDE, INDICATED, VELOCITY_Y, ABOVE_GROUND };
enum { DEGREES, FEET, FEET_PER_MINUTE };

// The match ignores case. A null or unknown name gives -1, which GetPropertyValue later refuses
// because it matches no case there.
template <std::size_t N> int32_t IndexOf(const char* const (&names)[N], const char* name) {
    if (!name)
        return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (strcasecmp(names[i], name) == 0)
            return int32_t(i);
    return -1;
}

// Haversine distance on a sphere: one degree of latitude comes to about 111,195 m. The min keeps
// rounding from pushing the arcsine's argument above 1, which would give NaN.
double DistanceMetres(double lat1, double lon1, double lat2, double lon2) {
    const double k = M_PI / 180.0;
    const double a = std::pow(std::sin((lat2 - lat1) * k / 2), 2) +
                     std::cos(lat1 * k) * std::cos(lat2 * k) * std::pow(std::sin((lon2 - lon1) * k / 2), 2);
    return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace

bool Traffic::SetTarget(const Target& target) {
    if (target.id == 0)
        return false;
    for (Target& t : targets_)
        if (t.id == target.id) {
            // Replacing in place keeps the target's position in the list and works even when the
            // list is full.
            t = target;
            return true;
        }
    if (int(targets_.size()) >= kMaxTargets)
        return false;
    targets_.push_back(target);
    return true;
}

void* Traffic::QueryInterface(const char* name) {
    // The cast comes before the conversion to void*, so a caller that casts the result back to
    // ITrafficInfo* gets the right address.
    return name && std::strcmp(name, kTrafficInfoServiceName) == 0 ? static_cast<ITrafficInfo*>(this) : nullptr;
}

int32_t Traffic::GetPropertyId(const char* name) { return IndexOf(kProperties, name); }

int32_t Traffic::GetUnitId(const char* name) { return IndexOf(kUnits, name); }

Traffic::Own Traffic::OwnAircraft() const {
    // The host's own position tokens, in their simulator scales.
    Own own{};
    // The scales turn raw units into degrees: 10,001,750 of latitude gives 90, and 2^46 of
    // longitude gives 90.
    own.latitude = state_->TokenNumber(71) / 40007000.0 * 360.0;
    own.longitude = state_->TokenNumber(72) / 281474976710656.0 * 360.0;
    own.altitude = state_->TokenNumber(73) * kFeetPerMetre;
    own.groundElevation = state_->TokenNumber(2) / 256.0 * kFeetPerMetre;
    own.time = state_->TokenNumber(604);
    return own;
}

const Traffic::Target* Traffic::Find(uint32_t id) const {
    for (const Target& t : targets_)
        if (t.id == id)
            return &t;
    return nullptr;
}

int32_t Traffic::ListObjectsInRadius(double radiusMetres, int32_t maxCount, uint32_t* ids) {
    if (!ids || maxCount <= 0)
        return 0;
    const Own own = OwnAircraft();
    int32_t count = 0;
    // The user's aircraft takes the first slot whatever the radius, so a maxCount of 1 returns no
    // targets.
    ids[count++] = 0;
    for (const Target& t : targets_) {
        if (count >= maxCount)
            break;
        if (DistanceMetres(own.latitude, own.longitude, t.latitude, t.longitude) <= radiusMetres)
            ids[count++] = t.id;
    }
    return count;
}

bool Traffic::GetPropertyValue(uint32_t object, int32_t property, int32_t unit, double* value, int32_t) {
    if (!value)
        return false;
    const Own own = OwnAircraft();
    double latitude = own.latitude, longitude = own.longitude, altitude = own.altitude, verticalSpeed = 0;
    if (object != 0) {
        const Target* t = Find(object);
        if (!t)
            return false;
        latitude = t->latitude;
        longitude = t->longitude;
        verticalSpeed = t->verticalSpeed;
        // A target placed at 10,000 ft with -1,200 ft/min stands at 9,400 ft after 30 s. The max
        // holds it at its placed altitude while the clock is before `since`.
        altitude = t->altitude + verticalSpeed * std::max(0.0, own.time - t->since) / 60.0;
    }
    const int32_t wanted = property == LATITUDE || property == LONGITUDE ? DEGREES
                           : property == VELOCITY_Y                       ? FEET_PER_MINUTE
                                                                          : FEET;
    // Nothing is converted: each property has one accepted unit, and a request in another one
    // fails with *value untouched.
    if (unit != wanted)
        return false;
    switch (property) {
    case LATITUDE: *value = latitude; return true;
    case LONGITUDE: *value = longitude; return true;
    case ALTITUDE:
    case INDICATED: *value = altitude; return true;
    case VELOCITY_Y: *value = verticalSpeed; return true;
    case ABOVE_GROUND: *value = altitude - own.groundElevation; return true;
    default: return false;
    }
}

} // namespace simhost
