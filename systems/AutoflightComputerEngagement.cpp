// The two autopilots drive the simulator's single autopilot master, which one toggle event switches
// both ways. The simulator raises that event for the module's own toggles too, so every toggle the
// module sends is noted and its echo recognised.
#include "systems/AutoflightComputer.h"

#include "core/SimData.h"
#include "systems/AutoflightComputerPeers.h"

namespace {
bool IsAirborne() {
    return SimData::IsOnGround() == 0;
}
} // namespace

void AutoflightComputer::DisengageAp() {
    if (IsAutolandEngaged()) RestoreAltitudeAndVs();
    apState_ = kApNone;
    if (SimData::IsApEngaged()) {
        apEchoPending_ = 1;
        Send(kEventApMaster);
    }
}

void AutoflightComputer::EnsureHostApOn() {
    if (SimData::IsApEngaged()) return;
    apEchoPending_ = 1;
    Send(kEventApMaster);
}

bool AutoflightComputer::IsApproachCoupling() const {
    return (SimData::IsApGlideslopeHold() || verticalArmedMode_ == kVertGlideSlope) && IsAirborne();
}

// The button of an autopilot while the other one is engaged: both engage for a coupled approach,
// else the pressed one replaces the other.
void AutoflightComputer::EngageCoupledAutopilot(int alone, int together) {
    apState_ = IsApproachCoupling() ? together : alone;
}

void AutoflightComputer::PressAp1() {
    switch (apState_) {
    case kApNone:
        if (!IsAirborne()) return;
        apState_ = kAp1;
        EnsureHostApOn();
        break;
    case kAp1:
        DisengageAp();
        break;
    case kAp2:
        EngageCoupledAutopilot(kAp1, kApBoth);
        break;
    default:
        apState_ = kAp2;
        break;
    }
}

void AutoflightComputer::PressAp2() {
    switch (apState_) {
    case kApNone:
        if (!IsAirborne()) return;
        apState_ = kAp2;
        EnsureHostApOn();
        break;
    case kAp1:
        EngageCoupledAutopilot(kAp2, kApBoth);
        break;
    case kAp2:
        DisengageAp();
        break;
    default:
        apState_ = kAp1;
        break;
    }
}

void AutoflightComputer::OnHostApMasterEvent() {
    if (apEchoPending_) {
        if (!apEchoIsResend_) apOffWarning_ = 1;
        apEchoPending_ = 0;
        apEchoIsResend_ = 0;
        return;
    }
    if (apState_ == kApNone) {
        if (!apOffWarning_ && IsAirborne()) {
            apState_ = kAp1;
            return;
        }
        // Undo the outside toggle; while the AP OFF warning shows, this press acknowledges it.
        apOffWarning_ = 0;
        apEchoPending_ = 1;
        apEchoIsResend_ = 1;
        Send(kEventApMaster);
        return;
    }
    AutoflightPeers::PlayCavCharge();
    if (IsAutolandEngaged()) RestoreAltitudeAndVs();
    apState_ = kApNone;
}

void AutoflightComputer::DisconnectApFromHost() {
    apOffWarning_ = 1;
    DisengageAp();
}
