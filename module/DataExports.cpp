/*
 * Collects cockpit and flight data once per frame and hands it to callers on other threads through
 * two fixed-layout records. RunDataExportFrame carries out posted requests, reads the system
 * objects without holding the lock, then stores the results in gSnapshot under gMutex. The record
 * getters copy from that snapshot into module-owned records and return their addresses. Requests
 * travel the other way as atomic flags. The MCDU key settings stand apart: they have their own
 * mutex, are loaded from the preferences on first use and are written back by the setters.
 */
#include "module/DataExports.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/NumberBounds.h"
#include "core/Preferences.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "display/pfd/PrimaryFlightDisplay.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "fmgc/CharacteristicSpeeds.h"
#include "fmgc/Fmgc.h"
#include "panels/TransponderGauge.h"
#include "platform/sys/Log.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/AutoflightComputer.h"
#include "systems/EngineStart.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace {

// ---- Readings of the objects; each object that does not exist leaves the neutral value ---------

int32_t HighestLeverZone() {
    return gThrustLeverSet ? gThrustLeverSet->GetHighestLeverZone() : -1;
}
int32_t TcasModeSelector() {
    return GetTcasMode();
}
// ReadInternal picks the results by position, so the order here (sink rate, gear, flaps, terrain)
// must match its indexes 0 to 3.
std::array<int32_t, 4> GpwsAlerts() {
    if (!gGpwsComputer) return {0, 0, 0, 0};
    const int32_t* flags = gGpwsComputer->GetAlertFlags();
    return {flags[GpwsComputer::kSinkRate], flags[GpwsComputer::kTooLowGear], flags[GpwsComputer::kTooLowFlaps],
            flags[GpwsComputer::kTooLowTerrain]};
}
// Zeroes kAlertCount flags through the pointer, whether or not GpwsAlerts exports them.
void ClearGpwsAlerts() {
    if (!gGpwsComputer) return;
    int32_t* flags = gGpwsComputer->GetAlertFlags();
    std::fill(flags, flags + GpwsComputer::kAlertCount, 0);
}
// In the record's order, which puts the common mode last.
std::array<int32_t, 12> FmaCodes(const PrimaryFlightDisplay* pfd) {
    // Empty braces zero the whole array, so a missing display gives twelve zeros and no old codes
    // stay in the record.
    if (!pfd) return {};
    return {pfd->GetFmaAutoThrustMode(),     pfd->GetFmaManualThrustMode(), pfd->GetFmaThrustMessage(),
            pfd->GetFmaVerticalMode(),       pfd->GetFmaVerticalArmedMode(), pfd->GetFmaLateralMode(),
            pfd->GetFmaLateralArmedMode(),   pfd->GetFmaApproachCapability(), pfd->GetFmaCat3Mode(),
            pfd->GetFmaMinimumsMode(),       pfd->GetFmaAutopilotMode(),    pfd->GetFmaCommonMode()};
}
int32_t FlapConfiguration() {
    return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0;
}
// The zero defaults are the result when there is no FMGC; ReadHud then exports 0 for each of these
// speeds.
struct Speeds {
    float flapRetract = 0.0f, slatRetract = 0.0f, greenDot = 0.0f, nextConfigMax = 0.0f;
    int32_t lowSpeedLimit = 0;
    float stall = 0.0f, max = 0.0f;
};
Speeds PerformanceSpeeds() {
    if (!gFmgc) return {};
    // One object built from one reading of the inputs serves all the speeds, so they agree with
    // each other.
    const CharacteristicSpeeds speeds(ReadPerformanceInputs());
    Speeds s;
    s.flapRetract = static_cast<float>(speeds.GetFlapRetractSpeed(-1.0));
    s.slatRetract = static_cast<float>(speeds.GetSlatRetractSpeed(-1.0));
    s.greenDot = static_cast<float>(speeds.GetGreenDotSpeed(-1.0));
    s.nextConfigMax = static_cast<float>(speeds.GetNextConfigMaxSpeed());
    s.lowSpeedLimit = speeds.GetLowSpeedLimit(-1, -1.0);
    s.stall = static_cast<float>(speeds.GetStallSpeed(-1, -1.0));
    s.max = static_cast<float>(speeds.GetMaxSpeed());
    return s;
}
// Fuel pumps in the preset's order: the left, right and centre pairs.
void SwitchOffFuelPumps() {
    // Pumps 1 and 4 form the left pair, 2 and 5 the right, 3 and 6 the centre, which is why the
    // calls do not run in number order.
    FuelFeed* feed = gFuelFeed;
    if (!feed) return;
    feed->SetPump1(0);
    feed->SetPump4(0);
    feed->SetPump2(0);
    feed->SetPump5(0);
    feed->SetPump3(0);
    feed->SetPump6(0);
}

