#include "host/KeyEffects.h"

#include "host/Host.h"
#include "platform/gauge/Gauge.h"

namespace simhost {

KeyEffects::KeyEffects() {
    // Pause on is not a toggle: the message box sends it again every frame while it is shown.
    Add(KEY_PAUSE_ON, [](Host& host, uint32_t) { host.SetPaused(true); });
    Add(KEY_PAUSE_SET, [](Host& host, uint32_t value) { host.SetPaused(value != 0); });
    AddSystemsKeyEffects(*this);
}

void KeyEffects::Add(int32_t event, KeyEffect effect) { effects_[event] = std::move(effect); }

bool KeyEffects::Apply(Host& host, int32_t event, uint32_t value) const {
    auto it = effects_.find(event);
    if (it == effects_.end()) return false;
    it->second(host, value);
    return true;
}

} // namespace simhost
