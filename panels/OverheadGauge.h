// The "Overhead" gauge: the overhead panel's push-buttons, selectors and lights over the aircraft
// systems, its two text windows, and the button that hides its window.
#pragma once

#include "panels/PanelArt.h"
#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <span>
#include <string>

extern GaugeHeader gOverheadGauge;

void OverheadGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// Writes the overhead's selectors and modes into the 3-D cockpit's named variables.
void WriteOverheadNamedVariables();

// The texts of the two windows, each with its trailing space (empty without power).
std::string OverheadBatteryVoltageText();
std::string OverheadAdirsText();

// The pictures of the overhead's controls: push-buttons and lights of each size, rotary selectors by
// their number of positions, lever switches, the close button.
enum class OverheadArt : int32_t {
    Button28,
    ApuBatteryButton,
    Button29,
    Button30,
    ExternalPower,
    Generator,
    IrLight,
    BatterySelector,
    Selector3,
    Selector6,
    Selector4,
    Selector7,
    Lever3,
    Toggle,
    Close,
    None
};

// The overhead's panels, each framed with its title.
enum class OverheadGroup : int32_t {
    None,
    Adirs,
    Hydraulics,
    FlightControlsLeft,
    FlightControlsRight,
    Fuel,
    Electrical,
    AirConditioning,
    AntiIce,
    Gpws,
    ExteriorLights,
    Apu,
    Signs,
    Calls
};

// One control of the panel as its mouse area and its image show it.
struct OverheadControl {
    const char* tooltip; // null for an area the host explains by its help id, or for an image only
    int32_t helpId;
    int32_t x, y, width, height; // the mouse area; width 0 for an image without an area
    // Split areas: +1 or -1, the step of the upper (or left) half; the other half steps the other way.
    int32_t firstStep;
    bool leftRight;            // split into left and right halves instead of upper and lower
    void (*act)(int32_t step); // the click; 0 for a plain button
    uint32_t keyEvent;         // sent by the host itself
    OverheadArt art;
    int32_t imageX, imageY; // -1: at the area
    int32_t (*state)();     // the image's state before the panel-lighting set is added
    // What the panel says of the control: its name, its lamp legends (push-buttons and lights) or its
    // positions from the first (selectors and lever switches), and the panel it belongs to.
    const wchar_t* legend;
    panelart::Lamps lamps;
    std::span<const wchar_t* const> positions;
    OverheadGroup group;
};

std::span<const OverheadControl> GetOverheadControls();
// The control's element (null for one without an image) and its mouse callback for a step (0, +1, -1).
ElementHeader* GetOverheadControlElement(size_t control);
MouseCallback GetOverheadControlCallback(size_t control, int32_t step);

int32_t GetOverheadNoseLightSelector();
int32_t GetOverheadHideButtonState();

void ResetOverheadGaugeForTesting();
