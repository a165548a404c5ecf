// Scenario lines that set up and check a flight: what is refused, with which message, and how a
// windowed expectation reports.
#include "FlightFixture.h"

#include "host/Scenario.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace simhost;

// Writes a panel and the shipped aircraft file into a simulator root of its own, then runs
// scenario text against them. gtest builds a new fixture for each test, so files one test adds do
// not reach another.
class FlightScenario : public ::testing::Test {
protected:
    FlightScenario() {
        root.Write("Panels/test.panel", kTestPanel);
        root.Write("Aircraft/test.aircraft", ShippedAircraftText());
    }
    int Run(const std::string& body, std::string& report) {
        std::ostringstream out;
        int status;
        try {
            status = RunScenario(ParseScenario("f.scenario", "panel Panels\\test.panel\n" + body), Out(), out);
        } catch (const FormatError& e) {
            out << e.what();
            status = 2;
        }
        report = out.str();
        return status;
    }
    std::string Out() const { return (root.Path() / "out").string(); }

    SimRoot root;
};

TEST_F(FlightScenario, BadFlightLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const char* aircraft = "aircraft Aircraft\\test.aircraft\n";
    const Case cases[] = {
        {"place runway EDDF", "f.scenario:3: missing runway"},
        {"place runway EDDF 25X", "f.scenario:3: bad runway \"25X\""},
        {"place runway ED-F 25R", "f.scenario:3: bad airport \"ED-F\""},
        {"place final EDDF 25R 0.1 3000 150", "f.scenario:3: distance 0.1 is out of range (0.5 to 60)"},
        {"place position 95 0 1000 0 200", "f.scenario:3: latitude 95 is out of range"},
        {"place orbit EDDF", "f.scenario:3: unknown place \"orbit\""},
        {"at 2s weight 150000", "f.scenario:3: missing unit (kg or lb)"},
        {"fuel 10 t", "f.scenario:3: bad unit \"t\""},
        {"wind 400 10", "f.scenario:3: wind direction 400 is out of range"},
        {"oat 100", "f.scenario:3: outside air temperature 100 is out of range"},
        {"engines on", "f.scenario:3: bad engine state \"on\""},
        {"during 1s 2s token ON_GROUND 1", "f.scenario:3: \"expect\" must follow the two times"},
        {"expect text 0 1 2 abc", "f.scenario:3: the expected text must be quoted"},
        {"at 1s expect position 45 5", "f.scenario:3: missing distance"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(Run(std::string(aircraft) + c.line + "\n", report), 2) << c.line;
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
    std::string report;
    EXPECT_EQ(Run("at 1s place runway EDDF 25R\n", report), 2);
    EXPECT_NE(report.find("f.scenario:2: \"place\" needs an aircraft"), std::string::npos) << report;
}

// Requests the aircraft or the simulator root cannot meet stop the run with status 2 and the line.
TEST_F(FlightScenario, RequestsThatCannotBeMetStopTheRun) {
    std::string text = ShippedAircraftText();
    // The 9 is the length of the text being replaced. If the shipped file no longer held that
    // text, find would return npos and replace would throw, so the test cannot go on with an
    // unchanged file.
    text.replace(text.find("cd0 0.018"), 9, "cd0 2");
    root.Write("Aircraft/bad.aircraft", text);
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"aircraft Aircraft\\bad.aircraft\n", "Aircraft\\bad.aircraft:"},
        {"aircraft Aircraft\\none.aircraft\n", "Aircraft\\none.aircraft: cannot read the aircraft file"},
        {"aircraft Aircraft\\test.aircraft\nat 3 place runway EDDF 25R\n",
         "f.scenario:3: runway 25R of EDDF is not in the navigation database"},
        {"aircraft Aircraft\\test.aircraft\nweight 90 kg\n", "f.scenario:3: zero fuel weight outside"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(Run(c.body, report), 2) << c.body;
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// A check over a window reports the first frame it fails at; position and text checks read the
// aircraft and the panel.
TEST_F(FlightScenario, ChecksAtATimeOverAWindowOnPositionAndText) {
    std::string report;
    EXPECT_EQ(Run("aircraft Aircraft\\test.aircraft\n"
                  "place position 47 11 5000 0 250\n"
                  "engines running\n"
                  "during 0 2s expect token ON_GROUND 0\n"
                  "during 1s 3s expect token LATITUDE 5225000 100\n"
                  "at 2s expect token AP_MASTER 0\n"
                  "expect position 47.0037 11 0.01\n"
                  "expect text 0 150 120 \"A&&B\"\n"
                  "duration 3\n",
                  report),
              1);
    // The bracket after the number keeps a report of frame 180 or the like from matching.
    EXPECT_NE(report.find("f.scenario:6: expectation failed at frame 18 ("), std::string::npos) << report;
    EXPECT_EQ(report.find("f.scenario:5:"), std::string::npos) << report;
    EXPECT_EQ(report.find("f.scenario:7:"), std::string::npos) << report;
    EXPECT_EQ(report.find("f.scenario:8:"), std::string::npos) << report;
    EXPECT_EQ(report.find("f.scenario:9:"), std::string::npos) << report;
}

} // namespace
