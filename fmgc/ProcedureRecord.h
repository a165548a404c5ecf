// A departure or arrival procedure as a flight plan's header names it: its database id and name. The
// DEPARTURE and ARRIVAL pages fill it; the plan only carries and copies it.
#pragma once

#include <cstdint>

struct ProcedureRecord {
    std::int32_t id = -1; // -1: none chosen
    wchar_t name[20] = {};
};
