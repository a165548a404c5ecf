// The display class of the "Primary Flight Display" gauge (the primary flight display with its lower
// strip), and the gauge itself: one display instance for every placed copy.
#pragma once

#include "display/DisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplayFinal.h"
#include "platform/gauge/Gauge.h"

class PrimaryFlightDisplayGauge : public PrimaryFlightDisplayFinal {
public:
    explicit PrimaryFlightDisplayGauge(GaugeHeader* gauge = nullptr) : PrimaryFlightDisplayFinal(gauge) {}

    void Update() override;
    void ScaleToGauge() override;

    // The lower strip's separator height, which the other display gauges draw their own at.
    float GetSeparatorY() const { return separatorY_; }

    // The lower strip; it joins with its element.
    virtual void DrawLowerStrip() {}

private:
    float lineHeight_ = 0.0f;
    float sideMargin_ = 0.0f;
    int valueColorIndex_ = 34;
    float separatorY_ = 0.0f;
};

extern GaugeHeader gPrimaryFlightDisplayGaugeHeader;
extern DisplayGauge<PrimaryFlightDisplayGauge> gPrimaryFlightDisplayGauge;
void PrimaryFlightDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
// The gauge's click area: left click toggles the popup, middle click resets the brightness, the wheel
// steps it.
int32_t PrimaryFlightDisplayMouse(PixPoint* point, uint32_t flags);
// The one instance, for the data exports; null while the gauge is not connected.
PrimaryFlightDisplay* GetPrimaryFlightDisplay();
