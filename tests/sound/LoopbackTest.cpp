/*
 * Renders the mixer's loopback output into memory and measures the samples, so that volume, pitch,
 * pan, looping and stopping are judged by what would be heard. Known tones are built as buffers,
 * played, and rendered for a chosen time. Channel cuts out a stretch of the result, Peak measures
 * its loudness and Crossings its pitch. Time moves on only when Render or Advance is called, so
 * calls made between two renders take effect at the same moment of the sound. The fixture opens a
 * stereo output at the tones' own rate before each test and closes it afterwards.
 */
#include "SoundBench.h"

#include "platform/sound/SoundSample.h"
#include "platform/sound/WaveFile.h"

#include <algorithm>
#include <cstdlib>

using namespace plat::sound;
using soundtest::MakeSample;

namespace {

// At this rate the 441 Hz tone has exactly 50 samples per period, and 0.4 s are 8820 frames.
constexpr int kRate = 22050;
constexpr double kToneHz = 441.0;
constexpr double kToneSeconds = 0.4;

// Mono 16-bit sine data, off phase so that no sample falls on zero.
std::string ToneData(double seconds, double amplitude, double hz = kToneHz) {
    std::string data;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        // With 50 steps per period and this phase, the sample nearest to zero is still about 779
        // at amplitude 16000. Crossings can therefore rely on a clear sign. Amplitudes must stay
        // within 32767, or the conversion below would not keep the value.
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate + 0.3);
        soundtest::Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return data;
}

std::unique_ptr<SoundSample> Tone(uint32_t flags, double amplitude = 16000.0, int count = 1) {
    const std::string data = ToneData(kToneSeconds, amplitude);
    // The buffer holds the whole tone: 8820 frames of 2 bytes make 17640 bytes.
    return MakeSample(data, 16, static_cast<uint32_t>(data.size()), flags, count);
}

// One channel of interleaved stereo frames, between two times from the start of the rendering.
std::vector<int> Channel(const std::vector<int16_t>& mix, int channel, double from, double to) {
    std::vector<int> out;
    // Assumes two channels at kRate, as the fixture sets them. The range includes the first frame
    // but not the last: 0.03 to 0.15 s are frames 661 to 3306. A range beyond the end of the mix
    // is cut short, and an empty one has a peak of 0.
    const auto first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
    for (size_t f = first; f < last && 2 * f + 1 < mix.size(); ++f) out.push_back(mix[2 * f + channel]);
    return out;
}

int Peak(const std::vector<int>& samples) {
    int peak = 0;
    // The samples are held as int, so the absolute value of -32768 does not overflow.
    for (int v : samples) peak = std::max(peak, std::abs(v));
    return peak;
}

// Sign changes, the pitch's measure.
int Crossings(const std::vector<int>& samples) {
    // Zero for last means that no sign has been seen yet, so the first sample is not counted as a
    // change. Zero samples are skipped and keep the sign before them.
    int count = 0, last = 0;
    for (int v : samples) {
        if (v == 0) continue;
        const int sign = v > 0 ? 1 : -1;
        if (last && sign != last) ++count;
        last = sign;
    }
    return count;
}

} // namespace

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before opening, since the output is opened in this format. Another test leaves a
        // different one behind.
        Mixer::SetOutputFormat(2, kRate, 16);
        ASSERT_TRUE(Mixer::OpenLoopback());
        ASSERT_EQ(Mixer::Output(), SoundOutput::Loopback);
    }
    void TearDown() override { Mixer::CloseOutput(); }
};

