/*
 * Reads a line-based script and plays it against a simulator host, frame by frame. Parsing turns
 * the lines into settings, timed actions and expectations and checks their form at once, so a
 * malformed line stops the script before the host starts. The run then loads the panel and
 * aircraft, applies the settings, starts the host and, for each frame number, carries out the due
 * actions, checks the timed expectations and advances one frame. Actions must stay sorted by
 * frame, since the run walks them with a single forward index.
 */
#include "host/Scenario.h"

#include "host/Host.h"
#include "host/LineReader.h"
#include "host/Picture.h"
#include "host/flight/AircraftFigures.h"
#include "host/flight/Simulation.h"
#include "core/Geodesy.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace simhost {
namespace {

// Stored as text in actions and expectations because the source lines are gone once parsing ends;
// a problem met during the run can then still be reported as "test.txt:12: ...".
std::string Where(const SourceLine& line) { return line.file + ":" + std::to_string(line.number); }

// Like the other readers here, this relies on Fail not returning. A quoted word is refused even
// when it holds digits. Infinities and NaN are refused too, so range checks on the result can use
// plain < and >, which a NaN would slip through.
double NumberAt(const SourceLine& line, size_t index, const char* what) {
    const Word& word = line.At(index, what);
    auto value = ParseNumber(word.text);
    if (word.quoted || !value || !std::isfinite(*value)) line.Fail(std::string("bad ") + what + " \"" + word.text + "\"");
    return *value;
}

// Both bounds are allowed values. Callers cast the result to a narrower type, so the bounds they
// pass have to suit that cast.
int64_t IntegerAt(const SourceLine& line, size_t index, const char* what, int64_t low, int64_t high) {
    const Word& word = line.At(index, what);
    auto value = ParseInteger(word.text);
    if (word.quoted || !value || *value < low || *value > high)
        line.Fail(std::string("bad ") + what + " \"" + word.text + "\"");
    return *value;
}

// A number is tried first, so "740" is taken as an id without asking whether a token of that id
// exists; other words are looked up as names. Ids stop at INT32_MAX because the field is signed
// 32-bit.
int32_t TokenAt(const SourceLine& line, size_t index) {
    const Word& word = line.At(index, "token id or name");
    if (auto id = ParseInteger(word.text)) {
        if (*id < 0 || *id > INT32_MAX) line.Fail("bad token id \"" + word.text + "\"");
        return static_cast<int32_t>(*id);
    }
    if (auto id = SimState::TokenIdByName(word.text)) return *id;
    line.Fail("unknown token name \"" + word.text + "\"");
}

// `token <id|name> <value>`, `expr "<text>" <value>` or `var <name> <value>` from word `index` on;
// a quoted value is text.
Setting SettingAt(const SourceLine& line, size_t index) {
    // `index` is 0 on a setup line and 2 after "at" and its time. In "at 10 token 740 1" the
    // keyword is word 2, the id word 3 and the value word 4, so the expected count is 5.
    Setting setting;
    const std::string& keyword = line.At(index, "token, expr or var").text;
    if (keyword == "token") {
        setting.kind = Setting::Token;
        setting.token = TokenAt(line, index + 1);
    } else if (keyword == "expr") {
        setting.kind = Setting::Expression;
        setting.name = line.At(index + 1, "expression text").text;
    } else if (keyword == "var") {
        setting.kind = Setting::Variable;
        setting.name = line.At(index + 1, "variable name").text;
        if (setting.name.empty()) line.Fail("empty variable name");
    } else if (keyword == "offset") {
        // An offset reuses `token` for its position in the area and `number` for its byte. It
        // returns early because its value must be a whole number from 0 to 255 and can't be text,
        // unlike the values below.
        setting.kind = Setting::Offset;
        setting.token = static_cast<int32_t>(IntegerAt(line, index + 1, "offset", 0, kOffsetAreaSize - 1));
        setting.number = static_cast<double>(IntegerAt(line, index + 2, "byte value", 0, 255));
        line.ExpectCount(index + 3);
        return setting;
    } else {
        line.Fail("unknown setting \"" + keyword + "\"");
    }
    const Word& value = line.At(index + 2, "value");
    // A quoted value for "var" goes on to NumberAt, which refuses it. If it were stored as text,
    // Apply would ignore it, since variables are written from `number` alone.
    if (value.quoted && setting.kind != Setting::Variable)
        setting.text = value.text;
    else
        setting.number = NumberAt(line, index + 2, "value");
    line.ExpectCount(index + 3);
    return setting;
}

// Returns 0 for a word that is not a name; the caller then tries to read the word as a number. A
// flag added to the table must therefore not be 0.
uint32_t MouseFlag(const std::string& name) {
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"left", MOUSE_LEFT_PRESS},          {"right", MOUSE_RIGHT_PRESS},         {"middle", MOUSE_MIDDLE_PRESS},
        {"leftup", MOUSE_LEFT_RELEASE},      {"rightup", MOUSE_RIGHT_RELEASE},     {"wheelup", MOUSE_WHEEL_UP},
        {"wheeldown", MOUSE_WHEEL_DOWN},     {"move", MOUSE_MOVE},
    };
    for (const auto& [text, flag] : kNames)
        if (name == text) return flag;
    return 0;
}

