#include "display/pfd/PfdSystemInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"

// The fly-by-wire and thrust-lever objects do not publish their limits and lever zones yet: while
// they do not, the display keeps the values of an absent object (the normal-law limits, idle levers)
// and the IRS counts as not aligned.
PfdSystemInputs ReadPfdSystemInputs() {
    PfdSystemInputs in;
    in.powerAvailable = IsPowerAvailable();
    in.userExperience = SimData::GetUserExperience();
    if (gFmgc)
        in.flightPhase = gFmgc->GetFlightPhase();
    if (gAircraftSystems)
        in.allEnginesOff = gAircraftSystems->AreAllEnginesOff();
    in.autoflightPresent = gAutoflightComputer != nullptr;
    if (const AutoflightComputer* afc = gAutoflightComputer) {
        in.trackMode = afc->IsTrackMode() != 0;
        in.verticalMode = afc->GetVerticalMode();
        in.lateralMode = afc->GetLateralMode();
        in.landMode = afc->GetLandMode();
        in.landModeActive = afc->IsLandModeActive();
        in.srsMaxPitch = afc->GetSrsMaxPitch();
        in.srsMinPitch = afc->GetSrsMinPitch();
        in.runwayReference = afc->HasRunwayReference();
        in.runwayDeviation = afc->GetRunwayDeviation();
    }
    in.heightAboveGround = SimData::GetHeightAboveGround();
    in.radioHeightRounded = SimData::GetHeightAboveGroundRounded();
    in.flightPathAngle = SimData::GetFlightPathAngle();
    in.driftAngle = SimData::GetDriftAngle();
    in.yokeX = SimData::GetYokeX();
    in.yokeY = SimData::GetYokeY();
    return in;
}
