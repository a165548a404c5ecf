// What the engine/warning display shows of the thrust levers, the autothrust and the FMGC thrust
// limits: read once per draw from the systems objects, so the drawing itself never reaches them.
#pragma once

#include "core/SimData.h"

#include <array>

struct ThrustIndications {
    // Lever zones: 0 reverse, 1 and 2 idle to climb, 3 CL, 4 FLX, 5 MCT, 6 TOGA; -1 no lever data.
    static constexpr int kNoZone = -1;

    double takeoffLimitN1 = 100.0; // the TOGA N1 limit, percent
    double currentLimitN1 = 100.0; // the N1 limit of the highest lever zone
    int highestLeverZone = kNoZone;
    std::array<int, SimData::kEngines> leverZone{kNoZone, kNoZone, kNoZone, kNoZone};
    std::array<double, SimData::kEngines> leverN1{};
    std::array<int, SimData::kEngines> reverserState{}; // 2 fully deployed
    double commandedN1 = 0.0;
    double idleN1 = 0.0;
    bool athrOn = false;
};

using ThrustIndicationsSource = ThrustIndications (*)();

// From the global systems objects; the fields their objects do not give yet keep the defaults above.
ThrustIndications ReadThrustIndications();
