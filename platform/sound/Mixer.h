// The sound output that every sound device shares, one per process. Until the host chooses another
// it is the null output: nothing is heard, buffers play on the mixer's clock, which the host
// advances by each frame's duration, and what starts and stops is recorded. The host may choose the computer's own output device
// (OpenAL), which plays on its own clock and holds each frame until it has played, or OpenAL's
// loopback device, which mixes exactly the time the host advances, into memory or into a WAV file.
// Starts and stops are reported to a sink (the host's event log) whichever output plays them.
// Gauge thread only.
#pragma once

#include "platform/sound/Result.h"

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

enum class SoundOutput { Null, Device, Loopback };

class Mixer {
public:
    // Replaces the sink (null: none). Returns the previous sink.
    static SoundSink SetSink(SoundSink sink);

    // The most recent starts and stops, oldest first (at most kRecordLimit of them).
    static constexpr size_t kRecordLimit = 4096;
    static std::vector<SoundEvent> Recorded();
    static void ClearRecorded();

    // Changing the output stops every buffer. The computer's output device: false, and the null
    // output stays, when OpenAL has none.
    static bool OpenDevice();
    // The loopback device at the current output format; false (output unchanged) when OpenAL cannot
    // open one.
    static bool OpenLoopback();
    // Back to the null output; an open mixdown is completed first.
    static void CloseOutput();
    static SoundOutput Output();

    // Plays every live buffer on for this much time: one-shot buffers that reach their end stop,
    // looping ones wrap. The loopback device renders that time (into an open mixdown); the output
    // device waits until it has played it.
    static void Advance(double seconds);
    // Advance, and what the loopback device rendered meanwhile: interleaved frames at the output
    // format. Empty on the other outputs.
    static std::vector<int16_t> Render(double seconds);

    // The format of the mix (the primary buffer's); 16 bits whatever the bits asked. An open
    // loopback device keeps the format it was opened with.
    static void SetOutputFormat(int channels, int samplesPerSec, int bitsPerSample);
    static int OutputChannels();
    static int OutputRate();

    // Opens the loopback device unless it is the output, and writes what it renders into a 16-bit
    // PCM WAV file from now until StopMixdown; false when either cannot be opened.
    static bool StartMixdown(const std::filesystem::path& file);
    // Completes the file's header and closes it; true when the file is complete.
    static bool StopMixdown();

    static size_t LiveBufferCount();

private:
    friend class SoundBuffer;
    static void Register(SoundBuffer* buffer);
    static void Unregister(SoundBuffer* buffer);
    static void Report(SoundEventKind kind, const SoundBuffer& buffer);
    static Result Start(const SoundBuffer& buffer);
    static void Halt(const SoundBuffer& buffer);
    static void Apply(const SoundBuffer& buffer);
    static bool IsPlaying(const SoundBuffer& buffer);
};

} // namespace plat::sound
