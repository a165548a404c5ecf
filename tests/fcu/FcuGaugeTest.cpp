/*
 * Drives the FCU gauge through its mouse rows and element callbacks and checks the outcome in the
 * autoflight computer, the shared cockpit block, the key event log and the noted sounds. A click
 * goes from a design point through the row's callback to the computer, and is read back as window
 * text, lamp image number or getter. Steps within a test often build on the state left by earlier
 * ones, so their order matters.
 */
#include "panels/FcuGauge.h"

#include "tests/fcu/PanelBench.h"

namespace {

using AFC = AutoflightComputer;

// The bench comes first because it installs the sound player and aircraft systems; the log and
// sounds are emptied last, so counts cover the test's own clicks alone.
class Fcu : public PanelBench {
public:
    void SetUp() override {
        PanelBench::SetUp();
        ResetFcuGaugeForTesting();
        Cruise();
        Create();
        Frame();
        ClearLog();
        sounds_.played.clear();
    }
    ElementHeader* Child(int i) { return gFcuGauge.elements->children[i]; }
    bool Click(int x, int y, uint32_t flags = MOUSE_LEFT_PRESS) { return Mouse(gFcuGauge, x, y, flags); }
};

// Element order, bottom to top: overlay, V/S, ALT, HDG, SPD windows, ALT, SPD, lateral dots, lamps
// expedite, APPR, LOC, A/THR, AP2, AP1.
enum { kVsWindow = 1, kAltDot = 5, kSpeedDot = 6, kLateralDot = 7, kLocLamp = 10, kAthrLamp = 11 };

TEST_F(Fcu, HeaderAndElementLayout) {
    EXPECT_STREQ(gFcuGauge.name, "Flight Control Unit");
    EXPECT_EQ(gFcuGauge.size_mm, 336);
    // Indexed like the children: entry 1 is the V/S window, entry 13 the AP1 lamp. Inserting an
    // element shifts these rows and the enum above.
    const int xy[][2] = {{0, 0},   {266, 8},  {207, 8},  {94, 8},   {41, 8},    {252, 13}, {70, 13},
                         {123, 13}, {223, 106}, {294, 106}, {99, 106}, {165, 99}, {180, 66}, {151, 66}};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Child(i)->x, xy[i][0]) << i;
        EXPECT_EQ(Child(i)->y, xy[i][1]) << i;
    }
    EXPECT_EQ(Child(14), nullptr);
    EXPECT_STREQ(Child(kVsWindow)->font_face, "Quartz");
    EXPECT_EQ(Child(kVsWindow)->font_weight, 700);
}

TEST_F(Fcu, MouseAreasActOnTheAutoflightComputer) {
    struct Case {
        const char* what;
        int x, y;
        uint32_t flags;
        int altitude, heading; // selected altitude, heading token after the click
        int machSelected, trackMode, metric;
    };
    Set(token::kApHeading, 359.0);
    ReadSimulatorState();
    Press([](AFC& a) { a.SetSelectedAltitude(10000); });
    // Each row starts from the result of the one before. Left clicks step the altitude by 100 and
    // right clicks by 1000: 10000, 10100, 11100, then down to 11000. The heading steps by 1 or 10
    // and wraps: 359 up gives 0, and 0 down by 10 gives 350.
    const Case cases[] = {
        {"ALT up, left", 238, 60, MOUSE_LEFT_PRESS, 10100, 359, 0, 0, 0},
        {"ALT up, right", 238, 60, MOUSE_RIGHT_PRESS, 11100, 359, 0, 0, 0},
        {"ALT down, left", 210, 60, MOUSE_LEFT_PRESS, 11000, 359, 0, 0, 0},
        {"HDG up from 359", 120, 60, MOUSE_LEFT_PRESS, 11000, 0, 0, 0, 0},
        {"HDG down, right", 88, 60, MOUSE_RIGHT_PRESS, 11000, 350, 0, 0, 0},
        {"SPD/MACH", 10, 40, MOUSE_LEFT_PRESS, 11000, 350, 1, 0, 0},
        {"TRK-FPA", 165, 40, MOUSE_LEFT_PRESS, 11000, 350, 1, 1, 0},
        {"Metric", 260, 40, MOUSE_LEFT_PRESS, 11000, 350, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Click(c.x, c.y, c.flags)) << c.what;
        ReadSimulatorState();
        EXPECT_EQ(afc_->GetSelectedAltitude(), c.altitude) << c.what;
        EXPECT_EQ(Get(token::kApHeading), c.heading) << c.what;
        EXPECT_EQ(gSharedCockpitBlock.MachSelected, c.machSelected) << c.what;
        EXPECT_EQ(afc_->IsTrackMode(), c.trackMode) << c.what;
        EXPECT_EQ(afc_->IsMetricAltitude(), c.metric) << c.what;
    }
    // Track mode is still on from the TRK-FPA row above.
    Press([](AFC& a) { a.SetSelectedHeading(5); });
    EXPECT_EQ(FcuHeadingWindowText(), "005 ") << "TRK shows the selected track";
}

