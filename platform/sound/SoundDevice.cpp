#include "platform/sound/SoundDevice.h"

#include "platform/sound/Mixer.h"

#include <vector>

namespace plat::sound {
namespace {

// What the recording and the event log call a sample: its file name without folder or ".wav".
std::string SampleName(const std::string& fileName) {
    const size_t slash = fileName.find_last_of("\\/");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
    return name;
}

} // namespace

Result SoundDevice::Initialize(void* ownerWindow, int cooperativeLevel) {
    // The mixer is always there to take the buffers; the window only names the owner.
    ownerWindow_ = ownerWindow;
    initialized_ = true;
    return kOk;
}

void SoundDevice::SetPrimaryFormat(int channels, int samplesPerSec, int bitsPerSample) {
    if (initialized_) Mixer::SetOutputFormat(channels, samplesPerSec, bitsPerSample);
}

Result SoundDevice::CreateSoundSample(std::unique_ptr<SoundSample>& out, const std::string& fileName,
                                      uint32_t creationFlags, int bufferCount) {
    out.reset();
    if (!initialized_) return kNotInitialized;
    if (fileName.empty() || bufferCount < 1) return kInvalidArg;

    auto wave = std::make_unique<WaveFile>();
    if (Failed(wave->Open(fileName))) return kFail;
    if (!wave->Format().IsPlayablePcm()) return kBadFormat;
    // A last frame cut short is dropped rather than played as half a frame.
    const uint32_t bytes = wave->DataSize() - wave->DataSize() % wave->Format().blockAlign;
    if (bytes == 0) return kFail;

    const BufferDescription description{creationFlags, bytes, wave->Format(), SampleName(fileName)};
    std::vector<std::unique_ptr<SoundBuffer>> buffers(static_cast<size_t>(bufferCount));
    Result r = SoundBuffer::Create(description, buffers[0]);
    if (Failed(r)) return r;
    for (size_t i = 1; i < buffers.size(); ++i) {
        r = (creationFlags & kCtrlEffects) ? SoundBuffer::Create(description, buffers[i])
                                           : buffers[0]->Duplicate(buffers[i]);
        if (Failed(r)) return r;
    }
    out = std::make_unique<SoundSample>(std::move(buffers), bytes, std::move(wave), creationFlags);
    return kOk;
}

} // namespace plat::sound
