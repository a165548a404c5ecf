// The aircraft figures of the shipped data file, for the model tests.
#pragma once

#include "host/flight/AircraftFigures.h"

#include <fstream>
#include <sstream>
#include <string>

inline std::string ShippedAircraftText() {
    std::ifstream file(std::string(ORVA_SOURCE_DIR) + "/data/host/widebody.aircraft", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline const simhost::AircraftFigures& ShippedFigures() {
    static const simhost::AircraftFigures figures =
        simhost::ParseAircraftFigures("widebody.aircraft", ShippedAircraftText());
    return figures;
}
