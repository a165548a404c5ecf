// The ambient cockpit sounds: the landing-gear rumble while the gear is down at speed, the hydraulic
// PTU, and the short exchange with the cabin crew after the intercom button. They play through the
// cockpit sound player's volume and guards; a sample whose file is missing is skipped.
// Gauge thread only.
#pragma once

#include "platform/sound/SoundSample.h"

#include <array>
#include <cstdint>
#include <memory>

class AmbientSounds {
public:
    enum Sample : int { kGear, kDialog12, kDialog13, kDialog14, kDialog16, kDialog17, kDialog19, kDialog20, kCount };
    static const std::array<const char*, kCount> kSampleNames;
    // Airspeed above which the gear rumbles, knots.
    static constexpr double kRumbleAirspeed = 20.0;

    AmbientSounds();

    // Once per frame.
    void Update();
    // The overhead's cabin crew intercom button; nothing while an exchange is running.
    void StartCrewDialogue();
    void StopAll();

    plat::sound::SoundSample* GetSample(Sample which) const { return samples_[which].get(); }
    int GetDialoguePair() const { return dialoguePair_; }

private:
    void UpdateGearRumble();
    void UpdateCrewDialogue();
    void PlayLine(Sample which);

    std::array<std::unique_ptr<plat::sound::SoundSample>, kCount> samples_;
    int dialoguePair_ = 0; // 0: no exchange; else 1..3
    int dialogueStep_ = 0;
    double dialogueStart_ = 0.0;
};

// Level 0..100 (percent of full volume) to hundredths of a decibel: 100 is 0, every halving
// another -10 dB's worth (-1000), down to the level 0.1.
int32_t LevelToBufferVolume(double level);
