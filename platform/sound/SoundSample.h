// One sound loaded from a RIFF/WAVE file into one or more buffers that can play at the same time.
// Created by SoundDevice::CreateSoundSample. Gauge thread only.
#pragma once

#include "platform/sound/Result.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/WaveFile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::sound {

constexpr uint32_t kFrequencyUnchanged = 0xFFFFFFFF;

class SoundSample {
public:
    // Takes the buffers and the wave they came from; fills the first buffer (and each further
    // buffer created on its own rather than duplicated) from the wave.
    SoundSample(std::vector<std::unique_ptr<SoundBuffer>> buffers, uint32_t bufferBytes,
                std::unique_ptr<WaveFile> wave, uint32_t creationFlags);
    virtual ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    // The first buffer that is not playing; when all play, one of them at random.
    SoundBuffer* GetFreeBuffer();
    // Plays a free buffer; volume, frequency and pan are applied when the buffers have the control.
    Result Play(uint32_t priority, uint32_t flags, int32_t volume, uint32_t frequency, int32_t pan);
    Result Stop();
    int IsPlaying() const;
    // The first buffer's volume only; kNothingToDo without one.
    Result SetVolume(int32_t volume);
    // The buffer filled from the start of the wave; a short wave is repeated or padded with silence.
    Result FillBuffer(SoundBuffer* buffer, bool repeatIfShort);

    uint32_t BufferBytes() const { return bufferBytes_; }
    int BufferCount() const { return static_cast<int>(buffers_.size()); }
    SoundBuffer* Buffer(int index) const { return buffers_.at(index).get(); }

private:
    std::vector<std::unique_ptr<SoundBuffer>> buffers_;
    uint32_t bufferBytes_ = 0;
    std::unique_ptr<WaveFile> wave_;
    uint32_t creationFlags_ = 0;
};

// Brings a lost buffer back. kNothingToDo when it was not lost; kOk and *restored = true when it
// was (its contents must then be written again).
Result RestoreSoundBuffer(SoundBuffer* buffer, bool* restored);

} // namespace plat::sound
