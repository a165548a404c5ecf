// A flight saved at the end of one run comes back in the next, and the cockpit works on it as a
// whole: the director bars instead of the FD flag, the ND's map of the plan in ARC and PLAN, MAN TOGA
// with the levers at TOGA, AP OFF after a disengagement and GEAR NOT DOWN on a low approach with the
// flaps out. Pictures for a person to look at go to out/cockpit/.
#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "display/pfd/PrimaryFlightDisplay.h"
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "host/Picture.h"
#include "mcdu/McduDisplay.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "panels/EfisControlPanel.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "tests/cockpit/CockpitFixture.h"

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kThrottleFull = 0x1003C;
constexpr int32_t kThrottleCut = 0x10044;
constexpr int32_t kGenerator1Token = 761;
constexpr int32_t kEngine1N1Token = 624;
constexpr int32_t kOnGroundToken = 60;
constexpr int32_t kAltitudeFeetToken = 74;
constexpr int32_t kAltitudeMetresToken = 73;
constexpr int32_t kFlightDirectorToken = 792;
constexpr int32_t kGearHandleToken = 331;
constexpr int32_t kFlapHandleToken = 328;
constexpr const char* kFlapAngle = "(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)";
constexpr const char* kSlatAngle = "(A:LEADING EDGE FLAPS LEFT ANGLE, degree)";
constexpr int kManToga = 9;

std::filesystem::path PictureFolder() {
    const auto folder = std::filesystem::path(ORVA_SOURCE_DIR) / "out" / "cockpit";
    std::filesystem::create_directories(folder);
    return folder;
}

class SavedFlight : public Cockpit {
protected:
    void Picture(int32_t window, const std::string& name) {
        const simhost::PanelDefinition& panel = Host().Panel();
        for (const auto& w : panel.windows) {
            if (w.id != window) continue;
            const simhost::Picture picture = simhost::ComposeWindow(w.width, w.height, Host().WindowGauges(window));
            EXPECT_TRUE(simhost::WritePng(picture, (PictureFolder() / name).string()));
        }
    }

    // A plan from Frankfurt to Munich by three stations, as a company route gives it.
    static void BuildPlan() {
        std::vector<FlightPlanWaypoint> route;
        for (const wchar_t* ident : {L"EDDF", L"FFM", L"DKB", L"WLD", L"EDDM"}) {
            MapItem found[8];
            ASSERT_GT(gNavDatabase->LookupIdent(ident, 0, found, 8), 0) << "the demo database has it";
            FlightPlanWaypoint record;
            FlightPlanWaypoint::Init(&record);
            std::wcsncpy(record.name, ident, 19);
            record.latitude = found[0].latitude;
            record.longitude = found[0].longitude;
            record.databaseId = found[0].id;
            record.legType = found[0].kind == MapItemAirport ? LegAirport : LegWaypoint;
            route.push_back(record);
        }
        FlightPlan& plan = *gFmgc->GetActivePlan();
        ASSERT_TRUE(plan.BuildFromRoute(route.data(), static_cast<std::uint32_t>(route.size())));
        plan.Recompute(0);
    }

    // The names of the active plan's records, in order.
    static std::wstring PlanNames() {
        std::wstring names;
        const FlightPlan& plan = *gFmgc->GetActivePlan();
        // Computed points are numbered anew when a plan is computed again.
    for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
        if (plan.GetWaypoint(i)->legType != LegComputedPoint) names += plan.GetWaypoint(i)->name + std::wstring(L" ");
        return names;
    }

    static bool WarningShown(const wchar_t* text) {
        const EngineWarningDisplay* ewd = GetEngineWarningDisplay();
        if (!ewd) return false;
        for (int i = 0; i < ewd->Warnings().Count(); ++i)
            if (std::wcscmp(ewd->Warnings().At(i)->GetText(), text) == 0) return true;
        return false;
    }
};

