// The aircraft's radio navigation receivers on the simulator's tokens: two NAV receivers (VOR radial,
// DME, localizer and glide slope on NAV 1), the ADF and the marker beacon receiver. Each receiver takes
// the station of its tuned frequency nearest the aircraft from the navigation database, and checks
// again while the aircraft moves.
#pragma once

#include "host/flight/NavDataSource.h"
#include "host/flight/SimAutopilot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

class SimState;

struct RadioAircraft {
    GeoPosition position;
    double altitudeM = 0.0;      // of the receivers' antennas
    double headingTrueDeg = 0.0;
    double variationDeg = 0.0;   // east positive: magnetic = true - variation
    double time = 0.0;           // simulation time, seconds
};

// Full-scale deflections (a deviation token of ±1.0), degrees.
constexpr double kVorFullScaleDeg = 10.0;
constexpr double kLocalizerFullScaleDeg = 2.5;
constexpr double kGlideSlopeFullScaleDeg = 0.7;

class RadioNavigation {
public:
    explicit RadioNavigation(NavDataSource& database) : database_(database) {}

    // Reads the tuned frequencies and courses from the tokens, writes what the receivers show, and
    // returns NAV 1's guidance for the autopilot.
    NavGuidance Step(SimState& state, const RadioAircraft& aircraft);

private:
    struct Receiver {
        uint32_t tuned = 0xFFFFFFFFu;
        std::vector<NavStation> candidates;
        const NavStation* station = nullptr;
        double chosenAt = -1e9;
    };

    void Tune(Receiver& receiver, uint32_t packed, bool adf, const RadioAircraft& aircraft);
    // The receiver's station while the aircraft is within its range, between the looks for the nearest.
    static const NavStation* InRange(const NavStation* station, const RadioAircraft& aircraft);
    NavGuidance StepNav(SimState& state, int index, const RadioAircraft& aircraft);
    void StepAdf(SimState& state, const RadioAircraft& aircraft);
    void StepMarkers(SimState& state, const RadioAircraft& aircraft);
    static void SetText(SimState& state, int32_t token, const std::string& text);

    NavDataSource& database_;
    Receiver nav_[2];
    Receiver adf_;
    std::vector<MarkerBeacon> markers_;
    double markersAt_ = -1e9;
};

} // namespace simhost
