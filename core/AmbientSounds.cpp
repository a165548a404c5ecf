#include "core/AmbientSounds.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Random.h"
#include "core/SimData.h"
#include "core/SoundPeers.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds of simulation time after the button at which each line of the exchange falls due.
constexpr double kCallTime = 3.0;
constexpr double kFirstLineTime = 6.0;
constexpr double kSecondLineTime = 9.0;

// The gear token's position scale: 16383 is a leg fully down.
constexpr double kPerGearPosition = 6.103888176768602e-05;

constexpr AmbientSounds::Sample kPairs[3][2] = {
    {AmbientSounds::kDialog13, AmbientSounds::kDialog14},
    {AmbientSounds::kDialog16, AmbientSounds::kDialog17},
    {AmbientSounds::kDialog19, AmbientSounds::kDialog20},
};

} // namespace

const std::array<const char*, AmbientSounds::kCount> AmbientSounds::kSampleNames = {
    "Gear", "Dialog_12", "Dialog_13", "Dialog_14", "Dialog_16", "Dialog_17", "Dialog_19", "Dialog_20",
};

int32_t LevelToBufferVolume(double level) {
    const double x = level > 0.1 ? level : 0.1;
    return static_cast<int32_t>((std::log10(x) - 2.0) * 3.321928047038501 * 1000.0);
}

AmbientSounds::AmbientSounds() {
    if (!gCockpitSoundPlayer) return;
    for (int i = 0; i < kCount; ++i) gCockpitSoundPlayer->LoadNamedSample(samples_[i], kSampleNames[i]);
}

void AmbientSounds::Update() {
    UpdateGearRumble();
    if (IsPtuRunning() && gCockpitSoundPlayer)
        gCockpitSoundPlayer->UpdatePtuSound();
    if (dialoguePair_ != 0) UpdateCrewDialogue();
}

void AmbientSounds::UpdateGearRumble() {
    plat::sound::SoundSample* gear = samples_[kGear].get();
    if (!gear) return;
    const double airspeed = SimData::GetAirspeedRaw();
    if (!SimData::IsGearRetracted() && gCockpitSoundPlayer && gCockpitSoundPlayer->MayPlay(0) &&
        SimData::IsSlewActive() == 0 && airspeed > kRumbleAirspeed) {
        const double level = gCockpitSoundPlayer->GetVolumePercent() * std::min(airspeed * 0.005, 1.0) *
                             SimData::GetTokenVar332() * kPerGearPosition;
        const int32_t volume = LevelToBufferVolume(level);
        if (gear->IsPlaying()) gear->SetVolume(volume);
        else CockpitSoundPlayer::PlaySampleLooped(gear, volume, 0);
    } else if (gear->IsPlaying()) {
        gear->Stop();
    }
}

void AmbientSounds::StartCrewDialogue() {
    if (dialoguePair_ != 0) return;
    dialogueStart_ = SimData::GetFrameTime();
    dialoguePair_ = std::min(1 - static_cast<int>(-3.0 * NextRandom() / 32767.0), 3);
    dialogueStep_ = 0;
}

void AmbientSounds::PlayLine(Sample which) {
    // Forced: the pilot asked for it, so the quiet seconds after slewing do not hold it back.
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySample(samples_[which].get(), 1);
}

// At most one line per call; a line that falls due while paused is skipped and the exchange moves on.
void AmbientSounds::UpdateCrewDialogue() {
    const double t = SimData::GetFrameTime();
    const Sample* pair = kPairs[dialoguePair_ - 1];
    if (dialogueStart_ + kCallTime < t && dialogueStep_ == 0) {
        PlayLine(kDialog12);
        dialogueStep_ = 1;
    } else if (dialogueStart_ + kFirstLineTime < t && dialogueStep_ == 1) {
        PlayLine(pair[0]);
        dialogueStep_ = 2;
    } else if (dialogueStart_ + kSecondLineTime < t && dialogueStep_ == 2) {
        PlayLine(pair[1]);
        dialoguePair_ = 0;
    }
}

void AmbientSounds::StopAll() {
    for (const auto& s : samples_)
        if (s) s->Stop();
}
