// What the high-lift system and the GPWS read of the thrust levers: the highest lever zone (0 reverse,
// 1 idle, 2 manual, 3 CL, 4 FLX, 5 MCT, 6 TOGA; -1 without levers), alpha floor and the TOGA lock.
// Each reads the lever set when it exists and answers what it can; until the lever set gives an answer
// the reading is that of an aircraft without levers. Tests may put their own readings in place.
#pragma once

#include <cstdint>

int32_t GetHighestLeverZoneReading();
bool IsAlphaFloorActiveReading();
bool IsTogaLockedReading();

// Readings a test puts in place of the lever set's; a null pointer goes back to the lever set.
struct LeverReadingsForTesting {
    int32_t (*highestLeverZone)() = nullptr;
    bool (*alphaFloorActive)() = nullptr;
    bool (*togaLocked)() = nullptr;
};
void SetLeverReadingsForTesting(const LeverReadingsForTesting& readings);