// ---- The snapshot ---------------------------------------------------------------------------------

InternalDataRecord NeutralInternal() {
    // Zero is neutral for the other fields, but as a lever zone it would mean reverse, hence the
    // -1.
    InternalDataRecord r{};
    r.highestLeverZone = -1;
    return r;
}

// The bars need a marker of their own because 0 is a possible bar position.
HudDataRecord NeutralHud() {
    HudDataRecord r{};
    r.flightDirectorRoll = r.flightDirectorPitch = r.flightDirectorYaw = HudDataRecord::kBarNotDrawn;
    r.glidePathAngle = -3.0;
    return r;
}

// A default-made Snapshot is the state before the first frame: neutral records and published
// false, which makes AircraftParked return 0.
struct Snapshot {
    bool published = false;
    bool parked = false;
    InternalDataRecord internal = NeutralInternal();
    HudDataRecord hud = NeutralHud();
};

std::mutex gMutex;
Snapshot gSnapshot;                               // under gMutex
InternalDataRecord gInternal = NeutralInternal(); // the exported records, filled under gMutex
HudDataRecord gHud = NeutralHud();
// The gauge thread's own copy of the HUD record: the arrival-runway fields keep their values while
// the plan has none.
HudDataRecord gHudWork = NeutralHud();

// Set by the exports and cleared by the next frame. Several requests before that frame merge into
// one.
std::atomic<bool> gColdAndDarkRequested{false};
std::atomic<bool> gGpwsResetRequested{false};

// Starts from the neutral record on every frame, so the fields of an object that has gone fall
// back to neutral. ReadHud differs here.
InternalDataRecord ReadInternal() {
    InternalDataRecord r = NeutralInternal();
    if (gApuSystem) r.apuAvailable = gApuSystem->IsAvailable() ? 1 : 0;
    if (gThrustLeverSet) r.highestLeverZone = HighestLeverZone();
    r.tcasModeSelector = TcasModeSelector();
    r.baroStandard = gSharedCockpitBlock.BaroStandard;
    if (gFmgc) {
        r.transitionAltitude = gFmgc->GetTransitionAltitude();
        r.irsAlignmentState = gFmgc->GetIrsAlignmentState();
    }
    r.ignitionSelector = GetIgnitionSwitch();
    r.seatBeltSign = SimData::GetCabinFlagA();
    r.noSmokingSign = SimData::GetCabinFlagB();
    if (gGpwsComputer) {
        const auto alerts = GpwsAlerts();
        r.gpwsSinkRate = alerts[0];
        r.gpwsTooLowGear = alerts[1];
        r.gpwsTooLowFlaps = alerts[2];
        r.gpwsTooLowTerrain = alerts[3];
    }
    if (gAircraftSystems) {
        r.cautionCount = gAircraftSystems->GetCautionCount();
        r.warningCount = gAircraftSystems->GetWarningCount();
    }
    return r;
}

