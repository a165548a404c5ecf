// The high-lift system, the fuel feed and the GPWS on the substitute host: the frame runs them in the
// frame chain's order between the host's surface travel and the next reading of the simulator.
#pragma once

#include "../systems/SystemsBench.h"
#include "core/Host.h"
#include "core/NamedVariables.h"
#include "ecam/EcamPageSelector.h"
#include "fmgc/Fmgc.h"
#include "host/HighLiftKeyEffects.h"
#include "systems/FuelFeed.h"
#include "systems/GpwsComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/HighLiftSystemInputs.h"

#include "platform/sound/SoundSample.h"

#include <map>

// A sample with no buffers that only carries the name it was loaded by.
struct NamedSample : plat::sound::SoundSample {
    explicit NamedSample(std::string n) : SoundSample({}, 0, nullptr, 0), name(std::move(n)) {}
    std::string name;
};

// Hands out one distinct sample per name and notes which were played, in order.
class CalloutRecorder : public RecordingSoundPlayer {
public:
    // The name travels in the sample itself, so PlaySample can tell later which one it was given.
    void LoadNamedSample(std::unique_ptr<plat::sound::SoundSample>& out, const std::string& name) override {
        out = std::make_unique<NamedSample>(name);
    }
    void PlaySample(plat::sound::SoundSample* sample, int force) override {
        // A null sample, or one not loaded through LoadNamedSample, is noted as "null". The force
        // flag shows up as a suffix only when it is 0.
        const auto* named = dynamic_cast<NamedSample*>(sample);
        played.push_back(named ? named->name + (force ? "" : " unforced") : "null");
    }
    void PlayGpwsSinkRate() override { played.push_back("SinkRate"); }
    void PlayGpwsTooLowGear() override { played.push_back("TooLowGear"); }
    void PlayGpwsTooLowFlaps() override { played.push_back("TooLowFlaps"); }
    void PlayGpwsTooLowTerrain() override { played.push_back("TooLowTerrain"); }
};

// Read through the function installed in SetUp at every call, so a test can change the lever zone
// between two frames. It outlives a test, and SetUp puts it back to 1.
inline int32_t gLeverZone = 1;

// Adds the high-lift, fuel, GPWS and page selector objects to the systems bench. A test calls
// Create first, then sets tokens and runs frames; Step uses the objects without checking that they
// exist.
class HiLiftBench : public SystemsBench {
protected:
    static constexpr int32_t kReferenceHeightToken = 614; // metres
    static constexpr int32_t kAirspeedToken = 61;
    static constexpr int32_t kFlapHandleToken = 328;
    static constexpr int32_t kSpoilerLeftToken = 326;
    static constexpr int32_t kSpoilerRightToken = 327;
    static constexpr int32_t kSpoilersArmedToken = 324;
    static constexpr int32_t kFuelWeightPerGallonToken = 306;
    static constexpr int32_t kToken308 = 308;
    static constexpr int32_t kHydraulicPressureToken = 732;

    void SetUp() override {
        SystemsBench::SetUp();
        // The tests share one process, so state kept outside the objects would otherwise carry
        // over from the test before.
        ResetHighLiftProcessStateForTesting();
        ResetFuelFeedProcessStateForTesting();
        ResetGpwsProcessStateForTesting();
        ResetNamedVariablesForTesting();
        gLeverZone = 1;
        SetLeverReadingsForTesting({[] { return gLeverZone; }, nullptr, nullptr});
        Set(token::kEngineCount, 4);
        Set(kReferenceHeightToken, 0.0);
        SetHydraulicPumps(4);
    }

