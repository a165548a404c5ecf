// The sound output over OpenAL Soft: each sound buffer that plays is one source, its volume the
// source's gain, its frequency the pitch against the data's own rate and its pan a position to the
// left or right of the listener. Buffers that share their data share one OpenAL buffer. Either a
// real output device, which plays on its own clock, or a loopback device, which mixes only when it
// is asked to render and so follows whatever clock drives it. Gauge thread only.
#pragma once

#include "platform/sound/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::sound {

class SoundBuffer;

class OpenAlOutput {
public:
    // The system's default output device; null when OpenAL has none (its own silent stand-in for
    // one counts as none).
    static std::unique_ptr<OpenAlOutput> OpenDevice();
    // A device that renders into memory, 16-bit at this format; null when OpenAL cannot.
    static std::unique_ptr<OpenAlOutput> OpenLoopback(int channels, int samplesPerSec);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool IsLoopback() const;
    int Channels() const;
    int Rate() const;

    // From the start of its data, with its controls and its loop flag; a playing buffer restarts.
    Result Play(const SoundBuffer& buffer);
    void Stop(const SoundBuffer& buffer);
    // The buffer's volume, pan and frequency now, also while it plays.
    void Apply(const SoundBuffer& buffer);
    bool IsPlaying(const SoundBuffer& buffer) const;
    // The buffer is going away: its source goes, and its data when no other source holds it.
    void Forget(const SoundBuffer& buffer);

    // Loopback only: the next `frames` frames of the mix, interleaved, appended to `out`.
    void Render(size_t frames, std::vector<int16_t>& out);

private:
    struct State;
    explicit OpenAlOutput(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

} // namespace plat::sound
