#include "systems/HighLiftSystemInputs.h"

#include "core/GlobalObjects.h"
#include "systems/ThrustLeverSet.h"

namespace {

LeverReadingsForTesting gOverride;

// The lever set grows its operations while the autothrust is built; each reading asks for the
// operation only where the class has it, so this file follows the lever set without edits.
template <typename Levers>
int32_t HighestZone(Levers* levers) {
    if constexpr (requires { levers->GetHighestLeverZone(); })
        return levers ? static_cast<int32_t>(levers->GetHighestLeverZone()) : -1;
    else
        return -1;
}

template <typename Levers>
bool AlphaFloor(Levers* levers) {
    if constexpr (requires { levers->IsAlphaFloorActive(); })
        return levers && levers->IsAlphaFloorActive();
    else
        return false;
}

template <typename Levers>
bool TogaLocked(Levers* levers) {
    if constexpr (requires { levers->IsTogaLocked(); })
        return levers && levers->IsTogaLocked();
    else
        return false;
}

} // namespace

int32_t GetHighestLeverZoneReading() {
    return gOverride.highestLeverZone ? gOverride.highestLeverZone() : HighestZone(gThrustLeverSet);
}

bool IsAlphaFloorActiveReading() {
    return gOverride.alphaFloorActive ? gOverride.alphaFloorActive() : AlphaFloor(gThrustLeverSet);
}

bool IsTogaLockedReading() {
    return gOverride.togaLocked ? gOverride.togaLocked() : TogaLocked(gThrustLeverSet);
}

void SetLeverReadingsForTesting(const LeverReadingsForTesting& readings) {
    gOverride = readings;
}
