// The display class of the "Navigation Display" gauge (the navigation display with a vertical profile
// of the flight plan below the compass), and the gauge itself: one display instance for every placed
// copy.
#pragma once

#include "display/DisplayGauge.h"
#include "display/nd/NavigationDisplay.h"
#include "platform/gauge/Gauge.h"

class NavigationDisplayGauge : public NavigationDisplay {
public:
    explicit NavigationDisplayGauge(GaugeHeader* gauge = nullptr) : NavigationDisplay(gauge) {}

    void Update() override;
    void DrawBearingSymbol1() override;
    void DrawBearingSymbol2() override;
    void DrawVerticalProfile();

    // The cached geometry of the profile.
    struct ProfileGeometry {
        bool shown = false;
        float top = 0, height = 0, axisX = 0, plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;
        float tick = 0, labelOffset = 0, gridStep = 0;
    };
    const ProfileGeometry& Profile() const { return profile_; }

protected:
    // The height of the primary flight display's lower-strip separator, which the profile and the
    // separator line take; 0 or less while that display has none.
    virtual float SeparatorY() const;
    void BuildProfileGeometry();

    ProfileGeometry profile_;
    float profileSeparator_ = 0.0f; // the separator the profile was built for
    std::unique_ptr<plat::gfx::Region> profileClip_;
};

extern GaugeHeader gNavigationDisplayGaugeHeader;
extern DisplayGauge<NavigationDisplayGauge> gNavigationDisplayGauge;
void NavigationDisplayGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
// The gauge's click area: left click toggles the popup, middle click resets the brightness, the wheel
// steps it.
int32_t NdGaugeMouse(PixPoint* point, uint32_t flags);
