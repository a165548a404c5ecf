// What the display framework needs of the module that hosts it. The framework is built into both
// modules; each sets these at start-up from its own objects (SimData, the host's panel services,
// the main module's system object), so the framework itself reaches no module object.
#pragma once

#include <cstdint>

struct DisplayEnvironment {
    // True while the configuration file has not been loaded; the displays draw their error screen
    // then. The main module answers true while no system object exists. Null: never pending (the
    // standby module, whose displays draw nothing until configured).
    bool (*isConfigurationPending)() = nullptr;
    // The simulation time in seconds (the frame clock). Null reads 0: the power fade never runs.
    double (*simulationTime)() = nullptr;
    // The simulator's time of day: 0 dawn, 1 day, 2 dusk, 3 night. Null reads day.
    int (*timeOfDay)() = nullptr;
    // The base power test of a display. Null reads unpowered.
    bool (*hasEngineOrExternalPower)() = nullptr;
    // The host's panel-window services. Null: no window is shown, and toggling does nothing.
    bool (*isPanelWindowVisible)(int32_t window) = nullptr;
    void (*togglePanelWindow)(int32_t window) = nullptr;
    // The standby module's palette: a kind 6 slot makes neither pen nor brush, and the kind 7 hatch
    // lies on opaque black.
    bool standbyPalette = false;

    // The environment of this module.
    static DisplayEnvironment& Module();

    bool IsConfigurationPending() const { return isConfigurationPending && isConfigurationPending(); }
    double SimulationTime() const { return simulationTime ? simulationTime() : 0.0; }
    int TimeOfDay() const { return timeOfDay ? timeOfDay() : 1; }
    bool HasEngineOrExternalPower() const { return hasEngineOrExternalPower && hasEngineOrExternalPower(); }
    bool IsPanelWindowVisible(int32_t window) const {
        return isPanelWindowVisible && isPanelWindowVisible(window);
    }
    void TogglePanelWindow(int32_t window) const {
        if (togglePanelWindow)
            togglePanelWindow(window);
    }
};
