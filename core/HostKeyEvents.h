// The module's handler of the key events that the simulator raises.
#pragma once

#include <cstdint>

// Registered with the host at the first connect. For now no event is routed; answers 0 as the host
// expects of every handler.
int32_t OnHostKeyEvent(int32_t eventId, uint32_t value, void* user);
