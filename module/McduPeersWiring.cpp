#include "mcdu/McduPeers.h"

#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/DisplayEnvironment.h"
#include "systems/AircraftSystems.h"

namespace mcdu {

double SimulationTime() { return DisplayEnvironment::Module().SimulationTime(); }

bool IsPowerAvailable() { return ::IsPowerAvailable(); }

bool IsOnGround() { return SimData::IsOnGround() != 0; }
bool AreAllEnginesOff() { return SimData::CountRunningEngines() == 0; }
int GetLateralMode() { return 0; }
double GetMagneticVariation() { return SimData::GetMagneticVariation(); }
SharedCockpitBlock* SharedBlock() { return GetSharedCockpitBlock(); }

} // namespace mcdu
