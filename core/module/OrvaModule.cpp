// Orva's entry tables: its 30 gauges in gauge order, and the import table the host fills.
//
// Gauges whose own work has not joined the module yet are built from the table below: each has its
// name, an empty picture and the callback its kind calls for. As a gauge joins, its row points at the
// gauge's own header instead.

#include "core/ConfigDataFile.h"
#include "core/GaugeBitmap.h"
#include "core/MessageBox.h"
#include "core/ModuleLifecycle.h"
#include "core/module/OrvaDisplayEnvironment.h"
#include "core/SystemObject.h"
#include "core/TuningParameters.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/SystemDisplayGauge.h"
#include "mcdu/McduGauge.h"
#include "panels/EngineStartersGauge.h"
#include "panels/BaroGauge.h"
#include "panels/EfisControlPanel.h"
#include "panels/FcuGauge.h"
#include "panels/FdLsSwitchGauge.h"
#include "panels/FlapLeverGauge.h"
#include "panels/GearLeverGauge.h"
#include "panels/AudioPanelGauge.h"
#include "panels/AutobrakeGauge.h"
#include "panels/ChronoGauge.h"
#include "panels/DdrmiGauge.h"
#include "panels/EcamBrightnessGauge.h"
#include "panels/EcamControlPanelGauge.h"
#include "panels/OverheadGauge.h"
#include "panels/ParkingBrakeGauge.h"
#include "panels/PedestalBackGauge.h"
#include "panels/SpeedBrakeLeverGauge.h"
#include "panels/ThrottleGauge.h"
#include "panels/WarningsGauge.h"
#include "platform/gauge/Gauge.h"

#include <array>

namespace {

enum class Callback {
    Common, // goes through ModuleGaugeCallback before its own work
    Own,    // its own life cycle, not the common one
    None,   // no gauge callback
};

struct GaugeRow {
    const char* name;
    GaugeHeader* built; // the gauge's own header, or null while it is pending
    Callback callback;
};

constexpr GaugeRow kGauges[] = {
    {"Primary Flight Display", &gPrimaryFlightDisplayGaugeHeader, Callback::Own},
    {"Navigation Display", &gNavigationDisplayGaugeHeader, Callback::Own},
    {"Engine/Warning Display", &gEngineWarningDisplayGauge, Callback::Own},
    {"System Display", &gSystemDisplayGauge, Callback::Own},
    {"MCDU", &gMcduGauge, Callback::Own},
    {"Flight Control Unit", &gFcuGauge, Callback::Common},
    {"EFIS Control Panel", &gEfisControlPanelGauge, Callback::Common},
    {"FD-LS Switch", &gFdLsSwitchGauge, Callback::Common},
    {"Baro", &gBaroGauge, Callback::Common},
    {"Overhead", &gOverheadGauge, Callback::Own},
    {"Left RMP", nullptr, Callback::Common},
    {"Right RMP", nullptr, Callback::Common},
    {"Audio Management Panel", &gAudioPanelGauge, Callback::Common},
    {"Transponder", nullptr, Callback::Common},
    {"ECAM Control Panel", &gEcamControlPanelGauge, Callback::Common},
    {"ECAM Brightness", &gEcamBrightnessGauge, Callback::Common},
    {"Engine Starters", &gEngineStartersGauge, Callback::Common},
    {"Throttle", &gThrottleGauge, Callback::Common},
    {"Flap Lever", &gFlapLeverGauge, Callback::Common},
    {"Gear Lever", &gGearLeverGauge, Callback::Own},
    {"Speed Brake Lever", &gSpeedBrakeLeverGauge, Callback::Common},
    {"Landing Gear Autobrake", &gAutobrakeGauge, Callback::Own},
    {"Parking Brake Handle", &gParkingBrakeGauge, Callback::Common},
    {"Chrono", &gChronoGauge, Callback::Common},
    {"DDRMI", &gDdrmiGauge, Callback::Common},
    {"Pedestal Back", &gPedestalBackGauge, Callback::Own},
    {"Warnings", &gWarningsGauge, Callback::None},
    {"MessageBox", &gMessageBoxGauge, Callback::Own},
    {"SimIcons", nullptr, Callback::None},
    {"System", &gSystemGauge, Callback::Own},
};
constexpr size_t kGaugeCount = std::size(kGauges);
static_assert(kGaugeCount == 30);

// A pending gauge of its own life cycle answers every service with nothing.
void PendingGaugeCallback(GaugeHeader*, int32_t, uintptr_t) {}

const GaugeBitmap gPendingBitmap(10, 10, 0x00000000);
const GaugeImage* const gPendingImages[] = {gPendingBitmap.Image()};

struct GaugeTable {
    std::array<ElementHeader, kGaugeCount> pendingElements{};
    std::array<GaugeHeader, kGaugeCount> pendingHeaders{};
    std::array<GaugeHeader*, kGaugeCount + 1> gauges{};

    GaugeTable() {
        for (size_t i = 0; i < kGaugeCount; ++i) {
            const GaugeRow& row = kGauges[i];
            if (row.built) {
                gauges[i] = row.built;
                continue;
            }
            ElementHeader& element = pendingElements[i];
            element.kind = ELEMENT_STATIC_IMAGE;
            element.images = gPendingImages;
            element.image_count = 1;
            GaugeHeader& header = pendingHeaders[i];
            header.name = row.name;
            header.elements = &element;
            header.size_mm = 10;
            header.callback = row.callback == Callback::Common ? ModuleGaugeCallback
                              : row.callback == Callback::Own  ? PendingGaugeCallback
                                                               : nullptr;
            gauges[i] = &header;
        }
        gauges[kGaugeCount] = nullptr;
    }
};

GaugeTable gGaugeTable;

// Loading brings nothing up: the first connect of a gauge does.
void ModuleInit() {
    InstallOrvaDisplayEnvironment();
    ConfigDataFile::Module().SetTuningLoader(LoadTuningParameters);
}
void ModuleDeinit() {}

} // namespace

extern "C" {
__attribute__((visibility("default"))) LinkageTable Linkage{
    LINKAGE_MODULE_ID, ModuleInit, ModuleDeinit, 0, 0, LINKAGE_VERSION, gGaugeTable.gauges.data()};
__attribute__((visibility("default"))) ImportTableRecord ImportTable{};
}
