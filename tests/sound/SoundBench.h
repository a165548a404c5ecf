// Sound tests on the substitute host: a temporary simulator root with short generated wave files
// under the names the players load, the host's event log as the sink of what played, and frames
// that read the simulator and play the mixer on by one frame's duration.
#pragma once

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/Random.h"
#include "core/SimData.h"
#include "host/Host.h"
#include "platform/files/Files.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSample.h"
#include "platform/sound/WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace soundtest {

inline void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

// A canonical PCM file: "RIFF" size "WAVE", "fmt " 16, "data" with `data`.
inline std::string PcmWave(const std::string& data, uint16_t channels = 1, uint32_t rate = 22050, uint16_t bits = 16) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * channels * bits / 8);
    Put16(s, static_cast<uint16_t>(channels * bits / 8));
    Put16(s, bits);
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

// `seconds` of a 16-bit mono tone at 22050 Hz.
inline std::string ToneWave(double seconds) {
    std::string data;
    const int frames = static_cast<int>(seconds * 22050);
    for (int i = 0; i < frames; ++i) Put16(data, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.2))));
    return PcmWave(data);
}

// A sample of `count` buffers of `bufferBytes` over a mono wave at 22050 Hz whose data is `data`.
inline std::unique_ptr<plat::sound::SoundSample> MakeSample(const std::string& data, uint16_t bits, uint32_t bufferBytes,
                                                            uint32_t flags, int count = 1) {
    using namespace plat::sound;
    auto wave = std::make_unique<WaveFile>();
    EXPECT_EQ(wave->OpenBytes(PcmWave(data, 1, 22050, bits)), kOk);
    std::vector<std::unique_ptr<SoundBuffer>> buffers(count);
    BufferDescription d{flags, bufferBytes, wave->Format(), "test"};
    EXPECT_EQ(SoundBuffer::Create(d, buffers[0]), kOk);
    for (int i = 1; i < count; ++i) EXPECT_EQ(buffers[0]->Duplicate(buffers[i]), kOk);
    return std::make_unique<SoundSample>(std::move(buffers), bufferBytes, std::move(wave), flags);
}

} // namespace soundtest

class SoundBench : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 18.0;
    static constexpr int32_t kOnGroundToken = 60;
    static constexpr int32_t kAirspeedToken = 61;
    static constexpr int32_t kGroundSpeedToken = 551; // feet per second
    static constexpr int32_t kGearTokens[3] = {332, 333, 334};
    static constexpr int32_t kDoorToken = 868;
    static constexpr const char* kSlew = "(A:IS SLEW ACTIVE, number)";

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        ImportTable.panels.services = &host_.Services();
        SimData::ResetForTesting();
        ResetPtuSoundStateForTesting();
        plat::sound::Mixer::ClearRecorded();
        SeedRandom(11);
        Set(SimData::kSimulationTimeToken, 100.0);
        Set(kOnGroundToken, 1.0);
    }

    void TearDown() override {
        gCockpitSoundPlayer = nullptr;
        delete player_;
        SimData::ResetForTesting();
        ImportTable.panels.services = nullptr;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // A wave file below the sounds folder ("switch", "Crew\\landing").
    void WriteSound(const std::string& name, double seconds) {
        const std::filesystem::path path =
            plat::files::Resolve(std::string(CockpitSoundPlayer::kSoundsFolder) + "\\" + name + ".wav");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << soundtest::ToneWave(seconds);
    }

    void WritePreferences(const std::string& text) {
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2");
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << text;
    }

    // Every sample of the cockpit player, `seconds` long.
    void WriteCockpitSounds(double seconds = 0.5) {
        for (const char* name : CockpitSoundPlayer::kSampleNames) WriteSound(name, seconds);
    }

    // The player as the module's first connect creates it, after a first reading.
    CockpitSoundPlayer& CreatePlayer() {
        ReadSimulatorState();
        player_ = new CockpitSoundPlayer();
        gCockpitSoundPlayer = player_;
        return *player_;
    }

    // One frame: the clock moves on (unless paused), the simulator is read, what plays plays on.
    void Frame() {
        if (!paused_) Set(SimData::kSimulationTimeToken, Get(SimData::kSimulationTimeToken) + kFrame);
        ReadSimulatorState();
        plat::sound::Mixer::Advance(kFrame);
        if (onFrame_) onFrame_();
    }
    void RunFor(double seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) Frame();
    }
    // Past the quiet seconds after the first reading.
    void Settle() { RunFor(CockpitSoundPlayer::kQuietSeconds + 0.5); }
    // The reader counts the simulation as paused once eight readings showed one time.
    void Pause() {
        paused_ = true;
        for (int i = 0; i < 9; ++i) Frame();
        ASSERT_TRUE(SimData::IsPaused());
    }
    void Resume() {
        paused_ = false;
        Frame();
        Frame();
        ASSERT_FALSE(SimData::IsPaused());
    }
    void SetGear(double position) {
        for (int32_t id : kGearTokens) Set(id, position);
    }

    void Set(int32_t id, double value) { host_.State().SetToken(id, value); }
    double Get(int32_t id) { return host_.State().TokenNumber(id); }

    // Sound entries of the host's event log, "play <name>" and so on, volumes left out.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const simhost::EventEntry& e : host_.Events().Entries()) {
            if (e.kind != simhost::EventKind::Sound) continue;
            out.push_back(e.text.substr(0, e.text.rfind(' ')));
        }
        return out;
    }
    int Count(const std::string& entry) {
        int n = 0;
        for (const std::string& p : Played()) n += p == entry;
        return n;
    }
    void ClearLog() { host_.Events().Clear(); }

    simhost::Host host_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    CockpitSoundPlayer* player_ = nullptr;
    bool paused_ = false;
    std::function<void()> onFrame_;
};
