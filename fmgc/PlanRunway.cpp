/*
 * Runways are copied by whole-struct assignment, with the destination's ILS category saved before
 * it and put back after.
 */
#include "fmgc/PlanRunway.h"

void PlanRunway::CopyFrom(PlanRunway* destination, const PlanRunway* source) {
    const std::int32_t category = destination->ilsCategory;
    *destination = *source;
    destination->ilsCategory = category;
}

void PlanRunway::Reset() {
    id = -1;
    runwayIdent[0] = L'\0';
    ilsFrequency = 0.0;
    ilsCategory = 0;
}
