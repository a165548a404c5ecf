/*
 * Checks that a flight written by SaveState comes back in a fresh Fmgc, and that missing, damaged
 * or foreign data does not get into it. Most cases keep one order: SaveFlight writes the file at
 * kPath, Rewrite edits it in place, and Reloaded reads it into a new object and keeps the result
 * in loadResult_. The FMGC and Flight Plan sections are judged separately, so a refused plan still
 * leaves values such as V1 loaded. Recorded winds live in a file of their own and are tested last.
 */
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "mcdu/McduState.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "tests/fmgc2/PlanFixture.h"

#include <map>

namespace {

const std::string kPath = Fmgc::kStatePath;

// The fallback differs from the undefined mark, so a key that was never written can be told from
// one written without a value.
std::string Key(const char* section, const std::string& key) {
    return plat::ini::GetString(kPath, section, key, "<missing>");
}

class FlightStateTest : public PlanTest {
protected:
    // A new object can get its values only from the file. The peers are set before loading because
    // a refused data cycle is reported through them.
    std::unique_ptr<Fmgc> Reloaded() {
        auto fmgc = std::make_unique<Fmgc>();
        fmgc->SetPeers(&peers_);
        loadResult_ = fmgc->LoadState(kPath);
        return fmgc;
    }

    // A saved flight to damage: three waypoints, the second a hold fix.
    void SaveFlight() {
        // The legs are short, so Recompute adds no points and the numbers in the file follow this
        // list: WPT001 is the hold fix, WPT002 is WPT02 and WPT004 is the end marker.
        BuildPlan(Active(), {{L"ABC", 50.0, 8.5, LegAirport},
                             {L"WPT_01", 50.1, 8.2},
                             {L"WPT02", 50.2, 8.3},
                             {L"EDXX", 50.2, 8.7, LegAirport}});
        FlightPlanWaypoint* fix = Active().GetWaypoint(1);
        fix->holdFix = 1;
        fix->inboundCourse = 270;
        fix->holdDistance = 4.5f;
        fix->holdTime = 1.5f;
        fix->turnDirection = 2;
        fix->altitudeConstraintType = 2;
        fix->altitudeConstraint = 9000;
        fix->speed = 220;
        fix->speedConstraint = 1;
        std::swprintf(Active().GetWaypoint(0)->airway, 20, L"C250\u00B0");
        // Both runways are loaded before Recompute, because the leg into the destination ends at
        // the landing runway.
        FlightPlan::LoadRunway(1, Active().GetDepartureRunway());
        FlightPlan::LoadRunway(3, Active().GetArrivalRunway());
        Active().GetSid()->id = 1;
        std::swprintf(Active().GetSid()->name, 20, L"SID1");
        std::swprintf(Active().GetSidTransition(), 20, L"ALL");
        Active().SetCruiseAltitude(35000);
        Active().SetNextWaypointIndex(2);
        Active().Recompute(0);
        fmgc_->SetV1(140);
        fmgc_->SetVr(145);
        fmgc_->SetV2(150);
        fmgc_->SetFlexTemp(45);
        fmgc_->SetZeroFuelWeight(180000.0);
        fmgc_->SetBlockFuel(60000.0);
        fmgc_->SetZfwCg(27.5);
        fmgc_->SetPreselectedClimbSpeed(280);
        fmgc_->SetPreselectedCruiseMach(0.82);
        fmgc_->SetMinimumDescentAltitude(700);
        fmgc_->SetDecisionHeight(200);
        fmgc_->SetLandingFlapConfig(4);
        // A failed ASSERT returns from this helper only, not from the calling test, and it needs a
        // function that returns void.
        ASSERT_EQ(fmgc_->SaveState(kPath), 1);
    }

    // The saved file with some keys of one section replaced (value "" removes nothing; the
    // text "<drop>" leaves the key out).
    void Rewrite(const std::string& section, const std::map<std::string, std::string>& changes) {
        // The file is built anew from the keys it already has. A change for a key that is not
        // there has no effect, so this can replace or drop keys but never add one.
        std::string text;
        for (const std::string& name : plat::ini::GetSectionNames(kPath)) {
            text += "[" + name + "]\n";
            for (const auto& [key, value] : plat::ini::GetSection(kPath, name)) {
                // Other sections skip the lookup, so a key of the same name there keeps its value.
                auto change = name == section ? changes.find(key) : changes.end();
                if (change == changes.end())
                    text += key + "=" + value + "\n";
                else if (change->second != "<drop>")
                    text += key + "=" + change->second + "\n";
            }
        }
        ASSERT_TRUE(plat::files::WriteAtomic(kPath, text));
    }

