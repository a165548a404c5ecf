#include "core/Geodesy.h"
#include "tests/nd/NdFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using plat::gfx::DrawRecord;
using BaseNd = NdFixture<ScriptedNd<NavigationDisplayBase>>;
using MainNd = NdFixture<ScriptedMainNd>;

int Count(const std::vector<std::wstring>& texts, const std::wstring& t) {
    return int(std::count(texts.begin(), texts.end(), t));
}

// With no keys the display is ARC at 40 NM, a ring of 300 around (500, 1000) in two divisions, the
// heading window box of the defaults, white on black.
TEST_F(BaseNd, EmptySectionGivesTheDefaultGeometry) {
    Make();
    EXPECT_EQ(display->GetMode(), NavigationDisplayBase::MODE_ARC);
    EXPECT_EQ(display->GetRange(), 40.0f);
    const auto& arc = display->Geometry(NavigationDisplayBase::MODE_ARC);
    EXPECT_EQ(arc.center.X, 500);
    EXPECT_EQ(arc.center.Y, 1000);
    EXPECT_EQ(arc.radius, 300);
    EXPECT_EQ(arc.rings, 2);
    EXPECT_EQ(arc.windowBox.X, 450);
    EXPECT_EQ(arc.windowBox.Y, 650);
    EXPECT_EQ(arc.windowBox.Width, 100);
    EXPECT_EQ(arc.windowBox.Height, 50);
    EXPECT_FLOAT_EQ(display->GetMapScale(), 300.0f / 40.0f);
    EXPECT_EQ(display->ColorSlot(0).current, plat::gfx::MakeArgb(255, 255, 255, 255));
    EXPECT_EQ(display->ColorSlot(1).current, plat::gfx::MakeArgb(255, 0, 0, 0));
}

struct GeometryCase {
    const char* keys;
    int mode;
    float cx, cy, radius;
    int rings;
};

class GeometryTable : public NdFixture<ScriptedNd<NavigationDisplayBase>>,
                      public ::testing::WithParamInterface<GeometryCase> {};

// Each mode reads its own keys; a radius or ring count of 0 or less keeps its default.
TEST_P(GeometryTable, ModeKeysSetCentreRadiusAndRings) {
    const GeometryCase& c = GetParam();
    Make(c.keys);
    const auto& g = display->Geometry(c.mode);
    EXPECT_EQ(g.center.X, c.cx);
    EXPECT_EQ(g.center.Y, c.cy);
    EXPECT_EQ(g.radius, c.radius);
    EXPECT_EQ(g.rings, c.rings);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GeometryTable,
    ::testing::Values(GeometryCase{"HeadingArcCenter = 500,830\nHeadingArcRadius = 560\nHeadingArcRings = 4\n", 0, 500,
                                   830, 560, 4},
                      GeometryCase{"HeadingRoseCenter = 500,500\nHeadingRoseRadius = 340\n", 1, 500, 500, 340, 2},
                      GeometryCase{"HeadingPlanRadius = 0\nHeadingPlanRings = -3\n", 2, 500, 1000, 300, 2},
                      GeometryCase{"HeadingArcRadius = -5\nHeadingArcRings = 0\n", 0, 500, 1000, 300, 2}));

// ARC at heading 5 with a visible range of 180: ticks from -170 to 185; -150 is labelled 21. At
// heading 355 the span runs from 170 to 535 and its "N" is the tick at 360.
TEST_F(BaseNd, ArcTickSpanAndLabels) {
    Make("HeadingArcWindow = NO\n");
    display->data.heading = 5;
    Draw();
    auto texts = Texts();
    EXPECT_EQ(Count(texts, L"21"), 1);
    EXPECT_EQ(Count(texts, L"N"), 1);
    EXPECT_EQ(Count(texts, L"S"), 1); // 180 only: -180 is outside the span
    EXPECT_EQ(int(texts.size()), 12);

    display->data.heading = 355;
    Draw();
    texts = Texts();
    EXPECT_EQ(Count(texts, L"N"), 1);
    EXPECT_EQ(Count(texts, L"S"), 1);
    EXPECT_EQ(Count(texts, L"21"), 1);
}

// The heading window shows the nearest whole degree, three characters.
TEST_F(BaseNd, HeadingWindowRoundsToThreeDigits) {
    Make();
    for (auto [heading, text] : {std::pair{359.6, L"360"}, {4.4, L"004"}, {89.5, L"090"}}) {
        display->data.heading = heading;
        Draw();
        EXPECT_NE(FindText(text), nullptr) << heading;
    }
}

