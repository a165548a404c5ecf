/*
 * Copies the autothrust and thrust lever state into one plain struct for a draw.
 */
#include "ecam/ThrustIndications.h"

#include "core/GlobalObjects.h"
#include "systems/AutoflightComputer.h"
#include "systems/ThrustLeverSet.h"

ThrustIndications ReadThrustIndications() {
    ThrustIndications t;
    if (gAutoflightComputer)
        t.athrOn = gAutoflightComputer->IsAthrOn();
    // Each object is checked on its own; without levers the zones stay at -1, even when the
    // autothrust state was read.
    if (const ThrustLeverSet* levers = gThrustLeverSet) {
        t.highestLeverZone = levers->GetHighestLeverZone();
        for (int e = 0; e < SimData::kEngines; ++e) {
            t.leverZone[e] = levers->GetLeverZone(e);
            t.leverN1[e] = levers->GetLeverN1(e);
            t.reverserState[e] = levers->GetReverserState(e);
        }
        t.commandedN1 = levers->GetCommandedN1();
        t.idleN1 = levers->GetIdleN1();
    }
    return t;
}
