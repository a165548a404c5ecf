/*
 * Turns the constant tables of perfdata into answers at the readings held in in_. Most lookups
 * find their place on an axis with Locate, which gives an interval and a fraction, and blend the
 * neighbouring entries with Lerp or Bilinear. Climb and descent first build a whole column for the
 * weight, ClimbRow from cumulative rows and DescentRow by summing bands; the same columns are
 * searched backwards to get an altitude from a distance. Nothing is cached or changed, so calls
 * need no order.
 */
#include "fmgc/PerformanceTables.h"

#include "fmgc/PerformanceData.h"

#include <algorithm>
#include <cmath>

using namespace perfdata;

namespace {

// Where x lies on a rising axis: the interval [i, i + 1] and the fraction within it, held to the first
// and last intervals' ends (a value that is not a number takes the first point).
struct Bracket {
    int i;
    double f;
};
// Needs at least two points in strictly rising order. The result's i is at most n - 2, so callers
// may read entry i + 1 unchecked. On the N1 temperature axis, 15 deg C lies between 14 and 18 and
// gives i = 17, f = 0.25.
template <typename Axis>
Bracket Locate(const Axis& axis, int n, double x) {
    // Written as a negated comparison so that NaN also ends here instead of reaching the search.
    if (!(x > axis(0))) return {0, 0.0};
    if (x >= axis(n - 1)) return {n - 2, 1.0};
    int i = 0;
    // Stops before the end because x is already known to be below the last point. An x equal to an
    // inner point falls in the interval below it, with f = 1.
    while (x > axis(i + 1))
        ++i;
    return {i, (x - axis(i)) / (axis(i + 1) - axis(i))};
}
template <typename T, int N>
Bracket Locate(const T (&axis)[N], double x) {
    return Locate([&](int i) { return double(axis[i]); }, N, x);
}

double Lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

// Bilinear interpolation in a table of rows (y) and columns (x): along the columns first.
template <typename Table>
double Bilinear(const Table& table, Bracket y, Bracket x) {
    const double a = Lerp(table[y.i][x.i], table[y.i][x.i + 1], x.f);
    const double b = Lerp(table[y.i + 1][x.i], table[y.i + 1][x.i + 1], x.f);
    return Lerp(a, b, y.f);
}

// The descent axis from the ground up: 0, 2000, 3000 ... 39000 ft.
int DescentAltitudeUp(int j) {
    return kDescentAltitudeAxis[kDescentAltitudes - 1 - j];
}

constexpr int kTogaTableTop = 7000;
constexpr int kHoldingAltitude = 19001;
constexpr double kHoldingFuelFactor = 0.012166667;
constexpr int kGreenDotLowestAltitude = 10000;
constexpr double kStallLowestTonnes = 110.0;

} // namespace

int PerformanceTables::WeightSteps(double weight, double offset) const {
    // Held to a range no aircraft leaves, so that what a far-out reading gives stays finite.
    const double steps = (Weight(weight) - in_.emptyWeightKg - offset) / 1000.0;
    // Converting NaN or an out-of-range double to int is undefined, hence the test and the clamp.
    // The cut is towards zero and the result may be negative: 400500 kg with an empty weight of
    // 180000 and an offset of 70200 gives 150.3, so 150.
    return std::isfinite(steps) ? int(std::trunc(std::clamp(steps, -1.0e6, 1.0e6))) : 0;
}

// --- Speeds -----------------------------------------------------------------------------------

int PerformanceTables::GetTakeoffSpeed(int configuration, int column) const {
    const int c = configuration - kTakeoffFirstConfiguration;
    if (c < 0 || c >= kTakeoffConfigurations || column < 1 || column > 3) return 0;
    // Part thousands are dropped: 699900 lb counts as 699 and does not yet reach a 700 row.
    const double klb = std::max(100.0, std::trunc(in_.totalWeightLb / 1000.0));
    // With the heaviest row first, the first one not above the weight is the nearest below it. Its
    // speeds are taken as they stand, without interpolation; another row order would break this.
    for (const TakeoffSpeedRow& row : kTakeoffSpeeds)
        if (row.weightKlb <= klb) return row.speeds[c][column - 1];
    return 0;
}

