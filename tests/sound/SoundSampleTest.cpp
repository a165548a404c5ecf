/*
 * Checks how a sample fills its buffers from a wave, picks one to play and applies volume,
 * frequency and pan. MakeSample supplies in-memory waves, so no sound file is needed. Time passes
 * only when a test calls Mixer::Advance, which makes the moment a buffer ends predictable. The
 * mixer is shared by the tests, so the one that counts recorded entries clears them first.
 */
#include "SoundBench.h"

#include "platform/sound/SoundSample.h"
#include "platform/sound/WaveFile.h"

using namespace plat::sound;
using soundtest::MakeSample;
using soundtest::PcmWave;

namespace {

// Copies the bytes by length, so zero bytes inside the sound are kept.
std::string Contents(const SoundSample& s, int buffer = 0) {
    auto d = s.Buffer(buffer)->Data();
    return {d.begin(), d.end()};
}

} // namespace

// The length of `expected` sets the buffer size: in the first case 3 wave bytes go into 7, leaving
// 4 to pad with 0x80, the 8-bit silence. Strings holding zero bytes need their explicit length, or
// they would end at the first one.
TEST(SoundSampleTest, ShortWaveIsPaddedWithSilenceOrRepeated) {
    struct Case {
        const char* name;
        std::string data;
        uint16_t bits;
        bool repeat;
        std::string expected;
    } const cases[] = {
        {"8-bit pads 0x80", "\x10\x20\x30", 8, false, "\x10\x20\x30\x80\x80\x80\x80"},
        {"16-bit pads 0", std::string("\x11\x22", 2), 16, false, std::string("\x11\x22\0\0\0\0", 6)},
        {"repeat", "\x10\x20\x30", 8, true, "\x10\x20\x30\x10\x20\x30\x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = MakeSample(c.data, c.bits, static_cast<uint32_t>(c.expected.size()), kCtrlVolume);
        ASSERT_EQ(sample->FillBuffer(sample->Buffer(0), c.repeat), kOk);
        EXPECT_EQ(Contents(*sample), c.expected);
    }
}

TEST(SoundSampleTest, OneBufferAlreadyPlayingRestarts) {
    Mixer::ClearRecorded();
    auto sample = MakeSample(std::string(2000, '\x40'), 8, 2000, kCtrlVolume);
    ASSERT_EQ(sample->Play(0, 0, 0, kFrequencyUnchanged, 0), kOk);
    Mixer::Advance(0.05);
    EXPECT_EQ(sample->IsPlaying(), 1);
    EXPECT_EQ(sample->GetFreeBuffer(), sample->Buffer(0));
    ASSERT_EQ(sample->Play(0, 0, 0, kFrequencyUnchanged, 0), kOk);
    // 2000 frames at 22050 Hz last about 0.09 s from the restart.
    Mixer::Advance(0.05);
    EXPECT_EQ(sample->IsPlaying(), 1);
    Mixer::Advance(0.05);
    EXPECT_EQ(sample->IsPlaying(), 0);
    EXPECT_EQ(Mixer::Recorded().size(), 2u);
}

TEST(SoundSampleTest, FreeBufferIsTheFirstNotPlaying) {
    auto sample = MakeSample(std::string(100, '\x40'), 8, 100, kCtrlVolume, 3);
    // MakeSample makes the duplicates before it hands over the wave, and nothing has been played
    // yet, so the fill done on construction shows through buffer 2 as well.
    EXPECT_EQ(Contents(*sample, 2), std::string(100, '\x40')); // duplicates share the data
    // Looping keeps the first two buffers busy, which leaves the third as the free one.
    sample->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    sample->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    EXPECT_TRUE(sample->Buffer(0)->IsPlaying());
    EXPECT_TRUE(sample->Buffer(1)->IsPlaying());
    EXPECT_EQ(sample->GetFreeBuffer(), sample->Buffer(2));
    sample->Stop();
    EXPECT_EQ(sample->IsPlaying(), 0);
}

// An expected frequency of 0 means that none was set. The third case has the flag but passes
// kFrequencyUnchanged, so it stays 0 too.
TEST(SoundSampleTest, ControlsApplyOnlyWithTheirCreationFlag) {
    struct Case {
        uint32_t flags;
        uint32_t frequency;
        int32_t volume, pan;
        uint32_t expectedFrequency;
    } const cases[] = {
        {kCtrlVolume, 11025, -500, 300, 0},
        {kCtrlVolume | kCtrlFrequency | kCtrlPan, 11025, -500, 300, 11025},
        {kCtrlFrequency, kFrequencyUnchanged, -500, 300, 0},
        {kCtrlPan, 11025, -500, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto sample = MakeSample(std::string(100, '\x40'), 8, 100, c.flags);
        sample->Play(0, 0, c.volume, c.frequency, c.pan);
        const SoundBuffer& b = *sample->Buffer(0);
        EXPECT_EQ(b.Frequency(), c.expectedFrequency);
        EXPECT_EQ(b.Volume(), (c.flags & kCtrlVolume) ? c.volume : 0);
        EXPECT_EQ(b.Pan(), (c.flags & kCtrlPan) ? c.pan : 0);
    }
    // A volume the output cannot take leaves the last one.
    auto sample = MakeSample(std::string(100, '\x40'), 8, 100, kCtrlVolume);
    sample->Play(0, 0, -700, kFrequencyUnchanged, 0);
    sample->Play(0, 0, 300, kFrequencyUnchanged, 0);
    EXPECT_EQ(sample->Buffer(0)->Volume(), -700);
}

TEST(SoundSampleTest, LostBufferIsRestoredAndRefilledBeforePlaying) {
    auto sample = MakeSample("\x10\x20\x30\x40", 8, 4, kCtrlVolume);
    SoundBuffer& b = *sample->Buffer(0);
    // Spoils the first byte before the loss, so finding 0x10 there again proves that Play read the
    // wave anew and did not just get the old memory back.
    b.Lock()[0] = 0x77;
    b.Lose();
    uint32_t status = 0;
    b.GetStatus(status);
    EXPECT_EQ(status, kStatusLost);
    EXPECT_EQ(sample->Play(0, 0, 0, kFrequencyUnchanged, 0), kOk);
    EXPECT_EQ(Contents(*sample), "\x10\x20\x30\x40");
    EXPECT_EQ(sample->IsPlaying(), 1);
    // Starts as true so that the false below must have been written by the call, which finds
    // nothing lost after Play.
    bool restored = true;
    EXPECT_EQ(RestoreSoundBuffer(&b, &restored), kNothingToDo);
    EXPECT_FALSE(restored);
}
