// An MCDU over the navigation database fixture: a temporary simulator root with the database, an
// Fmgc with a short active plan (airport, three waypoints, airport, end), and the display on the
// F-PLN page. Pages are driven the way the gauge drives them: keys, then Update draws.
#pragma once

#include "core/GlobalObjects.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "tests/display/DisplayHost.h"
#include "tests/navdb/TestRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class McduTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeEnvironment();
        root_ = std::make_unique<TestRoot>();
        root_->WriteDatabase(TestRoot::Fixture() + ExtraRows());
        navdb_ = std::make_unique<NavDatabase>();
        ASSERT_EQ(navdb_->HasFailed(), 0);
        gNavDatabase = navdb_.get();
        fmgc_ = std::make_unique<Fmgc>();
        gFmgc = fmgc_.get();
        mcdu_ = std::make_unique<McduDisplay>();
        BuildPlan(*fmgc_->GetActivePlan(), {L"ABC", L"WPT01", L"WPT02", L"WPT03", L"EDXX"});
        mcdu_->OnFplnKey();
        Draw();
    }
    void TearDown() override {
        mcdu_.reset();
        gFmgc = nullptr;
        fmgc_.reset();
        gNavDatabase = nullptr;
        navdb_.reset();
        root_.reset();
        RemoveFakeEnvironment();
    }

    // Rows a derived fixture adds to the database.
    virtual std::string ExtraRows() const { return {}; }

    // Records 0 and n-1 are the departure and arrival airports, then END OF F-PLN.
    static void BuildPlan(FlightPlan& plan, const std::vector<std::wstring>& names) {
        plan.Reset();
        std::uint32_t i = 0;
        for (const std::wstring& name : names) {
            const double position[3] = {50.0 + 0.1 * i, 8.0 + 0.1 * i, 0.0};
            const bool airport = i == 0 || i + 1 == names.size();
            plan.SetWaypoint(i, name.c_str(), -1, position, airport ? LegAirport : LegWaypoint, 0, L"");
            ++i;
        }
        const double none[3] = {0, 0, 0};
        plan.SetWaypoint(i, L"END OF F-PLN", -1, none, LegEndOfPlan, 0, L"");
        plan.SetWaypointCount(i + 1);
        plan.SetDepartureIndex(0);
        plan.SetArrivalIndex(i - 1);
        plan.SetNextWaypointIndex(1);
        plan.Recompute(1);
    }

    // Update runs with no surface: the page logic without pixels.
    void Draw() { mcdu_->Update(); }

    void Type(std::wstring_view text) {
        for (wchar_t c : text)
            mcdu_->TypeChar(c);
    }
    void Press(int line) {
        mcdu_->PressLineSelectKey(line);
        Draw();
    }

    FlightPlan& Active() { return *fmgc_->GetActivePlan(); }
    // The records' names without the computed points, which every recompute makes anew on long legs.
    std::vector<std::wstring> NamesOf(const FlightPlan& plan) const {
        std::vector<std::wstring> out;
        for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
            if (plan.GetWaypoint(i)->legType != LegComputedPoint) out.push_back(plan.GetWaypoint(i)->name);
        return out;
    }
    // Record n as NamesOf counts them.
    static const FlightPlanWaypoint* Listed(const FlightPlan& plan, std::uint32_t n) {
        for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
            if (plan.GetWaypoint(i)->legType != LegComputedPoint && n-- == 0) return plan.GetWaypoint(i);
        return nullptr;
    }
    // The F-PLN line that lists the named record, or -1.
    int RowOf(const wchar_t* name) {
        McduPage& p = mcdu_->Page(McduPageId::FlightPlan);
        const FlightPlan* plan = mcdu_->ShownPlan();
        for (int r = 0; r < McduPage::kRows; ++r)
            if (p.rowLeg[r] >= 0 && std::wstring(plan->GetWaypoint(std::uint32_t(p.rowLeg[r]))->name) == name)
                return r;
        return -1;
    }

    std::unique_ptr<TestRoot> root_;
    std::unique_ptr<NavDatabase> navdb_;
    std::unique_ptr<Fmgc> fmgc_;
    std::unique_ptr<McduDisplay> mcdu_;
};

inline const std::wstring kDisc = L"F-PLN DISCONTINUITY";