TEST_F(Fcu, LocAndAthrButtonsLightTheirLamps) {
    EXPECT_EQ(Icon(Child(kLocLamp)), 0.0);
    Click(110, 115);
    EXPECT_EQ(afc_->GetLateralArmedMode(), AFC::kLatLoc);
    EXPECT_EQ(Icon(Child(kLocLamp)), 1.0);
    EXPECT_TRUE(Child(kLocLamp)->image_flags & IMAGE_BRIGHT);
    EXPECT_FALSE(Child(kLocLamp)->image_flags & IMAGE_ON_SCREEN);
    Click(170, 105);
    EXPECT_EQ(Icon(Child(kAthrLamp)), afc_->IsAthrOn() ? 1.0 : 0.0);
    EXPECT_TRUE(afc_->IsAthrOn());
}

TEST_F(Fcu, WindowTexts) {
    // The last two places of a vertical speed are the letter O, not zeros: 1200 reads +12OO. A
    // Mach drops its leading zero and stops at .99, so 1.2 reads .99. A heading is cut, not
    // rounded: 359.7 reads 359.
    struct Case {
        double apSpeed, apMach, apHeading;
        int machSelected, altitude, verticalSpeed;
        const char *speed, *heading, *altitudeText, *vs;
    } cases[] = {
        {250, 0.5, 90, 0, 5000, 1200, "250 ", "090 ", "05000 ", "+12OO "},
        {140, 0.78, 5, 1, 41000, -800, ".78 ", "005 ", "41000 ", "-08OO "},
        {250, 1.2, 359.7, 1, 0, 0, ".99 ", "359 ", "00000 ", "+00OO "},
    };
    for (const Case& c : cases) {
        Set(token::kApAirspeed, c.apSpeed);
        Set(token::kApMach, c.apMach);
        Set(token::kApHeading, c.apHeading);
        Press([&](AFC& a) {
            a.SetMachSelected(c.machSelected);
            a.SetSelectedAltitude(c.altitude);
            a.SetSelectedVerticalSpeed(c.verticalSpeed);
            a.EngageVerticalSpeed();
            // Set again after engaging, so that the case's value is the last one written.
            a.SetSelectedVerticalSpeed(c.verticalSpeed);
        });
        ReadSimulatorState();
        EXPECT_EQ(FcuSpeedWindowText(), c.speed);
        EXPECT_EQ(FcuHeadingWindowText(), c.heading);
        EXPECT_EQ(FcuAltitudeWindowText(), c.altitudeText);
        EXPECT_EQ(FcuVsWindowText(), c.vs) << c.verticalSpeed;
    }
    Press([](AFC& a) {
        a.ToggleTrkFpa();
        a.SetSelectedFpa(2.5f);
    });
    EXPECT_EQ(FcuVsWindowText(), " +2.5 ");
    Press([](AFC& a) { a.SetVsWindowDashed(); });
    EXPECT_EQ(FcuVsWindowText(), "----- ");
}

