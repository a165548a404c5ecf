// A scenario: which panel to run, at what rate, from what state, what to do at which frame, and what
// must hold at the end (format in docs/host-formats.md).
#pragma once

#include "host/GpsFlightPlan.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace simhost {

class Host;

struct Setting {
    enum Kind { Token, Expression, Variable, Offset } kind = Token;
    int32_t token = 0; // Offset: the offset
    std::string name; // expression text or variable name
    double number = 0.0;
    std::optional<std::string> text;
};

struct Action {
    enum Kind { Set, Key, Click, Type, Open, Close, Toggle, Png, TrafficTarget, GpsPlan } kind = Set;
    std::optional<int> frame;
    std::optional<double> second;
    Setting setting;           // Set
    int32_t event = 0;         // Key
    uint32_t value = 0;        // Key
    int32_t window = 0;        // Click, Open, Close, Toggle, Png
    int x = 0, y = 0;          // Click
    uint32_t flags = 0;        // Click
    std::string text;          // Type: the keys; Png: the file name
    double target[5] = {0, 0, 0, 0, 0}; // TrafficTarget: id, latitude, longitude, altitude, vertical speed
    std::vector<GpsFlightPlan::Waypoint> gpsPlan; // GpsPlan: the simulator's whole plan
    std::string where;
};

struct Expectation {
    enum Kind { Token, Variable, Log, Shown, Hidden, Offset } kind = Token;
    int32_t token = 0; // Offset: the offset
    std::string name;  // variable name or log text
    double number = 0.0;
    double tolerance = 1e-9;
    int32_t window = 0;
    std::string where;
};

struct Scenario {
    std::string panel; // simulator path of the panel file
    double rate = 18.0;
    double start = 0.0; // simulation time at the start, seconds
    std::optional<int> frames;
    std::vector<Setting> settings;
    std::vector<Action> actions;
    std::vector<Expectation> expectations;

    // The frame an action runs at, and the number of frames the scenario runs.
    int FrameOf(const Action& action) const;
    int FrameCount() const;
};

// Throws FormatError "file:line: message" on the first error.
Scenario ParseScenario(const std::string& file, const std::string& text);

// Applies the start state, runs the frames with their actions, tears the panel down, writes
// <out>/events.log and checks the expectations. Problems and failed expectations are reported on
// `report`; the result is the process's exit status (0 when everything held).
int RunScenario(const Scenario& scenario, const std::string& outFolder, std::ostream& report);
// As above on a host the caller owns, with the panel not yet loaded.
int RunScenario(Host& host, const Scenario& scenario, const std::string& outFolder, std::ostream& report);

} // namespace simhost