// Pictures go into the output folder under a plain file name: no folders, nothing hidden.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..". Path separators fail the character test
    // below, so the name can't leave the folder it is joined to.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // Unsigned because isalnum is undefined for negative values, which a plain char can have for
    // bytes above 127.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// `<frame>` or `<seconds>s` at word `index`.
void WhenAt(const SourceLine& line, size_t index, std::optional<int>& frame, std::optional<double>& second) {
    // "2.5s" sets `second` to 2.5 and "50" sets `frame` to 50. One of the two is set on return,
    // which FrameOf and WindowOf depend on. A lone "s" is too short to be a time and fails as a
    // bad frame. Seconds stay unconverted here because the rate line may come later in the script.
    const Word& when = line.At(index, "frame or time");
    if (!when.quoted && when.text.size() > 1 && when.text.back() == 's') {
        auto value = ParseNumber(when.text.substr(0, when.text.size() - 1));
        if (!value || *value < 0 || *value > 1e6) line.Fail("bad time \"" + when.text + "\"");
        second = *value;
    } else {
        frame = static_cast<int>(IntegerAt(line, index, "frame", 0, 100000000));
    }
}

// Both ends are included, so headings 0 and 360 both pass. The word can be read directly for the
// message because NumberAt has already fetched it.
double RangedAt(const SourceLine& line, size_t index, const char* what, double low, double high) {
    const double value = NumberAt(line, index, what);
    if (value < low || value > high) {
        char range[64];
        std::snprintf(range, sizeof range, " (%g to %g)", low, high);
        line.Fail(std::string(what) + " " + line.words[index].text + " is out of range" + range);
    }
    return value;
}

// An airport's ICAO code and a runway ident as the navigation database spells them.
std::string IdentAt(const SourceLine& line, size_t index, const char* what, bool runway) {
    const std::string& text = line.At(index, what).text;
    // Checks the form only: up to four letters or digits for an airport, and for a runway up to
    // two digits followed by L, C or R, as in "16R". "16X" and "R16" fail. Whether the runway
    // exists is found out when the action runs.
    bool ok = !text.empty() && text.size() <= (runway ? 3u : 4u);
    for (size_t i = 0; ok && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ok = runway ? (i < 2 ? std::isdigit(c) != 0 : (c == 'L' || c == 'C' || c == 'R')) : std::isalnum(c) != 0;
    }
    if (!ok) line.Fail(std::string("bad ") + what + " \"" + text + "\"");
    return text;
}

// A weight with its unit word, in kilograms.
double KilogramsAt(const SourceLine& line, size_t index, const char* what) {
    // Takes two words, the number and its unit. The limit applies to the number as written, before
    // conversion; 100 lb comes back as 45.359237 kg.
    const double value = RangedAt(line, index, what, 0, 2e6);
    const std::string& unit = line.At(index + 1, "unit (kg or lb)").text;
    if (unit == "kg") return value;
    if (unit == "lb") return value * 0.45359237;
    line.Fail("bad unit \"" + unit + "\" (kg or lb)");
}

// Decides three things: which verbs go to FlightActionAt, which may stand on a line without "at",
// and which need an aircraft. A verb added here also needs its own branch in FlightActionAt, where
// whatever is left over is read as "engines".
bool IsFlightAction(const std::string& verb) {
    return verb == "place" || verb == "weight" || verb == "fuel" || verb == "wind" || verb == "oat" ||
           verb == "engines";
}

