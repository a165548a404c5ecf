// Scripted neighbours for the flight management: the test sets each frame's readings and reads back
// what the Fmgc asked of its peers.
#pragma once

#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Requests are appended in the order they arrive or counted, and nothing clears them, so a test
// that looks at several steps compares running totals. Calls that no test looks at have empty
// bodies.
class ScriptedPeers : public FmgcPeers {
public:
    // Values persist from frame to frame; a test changes only what differs from the step before.
    FmgcInputs in;
    std::vector<std::pair<int, int>> keyEvents;
    std::vector<std::string> messages;
    std::vector<int> alignMessages;
    std::vector<std::pair<int, std::wstring>> tunedVors;
    std::vector<std::pair<std::wstring, int>> tunedIls;
    std::vector<int> windLevels;
    std::vector<double> headingsSelected;
    int arrivalTrackings = 0;
    int goArounds = 0;
    int saveEnabled = 0;
    bool temporaryPlanShown = false;
    const GpsPlanBlock* gpsBlock = nullptr;

    // Returns a copy, so changes made by the test after a frame reach the Fmgc with the next read.
    // HighestLeverZone below answers from the current value, even between frames.
    FmgcInputs Read() override { return in; }
    int HighestLeverZone() override { return in.highestLeverZone; }
    void SendKeyEvent(std::int32_t id, std::int32_t value) override { keyEvents.emplace_back(id, value); }
    void ShowMessage(const std::string& line1, const std::string&) override { messages.push_back(line1); }
    // Leaves both reference arguments untouched, so the caller keeps the values it passed in.
    void ReadPerformanceSettings(int&, double&) override {}
    void SetSaveEnabled(int enabled) override { saveEnabled = enabled; }
    void McduUpdatePower() override {}
    bool McduIsTemporaryPlanActive() override { return temporaryPlanShown; }
    void McduLoadState(const std::string&) override {}
    void McduAutoTuneVor(int receiver, const MapItem& navaid) override {
        tunedVors.emplace_back(receiver, navaid.ident);
    }
    void McduAutoTuneIls(const MapItem& ils, int course) override {
        tunedIls.emplace_back(std::wstring(ils.ident) + L" " + ils.frequencyText, course);
    }
    void McduRecordWind(int level, int, int) override { windLevels.push_back(level); }
    void SetIrsAlignMessage(int minutes) override { alignMessages.push_back(minutes); }
    void ClearWarningCounts() override {}
    void ResetFuelUsed() override {}
    void SetNavigationDisplayFirstLeg(int) override {}
    void EngageGoAround() override { ++goArounds; }
    void SelectHeadingValue(double heading) override { headingsSelected.push_back(heading); }
    void ArmArrivalTracking() override { ++arrivalTrackings; }
    void NotifyConfigReset() override {}
    const GpsPlanBlock* BindGpsPlanBlock() override { return gpsBlock; }
};

// One Fmgc on scripted peers, published as the global object while the test runs.
class FmgcTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgc_ = std::make_unique<Fmgc>();
        fmgc_->SetPeers(&peers_);
        // The former global is kept and put back in TearDown, which runs before the fixture's
        // members are destroyed, so gFmgc is not left pointing at a dead object.
        previous_ = gFmgc;
        gFmgc = fmgc_.get();
        // Far beyond the two seconds after slewing in which phase changes are blocked.
        peers_.in.timeSinceSlew = 100.0;
    }
    void TearDown() override { gFmgc = previous_; }

    // One frame at the scripted readings, the clock advanced by dt seconds.
    void Frame(double dt = 1.0 / 18.0) {
        // The clock moves before the update, so Frame(61.0) is one update that sees 61 s gone by,
        // not a series of small ones.
        peers_.in.time += dt;
        peers_.in.timeSinceSlew += dt;
        fmgc_->Update();
    }

    // Declared before fmgc_ and therefore destroyed after it, because the Fmgc works with a plain
    // pointer to these peers.
    ScriptedPeers peers_;
    std::unique_ptr<Fmgc> fmgc_;
    Fmgc* previous_ = nullptr;
};
