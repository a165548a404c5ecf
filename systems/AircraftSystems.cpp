/*
 * Brings the simulator into line with the cockpit switches once per frame and derives the power,
 * engine and bus states from its readings. Update settles first whether there is power, because
 * the panel lighting and the sign chime depend on it, and then runs the other steps in an order in
 * which later ones use earlier results. Switch positions belong to the object, while latches,
 * timers and the previous frame's readings sit in gProcess and outlive it. Corrections go out as
 * key events, mostly when the simulator's reading disagrees with a switch.
 */
#include "systems/AircraftSystems.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "systems/ApuSystem.h"
#include "systems/HydraulicSystem.h"
#include "systems/SystemsPeers.h"

#include <cstdio>
#include <string>

namespace {

// What the aircraft systems keep once per process, whichever object is current.
struct ProcessState {
    // Both factors stay at 1.0 until a battery voltage is first asked for.
    bool batteryFactorsDrawn = false;
    std::array<double, 2> batteryFactors{1.0, 1.0};
    bool apuBatteryVoltageTaken = false;
    float apuBatteryVoltage = 0.0f;
    // Set to 1 on the ground and back to 0 by the automatic disarm, so that the disarm happens
    // once per flight.
    int32_t autobrakeDisarmLatch = 0;
    // Frame time at which the disarm conditions were first met; 0.0 means the timer is not
    // running.
    double autobrakeDisarmTimer = 0.0;
    int32_t previousPushback = 0;
    int32_t previousCabinFlagA = 0;
    int32_t previousCabinFlagB = 0;
    // 1 while the automatic sign is lit; it selects which of the two conditions is tested next.
    int32_t seatBeltLatch = 0;
    bool weightUnitsSynced = false;
};

ProcessState gProcess;

// A factor of 1.0 to 1.1 that makes each battery read a little differently.
double DrawBatteryFactor() { return NextRandom() / 32767.0 * 0.1 + 1.0; }

bool IsAirborne() { return SimData::IsOnGround() == 0; }

bool IsEngineRunningWithGenerator(int engine) {
    return SimData::IsEngineVar624AboveOne(engine) != 0 && SimData::GetEngineVar565(engine) != 0;
}

// Widens the text character by character, which is enough for the plain ASCII patterns used here.
// "ENG%d OFF" with engine 3 gives "ENG3 OFF"; a text beyond 63 characters would be cut.
std::wstring EngineText(const char* pattern, int engine) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, engine);
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

// The automatic seat-belt sign: lit from taxi or below 10,000 ft until above it, or parked with the
// engines off.
int32_t AutomaticSeatBeltSign(bool allEnginesOff) {
    const bool airborne = IsAirborne();
    if (gProcess.seatBeltLatch == 0) {
        if ((!airborne && SimData::GetGroundSpeed() > 1.0) || (airborne && SimData::GetAltitude() < 10000.0)) {
            gProcess.seatBeltLatch = 1;
            return 1;
        }
        return 0;
    }
    // The switch-off height lies 1 ft above the switch-on height, so the sign cannot flicker at
    // the boundary: at 10,000.5 ft a lit sign stays lit and an unlit one stays off.
    if ((airborne && SimData::GetAltitude() >= 10001.0) ||
        (!airborne && allEnginesOff && SimData::IsParkingBrakeSet() != 0)) {
        gProcess.seatBeltLatch = 0;
        return 0;
    }
    return 1;
}

} // namespace

AircraftSystems::AircraftSystems() {
    FillMessageTexts();
    UpdateEngineFlags();
    // The selectors start from what the simulator shows, so the first update finds no mismatch to
    // correct unless the simulator has changed meanwhile.
    strobeSelector_ = SimData::GetStrobeLights() != 0 ? 2 : 0;
    const int32_t master = SimData::GetTokenVar364() != 0 ? 1 : 0;
    batterySwitch_ = {master, master};
}