    // Objects go first and the recorder last, with the global pointers cleared so that nothing
    // points at a deleted object. A test that never called Create only deletes nulls here.
    void TearDown() override {
        delete gpws_;
        delete fuel_;
        delete highLift_;
        delete selector_;
        gGpwsComputer = gpws_ = nullptr;
        gFuelFeed = fuel_ = nullptr;
        gHighLiftSystem = highLift_ = nullptr;
        gEcamPageSelector = selector_ = nullptr;
        gCockpitSoundPlayer = nullptr;
        // After Create this is the same object as recorder_; clearing it leaves a single owner to
        // delete it.
        sounds_ = nullptr;
        delete recorder_;
        SetLeverReadingsForTesting({});
        SystemsBench::TearDown();
    }

    void Create() {
        CreateObjects();
        // The GPWS loads its samples from the player: it has to be the recording one.
        delete sounds_;
        recorder_ = new CalloutRecorder();
        sounds_ = recorder_;
        gCockpitSoundPlayer = recorder_;
        gHighLiftSystem = highLift_ = new HighLiftSystem();
        highLift_->SetFlapPositions(simhost::kHighLiftFlapAngles.data(), simhost::HIGH_LIFT_DETENTS);
        highLift_->SetSlatPositions(simhost::kHighLiftSlatAngles.data(), simhost::HIGH_LIFT_DETENTS);
        gGpwsComputer = gpws_ = new GpwsComputer();
        gEcamPageSelector = selector_ = new EcamPageSelector();
        gFuelFeed = fuel_ = CreateFuelFeed();
    }

    // One frame. The clock and the surfaces move before the simulator is read, so the objects see
    // this frame's time and angles, along with any token the test has just set. The page selector
    // has no update here.
    void Step() {
        Set(SimData::kSimulationTimeToken, Get(SimData::kSimulationTimeToken) + kFrame);
        simhost::StepHighLift(host_, kFrame);
        ReadSimulatorState();
        highLift_->Update();
        systems_->Update();
        gpws_->Update();
        fuel_->Update();
        hydraulics_->Update();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Rounds to the nearest whole frame; plain truncation could lose one when the quotient falls
    // just below a whole number.
    void RunFor(double seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5)); }

    void SetHydraulicPumps(int pressurised) {
        // Each engine's pressure is two tokens on from the last, 732 to 738; the first ones get
        // 3000 and the rest 0.
        for (int e = 0; e < 4; ++e) Set(kHydraulicPressureToken + 2 * e, e < pressurised ? 3000.0 : 0.0);
    }
    // Six detents share the range 0 to 16384 evenly: detent 2 is 6553.6 and detent 5 is 16384.
    void SetHandleDetent(int detent) { Set(kFlapHandleToken, detent * 3276.8); }
    // Keeps the ground flag in step with the height: exactly 0 is on the ground, anything above is
    // airborne. The height token is metric, so 250 feet is written as 76.2.
    void SetHeight(double feet) {
        Set(token::kOnGround, feet > 0.0 ? 0.0 : 1.0);
        Set(kReferenceHeightToken, feet / 3.28084);
    }
    // Both angles come from the host's own expressions, so they show where the surfaces are and
    // not what HighLiftSystem makes of them.
    double FlapAngle() { return host_.State().Expression(simhost::EXPRESSION_FLAP_ANGLE)->number; }
    double SlatAngle() { return host_.State().Expression(simhost::EXPRESSION_SLAT_ANGLE)->number; }

    // Key events sent, as "0xID value" texts, and how often one was sent.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& e : host_.Events().Entries())
            if (e.kind == simhost::EventKind::Key) keys.push_back(e.text);
        return keys;
    }
    // Counts from the start of the log, so a test that wants one phase subtracts an earlier count.
    // The whole text is compared: value 16 does not match 163, and the hexadecimal digits must be
    // upper case as in the log.
    int Sent(uint32_t event, uint32_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%X %u", event, value);
        int n = 0;
        for (const std::string& k : Keys()) n += k == text;
        return n;
    }

    CalloutRecorder* recorder_ = nullptr;
    HighLiftSystem* highLift_ = nullptr;
    GpwsComputer* gpws_ = nullptr;
    FuelFeed* fuel_ = nullptr;
    EcamPageSelector* selector_ = nullptr;
};
