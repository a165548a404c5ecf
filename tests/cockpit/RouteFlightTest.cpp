// The route flight scenario of tests/scenarios (EDDF to EDDM, prepared on the MCDU's keys and flown in NAV on
// the host's aircraft and autopilot) run by the host in this process, so that each frame in which the
// guidance commands a heading is sampled: the waypoints sequenced in the plan's order, the cross-track
// error on the straight legs, the one pause before the top of descent, NAV handed back at EDDM. The
// same flight with a hold inserted at ROTEN, as the HOLD page does: two laps, then the exit.
#include "core/ConfigDataFile.h"
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SystemObject.h"
#include "fmgc/Fmgc.h"
#include "host/Host.h"
#include "host/Scenario.h"
#include "module/DataExports.h"
#include "module/ModuleLifecycle.h"
#include "platform/files/Files.h"
#include "platform/gauge/Gauge.h"
#include "systems/AutoflightComputer.h"
#include "tests/preparation/ScenarioRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" LinkageTable Linkage;
extern "C" ImportTableRecord ImportTable;

namespace {

constexpr int32_t kEventSelectedHeading = 0x101FA;
constexpr int32_t kEventPause = 0x10102;

// One frame of NAV guidance.
struct Sample {
    int frame = 0;
    std::wstring to;
    double crossTrackError = 0.0;
    float toNext = 0.0f;   // NM to the TO waypoint
    float fromLast = 0.0f; // NM from the FROM waypoint
    bool straight = false; // on a leg of its own length, not a part of a hold
    std::uint32_t next = 0;
};

float Distance(const double* position, const FlightPlanWaypoint& w) {
    float d = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing({position[0], position[1]}, {w.latitude, w.longitude}, d, bearing);
    return d;
}

// The edge of a small magenta circle is half blended into the black.
bool MagentaOrBlended(const Rgb& c) { return c.r > 120 && c.g < 100 && c.b > 120; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RouteFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModuleStateForTesting();
        ResetDataExportsForTesting();
        ConfigDataFile::Module().ForgetLoadForTesting();
        std::string pattern = (fs::temp_directory_path() / "route-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const fs::path built(ORVA_SIM_ROOT);
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "Data");
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        fs::create_directories(root_ / "Tovra" / "NavDB");
        fs::copy_file(built / "Tovra" / "Orvav2" / "Data" / "Orva.bin", root_ / "Tovra" / "Orvav2" / "Data" / "Orva.bin");
        fs::create_symlink(built / "Tovra" / "NavDB" / "nd.mdb", root_ / "Tovra" / "NavDB" / "nd.mdb");
        fs::create_directory_symlink(built / "Aircraft", root_ / "Aircraft");
        fs::create_directory_symlink(built / "Panels", root_ / "Panels");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        scenario_ = ReadText(fs::path(ORVA_SOURCE_DIR) / "tests" / "scenarios" / "routeflight.scenario");
        ASSERT_FALSE(scenario_.empty());
    }

