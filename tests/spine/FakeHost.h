// A small stand-in for the host's panel services: token values, panel windows, named blocks, named
// variables, key-event handlers and the pause rules, with a log of what the module asked for.
#pragma once

#include "platform/gauge/Gauge.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One instance at a time: the service functions capture nothing and find their state through
// instance_, so a second FakeHost would take over the calls of the first. Tests set up and inspect
// the public members directly.
class FakeHost {
public:
    FakeHost() {
        instance_ = this;
        services_.is_panel_window_visible = [](int32_t w) { return I().windows.count(w) > 0; };
        services_.toggle_panel_window = [](int32_t w) {
            auto& windows = I().windows;
            // erase returns 0 for a window that was not shown, and then it is added. Being in the
            // map is what counts as visible; the bool is not read.
            if (!windows.erase(w)) windows.insert({w, true});
        };
        services_.send_key_event = [](int32_t id, uint32_t value) { I().OnKeyEvent(id, value); };
        services_.trigger_key_event = services_.send_key_event;
        services_.register_block = [](void* address, int32_t type, const char* name) {
            I().blocks[name] = address;
            I().blockTypes[name] = type;
        };
        // Drops the address but leaves the entry in blockTypes, so the type can still be checked
        // afterwards.
        services_.unregister_block = [](const char* name) { I().blocks.erase(name); };
        services_.bind_block = [](BindRecord* record, const char* name) {
            auto it = I().blocks.find(name);
            // An unknown name gives a null pointer. A known one gives the registered address
            // itself, so both sides share the memory.
            record->pointer = it == I().blocks.end() ? nullptr : it->second;
        };
        services_.refresh_token = [](TokenRecord* record) {
            ++I().tokenRefreshes;
            auto it = I().tokens.find(record->id);
            // A token no test has set reads as 0.0, without being added to the map.
            record->value.d = it == I().tokens.end() ? 0.0 : it->second;
        };
        services_.check_named_variable = [](const char* name) { return I().FindVariable(name); };
        services_.register_named_variable = [](const char* name) {
            // Registering a name twice gives the same id and keeps its value. The first name gets
            // 1, the next 2, and the first asked for again still 1.
            int32_t id = I().FindVariable(name);
            if (id > 0) return id;
            I().variables.push_back({name, 0.0});
            return static_cast<int32_t>(I().variables.size());
        };
        services_.get_named_variable = [](int32_t id) {
            // Ids start at 1, so id 1 is element 0; an id out of range reads as 0.0.
            return id >= 1 && id <= static_cast<int32_t>(I().variables.size()) ? I().variables[id - 1].second
                                                                               : 0.0;
        };
        services_.set_named_variable = [](int32_t id, double value) {
            if (id >= 1 && id <= static_cast<int32_t>(I().variables.size()))
                I().variables[id - 1].second = value;
        };
        services_.register_key_event_handler = [](KeyEventHandler h, void*) {
            I().handlers.push_back(h);
            return true;
        };
        services_.unregister_key_event_handler = [](KeyEventHandler h, void*) {
            auto& hs = I().handlers;
            // Removes one entry per call, so a handler registered twice needs two calls; an
            // unknown one gives false.
            auto it = std::find(hs.begin(), hs.end(), h);
            if (it == hs.end()) return false;
            hs.erase(it);
            return true;
        };
    }
    ~FakeHost() { instance_ = nullptr; }
    // A copy would not be the object instance_ points to.
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    PanelServices* Services() { return &services_; }
    // The table keeps a pointer into this object, so it must not be used after the fake is gone.
    void Install(ImportTableRecord& table) { table.panels.services = &services_; }

    // The simulation clock moves only while not paused, as the host's does.
    void Advance(double seconds) {
        if (!paused) tokens[604] += seconds;
    }
    // at() throws if the clock token was removed, where tokens[604] would quietly start again at
    // 0.
    double Time() const { return tokens.at(604); }

    double Variable(const std::string& name) const {
        for (const auto& [n, v] : variables)
            if (n == name) return v;
        return 0.0;
    }

    // The clock starts at 100 s, so a recorded time can be told from an unset 0.
    std::map<int32_t, double> tokens{{604, 100.0}};
    std::map<int32_t, bool> windows;
    std::map<std::string, void*> blocks;
    std::map<std::string, int32_t> blockTypes;
    std::vector<std::pair<std::string, double>> variables;
    std::vector<KeyEventHandler> handlers;
    std::vector<std::pair<int32_t, uint32_t>> keyEvents;
    long tokenRefreshes = 0;
    bool paused = false;

private:
    static FakeHost& I() { return *instance_; }

    int32_t FindVariable(const char* name) const {
        for (size_t i = 0; i < variables.size(); ++i)
            if (variables[i].first == name) return static_cast<int32_t>(i + 1);
        // 0 stands for no such name, which is why ids begin at 1.
        return 0;
    }

    void OnKeyEvent(int32_t id, uint32_t value) {
        keyEvents.push_back({id, value});
        // Pause-on ignores its value; pause-set with 0 resumes and with another value pauses.
        // Other keys are just logged.
        if (id == KEY_PAUSE_ON) paused = true;
        if (id == KEY_PAUSE_SET) paused = value != 0;
    }

    // Zeroed, so a service the constructor does not fill in stays null.
    PanelServices services_{};
    static inline FakeHost* instance_ = nullptr;
};
