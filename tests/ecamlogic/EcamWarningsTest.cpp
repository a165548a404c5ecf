/*
 * Runs the aircraft systems frame by frame against simulated inputs and checks which warning,
 * caution and memo records become active, how often they are counted and in what order they reach
 * the display. A test sets inputs, creates the systems, runs frames and then reads the records;
 * PostMessages is a separate step that puts active records on an EngineWarningDisplay and takes
 * inactive ones off. Single conditions, caution counting and autobrake settings come from tables,
 * while the other tests walk through sequences in which the state left by one frame decides what
 * the next one does.
 */
#include "tests/ecamlogic/EcamBench.h"

#include <functional>
#include <string>

namespace {

using namespace ecam;

struct ConditionCase {
    const char* name;
    // Called after Create, so it may work the systems' own switches as well as set simulator
    // values.
    std::function<void(EcamBench&)> arrange;
    std::vector<int> active; // every warning record active after two frames
};

class WarningConditionTest : public EcamBench, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(WarningConditionTest, RaisesExactlyItsRecordsAndPostsThem) {
    const ConditionCase& c = GetParam();
    Create();
    c.arrange(*this);
    Frames(2);
    // The whole list is compared, so a record raised in error fails a case just as a missing one
    // does.
    EXPECT_EQ(ActiveWarnings(), c.active);

