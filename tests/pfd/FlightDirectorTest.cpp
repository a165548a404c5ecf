#include "tests/pfd/PfdFixture.h"

namespace {

constexpr float kNot = FlightDirectorBars::kNotDrawn;

FlightDirectorBars::Input Airborne() {
    FlightDirectorBars::Input in;
    in.on = true;
    in.onGround = false;
    in.scale = 4.0f;
    in.pixelsPerDegree = 10.0f;
    in.width = 100.0f;
    in.height = 100.0f;
    return in;
}

// The bars appear at their targets, then follow a changed command by at most 5 units a draw, and
// the export values follow what is drawn.
TEST(FlightDirectorBars, RateLimitedMovementAndExports) {
    FlightDirectorBars fd;
    FlightDirectorBars::Input in = Airborne();
    in.commandPitch = 2.0; // 2 degrees above the pitch: 20 units
    in.commandBank = 5.0;  // -k (bank + command) = -20
    ASSERT_TRUE(fd.Step(in));
    fd.Publish(true);
    EXPECT_FLOAT_EQ(fd.ExportPitch(), 20.0f);
    EXPECT_FLOAT_EQ(fd.ExportRoll(), -20.0f);
    EXPECT_FLOAT_EQ(fd.ExportYaw(), kNot);

    in.commandPitch = -3.0; // target -30: 50 units away
    in.commandBank = -10.0; // target +40: 60 units away
    const float pitches[] = {15, 10, 5, 0, -5, -10, -15, -20, -25, -30, -30};
    const float rolls[] = {-15, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(fd.Step(in));
        fd.Publish(true);
        EXPECT_FLOAT_EQ(fd.ExportPitch(), pitches[i]) << "draw " << i;
        EXPECT_FLOAT_EQ(fd.ExportRoll(), rolls[i]) << "draw " << i;
    }
}

// A bank error beyond the width leaves the bar at the width; so for the pitch bar and the height.
TEST(FlightDirectorBars, TargetsAreLimitedToTheConfiguredBox) {
    FlightDirectorBars fd;
    FlightDirectorBars::Input in = Airborne();
    in.commandBank = -40.0;
    in.commandPitch = 30.0;
    in.pitch = -5.0;
    ASSERT_TRUE(fd.Step(in));
    EXPECT_FLOAT_EQ(fd.RollX(), 100.0f);
    EXPECT_FLOAT_EQ(fd.PitchY(), 100.0f);
}

// Beyond 45 degrees of bank the director goes and every export reads "not drawn"; when it comes
// back the bars start where they were and move 5 units a draw.
TEST(FlightDirectorBars, DisappearsBeyondLimitsAndResumesFromWhereItWas) {
    FlightDirectorBars fd;
    FlightDirectorBars::Input in = Airborne();
    in.commandBank = 10.0; // at bank 0: -40
    ASSERT_TRUE(fd.Step(in));
    fd.Publish(true);
    in.bank = 45.9; // truncates to 45: still shown
    EXPECT_TRUE(fd.Step(in));
    const float held = fd.RollX();
    in.bank = 46.0;
    EXPECT_FALSE(fd.Step(in));
    fd.Publish(false);
    EXPECT_FLOAT_EQ(fd.ExportRoll(), kNot);
    EXPECT_FLOAT_EQ(fd.ExportPitch(), kNot);
    EXPECT_FLOAT_EQ(fd.ExportYaw(), kNot);
    in.bank = 0.0;
    ASSERT_TRUE(fd.Step(in));
    EXPECT_FLOAT_EQ(fd.RollX(), held + 5.0f);
}

struct GroundCase {
    const char* name;
    int verticalMode, lateralMode, landMode;
    bool landActive, runwayReference;
    bool rollShown, pitchShown;
};

// On the ground the roll element is the yaw bar, shown only with runway guidance or a land mode;
// the pitch bar only in SRS, LAND or FLARE.
TEST(FlightDirectorBars, GroundAndFlareForms) {
    const GroundCase cases[] = {
        {"nothing engaged", 0, 0, 0, false, false, false, false},
        {"take-off: SRS and runway", FlightDirectorBars::VERTICAL_SRS, FlightDirectorBars::LATERAL_RUNWAY, 0, false,
         true, true, true},
        {"runway without reference", 0, FlightDirectorBars::LATERAL_RUNWAY, 0, false, false, false, false},
        {"roll out", 0, 0, FlightDirectorBars::LAND_ROLL_OUT, true, false, true, false},
        {"flare", 0, 0, FlightDirectorBars::LAND_FLARE, true, false, true, true},
    };
    for (const GroundCase& c : cases) {
        FlightDirectorBars fd;
        FlightDirectorBars::Input in = Airborne();
        in.onGround = true;
        in.verticalMode = c.verticalMode;
        in.lateralMode = c.lateralMode;
        in.landMode = c.landMode;
        in.landModeActive = c.landActive;
        in.runwayReference = c.runwayReference;
        ASSERT_TRUE(fd.Step(in)) << c.name;
        fd.Publish(true);
        EXPECT_EQ(fd.RollShown(), c.rollShown) << c.name;
        EXPECT_EQ(fd.PitchShown(), c.pitchShown) << c.name;
        EXPECT_FLOAT_EQ(fd.ExportRoll(), kNot) << c.name << ": no roll bar on the ground";
        EXPECT_EQ(fd.ExportYaw() != kNot, c.rollShown) << c.name;
        EXPECT_EQ(fd.ExportPitch() != kNot, c.pitchShown) << c.name;
    }
}

using PfdDirector = DisplayFixture<ScriptedPfd>;

// Through the display: with the switch off, or the attitude not valid, the exports read "not
// drawn"; switched on in the air they report the bars the recorder sees.
TEST_F(PfdDirector, ExportsFollowWhatIsDrawn) {
    Make();
    display->data.onGround = false;
    Draw();
    EXPECT_FLOAT_EQ(display->GetFlightDirectorRoll(), kNot);
    EXPECT_FLOAT_EQ(display->GetFlightDirectorPitch(), kNot);

    display->data.flightDirectorOn = true;
    display->data.flightDirectorPitch = -2; // 2 degrees nose up in the host's sign
    Draw();
    // (command - pitch) x 10 units per degree: the pitch bar 20 units above the centre.
    EXPECT_FLOAT_EQ(display->GetFlightDirectorRoll(), 0.0f);
    EXPECT_FLOAT_EQ(display->GetFlightDirectorPitch(), -20.0f);
    EXPECT_FLOAT_EQ(display->GetFlightDirectorYawBar(), kNot);
    bool pitchBar = false;
    for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::Line))
        pitchBar |= r->points[0].X == 150 && r->points[1].X == 350 && r->points[0].Y == 230;
    EXPECT_TRUE(pitchBar) << "the pitch bar from -100 to 100 at 20 above the centre";

    display->Inputs().userExperience = 1;
    display->Inputs().irsAlignment = 0;
    Draw();
    EXPECT_FALSE(display->IsAttitudeValid());
    EXPECT_FLOAT_EQ(display->GetFlightDirectorPitch(), kNot);
    bool flag = false;
    for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
        flag |= r->text == L"FD";
    EXPECT_TRUE(flag);
}

// "ATT" stands in the attitude for 5 seconds of simulation time after the power returns.
TEST_F(PfdDirector, AttitudeFlagAfterPowerUp) {
    Make();
    auto showsAtt = [&] {
        for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
            if (r->text == L"ATT")
                return true;
        return false;
    };
    EXPECT_FALSE(showsAtt());
    gEnv.powered = false;
    Frames(40); // fades out to off
    ASSERT_EQ(display->GetPowerState(), DisplayBase::POWER_OFF);
    gEnv.powered = true;
    Frames(18 * 5 - 1); // just under 5 s since the power was last off
    EXPECT_TRUE(showsAtt());
    EXPECT_FALSE(display->IsAttitudeShown());
    Frames(2);
    EXPECT_TRUE(display->IsAttitudeShown());
    EXPECT_FALSE(showsAtt());
}

} // namespace
