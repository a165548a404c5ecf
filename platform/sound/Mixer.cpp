#include "platform/sound/Mixer.h"

#include "platform/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <utility>

namespace plat::sound {
namespace {

struct Output {
    int channels = 2;
    int rate = 22050;
    double carry = 0.0; // output frames owed from earlier advances
};

struct Mixdown {
    std::ofstream file;
    uint32_t dataBytes = 0;
    int channels = 2;
    int rate = 22050;
};

struct MixerState {
    std::vector<SoundBuffer*> buffers;
    std::deque<SoundEvent> recorded;
    SoundSink sink = nullptr;
    Output output;
    std::unique_ptr<Mixdown> mixdown;
};

// Never destroyed: buffers held by objects that outlive the process's statics (a module's globals
// at unload) still unregister safely.
MixerState& S() {
    static MixerState* state = new MixerState;
    return *state;
}

void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

void WriteHeader(Mixdown& m) {
    const uint16_t blockAlign = static_cast<uint16_t>(m.channels * 2);
    m.file.seekp(0);
    m.file.write("RIFF", 4);
    Put32(m.file, 36 + m.dataBytes);
    m.file.write("WAVEfmt ", 8);
    Put32(m.file, 16);
    Put16(m.file, 1);
    Put16(m.file, static_cast<uint16_t>(m.channels));
    Put32(m.file, static_cast<uint32_t>(m.rate));
    Put32(m.file, static_cast<uint32_t>(m.rate) * blockAlign);
    Put16(m.file, blockAlign);
    Put16(m.file, 16);
    m.file.write("data", 4);
    Put32(m.file, m.dataBytes);
}

double Gain(int32_t hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

// One source sample as a 16-bit value.
double SampleAt(const SoundBuffer& b, std::span<const uint8_t> data, uint32_t frame, int channel) {
    const WaveFormat& f = b.Format();
    const size_t at = static_cast<size_t>(frame) * f.blockAlign + static_cast<size_t>(std::min<int>(channel, f.channels - 1)) * (f.bitsPerSample / 8);
    if (f.bitsPerSample == 8) return (static_cast<int>(data[at]) - 128) * 256.0;
    return static_cast<int16_t>(static_cast<uint16_t>(data[at] | data[at + 1] << 8));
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

void Mixer::Register(SoundBuffer* buffer) { S().buffers.push_back(buffer); }

void Mixer::Unregister(SoundBuffer* buffer) { std::erase(S().buffers, buffer); }

size_t Mixer::LiveBufferCount() { return S().buffers.size(); }

void Mixer::Report(SoundEventKind kind, const SoundBuffer& buffer) {
    MixerState& s = S();
    SoundEvent event{kind, buffer.Name(), buffer.Volume()};
    if (s.recorded.size() >= kRecordLimit) s.recorded.pop_front();
    s.recorded.push_back(event);
    if (s.sink) s.sink(event);
}

void Mixer::SetOutputFormat(int channels, int samplesPerSec, int bitsPerSample) {
    if ((channels != 1 && channels != 2) || samplesPerSec <= 0 || (bitsPerSample != 8 && bitsPerSample != 16)) return;
    S().output.channels = channels;
    S().output.rate = samplesPerSec;
}

int Mixer::OutputChannels() { return S().output.channels; }
int Mixer::OutputRate() { return S().output.rate; }

bool Mixer::StartMixdown(const std::filesystem::path& file) {
    StopMixdown();
    auto m = std::make_unique<Mixdown>();
    m->channels = S().output.channels;
    m->rate = S().output.rate;
    m->file.open(file, std::ios::binary | std::ios::trunc);
    if (!m->file) return false;
    WriteHeader(*m);
    if (!m->file) return false;
    S().mixdown = std::move(m);
    return true;
}

bool Mixer::StopMixdown() {
    std::unique_ptr<Mixdown> m = std::move(S().mixdown);
    if (!m) return false;
    WriteHeader(*m);
    m->file.close();
    return !m->file.fail();
}

void Mixer::Advance(double seconds) {
    MixerState& s = S();
    if (!(seconds > 0.0)) return;
    const int rate = s.mixdown ? s.mixdown->rate : s.output.rate;
    const int channels = s.mixdown ? s.mixdown->channels : s.output.channels;
    const double owed = seconds * rate + s.output.carry;
    const auto frames = static_cast<size_t>(owed);
    s.output.carry = owed - static_cast<double>(frames);
    if (frames == 0) return;

    std::vector<float> mix(s.mixdown ? frames * channels : 0, 0.0f);
    for (SoundBuffer* b : s.buffers) {
        if (!b->playing_) continue;
        const uint32_t length = b->FrameCount();
        const double step = b->SourceRate() / rate;
        if (s.mixdown) {
            const double gain = Gain(b->volume_);
            const double left = gain * (b->pan_ > 0 ? Gain(-b->pan_) : 1.0);
            const double right = gain * (b->pan_ < 0 ? Gain(b->pan_) : 1.0);
            const std::span<const uint8_t> data = b->Data();
            for (size_t i = 0; i < frames && b->playing_; ++i) {
                const auto frame = static_cast<uint32_t>(b->position_);
                if (channels == 1) {
                    mix[i] += static_cast<float>(gain * 0.5 * (SampleAt(*b, data, frame, 0) + SampleAt(*b, data, frame, 1)));
                } else {
                    mix[2 * i] += static_cast<float>(left * SampleAt(*b, data, frame, 0));
                    mix[2 * i + 1] += static_cast<float>(right * SampleAt(*b, data, frame, 1));
                }
                b->position_ += step;
                if (b->position_ >= length) {
                    if (b->looping_) b->position_ = std::fmod(b->position_, length);
                    else b->playing_ = false;
                }
            }
        } else {
            b->position_ += step * static_cast<double>(frames);
            if (b->position_ >= length) {
                if (b->looping_) b->position_ = std::fmod(b->position_, length);
                else b->playing_ = false;
            }
        }
        if (!b->playing_) b->position_ = 0.0;
    }

    if (s.mixdown) {
        std::vector<char> out(mix.size() * 2);
        for (size_t i = 0; i < mix.size(); ++i) {
            const auto v = static_cast<int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
            out[2 * i] = static_cast<char>(v & 0xFF);
            out[2 * i + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
        }
        s.mixdown->file.write(out.data(), static_cast<std::streamsize>(out.size()));
        s.mixdown->dataBytes += static_cast<uint32_t>(out.size());
    }
}

} // namespace plat::sound
