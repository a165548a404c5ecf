// The Fmgc's speeds: ECON, the managed target of every phase and branch, the managed-descent window,
// the V-speeds, VAPP and the thrust limit of each lever zone.
#include "fmgc/Performance.h"
#include "tests/fmgc/FmgcTestSupport.h"

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979;

// One climb figure serves for climb and cruise, and one Mach for all three regimes, because the
// test expects these to be equal.
struct EconCase {
    int altitude, costIndex;
    int climb, descent;
    double mach;
};

TEST(EconSpeeds, FromTheCostIndexWithinTheirCeilings) {
    // The Mach numbers fit 0.77 plus 0.001428 per unit of cost index: 30 gives 0.81284 and 50
    // gives 0.8414, while 100 would give 0.9128 and is held at 0.86. At cost index 0, climb and
    // descent speeds are both 13 kt higher at 20000 ft than at 33000 ft.
    const EconCase cases[] = {
        {33000, 0, 281, 241, 0.77},  {35000, 50, 298, 298, 0.8414}, {33000, 100, 319, 340, 0.86},
        {20000, 0, 294, 254, 0.77},  {41000, 999, 340, 340, 0.86},  {33000, 30, 292, 276, 0.81284},
    };
    for (const EconCase& c : cases) {
        int climb = 0, cruise = 0, descent = 0;
        double climbMach = 0, cruiseMach = 0, descentMach = 0;
        ComputeEconSpeeds(c.altitude, c.costIndex, climb, climbMach, cruise, cruiseMach, descent, descentMach);
        EXPECT_EQ(climb, c.climb) << "CI " << c.costIndex << " at " << c.altitude;
        EXPECT_EQ(cruise, c.climb);
        EXPECT_EQ(descent, c.descent) << "CI " << c.costIndex << " at " << c.altitude;
        EXPECT_NEAR(climbMach, c.mach, 1e-9);
        EXPECT_EQ(cruiseMach, climbMach);
        EXPECT_EQ(descentMach, climbMach);
    }
    // The sweep asserts no exact values, only that no pair of cost index (0 to 994 in sevens) and
    // altitude (0 to 45000 ft) breaks the ceilings of 340 kt and Mach 0.86.
    for (int ci = 0; ci <= 999; ci += 7)
        for (int h = 0; h <= 45000; h += 5000) {
            int climb, cruise, descent;
            double m1, m2, m3;
            ComputeEconSpeeds(h, ci, climb, m1, cruise, m2, descent, m3);
            EXPECT_LE(std::max(climb, descent), 340);
            EXPECT_LE(m1, 0.86);
        }
}

// An aircraft in the climb at FL200: 437 t, clean, 300 kt at Mach 0.7 (the Mach 0.8414 of ECON at cost
// index 50 is 360 kt here), VLS 174.
class SpeedsTest : public FmgcTest {
protected:
    void SetUp() override {
        // The base SetUp creates fmgc_ and connects the peers, so it has to run before the
        // configuration, the cost index and the frame below.
        FmgcTest::SetUp();
        FmgcInputs& in = peers_.in;
        in.onGround = false;
        in.altitude = 20000.0;
        in.heightAboveGround = 20000.0;
        in.airspeedRaw = 300.0;
        // Kilograms and pounds are separate readings that nothing here keeps in step. The SRS
        // cases change only the kilograms and the table V-speeds only the pounds, so a new case
        // must set the unit that its figure is computed from.
        in.perf.totalWeightKg = 437000.0;
        in.perf.totalWeightLb = 437000.0 / 0.45359237;
        in.perf.emptyWeightKg = 177000.0;
        // The altitude also exists twice. Cases that set in.altitude to 8000 leave this one at
        // 20000 ft, and so move the speed limit without moving the performance figures.
        in.perf.altitude = 20000.0;
        in.perf.airspeed = 300.0;
        in.perf.mach = 0.7;
        in.perf.maxOperatingSpeed = 365.0;
        in.perf.gearUp = true;
        fmgc_->SetAircraftConfig(10, "", "");
        fmgc_->SetCostIndex(50);
        Refresh();
    }
    // One frame at the readings, the FMS phase then put back where the test wants it.
    void Refresh(int fmsPhase = FmsPhaseClimb) {
        Frame();
        fmgc_->SetFmsPhase(fmsPhase);
    }
};

