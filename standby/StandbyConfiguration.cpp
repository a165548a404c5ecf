/*
 * Loads the module's configuration file and fills the display framework's environment with
 * pointers to simulator services. The two functions share no state here: one works on
 * ConfigDataFile::Module(), the other on DisplayEnvironment::Module().
 */
#include "standby/StandbyConfiguration.h"

#include "core/ConfigDataFile.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "display/DisplayEnvironment.h"
#include "platform/files/Files.h"
#include "platform/sys/Log.h"

#include <string>

bool LoadStandbyConfiguration() {
    // Relative simulator paths resolve against the current folder; without one there is no file.
    if (plat::files::Root().empty()) {
        plat::sys::LogWarning("standby configuration: the current folder cannot be read; not loaded");
        return false;
    }
    // The failure handler goes in before Load, so that a failure during the load can already send
    // the key event.
    ConfigDataFile& file = ConfigDataFile::Module();
    // The file layer sounds the failure tone itself.
    file.SetFailureHandler([] { Host::SendKeyEvent(kStandbyConfigurationFailedEvent, 0); });
    // The stem carries no extension, so the path handed over ends in "Nodu.bin".
    return file.Load(std::string(kStandbyConfigurationStem) + ".bin");
}

void InstallStandbyDisplayEnvironment() {
    DisplayEnvironment& environment = DisplayEnvironment::Module();
    environment.isConfigurationPending = nullptr;
    environment.simulationTime = &SimData::GetFrameTime;
    environment.timeOfDay = &SimData::GetTimeOfDay;
    environment.hasEngineOrExternalPower = &SimData::HasEngineOrExternalPower;
    environment.isPanelWindowVisible = &Host::IsPanelWindowShown;
    environment.togglePanelWindow = &Host::TogglePanelWindow;
    environment.standbyPalette = true;
}
