// Orva.so on the substitute host with the sounds of the build, its mix written by the loopback
// device as simhost writes the scenario's sound file.
#include "host/Host.h"
#include "host/Panel.h"
#include "platform/files/Files.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace plat::sound;

// ORVA_SIM_ROOT is a macro naming the build's tree; the test links to it and writes below its own
// temporary root.
const fs::path kBuiltRoot = ORVA_SIM_ROOT;
constexpr int kRate = 18;
// Audio sample frames in one host frame: 22050 / 18 = 1225 with no remainder, so the length check
// on the mix can be exact. A rate that does not divide 22050 would be rounded down here.
constexpr int kFramesPerFrame = 22050 / kRate;

// The Baro's callback is the one that brings the module up.
constexpr const char* kPanel = R"(window 0 "Main panel" 200 100 shown
window 250 "Overhead" 872 864 shown
gauge Orva!System 0 0 0 10 10
gauge Orva!Baro 0 20 20 120 60
gauge Orva!Overhead 250 0 0 872 864
)";

// Runs in a temporary root made of links into the build's tree, so the mix is written beside the
// links and not into the build. SetUp fixes the root and the output before the test creates its
// host.
class SoundOnHost : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path sounds = kBuiltRoot / "Tovra" / "Orvav2" / "Sounds";
        if (!fs::exists(kBuiltRoot / "Gauges" / "Orva.so")) GTEST_SKIP() << "Orva.so is not built";
        if (!fs::exists(sounds / "Dialog_12.wav")) GTEST_SKIP() << "the sounds were not generated";
        std::string pattern = (fs::temp_directory_path() / "sound-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Gauges");
        fs::create_directories(root_ / "Tovra" / "Orvav2");
        fs::create_symlink(kBuiltRoot / "Gauges" / "Orva.so", root_ / "Gauges" / "Orva.so");
        for (const char* folder : {"Sounds", "Data", "FMGC"})
            fs::create_directory_symlink(kBuiltRoot / "Tovra" / "Orvav2" / folder, root_ / "Tovra" / "Orvav2" / folder);
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "NavDB", root_ / "Tovra" / "NavDB");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        // Two channels of 16 bits: the indexing in Peak and the 4 bytes per sample frame in the
        // size check both rest on this format.
        Mixer::SetOutputFormat(2, 22050, 16);
        ASSERT_TRUE(Mixer::StartMixdown(root_ / "cockpit.wav"));
    }
    void TearDown() override {
        Mixer::CloseOutput();
        // TearDown also runs after a skip, when root_ is still empty and no earlier root was
        // saved. Further down, remove_all deletes the links themselves, not what they point to.
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // The file's peak level over [from, to) seconds, both channels.
    int Peak(double from, double to) const {
        const auto first = static_cast<size_t>(from * 22050), last = static_cast<size_t>(to * 22050);
        int peak = 0;
        // Left and right samples alternate, so 0.5 s begins at index 2 * 11025 = 22050. A range
        // past the end is cut short, and one without samples gives 0.
        for (size_t i = 2 * first; i < 2 * last && i < samples_.size(); ++i) peak = std::max(peak, std::abs(samples_[i]));
        return peak;
    }

    fs::path root_, previousRoot_;
    std::vector<int> samples_;
};

TEST_F(SoundOnHost, WhatTheLogSaysStartedIsHeardFromItsFrameOnInOrder) {
    // Holds copies, because the host and its log are gone at the end of the block below.
    std::vector<simhost::EventEntry> played;
    {
        simhost::Host host;
        host.LoadPanel(simhost::ParsePanel("sound.panel", kPanel));
        host.SetFrameRate(kRate);
        host.Start();
        for (int i = 0; i < 9; ++i) host.RunFrame();
        // The cabin crew intercom: its click now, the cabin's answer 3 s later.
        ASSERT_TRUE(host.Click(250, 35, 704, MOUSE_LEFT_PRESS));
        // With the 9 frames before the click these make 90, or 5 s at 18 a second, which leaves
        // room for the answer.
        for (int i = 0; i < 81; ++i) host.RunFrame();
        host.Stop();
        for (const simhost::EventEntry& e : host.Events().Entries())
            if (e.kind == simhost::EventKind::Sound && e.text.rfind("play ", 0) == 0) played.push_back(e);
    }
    ASSERT_TRUE(Mixer::StopMixdown());

    WaveFile file;
    ASSERT_EQ(file.Open((root_ / "cockpit.wav").string()), kOk);
    EXPECT_EQ(file.Format().channels, 2);
    EXPECT_EQ(file.DataSize(), 90u * kFramesPerFrame * 4) << "as long as the frames that ran";
    std::vector<uint8_t> bytes(file.DataSize());
    size_t read = 0;
    ASSERT_EQ(file.Read(bytes.data(), bytes.size(), &read), kOk);
    // The low byte comes first; the cast brings the sign back, so bytes FF FF give -1 and not
    // 65535.
    for (size_t i = 0; i + 1 < read; i += 2) samples_.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));

    auto at = [&](const std::string& text, int from) {
        // Matches the start of the text, since more may follow the name. Sounds before frame
        // `from` are passed over, and -1 for no match fails the checks below.
        for (const simhost::EventEntry& e : played)
            if (e.text.rfind(text, 0) == 0 && e.frame >= from) return e.frame;
        return -1;
    };
    const int click = at("play button", 9), answer = at("play Dialog_12", 9);
    ASSERT_EQ(click, 9);
    ASSERT_GT(answer, click + 3 * kRate);
    // A sound started in a frame is heard from the end of that frame, when the host plays the mix on.
    for (const simhost::EventEntry& e : played) {
        SCOPED_TRACE(e.text);
        EXPECT_GT(Peak(e.frame / double(kRate), e.frame / double(kRate) + 0.2), 1000);
    }
    // The click gets 0.1 s to die away: started in frame 9, it must be gone by 0.6 s.
    EXPECT_EQ(Peak(click / double(kRate) + 0.1, answer / double(kRate)), 0) << "silence between the two";
}

} // namespace
