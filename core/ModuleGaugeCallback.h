// The common gauge callback of the small panel gauges. They call it first with every service: their
// first connect brings the module up and their many calls per simulator frame become one run of the
// frame chain. The module's life cycle defines it (module/ModuleLifecycle.cpp), above every gauge.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

void ModuleGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);
