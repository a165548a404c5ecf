// The system display's page choice: the default page by flight situation, the event pages for their
// periods and their order, and the page held from the ECAM control panel.
#include "ecam/EcamPageSelector.h"
#include "ecam/SystemDisplayGauge.h"
#include "tests/display/DisplayHost.h"

#include <gtest/gtest.h>

namespace {

using Page = EcamPageSelector::Page;

// Global because the inputs source is a lambda without captures. It hands out a copy of the value
// as it stands at that call, so a test may change a field between any two steps.
EcamPageSelector::Inputs gIn;

// The tests drive a real selector and read the result back from the display, so the display is
// connected for each test and disconnected before the substitute environment goes.
class PageSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeEnvironment();
        gIn = EcamPageSelector::Inputs{};
        gIn.now = 1000.0;
        // Tests pick altitudes on either side of this value to tell ENG from CRUISE.
        gIn.transitionAltitudeFt = 18000;
        EcamPageSelector::SetInputsSource([] { return gIn; });
        SystemDisplayGaugeCallback(&copy_.header, SERVICE_CONNECT, 0);
        ASSERT_NE(GetSystemDisplay(), nullptr);
    }
    void TearDown() override {
        SystemDisplayGaugeCallback(&copy_.header, SERVICE_DISCONNECT, 0);
        EcamPageSelector::SetInputsSource(nullptr);
        RemoveFakeEnvironment();
    }
    // Runs the selector until the time and gives the page shown.
    int At(double now) {
        // The clock is set before the update because periods are measured against it. Nothing
        // requires it to rise: tests start at 1000 and then go back to 100, 50 or 0.
        gIn.now = now;
        selector_.Update();
        return GetSdPage();
    }

    PlacedCopy copy_;
    EcamPageSelector selector_;
};

// The boundary belongs to CRUISE: 17999 ft gives ENG, 18000 ft gives CRUISE. The last row has the
// engines off in flight and still gives CRUISE, not the ground page DOOR/OXY.
TEST_F(PageSelectorTest, DefaultPageByGroundEnginesAndTransitionAltitude) {
    struct Case {
        bool onGround, allEnginesOff;
        int altitude;
        int page;
    } cases[] = {
        {true, true, 0, Page::DOOR_OXY},   {true, false, 0, Page::WHEEL},
        {false, false, 17999, Page::ENG},  {false, false, 18000, Page::CRUISE},
        {false, true, 35000, Page::CRUISE},
    };
    for (const Case& c : cases) {
        gIn.onGround = c.onGround;
        gIn.allEnginesOff = c.allEnginesOff;
        gIn.altitudeFt = c.altitude;
        EXPECT_EQ(At(1000.0), c.page) << "ground " << c.onGround << " altitude " << c.altitude;
    }
}

// Taken as real events at time 0, FUEL would still be in its 5 s at t 3, ENG in its 10 s at t 9
// and the gear in its 14 s at t 13.
TEST_F(PageSelectorTest, NoEventAtTheStartOfTheSimulationClockShowsItsPage) {
    gIn.allEnginesOff = false;
    for (double t : {0.0, 1.0, 3.0, 9.0, 13.0})
        EXPECT_EQ(At(t), Page::WHEEL) << "a never-noted event reads as time 0, at t " << t;
}

TEST_F(PageSelectorTest, EventPagesForTheirPeriodsTheLaterStepWinning) {
    gIn.allEnginesOff = false;
    gIn.now = 100.0;
    selector_.NoteFuelSelection();
    EXPECT_EQ(At(104.9), Page::FUEL);
    EXPECT_EQ(At(105.0), Page::WHEEL) << "5 s of FUEL";

    gIn.now = 200.0;
    // A gear event is recorded with the handle at 0.0; with 1.0, as further down, the earlier time
    // of 200 stays.
    gIn.gearHandleState = 0.0;
    selector_.NoteGearEvent();
    selector_.SetEngineStart(1);
    EXPECT_EQ(At(205.0), Page::ENG) << "ENG over WHEEL";
    EXPECT_EQ(At(210.0), Page::WHEEL) << "the gear event lasts 14 s";
    EXPECT_EQ(At(214.0), Page::WHEEL);

    gIn.now = 300.0;
    gIn.gearHandleState = 1.0;
    selector_.NoteGearEvent();
    EXPECT_EQ(selector_.GetEventTime(EcamPageSelector::GearEvent), 200.0) << "the gear is down: no event";

    gIn.doorOpen = true;
    gIn.onGround = false;
    // In flight below the transition altitude the default is ENG, so DOOR/OXY can come from
    // nothing but the door.
    gIn.altitudeFt = 5000;
    EXPECT_EQ(At(300.0), Page::DOOR_OXY) << "an open door in flight";
    selector_.NoteFuelSelection();
    EXPECT_EQ(At(301.0), Page::FUEL) << "a later step wins over DOOR/OXY";
}