void AircraftSystems::FillMessageTexts() {
    constexpr int32_t W = EcamMessage::kWarning, C = EcamMessage::kCaution, M = EcamMessage::kMemo;
    // The number is the record's fixed slot, which other code uses through GetWarning. It must
    // stay below kWarningCount, as the array access is unchecked; slots not named here get no
    // text.
    auto warn = [this](int i, std::wstring_view text, int32_t level) { warnings_[i] = EcamMessage(text, level); };
    warn(0, L"GND SPLRS ARMED", M);
    warn(2, L"!FUEL! L WING TK LO LVL", W);
    warn(3, L"!FUEL! R WING TK LO LVL", W);
    warn(4, L"!FUEL! L + R WING TK LO LVL", W);
    // Each engine fills one slot in five runs: 5 to 8, 9 to 12, 19 to 22, 32 to 35 and 36 to 39.
    // Engine 2, for example, takes 6, 10, 20, 33 and 37.
    for (int n = 1; n <= 4; ++n) {
        warn(4 + n, EngineText("ENG%d OFF", n), W);
        warn(8 + n, EngineText("ENG%d FIRE", n), W);
        warn(18 + n, EngineText("!ELEC! GEN %d OFF", n), C);
        warn(31 + n, EngineText("ENG%d OIL PRESS", n), W);
        warn(35 + n, EngineText("ENG%d FUEL PRESS", n), C);
    }
    warn(13, L"DOOR", W);
    warn(16, L"OVERSPEED", W);
    warn(23, L"!ELEC! BAT 1 OFF", C);
    warn(24, L"!ELEC! BAT 2 OFF", C);
    warn(25, L"ELEC", W);
    warn(26, L"VACUUM", W);
    warn(27, L"VACUUM", C);
    warn(28, L"OIL WARNING", C);
    warn(29, L"HYDRAULICS", W);
    warn(40, L"SEAT BELTS", M);
    warn(41, L"NO SMOKING", M);
    warn(45, L"!L/G! GEAR NOT DOWN", W);
    warn(50, L"!FUEL! CTR TK PUMPS OFF", C);
    warn(52, L"!ENG! THRUST LOCKED", C);
    warn(53, L"!AUTO FLT! AP OFF", W);
    warn(54, L"!CONFIG! FLAPS NOT T.O CFG", W);
    warn(56, L"!CONFIG! SPD BRK NOT RETR", W);
    warn(58, L"!DOOR! NOT CLOSED", W);
    warn(59, L"!CONFIG! PARK BRK ON", W);
    warn(60, L"IRS IN ALIGN", M);
    warn(61, L"FLEX TEMP NOT SET", W);
    warn(64, L"!F/CTL! SEC 1 FAULT", C);
    warn(65, L"!F/CTL! SEC 2 FAULT", C);
    for (int n = 1; n <= 3; ++n) warn(68 + n, EngineText("!F/CTL! PRIM %d FAULT", n), C);
    warn(72, L"GPWS SYS MODE OFF", M);
    warn(73, L"GPWS G/S MODE OFF", M);

    auto memo = [this](int i, std::wstring_view text, int32_t level) { memos_[i] = EcamMessage(text, level); };
    memo(0, L"PARK BRK", M);
    memo(1, L"SPEED BRK", M);
    memo(2, L"ENG A. ICE", M);
    memo(3, L"WING A. ICE", M);
    memo(4, L"A/P OFF", C);
    memo(5, L"A/THR OFF", C);
    memo(7, L"AUTO BRK LOW", M);
    memo(8, L"AUTO BRK MED", M);
    memo(9, L"AUTO BRK MAX", M);
    memo(10, L"AUTO BRK HI", M);
    memo(11, L"T.O INHIBIT", EcamMessage::kInhibitionMemo);
    memo(12, L"LDG INHIBIT", EcamMessage::kInhibitionMemo);
    memo(13, L"APU AVAIL", M);
    memo(14, L"APU BLEED", M);
    memo(15, L"LDG LT", M);
    memo(16, L"STROBE LT OFF", M);
    memo(17, L"IGNITION", M);
    memo(18, L"NW STRG DISC", M);
    memo(19, L"HYD PTU", M);
    memo(20, L"LAND ASAP", W);
    memo(22, L"GPWS FLAP 3", M);
}

