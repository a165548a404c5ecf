/*
 * Plays one wave through a pool of buffers, keeping the wave so that lost sample data can be
 * written again. The constructor fills the buffers; Play then picks one, restores and refills it
 * if it was lost, applies the controls that the creation flags allow and starts it. The fills
 * share the wave's single read position, so FillBuffer rewinds it before reading.
 */
#include "platform/sound/SoundSample.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace plat::sound {
namespace {

// The restore loop waits on the gauge thread; after this many tries it gives the buffer up for this
// call, and the next play tries again.
constexpr int kRestoreAttempts = 10;
constexpr auto kRestoreWait = std::chrono::milliseconds(10);

} // namespace

SoundSample::SoundSample(std::vector<std::unique_ptr<SoundBuffer>> buffers, uint32_t bufferBytes,
                         std::unique_ptr<WaveFile> wave, uint32_t creationFlags)
    : buffers_(std::move(buffers)), bufferBytes_(bufferBytes), wave_(std::move(wave)), creationFlags_(creationFlags) {
    if (buffers_.empty()) return;
    FillBuffer(buffers_[0].get(), false);
    // Independent buffers have no data of their own yet; duplicates share the first one's.
    if (creationFlags_ & kCtrlEffects)
        for (size_t i = 1; i < buffers_.size(); ++i) FillBuffer(buffers_[i].get(), false);
}

SoundSample::~SoundSample() {
    buffers_.clear();
    if (wave_) wave_->Close();
}

SoundBuffer* SoundSample::GetFreeBuffer() {
    if (buffers_.empty()) return nullptr;
    for (const auto& b : buffers_) {
        uint32_t status = 0;
        if (b && !Failed(b->GetStatus(status)) && !(status & kStatusPlaying)) return b.get();
    }
    // Taking a playing buffer cuts its sound off, because Play restarts it. The cast comes before
    // the remainder, so the index stays below the size: a random 7 with three buffers gives index
    // 1.
    return buffers_[static_cast<size_t>(std::rand()) % buffers_.size()].get();
}

Result SoundSample::Play(uint32_t priority, uint32_t flags, int32_t volume, uint32_t frequency, int32_t pan) {
    if (buffers_.empty()) return kNotInitialized;
    SoundBuffer* buffer = GetFreeBuffer();
    if (!buffer) return kFail;
    bool restored = false;
    // The usual answer is kNothingToDo, which must not count as failed, or a buffer that was never
    // lost would not play.
    const Result r = RestoreSoundBuffer(buffer, &restored);
    if (Failed(r)) return r;
    if (restored) FillBuffer(buffer, false);
    if (creationFlags_ & kCtrlVolume) buffer->SetVolume(volume);
    // Unchanged differs from a frequency of 0, which is passed on and selects the data's own rate.
    if (frequency != kFrequencyUnchanged && (creationFlags_ & kCtrlFrequency)) buffer->SetFrequency(frequency);
    if (creationFlags_ & kCtrlPan) buffer->SetPan(pan);
    return buffer->Play(priority, flags);
}

Result SoundSample::Stop() {
    if (buffers_.empty()) return kNotInitialized;
    Result r = kOk;
    // The codes are gathered rather than returned at the first failure, so one bad buffer does not
    // leave the others playing.
    for (const auto& b : buffers_)
        if (b) r |= b->Stop();
    return r;
}

int SoundSample::IsPlaying() const {
    for (const auto& b : buffers_) {
        uint32_t status = 0;
        if (b && !Failed(b->GetStatus(status)) && (status & kStatusPlaying)) return 1;
    }
    return 0;
}

Result SoundSample::SetVolume(int32_t volume) {
    if (buffers_.empty() || !buffers_[0]) return kNothingToDo;
    buffers_[0]->SetVolume(volume);
    return kOk;
}

Result SoundSample::FillBuffer(SoundBuffer* buffer, bool repeatIfShort) {
    if (!buffer) return kNotInitialized;
    Result r = RestoreSoundBuffer(buffer, nullptr);
    if (Failed(r)) return r;
    const std::span<uint8_t> locked = buffer->Lock();
    if (locked.empty()) return kFail;
    const size_t size = std::min<size_t>(locked.size(), bufferBytes_);
    // Eight-bit PCM is unsigned with its midpoint at 0x80; 16-bit PCM is signed and rests at zero.
    const uint8_t silence = buffer->Format().bitsPerSample == 8 ? 0x80 : 0x00;

    size_t filled = 0;
    if (wave_ && !Failed(wave_->Reset())) {
        size_t read = 0;
        wave_->Read(locked.data(), size, &read);
        filled = read;
        // A read that brings nothing would repeat for ever; the rest is then silence.
        while (repeatIfShort && filled > 0 && filled < size && !Failed(wave_->Reset())) {
            // A 400-byte wave in a 1000-byte buffer fills it to 400, 800 and then 1000, the last
            // read being cut to 200 bytes.
            wave_->Read(locked.data() + filled, size - filled, &read);
            if (read == 0) break;
            filled += read;
        }
    }
    std::memset(locked.data() + filled, silence, locked.size() - filled);
    buffer->Unlock();
    return kOk;
}

Result RestoreSoundBuffer(SoundBuffer* buffer, bool* restored) {
    if (!buffer) return kNotInitialized;
    if (restored) *restored = false;
    uint32_t status = 0;
    Result r = buffer->GetStatus(status);
    if (Failed(r)) return r;
    if (!(status & kStatusLost)) return kNothingToDo;
    // Only kBufferLost is tried again. Ten failed attempts include nine waits of 10 ms, so the
    // caller can be held up for at least 90 ms.
    for (int attempt = 0; (r = buffer->Restore()) == kBufferLost; ++attempt) {
        if (attempt + 1 >= kRestoreAttempts) return kBufferLost;
        std::this_thread::sleep_for(kRestoreWait);
    }
    if (Failed(r)) return r;
    if (restored) *restored = true;
    return kOk;
}

} // namespace plat::sound
