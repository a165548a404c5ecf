// The host flying its aircraft without modules: the frame chain, the scenario actions that set up a
// flight, the key effects of the flight controls, and tokens written from outside.
#include "FlightFixture.h"

#include "host/Host.h"
#include "host/flight/Simulation.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace simhost;

// A tank level token counts a full tank as 8388607, which is 2^23 - 1, so dividing the token by it
// gives a share from 0 to 1.
constexpr double kFullTank = 8388607.0;
// 6.7 pounds per gallon divided by the pounds in a kilogram, about 3.04 kg; it turns tank sizes in
// gallons into the kilograms SetFuel takes.
constexpr double kKgPerGallon = 6.7 / 2.20462262;

class HostFlight : public ::testing::Test {
protected:
    // The aircraft is loaded before the host is asked for its flight. The pointer is borrowed: the
    // fixture never deletes it.
    HostFlight() {
        host.LoadAircraft(ShippedFigures());
        flight = host.Flight();
    }
    // The tests count 18 frames as one second, so 18 * 60 is a minute of flight.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.RunFrame();
    }
    // The looked-up id is dereferenced without a check, here and in Set, so the name must be one
    // SimState knows.
    double T(const char* name) { return host.State().TokenNumber(*SimState::TokenIdByName(name)); }
    void Set(const char* name, double value) { host.State().SetToken(*SimState::TokenIdByName(name), value); }

    // Declared before the host, so it is constructed first and destroyed last.
    SimRoot root;
    Host host;
    Simulation* flight = nullptr;
};

// The wing tanks fill first, each to the same share; the centre tanks take the rest.
TEST_F(HostFlight, FuelFillsTheWingTanksFirst) {
    // With these sizes the wings hold about 71722 kg and the centre about 51664 kg.
    const double wings = 2 * (8000 + 3000 + 800) * kKgPerGallon, centre = 17000 * kKgPerGallon;
    struct Case {
        double kg, wingShare, centreShare;
    };
    // 30000 kg stays in the wings at a share of about 0.418. 100000 kg fills them and leaves about
    // 28278 kg, a share of 0.547, for the centre. The third case sits exactly on the boundary,
    // with full wings and an empty centre.
    const Case cases[] = {{0, 0, 0}, {30000, 30000 / wings, 0}, {wings, 1, 0}, {100000, 1, (100000 - wings) / centre}};
    std::string error;
    // A known zero fuel weight makes the expected total weight below simply 130000 kg plus the
    // case's fuel.
    ASSERT_TRUE(flight->SetZeroFuelWeight(130000, error)) << error;
    for (const Case& c : cases) {
        ASSERT_TRUE(flight->SetFuel(c.kg, error)) << error;
        EXPECT_NEAR(flight->FuelKg(), c.kg, 1.0);
        for (const char* tank : {"FUEL_LEFT_MAIN_LEVEL", "FUEL_RIGHT_AUX_LEVEL", "FUEL_LEFT_TIP_LEVEL"})
            EXPECT_NEAR(T(tank) / kFullTank, c.wingShare, 1e-6) << c.kg << " " << tank;
        EXPECT_NEAR(T("FUEL_CENTER_LEVEL") / kFullTank, c.centreShare, 1e-6) << c.kg;
        // The tank levels are read straight after SetFuel; the total weight is read only after a
        // frame has run.
        Frames(1);
        EXPECT_NEAR(host.State().Expression("(A:TOTAL WEIGHT, Pound)")->number, (130000 + c.kg) * 2.20462262, 5.0);
    }
}

