// The aircraft's performance tables as the tool writes them: the figures its documents give, and the
// rows they leave out computed from the model of docs/performance-tables.md.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace perfmodel {

struct LinearRow {
    double timeBase, timeSlope, distanceBase, distanceSlope, fuelBase, fuelSlope;
};

struct Tables {
    std::array<std::array<int, 10>, 9> takeoff; // weight klb, then V1 VR V2 of configurations 2, 3, 4
    std::array<int, 5> stallWeights;
    std::array<std::array<int, 6>, 5> stallSpeeds;
    std::array<int, 6> flapLimits;
    int gearLimit = 0;
    double maxMach = 0.0;

    std::array<int, 10> greenDotWeights;
    std::array<int, 9> greenDotAltitudes;
    std::array<std::array<int, 9>, 10> greenDot;

    std::array<int, 28> n1Temperatures;
    std::array<int, 12> n1Altitudes;
    std::array<int, 10> togaAltitudes;
    std::array<std::array<double, 12>, 28> climbN1, mctN1;
    std::array<std::array<double, 10>, 28> togaN1;

    struct FlexAltitude {
        int altitude;
        double flatTemperature, factor1, factor2;
    };
    struct FlexTemperature {
        double base, slope;
        int temperature;
    };
    std::array<FlexAltitude, 8> flexByAltitude;
    std::array<FlexTemperature, 28> flexByTemperature;

    std::array<LinearRow, 40> climb;

    std::array<int, 13> cruiseAltitudes;
    std::array<int, 13> cruiseTas;
    std::array<int, 7> cruiseWeights;
    std::array<std::array<int, 7>, 13> cruiseFuelFlow;

    std::array<int, 39> descentAltitudes;
    std::array<LinearRow, 39> descent;
};

// Builds every table. A figure of the documents that the model would not reproduce is a fault of the
// model: the problems found are listed, and the tables are not to be written while there are any.
Tables Build(std::vector<std::string>& problems);

} // namespace perfmodel
