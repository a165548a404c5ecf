// The object behind the "System" gauge: it keeps the drawing library started for every display of the
// process, binds the shared cockpit block through the host, loads the configuration file once per
// process and drives the simulator reader.
#pragma once

#include "core/SharedCockpitBlock.h"
#include "platform/gauge/Gauge.h"

#include <cstdint>

class SystemObject {
public:
    // Starts the drawing library. The configuration is pending unless this process already loaded it
    // (a System gauge that reconnects finds the displays configured).
    SystemObject();
    SystemObject(const SystemObject&) = delete;
    SystemObject& operator=(const SystemObject&) = delete;

    // Gives back this object's hold on the drawing library; it shuts down with the last holder.
    void ShutdownGdiplus();

    // Binds the shared cockpit block if not yet bound; the first time in the process, loads the
    // configuration file.
    void OnPreInstall(GaugeHeader* gauge);

    SharedCockpitBlock* GetSharedBlock() const { return sharedBlock_; }
    bool IsConfigurationPending() const { return configurationPending_; }
    void SetConfigurationPending(bool pending) { configurationPending_ = pending; }

    void ReadSimulator();

private:
    bool drawingStarted_ = false; // this object holds the drawing library
    SharedCockpitBlock* sharedBlock_ = nullptr;
    bool configurationPending_ = true;
};

// The published object: null before the System gauge first connects and after its last disconnect.
void SetSystemObject(SystemObject* object);
SystemObject* GetSystemObject();

// The block as bound by the System gauge, or null while there is no object or it is not bound yet.
SharedCockpitBlock* GetSharedCockpitBlock();

extern GaugeHeader gSystemGauge;

// Replaces the configuration loading for tests (null restores it); the loader returns true on success.
using ConfigurationLoader = bool (*)();
void SetConfigurationLoaderForTesting(ConfigurationLoader loader);
void ResetSystemGaugeForTesting();
