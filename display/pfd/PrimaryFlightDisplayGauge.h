// The display class of the "Primary Flight Display" gauge (the primary flight display with its lower
// strip), and the gauge itself: one display instance for every placed copy.
#pragma once

#include "display/DisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplayFinal.h"
#include "platform/gauge/Gauge.h"

#include <array>

class PrimaryFlightDisplayGauge : public PrimaryFlightDisplayFinal {
public:
    explicit PrimaryFlightDisplayGauge(GaugeHeader* gauge = nullptr) : PrimaryFlightDisplayFinal(gauge) {
        rightTop_.SetAlignment(plat::gfx::StringAlignment::Far);
    }

    void Update() override;
    void ScaleToGauge() override;

    // The lower strip's separator height, which the other display gauges draw their own at; 0 until
    // the display has been scaled.
    float GetSeparatorY() const { return separatorY_; }

    // The strip under the heading tape, in three panels: the ECAM memos, the slat and flap picture,
    // the maximum speed of the configuration; and the two-line bottom line under it.
    void DrawLowerStrip();
    void DrawMemoList(const plat::gfx::RectF& panel);
    void DrawFlapIndicator(const plat::gfx::RectF& panel);
    void DrawMaxSpeed(const plat::gfx::RectF& panel);
    void DrawBottomLine();

    // The strip's three panels, left to right.
    const plat::gfx::RectF& Panel(int i) const { return panels_[std::size_t(i)]; }
    float LineHeight() const { return lineHeight_; }

private:
    float lineHeight_ = 0.0f;
    float sideMargin_ = 0.0f;
    int valueColorIndex_ = 34;
    float separatorY_ = 0.0f;
    std::array<plat::gfx::RectF, 3> panels_{};
    plat::gfx::PointF flapOrigin_{0, 0}; // the flap picture's figure offsets are from here
    plat::gfx::StringFormat rightTop_;
};

extern GaugeHeader gPrimaryFlightDisplayGaugeHeader;
extern DisplayGauge<PrimaryFlightDisplayGauge> gPrimaryFlightDisplayGauge;
void PrimaryFlightDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
// The gauge's click area: left click toggles the popup, middle click resets the brightness, the wheel
// steps it.
int32_t PrimaryFlightDisplayMouse(PixPoint* point, uint32_t flags);
// The one instance, for the data exports; null while the gauge is not connected.
PrimaryFlightDisplay* GetPrimaryFlightDisplay();
