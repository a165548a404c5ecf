/*
 * Turns tuned frequencies and the aircraft's position into needle, flag, ident and distance
 * tokens, and into the course and glide path errors the autopilot steers by. The NAV and ADF
 * passes share one path: tune, choose a station at intervals, test its range on the spot, then
 * work out angles over the sphere. Station lists and the time of the last choice persist between
 * steps, while the outputs are renewed in each, so a lost signal shows as zeros, a blank ident or
 * a DME of -1. Angles are true inside; the variation enters where a magnetic course is read or
 * handed out.
 */
#include "host/flight/RadioNavigation.h"

#include "host/SimState.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kDeg = geodesy::kDegreesToRadians;
constexpr double kMetresPerNm = 1852.0;
constexpr double kFeetPerMetre = 3.280839895;

// How often a receiver looks again for the nearest station of its frequency, and the markers near
// the aircraft are read, in seconds of simulation time.
constexpr double kReselectSeconds = 5.0;
constexpr double kMarkerRefreshSeconds = 2.0;
constexpr double kMarkerRadiusNm = 12.0;

// Coverage: VOR and DME within the radio horizon and 200 NM; the localizer 25 NM inside 35 degrees of
// its course, the glide slope 10 NM inside 8 degrees; beacons 75 NM; a marker within a cone of 40
// degrees half-angle above it.
constexpr double kVorRangeNm = 200.0;
constexpr double kLocalizerRangeNm = 25.0;
constexpr double kLocalizerSectorDeg = 35.0;
constexpr double kGlideSlopeRangeNm = 10.0;
constexpr double kGlideSlopeSectorDeg = 8.0;
constexpr double kBeaconRangeNm = 75.0;
constexpr double kMarkerConeTangent = 0.839;

// Receiver code flags (token 46, 55).
constexpr int32_t kCodeDme = 0x01, kCodeGlideSlope = 0x40, kCodeLocalizer = 0x80;

// One receiver's token numbers, so that one StepNav body serves both sets. The ident is text, the
// signal 0 or 1, the bearing relative to the nose, and the DME a distance in NM or -1 for none.
struct NavTokens {
    int32_t frequency, course, ident, signal, bearing, dme, codes;
};
constexpr NavTokens kNavTokens[2] = {{24, 45, 47, 49, 550, 31, 46}, {27, 54, 56, 58, 59, 35, 55}};
constexpr int32_t kTokenNav1Deviation = 849, kTokenGlideSlopeDeviation = 850;
constexpr int32_t kTokenLocalizerSignal = 851, kTokenGlideSlopeSignal = 852, kTokenToFrom = 853;
constexpr int32_t kTokenAdfFrequency = 16, kTokenAdfExtension = 18, kTokenAdfIdent = 19, kTokenAdfSignal = 20;
constexpr int32_t kTokenAdfBearing = 39, kTokenMarker = 354;

double Wrap360(double degrees) {
    // fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -30
    // becomes 330.
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}
// Result in [-180, 180), which keeps a difference small across north: 2 - 358 = -356 becomes 4.
double Wrap180(double degrees) {
    return Wrap360(degrees + 180.0) - 180.0;
}

// Distance (NM) and true bearing (degrees) from a to b.
void Geometry(const GeoPosition& a, const GeoPosition& b, double& distanceNm, double& bearingDeg) {
    float distance, course;
    GreatCircleDistanceBearing(a, b, distance, course);
    distanceNm = distance;
    // The course arrives in radians and counted against the compass, so it is negated: -pi/2
    // becomes 90.
    bearingDeg = Wrap360(-course / kDeg);
}

// At 10,000 ft this gives 1.23 x 100 = 123 NM. A negative height counts as 0, since its root would
// be NaN and fail the range comparisons.
double RadioHorizonNm(double heightM) {
    return 1.23 * std::sqrt(std::max(heightM, 0.0) * kFeetPerMetre);
}

double RangeOf(const NavStation& station, const RadioAircraft& aircraft) {
    if (station.kind == NavStation::Localizer) return kLocalizerRangeNm;
    if (station.kind == NavStation::Ndb) return kBeaconRangeNm;
    // Two horizons add up, the aircraft's above the station and that of a 30 m mast, about 12 NM.
    // At 10,000 ft above the station the sum is 135 NM; the cap takes over near 23,000 ft.
    return std::min(kVorRangeNm, RadioHorizonNm(aircraft.altitudeM - station.elevationM) + RadioHorizonNm(30.0));
}

double Clamp1(double value) {
    return std::clamp(value, -1.0, 1.0);
}

} // namespace

void RadioNavigation::SetText(SimState& state, int32_t token, const std::string& text) {
    const TokenValue current = state.Token(token);
    // An unchanged ident is not written again; a token that does not hold text yet is, even when
    // the new text is empty.
    if (current.type == TOKEN_TEXT && text == current.text) return;
    state.SetTokenText(token, text);
}

