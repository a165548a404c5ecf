// perftables: writes fmgc/PerformanceData.cpp, the contents of the aircraft's performance tables.
//   perftables <file>           write the tables into the file
//   perftables --check <file>   exit 1 when the file differs from what the tool would write
#include "tools/perftables/PerformanceModel.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Varargs are not converted to fit the format, so each argument must already have the type it asks
// for: int for %d, double for %g and %f. Text over 255 characters is cut there; vsnprintf still
// ends it with a null, which the conversion to std::string needs.
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

template <typename Row>
std::string Join(const Row& row, const char* format) {
    std::string text;
    for (size_t i = 0; i < row.size(); ++i)
        text += (i ? ", " : "") + Format(format, row[i]);
    return text;
}

// Each inner row becomes one braced line; C++ allows the comma left after the last one.
template <typename Table>
void WriteRows(std::ostream& out, const char* declaration, const Table& table, const char* format) {
    out << declaration << " = {\n";
    for (const auto& row : table)
        out << "    {" << Join(row, format) << "},\n";
    out << "};\n";
}

template <typename Row>
void WriteLine(std::ostream& out, const char* declaration, const Row& row, const char* format) {
    out << declaration << " = {" << Join(row, format) << "};\n";
}

// A pointer and a count let one function take the 40 climb rows and the 39 descent rows, which are
// different array types. The altitudes array needs at least count entries. They go only into the
// trailing comments, so a row's position is what ties it to its altitude.
void WriteLinear(std::ostream& out, const char* declaration, const perfmodel::LinearRow* rows, size_t count,
                 const int* altitudes) {
    out << declaration << " = {\n";
    for (size_t i = 0; i < count; ++i) {
        const perfmodel::LinearRow& r = rows[i];
        out << Format("    {%g, %g, %g, %g, %g, %g}, // %d ft\n", r.timeBase, r.timeSlope, r.distanceBase,
                      r.distanceSlope, r.fuelBase, r.fuelSlope, altitudes[i]);
    }
    out << "};\n";
}