TEST_F(HostFlight, WeightsBeyondTheAircraftsLimitsAreRefused) {
    std::string error;
    // 100000 kg lies below the lower limit of 129000 and 180000 kg, further down, above the upper
    // one of 178000, so both ends of the range are tried.
    EXPECT_FALSE(flight->SetZeroFuelWeight(100000, error));
    EXPECT_NE(error.find("zero fuel weight outside 129000 to 178000 kg"), std::string::npos) << error;
    EXPECT_FALSE(flight->SetZeroFuelWeight(180000, error));
    EXPECT_FALSE(flight->SetFuel(200000, error));
    EXPECT_NE(error.find("fuel outside 0 to"), std::string::npos) << error;
    // This weight is accepted, so the next refusal can come only from the sum: 175000 + 110000 =
    // 285000 kg.
    ASSERT_TRUE(flight->SetZeroFuelWeight(175000, error));
    EXPECT_FALSE(flight->SetFuel(110000, error));
    EXPECT_NE(error.find("above the maximum take-off weight"), std::string::npos) << error;
    // The gross weight must still be the accepted 175000 kg plus the fuel held before the refused
    // calls.
    EXPECT_NEAR(flight->GrossWeightKg(), 175000 + flight->FuelKg(), 1e-6) << "a refused request changes nothing";
}

// Running engines burn their fuel from the centre tank first; the weight goes down with it.
TEST_F(HostFlight, TheEnginesBurnFuelFromTheCentreFirst) {
    std::string error;
    // 80000 kg is more than the wings hold, so the centre tank starts with roughly 8300 kg to
    // burn. With less fuel than the wings take there would be nothing in the centre to draw from.
    ASSERT_TRUE(flight->SetFuel(80000, error));
    flight->SetEnginesRunning(true);
    for (int e = 1; e <= 4; ++e) Set(("ENG" + std::to_string(e) + "_THROTTLE").c_str(), 1.0);
    const double fuel = flight->FuelKg(), wing = T("FUEL_LEFT_MAIN_LEVEL"), centre = T("FUEL_CENTER_LEVEL");
    Frames(18 * 60);
    const double burnt = fuel - flight->FuelKg();
    // The hourly flow is read once, after the minute, and divided by 60; the 30 kg tolerance
    // leaves room for a flow that differed earlier in that minute.
    EXPECT_NEAR(burnt, flight->Engines().TotalFuelFlowKgH() / 60.0, 30.0) << "a minute at take-off thrust";
    EXPECT_LT(T("FUEL_CENTER_LEVEL"), centre);
    // Compared exactly, because no fuel at all may leave the wings while the centre tank still has
    // some.
    EXPECT_EQ(T("FUEL_LEFT_MAIN_LEVEL"), wing);
    // Engines are numbered from 0 in the model and from 1 in the tokens, so Engine(1) is ENG2. The
    // token is in pounds per hour.
    EXPECT_NEAR(T("ENG2_FUEL_FLOW"), flight->Engines().Engine(1).fuelFlowKgH * 2.20462262, 1e-6);
}

TEST_F(HostFlight, EnginesRunningOrOffSetTheirSwitches) {
    // The engines are put into the running state at once, with no start sequence to wait for:
    // after a single frame N2 already reads 60, above the 55 the generator needs.
    flight->SetEnginesRunning(true);
    Frames(1);
    for (const char* token : {"ENG1_STATE_895", "ENG3_STARTER", "ENG4_GENERATOR_SWITCH"}) EXPECT_EQ(T(token), 1.0) << token;
    EXPECT_EQ(T("ENG2_N2"), 60.0);
    EXPECT_EQ(T("ENG1_GENERATOR_SOURCE"), 28.0) << "the generator gives its voltage above 55 % N2";
    EXPECT_GT(T("ENG1_HYDRAULIC_PRESSURE"), 0.0);
    flight->SetEnginesRunning(false);
    Frames(1);
    EXPECT_EQ(T("ENG1_STATE_895"), 0.0);
    EXPECT_EQ(T("ENG1_N1"), 0.0);
    EXPECT_EQ(T("ENG1_GENERATOR_SOURCE"), 0.0);
}

