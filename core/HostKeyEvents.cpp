/*
 * Ignores its three arguments and keeps no state, whatever the event.
 */
#include "core/HostKeyEvents.h"

int32_t OnHostKeyEvent(int32_t eventId, uint32_t value, void* user) {
    return 0;
}
