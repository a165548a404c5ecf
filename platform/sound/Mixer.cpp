#include "platform/sound/Mixer.h"

#include "platform/sound/NullOutput.h"
#include "platform/sound/OpenAlOutput.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/WaveWriter.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>
#include <utility>

namespace plat::sound {
namespace {

using Clock = std::chrono::steady_clock;

// No frame is longer than this; a longer advance is taken as this much.
constexpr double kMaxAdvanceSeconds = 60.0;
// An output device that the host has fallen this far behind (a slow frame) is not caught up in a
// rush of frames.
constexpr auto kDeviceSlack = std::chrono::milliseconds(250);

struct MixerState {
    std::vector<SoundBuffer*> buffers;
    std::deque<SoundEvent> recorded;
    SoundSink sink = nullptr;
    int channels = 2;
    int rate = 22050;
    NullOutput null;
    std::unique_ptr<OpenAlOutput> openal; // the output when set
    double carry = 0.0; // loopback frames owed from earlier advances
    WaveWriter mixdown;
    Clock::time_point deviceTime; // where the output device's clock has been advanced to
};

// Never destroyed: buffers held by objects that outlive the process's statics (a module's globals
// at unload) still unregister safely.
MixerState& S() {
    static MixerState* state = new MixerState;
    return *state;
}

// Keeps the frames in step with what the speakers play, so that a sound lasts as long in
// simulation time as it is heard.
void PaceDevice(MixerState& s, double seconds) {
    const Clock::time_point now = Clock::now();
    s.deviceTime += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (s.deviceTime > now) std::this_thread::sleep_until(s.deviceTime);
    else if (now - s.deviceTime > kDeviceSlack) s.deviceTime = now;
}

std::vector<int16_t> RenderLoopback(MixerState& s, double seconds) {
    std::vector<int16_t> out;
    const double owed = seconds * s.openal->Rate() + s.carry;
    const auto frames = static_cast<size_t>(owed);
    s.carry = owed - static_cast<double>(frames);
    s.openal->Render(frames, out);
    s.mixdown.Append(out);
    return out;
}

void Replace(std::unique_ptr<OpenAlOutput> output) {
    MixerState& s = S();
    s.null.StopAll();
    s.openal = std::move(output);
    s.carry = 0.0;
    s.deviceTime = Clock::now();
}

} // namespace

const char* SoundEventKindName(SoundEventKind kind) {
    switch (kind) {
    case SoundEventKind::Play: return "play";
    case SoundEventKind::Loop: return "loop";
    case SoundEventKind::Stop: return "stop";
    }
    return "?";
}

SoundSink Mixer::SetSink(SoundSink sink) { return std::exchange(S().sink, sink); }

std::vector<SoundEvent> Mixer::Recorded() { return {S().recorded.begin(), S().recorded.end()}; }

void Mixer::ClearRecorded() { S().recorded.clear(); }

// One OpenAL context at a time: the old output closes before the new one opens.
bool Mixer::OpenDevice() {
    CloseOutput();
    std::unique_ptr<OpenAlOutput> device = OpenAlOutput::OpenDevice();
    if (!device) return false;
    Replace(std::move(device));
    return true;
}

bool Mixer::OpenLoopback() {
    CloseOutput();
    std::unique_ptr<OpenAlOutput> loopback = OpenAlOutput::OpenLoopback(S().channels, S().rate);
    if (!loopback) return false;
    Replace(std::move(loopback));
    return true;
}

void Mixer::CloseOutput() {
    StopMixdown();
    Replace(nullptr);
}

SoundOutput Mixer::Output() {
    const MixerState& s = S();
    if (!s.openal) return SoundOutput::Null;
    return s.openal->IsLoopback() ? SoundOutput::Loopback : SoundOutput::Device;
}

void Mixer::Register(SoundBuffer* buffer) { S().buffers.push_back(buffer); }

void Mixer::Unregister(SoundBuffer* buffer) {
    MixerState& s = S();
    std::erase(s.buffers, buffer);
    s.null.Stop(*buffer);
    if (s.openal) s.openal->Forget(*buffer);
}

size_t Mixer::LiveBufferCount() { return S().buffers.size(); }

void Mixer::Report(SoundEventKind kind, const SoundBuffer& buffer) {
    MixerState& s = S();
    SoundEvent event{kind, buffer.Name(), buffer.Volume()};
    if (s.recorded.size() >= kRecordLimit) s.recorded.pop_front();
    s.recorded.push_back(event);
    if (s.sink) s.sink(event);
}

Result Mixer::Start(const SoundBuffer& buffer) {
    MixerState& s = S();
    if (s.openal) return s.openal->Play(buffer);
    s.null.Play(buffer);
    return kOk;
}

void Mixer::Halt(const SoundBuffer& buffer) {
    MixerState& s = S();
    if (s.openal) s.openal->Stop(buffer);
    else s.null.Stop(buffer);
}

void Mixer::Apply(const SoundBuffer& buffer) {
    MixerState& s = S();
    if (s.openal) s.openal->Apply(buffer);
}

bool Mixer::IsPlaying(const SoundBuffer& buffer) {
    const MixerState& s = S();
    return s.openal ? s.openal->IsPlaying(buffer) : s.null.IsPlaying(buffer);
}

void Mixer::SetOutputFormat(int channels, int samplesPerSec, int bitsPerSample) {
    // The rates a buffer may play at bound the mix's too: a rate becomes the size of what is rendered.
    if ((channels != 1 && channels != 2) || samplesPerSec < static_cast<int>(kFrequencyMin) ||
        samplesPerSec > static_cast<int>(kFrequencyMax) || (bitsPerSample != 8 && bitsPerSample != 16))
        return;
    S().channels = channels;
    S().rate = samplesPerSec;
}

int Mixer::OutputChannels() {
    const MixerState& s = S();
    return s.openal && s.openal->IsLoopback() ? s.openal->Channels() : s.channels;
}

int Mixer::OutputRate() {
    const MixerState& s = S();
    return s.openal && s.openal->IsLoopback() ? s.openal->Rate() : s.rate;
}

bool Mixer::StartMixdown(const std::filesystem::path& file) {
    StopMixdown();
    if (Output() != SoundOutput::Loopback && !OpenLoopback()) return false;
    return S().mixdown.Open(file, OutputChannels(), OutputRate());
}

bool Mixer::StopMixdown() { return S().mixdown.IsOpen() && S().mixdown.Close(); }

void Mixer::Advance(double seconds) { Render(seconds); }

std::vector<int16_t> Mixer::Render(double seconds) {
    MixerState& s = S();
    if (!(seconds > 0.0)) return {};
    seconds = std::min(seconds, kMaxAdvanceSeconds);
    if (!s.openal) {
        s.null.Advance(seconds);
        return {};
    }
    if (!s.openal->IsLoopback()) {
        PaceDevice(s, seconds);
        return {};
    }
    return RenderLoopback(s, seconds);
}

} // namespace plat::sound