// The actions that set up a flight, from word `index` on.
void FlightActionAt(const SourceLine& line, size_t index, Action& action) {
    // The values go into numbered slots of `target` whose meaning depends on the kind, and
    // RunFlightAction reads them back by the same numbers. Change the two together.
    const std::string& verb = line.words[index].text;
    if (verb == "place") {
        action.kind = Action::Place;
        const std::string& where = line.At(index + 1, "runway, final or position").text;
        if (where == "runway" || where == "final") {
            action.place = where == "runway" ? Action::OnRunway : Action::OnFinal;
            action.text = IdentAt(line, index + 2, "airport", false);
            action.runway = IdentAt(line, index + 3, "runway", true);
            if (action.place == Action::OnRunway) return line.ExpectCount(index + 4);
            // "place final KSEA 16R 10 3000 160" from word 0 gives target {10, 3000, 160}:
            // distance, altitude, speed. That is seven words, hence index + 7.
            action.target[0] = RangedAt(line, index + 4, "distance", 0.5, 60);
            action.target[1] = RangedAt(line, index + 5, "altitude", -1000, 45000);
            action.target[2] = RangedAt(line, index + 6, "speed", 60, 450);
            return line.ExpectCount(index + 7);
        }
        if (where != "position") line.Fail("unknown place \"" + where + "\" (runway, final or position)");
        action.place = Action::AtPosition;
        // Here the slots are latitude, longitude, altitude, heading and speed, so altitude is slot
        // 2 and not slot 1 as for a final.
        action.target[0] = RangedAt(line, index + 2, "latitude", -89, 89);
        action.target[1] = RangedAt(line, index + 3, "longitude", -180, 180);
        action.target[2] = RangedAt(line, index + 4, "altitude", -1000, 45000);
        action.target[3] = RangedAt(line, index + 5, "heading", 0, 360);
        action.target[4] = RangedAt(line, index + 6, "speed", 0, 450);
        return line.ExpectCount(index + 7);
    }
    if (verb == "weight" || verb == "fuel") {
        action.kind = verb == "weight" ? Action::Weight : Action::Fuel;
        action.target[0] = KilogramsAt(line, index + 1, verb == "weight" ? "zero fuel weight" : "fuel");
        return line.ExpectCount(index + 3);
    }
    if (verb == "wind") {
        action.kind = Action::Wind;
        action.target[0] = RangedAt(line, index + 1, "wind direction", 0, 360);
        action.target[1] = RangedAt(line, index + 2, "wind speed", 0, 200);
        return line.ExpectCount(index + 3);
    }
    if (verb == "oat") {
        action.kind = Action::Oat;
        action.target[0] = RangedAt(line, index + 1, "outside air temperature", -90, 60);
        return line.ExpectCount(index + 2);
    }
    // The last verb left. Its state is stored as 1 or 0 and read back with a test against zero.
    action.kind = Action::Engines;
    const std::string& state = line.At(index + 1, "running or off").text;
    if (state != "running" && state != "off") line.Fail("bad engine state \"" + state + "\" (running or off)");
    action.target[0] = state == "running" ? 1.0 : 0.0;
    line.ExpectCount(index + 2);
}

Action ActionAt(const SourceLine& line) {
    Action action;
    action.where = Where(line);
    // Word 0 is "at", word 1 the time and word 2 the verb, so the arguments start at word 3.
    WhenAt(line, 1, action.frame, action.second);
    const std::string& verb = line.At(2, "action").text;
    if (IsFlightAction(verb)) {
        FlightActionAt(line, 2, action);
    } else if (verb == "token" || verb == "expr" || verb == "var" || verb == "offset") {
        action.kind = Action::Set;
        action.setting = SettingAt(line, 2);
    } else if (verb == "key") {
        action.kind = Action::Key;
        // Accepts the full unsigned range and stores the same 32 bits in a signed field, so
        // 0xFFFFFFFF becomes -1. The optional value also accepts negative numbers: -1 is stored as
        // 4294967295.
        action.event = static_cast<int32_t>(IntegerAt(line, 3, "key event", 0, UINT32_MAX));
        if (line.words.size() > 4)
            action.value = static_cast<uint32_t>(IntegerAt(line, 4, "key event value", INT32_MIN, UINT32_MAX));
        line.ExpectCount(5);
    } else if (verb == "click") {
        action.kind = Action::Click;
        action.window = static_cast<int32_t>(IntegerAt(line, 3, "window number", 0, INT32_MAX));
        action.x = static_cast<int>(IntegerAt(line, 4, "x", -100000, 100000));
        action.y = static_cast<int>(IntegerAt(line, 5, "y", -100000, 100000));
        // Each further word adds its bits, as a name or as a nonzero number, so several flags can
        // go into one click. With no words here the click counts as a left press.
        for (size_t i = 6; i < line.words.size(); ++i) {
            uint32_t flag = MouseFlag(line.words[i].text);
            if (!flag) flag = static_cast<uint32_t>(IntegerAt(line, i, "mouse flag", 1, UINT32_MAX));
            action.flags |= flag;
        }
        if (!action.flags) action.flags = MOUSE_LEFT_PRESS;
    } else if (verb == "type") {
        action.kind = Action::Type;
        action.text = line.At(3, "keys").text;
        // The parsed keys are thrown away: this call is made for its exception, which turns a
        // spelling mistake into an error with a line number. The text itself is kept and parsed
        // again when FrameCount needs the number of key changes.
        try {
            ParseTypedKeys(action.text);
        } catch (const std::invalid_argument& e) {
            line.Fail(e.what());
        }
        line.ExpectCount(4);
    } else if (verb == "open" || verb == "close" || verb == "toggle") {
        action.kind = verb == "open" ? Action::Open : verb == "close" ? Action::Close : Action::Toggle;
        action.window = static_cast<int32_t>(IntegerAt(line, 3, "window number", 0, INT32_MAX));
        line.ExpectCount(4);
    } else if (verb == "png") {
        action.kind = Action::Png;
        action.window = static_cast<int32_t>(IntegerAt(line, 3, "window number", 0, INT32_MAX));
        action.text = line.At(4, "file name").text;
        if (!IsPlainFileName(action.text)) line.Fail("bad picture file name \"" + action.text + "\"");
        line.ExpectCount(5);
    } else if (verb == "traffic") {
        action.kind = Action::TrafficTarget;
        // The slots are id, latitude, longitude, altitude and an optional vertical speed. The id
        // passes through a double, which holds any 32-bit integer exactly, so the cast back in Run
        // loses nothing.
        action.target[0] = double(IntegerAt(line, 3, "target id", 1, UINT32_MAX));
        action.target[1] = NumberAt(line, 4, "latitude");
        action.target[2] = NumberAt(line, 5, "longitude");
        action.target[3] = NumberAt(line, 6, "altitude");
        if (std::fabs(action.target[1]) > 90 || std::fabs(action.target[2]) > 180) line.Fail("position out of range");
        if (line.words.size() > 7) action.target[4] = NumberAt(line, 7, "vertical speed");
        line.ExpectCount(line.words.size() > 7 ? 8 : 7);
    } else if (verb == "gpsplan") {
        action.kind = Action::GpsPlan;
        // After the three leading words the rest must split into groups of four: two waypoints
        // make 11 words. The subtraction can't wrap below zero because word 2 has been read
        // already. Three words alone are accepted and give an empty plan.
        if ((line.words.size() - 3) % 4 != 0) line.Fail("a GPS waypoint is an ident, latitude, longitude and altitude");
        for (size_t i = 3; i + 3 < line.words.size(); i += 4) {
            GpsFlightPlan::Waypoint w;
            w.ident = line.At(i, "waypoint ident").text;
            w.latitude = NumberAt(line, i + 1, "latitude");
            w.longitude = NumberAt(line, i + 2, "longitude");
            w.altitude = NumberAt(line, i + 3, "altitude");
            if (w.ident.empty() || w.ident.size() > GpsFlightPlan::kMaxIdentLength)
                line.Fail("bad waypoint ident \"" + w.ident + "\"");
            if (std::fabs(w.latitude) > 90 || std::fabs(w.longitude) > 180 || std::fabs(w.altitude) > 100000)
                line.Fail("position out of range");
            action.gpsPlan.push_back(w);
        }
        if (action.gpsPlan.size() > GpsFlightPlan::kMaxWaypoints) line.Fail("too many GPS waypoints");
    } else {
        line.Fail("unknown action \"" + verb + "\"");
    }
    return action;
}

