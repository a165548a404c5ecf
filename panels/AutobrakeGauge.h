// The "Landing Gear Autobrake" gauge: the landing gear position lights, the autobrake selector knob
// and the RTO key. The knob selects the simulator's autobrake level; RTO, armed on the ground only,
// holds the simulator at its rejected take-off setting until it is disarmed.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gAutobrakeGauge;

extern int32_t AutobrakeKnob;     // 0 to 5 from the panel; the 3-D cockpit may write other values
extern int32_t AutobrakeRtoArmed; // 1 while RTO is armed

// Its own life cycle: the redraw watch only.
void AutobrakeGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The simulator's autobrake level of a knob position (any other position gives 4).
int32_t AutobrakeLevel(int32_t knob);

int32_t PressRtoButton(PixPoint* point, uint32_t flags);
int32_t TurnAutobrakeKnobUp(PixPoint* point, uint32_t flags);
int32_t TurnAutobrakeKnobDown(PixPoint* point, uint32_t flags);
// Disarms RTO once the simulator has released it (its setting reads 1); then lit while armed.
double RtoLightState(ElementHeader* element);
// A gear position light: dark without power, else the legs' state (0 up, 1 in transit, 2 down) plus 3
// for the panel lights.
int GearLightImage(int32_t legState);

// The 3-D cockpit's knob ("QL_Autobrake").
void OnAutobrakeVariable(int32_t value);

void ResetAutobrakeGaugeForTesting();