    EngineWarningDisplay display;
    systems_->PostMessages(&display);
    std::vector<int> listed;
    for (EcamMessage* entry : Entries(display.Warnings())) {
        // The records lie in one array, so the distance from record 0 is the record's index, the
        // same number the k constants stand for.
        listed.push_back(static_cast<int>(entry - &systems_->GetWarning(0)));
        EXPECT_TRUE(entry->IsShown());
    }
    // The display orders by level and arrival, so the indexes are sorted before the comparison;
    // the lists in the table must therefore be written in ascending index order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.active);
}

void RunEngines(EcamBench& b) {
    for (int e = 0; e < 4; ++e)
        b.RunEngine(e);
}

// The wing cases bracket the low level: 700 kg on one side raises that side's record, 760 kg on
// both raises nothing, and 200 with 250 raises the joint record in place of the two single ones.
// Engines, generators and computers are counted from 0, so SetFire(1, true) belongs to kEngineFire
// + 1, which is engine 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarningConditionTest,
    ::testing::Values(
        ConditionCase{"quiet", [](EcamBench&) {}, {}},
        ConditionCase{"leftWingLow", [](EcamBench& b) { b.SetWingFuelKg(700, 1000); }, {kLeftWingTankLow}},
        ConditionCase{"rightWingLow", [](EcamBench& b) { b.SetWingFuelKg(1000, 700); }, {kRightWingTankLow}},
        ConditionCase{
            "bothWingsLowOnly", [](EcamBench& b) { b.SetWingFuelKg(200, 250); }, {kBothWingTanksLow}},
        ConditionCase{"wingsJustAbove", [](EcamBench& b) { b.SetWingFuelKg(760, 760); }, {}},
        ConditionCase{"engine2Fire", [](EcamBench& b) { b.SetFire(1, true); }, {kEngineFire + 1}},
        ConditionCase{"doorOpenOnGround", [](EcamBench& b) { b.SetDoorOpen(true); }, {}},
        ConditionCase{"doorOpenInFlight",
                      [](EcamBench& b) {
                          b.SetDoorOpen(true);
                          // The engines are off here too, yet kDoor stands alone, because the
                          // engine records of a flight without engines need user experience 0, as
                          // the last two cases show.
                          b.Fly(5000);
                      },
                      {kDoor}},
        ConditionCase{"battery1OffEnginesRunning",
                      [](EcamBench& b) {
                          RunEngines(b);
                          // Needs the running engines: the next case throws the same switch with
                          // the engines off and expects no record.
                          b.systems_->ToggleBatterySwitch(0);
                      },
                      {kBattery1Off}},
        ConditionCase{"battery1OffEnginesOff", [](EcamBench& b) { b.systems_->ToggleBatterySwitch(0); }, {}},
        ConditionCase{"generator3Off",
                      [](EcamBench& b) {
                          RunEngines(b);
                          b.Set(token::GeneratorSwitch(2), 0.0);
                      },
                      {kGeneratorOff + 2}},
        ConditionCase{"prim2AndSec1Off",
                      [](EcamBench& b) {
                          b.systems_->SetPrimComputerSwitch(1, 0);
                          b.systems_->SetSecComputerSwitch(0, 0);
                      },
                      {kSec1Fault, kPrim1Fault + 1}},
        ConditionCase{"parkingBrakeAtThrust",
                      [](EcamBench& b) {
                          RunEngines(b);
                          b.Set(token::kParkingBrake, 1.0);
                          b.Set(token::N1(3), 45.0);
                      },
                      {kParkingBrakeOn}},
        ConditionCase{"noviceEnginesOffInFlight",
                      [](EcamBench& b) {
                          // This setting alone separates the case from the one after it, which
                          // flies the same way on the bench's own experience level and expects an
                          // empty list.
                          SimData::SetUserExperience(0);
                          b.Fly(5000);
                      },
                      {kEngineOff, kEngineOff + 1, kEngineOff + 2, kEngineOff + 3, kHydraulics,
                       kEngineOilPressure, kEngineOilPressure + 1, kEngineOilPressure + 2,
                       kEngineOilPressure + 3, kEngineFuelPressure, kEngineFuelPressure + 1,
                       kEngineFuelPressure + 2, kEngineFuelPressure + 3}},
        ConditionCase{"expertEnginesOffInFlight", [](EcamBench& b) { b.Fly(5000); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using Ecam = EcamBench;

// Counting happens only on the frame a record becomes active, and only with power and no inhibit;
// the display list and the master light do not care.
struct CountCase {
    const char* name;
    int phase;
    bool powered;
    // Also the expected number of CautionWarn sounds, since the chime has to go with the counter.
    int expectedCautions;
};

class CautionCounting : public EcamBench, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CautionCounting, CountsRisingEdgesOnlyWithPowerAndNoInhibit) {
    const CountCase& c = GetParam();
    // Switched off before Create, so that no frame of the case runs with power and the fault's
    // first frame is an unpowered one.
    if (!c.powered) Set(token::kBatteryMaster, 0.0);
    Create();
    SetFlightPhase(c.phase);
    Frame(); // the inhibits of this phase take effect from the next evaluation
    ASSERT_EQ(systems_->IsPowerAvailable(), c.powered);

    systems_->SetPrimComputerSwitch(0, 0);
    Frame();
    EXPECT_EQ(systems_->GetCautionCount(), c.expectedCautions);
    EXPECT_EQ(ecamSounds_->Count("CautionWarn"), c.expectedCautions);
    EXPECT_FALSE(systems_->IsMasterCautionOn()) << "computer faults come after the master flags";
    // This frame finds the fault already active from the one before, so the master caution lights
    // one frame after the count moved. It has to light in the inhibited and unpowered cases as
    // well.
    Frame();
    EXPECT_TRUE(systems_->IsMasterCautionOn());
    EngineWarningDisplay display;
    systems_->PostMessages(&display);
    // The list holds pointers to the systems' own records, so comparing addresses is enough.
    EXPECT_EQ(display.Warnings().At(0), &systems_->GetWarning(kPrim1Fault));

    Frames(10);
    EXPECT_EQ(systems_->GetCautionCount(), c.expectedCautions) << "a lasting caution counts once";
}

// The case without power uses phase 0, which counts in the first case, so its 0 can only come from
// the missing power and not from an inhibit.
INSTANTIATE_TEST_SUITE_P(Cases, CautionCounting,
                         ::testing::Values(CountCase{"preflight", 0, true, 1},
                                           CountCase{"takeoff", 3, true, 0},
                                           CountCase{"approach", 7, true, 0},
                                           CountCase{"noPower", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts 1 on the first fire, stays at 1 through five more frames and reaches 2 when the fire
// comes back. Unlike a computer fault, a fire lights its master flag in the same frame in which it
// is counted.
TEST_F(Ecam, WarningsCountOnEachReturnAndLightTheMasterWarningAtOnce) {
    Create();
    Frame();
    EXPECT_FALSE(systems_->IsMasterWarningOn());
    SetFire(0, true);
    Frame();
    EXPECT_EQ(systems_->GetWarningCount(), 1);
    EXPECT_TRUE(systems_->IsMasterWarningOn());
    EXPECT_EQ(ecamSounds_->Count("CautionWarn"), 0) << "the chime is the cautions'";
    Frames(5);
    EXPECT_EQ(systems_->GetWarningCount(), 1);

    SetFire(0, false);
    // The record must be seen inactive for a frame. Without this one, switching the fire off and
    // on would leave no new edge to count.
    Frame();
    EXPECT_FALSE(systems_->IsMasterWarningOn());
    SetFire(0, true);
    Frame();
    EXPECT_EQ(systems_->GetWarningCount(), 2);

    systems_->ClearWarningCounts();
    EXPECT_EQ(systems_->GetWarningCount(), 0);
    EXPECT_EQ(systems_->GetCautionCount(), 0);
}

// The fault becomes active in an unpowered frame, where it is not counted. When external power
// arrives the record is already active, so there is no new edge and the count stays 0.
TEST_F(Ecam, PowerReturningUnderAnActiveCautionDoesNotCountIt) {
    Set(token::kBatteryMaster, 0.0);
    Create();
    systems_->SetSecComputerSwitch(1, 0);
    Frame();
    ASSERT_FALSE(systems_->IsPowerAvailable());
    systems_->SetExtPowerASwitch(1);
    Frames(3);
    EXPECT_TRUE(systems_->IsPowerAvailable());
    EXPECT_EQ(systems_->GetCautionCount(), 0);
}

// One display is posted to four times while a single expected list is edited along with it, so
// each step also checks that the entries already listed keep their places.
TEST_F(Ecam, PostingKeepsLevelOrderAndArrivalAndWithdrawsInactiveRecords) {
    Create();
    EngineWarningDisplay display;
    systems_->SetPrimComputerSwitch(0, 0);
    systems_->SetSecComputerSwitch(0, 0);
    SetFire(2, true);
    SimData::SetCabinFlagA(1);
    systems_->SetSeatBeltSign(2);
    Frame();
    systems_->PostMessages(&display);
    // The fire was set after both computer faults but leads by level. The two cautions arrive in
    // the same posting and come in record order, although the PRIM switch was thrown first.
    std::vector<EcamMessage*> expected{&systems_->GetWarning(kEngineFire + 2),
                                       &systems_->GetWarning(kSec1Fault), &systems_->GetWarning(kPrim1Fault),
                                       &systems_->GetWarning(kSeatBelts)};
    EXPECT_EQ(Entries(display.Warnings()), expected);

    systems_->SetPrimComputerSwitch(2, 0);
    Frame();
    systems_->PostMessages(&display);
    // Index 3 lies just behind kPrim1Fault and pushes kSeatBelts, which is of a lower level, from
    // 3 to 4.
    expected.insert(expected.begin() + 3, &systems_->GetWarning(kPrim1Fault + 2));
    EXPECT_EQ(Entries(display.Warnings()), expected) << "a later caution goes after the earlier ones";

    SetFire(2, false);
    Frame();
    systems_->PostMessages(&display);
    expected.erase(expected.begin());
    EXPECT_EQ(Entries(display.Warnings()), expected);
    EXPECT_FALSE(systems_->GetWarning(kEngineFire + 2).IsShown());

    Set(token::kParkingBrake, 1.0);
    SetFlightPhase(3);
    Frame();
    systems_->PostMessages(&display);
    std::vector<EcamMessage*> memos{&systems_->GetMemo(kTakeoffInhibit), &systems_->GetMemo(kParkingBrake)};
    EXPECT_EQ(Entries(display.Memos()), memos) << "the inhibition memo heads the list";

    systems_->Update(); // no display instance: nothing posted, nothing breaks
}

TEST_F(Ecam, TakeoffMemoComesTwoMinutesAfterStartOncePerFlight) {
    Create();
    for (int e = 0; e < 4; ++e)
        RunEngine(e);
    // 119 s falls just short of the two minutes and the 2 s below make it 121, so the two checks
    // bracket the limit.
    RunFor(119.0);
    EXPECT_FALSE(systems_->IsTakeoffMemoShown());
    RunFor(2.0);
    EXPECT_TRUE(systems_->IsTakeoffMemoShown());

    for (int e = 0; e < 4; ++e)
        Set(token::N1(e), 0.0);
    Frame();
    EXPECT_FALSE(systems_->IsTakeoffMemoShown()) << "engines off clear it";

    // Started in flight above 30 ft: the memo is not armed again until every engine is off.
    Fly(500.0);
    for (int e = 0; e < 4; ++e)
        RunEngine(e);
    Frame();
    Land();
    // Longer than the two minutes, so a missing memo means that it was not armed, not that the
    // time was too short.
    RunFor(130.0);
    EXPECT_FALSE(systems_->IsTakeoffMemoShown());
    for (int e = 0; e < 4; ++e)
        Set(token::N1(e), 0.0);
    // The systems must see a frame with every N1 at zero; this is what arms the memo again for the
    // restart below.
    Frame();
    for (int e = 0; e < 4; ++e)
        RunEngine(e);
    RunFor(121.0);
    EXPECT_TRUE(systems_->IsTakeoffMemoShown());
}

TEST_F(Ecam, TakeoffConfigKeyChecksFlapsAndDoorsUntilAirborne) {
    Create();
    Frame();
    // The key works inside the setter, so the three flags are read without a frame in between. The
    // flap and door records need the next evaluation.
    systems_->SetTakeoffConfigTest(1);
    EXPECT_TRUE(systems_->IsTakeoffConfigCheckActive());
    EXPECT_TRUE(systems_->IsTakeoffMemoShown());
    EXPECT_TRUE(systems_->IsTakeoffConfigPressed());
    SetDoorOpen(true);
    Frame();
    EXPECT_TRUE(systems_->GetWarning(kFlapsNotTakeoff).IsActive()) << "clean is no take-off configuration";
    EXPECT_TRUE(systems_->GetWarning(kDoorNotClosed).IsActive());
    EXPECT_TRUE(systems_->IsMasterWarningOn());
    EXPECT_FALSE(systems_->IsTakeoffMemoShown()) << "with every engine off the memo goes again";

    // The flaps have not moved, yet their record goes with the next frame: it depends on the
    // running check as well as on the flap position.
    systems_->ClearTakeoffConfigCheck();
    Frame();
    EXPECT_FALSE(systems_->GetWarning(kFlapsNotTakeoff).IsActive());

    systems_->SetTakeoffConfigTest(1);
    Fly(60.0);
    Frame();
    EXPECT_FALSE(systems_->IsTakeoffConfigCheckActive()) << "the check ends above 50 ft";
    systems_->SetTakeoffConfigTest(1);
    EXPECT_FALSE(systems_->IsTakeoffConfigCheckActive()) << "the key does nothing in flight";
    // The second way to start the check is refused in the air just as the key is.
    systems_->StartTakeoffConfigCheck();
    EXPECT_FALSE(systems_->IsTakeoffConfigCheckActive());
}

// A check started this way lasts only while the levers are off idle. One started by the key in the
// test above gets through its next frame and raises its records there.
TEST_F(Ecam, ThrustStartedCheckEndsAtIdle) {
    Create();
    Frame();
    systems_->StartTakeoffConfigCheck();
    EXPECT_TRUE(systems_->IsTakeoffConfigCheckActive());
    Frame(); // the levers read idle
    EXPECT_FALSE(systems_->IsTakeoffConfigCheckActive());
}

// With the gear up, 1000 ft is too high for the memo and 700 ft brings it. Back at 1000 ft it
// stays, so the same height gives a different answer depending on whether the memo is already up.
TEST_F(Ecam, LandingMemoBelow1500FtGearDownOr800FtGearUp) {
    Create();
    for (int e = 0; e < 4; ++e)
        RunEngine(e);
    Fly(1000.0);
    SetGear(0.0);
    Frame();
    EXPECT_FALSE(systems_->IsLandingMemoShown());
    Fly(700.0);
    Frame();
    EXPECT_TRUE(systems_->IsLandingMemoShown());
    Fly(1000.0);
    Frame();
    EXPECT_TRUE(systems_->IsLandingMemoShown()) << "once shown it stays up to 1500 ft";
    Fly(1600.0);
    Frame();
    EXPECT_FALSE(systems_->IsLandingMemoShown());

    SetGear(16383.0);
    // The memo is off at this point, so 1400 ft, well above the 800 ft for gear up, can only bring
    // it through the gear-down limit.
    Fly(1400.0);
    Frame();
    ASSERT_TRUE(SimData::AreAllGearStatesTwo());
    EXPECT_TRUE(systems_->IsLandingMemoShown());
    SetFire(0, true);
    Frames(2);
    EXPECT_FALSE(systems_->IsLandingMemoShown()) << "a master warning takes it away";
}

// No frame runs here: the setter itself writes the text and makes the record ready for posting.
// The display holds a pointer to that record, so the second text shows without another
// PostMessages. 5 is written as it is, while 9 lies above 7 and becomes "> 7 MIN".
TEST_F(Ecam, IrsAlignMessageRewritesItsRecordInPlace) {
    Create();
    EngineWarningDisplay display;
    EcamMessage* record = &systems_->GetWarning(kIrsInAlign);
    systems_->SetIrsAlignMessage(5);
    systems_->PostMessages(&display);
    EXPECT_STREQ(record->GetText(), L"IRS IN ALIGN 5 MIN");
    EXPECT_EQ(record->GetLevel(), EcamMessage::kMemo);
    systems_->SetIrsAlignMessage(9);
    EXPECT_STREQ(display.Warnings().At(0)->GetText(), L"IRS IN ALIGN > 7 MIN");
    EXPECT_TRUE(record->IsShown());
    EXPECT_EQ(systems_->GetCautionCount(), 0);
}

struct AutobrakeCase {
    int setting;
    int memo; // -1 none
};

class AutobrakeMemo : public EcamBench, public ::testing::WithParamInterface<AutobrakeCase> {};

TEST_P(AutobrakeMemo, ShowsTheSettingsMemo) {
    Set(token::kAutobrake, GetParam().setting);
    Create();
    Frame();
    // All four memos are checked for each setting, so one that lights beside the right one fails
    // too.
    for (int memo : {kAutobrakeLow, kAutobrakeMedium, kAutobrakeMax, kAutobrakeHigh})
        EXPECT_EQ(systems_->GetMemo(memo).IsActive() != 0, memo == GetParam().memo) << memo;
}

// The settings do not follow the strength of braking: 0 is already kAutobrakeMax, and 1 is the
// setting without a memo.
INSTANTIATE_TEST_SUITE_P(Settings, AutobrakeMemo,
                         ::testing::Values(AutobrakeCase{0, kAutobrakeMax}, AutobrakeCase{1, -1},
                                           AutobrakeCase{2, kAutobrakeLow},
                                           AutobrakeCase{4, kAutobrakeMedium},
                                           AutobrakeCase{5, kAutobrakeHigh}));

TEST_F(Ecam, IgnitionShowsExactlyWithEngineAntiIceAndLandAsapWithFireInFlight) {
    Create();
    Frame();
    EXPECT_FALSE(systems_->GetMemo(kIgnition).IsActive());
    SetAntiIce(2, true);
    Frame();
    EXPECT_TRUE(systems_->GetMemo(kEngineAntiIce).IsActive());
    EXPECT_TRUE(systems_->GetMemo(kIgnition).IsActive());

    // The fire alone is not enough for kLandAsap on the ground; the same fire brings it once the
    // aircraft flies.
    SetFire(1, true);
    Frame();
    EXPECT_FALSE(systems_->GetMemo(kLandAsap).IsActive());
    Fly(3000.0);
    Frame();
    EXPECT_TRUE(systems_->GetMemo(kLandAsap).IsActive());
    EXPECT_TRUE(systems_->GetMemo(kStrobeOff).IsActive());
}

} // namespace
