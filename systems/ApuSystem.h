// The auxiliary power unit: speed, exhaust gas temperature and its limit, air-intake flap, generator
// and bleed, and its start, run and shut-down sounds. Everything is computed here, independent of the
// simulator's engines; the APU powers the aircraft when it is available with its generator on.
#pragma once

#include <cstdint>

class ApuSystem {
public:
    static constexpr double kFullSpeed = 100.0;
    static constexpr double kSpeedRatePerUpdate = 0.3; // percent
    static constexpr double kStartEgtLimit = 1038.0;

    ApuSystem() = default;

    // Once per frame. The first update of the process draws the unit's scatter and applies the
    // saved APU state.
    void Update();
    // On every common gauge call: the run loop follows the speed.
    void UpdateSounds();

    void SetMaster(int32_t on);
    // The master-off actions, leaving the master switch as it is (cold-and-dark preset).
    void Stop();
    void RequestStart();
    void SetGenerator(int32_t on) { generator_ = on; }
    // Only with electrical power; the valve opens only while the APU is available.
    void SetBleed(int32_t on);

    int32_t GetMaster() const { return master_; }
    bool IsFlapOpen() const { return flapOpen_ != 0; }
    bool IsGeneratorOn() const { return generator_ != 0; }
    bool IsBleedOn() const { return bleedValve_ != 0; }
    bool IsInStartPhase() const { return startPhase_ != 0; }
    bool IsStarting() const { return starting_ != 0; }
    bool IsStopping() const { return stopping_ != 0; }
    double GetN() const { return n_; }
    double GetEgt() const { return egt_; }
    double GetEgtLimit() const { return egtLimit_; }
    double GetBleedPressure() const { return bleedPressure_; }
    // The generator's load in percent, as the system display shows it: the same value as the bleed
    // pressure (it follows the unit's scatter at full speed and is 0 after a stop).
    double GetGeneratorLoad() const { return bleedPressure_; }
    bool IsAvailable() const { return n_ == kFullSpeed; }

private:
    void ApplySavedState();
    void UpdateEgt(double outside);

    int32_t master_ = 0;
    double n_ = 0.0;
    double egt_ = 0.0;
    double egtLimit_ = 0.0;
    double bleedPressure_ = 0.0;
    int32_t starting_ = 0;
    int32_t stopping_ = 0;
    int32_t startPhase_ = 0;
    int32_t runningDown_ = 0;
    int32_t flapOpen_ = 0;
    int32_t generator_ = 1;
    int32_t bleedValve_ = 0;
};

// Puts the state the APU keeps once per process (its scatter, EGT peak, the saved state applied, the
// previous speed) back to its state at load.
void ResetApuProcessStateForTesting();
// The unit's scatter factor, 0.9 to 1.1; drawn by the first update.
double GetApuScatterForTesting();
