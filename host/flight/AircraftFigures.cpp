/*
 * Turns the text of an aircraft file into a checked set of figures, driven by one table that ties
 * each name to its place in the struct and its accepted range. Each line is looked up, checked for
 * repetition, parsed, range-checked and stored. After the last line the table is walked again to
 * find names that were not given, and then the figures are compared with each other. The first
 * problem ends the parse with an exception, so a caller gets either a complete set or none. A new
 * figure needs a table row as well as a struct member, or the file cannot set it.
 */
#include "host/flight/AircraftFigures.h"

#include "host/LineReader.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace simhost {
namespace {

// A row reaches its figure in one of two ways: by a member pointer, or, where that is null, by a
// function that returns the address. One of the two must be set, as the parser calls `element`
// without a further test when `field` is null.
struct FigureRow {
    const char* name;
    double AircraftFigures::*field; // null for the array entries below
    // Both bounds are inclusive, in the unit that the name ends with.
    double low, high;
    double* (*element)(AircraftFigures&) = nullptr;
};

// A member pointer can name the whole array but not one element of it, so each tank gets its own
// function with the index fixed at compile time. N must stay below kTankCount, since operator[]
// does not check it.
template <int N>
double* Tank(AircraftFigures& f) {
    return &f.tankGallons[N];
}
// The index counts from 0 while the settings count from 2, so Autobrake<0> holds setting 2 and
// Autobrake<3> setting 5.
template <int N>
double* Autobrake(AircraftFigures& f) {
    return &f.autobrakeMps2[N];
}

using F = AircraftFigures;

// Each range keeps the model's arithmetic finite and its laws in the regime they were written for.
const FigureRow kRows[] = {
    {"empty_weight_kg", &F::emptyWeightKg, 1000, 1e6},
    {"zero_fuel_weight_kg", &F::zeroFuelWeightKg, 1000, 1e6},
    {"max_zero_fuel_weight_kg", &F::maxZeroFuelWeightKg, 1000, 1e6},
    {"max_takeoff_weight_kg", &F::maxTakeoffWeightKg, 1000, 1e6},
    {"tank_center_gal", nullptr, 0, 1e5, &Tank<0>},
    {"tank_left_main_gal", nullptr, 0, 1e5, &Tank<1>},
    {"tank_left_aux_gal", nullptr, 0, 1e5, &Tank<2>},
    {"tank_left_tip_gal", nullptr, 0, 1e5, &Tank<3>},
    {"tank_right_main_gal", nullptr, 0, 1e5, &Tank<4>},
    {"tank_right_aux_gal", nullptr, 0, 1e5, &Tank<5>},
    {"tank_right_tip_gal", nullptr, 0, 1e5, &Tank<6>},
    {"tank_center2_gal", nullptr, 0, 1e5, &Tank<7>},
    {"wing_area_m2", &F::wingAreaM2, 10, 2000},
    {"wing_span_m", &F::wingSpanM, 5, 120},
    {"oswald_efficiency", &F::oswaldEfficiency, 0.3, 1.0},
    {"cl0", &F::cl0, -0.5, 1.0},
    {"cl_alpha_per_rad", &F::clAlphaPerRad, 2, 8},
    {"cl_flaps_full", &F::clFlapsFull, 0, 2},
    {"cl_max_clean", &F::clMaxClean, 0.5, 2.5},
    {"cl_max_slats_full", &F::clMaxSlatsFull, 0, 2},
    {"cl_max_flaps_full", &F::clMaxFlapsFull, 0, 2},
    {"cd0", &F::cd0, 0.005, 0.2},
    {"cd_flaps_full", &F::cdFlapsFull, 0, 0.5},
    {"cd_slats_full", &F::cdSlatsFull, 0, 0.5},
    {"cd_gear", &F::cdGear, 0, 0.5},
    {"cd_spoilers", &F::cdSpoilers, 0, 0.5},
    {"spoiler_lift_loss", &F::spoilerLiftLoss, 0, 0.9},
    {"drag_rise_mach", &F::dragRiseMach, 0.5, 1.0},
    {"wave_drag_slope", &F::waveDragSlope, 0, 5},
    {"flaps_full_deg", &F::flapsFullDeg, 1, 60},
    {"slats_full_deg", &F::slatsFullDeg, 1, 60},
    {"neutral_alpha_deg", &F::neutralAlphaDeg, -5, 10},
    {"elevator_alpha_deg_per_percent", &F::elevatorAlphaDegPerPercent, 0.01, 1},
    {"trim_alpha_deg_per_percent", &F::trimAlphaDegPerPercent, 0, 1},
    {"alpha_time_constant_s", &F::alphaTimeConstantS, 0.1, 5},
    {"max_roll_rate_deg_s", &F::maxRollRateDegS, 1, 60},
    {"roll_time_constant_s", &F::rollTimeConstantS, 0.1, 5},
    {"max_pitch_deg", &F::maxPitchDeg, 10, 80},
    {"max_bank_deg", &F::maxBankDeg, 10, 80},
    {"gear_height_m", &F::gearHeightM, 0.5, 20},
    {"gear_transit_s", &F::gearTransitS, 1, 60},
    {"rotation_rate_deg_s", &F::rotationRateDegS, 0.5, 10},
    {"rotation_dynamic_pressure_pa", &F::rotationDynamicPressurePa, 500, 20000},
    {"rotation_elevator_percent", &F::rotationElevatorPercent, 1, 100},
    {"tail_strike_pitch_deg", &F::tailStrikePitchDeg, 5, 20},
    {"rolling_friction", &F::rollingFriction, 0.001, 0.2},
    {"braking_friction", &F::brakingFriction, 0.05, 1.0},
    {"autobrake_low_mps2", nullptr, 0.5, 10, &Autobrake<0>},
    {"autobrake_medium_mps2", nullptr, 0.5, 10, &Autobrake<1>},
    {"autobrake_high_mps2", nullptr, 0.5, 10, &Autobrake<2>},
    {"autobrake_max_mps2", nullptr, 0.5, 10, &Autobrake<3>},
    {"static_thrust_n", &F::staticThrustN, 1000, 1e6},
    {"thrust_exponent", &F::thrustExponent, 1, 5},
    {"thrust_mach_lapse", &F::thrustMachLapse, 0, 0.8},
    {"reverse_thrust_fraction", &F::reverseThrustFraction, 0, 1},
    {"reverse_max_n1", &F::reverseMaxN1, 10, 100},
    {"idle_n1", &F::idleN1, 5, 50},
    {"idle_n2", &F::idleN2, 20, 80},
    {"max_n1", &F::maxN1, 50, 120},
    {"max_n2", &F::maxN2, 50, 120},
    {"spool_up_s", &F::spoolUpS, 0.2, 20},
    {"spool_down_s", &F::spoolDownS, 0.2, 20},
    {"idle_fuel_flow_kg_h", &F::idleFuelFlowKgH, 0, 5000},
    {"tsfc_kg_per_n_h", &F::tsfcKgPerNH, 0.005, 0.2},
    {"egt_idle_rise_c", &F::egtIdleRiseC, 0, 1000},
    {"egt_max_rise_c", &F::egtMaxRiseC, 0, 1500},
};

// Used for the error text alone. %g shortens large bounds, so a weight range reads "1000 to
// 1e+06".
std::string Range(const FigureRow& row) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%g to %g", row.low, row.high);
    return buffer;
}

} // namespace

