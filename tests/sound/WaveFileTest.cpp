/*
 * Feeds the wave reader well-formed and damaged files built in memory, then loads files from disk
 * through the sound device. The damaged ones are mostly a good file with one field overwritten, so
 * a refusal can be traced to that field. Later tests check where reading stops, which result the
 * device gives for a file it cannot use, and that the generated sounds load. The device tests
 * write their files below the temporary root of SoundBench; the last one reads the build's folder
 * and is skipped when that is missing.
 */
#include "SoundBench.h"

#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveFile.h"

using namespace plat::sound;
using soundtest::PcmWave;
using soundtest::Put16;
using soundtest::Put32;

namespace {

// Overwrites four bytes, low byte first, in its own copy of the file. The length stays the same,
// so the other offsets hold; an offset past the end of the string throws.
std::string Patched32(std::string s, size_t at, uint32_t v) {
    std::string b;
    Put32(b, v);
    return s.replace(at, 4, b);
}
std::string Patched16(std::string s, size_t at, uint16_t v) {
    std::string b;
    Put16(b, v);
    return s.replace(at, 2, b);
}

// A format other than PCM, with `extra` declared extra bytes and `present` of them in the chunk.
std::string NonPcmWave(uint16_t extra, uint16_t present) {
    // The format chunk takes 18 + `present` bytes. With extra 8 and present 2 it declares 8
    // further bytes but holds 2, which the reader must refuse.
    std::string fmt;
    Put16(fmt, 2);
    Put16(fmt, 1);
    Put32(fmt, 22050);
    Put32(fmt, 11025);
    // An alignment of 256 does not equal channels * bits / 8 as in PCM, yet a case below expects
    // this file to open: that rule is not applied to other formats.
    Put16(fmt, 256);
    Put16(fmt, 4);
    Put16(fmt, extra);
    fmt += std::string(present, '\x07');
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, 4);
    body += "abcd";
    std::string s = "RIFF";
    // The size counts from "WAVE" on, leaving out the 8 bytes of "RIFF" and the size itself.
    Put32(s, static_cast<uint32_t>(body.size()));
    return s + body;
}

// Four 16-bit mono frames with values 1 to 4; the length of 8 keeps the zero bytes.
const std::string kFourFrames = std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8);

struct ReaderCase {
    const char* name;
    std::string bytes;
    bool opens;
    uint32_t dataSize;
};

} // namespace

TEST(WaveFileTest, ReadsGoodFilesAndRefusesMalformedOnes) {
    const std::string good = PcmWave(kFourFrames);
    std::string withList = good;
    // A "LIST" chunk ahead of "data", of odd size and padded, as some writers put one.
    withList.insert(36, std::string("LIST\x03\x00\x00\x00xyz\x00", 12));
    // The chunk adds 12 bytes: 8 of header, 3 of content and 1 of padding. The file grows from 52
    // to 64, so the RIFF size becomes 56.
    withList = Patched32(withList, 4, static_cast<uint32_t>(withList.size() - 8));

    // Offsets in `good`: 4 RIFF size, 16 format size, 22 channels, 24 rate, 32 block alignment, 34
    // bits, 36 "data", 40 data size, 44 samples. At 40, 9 is one byte more than the file has, and
    // 0xFFFFFFF0 added to 44 in 32 bits would wrap to 28 and seem to fit. The 24-bit case also
    // sets the alignment to 3, so that the sample width alone is at fault.
    const ReaderCase cases[] = {
        {"16-bit mono", good, true, 8},
        {"8-bit stereo", PcmWave("\x80\x80\x90\x70", 2, 22050, 8), true, 4},
        {"other chunks before data", withList, true, 8},
        {"format with extra bytes", NonPcmWave(2, 2), true, 4},
        {"empty file", "", false, 0},
        {"truncated header", good.substr(0, 10), false, 0},
        {"header cut inside fmt", good.substr(0, 30), false, 0},
        {"no data chunk", Patched32(good.substr(0, 36), 4, 28), false, 0},
        {"data chunk past end", Patched32(good, 40, 9), false, 0},
        {"data chunk of 4 GiB", Patched32(good, 40, 0xFFFFFFF0u), false, 0},
        {"RIFF chunk past end", Patched32(good, 4, static_cast<uint32_t>(good.size())), false, 0},
        {"not RIFF", "RIFX" + good.substr(4), false, 0},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), false, 0},
        {"fmt shorter than 16", Patched32(good, 16, 14), false, 0},
        {"extra bytes past fmt", NonPcmWave(8, 2), false, 0},
        {"no channels", Patched16(good, 22, 0), false, 0},
        {"block alignment wrong", Patched16(good, 32, 3), false, 0},
        {"24-bit samples", Patched16(Patched16(good, 34, 24), 32, 3), false, 0},
        {"no sample rate", Patched32(good, 24, 0), false, 0},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaveFile wave;
        const Result r = wave.OpenBytes(c.bytes);
        // Only success or failure is compared, not the exact code. A refused file must also report
        // itself closed and with no data.
        EXPECT_EQ(!Failed(r), c.opens);
        EXPECT_EQ(wave.IsOpen(), c.opens);
        EXPECT_EQ(wave.DataSize(), c.dataSize);
    }
}