// The expectation whose kind is word `i` (the word after "expect").
Expectation ExpectationAt(const SourceLine& line, size_t i) {
    // Leaves the times unset; the parser fills them in for "at" and "during" lines. A plain
    // "expect" line keeps them empty, which is how WindowOf tells that it belongs to the end of
    // the run.
    Expectation expect;
    expect.where = Where(line);
    const std::string& what = line.At(i, "what to expect").text;
    if (what == "token" || what == "var") {
        expect.kind = what == "token" ? Expectation::Token : Expectation::Variable;
        if (expect.kind == Expectation::Token)
            expect.token = TokenAt(line, i + 1);
        else
            expect.name = line.At(i + 1, "variable name").text;
        expect.number = NumberAt(line, i + 2, "value");
        // The tolerance is optional, and its sign is dropped: a negative one would make the
        // comparison in Holds fail for every value.
        if (line.words.size() > i + 3) expect.tolerance = std::fabs(NumberAt(line, i + 3, "tolerance"));
        line.ExpectCount(i + 4);
    } else if (what == "position") {
        // `number` holds the latitude and `tolerance` the greatest distance in nautical miles at
        // which the position still counts as reached.
        expect.kind = Expectation::Position;
        expect.number = RangedAt(line, i + 1, "latitude", -90, 90);
        expect.longitude = RangedAt(line, i + 2, "longitude", -180, 180);
        expect.tolerance = RangedAt(line, i + 3, "distance", 0, 10000);
        line.ExpectCount(i + 4);
    } else if (what == "text") {
        expect.kind = Expectation::Text;
        expect.window = static_cast<int32_t>(IntegerAt(line, i + 1, "window number", 0, INT32_MAX));
        expect.x = static_cast<int>(IntegerAt(line, i + 2, "x", 0, 100000));
        expect.y = static_cast<int>(IntegerAt(line, i + 3, "y", 0, 100000));
        const Word& text = line.At(i + 4, "text");
        if (!text.quoted) line.Fail("the expected text must be quoted");
        expect.name = text.text;
        line.ExpectCount(i + 5);
    } else if (what == "offset") {
        expect.kind = Expectation::Offset;
        expect.token = static_cast<int32_t>(IntegerAt(line, i + 1, "offset", 0, kOffsetAreaSize - 1));
        expect.number = static_cast<double>(IntegerAt(line, i + 2, "byte value", 0, 255));
        line.ExpectCount(i + 3);
    } else if (what == "log") {
        expect.kind = Expectation::Log;
        expect.name = line.At(i + 1, "log text").text;
        line.ExpectCount(i + 2);
    } else if (what == "shown" || what == "hidden") {
        expect.kind = what == "shown" ? Expectation::Shown : Expectation::Hidden;
        expect.window = static_cast<int32_t>(IntegerAt(line, i + 1, "window number", 0, INT32_MAX));
        line.ExpectCount(i + 2);
    } else {
        line.Fail("unknown expectation \"" + what + "\"");
    }
    return expect;
}

