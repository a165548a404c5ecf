// The aircraft's electrical, air, light and sign switches, the lights-on test of the whole cockpit,
// the engine and AC-bus states, and the ECAM warning and memo records. Every frame it keeps the
// simulator's strobes, probe heat, battery master and cabin signs in step with the cockpit switches
// and writes the panel-lighting words of the shared cockpit block.
//
// One concrete class: the aircraft is always the four-engine one with autobrake, and nothing reaches
// the object through anything but these operations.
#pragma once

#include "systems/EcamMessage.h"

#include <array>
#include <cstdint>

class EcamMessageSink;

class AircraftSystems {
public:
    static constexpr int kWarningCount = 75;
    static constexpr int kMemoCount = 23;

    // Host key events the update sends.
    static constexpr int32_t kEventPanelLightsOff = 0x10209;
    static constexpr int32_t kEventStrobesOn = 0x10204;
    static constexpr int32_t kEventStrobesOff = 0x10205;
    static constexpr int32_t kEventProbeHeatOn = 0x10218;
    static constexpr int32_t kEventProbeHeatOff = 0x10219;
    static constexpr int32_t kEventBatteryMaster = 0x102c1; // a toggle
    // After a battery master toggle the update waits this many frames for the simulator to show it
    // before it may send another, so a reading that lags a frame cannot toggle the master back.
    static constexpr int kBatteryMasterWaitFrames = 4;

    AircraftSystems();
    virtual ~AircraftSystems() = default;
    AircraftSystems(const AircraftSystems&) = delete;
    AircraftSystems& operator=(const AircraftSystems&) = delete;

    virtual void Update();
    // The lights-on test. Sets GPU energy from the external power switches first.
    virtual bool IsPowerAvailable();
    // Key event 0x10034 (manual braking): disarms a maximum autobrake after the landing.
    virtual void UpdateAutobrake();
    virtual bool IsAnyPrimOn() const;
    // Which warnings and memos are active this frame, the master lights and the inhibits.
    virtual void EvaluateWarnings();

    bool AreAllEnginesRunning() const { return allEnginesRunning_ != 0; }
    bool AreAllEnginesOff() const { return allEnginesOff_ != 0; }

    // Volts; 0.0 while the battery's switch is off. Battery i is 0 or 1.
    float GetBatteryVoltage(int i) const;
    float GetApuBatteryVoltage() const;

    // --- ECAM records and flags ----------------------------------------------------------------
    EcamMessage& GetWarning(int i) { return warnings_[i]; }
    EcamMessage& GetMemo(int i) { return memos_[i]; }
    // Counts a warning or caution on the frame it becomes active, unless an inhibit is set or there
    // is no electrical power.
    void SetMessageActive(EcamMessage& message, int32_t active);
    // Sets both counts to 0 and resets the engine/warning display.
    void ClearWarningCounts();
    // The ECAM control panel's take-off configuration key: on the ground a press starts the check
    // and shows the take-off memo.
    void SetTakeoffConfigTest(int32_t pressed);
    // Thrust set for take-off on the ground.
    void StartTakeoffConfigCheck();
    // Master warning acknowledged.
    void ClearTakeoffConfigCheck() { takeoffConfigActive_ = 0; }
    bool IsTakeoffConfigCheckActive() const { return takeoffConfigActive_ != 0; }
    bool IsTakeoffInhibitSet() const { return takeoffInhibit_ != 0; }
    bool IsLandingInhibitSet() const { return landingInhibit_ != 0; }
    // The IRS alignment's remaining minutes.
    void SetIrsAlignMessage(int minutes);
    // Adds each active record the engine/warning display does not show yet to its lists and takes
    // back each shown one that is no longer active, warnings first, in record order.
    void PostMessages(EcamMessageSink* display);
    bool IsMasterWarningOn() const { return masterWarning_ != 0; }
    bool IsMasterCautionOn() const { return masterCaution_ != 0; }
    int32_t GetWarningCount() const { return warningCount_; }
    int32_t GetCautionCount() const { return cautionCount_; }
    bool IsTakeoffMemoShown() const { return takeoffMemoShown_ != 0; }
    bool IsLandingMemoShown() const { return landingMemoShown_ != 0; }
    bool IsTakeoffConfigPressed() const { return takeoffConfigPressed_ != 0; }

    // --- Switches and states -------------------------------------------------------------------
    int32_t IsPushbackInProgress() const { return pushbackInProgress_; }

    int32_t GetSeatBeltSign() const { return seatBeltSign_; }
    void SetSeatBeltSign(int32_t v) { seatBeltSign_ = v; }
    int32_t GetNoSmokingSign() const { return noSmokingSign_; }
    void SetNoSmokingSign(int32_t v) { noSmokingSign_ = v; }
    int32_t GetStrobeLightSwitch() const { return strobeSelector_; }
    void SetStrobeLightSwitch(int32_t v) { strobeSelector_ = v; }
    // A strobe key event was sent by this frame's update (the key-event hook tells echoes apart).
    int32_t IsStrobeLightOn() const { return strobeCommandSent_; }