// Overwrites a record that lasts from frame to frame. Fields inside a test for an object keep
// their last value when the object is missing: a selectedHeading of 270 stays 270 without an
// autoflight computer. Fields outside such tests are refreshed each time.
void ReadHud(HudDataRecord& r) {
    r.powerAvailable = IsPowerAvailable() ? 1 : 0;
    const PrimaryFlightDisplay* pfd = GetPrimaryFlightDisplay();
    const auto fma = FmaCodes(pfd);
    std::copy(fma.begin(), fma.end(), r.fmaCodes);
    if (const AutoflightComputer* afc = gAutoflightComputer) {
        r.selectedHeading = afc->GetSelectedHeading();
        r.selectedFpa = afc->GetSelectedFpa();
        r.targetSpeed = afc->GetLimitedTargetSpeed();
        r.selectedAltitude = afc->GetSelectedAltitude();
        r.verticalTrend = afc->GetVerticalTrend();
    }
    r.athrActive = gSharedCockpitBlock.AthrActive;
    r.lsShown = gSharedCockpitBlock.LsShown;
    r.heightAboveGround = SimData::GetHeightAboveGroundRounded();
    r.track = SimData::GetTrack();
    r.flightPathAngle = SimData::IsOnGround() ? 0.0f : static_cast<float>(SimData::GetFlightPathAngle());
    r.predictedAirspeed = TruncToInt32(SimData::GetPredictedAirspeed());
    r.baroSetting = pfd ? static_cast<float>(pfd->GetBaroSetting()) : 0.0f;
    r.flightDirectorRoll = pfd ? pfd->GetFlightDirectorRoll() : HudDataRecord::kBarNotDrawn;
    r.flightDirectorPitch = pfd ? pfd->GetFlightDirectorPitch() : HudDataRecord::kBarNotDrawn;
    r.flightDirectorYaw = pfd ? pfd->GetFlightDirectorYawBar() : HudDataRecord::kBarNotDrawn;
    r.flapConfiguration = FlapConfiguration();
    const Speeds speeds = PerformanceSpeeds();
    r.flapRetractSpeed = speeds.flapRetract;
    r.slatRetractSpeed = speeds.slatRetract;
    r.greenDotSpeed = speeds.greenDot;
    r.nextConfigMaxSpeed = speeds.nextConfigMax;
    r.lowSpeedLimit = speeds.lowSpeedLimit;
    r.stallSpeed = speeds.stall;
    // A stall speed of 120 gives 102 here.
    r.stallSpeed85 = 0.85f * speeds.stall;
    r.maxSpeed = speeds.max;
    r.glidePathAngle = -3.0;

    const Fmgc* fmgc = gFmgc;
    // Set before the early return, so a missing FMGC reports 0 while the FMGC fields below keep
    // their last values.
    r.irsAligned = fmgc && fmgc->GetIrsAlignmentState() == IrsAligned ? 1 : 0;
    if (!fmgc) return;
    r.flexTemp = fmgc->GetFlexTemp();
    r.decisionHeight = fmgc->GetDecisionHeight();
    r.minimumDescentAltitude = fmgc->GetMinimumDescentAltitude();
    r.speedMarginLow = fmgc->GetSpeedMarginLow();
    r.speedMarginHigh = fmgc->GetSpeedMarginHigh();
    const PlanRunway* runway = fmgc->GetActivePlan()->GetArrivalRunway();
    // An id of -1 marks a plan without an arrival runway. Only the length changes then; position,
    // elevation, heading and width still describe the previous runway, so readers must check the
    // length first.
    if (runway->id == -1) {
        r.runwayLength = -1.0;
        return;
    }
    r.runwayLatitude = runway->latitude;
    r.runwayLongitude = runway->longitude;
    r.runwayElevation = runway->elevation;
    r.runwayTrueHeading = runway->trueHeading;
    r.runwayWidth = runway->width;
    r.runwayLength = runway->length;
}

