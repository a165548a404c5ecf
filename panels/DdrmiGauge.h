// The "DDRMI" gauge: the distance digital radio magnetic indicator. A compass card turned by the
// heading, one bearing pointer for each NAV receiver's station and the two receivers' DME distances.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <string>

extern GaugeHeader gDdrmiGauge;

void DdrmiGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The DME window's text for a distance in nautical miles: " --.-" without a station (below 0), else
// five characters with one decimal.
std::string DdrmiDmeText(double nauticalMiles);

void ResetDdrmiGaugeForTesting();
