/*
 * Drives the flight management through scripted readings and checks two separate numbers after the
 * update: the flight phase, which runs from 0 on a cold aircraft to 10 with the engines off again,
 * and the FMS phase, which follows altitude, levers and plan. A test writes its readings, runs one
 * or more frames and then reads the getters or what the scripted peers recorded. Phases and
 * readings carry over from step to step, so the steps of a test depend on their order. Beside the
 * normal flight, the tests cover slewing, several phases in one frame, step climb and go-around,
 * ILS tuning, wind records and the reset.
 */
#include "tests/fmgc/FmgcTestSupport.h"

namespace {

using PhaseTest = FmgcTest;

// The flight from cold and dark to engines off, one scripted state per step, each held for a few
// frames: the flight phase and FMS phase after it.
TEST_F(PhaseTest, ScriptedFlightRunsThroughEveryPhase) {
    FmgcInputs& in = peers_.in;
    fmgc_->GetActivePlan()->SetCruiseAltitude(20000);
    // Several frames per state show that a phase is stable as well as reached: if a state let the
    // phase run on by one each frame, three frames would overshoot the expected number.
    auto hold = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    };
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 0);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhasePreflight);

    in.powerAvailable = true;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 1);

    in.allEnginesOff = false;
    in.highestLeverZone = 1;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 2);

    in.highestLeverZone = 3;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 2) << "CL is no take-off thrust";
    in.highestLeverZone = 4;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 3);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseTakeoff);

    // Limits are tested from both sides. Exactly 80 kt must leave phase 3 alone and 81 kt must end
    // it, which fixes the comparison as strictly greater.
    in.airspeedRaw = 80.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 3) << "80 kt is not above 80";
    in.airspeedRaw = 81.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 4);

    in.onGround = false;
    in.airspeedRaw = 160.0;
    in.heightAboveGround = 50.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 5);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseTakeoff);

    in.heightAboveGround = 900.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseClimb);
    // One foot above the 1500 ft that ends flight phase 5. The FMS phase went to climb earlier, at
    // 900 ft, so the two numbers do not change together.
    in.heightAboveGround = 1501.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 6);

    // 50 ft short of the plan's 20000 ft already counts as being at the cruise level.
    in.altitude = 19950.0;
    Frame(600.0);
    hold(3);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseCruise);
    // Descent is reached with both a selected altitude below the aircraft and 1000 ft lost from
    // the cruise level.
    in.selectedAltitude = 3000;
    in.altitude = 19000.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseDescent);

    in.heightAboveGround = 799.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 7);

    in.onGround = true;
    in.heightAboveGround = 0.0;
    in.groundSpeed = 120.0;
    in.airspeedRaw = 120.0;
    in.highestLeverZone = 1;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 8);

    // Just under 80 kt on the ground ends the roll-out phase 8. The same reading takes the FMS
    // phase to done, while the engines are still running.
    in.groundSpeed = 79.0;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 9);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseDone);

    in.allEnginesOff = true;
    hold(3);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 10);
}

TEST_F(PhaseTest, NoPhaseChangeWithinTwoSecondsOfSlewing) {
    peers_.in.powerAvailable = true;
    // Update is called directly because Frame would first add 1/18 s to timeSinceSlew: the 2.0
    // case would then run at 2.056 s, past the two seconds, and the phase would change.
    for (double sinceSlew : {0.0, 1.0, 2.0}) {
        peers_.in.timeSinceSlew = sinceSlew;
        fmgc_->Update();
        EXPECT_EQ(fmgc_->GetFlightPhase(), 0) << sinceSlew << " s after slewing";
    }
    peers_.in.timeSinceSlew = 2.05;
    fmgc_->Update();
    EXPECT_EQ(fmgc_->GetFlightPhase(), 1);
}

// The phase conditions are tried one after another within a single update, so a state that already
// meets later conditions is not held back one frame per phase.
TEST_F(PhaseTest, OneFrameMayPassSeveralPhases) {
    FmgcInputs& in = peers_.in;
    in.powerAvailable = true;
    in.allEnginesOff = false;
    in.highestLeverZone = 6;
    in.airspeedRaw = 100.0;
    Frame();
    EXPECT_EQ(fmgc_->GetFlightPhase(), 4) << "power, engines, TOGA and the roll in one frame";

    in.onGround = false;
    in.heightAboveGround = 400.0;
    Frame();
    EXPECT_EQ(fmgc_->GetFlightPhase(), 5);
    // At 400 ft the climb through 1500 ft never happens, so the elapsed 121 s is what ends phase
    // 5. Phase 6 then ends in the same update, because 400 ft is below 800 ft.
    Frame(121.0);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 7) << "over 120 s below 1500 ft: 5, 6 and below 800 ft 7 at once";

    // The height stays at 400 ft from the step before. Ground contact, 10 kt of ground speed and
    // the stopped engines are what carry the phase from 7 to 10.
    in.onGround = true;
    in.groundSpeed = 10.0;
    in.allEnginesOff = true;
    Frame();
    EXPECT_EQ(fmgc_->GetFlightPhase(), 10) << "touchdown runs on to 8, 9 and 10";
}