// Used both for the setup lines before the host starts and for "set" actions during the run. Text,
// where given, takes precedence over the number, whose field then was never read from the script.
void Apply(Host& host, const Setting& setting) {
    switch (setting.kind) {
    case Setting::Token:
        if (setting.text)
            host.State().SetTokenText(setting.token, *setting.text);
        else
            host.State().SetToken(setting.token, setting.number);
        break;
    case Setting::Expression:
        if (setting.text)
            host.State().SetExpressionText(setting.name, *setting.text);
        else
            host.State().SetExpression(setting.name, setting.number);
        break;
    case Setting::Variable: host.WriteVariable(setting.name, setting.number); break;
    case Setting::Offset:
        // The casts keep the value because SettingAt has limited the position to the offset area
        // and the byte to 0 to 255.
        host.Offsets().SetByte(static_cast<uint32_t>(setting.token), static_cast<uint8_t>(setting.number));
        break;
    }
}

AircraftFigures ReadAircraft(const std::string& simPath) {
    // Read in binary mode so that the parser gets the file's bytes without line-end translation. A
    // failure here reaches RunScenario as an exception and ends the run before the host starts.
    std::ifstream file(plat::files::Resolve(simPath), std::ios::binary);
    if (!file) throw FormatError(simPath + ": cannot read the aircraft file");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseAircraftFigures(simPath, text.str());
}

// A request the aircraft cannot meet (a runway not in the database, a weight beyond its limits) is a
// fault of the scenario file, reported with its line.
void RunFlightAction(Host& host, const Action& action) {
    // Needs a loaded aircraft. ParseScenario guarantees one for scripts it has read, by refusing
    // flight actions when no aircraft line is given; a Scenario built by hand has to keep the same
    // rule.
    Simulation& flight = *host.Flight();
    std::string error;
    bool done = true;
    switch (action.kind) {
    case Action::Place:
        if (action.place == Action::OnRunway)
            done = flight.PlaceOnRunway(action.text, action.runway, error);
        else if (action.place == Action::OnFinal)
            done = flight.PlaceOnFinal(action.text, action.runway, action.target[0], action.target[1], action.target[2],
                                       error);
        else
            flight.PlaceAt({action.target[0], action.target[1]}, action.target[2], action.target[3], action.target[4]);
        break;
    case Action::Weight: done = flight.SetZeroFuelWeight(action.target[0], error); break;
    case Action::Fuel: done = flight.SetFuel(action.target[0], error); break;
    case Action::Wind: flight.SetWind(action.target[0], action.target[1]); break;
    case Action::Oat: flight.SetOutsideAirTemperature(action.target[0]); break;
    // Stands for Engines, the one kind that Run passes here without a case of its own above.
    default: flight.SetEnginesRunning(action.target[0] != 0.0); break;
    }
    // Thrown rather than returned as false, so the frame loop stops here: the frames that follow
    // would otherwise fly from a state the script did not ask for.
    if (!done) throw FormatError(action.where + ": " + error);
}

// Two ways to fail: false, with a line in the report, lets the run go on and makes its result 1; a
// FormatError from a flight action ends the frame loop and makes the result 2.
bool Run(Host& host, const Action& action, const std::string& outFolder, std::ostream& report) {
    switch (action.kind) {
    case Action::Set: Apply(host, action.setting); break;
    case Action::Key: host.SendKeyEvent(action.event, action.value); break;
    case Action::Click: host.Click(action.window, action.x, action.y, action.flags); break;
    case Action::Type: host.TypeKeys(action.text); break;
    case Action::Open: host.OpenWindow(action.window); break;
    case Action::Close: host.CloseWindow(action.window); break;
    case Action::Toggle: host.ToggleWindow(action.window); break;
    case Action::TrafficTarget: {
        // The last field is token 604 as it stands when the action runs, so it can't be filled in
        // while parsing.
        const Traffic::Target target{uint32_t(action.target[0]), action.target[1], action.target[2], action.target[3],
                                     action.target[4], host.State().TokenNumber(604)};
        if (!host.TrafficService().SetTarget(target)) {
            report << action.where << ": the traffic list is full\n";
            return false;
        }
        break;
    }
    case Action::Place:
    case Action::Weight:
    case Action::Fuel:
    case Action::Wind:
    case Action::Oat:
    case Action::Engines: RunFlightAction(host, action); break;
    case Action::GpsPlan: host.GpsPlan().Set(action.gpsPlan); break;
    case Action::Png: {
        // Looked up at run time because the script is parsed without reading the panel file, so a
        // wrong window number shows up here.
        const WindowDefinition* window = host.Panel().FindWindow(action.window);
        if (!window) {
            report << action.where << ": window " << action.window << " is not on the panel\n";
            return false;
        }
        Picture picture = ComposeWindow(window->width, window->height, host.WindowGauges(action.window));
        std::string path = (std::filesystem::path(outFolder) / action.text).string();
        if (!WritePng(picture, path)) {
            report << action.where << ": cannot write " << path << "\n";
            return false;
        }
        break;
    }
    }
    return true;
}

