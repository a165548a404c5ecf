// The system display gauge at its panel size (360 x 360) on the substitute host with the module's
// own systems objects, stepped frame by frame: the page selector chooses each page (by an event, by
// the flight situation, or as the pilot's choice) and the pages show the objects' state. Every page
// is drawn in two states; the pictures are in build/sd_pages/ for a person to look at.
#include "core/GlobalObjects.h"
#include "ecam/EcamPageSelector.h"
#include "fmgc/Fmgc.h"
#include "systems/ApuSystem.h"
#include "systems/FuelFeed.h"
#include "systems/HighLiftSystem.h"
#include "systems/HydraulicSystem.h"
#include "tests/ewd/EwdFixture.h"
#include "ecam/SystemDisplayGauge.h"

namespace {

using plat::gfx::DrawRecord;

class SdOnHost : public EwdTest {
protected:
    static constexpr int kPanelSize = 360;
    static constexpr double kFrame = 1.0 / 18.0;

    void SetUp() override {
        EwdTest::SetUp();
        gApuSystem = &apu_;
        gFuelFeed = &feed_;
        gHydraulicSystem = &hydraulics_;
        gHighLiftSystem = &highLift_;
        fmgc_ = std::make_unique<Fmgc>();
        gFmgc = fmgc_.get();
        gEcamPageSelector = &selector_;
        Token(306, 6.7); // pounds per gallon
        plat::ini::SetMemoryFile(kConfig, ProjectEicasSection());
        SystemDisplayGaugeCallback(&panel_.header, SERVICE_CONNECT, 0);
        sd_ = GetSystemDisplay();
        ASSERT_NE(sd_, nullptr);
        sd_->LoadConfig(kConfig);
        Frames(30); // the power fade
    }
    void TearDown() override {
        SystemDisplayGaugeCallback(&panel_.header, SERVICE_DISCONNECT, 0);
        gEcamPageSelector = nullptr;
        gFmgc = nullptr;
        fmgc_.reset();
        gHighLiftSystem = nullptr;
        gHydraulicSystem = nullptr;
        gFuelFeed = nullptr;
        gApuSystem = nullptr;
        EwdTest::TearDown();
    }

    // One frame of the chain, as far as the system display needs it, then the display's draw.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            time_ += kFrame;
            Token(604, time_);
            gEnv.time = time_;
            ReadSimulatorState();
            systems_->Update();
            apu_.Update();
            feed_.Update();
            hydraulics_.Update();
            selector_.Update();
            SystemDisplayGaugeCallback(&panel_.header, SERVICE_PRE_DRAW, 0);
        }
    }
    // Draws once more, recorded, and keeps the picture.
    const plat::gfx::Recorder& Picture(const std::string& name) {
        recorder_.Clear();
        sd_->CurrentGraphics()->AttachRecorder(&recorder_);
        Frames(1);
        sd_->CurrentGraphics()->AttachRecorder(nullptr);
        const std::filesystem::path folder = std::filesystem::path(ORVA_BINARY_DIR) / "sd_pages";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(panel_.surface.SavePng((folder / (name + ".png")).string()));
        return recorder_;
    }
    bool Shows(const std::wstring& text) const { return !Texts(text).empty(); }
    // The share of the picture drawn green (values, feed lines, symbols), edges included.
    double GreenShare() const {
        int count = 0;
        for (int y = 0; y < kPanelSize; ++y)
            for (int x = 0; x < kPanelSize; ++x) {
                const plat::gfx::Color c = panel_.surface.GetPixel(x, y);
                const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                count += g > 120 && r < g / 2 && b < g / 2;
            }
        return double(count) / (kPanelSize * kPanelSize);
    }

    // The aircraft states of the pictures.
    void ColdOnTheGround() {
        for (int e = 0; e < 4; ++e) {
            Engine(e, 0, 0, 15, 0);
            Token(565 + 10 * e, 0);
            Token(895 + e, 0);
        }
        Token(60, 1);
        Token(74, 0);
    }
    void EnginesRunning(double n1) {
        for (int e = 0; e < 4; ++e) {
            Engine(e, n1, n1 + 10, 450 + 40 * n1 / 100, 1500 + 60 * n1);
            Token(565 + 10 * e, 1);
            Token(149 + 35 * e, 14000 + 200 * e);
            Token(642 + 19 * e, 0.8 + 0.1 * e);
            Token(562 + 10 * e, 9000);
            Token(561 + 10 * e, 650);
            Token(895 + e, 1); // the feed valve the engine starters opened
        }
    }
    void InCruise() {
        EnginesRunning(85);
        Token(60, 0);
        Token(74, 35000);
        Token(73, 10668);
        for (int leg : {332, 333, 334})
            Token(leg, 0);
    }

    ApuSystem apu_;
    FuelFeed feed_;
    HydraulicSystem hydraulics_;
    HighLiftSystem highLift_;
    std::unique_ptr<Fmgc> fmgc_;
    EcamPageSelector selector_;
    PlacedCopy panel_{kPanelSize, kPanelSize};
    SystemDisplayGauge* sd_ = nullptr;
    double time_ = 1000.0;
};

