/*
 * Checks that cockpit switches, the named variables behind them and the systems' state stay in
 * step. A value written to a variable reaches the state at the next PollNamedVariables, with one
 * sound for a real change, while a direct call to a setter shows in the state at once. The first
 * poll registers the names, so the tests poll once before they look a variable up and write to it.
 */
#include "tests/ecamlogic/EcamBench.h"

#include <cmath>
#include <string>

namespace {

using Switches = EcamBench;

// The 3-D cockpit moves a switch: the poll hands the value to the setter, the state follows with
// one click, and the state is written back to the variable.
TEST_F(Switches, FloodLightRoundTripsThroughItsNamedVariable) {
    Create();
    simhost::SimState& sim = host_.State();
    PollNamedVariables(); // registers every name; the selectors follow their variables' 0
    // Drops whatever the first poll played, so that the counts below start from zero.
    ecamSounds_->played.clear();
    PollNamedVariables();
    ASSERT_EQ(systems_->GetFloodLight(), 0);
    EXPECT_EQ(ecamSounds_->Count("Rotary"), 0) << "an unchanged value clicks nothing";

    const int32_t id = sim.CheckVariable("QL_FloodLight");
    ASSERT_GT(id, 0);
    sim.SetVariable(id, 1.0);
    PollNamedVariables();
    EXPECT_EQ(systems_->GetFloodLight(), 1);
    EXPECT_EQ(ecamSounds_->Count("Rotary"), 1);
    EXPECT_EQ(sim.GetVariable(id), 1.0);
    Frame();
    EXPECT_EQ(gSharedCockpitBlock.PanelFlooded, gSharedCockpitBlock.PanelLit);

    // The variable now holds the value written back to it, so another poll finds no change and
    // must not click.
    PollNamedVariables();
    EXPECT_EQ(ecamSounds_->Count("Rotary"), 1);
    systems_->ToggleFloodLight();
    EXPECT_EQ(sim.GetVariable(id), 0.0) << "a keyboard toggle moves the 3-D switch too";
}

struct SelectorCase {
    const char* variable;
    double value;
    int32_t (AircraftSystems::*get)() const;
    int32_t expected;
    const char* sound;
};

class SelectorVariables : public EcamBench, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorVariables, FollowTheVariableWithinTheSelectorsPositions) {
    const SelectorCase& c = GetParam();
    Create();
    PollNamedVariables(); // registers every name
    ecamSounds_->played.clear();
    simhost::SimState& sim = host_.State();
    sim.SetVariable(sim.CheckVariable(c.variable), c.value);
    PollNamedVariables();
    EXPECT_EQ((systems_->*c.get)(), c.expected);
    EXPECT_EQ(ecamSounds_->Count(c.sound), 1);
    // Polls once more without a new value: even a variable that was set beyond the last position
    // may sound only once.
    PollNamedVariables();
    EXPECT_EQ(ecamSounds_->Count(c.sound), 1);
}

// Values past the end land on the last position: 7.0 gives 2 for the no-smoking sign and 9.0 gives
// 3 for the ADIRS system. 1e12 does not fit an int32_t, so it has to be limited before it is
// converted. The two cases with 5 that expect 5 show that values within range pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectorVariables,
    ::testing::Values(
        SelectorCase{"QL_SeatBelts", 2.0, &AircraftSystems::GetSeatBeltSign, 2, "switch"},
        SelectorCase{"QL_NoSmoking", 7.0, &AircraftSystems::GetNoSmokingSign, 2, "switch"},
        SelectorCase{"QL_PackFlow", 5.0, &AircraftSystems::GetPackFlowSelector, 2, "Rotary"},
        SelectorCase{"QL_XBleed", 2.0, &AircraftSystems::GetCrossBleedSelector, 2, "Rotary"},
        SelectorCase{"QL_AdirsSystem", 9.0, &AircraftSystems::GetAdirsSystemSelector, 3, "Rotary"},
        SelectorCase{"QL_CockpitAC", 1e12, &AircraftSystems::GetCockpitTempSelector, 6, "Rotary"},
        SelectorCase{"QL_CabinAC", 5.0, &AircraftSystems::GetCabinTempSelector, 5, "Rotary"},
        SelectorCase{"QL_CrewHeater", 5.0, &AircraftSystems::GetCrewHeaterSelector, 5, "Rotary"}),
    [](const auto& info) { return std::string(info.param.variable); });

// The right variable drives unit 1 and the center one unit 2. The 4.0 is limited to mode 2, and
// unit 0, whose variable is not written, stays at 0.
TEST_F(Switches, IrModeVariablesSetTheFlightManagementsUnits) {
    Create();
    SetFlightPhase(0);
    PollNamedVariables();
    simhost::SimState& sim = host_.State();
    sim.SetVariable(sim.CheckVariable("QL_RightAdirsMode"), 1.0);
    sim.SetVariable(sim.CheckVariable("QL_CenterAdirsMode"), 4.0);
    PollNamedVariables();
    EXPECT_EQ(gFmgc->GetAdirsMode(0), 0);
    EXPECT_EQ(gFmgc->GetAdirsMode(1), 1);
    EXPECT_EQ(gFmgc->GetAdirsMode(2), 2);
}

// 160 s is only 20 s after the alert at 140 s and stays silent; 171 s is 31 s after it and plays.
// The five calls at each time add at most one sound.
TEST_F(Switches, TrafficAlertPlaysAtMostEveryThirtySecondsInFlight) {
    Create();
    systems_->PlayTrafficAlert();
    EXPECT_EQ(ecamSounds_->Count("Traffic"), 0) << "never on the ground";
    Fly(3000.0);
    for (double t : {140.0, 160.0, 171.0}) {
        Set(SimData::kSimulationTimeToken, t);
        // The new time reaches the systems only through this read, so it must come before the
        // calls.
        ReadSimulatorState();
        for (int i = 0; i < 5; ++i)
            systems_->PlayTrafficAlert();
    }
    EXPECT_EQ(ecamSounds_->Count("Traffic"), 2) << "at 140 s and 171 s";
}

TEST_F(Switches, PtuSwitchReachesTheHydraulicsAtOnce) {
    Create();
    systems_->SetPtuSwitch(0);
    EXPECT_EQ(systems_->GetPtuSwitch(), 0);
    systems_->SetCockpitTempSelector(6);
    EXPECT_EQ(systems_->GetCockpitTempSelector(), 6);
}

} // namespace
