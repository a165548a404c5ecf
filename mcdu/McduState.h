// The MCDU's share of the saved flight: the wind history "winds.rec" in the FMGC folder, which the
// flight management records as the aircraft passes the four levels and the WIND page reads back. Its
// part of the flight state file is McduDisplay::SaveState and LoadState.
#pragma once

#include <cstdint>

// Level 0..3 (5000, 15000, 25000 ft, cruise); writes the cruise altitude and the level's wind at once.
void RecordWind(int level, std::int32_t direction, std::int32_t speed);
// 0 and the pair untouched when the level has no direction; else 1, the speed 0 when it is missing.
int ReadRecordedWind(int level, std::int32_t wind[2]);
// The cruise altitude of the recorded winds, 0 when none.
int ReadRecordedCruiseLevel();
