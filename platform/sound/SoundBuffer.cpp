/*
 * Holds a sound's wave data and controls, and passes playback to whichever output the Mixer has. A
 * buffer registers with the Mixer when constructed and unregisters when destroyed. Sample data
 * sits in a shared block, stamped with a generation number that tells an output when its copy is
 * out of date. Callers fill the data between Lock and Unlock, then call Play.
 */
#include "platform/sound/SoundBuffer.h"

#include "platform/sound/Mixer.h"

namespace plat::sound {
namespace {

// Starts at 1, because OpenAlOutput uses 0 for a source with no data attached.
uint64_t NextGeneration() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

Result SoundBuffer::Create(const BufferDescription& description, std::unique_ptr<SoundBuffer>& out) {
    out.reset();
    if (!description.format.IsPlayablePcm()) return kBadFormat;
    // Only whole frames are accepted: with a blockAlign of 4, 12 bytes make 3 frames and 10 bytes
    // are refused.
    if (description.bytes == 0 || description.bytes % description.format.blockAlign != 0) return kInvalidArg;
    auto data = std::make_shared<SoundData>();
    data->bytes.resize(description.bytes);
    data->generation = NextGeneration();
    out.reset(new SoundBuffer(description, std::move(data)));
    return kOk;
}

SoundBuffer::SoundBuffer(const BufferDescription& description, std::shared_ptr<SoundData> data)
    : data_(std::move(data)), format_(description.format), name_(description.name), flags_(description.flags) {
    Mixer::Register(this);
}

SoundBuffer::~SoundBuffer() { Mixer::Unregister(this); }

Result SoundBuffer::Duplicate(std::unique_ptr<SoundBuffer>& out) const {
    BufferDescription description{flags_, static_cast<uint32_t>(data_->bytes.size()), format_, name_};
    // The copy shares the data block, so bytes written through either buffer reach both, while
    // volume, pan and frequency are separate from here on.
    out.reset(new SoundBuffer(description, data_));
    out->volume_ = volume_;
    out->pan_ = pan_;
    out->frequency_ = frequency_;
    return kOk;
}

std::span<uint8_t> SoundBuffer::Lock() {
    if (lost_) return {};
    return data_->bytes;
}

// The new generation makes the next OpenAlOutput::Play upload the bytes again; without it the old
// sound would be replayed.
void SoundBuffer::Unlock() { data_->generation = NextGeneration(); }

Result SoundBuffer::Play(uint32_t priority, uint32_t flags) {
    if (lost_) return kBufferLost;
    looping_ = (flags & kPlayLooping) != 0;
    const Result r = Mixer::Start(*this);
    if (Failed(r)) return r;
    Mixer::Report(looping_ ? SoundEventKind::Loop : SoundEventKind::Play, *this);
    return kOk;
}

Result SoundBuffer::Stop() {
    // Asked before Halt, while the answer can still be true; stopping an idle buffer reports no
    // event.
    if (IsPlaying()) Mixer::Report(SoundEventKind::Stop, *this);
    Mixer::Halt(*this);
    return kOk;
}

bool SoundBuffer::IsPlaying() const { return Mixer::IsPlaying(*this); }

Result SoundBuffer::GetStatus(uint32_t& status) const {
    status = (IsPlaying() ? kStatusPlaying : 0) | (lost_ ? kStatusLost : 0);
    return kOk;
}

Result SoundBuffer::Restore() {
    lost_ = false;
    return kOk;
}

Result SoundBuffer::SetVolume(int32_t volume) {
    if (!(flags_ & kCtrlVolume)) return kControlUnavailable;
    if (volume < kVolumeMin || volume > kVolumeMax) return kInvalidArg;
    volume_ = volume;
    Mixer::Apply(*this);
    return kOk;
}

Result SoundBuffer::SetPan(int32_t pan) {
    if (!(flags_ & kCtrlPan)) return kControlUnavailable;
    if (pan < kPanLeft || pan > kPanRight) return kInvalidArg;
    pan_ = pan;
    Mixer::Apply(*this);
    return kOk;
}

Result SoundBuffer::SetFrequency(uint32_t frequency) {
    if (!(flags_ & kCtrlFrequency)) return kControlUnavailable;
    if (frequency != kFrequencyOriginal && (frequency < kFrequencyMin || frequency > kFrequencyMax)) return kInvalidArg;
    frequency_ = frequency;
    Mixer::Apply(*this);
    return kOk;
}

void SoundBuffer::Lose() {
    // Playback ends first, with its stop event; from then on Play and Lock refuse until Restore.
    Stop();
    lost_ = true;
}

} // namespace plat::sound