// Tested in each step, because Tune may let a choice stand for seconds while the aircraft flies
// out of range. Null stands for both no station and out of range, so callers check one pointer.
const NavStation* RadioNavigation::InRange(const NavStation* station, const RadioAircraft& aircraft) {
    if (!station) return nullptr;
    double distance, bearing;
    Geometry(aircraft.position, station->position, distance, bearing);
    return distance <= RangeOf(*station, aircraft) ? station : nullptr;
}

void RadioNavigation::Tune(Receiver& r, uint32_t packed, bool adf, const RadioAircraft& aircraft) {
    if (packed != r.tuned) {
        r.tuned = packed;
        r.candidates = adf ? database_.BeaconsOn(packed) : database_.NavStationsOn(packed);
        // The old pointer led into the list just replaced, so it must go. The time far in the past
        // forces a new choice in this same call.
        r.station = nullptr;
        r.chosenAt = -1e9;
    }
    // A clock that has run backwards also leads to a new choice; otherwise the old one would stand
    // until time caught up.
    if (aircraft.time - r.chosenAt < kReselectSeconds && aircraft.time >= r.chosenAt) return;
    r.chosenAt = aircraft.time;
    r.station = nullptr;
    double best = 1e9;
    for (const NavStation& s : r.candidates) {
        double distance, bearing;
        Geometry(aircraft.position, s.position, distance, bearing);
        // Range comes before nearness: a localizer 30 NM away is passed over for a VOR at 60 NM
        // that the aircraft is high enough to receive. The pointer stays valid until the
        // candidates are replaced.
        if (distance <= RangeOf(s, aircraft) && distance < best) {
            best = distance;
            r.station = &s;
        }
    }
}

NavGuidance RadioNavigation::StepNav(SimState& state, int index, const RadioAircraft& a) {
    const NavTokens& t = kNavTokens[index];
    Receiver& r = nav_[index];
    Tune(r, PackNavFrequency(static_cast<uint32_t>(state.Token(t.frequency).integer)), false, a);
    NavGuidance guidance;
    const NavStation* s = InRange(r.station, a);

    // The bearing to the station from the aircraft, and the radial the aircraft is on, measured from
    // the station: over the sphere one is not the other turned round.
    double distance = 0.0, bearing = 0.0, radial = 0.0;
    if (s) {
        Geometry(a.position, s->position, distance, bearing);
        Geometry(s->position, a.position, distance, radial);
    }
    const bool localizer = s && s->kind == NavStation::Localizer;
    // An aircraft on the approach sits on the reciprocal of the localizer course. With course 90
    // and radial 272 the result is 272 - 270 = 2 degrees, positive when left of course.
    const double offCourse = localizer ? Wrap180(radial - Wrap360(s->courseTrueDeg + 180.0)) : 0.0;
    const bool localizerSignal = localizer && std::fabs(offCourse) < kLocalizerSectorDeg;
    const bool vorSignal = s && s->hasVor;
    const bool signal = vorSignal || localizerSignal;

    // A DME alone is enough for an ident, so a localizer with DME keeps its name outside the
    // course sector.
    SetText(state, t.ident, s && (signal || s->hasDme) ? s->ident : "");
    state.SetToken(t.signal, signal ? 1.0 : 0.0);
    state.SetToken(t.bearing, signal ? Wrap360(bearing - a.headingTrueDeg) : 0.0);
    int32_t codes = 0;
    if (s && s->hasDme) {
        const double height = (a.altitudeM - s->elevationM) / kMetresPerNm;
        // Slant range: 3 NM along the ground and 1 NM above the station read 3.16 NM.
        state.SetToken(t.dme, std::hypot(distance, height));
        codes |= kCodeDme;
    } else {
        state.SetToken(t.dme, -1.0);
    }
    if (localizer) codes |= kCodeLocalizer | (s->hasGlideSlope ? kCodeGlideSlope : 0);
    state.SetToken(t.codes, codes);
    // The deviation, to/from and glide slope tokens belong to NAV 1, so the second receiver stops
    // here with empty guidance.
    if (index != 0) return guidance;

    const double distanceM = distance * kMetresPerNm;
    double deviation = 0.0;
    int toFrom = 0;
    if (localizerSignal) {
        deviation = Clamp1(offCourse / kLocalizerFullScaleDeg);
        guidance.course = guidance.localizer = true;
        guidance.courseTrackDeg = Wrap360(s->courseTrueDeg - a.variationDeg);
        // Positive to the right of course: radial 272 on course 90 gives sin(182), a small
        // negative value, so the aircraft is left.
        guidance.crossTrackM = distanceM * std::sin((radial - s->courseTrueDeg) * kDeg);
    } else if (vorSignal) {
        const double courseTrue = Wrap360(state.TokenNumber(t.course) + a.variationDeg);
        const double toStation = Wrap180(bearing - courseTrue);
        toFrom = std::fabs(toStation) < 90.0 ? 1 : -1;
        // Both branches give a positive deviation left of the selected course. On course 90, a
        // bearing of 92 to the station reads 2 / 10 = 0.2, and so does radial 88 on the far side.
        deviation = Clamp1((toFrom > 0 ? toStation : Wrap180(courseTrue - radial)) / kVorFullScaleDeg);
        guidance.course = true;
        guidance.courseTrackDeg = Wrap360(courseTrue - a.variationDeg);
        guidance.crossTrackM = distanceM * std::sin((radial - courseTrue) * kDeg);
    }
    state.SetToken(kTokenNav1Deviation, deviation);
    state.SetToken(kTokenToFrom, toFrom);
    state.SetToken(kTokenLocalizerSignal, localizerSignal ? 1.0 : 0.0);

    bool glideSlopeSignal = false;
    double glideSlopeDeviation = 0.0;
    // The localizer signal implies a station, so s needs no test of its own here. Angles are taken
    // at the glide slope antenna, which has its own position and elevation.
    if (localizerSignal && s->hasGlideSlope) {
        double toAntenna, fromAntenna;
        Geometry(s->glideSlopePosition, a.position, toAntenna, fromAntenna);
        const double horizontal = toAntenna * kMetresPerNm;
        const double height = a.altitudeM - s->glideSlopeElevationM;
        const double side = Wrap180(fromAntenna - Wrap360(s->courseTrueDeg + 180.0));
        const double elevation = std::atan2(height, std::max(horizontal, 1.0)) / kDeg;
        glideSlopeSignal = toAntenna < kGlideSlopeRangeNm && std::fabs(side) < kGlideSlopeSectorDeg && elevation > 0.3 &&
                           elevation < 1.75 * kGlideSlopeDeg;
        if (glideSlopeSignal) {
            glideSlopeDeviation = Clamp1((elevation - kGlideSlopeDeg) / kGlideSlopeFullScaleDeg);
            guidance.glideSlope = true;
            guidance.glideSlopeDeg = kGlideSlopeDeg;
            // Metres above the path at this distance, where the deviation above is an angle and
            // grows more sensitive closer in.
            guidance.aboveGlideSlopeM = height - horizontal * std::tan(kGlideSlopeDeg * kDeg);
        }
    }
    state.SetToken(kTokenGlideSlopeDeviation, glideSlopeDeviation);
    state.SetToken(kTokenGlideSlopeSignal, glideSlopeSignal ? 1.0 : 0.0);
    return guidance;
}

