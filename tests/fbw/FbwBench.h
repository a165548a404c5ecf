// The fly-by-wire laws and the engine starts on the substitute host: the host's key effects move the
// surfaces and spool the engines, and a small flight model of the fixture's own turns the surfaces
// into attitude, so that a law's response can be followed frame by frame.
#pragma once

#include "module/NamedVariableSetters.h"
#include "../systems/SystemsBench.h"
#include "core/NamedVariables.h"
#include "ecam/EngineWarningDisplay.h"
#include "host/EngineStartKeyEffects.h"
#include "host/FlyByWireKeyEffects.h"
#include "systems/EngineStart.h"
#include "systems/FlyByWire.h"

#include <cmath>
#include <string>
#include <vector>

namespace token {
constexpr int32_t kPitch = 78; // the host's sign: positive is nose down
constexpr int32_t kBank = 80; // the host's sign: positive is a left bank
constexpr int32_t kLoadFactor = 351;
constexpr int32_t kReferenceHeight = 614; // metres
constexpr int32_t kApMaster = 103;
constexpr int32_t kApHeadingHold = 106;
constexpr int32_t kApAltitudeHold = 108;
constexpr int32_t kState349 = 349;
constexpr int32_t kAirspeed = 61;
inline int32_t Starter(int engine) {
    return 563 + 10 * engine;
}
inline int32_t FuelValve(int engine) {
    return 895 + engine;
}
} // namespace token

class StarterSounds : public RecordingSoundPlayer {
public:
    void PlaySwitch() override { played.push_back("Switch"); }
};

class FbwBench : public SystemsBench {
protected:
    // Degrees per second of roll per percent of aileron, of pitch per percent of elevator.
    static constexpr double kRollRate = 0.5;
    static constexpr double kPitchRate = 0.2;
    // Load-factor units per degree per second of pitch rate.
    static constexpr double kLoadPerPitchRate = 20.0;

    void SetUp() override {
        SystemsBench::SetUp();
        ResetEngineStartForTesting();
        ResetNamedVariablesForTesting();
        InstallSystemsNamedVariableSetters();
        for (int e = 0; e < SimData::kEngines; ++e)
            EngineWarningDisplay::SetEngineStartState(e, 0);
        CreateObjects();
        starterSounds_ = new StarterSounds();
        gCockpitSoundPlayer = starterSounds_;
        fbw_ = new FlyByWire();
        gFlyByWire = fbw_;
    }

    void TearDown() override {
        gFlyByWire = nullptr;
        delete fbw_;
        gCockpitSoundPlayer = sounds_;
        delete starterSounds_;
        SystemsBench::TearDown();
    }

    // Airborne at a height, wings level, the protections available.
    void Fly(double heightFt) {
        systems_->SetPrimComputerSwitch(0, 1);
        Set(token::kOnGround, 0.0);
        Set(token::kReferenceHeight, 4.5 + heightFt / 3.2808);
        Set(token::kIndicatedAltitude, heightFt);
        Set(token::kAirspeed, 250.0);
    }

    double Expression(const char* code) {
        auto value = host_.State().Expression(code);
        return value ? value->number : 0.0;
    }
    double BankFbw() { return -Get(token::kBank); }
    // The pitch as the laws count it, nose up.
    double PitchUp() { return -Get(token::kPitch); }
    void SetPitchUp(double degrees) { Set(token::kPitch, -degrees); }

    // One frame of the laws, then of the fixture's flight model.
    void FlyFrame() {
        Frame();
        fbw_->Update();
        const double pitchRate = kPitchRate * Expression(simhost::EXPRESSION_ELEVATOR);
        Set(token::kBank, Get(token::kBank) + kRollRate * Expression(simhost::EXPRESSION_AILERON) * kFrame);
        SetPitchUp(PitchUp() + pitchRate * kFrame);
        const double level = FlyByWire::kOneG / std::cos(BankFbw() * 0.017453292519943295);
        Set(token::kLoadFactor, level + kLoadPerPitchRate * pitchRate);
    }
    void FlyFrames(int n) {
        for (int i = 0; i < n; ++i)
            FlyFrame();
    }

    // The values sent with one event, in order.
    std::vector<int32_t> KeyValues(uint32_t event) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "0x%X ", event);
        std::vector<int32_t> values;
        for (const simhost::EventEntry& e : host_.Events().Entries()) {
            if (e.kind != simhost::EventKind::Key || e.text.rfind(prefix, 0) != 0) continue;
            values.push_back(static_cast<int32_t>(std::stoll(e.text.substr(std::string(prefix).size()))));
        }
        return values;
    }

    FlyByWire* fbw_ = nullptr;
    StarterSounds* starterSounds_ = nullptr;
};
