/*
 * Checks the blink timing, the master caution and warning lights, the audio panel and the
 * pedestal's hide button by calling their functions and element callbacks directly. Tokens are
 * written first and then read in by a frame or ReadSimulatorState, so a callback judges the values
 * the test has just set. Results show in return values, image flags, recorded sounds and the
 * host's event log.
 */
#include "tests/overhead/PanelBench.h"

namespace {

class Warnings : public PanelBench {
protected:
    ElementHeader* WarningLight() { return gWarningsGauge.elements->children[2]; }
};

TEST_F(Warnings, BlinkPhaseIsLitForTheFirstHalfOfEachPeriod) {
    const struct {
        double t;
        // With a period of 1.0, 100.4 is 0.4 into its period and lit, while 100.5 is already dark:
        // the half-way point belongs to the dark half. 101.0 starts the next period lit.
        int lit;
    } steps[] = {{100.0, 1}, {100.4, 1}, {100.5, 0}, {100.9, 0}, {101.0, 1}, {101.2, 1}, {101.8, 0}};
    double start = 0.0;
    for (const auto& s : steps) {
        Set(SimData::kSimulationTimeToken, s.t);
        ReadSimulatorState();
        EXPECT_EQ(BlinkPhase(1.0, start), s.lit) << s.t;
    }
}

TEST_F(Warnings, AcknowledgeDarkensTheLightAndStopsTheAlert) {
    CreatePanelObjects();
    PowerUp();
    // No message of its level: an acknowledge is undone at the next evaluation.
    AcknowledgeMasterCaution(nullptr, MOUSE_LEFT_PRESS);
    EXPECT_EQ(LastSound(), "button");
    MasterCautionLightState(nullptr);
    EXPECT_EQ(MasterCautionState, 0);

    AcknowledgeMasterWarning(nullptr, MOUSE_LEFT_PRESS);
    // The press itself only moves the state to 2. The light's callback then evaluates it, and with
    // no warning active returns it to 0, stops the loop and takes the light off the screen.
    EXPECT_EQ(MasterWarningState, 2);
    MasterWarningLightState(WarningLight());
    EXPECT_EQ(MasterWarningState, 0);
    EXPECT_EQ(LastSound(), "stop MasterWarn");
    EXPECT_EQ(WarningLight()->image_flags & IMAGE_ON_SCREEN, 0u);
}

TEST_F(Warnings, PowerAndPanelLightingChooseTheImage) {
    CreatePanelObjects();
    Frame();
    gSharedCockpitBlock.PanelLit = 1;
    // Set beforehand so that the check below proves the callback clears it.
    WarningLight()->image_flags = IMAGE_BRIGHT;
    EXPECT_EQ(MasterWarningLightState(WarningLight()), 0.0) << "no power: the plain dark image";
    EXPECT_EQ(WarningLight()->image_flags & IMAGE_BRIGHT, 0u);
    EXPECT_EQ(LastSound(), "stop MasterWarn");
    PowerUp();
    // Set again after PowerUp, which runs a frame, so the callback sees the test's value. The same
    // dark light now gives 2.0 instead of 0.0.
    gSharedCockpitBlock.PanelLit = 1;
    EXPECT_EQ(MasterCautionLightState(nullptr), 2.0) << "dark with panel lights";
}

class AudioPanel : public PanelBench {
protected:
    // Reads the whole key log in order, the id as hexadecimal and the value as decimal. Entries
    // that do not yield both numbers are skipped.
    std::vector<std::pair<int32_t, uint32_t>> Sent() {
        std::vector<std::pair<int32_t, uint32_t>> sent;
        for (const auto& e : host_.Events().Entries())
            if (e.kind == simhost::EventKind::Key) {
                unsigned id = 0, value = 0;
                if (std::sscanf(e.text.c_str(), "0x%X %u", &id, &value) == 2)
                    sent.push_back({static_cast<int32_t>(id), value});
            }
        return sent;
    }
};

TEST_F(AudioPanel, VhfKeysKeepOneChannelReceived) {
    using Events = std::vector<std::pair<int32_t, uint32_t>>;
    // A key whose channel is the only one received sends nothing. With both received, the Vhf1 key
    // selects VHF 2 and then clears the both setting; with neither, a key selects its own channel.
    // The event order counts in the comparison.
    const struct {
        double t874, t875, t876;
        VhfChannel key;
        Events sent;
    } cases[] = {
        {1, 0, 0, VhfChannel::Vhf1, {}},
        {1, 0, 0, VhfChannel::Vhf2, {{kEventVhfBoth, 1}}},
        {1, 1, 1, VhfChannel::Vhf1, {{kEventVhf2Select, 0}, {kEventVhfBoth, 0}}},
        {1, 1, 1, VhfChannel::Vhf2, {{kEventVhf1Select, 0}, {kEventVhfBoth, 0}}},
        {0, 0, 0, VhfChannel::Vhf1, {{kEventVhf1Select, 0}}},
        {0, 0, 0, VhfChannel::Vhf2, {{kEventVhf2Select, 0}}},
        {0, 1, 0, VhfChannel::Vhf2, {}},
    };
    CreatePanelObjects();
    for (const auto& c : cases) {
        host_.Events().Clear();
        Set(874, c.t874);
        Set(875, c.t875);
        Set(876, c.t876);
        ReadSimulatorState();
        sounds_->played.clear();
        EXPECT_EQ(ToggleVhfChannel(c.key), 1);
        EXPECT_EQ(Sent(), c.sent) << c.t874 << c.t875 << c.t876;
        EXPECT_EQ(LastSound(), "button");
    }
}

TEST_F(AudioPanel, LightsAreDarkWithoutPowerAndFollowTheirTokens) {
    CreatePanelObjects();
    Set(876, 1.0);
    Set(877, 1.0);
    Frame();
    // Child 0 is skipped, so lights[0] is the gauge's children[1].
    ElementHeader* const* lights = gAudioPanelGauge.elements->children + 1;
    gSharedCockpitBlock.PanelLit = 1;
    EXPECT_EQ(lights[1]->callback(lights[1]), 2.0) << "no power";
    PowerUp();
    gSharedCockpitBlock.PanelLit = 0;
    EXPECT_EQ(lights[0]->callback(lights[0]), 1.0);
    EXPECT_EQ(lights[1]->callback(lights[1]), 1.0);
    EXPECT_EQ(lights[2]->callback(lights[2]), 1.0) << "VOR1";
    EXPECT_EQ(lights[5]->callback(lights[5]), 1.0) << "ILS shares VOR1's token";
    EXPECT_EQ(lights[3]->callback(lights[3]), 0.0) << "VOR2";
}

TEST_F(AudioPanel, PedestalHideButtonHighlightsWithoutClosingOnMovement) {
    CreatePanelObjects();
    PedestalBackGaugeCallback(&gPedestalBackGauge, SERVICE_CONNECT, 0);
    PedestalHideButtonMouse(nullptr, MOUSE_MOVE);
    EXPECT_EQ(GetPedestalHideButtonState(), 2);
    EXPECT_EQ(host_.Events().Count(simhost::EventKind::Window, "10 "), 0);
    // With no further mouse event, the highlight is gone after this wait and a pre-draw call.
    RunFor(3.2);
    PedestalBackGaugeCallback(&gPedestalBackGauge, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(GetPedestalHideButtonState(), 0);
}

} // namespace