    // Result of the latest Reloaded call, so it has a meaning only after one.
    bool loadResult_ = false;
};

} // namespace

TEST_F(FlightStateTest, SavedFlightComesBack) {
    SaveFlight();
    const std::unique_ptr<Fmgc> loaded = Reloaded();
    EXPECT_EQ(loaded->GetV1(), 140);
    EXPECT_EQ(loaded->GetVr(), 145);
    EXPECT_EQ(loaded->GetV2(), 150);
    EXPECT_EQ(loaded->GetFlexTemp(), 45);
    EXPECT_DOUBLE_EQ(loaded->GetZeroFuelWeight(), 180000.0);
    EXPECT_DOUBLE_EQ(loaded->GetBlockFuel(), 60000.0);
    EXPECT_DOUBLE_EQ(loaded->GetZfwCg(), 27.5);
    EXPECT_EQ(loaded->GetPreselectedClimbSpeed(), 280);
    EXPECT_DOUBLE_EQ(loaded->GetPreselectedCruiseMach(), 0.82);
    EXPECT_EQ(loaded->GetMinimumDescentAltitude(), 700);
    EXPECT_EQ(loaded->GetDecisionHeight(), 200);
    EXPECT_EQ(loaded->GetLandingFlapConfig(), 4);
    // The restored weights count as entered: the weight update takes them into take-off and gross
    // weight at once.
    EXPECT_EQ(loaded->AreWeightsEntered(), 0);
    // Take-off weight leaves out the taxi fuel, while gross weight takes the full 180000 + 60000 =
    // 240000.
    EXPECT_DOUBLE_EQ(loaded->GetTakeoffWeightKg(), 180000.0 + 60000.0 - loaded->GetTaxiFuel());
    EXPECT_DOUBLE_EQ(loaded->GetGrossWeightKg(), 240000.0);

    FlightPlan& plan = *loaded->GetActivePlan();
    ASSERT_EQ(plan.GetCount(), 5u);
    EXPECT_EQ(Names(plan), (std::vector<std::wstring>{L"ABC", L"WPT 01", L"WPT02", L"EDXX", L"END OF F-PLN"}))
        << "a '_' comes back as a blank";
    const FlightPlanWaypoint* fix = plan.GetWaypoint(1);
    EXPECT_DOUBLE_EQ(fix->latitude, 50.1);
    EXPECT_DOUBLE_EQ(fix->longitude, 8.2);
    EXPECT_EQ(fix->holdFix, 1);
    EXPECT_EQ(fix->inboundCourse, 270);
    EXPECT_FLOAT_EQ(fix->holdDistance, 4.5f);
    EXPECT_FLOAT_EQ(fix->holdTime, 1.5f);
    EXPECT_EQ(fix->turnDirection, 2);
    EXPECT_EQ(fix->altitudeConstraintType, 2);
    EXPECT_EQ(fix->altitudeConstraint, 9000);
    EXPECT_EQ(fix->speed, 220);
    EXPECT_EQ(fix->speedConstraint, 1);
    // WPT02 was saved without constraints. Its speed constraint stands in the file as the
    // undefined text and must come back as 0, not as a missing-value mark.
    EXPECT_EQ(plan.GetWaypoint(2)->speedConstraint, 0);
    EXPECT_EQ(plan.GetWaypoint(2)->altitudeConstraintType, 0);
    EXPECT_EQ(std::wstring(plan.GetWaypoint(0)->airway), L"C250\u00B0") << "the degree sign survives";
    EXPECT_EQ(plan.GetNextWaypointIndex(), 2u);
    EXPECT_EQ(plan.GetArrivalIndex(), 3u);
    EXPECT_EQ(std::wstring(plan.GetDepartureRunway()->runwayIdent), L"25C");
    EXPECT_EQ(std::wstring(plan.GetArrivalRunway()->runwayIdent), L"09");
    EXPECT_NEAR(plan.GetDepartureRunway()->ilsFrequency, 110.3, 1e-9);
    EXPECT_EQ(plan.GetSid()->id, 1);
    EXPECT_EQ(std::wstring(plan.GetSid()->name), L"SID1");
    EXPECT_EQ(plan.GetStar()->id, -1);
    EXPECT_EQ(plan.GetCruiseAltitude(), 35000);
    EXPECT_EQ(std::wstring(plan.GetAiracCycle()), L"1310");
    // A cycle that did not match would have left a message here.
    EXPECT_TRUE(peers_.messages.empty());
}

