// What the sound file costs the host per frame: one frame's duration of the mix rendered by the
// loopback device with a number of looping buffers, as many as the cockpit may have sounding at once.
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSample.h"
#include "platform/sound/WaveFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plat::sound;

std::string ToneWave(int frames, double hz) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * hz * 6.283185307 / 22050)));
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>(v >> 8);
    }
    std::string s = "RIFF";
    auto put32 = [&](uint32_t v) {
        for (int b = 0; b < 4; ++b) s += static_cast<char>(v >> (8 * b) & 0xFF);
    };
    put32(static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    put32(16);
    put32(1 | 1 << 16);   // PCM, mono
    put32(22050);
    put32(44100);
    put32(2 | 16 << 16);  // block alignment, bits
    s += "data";
    put32(static_cast<uint32_t>(data.size()));
    return s + data;
}

void BM_LoopbackFrame(benchmark::State& state) {
    Mixer::SetOutputFormat(2, 22050, 16);
    if (!Mixer::OpenLoopback()) {
        state.SkipWithError("no loopback device");
        return;
    }
    std::vector<std::unique_ptr<SoundSample>> samples;
    for (int i = 0; i < state.range(0); ++i) {
        auto wave = std::make_unique<WaveFile>();
        wave->OpenBytes(ToneWave(22050, 200.0 + 37.0 * i));
        std::vector<std::unique_ptr<SoundBuffer>> buffers(1);
        SoundBuffer::Create({kCtrlVolume | kCtrlPan, wave->DataSize(), wave->Format(), "tone"}, buffers[0]);
        samples.push_back(std::make_unique<SoundSample>(std::move(buffers), wave->DataSize(), std::move(wave),
                                                        kCtrlVolume | kCtrlPan));
        samples.back()->Play(0, kPlayLooping, -600, kFrequencyUnchanged, (i % 5 - 2) * 3000);
    }
    for (auto _ : state) benchmark::DoNotOptimize(Mixer::Render(1.0 / 18.0));
    samples.clear();
    Mixer::CloseOutput();
}
BENCHMARK(BM_LoopbackFrame)->Arg(1)->Arg(8)->Arg(32);

} // namespace
