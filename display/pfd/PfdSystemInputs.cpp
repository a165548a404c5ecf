#include "display/pfd/PfdSystemInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"

// The autoflight, fly-by-wire and thrust-lever objects do not publish their modes, limits and lever
// zones yet: while they do not, the display keeps the values of an absent object (no guidance mode,
// the normal-law limits, idle levers) and the IRS counts as not aligned.
PfdSystemInputs ReadPfdSystemInputs() {
    PfdSystemInputs in;
    in.powerAvailable = IsPowerAvailable();
    in.userExperience = SimData::GetUserExperience();
    if (gFmgc)
        in.flightPhase = gFmgc->GetFlightPhase();
    if (gAircraftSystems)
        in.allEnginesOff = gAircraftSystems->AreAllEnginesOff();
    in.autoflightPresent = gAutoflightComputer != nullptr;
    in.heightAboveGround = SimData::GetHeightAboveGround();
    in.radioHeightRounded = SimData::GetHeightAboveGroundRounded();
    in.flightPathAngle = SimData::GetFlightPathAngle();
    in.driftAngle = SimData::GetDriftAngle();
    in.yokeX = SimData::GetYokeX();
    in.yokeY = SimData::GetYokeY();
    return in;
}
