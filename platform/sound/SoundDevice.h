// The sound device: the audio output that samples are created on, with its owner window,
// cooperative level and primary (output) format. Several devices may share the one output.
#pragma once

#include "platform/sound/Result.h"
#include "platform/sound/SoundSample.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat::sound {

class SoundDevice {
public:
    // Opens the output for the owner window (null when there is none); a second call starts over.
    Result Initialize(void* ownerWindow, int cooperativeLevel);
    bool IsInitialized() const { return initialized_; }

    // The format the output mixes to; ignored before Initialize.
    void SetPrimaryFormat(int channels, int samplesPerSec, int bitsPerSample);

    // Loads a wave file (a simulator path) into `bufferCount` buffers with the creation flags.
    // `out` is null on every failure: kNotInitialized before Initialize, kInvalidArg for an empty
    // name or a count below 1, kFail for a missing, malformed or empty file, kBadFormat for a
    // format the output cannot play.
    Result CreateSoundSample(std::unique_ptr<SoundSample>& out, const std::string& fileName, uint32_t creationFlags,
                             int bufferCount);

private:
    bool initialized_ = false;
    void* ownerWindow_ = nullptr;
};

} // namespace plat::sound
