#include "mcdu/McduPeers.h"

#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/DisplayEnvironment.h"
#include "core/GlobalObjects.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"

namespace mcdu {

double SimulationTime() { return DisplayEnvironment::Module().SimulationTime(); }

bool IsPowerAvailable() { return ::IsPowerAvailable(); }

bool IsOnGround() { return SimData::IsOnGround() != 0; }
bool AreAllEnginesOff() {
    return gAircraftSystems ? gAircraftSystems->AreAllEnginesOff() : SimData::CountRunningEngines() == 0;
}
int GetLateralMode() { return gAutoflightComputer ? gAutoflightComputer->GetLateralMode() : 0; }
double GetMagneticVariation() { return SimData::GetMagneticVariation(); }
SharedCockpitBlock* SharedBlock() { return GetSharedCockpitBlock(); }

} // namespace mcdu
