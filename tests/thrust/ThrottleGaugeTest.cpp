/*
 * Checks the throttle gauge's layout and the lever images it picks. The gauge reaches the levers
 * through the global gThrustLeverSet, so the fixture points that at its own ThrustLeverSet; a test
 * moves a lever and then calls the element's callback directly to get the image number.
 */
#include "panels/ThrottleGauge.h"

#include "core/GlobalObjects.h"
#include "systems/ThrustLeverSet.h"

#include "FakeThrustPeers.h"

#include <gtest/gtest.h>

namespace {

class ThrottleGauge : public ::testing::Test {
protected:
    FakeThrustPeers peers;
    ThrustLeverSet levers{peers};
    void SetUp() override { gThrustLeverSet = &levers; }
    // The levers die with the fixture, so the global must not outlive them.
    void TearDown() override { gThrustLeverSet = nullptr; }

    ElementHeader* Lever(int engine) { return gThrottleGauge.elements->children[engine]; }
};

TEST_F(ThrottleGauge, HeaderElementsAndNoMouseAreas) {
    EXPECT_STREQ(gThrottleGauge.name, "Throttle");
    EXPECT_EQ(gThrottleGauge.size_mm, 355);
    EXPECT_EQ(gThrottleGauge.callback, ThrottleGaugeCallback);
    EXPECT_EQ(gThrottleGauge.mouse_rows, nullptr);
    const int x[] = {89, 143, 179, 212};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(Lever(e)->x, x[e]);
        EXPECT_EQ(Lever(e)->image_count, 10);
    }
    // A null pointer ends the list of children after the four levers.
    EXPECT_EQ(gThrottleGauge.elements->children[4], nullptr);
}

// The levers move through the throttle keys and axes; each image follows its lever's detent.
TEST_F(ThrottleGauge, LeverImagesFollowTheDetents) {
    struct Case {
        double percent;
        bool onGround;
        double image;
    } cases[] = {{-20, true, 0}, {0, true, 0}, {50, true, 1}, {85, true, 2},
                 {90, true, 3},  {90, false, 3}, {100, true, 4}};
    // Image 3 serves the detent that is FLX on the ground and MCT in the air, hence 90 appears
    // with both states.
    for (const Case& c : cases) {
        peers.onGround = c.onGround;
        peers.throttle[1] = c.percent / 100.0;
        levers.OnEngineLeverFromSim(1);
        EXPECT_EQ(Lever(1)->callback(Lever(1)), c.image) << c.percent;
    }
}

TEST_F(ThrottleGauge, AnEngineBeyondTheCountAndNoLeversShowIdle) {
    // The key moves three levers to full, image 4, and the fourth stays on image 0.
    peers.engines = 3;
    levers.OnThrottleKey(0x1003C);
    EXPECT_EQ(Lever(2)->callback(Lever(2)), 4.0);
    EXPECT_EQ(Lever(3)->callback(Lever(3)), 0.0);
    gThrustLeverSet = nullptr;
    EXPECT_EQ(Lever(0)->callback(Lever(0)), 0.0);
}

} // namespace