std::array<double, 6> PerformanceTables::GetStallSpeedRow(double weight) const {
    // The floor is applied before the cut to whole tonnes, so 250900 kg is looked up as 250.
    const double tonnes = std::trunc(std::max(Weight(weight) * 0.001, kStallLowestTonnes));
    const Bracket b = Locate(kStallWeights, tonnes);
    std::array<double, 6> row{};
    for (int c = 0; c < kConfigurations; ++c)
        row[c] = Lerp(kStallSpeeds[b.i][c], kStallSpeeds[b.i + 1][c], b.f);
    return row;
}

const int* PerformanceTables::GetFlapLimitSpeeds() {
    return kFlapLimitSpeeds;
}
int PerformanceTables::GetGearLimitSpeed() {
    return kGearLimitSpeed;
}
double PerformanceTables::GetMaxMach() {
    return kMaxMach;
}

int PerformanceTables::GetGreenDotTable(double weight) const {
    const Bracket altitude = Locate(kGreenDotAltitudeAxis, std::max(in_.altitude, double(kGreenDotLowestAltitude)));
    const Bracket w = Locate(kGreenDotWeightAxis, Weight(weight));
    // Cut, not rounded: 241.9 becomes 241.
    return int(std::trunc(Bilinear(kGreenDot, w, altitude)));
}

// --- Thrust -----------------------------------------------------------------------------------

double PerformanceTables::GetClimbN1(double temperature, int altitude) const {
    return Bilinear(kClimbN1, Locate(kN1TemperatureAxis, temperature), Locate(kN1AltitudeAxis, altitude));
}

double PerformanceTables::GetMctN1(double temperature, int altitude) const {
    return Bilinear(kMctN1, Locate(kN1TemperatureAxis, temperature), Locate(kN1AltitudeAxis, altitude));
}

double PerformanceTables::GetTogaN1(double temperature, int altitude) const {
    // There is no blending at the changeover: 7000 ft still uses the TOGA table, 7001 ft the MCT
    // table.
    if (altitude > kTogaTableTop) return GetMctN1(temperature, altitude);
    return Bilinear(kTogaN1, Locate(kN1TemperatureAxis, temperature), Locate(kTogaAltitudeAxis, altitude));
}

// Interpolates the five coefficients first, three by altitude and two by outside temperature, and
// only then applies the formula. Since -1 is the mark for no flexible temperature, it cannot be
// asked for as a temperature.
double PerformanceTables::GetFlexN1(double temperature, int altitude, int flexTemperature) const {
    if (flexTemperature == -1) return GetMctN1(temperature, altitude);
    const Bracket a = Locate([](int i) { return double(kFlexByAltitude[i].altitude); }, kFlexAltitudes, altitude);
    const Bracket t =
        Locate([](int i) { return double(kFlexByTemperature[i].temperature); }, kN1Temperatures, temperature);
    const FlexAltitudeRow &a0 = kFlexByAltitude[a.i], &a1 = kFlexByAltitude[a.i + 1];
    const FlexTemperatureRow &t0 = kFlexByTemperature[t.i], &t1 = kFlexByTemperature[t.i + 1];
    const double flat = Lerp(a0.flatTemperature, a1.flatTemperature, a.f);
    const double factor1 = Lerp(a0.factor1, a1.factor1, a.f);
    const double factor2 = Lerp(a0.factor2, a1.factor2, a.f);
    const double base = Lerp(t0.base, t1.base, t.f);
    const double slope = Lerp(t0.slope, t1.slope, t.f);
    // A slope that is not positive has no meaning in the formula; the continuous limit stands in.
    if (!(slope > 0.0)) return GetMctN1(temperature, altitude);
    return ((flexTemperature - flat) * factor2 + factor1) / slope + base;
}

double PerformanceTables::ComputeIdleN1() const {
    // A straight line on the indicated altitude: 29 percent at 0 ft, about 35.4 at 10000 ft.
    return 29.0 + in_.altitude * 0.0006430868;
}

// --- Climb ------------------------------------------------------------------------------------

namespace {
// The column numbers follow the order of PerformanceTables::Column, with fuel as the default;
// reordering that enum would silently swap the results.
double ColumnOf(const WeightLinearRow& row, int column, double k) {
    switch (column) {
    case 0: return row.timeBase + k * row.timeSlope;
    case 1: return row.distanceBase + k * row.distanceSlope;
    default: return row.fuelBase + k * row.fuelSlope;
    }
}
} // namespace

