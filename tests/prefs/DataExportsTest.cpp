/*
 * Tests the functions through which outside readers get aircraft data: two binary records, the
 * parked query with its cold-and-dark preset, and the MCDU key settings. A test scripts simulator
 * tokens and module state, runs Frame so that the module takes them in, and then reads the
 * exported result. ConnectModule has to come first wherever the global objects are used.
 * AircraftParked is more than a query: when it answers 1 it also posts the preset, which the next
 * Frame carries out.
 */
#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/EngineStart.h"
#include "systems/FuelFeed.h"
#include "systems/ThrustLeverSet.h"
#include "tests/prefs/PrefsFixture.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using DataExports = PrefsTest;

// Reads a field by byte offset instead of by member name, so a shifted field fails the test even
// if the struct still compiles. memcpy avoids any demand on alignment.
template <typename T> T At(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

TEST_F(DataExports, BeforeTheModuleIsUpTheRecordsAreNeutral) {
    const InternalDataRecord* internal = GetInternalData();
    const HudDataRecord* hud = GetHUDData();
    // The pointers must be valid even this early, since a caller may ask before the module is
    // connected.
    ASSERT_NE(internal, nullptr);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(At<int32_t>(internal, 0x04), -1) << "no engine, no lever zone";
    EXPECT_EQ(At<int32_t>(internal, 0x38), 0);
    EXPECT_EQ(At<float>(hud, 0x98), -99999.0f);
    EXPECT_EQ(At<double>(hud, 0xC0), 0.0);
    EXPECT_EQ(AircraftParked(), 0);
}

TEST_F(DataExports, RecordsCarryTheScriptedStateAtTheirOffsets) {
    ConnectModule(baro_);
    Token(simdata::kEngineCount, 4.0);
    Token(simdata::kOnGround, 0.0);
    gSharedCockpitBlock.BaroStandard = 1;
    gSharedCockpitBlock.LsShown = 1;
    gFmgc->SetTransitionAltitude(5000);
    gFmgc->SetDecisionHeight(200);
    gFmgc->SetMinimumDescentAltitude(650);
    SimData::SetCabinFlagA(1);
    // A reference into the active plan: the fields are filled in place, and the same object is
    // reset further down.
    PlanRunway& runway = *gFmgc->GetActivePlan()->GetArrivalRunway();
    runway.id = 7;
    runway.latitude = 48.5;
    runway.longitude = -2.25;
    runway.elevation = 310.0;
    runway.trueHeading = 265.5f;
    runway.width = 150;
    runway.length = 9800;
    Frame();
    SimData::SetCabinFlagA(1); // the frame's cabin-sign logic may have rewritten it
    Frame();

    const InternalDataRecord* internal = GetInternalData();
    EXPECT_EQ(At<int32_t>(internal, 0x00), 0) << "APU not at full speed";
    // This value is not scripted, so it is compared with the live object; the next line makes sure
    // that it is not just the -1 for no engine.
    EXPECT_EQ(At<int32_t>(internal, 0x04), gThrustLeverSet->GetHighestLeverZone());
    EXPECT_GE(At<int32_t>(internal, 0x04), 0) << "four engines have a lever zone";
    EXPECT_EQ(At<int32_t>(internal, 0x0C), 1);
    EXPECT_EQ(At<int32_t>(internal, 0x10), 5000);
    EXPECT_EQ(At<int32_t>(internal, 0x14), gFmgc->GetIrsAlignmentState());
    EXPECT_EQ(At<int32_t>(internal, 0x1C), SimData::GetCabinFlagA());
    EXPECT_EQ(At<int32_t>(internal, 0x38), gAircraftSystems->GetWarningCount());

    const HudDataRecord* hud = GetHUDData();
    EXPECT_EQ(At<int32_t>(hud, 0x38), gFmgc->GetFlexTemp());
    EXPECT_EQ(At<int32_t>(hud, 0x44), 200);
    EXPECT_EQ(At<int32_t>(hud, 0x48), 650);
    EXPECT_EQ(At<double>(hud, 0xB0), -3.0);
    EXPECT_EQ(At<int32_t>(hud, 0xB8), 1);
    EXPECT_EQ(At<float>(hud, 0x98), -99999.0f) << "no PFD, no flight-director bars";
    EXPECT_EQ(At<double>(hud, 0xC0), 48.5);
    EXPECT_EQ(At<double>(hud, 0xC8), -2.25);
    EXPECT_EQ(At<double>(hud, 0xD0), 310.0);
    // The heading is a float in the plan and a double in the record; 265.5 is exact in both, so
    // comparing for equality works.
    EXPECT_EQ(At<double>(hud, 0xD8), 265.5);
    EXPECT_EQ(At<double>(hud, 0xE0), 150.0);
    EXPECT_EQ(At<double>(hud, 0xE8), 9800.0);

    // A plan without arrival runway: only the length says so.
    runway.Reset();
    // Latitude is set to a value of its own, so copying the reset runway would show as 0.0 where
    // 48.5 is expected below.
    runway.latitude = 0.0;
    Frame();
    hud = GetHUDData();
    EXPECT_EQ(At<double>(hud, 0xE8), -1.0);
    EXPECT_EQ(At<double>(hud, 0xC0), 48.5) << "the previous runway stays";
    EXPECT_EQ(At<double>(hud, 0xE0), 150.0);
}

TEST_F(DataExports, OneRecordOfEachKindRefilledOnEveryCall) {
    ConnectModule(baro_);
    gFmgc->SetTransitionAltitude(4000);
    Frame();
    InternalDataRecord* first = GetInternalData();
    EXPECT_EQ(first->transitionAltitude, 4000);
    gFmgc->SetTransitionAltitude(6000);
    Frame();
    // The order matters: this call refills the record, and only then is the new altitude read
    // through the old pointer. Callers that keep the pointer will see its contents change.
    EXPECT_EQ(GetInternalData(), first);
    EXPECT_EQ(first->transitionAltitude, 6000);
    EXPECT_EQ(GetHUDData(), GetHUDData());
    EXPECT_EQ(ResetInternalData(), 0);
}

TEST_F(DataExports, ParkedMeansOnTheGroundBrakeSetAndBelowOneKnot) {
    struct Case {
        bool onGround, brake;
        double knots;
        int32_t expected;
    } cases[] = {
        {true, true, 0.0, 1},  {true, true, 0.99, 1}, {true, true, 1.0, 0},
        {false, true, 0.0, 0}, {true, false, 0.0, 0},
    };
    ConnectModule(baro_);
    // The first two rows both expect 1. A second call while a preset is still waiting answers 0,
    // so each row has to end with a frame that clears it.
    for (const Case& c : cases) {
        ScriptParked(c.onGround, c.brake, c.knots);
        Frame();
        EXPECT_EQ(AircraftParked(), c.expected) << c.onGround << c.brake << " at " << c.knots << " kt";
        Frame(); // carries out a posted preset
    }
}

TEST_F(DataExports, ColdAndDarkSwitchesEverythingOffInOrder) {
    ConnectModule(baro_);
    Token(simdata::kEngineCount, 4.0);
    host_.tokens[565] = 1.0; // generators of engines 1 and 3 on
    host_.tokens[585] = 1.0;
    Token(simdata::kExternalPower, 1.0);
    Token(simdata::kRadioPower, 0.0);
    Token(simdata::kState619, 1.0);
    Token(simdata::kState369, 1.0);
    host_.tokens[368] = 1.0;
    host_.tokens[621] = 0.0;
    host_.tokens[622] = 1.0;
    // No Frame is run in this test, so the scripted tokens are read in by hand before the preset
    // looks at them.
    ReadSimulatorState();
    gApuSystem->SetMaster(1);
    gAircraftSystems->SetGpuEnergy(1);
    gAircraftSystems->SetStrobeLightSwitch(1);
    host_.keyEvents.clear();

    StarterSwitchOn(0);
    // Drops whatever the starter switch sent, so that index 0 is the preset's first event.
    host_.keyEvents.clear();

    ApplyColdAndDark();

    // The preset's own events, each with 0; the fuel feed then sends the tank selection of the pumps.
    const std::vector<int32_t> expected = {0x101C3, 0x101C8, 0x101CD, 0x101D2, 0x1033B,
                                           0x1033D, 0x102C1, 0x1020C, 0x10209, 0x10205,
                                           0x1034B, 0x102BF, 0x102C0, 0x10349, 0x101EE};
    // At least, not exactly, because the fuel feed's events follow. It has to be an ASSERT, since
    // the loop below indexes up to this size.
    ASSERT_GE(host_.keyEvents.size(), expected.size());
    std::vector<int32_t> sent;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host_.keyEvents[i].second, 0u);
        sent.push_back(host_.keyEvents[i].first);
    }
    // Comparing whole vectors checks the order of the events as well as their presence.
    EXPECT_EQ(sent, expected);
    // The master, GPU energy, strobe and starter were all switched on above, so these zeros come
    // from the preset.
    EXPECT_EQ(gApuSystem->GetMaster(), 0);
    EXPECT_EQ(gAircraftSystems->GetGpuEnergy(), 0);
    EXPECT_EQ(gAircraftSystems->GetStrobeLightSwitch(), 0);
    EXPECT_EQ(GetStarterSwitch(0), 0);
    const int32_t pumps[] = {gFuelFeed->GetPump1(), gFuelFeed->GetPump2(), gFuelFeed->GetPump3(),
                             gFuelFeed->GetPump4(), gFuelFeed->GetPump5(), gFuelFeed->GetPump6()};
    for (int32_t pump : pumps)
        EXPECT_EQ(pump, 0);
}

