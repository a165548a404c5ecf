/*
 * Forwards each request to a function pointer in the host's panel-service table. Services finds
 * the table, Get picks one slot from it, and each wrapper calls the slot only when Get returned
 * one. The table is looked up anew on every call and nothing is cached, so a table that the host
 * fills later takes effect at the next call.
 */
#include "core/Host.h"

// Weak and of default visibility, so that a module's own definition replaces it without narrowing
// the exported symbol's visibility.
extern "C" {
__attribute__((weak, visibility("default"))) ImportTableRecord ImportTable{};
}

namespace Host {

PanelServices* Services() {
    // The id tells whether the entry holds a panel-service table; with any other id the pointer is
    // not used.
    return ImportTable.panels.id == IMPORT_PANELS_ID ? ImportTable.panels.services : nullptr;
}

namespace {

// The slot of the host's table, or null when there is no table yet.
template <typename Slot> Slot Get(Slot PanelServices::*slot) {
    PanelServices* services = Services();
    return services ? services->*slot : nullptr;
}

} // namespace

void RefreshToken(TokenRecord& record) {
    if (auto refresh = Get(&PanelServices::refresh_token)) refresh(&record);
}

void SendKeyEvent(int32_t eventId, uint32_t value) {
    if (auto send = Get(&PanelServices::send_key_event)) send(eventId, value);
}

bool IsPanelWindowShown(int32_t window) {
    auto shown = Get(&PanelServices::is_panel_window_visible);
    return shown && shown(window);
}

void TogglePanelWindow(int32_t window) {
    if (auto toggle = Get(&PanelServices::toggle_panel_window)) toggle(window);
}

void RegisterBlock(void* address, int32_t type, const char* name) {
    if (auto reg = Get(&PanelServices::register_block)) reg(address, type, name);
}

void UnregisterBlock(const char* name) {
    if (auto unreg = Get(&PanelServices::unregister_block)) unreg(name);
}

void* BindBlock(const char* name) {
    auto bind = Get(&PanelServices::bind_block);
    if (!bind) return nullptr;
    // The host answers through the record, not by a return value; initialising it keeps the
    // pointer from being indeterminate if the bind writes nothing.
    BindRecord record{};
    bind(&record, name);
    return record.pointer;
}

int32_t CheckNamedVariable(const char* name) {
    auto check = Get(&PanelServices::check_named_variable);
    // Without a table this 0 looks like an unknown name to SetNamedVariable, which then goes on to
    // register it.
    return check ? check(name) : 0;
}

int32_t RegisterNamedVariable(const char* name) {
    auto reg = Get(&PanelServices::register_named_variable);
    return reg ? reg(name) : 0;
}

double GetNamedVariable(int32_t id) {
    auto get = Get(&PanelServices::get_named_variable);
    return get ? get(id) : 0.0;
}

void SetNamedVariable(int32_t id, double value) {
    if (auto set = Get(&PanelServices::set_named_variable)) set(id, value);
}

bool ExecuteCalculatorCode(const char* code, double* number, int32_t* integer, const char** text) {
    auto execute = Get(&PanelServices::execute_calculator_code);
    // When the slot is missing the three outputs are not written, so a caller must test the answer
    // before reading them.
    return execute && execute(code, number, integer, text);
}

bool RegisterKeyEventHandler(KeyEventHandler handler) {
    auto reg = Get(&PanelServices::register_key_event_handler);
    return reg && reg(handler, nullptr);
}

bool UnregisterKeyEventHandler(KeyEventHandler handler) {
    auto unreg = Get(&PanelServices::unregister_key_event_handler);
    return unreg && unreg(handler, nullptr);
}

} // namespace Host
