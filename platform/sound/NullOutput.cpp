/*
 * Keeps one voice per playing buffer, its position counted in frames, and moves every voice on
 * only when Advance is called.
 */
#include "platform/sound/NullOutput.h"

#include "platform/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace plat::sound {

void NullOutput::Play(const SoundBuffer& buffer) {
    // Dropping the old voice first keeps one entry per buffer, so a replay restarts at frame 0.
    Stop(buffer);
    voices_.push_back({&buffer, 0.0});
}

void NullOutput::Stop(const SoundBuffer& buffer) {
    std::erase_if(voices_, [&](const Voice& v) { return v.buffer == &buffer; });
}

bool NullOutput::IsPlaying(const SoundBuffer& buffer) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.buffer == &buffer; });
}

void NullOutput::Advance(double seconds) {
    std::erase_if(voices_, [&](Voice& v) {
        const double length = v.buffer->FrameCount();
        v.position += v.buffer->PlaybackRate() * seconds;
        if (v.position < length) return false;
        if (!v.buffer->IsLooping()) return true;
        // Keeps the overshoot: 1000 looping frames at position 1200 resume at 200.
        v.position = std::fmod(v.position, length);
        return false;
    });
}

} // namespace plat::sound
