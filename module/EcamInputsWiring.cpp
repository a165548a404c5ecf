/*
 * Answers questions about levers, autoflight, flaps, GPWS switches, fuel pumps and the speed limit
 * by reading the global system objects at the moment of the call. Nothing is cached, so two calls
 * can differ when an object changes or appears between them. Integer flags become bool by a test
 * against 0. Each accessor checks the pointer it uses, so the objects may be created in any order.
 */
#include "systems/EcamInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Performance.h"
#include "systems/AutoflightComputer.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

// Each answer comes from its object and, while the object does not exist, is the value that raises
// nothing.

int EcamInputs::HighestLeverZone() {
    return gThrustLeverSet ? gThrustLeverSet->GetHighestLeverZone() : 1;
}

bool EcamInputs::IsThrustLocked() {
    return gThrustLeverSet && gThrustLeverSet->IsThrustLocked() != 0;
}

int EcamInputs::ApState() {
    return gAutoflightComputer ? gAutoflightComputer->GetApState() : 0;
}

bool EcamInputs::IsApOffWarning() {
    return gAutoflightComputer && gAutoflightComputer->IsApOffWarning() != 0;
}

bool EcamInputs::IsAthrOn() {
    return gAutoflightComputer && gAutoflightComputer->IsAthrOn();
}

bool EcamInputs::IsAthrOff() {
    // State 0 counts as off and 2 as active; another state, such as 1, is neither. Without the
    // computer this is true while IsAthrOn and IsAthrActive are false, so the three answers agree.
    return !gAutoflightComputer || gAutoflightComputer->GetAthrState() == 0;
}

bool EcamInputs::IsAthrActive() {
    return gAutoflightComputer && gAutoflightComputer->GetAthrState() == 2;
}

int EcamInputs::FlapConfiguration() {
    return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0;
}

bool EcamInputs::IsGroundSpoilerArmed() {
    return gHighLiftSystem && gHighLiftSystem->IsSpoilerArmed();
}

bool EcamInputs::IsGpwsSystemOn() {
    return !gGpwsComputer || gGpwsComputer->GetSystemSwitch() != 0;
}

bool EcamInputs::IsGpwsGlideSlopeOn() {
    return !gGpwsComputer || gGpwsComputer->GetGlideSlopeAlertSwitch() != 0;
}

bool EcamInputs::IsGpwsFlapModeOn() {
    return !gGpwsComputer || gGpwsComputer->GetFlapModeSwitch() != 0;
}

bool EcamInputs::IsFuelPumpOn(int pump) {
    // Pumps are numbered from 1. A missing fuel feed and a number outside 1 to 6, such as 0 or 7,
    // both read as on.
    if (!gFuelFeed) return true;
    switch (pump) {
    case 1: return gFuelFeed->GetPump1() != 0;
    case 2: return gFuelFeed->GetPump2() != 0;
    case 3: return gFuelFeed->GetPump3() != 0;
    case 4: return gFuelFeed->GetPump4() != 0;
    case 5: return gFuelFeed->GetPump5() != 0;
    case 6: return gFuelFeed->GetPump6() != 0;
    default: return true;
    }
}

// The flight management's maximum speed of the flaps and gear; without it, the simulator's maximum
// operating speed.
double EcamInputs::MaxSpeed() {
    return gFmgc ? GetMaxSpeed() : SimData::GetMaxOperatingSpeed();
}
