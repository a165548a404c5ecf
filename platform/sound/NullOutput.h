// The sound output with nothing to hear: a buffer that plays moves through its data on the clock the
// host advances, so that what plays ends, loops and reports its status as it would be heard.
// Gauge thread only.
#pragma once

#include <vector>

namespace plat::sound {

class SoundBuffer;

class NullOutput {
public:
    // From the start of its data; a playing buffer restarts.
    void Play(const SoundBuffer& buffer);
    void Stop(const SoundBuffer& buffer);
    bool IsPlaying(const SoundBuffer& buffer) const;
    void StopAll() { voices_.clear(); }
    // One-shot buffers that reach their end stop, looping ones wrap.
    void Advance(double seconds);

private:
    struct Voice {
        const SoundBuffer* buffer = nullptr;
        double position = 0.0; // in frames of its data
    };
    std::vector<Voice> voices_;
};

} // namespace plat::sound
