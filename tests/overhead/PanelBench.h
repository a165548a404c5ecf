// The overhead, glareshield and pedestal panels over the aircraft systems on the substitute host.
#pragma once

#include "panels/AudioPanelGauge.h"
#include "panels/OverheadGauge.h"
#include "panels/PedestalBackGauge.h"
#include "panels/WarningsGauge.h"
#include "core/NamedVariables.h"

#include <cstdio>
#include <utility>
#include <vector>
#include "tests/systems/SystemsBench.h"

#include <string>

// Appends one word per call to the inherited played list, so tests can check which sounds were
// asked for and in what order. The strings are compared exactly, capitals included.
class PanelSounds : public RecordingSoundPlayer {
public:
    void PlayButton() override { played.push_back("button"); }
    void PlaySwitch() override { played.push_back("switch"); }
    void PlayRotary() override { played.push_back("Rotary"); }
    void PlayMasterWarningLoop() override { played.push_back("MasterWarn"); }
    void StopMasterWarning() override { played.push_back("stop MasterWarn"); }
};

class PanelBench : public SystemsBench {
protected:
    void SetUp() override {
        SystemsBench::SetUp();
        ResetOverheadGaugeForTesting();
        ResetWarningsGaugeForTesting();
        ResetPedestalBackGaugeForTesting();
        ResetAudioPanelGaugeForTesting();
        ResetNamedVariablesForTesting();
    }
    void TearDown() override {
        SystemsBench::TearDown();
    }

    // CreateObjects comes first, because the player in sounds_ is then deleted and replaced. The
    // global pointer has to follow at once, or panel code would not reach this recorder. The
    // shared block is cleared too, so set PanelLit after this call.
    void CreatePanelObjects() {
        CreateObjects();
        delete sounds_;
        sounds_ = new PanelSounds();
        gCockpitSoundPlayer = sounds_;
        gSharedCockpitBlock = SharedCockpitBlock{};
    }
    // The frame lets the systems read the battery token before power is checked.
    void PowerUp() {
        Set(token::kBatteryMaster, 1.0);
        Frame();
        ASSERT_TRUE(IsPowerAvailable());
    }
    double Variable(const char* name) {
        return host_.State().GetVariable(host_.State().CheckVariable(name));
    }
    // Needs CreatePanelObjects first; an empty list gives an empty string.
    std::string LastSound() const { return sounds_->played.empty() ? "" : sounds_->played.back(); }
};
