// The "Warnings" gauge: the glareshield's master warning and master caution lights. Each flashes
// while the aircraft systems report an active message of its level that the crew has not
// acknowledged; the master warning also loops its aural alert until then.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gWarningsGauge;

extern int32_t MasterWarningState; // 0 unacknowledged, 2 acknowledged
extern int32_t MasterCautionState;

// Click handlers of the two lights; the keyboard commands call them too.
int32_t AcknowledgeMasterWarning(PixPoint* point, uint32_t flags);
int32_t AcknowledgeMasterCaution(PixPoint* point, uint32_t flags);

double MasterWarningLightState(ElementHeader* element);
double MasterCautionLightState(ElementHeader* element);

// 1 for the first half of each period of `period` seconds of simulation time from `start`, else 0.
// A start of 0.0 begins a period now.
int BlinkPhase(double period, double& start);

void ResetWarningsGaugeForTesting();