bool AircraftSystems::IsPowerAvailable() {
    // Written before the early returns, so GetGpuEnergy() is current even when a generator already
    // settles the answer.
    gpuEnergy_ = extPowerA_ != 0 || extPowerB_ != 0 ? 1 : 0;
    const int engines = SimData::GetEngineCount();
    for (int engine = 0; engine < engines; ++engine)
        if (SimData::GetGeneratorLevel(engine) > 13.0) return true;
    if (SimData::GetTokenVar364() != 0) return true;
    if (gApuSystem && gApuSystem->IsAvailable() && gApuSystem->IsGeneratorOn()) return true;
    return gpuEnergy_ != 0;
}

bool IsPowerAvailable() { return gAircraftSystems && gAircraftSystems->IsPowerAvailable(); }

void AircraftSystems::Update() {
    // One reading serves the whole frame, for the lighting and the cabin signs alike, even if the
    // battery step below toggles the master.
    const bool powered = IsPowerAvailable();
    if (!powered && SimData::GetPanelLights() != 0) Host::SendKeyEvent(kEventPanelLightsOff, 0);

    const bool lit = SimData::GetTimeOfDay() != 1 && SimData::GetPanelLights() != 0 && powered;
    gSharedCockpitBlock.PanelLit = lit ? 1 : 0;
    // Flooded implies lit: without power or panel lights the flood switch has no effect here.
    gSharedCockpitBlock.PanelFlooded = lit && floodLight_ != 0 ? 1 : 0;

    // Repeated every frame because the setter can hand the switch on only while a hydraulic system
    // exists; one created later still receives the position.
    if (gHydraulicSystem) gHydraulicSystem->SetPtuSwitch(ptuSwitch_);

    const int32_t pushback = SimData::IsPushbackActive();
    if (pushback != 0)
        pushbackInProgress_ = 1;
    else if (gProcess.previousPushback != 0)
        pushbackInProgress_ = 0;
    gProcess.previousPushback = pushback;

    // Tried again on each frame until the peer reports success, then not again in this process.
    if (!gProcess.weightUnitsSynced)
        gProcess.weightUnitsSynced = SystemsPeers::SyncWeightUnits(Preferences::GetUnitSystem() == 0 ? 1 : 0);

    UpdateStrobes();
    UpdateProbeHeat();
    UpdateBatteries();
    // Must run before UpdateCabinSigns, whose automatic seat-belt sign tests allEnginesOff_.
    UpdateEngineFlags();
    UpdateMemoTiming();
    EvaluateWarnings();
    UpdateCabinSigns(powered);
    UpdateAutobrakeDisarm();
    // Follows the evaluation so that the display receives this frame's active records and not the
    // last frame's.
    PostMessages(SystemsPeers::EngineWarningMessages());
    UpdateAcBuses();
}

void AircraftSystems::UpdateStrobes() {
    // Cleared first, so that the flag speaks for this frame only.
    strobeCommandSent_ = 0;
    const bool airborne = IsAirborne();
    const bool strobesOn = SimData::GetStrobeLights() != 0;
    // Position 1 follows the flight state: the strobes are switched on once airborne and off again
    // on the ground. Positions 2 and 0 force them on and off. No event is sent while the simulator
    // already agrees.
    if (!strobesOn && (strobeSelector_ == 2 || (strobeSelector_ == 1 && airborne))) {
        Host::SendKeyEvent(kEventStrobesOn, 0);
        strobeCommandSent_ = 1;
    } else if (strobesOn && (strobeSelector_ == 0 || (strobeSelector_ == 1 && !airborne))) {
        Host::SendKeyEvent(kEventStrobesOff, 0);
        strobeCommandSent_ = 1;
    }
}

