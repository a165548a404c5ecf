/*
 * Runs the gauge callback that creates one SystemObject at the first connect, publishes it and
 * deletes it at the last disconnect. Pre-install binds the shared block and tries the
 * configuration load, and services other than connect and disconnect poll the simulator. The
 * connection count, the object and the load outcome sit in gSystem, so a reconnecting gauge gets a
 * new object and must bind the block again, but does not load again.
 */
#include "core/SystemObject.h"

#include "core/ConfigDataFile.h"
#include "core/GaugeBitmap.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "platform/gfx/Startup.h"

namespace {

// ---- Services this object depends on, one function each ------------------------------------------

// Until this succeeds the displays keep their error screen.
bool LoadInstalledConfiguration() { return ConfigDataFile::Module().LoadInstalled(); }

// The drawing layer counts its holders, so a display of the standby module keeps drawing after this
// object lets go.
bool StartDrawingLibrary() {
    return plat::gfx::Startup() == plat::gfx::Status::Ok;
}
void ShutdownDrawingLibrary() {
    plat::gfx::Shutdown();
}

// ---- Module-wide state -----------------------------------------------------------------------------

struct SystemGaugeState {
    SystemObject* holder = nullptr; // the System gauge's own object
    int connectCount = 0;
    // What GetSystemObject hands out. SetSystemObject changes only this pointer, while ownership
    // stays with holder.
    SystemObject* published = nullptr;
    bool configurationLoadTried = false; // once per process
    bool configurationLoaded = false;
    ConfigurationLoader loader = nullptr;
};

SystemGaugeState gSystem;

bool LoadConfiguration() {
    return gSystem.loader ? gSystem.loader() : LoadInstalledConfiguration();
}

// ---- The gauge --------------------------------------------------------------------------------------

void SystemGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    switch (service) {
    case SERVICE_PRE_INSTALL:
        if (gSystem.holder) gSystem.holder->OnPreInstall(gauge);
        break;
    case SERVICE_CONNECT:
        // Later connects only raise the count, so all connected gauges share the first object.
        if (gSystem.connectCount == 0) {
            if (!gSystem.holder) gSystem.holder = new SystemObject();
            SetSystemObject(gSystem.holder);
        }
        ++gSystem.connectCount;
        break;
    case SERVICE_DISCONNECT:
        // A disconnect the host sends without a connect must not drive the count below zero, or the
        // next connect would create no object.
        if (gSystem.connectCount == 0) break;
        // After two connects, the first disconnect leaves the count at 1 and keeps the object; the
        // second reaches 0 and tears it down.
        if (--gSystem.connectCount == 0) {
            gSystem.holder->ShutdownGdiplus();
            delete gSystem.holder;
            gSystem.holder = nullptr;
            // Without this, GetSystemObject would keep returning the deleted object.
            SetSystemObject(nullptr);
        }
        break;
    default:
        if (gSystem.holder) gSystem.holder->ReadSimulator();
        break;
    }
}

// The definitions from here to gSystemGauge depend on their order: initialisation within one
// source file runs top to bottom, and each takes a pointer from the one before.
const GaugeBitmap gSystemBitmap(10, 10, 0x00000000);
const GaugeImage* const gSystemImages[] = {gSystemBitmap.Image()};

ElementHeader MakeSystemElement() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = gSystemImages;
    e.image_count = 1;
    return e;
}
ElementHeader gSystemElement = MakeSystemElement();

GaugeHeader MakeSystemGauge() {
    GaugeHeader g;
    g.name = "System";
    g.elements = &gSystemElement;
    g.size_mm = 10;
    g.callback = SystemGaugeCallback;
    return g;
}

} // namespace

GaugeHeader gSystemGauge = MakeSystemGauge();

SystemObject::SystemObject() : configurationPending_(!gSystem.configurationLoaded) {
    drawingStarted_ = StartDrawingLibrary();
}

void SystemObject::ShutdownGdiplus() {
    // The flag is set only when the start succeeded and is cleared after the release, so a failed
    // start or a second call never gives back a hold this object does not have.
    if (!drawingStarted_) return;
    ShutdownDrawingLibrary();
    drawingStarted_ = false;
}

void SystemObject::OnPreInstall(GaugeHeader* gauge) {
    if (!sharedBlock_)
        sharedBlock_ = static_cast<SharedCockpitBlock*>(Host::BindBlock(kSharedCockpitBlockName));
    if (!gSystem.configurationLoadTried) {
        // Set before the attempt, so a failed load is not tried again and the configuration stays
        // pending.
        gSystem.configurationLoadTried = true;
        gSystem.configurationLoaded = LoadConfiguration();
        if (gSystem.configurationLoaded) configurationPending_ = false;
    }
}

void SystemObject::ReadSimulator() {
    ReadSimulatorState();
}

void SetSystemObject(SystemObject* object) {
    gSystem.published = object;
}

SystemObject* GetSystemObject() {
    return gSystem.published;
}

SharedCockpitBlock* GetSharedCockpitBlock() {
    return gSystem.published ? gSystem.published->GetSharedBlock() : nullptr;
}

void SetConfigurationLoaderForTesting(ConfigurationLoader loader) {
    gSystem.loader = loader;
}

void ResetSystemGaugeForTesting() {
    // The assignment below also clears the published pointer, the load flags and the test loader.
    if (gSystem.holder) {
        gSystem.holder->ShutdownGdiplus();
        delete gSystem.holder;
    }
    gSystem = SystemGaugeState{};
}
