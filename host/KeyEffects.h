// What a key event does to the simulator itself, besides reaching the modules' handlers: pause, the
// NAV and ADF frequencies, the NAV courses, auto-coordination, the autobrake steps and the bank-limit
// step (docs/host-formats.md lists them). Later work adds the effects of the events it sends here.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace simhost {

class Host;

using KeyEffect = std::function<void(Host& host, uint32_t value)>;

class KeyEffects {
public:
    // Starts with the host's standard effects.
    KeyEffects();

    // Sets (or replaces) the effect of one event.
    void Add(int32_t event, KeyEffect effect);
    // Runs the event's effect; false when the event has none.
    bool Apply(Host& host, int32_t event, uint32_t value) const;

private:
    std::unordered_map<int32_t, KeyEffect> effects_;
};

// The effects of the events the aircraft systems send (host/SystemsKeyEffects.cpp).
void AddSystemsKeyEffects(KeyEffects& effects);
// The effects of the events the autoflight computer sends (host/AutoflightKeyEffects.cpp).
void AddAutoflightKeyEffects(KeyEffects& effects);
// The effects of the throttle events (host/ThrustKeyEffects.cpp).
void AddThrustKeyEffects(KeyEffects& effects);

} // namespace simhost