TEST_F(DataExports, TheExportedPresetRunsOnceAtTheNextFrame) {
    ConnectModule(baro_);
    ScriptParked(true, true, 0.0);
    Frame();
    host_.keyEvents.clear();
    // The answer 1 also posts the preset; the checks around it show that the call itself sends no
    // event.
    EXPECT_EQ(AircraftParked(), 1);
    EXPECT_TRUE(host_.keyEvents.empty()) << "nothing changes on the caller's thread";
    EXPECT_EQ(AircraftParked(), 0) << "asked for already";
    Frame();
    // 0x101EE ends the preset's fixed event list, so counting it counts complete runs: one,
    // despite two calls.
    const auto count = std::count_if(host_.keyEvents.begin(), host_.keyEvents.end(),
                                     [](const auto& e) { return e.first == 0x101EE; });
    EXPECT_EQ(count, 1);
}

TEST_F(DataExports, McduKeySettingsAreStoredAndWrittenAndRefuseValuesOutOfRange) {
    EXPECT_EQ(GetMCDUKeyModifier(), 0);
    EXPECT_EQ(GetMCDUKeyLocker(), 1);
    SetMCDUKeyModifier(3);
    SetMCDUKeyLocker(0);
    EXPECT_EQ(Pref(Preferences::kCommon, "Modifier"), "3");
    EXPECT_EQ(Pref(Preferences::kCommon, "Locker"), "0");
    // The values just outside the range 0 to 4 are refused without a report, and the stored 3
    // stays.
    for (int32_t bad : {-1, 5})
        SetMCDUKeyModifier(bad);
    SetMCDUKeyLocker(4);
    EXPECT_EQ(GetMCDUKeyModifier(), 3);
    EXPECT_EQ(GetMCDUKeyLocker(), 0);
    // Starting from -1 shows that both variables really are filled from the stored preferences.
    int modifier = -1, locker = -1;
    Preferences::ReadMcduKeySettings(modifier, locker);
    EXPECT_EQ(modifier, 3);
    EXPECT_EQ(locker, 0);
}