// `actual` is filled for the failure message and is of use only when the result is false. The
// timed and the final checks both go through here.
bool Holds(Host& host, const Expectation& expect, std::string& actual) {
    switch (expect.kind) {
    case Expectation::Token: {
        double value = host.State().TokenNumber(expect.token);
        actual = std::to_string(value);
        return std::fabs(value - expect.number) <= expect.tolerance;
    }
    case Expectation::Variable: {
        // Zero means that no such variable exists. That fails the expectation even when the
        // expected value is 0, so a misspelt name doesn't pass by accident.
        int32_t id = host.State().CheckVariable(expect.name);
        if (!id) {
            actual = "not registered";
            return false;
        }
        double value = host.State().GetVariable(id);
        actual = std::to_string(value);
        return std::fabs(value - expect.number) <= expect.tolerance;
    }
    case Expectation::Position: {
        // Scales the two position tokens to degrees, a full circle being 40007000 units for
        // latitude and 2^48 for longitude. A latitude reading of 10001750 gives 90 degrees, and a
        // longitude reading of 2^46 gives 90 as well.
        const double latitude = host.State().TokenNumber(71) * 360.0 / 40007000.0;
        const double longitude = host.State().TokenNumber(72) * 360.0 / 281474976710656.0;
        float distance, course;
        GreatCircleDistanceBearing({latitude, longitude}, {expect.number, expect.longitude}, distance, course);
        char text[96];
        std::snprintf(text, sizeof text, "%.6f %.6f, %.3f NM away", latitude, longitude, distance);
        actual = text;
        return distance <= expect.tolerance;
    }
    case Expectation::Text: {
        const std::optional<std::string> text = host.TextAt(expect.window, expect.x, expect.y);
        // A place without text is kept apart from one with an empty text: the first fails even
        // when "" is expected, the second then passes.
        actual = text ? "\"" + *text + "\"" : "no text there";
        return text && *text == expect.name;
    }
    // For these three kinds a failure can have just one cause, so the message is set before the
    // result is known.
    case Expectation::Log: actual = "not in the log"; return host.Events().Contains(expect.name);
    case Expectation::Shown: actual = "hidden"; return host.IsWindowShown(expect.window);
    case Expectation::Hidden: actual = "shown"; return !host.IsWindowShown(expect.window);
    case Expectation::Offset: {
        const uint8_t value = host.Offsets().Byte(static_cast<uint32_t>(expect.token));
        actual = std::to_string(value);
        // Compared exactly: both sides are whole numbers from 0 to 255, which a double represents
        // without rounding.
        return value == expect.number;
    }
    }
    return false;
}

} // namespace

// A frame number wins over a time. Otherwise the time must be set; it is multiplied by the rate
// and rounded to the nearest frame, halves upwards: 0.25 s at 18 frames a second is 4.5 and
// becomes frame 5.
int Scenario::FrameOf(const Action& action) const {
    if (action.frame) return *action.frame;
    return static_cast<int>(std::llround(*action.second * rate));
}

// False, with `from` and `to` left untouched, for an expectation without times. Each end is
// converted by itself, so "during 10 2s" at 20 frames a second covers frames 10 to 40, both
// included.
bool Scenario::WindowOf(const Expectation& expect, int& from, int& to) const {
    if (!expect.fromFrame && !expect.fromSecond) return false;
    from = expect.fromFrame ? *expect.fromFrame : static_cast<int>(std::llround(*expect.fromSecond * rate));
    to = expect.toFrame ? *expect.toFrame : static_cast<int>(std::llround(*expect.toSecond * rate));
    return true;
}

// A count from the script is taken as it is. Otherwise the run is made long enough for the last
// action, including the frames its typed keys need, and for the end of the last timed expectation.
int Scenario::FrameCount() const {
    if (frames) return *frames;
    int last = 0;
    for (const Action& action : actions) {
        // Typed keys reach the keyboard one change per frame.
        const int typing = action.kind == Action::Type ? static_cast<int>(ParseTypedKeys(action.text).size()) : 0;
        last = std::max(last, FrameOf(action) + typing);
    }
    for (const Expectation& expect : expectations) {
        int from, to;
        if (WindowOf(expect, from, to)) last = std::max(last, to);
    }
    // One more than the last frame number, so that a frame is still run after the last action.
    // Typing at frame 10 with 4 key changes gives 14, and so a run of 15 frames.
    return last + 1;
}