void RadioNavigation::StepAdf(SimState& state, const RadioAircraft& a) {
    const uint32_t bcd = static_cast<uint32_t>(state.Token(kTokenAdfFrequency).integer);
    const uint32_t extension = static_cast<uint32_t>(state.Token(kTokenAdfExtension).integer);
    Tune(adf_, PackAdfFrequency(bcd, extension), true, a);
    const NavStation* s = InRange(adf_.station, a);
    double distance = 0.0, bearing = 0.0;
    if (s) Geometry(a.position, s->position, distance, bearing);
    SetText(state, kTokenAdfIdent, s ? s->ident : "");
    state.SetToken(kTokenAdfSignal, s ? 1.0 : 0.0);
    state.SetToken(kTokenAdfBearing, s ? Wrap360(bearing - a.headingTrueDeg) : 0.0);
}

void RadioNavigation::StepMarkers(SimState& state, const RadioAircraft& a) {
    // The list is kept between reads and the cone test below runs on it in each step. A 40 degree
    // cone is 12 NM wide only some 26,500 m up, so the radius leaves ample room for movement
    // meanwhile.
    if (a.time - markersAt_ >= kMarkerRefreshSeconds || a.time < markersAt_) {
        markersAt_ = a.time;
        markers_ = database_.MarkersNear(a.position, kMarkerRadiusNm);
    }
    int heard = 0;
    for (const MarkerBeacon& m : markers_) {
        double distance, bearing;
        Geometry(a.position, m.position, distance, bearing);
        const double above = a.altitudeM - m.elevationM;
        // At 300 m above a marker the cone reaches 252 m to the side. Where cones overlap the
        // highest type wins; 0 means none heard.
        if (above > 0.0 && distance * kMetresPerNm < above * kMarkerConeTangent) heard = std::max(heard, m.type);
    }
    state.SetToken(kTokenMarker, heard);
}

NavGuidance RadioNavigation::Step(SimState& state, const RadioAircraft& aircraft) {
    const NavGuidance guidance = StepNav(state, 0, aircraft);
    // The second receiver's guidance is dropped: the autopilot follows NAV 1 alone.
    StepNav(state, 1, aircraft);
    StepAdf(state, aircraft);
    StepMarkers(state, aircraft);
    return guidance;
}

} // namespace simhost
