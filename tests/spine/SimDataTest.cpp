/*
 * Feeds the simulator reader with clock readings from the fake host and checks the pause state and
 * frame time that SimData derives from them. A pause is never read directly: it follows from a run
 * of equal times, so it shows late at both ends.
 */
#include "core/SimData.h"
#include "tests/spine/SpineFixture.h"

namespace {

using SimDataReader = SpineTest;

TEST_F(SimDataReader, CountsThePauseFromEightEqualTimeReadings) {
    ReadSimulatorState();
    EXPECT_TRUE(SimData::IsPaused()) << "the first run finds its reading history all zero";

    host_.Advance(1.0);
    ReadSimulatorState();
    EXPECT_FALSE(SimData::IsPaused());

    host_.paused = true;
    for (int run = 1; run <= 8; ++run) {
        // A paused host does not move its clock on Advance, so these runs repeat the last time and
        // the eighth reports the pause.
        host_.Advance(1.0);
        ReadSimulatorState();
        EXPECT_EQ(SimData::IsPaused(), run == 8) << "run " << run << " with an unchanged time";
    }

    // The reading is compared with the history before it joins it, so the pause ends one run late.
    host_.paused = false;
    host_.Advance(1.0);
    ReadSimulatorState();
    EXPECT_TRUE(SimData::IsPaused());
    host_.Advance(1.0);
    ReadSimulatorState();
    EXPECT_FALSE(SimData::IsPaused());
}

TEST_F(SimDataReader, TheFrameClockIsTheLastReadSimulationTime) {
    host_.tokens[604] = 12.5;
    ReadSimulatorState();
    host_.tokens[604] = 13.0;
    // Returns the host's current time without storing it, so 12.5 stays the frame time until the
    // reader runs again.
    EXPECT_EQ(SimData::RefreshSimulationTimeToken(), 13.0);
    EXPECT_EQ(SimData::GetFrameTime(), 12.5)
        << "the frame chain's look at the clock leaves the reader's values";
    ReadSimulatorState();
    EXPECT_EQ(SimData::GetFrameTime(), 13.0);
}

} // namespace
