/*
 * Loads the cockpit samples once, in the constructor, and decides for each request whether a sound
 * may start now. The named play methods pick a sample and a force value; the guards test the
 * pause, the quiet seconds after a slew and whether the sample is running already. The ground
 * proximity calls share one time window. The PTU sound has no play method of its own: repeated
 * calls of its update pace it on simulation time, with state that belongs to the module and not to
 * a player.
 */
#include "core/CockpitSoundPlayer.h"

#include "core/Preferences.h"
#include "core/Random.h"
#include "core/SimData.h"

#include <algorithm>
#include <cmath>

using plat::sound::SoundSample;

namespace {

constexpr uint32_t kCreationFlags = plat::sound::kCtrlVolume;
constexpr double kPtuInterval = 2.0; // seconds of simulation time between PTU sounds

// Module-wide: the PTU may run across player instances.
struct PtuSoundState {
    // Starting at 0, it keeps the PTU quiet until the clock has passed 2 seconds.
    double lastTick = 0.0; // whole seconds of simulation time
    // Ticks left until the opening sound comes round again; 0 makes the next tick use it.
    int countdown = 0;
};
PtuSoundState gPtu;

// Cuts toward zero: -2.7 becomes -2, where rounding down would give -3.
int32_t Trunc(double v) { return static_cast<int32_t>(v); }

} // namespace

// The constructor loads entry i into samples_[i], so the order must match the Sample values used
// as indexes; a name moved here alone would sound for another control.
const std::array<const char*, CockpitSoundPlayer::kSampleCount> CockpitSoundPlayer::kSampleNames = {
    "switch",         "button",         "detent",          "Pull",
    "Rotary",         "CautionWarn",    "MasterWarn",      "ATHRdisengage",
    "Signs",          "CavCharge",      "PTU_FirstSound",  "PTU_Sound",
    "apuStart",       "apuRun",         "apuShut",         "GPWSSinkRate",
    "GPWSTooLowGear", "GPWSTooLowFlaps", "GPWSTooLowTerrain", "Traffic",
    "AltAlert",
};

CockpitSoundPlayer::CockpitSoundPlayer() {
    // The samples are created on this device, so it is set up before the loop below.
    device_.Initialize(SimData::GetHostWindow(), 2);
    device_.SetPrimaryFormat(2, 22050, 16);
    for (int i = 0; i < kSampleCount; ++i) LoadNamedSample(samples_[i], kSampleNames[i]);
    // From 0, the ground proximity calls stay quiet until the clock has passed one window.
    gpwsLastTime_ = 0.0;
    volume_ = VolumeForPanelVolume(Preferences::ReadIntOrDefault("Common", "PanelVolume", 100));
}

CockpitSoundPlayer::~CockpitSoundPlayer() = default;

int32_t CockpitSoundPlayer::VolumeForPanelVolume(int panelVolume) {
    // Outside 0..100 the volume would leave the output's range and be refused, so a sample would
    // keep playing at full volume.
    panelVolume = std::clamp(panelVolume, 0, 100);
    // 100 gives 0, 50 gives -1500 and 1 gives -2970; 0 leaves this slope and takes the silent
    // value.
    return panelVolume == 0 ? kSilentVolume : (panelVolume - 100) * 30;
}

// Undoes VolumeForPanelVolume without loss, as the audible volumes are multiples of 30: -1500 / 30
// + 100 is 50.
int CockpitSoundPlayer::GetVolumePercent() const { return volume_ == kSilentVolume ? 0 : volume_ / 30 + 100; }

int CockpitSoundPlayer::MayPlay(int force) {
    if (SimData::IsPaused()) return 0;
    // The || binds tighter than the ?:, so force lifts the quiet seconds only; the pause test
    // above holds regardless.
    return SimData::GetTimeSinceSlew() > kQuietSeconds || force ? 1 : 0;
}

void CockpitSoundPlayer::PlaySample(SoundSample* sample, int force) {
    // A running sample is left to finish, so repeated calls neither restart nor overlap it.
    if (!sample || !MayPlay(force) || sample->IsPlaying()) return;
    sample->Play(0, 0, volume_, plat::sound::kFrequencyUnchanged, 0);
}

// The volume comes from the caller, not from volume_. Since a running sample is left alone, a
// caller may ask on every frame without restarting the loop.
void CockpitSoundPlayer::PlaySampleLooped(SoundSample* sample, int32_t volume, int force) {
    if (!sample || SimData::IsPaused() || (SimData::GetTimeSinceSlew() <= kQuietSeconds && !force) ||
        sample->IsPlaying())
        return;
    sample->Play(0, plat::sound::kPlayLooping, volume, plat::sound::kFrequencyUnchanged, 0);
}

void CockpitSoundPlayer::LoadNamedSample(std::unique_ptr<SoundSample>& out, const std::string& name) {
    device_.CreateSoundSample(out, std::string(kSoundsFolder) + "\\" + name + ".wav", kCreationFlags, 1);
}

