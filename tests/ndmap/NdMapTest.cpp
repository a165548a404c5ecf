// The main navigation display's flight plan, map items, data fields and bearing pointers, drawn on a
// recording canvas with plans and loader items set up directly.
#include "core/TextUtils.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/NavDatabase.h"
#include "tests/nd/NdFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

// The aircraft's position, from which plan points and map items are placed by offsets in nautical
// miles.
constexpr double kLat = 47.0, kLon = 8.0;

class MapNd : public ScriptedMainNd {
public:
    using ScriptedMainNd::ScriptedMainNd;
    // Draws the pointers alone, without a frame around them. The record is taken by value, so the
    // pen set here stays out of the caller's record, which the tests use again.
    void Pointers(NavNeedleRecord r) {
        r.dotPen = GetPen(0);
        DrawBearingPointers(r);
    }
};

struct PlanPoint {
    const wchar_t* name;
    double northNm, eastNm;
    int legType;
};

// Replaces whatever the plan held. The second point becomes the next waypoint, so the list needs
// at least two points.
void BuildPlan(FlightPlan& plan, std::initializer_list<PlanPoint> points) {
    plan.Reset();
    std::uint32_t i = 0;
    for (const PlanPoint& p : points) {
        // A nautical mile is 1/60 degree of latitude, but a degree of longitude shrinks with the
        // cosine of the latitude. At 47 degrees the cosine is about 0.682, so 10 NM east is 10 /
        // (60 * 0.682), or about 0.244 degrees.
        const double position[3] = {kLat + p.northNm / 60.0, kLon + p.eastNm / (60.0 * std::cos(kLat * M_PI / 180)), 0};
        plan.SetWaypoint(i++, p.name, -1, position, p.legType, 0, L"");
    }
    plan.SetWaypointCount(i);
    plan.SetNextWaypointIndex(1);
}

class NdMap : public NdFixture<MapNd> {
protected:
    void MakeMap(const std::string& keys = "") {
        // The label offset of 20,0 is the 20 that the tests add to a waypoint's X when they check
        // where its name stands.
        Make("FPWaypointLabelOffset = 20,0\nFPWaypointSize = 10\n" + keys);
        // Comes after Make, because the inputs are members of the display that Make creates.
        SetUpInputs();
    }
    void SetUpInputs() {
        auto& in = display->inputs;
        in.userExperience = 0;
        in.fmgcPositionUsable = true;
        in.fmgcLatitude = kLat;
        in.fmgcLongitude = kLon;
        in.efisNdModeIndex = 3;
        in.activePlan = &active;
        in.temporaryPlan = &temporary;
        display->data.latitude = kLat;
        display->data.longitude = kLon;
        display->block.NdRangeNm = 40;
        // Ten miles due north, then a leg to the north-east. The closing record shares the place
        // of CCC, so it adds no new point to the map.
        BuildPlan(active, {{L"AAA", 0, 0, LegWaypoint}, {L"BBB", 10, 0, LegWaypoint}, {L"CCC", 20, 10, LegWaypoint},
                           {L"END OF F-PLN", 20, 10, LegEndOfPlan}});
        Draw();
        Draw();
    }
    // The ring centre and NM scale of the current mode, in device pixels.
    PointF At(double northNm, double eastNm) const {
        const auto& geo = display->CurrentGeometry();
        const float k = display->GetMapScale();
        // Y grows downwards on the surface, so north is subtracted: with the centre at (500, 1000)
        // and 7.5 pixels to the mile, At(10, 0) is (500, 925). The offsets are taken as up and
        // right on the display, so a test with another heading turns them itself. Centre and scale
        // are those of the current mode, so call this after the Draw that sets it.
        return PointF{geo.center.X + float(eastNm) * k, geo.center.Y - float(northNm) * k};
    }
    static bool Near(PointF a, PointF b, float tolerance = 1.5f) {
        return std::fabs(a.X - b.X) < tolerance && std::fabs(a.Y - b.Y) < tolerance;
    }
    // The direction of drawing does not matter. Lines recorded as polylines are not searched.
    bool HasLine(PointF a, PointF b) const {
        for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line))
            if ((Near(r->points[0], a) && Near(r->points[1], b)) || (Near(r->points[0], b) && Near(r->points[1], a)))
                return true;
        return false;
    }
    PointF TextAt(const std::wstring& text) const {
        const DrawRecord* r = FindText(text);
        // A missing text gives a point far off the surface, so a Near check fails instead of
        // following a null pointer.
        return r ? r->points[0] : PointF{-9999, -9999};
    }

    FlightPlan active, temporary;
};

