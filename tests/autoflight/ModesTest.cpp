/*
 * Puts one autoflight computer on a test bench, sets simulator values, runs a frame, works a
 * control and checks the modes, the key events logged and the tokens that follow. Create comes
 * before the computer is used, and Cruise puts the aircraft in flight for modes that need it.
 * Where events are counted, ClearLog comes just before the press, so that earlier ones don't
 * count.
 */
#include "tests/autoflight/AutoflightBench.h"

namespace {

using AFC = AutoflightComputer;
using Modes = AutoflightBench;

TEST_F(Modes, SelectedTargetsAreClamped) {
    Create();
    struct Case {
        int in, altitude, verticalSpeed;
    };
    // Altitude is held to 0 to 41000 and vertical speed to 6000 either way, so 7000 passes as an
    // altitude but is cut to 6000 as a vertical speed.
    for (const Case& c : {Case{-5, 0, -5}, Case{45000, 41000, 6000}, Case{7000, 7000, 6000}, Case{-7000, 0, -6000}}) {
        afc_->SetSelectedAltitude(c.in);
        afc_->SetSelectedVerticalSpeed(c.in);
        EXPECT_EQ(afc_->GetSelectedAltitude(), c.altitude) << c.in;
        EXPECT_EQ(afc_->GetVerticalSpeedSetting(), c.verticalSpeed) << c.in;
    }
}

TEST_F(Modes, SpeedAndMachKnobsSendBoundedValues) {
    struct Case {
        double airspeed, mach;
        int speedSent, machSent;
    };
    Cruise();
    Create();
    // Speed is bounded to 100 to 350 knots and Mach, sent in hundredths, to 50 to 99: 0.45 goes
    // out as 50 and 1.2 as 99.
    for (const Case& c : {Case{380, 0.45, 350, 50}, Case{90, 0.58, 100, 58}, Case{250, 1.2, 250, 99}}) {
        Set(token::kAirspeed, c.airspeed);
        SetMach(c.mach);
        Frame();
        ClearLog();
        Press([](AFC& a) {
            a.SelectSpeedMode(true);
            a.SelectMachMode(true);
        });
        EXPECT_EQ(KeyCount(AFC::kEventApAirspeed, c.speedSent), 1) << c.airspeed;
        EXPECT_EQ(KeyCount(AFC::kEventApMach, c.machSent), 1) << c.mach;
        EXPECT_NEAR(Get(token::kApMach), c.machSent / 100.0, 1e-9);
        // Mach was selected after speed in the same press, and the later choice decides the thrust
        // mode.
        EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrMach);
    }
}

TEST_F(Modes, ManagedClimbArmsOnTheGroundAndNeedsNavInFlight) {
    Create();
    Frame();
    afc_->EngageClimb();
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertNone);
    EXPECT_EQ(afc_->GetVerticalArmedMode(), AFC::kVertClimb);

    Cruise(5000.0);
    Frame();
    Press([](AFC& a) {
        a.SelectHeading();
        a.SetSelectedAltitude(9000);
        a.EngageVerticalSpeed();
    });
    ClearLog();
    Press([](AFC& a) { a.EngageClimb(); });
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertVs) << "in HDG nothing happens";
    EXPECT_EQ(KeyCount(AFC::kEventApSpeedHoldOff), 0);

    // NAV is engaged first, because the same climb request was just ignored in HDG.
    Press([](AFC& a) {
        a.EngageNav();
        a.EngageClimb();
    });
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertClimb);
    EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrClimb);
    EXPECT_EQ(KeyCount(AFC::kEventApAltitude, 9000), 1);
}

TEST_F(Modes, VerticalSpeedKnobTakesAtLeast500FtPerMinuteTowardsTheTarget) {
    struct Case {
        double verticalSpeed;
        int selected;
        int expected;
    };
    Cruise(5000.0);
    Create();
    // From 5000 ft, 9000 asks for a climb, so -300 becomes 500 while 2480 stays; 2000 asks for a
    // descent, so 300 becomes -500.
    for (const Case& c : {Case{-300, 9000, 500}, Case{2480, 9000, 2480}, Case{300, 2000, -500}, Case{-1800, 2000, -1800}}) {
        SetVerticalSpeed(c.verticalSpeed);
        Frame();
        Press([&](AFC& a) {
            a.SetSelectedAltitude(c.selected);
            a.EngageVerticalSpeed();
        });
        EXPECT_EQ(afc_->GetVerticalSpeedSetting(), c.expected) << c.verticalSpeed;
        EXPECT_EQ(Get(token::kApVerticalSpeed), c.expected);
        EXPECT_EQ(afc_->IsVsWindowDashed(), 0);
    }
}

TEST_F(Modes, LevelOffHoldsThePresentAltitudeInWholeHundreds) {
    Cruise(5000.0);
    // 5273 tells cutting off from rounding: the hold is at 5200, where the nearest hundred would
    // be 5300.
    Set(token::kIndicatedAltitude, 5273.0);
    Create();
    Frame();
    Press([](AFC& a) { a.LevelOff(); });
    EXPECT_EQ(Get(token::kApAltitude), 5200.0);
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertAltCapture);
    EXPECT_EQ(afc_->IsVsWindowDashed(), 1);
}

TEST_F(Modes, OpenDescentNotesATargetCloserThan1200Feet) {
    Cruise(5000.0);
    Create();
    Frame();
    // 3801 is 1199 ft below the aircraft and is noted; 3800 is exactly 1200 ft below and is not.
    for (int selected : {3801, 3800}) {
        Press([&](AFC& a) {
            a.SetSelectedAltitude(selected);
            a.EngageOpenDescent();
        });
        EXPECT_EQ(afc_->GetOpDesNearTarget(), selected == 3801 ? 1 : 0) << selected;
        EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrIdle);
    }
}

TEST_F(Modes, AutothrustButtonActivatesAndDisconnects) {
    Cruise();
    Create();
    afc_->ArmAthr();
    EXPECT_TRUE(afc_->IsAthrOn());
    afc_->PressAthrButton(true);
    EXPECT_TRUE(afc_->IsAthrActive());
    EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrSpeed);
    // Selected before the disconnect, so that the third press, which activates again, must pick
    // Mach where the first picked speed.
    afc_->SetMachSelected(1);
    afc_->PressAthrButton(true);
    EXPECT_TRUE(afc_->IsAthrOff());
    afc_->PressAthrButton(true);
    EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrMach) << "Mach selected";
}

TEST_F(Modes, TheElevatorTrimVariableFollowsTheWheelScale) {
    Create();
    Frame();
    // The variable has an offset: a trim of 0 % does not read as 0.
    const double value = host_.State().GetVariable(host_.State().CheckVariable("QL_ElevatorTrim"));
    EXPECT_NEAR(value, 22.857142857142856, 1e-9) << "trim at 0 %";
}

} // namespace
