/*
 * Flies the guidance modes frame by frame: tests place the simulated aircraft at or just beside a
 * limit, run one or more frames, and check the active mode, the armed mode and the targets sent to
 * the simulator. The usual order is Cruise(), Create() and one Frame(), then the FCU actions, then
 * the new simulator values. Key events sent by a frame act on the host after it returns, so a step
 * that depends on them shows only in the next frame. Counts in the key log prove that a target is
 * sent once and not repeated every frame.
 */
#include "tests/autoflight/AutoflightBench.h"

#include <functional>

namespace {

using AFC = AutoflightComputer;
using Guidance = AutoflightBench;

// OP CLB towards 10,000 ft at 2,500 ft/min, frame by frame on the host: the simulator's target is
// synced, the alert comes on inside 300 ft, ALT* caps the climb rate, ALT holds inside 50 ft.
TEST_F(Guidance, AltitudeCaptureFromOpenClimbOverFrames) {
    Cruise(8000.0);
    Create();
    Frame();
    Press([](AFC& a) {
        // The target decides the direction: 10,000 ft lies above the 8,000 ft of Cruise(), so the
        // open mode engaged below becomes a climb. It has to be set before the mode is engaged.
        a.SetSelectedAltitude(10000);
        a.ArmAthr();
        a.ActivateAthr();
        a.EngageOpenClimbDescent();
    });
    ASSERT_EQ(afc_->GetVerticalMode(), AFC::kVertOpenClimb);
    ASSERT_EQ(afc_->GetVerticalArmedMode(), AFC::kVertAlt);
    EXPECT_EQ(Get(token::kApAltitude), 10000.0);
    EXPECT_EQ(Get(token::kApAltitudeHold), 1.0);

    SetVerticalSpeed(2500.0);
    // The last value is exactly 300 ft below the target and must not capture yet; the limit is
    // strict.
    for (double altitude : {9000.0, 9600.0, 9700.0}) {
        Set(token::kIndicatedAltitude, altitude);
        Frame();
        EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertOpenClimb) << altitude;
        EXPECT_EQ(afc_->IsAltitudeAlert(), 0) << altitude;
    }
    // Proves that the capped rate is not sent before the capture, so the single event counted
    // after it belongs to ALT*.
    EXPECT_EQ(KeyCount(AFC::kEventApVerticalSpeed, 1800), 0);

    // One foot further, 10,000 - 9,701 = 299, starts the capture. The armed ALT is used up and the
    // thrust mode goes to speed, since the climb no longer runs on open-climb thrust.
    Set(token::kIndicatedAltitude, 9701.0);
    Frame();
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertAltCapture);
    EXPECT_EQ(afc_->GetVerticalArmedMode(), AFC::kVertNone);
    EXPECT_EQ(afc_->GetThrustMode(), AFC::kThrSpeed);
    EXPECT_EQ(afc_->IsAltitudeAlert(), 1) << "the alert comes on 299 ft from the target";
    // The aircraft climbs at 2,500 ft/min, above the 1,800 ft/min that ALT* allows, so the cap is
    // sent as the new target.
    EXPECT_EQ(KeyCount(AFC::kEventApVerticalSpeed, 1800), 1);
    EXPECT_EQ(Get(token::kApVerticalSpeed), 1800.0);

    SetVerticalSpeed(1000.0);
    // The distance is exactly 50 ft here, which is still ALT*; at 9,951 ft it is 49 and ALT takes
    // over.
    Set(token::kIndicatedAltitude, 9950.0);
    Frame();
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertAltCapture) << "50 ft is not inside the tolerance";
    Set(token::kIndicatedAltitude, 9951.0);
    Frame();
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertAlt);
    EXPECT_EQ(afc_->IsAltitudeAlert(), 0);

    // The deviation alert needs ALT to be holding first; 10,400 ft is 400 ft off the held
    // altitude.
    Set(token::kIndicatedAltitude, 10400.0);
    Frame();
    EXPECT_EQ(afc_->IsAltitudeDeviationAlert(), 1) << "ALT held, then more than 300 ft away";
}

struct VerticalCase {
    const char* name;
    // Runs inside Press(), so it may call the object directly. A case that needs a fresh reading
    // runs a frame of its own in here.
    std::function<void(AutoflightBench&, AFC&)> setUp; // after the first frame, as module code
    std::function<void(AutoflightBench&)> then;          // the simulator moves on
    // Modes are compared only after the last of these frames, so a case that passes through a
    // capture mode needs one frame for each step.
    int frames;
    int expectedMode;
    int expectedArmed;
};

