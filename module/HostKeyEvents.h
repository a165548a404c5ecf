// The module's handler of the key events that the simulator raises for every control input: it lets
// the systems follow the simulator's own controls and never consumes an event. Events the module sends
// itself come back through the handler like any other; the echo rules here and in the systems tell
// them apart, so that no event answers itself for ever.
//
// Gauge thread only.
#pragma once

#include <cstdint>

// Registered with the host at the first connect: KeyEventHook, then RouteKeyEvent; answers 0.
int32_t OnHostKeyEvent(int32_t eventId, uint32_t value, void* user);

// Maps events to keyboard commands and to the systems objects, follows the strobe and battery
// events, and answers the simulator's 0x10347 once.
void KeyEventHook(int32_t eventId, uint32_t value);
// Routes events by table to the thrust levers, the click sounds and the crew welcome.
void RouteKeyEvent(int32_t eventId, uint32_t value);

// The routing tables, by event: -1 when the event is not in the table.
int HostEventCommand(int32_t eventId);         // the keyboard command the event performs
int EngineThrottleAxisEngine(int32_t eventId); // per-engine throttle axes
int EngineLeverEngine(int32_t eventId);        // the simulator's own lever moves, six per engine
bool IsThrottleKeyEvent(int32_t eventId);
bool IsFlightControlInputEvent(int32_t eventId);
bool IsSwitchClickEvent(int32_t eventId);
bool IsButtonClickEvent(int32_t eventId);

// Forgets the 0x10347 answer (a new process starts without it).
void ResetHostKeyEventsForTesting();
