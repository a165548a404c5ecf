// One secondary sound buffer: sample data in a wave format, played once or looped on the sound
// output (platform/sound/Mixer.h) at a volume, pan and frequency. Duplicates share their data with
// the buffer they were made from. Gauge thread only.
#pragma once

#include "platform/sound/Result.h"
#include "platform/sound/WaveFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat::sound {

// Creation flags.
constexpr uint32_t kCtrlFrequency = 0x20;
constexpr uint32_t kCtrlPan = 0x40;
constexpr uint32_t kCtrlVolume = 0x80;
constexpr uint32_t kCtrlEffects = 0x200;
// Play flags.
constexpr uint32_t kPlayLooping = 1;
// Status bits.
constexpr uint32_t kStatusPlaying = 1;
constexpr uint32_t kStatusLost = 2;

constexpr int32_t kVolumeMin = -10000; // hundredths of a decibel
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
constexpr uint32_t kFrequencyOriginal = 0;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Sample data, shared by a buffer and its duplicates. Every write gives it a new generation, never
// used before, so an output that keeps its own copy of the data knows when to take a fresh one.
struct SoundData {
    std::vector<uint8_t> bytes;
    uint64_t generation = 0;
};

struct BufferDescription {
    uint32_t flags = 0;
    uint32_t bytes = 0;
    WaveFormat format;
    std::string name; // what the event log and the recording call it
};

class SoundBuffer {
public:
    // kBadFormat for a format the mixer cannot play, kInvalidArg for a size of 0 or not whole
    // frames.
    static Result Create(const BufferDescription& description, std::unique_ptr<SoundBuffer>& out);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // A further buffer over the same data, stopped, with this one's volume, pan and frequency.
    Result Duplicate(std::unique_ptr<SoundBuffer>& out) const;

    // The whole buffer for writing; empty while the buffer is lost. What was written plays from the
    // next Play after Unlock.
    std::span<uint8_t> Lock();
    void Unlock();

    // Starts from the beginning, once or looping; a playing buffer restarts.
    Result Play(uint32_t priority, uint32_t flags);
    Result Stop();
    Result GetStatus(uint32_t& status) const;
    // The back end gives a lost buffer's memory back; its contents must then be written again.
    Result Restore();

    Result SetVolume(int32_t volume);
    Result SetPan(int32_t pan);
    Result SetFrequency(uint32_t frequency);

    int32_t Volume() const { return volume_; }
    int32_t Pan() const { return pan_; }
    uint32_t Frequency() const { return frequency_; }
    bool IsLooping() const { return looping_; }
    bool IsPlaying() const;
    uint32_t Flags() const { return flags_; }
    const WaveFormat& Format() const { return format_; }
    const std::string& Name() const { return name_; }
    std::span<const uint8_t> Data() const { return data_->bytes; }
    uint32_t FrameCount() const { return static_cast<uint32_t>(data_->bytes.size() / format_.blockAlign); }
    // Frames a second: the frequency set, else the data's own rate.
    double PlaybackRate() const { return frequency_ ? frequency_ : format_.samplesPerSec; }
    uint64_t DataGeneration() const { return data_->generation; }

    // The audio output was taken away (another program, a device change): the buffer stops and
    // reports itself lost until restored.
    void Lose();

private:
    SoundBuffer(const BufferDescription& description, std::shared_ptr<SoundData> data);

    std::shared_ptr<SoundData> data_;
    WaveFormat format_;
    std::string name_;
    uint32_t flags_ = 0;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = kFrequencyOriginal;
    bool looping_ = false;
    bool lost_ = false;
};

} // namespace plat::sound
