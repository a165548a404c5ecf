// The ECAM control panel and brightness knobs on the host, with both ECAM displays placed: the page
// keys hold and release the system display's page, the knobs step the displays' brightness.
#include "tests/pedestal/PedestalFixture.h"

namespace {

constexpr const char* kEcamPanel = R"(window 0 "Main panel" 400 400 shown
window 10 "Pedestal" 400 300 shown
window 12 "System Display" 200 200 shown
gauge Orva!System 0 0 0 10 10
gauge "Orva!Engine/Warning Display" 0 10 10 200 200
gauge Orva!Warnings 0 250 10 55 121
gauge "Orva!System Display" 12 0 0 200 200
gauge "Orva!ECAM Control Panel" 10 0 0 234 101
gauge "Orva!ECAM Brightness" 10 250 0 107 151
)";

// Element 0 is the lit overlay; the key lights follow in the order of the panel's keys.
struct PageKey {
    const char* tooltip;
    int page, x, y;
};
constexpr PageKey kKeys[] = {
    {"Engine Page", 1, 8, 23},
    {"Bleed Page", 2, 36, 23},
    {"Cabin Pressure Page", 3, 68, 23},
    {"Electricity AC Page", 14, 99, 23},
    {"Electricity DC Page", 15, 129, 23},
    {"Hydraulics Page", 5, 160, 23},
    {"Circuit Breaker Page", 16, 200, 23},
    {"APU Page", 7, 8, 44},
    {"Air Conditionning Page", 8, 36, 44},
    {"Door Page", 9, 68, 44},
    {"Wheel Page", 10, 99, 44},
    {"Flight Controls Page", 11, 129, 44},
    {"Fuel Page", 6, 160, 44},
    {"Status page", 13, 68, 69},
};

class EcamPanels : public PedestalOnHost {
protected:
    void SetUp() override {
        PedestalOnHost::SetUp();
        if (IsSkipped()) return;
        Start(kEcamPanel);
    }
    int KeyIndex(int page) const {
        for (size_t i = 0; i < std::size(kKeys); ++i)
            if (kKeys[i].page == page) return static_cast<int>(i);
        return -1;
    }
    void PressPage(int page) {
        const PageKey& key = kKeys[KeyIndex(page)];
        ASSERT_TRUE(Click("ECAM Control Panel", key.x + 14, key.y + 10)) << key.tooltip;
        Frames(2);
    }
    // The pages whose key is lit.
    std::vector<int> LitKeys() const {
        std::vector<int> lit;
        for (size_t i = 0; i < std::size(kKeys); ++i)
            if (Image("ECAM Control Panel", static_cast<int>(i) + 1) % 2 == 1) lit.push_back(kKeys[i].page);
        return lit;
    }
};

TEST_F(EcamPanels, EveryKeyHoldsItsPageAndASecondPressReleasesIt) {
    for (const PageKey& key : kKeys) {
        if (key.page == 9) continue; // the page shown automatically on a parked aircraft
        Mark();
        PressPage(key.page);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
        EXPECT_EQ(LitKeys(), std::vector<int>{key.page}) << key.tooltip;
        PressPage(key.page);
        EXPECT_TRUE(LitKeys().empty()) << key.tooltip << " released";
    }
}

TEST_F(EcamPanels, TheKeyOfTheAutomaticPageOnlyReleasesAndStaysDark) {
    PressPage(9);
    EXPECT_TRUE(LitKeys().empty()) << "DOOR is shown already; nothing to hold";
    PressPage(10);
    EXPECT_EQ(LitKeys(), std::vector<int>{10});
    PressPage(1);
    EXPECT_EQ(LitKeys(), std::vector<int>{1}) << "another key moves the hold";
}

TEST_F(EcamPanels, KeyLightsAreDarkWithoutPowerEvenUnderThePanelLights) {
    PanelLights(true);
    PressPage(10);
    EXPECT_EQ(Image("ECAM Control Panel", KeyIndex(10) + 1), 3);
    EXPECT_EQ(Image("ECAM Control Panel", KeyIndex(1) + 1), 2);
    SetToken("ENG1_GENERATOR_SOURCE", 0);
    Seconds(8);
    for (size_t i = 0; i < std::size(kKeys); ++i)
        EXPECT_EQ(Image("ECAM Control Panel", static_cast<int>(i) + 1), 0);
}

// The keyboard's ECAM page commands act as the panel's keys: F9 given to the ENG page command.
class EcamPageCommand : public EcamPanels {
protected:
    void SetUp() override {
        PedestalOnHost::SetUp();
        if (IsSkipped()) return;
        // Row 45 of the command table is the ENG page command (id 54).
        WritePreferences("[Keys]\nCommand.45-Modifier=0\nCommand.45-Key=67\n");
        Start(kEcamPanel);
    }
};

TEST_F(EcamPageCommand, HoldsAndReleasesThePageAsItsKeyDoes) {
    Mark();
    host_->TypeKeys("{F9}");
    Frames(4);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(LitKeys(), std::vector<int>{1});
    host_->TypeKeys("{F9}");
    Frames(4);
    EXPECT_TRUE(LitKeys().empty());
}

TEST_F(EcamPanels, TakeoffConfigKeyRunsTheConfigurationTest) {
    Mark();
    ASSERT_TRUE(Click("ECAM Control Panel", 50, 12));
    Seconds(1);
    const std::vector<std::string> sounds = Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "button");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MasterWarn"), 1)
        << "flaps up: not in take-off configuration";
}

TEST_F(EcamPanels, BrightnessKnobsStepTheirDisplaysAndFollowTheirBrightness) {
    // Element 1 is the lower (system display) knob, element 2 the upper one.
    const int upper0 = Image("ECAM Brightness", 2);
    const int lower0 = Image("ECAM Brightness", 1);
    EXPECT_EQ(upper0, 3) << "brightness 1.0";
    EXPECT_EQ(lower0, 3);
    const struct {
        int x, y, clicks;
        int upper, lower;
    } steps[] = {
        {75, 40, 7, 4, 3},   // 1.35
        {40, 40, 27, 0, 3},  // down to 0.0 and no further
        {40, 110, 1, 0, 2},  // 0.95
        {75, 110, 20, 0, 5}, // 1.95
        {75, 110, 20, 0, 6}, // 2.95: the last position from 2.0 on
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.clicks; ++i) {
            ASSERT_TRUE(Click("ECAM Brightness", s.x, s.y));
            Frames(1);
        }
        EXPECT_EQ(Image("ECAM Brightness", 2), s.upper);
        EXPECT_EQ(Image("ECAM Brightness", 1), s.lower);
    }
    EXPECT_FALSE(Click("ECAM Brightness", 75, 70)) << "below the right halves";
}

} // namespace