TEST(WaveFileTest, ReadsNoFurtherThanTheDataChunk) {
    WaveFile wave;
    // Bytes after the data chunk inside the file are not samples.
    std::string bytes = PcmWave(kFourFrames) + "JUNKJUNK";
    ASSERT_EQ(wave.OpenBytes(bytes), kOk);
    uint8_t out[64] = {};
    // 99 is a value no read here can give, so the 5 below must come from the call.
    size_t read = 99;
    EXPECT_EQ(wave.Read(out, 5, &read), kOk);
    EXPECT_EQ(read, 5u);
    // Asks for 64 bytes and gets the 3 left of 8. A short read, and then one of 0 bytes at the
    // end, still return kOk: callers must look at the count. The first read of 5 also shows that a
    // read may stop inside a 2-byte frame.
    EXPECT_EQ(wave.Read(out, sizeof out, &read), kOk);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(wave.Read(out, sizeof out, &read), kOk);
    EXPECT_EQ(read, 0u);
    ASSERT_EQ(wave.Reset(), kOk);
    EXPECT_EQ(wave.Read(out, sizeof out, &read), kOk);
    EXPECT_EQ(read, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), kFourFrames);

    EXPECT_EQ(wave.Read(nullptr, 4, &read), kInvalidArg);
    EXPECT_EQ(wave.Read(out, 4, nullptr), kInvalidArg);
    // Valid arguments again, so the closed file is the one reason left for the failure.
    wave.Close();
    EXPECT_EQ(wave.Read(out, 4, &read), kNotInitialized);
}

class SoundDeviceTest : public SoundBench {};

TEST_F(SoundDeviceTest, LoadsOnlyFilesTheOutputCanPlay) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        const auto path = plat::files::Resolve("Sounds\\" + name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write("good.wav", PcmWave(kFourFrames));
    write("adpcm.wav", NonPcmWave(2, 2));
    write("empty.wav", PcmWave(""));
    write("broken.wav", PcmWave(kFourFrames).substr(0, 20));

    SoundDevice device;
    std::unique_ptr<SoundSample> sample;
    // The file is good and on disk, so this failure comes from the missing Initialize.
    EXPECT_EQ(device.CreateSoundSample(sample, "Sounds\\good.wav", kCtrlVolume, 1), kNotInitialized);
    ASSERT_EQ(device.Initialize(nullptr, 2), kOk);

    // A file that cannot be opened or has no samples gives kFail; one that opens but is not PCM
    // gives kBadFormat.
    struct Case {
        const char* file;
        int count;
        Result result;
    } const cases[] = {
        {"Sounds\\good.wav", 1, kOk},        {"Sounds\\good.wav", 3, kOk},
        {"Sounds\\good.wav", 0, kInvalidArg}, {"", 1, kInvalidArg},
        {"Sounds\\missing.wav", 1, kFail},   {"Sounds\\broken.wav", 1, kFail},
        {"Sounds\\empty.wav", 1, kFail},     {"Sounds\\adpcm.wav", 1, kBadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts with an existing sample so that a failed load has to clear the pointer; a null
        // start would hide a stale one.
        sample = std::make_unique<SoundSample>(std::vector<std::unique_ptr<SoundBuffer>>{}, 0, nullptr, 0);
        EXPECT_EQ(device.CreateSoundSample(sample, c.file, kCtrlVolume, c.count), c.result);
        EXPECT_EQ(sample != nullptr, c.result == kOk);
        if (sample) EXPECT_EQ(sample->BufferCount(), c.count);
    }
}

// The files the build generates load under the names the players use.
TEST(GeneratedSoundsTest, EveryNamedSoundLoads) {
    const std::filesystem::path folder = std::filesystem::path(ORVA_SIM_ROOT) / "Tovra" / "Orvav2" / "Sounds";
    // One file stands for the whole generated set: if it exists, a missing name further on is a
    // failure and not a skip.
    if (!std::filesystem::exists(folder / "switch.wav")) GTEST_SKIP() << "sounds not generated (no sox or espeak-ng)";
    std::vector<std::string> names(CockpitSoundPlayer::kSampleNames.begin(), CockpitSoundPlayer::kSampleNames.end());
    for (const char* n : {"Gear", "Dialog_12", "Dialog_13", "Dialog_14", "Dialog_16", "Dialog_17", "Dialog_19",
                          "Dialog_20", "Crew/Welcome1", "Crew/Welcome2", "Crew/fsb_on", "Crew/fsb_off",
                          "Crew/bar_open", "Crew/descent", "Crew/landing"})
        names.push_back(n);
    SoundDevice device;
    device.Initialize(nullptr, 2);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<SoundSample> sample;
        // EXPECT lets the loop go on, so one run names each sound that does not load.
        EXPECT_EQ(device.CreateSoundSample(sample, (folder / (name + ".wav")).string(), kCtrlVolume, 1), kOk);
    }
}