// PLAN with the north mark only: one letter, one mark; with all directions four of each.
TEST_F(BaseNd, PlanFixIndexes) {
    Make("HeadingInitialMode = ROSE\nHeadingPlanWindow = NO\n");
    display->SelectMode(NavigationDisplayBase::MODE_PLAN);
    Draw();
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"N"});
    EXPECT_EQ(recorder.Of(DrawRecord::Op::FillPolygon).size(), 1u);
}

struct RingCase {
    float range;
    int rings;
    std::vector<std::wstring> digits;
};

class RingTable : public NdFixture<ScriptedNd<NavigationDisplayBase>>, public ::testing::WithParamInterface<RingCase> {};

// Rings at 1 .. Rings-1 divisions, each labelled with its distance: whole numbers plain, else one
// decimal; a single division draws neither ring nor digit.
TEST_P(RingTable, RingsAndDigitsPerRange) {
    const RingCase& c = GetParam();
    Make("HeadingArcWindow = NO\nHeadingNavNeedlesVisible = NO\nHeadingArcRangeDigitDisplay = YES\nHeadingArcRings = " + std::to_string(c.rings) +
         "\nHeadingInitialRange = " + std::to_string(c.range) + "\nHeadingArcVisibleRange = 0\n");
    display->data.heading = 0;
    Draw();
    std::vector<std::wstring> digits;
    for (const std::wstring& t : Texts())
        if (t != L"N" && t != L"000" && t != L"3" && t != L"33")
            digits.push_back(t);
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(int(recorder.Of(DrawRecord::Op::Ellipse).size()), c.rings - 1);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RingTable,
                         ::testing::Values(RingCase{10, 4, {L"2.5", L"5", L"7.5"}}, RingCase{40, 2, {L"20"}},
                                           RingCase{80, 4, {L"20", L"40", L"60"}}, RingCase{40, 1, {}}));

// The main display halves the range in ROSE: at 10 NM its 2.5 NM ring is twelve dashes and its outer
// 5 NM ring a full circle, labelled too.
TEST_F(MainNd, RoseTenDrawsTheInnerRingAsDashes) {
    Make("HeadingRoseWindow = NO\nHeadingRoseRangeDigitDisplay = YES\nHeadingRoseBorderLine = NO\n"
         "HeadingRoseFixIndexShape = NONE\nHeadingIndexSize = 0\nTrackIndexShape = NONE\n");
    display->inputs.userExperience = 0;
    display->inputs.efisNdModeIndex = 2;
    display->block.NdRangeNm = 10;
    Draw();
    Draw();
    EXPECT_EQ(display->GetMode(), NavigationDisplayBase::MODE_ROSE);
    EXPECT_EQ(display->GetRange(), 5.0f);
    EXPECT_NE(FindText(L"2.5"), nullptr);
    EXPECT_NE(FindText(L"5"), nullptr);
    // One full ring (5 NM); the needles' dots are circles too, so count only those of radius R.
    int rings = 0;
    for (const auto* e : recorder.Of(DrawRecord::Op::Ellipse))
        if (std::fabs((e->points[1].X - e->points[0].X) - 600.0f) < 1.0f)
            ++rings;
    EXPECT_EQ(rings, 1);
}

// The EFIS mode index sets the block's mode and flags; the map waits for the IRS.
TEST_F(MainNd, EfisIndexWritesTheBlockAndTheMapFollowsTheIrs) {
    Make();
    const NavigationDisplay::EfisModeRow rows[] = {
        {1, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 0, 1, 1}, {2, 0, 1, 1}};
    for (int index : {0, 2, 4, 3, 1}) {
        display->inputs.efisNdModeIndex = index;
        Draw();
        const SharedCockpitBlock& b = display->block;
        EXPECT_EQ(b.NdMode, rows[index].ndMode) << index;
        EXPECT_EQ(b.CourseNeedleShown, rows[index].courseNeedleShown) << index;
        EXPECT_EQ(b.FlightPlanShown, rows[index].flightPlanShown) << index;
        EXPECT_EQ(display->GetMode(), rows[index].ndMode) << index;
    }
    display->inputs.userExperience = 1;
    display->inputs.irsAlignment = 0;
    Draw();
    EXPECT_FALSE(display->IsMapValid());
    EXPECT_NE(FindText(L"MAP NOT AVAIL"), nullptr);
    display->inputs.irsAlignment = 2;
    Draw();
    EXPECT_TRUE(display->IsMapValid());
    display->inputs.irsAlignment = 1;
    Draw();
    EXPECT_TRUE(display->IsMapValid()) << "aligning again after alignment keeps the map";
    display->inputs.irsAlignment = 0;
    Draw();
    EXPECT_FALSE(display->IsMapValid());
}