TEST_F(LoopbackTest, ControlsAreHeardAsTheyAreSet) {
    // The level of each channel against the tone played as recorded, centred.
    auto reference = Tone(kCtrlVolume);
    reference->Play(0, 0, 0, kFrequencyUnchanged, 0);
    const std::vector<int16_t> referenceMix = Mixer::Render(0.25);
    // The stretch skips the onset and ends before 0.2 s, when the tone played at twice the
    // frequency is over. The same window thus fits every case below.
    const std::vector<int> referenceLeft = Channel(referenceMix, 0, 0.03, 0.15);
    const double level = Peak(referenceLeft);
    // Without a clear level here, the ratios below would compare silence with silence.
    ASSERT_GT(level, 4000);
    EXPECT_EQ(Peak(Channel(referenceMix, 1, 0.03, 0.15)), level);
    const int crossings = Crossings(referenceLeft);
    // A sine changes sign twice per period: 2 * 441 * 0.12 is about 106.
    EXPECT_NEAR(crossings, 2 * kToneHz * 0.12, 2);
    reference.reset();
    // Renders past the reference so that none of it reaches the first case.
    Mixer::Render(0.1);

    struct Case {
        const char* name;
        uint32_t flags;
        // In hundredths of a decibel, where the amplitude factor is 10^(volume / 2000): -602 gives
        // 0.5 and -2000 gives 0.1.
        int32_t volume;
        uint32_t frequency;
        int32_t pan;
        uint32_t playFlags;
        bool stop; // a quarter of a second in
        // Bounds for each channel's peak. A tone panned to one side may be up to twice as loud
        // there as when it is centred.
        double leftMin, leftMax, rightMin, rightMax; // against the reference
        double pitch;                                // crossings against the reference
        // The first is checked from 0.28 s, after the stop at 0.25 s and before the tone's own end
        // at 0.4 s. The second is checked from 0.85 s, when even the tone at half the frequency
        // has ended at 0.8 s, so only a running loop is left.
        bool heardAfterStop, heardAtEnd;
    } const cases[] = {
        {"as recorded", kCtrlVolume, 0, kFrequencyUnchanged, 0, 0, false, 0.97, 1.03, 0.97, 1.03, 1.0, true, false},
        {"half volume, half the amplitude", kCtrlVolume, -602, kFrequencyUnchanged, 0, 0, false, 0.48, 0.52, 0.48, 0.52,
         1.0, true, false},
        {"-20 dB, a tenth", kCtrlVolume, -2000, kFrequencyUnchanged, 0, 0, false, 0.097, 0.103, 0.097, 0.103, 1.0, true,
         false},
        {"twice the frequency: twice the pitch, half as long", kCtrlFrequency, 0, 2 * kRate, 0, 0, false, 0.95, 1.05,
         0.95, 1.05, 2.0, false, false},
        {"half the frequency: half the pitch, twice as long", kCtrlFrequency, 0, kRate / 2, 0, 0, false, 0.95, 1.05, 0.95,
         1.05, 0.5, true, false},
        {"pan left: the right channel quiet", kCtrlPan, 0, kFrequencyUnchanged, kPanLeft, 0, false, 1.0, 2.0, 0.0,
         0.001, 1.0, true, false},
        {"pan right: the left channel quiet", kCtrlPan, 0, kFrequencyUnchanged, kPanRight, 0, false, 0.0, 0.001, 1.0,
         2.0, 1.0, true, false},
        {"looped: plays on past its end", kCtrlVolume, 0, kFrequencyUnchanged, 0, kPlayLooping, false, 0.97, 1.03, 0.97,
         1.03, 1.0, true, true},
        {"looped, then stopped: silent", kCtrlVolume, 0, kFrequencyUnchanged, 0, kPlayLooping, true, 0.97, 1.03, 0.97,
         1.03, 1.0, false, false},
        {"stopped before its end: silent", kCtrlVolume, 0, kFrequencyUnchanged, 0, 0, true, 0.97, 1.03, 0.97, 1.03, 1.0,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = Tone(c.flags);
        ASSERT_EQ(sample->Play(0, c.playFlags, c.volume, c.frequency, c.pan), kOk);
        std::vector<int16_t> mix = Mixer::Render(0.25);
        if (c.stop) sample->Stop();
        const std::vector<int16_t> rest = Mixer::Render(0.75);
        mix.insert(mix.end(), rest.begin(), rest.end());

        const std::vector<int> left = Channel(mix, 0, 0.03, 0.15), right = Channel(mix, 1, 0.03, 0.15);
        EXPECT_GE(Peak(left), c.leftMin * level);
        EXPECT_LE(Peak(left), c.leftMax * level);
        EXPECT_GE(Peak(right), c.rightMin * level);
        EXPECT_LE(Peak(right), c.rightMax * level);
        // The louder channel is used because the one panned away from is too quiet to show the
        // pitch.
        EXPECT_NEAR(Crossings(Peak(left) > Peak(right) ? left : right), c.pitch * crossings, 0.05 * c.pitch * crossings);

        // The limit is 1 percent of the reference, well under the quietest case at 10 percent.
        auto heard = [&](double from, double to) {
            return std::max(Peak(Channel(mix, 0, from, to)), Peak(Channel(mix, 1, from, to))) > 0.01 * level;
        };
        EXPECT_EQ(heard(0.28, 0.35), c.heardAfterStop);
        EXPECT_EQ(heard(0.85, 1.0), c.heardAtEnd);
        EXPECT_EQ(sample->IsPlaying(), c.heardAtEnd ? 1 : 0);
    }
}

TEST_F(LoopbackTest, VolumeSetWhilePlayingIsHeardWithinATenthOfASecond) {
    auto sample = Tone(kCtrlVolume);
    sample->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    // Each Render goes on where the last one ended, and the times given to Channel count from the
    // start of that one rendering.
    const int before = Peak(Channel(Mixer::Render(0.2), 0, 0.05, 0.2));
    ASSERT_EQ(sample->SetVolume(-602), kOk);
    // OpenAL moves to a new gain over a short ramp rather than with a click.
    const int after = Peak(Channel(Mixer::Render(0.2), 0, 0.1, 0.2));
    EXPECT_NEAR(after, before / 2.0, before * 0.02);
}

TEST_F(LoopbackTest, BuffersOfOneSamplePlayTogetherAndWrittenDataIsHeardAtTheNextPlay) {
    // Two tones of 8000 add up to 16000, well inside 16 bits, so the doubled peak is not clipped.
    auto single = Tone(kCtrlVolume, 8000.0);
    single->Play(0, 0, 0, kFrequencyUnchanged, 0);
    const int one = Peak(Channel(Mixer::Render(0.2), 0, 0.05, 0.2));
    single.reset();

    // Two buffers over one copy of the data, both playing: the same tone twice as loud.
    auto twice = Tone(kCtrlVolume, 8000.0, 2);
    // The second call finds the first buffer busy and takes the other one. With no Render in
    // between they start in phase; a shift would make the sum less than double.
    twice->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    twice->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    EXPECT_TRUE(twice->Buffer(0)->IsPlaying());
    EXPECT_TRUE(twice->Buffer(1)->IsPlaying());
    EXPECT_NEAR(Peak(Channel(Mixer::Render(0.2), 0, 0.05, 0.2)), 2.0 * one, one * 0.03);

    // Silence written into the shared data: both buffers play it from their next start.
    twice->Stop();
    SoundBuffer& first = *twice->Buffer(0);
    std::span<uint8_t> data = first.Lock();
    // Zero is silence for signed 16-bit data. For 8-bit data, which is unsigned, it would be 0x80.
    std::fill(data.begin(), data.end(), 0);
    first.Unlock();
    twice->Play(0, 0, 0, kFrequencyUnchanged, 0);
    twice->Play(0, 0, 0, kFrequencyUnchanged, 0);
    EXPECT_EQ(Peak(Channel(Mixer::Render(0.2), 0, 0.0, 0.2)), 0);
    // Both buffers are playing and the answer is 1, so it is a yes or no and not a count. Silent
    // data still counts as playing.
    EXPECT_EQ(twice->IsPlaying(), 1);
}

TEST_F(LoopbackTest, SoundEndsWithItsBufferAndWithTheOutput) {
    auto gone = Tone(kCtrlVolume);
    auto kept = Tone(kCtrlVolume);
    gone->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    kept->Play(0, kPlayLooping, 0, kFrequencyUnchanged, 0);
    Mixer::Render(0.1);
    // Destroying a sample while it loops must take its sound out of the mix and leave the other
    // one alone.
    gone.reset();
    const int alone = Peak(Channel(Mixer::Render(0.2), 0, 0.05, 0.2));
    // Made before the output is closed, to show that a sample outlives the change and can be
    // played on the new output.
    auto reference = Tone(kCtrlVolume);
    EXPECT_EQ(kept->IsPlaying(), 1);

    // Another output starts with nothing playing.
    Mixer::CloseOutput();
    EXPECT_EQ(Mixer::Output(), SoundOutput::Null);
    EXPECT_EQ(kept->IsPlaying(), 0);
    ASSERT_TRUE(Mixer::OpenLoopback());
    // Opening an output again does not resume what was playing on the one before.
    EXPECT_EQ(kept->IsPlaying(), 0);
    EXPECT_EQ(Peak(Channel(Mixer::Render(0.1), 0, 0.0, 0.1)), 0);
    reference->Play(0, 0, 0, kFrequencyUnchanged, 0);
    // The peaks can be compared exactly. The first was taken 0.15 to 0.3 s into the loop, before
    // it wraps at 0.4 s, and the tone repeats every 50 whole samples.
    EXPECT_EQ(alone, Peak(Channel(Mixer::Render(0.2), 0, 0.05, 0.2)));
}

TEST_F(LoopbackTest, TheSameCallsRenderTheSameSamples) {
    auto run = [] {
        // Opens the output anew, so that both runs start from the same state. The samples are
        // local and are gone before the next run.
        EXPECT_TRUE(Mixer::OpenLoopback());
        auto a = Tone(kCtrlVolume | kCtrlFrequency | kCtrlPan);
        auto b = Tone(kCtrlVolume, 30000.0);
        std::vector<int16_t> mix;
        // 30011 is no simple multiple of the output rate, so the resampler has to work between
        // samples, where a difference would show.
        a->Play(0, kPlayLooping, -300, 30011, -2500);
        for (int frame = 0; frame < 9; ++frame) {
            if (frame == 4) b->Play(0, 0, -100, kFrequencyUnchanged, 0);
            const std::vector<int16_t> part = Mixer::Render(1.0 / 18.0);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        return mix;
    };
    const std::vector<int16_t> first = run();
    // One eighteenth of a second at 22050 is 1225 frames. Nine of them in two channels make 22050
    // values.
    EXPECT_EQ(first.size(), 2u * 9 * 1225);
    EXPECT_EQ(first, run());
}

TEST_F(LoopbackTest, OneShotEndsLoopGoesOnAndMixdownHoldsTheMix) {
    // Unsigned 8-bit data has its middle at 0x80, so 0xC0 is 0x40 above it and 0x40 is as far
    // below. The two have opposite signs in the mix, each 0x40 * 256 = 16384 in 16-bit terms.
    auto once = MakeSample(std::string(2205, '\xC0'), 8, 2205, kCtrlVolume);    // 0.1 s
    auto looped = MakeSample(std::string(441, '\x40'), 8, 441, kCtrlVolume | kCtrlPan); // 0.02 s
    plat::files::TempFile file("mixdown");
    ASSERT_TRUE(Mixer::StartMixdown(file.Path()));
    EXPECT_EQ(Mixer::Output(), SoundOutput::Loopback);
    once->Play(0, 0, 0, kFrequencyUnchanged, 0);
    looped->Play(0, kPlayLooping, -600, kFrequencyUnchanged, kPanRight);
    for (int i = 0; i < 9; ++i) Mixer::Advance(1.0 / 18.0); // half a second
    EXPECT_EQ(once->IsPlaying(), 0);
    EXPECT_EQ(looped->IsPlaying(), 1);
    looped->Stop();
    // The mixdown has to be stopped before the file is opened for reading.
    ASSERT_TRUE(Mixer::StopMixdown());

    WaveFile mix;
    ASSERT_EQ(mix.Open(file.Path().string()), kOk);
    EXPECT_EQ(mix.Format().channels, 2);
    EXPECT_EQ(mix.Format().samplesPerSec, 22050u);
    // Half a second is 11025 frames, each of two channels with 2 bytes.
    EXPECT_EQ(mix.DataSize(), 11025u * 4);
    std::vector<uint8_t> data(mix.DataSize());
    size_t read = 0;
    ASSERT_EQ(mix.Read(data.data(), data.size(), &read), kOk);
    auto at = [&](size_t frame, int channel) {
        // The samples are stored low byte first, and the cast to int16_t brings back the sign.
        const size_t i = frame * 4 + channel * 2;
        return static_cast<int16_t>(data[i] | data[i + 1] << 8);
    };
    // Both play at first: the centred one-shot alone on the left, the loop (panned right, opposite
    // in sign) takes from it on the right.
    EXPECT_GT(at(100, 0), 0x40 * 256 / 2);
    EXPECT_LT(at(100, 1), at(100, 0));
    // Once it has ended, only the quieter loop on the right.
    EXPECT_EQ(at(5000, 0), 0);
    // Frame 5000 is at 0.23 s, past the one-shot's 0.1 s. A volume of -600 scales 16384 by 0.501,
    // so about -8211 is expected, give or take 492.
    EXPECT_NEAR(at(5000, 1), -0x40 * 256 * std::pow(10.0, -600 / 2000.0), 0x40 * 256 * 0.03);
}

TEST_F(LoopbackTest, RendersAtThePrimaryFormatAndRefusesOneItCannotPlay) {
    struct Case {
        int channels, rate, bits;
        // A format is taken or refused as a whole: asking for three channels at 22050 gives two at
        // 44100, so the valid rate is not kept. 24 bits and rates of 0 or 1000000000 are refused
        // in the same way.
        int expectedChannels, expectedRate;
    } const cases[] = {
        {1, 11025, 16, 1, 11025}, {2, 44100, 8, 2, 44100},  // 16 bits are written whatever is asked
        {3, 22050, 16, 2, 44100}, {2, 0, 16, 2, 44100},     {2, 1000000000, 16, 2, 44100},
        {2, 22050, 24, 2, 44100}, {2, 22050, 16, 2, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " " << c.rate << " " << c.bits);
        // The format is set before each opening, which is when it takes effect.
        Mixer::SetOutputFormat(c.channels, c.rate, c.bits);
        ASSERT_TRUE(Mixer::OpenLoopback());
        EXPECT_EQ(Mixer::OutputChannels(), c.expectedChannels);
        EXPECT_EQ(Mixer::OutputRate(), c.expectedRate);
        // Render returns single values, not frames. The integer division drops a half: 11025 in
        // one channel gives 5512.
        EXPECT_EQ(Mixer::Render(0.5).size(), static_cast<size_t>(c.expectedChannels * c.expectedRate / 2));
    }
}