class VerticalTransitions : public AutoflightBench, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalTransitions, ArmedModesBecomeActive) {
    const VerticalCase& c = GetParam();
    Cruise(8000.0);
    Create();
    Frame();
    // The functions get the fixture as well as the object, because the cases are built outside any
    // test and cannot reach its members themselves.
    Press([&](AFC& a) { c.setUp(*this, a); });
    c.then(*this);
    Frames(c.frames);
    EXPECT_EQ(afc_->GetVerticalMode(), c.expectedMode);
    EXPECT_EQ(afc_->GetVerticalArmedMode(), c.expectedArmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalTransitions,
    ::testing::Values(
        VerticalCase{"VsClimbCapturesTheSelectedAltitude",
                     [](AutoflightBench& b, AFC& a) {
                         a.SetSelectedAltitude(9000);
                         b.SetVerticalSpeed(1500.0);
                         // Lets the object read the 1,500 ft/min before vertical speed is engaged;
                         // otherwise it would still hold the reading from level cruise.
                         b.Frame();
                         a.EngageVerticalSpeed();
                     },
                     [](AutoflightBench& b) { b.Set(token::kIndicatedAltitude, 8800.0); }, 1, AFC::kVertAltCapture,
                     AFC::kVertNone},
        VerticalCase{"VsDescentAtOverspeedRevertsToOpenDescent",
                     [](AutoflightBench& b, AFC& a) {
                         // A target below the aircraft makes this a descent. ALT stays armed
                         // through the reversion because 4,000 ft is still far away. The limit
                         // lies between this case and the next: 360 knots reverts, 359 does not.
                         a.SetSelectedAltitude(4000);
                         b.SetVerticalSpeed(-1500.0);
                         b.Frame();
                         a.EngageVerticalSpeed();
                     },
                     [](AutoflightBench& b) { b.Set(token::kAirspeed, 360.0); }, 1, AFC::kVertOpenDescent,
                     AFC::kVertAlt},
        VerticalCase{"VsDescentBelowOverspeedStays",
                     [](AutoflightBench& b, AFC& a) {
                         a.SetSelectedAltitude(4000);
                         b.SetVerticalSpeed(-1500.0);
                         b.Frame();
                         a.EngageVerticalSpeed();
                     },
                     [](AutoflightBench& b) { b.Set(token::kAirspeed, 359.0); }, 1, AFC::kVertVs, AFC::kVertAlt},
        VerticalCase{"VsAtMaxMachRevertsToOpenDescent",
                     [](AutoflightBench& b, AFC& a) {
                         // The airspeed stays at the 250 knots of Cruise(), so only the Mach
                         // number can cause this reversion.
                         a.SetSelectedAltitude(4000);
                         b.SetVerticalSpeed(-1500.0);
                         b.Frame();
                         a.EngageVerticalSpeed();
                     },
                     [](AutoflightBench& b) { b.SetMach(0.86); }, 1, AFC::kVertOpenDescent, AFC::kVertAlt},
        VerticalCase{"SrsWithAltArmedCapturesInside300Feet",
                     [](AutoflightBench&, AFC& a) {
                         // The target is 250 ft above the 8,000 ft start, already inside the 300
                         // ft band, so the first frame after the go-around captures it.
                         a.SetSelectedAltitude(8250);
                         a.EngageGoAround();
                     },
                     [](AutoflightBench&) {}, 1, AFC::kVertAltCapture, AFC::kVertNone},
        VerticalCase{"GlideSlopeArmedCapturesWithASignal",
                     [](AutoflightBench&, AFC& a) { a.ToggleApproach(); },
                     [](AutoflightBench& b) {
                         b.Set(token::kGlideslopeSignal, 1.0);
                         b.Set(token::kGlideslopeDeviation, 0.49);
                         // With the altitude hold still on, the mode stops at the capture; the
                         // next case gives it a second frame.
                         b.Set(token::kApAltitudeHold, 1.0);
                     },
                     1, AFC::kVertGlideSlopeCapture, AFC::kVertNone},
        VerticalCase{"GlideSlopeCaptureBecomesGlideSlopeOnceTheAltitudeHoldIsOff",
                     [](AutoflightBench&, AFC& a) { a.ToggleApproach(); },
                     [](AutoflightBench& b) {
                         b.Set(token::kGlideslopeSignal, 1.0);
                         b.Set(token::kGlideslopeDeviation, 0.2);
                         // The hold starts on here too. The first frame captures, and what it
                         // sends reaches the host only after it returns, so the second frame is
                         // the first that can find the hold off and move on to G/S.
                         b.Set(token::kApAltitudeHold, 1.0);
                     },
                     2, AFC::kVertGlideSlope, AFC::kVertNone},
        VerticalCase{"GlideSlopeWithoutASignalStaysArmed",
                     [](AutoflightBench&, AFC& a) { a.ToggleApproach(); }, [](AutoflightBench&) {}, 3,
                     AFC::kVertNone, AFC::kVertGlideSlope},
        VerticalCase{"ApproachPressedTwiceDisarmsTheGlideSlope",
                     [](AutoflightBench&, AFC& a) {
                         a.ToggleApproach();
                         a.ToggleApproach();
                     },
                     [](AutoflightBench& b) {
                         // Signal and deviation would capture an armed glide slope, so ending with
                         // no mode at all proves that the second press disarmed it and that it is
                         // not merely waiting.
                         b.Set(token::kGlideslopeSignal, 1.0);
                         b.Set(token::kGlideslopeDeviation, 0.2);
                     },
                     2, AFC::kVertNone, AFC::kVertNone},
        // The approach armed before the level-off at the intercept altitude: G/S stays armed.
        VerticalCase{"OpenDescentLevelOffKeepsTheGlideSlopeArmed",
                     [](AutoflightBench&, AFC& a) {
                         a.SetSelectedAltitude(7000);
                         a.ArmAthr();
                         a.ActivateAthr();
                         a.EngageOpenClimbDescent();
                         // The approach is armed last, on top of the open descent. At 7,030 ft the
                         // aircraft is 30 ft from the target, inside both the 300 ft capture and
                         // the 50 ft hold limit, and the two frames leave room for both steps.
                         a.ToggleApproach();
                     },
                     [](AutoflightBench& b) { b.Set(token::kIndicatedAltitude, 7030.0); }, 2, AFC::kVertAlt,
                     AFC::kVertGlideSlope},
        VerticalCase{"VsLevelOffKeepsTheGlideSlopeArmed",
                     [](AutoflightBench& b, AFC& a) {
                         a.SetSelectedAltitude(9000);
                         b.SetVerticalSpeed(1500.0);
                         b.Frame();
                         a.EngageVerticalSpeed();
                         // At 8,800 ft the target is 200 ft away: near enough for ALT*, too far
                         // for ALT. The capture must still happen although G/S is what the armed
                         // mode reports.
                         a.ToggleApproach();
                     },
                     [](AutoflightBench& b) { b.Set(token::kIndicatedAltitude, 8800.0); }, 1, AFC::kVertAltCapture,
                     AFC::kVertGlideSlope}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateralCase {
    const char* name;
    std::function<void(AutoflightBench&, AFC&)> setUp;
    std::function<void(AutoflightBench&)> then;
    int frames;
    int expectedMode;
    int expectedArmed;
};

class LateralTransitions : public AutoflightBench, public ::testing::WithParamInterface<LateralCase> {};

TEST_P(LateralTransitions, ArmedModesBecomeActive) {
    const LateralCase& c = GetParam();
    // Lateral cases start at 3,000 ft, with no localizer or glide slope signal until a case
    // supplies one.
    Cruise(3000.0);
    Create();
    Frame();
    Press([&](AFC& a) { c.setUp(*this, a); });
    c.then(*this);
    Frames(c.frames);
    EXPECT_EQ(afc_->GetLateralMode(), c.expectedMode);
    EXPECT_EQ(afc_->GetLateralArmedMode(), c.expectedArmed);
}

// Sets the signal together with the deviation, as a deviation without a signal captures nothing.
// The cases use -0.39, which captures, 0.4, which is just outside, and 0.09, which is close enough
// to go on from capture to tracking in a second frame.
void LocalizerAt(AutoflightBench& b, double deviation) {
    b.Set(token::kLocalizerSignal, 1.0);
    b.Set(token::kLocalizerDeviation, deviation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateralTransitions,
    ::testing::Values(
        LateralCase{"LocArmedCapturesInsideTheBeam", [](AutoflightBench&, AFC& a) { a.ToggleLocalizer(); },
                    [](AutoflightBench& b) { LocalizerAt(b, -0.39); }, 1, AFC::kLatLocCapture, AFC::kLatNone},
        LateralCase{"LocArmedOutsideTheBeamStaysArmed", [](AutoflightBench&, AFC& a) { a.ToggleLocalizer(); },
                    [](AutoflightBench& b) { LocalizerAt(b, 0.4); }, 3, AFC::kLatNone, AFC::kLatLoc},
        LateralCase{"LocArmedWithoutASignalStaysArmed", [](AutoflightBench&, AFC& a) { a.ToggleLocalizer(); },
                    [](AutoflightBench&) {}, 3, AFC::kLatNone, AFC::kLatLoc},
        LateralCase{"LocCaptureTracksOnTheCentreLine", [](AutoflightBench&, AFC& a) { a.ToggleLocalizer(); },
                    [](AutoflightBench& b) { LocalizerAt(b, 0.09); }, 2, AFC::kLatLoc, AFC::kLatNone},
        LateralCase{"ApproachArmsLocAndGlideSlopeCaptureKeepsLocArmed",
                    [](AutoflightBench&, AFC& a) { a.ToggleApproach(); },
                    [](AutoflightBench& b) {
                        // Only the glide slope receives a signal, so LOC has nothing to capture
                        // and must remain armed while the vertical side captures on its own.
                        b.Set(token::kGlideslopeSignal, 1.0);
                        b.Set(token::kGlideslopeDeviation, 0.1);
                    },
                    1, AFC::kLatNone, AFC::kLatLoc},
        LateralCase{"NavInFlightIsActiveAtOnce", [](AutoflightBench&, AFC& a) { a.EngageNav(); },
                    [](AutoflightBench&) {}, 1, AFC::kLatNav, AFC::kLatNone},
        LateralCase{"HeadingKnobPulledLeavesNav",
                    [](AutoflightBench&, AFC& a) {
                        a.EngageNav();
                        // NAV became active at once in the call before, so this pull has to
                        // replace an active mode and not just an armed one.
                        a.SelectHeading();
                    },
                    [](AutoflightBench&) {}, 1, AFC::kLatHeading, AFC::kLatNone},
        LateralCase{"TrackModeSelectsTrack",
                    [](AutoflightBench&, AFC& a) {
                        // The toggle comes first because it decides whether the pull gives HDG or
                        // TRK.
                        a.ToggleTrkFpa();
                        a.SelectHeading();
                    },
                    [](AutoflightBench&) {}, 1, AFC::kLatTrack, AFC::kLatNone},
        LateralCase{"GoAroundFliesTheTrack", [](AutoflightBench&, AFC& a) { a.EngageGoAround(); },
                    [](AutoflightBench&) {}, 1, AFC::kLatGaTrack, AFC::kLatNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A heading change on the host: the knob's value reaches the simulator's bug at once; in TRK the
// hold sets the bug to the track less the drift, once, as the simulator then agrees.
TEST_F(Guidance, HeadingAndTrackChangesOverFrames) {
    Cruise(5000.0);
    // Starts with the hold off, so that finding it on later proves the object switched it on.
    Set(token::kApHeadingHold, 0.0);
    Create();
    Frame();
    // The fraction is dropped in rounding: 180.4 reaches the simulator's bug as 180.
    Press([](AFC& a) { a.SelectHeadingValue(180.4); });
    EXPECT_EQ(Get(token::kApHeading), 180.0);
    EXPECT_EQ(Get(token::kApHeadingHold), 1.0) << "the heading hold is switched on";
    EXPECT_EQ(afc_->GetLateralMode(), AFC::kLatHeading);
    // The hold is switched by a toggle event, so sending it again in a later frame would turn it
    // off.
    Frames(3);
    EXPECT_EQ(Get(token::kApHeadingHold), 1.0) << "and not toggled off again";

    // Five degrees of drift on 500 ft/s forward gives 500 x tan(5) = about 44 ft/s across. With
    // heading 90 the track is 95.
    SetGroundSpeed(500.0, 5.0);
    Set(token::kHeading, 90.0);
    Frame();
    Press([](AFC& a) { a.ToggleTrkFpa(); });
    EXPECT_EQ(afc_->GetSelectedHeading(), 95) << "the track is the heading plus the drift";
    EXPECT_EQ(afc_->GetLateralMode(), AFC::kLatTrack);
    // The bug must be the track less the drift, 3 - 5 = -2, which wraps round to 358.
    Press([](AFC& a) { a.SetSelectedHeading(3); });
    ClearLog();
    Frame();
    EXPECT_EQ(KeyCount(AFC::kEventApHeading, 358), 1) << "track 003 with 5 degrees of drift";
    EXPECT_EQ(Get(token::kApHeading), 358.0);
    // Once the simulator's bug reads 358 there is no difference left, so three more frames add no
    // event to the one counted.
    Frames(3);
    EXPECT_EQ(KeyCount(AFC::kEventApHeading), 1);

    // Leaving TRK discards both the selected track and the 358 sent for it; the bug returns to the
    // heading of 90 set above.
    Press([](AFC& a) { a.ToggleTrkFpa(); });
    EXPECT_EQ(afc_->GetLateralMode(), AFC::kLatHeading);
    EXPECT_EQ(Get(token::kApHeading), 90.0) << "back to HDG with the bug at the present heading";
}

TEST_F(Guidance, FlightPathAngleHoldSendsTheMatchingVerticalSpeed) {
    Cruise(5000.0);
    Create();
    Frame();
    Press([](AFC& a) {
        // Switching to FPA first makes the engagement below hold the selected angle and not a
        // vertical speed.
        a.ToggleTrkFpa();
        a.SetSelectedAltitude(2000);
        a.SetSelectedFpa(-3.0f);
        a.EngageVerticalSpeed();
    });
    // The climb or descent rate for a given angle depends on ground speed, so 400 ft/s replaces
    // the 500 of Cruise() before the measured frame, and the log is cleared of whatever the
    // engagement sent.
    SetGroundSpeed(400.0);
    ClearLog();
    Frame();
    // 400 ft/s is 121.9 m/s; tan(-3 degrees) x 196.848 x 121.9 = -1258 ft/min, to whole hundreds.
    EXPECT_EQ(KeyCount(AFC::kEventApVerticalSpeed, -1300), 1);
    Frame();
    EXPECT_EQ(KeyCount(AFC::kEventApVerticalSpeed), 1) << "sent only while the simulator differs";
}

TEST_F(Guidance, FirstUpdateTakesTheSimulatorsTargets) {
    struct Case {
        double apAltitude;
        double apAirspeed;
        int fcuAltitude;
        int airspeedSent;
    };
    // Altitude and airspeed are treated differently. 500 ft is raised to 1,000 and 41,000 is
    // accepted, but 45,000 is replaced by 10,000 and not cut to 41,000. Airspeed is clamped at
    // both ends: 90 becomes 100 and 420 becomes 400.
    for (const Case& c : {Case{500, 90, 1000, 100}, Case{5000, 250, 5000, 250}, Case{41000, 420, 41000, 400},
                          Case{45000, 300, 10000, 300}}) {
        // Each case builds a new object in the same process; the reset makes its first update
        // count as the first one again.
        AutoflightComputer::ResetProcessStateForTesting();
        Set(token::kApAltitude, c.apAltitude);
        Set(token::kApAirspeed, c.apAirspeed);
        ClearLog();
        // The targets must be in the simulator before this point, because Create() reads the
        // simulator's state before it builds the object.
        Create();
        Frame();
        EXPECT_EQ(afc_->GetSelectedAltitude(), c.fcuAltitude) << c.apAltitude;
        EXPECT_EQ(KeyCount(AFC::kEventApAirspeed, c.airspeedSent), 1) << c.apAirspeed;
        EXPECT_EQ(afc_->GetFdResetState(), 1);
    }
}

TEST_F(Guidance, WithoutAutopilotOrFlightDirectorTheModesClear) {
    Cruise(5000.0);
    Create();
    Frame();
    // No autopilot is engaged, so the flight director alone keeps these modes alive until it is
    // switched off below.
    Press([](AFC& a) {
        a.EngageNav();
        a.SetSelectedAltitude(9000);
        a.EngageVerticalSpeed();
    });
    Frame();
    // Confirms that the modes outlast a frame with the flight director on; otherwise the clearing
    // below would prove nothing.
    ASSERT_EQ(afc_->GetLateralMode(), AFC::kLatNav);
    Set(token::kFlightDirector, 0.0);
    Frame();
    EXPECT_EQ(afc_->GetLateralMode(), AFC::kLatNone);
    EXPECT_EQ(afc_->GetVerticalMode(), AFC::kVertNone);
}

TEST_F(Guidance, AnEngagedAutopilotKeepsTheSimulatorsHeadingHold) {
    Cruise(5000.0);
    Create();
    Frame();
    Press([](AFC& a) { a.PressAp1(); });
    // Only what the frames send is counted, not the events of the button press itself.
    ClearLog();
    Frame();
    // No lateral mode was selected, so the engaged autopilot falls back to HDG.
    EXPECT_EQ(afc_->GetLateralMode(), AFC::kLatHeading);
    EXPECT_EQ(KeyCount(AFC::kEventApHeading, 90), 1);
    EXPECT_EQ(Get(token::kApHeadingHold), 1.0);
    Frames(2);
    // One toggle over three frames leaves the hold on; a second would have switched it off again.
    EXPECT_EQ(KeyCount(AFC::kEventApHeadingHoldToggle), 1);
}

} // namespace
