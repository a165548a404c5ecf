/*
 * Checks that events are stamped with the simulation time, token 604, that a page chosen by hand
 * zeroes the stamp and holds, and that a new event ends the hold.
 */
#include "ecam/EcamPageSelector.h"
#include "core/SimData.h"
#include "tests/spine/SpineFixture.h"

namespace {

using PageSelector = SpineTest;

TEST_F(PageSelector, AManualPageClearsTheEventsAndAnEventEndsTheHold) {
    host_.tokens[604] = 50.0;
    ReadSimulatorState();
    EcamPageSelector selector;
    selector.NoteApuStart();
    EXPECT_EQ(selector.GetEventTime(EcamPageSelector::ApuStart), 50.0);

    selector.SelectManualPage(3);
    EXPECT_EQ(selector.IsManualSelection(), 1);
    EXPECT_EQ(selector.GetManualPage(), 3);
    EXPECT_EQ(selector.GetEventTime(EcamPageSelector::ApuStart), 0.0);

    selector.SetEngineStart(0);
    EXPECT_EQ(selector.IsManualSelection(), 1) << "a cleared engine-start flag is no event";
    EXPECT_EQ(selector.GetEventTime(EcamPageSelector::EngineStart), 0.0);

    // The new time counts once ReadSimulatorState has run; 60 instead of 50 shows a fresh stamp.
    host_.tokens[604] = 60.0;
    ReadSimulatorState();
    selector.NoteGearEvent();
    EXPECT_EQ(selector.IsManualSelection(), 0);
    EXPECT_EQ(selector.GetEventTime(EcamPageSelector::GearEvent), 60.0);
}

} // namespace
