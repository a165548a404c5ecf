#include "display/nd/NdSystemInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "fmgc/MapDataLoader.h"
#include "mcdu/McduDisplay.h"
#include "panels/EfisControlPanel.h"
#include "systems/AircraftSystems.h"

// The autoflight object does not publish its lateral modes yet: while it does not, the display keeps
// the values of an absent object (selected heading, no managed guidance, no cross-track text).
NdSystemInputs ReadNdSystemInputs() {
    NdSystemInputs in;
    in.powerAvailable = IsPowerAvailable();
    in.userExperience = SimData::GetUserExperience();
    in.groundSpeed = SimData::GetGroundSpeed();
    in.efisNdModeIndex = GetNdMode();
    if (gFmgc) {
        in.irsAlignment = gFmgc->GetIrsAlignmentState();
        in.flightPhase = gFmgc->GetFlightPhase();
        in.fmgcPositionUsable = in.irsAlignment == IrsAligned;
        const double* p = gFmgc->GetPosition();
        in.fmgcLatitude = p[0];
        in.fmgcLongitude = p[1];
        in.crossTrackError = gFmgc->GetCrossTrackError();
        in.activePlan = gFmgc->GetActivePlan();
        in.temporaryPlan = gFmgc->GetTemporaryPlan();
        in.temporaryPlanShown = gMcduDisplay && gMcduDisplay->IsTemporaryPlanActive();
        in.transitionAltitude = gFmgc->GetTransitionAltitude();
        in.desiredTrack = gFmgc->GetDesiredTrack();
        in.distanceToNext = gFmgc->GetDistanceToNextWaypoint();
        in.vor1Navaid = gFmgc->GetVor1Navaid();
        in.vor2Navaid = gFmgc->GetVor2Navaid();
    }
    in.magneticVariation = SimData::GetMagneticVariation();
    if (gMapDataLoader && gMapDataLoader->GetItemCount() > 0) {
        in.mapItems = gMapDataLoader->GetItem(0);
        in.mapItemCount = gMapDataLoader->GetItemCount();
    }
    return in;
}
