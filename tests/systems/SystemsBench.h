// The aircraft systems on the substitute host, without a module: the host's panel services sit in the
// core's import table, so key events act on the host's simulator state before the next reading, and
// each Frame() reads the simulator and runs the systems in the frame chain's order.
#pragma once

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/Random.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "host/Host.h"
#include "platform/files/Files.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/HydraulicSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Notes every sound the systems ask for, in order, and plays them "for ever" so the query
// operations answer as a real player's would.
class RecordingSoundPlayer : public CockpitSoundPlayer {
public:
    int MayPlay(int) override { return mayPlay ? 1 : 0; }
    void PlaySigns() override { played.push_back("Signs"); }
    void PlayApuStart() override {
        played.push_back("apuStart");
        startPlaying = true;
    }
    void PlayApuShutdown() override { played.push_back("apuShut"); }
    void PlayApuRunLoop() override {
        played.push_back("apuRun");
        runPlaying = true;
    }
    void StopApuStart() override {
        played.push_back("stop apuStart");
        startPlaying = false;
    }
    void StopApuRun() override {
        played.push_back("stop apuRun");
        runPlaying = false;
    }
    int IsApuStartPlaying() override { return startPlaying; }
    int IsApuRunPlaying() override { return runPlaying; }

    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& p : played) n += p == name;
        return n;
    }

    std::vector<std::string> played;
    bool startPlaying = false;
    bool runPlaying = false;
    bool mayPlay = true;
};

namespace token {
constexpr int32_t kOnGround = 60;
constexpr int32_t kIndicatedAltitude = 74;
constexpr int32_t kVerticalSpeed = 65; // m/s x 256
constexpr int32_t kGroundSpeed = 551;  // ft/s
constexpr int32_t kPanelLights = 10;
constexpr int32_t kStrobes = 11;
constexpr int32_t kProbeHeat = 13;
constexpr int32_t kEngineCount = 267;
constexpr int32_t kParkingBrake = 323;
constexpr int32_t kOutsideAir = 341;
constexpr int32_t kBatteryMaster = 364;
constexpr int32_t kAutobrake = 743;
constexpr int32_t kVoltage = 759;
constexpr int32_t kGear[3] = {332, 333, 334};
inline int32_t N1(int engine) { return 624 + 19 * engine; }
inline int32_t N2(int engine) { return 625 + 19 * engine; }
inline int32_t GeneratorSwitch(int engine) { return 565 + 10 * engine; }
inline int32_t GeneratorSource(int engine) { return 761 + 2 * engine; }
} // namespace token

inline constexpr const char* kTimeOfDay = "(E:TIME OF DAY, number)";
inline constexpr const char* kPushback = "(A:PUSHBACK STATE, enum)";

class SystemsBench : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 18.0;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "systems-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        ImportTable.panels.services = &host_.Services();
        SimData::ResetForTesting();
        ResetAircraftSystemsProcessStateForTesting();
        ResetEnvironmentProcessStateForTesting();
        ResetApuProcessStateForTesting();
        SeedRandom(7);
        gSharedCockpitBlock = SharedCockpitBlock{};
        Set(SimData::kSimulationTimeToken, 100.0);
    }

    void TearDown() override {
        DestroyObjects();
        SimData::ResetForTesting();
        ImportTable.panels.services = nullptr;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // Creates the objects as the module's first connect does, after a first reading.
    void CreateObjects() {
        ReadSimulatorState();
        sounds_ = new RecordingSoundPlayer();
        gCockpitSoundPlayer = sounds_;
        systems_ = new AircraftSystems();
        gAircraftSystems = systems_;
        apu_ = new ApuSystem();
        gApuSystem = apu_;
        hydraulics_ = new HydraulicSystem();
        gHydraulicSystem = hydraulics_;
    }

    void DestroyObjects() {
        delete hydraulics_;
        delete apu_;
        delete systems_;
        delete sounds_;
        gHydraulicSystem = hydraulics_ = nullptr;
        gApuSystem = apu_ = nullptr;
        gAircraftSystems = systems_ = nullptr;
        gCockpitSoundPlayer = sounds_ = nullptr;
    }

    // One frame: the clock moves on, the simulator is read, the systems run in chain order.
    void Frame() {
        Set(SimData::kSimulationTimeToken, host_.State().TokenNumber(SimData::kSimulationTimeToken) + kFrame);
        ReadSimulatorState();
        for (auto& change : lagged_) Set(change.first, change.second);
        lagged_.clear();
        systems_->Update();
        apu_->Update();
        hydraulics_->Update();
        apu_->UpdateSounds();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `seconds` of simulation time have passed.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    void Set(int32_t id, double value) { host_.State().SetToken(id, value); }
    double Get(int32_t id) { return host_.State().TokenNumber(id); }
    void SetExpression(const char* code, double value) { host_.State().SetExpression(code, value); }

    void SetGear(double position) {
        for (int32_t id : token::kGear) Set(id, position);
    }
    void SetAirborne(double altitudeFt) {
        Set(token::kOnGround, 0.0);
        Set(token::kIndicatedAltitude, altitudeFt);
    }
    // An engine turning with its generator switch on and its generator at full voltage.
    void RunEngine(int engine, bool generator = true) {
        Set(token::N1(engine), 25.0);
        Set(token::N2(engine), 60.0);
        Set(token::GeneratorSwitch(engine), generator ? 1.0 : 0.0);
        Set(token::GeneratorSource(engine), 28.0);
    }

    int KeyCount(uint32_t event) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X ", event);
        return host_.Events().Count(simhost::EventKind::Key, text);
    }

    // Starts the APU on battery power and runs it up to full speed.
    void StartApu() {
        apu_->SetMaster(1);
        apu_->RequestStart();
        Frames(334);
        ASSERT_TRUE(apu_->IsAvailable());
    }

    // Writes a preferences file into the simulator root.
    void WritePreferences(const std::string& text) {
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2");
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << text;
    }

    // Makes the simulator show a token change one reading late, as a slow host would.
    void LagToggle(int32_t event, int32_t id) {
        host_.Effects().Add(event, [this, id](simhost::Host&, uint32_t) {
            lagged_.push_back({id, Get(id) != 0.0 ? 0.0 : 1.0});
        });
    }

    simhost::Host host_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    RecordingSoundPlayer* sounds_ = nullptr;
    AircraftSystems* systems_ = nullptr;
    ApuSystem* apu_ = nullptr;
    HydraulicSystem* hydraulics_ = nullptr;
    std::vector<std::pair<int32_t, double>> lagged_;
};
