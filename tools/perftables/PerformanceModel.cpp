#include "tools/perftables/PerformanceModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace perfmodel {
namespace {

// --- Standard atmosphere (feet, degrees C, knots) ----------------------------------------------

constexpr double kTropopause = 36089.0;

double IsaTemperature(double h) {
    return 15.0 - 0.0019812 * std::min(h, kTropopause);
}
double DensityRatio(double h) {
    if (h <= kTropopause) return std::pow(1.0 - 6.8755856e-6 * h, 4.2558797);
    return 0.2970756 * std::exp(-(h - kTropopause) / 20805.8);
}
double SpeedOfSound(double h) {
    return 661.4786 * std::sqrt((IsaTemperature(h) + 273.15) / 288.15);
}
// The true airspeed of a calibrated airspeed, with compressibility left out, and of a Mach number;
// the lower of the two, as a speed schedule flies them.
double TrueAirspeed(double h, double cas, double mach) {
    return std::min(cas / std::sqrt(DensityRatio(h)), mach * SpeedOfSound(h));
}
double Theta(double t) {
    return (t + 273.15) / 288.15;
}

double Round(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// The value of x in [lo, hi] at which f, rising in x, reaches the target.
double Solve(const std::function<double(double)>& f, double target, double lo, double hi) {
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) < target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// --- The figures of the aircraft's documents -----------------------------------------------------

constexpr std::array<std::array<int, 10>, 9> kTakeoff = {{
    {1268, 152, 154, 161, 154, 156, 162, 155, 157, 163},
    {1213, 150, 152, 159, 152, 154, 160, 153, 155, 161},
    {1158, 148, 150, 157, 150, 152, 158, 151, 153, 159},
    {1103, 144, 146, 152, 146, 148, 153, 147, 149, 154},
    {1048, 140, 142, 148, 142, 144, 149, 143, 145, 150},
    {993, 136, 138, 145, 138, 140, 146, 139, 141, 147},
    {965, 132, 134, 141, 134, 136, 142, 135, 137, 143},
    {938, 129, 131, 138, 131, 133, 139, 132, 134, 140},
    {608, 129, 131, 138, 131, 133, 139, 132, 134, 140},
}};
constexpr std::array<int, 5> kStallWeights = {328, 437, 546, 628, 683};
constexpr std::array<std::array<int, 6>, 5> kStallSpeeds = {{
    {138, 115, 108, 106, 105, 103},
    {159, 133, 124, 122, 121, 118},
    {178, 148, 138, 135, 134, 132},
    {193, 159, 148, 146, 145, 141},
    {203, 167, 153, 152, 150, 147},
}};
constexpr std::array<int, 6> kFlapLimits = {350, 280, 233, 225, 206, 200};

constexpr std::array<int, 9> kGreenDotAltitudes = {10000, 20000, 28000, 30000, 32000, 34000, 36000, 38000, 40000};
constexpr std::array<int, 9> kGreenDotLightest = {190, 199, 208, 210, 211, 212, 212, 211, 208};
constexpr std::array<int, 9> kGreenDotHeaviest = {264, 278, 287, 287, 285, 282, 270, 257, 246};

constexpr std::array<int, 12> kN1Altitudes = {-2000, 3000, 7000, 11000, 15000, 19000,
                                              23000, 27000, 31000, 35000, 39000, 41000};
constexpr std::array<double, 12> kClimbN1Coldest = {77.2, 80.0, 81.5, 82.5, 84.7, 88.1,
                                                   89.5, 90.8, 92.5, 94.4, 94.7, 94.6};

// Climb: the first rows and the top row as given.
constexpr double kClimbTimes[4] = {0, 56, 78, 99};
constexpr double kClimbDistances[4] = {0, 1.9, 3.0, 4.0};
constexpr double kClimbFuels[4] = {0, 0, 153, 296};
constexpr double kClimbTopTime = 1194, kClimbTopDistance = 134.1, kClimbTopFuel = 4053;
constexpr double kClimbTopTimeSlope = 9.27;

constexpr std::array<int, 13> kCruiseAltitudes = {39000, 37000, 35000, 33000, 31000, 29000, 28000,
                                                  27000, 26000, 25000, 23000, 21000, 19000};
constexpr std::array<int, 13> kCruiseTas = {447, 447, 450, 454, 458, 459, 452, 445, 438, 432, 419, 406, 394};
constexpr std::array<int, 7> kCruiseHighestRow = {918, 973, 1055, 1161, 1290, 1440, 1620};

// --- Model constants (docs/performance-tables.md) ------------------------------------------------

// N1: corrected N1 falls by this much per degree above the flat-rating temperature (ISA + 15).
constexpr double kDerate = -0.18;
constexpr double kMctAboveClimb = 2.5;  // corrected N1
constexpr double kTogaAboveClimb = 4.0; // corrected N1
// Climb schedule: 250 kt below 10000 ft, then a calibrated airspeed fitted to the given top distance,
// within Mach 0.84.
constexpr double kClimbMach = 0.84;
// Descent: idle, 300 kt / Mach 0.84 above 10000 ft and 250 kt below; sink rate and idle fuel flow
// (all engines, before the read factor) by altitude.
constexpr double kDescentMach = 0.84;
double DescentRate(double h) { return 1500.0 + 0.04 * h; } // ft/min
double DescentFuelFlow(double h) { return 0.9 - 0.006 * h / 1000.0; } // kg/s
constexpr double kDescentSlopeFactor = 0.0012; // per 1000 kg, of every descent base

double Flat(double h) {
    return IsaTemperature(h) + 15.0;
}
double DerateAbove(double t, double h) {
    return kDerate * std::max(0.0, t - Flat(h));
}

// Corrected climb N1 at an altitude, linear between the columns of the given row (held at the ends).
double CorrectedClimbN1(double h) {
    const double coldest = std::sqrt(Theta(-54.0));
    if (h <= kN1Altitudes.front()) return kClimbN1Coldest.front() / coldest;
    for (size_t j = 0; j + 1 < kN1Altitudes.size(); ++j) {
        if (h <= kN1Altitudes[j + 1]) {
            const double f = (h - kN1Altitudes[j]) / double(kN1Altitudes[j + 1] - kN1Altitudes[j]);
            return (kClimbN1Coldest[j] + (kClimbN1Coldest[j + 1] - kClimbN1Coldest[j]) * f) / coldest;
        }
    }
    return kClimbN1Coldest.back() / coldest;
}

void BuildSpeeds(Tables& t) {
    t.takeoff = kTakeoff;
    t.stallWeights = kStallWeights;
    t.stallSpeeds = kStallSpeeds;
    t.flapLimits = kFlapLimits;
    t.gearLimit = 250;
    t.maxMach = 0.86;

    // Green dot between the given lightest and heaviest rows, by the square root of the weight (the
    // speed of a given lift coefficient goes with it).
    t.greenDotAltitudes = kGreenDotAltitudes;
    const double light = std::sqrt(327600.0), heavy = std::sqrt(655200.0);
    for (int r = 0; r < 10; ++r) {
        t.greenDotWeights[r] = 327600 + 36400 * r;
        const double f = (std::sqrt(double(t.greenDotWeights[r])) - light) / (heavy - light);
        for (int c = 0; c < 9; ++c)
            t.greenDot[r][c] = int(std::lround(kGreenDotLightest[c] + (kGreenDotHeaviest[c] - kGreenDotLightest[c]) * f));
    }
}

void BuildN1(Tables& t, std::vector<std::string>& problems) {
    t.n1Altitudes = kN1Altitudes;
    for (int k = 0; k < 10; ++k)
        t.togaAltitudes[k] = -2000 + 1000 * k;
    for (int i = 0; i < 28; ++i) {
        const int temperature = -54 + 4 * i;
        t.n1Temperatures[i] = temperature;
        const double root = std::sqrt(Theta(temperature));
        for (int j = 0; j < 12; ++j) {
            const double h = kN1Altitudes[j], corrected = CorrectedClimbN1(h) + DerateAbove(temperature, h);
            t.climbN1[i][j] = Round(root * corrected, 1);
            t.mctN1[i][j] = Round(root * (corrected + kMctAboveClimb), 1);
        }
        for (int k = 0; k < 10; ++k) {
            const double h = t.togaAltitudes[k];
            t.togaN1[i][k] = Round(root * (CorrectedClimbN1(h) + kTogaAboveClimb + DerateAbove(temperature, h)), 1);
        }
    }
    for (int j = 0; j < 12; ++j)
        if (t.climbN1[0][j] != kClimbN1Coldest[j]) problems.push_back("the CLB row at -54 C is not the given one");

    // Flexible take-off: the take-off N1 of the assumed temperature. base / slope carry the outside
    // temperature (physical N1 = corrected N1 x sqrt(theta)); flat temperature and factor 1 the
    // airport altitude; factor 2 the derate per degree of assumed temperature.
    constexpr int kFlexRows[8] = {-2000, 0, 2000, 4000, 6000, 8000, 10000, 14000};
    const double seaLevel = CorrectedClimbN1(0.0) + kTogaAboveClimb;
    for (int r = 0; r < 8; ++r) {
        const double h = kFlexRows[r];
        t.flexByAltitude[r] = {kFlexRows[r], Round(Flat(h), 1),
                               Round(CorrectedClimbN1(h) + kTogaAboveClimb - seaLevel, 2), kDerate};
    }
    for (int i = 0; i < 28; ++i) {
        const int temperature = t.n1Temperatures[i];
        const double root = std::sqrt(Theta(temperature));
        t.flexByTemperature[i] = {Round(root * seaLevel, 1), Round(1.0 / root, 4), temperature};
    }
}

// Climb bands of 1000 ft from 3000 ft up, each with its time, distance and fuel.
void BuildClimb(Tables& t, std::vector<std::string>& problems) {
    // Rate of climb R0 (1 - h / H): H and R0 so that the band from 2000 ft takes the given 21 s and
    // the bands above add up to the given top time.
    auto bandTime = [](double H, double r0, double h1, double h2) { return H / r0 * std::log((H - h1) / (H - h2)); };
    auto r0For = [&](double H) { return H * std::log((H - 2000.0) / (H - 3000.0)) / (kClimbTimes[3] - kClimbTimes[2]); };
    auto upperTime = [&](double H) {
        double sum = 0.0;
        for (int i = 4; i < 40; ++i)
            sum += bandTime(H, r0For(H), (i - 1) * 1000.0, i * 1000.0);
        return sum;
    };
    // A higher ceiling keeps the rate up and shortens the climb: solve on the negated time.
    const double H = Solve([&](double h) { return -upperTime(h); }, -(kClimbTopTime - kClimbTimes[3]), 40000.0, 400000.0);
    const double r0 = r0For(H);

    std::array<double, 40> dt{};
    for (int i = 4; i < 40; ++i)
        dt[i] = bandTime(H, r0, (i - 1) * 1000.0, i * 1000.0);
    auto mid = [](int i) { return (i - 0.5) * 1000.0; };
    auto distanceAbove = [&](double cas) {
        double sum = 0.0;
        for (int i = 4; i < 40; ++i)
            sum += dt[i] * TrueAirspeed(mid(i), mid(i) < 10000.0 ? 250.0 : cas, kClimbMach) / 3600.0;
        return sum;
    };
    const double cas = Solve(distanceAbove, kClimbTopDistance - kClimbDistances[3], 250.0, 400.0);
    // Fuel flow falls off with altitude from the band from 2000 ft: f3 exp(-b (h - 2500)).
    const double f3 = (kClimbFuels[3] - kClimbFuels[2]) / (kClimbTimes[3] - kClimbTimes[2]);
    auto fuelAbove = [&](double b) {
        double sum = 0.0;
        for (int i = 4; i < 40; ++i)
            sum += dt[i] * f3 * std::exp(-b * (mid(i) - 2500.0));
        return sum;
    };
    const double b = Solve([&](double x) { return -fuelAbove(x); }, -(kClimbTopFuel - kClimbFuels[3]), 0.0, 1e-3);

    double time = kClimbTimes[3], distance = kClimbDistances[3], fuel = kClimbFuels[3];
    const double slopePerBase = kClimbTopTimeSlope / kClimbTopTime;
    for (int i = 0; i < 40; ++i) {
        double tb, db, fb;
        if (i < 4) {
            tb = kClimbTimes[i], db = kClimbDistances[i], fb = kClimbFuels[i];
        } else {
            time += dt[i];
            distance += dt[i] * TrueAirspeed(mid(i), mid(i) < 10000.0 ? 250.0 : cas, kClimbMach) / 3600.0;
            fuel += dt[i] * f3 * std::exp(-b * (mid(i) - 2500.0));
            tb = std::round(time), db = Round(distance, 1), fb = std::round(fuel);
        }
        // The weight lengthens the whole climb in proportion, as the given top slope does the time.
        t.climb[i] = {tb, Round(tb * slopePerBase, 2), db, Round(db * slopePerBase, 3), fb, Round(fb * slopePerBase, 2)};
    }
    const LinearRow& top = t.climb[39];
    if (top.timeBase != kClimbTopTime || top.timeSlope != kClimbTopTimeSlope || top.distanceBase != kClimbTopDistance ||
        top.fuelBase != kClimbTopFuel)
        problems.push_back("the climb's top row is not the given one");
}

void BuildCruise(Tables& t) {
    t.cruiseAltitudes = kCruiseAltitudes;
    t.cruiseTas = kCruiseTas;
    for (int c = 0; c < 7; ++c)
        t.cruiseWeights[c] = 44000 + 6000 * c;
    // Drag = parasitic (with the dynamic pressure q = sigma TAS^2) + induced (with W^2 / q). The given
    // highest row splits into a parasitic part, the value its end points give on a line in W^2, and
    // the rest; the other rows scale each part by their own dynamic pressure.
    const double w0 = t.cruiseWeights.front(), w1 = t.cruiseWeights.back();
    const double parasitic = (kCruiseHighestRow.front() * w1 * w1 - kCruiseHighestRow.back() * w0 * w0) / (w1 * w1 - w0 * w0);
    const double qTop = DensityRatio(kCruiseAltitudes[0]) * kCruiseTas[0] * kCruiseTas[0];
    for (int r = 0; r < 13; ++r) {
        const double ratio = DensityRatio(kCruiseAltitudes[r]) * kCruiseTas[r] * kCruiseTas[r] / qTop;
        for (int c = 0; c < 7; ++c)
            t.cruiseFuelFlow[r][c] = r == 0 ? kCruiseHighestRow[c]
                                            : int(std::lround(parasitic * ratio + (kCruiseHighestRow[c] - parasitic) / ratio));
    }
}

void BuildDescent(Tables& t) {
    auto step = [](double h1, double h2, double& time, double& distance, double& fuel) {
        const double h = 0.5 * (h1 + h2);
        const double dt = (h2 - h1) / DescentRate(h) * 60.0;
        time += dt;
        distance += dt * TrueAirspeed(h, h < 10000.0 ? 250.0 : 300.0, kDescentMach) / 3600.0;
        fuel += dt * DescentFuelFlow(h);
    };
    for (int r = 0; r < 39; ++r) {
        const int top = r < 38 ? 39000 - 1000 * r : 0;
        t.descentAltitudes[r] = top;
        double time = 0.0, distance = 0.0, fuel = 0.0;
        // The 2000 ft band reaches down to the ground; the ground's own band is empty.
        const int bottom = top <= 2000 ? 0 : top - 1000;
        for (int h = bottom; h < top; h += 1000)
            step(h, h + 1000, time, distance, fuel);
        const double tb = Round(time, 1), db = Round(distance, 2), fb = Round(fuel, 1);
        t.descent[r] = {tb, Round(tb * kDescentSlopeFactor, 4), db, Round(db * kDescentSlopeFactor, 4),
                        fb, Round(fb * kDescentSlopeFactor, 4)};
    }
}

} // namespace

Tables Build(std::vector<std::string>& problems) {
    Tables t{};
    BuildSpeeds(t);
    BuildN1(t, problems);
    BuildClimb(t, problems);
    BuildCruise(t);
    BuildDescent(t);
    return t;
}

} // namespace perfmodel