// Works in two passes: the loop reads lines in any order, and whatever depends on several lines
// (the aircraft, the rate, the length of the run) is settled after it. A repeated panel, aircraft,
// rate, start, frames or duration line replaces the earlier one.
Scenario ParseScenario(const std::string& file, const std::string& text) {
    Scenario scenario;
    std::optional<double> duration;
    const std::vector<SourceLine> lines = ReadLines(file, text);
    std::vector<const SourceLine*> flightActions;
    for (const SourceLine& line : lines) {
        const std::string& keyword = line.words[0].text;
        if (keyword == "panel") {
            scenario.panel = line.At(1, "panel file").text;
            line.ExpectCount(2);
            if (!plat::files::IsBelowRoot(scenario.panel)) line.Fail("the panel file must be below the simulator root");
        } else if (keyword == "rate") {
            scenario.rate = NumberAt(line, 1, "frame rate");
            if (scenario.rate <= 0 || scenario.rate > 1000) line.Fail("frame rate must be above 0 and at most 1000");
            line.ExpectCount(2);
        } else if (keyword == "start") {
            scenario.start = NumberAt(line, 1, "start time");
            line.ExpectCount(2);
        } else if (keyword == "frames") {
            scenario.frames = static_cast<int>(IntegerAt(line, 1, "frame count", 0, 100000000));
            line.ExpectCount(2);
        } else if (keyword == "duration") {
            duration = NumberAt(line, 1, "duration");
            if (*duration < 0 || *duration > 1e6) line.Fail("bad duration");
            line.ExpectCount(2);
        } else if (keyword == "token" || keyword == "expr" || keyword == "var" || keyword == "offset") {
            scenario.settings.push_back(SettingAt(line, 0));
        } else if (keyword == "aircraft") {
            scenario.aircraft = line.At(1, "aircraft file").text;
            line.ExpectCount(2);
            if (!plat::files::IsBelowRoot(scenario.aircraft))
                line.Fail("the aircraft file must be below the simulator root");
        } else if (keyword == "at" && line.words.size() > 2 && line.words[2].text == "expect") {
            // This branch has to come before the plain "at" below, which would reject "expect" as
            // an unknown action.
            Expectation expect = ExpectationAt(line, 3);
            WhenAt(line, 1, expect.fromFrame, expect.fromSecond);
            // Start and end are the same, which makes a window of one frame.
            expect.toFrame = expect.fromFrame;
            expect.toSecond = expect.fromSecond;
            scenario.expectations.push_back(expect);
        } else if (keyword == "during") {
            // The kind of expectation is word 4 here, because two times stand before "expect".
            if (line.At(3, "expect").text != "expect") line.Fail("\"expect\" must follow the two times");
            Expectation expect = ExpectationAt(line, 4);
            WhenAt(line, 1, expect.fromFrame, expect.fromSecond);
            WhenAt(line, 2, expect.toFrame, expect.toSecond);
            scenario.expectations.push_back(expect);
        } else if (keyword == "at") {
            scenario.actions.push_back(ActionAt(line));
            // Collects every "at" action, whether about the flight or not; the check after the
            // loop picks out the verbs that need an aircraft.
            flightActions.push_back(&line);
        } else if (IsFlightAction(keyword)) {
            Action action;
            action.where = Where(line);
            // A flight line without "at" becomes an action of frame 0. It therefore runs after the
            // host has started, and after the setup values, wherever it stands in the script.
            action.frame = 0;
            FlightActionAt(line, 0, action);
            scenario.actions.push_back(action);
            flightActions.push_back(&line);
        } else if (keyword == "expect") {
            scenario.expectations.push_back(ExpectationAt(line, 1));
        } else {
            line.Fail("unknown keyword \"" + keyword + "\"");
        }
    }
    if (scenario.panel.empty()) throw FormatError(file + ":1: no panel given");
    // Checked after the loop so that the aircraft line may follow the actions that need it. The
    // verb is word 2 after "at" and its time, or word 0 on a setup line.
    for (const SourceLine* line : flightActions) {
        const size_t verb = line->words[0].text == "at" ? 2 : 0;
        if (scenario.aircraft.empty() && IsFlightAction(line->words[verb].text))
            line->Fail("\"" + line->words[verb].text + "\" needs an aircraft (an \"aircraft <file>\" line)");
    }
    // A frame count wins over a duration. Converted here because the rate line may come after the
    // duration: 10 s at 20 frames a second is 200 frames.
    if (duration && !scenario.frames) scenario.frames = static_cast<int>(std::llround(*duration * scenario.rate));
    if (scenario.frames) {
        // An action at exactly the last frame number is allowed, since the run makes one final
        // pass for it. A later one would never be reached.
        for (const Action& action : scenario.actions)
            if (scenario.FrameOf(action) > *scenario.frames)
                throw FormatError(action.where + ": the action's time is beyond the end of the run");
    }
    // Stable, so actions due at the same frame keep the order of the script, which matters when
    // one builds on another. It must come after the loop, when the rate that FrameOf uses is
    // final.
    std::stable_sort(scenario.actions.begin(), scenario.actions.end(),
                     [&](const Action& a, const Action& b) { return scenario.FrameOf(a) < scenario.FrameOf(b); });
    return scenario;
}