// The host fills in the type along with the value, and the type tells which union member is valid.
// Integers are widened to double so that callers can compare either kind with 0.0.
double RefreshedToken(int32_t id) {
    TokenRecord record;
    record.id = id;
    Host::RefreshToken(record);
    return record.type == TOKEN_INT ? record.value.i : record.value.d;
}

void SendOff(int32_t event) {
    Host::SendKeyEvent(event, 0);
}

// ---- MCDU key settings ----------------------------------------------------------------------------

constexpr int32_t kMaxModifier = 4;
constexpr int32_t kMaxLocker = 3;

// Caches both settings so that the preferences are read on first use. The separate mutex lets
// key-setting calls proceed without waiting for gMutex.
struct KeySettings {
    std::mutex mutex;
    bool read = false;
    int modifier = 0;
    int locker = 1;

    // Called with the mutex held.
    void EnsureRead() {
        if (read) return;
        Preferences::ReadMcduKeySettings(modifier, locker);
        read = true;
    }
};
KeySettings gKeySettings;

} // namespace

bool IsAircraftParked() {
    return SimData::IsOnGround() != 0 && SimData::IsParkingBrakeSet() != 0 && SimData::GetGroundSpeed() < 1.0;
}

// Acts at once on the calling thread, using live simulator data, whereas AircraftParked answers
// from the snapshot and posts a request.
bool ApplyColdAndDarkIfParked() {
    if (!IsAircraftParked()) return false;
    ApplyColdAndDark();
    ResetFlight();
    return true;
}

// Does not test whether the aircraft is parked; that is left to the callers. Steps that need a
// missing object are skipped, and the simulator events are still sent.
void ApplyColdAndDark() {
    for (int32_t event : {0x101C3, 0x101C8, 0x101CD, 0x101D2})
        SendOff(event);
    ResetEngineStarters();
    if (ApuSystem* apu = gApuSystem) {
        apu->Stop();
        apu->SetMaster(0);
    }
    if (AircraftSystems* systems = gAircraftSystems) systems->SetGpuEnergy(0);
    // The generator tokens are four, one per engine.
    const int engines = std::clamp(SimData::GetEngineCount(), 0, SimData::kEngines);
    // Event numbers follow the engine index: index 2 sends 0x1033D. The clamp above bounds the
    // index, and a negative engine count gives no passes.
    for (int i = 0; i < engines; ++i)
        if (SimData::GetEngineVar565(i) != 0) SendOff(0x1033B + i);
    if (SimData::GetTokenVar364() != 0) SendOff(0x102C1);
    if (SimData::GetTokenVar740() != 0) SendOff(0x102F5);
    for (int32_t event : {0x1020C, 0x10209, 0x10205})
        SendOff(event);
    if (SimData::GetTokenVar619() != 0) SendOff(0x1034B);
    // Pairs each light's token with its event. The event is sent only if the token reads non-zero,
    // so a light that is already off gets none.
    constexpr struct {
        int32_t token;
        int32_t event;
    } kLights[] = {{368, 0x102BF}, {621, 0x1034A}, {369, 0x102C0}, {622, 0x10349}};
    for (const auto& light : kLights)
        if (RefreshedToken(light.token) != 0.0) SendOff(light.event);
    if (AircraftSystems* systems = gAircraftSystems) systems->SetStrobeLightSwitch(0);
    SendOff(0x101EE);
    SwitchOffFuelPumps();
}

void RunDataExportFrame() {
    // The exchange reads and clears the flag in one step, so a request posted just afterwards is
    // kept for the next frame. Requests run before the readings so that this frame's snapshot
    // already shows their effect.
    if (gColdAndDarkRequested.exchange(false)) {
        ApplyColdAndDark();
        ResetFlight();
    }
    if (gGpwsResetRequested.exchange(false)) ClearGpwsAlerts();

    const InternalDataRecord internal = ReadInternal();
    ReadHud(gHudWork);
    const bool parked = IsAircraftParked();

    // Taken only after all the readings are done, so exporting threads wait no longer than the
    // copying takes.
    std::lock_guard lock(gMutex);
    gSnapshot.published = true;
    gSnapshot.parked = parked;
    gSnapshot.internal = internal;
    gSnapshot.hud = gHudWork;
}

