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
    enum Kind { Set, Key, Click, Type, Open, Close, Toggle, Png, TrafficTarget, Place, Weight, Fuel, Wind, Oat,
                Engines, GpsPlan } kind = Set;
    enum PlaceKind { OnRunway, OnFinal, AtPosition } place = OnRunway;
    std::optional<int> frame;
    std::optional<double> second;
    Setting setting;           // Set
    int32_t event = 0;         // Key
    uint32_t value = 0;        // Key
    int32_t window = 0;        // Click, Open, Close, Toggle, Png
    int x = 0, y = 0;          // Click
    uint32_t flags = 0;        // Click
    std::string text;          // Type: the keys; Png: the file name; Place: the airport
    std::string runway;        // Place
    // TrafficTarget: id, latitude, longitude, altitude, vertical speed. Place on final: distance,
    // altitude, speed; at a position: latitude, longitude, altitude, heading, speed. Weight, Fuel: kg.
    // Wind: direction, speed. Oat: degrees Celsius. Engines: 1 running, 0 off.
    double target[5] = {0, 0, 0, 0, 0};
    std::vector<GpsFlightPlan::Waypoint> gpsPlan; // GpsPlan: the simulator's whole plan
    std::string where;
};

struct Expectation {
    enum Kind { Token, Variable, Log, Shown, Hidden, Offset, Position, Text } kind = Token;
    int32_t token = 0; // Offset: the offset
    std::string name;  // variable name, log text or the text expected
    int x = 0, y = 0;  // Text: the window point
    double number = 0.0;    // Position: the latitude
    double longitude = 0.0; // Position
    double tolerance = 1e-9; // Position: nautical miles
    int32_t window = 0;
    // Checked at every frame from `from` to `to` (after that frame's actions); without them, once after
    // the last frame.
    std::optional<int> fromFrame, toFrame;
    std::optional<double> fromSecond, toSecond;
    std::string where;
};

struct Scenario {
    std::string panel; // simulator path of the panel file
    std::string aircraft; // simulator path of the aircraft file the host flies; empty: none
    double rate = 18.0;
    double start = 0.0; // simulation time at the start, seconds
    std::optional<int> frames;
    std::vector<Setting> settings;
    std::vector<Action> actions;
    std::vector<Expectation> expectations;

    // The frame an action runs at, and the number of frames the scenario runs.
    int FrameOf(const Action& action) const;
    // The frames between which an expectation is checked; false for one checked at the end.
    bool WindowOf(const Expectation& expect, int& from, int& to) const;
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