AircraftFigures ParseAircraftFigures(const std::string& file, const std::string& text) {
    AircraftFigures figures;
    // Collects the names met so far. It serves twice: to refuse a repeated name within the loop
    // and to find missing ones after it.
    std::set<std::string> seen;
    for (const SourceLine& line : ReadLines(file, text)) {
        // Relies on ReadLines handing over lines with at least one word.
        const std::string& name = line.words[0].text;
        const FigureRow* row = nullptr;
        for (const FigureRow& candidate : kRows)
            if (name == candidate.name) row = &candidate;
        // Fail has to throw here, because row is dereferenced below.
        if (!row) line.Fail("unknown aircraft figure \"" + name + "\"");
        // insert reports false in `second` when the name was already in the set, so one call both
        // tests and records it.
        if (!seen.insert(name).second) line.Fail("\"" + name + "\" given twice");
        const Word& word = line.At(1, "value");
        const auto value = ParseNumber(word.text);
        // The finite test must come before the range check: NaN compares false with both bounds
        // and would pass it. A number in quotes is refused too.
        if (word.quoted || !value || !std::isfinite(*value)) line.Fail("bad value \"" + word.text + "\"");
        if (*value < row->low || *value > row->high)
            line.Fail(name + " " + word.text + " is out of range (" + Range(*row) + ")");
        // Checked after the value, so a line with a bad value and surplus words is reported for
        // its value. The store follows once the whole line has passed.
        line.ExpectCount(2);
        *(row->field ? &(figures.*(row->field)) : row->element(figures)) = *value;
    }
    const auto fail = [&](const std::string& message) { throw FormatError(file + ":1: " + message); };
    // Without this a figure left out would silently keep its default of 0, which many of the
    // ranges exclude. The first missing name in table order is the one reported.
    for (const FigureRow& row : kRows)
        if (!seen.count(row.name)) fail(std::string("missing aircraft figure \"") + row.name + "\"");
    // The single ranges overlap (idle_n2 may be 80 and max_n2 50), so they can't ensure this.
    // Equal values are refused as well, because the engine model divides by maximum minus idle N1.
    if (figures.idleN1 >= figures.maxN1 || figures.idleN2 >= figures.maxN2)
        fail("idle N1 and N2 must lie below their maximum");
    // Keeps N1 rising as the throttle moves further into reverse; with the two equal, more reverse
    // would not change it.
    if (figures.reverseMaxN1 <= figures.idleN1) fail("reverse_max_n1 must lie above idle_n1");
    // Equal weights are allowed here. This runs before the next check, which needs empty and
    // maximum zero fuel weight to be in order to leave room between them.
    if (figures.emptyWeightKg > figures.maxZeroFuelWeightKg || figures.maxZeroFuelWeightKg > figures.maxTakeoffWeightKg)
        fail("the weights must run empty <= maximum zero fuel <= maximum take-off");
    // Both ends are included: with 180,000 kg empty and 250,000 kg maximum, 250,000 passes and
    // 250,001 fails.
    if (figures.zeroFuelWeightKg < figures.emptyWeightKg || figures.zeroFuelWeightKg > figures.maxZeroFuelWeightKg)
        fail("zero_fuel_weight_kg must lie between the empty and the maximum zero fuel weight");
    return figures;
}

} // namespace simhost
