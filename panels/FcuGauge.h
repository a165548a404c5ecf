// The "Flight Control Unit" gauge: the speed/Mach, heading/track, altitude and V/S-FPA windows with
// their managed dots, the four knobs (turn, push = left press, pull = right press) and the autoflight
// push-buttons with their lamps. It shows and changes the autoflight computer and the simulator
// autopilot's targets. The handlers are plain functions, so the keyboard commands call them with
// synthesized mouse flags; a right press (a negative flags value) turns a knob by its coarse step.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <string>

extern GaugeHeader gFcuGauge;

void FcuGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// Window texts, each followed by one space; empty without electrical power.
std::string FcuSpeedWindowText();
std::string FcuHeadingWindowText();
std::string FcuAltitudeWindowText();
std::string FcuVsWindowText();

double FcuApprLampState(ElementHeader* element);
double FcuLocLampState(ElementHeader* element);
double FcuSpeedDotState(ElementHeader* element);
double FcuLateralDotState(ElementHeader* element);
double FcuAltitudeDotState(ElementHeader* element);

int32_t FcuSpdKnobUp(PixPoint* point, uint32_t flags);
int32_t FcuSpdKnobDown(PixPoint* point, uint32_t flags);
int32_t FcuSpdKnobMouse(PixPoint* point, uint32_t flags);
int32_t FcuHdgKnobUp(PixPoint* point, uint32_t flags);
int32_t FcuHdgKnobDown(PixPoint* point, uint32_t flags);
int32_t FcuHdgKnobMouse(PixPoint* point, uint32_t flags);
int32_t IncreaseFcuAltitude(PixPoint* point, uint32_t flags);
int32_t DecreaseFcuAltitude(PixPoint* point, uint32_t flags);
int32_t HandleFcuAltitudeKnob(PixPoint* point, uint32_t flags);
int32_t FcuVsKnobUp(PixPoint* point, uint32_t flags);
int32_t FcuVsKnobDown(PixPoint* point, uint32_t flags);
int32_t FcuVsKnobMouse(PixPoint* point, uint32_t flags);
int32_t FcuSpdMachButton(PixPoint* point, uint32_t flags);

// Forgets the pending knob actions and the panel lighting seen last, as at load.
void ResetFcuGaugeForTesting();