    void TearDown() override {
        ResetModuleStateForTesting();
        SetConfigurationLoaderForTesting(nullptr);
        ConfigDataFile::Module().ForgetLoadForTesting();
        plat::files::SetRoot(previousRoot_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Runs the scenario text with the Orva of this process; `onFrame` runs in each frame in which the
    // guidance sends its heading, after the sample is taken.
    int Fly(const std::string& text, std::string& report) {
        // The module's own loader reads the file only from a shared library; this process is none.
        SetConfigurationLoaderForTesting(
            [] { return ConfigDataFile::Module().Load(std::string(ConfigDataFile::kInstalledStem) + ".bin"); });
        host_ = std::make_unique<simhost::Host>();
        host_->AttachModule("Orva", &Linkage, &ImportTable);
        host_->RegisterKeyHandler(&RouteFlight::OnKeyEvent, this);
        std::ostringstream out;
        const int status = simhost::RunScenario(*host_, simhost::ParseScenario("routeflight.scenario", text),
                                                (root_ / "out").string(), out);
        report = out.str();
        return status;
    }

    static int32_t OnKeyEvent(int32_t event, uint32_t, void* user) {
        auto* self = static_cast<RouteFlight*>(user);
        if (event == kEventPause) ++self->pauses_;
        if (event == kEventSelectedHeading && gFmgc && gFmgc->GetCommandedHeading() >= 0) self->Take();
        return 0;
    }

    void Take() {
        FlightPlan& plan = *gFmgc->GetActivePlan();
        Sample s;
        s.frame = host_->Frame();
        s.next = plan.GetNextWaypointIndex();
        const FlightPlanWaypoint* to = plan.GetWaypoint(s.next);
        const FlightPlanWaypoint* from = plan.GetWaypoint(s.next - 1);
        if (!to || !from) return;
        s.to = to->name;
        s.crossTrackError = gFmgc->GetCrossTrackError();
        s.toNext = Distance(gFmgc->GetPosition(), *to);
        s.fromLast = Distance(gFmgc->GetPosition(), *from);
        const auto holdPart = [](const FlightPlanWaypoint& w) { return w.legType == LegHold || w.holdFix != 0; };
        s.straight = !holdPart(*to) && !holdPart(*from) && from->legLength >= 1.0f;
        samples_.push_back(s);
        if (onFrame_) onFrame_(plan, s);
    }

    // The TO waypoints one after the other.
    std::vector<std::wstring> Sequence() const {
        std::vector<std::wstring> names;
        for (const Sample& s : samples_)
            if (names.empty() || names.back() != s.to) names.push_back(s.to);
        return names;
    }

    std::unique_ptr<simhost::Host> host_;
    fs::path root_;
    std::string previousRoot_;
    std::string scenario_;
    std::vector<Sample> samples_;
    int pauses_ = 0;
    std::function<void(FlightPlan&, const Sample&)> onFrame_;
};

// The largest cross-track error where the aircraft flies straight: 3 NM or more from either end of a
// leg outside the hold.
double WorstStraightCrossTrack(const std::vector<Sample>& samples) {
    double worst = 0.0;
    for (const Sample& s : samples)
        if (s.straight && s.fromLast >= 3.0f && s.toNext >= 3.0f) worst = std::max(worst, std::fabs(s.crossTrackError));
    return worst;
}

TEST_F(RouteFlight, EachWaypointIsSequencedInOrderAndTheStraightLegsAreHeldWithinHalfAMile) {
    // What the F-PLN pictures show, as NAV starts: a time, a speed or Mach and an altitude on every
    // waypoint, and the tops of climb and descent.
    std::vector<std::wstring> predicted;
    onFrame_ = [&](FlightPlan& plan, const Sample&) {
        if (!predicted.empty()) return;
        for (std::uint32_t i = plan.GetDepartureIndex() + 1; i <= plan.GetArrivalIndex(); ++i) {
            const FlightPlanWaypoint& w = *plan.GetWaypoint(i);
            EXPECT_GT(w.predictedTime, 0) << i;
            EXPECT_GT(w.predictedAltitude, 0) << i;
            EXPECT_TRUE(w.speed > 0 || w.predictedMach > 0.0f) << i;
            predicted.emplace_back(w.name);
        }
    };
    std::string report;
    ASSERT_EQ(Fly(scenario_, report), 0) << report;
    EXPECT_EQ(predicted, (std::vector<std::wstring>{L"(LIM)", L"DONIS", L"HAREM", L"ELMOX", L"(T/C)", L"ROTEN",
                                                    L"(T/D)", L"LUPOX", L"(LIM)", L"RENLO", L"(DECEL)", L"TEGBA",
                                                    L"OLETU", L"EDDM"}));
    // The F-PLN page's lines in green, the ND's vertical profile: its green path and the magenta
    // (T/D) ahead on it.
    const fs::path out = root_ / "out";
    EXPECT_GT(CountPixels(out / "fpln-3.png", 76, 44, 417, 330, Green), 500);
    EXPECT_GT(CountPixels(out / "displays.png", 410, 270, 730, 375, Green), 150);
    EXPECT_GT(CountPixels(out / "displays.png", 410, 270, 730, 375, MagentaOrBlended), 3) << "the small (T/D) circle";
    ASSERT_FALSE(samples_.empty());
    EXPECT_EQ(Sequence(), predicted) << "in the plan's order";
    EXPECT_LE(WorstStraightCrossTrack(samples_), 0.5);
    EXPECT_EQ(pauses_, 1) << "AutoPause before (T/D), once";
    // The last heading of NAV: within the anticipation of EDDM, which is never sequenced past.
    EXPECT_EQ(samples_.back().to, L"EDDM");
    EXPECT_LT(samples_.back().toNext, 0.6f);
}

// The HOLD page's hold at ROTEN (inbound on the leg from ELMOX, right turns, 5 NM legs) put in while
// ROTEN is the next waypoint; the exit asked for in the second lap. The pause before (T/D) is ended at
// once, as the pilot would.
TEST_F(RouteFlight, AHoldIsFlownTwoLapsAndExited) {
    std::string text;
    std::istringstream lines(scenario_);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("expect") != std::string::npos || line.find("0x10207") != std::string::npos) continue;
        if (line.rfind("duration", 0) == 0) line = "duration 2800";
        text += line + "\n";
    }
    std::uint32_t fix = 0;
    int rewinds = 0;
    bool exitAsked = false;
    std::uint32_t previousNext = 0;
    std::vector<std::uint32_t> holdNexts;
    onFrame_ = [&](FlightPlan& plan, const Sample& s) {
        if (host_->IsPaused()) host_->SetPaused(false);
        if (!fix && s.to == L"ROTEN" && s.toNext < 8.0f) {
            fix = s.next;
            FlightPlanWaypoint& w = *plan.GetWaypoint(fix);
            w.holdFix = 1;
            w.inboundCourse = int(std::lround(plan.GetWaypoint(fix - 1)->legCourse));
            w.turnDirection = 2;
            w.holdDistance = 5.0f;
            plan.InsertHold(fix);
            ASSERT_STREQ(plan.GetNextWaypoint()->name, L"ROTEN") << "the aircraft keeps flying to the fix";
        }
        if (fix && s.next >= fix && s.next <= fix + 4) {
            if (holdNexts.empty() || holdNexts.back() != s.next) holdNexts.push_back(s.next);
            if (s.next < previousNext) ++rewinds;
            // While the pattern's records are flown: the fix itself is no hold leg, and there the
            // request would end with the hold.
            if (rewinds == 1 && s.next > fix && !exitAsked) {
                gFmgc->ToggleHoldExit();
                exitAsked = true;
            }
        }
        previousNext = s.next;
    };
    std::string report;
    ASSERT_EQ(Fly(text, report), 0) << report;
    ASSERT_NE(fix, 0u);
    const std::uint32_t a = fix + 1, b = fix + 2, c = fix + 3, d = fix + 4;
    EXPECT_EQ(holdNexts, (std::vector<std::uint32_t>{fix, a, b, c, d, fix, a, b, c, d}))
        << "the fix, the two turns and two straight legs, twice";
    EXPECT_EQ(rewinds, 1);
    // Out of the hold the route goes on to EDDM.
    const std::vector<std::wstring> sequence = Sequence();
    ASSERT_GE(sequence.size(), 4u);
    EXPECT_EQ(std::vector<std::wstring>(sequence.end() - 4, sequence.end()),
              (std::vector<std::wstring>{L"(DECEL)", L"TEGBA", L"OLETU", L"EDDM"}));
    // On the legs before the hold, and once the route is flown again past LUPOX, which the exit turns
    // towards from inside the pattern.
    std::vector<Sample> route;
    for (const Sample& s : samples_)
        for (const wchar_t* name : {L"DONIS", L"HAREM", L"ELMOX", L"RENLO", L"TEGBA", L"OLETU", L"EDDM"})
            if (s.to == name) route.push_back(s);
    EXPECT_LE(WorstStraightCrossTrack(route), 0.5);
    EXPECT_EQ(pauses_, 1);
}

} // namespace
