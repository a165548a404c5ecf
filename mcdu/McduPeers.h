// What the MCDU reads of its neighbours. Neighbours that do not offer a reading yet stand behind one
// function each here, answering from SimData, so the pages run unchanged once they do.
#pragma once

struct SharedCockpitBlock;

namespace mcdu {

// The simulation time in seconds: the frame clock of the display framework.
double SimulationTime();
// The electrical power test of the screen: engine generators or external power.
bool IsPowerAvailable();
bool IsOnGround();
bool AreAllEnginesOff();
// The autoflight lateral mode; 5 is NAV.
int GetLateralMode();
double GetMagneticVariation();
// The shared cockpit block once the System gauge has bound it; null before.
SharedCockpitBlock* SharedBlock();

inline constexpr int kLateralModeNav = 5;

} // namespace mcdu
