/*
 * Brings the system objects up, runs them and takes them down as the panel gauges connect, call
 * and disconnect. ModuleGaugeCallback routes each service: the connect that finds a count of zero
 * builds the objects, other calls do the every-call work and, when the simulation time has
 * changed, run the frame chain. The last disconnect stops sounds and host registrations but keeps
 * the objects; a later first connect replaces them, and unloading the module destroys them. The
 * counts and flags that steer this are in gLife.
 */
#include "module/ModuleLifecycle.h"

#include "core/AmbientSounds.h"
#include "core/CockpitSoundPlayer.h"
#include "core/CrewAnnouncer.h"
#include "module/DataExports.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "module/HostKeyEvents.h"
#include "module/McduKeyboard.h"
#include "core/MessageBox.h"
#include "core/NamedVariables.h"
#include "module/NamedVariableSetters.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "core/TransponderLink.h"
#include "ecam/EcamPageSelector.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "fmgc/MapDataLoader.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/AutoflightComputer.h"
#include "systems/EngineStart.h"
#include "systems/FlyByWire.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/HydraulicSystem.h"
#include "systems/ThrustLeverSet.h"

namespace {

// Module-wide state, zero at load; nothing here is per gauge.
struct LifecycleState {
    int connectCount = 0;
    double lastSimulationTime = 0.0;
    // Stays true after the last disconnect, since the objects outlive it; it tells the next first
    // connect that there is an old set to replace.
    bool objectsCreated = false;
    bool firstFrameDone = false; // once per process
    int firstFrameSetups = 0;
    bool stateSaved = false; // once per process
    // Not cleared at the last disconnect; Poll then returns by itself, because Release has dropped
    // the device.
    int keyboardReady = 0;
    long frameChainRuns = 0;
    long everyCallRuns = 0;
    long panelStateSaves = 0;
};

LifecycleState gLife;

// The global object pointers as they are when a set is taken.
struct ObjectSet {
    // These initializers run whenever an ObjectSet is constructed, so ObjectSet{} copies the
    // pointers of that moment. A new system object needs an entry here, in Destroy, in
    // ClearGlobalObjects and in one of the create functions.
    CockpitSoundPlayer* cockpitSoundPlayer = gCockpitSoundPlayer;
    CrewAnnouncer* crewAnnouncer = gCrewAnnouncer;
    Fmgc* fmgc = gFmgc;
    HighLiftSystem* highLiftSystem = gHighLiftSystem;
    AutoflightComputer* autoflightComputer = gAutoflightComputer;
    ThrustLeverSet* thrustLeverSet = gThrustLeverSet;
    FlyByWire* flyByWire = gFlyByWire;
    AircraftSystems* aircraftSystems = gAircraftSystems;
    GpwsComputer* gpwsComputer = gGpwsComputer;
    EcamPageSelector* ecamPageSelector = gEcamPageSelector;
    FuelFeed* fuelFeed = gFuelFeed;
    ApuSystem* apuSystem = gApuSystem;
    NavDatabase* navDatabase = gNavDatabase;
    MapDataLoader* mapDataLoader = gMapDataLoader;
    AmbientSounds* ambientSounds = gAmbientSounds;
    HydraulicSystem* hydraulicSystem = gHydraulicSystem;
};

// Later objects first, as the earlier ones may be used by the later ones' destructors.
void Destroy(const ObjectSet& set) {
    // The exact reverse of the creation order. Null entries are harmless to delete. The global
    // pointers are left as they are, so a caller that destroys the current set must clear them
    // afterwards.
    delete set.hydraulicSystem;
    delete set.ambientSounds;
    delete set.mapDataLoader;
    delete set.navDatabase;
    delete set.apuSystem;
    delete set.fuelFeed;
    delete set.ecamPageSelector;
    delete set.gpwsComputer;
    delete set.aircraftSystems;
    delete set.flyByWire;
    delete set.thrustLeverSet;
    delete set.autoflightComputer;
    delete set.highLiftSystem;
    delete set.fmgc;
    delete set.crewAnnouncer;
    delete set.cockpitSoundPlayer;
}

void ClearGlobalObjects() {
    gCockpitSoundPlayer = nullptr;
    gCrewAnnouncer = nullptr;
    gFmgc = nullptr;
    gHighLiftSystem = nullptr;
    gAutoflightComputer = nullptr;
    gThrustLeverSet = nullptr;
    gFlyByWire = nullptr;
    gAircraftSystems = nullptr;
    gGpwsComputer = nullptr;
    gEcamPageSelector = nullptr;
    gFuelFeed = nullptr;
    gApuSystem = nullptr;
    gNavDatabase = nullptr;
    gMapDataLoader = nullptr;
    gAmbientSounds = nullptr;
    gHydraulicSystem = nullptr;
}

// The objects stay reachable after the last disconnect (displays may still read them) and go with
// the module.
struct ObjectsAtUnload {
    ~ObjectsAtUnload() {
        // Runs as a static destructor. The flag is false if no gauge ever connected, and then
        // there is nothing to delete.
        if (!gLife.objectsCreated) return;
        Destroy(ObjectSet{});
        ClearGlobalObjects();
    }
} gObjectsAtUnload;

bool IsNavDatabaseMissing() { return gNavDatabase->HasFailed() != 0; }

void RunFrameChain(double simulationTime) {
    ++gLife.frameChainRuns;
    // Comes before the first Update and is not repeated when a reconnect builds new objects.
    if (!gLife.firstFrameDone) {
        Preferences::ApplyStartupPreferences();
        ++gLife.firstFrameSetups;
        gLife.firstFrameDone = true;
    }
    // The pointers are not tested because the caller has checked objectsCreated. Order matters to
    // any Update that reads another object: it sees this frame's values from those above it and
    // the previous frame's from those below.
    gAutoflightComputer->Update();
    gThrustLeverSet->Update();
    gFmgc->Update();
    gFlyByWire->Update();
    gHighLiftSystem->Update();
    gAircraftSystems->Update();
    gGpwsComputer->Update();
    gEcamPageSelector->Update();
    gApuSystem->Update();
    gMapDataLoader->Update();
    gFuelFeed->Update();
    gAmbientSounds->Update();
    gHydraulicSystem->Update();
    gCrewAnnouncer->Update();
    gSharedCockpitBlock.AthrActive = gAutoflightComputer->IsAthrOn() ? 1 : 0;
    // Comes after the updates, so what a key press changes is seen by the objects' Update in the
    // next run.
    if (gLife.keyboardReady) McduKeyboard::Poll();
    PollNamedVariables();
    RunDataExportFrame();
    gLife.lastSimulationTime = simulationTime;
}

} // namespace

void ModuleGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    switch (service) {
    case SERVICE_CONNECT:
        OnFirstConnect();
        // Takes the connect time as already handled, so the chain waits for the clock to move:
        // after a connect at 10.0, a call at 10.0 runs nothing more and one at 10.05 runs the
        // chain.
        gLife.lastSimulationTime = SimData::RefreshSimulationTimeToken();
        return;
    case SERVICE_DISCONNECT:
        OnLastDisconnect();
        return;
    default:
        break;
    }
    // Calls before the first connect would meet null pointers below.
    if (!gLife.objectsCreated) return;

    ++gLife.everyCallRuns;
    UpdateEngineStart();
    gApuSystem->UpdateSounds();

    const double now = SimData::RefreshSimulationTimeToken();
    // The first gauge to see a new time runs the chain and the others return here. A standing
    // clock stops the chain, while a time that jumps backwards counts as new.
    if (now == gLife.lastSimulationTime) return;
    RunFrameChain(now);
}

void OnFirstConnect() {
    if (gLife.connectCount == 0) {
        gLife.keyboardReady = McduKeyboard::Initialize();
        Host::RegisterBlock(&gSharedCockpitBlock, BLOCK_TYPE_SHARED, kSharedCockpitBlockName);
        Host::RegisterKeyEventHandler(OnHostKeyEvent);
        gSharedCockpitBlock.CourseNeedleShown = 0;
        gSharedCockpitBlock.MainModuleActive = 1;
        // A set from an earlier connect cycle stays in the pointers while the new one is created (the
        // Fmgc's constructor reaches the previous AircraftSystems and FuelFeed) and goes once the new
        // set is complete.
        const bool replacing = gLife.objectsCreated;
        // Both this copy and the flag above must be taken before the create calls, which overwrite
        // the pointers, and before objectsCreated is set. On the very first connect the copy is
        // not destroyed.
        const ObjectSet previous;
        CreateSoundObjects();
        CreateSystemObjects();
        InstallSystemsNamedVariableSetters();
        if (const EngineWarningDisplay* display = GetEngineWarningDisplay()) display->HandPositionsToHighLift();
        gLife.objectsCreated = true;
        if (replacing) Destroy(previous);
    }
    ++gLife.connectCount;
}

