/*
 * Gives the high-lift system its lever readings, from a test override if one is set and otherwise
 * from the thrust levers; with neither, the zone is -1 and the flags are false.
 */
#include "systems/HighLiftSystemInputs.h"

#include "core/GlobalObjects.h"
#include "systems/ThrustLeverSet.h"

namespace {

LeverReadingsForTesting gOverride;

} // namespace

int32_t GetHighestLeverZoneReading() {
    return gOverride.highestLeverZone ? gOverride.highestLeverZone()
                                       : gThrustLeverSet ? gThrustLeverSet->GetHighestLeverZone() : -1;
}

bool IsAlphaFloorActiveReading() {
    return gOverride.alphaFloorActive ? gOverride.alphaFloorActive()
                                       : gThrustLeverSet && gThrustLeverSet->IsAlphaFloorActive();
}

bool IsTogaLockedReading() {
    return gOverride.togaLocked ? gOverride.togaLocked() : gThrustLeverSet && gThrustLeverSet->IsTogaLocked();
}

void SetLeverReadingsForTesting(const LeverReadingsForTesting& readings) {
    // Replaces the whole set, so a reading left empty here goes back to the levers even if an
    // earlier call had overridden it.
    gOverride = readings;
}