// WPT1 to WPT2 is 1.8 degrees or 108 NM, so computed points join the six records built here. The
// file leaves out those and (T/C), and keeps ORIG, WPT1, WPT2, DEST and the end marker, which
// makes 5.
TEST_F(FlightStateTest, FileFormatSkipsComputedAndPseudoRecords) {
    BuildPlan(Active(), {{L"ORIG", 0.0, 0.0, LegAirport},
                         {L"(T/C)", 0.0, 0.1, LegPseudoWaypoint},
                         {L"WPT1", 0.0, 0.2},
                         {L"WPT2", 0.0, 2.0},
                         {L"DEST", 0.0, 2.1, LegAirport}});
    Active().SetNextWaypointIndex(2);
    Active().Recompute(0);
    ASSERT_GT(Active().GetCount(), 6u) << "the long leg has computed points";
    ASSERT_EQ(fmgc_->SaveState(kPath), 1);
    EXPECT_EQ(Key("Flight Plan", "NumberOfWaypoints"), "5");
    EXPECT_EQ(Key("Flight Plan", "NextWaypoint"), "2");
    // The arrival index counts written records only. DEST comes fourth in the file, so it is 3
    // there, although it lies further back in the plan.
    EXPECT_EQ(Key("Flight Plan", "ArrivalIndex"), "3");
    EXPECT_EQ(Key("Flight Plan", "WPT001-Name"), "WPT1");
    EXPECT_EQ(Key("Flight Plan", "WPT001-Lat"), "0.000000");
    // Absent data is written in two ways: a record without a hold has no key for the inbound
    // course, but one without a speed constraint has the key with the undefined text.
    EXPECT_EQ(Key("Flight Plan", "WPT001-InboundCourse"), "<missing>");
    EXPECT_EQ(Key("Flight Plan", "WPT001-SpeedConstraint"), kIniUndefinedText);
    EXPECT_EQ(Key("Flight Plan", "SIDName"), kIniUndefinedText);
    EXPECT_EQ(Key("Flight Plan", "CruisingAltitude"), kIniUndefinedText);
    EXPECT_EQ(Key("Flight Plan", "AIRAC-Cycle"), "1310");
    // Nothing was entered in this flight. The weight is written as undefined, while the centre of
    // gravity and the flaps are written with their defaults, 25 and 5.
    EXPECT_EQ(Key("FMGC", "ZFW"), kIniUndefinedText);
    EXPECT_EQ(Key("FMGC", "ZFWCG"), "25.00");
    EXPECT_EQ(Key("FMGC", "PreselectedClimbMach"), "-1.00");
    EXPECT_EQ(Key("FMGC", "FlapConfig"), "5");

    // Unchanged since: the plan is not written again.
    Rewrite("Flight Plan", {{"WPT001-Name", "EDITED"}});
    EXPECT_EQ(Active().Save(kPath), 0);
    EXPECT_EQ(Key("Flight Plan", "WPT001-Name"), "EDITED");
}

TEST_F(FlightStateTest, ForeignDataCycleIsRefusedWithTheMessageButTheFmgcValuesStay) {
    SaveFlight();
    // Another cycle and a missing one are refused alike. The drop has to come last, because
    // Rewrite could not put the key back for a later round.
    for (const char* cycle : {"1201", "<drop>"}) {
        peers_.messages.clear();
        Rewrite("Flight Plan", {{"AIRAC-Cycle", cycle}});
        const std::unique_ptr<Fmgc> loaded = Reloaded();
        EXPECT_FALSE(loadResult_);
        EXPECT_EQ(loaded->GetActivePlan()->GetCount(), 0u) << cycle;
        ASSERT_EQ(peers_.messages.size(), 1u) << cycle;
        EXPECT_EQ(peers_.messages[0], "The AIRAC cycle of the saved flight plan does not match");
        EXPECT_EQ(loaded->GetV1(), 140);
    }
}

// Changes to the Flight Plan section, each set of which must be enough to make the load fail.
struct DamageCase {
    const char* label;
    std::map<std::string, std::string> changes;
};

class FlightStateDamageTest : public FlightStateTest, public ::testing::WithParamInterface<DamageCase> {};

// A plan is taken whole or not at all. Damage is refused without a message, unlike a foreign data
// cycle.
TEST_P(FlightStateDamageTest, DamagedPlanLoadsNothing) {
    SaveFlight();
    Rewrite("Flight Plan", GetParam().changes);
    const std::unique_ptr<Fmgc> loaded = Reloaded();
    EXPECT_FALSE(loadResult_);
    EXPECT_EQ(loaded->GetActivePlan()->GetCount(), 0u);
    EXPECT_TRUE(peers_.messages.empty());
    EXPECT_EQ(loaded->GetV1(), 140) << "the FMGC section is its own";
}