    int32_t GetBatterySwitch(int i) const { return batterySwitch_[i]; }
    void ToggleBatterySwitch(int i) { batterySwitch_[i] = batterySwitch_[i] ? 0 : 1; }
    int32_t GetBatteryStatus(int i) const { return batteryStatus_[i]; }
    // A battery master key event was sent by this frame's update.
    int32_t GetBusSyncFlag() const { return busSync_; }
    int32_t GetGpuEnergy() const { return gpuEnergy_; }
    void SetGpuEnergy(int32_t v) { gpuEnergy_ = v; }

    int32_t GetAdirsDisplaySelector() const { return adirsDisplaySelector_; }
    void SetAdirsDisplaySelector(int32_t v) { adirsDisplaySelector_ = v; }
    int32_t GetAdirsSystemSelector() const { return adirsSystemSelector_; }
    void SetAdirsSystemSelector(int32_t v) { adirsSystemSelector_ = v; }
    int32_t GetPackFlowSelector() const { return packFlowSelector_; }
    void SetPackFlowSelector(int32_t v) { packFlowSelector_ = v; }
    int32_t GetCrossBleedSelector() const { return crossBleedSelector_; }
    void SetCrossBleedSelector(int32_t v) { crossBleedSelector_ = v; }
    int32_t GetCockpitTempSelector() const { return cockpitTempSelector_; }
    void SetCockpitTempSelector(int32_t v); // also sets the cockpit zone target
    int32_t GetCabinTempSelector() const { return cabinTempSelector_; }
    void SetCabinTempSelector(int32_t v); // also sets the cabin zone target
    int32_t GetHotAir1Switch() const { return hotAir1_; }
    void SetHotAir1Switch(int32_t v) { hotAir1_ = v; }
    int32_t GetHotAir2Switch() const { return hotAir2_; }
    void SetHotAir2Switch(int32_t v) { hotAir2_ = v; }
    int32_t GetPackSwitch(int i) const { return packSwitch_[i]; }
    void SetPackSwitch(int i, int32_t v) { packSwitch_[i] = v; }
    int32_t GetEngineBleedSwitch(int i) const { return engineBleedSwitch_[i]; }
    void SetEngineBleedSwitch(int i, int32_t v) { engineBleedSwitch_[i] = v; }
    int32_t GetProbeWindowHeat() const { return probeWindowHeat_; }
    void ToggleProbeWindowHeat() { probeWindowHeat_ = probeWindowHeat_ ? 0 : 1; }
    // The "Traffic" sample, at most every 30 s and only in flight; the navigation display calls it
    // while it shows a traffic alert.
    void PlayTrafficAlert();
    int32_t GetFloodLight() const { return floodLight_; }
    void SetFloodLight(int32_t v); // also writes "QL_FloodLight"
    void ToggleFloodLight() { SetFloodLight(floodLight_ ? 0 : 1); }
    int32_t GetPtuSwitch() const { return ptuSwitch_; }
    void SetPtuSwitch(int32_t v); // also hands it to the hydraulic system

    int32_t GetYellowElecPumpSwitch() const { return yellowElecPump_; }
    void SetYellowElecPumpSwitch(int32_t v) { yellowElecPump_ = v; }
    int32_t GetGreenElecPumpSwitch() const { return greenElecPump_; }
    void SetGreenElecPumpSwitch(int32_t v) { greenElecPump_ = v; }
    int32_t GetBlueElecPumpSwitch() const { return blueElecPump_; }
    void SetBlueElecPumpSwitch(int32_t v) { blueElecPump_ = v; }
    // Engine pumps as the system display shows them: 0 green, 1 blue, 2 yellow.
    int32_t GetHydPumpSwitch(int i) const { return hydPumpSwitch_[i]; }
    void SetHydPumpSwitch(int i, int32_t v) { hydPumpSwitch_[i] = v; }
    // Engine pumps as they drive the circuits.
    int32_t GetEng1GreenPumpSwitch() const { return eng1GreenPump_; }
    void SetEng1GreenPumpSwitch(int32_t v) { eng1GreenPump_ = v; }
    int32_t GetEng2BluePumpSwitch() const { return eng2BluePump_; }
    void SetEng2BluePumpSwitch(int32_t v) { eng2BluePump_ = v; }
    int32_t GetEng3YellowPumpSwitch() const { return eng3YellowPump_; }
    void SetEng3YellowPumpSwitch(int32_t v) { eng3YellowPump_ = v; }
    int32_t GetEng4GreenPumpSwitch() const { return eng4GreenPump_; }
    void SetEng4GreenPumpSwitch(int32_t v) { eng4GreenPump_ = v; }

