// What the MCDU reads of its neighbours. Neighbours that do not offer a reading yet stand behind one
// function each here, answering from SimData, so the pages run unchanged once they do.
#pragma once

#include <string>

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
// The FCU speed: managed, and the selected target a Mach number.
bool IsSpeedManaged();
bool IsMachSelected();
// The present high-lift configuration index (0 clean .. 5 FULL).
int GetFlapConfiguration();
// The autoflight's lateral NAV mode, engaged by a direct-to.
void EngageNav();
// The first plan record the navigation display draws from.
void SetNavigationDisplayFirstLeg(int index);
// The simulator's centre of gravity (percent) and ATC flight number; NaN and empty text when the
// simulator gives none.
double ReadCgPercent();
std::wstring ReadAtcFlightNumber();

// A radio management panel has taken the navigation receivers (its NAV key released): RADIO NAV
// then takes no entries.
bool IsRadioNavLocked();
// The autoflight's vertical deviation from the descent profile, feet.
int GetVerticalTrend();
// Saves the flight management's values and the active plan to the flight state file now.
void SaveFlightNow();

inline constexpr int kLateralModeNav = 5;

} // namespace mcdu
