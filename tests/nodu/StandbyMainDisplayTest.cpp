// The standby gauges' callbacks linked into the test, served through a stand-in host: the barometric
// setting of the Main display follows the main module's block, the displays' life and the rockers.
#include "core/ConfigDataFile.h"
#include "core/Host.h"
#include "core/SharedCockpitBlock.h"
#include "platform/files/Files.h"
#include "standby/StandbyConfiguration.h"
#include "standby/StandbyGauges.h"
#include "tests/spine/FakeHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kExternalPowerToken = 364;
constexpr int kSize = 120;

// A placed copy of a display gauge with its own surface, as the host makes one.
struct PlacedCopy {
    // Copies the header, the root element and its first child, then points the copies at each
    // other, so drawing leaves the module's own tables alone. Those internal pointers make the
    // object unfit for copying or moving, which is why the tests pass its address around. The
    // second entry of children stays null and ends the list.
    explicit PlacedCopy(const GaugeHeader& source) : header(source), root(*source.elements) {
        surface = *root.children[0];
        children[0] = &surface;
        root.children = children;
        header.elements = &root;
        dc.width = dc.height = kSize;
        dc.stride = kSize * 4;
        // pixels has its initializer run before the constructor body, although it is declared
        // last, so its buffer already exists here.
        dc.pixels = pixels.data();
        surface.dc = &dc;
    }
    void Serve(int32_t service) { header.callback(&header, service, 0); }

    GaugeHeader header;
    ElementHeader root, surface;
    ElementHeader* children[2] = {nullptr, nullptr};
    DeviceContext dc;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize);
};

class StandbyGaugesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path bin = fs::path(ORVA_SIM_ROOT) / "Tovra" / "Orvav2" / "Data" / "Nodu.bin";
        if (!fs::exists(bin)) GTEST_SKIP() << "Nodu.bin is not built";
        std::string pattern = (fs::temp_directory_path() / "nodu-gauges-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "Data");
        fs::copy_file(bin, root_ / "Tovra" / "Orvav2" / "Data" / "Nodu.bin");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        // ImportTable is a global that now refers to this fixture's host, so TearDown clears its
        // services pointer before host_ is destroyed.
        host_.Install(ImportTable);
        host_.windows[WINDOW_MAIN] = true;
        host_.tokens[kExternalPowerToken] = 1;
        InstallStandbyDisplayEnvironment();
        // The display state outlives a test, so it is reset after the root, host and power are in
        // place and before a gauge connects.
        ResetStandbyGaugesForTesting();
    }
    void TearDown() override {
        ImportTable.panels.services = nullptr;
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    static const GaugeHeader& Gauge(int index) { return *StandbyGauges()[index]; }

    // Advances the clock by an eighteenth of a second, then updates every copy before any is
    // drawn, so copies sharing a display draw from the same updated state.
    void Frame(std::vector<PlacedCopy*> copies) {
        host_.Advance(1.0 / 18);
        for (PlacedCopy* c : copies)
            c->Serve(SERVICE_PRE_UPDATE);
        for (PlacedCopy* c : copies)
            c->Serve(SERVICE_PRE_DRAW);
    }
    // Takes all copies through one service before the next begins, so every copy is connected
    // before the first is installed.
    void Bring(std::vector<PlacedCopy*> copies) {
        for (int32_t service : {SERVICE_CONNECT, SERVICE_PRE_INSTALL, SERVICE_PANEL_OPEN})
            for (PlacedCopy* c : copies)
                c->Serve(service);
    }
    // A null block withdraws the name. The map stores the caller's pointer, so the block must live
    // as long as it is published.
    void Publish(SharedCockpitBlock* block) {
        if (block)
            host_.blocks[kSharedCockpitBlockName] = block;
        else
            host_.blocks.erase(kSharedCockpitBlockName);
    }

    FakeHost host_;
    fs::path root_, previousRoot_;
};