    int32_t GetPrimComputerSwitch(int i) const { return primSwitch_[i]; }
    void SetPrimComputerSwitch(int i, int32_t v) { primSwitch_[i] = v; }
    int32_t GetSecComputerSwitch(int i) const { return secSwitch_[i]; }
    void SetSecComputerSwitch(int i, int32_t v) { secSwitch_[i] = v; }
    int32_t GetBatteryVoltageDisplaySelector() const { return batteryVoltageSelector_; }
    void SetBatteryVoltageDisplaySelector(int32_t v) { batteryVoltageSelector_ = v; }
    int32_t GetApuBatterySwitch() const { return apuBatterySwitch_; }
    void ToggleApuBatterySwitch() { apuBatterySwitch_ = apuBatterySwitch_ ? 0 : 1; }
    int32_t GetExtPowerASwitch() const { return extPowerA_; }
    void SetExtPowerASwitch(int32_t v) { extPowerA_ = v; }
    int32_t GetExtPowerBSwitch() const { return extPowerB_; }
    void SetExtPowerBSwitch(int32_t v) { extPowerB_ = v; }
    int32_t GetCrewHeaterSelector() const { return crewHeaterSelector_; }
    void SetCrewHeaterSelector(int32_t v) { crewHeaterSelector_ = v; }

    bool IsAcBus1Powered() const { return acBus_[0] != 0; }
    bool IsAcBus2Powered() const { return acBus_[1] != 0; }
    bool IsAcBus3Powered() const { return acBus_[2] != 0; }
    bool IsAcBus4Powered() const { return acBus_[3] != 0; }

private:
    void FillMessageTexts();
    void UpdateMemoTiming();
    void EvaluateWarningRecords();
    void UpdateMasterFlags();
    void UpdateAutoflightMemos();
    void EvaluateMemos();
    void EvaluateFlightControlFaults();
    void UpdateEngineFlags();
    void UpdateStrobes();
    void UpdateProbeHeat();
    void UpdateBatteries();
    void UpdateCabinSigns(bool powered);
    void UpdateAutobrakeDisarm();
    void UpdateAcBuses();

    std::array<EcamMessage, kWarningCount> warnings_;
    std::array<EcamMessage, kMemoCount> memos_;
    int32_t allEnginesRunning_ = 1;
    int32_t allEnginesOff_ = 1;
    int32_t takeoffMemoShown_ = 0;
    int32_t landingMemoShown_ = 0;
    int32_t masterCaution_ = 0;
    int32_t masterWarning_ = 0;
    int32_t takeoffInhibit_ = 0;
    int32_t landingInhibit_ = 0;
    int32_t takeoffConfigPressed_ = 0;
    int32_t takeoffConfigActive_ = 0;
    int32_t pushbackInProgress_ = 0;
    int32_t ptuSwitch_ = 1;
    int32_t yellowElecPump_ = 0;
    std::array<int32_t, 3> hydPumpSwitch_{1, 1, 1};
    int32_t floodLight_ = 0;
    int32_t strobeSelector_ = 0;
    int32_t strobeCommandSent_ = 0;
    int32_t seatBeltSign_ = 0;
    int32_t noSmokingSign_ = 0;
    std::array<int32_t, 2> batterySwitch_{};
    std::array<int32_t, 2> batteryStatus_{};
    int32_t busSync_ = 0;
    int32_t gpuEnergy_ = 0;
    int32_t adirsDisplaySelector_ = 2;
    int32_t adirsSystemSelector_ = 1;
    int32_t packFlowSelector_ = 1;
    int32_t crossBleedSelector_ = 1;
    int32_t cockpitTempSelector_ = 3;
    int32_t cabinTempSelector_ = 3;
    int32_t hotAir1_ = 1;
    std::array<int32_t, 4> packSwitch_{1, 1, 1, 1};
    std::array<int32_t, 4> engineBleedSwitch_{1, 1, 1, 1};
    int32_t probeWindowHeat_ = 0;
    double lastTrafficChime_ = 0.0;
    int32_t takeoffConfigByThrust_ = 0;
    int32_t cautionCount_ = 0;
    int32_t warningCount_ = 0;

    std::array<int32_t, 3> primSwitch_{1, 1, 1};
    std::array<int32_t, 2> secSwitch_{1, 1};
    int32_t batteryVoltageSelector_ = 0;
    int32_t apuBatterySwitch_ = 1;
    int32_t extPowerA_ = 0;
    int32_t extPowerB_ = 0;
    int32_t hotAir2_ = 1;
    int32_t greenElecPump_ = 0;
    int32_t blueElecPump_ = 0;
    int32_t eng1GreenPump_ = 1;
    int32_t eng2BluePump_ = 1;
    int32_t eng3YellowPump_ = 1;
    int32_t eng4GreenPump_ = 1;
    int32_t crewHeaterSelector_ = 3;
    std::array<int32_t, 4> acBus_{};

    // Battery master toggle in flight: the reading the simulator should show once it has taken the
    // toggle, and the frames left to wait for it.
    int32_t expectedBatteryMaster_ = 0;
    int batteryMasterWait_ = 0;
};

// The lights-on test of every gauge and display: false while the aircraft systems object does not
// exist yet.
bool IsPowerAvailable();

// Puts the state that the aircraft systems keep once per process (battery factors, latches, the
// previous frame's cabin flags, the ECAM memo timers) back to its state at load.
void ResetAircraftSystemsProcessStateForTesting();
void ResetEcamProcessStateForTesting();