// Pause guard: forced past the quiet seconds. Full guard: not forced.
void CockpitSoundPlayer::PlayButton() { PlayOwn(kButton, 1); }
void CockpitSoundPlayer::PlaySwitch() { PlayOwn(kSwitch, 0); }
void CockpitSoundPlayer::PlayDetent() { PlayOwn(kDetent, 0); }
void CockpitSoundPlayer::PlayPull() { PlayOwn(kPull, 1); }
void CockpitSoundPlayer::PlayRotary() { PlayOwn(kRotary, 1); }
void CockpitSoundPlayer::PlayCautionWarning() { PlayOwn(kCautionWarn, 0); }
void CockpitSoundPlayer::PlayAltitudeAlert() { PlayOwn(kAltAlert, 0); }
void CockpitSoundPlayer::PlayAthrDisengage() { PlayOwn(kAthrDisengage, 1); }
void CockpitSoundPlayer::PlayCavCharge() { PlayOwn(kCavCharge, 1); }
void CockpitSoundPlayer::PlaySigns() { PlayOwn(kSigns, 1); }
void CockpitSoundPlayer::PlayApuStart() { PlayOwn(kApuStart, 1); }
void CockpitSoundPlayer::PlayApuShutdown() { PlayOwn(kApuShut, 1); }
void CockpitSoundPlayer::PlayApuRunLoop() { PlayOwnLooped(kApuRun, 1); }
void CockpitSoundPlayer::PlayMasterWarningLoop() { PlayOwnLooped(kMasterWarn, 0); }
void CockpitSoundPlayer::PlayTraffic() { PlayOwn(kTraffic, 0); }
void CockpitSoundPlayer::PlayGpwsSinkRate() { PlayGpws(kGpwsSinkRate); }
void CockpitSoundPlayer::PlayGpwsTooLowGear() { PlayGpws(kGpwsTooLowGear); }
void CockpitSoundPlayer::PlayGpwsTooLowFlaps() { PlayGpws(kGpwsTooLowFlaps); }
void CockpitSoundPlayer::PlayGpwsTooLowTerrain() { PlayGpws(kGpwsTooLowTerrain); }

// At most one mode call starts per window; a call the guard kept quiet still uses the window up.
void CockpitSoundPlayer::PlayGpws(Sample which) {
    const double now = SimData::GetFrameTime();
    // After the clock went back (a flight reloaded) the old window would keep the calls quiet for as
    // long as the clock had run before.
    if (now < gpwsLastTime_) gpwsLastTime_ = now - kGpwsWindow - 1.0;
    // After the step back above, this compares now - 1 with now and lets the call through.
    if (!(gpwsLastTime_ + kGpwsWindow < now)) return;
    PlayOwn(which, 0);
    gpwsLastTime_ = now;
}

void CockpitSoundPlayer::StopOwn(Sample which) {
    if (samples_[which]) samples_[which]->Stop();
}

void CockpitSoundPlayer::StopMasterWarning() { StopOwn(kMasterWarn); }
void CockpitSoundPlayer::StopApuStart() { StopOwn(kApuStart); }
void CockpitSoundPlayer::StopApuRun() { StopOwn(kApuRun); }
int CockpitSoundPlayer::IsApuStartPlaying() { return samples_[kApuStart] ? samples_[kApuStart]->IsPlaying() : 0; }
int CockpitSoundPlayer::IsApuRunPlaying() { return samples_[kApuRun] ? samples_[kApuRun]->IsPlaying() : 0; }

// The APU start sound is not a loop but stops here too; the other one-shot sounds are left to run
// out.
void CockpitSoundPlayer::StopLoopedSounds() {
    StopOwn(kMasterWarn);
    StopOwn(kApuRun);
    StopOwn(kApuStart);
}

void CockpitSoundPlayer::UpdatePtuSound() {
    const double now = SimData::GetFrameTime();
    // With the clock back at 5.5 this gives 5 - 3 = 2, so the test below passes and a tick is due
    // at once.
    if (now < gPtu.lastTick) gPtu.lastTick = std::trunc(now) - kPtuInterval - 1.0;
    if (!(gPtu.lastTick + kPtuInterval < now)) return;
    // Storing whole seconds keeps frame times from adding up: a tick at 12.02 stores 12, and the
    // next is due just after 14.
    gPtu.lastTick = std::trunc(now);

    Sample which = kPtuSound;
    if (gPtu.countdown == 0) {
        which = kPtuFirstSound;
        // A random value of 16384 gives just under -2, cut to -2, hence 10. After the decrement
        // below, nine regular sounds follow before the first one returns.
        gPtu.countdown = 8 - Trunc(-4.0 * NextRandom() / 32767.0);
    }
    // Counted before the guards, so a tick that stays quiet still uses up its place in the cycle.
    --gPtu.countdown;

    SoundSample* first = samples_[kPtuFirstSound].get();
    SoundSample* regular = samples_[kPtuSound].get();
    // Either PTU sample blocks both, so a long one is not overlapped by the next tick.
    if (!samples_[which] || !MayPlay(0) || (first && first->IsPlaying()) || (regular && regular->IsPlaying())) return;
    samples_[which]->Play(0, 0, volume_, plat::sound::kFrequencyUnchanged, 0);
}

// Needed because the state outlives the player: building a new one does not clear it.
void ResetPtuSoundStateForTesting() { gPtu = PtuSoundState{}; }