// The only place that holds both mutexes, gMutex first. Clearing the read flag makes the next key
// call load the preferences again; the cached values themselves are not reset.
void ResetDataExportsForTesting() {
    std::lock_guard lock(gMutex);
    gSnapshot = Snapshot{};
    gInternal = NeutralInternal();
    gHud = NeutralHud();
    gHudWork = NeutralHud();
    gColdAndDarkRequested = false;
    gGpwsResetRequested = false;
    std::lock_guard keys(gKeySettings.mutex);
    gKeySettings.read = false;
}

int32_t AircraftParked() {
    std::lock_guard lock(gMutex);
    if (!gSnapshot.published || !gSnapshot.parked) return 0;
    // Asked for once: a second call before the next frame does not run the preset twice.
    gColdAndDarkRequested = true;
    // Lasts until the next frame publishes the parked state afresh; if the aircraft is still
    // parked, a later call returns 1 and posts a new request.
    gSnapshot.parked = false;
    return 1;
}

InternalDataRecord* GetInternalData() {
    std::lock_guard lock(gMutex);
    // The copy keeps later frames from changing what the caller reads; another call to this getter
    // refills the same record. A caller comparing two frames must copy the first.
    gInternal = gSnapshot.internal;
    return &gInternal;
}

HudDataRecord* GetHUDData() {
    std::lock_guard lock(gMutex);
    gHud = gSnapshot.hud;
    return &gHud;
}

int32_t ResetInternalData() {
    std::lock_guard lock(gMutex);
    // The GPWS computer is left alone on this thread; its flags are cleared when the next frame
    // calls ClearGpwsAlerts.
    gGpwsResetRequested = true;
    // Callers read the record again at once; it must not show the alerts until the next frame.
    InternalDataRecord& r = gSnapshot.internal;
    r.gpwsSinkRate = r.gpwsTooLowGear = r.gpwsTooLowFlaps = r.gpwsTooLowTerrain = 0;
    return 0;
}

int32_t GetMCDUKeyModifier() {
    std::lock_guard lock(gKeySettings.mutex);
    gKeySettings.EnsureRead();
    return gKeySettings.modifier;
}

int32_t GetMCDUKeyLocker() {
    std::lock_guard lock(gKeySettings.mutex);
    gKeySettings.EnsureRead();
    return gKeySettings.locker;
}

void SetMCDUKeyModifier(int32_t modifier) {
    // Tested before the lock and the preferences are touched: 4 is accepted, 5 is logged and
    // dropped.
    if (modifier < 0 || modifier > kMaxModifier) {
        plat::sys::LogWarning("SetMCDUKeyModifier: value out of range, ignored");
        return;
    }
    std::lock_guard lock(gKeySettings.mutex);
    // Needed before storing, because the write below saves both settings. Without it an unread
    // locker would be saved as its default 1, and a later first read could replace the new
    // modifier.
    gKeySettings.EnsureRead();
    gKeySettings.modifier = modifier;
    Preferences::WriteMcduKeySettings(gKeySettings.modifier, gKeySettings.locker);
}

void SetMCDUKeyLocker(int32_t locker) {
    if (locker < 0 || locker > kMaxLocker) {
        plat::sys::LogWarning("SetMCDUKeyLocker: value out of range, ignored");
        return;
    }
    std::lock_guard lock(gKeySettings.mutex);
    gKeySettings.EnsureRead();
    gKeySettings.locker = locker;
    // Written while the mutex is still held, so two setters on different threads cannot save a
    // stale pair over a newer one.
    Preferences::WriteMcduKeySettings(gKeySettings.modifier, gKeySettings.locker);
}
