// Nodu.so as the host loads it, alone and beside Orva.so, in a simulator root of its own.
#include "core/SharedCockpitBlock.h"
#include "host/Host.h"
#include "host/Panel.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The built tree is read from and not changed: modules are linked and configurations copied out of
// it, so a test can leave a configuration out without touching the build.
const fs::path kBuiltRoot = ORVA_SIM_ROOT;

// Each test gets a fresh temporary root with links to both modules and an empty Data directory. A
// test sets its scenario by what it installs there, so InstallConfiguration has to come before
// Start, which loads the panel and runs the host.
class NoduOnHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns before root_ is set. googletest still runs TearDown, which takes the
        // empty path as the sign that there is nothing to undo.
        for (const char* module : {"Orva.so", "Nodu.so"})
            if (!fs::exists(kBuiltRoot / "Gauges" / module)) GTEST_SKIP() << module << " is not built";
        std::string pattern = (fs::temp_directory_path() / "nodu-host-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and the finished name is read back from pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Gauges");
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "Data");
        for (const char* module : {"Orva.so", "Nodu.so"})
            fs::create_symlink(kBuiltRoot / "Gauges" / module, root_ / "Gauges" / module);
        // The root is shared by the whole process, so the earlier value is kept for TearDown to
        // put back before the next test.
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        // The host goes first, while its root and files still exist. It is null when the test was
        // skipped or never called Start, as in the export test.
        if (host_ && host_->IsRunning()) host_->Stop();
        host_.reset();
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // Call this once per module in a test: copy_file without options throws when the target
    // already exists.
    void InstallConfiguration(const char* module) {
        const std::string name = std::string(module) + ".bin";
        fs::copy_file(kBuiltRoot / "Tovra" / "Orvav2" / "Data" / name,
                      root_ / "Tovra" / "Orvav2" / "Data" / name);
    }

    void Start(const std::string& gauges) {
        // Gauge lines first would leave their windows undefined, so the windows lead.
        std::string windows = "window 0 \"Main panel\" 750 320 shown\n", rest;
        for (size_t at = 0; at < gauges.size();) {
            // Each line of the text, the last included, must end in a newline. Without one, find
            // returns npos, npos + 1 wraps to 0 and the loop would start again from the beginning.
            const size_t end = gauges.find('\n', at);
            const std::string line = gauges.substr(at, end - at + 1);
            (line.rfind("window", 0) == 0 ? windows : rest) += line;
            at = end + 1;
        }
        const std::string panel = windows + rest;
        host_ = std::make_unique<simhost::Host>();
        host_->LoadPanel(simhost::ParsePanel("nodu.panel", panel));
        // External power, or engine 1's generator once Orva's electrical system has its say, makes the
        // displays' power test pass, so they fade in and draw.
        for (const char* token : {"EXTERNAL_POWER", "ENG1_GENERATOR_SOURCE"})
            host_->State().SetToken(*simhost::SimState::TokenIdByName(token), 28);
        host_->Start();
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            host_->RunFrame();
    }

    // Compares the gauge name alone, without the module, and returns the first match or null. The
    // host keeps ownership, so the pointer must not outlive host_.
    const simhost::PlacedGauge* Placed(const char* name) const {
        for (const auto& g : host_->Gauges())
            if (std::strcmp(g->Header()->name, name) == 0) return g.get();
        return nullptr;
    }

    // The sum of the colour channels of a display gauge's surface: 0 when nothing was drawn.
    double SurfaceLight(const char* gauge) const {
        const simhost::PlacedGauge* placed = Placed(gauge);
        const DeviceContext* dc = placed ? placed->Header()->elements->children[0]->dc : nullptr;
        // A missing gauge or surface gives -1, not 0, so a test that expects a black surface
        // cannot pass because the gauge was never placed.
        if (!dc || !dc->pixels) return -1;
        double sum = 0;
        for (int y = 0; y < dc->height; ++y)
            for (int x = 0; x < dc->width; ++x) {
                // The stride counts bytes and a pixel takes four, so stride / 4 is the step from
                // row to row, which may exceed the width. A pixel 0xFF102030 adds 16 + 32 + 48 =
                // 96; the top byte is left out.
                const uint32_t p = dc->pixels[size_t(y) * size_t(dc->stride / 4) + size_t(x)];
                sum += double((p >> 16) & 0xFF) + double((p >> 8) & 0xFF) + double(p & 0xFF);
            }
        return sum;
    }

    int Logged(simhost::EventKind kind, const std::string& text) const {
        return host_->Events().Count(kind, text);
    }

    fs::path root_, previousRoot_;
    std::unique_ptr<simhost::Host> host_;
};