TEST_F(SavedFlight, ComesBackAndTheCockpitWorksOnIt) {
    // First run: power, a plan, then the end of the flight saves it.
    Start();
    Host().State().SetToken(kGenerator1Token, 28.0);
    RunFrames(5);
    BuildPlan();
    const std::wstring saved = PlanNames();
    ASSERT_NE(saved.find(L"DKB"), std::wstring::npos);
    StopRun();

    // Second run, cold: the unpowered first frames keep the restored flight.
    Start();
    RunFrames(20);
    EXPECT_EQ(PlanNames(), saved) << "restored, and not emptied by the cold start";

    Host().State().SetToken(kGenerator1Token, 28.0);
    Host().State().SetToken(kFlightDirectorToken, 1.0);
    RunFrames(120); // the displays come up, the attitude after its 5 s
    EXPECT_EQ(PlanNames(), saved);
    ASSERT_EQ(gFmgc->IsPositionValid(), 1);

    // The ND shows the plan's map in ARC, then in PLAN.
    const NavigationDisplayGauge* nd = gNavigationDisplayGauge.Instance();
    ASSERT_NE(nd, nullptr);
    EXPECT_TRUE(nd->IsMapValid()) << "no MAP NOT AVAIL";
    Picture(0, "saved-flight-arc.png");
    while (GetNdMode() != 4) EfisNdModeUp(nullptr, MOUSE_LEFT_PRESS);
    RunFrames(30);
    EXPECT_TRUE(nd->IsMapValid());
    Picture(0, "saved-flight-plan.png");

    // Levers at TOGA on the ground with the engines running: MAN TOGA in the FMA's thrust column.
    for (int engine = 0; engine < 4; ++engine) Host().State().SetToken(kEngine1N1Token + 19 * engine, 25.0);
    Host().SendKeyEvent(kThrottleFull, 0);
    RunFrames(5);
    const PrimaryFlightDisplay* pfd = GetPrimaryFlightDisplay();
    ASSERT_NE(pfd, nullptr);
    EXPECT_EQ(pfd->GetFmaManualThrustMode(), kManToga);
    Picture(0, "saved-flight-toga.png");

    // In the air with the director on: bars, no FD flag; the autopilot in and out: AP OFF.
    Host().State().SetToken(kOnGroundToken, 0.0);
    Host().State().SetToken(kAltitudeFeetToken, 5000.0);
    Host().State().SetToken(kAltitudeMetresToken, 1524.0);
    RunFrames(10);
    EXPECT_NE(pfd->GetFlightDirectorPitch(), -99999.0f) << "the director's pitch bar is drawn";
    gAutoflightComputer->PressAp1();
    RunFrames(3);
    ASSERT_NE(gAutoflightComputer->GetApState(), 0);
    gAutoflightComputer->PressAp1();
    RunFrames(3);
    EXPECT_TRUE(WarningShown(L"!AUTO FLT! AP OFF"));
    Picture(0, "saved-flight-ap-off.png");

    // Levers back to idle, gear up below 750 ft with the flaps fully out.
    Host().SendKeyEvent(kThrottleCut, 0);
    Host().State().SetToken(kAltitudeFeetToken, 500.0);
    Host().State().SetToken(kAltitudeMetresToken, 152.0);
    Host().State().SetToken(kGearHandleToken, 0.0);
    Host().State().SetToken(kFlapHandleToken, 16384.0);
    Host().State().SetExpression(kFlapAngle, 35.0);
    Host().State().SetExpression(kSlatAngle, 27.0);
    RunFrames(10);
    EXPECT_TRUE(WarningShown(L"!L/G! GEAR NOT DOWN"));
    Picture(0, "saved-flight-gear-not-down.png");
}

// The host may be given its root as a relative path (`--root build/sim`, as the demo does): the
// preferences are read and written in the root, and a flight saved, restored and saved again keeps
// every section.
TEST_F(SavedFlight, ARelativeRootKeepsThePreferencesAndTheFlightWhole) {
    const std::filesystem::path absolute = Root();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(absolute.parent_path());
    plat::files::SetRoot(absolute.filename());
    const std::filesystem::path prefs = absolute / "Tovra" / "Orvav2" / "Prefs.cfg";
    const std::filesystem::path state = absolute / "Tovra" / "Orvav2" / "FMGC" / "fmgc.cfg";

    Start();
    Host().State().SetToken(kGenerator1Token, 28.0);
    RunFrames(5);
    ASSERT_EQ(gFmgc->IsPositionValid(), 1) << "the preferences' UserExperience 0 was read";
    BuildPlan();
    const std::wstring saved = PlanNames();
    StopRun();
    EXPECT_NE(plat::ini::GetString(prefs.string(), "Orva_DATA", "FADEC_Mode_1", "none"), "none")
        << "the panel state written to the root's preferences";
    EXPECT_EQ(plat::ini::GetString(prefs.string(), "Common", "UserExperience", "none"), "0");
    ASSERT_TRUE(std::filesystem::exists(state));

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Start();
        RunFrames(5);
        EXPECT_EQ(PlanNames(), saved);
        StopRun();
        EXPECT_NE(plat::ini::GetString(state.string(), "FMGC", "FlapConfig", "none"), "none");
        EXPECT_NE(plat::ini::GetString(state.string(), "Flight Plan", "WPT000-Name", "none"), "none");
    }
    EXPECT_FALSE(std::filesystem::exists(absolute / absolute.filename())) << "nothing below a doubled root";

    std::filesystem::current_path(previous);
    plat::files::SetRoot(absolute);
}

TEST_F(SavedFlight, APowerLossEmptiesThePlans) {
    Start();
    Host().State().SetToken(kGenerator1Token, 28.0);
    RunFrames(40);
    BuildPlan();
    ASSERT_GT(gFmgc->GetActivePlan()->GetWaypointCount(), 4u);
    Host().State().SetToken(kGenerator1Token, 0.0);
    for (int battery = 0; battery < 2; ++battery)
        if (gAircraftSystems->GetBatterySwitch(battery)) gAircraftSystems->ToggleBatterySwitch(battery);
    RunFrames(200); // the generator runs down, the MCDU fades out
    ASSERT_FALSE(IsPowerAvailable());
    ASSERT_NE(gMcduDisplay, nullptr);
    ASSERT_EQ(gMcduDisplay->GetPowerState(), DisplayBase::POWER_OFF);
    EXPECT_LE(gFmgc->GetActivePlan()->GetWaypointCount(), 2u) << "the MCDU's reset after the loss";
}

} // namespace
