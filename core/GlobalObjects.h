// The global system objects: one instance each, created by the module's first connect
// (module/ModuleLifecycle.h) and reached by every subsystem through its pointer. A pointer is null
// before the first connect; readers that may run earlier test it.
#pragma once

class Fmgc;
class HighLiftSystem;
class AutoflightComputer;
class ThrustLeverSet;
class FlyByWire;
class AircraftSystems;
class GpwsComputer;
class EcamPageSelector;
class FuelFeed;
class ApuSystem;
class NavDatabase;
class MapDataLoader;
class AmbientSounds;
class HydraulicSystem;
class CockpitSoundPlayer;
class CrewAnnouncer;

extern Fmgc* gFmgc;
extern HighLiftSystem* gHighLiftSystem;
extern AutoflightComputer* gAutoflightComputer;
extern ThrustLeverSet* gThrustLeverSet;
extern FlyByWire* gFlyByWire;
extern AircraftSystems* gAircraftSystems;
extern GpwsComputer* gGpwsComputer;
extern EcamPageSelector* gEcamPageSelector;
extern FuelFeed* gFuelFeed;
extern ApuSystem* gApuSystem;
extern NavDatabase* gNavDatabase;
extern MapDataLoader* gMapDataLoader;
extern AmbientSounds* gAmbientSounds;
extern HydraulicSystem* gHydraulicSystem;
extern CockpitSoundPlayer* gCockpitSoundPlayer;
extern CrewAnnouncer* gCrewAnnouncer;