// Traffic around the present position (45 N, 5 E), heading north, own altitude 10000 ft.
class BaseTraffic : public BaseNd {
protected:
    void Prepare() override {
        display->UseTraffic(service);
        display->data.latitude = 45.0;
        display->data.longitude = 5.0;
        display->data.indicatedAltitude = 10000;
    }
    void MakeTraffic(const std::string& keys = "") {
        Make("HeadingArcWindow = NO\nHeadingArcVisibleRange = 0\nTCASDisplay = YES\nHeadingArcRadius = 400\n" + keys);
        display->Traffic().Update();
        Draw();
    }
    // A target `nm` north of the present position.
    static FakeTarget North(uint32_t id, double nm, double altitude, double vs = 0) {
        return FakeTarget{id, 45.0 + nm / 60.0, 5.0, altitude, vs, 5000};
    }
    FakeTrafficService service;
};

// The first record is the user's own aircraft; others are placed by distance and bearing at the map
// scale, coloured by distance (strict), with the relative altitude in hundreds.
TEST_F(BaseTraffic, SymbolsByDistanceAndRelativeAltitude) {
    service.targets = {North(0, 0, 10000), North(1, 4.0, 10250), North(2, 3.9, 9750), North(3, 9.0, 10000, 101),
                       North(4, 8.9, 10000, -101)};
    MakeTraffic();
    const float scale = 400.0f / 40.0f;
    const auto texts = Texts();
    const DrawRecord* above = FindText(L"2");
    const DrawRecord* below = FindText(L"-2");
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    const auto& danger = display->ColorSlot(45).current;
    const auto& nearColor = display->ColorSlot(44).current;
    const auto& normal = display->ColorSlot(43).current;
    EXPECT_EQ(above->brush, nearColor) << "exactly at the danger distance is near";
    EXPECT_EQ(below->brush, danger);
    EXPECT_NEAR(above->points[0].Y, 1000 - 4.0f * scale, 1.0f);
    EXPECT_NEAR(above->points[0].X, 500 + 15.0f, 1.0f) << "text right of the symbol";
    int normals = 0, arrows = 0;
    for (const auto* r : recorder.Of(DrawRecord::Op::String)) {
        if (r->text == L"0" && r->brush == normal)
            ++normals;
        if (r->text.size() == 1 && (r->text[0] == wchar_t(225) || r->text[0] == wchar_t(226)))
            ++arrows;
    }
    EXPECT_EQ(normals, 1) << "exactly at the near distance is normal";
    EXPECT_EQ(arrows, 2);
    EXPECT_EQ(Count(texts, L"0"), 2);
}

// With a band the limits themselves are outside it; below the minimum height nothing is drawn.
TEST_F(BaseTraffic, BandLimitsAreStrict) {
    service.targets = {North(0, 0, 10000), North(1, 5, 12700), North(2, 5, 12699), North(3, 5, 7300)};
    MakeTraffic();
    display->SetTcasLowerLimit(-2700);
    display->SetTcasUpperLimit(2700);
    Draw();
    auto texts = Texts();
    texts.erase(std::remove(texts.begin(), texts.end(), L"N"), texts.end());
    EXPECT_EQ(texts, std::vector<std::wstring>{L"26"});
}

// The source keeps at most 100 targets whatever the service claims, and answers null past them.
TEST(TrafficSourceTest, BoundedAtOneHundred) {
    FakeTrafficService service;
    for (uint32_t i = 0; i < 150; ++i)
        service.targets.push_back(FakeTarget{i, 45, 5, 1000, 0, 100});
    service.listCount = 150;
    TrafficSource source(&service);
    source.Update();
    EXPECT_EQ(source.GetCount(), 100);
    EXPECT_EQ(source.GetItem(100), nullptr);
    EXPECT_NE(source.GetItem(99), nullptr);
}

// An unchanged range does not update; a changed one does at once. Without a service nothing happens.
TEST(TrafficSourceTest, RangeChangesUpdateAtOnce) {
    FakeTrafficService service;
    TrafficSource source(&service);
    source.SetRange(40);
    EXPECT_EQ(service.lists, 1);
    source.SetRange(40);
    EXPECT_EQ(service.lists, 1);
    source.SetRange(20);
    EXPECT_EQ(service.lists, 2);
    TrafficSource none(nullptr);
    none.SetRange(10);
    none.Update();
    EXPECT_EQ(none.GetCount(), 0);
}

