// The glareshield panels on the substitute host without a module: the autoflight computer of the
// autoflight bench, aircraft systems whose supply a test switches, and a sound player that notes the
// clicks. Mouse events go through the gauge's own mouse rows, hit-tested as the host does.
#pragma once

#include "core/CockpitSoundPlayer.h"
#include "core/SimDataState.h"
#include "systems/AircraftSystems.h"
#include "tests/autoflight/AutoflightBench.h"

#include <string>
#include <vector>

class NotingSoundPlayer : public CockpitSoundPlayer {
public:
    void PlayButton() override { played.push_back("button"); }
    void PlaySwitch() override { played.push_back("switch"); }
    void PlayPull() override { played.push_back("Pull"); }
    void PlayRotary() override { played.push_back("Rotary"); }
    std::vector<std::string> played;
};

class SwitchedSystems : public AircraftSystems {
public:
    bool IsPowerAvailable() override { return powered; }
    bool powered = true;
};

class PanelBench : public AutoflightBench {
public:
    void SetUp() override {
        AutoflightBench::SetUp();
        gCockpitSoundPlayer = &sounds_;
        gAircraftSystems = &systems_;
    }
    void TearDown() override {
        gAircraftSystems = nullptr;
        gCockpitSoundPlayer = nullptr;
        AutoflightBench::TearDown();
    }

    // The row that takes the event at a design point: the first area holding the point, or the last
    // of its sub-areas that holds it and takes the event.
    static const MouseRow* HitTest(const GaugeHeader& gauge, int x, int y, uint32_t flags) {
        auto inside = [&](const MouseRow& r) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; };
        auto takes = [&](const MouseRow& r) { return (r.event_flags & flags) != 0 && (r.callback || r.key_event); };
        const MouseRow* rows = gauge.mouse_rows;
        for (int i = 0; rows[i].kind != MOUSE_END; ++i) {
            if (rows[i].kind != MOUSE_AREA || !inside(rows[i])) continue;
            const MouseRow* best = takes(rows[i]) ? &rows[i] : nullptr;
            for (int j = i + 1; rows[j].kind != MOUSE_END && rows[j].kind != MOUSE_AREA_END && rows[j].kind != MOUSE_AREA; ++j)
                if (rows[j].kind == MOUSE_CHILD && inside(rows[j]) && takes(rows[j])) best = &rows[j];
            if (best) return best;
        }
        return nullptr;
    }

    // A mouse event on the gauge as module code; false when no row takes it.
    bool Mouse(const GaugeHeader& gauge, int x, int y, uint32_t flags) {
        const MouseRow* row = HitTest(gauge, x, y, flags);
        if (!row) return false;
        host_.CallModule([&] {
            if (row->callback) {
                PixPoint point{x - row->x, y - row->y};
                row->callback(&point, flags);
            }
            if (row->key_event) Host::SendKeyEvent(static_cast<int32_t>(row->key_event), 0);
        });
        return true;
    }

    double Icon(ElementHeader* element) {
        double value = 0.0;
        host_.CallModule([&] { value = element->callback(element); });
        return value;
    }

    void SetTimeOfDay(int timeOfDay) {
        host_.State().SetExpression("(E:TIME OF DAY, number)", timeOfDay);
        ReadSimulatorState();
    }
    void SetPanelLights(bool on) {
        Set(simdata::kScalarIds[simdata::kPanelLights], on ? 1.0 : 0.0);
        ReadSimulatorState();
    }

    NotingSoundPlayer sounds_;
    SwitchedSystems systems_;
};
