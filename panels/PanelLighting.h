// Lighting shared by the cockpit panels: the lit overlay that follows the panel lights, the instrument
// light test of the backlit knobs and levers, and the push-button lamp that every panel carries.
#pragma once

#include "platform/gauge/Gauge.h"

// The panel-lighting flag of the shared cockpit block (0 or 1).
int PanelLitFlag();

// The lit overlay's image: the shared cockpit block's `PanelLit`.
double PanelLightIconState(ElementHeader* element);

// 1 when it is not day, the simulator's panel lights are on and electrical power is available.
int InstrumentLightTest();

// The lighting of the panels that have flood-lit pictures: 2 while the flood light is on, else 1 while
// the panel lights are, else 0.
int PanelLightingLevel();

// The redraw watch of a panel gauge: on the pre-draw service, when a watched lighting field of the
// shared cockpit block differs from what the gauge saw last (0 at load), the gauge's first element
// loses its on-screen flag, so that the host redraws the whole gauge.
class LightingWatch {
public:
    enum Fields { Lit, LitAndFlooded };
    explicit LightingWatch(Fields fields = Lit) : flooded_(fields == LitAndFlooded) {}

    void Service(GaugeHeader* gauge, int32_t service);
    void Reset() { seenLit_ = seenFlooded_ = 0; }

private:
    bool flooded_;
    int32_t seenLit_ = 0;
    int32_t seenFlooded_ = 0;
};

// A lamp's image (1 lit, 0 dark). A lit lamp is drawn bright, and the host redraws it on every call.
double LampIconState(ElementHeader* element, bool lit);

// Sets or clears the element's bright flag.
void SetBright(ElementHeader* element, bool bright);

// The push-button lamp strip shared by the panels: dark, lit.
inline constexpr int kLampImageCount = 2;
const GaugeImage* const* PanelLampImages();
