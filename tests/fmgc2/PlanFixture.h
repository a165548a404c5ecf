// A temporary simulator root with the navigation database fixture, published as the module's database,
// and an Fmgc on scripted peers; helpers that build plans from names and positions.
#pragma once

#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/NavDatabase.h"
#include "tests/fmgc/FmgcTestSupport.h"
#include "tests/navdb/TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct PlanPoint {
    const wchar_t* name;
    double latitude;
    double longitude;
    std::int32_t legType = LegWaypoint;
};

inline constexpr double kNoPosition[3] = {0.0, 0.0, 0.0};

// The points as records, closed by END OF F-PLN; departure 0, arrival the last point, next 1.
inline void BuildPlan(FlightPlan& plan, const std::vector<PlanPoint>& points) {
    plan.Reset();
    std::uint32_t i = 0;
    for (const PlanPoint& p : points) {
        const double position[3] = {p.latitude, p.longitude, 0.0};
        plan.SetWaypoint(i++, p.name, -1, position, p.legType, 0, L"");
    }
    plan.SetWaypoint(i, L"END OF F-PLN", -1, kNoPosition, LegEndOfPlan, 0, L"");
    plan.SetWaypointCount(i + 1);
    plan.SetDepartureIndex(0);
    plan.SetArrivalIndex(i - 1);
    plan.SetNextWaypointIndex(1);
}

inline std::vector<std::wstring> Names(const FlightPlan& plan) {
    std::vector<std::wstring> names;
    for (std::uint32_t i = 0; i < plan.GetCount(); ++i)
        names.emplace_back(plan.GetWaypoint(i)->name);
    return names;
}

// Great-circle NM and true course (degrees, 0..360) from a to b.
inline float DistanceNm(GeoPosition a, GeoPosition b, double* trueCourse = nullptr) {
    float nm = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing(a, b, nm, bearing);
    if (trueCourse)
        *trueCourse = std::fmod(std::fmod(-bearing * geodesy::kRadiansToDegrees, 360.0) + 360.0, 360.0);
    return nm;
}

class PlanTest : public FmgcTest {
protected:
    void SetUp() override {
        FmgcTest::SetUp();
        root_ = std::make_unique<TestRoot>();
        root_->WriteDatabase(TestRoot::Fixture() + extraRows_);
        navdb_ = std::make_unique<NavDatabase>();
        ASSERT_EQ(navdb_->HasFailed(), 0);
        previousDatabase_ = gNavDatabase;
        gNavDatabase = navdb_.get();
    }
    void TearDown() override {
        gNavDatabase = previousDatabase_;
        navdb_.reset();
        root_.reset();
        FmgcTest::TearDown();
    }

    FlightPlan& Active() { return *fmgc_->GetActivePlan(); }

    std::string extraRows_;
    std::unique_ptr<TestRoot> root_;
    std::unique_ptr<NavDatabase> navdb_;
    NavDatabase* previousDatabase_ = nullptr;
};
