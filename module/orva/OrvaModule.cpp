// Orva's entry tables: its 30 gauges in gauge order, and the import table the host fills.

#include "core/ConfigDataFile.h"
#include "core/MessageBox.h"
#include "module/ModuleLifecycle.h"
#include "module/orva/OrvaDisplayEnvironment.h"
#include "core/SystemObject.h"
#include "module/TuningLoader.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/SystemDisplayGauge.h"
#include "mcdu/McduGauge.h"
#include "panels/AudioPanelGauge.h"
#include "panels/AutobrakeGauge.h"
#include "panels/BaroGauge.h"
#include "panels/ChronoGauge.h"
#include "panels/DdrmiGauge.h"
#include "panels/EcamBrightnessGauge.h"
#include "panels/EcamControlPanelGauge.h"
#include "panels/EfisControlPanel.h"
#include "panels/EngineStartersGauge.h"
#include "panels/FcuGauge.h"
#include "panels/FdLsSwitchGauge.h"
#include "panels/FlapLeverGauge.h"
#include "panels/GearLeverGauge.h"
#include "panels/OverheadGauge.h"
#include "panels/ParkingBrakeGauge.h"
#include "panels/PedestalBackGauge.h"
#include "panels/RadioManagementPanel.h"
#include "panels/SimIconsGauge.h"
#include "panels/SpeedBrakeLeverGauge.h"
#include "panels/ThrottleGauge.h"
#include "panels/TransponderGauge.h"
#include "panels/WarningsGauge.h"
#include "platform/gauge/Gauge.h"

#include <iterator>

namespace {

// The host gets this table through Linkage below. It carries no length, so the closing nullptr
// marks its end and has to stay last. The pointers are const, but the headers they point to remain
// writable.
GaugeHeader* const kGauges[] = {
    &gPrimaryFlightDisplayGaugeHeader,
    &gNavigationDisplayGaugeHeader,
    &gEngineWarningDisplayGauge,
    &gSystemDisplayGauge,
    &gMcduGauge,
    &gFcuGauge,
    &gEfisControlPanelGauge,
    &gFdLsSwitchGauge,
    &gBaroGauge,
    &gOverheadGauge,
    &gLeftRmpGauge,
    &gRightRmpGauge,
    &gAudioPanelGauge,
    &gTransponderGauge,
    &gEcamControlPanelGauge,
    &gEcamBrightnessGauge,
    &gEngineStartersGauge,
    &gThrottleGauge,
    &gFlapLeverGauge,
    &gGearLeverGauge,
    &gSpeedBrakeLeverGauge,
    &gAutobrakeGauge,
    &gParkingBrakeGauge,
    &gChronoGauge,
    &gDdrmiGauge,
    &gPedestalBackGauge,
    &gWarningsGauge,
    &gMessageBoxGauge,
    &gSimIconsGauge,
    &gSystemGauge,
    nullptr,
};
// The extra one is the closing nullptr. Adding or removing a gauge stops the build here until the
// count is changed too.
static_assert(std::size(kGauges) == 30 + 1);

// Loading brings nothing up: the first connect of a gauge does.
void ModuleInit() {
    InstallOrvaDisplayEnvironment();
    // Hands over the function without calling it: no tuning is read until the configuration file
    // object invokes its loader.
    ConfigDataFile::Module().SetTuningLoader(LoadTuningParameters);
}
// Nothing to undo, since ModuleInit just registers functions and creates no object.
void ModuleDeinit() {}

} // namespace

extern "C" {
// C linkage and default visibility export Linkage and ImportTable under their plain names. The
// fields are positional, so the init function has to stay ahead of the deinit function.
__attribute__((visibility("default"))) LinkageTable Linkage{
    LINKAGE_MODULE_ID, ModuleInit, ModuleDeinit, 0, 0, LINKAGE_VERSION, kGauges};
// Starts out zeroed, so its entries are empty until the host has filled them.
__attribute__((visibility("default"))) ImportTableRecord ImportTable{};
}