TEST_F(NdMap, ArcProjectsLegsAndNamesFromTheFmgcPosition) {
    MakeMap();
    ASSERT_EQ(display->GetMode(), NavigationDisplayBase::MODE_ARC);
    EXPECT_TRUE(HasLine(At(0, 0), At(10, 0)));
    EXPECT_TRUE(HasLine(At(10, 0), At(20, 10)));
    EXPECT_TRUE(Near(TextAt(L"BBB"), PointF{At(10, 0).X + 20, At(10, 0).Y}));
    EXPECT_TRUE(Near(TextAt(L"CCC"), PointF{At(20, 10).X + 20, At(20, 10).Y}));
    EXPECT_EQ(FindText(L"END OF F-PLN"), nullptr);

    // Heading 90: the plan turns to the left of the display.
    display->data.displayHeading = 90;
    display->data.heading = 90;
    Draw();
    // Facing east, north lies to the left: the waypoint 10 NM north appears 10 NM left of the
    // centre and level with it.
    EXPECT_TRUE(Near(TextAt(L"BBB"), PointF{At(0, -10).X + 20, At(0, -10).Y}));

    // Without a usable FMGC position nothing of the plan is drawn.
    display->inputs.fmgcPositionUsable = false;
    Draw();
    EXPECT_EQ(FindText(L"BBB"), nullptr);
}

TEST_F(NdMap, PlanModeCentresOnThePlanCentreWaypointNorthUp) {
    MakeMap();
    display->inputs.efisNdModeIndex = 4;
    // A heading other than north, to show that PLAN does not turn with the aircraft.
    display->data.displayHeading = 90;
    display->block.PlanCentreIndex = 1;
    Draw();
    Draw();
    ASSERT_EQ(display->GetMode(), NavigationDisplayBase::MODE_PLAN);
    EXPECT_TRUE(Near(TextAt(L"BBB"), PointF{At(0, 0).X + 20, At(0, 0).Y}));
    // Offsets now count from BBB at the centre: CCC, at 20 north and 10 east of the aircraft, is
    // 10 north and 10 east of BBB, and AAA is 10 south of it.
    EXPECT_TRUE(HasLine(At(0, 0), At(10, 10)));
    EXPECT_TRUE(Near(TextAt(L"AAA"), PointF{At(-10, 0).X + 20, At(-10, 0).Y}));

    // An index beyond the plan takes its last record (here at CCC's place).
    display->block.PlanCentreIndex = 99;
    Draw();
    EXPECT_TRUE(Near(TextAt(L"CCC"), PointF{At(0, 0).X + 20, At(0, 0).Y}));
}

TEST_F(NdMap, TwoRecordsDrawWaypointsButNoLegs) {
    MakeMap();
    // The same two points are joined by a line in the longer plan of MakeMap, so the missing line
    // comes from the number of records and not from their places.
    BuildPlan(active, {{L"AAA", 0, 0, LegWaypoint}, {L"BBB", 10, 0, LegWaypoint}});
    Draw();
    EXPECT_FALSE(HasLine(At(0, 0), At(10, 0)));
    EXPECT_NE(FindText(L"BBB"), nullptr);
}

TEST_F(NdMap, DiscontinuityBreaksTheLineAndTemporaryWaypointsDrawOnce) {
    MakeMap();
    BuildPlan(active, {{L"AAA", 0, 0, LegWaypoint}, {L"BBB", 10, 0, LegWaypoint},
                       {L"F-PLN DISCONTINUITY", 0, 0, LegDiscontinuity}, {L"CCC", 20, 10, LegWaypoint},
                       {L"END OF F-PLN", 20, 10, LegEndOfPlan}});
    BuildPlan(temporary, {{L"AAA", 0, 0, LegWaypoint}, {L"BBB", 10, 0, LegWaypoint}, {L"DDD", 5, 5, LegWaypoint},
                          {L"END OF F-PLN", 5, 5, LegEndOfPlan}});
    display->inputs.temporaryPlanShown = true;
    Draw();
    // The discontinuity record lies at (0, 0), so a line carried on through it would run from
    // there to CCC.
    EXPECT_FALSE(HasLine(At(0, 0), At(20, 10)));
    // The leg from BBB to DDD exists in the temporary plan alone, which shows that this plan is
    // drawn as well.
    EXPECT_TRUE(HasLine(At(10, 0), At(5, 5)));
    const auto texts = Texts();
    // BBB is in both plans and gets one name; CCC is in the active plan alone and keeps its name.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"BBB"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"CCC"), 1);
    EXPECT_EQ(FindText(L"F-PLN DISCONTINUITY"), nullptr);
}