// The saved plan has five records, so a count of 9 asks for some that are not there, and 501 is
// more than the table holds. Record 4 is the end marker, and giving it type 0 leaves the plan
// without an end. The hold case drops the distance from record 1 because that is the hold fix.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlightStateDamageTest,
    ::testing::Values(DamageCase{"count_above_the_table", {{"NumberOfWaypoints", "501"}}},
                      DamageCase{"count_not_a_number", {{"NumberOfWaypoints", "many"}}},
                      DamageCase{"count_past_the_records", {{"NumberOfWaypoints", "9"}}},
                      DamageCase{"latitude_missing", {{"WPT002-Lat", "<drop>"}}},
                      DamageCase{"latitude_out_of_range", {{"WPT002-Lat", "91.5"}}},
                      DamageCase{"longitude_not_finite", {{"WPT002-Lon", "nan"}}},
                      DamageCase{"leg_type_missing", {{"WPT001-Type", "<UNDEFINDED>"}}},
                      DamageCase{"no_end_of_plan", {{"WPT004-Type", "0"}}},
                      DamageCase{"hold_without_distance", {{"WPT001-HoldDistance", "<drop>"}}},
                      DamageCase{"unknown_constraint", {{"WPT001-AltitudeConstraintType", "7"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Wrong indices do not cost the plan, unlike the damage cases: the records load and only the
// references are reset.
TEST_F(FlightStateTest, IndicesPastThePlanAreTakenAsNone) {
    SaveFlight();
    Rewrite("Flight Plan", {{"ArrivalIndex", "77"},
                            {"DepartureIndex", "-4"},
                            {"NextWaypoint", "400"},
                            {"DepartureRwyID", "999"},
                            {"WPT001-Name", std::string(150, 'N')}});
    const std::unique_ptr<Fmgc> loaded = Reloaded();
    const FlightPlan& plan = *loaded->GetActivePlan();
    ASSERT_EQ(plan.GetCount(), 5u);
    EXPECT_EQ(plan.GetArrivalIndex(), 0u);
    EXPECT_EQ(plan.GetDepartureIndex(), 0u);
    // The next waypoint does not fall back to 0 like the other two indices but to 4, the last of
    // the five records.
    EXPECT_EQ(plan.GetNextWaypointIndex(), 4u);
    EXPECT_EQ(plan.GetDepartureRunway()->id, -1);
    // The name field has room for 20 characters with the terminator, so 19 of the 150 remain.
    EXPECT_EQ(std::wcslen(plan.GetWaypoint(1)->name), 19u);
}

// Where a cut falls decides how much of the plan section is left, so an empty plan and a full one
// are both accepted. A part, such as two of the five records, is not.
TEST_F(FlightStateTest, TruncatedOrGarbageFileLoadsNothingItCannotTrust) {
    SaveFlight();
    const std::string text = *plat::files::ReadAll(kPath);
    for (std::size_t cut : {text.size() / 3, text.size() / 2, text.size() - 40}) {
        ASSERT_TRUE(plat::files::WriteAtomic(kPath, text.substr(0, cut)));
        const std::unique_ptr<Fmgc> loaded = Reloaded();
        const FlightPlan& plan = *loaded->GetActivePlan();
        EXPECT_TRUE(plan.GetCount() == 0 || plan.GetCount() == 5u) << cut;
    }
    // The bytes run from 1 to 251 in a fixed mixed order, so each run sees the same data. There is
    // no zero byte, but line breaks, brackets and equals signs do occur. The count promises three
    // records that the garbage does not supply.
    std::string garbage;
    for (int i = 0; i < 4000; ++i)
        garbage += char((i * 7919) % 251 + 1);
    ASSERT_TRUE(plat::files::WriteAtomic(kPath, "[Flight Plan]\nNumberOfWaypoints=3\n" + garbage));
    EXPECT_EQ(Reloaded()->GetActivePlan()->GetCount(), 0u);
}

// The inputs are text because they go into the file as they stand, which also lets a case drop a
// key. The last two fields are the expected results.
struct IrsCase {
    const char* alignment;
    const char* deltaLat;
    const char* deltaLon;
    int state;
    int positionInitialised;
};

class FlightStateIrsTest : public FlightStateTest, public ::testing::WithParamInterface<IrsCase> {};

// LoadFmgcState is called on its own because its return value is compared here: 1 if the IRS
// position came back, otherwise 0.
TEST_P(FlightStateIrsTest, AlignedIrsComesBackOnlyWithItsOffset) {
    const IrsCase& c = GetParam();
    SaveFlight();
    Rewrite("FMGC", {{"IRSAlignment", c.alignment}, {"DeltaLat", c.deltaLat}, {"DeltaLon", c.deltaLon}});
    auto fmgc = std::make_unique<Fmgc>();
    fmgc->SetPeers(&peers_);
    EXPECT_EQ(fmgc->LoadFmgcState(kPath), c.positionInitialised);
    EXPECT_EQ(fmgc->GetIrsAlignmentState(), c.state);
    EXPECT_EQ(fmgc->IsIrAligned(0), c.positionInitialised);
    if (c.positionInitialised) {
        EXPECT_DOUBLE_EQ(fmgc->GetPositionOffset()[0], 0.001);
    }
}

// Only state 2 with both offsets present and in range is restored. State 1, an unknown 9, a
// missing state, a missing longitude offset and a latitude offset of 4000 all end in state 0.
INSTANTIATE_TEST_SUITE_P(
    States, FlightStateIrsTest,
    ::testing::Values(IrsCase{"2", "0.001", "-0.002", 2, 1}, IrsCase{"2", "0.001", "<drop>", 0, 0},
                      IrsCase{"1", "0.001", "-0.002", 0, 0}, IrsCase{"<drop>", "0.001", "-0.002", 0, 0},
                      IrsCase{"9", "0.001", "-0.002", 0, 0}, IrsCase{"2", "4000.0", "-0.002", 0, 0}));

// The fallback depends on the value. The centre of gravity and the flaps get usable defaults, 25
// and 5, and a phase of 42 becomes 0. The weight and V1 keep the missing-value mark, so they still
// read as not entered.
TEST_F(FlightStateTest, MissingAndUndefinedValuesTakeTheirDefaults) {
    SaveFlight();
    Rewrite("FMGC",
            {{"FlapConfig", "0"}, {"ZFW", kIniUndefinedText}, {"ZFWCG", kIniUndefinedText}, {"V1", "<drop>"},
             {"FlightPhase", "42"}});
    const std::unique_ptr<Fmgc> loaded = Reloaded();
    EXPECT_DOUBLE_EQ(loaded->GetZfwCg(), 25.0) << "shown as the default, not as the missing-value mark";
    EXPECT_EQ(loaded->GetLandingFlapConfig(), 5);
    EXPECT_DOUBLE_EQ(loaded->GetZeroFuelWeight(), kIniMissingDouble);
    EXPECT_EQ(loaded->GetV1(), kIniMissingInt);
    EXPECT_EQ(loaded->GetFlightPhase(), 0);
}

// Nothing is saved first, so this needs kPath to be absent. A missing file counts as a failed load
// but sends no message.
TEST_F(FlightStateTest, NoFileLeavesTheIrsOffAndThePlanEmpty) {
    const std::unique_ptr<Fmgc> loaded = Reloaded();
    EXPECT_FALSE(loadResult_);
    EXPECT_EQ(loaded->GetIrsAlignmentState(), IrsOff);
    EXPECT_EQ(loaded->GetActivePlan()->GetCount(), 0u);
    EXPECT_EQ(loaded->GetV1(), -1);
    EXPECT_TRUE(peers_.messages.empty());
}

TEST_F(FlightStateTest, WindHistoryKeepsEachLevelAndReadsMissingSpeedAsZero) {
    Active().SetCruiseAltitude(37000);
    peers_.in.altitude = 5000.0;
    peers_.in.windDirection = 240;
    peers_.in.windSpeed = 35;
    FmgcPeers::Module().McduRecordWind(0, 240, 35);
    // The start values of -1 show whether a call has written to the array.
    std::int32_t wind[2] = {-1, -1};
    EXPECT_EQ(ReadRecordedWind(0, wind), 1);
    EXPECT_EQ(wind[0], 240);
    EXPECT_EQ(wind[1], 35);
    // The cruise altitude set in the active plan can be read back beside the wind.
    EXPECT_EQ(ReadRecordedCruiseLevel(), 37000);
    // Nothing was recorded for level 2, so the call returns 0 and the array keeps the wind of
    // level 0.
    EXPECT_EQ(ReadRecordedWind(2, wind), 0);
    EXPECT_EQ(wind[0], 240) << "untouched";
    const std::string winds = Preferences::GetFmgcFolder() + "\\winds.rec";
    // Only the direction is written for level 2. That is enough for the level to count as
    // recorded, and the speed then reads as 0 instead of keeping the 35 from before.
    plat::ini::WriteString(winds, "MCDU", "WindDirection.2", "300");
    EXPECT_EQ(ReadRecordedWind(2, wind), 1);
    EXPECT_EQ(wind[1], 0);
}
