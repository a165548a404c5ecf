#include "ecam/ThrustIndications.h"

#include "core/GlobalObjects.h"
#include "systems/AutoflightComputer.h"

ThrustIndications ReadThrustIndications() {
    ThrustIndications t;
    if (gAutoflightComputer)
        t.athrOn = gAutoflightComputer->IsAthrOn();
    return t;
}