// Placed in the air at a speed, the indicated speed and altitude read what was asked; the flight goes
// on from there (the scenario sets nothing more).
TEST_F(HostFlight, PlacedInTheAirItReadsWhatWasAskedAndFliesOn) {
    // The arguments are position, altitude, heading and indicated speed. The tokens are checked
    // without running a frame, so PlaceAt has to write them itself.
    flight->PlaceAt({47.0, 11.0}, 12000, 90, 280);
    EXPECT_EQ(T("ON_GROUND"), 0.0);
    EXPECT_NEAR(T("AIRSPEED_INDICATED"), 280.0, 1e-6);
    EXPECT_NEAR(T("ALTITUDE_INDICATED"), 12000.0, 2.0);
    EXPECT_NEAR(T("HEADING"), 90.0, 1e-9);
    const double longitude = T("LONGITUDE");
    Frames(18 * 10);
    EXPECT_GT(T("LONGITUDE"), longitude) << "eastbound";
    EXPECT_GT(host.State().Expression("(A:AIRSPEED TRUE, knot)")->number, 300.0) << "true airspeed above the indicated at altitude";

    // Altitude 0 with speed 0 puts the aircraft on the ground again, even though it was flying
    // just before.
    flight->PlaceAt({47.0, 11.0}, 0, 270, 0);
    EXPECT_EQ(T("ON_GROUND"), 1.0);
    EXPECT_EQ(T("AIRSPEED_INDICATED"), 0.0);
}

// A token someone else writes (a test, a scenario's token action) is the model's new state from the
// next frame on, as a value set through the simulator's menus.
TEST_F(HostFlight, ATokenWrittenFromOutsideIsTaken) {
    Set("HEADING", 123.0);
    Frames(1);
    // The token must keep the written value and the model's own state must match it; a model that
    // ignored the write would put its old heading back.
    EXPECT_NEAR(T("HEADING"), 123.0, 1e-9);
    EXPECT_NEAR(flight->Flight().State().headingDeg, 123.0, 1e-9);

    // Three tokens are written before one frame, and the model has to take them together. The
    // speed gets a tolerance of 0.5 because that frame already flies the aircraft.
    Set("ON_GROUND", 0.0);
    Set("ALTITUDE", 3000.0);
    Set("AIRSPEED_INDICATED", 250.0);
    Frames(1);
    EXPECT_FALSE(flight->Flight().State().onGround);
    EXPECT_NEAR(T("AIRSPEED_INDICATED"), 250.0, 0.5);
    const double altitude = T("ALTITUDE");
    Frames(18 * 5);
    EXPECT_NE(T("ALTITUDE"), altitude) << "flying on, not frozen";

    // With slew active a whole second of frames must leave the latitude exactly equal, not just
    // close.
    host.State().SetExpression("(A:IS SLEW ACTIVE, number)", 1.0);
    const double held = T("LATITUDE");
    Frames(18);
    EXPECT_EQ(T("LATITUDE"), held) << "slewing holds the aircraft where it is";
}

// Values far outside what the simulator gives, written over the model's tokens and inputs, leave
// every token it writes a finite number over ten minutes.
TEST_F(HostFlight, ExtremeOutsideValuesLeaveEveryTokenFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    flight->SetEnginesRunning(true);
    // The table mixes NaN, infinities, huge finite numbers and zeros where a division might use
    // them, such as the altimeter setting and the fuel weight per gallon.
    const std::pair<const char*, double> writes[] = {
        {"ALTITUDE", 1e300},          {"AIRSPEED_INDICATED", 1e9},  {"VERTICAL_SPEED", -1e9},
        {"PITCH", nan},               {"BANK", inf},                {"HEADING", -1e300},
        {"LATITUDE", 1e300},          {"LONGITUDE", -inf},          {"ENG1_N1", 1e9},
        {"ENG2_THROTTLE", nan},       {"ENG3_THROTTLE", -1e9},      {"WIND_SPEED", 1e9},
        {"WIND_DIRECTION", nan},      {"FUEL_CENTER_LEVEL", -1e12}, {"MAGNETIC_VARIATION", nan},
        {"ALTIMETER_HPA", 0},         {"AP_MASTER", 1},             {"AP_ALTITUDE_HOLD", 1},
        {"AP_ALTITUDE", 1e12},        {"AP_VERTICAL_SPEED", -1e12}, {"AP_BANK_LIMIT", nan},
        {"FUEL_WEIGHT_PER_GALLON", 0}, {"ON_GROUND", 0}};
    for (const auto& [name, value] : writes) Set(name, value);
    host.State().SetExpression("(A:ELEVATOR DEFLECTION PCT, percent)", inf);
    Frames(18 * 600);
    // The inputs written as no number stay so (the model reads them as 0); everything else is finite.
    for (const auto& [name, id] : SimState::TokenNames()) {
        bool input = false;
        // Only a name written as NaN or infinity is exempt. ALTITUDE was written as 1e300, which
        // is finite, so it must still read finite at the end.
        for (const auto& [written, value] : writes) input |= name == written && !std::isfinite(value);
        if (!input) EXPECT_TRUE(std::isfinite(host.State().TokenNumber(id))) << name << " " << host.State().TokenNumber(id);
    }
}

