// The departure or arrival runway of a flight plan's header, with its ILS.
#pragma once

#include <cstdint>

struct PlanRunway {
    std::int32_t id = -1; // -1: no runway
    double latitude = 0.0;
    double longitude = 0.0;
    double elevation = 0.0; // feet
    wchar_t airportIdent[10] = {};
    wchar_t runwayIdent[10] = {};
    std::int32_t length = 0; // feet
    std::int32_t width = 0;  // feet
    float trueHeading = 0.0f;
    wchar_t ilsIdent[10] = {};
    std::int32_t ilsCourse = 0;
    std::int32_t ilsCategory = 0;
    double ilsFrequency = 0.0; // MHz; 0 when the runway has no ILS

    // Every field but the ILS category, which stays with the plan it was chosen for.
    static void CopyFrom(PlanRunway* destination, const PlanRunway* source);
    // No runway: id -1, runway ident empty, no ILS; the other fields keep their values.
    void Reset();
};
