/*
 * Checks the aircraft figure parser against the shipped file, first as it stands and then with one
 * piece of its text replaced per case. Every altered text must end in a FormatError that contains
 * the wanted message. The cases search for literal text, so a figure changed in the shipped file
 * has to be changed here too.
 */
#include "FlightFixture.h"

#include "host/LineReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using simhost::FormatError;
using simhost::ParseAircraftFigures;

TEST(AircraftFigures, TheShippedFileReadsWhole) {
    const simhost::AircraftFigures& f = ShippedFigures();
    EXPECT_DOUBLE_EQ(f.staticThrustN, 150000.0);
    EXPECT_DOUBLE_EQ(f.tankGallons[0], 17000.0);
    EXPECT_DOUBLE_EQ(f.tankGallons[7], 0.0);
    EXPECT_DOUBLE_EQ(f.autobrakeMps2[3], 6.0);
    EXPECT_LT(f.emptyWeightKg, f.maxTakeoffWeightKg);
}

// One line of the shipped file changed (or added, or removed) gives one message naming the file and
// the line, so an author sees at once what to mend.
TEST(AircraftFigures, AWrongFigureIsRefusedNamingItsLine) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"wing_area_m2 362", "wing_area_m2 0", "wing_area_m2 0 is out of range (10 to 2000)"},
        {"idle_n1 20", "idle_n1 5000", "idle_n1 5000 is out of range"},
        {"cd0 0.018", "cd0 nan", "bad value \"nan\""},
        {"cd0 0.018", "cd0 \"0.018\"", "bad value"},
        {"cd0 0.018", "cd0", "missing value"},
        {"cd0 0.018", "cd0 0.018 0.02", "unexpected \"0.02\""},
        {"cd0 0.018", "cd0 0.018\ncd0 0.019", "\"cd0\" given twice"},
        {"cd0 0.018", "cd0 0.018\nwing_sweep_deg 30", "unknown aircraft figure \"wing_sweep_deg\""},
    };
    for (const Case& c : cases) {
        std::string text = ShippedAircraftText();
        const size_t at = text.find(c.from);
        // Without this stop, a search text no longer in the file would give npos, and the count
        // and replacement below would run out of range.
        ASSERT_NE(at, std::string::npos) << c.from;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        text.replace(at, std::string(c.from).size(), c.to);
        try {
            ParseAircraftFigures("a.aircraft", text);
            ADD_FAILURE() << c.to << " was taken";
        } catch (const FormatError& e) {
            const std::string what = e.what();
            // A two-line replacement keeps the first line good and puts the fault on the second:
            // "cd0 0.018" stays, and the repeated cd0 is reported one line further down.
            const int expectedLine = std::string(c.to).find('\n') != std::string::npos ? line + 1 : line;
            EXPECT_NE(what.find("a.aircraft:" + std::to_string(expectedLine) + ": "), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// These faults lie in an absent figure or in how figures relate, so the message is checked but no
// line number. For example, reverse_max_n1 15 falls below the file's idle_n1 of 20.
TEST(AircraftFigures, MissingOrContradictingFiguresAreRefused) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"static_thrust_n 150000\n", "", "missing aircraft figure \"static_thrust_n\""},
        {"reverse_max_n1 70", "reverse_max_n1 15", "reverse_max_n1 must lie above idle_n1"},
        {"max_n2 98", "max_n2 59", "idle N1 and N2 must lie below their maximum"},
        {"zero_fuel_weight_kg 170000", "zero_fuel_weight_kg 100000", "zero_fuel_weight_kg must lie between"},
        {"max_takeoff_weight_kg 275000", "max_takeoff_weight_kg 150000", "the weights must run"},
    };
    for (const Case& c : cases) {
        std::string text = ShippedAircraftText();
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        try {
            ParseAircraftFigures("a.aircraft", text);
            ADD_FAILURE() << c.message;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