// In list mode the vertical speed comes from the altitude change: a new target reads 0, one that climbed
// 20 ft since the last update reads 1200 ft/min.
TEST(TrafficSourceTest, ListModeDerivesTheVerticalSpeed) {
    FakeTrafficService service;
    service.listMode = 1;
    service.targets = {FakeTarget{7, 45, 5, 1000, 0, 0}};
    TrafficSource source(&service);
    source.Update();
    EXPECT_EQ(source.GetItem(0)->GetVerticalSpeed(), 0);
    service.targets[0].altitude = 1020;
    source.Update();
    EXPECT_EQ(source.GetItem(0)->GetVerticalSpeed(), 1200);
}

// The main display: danger a filled square with an alert above 900 ft, near a filled circle,
// others a diamond unless threat only; texts always signed.
class MainTraffic : public MainNd {
protected:
    void Prepare() override {
        display->UseTraffic(service);
        display->data.latitude = 45.0;
        display->data.longitude = 5.0;
        display->data.indicatedAltitude = 10000;
        display->data.heightAboveGround = 5000;
        display->inputs.userExperience = 0;
        display->inputs.efisNdModeIndex = 3;
        display->block.NdRangeNm = 40;
    }
    FakeTrafficService service;
};

TEST_F(MainTraffic, SymbolsTextsAndThreatOnly) {
    service.targets = {FakeTarget{0, 45, 5, 10000, 0, 5000}, FakeTarget{1, 45.05, 5, 10250, 0, 5000},
                       FakeTarget{2, 45.1, 5, 9750, 0, 5000}, FakeTarget{3, 45.3, 5, 10000, 0, 5000}};
    Make("HeadingArcWindow = NO\nHeadingArcVisibleRange = 0\nTCASDangerDistance = 4\nTCASNearDistance = 9\n");
    display->alerts = 0;
    Draw();
    EXPECT_NE(FindText(L"+2"), nullptr);
    EXPECT_NE(FindText(L"-2"), nullptr);
    EXPECT_NE(FindText(L"+0"), nullptr);
    EXPECT_EQ(display->alerts, 1) << "one danger target, one alert request per draw";
    display->SetTcasState(false, true);
    Draw();
    EXPECT_EQ(FindText(L"+0"), nullptr) << "threat only hides other traffic";
    display->SetTcasState(true, false);
    Draw();
    EXPECT_EQ(FindText(L"+2"), nullptr);
}

} // namespace

// The MCDU's tuning modes beside the VOR idents: "M" for the pilot's, "R" for a panel's, 100 units
// from an ident of three characters and 180 from any other, away from the display's middle.
TEST_F(MainNd, TuningLettersStandBesideTheVorIdents) {
    Make("InfoVOR1IdPosition = 100,900\nInfoVOR1IdAlignment = LEFT\n"
         "InfoVOR2IdPosition = 900,900\nInfoVOR2IdAlignment = RIGHT\n");
    display->inputs.bearingSelector1 = display->inputs.bearingSelector2 = 2;
    display->data.nav1Signal = display->data.nav2Signal = true;
    display->data.nav1Ident = display->data.nav2Ident = true;
    display->data.nav1IdentText = L"AB";
    display->data.nav2IdentText = L"ABC";
    const struct {
        int vor1Mode, vor2Mode;
        const wchar_t* vor1Letter;
        const wchar_t* vor2Letter;
    } cases[] = {{1, 2, L"M", L"R"}, {2, 1, L"R", L"M"}, {0, 0, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vor1Mode);
        display->inputs.vor1TuneMode = c.vor1Mode;
        display->inputs.vor2TuneMode = c.vor2Mode;
        Draw();
        std::vector<const plat::gfx::DrawRecord*> letters;
        for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
            if (r->text == L"M" || r->text == L"R") letters.push_back(r);
        if (!c.vor1Letter) {
            EXPECT_TRUE(letters.empty()) << "the flight management's tuning is not marked";
            continue;
        }
        ASSERT_EQ(letters.size(), 2u);
        for (const auto* r : letters) {
            const bool left = r->points[0].X < 500.0f;
            EXPECT_EQ(r->text, left ? c.vor1Letter : c.vor2Letter);
            EXPECT_NEAR(r->points[0].X, left ? 100.0f + 180.0f : 900.0f - 100.0f, 0.5f);
            EXPECT_EQ(r->align, left ? plat::gfx::StringAlignment::Near : plat::gfx::StringAlignment::Far);
        }
    }
    display->inputs.vor1TuneMode = 1;
    display->inputs.efisNdModeIndex = 4;
    Draw();
    Draw();
    EXPECT_EQ(FindText(L"M"), nullptr) << "PLAN shows no corner texts";
}