void AircraftSystems::UpdateProbeHeat() {
    const bool heatOn = SimData::GetProbeHeat() != 0;
    if (probeWindowHeat_ != 0) {
        if (!heatOn) Host::SendKeyEvent(kEventProbeHeatOn, 0);
    } else if (IsAirborne()) {
        // In flight the probes are heated whatever the switch says.
        if (!heatOn) Host::SendKeyEvent(kEventProbeHeatOn, 0);
    } else if (heatOn) {
        // Reached only on the ground with the switch off.
        Host::SendKeyEvent(kEventProbeHeatOff, 0);
    }
}

void AircraftSystems::UpdateBatteries() {
    busSync_ = 0;
    const double volts = SimData::GetTokenVar759();
    // A switched-off battery always gets status 1; one that is on needs a reading of at least
    // 10.0. With the switch on, 9.5 gives 0.
    for (int i = 0; i < 2; ++i) batteryStatus_[i] = batterySwitch_[i] == 0 || volts >= 10.0 ? 1 : 0;

    const int32_t master = SimData::GetTokenVar364() != 0 ? 1 : 0;
    // After a toggle the counter is 4. While the old reading persists, three updates count it to
    // 3, 2 and 1 and return; the fourth reaches 0 and falls through to compare again, so a lost
    // toggle is retried. The expected reading ends the wait at once.
    if (batteryMasterWait_ > 0) {
        if (master == expectedBatteryMaster_)
            batteryMasterWait_ = 0;
        else if (--batteryMasterWait_ > 0)
            return;
    }
    // One simulator master stands for both batteries, so switching one off while the other stays
    // on sends nothing.
    const bool anyOn = batterySwitch_[0] != 0 || batterySwitch_[1] != 0;
    if (anyOn != (master != 0)) {
        busSync_ = 1;
        Host::SendKeyEvent(kEventBatteryMaster, 0);
        // The event is a toggle, so the reading to wait for is the opposite of the present one.
        expectedBatteryMaster_ = master ? 0 : 1;
        batteryMasterWait_ = kBatteryMasterWaitFrames;
    }
}

void AircraftSystems::UpdateEngineFlags() {
    // Both flags start at 1 and each engine clears one of them. A mix of running and stopped
    // engines leaves both 0, and an engine count of 0 leaves both 1.
    allEnginesRunning_ = 1;
    allEnginesOff_ = 1;
    const int engines = SimData::GetEngineCount();
    for (int engine = 0; engine < engines; ++engine) {
        if (SimData::IsEngineVar624AboveOne(engine) != 0)
            allEnginesOff_ = 0;
        else
            allEnginesRunning_ = 0;
    }
}

void AircraftSystems::UpdateCabinSigns(bool powered) {
    switch (seatBeltSign_) {
    case 0: SimData::SetCabinFlagA(0); break;
    case 1: SimData::SetCabinFlagA(AutomaticSeatBeltSign(allEnginesOff_ != 0)); break;
    case 2: SimData::SetCabinFlagA(1); break;
    // A position outside 0 to 2 leaves the simulator's flag as it was.
    default: break;
    }
    switch (noSmokingSign_) {
    case 0: SimData::SetCabinFlagB(0); break;
    case 1:
    case 2: SimData::SetCabinFlagB(1); break;
    default: break;
    }
    // Read back from the simulator rather than remembered from above, so a change made elsewhere
    // sounds the chime too.
    const int32_t flagA = SimData::GetCabinFlagA();
    const int32_t flagB = SimData::GetCabinFlagB();
    if (powered && (flagA != gProcess.previousCabinFlagA || flagB != gProcess.previousCabinFlagB) &&
        gCockpitSoundPlayer)
        gCockpitSoundPlayer->PlaySigns();
    // Stored even without power, so a change made while the cockpit is dark does not chime when
    // power returns.
    gProcess.previousCabinFlagA = flagA;
    gProcess.previousCabinFlagB = flagB;
}