void OnLastDisconnect() {
    // Saved at the first disconnect of the process, whatever the count; later disconnects do not
    // save again.
    if (!gLife.stateSaved) {
        SavePanelState(0);
        ++gLife.panelStateSaves;
        gLife.stateSaved = true;
    }
    // A disconnect the host sends without a connect must not drive the count below zero, or the next
    // first connect would not bring the module up.
    if (gLife.connectCount == 0) return;
    // With three gauges connected the count goes 3, 2, 1, 0, and only the step to 0 shuts things
    // down. The objects used below exist, as a count above zero means OnFirstConnect has created
    // them.
    if (--gLife.connectCount == 0) {
        Host::UnregisterBlock(kSharedCockpitBlockName);
        Host::UnregisterKeyEventHandler(OnHostKeyEvent);
        gCockpitSoundPlayer->StopLoopedSounds();
        gAmbientSounds->StopAll();
        McduKeyboard::Release();
        CloseTransponderLink();
    }
}

void CreateSoundObjects() {
    // Overwrites the pointers without deleting what they held, as does CreateSystemObjects; the
    // caller must keep a copy of any earlier set.
    gCockpitSoundPlayer = new CockpitSoundPlayer();
    gCrewAnnouncer = new CrewAnnouncer();
}

// The order is binding: constructors use the objects created before them (the ThrustLeverSet sends
// through the AutoflightComputer, the GpwsComputer and AmbientSounds use the CockpitSoundPlayer).
void CreateSystemObjects() {
    gFmgc = new Fmgc();
    gHighLiftSystem = new HighLiftSystem();
    gAutoflightComputer = new AutoflightComputer();
    gThrustLeverSet = new ThrustLeverSet();
    gFlyByWire = new FlyByWire();
    gAircraftSystems = new AircraftSystems();
    gGpwsComputer = new GpwsComputer();
    gEcamPageSelector = new EcamPageSelector();
    gFuelFeed = new FuelFeed();
    gApuSystem = new ApuSystem();
    gNavDatabase = new NavDatabase();
    // Only warns: creation goes on, so the later objects exist even without the database.
    if (IsNavDatabaseMissing())
        ShowMessageBox("WARNING !! The Quorlan Navigation Database was not found",
                       "Please install the database.");
    gMapDataLoader = new MapDataLoader();
    gAmbientSounds = new AmbientSounds();
    gHydraulicSystem = new HydraulicSystem();
}

ModuleLifecycleStats GetModuleLifecycleStats() {
    // Filled by position, so the order must follow the struct's fields; swapping two of the same
    // type would still compile.
    return {gLife.connectCount,     gLife.objectsCreated, gLife.firstFrameDone,
            gLife.firstFrameSetups, gLife.stateSaved,     gLife.keyboardReady,
            gLife.frameChainRuns,   gLife.everyCallRuns,  gLife.panelStateSaves};
}

void ResetModuleStateForTesting() {
    // The order counts: objectsCreated must be read before gLife is reset, and once reset it keeps
    // ObjectsAtUnload from deleting anything again.
    if (gLife.objectsCreated) Destroy(ObjectSet{});
    ClearGlobalObjects();
    gLife = LifecycleState{};
    gSharedCockpitBlock = SharedCockpitBlock{};
    ResetNamedVariablesForTesting();
    ResetMessageBoxForTesting();
    ResetSystemGaugeForTesting();
    SimData::ResetForTesting();
    McduDisplay::ResetProcessState();
}
