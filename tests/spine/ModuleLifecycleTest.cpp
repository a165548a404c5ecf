/*
 * Plays a host's service calls to gauges that share the common callback and checks what the module
 * core does with them through its lifecycle counters, the global object pointers and the fake
 * host's registrations. Connects are counted: the first one creates the objects and registers the
 * block and handler, and the last disconnect withdraws both registrations. Between them the frame
 * chain runs when the simulation time has changed. Tests that need the clock to move connect
 * through ConnectModule, since the database warning otherwise leaves the host paused.
 */
#include "core/GlobalObjects.h"
#include "core/MessageBox.h"
#include "core/NamedVariables.h"
#include "core/SharedCockpitBlock.h"
#include "tests/spine/SpineFixture.h"

#include <cmath>
#include <limits>

namespace {

using ModuleLifecycle = SpineTest;

bool HandlerRegistered(const FakeHost& host) {
    return !host.handlers.empty();
}
bool BlockRegistered(const FakeHost& host) {
    return host.blocks.count(kSharedCockpitBlockName) > 0;
}

TEST_F(ModuleLifecycle, TwoGaugesShareOneModuleUntilTheLastDisconnects) {
    Call(baro_, SERVICE_CONNECT);
    // The pointers are kept to show by address that neither the second connect nor the last
    // disconnect replaces the objects.
    Fmgc* const fmgc = gFmgc;
    ApuSystem* const apu = gApuSystem;
    Call(chrono_, SERVICE_CONNECT);

    EXPECT_EQ(gFmgc, fmgc) << "the second connect must not create the objects again";
    EXPECT_EQ(gApuSystem, apu);
    EXPECT_EQ(GetModuleLifecycleStats().connectCount, 2);
    EXPECT_EQ(host_.blocks[kSharedCockpitBlockName], &gSharedCockpitBlock);
    EXPECT_EQ(host_.blockTypes[kSharedCockpitBlockName], BLOCK_TYPE_SHARED);
    EXPECT_EQ(host_.handlers.size(), 1u);
    EXPECT_EQ(gSharedCockpitBlock.MainModuleActive, 1);

    // One of two gauges leaves: the panel state is saved already, but the block and the handler
    // must stay for the other.
    Call(chrono_, SERVICE_DISCONNECT);
    EXPECT_TRUE(GetModuleLifecycleStats().stateSaved) << "the first disconnect saves the panel state";
    EXPECT_EQ(GetModuleLifecycleStats().panelStateSaves, 1);
    EXPECT_TRUE(BlockRegistered(host_));
    EXPECT_TRUE(HandlerRegistered(host_));

    Call(baro_, SERVICE_DISCONNECT);
    // The count stays at 1 because the save belongs to the first disconnect, not the last.
    EXPECT_EQ(GetModuleLifecycleStats().panelStateSaves, 1);
    EXPECT_FALSE(BlockRegistered(host_));
    EXPECT_FALSE(HandlerRegistered(host_));
    EXPECT_EQ(gFmgc, fmgc) << "the objects outlive the last disconnect";
}

TEST_F(ModuleLifecycle, TheChainRunsOncePerDistinctSimulationTime) {
    host_.Advance(5.0);
    ConnectModule(baro_);
    Call(chrono_, SERVICE_CONNECT);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 0) << "the connect call never runs the chain";

    // The calls alternate between the two gauges, so this also shows that the last seen time is
    // shared by them and not kept per gauge.
    for (int i = 0; i < 4; ++i)
        Call(i % 2 ? baro_ : chrono_, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 0) << "an unchanged time never runs the chain";
    EXPECT_EQ(GetModuleLifecycleStats().everyCallRuns, 4) << "engine start and APU sounds run on every call";

    host_.Advance(1.0 / 18);
    // Four calls here and one from the other gauge see the same new time: the chain runs once,
    // while the work done on each call rises from 4 to 4 + 5 = 9.
    for (int32_t service : {SERVICE_PRE_UPDATE, SERVICE_PRE_DRAW, SERVICE_PRE_UPDATE, SERVICE_PANEL_OPEN})
        Call(baro_, service);
    Call(chrono_, SERVICE_PRE_DRAW);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 1);
    EXPECT_EQ(GetModuleLifecycleStats().everyCallRuns, 9);
    EXPECT_EQ(GetModuleLifecycleStats().firstFrameSetups, 1);

    host_.Advance(1.0 / 18);
    Call(chrono_, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 2);
    EXPECT_EQ(GetModuleLifecycleStats().firstFrameSetups, 1);
}

TEST_F(ModuleLifecycle, CallsBeforeTheFirstConnectDoNothing) {
    host_.Advance(1.0);
    Call(baro_, SERVICE_PRE_UPDATE);
    // A pre-install before any connect must not create the objects either.
    Call(baro_, SERVICE_PRE_INSTALL);
    EXPECT_EQ(GetModuleLifecycleStats().everyCallRuns, 0);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 0);
    EXPECT_EQ(gFmgc, nullptr);
}

