/*
 * Supplies the sound code with power, engine and flight phase readings and the PTU state, with
 * flags that mark which readings have a source.
 */
#include "core/SoundPeers.h"

#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/HydraulicSystem.h"

CrewAnnouncerReadings ReadCrewAnnouncerReadings() {
    CrewAnnouncerReadings r;
    r.powerAvailable = IsPowerAvailable();
    if (AircraftSystems* systems = gAircraftSystems) {
        r.systemsPresent = true;
        r.allEnginesOff = systems->AreAllEnginesOff();
        r.allEnginesRunning = systems->AreAllEnginesRunning();
    }
    if (Fmgc* fmgc = gFmgc) {
        // Lets the announcer tell a real phase from the initial value left when there is no FMGC.
        r.phaseKnown = true;
        r.flightPhase = fmgc->GetFlightPhase();
    }
    return r;
}

// A missing hydraulic system counts as a PTU at rest.
bool IsPtuRunning() {
    return gHydraulicSystem && gHydraulicSystem->GetPtuState() != 0;
}