struct ManagedCase {
    const char* name;
    // The argument matters beyond choosing a branch: at 8000 ft in the climb, -1 gives the limit
    // speed of 250 kt, while asking for phase 3 by number gives the ECON speed of 300 kt.
    int phase; // argument; -1: the present phase
    int fmsPhase;
    std::function<void(FmgcInputs&, Fmgc&)> setup;
    int expected;
    bool machTarget;
};

// GoogleTest finds this overload by argument type and uses it to print a parameter. Without it, a
// failure would show the bytes of the struct in place of the case name.
void PrintTo(const ManagedCase& c, std::ostream* out) {
    *out << c.name;
}

class ManagedSpeed : public SpeedsTest, public ::testing::WithParamInterface<ManagedCase> {};

TEST_P(ManagedSpeed, OfThePhaseAndBranch) {
    const ManagedCase& c = GetParam();
    // The setup runs before the frame so that its readings are the ones the update takes in.
    // Refresh then sets the FMS phase, which the update might otherwise have moved.
    c.setup(peers_.in, *fmgc_);
    Refresh(c.fmsPhase);
    EXPECT_EQ(fmgc_->ComputeManagedSpeed(c.phase), c.expected);
    EXPECT_EQ(fmgc_->IsMachTarget(), c.machTarget);
    EXPECT_EQ(fmgc_->GetSpeedMarginLow(), -1) << "no window out of managed descent";
}

const auto none = [](FmgcInputs&, Fmgc&) {};
// VLS 150: configuration 2 at 534 t stalls at 136.5 kt.
void Srs(FmgcInputs& in, Fmgc& f) {
    in.verticalMode = 10;
    in.perf.totalWeightKg = 534000.0;
    in.perf.flapDeflection = 8000.0;
    // V2 140 lies below the VLS of 150, and the case with no V2 at all expects the same 170 kt
    // with all engines, so the entered V2 is not what sets that target.
    f.SetV2(140);
}
std::function<void(FmgcInputs&, Fmgc&)> Selected(int speed, double mach) {
    // The lambda captures both numbers by value, since it is called long after Selected has
    // returned. A value of -1 stands for no selection of that kind.
    return [speed, mach](FmgcInputs&, Fmgc& f) {
        f.SetCruiseSpeedMode(1);
        f.SetPreselectedCruiseSpeedAndMach(speed, mach);
    };
}
void NextWaypointAt220(FmgcInputs&, Fmgc& f) {
    FlightPlan& plan = *f.GetActivePlan();
    const double position[3] = {0.0, 0.0, 0.0};
    const wchar_t* names[] = {L"AAA", L"BBB", L"CCC", L"END OF F-PLN"};
    for (std::uint32_t i = 0; i < 4; ++i)
        plan.SetWaypoint(i, names[i], -1, position, i == 3 ? LegEndOfPlan : LegWaypoint, 0, L"");
    plan.SetWaypointCount(4);
    // Waypoint 1 must be the next one for its 220 kt to count. The case asks for the climb phase,
    // where the target would otherwise be the 300 kt of ECON.
    plan.SetNextWaypointIndex(1);
    plan.GetWaypoint(1)->speed = 220;
    plan.GetWaypoint(1)->speedConstraint = 1;
}

