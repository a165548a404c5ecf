/*
 * Defines the pointers through which the subsystems reach one another; the constant null
 * initialisers take effect before any constructor runs, so even start-up code in another file
 * reads null rather than an unset value.
 */
#include "core/GlobalObjects.h"

Fmgc* gFmgc = nullptr;
HighLiftSystem* gHighLiftSystem = nullptr;
AutoflightComputer* gAutoflightComputer = nullptr;
ThrustLeverSet* gThrustLeverSet = nullptr;
FlyByWire* gFlyByWire = nullptr;
AircraftSystems* gAircraftSystems = nullptr;
GpwsComputer* gGpwsComputer = nullptr;
EcamPageSelector* gEcamPageSelector = nullptr;
FuelFeed* gFuelFeed = nullptr;
ApuSystem* gApuSystem = nullptr;
NavDatabase* gNavDatabase = nullptr;
MapDataLoader* gMapDataLoader = nullptr;
AmbientSounds* gAmbientSounds = nullptr;
HydraulicSystem* gHydraulicSystem = nullptr;
CockpitSoundPlayer* gCockpitSoundPlayer = nullptr;
CrewAnnouncer* gCrewAnnouncer = nullptr;