TEST_F(PageSelectorTest, FlightControlInputsOnlyOnTheGround) {
    struct Case {
        int phase;
        bool timerSet;
        int page; // one second after the input
    } cases[] = {{1, true, Page::F_CTL}, {2, true, Page::F_CTL}, {5, false, Page::WHEEL}, {9, true, Page::WHEEL}};
    // Phase 9 differs from phase 5: the input's time is recorded, yet the page stays WHEEL.
    gIn.allEnginesOff = false;
    double t = 100.0;
    for (const Case& c : cases) {
        // A new selector for each case, so a time noted in an earlier phase cannot count in the
        // next one.
        EcamPageSelector selector;
        gIn.flightPhase = c.phase;
        gIn.now = t;
        selector.NoteFlightControlInput();
        EXPECT_EQ(selector.GetEventTime(EcamPageSelector::FlightControlInput) == t, c.timerSet) << "phase " << c.phase;
        gIn.now = t + 1.0;
        selector.Update();
        EXPECT_EQ(GetSdPage(), c.page) << "phase " << c.phase;
        gIn.now = t + 5.0;
        selector.Update();
        EXPECT_EQ(GetSdPage(), Page::WHEEL) << "F/CTL for 5 s, phase " << c.phase;
        t += 100.0;
    }
}

TEST_F(PageSelectorTest, ApuStaysShownUntilFiveSecondsAfterItsStart) {
    gIn.allEnginesOff = false;
    gIn.now = 50.0;
    selector_.NoteApuStart();
    selector_.SetEngineStart(1);
    selector_.NoteFuelSelection();
    gIn.apuStarting = true;
    for (double t = 50.0; t <= 80.0; t += 5.0)
        EXPECT_EQ(At(t), Page::APU) << "starting at " << t;
    // The 5 s run from the last update that saw the APU starting, at 80, not from the start noted
    // at 50: 80 + 5 = 85.
    gIn.apuStarting = false;
    EXPECT_EQ(At(84.9), Page::APU);
    EXPECT_EQ(At(85.0), Page::WHEEL);
}

TEST_F(PageSelectorTest, AHeldPageStaysUntilReleasedAndComesBackAfterAnEvent) {
    gIn.allEnginesOff = false;
    gIn.now = 100.0;
    selector_.NoteFuelSelection();
    selector_.SelectManualPage(Page::HYD);
    EXPECT_EQ(GetSdPage(), Page::HYD) << "shown at once";
    EXPECT_EQ(selector_.GetEventTime(EcamPageSelector::FuelSelection), 0.0) << "pending events are forgotten";
    gIn.doorOpen = true;
    // Without the hold, both the door and the FUEL period up to 105 would take the page.
    EXPECT_EQ(At(101.0), Page::HYD) << "held over the open door";
    gIn.doorOpen = false;

    selector_.SelectManualPage(Page::FUEL);
    gIn.now = 200.0;
    // An engine start suspends the hold but keeps its page: ENG runs from 200 up to 210, then FUEL
    // returns.
    selector_.SetEngineStart(1);
    EXPECT_EQ(selector_.IsManualSelection(), 0);
    EXPECT_EQ(At(209.0), Page::ENG);
    EXPECT_EQ(At(210.0), Page::FUEL) << "the held page comes back";
    EXPECT_EQ(selector_.IsManualSelection(), 1) << "and is held again";

    // The WHEEL key pressed twice: held, then released to automatic selection.
    for (int press = 0; press < 2; ++press) {
        // This works without an update between presses because a manual selection changes the
        // shown page at once: the first press finds FUEL and holds WHEEL, the second finds WHEEL
        // and releases it.
        if (GetSdPage() == Page::WHEEL)
            selector_.ReleaseManualPage();
        else
            selector_.SelectManualPage(Page::WHEEL);
    }
    // On the ground WHEEL is also the default, so the aircraft is put in flight to show that the
    // hold is gone.
    gIn.onGround = false;
    gIn.altitudeFt = 30000;
    EXPECT_EQ(At(300.0), Page::CRUISE);
    EXPECT_EQ(selector_.IsManualSelection(), 0);
}

TEST_F(PageSelectorTest, NothingWithoutASystemDisplay) {
    SystemDisplayGaugeCallback(&copy_.header, SERVICE_DISCONNECT, 0);
    ASSERT_EQ(GetSystemDisplay(), nullptr);
    EXPECT_EQ(At(1000.0), 0);
    // The selector keeps the choice although there is no display to show it, and the next update
    // after the reconnection applies it.
    selector_.SelectManualPage(Page::HYD);
    EXPECT_EQ(GetSdPage(), 0);
    SystemDisplayGaugeCallback(&copy_.header, SERVICE_CONNECT, 0);
    EXPECT_EQ(At(1001.0), Page::HYD) << "a display made again shows the held page";
}

} // namespace
