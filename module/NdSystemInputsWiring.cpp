/*
 * Takes one snapshot of the values the navigation display needs from the FMGC, the MCDU, the
 * autoflight computer, the map loader and the simulator. Each global object is tested for null
 * before it is read, and the cross-track decision comes after the blocks that supply its inputs.
 * Plans and map items are passed on as pointers, so the snapshot must not outlive the objects that
 * own them.
 */
#include "display/nd/NdSystemInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "fmgc/MapDataLoader.h"
#include "mcdu/McduDisplay.h"
#include "panels/EfisControlPanel.h"
#include "fmgc/FlightPlan.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"

namespace {

// The cross-track text: the active plan with more than two records, its next waypoint a real one,
// in take-off to approach phases, and the lateral mode HDG.
bool IsCrossTrackShown(const FlightPlan* plan, int flightPhase, int lateralMode) {
    // A count of 2 fails and 3 passes; the null test has to come first because the count is read
    // through the same pointer.
    if (!plan || plan->GetWaypointCount() <= 2) return false;
    const FlightPlanWaypoint* next = plan->GetNextWaypoint();
    if (!next || next->legType == LegDiscontinuity) return false;
    // Both phase bounds are inclusive: 4, 5 and 6 pass, 3 and 7 do not.
    return flightPhase >= 4 && flightPhase <= 6 && lateralMode == AutoflightComputer::kLatHeading;
}

} // namespace

// An object that does not exist leaves the values of an absent one: selected heading, no managed
// guidance, no cross-track text, bearing selectors at VOR.
NdSystemInputs ReadNdSystemInputs() {
    NdSystemInputs in;
    in.powerAvailable = IsPowerAvailable();
    in.userExperience = SimData::GetUserExperience();
    in.groundSpeed = SimData::GetGroundSpeed();
    in.efisNdModeIndex = GetNdMode();
    in.bearingSelector1 = GetNavSelector1();
    in.bearingSelector2 = GetNavSelector2();
    if (gFmgc) {
        in.irsAlignment = gFmgc->GetIrsAlignmentState();
        in.flightPhase = gFmgc->GetFlightPhase();
        in.fmgcPositionUsable = gFmgc->IsPositionValid() != 0;
        const double* p = gFmgc->GetPosition();
        in.fmgcLatitude = p[0];
        in.fmgcLongitude = p[1];
        in.crossTrackError = gFmgc->GetCrossTrackError();
        in.activePlan = gFmgc->GetActivePlan();
        in.temporaryPlan = gFmgc->GetTemporaryPlan();
        in.temporaryPlanShown = gMcduDisplay && gMcduDisplay->IsTemporaryPlanActive();
        if (const McduDisplay* mcdu = gMcduDisplay) {
            in.vor1TuneMode = mcdu->GetVor1TuneMode();
            in.vor2TuneMode = mcdu->GetVor2TuneMode();
        }
        in.transitionAltitude = gFmgc->GetTransitionAltitude();
        in.desiredTrack = gFmgc->GetDesiredTrack();
        in.distanceToNext = gFmgc->GetDistanceToNextWaypoint();
        in.vor1Navaid = gFmgc->GetVor1Navaid();
        in.vor2Navaid = gFmgc->GetVor2Navaid();
    }
    // Declared outside the block because the cross-track test below also needs it; with no
    // autoflight computer it stays kLatNone and that test fails.
    int lateralMode = AutoflightComputer::kLatNone;
    if (const AutoflightComputer* afc = gAutoflightComputer) {
        lateralMode = afc->GetLateralMode();
        in.lateralManaged = afc->IsLateralManaged() != 0;
        in.trackMode = afc->IsTrackMode() != 0;
        in.selectedTrack = afc->GetSelectedHeading();
        // Wider than the cross-track test: the two track modes count here too, while the text
        // needs kLatHeading exactly.
        in.headingOrTrackMode = lateralMode == AutoflightComputer::kLatHeading ||
                                lateralMode == AutoflightComputer::kLatTrack ||
                                lateralMode == AutoflightComputer::kLatGaTrack;
    }
    // Has to follow both blocks above, which supply the plan, the phase and the lateral mode.
    in.crossTrackShown = IsCrossTrackShown(in.activePlan, in.flightPhase, lateralMode);
    in.magneticVariation = SimData::GetMagneticVariation();
    // Item 0 is requested only from a non-empty list, and the pointer and its count are set
    // together.
    if (gMapDataLoader && gMapDataLoader->GetItemCount() > 0) {
        in.mapItems = gMapDataLoader->GetItem(0);
        in.mapItemCount = gMapDataLoader->GetItemCount();
    }
    return in;
}