TEST_F(SdOnHost, EngineAndCruisePages) {
    ColdOnTheGround();
    Engine(0, 18, 45, 280, 1200);
    selector_.SetEngineStart(1);
    Frames(5);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::ENG) << "an engine start shows ENG";
    Picture("eng-start");
    EXPECT_TRUE(Shows(L"ENGINE"));
    EXPECT_EQ(Texts(L"XX").size(), 18u) << "engines 2 to 4 stopped: six rows each";

    InCruise();
    Token(74, 12000);
    Frames(200); // past the engine-start period: ENG by the flight situation below the transition altitude
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::ENG);
    Picture("eng-climb");
    EXPECT_TRUE(Texts(L"XX").empty());

    Token(74, 35000);
    Frames(2);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::CRUISE);
    Picture("cruise");
    EXPECT_TRUE(Shows(L"LANDING ELEV"));
    EXPECT_GT(GreenShare(), 0.005);

    Engine(2, 0, 12, 200, 0);
    Frames(2);
    Picture("cruise-engine3-out");
    EXPECT_EQ(Texts(L"XX").size(), 4u) << "engine 3's fuel used, oil and both vibrations";
}

TEST_F(SdOnHost, FuelPageAfterAPumpChange) {
    ColdOnTheGround();
    feed_.SetPump1(0);
    feed_.RecomputeTankSelection(true);
    Frames(3);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::FUEL);
    Picture("fuel-ground");
    EXPECT_TRUE(Shows(L"FOB:"));

    InCruise();
    feed_.SetPump1(1);
    feed_.SetPump6(0);
    feed_.RecomputeTankSelection(true);
    Frames(3);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::FUEL);
    Picture("fuel-cruise");
    EXPECT_TRUE(Shows(L"4"));
}

TEST_F(SdOnHost, ApuPageThroughItsStart) {
    ColdOnTheGround();
    apu_.SetMaster(1);
    apu_.RequestStart();
    Frames(150);
    EXPECT_TRUE(apu_.IsStarting());
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::APU);
    Picture("apu-starting");
    EXPECT_FALSE(Shows(L"AVAIL"));
    EXPECT_TRUE(Shows(L"FLAP OPEN"));

    Frames(200);
    EXPECT_TRUE(apu_.IsAvailable());
    apu_.SetBleed(1);
    Frames(2);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::APU) << "for 5 s after the start";
    Picture("apu-available");
    EXPECT_TRUE(Shows(L"AVAIL"));
    EXPECT_TRUE(Shows(L"42"));
}

TEST_F(SdOnHost, PagesThePilotChooses) {
    // On the ground: HYD with the yellow electric pump on, ELEC AC on external power A, ELEC DC on
    // the batteries alone.
    const struct {
        int page;
        const char* name;
        const wchar_t* title;
        bool yellowPump, externalA;
    } pages[] = {{EcamPageSelector::HYD, "hyd", L"HYD", true, false},
                 {EcamPageSelector::ELEC_AC, "elec-ac", L"ELEC", false, true},
                 {EcamPageSelector::ELEC_DC, "elec-dc", L"ELEC", false, false}};
    for (const auto& p : pages) {
        ColdOnTheGround();
        systems_->SetExtPowerASwitch(p.externalA);
        systems_->SetYellowElecPumpSwitch(p.yellowPump);
        selector_.SelectManualPage(p.page);
        Frames(30);
        EXPECT_EQ(sd_->GetPage(), p.page);
        Picture(std::string(p.name) + "-ground");
        EXPECT_TRUE(Shows(p.title));

        InCruise();
        systems_->SetExtPowerASwitch(0);
        systems_->SetYellowElecPumpSwitch(1);
        Frames(40);
        EXPECT_EQ(sd_->GetPage(), p.page) << "the pilot's page is held in cruise";
        Picture(std::string(p.name) + "-cruise");
        EXPECT_GT(GreenShare(), 0.005);
    }
}

} // namespace