TEST_F(DataExports, AnotherThreadReadsAndAsksWhileFramesRun) {
    ConnectModule(baro_);
    ScriptParked(true, true, 0.0);
    std::atomic<bool> done{false};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        while (!done) {
            const InternalDataRecord* internal = GetInternalData();
            const HudDataRecord* hud = GetHUDData();
            // No engine count is scripted here, so the lever zone is -1, while -3.0 is the glide
            // path of a filled record. Only reads that match both are counted.
            if (internal->highestLeverZone == -1 && hud->glidePathAngle == -3.0) ++reads;
            AircraftParked();
            ResetInternalData();
            // The remainder keeps the value between 0 and 4, all of which the setter accepts.
            SetMCDUKeyModifier(static_cast<int32_t>(reads % 5));
            GetMCDUKeyLocker();
        }
    });
    // At least 300 frames, and on until the reader has seen a snapshot (it may start late).
    int last = 0;
    // The upper limit ends the loop even if the reader never counts a snapshot; the test then
    // fails on the count instead of hanging.
    for (int i = 0; i < 300 || (reads.load() == 0 && i < 200000); ++i) {
        last = 1000 + i % 20000;
        gFmgc->SetTransitionAltitude(last);
        Frame();
    }
    done = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    // The last frame's altitude must be the one exported: 1299 if the loop stops after 300 frames.
    EXPECT_EQ(GetInternalData()->transitionAltitude, last);
}

} // namespace