// The stored rows already count from the ground, so unlike DescentRow nothing is summed.
std::array<double, 40> PerformanceTables::ClimbRow(Column column, int weight) const {
    const double k = WeightSteps(weight, kClimbWeightOffset);
    std::array<double, kClimbAltitudes> row{};
    for (int i = 0; i < kClimbAltitudes; ++i)
        row[i] = ColumnOf(kClimb[i], column, k);
    return row;
}

double PerformanceTables::ClimbValue(Column column, int altitude, int weight) const {
    if (altitude < 0) return 0.0;
    const std::array<double, 40> row = ClimbRow(column, weight);
    // Held to 38 so that row[i + 1] exists. Above the table the fraction then exceeds 1 and
    // continues the last interval: 41000 ft gives i = 38 and a fraction of 3.
    const int i = std::min(altitude / kClimbAltitudeStep, kClimbAltitudes - 2);
    return Lerp(row[i], row[i + 1], double(altitude - i * kClimbAltitudeStep) / kClimbAltitudeStep);
}

double PerformanceTables::GetClimbTime(int altitude, int weight) const {
    return ClimbValue(kTime, altitude, weight);
}
double PerformanceTables::GetClimbDistance(int altitude, int weight) const {
    return ClimbValue(kDistance, altitude, weight);
}
double PerformanceTables::GetClimbFuel(int altitude, int weight) const {
    return ClimbValue(kFuel, altitude, weight) * kClimbFuelFactor;
}

// The inverse of GetClimbDistance, searching the same column for the interval that holds the
// distance. With 20 NM at 10000 ft and 24 NM at 11000 ft, 21 NM gives 10250 ft.
double PerformanceTables::GetClimbAltitudeAtDistance(float distance, int topAltitude, int weight) const {
    if (GetClimbDistance(topAltitude, weight) <= distance) return topAltitude;
    if (!(distance >= 0.0f)) return -1.0;
    const std::array<double, 40> row = ClimbRow(kDistance, weight);
    for (int i = 0; i + 1 < kClimbAltitudes; ++i) {
        const bool last = i + 2 == kClimbAltitudes;
        // Intervals that do not rise are skipped, which also avoids dividing by zero. The last one
        // accepts any remaining distance, matching the extrapolation in ClimbValue.
        if (row[i + 1] > row[i] && (distance <= row[i + 1] || last))
            return (i + (distance - row[i]) / (row[i + 1] - row[i])) * kClimbAltitudeStep;
    }
    return -1.0;
}

// --- Cruise -----------------------------------------------------------------------------------

double PerformanceTables::GetCruiseTime(int altitude, float distance) const {
    // The axis runs from 39000 ft down.
    const Bracket b = Locate([](int i) { return -double(kCruiseAltitudeAxis[i]); }, kCruiseAltitudes, -double(altitude));
    const double tas = Lerp(kCruiseTrueAirspeed[b.i], kCruiseTrueAirspeed[b.i + 1], b.f);
    return distance / tas * 60.0;
}

// Takes the weight first, unlike the public lookups around it. The weight is compared as given,
// without the replacement Weight() makes.
double PerformanceTables::CruiseFuelTable(int weight, int altitude) const {
    // The band of rows r and r + 1 with altitude(r + 1) < altitude <= altitude(r); above the highest
    // row and at or below the lowest, that row alone.
    int r = 0;
    double f = 0.0;
    if (altitude <= kCruiseAltitudeAxis[kCruiseAltitudes - 1]) {
        r = kCruiseAltitudes - 1;
    } else if (altitude <= kCruiseAltitudeAxis[0]) {
        while (altitude <= kCruiseAltitudeAxis[r + 1])
            ++r;
        // Counts downwards from the upper row: with rows at 20000 and 18000 ft, 19500 ft gives
        // 0.25.
        f = double(kCruiseAltitudeAxis[r] - altitude) / (kCruiseAltitudeAxis[r] - kCruiseAltitudeAxis[r + 1]);
    }
    // These two returns leave f unused, and they guarantee that the search below finds a column
    // with a right-hand neighbour.
    if (weight < kCruiseWeightAxis[0]) return kCruiseFuelFlow[r][0];
    if (weight >= kCruiseWeightAxis[kCruiseWeights - 1]) return kCruiseFuelFlow[r][kCruiseWeights - 1];
    int c = 0;
    while (weight >= kCruiseWeightAxis[c + 1])
        ++c;
    // On the lowest row there is no next one; the row is paired with itself, and f is 0 there.
    const int next = std::min(r + 1, kCruiseAltitudes - 1);
    const double low = Lerp(kCruiseFuelFlow[r][c], kCruiseFuelFlow[next][c], f);
    const double high = Lerp(kCruiseFuelFlow[r][c + 1], kCruiseFuelFlow[next][c + 1], f);
    return Lerp(low, high, double(weight - kCruiseWeightAxis[c]) / (kCruiseWeightAxis[c + 1] - kCruiseWeightAxis[c]));
}

