// The sound output. This platform has no audio device the system drives directly: every live buffer
// plays on the mixer's clock, which the host advances by each frame's duration. What starts and
// stops is recorded (the null back end) and reported to a sink the host installs into its event
// log; while a mixdown is open, what plays is also mixed into a WAV file at the primary format.
// Gauge thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat::sound {

class SoundBuffer;

enum class SoundEventKind { Play, Loop, Stop };

struct SoundEvent {
    SoundEventKind kind = SoundEventKind::Play;
    std::string name;
    int32_t volume = 0; // hundredths of a decibel, when it started
};

const char* SoundEventKindName(SoundEventKind kind);

using SoundSink = void (*)(const SoundEvent& event);

class Mixer {
public:
    // Replaces the sink (null: none). Returns the previous sink.
    static SoundSink SetSink(SoundSink sink);

    // The most recent starts and stops, oldest first (at most kRecordLimit of them).
    static constexpr size_t kRecordLimit = 4096;
    static std::vector<SoundEvent> Recorded();
    static void ClearRecorded();

    // Plays every live buffer on for this much time: one-shot buffers that reach their end stop,
    // looping ones wrap; an open mixdown receives the mix.
    static void Advance(double seconds);

    // The format of the mix (the primary buffer's); 16 bits are written whatever the bits asked.
    static void SetOutputFormat(int channels, int samplesPerSec, int bitsPerSample);
    static int OutputChannels();
    static int OutputRate();

    // Mixes into a 16-bit PCM WAV file from now until StopMixdown; false when it cannot be written.
    static bool StartMixdown(const std::filesystem::path& file);
    // Completes the file's header and closes it; true when the file is complete.
    static bool StopMixdown();

    static size_t LiveBufferCount();

private:
    friend class SoundBuffer;
    static void Register(SoundBuffer* buffer);
    static void Unregister(SoundBuffer* buffer);
    static void Report(SoundEventKind kind, const SoundBuffer& buffer);
};

} // namespace plat::sound
