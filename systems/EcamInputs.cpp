#include "systems/EcamInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "systems/AutoflightComputer.h"

// The thrust levers, the high-lift system, the GPWS, the fuel feed and the flight management's speed
// limits do not report these yet: the answers below are their quiet values.

int EcamInputs::HighestLeverZone() {
    return 1;
}

bool EcamInputs::IsThrustLocked() {
    return false;
}

int EcamInputs::ApState() {
    return 0;
}

bool EcamInputs::IsApOffWarning() {
    return false;
}

bool EcamInputs::IsAthrOn() {
    return gAutoflightComputer && gAutoflightComputer->IsAthrOn();
}

bool EcamInputs::IsAthrOff() {
    return !gAutoflightComputer || gAutoflightComputer->GetAthrState() == 0;
}

bool EcamInputs::IsAthrActive() {
    return gAutoflightComputer && gAutoflightComputer->GetAthrState() == 2;
}

int EcamInputs::FlapConfiguration() {
    return 0;
}

bool EcamInputs::IsGroundSpoilerArmed() {
    return false;
}

bool EcamInputs::IsGpwsSystemOn() {
    return true;
}

bool EcamInputs::IsGpwsGlideSlopeOn() {
    return true;
}

bool EcamInputs::IsGpwsFlapModeOn() {
    return true;
}

bool EcamInputs::IsFuelPumpOn(int) {
    return true;
}

// In the clean configuration the limit is the simulator's maximum operating speed.
double EcamInputs::MaxSpeed() {
    return SimData::GetMaxOperatingSpeed();
}