// Mach targets are expected as knots in the ratio of the present airspeed to the present Mach,
// with the fraction dropped. At 300 kt and Mach 0.7, Mach 0.8 is 342.86, so 342, and Mach 0.75 is
// 321.43, so 321. The lower of speed and Mach wins: a selected 300 kt stays below 321 and is used,
// while 330 gives way to the Mach. Beyond the crossover, 260 kt at Mach 0.8 makes Mach 0.8414 into
// 273.
INSTANTIATE_TEST_SUITE_P(Cases, ManagedSpeed, ::testing::Values(
        ManagedCase{"preflight: the entered V2", 1, 1, [](FmgcInputs&, Fmgc& f) { f.SetV2(150); }, 150, false},
        ManagedCase{"take-off without a V2", 2, 2, none, -1, false},
        ManagedCase{"take-off: the table's V2", 2, 2,
         [](FmgcInputs& in, Fmgc&) {
             // Only user experience 0 lets the table fill in a missing V2; the case before this
             // one has no entry either and expects -1.
             in.userExperience = 0;
             in.perf.totalWeightLb = 1000000.0;
             in.perf.flapConfiguration = 3;
         },
         146, false},
        ManagedCase{"SRS, all engines", 3, 3, [](FmgcInputs& in, Fmgc& f) { Srs(in, f), in.allEnginesRunning = true; }, 170, false},
        ManagedCase{"SRS, an engine out", 3, 3, Srs, 160, false},
        ManagedCase{"SRS without a V2", 3, 3,
         [](FmgcInputs& in, Fmgc& f) { Srs(in, f), f.SetV2(-1), in.allEnginesRunning = true; }, 170, false},
        ManagedCase{"the next waypoint's speed", 3, 3, NextWaypointAt220, 220, false},
        ManagedCase{"approach, clean: green dot", -1, 6, none, 229, false},
        ManagedCase{"approach, configuration 1: S", -1, 6, [](FmgcInputs& in, Fmgc&) { in.perf.flapConfiguration = 1; }, 192, false},
        ManagedCase{"approach, configuration 3: F over VAPP", -1, 6,
         [](FmgcInputs& in, Fmgc&) { in.perf.flapConfiguration = 3, in.perf.flapDeflection = 10000.0; }, 183, false},
        ManagedCase{"approach, FULL: VAPP", -1, 6,
         [](FmgcInputs& in, Fmgc&) { in.perf.flapConfiguration = 5, in.perf.flapDeflection = 16384.0; }, 153, false},
        ManagedCase{"climb below the limit altitude", -1, 3, [](FmgcInputs& in, Fmgc&) { in.altitude = 8000.0; }, 250, false},
        ManagedCase{"climb phase asked for: no limit", 3, 3, [](FmgcInputs& in, Fmgc&) { in.altitude = 8000.0; }, 300, false},
        ManagedCase{"cruise below the climb limit", -1, 4, [](FmgcInputs& in, Fmgc&) { in.altitude = 9000.0; }, 250, false},
        ManagedCase{"climb ECON", -1, 3, none, 300, false},
        ManagedCase{"climb ECON beyond the crossover", -1, 3,
         [](FmgcInputs& in, Fmgc&) { in.perf.airspeed = 260.0, in.perf.mach = 0.8; }, 273, true},
        ManagedCase{"descent ECON", -1, 5, none, 300, false},
        ManagedCase{"cruise, selected speed", 4, 4, Selected(280, -1.0), 280, false},
        ManagedCase{"cruise, selected Mach", 4, 4, Selected(-1, 0.8), 342, true},
        ManagedCase{"cruise, selected speed below its Mach", 4, 4, Selected(300, 0.75), 300, false},
        ManagedCase{"cruise, selected speed above its Mach", 4, 4, Selected(330, 0.75), 321, true},
        ManagedCase{"cruise, selected without a speed or a Mach", 4, 4, Selected(-1, -1.0), 300, false}));