TEST_F(NdMap, ConstraintTextsFollowTheTransitionAltitude) {
    struct Case {
        int transition, altitude;
        const wchar_t* text;
    };
    MakeMap();
    display->block.ConstraintLayer = 1;
    // An altitude below the transition altitude is shown in feet, one above it as a flight level
    // in hundreds. 10050 / 100 is 100.5 and shows as FL100, not FL101.
    for (const Case c : {Case{18000, 5000, L"5000"}, Case{18000, 25000, L"FL250"}, Case{5000, 10050, L"FL100"}}) {
        display->inputs.transitionAltitude = c.transition;
        FlightPlanWaypoint* w = active.GetWaypoint(2);
        w->altitudeConstraintType = 3;
        w->altitudeConstraint = c.altitude;
        Draw();
        EXPECT_NE(FindText(c.text), nullptr) << c.text;
    }
    // The last case left its constraint on CCC, so it is the layer flag that takes the text away.
    display->block.ConstraintLayer = 0;
    Draw();
    EXPECT_EQ(FindText(L"FL100"), nullptr);
}

MapItem Item(const wchar_t* ident, int kind, double northNm, double eastNm) {
    MapItem m;
    // wcsncpy fills what is left of the nine characters with nulls, which ends the idents used
    // here, as they have three or four.
    std::wcsncpy(m.ident, ident, 9);
    m.kind = kind;
    m.latitude = kLat + northNm / 60.0;
    m.longitude = kLon + eastNm / (60.0 * std::cos(kLat * M_PI / 180));
    return m;
}

TEST_F(NdMap, MapItemsFollowTheirLayersAndSkipPlanNames) {
    MakeMap();
    // BBB has the same kind as VOA and the name of a plan waypoint, so with the VOR layer on it
    // would appear twice if plan names were not skipped. TUN is both in this list and tuned, which
    // tests that it too is drawn once.
    const MapItem items[] = {Item(L"VOA", 1, 5, -5), Item(L"NDA", 4, 6, -6), Item(L"APT", 8, 7, -7),
                             Item(L"WPT", 16, 8, -8), Item(L"BBB", 1, 10, 0), Item(L"TUN", 2, 3, 3)};
    const MapItem tuned = Item(L"TUN", 2, 3, 3);
    const MapItem none{};
    display->inputs.mapItems = items;
    display->inputs.mapItemCount = 6;
    display->inputs.vor1Navaid = &tuned;
    display->inputs.vor2Navaid = &none;
    struct Layer {
        // A pointer to member lets one loop switch each layer's flag in turn.
        int SharedCockpitBlock::*flag;
        const wchar_t* shown;
    };
    for (const Layer l : {Layer{&SharedCockpitBlock::VorLayer, L"VOA"}, Layer{&SharedCockpitBlock::NdbLayer, L"NDA"},
                          Layer{&SharedCockpitBlock::AirportLayer, L"APT"},
                          Layer{&SharedCockpitBlock::WaypointLayer, L"WPT"}}) {
        // All four flags are cleared in each round, so that one layer at a time is on.
        display->block.VorLayer = display->block.NdbLayer = display->block.AirportLayer = 0;
        display->block.WaypointLayer = 0;
        display->block.*l.flag = 1;
        Draw();
        const auto texts = Texts();
        for (const wchar_t* ident : {L"VOA", L"NDA", L"APT", L"WPT"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), ident), ident == std::wstring(l.shown) ? 1 : 0) << ident;
        // The plan draws BBB; the tuned VOR is drawn once, highlighted, whatever the layers.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"BBB"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"TUN"), 1);
        EXPECT_TRUE(Near(TextAt(L"TUN"), PointF{At(3, 3).X + 20, At(3, 3).Y}));
    }
}