// Counts the binds of the shared block by name and what the host answered.
struct BindSpy {
    // The service table holds a plain function pointer, which cannot carry an object, so the spy
    // keeps its state in statics.
    static inline void (*forward)(BindRecord*, const char*) = nullptr;
    static inline std::vector<void*> answers;
    static void Bind(BindRecord* record, const char* name) {
        // The host has to answer first, because the answer is read from the record it fills in.
        forward(record, name);
        if (name && std::strcmp(name, kSharedCockpitBlockName) == 0) answers.push_back(record->pointer);
    }
    // Install once per table: a second call on the same one would save Bind as its own forward
    // target and recurse without end. Clearing the answers drops those of an earlier test.
    static void Install(PanelServices& services) {
        answers.clear();
        forward = services.bind_block;
        services.bind_block = &Bind;
    }
};

// dl_iterate_phdr stops at the first nonzero result and returns it, so a total of 0 means that no
// loaded object has the wanted text in its path.
int FindLoadedObject(dl_phdr_info* info, size_t, void* wanted) {
    return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) ? 1 : 0;
}

TEST_F(NoduOnHost, ExportsOnlyItsTablesAndLoadsWithoutOrva) {
    // RTLD_NOW resolves the function references during the load, so a symbol that only Orva could
    // supply would make dlopen fail here and not at a later call.
    void* handle = dlopen((kBuiltRoot / "Gauges" / "Nodu.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_EQ(dl_iterate_phdr(FindLoadedObject, const_cast<char*>("Orva.so")), 0)
        << "Nodu needs nothing of Orva";
    const auto* linkage = static_cast<const LinkageTable*>(dlsym(handle, "Linkage"));
    ASSERT_NE(linkage, nullptr);
    EXPECT_NE(dlsym(handle, "ImportTable"), nullptr);
    for (const char* hidden :
         {"_Z24LoadStandbyConfigurationv", "_Z18ReadSimulatorStatev", "_ZN14ConfigDataFile6ModuleEv"})
        EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden << " must stay inside the module";

    struct Expected {
        const char* name;
        const char* tooltip;
        bool display;
    };
    const Expected expected[] = {{"Main", "Nodu", true},
                                 {"ND", "Nodu Nav", true},
                                 {"Brightness", "Nodu Brightness", false},
                                 {"BrightnessND", "Nodu ND Brightness", false}};
    int i = 0;
    // The list ends with a null pointer and its order is part of the check. The assertion on i
    // keeps a fifth gauge from reading past expected, and the count after the loop catches a gauge
    // too few.
    for (GaugeHeader* const* g = linkage->gauges; *g; ++g, ++i) {
        ASSERT_LT(i, 4);
        SCOPED_TRACE((*g)->name);
        EXPECT_STREQ((*g)->name, expected[i].name);
        EXPECT_EQ((*g)->size_mm, 100);
        EXPECT_EQ((*g)->callback != nullptr, expected[i].display);
        ASSERT_NE((*g)->mouse_rows, nullptr);
        EXPECT_EQ((*g)->mouse_rows[1].kind, MOUSE_TOOLTIP);
        EXPECT_STREQ(static_cast<const char*>((*g)->mouse_rows[1].data), expected[i].tooltip);
    }
    EXPECT_EQ(i, 4);
    dlclose(handle);
}

TEST_F(NoduOnHost, BindsTheBlockOrvaHasPublishedAndDraws) {
    InstallConfiguration("Orva");
    InstallConfiguration("Nodu");
    // Orva publishes the block when its module comes up, at the first connect of a panel gauge.
    Start("window 11002 \"Message\" 500 170 hidden\n"
          "gauge Orva!System 0 0 0 10 10\n"
          "gauge Orva!Baro 0 10 10 60 30\n"
          "gauge Orva!MessageBox 11002 0 0 500 170\n"
          "gauge Nodu!Main 0 10 10 300 300\n"
          "gauge Nodu!ND 0 390 10 300 300\n");
    // No navigation database here: Orva's warning pauses the simulation until the pilot presses OK.
    host_->Click(WINDOW_MESSAGE_BOX, 250, 145, MOUSE_LEFT_PRESS);
    host_->Click(WINDOW_MESSAGE_BOX, 250, 145, MOUSE_LEFT_RELEASE);
    // Installed after Start, so answers holds lookups made from here on and none from the connect
    // phase.
    BindSpy::Install(host_->Services());
    RunFrames(30);
    void* published = host_->BlockAddress(kSharedCockpitBlockName);
    ASSERT_NE(published, nullptr);
    ASSERT_FALSE(BindSpy::answers.empty()) << "Main looks the block up as it draws";
    // Only the latest lookup is compared, so earlier draws may have had another answer.
    EXPECT_EQ(BindSpy::answers.back(), published);
    // These two events are what a failed load produces in the test further down; here both
    // displays must come up without them.
    EXPECT_EQ(Logged(simhost::EventKind::Tone, "440 300"), 0);
    EXPECT_EQ(Logged(simhost::EventKind::Key, "0x100C5"), 0);
    EXPECT_GT(SurfaceLight("Main"), 0);
    EXPECT_GT(SurfaceLight("ND"), 0);
}

TEST_F(NoduOnHost, KeepsLookingForTheBlockWhileOrvaIsAbsent) {
    InstallConfiguration("Nodu");
    Start("gauge Nodu!Main 0 10 10 300 300\n");
    BindSpy::Install(host_->Services());
    RunFrames(5);
    ASSERT_EQ(BindSpy::answers.size(), 5u) << "one lookup per draw";
    for (void* answer : BindSpy::answers)
        EXPECT_EQ(answer, nullptr);
    EXPECT_GT(SurfaceLight("Main"), 0) << "Main draws without the main module";

    // The block lives on this test's stack while the host runs on until TearDown, so it has to be
    // unregistered before the test body ends.
    SharedCockpitBlock block{};
    host_->RegisterBlock(&block, BLOCK_TYPE_SHARED, kSharedCockpitBlockName);
    RunFrames(1);
    EXPECT_EQ(BindSpy::answers.back(), &block);
    host_->UnregisterBlock(kSharedCockpitBlockName);
    RunFrames(1);
    EXPECT_EQ(BindSpy::answers.back(), nullptr) << "a withdrawn block is not read any more";
}

// Nodu's configuration is left out on purpose; that is what makes the load fail. Orva's is
// present, so the failure belongs to Nodu alone.
TEST_F(NoduOnHost, AFailedLoadSoundsTheToneSendsTheEventAndDrawsNothing) {
    InstallConfiguration("Orva");
    Start("gauge Orva!System 0 0 0 10 10\n"
          "gauge Nodu!Main 0 10 10 300 300\n"
          "gauge Nodu!ND 0 390 10 300 300\n");
    RunFrames(30);
    EXPECT_EQ(Logged(simhost::EventKind::Tone, "440 300"), 1) << "tried once for both display gauges";
    EXPECT_EQ(Logged(simhost::EventKind::Key, "0x100C5 0"), 1);
    EXPECT_EQ(SurfaceLight("Main"), 0);
    EXPECT_EQ(SurfaceLight("ND"), 0);
}

TEST_F(NoduOnHost, TheRockersStepTheirOwnDisplays) {
    InstallConfiguration("Nodu");
    // The rockers span y 10 to 90, so their middle is at 50: a click at y 70 hits the lower half
    // and one at y 20 the upper. x 340 lies on the Main rocker and x 720 on the ND rocker.
    Start("gauge Nodu!Main 0 10 10 300 300\n"
          "gauge Nodu!Brightness 0 320 10 40 80\n"
          "gauge Nodu!ND 0 390 10 300 300\n"
          "gauge Nodu!BrightnessND 0 700 10 40 80\n");
    // The displays fade in, so the reference light is measured once 30 frames have passed; an
    // earlier value would still be rising.
    RunFrames(30);
    const double main = SurfaceLight("Main"), nd = SurfaceLight("ND");
    ASSERT_GT(main, 0);
    ASSERT_GT(nd, 0);

    // Lower halves: darker; upper halves: brighter again.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(host_->Click(0, 340, 70, MOUSE_LEFT_PRESS));
    // A click changes the brightness, but the surface shows it only after the next draw.
    RunFrames(1);
    EXPECT_LT(SurfaceLight("Main"), main * 0.9);
    EXPECT_DOUBLE_EQ(SurfaceLight("ND"), nd) << "the Main rocker leaves the ND alone";
    for (int i = 0; i < 4; ++i)
        host_->Click(0, 720, 70, MOUSE_LEFT_PRESS);
    RunFrames(1);
    EXPECT_LT(SurfaceLight("ND"), nd * 0.9);
    for (int i = 0; i < 4; ++i) {
        host_->Click(0, 340, 20, MOUSE_LEFT_PRESS);
        host_->Click(0, 720, 20, MOUSE_LEFT_PRESS);
    }
    RunFrames(1);
    // Four steps up undo four steps down. The one percent margin leaves room for rounding in the
    // pixel channels.
    EXPECT_NEAR(SurfaceLight("Main"), main, main * 0.01);
    EXPECT_NEAR(SurfaceLight("ND"), nd, nd * 0.01);
}

} // namespace
