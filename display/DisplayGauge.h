// The callback side of a display gauge: one display instance for all placed copies of the gauge,
// made at the first connect and destroyed at the last disconnect, with the host's services routed to
// it. A display gauge keeps one of these as a static object and calls Service from its callback:
//
//     static DisplayGauge<PrimaryFlightDisplay> PrimaryFlightDisplayGauge;
//     void PrimaryFlightDisplayGaugeCallback(GaugeHeader* g, int32_t s, uintptr_t) {
//         PrimaryFlightDisplayGauge.Service(g, s);
//     }
//
// Display is a DisplayBase constructible from the gauge header. One that has PrepareRedraw(gauge)
// gets it on the pre-draw service instead of Redraw (it prepares its texts and then redraws).
#pragma once

#include "display/DisplayBase.h"
#include "display/DisplayEnvironment.h"
#include "platform/gauge/Gauge.h"

#include <memory>

template <typename Display> class DisplayGauge {
public:
    void Service(GaugeHeader* gauge, int32_t service) {
        if (instance_) {
            // Once per change of simulation time, however many services and copies there are.
            const double now = DisplayEnvironment::Module().SimulationTime();
            if (now != lastTime_) {
                instance_->UpdatePower();
                lastTime_ = now;
            }
        }
        if (service == SERVICE_CONNECT) {
            ++connects_;
            if (!instance_) {
                instance_ = std::make_unique<Display>(gauge);
                instance_->ListenToConfiguration();
            }
            return;
        }
        if (!instance_)
            return;
        switch (service) {
        case SERVICE_PRE_UPDATE: instance_->ProcessEvents(); break;
        case SERVICE_PRE_DRAW:
            if constexpr (requires(Display& d) { d.PrepareRedraw(gauge); })
                instance_->PrepareRedraw(gauge);
            else
                instance_->Redraw(gauge);
            break;
        case SERVICE_PRE_KILL: instance_->MarkPending(); break;
        case SERVICE_DISCONNECT:
            if (connects_ > 0 && --connects_ == 0)
                instance_.reset();
            break;
        case SERVICE_PANEL_OPEN: instance_->OnOpen(gauge); break;
        case SERVICE_PANEL_CLOSE: instance_->OnClose(gauge); break;
        default: break;
        }
    }

    // A left click on the display toggles its popup window, when it has one.
    void OnLeftClick() const {
        if (instance_ && instance_->GetPopupWindowId() != 0)
            DisplayEnvironment::Module().TogglePanelWindow(instance_->GetPopupWindowId());
    }

    Display* Instance() const { return instance_.get(); }
    int ConnectCount() const { return connects_; }

private:
    std::unique_ptr<Display> instance_;
    int connects_ = 0;
    double lastTime_ = 0.0;
};
