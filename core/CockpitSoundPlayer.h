// The cockpit sounds: clicks, chimes, warnings, the APU, the PTU and the GPWS calls, played from the
// sounds folder of the simulator root. Each wrapper plays one sample once (or looped) at the panel
// volume, and stays quiet while the simulation is paused and, for the "full" guard, during the quiet
// seconds after loading or slewing. A sample whose file is missing stays null and its wrapper does
// nothing. The crew announcer and the ambient sounds play their own samples through the same guards.
//
// The wrappers are virtual so that a test can stand in a player that notes what was asked of it.
// Gauge thread only.
#pragma once

#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundSample.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CockpitSoundPlayer {
public:
    static constexpr const char* kSoundsFolder = "Tovra\\Orvav2\\Sounds";
    static constexpr int32_t kSilentVolume = -9600;
    // Seconds after loading or slewing during which only the forced (pause-guard) sounds play.
    static constexpr double kQuietSeconds = 6.0;
    static constexpr double kGpwsWindow = 2.0;

    enum Sample : int {
        kSwitch,
        kButton,
        kDetent,
        kPull,
        kRotary,
        kCautionWarn,
        kMasterWarn,
        kAthrDisengage,
        kSigns,
        kCavCharge,
        kPtuFirstSound,
        kPtuSound,
        kApuStart,
        kApuRun,
        kApuShut,
        kGpwsSinkRate,
        kGpwsTooLowGear,
        kGpwsTooLowFlaps,
        kGpwsTooLowTerrain,
        kTraffic,
        kAltAlert,
        kSampleCount
    };
    // The file name of each sample, without ".wav", in the order above.
    static const std::array<const char*, kSampleCount> kSampleNames;

    CockpitSoundPlayer();
    virtual ~CockpitSoundPlayer();
    CockpitSoundPlayer(const CockpitSoundPlayer&) = delete;
    CockpitSoundPlayer& operator=(const CockpitSoundPlayer&) = delete;

    // 1 when sounds may play now: not paused, and past the quiet seconds unless force is set.
    virtual int MayPlay(int force);
    // Plays a caller's sample once at the panel volume, unless null, guarded or already playing.
    virtual void PlaySample(plat::sound::SoundSample* sample, int force);
    // The same guards, then plays looping at the given volume.
    static void PlaySampleLooped(plat::sound::SoundSample* sample, int32_t volume, int force);
    // Loads "<sounds folder>\<name>.wav" on this player's device; null when it cannot be loaded.
    virtual void LoadNamedSample(std::unique_ptr<plat::sound::SoundSample>& out, const std::string& name);

    int32_t GetVolume() const { return volume_; }
    // The panel volume as the preference reads, 0..100.
    int GetVolumePercent() const;
    // The playing volume (hundredths of a decibel) for a "PanelVolume" preference.
    static int32_t VolumeForPanelVolume(int panelVolume);

    virtual void PlayButton();
    virtual void PlaySwitch();
    virtual void PlayDetent();
    virtual void PlayPull();
    virtual void PlayRotary();
    virtual void PlayCautionWarning();
    virtual void PlayAltitudeAlert();
    virtual void PlayAthrDisengage();
    virtual void PlayCavCharge();
    virtual void PlaySigns();
    virtual void PlayApuStart();
    virtual void PlayApuShutdown();
    virtual void PlayApuRunLoop();
    virtual void PlayMasterWarningLoop();
    virtual void PlayTraffic();
    virtual void PlayGpwsSinkRate();
    virtual void PlayGpwsTooLowGear();
    virtual void PlayGpwsTooLowFlaps();
    virtual void PlayGpwsTooLowTerrain();

    virtual void StopMasterWarning();
    virtual void StopApuStart();
    virtual void StopApuRun();
    virtual int IsApuStartPlaying();
    virtual int IsApuRunPlaying();
    // Master warning, APU run and APU start; at the module's last disconnect.
    void StopLoopedSounds();

    // Once per frame while the PTU runs: a first sound, then seven to ten (rarely eleven) regular
    // ones more than two seconds apart, then the first again.
    void UpdatePtuSound();

    plat::sound::SoundSample* GetSample(Sample which) const { return samples_[which].get(); }

private:
    void PlayOwn(Sample which, int force) { PlaySample(samples_[which].get(), force); }
    void PlayOwnLooped(Sample which, int force) { PlaySampleLooped(samples_[which].get(), volume_, force); }
    void PlayGpws(Sample which);
    void StopOwn(Sample which);

    plat::sound::SoundDevice device_;
    int32_t volume_ = 0;
    double gpwsLastTime_ = 0.0;
    std::array<std::unique_ptr<plat::sound::SoundSample>, kSampleCount> samples_;
};

// The PTU sound's state is module-wide; back to its state at load.
void ResetPtuSoundStateForTesting();
