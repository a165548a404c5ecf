// The engine/warning display on the substitute host: the host's tokens feed SimData, the aircraft
// systems give the power, a fake display environment shows the surface, and the project's own
// "EICAS" section configures the display. Each draw can be recorded and saved as a PNG.
#pragma once

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "ecam/EngineWarningDisplay.h"
#include "host/Host.h"
#include "platform/gfx/Recorder.h"
#include "platform/profile/Profile.h"
#include "systems/AircraftSystems.h"
#include "tests/display/DisplayHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline std::string ProjectEicasSection() {
    std::ifstream in(std::filesystem::path(ORVA_SOURCE_DIR) / "data/config/Orva.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ThrustIndications gTestThrust;

class EwdTest : public ::testing::Test {
protected:
    static constexpr int kSize = 500;
    static constexpr const char* kConfig = "memory:ewd";

    void SetUp() override {
        SimData::ResetForTesting();
        ImportTable.panels.services = &host_.Services();
        InstallFakeEnvironment();
        gTestThrust = ThrustIndications{};
        EngineWarningDisplay::SetThrustSource([] { return gTestThrust; });
        for (int e = 0; e < 4; ++e)
            EngineWarningDisplay::SetEngineStartState(e, 0);
        Token(267, 4);
        Token(364, 1); // external power
        Token(604, 1000.0);
        ReadSimulatorState();
        systems_ = std::make_unique<AircraftSystems>();
        gAircraftSystems = systems_.get();
    }
    void TearDown() override {
        display_.reset();
        gAircraftSystems = nullptr;
        systems_.reset();
        plat::ini::RemoveMemoryFile(kConfig);
        EngineWarningDisplay::SetThrustSource(&ReadThrustIndications);
        RemoveFakeEnvironment();
        ImportTable.panels.services = nullptr;
        SimData::ResetForTesting();
    }

    void Token(int32_t id, double value) { host_.State().SetToken(id, value); }
    // One engine's values: N1 and N2 percent, EGT °C, fuel flow pounds per hour.
    void Engine(int e, double n1, double n2, double egt, double ff) {
        Token(624 + 19 * e, n1);
        Token(625 + 19 * e, n2);
        Token(567 + 10 * e, egt * 1.8 + 491.67);
        Token(638 + 19 * e, ff);
    }
    void AllEngines(double n1, double n2, double egt, double ff) {
        for (int e = 0; e < 4; ++e)
            Engine(e, n1, n2, egt, ff);
    }

    EngineWarningDisplay& Display(const std::string& config = ProjectEicasSection()) {
        if (!display_) {
            plat::ini::SetMemoryFile(kConfig, config);
            display_ = std::make_unique<EngineWarningDisplay>();
            display_->LoadConfig(kConfig);
            for (int i = 0; i < 40; ++i)
                display_->UpdatePower();
        }
        return *display_;
    }

    // One frame: the reader runs, then the display draws into the surface, recorded.
    const plat::gfx::Recorder& Draw() {
        ReadSimulatorState();
        EngineWarningDisplay& d = Display();
        recorder_.Clear();
        if (d.CurrentGraphics())
            d.CurrentGraphics()->AttachRecorder(&recorder_);
        d.Redraw(&copy_.header);
        if (!attached_) {
            // The first draw made the surface's graphics; draw again so that it is recorded.
            attached_ = true;
            d.CurrentGraphics()->AttachRecorder(&recorder_);
            recorder_.Clear();
            d.Redraw(&copy_.header);
        }
        return recorder_;
    }

    void SavePng(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ORVA_BINARY_DIR) / "ewd_frames";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(copy_.surface.SavePng((folder / name).string()));
    }

    std::vector<const plat::gfx::DrawRecord*> Texts(const std::wstring& text) const {
        std::vector<const plat::gfx::DrawRecord*> out;
        for (const auto* r : recorder_.Of(plat::gfx::DrawRecord::Op::String))
            if (r->text == text)
                out.push_back(r);
        return out;
    }

    // Device scale of the design space.
    static constexpr float kScale = float(kSize) / 1000.0f;

    simhost::Host host_;
    std::unique_ptr<AircraftSystems> systems_;
    std::unique_ptr<EngineWarningDisplay> display_;
    PlacedCopy copy_{kSize, kSize};
    plat::gfx::Recorder recorder_;
    bool attached_ = false;
};