TEST_F(NdMap, WaypointFieldsTimeAndChronometer) {
    MakeMap("InfoWaypointIdPosition = 900,100\nInfoWaypointDistancePosition = 900,140\n"
            "InfoWaypointETAPosition = 900,180\nInfoWaypointBearingPosition = 900,220\n"
            "UserMessage5Label = CHRONO\nUserMessage5Position = 100,900\n");
    auto& in = display->inputs;
    // 10 NM at 360 knots takes 10 / 360 of an hour, or 100 s. From 14:05 that gives 14:06:40,
    // shown without its seconds, and the track of 44.6 is rounded to 45.
    in.distanceToNext = 10.0;
    in.desiredTrack = 44.6;
    in.groundSpeed = 360.0;
    display->data.utcHour = 14;
    display->data.utcMinute = 5;
    display->block.ChronoElapsed = 75;
    display->block.ChronoState = 1;
    Draw();
    EXPECT_NE(FindText(L"BBB"), nullptr);
    EXPECT_NE(FindText(L"10.0"), nullptr);
    EXPECT_NE(FindText(L"45"), nullptr);
    EXPECT_NE(FindText(L"14:06"), nullptr); // 100 s after 14:05
    EXPECT_NE(FindText(L"01'15"), nullptr);

    // Slow on the ground: no time; a stopped-and-reset chronometer is hidden.
    in.groundSpeed = 15.0;
    // The elapsed 75 s stay in the block, so the state alone hides the chronometer.
    display->block.ChronoState = 0;
    Draw();
    EXPECT_NE(FindText(L"--:--"), nullptr);
    EXPECT_EQ(FindText(L"01'15"), nullptr);

    // A discontinuity next: the dashes.
    BuildPlan(active, {{L"AAA", 0, 0, LegWaypoint}, {L"DISC", 0, 0, LegDiscontinuity},
                       {L"END OF F-PLN", 0, 0, LegEndOfPlan}});
    Draw();
    EXPECT_NE(FindText(L"----"), nullptr);
    EXPECT_NE(FindText(L"---.-"), nullptr);
}

// Lines drawn by the pointers, as (min y, max y) of each polyline in the unrotated frame.
std::vector<std::pair<float, float>> Extents(const plat::gfx::Recorder& recorder) {
    std::vector<std::pair<float, float>> out;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Lines)) {
        // Both limits start beyond any coordinate in use, so the first point replaces them.
        float lo = 1e9f, hi = -1e9f;
        for (PointF p : r->points) {
            lo = std::min(lo, p.Y);
            hi = std::max(hi, p.Y);
        }
        out.emplace_back(lo, hi);
    }
    return out;
}

TEST_F(NdMap, PointersBySelectorAndMode) {
    MakeMap();
    NavNeedleRecord r;
    r.radius = 100;
    // Everything is marked visible, which leaves the selectors to decide what is drawn.
    r.vor1Visible = r.vor2Visible = r.adfVisible = true;
    struct Case {
        int left, right, polylines;
    };
    // Each selector adds two polylines at 0 or 2 and none at 1, so 2 and 1 give 2 + 0 and 2 and 2
    // give 2 + 2.
    for (const Case c : {Case{0, 0, 4}, Case{1, 1, 0}, Case{2, 1, 2}, Case{2, 2, 4}, Case{1, 0, 2}}) {
        display->inputs.bearingSelector1 = c.left;
        display->inputs.bearingSelector2 = c.right;
        // Pointers is called outside a frame, so the new selector values have to be copied to the
        // display by hand.
        display->ReadSystems();
        recorder.Clear();
        display->Pointers(r);
        EXPECT_EQ(int(recorder.Of(DrawRecord::Op::Lines).size()), c.polylines) << c.left << c.right;
    }
    display->inputs.bearingSelector1 = 2;
    display->inputs.bearingSelector2 = 1;
    display->ReadSystems();
    // The course pointer would add its own polylines in ROSE and upset the count of two below.
    display->block.CourseNeedleShown = 0;
    for (const auto [mode, inner] : {std::pair{int(NavigationDisplayBase::MODE_ARC), 75.0f},
                                     std::pair{int(NavigationDisplayBase::MODE_ROSE), 50.0f}}) {
        display->SelectMode(mode);
        recorder.Clear();
        display->Pointers(r);
        const auto e = Extents(recorder);
        ASSERT_EQ(e.size(), 2u);
        // Up is negative here. The first polyline is the pointer's upper part, from the radius of
        // 100 in to 75 in ARC or 50 in ROSE, and the second is its mirror image below the centre.
        EXPECT_NEAR(e[0].first, -100, 0.01);
        EXPECT_NEAR(e[0].second, -inner, 0.01);
        EXPECT_NEAR(e[1].first, inner, 0.01);
        EXPECT_NEAR(e[1].second, 100, 0.01);
    }
    // A new radius rescales.
    r.radius = 200;
    recorder.Clear();
    display->Pointers(r);
    // The reach follows the radius of this call, which shows that the shape made for 100 is not
    // used again.
    EXPECT_NEAR(Extents(recorder)[0].first, -200, 0.01);
}

