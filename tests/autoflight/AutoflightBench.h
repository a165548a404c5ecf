// The autoflight computer on the substitute host, without a module: the host's panel services sit in
// the core's import table, key events act on the host's autopilot at once, and a stand-in for the
// module's key-event hook hands the simulator's autopilot and autothrottle events back to the object.
// Each Frame() runs as module code: the events it sends reach the hook after it returns.
#pragma once

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "host/Host.h"
#include "platform/files/Files.h"
#include "systems/AutoflightComputer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace token {
constexpr int32_t kOnGround = 60;
constexpr int32_t kAirspeed = 61;
constexpr int32_t kMach = 64; // Mach x 20480
constexpr int32_t kVerticalSpeed = 65; // m/s x 256
constexpr int32_t kIndicatedAltitude = 74;
constexpr int32_t kHeading = 81;
constexpr int32_t kApMaster = 103;
constexpr int32_t kApHeadingHold = 106;
constexpr int32_t kApHeading = 107;
constexpr int32_t kApAltitudeHold = 108;
constexpr int32_t kApAltitude = 109;
constexpr int32_t kApGlideslopeHold = 111;
constexpr int32_t kApApproachHold = 112;
constexpr int32_t kApAirspeed = 116;
constexpr int32_t kApMach = 118;
constexpr int32_t kApVerticalSpeed = 120;
constexpr int32_t kAutothrottleArm = 123;
constexpr int32_t kGroundSpeedAxial = 551;   // ft/s
constexpr int32_t kGroundSpeedLateral = 552; // ft/s
constexpr int32_t kReferenceHeight = 614;    // m
constexpr int32_t kFlightDirector = 792;
constexpr int32_t kLocalizerDeviation = 849;
constexpr int32_t kGlideslopeDeviation = 850;
constexpr int32_t kLocalizerSignal = 851;
constexpr int32_t kGlideslopeSignal = 852;
} // namespace token

class AutoflightBench : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 18.0;
    static constexpr double kStandingHeightM = 4.5;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "autoflight-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        ImportTable.panels.services = &host_.Services();
        SimData::ResetForTesting();
        AutoflightComputer::ResetProcessStateForTesting();
        gSharedCockpitBlock = SharedCockpitBlock{};
        Set(SimData::kSimulationTimeToken, 100.0);
        host_.RegisterKeyHandler(&AutoflightBench::Hook, this);
    }

    void TearDown() override {
        host_.UnregisterKeyHandler(&AutoflightBench::Hook, this);
        gAutoflightComputer = nullptr;
        afc_.reset();
        SimData::ResetForTesting();
        ImportTable.panels.services = nullptr;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // The module's key-event hook, as far as the autoflight computer takes part in it.
    static int32_t Hook(int32_t event, uint32_t, void* user) {
        auto* bench = static_cast<AutoflightBench*>(user);
        AutoflightComputer* afc = bench->afc_.get();
        if (!afc) return 0;
        if (event == AutoflightComputer::kEventApMaster) afc->OnHostApMasterEvent();
        if (afc->GetApState() != 0 &&
            (event == AutoflightComputer::kEventApDisconnectA || event == AutoflightComputer::kEventApDisconnectB))
            afc->DisconnectApFromHost();
        if (event == AutoflightComputer::kEventAutothrottleArm) afc->OnHostAthrEvent();
        return 0;
    }

    // Creates the object as the module's first connect does, after a first reading.
    void Create() {
        ReadSimulatorState();
        host_.CallModule([&] { afc_ = std::make_unique<AutoflightComputer>(); });
        gAutoflightComputer = afc_.get();
    }

    // One frame: the clock moves on, the simulator is read, the update runs.
    void Frame() {
        Set(SimData::kSimulationTimeToken, Get(SimData::kSimulationTimeToken) + kFrame);
        host_.CallModule([&] {
            ReadSimulatorState();
            afc_->Update();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // A push-button or knob of the FCU: module code, its events delivered after it.
    template <typename F>
    void Press(F&& f) {
        host_.CallModule([&] { f(*afc_); });
    }

    // The simulator raises a key event of its own (the pilot's key or joystick).
    void HostKey(int32_t event, uint32_t value = 0) { host_.SendKeyEvent(event, value); }

    void Set(int32_t id, double value) { host_.State().SetToken(id, value); }
    double Get(int32_t id) { return host_.State().TokenNumber(id); }

    // Airborne at an indicated altitude and a height above the ground, both feet.
    void SetAirborne(double altitudeFt, double heightFt) {
        Set(token::kOnGround, 0.0);
        Set(token::kIndicatedAltitude, altitudeFt);
        Set(token::kReferenceHeight, kStandingHeightM + heightFt / 3.28084);
    }
    void SetVerticalSpeed(double feetPerMinute) { Set(token::kVerticalSpeed, feetPerMinute / 0.768946875); }
    void SetMach(double mach) { Set(token::kMach, mach * 20480.0); }
    // Ground speed along the heading and across it, with the drift angle that gives.
    void SetGroundSpeed(double axialFtPerS, double driftDeg = 0.0) {
        Set(token::kGroundSpeedAxial, axialFtPerS);
        Set(token::kGroundSpeedLateral, axialFtPerS * std::tan(driftDeg * 0.017453292519943295));
    }
    // A cruise set-up: airborne with the flight director on and the simulator's autopilot in step.
    void Cruise(double altitudeFt = 8000.0) {
        SetAirborne(altitudeFt, altitudeFt);
        Set(token::kFlightDirector, 1.0);
        Set(token::kAirspeed, 250.0);
        SetMach(0.5);
        SetGroundSpeed(500.0);
        Set(token::kApAltitude, altitudeFt);
        Set(token::kApAirspeed, 250.0);
    }

    static std::string KeyText(int32_t event, int32_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%X %u", static_cast<unsigned>(event), static_cast<uint32_t>(value));
        return text;
    }
    int KeyCount(int32_t event) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X ", static_cast<unsigned>(event));
        return host_.Events().Count(simhost::EventKind::Key, text);
    }
    // Key events whose line is exactly this event and value.
    int KeyCount(int32_t event, int32_t value) {
        const std::string wanted = KeyText(event, value);
        int n = 0;
        for (const auto& e : host_.Events().Entries())
            n += e.kind == simhost::EventKind::Key && e.text == wanted;
        return n;
    }
    void ClearLog() { host_.Events().Clear(); }

    simhost::Host host_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    std::unique_ptr<AutoflightComputer> afc_;
};
