// The flap, speed brake and gear levers and the autobrake panel on the host: the key events their
// areas send, what the simulator's surfaces and settings do then, and what the pictures show.
#include "tests/pedestal/PedestalFixture.h"

namespace {

// Each gauge line gives the window, position and size. The four panels under test stand side by
// side on window 10 without overlapping, and the tests click at positions counted from a gauge's
// own corner.
constexpr const char* kLeversPanel = R"(window 0 "Main panel" 100 100 shown
window 10 "Pedestal" 700 400 shown
gauge Orva!System 0 0 0 10 10
gauge "Orva!Flap Lever" 10 0 0 81 171
gauge "Orva!Speed Brake Lever" 10 100 0 70 169
gauge "Orva!Gear Lever" 10 200 0 112 147
gauge "Orva!Landing Gear Autobrake" 10 350 0 143 153
)";

// These tokens are addressed by number, others by name. The flap handle runs from 0 to 16384.
constexpr int kFlapHandle = 328;
constexpr int kSpoilersArmed = 324;
constexpr int kAutobrake = 743;

class Levers : public PedestalOnHost {
protected:
    void SetUp() override {
        PedestalOnHost::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be tested here
        // before the panel is started.
        if (IsSkipped()) return;
        Start(kLeversPanel);
    }
    int FlapImage() const { return Image("Flap Lever", 0); }
    int SpeedBrakeImage() const { return Image("Speed Brake Lever", 0); }
    int GearHandleImage() const { return Image("Gear Lever", 0); }
    int GearWarningImage() const { return Image("Gear Lever", 1); }
    int RtoLight() const { return Image("Landing Gear Autobrake", 0); }
    int KnobImage() const { return Image("Landing Gear Autobrake", 1); }
    // Elements 0 and 1 are the RTO light and the knob, so legs 0 to 4 are elements 2 to 6.
    int GearLight(int i) const { return Image("Landing Gear Autobrake", 2 + i); }
    // Keeps only the gear toggle and the module's answer to it, in the order sent, so that key
    // events of other systems do not upset an exact comparison.
    KeyList GearKeys() const {
        KeyList gear;
        for (const auto& k : Keys())
            if (k.first == 0x10022 || k.first == 0x1021F) gear.push_back(k);
        return gear;
    }
};

TEST_F(Levers, FlapAreasSendTheSimulatorsFlapEvents) {
    // Two steps up come first, which leaves the handle room to move down in the third. The token
    // is compared straight after the click, with no frame between.
    for (bool increase : {true, true, false}) {
        Mark();
        const double before = Token(kFlapHandle);
        ASSERT_TRUE(Click("Flap Lever", 40, increase ? 100 : 20));
        EXPECT_EQ(Keys().front(), (std::pair<uint32_t, uint32_t>{increase ? 0x100DEu : 0x100DFu, 0}));
        EXPECT_EQ(Token(kFlapHandle) > before, increase) << "the simulator's handle moved";
        EXPECT_TRUE(Sounds().empty()) << "the flap lever makes no click";
        Frames(2);
    }
    EXPECT_FALSE(Click("Flap Lever", 40, 60)) << "between the two areas";
}

TEST_F(Levers, FlapPictureFollowsTheHandlesDetentAndDetentsOneAndTwoShareOne) {
    // Read in the frame the handle moves, before the high-lift system answers a detent.
    const int images[] = {0, 1, 1, 2, 3, 4};
    for (int lit : {0, 1}) {
        PanelLights(lit == 1);
        for (int detent = 0; detent <= 5; ++detent) {
            // Five equal steps span the handle's travel: detent 3 is 9830.4 and shows image 2, or
            // 7 with the panel lights on, whose set starts at 5.
            SetToken(kFlapHandle, detent * 16384.0 / 5);
            Frames(1);
            EXPECT_EQ(FlapImage(), images[detent] + 5 * lit) << "detent " << detent;
        }
    }
}

