// The module's one way to reach the host: the panel-service table that the host puts into the
// module's ImportTable before it calls any gauge. Every call checks the table and the slot, so a
// call made before the host has filled the table (or to a slot a host does not serve) does nothing
// and gives the neutral answer shown beside it.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

// Defined by each module's entry tables; the core library carries a weak stand-in for programs
// (tests, tools) that link the core without a module.
GAUGE_EXPORT ImportTableRecord ImportTable;

namespace Host {

PanelServices* Services(); // null until the host has filled the import table

void RefreshToken(TokenRecord& record); // record left as it was
void SendKeyEvent(int32_t eventId, uint32_t value);
bool IsPanelWindowShown(int32_t window); // false
void TogglePanelWindow(int32_t window);
void RegisterBlock(void* address, int32_t type, const char* name);
void UnregisterBlock(const char* name);
void* BindBlock(const char* name);               // null
int32_t CheckNamedVariable(const char* name);    // 0
int32_t RegisterNamedVariable(const char* name); // 0
double GetNamedVariable(int32_t id);             // 0.0
void SetNamedVariable(int32_t id, double value);
bool ExecuteCalculatorCode(const char* code, double* number, int32_t* integer, const char** text);
bool RegisterKeyEventHandler(KeyEventHandler handler);   // false
bool UnregisterKeyEventHandler(KeyEventHandler handler); // false

} // namespace Host
