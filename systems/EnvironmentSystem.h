// Cabin pressure, the air-conditioning zone temperatures, ground power availability and the IDG
// temperatures; the base of the hydraulic system, which is the object actually created. All rates are
// per frame, as the cabin and circuit models were tuned at the host's fixed frame rate.
#pragma once

#include <array>
#include <cstdint>

class EnvironmentSystem {
public:
    // The IRS alignment time and the pushback type come from the preferences at creation.
    EnvironmentSystem();
    virtual ~EnvironmentSystem() = default;

    virtual void Update();

    double GetCabinAltitude() const { return cabinAltitude_; }         // feet
    double GetCabinVerticalSpeed() const { return cabinVerticalSpeed_; } // ft/min
    double GetDifferentialPressure() const { return differentialPressure_; } // psi

    // Nothing in this model runs the PTU, so the memo, the sound and the display that follow it
    // stay off.
    int32_t GetPtuState() const { return ptuState_; }
    void SetPtuSwitch(int32_t v) { ptuSwitch_ = v; }
    int32_t GetPtuSwitch() const { return ptuSwitch_; }

    int32_t IsGpuAvailable() const { return gpuAvailable_; }
    void SetGpuAvailable(int32_t v) { gpuAvailable_ = v; }

    int32_t GetIrsAlignmentTime() const { return irsAlignmentTime_; } // seconds
    int32_t GetPushbackType() const { return pushbackType_; }

    void SetCockpitZoneTarget(int32_t degreesC) { zones_[kCockpit].target = static_cast<float>(degreesC); }
    void SetCabinZoneTarget(int32_t degreesC) { zones_[kCabin].target = static_cast<float>(degreesC); }
    float GetCockpitZoneTemperature() const { return zones_[kCockpit].temperature; }
    float GetCabinZoneTemperature() const { return zones_[kCabin].temperature; }
    float GetThirdZoneTemperature() const { return zones_[kThird].temperature; }

    double GetIdgTemperature(int engine) const; // deg C; 0.0 for an index other than 0..3

protected:
    // The pressure an electric pump falls short of an engine pump by.
    double GetElectricPumpShortfall() const { return electricPumpShortfall_; }

private:
    enum Zone { kCockpit, kCabin, kThird, kZoneCount };
    struct ZoneTemperature {
        float temperature = 24.0f;
        float target = 24.0f;
    };

    void UpdatePressurisation();
    void UpdateGroundPower();
    void UpdateZones();
    void UpdateIdgTemperatures();

    int32_t ptuState_ = 0;
    int32_t ptuSwitch_ = 0;
    double electricPumpShortfall_ = 500.0;
    int32_t gpuAvailable_ = 0;
    int32_t irsAlignmentTime_;
    int32_t pushbackType_;
    std::array<ZoneTemperature, kZoneCount> zones_{};
    double differentialPressure_ = 0.0;
    double cabinAltitude_ = 0.0;
    double cabinVerticalSpeed_ = 0.0;
    std::array<double, 4> idgTemperature_{};
};

// Puts the ground-power timer, kept once per process, back to its state at load.
void ResetEnvironmentProcessStateForTesting();