TEST_F(StandbyGaugesTest, TheBarometricSettingFollowsTheMainModulesBlockAtEveryDraw) {
    PlacedCopy main(Gauge(0));
    Bring({&main});
    Frame({&main});
    StandbyMainDisplay* display = GetStandbyMainDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->IsConfigured());
    EXPECT_EQ(display->GetBaroUnitMode(), 0) << "no block yet: the configured mode stays";

    struct Case {
        int32_t format, standard;
        int mode;
        bool isStandard;
    };
    // Format 1 gives mode 2, while 7 and 0 both give mode 1; the standard flag changes
    // independently of the mode. One block is edited in place between frames, so a value cached at
    // the first bind would fail the second case.
    const Case cases[] = {
        {1, 0, 2, false}, {7, 0, 1, false}, {0, 0, 1, false}, {1, 1, 2, true}, {0, 1, 1, true}};
    SharedCockpitBlock block{};
    Publish(&block);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "BaroFormat " << c.format << ", BaroStandard " << c.standard);
        block.BaroFormat = c.format;
        block.BaroStandard = c.standard;
        Frame({&main});
        EXPECT_EQ(display->GetBaroUnitMode(), c.mode);
        EXPECT_EQ(display->IsBaroStandard(), c.isStandard);
    }

    // Withdrawn: the display keeps what it has and no longer reads the block.
    Publish(nullptr);
    // These values would give mode 2 without standard if they were read. The display must keep
    // mode 1 with standard, left by the last case {0, 1}.
    block.BaroFormat = 1;
    block.BaroStandard = 0;
    Frame({&main});
    EXPECT_EQ(display->GetBaroUnitMode(), 1);
    EXPECT_TRUE(display->IsBaroStandard());
    EXPECT_EQ(block.PfdBrightness, 0.0f) << "the standby brightness is not written to the block";
    main.Serve(SERVICE_DISCONNECT);
}

// The display is shared by count: the first disconnect leaves the same pointer in place and the
// second brings it to null.
TEST_F(StandbyGaugesTest, TwoCopiesShareOneDisplayUntilTheLastDisconnects) {
    PlacedCopy first(Gauge(0)), second(Gauge(0));
    Bring({&first, &second});
    StandbyMainDisplay* display = GetStandbyMainDisplay();
    ASSERT_NE(display, nullptr);
    first.Serve(SERVICE_DISCONNECT);
    EXPECT_EQ(GetStandbyMainDisplay(), display);
    second.Serve(SERVICE_DISCONNECT);
    EXPECT_EQ(GetStandbyMainDisplay(), nullptr);
    EXPECT_EQ(StandbyBrightnessDown(nullptr, MOUSE_LEFT_PRESS), 1)
        << "a click without its display does nothing";
    EXPECT_EQ(StandbyNdBrightnessUp(nullptr, MOUSE_LEFT_PRESS), 1);
}

TEST_F(StandbyGaugesTest, TheRockersStepInTwentiethsAndStopAtDark) {
    PlacedCopy main(Gauge(0)), nd(Gauge(1));
    Bring({&main, &nd});
    StandbyMainDisplay* display = GetStandbyMainDisplay();
    NavigationDisplayBase* navigation = GetStandbyNavigationDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(navigation, nullptr);
    StandbyBrightnessDown(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_EQ(display->GetBrightness(), 0.0f) << "no step while the display is still dark";
    // Forty frames of 1/18 second are about 2.2 seconds, enough for the displays to finish coming
    // on; steps count only after that.
    for (int i = 0; i < 40; ++i)
        Frame({&main, &nd});
    ASSERT_EQ(display->GetPowerState(), DisplayBase::POWER_ON);
    const float start = display->GetBrightness(), ndStart = navigation->GetBrightness();

    StandbyBrightnessDown(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_NEAR(display->GetBrightness(), start - 0.05f, 1e-6);
    // Exact equality is right here, because the other display's value must not be touched at all.
    EXPECT_EQ(navigation->GetBrightness(), ndStart);
    StandbyNdBrightnessUp(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_NEAR(navigation->GetBrightness(), ndStart + 0.05f, 1e-6);
    // Thirty steps of 0.05 would take off 1.5, so the value has to stop at 0. The single step up
    // then gives 0.05, which shows that surplus clicks are not stored as a debt.
    for (int i = 0; i < 30; ++i)
        StandbyBrightnessDown(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_EQ(display->GetBrightness(), 0.0f);
    StandbyBrightnessUp(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_NEAR(display->GetBrightness(), 0.05f, 1e-6);
    for (PlacedCopy* c : {&main, &nd})
        c->Serve(SERVICE_DISCONNECT);
}

} // namespace
