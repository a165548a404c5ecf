// The simulator's own GPS flight plan as the host publishes it, by the name "FS2002 GPS DATA": a block
// with the number of waypoints, the active waypoint's index and the address of the waypoint entries.
// The byte layout is the simulator's, with one change for a 64-bit process: the entries' address is a
// native pointer, aligned at offset 176 instead of a 32-bit one at 172, so the block is 184 bytes.
// Positions and altitudes are fixed-point numbers whose low 16 bits carry nothing.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr const char* kGpsPlanBlockName = "FS2002 GPS DATA";

struct GpsPlanEntry {
    uint32_t size = sizeof(GpsPlanEntry); // an entry of another size is not read
    uint32_t reserved0 = 0;
    int64_t latitude = 0;  // metres north of the equator in 32.32 fixed point (40,007,000 m a turn)
    int64_t longitude = 0; // the fraction of a full turn east, times 2^64
    int64_t altitude = 0;  // metres in 32.32 fixed point
    uint8_t reserved1[24] = {};
    char ident[8] = {}; // ends at the first zero byte, or at the entry's end when all 8 are used
};
static_assert(sizeof(GpsPlanEntry) == 64);
static_assert(offsetof(GpsPlanEntry, latitude) == 8);
static_assert(offsetof(GpsPlanEntry, longitude) == 16);
static_assert(offsetof(GpsPlanEntry, altitude) == 24);
static_assert(offsetof(GpsPlanEntry, ident) == 56);

struct GpsPlanBlock {
    uint32_t size = sizeof(GpsPlanBlock); // a block smaller than this is not read
    uint8_t reserved0[72] = {};
    uint32_t activeWaypoint = 0; // the waypoint the simulator's GPS flies to
    uint8_t reserved1[88] = {};
    uint32_t waypointCount = 0;
    uint32_t reserved2 = 0;
    const GpsPlanEntry* entries = nullptr;
};
static_assert(offsetof(GpsPlanBlock, activeWaypoint) == 76);
static_assert(offsetof(GpsPlanBlock, waypointCount) == 168);
static_assert(offsetof(GpsPlanBlock, entries) == 176);
static_assert(sizeof(GpsPlanBlock) == 184);

// The simulator's fixed-point forms, with the factors it uses (in this order, in double precision).
inline double GpsFixedToLatitude(int64_t value) {
    return double(value & ~int64_t(0xFFFF)) * 8.381903172e-08 * 2.499562577e-08;
}
inline double GpsFixedToLongitude(int64_t value) {
    return double(value & ~int64_t(0xFFFF)) * 8.381903172e-08 * 2.328306437e-10;
}
inline double GpsFixedToFeet(int64_t value) {
    return double(value & ~int64_t(0xFFFF)) * 7.638707757e-10;
}

// The host's side: the fixed-point forms of degrees and feet.
inline int64_t LatitudeToGpsFixed(double degrees) {
    return int64_t(degrees / (8.381903172e-08 * 2.499562577e-08));
}
inline int64_t LongitudeToGpsFixed(double degrees) {
    // East of 180 the turn wraps to the negative half, as a signed 64-bit fraction of a turn does.
    const double east = degrees >= 180.0 ? degrees - 360.0 : degrees;
    return int64_t(east / (8.381903172e-08 * 2.328306437e-10));
}
inline int64_t FeetToGpsFixed(double feet) {
    return int64_t(feet / 7.638707757e-10);
}
