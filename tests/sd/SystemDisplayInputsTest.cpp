// What the system display reads of the real systems objects: each switch, flag and value reaches the
// field its page draws, and a change on the object shows on the page's next draw.
#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "systems/ApuSystem.h"
#include "systems/FuelFeed.h"
#include "systems/HighLiftSystem.h"
#include "systems/HydraulicSystem.h"
#include "tests/sd/SdFixture.h"

namespace {

// Puts real systems objects behind the global pointers, so a test changes a switch on the object
// and compares what ReadSystemDisplayInputs returns. The objects are fixture members, and the
// framework builds a new fixture for each test, so no switch setting carries over from one test to
// the next.
class SdInputs : public SdTest {
protected:
    void SetUp() override {
        SdTest::SetUp();
        EcamDisplay::SetInputsSource(nullptr);
        gApuSystem = &apu_;
        gFuelFeed = &feed_;
        gHydraulicSystem = &hydraulics_;
    }
    void TearDown() override {
        // The globals are cleared here, while the members they point at still exist; left set,
        // they would dangle into the next test.
        gApuSystem = nullptr;
        gFuelFeed = nullptr;
        gHydraulicSystem = nullptr;
        SdTest::TearDown();
    }
    ApuSystem apu_;
    FuelFeed feed_;
    HydraulicSystem hydraulics_;
};

TEST_F(SdInputs, EachStateReachesItsField) {
    AircraftSystems& s = *systems_;
    s.SetExtPowerBSwitch(1);
    s.SetYellowElecPumpSwitch(1);
    s.SetEng2BluePumpSwitch(0);
    s.SetEng4GreenPumpSwitch(0);
    // The first argument counts from 0, so this is the third engine's bleed and clears
    // engineBleed[2]; the pack, PRIM, SEC and standby pump calls count the same way.
    s.SetEngineBleedSwitch(2, 0);
    s.SetCrossBleedSelector(2);
    s.SetPackSwitch(1, 0);
    s.SetHotAir1Switch(0);
    s.SetPrimComputerSwitch(2, 0);
    s.SetSecComputerSwitch(0, 0);
    feed_.SetPump4(0); // engine 2's main pump
    feed_.SetStandbyPump(3, 0);
    feed_.SetPump6(0);
    apu_.SetGenerator(0);
    // Token 733 belongs to the first engine and each further engine lies 2 higher, so index 1 is
    // token 735. The value reaches the inputs only through the ReadSimulatorState call that
    // follows.
    Token(733 + 2 * 1, 0.5); // the blue circuit's engine: half its hydraulic quantity
    ReadSimulatorState();

    const SystemDisplayInputs in = ReadSystemDisplayInputs();
    EXPECT_FALSE(in.extPowerA);
    EXPECT_TRUE(in.extPowerB);
    // The yellow pump is the last element, giving a green, blue, yellow order that the reservoir
    // arrays share: the blue capacity of 6.5 is their middle value.
    EXPECT_EQ(in.elecPump, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(in.enginePump, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(in.engineBleed, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(in.crossBleedSelector, 2);
    EXPECT_EQ(in.pack, (std::array<bool, 2>{true, false}));
    EXPECT_FALSE(in.hotAir1);
    EXPECT_TRUE(in.hotAir2);
    EXPECT_EQ(in.prim, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(in.sec, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(in.mainPump, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(in.standbyPump, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_TRUE(in.centrePump3);
    EXPECT_FALSE(in.centrePump6);
    EXPECT_FALSE(in.apuGeneratorOn);
    EXPECT_FALSE(in.apuAvailable);
    EXPECT_EQ(in.reservoirCapacity, (std::array<double, 3>{14.5, 6.5, 12.5}));
    // Half of 6.5 is 3.25. The scatter can only lower a reading, by up to 5 %, so the accepted
    // range runs from 3.0875 to 3.25.
    EXPECT_GT(in.reservoirQuantity[1], 0.95 * 3.25 - 1e-9)
        << "half the blue reservoir, with the sensor's scatter";
    EXPECT_LE(in.reservoirQuantity[1], 3.25);
    // Compared with the switch and not with a fixed voltage, so the check holds whichever way the
    // battery starts; the toggle below then covers the opposite state.
    EXPECT_EQ(in.batteryVoltage[0] > 0.0f, s.GetBatterySwitch(0) != 0);
    s.ToggleBatterySwitch(0);
    EXPECT_EQ(ReadSystemDisplayInputs().batteryVoltage[0] > 0.0f, s.GetBatterySwitch(0) != 0)
        << "after a toggle";
}

TEST_F(SdInputs, ReservoirQuantityFollowsTheSimulatorAndStaysWithinTheCapacity) {
    // A quantity of 2.0 stays above a full share even after the largest scatter (2.0 x 0.95 =
    // 1.9), so the limit gives exactly 14.5 and an exact comparison is possible.
    for (const auto& [quantity, expectedShare] : {std::pair{2.0, 1.0}, std::pair{-1.0, 0.0}}) {
        Token(733, quantity);
        ReadSimulatorState();
        EXPECT_DOUBLE_EQ(hydraulics_.GetReservoirQuantity(HydraulicSystem::kGreen), 14.5 * expectedShare)
            << quantity;
    }
    EXPECT_EQ(hydraulics_.GetReservoirQuantity(3), 0.0) << "no fourth circuit";
}

TEST_F(SdInputs, APumpSwitchedOffOnTheObjectShowsOnThePage) {
    feed_.SetPump1(0); // engine 1's main pump, at (230, 370)
    Token(291, 8388607.0);
    Token(292, 5000.0);
    Token(306, 1.0);
    DrawPage(6);
    const auto square = At(Op::Rectangle, 210.0f, 370.0f);
    // Must stop the test on failure, since the next line indexes the first match.
    ASSERT_EQ(square.size(), 1u);
    EXPECT_EQ(square[0]->pen, C(EcamDisplay::ORANGE));
    feed_.SetPump1(1);
    DrawPage(6);
    EXPECT_EQ(At(Op::Rectangle, 210.0f, 370.0f)[0]->pen, C(EcamDisplay::GREEN));

    systems_->SetBlueElecPumpSwitch(1);
    DrawPage(5);
    EXPECT_EQ(At(Op::FillPolygon, 410.0f, 300.0f).size(), 1u) << "the blue electric pump on";
}

TEST_F(SdInputs, FlightManagementGivesTheLandingElevationAndTheUnits) {
    Fmgc fmgc;
    // The globals point at locals of this test and are cleared at its end. The checks in between
    // are all of the EXPECT kind, which carry on after a failure; an ASSERT would return early and
    // leave the pointers dangling.
    gFmgc = &fmgc;
    HighLiftSystem highLift;
    gHighLiftSystem = &highLift;
    EXPECT_FALSE(ReadSystemDisplayInputs().hasLandingElevation) << "an empty plan";
    const double from[3] = {50.03, 8.57, 364.0}, to[3] = {48.35, 11.78, 1486.9};
    fmgc.GetActivePlan()->InitFromTo(L"EDDF", 1, from, L"EDDM", 2, to);
    const SystemDisplayInputs in = ReadSystemDisplayInputs();
    EXPECT_TRUE(in.hasLandingElevation);
    // The third value of the destination's position is its elevation, so 1486.9 is expected and
    // not the 364.0 of the departure.
    EXPECT_DOUBLE_EQ(in.landingElevation, 1486.9);
    EXPECT_EQ(in.flightPhase, fmgc.GetFlightPhase());
    fmgc.SetUnitSystem(0);
    EXPECT_EQ(ReadSystemDisplayInputs().unitSystem, 0);
    EXPECT_EQ(ReadSystemDisplayInputs().spoilerHalfPosition, highLift.GetSpoilerHalfPosition());

    DrawPage(3);
    EXPECT_NE(TextRecord(L"1486"), nullptr) << "the CAB PRESS page's landing elevation";
    fmgc.GetActivePlan()->SetArrivalIndex(40);
    EXPECT_FALSE(ReadSystemDisplayInputs().hasLandingElevation) << "an arrival index past the plan";
    gHighLiftSystem = nullptr;
    gFmgc = nullptr;
}

} // namespace