void AircraftSystems::UpdateAutobrakeDisarm() {
    // Being on the ground arms the disarm for the next flight.
    if (!IsAirborne()) gProcess.autobrakeDisarmLatch = 1;
    if (SimData::IsGearRetracted() && SimData::GetAutobrakeSetting() != 1 && gProcess.autobrakeDisarmLatch != 0) {
        const double now = SimData::GetFrameTime();
        // If the conditions are first met at 100.0, the timer keeps 100.0; at 110.0 the difference
        // is exactly 10.0 and nothing happens yet, and the first later frame disarms.
        if (gProcess.autobrakeDisarmTimer == 0.0) gProcess.autobrakeDisarmTimer = now;
        if (now - gProcess.autobrakeDisarmTimer > 10.0) {
            SimData::StepAutobrakeTo(1);
            gProcess.autobrakeDisarmLatch = 0;
        }
    } else {
        // An interruption restarts the ten seconds from the beginning. After a disarm the cleared
        // latch leads here as well.
        gProcess.autobrakeDisarmTimer = 0.0;
    }
}

void AircraftSystems::UpdateAcBuses() {
    acBus_ = {0, 0, 0, 0};
    const bool apuPower = gApuSystem && gApuSystem->IsAvailable() && gApuSystem->IsGeneratorOn();
    // Engines and buses are handled in pairs, 0 with 1 and 2 with 3: one running engine with its
    // generator on powers both buses of its pair.
    for (int first = 0; first < 4; first += 2) {
        const int second = first + 1;
        const bool firstOn = IsEngineRunningWithGenerator(first);
        const bool secondOn = IsEngineRunningWithGenerator(second);
        if (firstOn) acBus_[first] = acBus_[second] = 1;
        if (secondOn) {
            acBus_[second] = 1;
            acBus_[first] = 1;
        }
    }
    // External power B feeds the first pair and A the second, while the APU generator feeds all
    // four. These lines only add power, so they cannot undo what an engine supplies.
    if (extPowerB_ != 0 || apuPower) acBus_[0] = acBus_[1] = 1;
    if (extPowerA_ != 0 || apuPower) acBus_[2] = acBus_[3] = 1;
}

void AircraftSystems::UpdateAutobrake() {
    // Only setting 5 is disarmed, and only in phases above 2 with the ground condition met;
    // otherwise the call changes nothing.
    if (SystemsPeers::FlightPhase() > 2 && SimData::IsGroundConditionMet() &&
        SimData::GetAutobrakeSetting() == 5)
        SimData::StepAutobrakeTo(1);
}

bool AircraftSystems::IsAnyPrimOn() const {
    for (int32_t on : primSwitch_)
        if (on != 0) return true;
    return false;
}

float AircraftSystems::GetBatteryVoltage(int i) const {
    // The draw comes before the switch test, so the first call fixes both factors even for a
    // battery that is off. They live in gProcess, which lets a const method set them.
    if (!gProcess.batteryFactorsDrawn) {
        gProcess.batteryFactors = {DrawBatteryFactor(), DrawBatteryFactor()};
        gProcess.batteryFactorsDrawn = true;
    }
    // An index other than 0 or 1 reads as 0.0 volts and never reaches the arrays.
    if (i < 0 || i > 1 || batterySwitch_[i] == 0) return 0.0f;
    // A reading of 24.0 with a factor of 1.05 gives 26.0 * 1.05 = 27.3.
    return static_cast<float>((SimData::GetTokenVar759() + 2.0) * gProcess.batteryFactors[i]);
}

float AircraftSystems::GetApuBatteryVoltage() const {
    // Unlike the main batteries, the voltage itself is frozen at the first call, even if the
    // switch is off then; later calls return that value or 0.0.
    if (!gProcess.apuBatteryVoltageTaken) {
        gProcess.apuBatteryVoltage = static_cast<float>((SimData::GetTokenVar759() + 2.0) * DrawBatteryFactor());
        gProcess.apuBatteryVoltageTaken = true;
    }
    return apuBatterySwitch_ != 0 ? gProcess.apuBatteryVoltage : 0.0f;
}

void ResetAircraftSystemsProcessStateForTesting() {
    // Existing AircraftSystems objects keep their switches; only the state outside them is reset.
    gProcess = ProcessState{};
    ResetEcamProcessStateForTesting();
}