// Builds the whole text in memory, so that main can either store or compare it. Only the tables
// and fixed text go in: equal tables give equal bytes, which --check depends on.
std::string Write(const perfmodel::Tables& t) {
    std::ostringstream out;
    out << "// Written by tools/perftables: change the model or the given figures there and run it again\n"
           "// (`build/bin/perftables fmgc/PerformanceData.cpp`). docs/performance-tables.md tells which\n"
           "// figures are the aircraft documents' and how the others are computed.\n"
           "#include \"fmgc/PerformanceData.h\"\n\nnamespace perfdata {\n\n";

    out << "const TakeoffSpeedRow kTakeoffSpeeds[kTakeoffRows] = {\n";
    // Each row is flat: element 0 is the weight, and elements 1 to 9 are split into three groups
    // of three speeds, one per configuration.
    for (const auto& r : t.takeoff)
        out << Format("    {%d, {{%d, %d, %d}, {%d, %d, %d}, {%d, %d, %d}}},\n", r[0], r[1], r[2], r[3], r[4], r[5],
                      r[6], r[7], r[8], r[9]);
    out << "};\n\n";

    WriteLine(out, "const int kStallWeights[kStallRows]", t.stallWeights, "%d");
    WriteRows(out, "const int kStallSpeeds[kStallRows][kConfigurations]", t.stallSpeeds, "%d");
    WriteLine(out, "\nconst int kFlapLimitSpeeds[kConfigurations]", t.flapLimits, "%d");
    out << Format("const int kGearLimitSpeed = %d;\nconst double kMaxMach = %g;\n\n", t.gearLimit, t.maxMach);

    out << "// Given: the first and the last row; the rows between are the model's.\n";
    WriteLine(out, "const int kGreenDotWeightAxis[kGreenDotWeights]", t.greenDotWeights, "%d");
    WriteLine(out, "const int kGreenDotAltitudeAxis[kGreenDotAltitudes]", t.greenDotAltitudes, "%d");
    WriteRows(out, "const int kGreenDot[kGreenDotWeights][kGreenDotAltitudes]", t.greenDot, "%d");

    out << "\n// Given: the CLB row at -54 C; everything else is the model's.\n";
    WriteLine(out, "const int kN1TemperatureAxis[kN1Temperatures]", t.n1Temperatures, "%d");
    WriteLine(out, "const int kN1AltitudeAxis[kN1Altitudes]", t.n1Altitudes, "%d");
    WriteLine(out, "const int kTogaAltitudeAxis[kTogaAltitudes]", t.togaAltitudes, "%d");
    WriteRows(out, "const double kClimbN1[kN1Temperatures][kN1Altitudes]", t.climbN1, "%.1f");
    WriteRows(out, "const double kMctN1[kN1Temperatures][kN1Altitudes]", t.mctN1, "%.1f");
    WriteRows(out, "const double kTogaN1[kN1Temperatures][kTogaAltitudes]", t.togaN1, "%.1f");

    out << "\n// The model's: airport altitude, flat-rating temperature, factor 1, factor 2.\n"
           "const FlexAltitudeRow kFlexByAltitude[kFlexAltitudes] = {\n";
    for (const auto& r : t.flexByAltitude)
        out << Format("    {%d, %.1f, %.2f, %.2f},\n", r.altitude, r.flatTemperature, r.factor1, r.factor2);
    out << "};\n// The model's: base N1, slope, outside air temperature.\n"
           "const FlexTemperatureRow kFlexByTemperature[kN1Temperatures] = {\n";
    for (const auto& r : t.flexByTemperature)
        out << Format("    {%.1f, %.4f, %d},\n", r.base, r.slope, r.temperature);
    out << "};\n\n";

    // The climb is written without an altitude axis, so its index stands for thousands of feet:
    // row 39 is 39000 ft. The size must match Tables::climb, as WriteLinear reads one altitude per
    // row.
    int climbAltitudes[40];
    for (int i = 0; i < 40; ++i)
        climbAltitudes[i] = 1000 * i;
    out << "// Time base, time slope, distance base, distance slope, fuel base, fuel slope. Given: the rows\n"
           "// of 0 to 3000 ft (time, distance and fuel bases; time slope 0 at 0 ft) and the bases and the\n"
           "// time slope at 39000 ft; everything else is the model's.\n";
    WriteLinear(out, "const WeightLinearRow kClimb[kClimbAltitudes]", t.climb.data(), t.climb.size(), climbAltitudes);

    out << "\n// Given: the airspeeds and the highest fuel-flow row; the other rows are the model's.\n";
    WriteLine(out, "const int kCruiseAltitudeAxis[kCruiseAltitudes]", t.cruiseAltitudes, "%d");
    WriteLine(out, "const int kCruiseTrueAirspeed[kCruiseAltitudes]", t.cruiseTas, "%d");
    WriteLine(out, "const int kCruiseWeightAxis[kCruiseWeights]", t.cruiseWeights, "%d");
    WriteRows(out, "const int kCruiseFuelFlow[kCruiseAltitudes][kCruiseWeights]", t.cruiseFuelFlow, "%d");

    out << "\n// The model's, band by band as the climb's columns.\n";
    WriteLine(out, "const int kDescentAltitudeAxis[kDescentAltitudes]", t.descentAltitudes, "%d");
    WriteLinear(out, "const WeightLinearRow kDescent[kDescentAltitudes]", t.descent.data(), t.descent.size(),
                t.descentAltitudes.data());

    out << "\n} // namespace perfdata\n";
    return out.str();
}

} // namespace

// Exit status 0 means written or identical, 1 means model problems, a difference or a failed
// write, and 2 means wrong arguments.
int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: perftables <file> | perftables --check <file>\n";
        return 2;
    }
    const std::string path = argv[argc - 1];
    std::vector<std::string> problems;
    const std::string text = Write(perfmodel::Build(problems));
    for (const std::string& p : problems)
        std::cerr << "perftables: " << p << "\n";
    // Returns before the path is opened, so a model with problems leaves an existing file
    // untouched.
    if (!problems.empty()) return 1;

    if (check) {
        // Binary mode keeps line endings untranslated, so the comparison is byte for byte. A file
        // that cannot be opened reads as empty text and counts as different.
        std::ifstream in(path, std::ios::binary);
        std::stringstream current;
        current << in.rdbuf();
        if (current.str() == text) return 0;
        std::istringstream a(current.str()), b(text);
        std::string la, lb;
        // The texts are already known to differ; this walk only looks for the first line to
        // report. If just the final newline is missing, no line differs and the result is still 1.
        for (int line = 1;; ++line) {
            const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
            if (!moreA && !moreB) break;
            // Comparing the two flags as well catches a blank line in one text where the other has
            // ended, since both strings are then empty.
            if (la != lb || moreA != moreB) {
                std::cerr << path << ":" << line << ": differs from the tables' model\n  file:  " << la
                          << "\n  model: " << lb << "\n";
                break;
            }
        }
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out.good() ? 0 : 1;
}
