// What Orva's displays take from the rest of the module: the configuration-pending flag of the system
// object (pending while there is none, so a panel without the System gauge shows the error screen),
// the simulation clock, the time of day, the base power test and the host's panel windows.
#include "module/orva/OrvaDisplayEnvironment.h"

#include "core/Host.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/DisplayEnvironment.h"

namespace {

bool IsConfigurationPending() {
    const SystemObject* system = GetSystemObject();
    return !system || system->IsConfigurationPending();
}

} // namespace

void InstallOrvaDisplayEnvironment() {
    DisplayEnvironment& environment = DisplayEnvironment::Module();
    environment.isConfigurationPending = &IsConfigurationPending;
    environment.simulationTime = &SimData::GetFrameTime;
    environment.timeOfDay = &SimData::GetTimeOfDay;
    environment.hasEngineOrExternalPower = &SimData::HasEngineOrExternalPower;
    environment.isPanelWindowVisible = &Host::IsPanelWindowShown;
    environment.togglePanelWindow = &Host::TogglePanelWindow;
}