TEST_F(NdMap, CoursePointerOnlyOutsideArcWithTheDeviationBar) {
    MakeMap();
    NavNeedleRecord r;
    r.radius = 100;
    r.deviation = 1.0f;
    // With both selectors at 1 no bearing pointer is drawn, so each polyline recorded below
    // belongs to the course pointer.
    display->inputs.bearingSelector1 = display->inputs.bearingSelector2 = 1;
    display->ReadSystems();
    display->block.CourseNeedleShown = 1;
    display->SelectMode(NavigationDisplayBase::MODE_ARC);
    recorder.Clear();
    display->Pointers(r);
    EXPECT_TRUE(recorder.Of(DrawRecord::Op::Lines).empty());

    display->SelectMode(NavigationDisplayBase::MODE_ROSE);
    recorder.Clear();
    display->Pointers(r);
    const auto lines = recorder.Of(DrawRecord::Op::Lines);
    ASSERT_EQ(lines.size(), 4u); // three pointer segments and the bar, no arrowhead outside ROSE VOR
    // With a radius of 100, a deviation of 1 puts the bar half a radius to the right, reaching
    // half a radius above and below the centre.
    EXPECT_TRUE(Near(lines[3]->points[0], PointF{50, -50}, 0.01f));
    EXPECT_TRUE(Near(lines[3]->points[1], PointF{50, 50}, 0.01f));

    // The display stays in ROSE and the EFIS index alone changes. The two polylines added to the
    // four above are the arrowhead.
    display->inputs.efisNdModeIndex = 1;
    display->ReadSystems();
    recorder.Clear();
    display->Pointers(r);
    EXPECT_EQ(recorder.Of(DrawRecord::Op::Lines).size(), 6u);
}

// The display as configured for the aircraft, with a plan and map items, written for a look.
TEST_F(NdMap, ConfiguredFrameWritesPictures) {
    std::ifstream ini(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream all;
    all << ini.rdbuf();
    const std::string text = all.str();
    const std::size_t from = text.find("[ND]\n");
    ASSERT_NE(from, std::string::npos);
    // The section ends before the next line that opens with a bracket; when there is none, it runs
    // to the end of the text.
    const std::size_t to = text.find("\n[", from + 4);
    // Make writes its own section header, so the five characters of the one found are left out.
    // MakeMap is not used, because its label offset and waypoint size would mix with the
    // configured ones.
    Make(text.substr(from + 5, to == std::string::npos ? std::string::npos : to - from - 5));
    SetUpInputs();
    const MapItem items[] = {Item(L"VOA", 1, 15, -12), Item(L"NDA", 4, 25, 8), Item(L"LSZX", 8, 30, -20),
                             Item(L"WPT", 16, 12, 14)};
    // This station is not in the list above, so it reaches the map through the tuned input alone.
    const MapItem tuned = Item(L"TUN", 2, 5, -15);
    display->inputs.mapItems = items;
    display->inputs.mapItemCount = 4;
    display->inputs.vor1Navaid = &tuned;
    display->inputs.bearingSelector1 = 2;
    display->inputs.bearingSelector2 = 0;
    display->inputs.distanceToNext = 10.0;
    display->inputs.groundSpeed = 250.0;
    display->block.VorLayer = display->block.NdbLayer = display->block.AirportLayer = 1;
    display->block.WaypointLayer = display->block.ConstraintLayer = 1;
    display->block.ChronoElapsed = 95;
    display->block.ChronoState = 1;
    display->block.Vor1NeedleShown = display->block.AdfNeedleShown = 1;
    display->data.vor1Bearing = 330;
    display->data.adfRelativeBearing = 20;
    display->data.adfSignal = display->data.nav1Signal = true;
    active.GetWaypoint(2)->altitudeConstraintType = 3;
    active.GetWaypoint(2)->altitudeConstraint = 12000;
    const std::filesystem::path frames = std::filesystem::path(ORVA_BINARY_DIR) / "ndmap_frames";
    std::filesystem::create_directories(frames);
    for (const auto [index, name] : {std::pair{3, "arc.png"}, std::pair{4, "plan.png"}, std::pair{2, "rose.png"}}) {
        display->inputs.efisNdModeIndex = index;
        display->block.PlanCentreIndex = 1;
        // ReadNavData takes its time from here, so the display sees five seconds pass between two
        // pictures.
        gEnv.time += 5;
        Draw();
        Draw();
        // The pictures are not compared with anything: the test checks that CCC is drawn in each
        // mode and that the file could be saved.
        EXPECT_NE(FindText(L"CCC"), nullptr) << name;
        EXPECT_TRUE(copy.surface.SavePng((frames / name).string()));
    }
}

} // namespace