struct WindowCase {
    const char* name;
    double altitude;
    int thrustMode;
    int trend;
    double airspeed;
    int expected, low, high;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class DescentWindow : public SpeedsTest, public ::testing::WithParamInterface<WindowCase> {};

// Managed descent (DES with NAV): a window of 20 kt either side of the target; on idle thrust the
// speed goes with the trend inside it.
TEST_P(DescentWindow, AroundTheTarget) {
    const WindowCase& c = GetParam();
    FmgcInputs& in = peers_.in;
    in.verticalMode = 7;
    in.lateralMode = 5;
    in.thrustMode = c.thrustMode;
    in.predictedTrend = c.trend;
    in.altitude = c.altitude;
    in.perf.airspeed = c.airspeed;
    Refresh(FmsPhaseDescent);
    // Refresh sets the descent phase after its own frame, so this second frame is the first to run
    // in descent.
    Frame(); // the descent phase below 1.2 x the limit altitude takes the limit speed as its target
    EXPECT_EQ(fmgc_->ComputeManagedSpeed(-1), c.expected);
    EXPECT_EQ(fmgc_->GetSpeedMarginLow(), c.low);
    EXPECT_EQ(fmgc_->GetSpeedMarginHigh(), c.high);
    // The target is the middle of the window, (230 + 270) / 2 = 250 or (280 + 320) / 2 = 300, even
    // where the commanded speed has gone to an edge.
    EXPECT_EQ(fmgc_->GetDescentTargetSpeed(), (c.low + c.high) / 2);
}

// With the limit target, the 300 kt being flown does not pull the answer up to the edge at 270: a
// trend of -100 gives 246, and it takes 1000 or -1000 to reach 270 or 230. With the ECON target,
// the present speed is the starting point, so 250 and 340 kt with no trend are held at 280 and
// 320. SPEED thrust ignores the trend and keeps 250.
INSTANTIATE_TEST_SUITE_P(Cases, DescentWindow, ::testing::Values(
        WindowCase{"limit target, idle, slowing", 11000.0, 4, -100, 300.0, 246, 230, 270},
        WindowCase{"limit target, idle, speeding up", 11000.0, 4, 1000, 300.0, 270, 230, 270},
        WindowCase{"limit target, idle, slowing hard", 11000.0, 4, -1000, 300.0, 230, 230, 270},
        WindowCase{"limit target, SPEED", 11000.0, 1, -100, 300.0, 250, 230, 270},
        WindowCase{"ECON, idle: the present speed with the trend", 20000.0, 4, -200, 300.0, 295, 280, 320},
        WindowCase{"ECON, idle, slow", 20000.0, 4, 0, 250.0, 280, 280, 320},
        WindowCase{"ECON, idle, fast", 20000.0, 4, 0, 340.0, 320, 280, 320}));

TEST_F(SpeedsTest, ApproachSpeedAddsAThirdOfTheHeadWindBetweenFiveAndFifteen) {
    FmgcInputs& in = peers_.in;
    const struct {
        double windSpeed, angle; // wind from heading + angle, degrees
        int expected;
    } cases[] = {
        {0, 0, 150},   // 1.23 x 118 = 145.1, + 5
        {30, 0, 155},  // head wind 30: + 10
        {60, 0, 160},  // + 20, held at 15
        {45, 30, 158}, // 39 kt of head wind: + 13
        {30, 90, 150}, // a cross wind adds nothing: + 5
        {30, 180, 150}, // a tail wind: + 5
    };
    for (const auto& c : cases) {
        // A heading other than zero makes sure that the wind is taken relative to the aircraft. If
        // the wind direction were used alone, the head wind of the first cases would come out too
        // small.
        in.perf.headingRadians = 1.0;
        in.perf.windDirectionRadians = 1.0 + c.angle * kPi / 180.0;
        in.perf.windSpeed = c.windSpeed;
        Refresh();
        EXPECT_EQ(fmgc_->GetApproachSpeed(5, -1.0), c.expected) << c.windSpeed << " kt at " << c.angle;
    }
    // The entry is used as it stands, although it is below the 145.1 kt that the computed speed
    // starts from before any wind is added.
    fmgc_->SetApproachSpeed(141);
    EXPECT_EQ(fmgc_->GetApproachSpeed(5, -1.0), 141) << "the entered VAPP";
}

TEST_F(SpeedsTest, VSpeedsAreTheEntriesOrWithoutThemAndUserExperienceZeroTheTables) {
    FmgcInputs& in = peers_.in;
    in.perf.totalWeightLb = 1000000.0;
    in.perf.flapConfiguration = 3;
    Refresh();
    // Weight and flaps would be enough for the tables, yet -1 is returned until user experience is
    // 0.
    EXPECT_EQ(fmgc_->GetV1(), -1);
    EXPECT_EQ(fmgc_->GetV2(), -1);
    in.userExperience = 0;
    Refresh();
    EXPECT_EQ(fmgc_->GetV1(), 138);
    EXPECT_EQ(fmgc_->GetVr(), 140);
    EXPECT_EQ(fmgc_->GetV2(), 146);
    // An entry takes precedence over the table's 138 kt at once, with no frame in between.
    fmgc_->SetV1(130);
    EXPECT_EQ(fmgc_->GetV1(), 130);
}

TEST_F(SpeedsTest, ThrustLimitOfEachLeverZone) {
    FmgcInputs& in = peers_.in;
    in.perf.outsideTemperature = 15.0;
    in.perf.altitude = 1000.0;
    fmgc_->SetFlexTemp(45);
    fmgc_->SetReductionAltitude(1500);
    Refresh();
    const double clb = GetClimbN1(15.0, 1000), mct = GetMctN1(15.0, 1000), toga = GetTogaN1(15.0, 1000);
    const double flex = GetFlexN1(15.0, 1000, 45);
    // These assertions guard the comparison below: if two ratings were equal, a zone returning the
    // wrong one would still pass. FLEX must also lie above the climb thrust at the reduction
    // altitude, or the floor tested later would hide it.
    ASSERT_LT(clb, mct);
    ASSERT_LT(mct, toga);
    ASSERT_GT(flex, GetClimbN1(15.0, 1500)) << "FLEX 45 at sea level gives more than CLB";
    ASSERT_LT(flex, toga);
    // Indexed by lever zone. Zones 2 and 3 share the climb limit, and zones 0, 1 and 7 have none,
    // as has the out-of-range -1 below.
    const double expected[] = {0.0, 0.0, clb, clb, flex, mct, toga, 0.0};
    for (int zone = 0; zone <= 7; ++zone)
        EXPECT_DOUBLE_EQ(fmgc_->GetThrustLimit(zone), expected[zone]) << "zone " << zone;
    EXPECT_EQ(fmgc_->GetThrustLimit(-1), 0.0);

    // A higher FLEX temperature means less thrust. At 70 it would fall below climb thrust at the
    // 1500 ft reduction altitude, which then becomes the limit of zone 4.
    fmgc_->SetFlexTemp(70);
    EXPECT_DOUBLE_EQ(fmgc_->GetThrustLimit(4), GetClimbN1(15.0, 1500)) << "no less than CLB at THR RED";

    // No frame is run after moving the levers, so the result depends on asking the peers for the
    // zone at the time of the call and not on the reading kept from the last update.
    in.highestLeverZone = 5;
    EXPECT_DOUBLE_EQ(fmgc_->GetCurrentThrustLimit(), mct) << "the levers' zone now, between frames";
    in.highestLeverZone = 3;
    EXPECT_DOUBLE_EQ(fmgc_->GetCurrentThrustLimit(), clb);

    // Above 7000 ft, zone 6 is limited to MCT. This altitude needs a Refresh because the limits
    // work from the readings of the last frame.
    in.perf.altitude = 12000.0;
    Refresh();
    EXPECT_DOUBLE_EQ(fmgc_->GetThrustLimit(6), GetMctN1(15.0, 12000)) << "TOGA above 7000 ft";
}

} // namespace