TEST_F(PhaseTest, FmsPhaseStepClimbGoAroundAndSetter) {
    FmgcInputs& in = peers_.in;
    in.onGround = false;
    in.altitude = 30000.0;
    FlightPlan* plan = fmgc_->GetActivePlan();
    plan->SetCruiseAltitude(30000);
    Frame();
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseCruise) << "0 in the air becomes climb, then cruise at the level";

    // The new level goes in through the Fmgc, and the plan must then still know the level it
    // replaced, 30000.
    fmgc_->SetCruiseAltitude(34000);
    EXPECT_EQ(plan->GetPreviousCruiseAltitude(), 30000);
    in.selectedAltitude = 32000;
    Frame();
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseClimb) << "a higher level entered in cruise climbs again";

    fmgc_->SetFmsPhase(FmsPhaseApproach);
    // Zone 5 is the highest lever zone that leaves the approach phase alone; zone 6 starts the
    // go-around and asks the peers for it exactly once.
    in.highestLeverZone = 5;
    Frame();
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseApproach);
    in.highestLeverZone = 6;
    Frame();
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseGoAround);
    EXPECT_EQ(peers_.goArounds, 1);

    Frame();
    fmgc_->SetFmsPhase(FmsPhasePreflight);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 0) << "preflight starts the flight phases again";
}

TEST_F(PhaseTest, ApproachPhaseTunesTheArrivalIls) {
    PlanRunway* runway = fmgc_->GetActivePlan()->GetArrivalRunway();
    fmgc_->ActivateApproachPhase();
    EXPECT_TRUE(peers_.tunedIls.empty()) << "no ILS on the runway";
    // The peer records ident and frequency text joined by a space, so 110.3 must arrive with three
    // decimals as "IABC 110.300".
    std::wcscpy(runway->ilsIdent, L"IABC");
    runway->ilsFrequency = 110.3;
    runway->ilsCourse = 249;
    fmgc_->ActivateApproachPhase();
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseApproach);
    ASSERT_EQ(peers_.tunedIls.size(), 1u);
    EXPECT_EQ(peers_.tunedIls[0].first, L"IABC 110.300");
    EXPECT_EQ(peers_.tunedIls[0].second, 249);
}

TEST_F(PhaseTest, FirstFrameWaitsForTheMcduAndMendsImpossiblePhases) {
    // mcduPresent is still unset here, so the work of the first frame is put off and saving stays
    // disabled. The frame that finds the MCDU does that work, including the check of the FMS
    // phase.
    Frame();
    EXPECT_EQ(peers_.saveEnabled, 0);
    fmgc_->SetFmsPhase(FmsPhaseCruise);
    peers_.in.mcduPresent = true;
    Frame();
    EXPECT_EQ(peers_.saveEnabled, 1);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhasePreflight) << "a cruise phase on the ground is dropped";
}

TEST_F(PhaseTest, WindRecordsAtLeastOneMinuteApart) {
    peers_.in.onGround = false;
    peers_.in.altitude = 24950.0;
    fmgc_->GetActivePlan()->SetCruiseAltitude(25000);
    // Elapsed times are 61, 91 and 122 s. The frame at 91 s is only 30 s after the first record
    // and adds nothing; the one at 122 s is 61 s after it and records again. The last frame, one
    // second later near 5000 ft, still records its own level 0, so a fresh record of level 3 does
    // not hold it back.
    Frame(61.0);
    Frame(30.0);
    Frame(31.0);
    peers_.in.altitude = 5050.0;
    Frame(1.0);
    EXPECT_EQ(peers_.windLevels, (std::vector<int>{3, 3, 0})) << "the cruise level wins over 25000 ft";
}

TEST_F(PhaseTest, ResetForNewFlightKeepsFmsPhaseAndPlans) {
    peers_.in.powerAvailable = true;
    // This frame brings the flight phase to 1, so the 0 expected after the reset shows that the
    // reset did it.
    Frame();
    fmgc_->GetActivePlan()->SetCruiseAltitude(31000);
    fmgc_->ResetForNewFlight(1);
    EXPECT_EQ(fmgc_->GetFlightPhase(), 0);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhasePreflight);
    EXPECT_EQ(fmgc_->GetCruiseAltitude(), 31000);
    ASSERT_EQ(peers_.messages.size(), 1u);
    EXPECT_EQ(peers_.messages[0], "The flight has just been reset correctly");
    // With argument 0 no message is shown: the count stays at the one from the first reset.
    fmgc_->ResetForNewFlight(0);
    EXPECT_EQ(peers_.messages.size(), 1u);
}

} // namespace
