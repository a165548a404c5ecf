// The "System Display" gauge and the system display class it builds: one instance for all placed
// copies, made at the first connect and destroyed at the last disconnect. The frame it closes each
// page with is the separator line at the height of the primary flight display's lower strip.
#pragma once

#include "ecam/EcamDisplay.h"
#include "platform/gauge/Gauge.h"

class SystemDisplayGauge : public EcamDisplay {
public:
    // Where the separator stands while no primary flight display gives its height.
    static constexpr float kDefaultSeparatorY = 850.0f;

    explicit SystemDisplayGauge(GaugeHeader* gauge = nullptr) : EcamDisplay(gauge) {}

    void DrawPermanentData() override;
    float SeparatorY() const;
};

extern GaugeHeader gSystemDisplayGauge;

// The instance; null before the first connect and after the last disconnect.
SystemDisplayGauge* GetSystemDisplay();

void SystemDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
int32_t SystemDisplayMouse(PixPoint* position, uint32_t flags);