TEST_F(ModuleLifecycle, ATimeThatIsNotANumberCountsAsChanged) {
    Call(baro_, SERVICE_CONNECT);
    // Token 604 is the simulation time. NaN compares unequal even to itself, so both calls below
    // see a change and the chain runs twice, although the open warning box has paused the host.
    host_.tokens[604] = std::numeric_limits<double>::quiet_NaN();
    Call(baro_, SERVICE_PRE_UPDATE);
    Call(baro_, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 2);
}

TEST_F(ModuleLifecycle, AReconnectCreatesNewObjectsButSetsUpAndSavesOncePerProcess) {
    ConnectModule(baro_);
    host_.Advance(1.0);
    Call(baro_, SERVICE_PRE_UPDATE);
    Call(baro_, SERVICE_DISCONNECT);
    Fmgc* const firstFmgc = gFmgc;
    ASSERT_EQ(GetModuleLifecycleStats().panelStateSaves, 1);

    ConnectModule(baro_);
    EXPECT_NE(gFmgc, nullptr);
    EXPECT_NE(gFmgc, firstFmgc) << "a new connect cycle creates a new set";
    EXPECT_TRUE(BlockRegistered(host_));
    EXPECT_TRUE(HandlerRegistered(host_));

    host_.Advance(1.0);
    Call(baro_, SERVICE_PRE_UPDATE);
    // The counters continue across the reconnect: one chain run in each connect cycle gives 2,
    // while the first-frame setup stays at 1.
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 2);
    EXPECT_EQ(GetModuleLifecycleStats().firstFrameSetups, 1);

    Call(baro_, SERVICE_DISCONNECT);
    EXPECT_EQ(GetModuleLifecycleStats().panelStateSaves, 1);
    EXPECT_FALSE(BlockRegistered(host_));
}

TEST_F(ModuleLifecycle, AStrayDisconnectDoesNotKeepTheModuleDown) {
    Call(baro_, SERVICE_DISCONNECT);
    Call(baro_, SERVICE_CONNECT);
    // The count must not fall below zero: from -1 this connect would only reach 0 and would not be
    // taken for the first one.
    EXPECT_EQ(GetModuleLifecycleStats().connectCount, 1);
    EXPECT_NE(gFmgc, nullptr);
    EXPECT_TRUE(BlockRegistered(host_));
}

TEST_F(ModuleLifecycle, TheChainPublishesAutothrustAndPollsTheNamedVariables) {
    ConnectModule(baro_);
    // The value is set against the real state, so the 0 expected below can come only from the
    // chain writing the block.
    gSharedCockpitBlock.AthrActive = 1; // autothrust is off in a new set
    gSharedCockpitBlock.CourseNeedleShown = 1;
    host_.Advance(1.0);
    Call(baro_, SERVICE_PRE_UPDATE);

    EXPECT_EQ(gSharedCockpitBlock.AthrActive, 0);
    // The bound variables and the autoflight's elevator trim, which it writes every frame.
    ASSERT_EQ(host_.variables.size(), static_cast<size_t>(kNamedVariableBindingCount) + 1);
    // The host keeps variables in the order of their registration, so positions in this list show
    // the order in which the chain's parts first ran.
    EXPECT_EQ(host_.variables.front().first, "QL_ElevatorTrim") << "the autoflight computer runs first";
    EXPECT_EQ(host_.variables[1].first, "QL_IgnitionSwitch")
        << "the engine starters publish their switches when the thrust levers first run";
    EXPECT_EQ(host_.variables.back().first, "QL_Autobrake");
}

TEST_F(ModuleLifecycle, FirstConnectClearsTheCourseNeedle) {
    // Set after the fixture's reset, so the 0 below proves that the connect itself clears the
    // field.
    gSharedCockpitBlock.CourseNeedleShown = 1;
    Call(baro_, SERVICE_CONNECT);
    EXPECT_EQ(gSharedCockpitBlock.CourseNeedleShown, 0);
}

// Without a navigation database the pilot is told at once, and the module goes on.
TEST_F(ModuleLifecycle, AMissingNavigationDatabaseShowsTheWarningAndTheModuleRuns) {
    // A plain Call instead of ConnectModule, which would dismiss the box before it can be
    // examined.
    Call(baro_, SERVICE_CONNECT);

    MessageBoxView box = GetMessageBoxView();
    EXPECT_TRUE(box.shown);
    EXPECT_STREQ(box.line1, "WARNING !! The Quorlan Navigation Database was not found");
    EXPECT_STREQ(box.line2, "Please install the database.");
    EXPECT_TRUE(host_.windows.count(WINDOW_MESSAGE_BOX));
    EXPECT_TRUE(host_.paused);
    EXPECT_NE(gHydraulicSystem, nullptr) << "every object is still created";

    PressOk();

    EXPECT_FALSE(GetMessageBoxView().shown);
    EXPECT_FALSE(host_.windows.count(WINDOW_MESSAGE_BOX));
    EXPECT_FALSE(host_.paused) << "the simulation was running before the box opened";

    // The clock moves again only because the box gave the pause back; a host still paused would
    // keep its time and the chain would not run.
    host_.Advance(1.0);
    Call(baro_, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GetModuleLifecycleStats().frameChainRuns, 1);
}

} // namespace
