// The navigation display gauge's vertical profile under the primary flight display's separator: the
// altitude scale, the distance grid, the plan's predicted altitudes and the aircraft's mark.
#include "fmgc/FlightPlan.h"
#include "tests/nd/NdFixture.h"

#include <cmath>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

constexpr double kLat = 47.0, kLon = 8.0;

class ProfileNd : public ScriptedNd<NavigationDisplayGauge> {
public:
    using ScriptedNd::ScriptedNd;
    NdSystemInputs inputs;
    SharedCockpitBlock block{};
    float separator = 600; // the primary display's, in this display's units
    void ReadSystems() override { systems_ = inputs; }
    SharedCockpitBlock* SharedBlock() override { return &block; }
    float SeparatorY() const override { return separator; }
};

class VerticalProfile : public NdFixture<ProfileNd> {
protected:
    void MakeProfile() {
        // The compass well above the profile, so that its labels and the map stay out of it.
        Make("ForegroundColor = WHITE\nFPActiveRouteColor = GREEN\nHeadingRingColor = GREY\n"
             "HeadingArcCenter = 500,300\nHeadingArcRadius = 200\nHeadingArcLabelRadius = 230\n");
        auto& in = display->inputs;
        in.fmgcPositionUsable = true;
        in.fmgcLatitude = kLat;
        in.fmgcLongitude = kLon;
        in.activePlan = &plan;
        display->data.latitude = kLat;
        display->data.longitude = kLon;
        display->block.NdRangeNm = 40;
        // North of the aircraft 10 and 20 NM out, predicted at 10 000 and 20 000 ft, and the plan's end.
        plan.Reset();
        const double points[3][2] = {{0, 0}, {10, 0}, {20, 0}};
        for (std::uint32_t i = 0; i < 3; ++i) {
            const double position[3] = {kLat + points[i][0] / 60.0, kLon, 0};
            plan.SetWaypoint(i, i == 0 ? L"AAA" : i == 1 ? L"BBB" : L"CCC", -1, position, LegWaypoint, 0, L"");
        }
        const double end[3] = {kLat + 20 / 60.0, kLon, 0};
        plan.SetWaypoint(3, L"END OF F-PLN", -1, end, LegEndOfPlan, 0, L"");
        plan.SetWaypointCount(4);
        for (std::uint32_t i = 0; i < 3; ++i)
            plan.GetWaypoint(i)->predictedAltitude = 10000.0 * i;
        plan.SetNextWaypointIndex(1);
        Draw();
    }
    // The altitude labels, bottom up.
    std::vector<std::wstring> AltitudeLabels() const {
        std::vector<std::pair<float, std::wstring>> found;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::String))
            if (r->points[0].X < display->Profile().axisX && r->points[0].Y > display->Profile().top)
                found.emplace_back(-r->points[0].Y, r->text);
        std::sort(found.begin(), found.end());
        std::vector<std::wstring> out;
        for (const auto& [y, text] : found)
            out.push_back(text);
        return out;
    }
    int PlanLines() const {
        int n = 0;
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line))
            n += r->pen == display->ColorSlot(29).current && r->points[0].Y > display->Profile().top;
        return n;
    }
    bool SeparatorDrawn() const {
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line))
            if (r->points[0] == (PointF{0, display->separator}) && r->points[1] == (PointF{1000, display->separator}))
                return true;
        return false;
    }

    FlightPlan plan;
};

struct ScaleCase {
    int altitude;
    std::vector<std::wstring> labels;
};

class ProfileScale : public VerticalProfile, public ::testing::WithParamInterface<ScaleCase> {};

// One step of 10 000 ft more than the aircraft's altitude holds; far below sea level it keeps one.
TEST_P(ProfileScale, StepsOfTenThousandFeet) {
    MakeProfile();
    display->data.indicatedAltitude = GetParam().altitude;
    Draw();
    EXPECT_EQ(AltitudeLabels(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Altitudes, ProfileScale,
                         ::testing::Values(ScaleCase{35000, {L"0", L"10000", L"20000", L"30000", L"40000"}},
                                           ScaleCase{9999, {L"0", L"10000"}}, ScaleCase{-25000, {L"0", L"10000"}}));

// The plan's predicted altitudes only once the IRS is aligned; the axes, grid and the aircraft's mark
// always.
TEST_F(VerticalProfile, PlanProfileOnlyWithTheIrsAligned) {
    MakeProfile();
    display->data.indicatedAltitude = 5000;
    display->data.heightAboveGround = 5000;
    Draw();
    EXPECT_EQ(PlanLines(), 0);
    EXPECT_FALSE(AltitudeLabels().empty());
    EXPECT_TRUE(SeparatorDrawn());
    display->inputs.irsAlignment = 2;
    Draw();
    EXPECT_EQ(PlanLines(), 2) << "AAA to BBB to CCC; the end of the plan draws nothing";
}

// The profile and the separator follow the primary display's separator, also when it arrives or
// moves after this display was scaled; without one there is neither.
TEST_F(VerticalProfile, FollowsTheSeparatorOfThePrimaryDisplay) {
    MakeProfile();
    display->separator = 0;
    Draw();
    EXPECT_FALSE(display->Profile().shown);
    EXPECT_TRUE(AltitudeLabels().empty());
    display->separator = 700;
    Draw();
    ASSERT_TRUE(display->Profile().shown);
    EXPECT_FLOAT_EQ(display->Profile().top, 700);
    EXPECT_TRUE(SeparatorDrawn());
}

} // namespace
