// The system display gauge at its panel size (360 x 360) on the substitute host with the module's
// own systems objects, stepped frame by frame: the page selector chooses each page (by an event, by
// the flight situation, or as the pilot's choice) and the pages show the objects' state. Every page
// is drawn in two states; the pictures are in build/sd_pages/ for a person to look at.
#include "core/GlobalObjects.h"
#include "ecam/EcamPageSelector.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "systems/ApuSystem.h"
#include "systems/FuelFeed.h"
#include "systems/HighLiftSystem.h"
#include "systems/HydraulicSystem.h"
#include "tests/ewd/EwdFixture.h"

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
            fmgc_->Update();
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
        for (int leg : {332, 333, 334})
            Token(leg, 16383);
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

TEST_F(SdOnHost, DoorAndWheelPagesByTheirEvents) {
    ColdOnTheGround();
    Token(868, 1); // the left cabin doors
    Frames(3);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::DOOR_OXY);
    Picture("door-open-ground");
    EXPECT_TRUE(Shows(L"CABIN -- SLIDE"));
    EXPECT_FALSE(Shows(L"V/S")) << "only in the climb, descent and approach";

    Token(868, 0);
    InCruise();
    Token(65, -1800.0 / 60 / 3.2808 * 256); // descending 1800 ft/min: the cabin follows at a fifth
    host_.State().SetExpression("(A:EXIT OPEN, number)", 1.0);
    Frames(5);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::DOOR_OXY) << "an open door in flight";
    Picture("door-cargo-flight");
    EXPECT_TRUE(Shows(L"-- CARGO"));
    EXPECT_TRUE(Shows(L"V/S"));
    host_.State().SetExpression("(A:EXIT OPEN, number)", 0.0);

    // On the ground with the engines running: WHEEL, with one side's brakes hot from braking.
    ColdOnTheGround();
    EnginesRunning(25);
    Token(320, 3.0e6);
    Token(832, 20.0);
    Frames(30);
    Token(320, 0.0);
    Token(832, 0.0);
    Token(743, 5);
    Frames(3);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::WHEEL);
    Picture("wheel-ground");
    EXPECT_TRUE(Shows(L"AUTO BRK HI"));

    // In the approach the gear comes down: WHEEL for 14 s, the legs in transit.
    InCruise();
    Token(74, 3000);
    Token(331, 0.0); // the gear lever down, the gear not yet
    Frames(1);
    selector_.NoteGearEvent();
    for (int leg : {332, 333, 334})
        Token(leg, 9000);
    Frames(5);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::WHEEL);
    Picture("wheel-gear-in-transit");
    EXPECT_GT(GreenShare(), 0.005);
}

TEST_F(SdOnHost, FlightControlPageAfterAnInputOnTheGround) {
    ColdOnTheGround();
    EnginesRunning(25);
    Frames(3);
    ASSERT_LE(fmgc_->GetFlightPhase(), 2);
    Token(326, 16383.0);
    Token(327, 16383.0);
    host_.State().SetExpression("(A:AILERON LEFT DEFLECTION PCT, percent)", 40.0);
    systems_->SetPrimComputerSwitch(2, 0);
    selector_.NoteFlightControlInput();
    Frames(3);
    EXPECT_EQ(sd_->GetPage(), EcamPageSelector::F_CTL);
    Picture("fctl-ground-spoilers");
    EXPECT_TRUE(Shows(L"SPD BRK"));

    Token(326, 0.0);
    Token(327, 0.0);
    systems_->SetPrimComputerSwitch(2, 1);
    InCruise();
    host_.State().SetExpression("(A:AILERON LEFT DEFLECTION PCT, percent)", -20.0);
    host_.State().SetExpression("(A:ELEVATOR DEFLECTION PCT, percent)", 15.0);
    Token(786, 0.05);
    selector_.SelectManualPage(EcamPageSelector::F_CTL);
    Frames(3);
    Picture("fctl-cruise");
    EXPECT_GT(GreenShare(), 0.005);
}

TEST_F(SdOnHost, AirPagesThePilotChooses) {
    const int pages[] = {EcamPageSelector::BLEED, EcamPageSelector::COND, EcamPageSelector::CAB_PRESS};
    const char* names[] = {"bleed", "cond", "cab-press"};
    for (int i = 0; i < 3; ++i) {
        // Parked, the APU feeding the packs through the open cross-bleed, hot air off.
        ColdOnTheGround();
        apu_.SetMaster(1);
        apu_.RequestStart();
        Frames(360);
        apu_.SetBleed(1);
        systems_->SetHotAir1Switch(0);
        systems_->SetHotAir2Switch(0);
        systems_->SetPackSwitch(1, 0);
        selector_.SelectManualPage(pages[i]);
        Frames(3);
        EXPECT_EQ(sd_->GetPage(), pages[i]);
        Picture(std::string(names[i]) + "-ground");
        EXPECT_GT(GreenShare(), 0.002) << names[i];

        // In cruise on the engines' bleed, hot air on, wing anti-ice on.
        InCruise();
        systems_->SetHotAir1Switch(1);
        systems_->SetHotAir2Switch(1);
        systems_->SetPackSwitch(1, 1);
        apu_.SetBleed(0);
        Token(905, 1);
        for (int e = 0; e < 4; ++e)
            Token(560 + 10 * e, 1.0);
        Frames(120);
        Picture(std::string(names[i]) + "-cruise");
        EXPECT_GT(GreenShare(), 0.005) << names[i];
        Token(905, 0);
    }
}

TEST_F(SdOnHost, StatusAndCircuitBreakerPages) {
    const struct {
        int page;
        const char* name;
        const wchar_t* title;
    } pages[] = {{EcamPageSelector::STATUS, "status", L"STATUS"}, {EcamPageSelector::C_B, "cb", L"C/B"}};
    for (const auto& p : pages) {
        ColdOnTheGround();
        selector_.SelectManualPage(p.page);
        Frames(3);
        Picture(std::string(p.name) + "-ground");
        EXPECT_TRUE(Shows(p.title));
        EXPECT_TRUE(Shows(L"NORMAL"));
        InCruise();
        Frames(3);
        Picture(std::string(p.name) + "-cruise");
        EXPECT_TRUE(Shows(L"NORMAL")) << "no system value changes the page";
    }
}

} // namespace
