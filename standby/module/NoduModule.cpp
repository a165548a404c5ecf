// Nodu's entry tables: its four gauges and the import table the host fills.

#include "platform/gauge/Gauge.h"
#include "standby/StandbyConfiguration.h"
#include "standby/StandbyGauges.h"

namespace {

// Loading brings nothing up but the framework's view of this module; the first connect of a display
// gauge builds its display.
void ModuleInit() {
    InstallStandbyDisplayEnvironment();
}
void ModuleDeinit() {}

} // namespace

extern "C" {
__attribute__((visibility("default")))
LinkageTable Linkage{LINKAGE_MODULE_ID, ModuleInit, ModuleDeinit, 0, 0, LINKAGE_VERSION, StandbyGauges()};
__attribute__((visibility("default"))) ImportTableRecord ImportTable{};
}