int RunScenario(Host& host, const Scenario& scenario, const std::string& outFolder, std::ostream& report) {
    std::error_code error;
    // The error is not looked at here; a folder that can't be used shows up when a picture or the
    // event log fails to be written.
    std::filesystem::create_directories(outFolder, error);
    // Failures to load the panel or aircraft return 2 before Start, so there is nothing to stop
    // and no event log is written.
    try {
        host.LoadPanel(ReadPanel(scenario.panel));
    } catch (const std::exception& e) {
        report << e.what() << "\n";
        return 2;
    }
    host.SetFrameRate(scenario.rate);
    host.State().SetToken(TOKEN_SIMULATION_TIME, scenario.start);
    if (!scenario.aircraft.empty()) {
        try {
            host.LoadAircraft(ReadAircraft(scenario.aircraft));
        } catch (const std::exception& e) {
            report << e.what() << "\n";
            return 2;
        }
    }
    // Applied after the start time and the aircraft, so a setup line that names the simulation
    // time token replaces the start value, and before Start, so the values are in place when the
    // host comes up.
    for (const Setting& setting : scenario.settings) Apply(host, setting);

    bool ok = true;
    int status = 0;
    host.Start();
    size_t next = 0;
    const int frames = scenario.FrameCount();
    std::vector<std::string> failures;
    // Marks expectations that have failed once. A window of 100 frames then gives one message, for
    // its first failing frame, instead of up to 100.
    std::vector<bool> failed(scenario.expectations.size(), false);
    try {
        // One pass more than there are frames: with 3 frames the passes are 0 to 3, and the last
        // one carries out actions and checks without running a frame. Within a pass actions come
        // first, so an expectation for frame N sees the state after N frames plus that frame's
        // actions.
        for (int frame = 0; frame <= frames; ++frame) {
            // `next` only moves forward, so an action out of order would hold up all those behind
            // it. A failed action clears `ok`, and the run goes on.
            while (next < scenario.actions.size() && scenario.FrameOf(scenario.actions[next]) == frame)
                ok &= Run(host, scenario.actions[next++], outFolder, report);
            for (size_t i = 0; i < scenario.expectations.size(); ++i) {
                const Expectation& expect = scenario.expectations[i];
                int from, to;
                // WindowOf must be called before the comparisons, since it sets `from` and `to`.
                // Expectations without times drop out here and wait for the end.
                if (failed[i] || !scenario.WindowOf(expect, from, to) || frame < from || frame > to) continue;
                std::string actual;
                if (Holds(host, expect, actual)) continue;
                failed[i] = true;
                failures.push_back(expect.where + ": expectation failed at frame " + std::to_string(frame) + " (" +
                                   actual + ")");
            }
            if (frame < frames) host.RunFrame();
        }
    } catch (const FormatError& e) {
        // The loop is given up, but the final checks, Stop and the event log still follow, so the
        // log shows what happened up to this point.
        report << e.what() << "\n";
        status = 2;
    }

    // Checked once, after the last frame and before Stop, while the host is still in its final
    // state.
    for (const Expectation& expect : scenario.expectations) {
        int from, to;
        if (scenario.WindowOf(expect, from, to)) continue;
        std::string actual;
        if (!Holds(host, expect, actual)) failures.push_back(expect.where + ": expectation failed (" + actual + ")");
    }
    host.Stop();

    // Written after Stop so that events logged while stopping are included. A log that can't be
    // written makes the result 1 even when the checks held.
    std::ofstream log(std::filesystem::path(outFolder) / "events.log");
    log << host.Events().Text();
    if (!log) {
        report << "cannot write " << (std::filesystem::path(outFolder) / "events.log").string() << "\n";
        ok = false;
    }
    for (const std::string& failure : failures) report << failure << "\n";
    // A broken scenario (2) outranks failed expectations, since checks after an aborted run say
    // little. Next come failed expectations, then actions or a log that failed (1), and 0 means
    // that all went well.
    if (status != 0) return status;
    if (!failures.empty()) return 1;
    return ok ? 0 : 1;
}

// Runs on a host of its own that is gone on return. A caller that wants to prepare the host or
// look at it afterwards passes one to the overload above.
int RunScenario(const Scenario& scenario, const std::string& outFolder, std::ostream& report) {
    Host host;
    return RunScenario(host, scenario, outFolder, report);
}

} // namespace simhost