TEST_F(HostFlight, TheGearTravelsInTheAirAndStaysDownOnTheGround) {
    host.SendKeyEvent(0x10022, 0);
    EXPECT_EQ(T("GEAR_HANDLE"), 1.0) << "the ground lock holds the handle";
    // Twelve seconds is longer than the gear's transit, so a gear that had started to move would
    // show it.
    Frames(18 * 12);
    EXPECT_EQ(T("GEAR_CENTER"), 16383.0) << "weight on the wheels";
    flight->PlaceAt({47.0, 11.0}, 5000, 90, 200);
    Frames(1);
    host.SendKeyEvent(0x10022, 0);
    EXPECT_EQ(T("GEAR_HANDLE"), 0.0);
    // Half the travel after 5 seconds means a transit of about 10; the 6 seconds that follow bring
    // the total to 11, enough to finish.
    Frames(18 * 5);
    EXPECT_NEAR(T("GEAR_LEFT"), 16383.0 / 2, 16383.0 * 0.05) << "half way after half the transit time";
    Frames(18 * 6);
    EXPECT_EQ(T("GEAR_RIGHT"), 0.0);
    host.SendKeyEvent(0x10022, 0);
    EXPECT_EQ(T("GEAR_HANDLE"), 1.0);
    host.SendKeyEvent(0x1021F, 0);
    EXPECT_EQ(T("GEAR_HANDLE"), 0.0) << "the overspeed answer puts the lever up";
}

TEST_F(HostFlight, TheFlightControlEventsMoveYokeAndSurfaces) {
    struct Case {
        int32_t event;
        uint32_t value;
        const char* expression;
        double percent;
    };
    // The axis values are signed numbers carried in an unsigned parameter, with 16384 as full
    // travel. Pitch changes sign: -8192 gives 50 percent. Roll keeps it: 4096 gives 25. 40000 lies
    // beyond full travel and is held at -100.
    const Case cases[] = {
        {0x100E2, static_cast<uint32_t>(-8192), "(A:YOKE Y POSITION, percent)", 50.0},
        {0x100E2, static_cast<uint32_t>(-8192), "(A:ELEVATOR DEFLECTION PCT, percent)", 50.0},
        {0x100E2, 40000, "(A:ELEVATOR DEFLECTION PCT, percent)", -100.0},
        {0x100E3, 4096, "(A:YOKE X POSITION, percent)", 25.0},
        {0x100E3, 4096, "(A:AILERON LEFT DEFLECTION PCT, percent)", 25.0},
        {0x100E6, 16384, "(A:ELEVATOR DEFLECTION PCT, percent)", -100.0},
    };
    for (const Case& c : cases) {
        // No frame runs between the event and the reading, so the event itself has to move the
        // controls.
        host.SendKeyEvent(c.event, c.value);
        EXPECT_NEAR(host.State().Expression(c.expression)->number, c.percent, 1e-9) << std::hex << c.event;
    }
    host.SendKeyEvent(0x1033C, 0);
    EXPECT_EQ(T("ENG2_GENERATOR_SWITCH"), 1.0);
}

} // namespace