TEST_F(Levers, SpeedBrakeArmsBelowRetractedAndDisarmsBeforeMoving) {
    const struct {
        bool increase;
        KeyList sent; // the panel's own events (the high-lift system's spoiler commands left out)
        int image;
    } steps[] = {
        {false, {{0x10212, 0}}, 5}, // armed: the armed picture, the lever still at 0
        {false, {}, 5},             // already armed: nothing
        {true, {{0x1013D, 0}}, 0},  // disarms without moving
        {true, {}, 1},
        {true, {}, 2},
        {true, {}, 3},
        {true, {}, 4},
        {true, {}, 4}, // stops at 4
        {false, {}, 3},
    };
    // The rows build on one another, as the notch and the armed state carry over from click to
    // click. Images 0 to 4 are the notches and 5 is the armed lever, so reordering the rows
    // changes what they expect.
    for (const auto& s : steps) {
        Mark();
        ASSERT_TRUE(Click("Speed Brake Lever", 35, s.increase ? 100 : 20));
        Frames(2);
        KeyList own;
        for (const auto& k : Keys())
            if (k.first == 0x10212 || k.first == 0x1013D) own.push_back(k);
        EXPECT_EQ(own, s.sent);
        EXPECT_EQ(SpeedBrakeImage(), s.image);
    }
    EXPECT_NE(Token("SPOILER_LEFT"), 0.0) << "the lever's notch reached the simulator's spoilers";
}

TEST_F(Levers, TheCockpitsSpeedBrakeVariableTakesNotchesOfTwentyFive) {
    // 74 lies just below the third notch at 75, so image 2 shows that the value is rounded down,
    // not to the nearest notch.
    WriteVar("QL_SpeedbrakeLever", 74);
    Seconds(3);
    EXPECT_EQ(SpeedBrakeImage(), 2);
    EXPECT_NE(Token("SPOILER_LEFT"), 0.0);
}

TEST_F(Levers, GearLeverTogglesTheSimulatorsGearThroughTheHost) {
    EXPECT_EQ(GearHandleImage(), 1) << "down at the start";
    Mark();
    ASSERT_TRUE(Click("Gear Lever", 30, 80));
    Frames(1);
    EXPECT_EQ(GearKeys(), (KeyList{{0x10022, 0}})) << "the host sends the event; the module adds nothing";
    EXPECT_EQ(GearHandleImage(), 1) << "on the ground the handle stays down";

    // The handle only leaves its down position once the aircraft is off the ground.
    SetToken("ON_GROUND", 0);
    SetToken("AIRSPEED_INDICATED", 180);
    ASSERT_TRUE(Click("Gear Lever", 30, 80));
    Frames(2);
    EXPECT_EQ(GearHandleImage(), 0);
    for (int leg = 0; leg < 5; ++leg)
        EXPECT_EQ(GearLight(leg), 1) << "in transit";
    Seconds(11);
    for (int leg = 0; leg < 5; ++leg)
        EXPECT_EQ(GearLight(leg), 0) << "up";
    EXPECT_EQ(Token("GEAR_LEFT"), 0.0);

    // One knot above the limit. The frame lets the module read the speed before the click, and
    // Mark then leaves only this click's events to compare.
    SetToken("AIRSPEED_INDICATED", 261);
    Frames(1);
    Mark();
    ASSERT_TRUE(Click("Gear Lever", 30, 80));
    Frames(1);
    EXPECT_EQ(GearKeys(), (KeyList{{0x10022, 0}, {0x1021F, 0}})) << "above 260 kt the module answers";
    // The same wait that was enough for retraction, so legs that had started down would show in
    // the lights.
    Seconds(11);
    EXPECT_EQ(GearHandleImage(), 0) << "the answer put the lever back up";
    for (int leg = 0; leg < 5; ++leg)
        EXPECT_EQ(GearLight(leg), 0) << "still up";
}

// On the ground (in the air the phases of climb, cruise and descent silence the light), with the
// handle set up in the simulator.
TEST_F(Levers, GearWarningLightsWithTheHandleUpAtLowThrust) {
    const struct {
        double handle, n1;
        bool allRunning;
        bool lit;
    } cases[] = {
        {0, 50, false, true}, {1, 50, false, false}, // handle down
        {0, 96, false, true}, {0, 98, false, false}, // 97 % without all engines running
        {0, 74, true, true},  {0, 76, true, false},  // 75 % with them
    };
    for (const auto& c : cases) {
        SetToken("GEAR_HANDLE", c.handle);
        // Engine 1 runs in every case. The others get 0 for both speeds unless all are to run, so
        // {0, 96, false} means one engine at 96 % and three stopped.
        for (int e = 1; e <= 4; ++e) {
            const std::string n = "ENG" + std::to_string(e);
            SetToken((n + "_N1").c_str(), e == 1 || c.allRunning ? c.n1 : 0);
            SetToken((n + "_N2").c_str(), e == 1 || c.allRunning ? 80 : 0);
        }
        Frames(3);
        EXPECT_EQ(GearWarningImage(), c.lit ? 1 : 0) << c.handle << " " << c.n1 << " " << c.allRunning;
    }
}

