/*
 * Clicks at window coordinates and checks which mouse row of which gauge receives them. The host
 * finds the gauge under the point, scales the point to the gauge's design size and offers it to
 * the rows, and Click tells whether one took it. What the gauge did is read from the event log.
 */
#include "HostFixture.h"

TEST_F(HostTest, ClickInsideARowCallsItWithThePointAndFlags) {
    Load();
    host.Start();
    // The logged point is relative to the row: 115 - 100 - 10 is 5 and 63 - 50 - 10 is 3. The row
    // is 40 wide, so 39 is the last column inside it.
    struct Case {
        int x, y;
        uint32_t flags;
        bool taken;
        const char* logged;
    };
    // Display is placed at (100, 50) in its design size: the button row is (10, 10, 40, 20).
    const Case cases[] = {
        {115, 63, MOUSE_LEFT_PRESS, true, "HostTest click 5 3 flags 0x20000000"},
        {110, 60, MOUSE_RIGHT_PRESS, true, "HostTest click 0 0 flags 0x80000000"},
        {149, 79, MOUSE_LEFT_PRESS, true, "HostTest click 39 19 flags 0x20000000"},
        {150, 63, MOUSE_LEFT_PRESS, false, nullptr},        // just right of the row
        {115, 63, MOUSE_LEFT_RELEASE, false, nullptr},      // the row does not take releases
        {115, 63, MOUSE_WHEEL_UP, false, nullptr},
        {20, 20, MOUSE_LEFT_PRESS, false, nullptr},         // no gauge there
    };
    for (const Case& c : cases) {
        host.Events().Clear();
        EXPECT_EQ(host.Click(WINDOW_MAIN, c.x, c.y, c.flags), c.taken) << c.x << "," << c.y;
        if (c.logged)
            EXPECT_TRUE(host.Events().Contains(c.logged)) << host.Events().Text();
        else
            EXPECT_FALSE(host.Events().Contains("HostTest click")) << host.Events().Text();
    }
}

TEST_F(HostTest, ClickScalesToDesignPixelsAndSendsTheRowsOwnKeyEvent) {
    Load(R"(window 0 "Main" 800 600 shown
gauge HostTest!System 0 0 0 1 1
gauge HostTest!Display 0 0 0 400 200
)");
    host.Start();
    // The gauge is placed at twice its design size of 200 by 100, so 30 becomes 15, which is 5
    // inside the row.
    EXPECT_TRUE(host.Click(WINDOW_MAIN, 30, 30, MOUSE_LEFT_PRESS));
    EXPECT_TRUE(host.Events().Contains("HostTest click 5 5 flags"));
    host.Events().Clear();
    EXPECT_TRUE(host.Click(WINDOW_MAIN, 125, 25, MOUSE_LEFT_PRESS));
    EXPECT_TRUE(host.Events().Contains("key 0x11002 0"));
    EXPECT_TRUE(host.Events().Contains("HostTest handler got 0x11002"));
}

TEST_F(HostTest, ClickOnAHiddenWindowReachesNothingAndAPopupClosesItself) {
    Load();
    // Needed for the last expectation, as the module logs its service calls only while tracing.
    Trace();
    host.Start();
    EXPECT_FALSE(host.Click(WINDOW_PEDESTAL, 15, 15, MOUSE_LEFT_PRESS));
    host.OpenWindow(WINDOW_PEDESTAL);
    host.Events().Clear();
    EXPECT_TRUE(host.Click(WINDOW_PEDESTAL, 15, 15, MOUSE_LEFT_PRESS));
    EXPECT_FALSE(host.IsWindowShown(WINDOW_PEDESTAL));
    EXPECT_TRUE(host.Events().Contains("window 10 close"));
    EXPECT_TRUE(host.Events().Contains("HostTest Panel service 17"));
}
