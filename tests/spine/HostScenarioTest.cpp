// Orva.so on the substitute host, served as the simulator would serve it, in a simulator root with no
// navigation database.
#include "host/Host.h"
#include "host/Panel.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kPanel = R"(window 0 "Main panel" 640 360 shown
window 11002 "Message" 500 170 hidden
gauge Orva!System 0 0 0 10 10
gauge Orva!Baro 0 40 40 120 60
gauge Orva!Chrono 0 180 40 120 60
gauge Orva!MessageBox 11002 0 0 500 170
)";

// Links the module alone into an empty temporary root, so it finds neither a navigation database
// nor a configuration file. SetUp already starts the host: each test begins with the module
// running and the warning raised.
class OrvaOnHost : public ::testing::Test {
protected:
    void SetUp() override {
        const auto module = std::filesystem::path(ORVA_SIM_ROOT) / "Gauges" / "Orva.so";
        if (!std::filesystem::exists(module)) GTEST_SKIP() << "Orva.so is not built";
        std::string pattern = (std::filesystem::temp_directory_path() / "orva-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Gauges");
        std::filesystem::create_symlink(module, root_ / "Gauges" / "Orva.so");
        previousRoot_ = plat::files::Root();
        // The root has to be in place before Start, when the module looks for its files.
        plat::files::SetRoot(root_);
        host_ = std::make_unique<simhost::Host>();
        host_->LoadPanel(simhost::ParsePanel("orva.panel", kPanel));
        host_->Start();
    }
    void TearDown() override {
        // No host means SetUp was skipped or failed early, before there was anything to undo.
        if (!host_) return;
        // A test may have stopped the host itself. The host is then destroyed while the root still
        // exists, and the folder goes last.
        if (host_->IsRunning()) host_->Stop();
        host_.reset();
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) host_->RunFrame();
    }
    double Time() { return host_->State().TokenNumber(604); }
    bool Logged(const std::string& fragment) {
        for (const auto& e : host_->Events().Entries())
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    int32_t Word(const void* block, size_t offset) {
        int32_t word;
        // Copying the bytes reads the word without assuming how the block is typed or aligned.
        std::memcpy(&word, static_cast<const char*>(block) + offset, sizeof word);
        return word;
    }

    std::filesystem::path root_, previousRoot_;
    std::unique_ptr<simhost::Host> host_;
};

TEST_F(OrvaOnHost, TheMissingDatabaseWarningPausesUntilThePilotPressesOk) {
    // No frame has been run yet, so the box and the pause come from starting the module.
    EXPECT_TRUE(host_->IsWindowShown(WINDOW_MESSAGE_BOX));
    EXPECT_TRUE(host_->IsPaused());
    EXPECT_TRUE(Logged("WARNING !! The Quorlan Navigation Database was not found / Please install the database."));
    EXPECT_EQ(host_->Events().Count(simhost::EventKind::Tone, "440 40"), 1) << "the database's two failure tones";
    EXPECT_EQ(host_->Events().Count(simhost::EventKind::Tone, "880 40"), 1);
    EXPECT_EQ(host_->Events().Count(simhost::EventKind::Tone, "440 300"), 1) << "no configuration file here either";

    const double pausedAt = Time();
    RunFrames(20);
    EXPECT_EQ(Time(), pausedAt) << "the box keeps the simulation paused";
    // 0 means that the name is not registered; the frame chain would register it, as the last
    // check shows once the pause is over.
    EXPECT_EQ(host_->State().CheckVariable("QL_Autobrake"), 0) << "no frame chain while paused";

    // The point lies halfway across the 500 by 170 box, near its lower edge. Press and release are
    // both sent, and the checks follow the pair.
    host_->Click(WINDOW_MESSAGE_BOX, 250, 145, MOUSE_LEFT_PRESS);
    host_->Click(WINDOW_MESSAGE_BOX, 250, 145, MOUSE_LEFT_RELEASE);
    EXPECT_FALSE(host_->IsWindowShown(WINDOW_MESSAGE_BOX));
    EXPECT_FALSE(host_->IsPaused()) << "the simulation was running before the box opened";
    EXPECT_TRUE(Logged("0x10207 0"));

    RunFrames(3);
    // Strictly greater, since three frames after the pause must move the clock on from where it
    // stood.
    EXPECT_GT(Time(), pausedAt);
    EXPECT_GT(host_->State().CheckVariable("QL_Autobrake"), 0) << "the frame chain runs and polls";
}

TEST_F(OrvaOnHost, TheBlockIsPublishedForTheModulesLifeAndReadsAtItsOffsets) {
    void* block = host_->BlockAddress("Runo_SHARED_DATA");
    ASSERT_NE(block, nullptr);
    // Binds by name as another gauge would; getting the same address back shows that readers see
    // the live block and not a copy.
    BindRecord record{};
    host_->BindBlock(&record, "Runo_SHARED_DATA");
    ASSERT_EQ(record.pointer, block);
    // The offsets are bytes from the start of the block. Readers depend on them, so moving a field
    // breaks these checks even if the module itself still works.
    EXPECT_EQ(Word(block, 0x58), 1) << "MainModuleActive";
    EXPECT_EQ(Word(block, 0x40), 0) << "CourseNeedleShown";
    EXPECT_EQ(Word(block, 0x84), 0) << "AthrActive: autothrust off";

    // Stopping withdraws the name, so `block` must not be read from here on. TearDown sees that
    // the host no longer runs and does not stop it twice.
    host_->Stop();
    EXPECT_EQ(host_->BlockAddress("Runo_SHARED_DATA"), nullptr);
}

} // namespace