TEST_F(Levers, AutobrakeKnobSelectsTheSimulatorsLevelAndStopsAtItsEnds) {
    // Knob positions 2, 3 and 4 share level 4, so the level alone cannot tell them apart and the
    // variable and picture are checked too. The repeated {true, 5, 5} is a click against the upper
    // end; the last row takes four clicks down, from 4 to 0.
    const struct {
        bool up;
        int knob, level;
    } steps[] = {{true, 1, 2}, {true, 2, 4}, {true, 3, 4},  {true, 4, 4},
                 {true, 5, 5}, {true, 5, 5}, {false, 4, 4}, {false, 0, 1}};
    for (const auto& s : steps) {
        // One click a frame, as a hand turns it: the module steps the simulator from the setting it
        // read in the frame.
        const int clicks = s.knob == 0 ? 4 : 1;
        for (int i = 0; i < clicks; ++i) {
            ASSERT_TRUE(Click("Landing Gear Autobrake", s.up ? 125 : 95, 120));
            Frames(1);
        }
        Frames(1);
        EXPECT_EQ(Var("QL_Autobrake"), s.knob);
        EXPECT_EQ(KnobImage(), s.knob);
        EXPECT_EQ(Token(kAutobrake), s.level) << "knob " << s.knob;
    }
}

TEST_F(Levers, RtoArmsOnTheGroundOnlyAndHoldsTheRejectedTakeoffSetting) {
    // Two clicks bring the knob to position 2, which is level 4, so the later drop to 0 can only
    // come from RTO.
    ASSERT_TRUE(Click("Landing Gear Autobrake", 125, 120));
    Frames(1);
    ASSERT_TRUE(Click("Landing Gear Autobrake", 125, 120));
    Frames(2);
    ASSERT_EQ(Token(kAutobrake), 4);
    Mark();
    ASSERT_TRUE(Click("Landing Gear Autobrake", 15, 115));
    Frames(2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(Token(kAutobrake), 0) << "the rejected take-off setting";
    EXPECT_EQ(RtoLight(), 1);
    ASSERT_TRUE(Click("Landing Gear Autobrake", 95, 120));
    Frames(2);
    EXPECT_EQ(Var("QL_Autobrake"), 1) << "the knob moves while RTO holds the simulator";
    EXPECT_EQ(Token(kAutobrake), 0);
    ASSERT_TRUE(Click("Landing Gear Autobrake", 15, 115));
    Frames(2);
    EXPECT_EQ(RtoLight(), 0);
    // Level 2 belongs to position 1, where the knob was turned during the hold; a restored earlier
    // setting would be 4.
    EXPECT_EQ(Token(kAutobrake), 2) << "back to the knob's level";

    SetToken("ON_GROUND", 0);
    Frames(1);
    ASSERT_TRUE(Click("Landing Gear Autobrake", 15, 115));
    Frames(2);
    EXPECT_EQ(RtoLight(), 0) << "no RTO in flight";
    EXPECT_EQ(Token(kAutobrake), 2);
}

TEST_F(Levers, RtoDisarmsWhenTheSimulatorReleasesItsSetting) {
    ASSERT_TRUE(Click("Landing Gear Autobrake", 15, 115));
    Frames(2);
    ASSERT_EQ(RtoLight(), 1);
    // Any change away from the held 0 made on the simulator's side is played here by writing 1,
    // and the light has to follow it.
    SetToken(kAutobrake, 1);
    Frames(2);
    EXPECT_EQ(RtoLight(), 0);
}

TEST_F(Levers, TheCockpitsAutobrakeVariableMovesTheKnob) {
    WriteVar("QL_Autobrake", 3);
    Frames(2);
    EXPECT_EQ(KnobImage(), 3);
    EXPECT_EQ(Token(kAutobrake), 4);
    // Only the picture is limited to position 5. Turning the knob there by clicks gives level 5,
    // whereas this value leaves the token at 4.
    WriteVar("QL_Autobrake", 9);
    Frames(2);
    EXPECT_EQ(KnobImage(), 5) << "a value beyond the knob shows its last position";
    EXPECT_EQ(Token(kAutobrake), 4);
}

TEST_F(Levers, GearLightsAreDarkWithoutPowerEvenUnderThePanelLights) {
    PanelLights(true);
    // Each leg has three pictures: 0 up, 1 in transit, 2 down. The panel lights add 3, so a dark
    // light without power is image 0, not 3.
    EXPECT_EQ(GearLight(2), 2 + 3) << "down, lit set";
    SetToken("ENG1_GENERATOR_SOURCE", 0);
    Seconds(8); // the generator runs down
    for (int leg = 0; leg < 5; ++leg)
        EXPECT_EQ(GearLight(leg), 0);
    EXPECT_EQ(RtoLight(), 0);
}

} // namespace
