/*
 * Collects what the engine/warning display needs from the global system objects into one value.
 * Each object is tested on its own, so a missing one leaves just its own group of fields at the
 * defaults of EngineWarningDisplayInputs. The result is a snapshot: it does not follow later
 * changes, and fresh readings need another call.
 */
#include "ecam/EngineWarningDisplayInputs.h"

#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/FuelFeed.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

namespace {
// Before take-off the FLX limit shows whatever the levers' zone.
constexpr int kFlexZone = 4;
} // namespace

EngineWarningDisplayInputs ReadEngineWarningDisplayInputs() {
    EngineWarningDisplayInputs in;
    if (gAutoflightComputer)
        in.athrActive = gAutoflightComputer->IsAthrActive();
    // The global is copied to a local once, so the test and the reads below it use the same
    // object.
    if (const ThrustLeverSet* levers = gThrustLeverSet) {
        in.athrLimited = levers->IsAthrLimited() != 0;
        in.athrOffWarning = levers->IsAthrOffWarning() != 0;
        in.thrustLocked = levers->IsThrustLocked() != 0;
        in.alphaFloor = levers->IsAlphaFloorActive() != 0;
        in.limitFlag = levers->GetLimitFlag() != 0;
        in.highestLeverZone = levers->GetHighestLeverZone();
        in.idleN1 = levers->GetIdleN1();
    }
    if (AircraftSystems* systems = gAircraftSystems) {
        in.landingMemo = systems->IsLandingMemoShown();
        in.takeoffMemo = systems->IsTakeoffMemoShown();
        in.masterWarning = systems->IsMasterWarningOn();
        in.takeoffConfigPressed = systems->IsTakeoffConfigPressed();
        in.allEnginesOff = systems->AreAllEnginesOff();
        in.powerAvailable = systems->IsPowerAvailable();
    }
    if (HighLiftSystem* highLift = gHighLiftSystem) {
        in.spoilerArmed = highLift->IsSpoilerArmed();
        in.flapConfiguration = highLift->GetFlapConfiguration();
    }
    if (const FuelFeed* feed = gFuelFeed)
        in.unfedTank = feed->HasUnfedTank();
    if (const Fmgc* fmgc = gFmgc) {
        in.flightPhase = fmgc->GetFlightPhase();
        in.hasFlexTemp = fmgc->HasFlexTemp();
        in.flexTemp = fmgc->GetFlexTemp();
        in.landingFlapConfig = fmgc->GetLandingFlapConfig();
        // This limit is the one Fmgc reports as current, while the next line asks for zone 4
        // whatever the current one is. The display therefore has both at hand and need not ask
        // again.
        in.currentLimitN1 = fmgc->GetCurrentThrustLimit();
        in.flexLimitN1 = fmgc->GetThrustLimit(kFlexZone);
    }
    return in;
}
