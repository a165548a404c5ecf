// The mouse rows of a panel gauge, written as the panel's areas read: an area with its tooltip (text
// or host help number), then either one handler for the whole area or its sub-areas, each placed
// relative to the area. The list is built once, during the gauge table's set-up, and never moves.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <vector>

// Mouse events of the panel areas.
inline constexpr uint32_t kLeftClick = MOUSE_LEFT_PRESS;
inline constexpr uint32_t kClicks = MOUSE_LEFT_PRESS | MOUSE_RIGHT_PRESS;
inline constexpr uint32_t kWheel = MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;
inline constexpr uint32_t kKnobEvents = kClicks | MOUSE_LEFT_RELEASE | MOUSE_RIGHT_RELEASE | kWheel;

class MouseAreaList {
public:
    // Opens an area; a nonzero help id names the host's tooltip, else `tooltip` is the text.
    MouseAreaList& Area(int x, int y, int width, int height, const char* tooltip, int32_t helpId = 0);
    // The one handler of the whole area (or the key event the host sends itself).
    MouseAreaList& Handler(int32_t cursor, uint32_t events, MouseCallback callback, uint32_t keyEvent = 0);
    // A sub-area, relative to the open area.
    MouseAreaList& Sub(int x, int y, int width, int height, int32_t cursor, uint32_t events,
                       MouseCallback callback);
    // Closes the list; the rows stay valid as long as this list lives.
    MouseRow* Rows();

private:
    void CloseArea();
    std::vector<MouseRow> rows_;
    int areaRow_ = -1;
};