double PerformanceTables::GetCruiseFuelFlow(int altitude, int weight) const {
    return CruiseFuelTable(weight, altitude) * kCruiseFuelFlowFactor;
}

double PerformanceTables::GetHoldingFuelFlow(int weight) const {
    if (weight < 0) return -1.0;
    return in_.engineCount * CruiseFuelTable(weight, kHoldingAltitude) * kHoldingFuelFactor;
}

// --- Descent ----------------------------------------------------------------------------------

std::array<double, 39> PerformanceTables::DescentRow(Column column, int weight) const {
    const double k = WeightSteps(weight, kDescentWeightOffset);
    std::array<double, kDescentAltitudes> row{};
    double sum = 0.0;
    for (int j = 0; j < kDescentAltitudes; ++j) {
        sum += ColumnOf(kDescent[kDescentAltitudes - 1 - j], column, k);
        row[j] = sum;
    }
    return row;
}

double PerformanceTables::DescentValue(Column column, int altitude, int weight) const {
    const std::array<double, 39> row = DescentRow(column, weight);
    // Above the top the last band's rate goes on.
    const Bracket b = altitude >= DescentAltitudeUp(kDescentAltitudes - 1)
                          ? Bracket{kDescentAltitudes - 2,
                                    double(altitude - DescentAltitudeUp(kDescentAltitudes - 2)) /
                                        (DescentAltitudeUp(kDescentAltitudes - 1) - DescentAltitudeUp(kDescentAltitudes - 2))}
                          : Locate([](int j) { return double(DescentAltitudeUp(j)); }, kDescentAltitudes, altitude);
    return Lerp(row[b.i], row[b.i + 1], b.f);
}

double PerformanceTables::GetDescentTime(int altitude, int weight) const {
    return altitude < 0 ? 0.0 : DescentValue(kTime, altitude, weight);
}
double PerformanceTables::GetDescentDistance(int altitude, int weight) const {
    return altitude < 0 ? 0.0 : DescentValue(kDistance, altitude, weight) + kDescentDistanceAdded;
}
double PerformanceTables::GetDescentFuel(int altitude, int weight) const {
    // The factor applies to the table value only: 1000 from the table gives 730 + 250 = 980 kg.
    return altitude < 0 ? 0.0 : DescentValue(kFuel, altitude, weight) * kDescentFuelFactor + kDescentFuelAdded;
}

double PerformanceTables::GetDescentProfileAltitude(float distanceToGo, int topAltitude, int weight) const {
    if (distanceToGo >= GetDescentDistance(topAltitude, weight)) return topAltitude;
    std::array<double, 39> row = DescentRow(kDistance, weight);
    // Puts the column on the same footing as GetDescentDistance, so that the two agree about the
    // distance to go.
    for (double& d : row)
        d += kDescentDistanceAdded;
    if (!(distanceToGo > row[0])) return 0.0;
    for (int j = 0; j + 1 < kDescentAltitudes; ++j) {
        const bool last = j + 2 == kDescentAltitudes;
        // The same search as in GetClimbAltitudeAtDistance, but Lerp supplies the altitude because
        // the lowest interval spans 2000 ft and the others 1000.
        if (row[j + 1] > row[j] && (distanceToGo <= row[j + 1] || last))
            return Lerp(DescentAltitudeUp(j), DescentAltitudeUp(j + 1), (distanceToGo - row[j]) / (row[j + 1] - row[j]));
    }
    return 0.0;
}

// --- Levels -----------------------------------------------------------------------------------

double PerformanceTables::GetMaxAltitudeForWeight(double weight) {
    // Loses 1000 ft for every 10000 kg: 41000 ft at 180000 kg, 39000 ft at 200000 kg. Neither end
    // is limited.
    return 41000.0 - (weight - 180000.0) * 0.1;
}

int PerformanceTables::GetOptimumFlightLevel() {
    return 410;
}
