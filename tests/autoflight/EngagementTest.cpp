/*
 * Checks how the autopilot and autothrottle change state under three kinds of input: FCU buttons
 * pressed as module code, key events raised by the simulator, and yoke deflection. Tests set the
 * flight conditions, create the object and run a frame so that it has read them before the first
 * input. They then compare the object's state with the simulator's master or arm token. The key
 * log shows whether an event was answered once or echoed back and forth, so it has to be cleared,
 * or its running total allowed for, before counting.
 */
#include "tests/autoflight/AutoflightBench.h"

#include <functional>

namespace {

using Engagement = AutoflightBench;
using AFC = AutoflightComputer;

struct PushCase {
    const char* name;
    // States are 0 for no autopilot, 1 for AP1, 2 for AP2 and 3 for both; expected uses the same
    // numbers.
    int startState;
    bool glideSlopeArmed;
    // When false, Cruise() is skipped and the on-ground token keeps the host's starting value.
    bool airborne;
    int button; // 1 or 2
    int expected;
};

class ApPushButtons : public AutoflightBench, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ApPushButtons, FollowTheEngagementTable) {
    const PushCase& c = GetParam();
    if (c.airborne) Cruise();
    Create();
    Frame();
    if (c.startState != 0) {
        Press([](AFC& a) { a.PressAp1(); });
        if (c.startState == 2) Press([](AFC& a) { a.PressAp2(); });
        // Both autopilots engage together only with the approach armed, so it is toggled between
        // the two presses.
        if (c.startState == 3) {
            Press([](AFC& a) { a.ToggleApproach(); });
            Press([](AFC& a) { a.PressAp2(); });
        }
        ASSERT_EQ(afc_->GetApState(), c.startState);
        Frame(); // the simulator's master is read once a frame
    }
    // ToggleApproach() also disarms, so a case that reached state 3 with G/S already armed must
    // not toggle it a second time.
    if (c.glideSlopeArmed && afc_->GetVerticalArmedMode() != AFC::kVertGlideSlope)
        Press([](AFC& a) { a.ToggleApproach(); });
    Press([&](AFC& a) { c.button == 1 ? a.PressAp1() : a.PressAp2(); });
    EXPECT_EQ(afc_->GetApState(), c.expected);
    EXPECT_EQ(Get(token::kApMaster) != 0.0, c.expected != 0) << "the simulator's master follows the autopilots";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApPushButtons,
    ::testing::Values(PushCase{"Ap1OnTheGroundDoesNothing", 0, false, false, 1, 0},
                      PushCase{"Ap2OnTheGroundDoesNothing", 0, false, false, 2, 0},
                      PushCase{"Ap1InFlightEngages", 0, false, true, 1, 1},
                      PushCase{"Ap1AgainDisengages", 1, false, true, 1, 0},
                      PushCase{"Ap2WithoutApproachReplacesAp1", 1, false, true, 2, 2},
                      PushCase{"Ap2WithGlideSlopeArmedEngagesBoth", 1, true, true, 2, 3},
                      PushCase{"Ap1WithoutApproachReplacesAp2", 2, false, true, 1, 1},
                      PushCase{"Ap1WithGlideSlopeArmedEngagesBoth", 2, true, true, 1, 3},
                      PushCase{"Ap2AgainDisengages", 2, false, true, 2, 0},
                      PushCase{"Ap1FromBothLeavesAp2", 3, true, true, 1, 2},
                      PushCase{"Ap2FromBothLeavesAp1", 3, true, true, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engagement, DisengagingSendsOneToggleWhoseEchoChangesNothing) {
    Cruise();
    Create();
    Frame();
    Press([](AFC& a) { a.PressAp1(); });
    ASSERT_EQ(Get(token::kApMaster), 1.0);
    Frame();
    ClearLog();

    // The second press of the same button disengages. Its toggle is delivered after the press
    // returns and comes back through Hook(), and the three frames leave time for a wrong second
    // answer to show.
    Press([](AFC& a) { a.PressAp1(); });
    Frames(3);
    EXPECT_EQ(KeyCount(AFC::kEventApMaster), 1) << "the echo is recognised, not answered";
    EXPECT_EQ(Get(token::kApMaster), 0.0);
    EXPECT_EQ(afc_->GetApState(), 0);
    EXPECT_EQ(afc_->IsApOffWarning(), 1);
}

TEST_F(Engagement, TheSimulatorsKeyEngagesAp1InFlightAndIsSentBackOnTheGround) {
    Create();
    Frame();
    HostKey(AFC::kEventApMaster);
    EXPECT_EQ(afc_->GetApState(), 0);
    EXPECT_EQ(Get(token::kApMaster), 0.0) << "on the ground the toggle is undone at once";
    // One event is the simulator's own and one is the object's answer. The log is not cleared, so
    // the flight part below continues from 2 and expects 3.
    EXPECT_EQ(KeyCount(AFC::kEventApMaster), 2);

    Cruise();
    // The object learns that it is airborne from this reading; without it the next key would still
    // be judged as on the ground.
    Frame();
    HostKey(AFC::kEventApMaster);
    EXPECT_EQ(afc_->GetApState(), 1);
    EXPECT_EQ(Get(token::kApMaster), 1.0);
    EXPECT_EQ(KeyCount(AFC::kEventApMaster), 3) << "the simulator's own toggle is not answered";
}

TEST_F(Engagement, AfterTheModuleDisengagesTheNextOutsideToggleOnlyAcknowledges) {
    Cruise();
    Create();
    Frame();
    Press([](AFC& a) { a.PressAp1(); });
    Frame();
    // Hook() passes this event on only while an autopilot is engaged, and the object then switches
    // the simulator's master off itself.
    HostKey(AFC::kEventApDisconnectA);
    Frame();
    EXPECT_EQ(afc_->GetApState(), 0);
    EXPECT_EQ(Get(token::kApMaster), 0.0);
    EXPECT_EQ(afc_->IsApOffWarning(), 1) << "the AP OFF warning stays";
    Frames(5);
    EXPECT_EQ(afc_->IsApOffWarning(), 1);

    // The simulator's toggle turns its master on, but the object uses the press to clear the
    // warning and turns the master off again. Only the following press engages AP1.
    HostKey(AFC::kEventApMaster);
    Frame();
    EXPECT_EQ(afc_->GetApState(), 0) << "this press engages nothing";
    EXPECT_EQ(Get(token::kApMaster), 0.0);
    EXPECT_EQ(afc_->IsApOffWarning(), 0);

    HostKey(AFC::kEventApMaster);
    Frame();
    EXPECT_EQ(afc_->GetApState(), 1);
    EXPECT_EQ(Get(token::kApMaster), 1.0);
}

TEST_F(Engagement, AnOutsideToggleWithAp1EngagedDisengagesIt) {
    Cruise();
    Create();
    Frame();
    Press([](AFC& a) { a.PressAp1(); });
    Frame();
    HostKey(AFC::kEventApMaster);
    EXPECT_EQ(afc_->GetApState(), 0);
    EXPECT_EQ(Get(token::kApMaster), 0.0);
}

TEST_F(Engagement, PilotOverrideDisengagesWithTheWarningAndReEngagingClearsIt) {
    Cruise();
    Create();
    Frame();
    Press([](AFC& a) { a.PressAp1(); });
    Frame();
    EXPECT_EQ(afc_->IsApOffWarning(), 0) << "cleared every frame while an autopilot is engaged";

    host_.State().SetExpression("(A:YOKE Y POSITION, percent)", 75.0);
    Frame();
    EXPECT_EQ(afc_->GetApState(), 1) << "75 % is not beyond the limit";
    // The limit applies to the size of the deflection, so -76 trips it just as +76 would, while
    // exactly 75 does not.
    host_.State().SetExpression("(A:YOKE Y POSITION, percent)", -76.0);
    Frame();
    // The yoke is centred before AP2 is engaged, or the next frame would see the override again.
    host_.State().SetExpression("(A:YOKE Y POSITION, percent)", 0.0);
    EXPECT_EQ(afc_->GetApState(), 0);
    EXPECT_EQ(afc_->IsApOffWarning(), 1);

    Press([](AFC& a) { a.PressAp2(); });
    Frame();
    EXPECT_EQ(afc_->GetApState(), 2);
    EXPECT_EQ(afc_->IsApOffWarning(), 0);
}

TEST_F(Engagement, ConstructionFollowsTheSimulatorsMaster) {
    Set(token::kApMaster, 1.0);
    Set(token::kApHeadingHold, 1.0);
    // No frame follows: the constructor alone adopts AP1 from the master and sends the one toggle
    // that drops the heading hold.
    Create();
    EXPECT_EQ(afc_->GetApState(), 1);
    EXPECT_EQ(KeyCount(AFC::kEventApHeadingHoldToggle), 1);
    EXPECT_EQ(Get(token::kApHeadingHold), 0.0);
}

TEST_F(Engagement, TheSimulatorsAutothrottleToggleIsUndoneAndPressesTheButtonOnce) {
    Cruise();
    Create();
    Frame();
    HostKey(AFC::kEventAutothrottleArm);
    EXPECT_EQ(afc_->GetAthrState(), AFC::kAthrActive);
    EXPECT_EQ(Get(token::kAutothrottleArm), 0.0) << "the module's toggle undid the simulator's";
    // Each outside press costs two events, the simulator's and the one undoing it, hence 2 here
    // and 4 after the second press.
    EXPECT_EQ(KeyCount(AFC::kEventAutothrottleArm), 2) << "its echo is not answered again";

    HostKey(AFC::kEventAutothrottleArm);
    EXPECT_EQ(afc_->GetAthrState(), AFC::kAthrOff);
    EXPECT_EQ(KeyCount(AFC::kEventAutothrottleArm), 4);
}

} // namespace