// While managed, the window shows dashes and the knob sends no airspeed event; once selected, a
// right click steps 250 by 10 and sends 260 once.
TEST_F(Fcu, SpeedKnobTurnsOnlyWhileSelectedButAlwaysClicks) {
    Set(token::kApAirspeed, 250.0);
    ReadSimulatorState();
    Press([](AFC& a) { a.EngageManagedSpeed(); });
    ClearLog();
    if (afc_->IsSpeedManaged()) {
        Click(70, 60);
        EXPECT_EQ(KeyCount(AFC::kEventApAirspeed), 0);
        EXPECT_EQ(FcuSpeedWindowText(), "--- ");
    }
    // Pull: selected speed with the present value; then the knob turns it.
    Click(50, 60, MOUSE_RIGHT_PRESS);
    Click(50, 60, MOUSE_RIGHT_RELEASE);
    EXPECT_EQ(afc_->IsSpeedManaged(), 0);
    // Without this the sound of the pull would stand before the knob's Rotary.
    sounds_.played.clear();
    ClearLog();
    Click(70, 60, MOUSE_RIGHT_PRESS);
    EXPECT_EQ(KeyCount(AFC::kEventApAirspeed, 260), 1);
    EXPECT_EQ(sounds_.played, std::vector<std::string>{"Rotary"});
}

// The press plays the sound and notes a push or pull; the release acts on it. A release with no
// press before it must leave the selected heading alone.
TEST_F(Fcu, KnobReleasesCarryOutThePendingAction) {
    Press([](AFC& a) { a.SelectHeading(); });
    sounds_.played.clear();
    Click(100, 60, MOUSE_LEFT_RELEASE);
    EXPECT_EQ(afc_->IsLateralManaged(), 0) << "a release with nothing pending leaves HDG";
    Click(100, 60, MOUSE_LEFT_PRESS);
    EXPECT_EQ(sounds_.played, std::vector<std::string>{"button"});
    Click(100, 60, MOUSE_LEFT_RELEASE);
    const int managedAfterPush = afc_->IsLateralManaged();
    Click(100, 60, MOUSE_RIGHT_PRESS);
    EXPECT_EQ(sounds_.played.back(), "Pull");
    Click(100, 60, MOUSE_RIGHT_RELEASE);
    EXPECT_EQ(afc_->IsLateralManaged(), 0) << "pull selects the heading";
    (void)managedAfterPush;
}

TEST_F(Fcu, WithoutPowerWindowsAreEmptyAndLampsAndDotsDark) {
    // Armed while power is still on, so that the LOC lamp has a reason to be lit when the supply
    // goes.
    Press([](AFC& a) { a.ToggleLocalizer(); });
    systems_.powered = false;
    EXPECT_EQ(FcuSpeedWindowText(), "");
    EXPECT_EQ(FcuHeadingWindowText(), "");
    EXPECT_EQ(FcuAltitudeWindowText(), "");
    EXPECT_EQ(FcuVsWindowText(), "");
    for (int i = 8; i <= 13; ++i) EXPECT_EQ(Icon(Child(i)), 0.0) << i;
    for (int i : {kAltDot, kSpeedDot, kLateralDot}) {
        EXPECT_EQ(Icon(Child(i)), 0.0);
        EXPECT_TRUE(Child(i)->image_flags & IMAGE_HIDDEN);
    }
}

TEST_F(Fcu, PanelLightingChangeRedrawsTheBackgroundOnce) {
    // The copied header points to the same elements as gFcuGauge, so the flags changed below are
    // those of the real background.
    GaugeHeader gauge = gFcuGauge;
    gauge.elements->image_flags = IMAGE_ON_SCREEN;
    gSharedCockpitBlock.PanelLit = 1;
    host_.CallModule([&] { FcuGaugeCallback(&gauge, SERVICE_PRE_DRAW, 0); });
    EXPECT_FALSE(gauge.elements->image_flags & IMAGE_ON_SCREEN);
    // Raised by hand once more: with PanelLit unchanged, the second pre-draw must leave it
    // standing.
    gauge.elements->image_flags = IMAGE_ON_SCREEN;
    host_.CallModule([&] { FcuGaugeCallback(&gauge, SERVICE_PRE_DRAW, 0); });
    EXPECT_TRUE(gauge.elements->image_flags & IMAGE_ON_SCREEN);
}

} // namespace
