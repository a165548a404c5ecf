// The legends a panel's picture carries, one for each control: what the control stands for, as its
// tooltip or its pictures say it. A panel keeps them in one table beside its controls' elements and
// mouse areas, paints them from it, and hangs the table on its gauge header's `user` pointer, so that
// a reader (a check, a tool) finds every panel's legends from the gauge.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <span>

struct ControlLegend {
    int32_t x = 0, y = 0, width = 0, height = 0; // the control, in the gauge's design pixels
    const wchar_t* legend = L"";
};

struct ControlLegendTable {
    std::span<const ControlLegend> controls;
};

// The gauge's table, or null when the gauge carries none.
inline const ControlLegendTable* GetControlLegends(const GaugeHeader* gauge) {
    return gauge ? static_cast<const ControlLegendTable*>(gauge->user) : nullptr;
}
