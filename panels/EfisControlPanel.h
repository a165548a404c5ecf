// The "EFIS Control Panel": the navigation display's mode and range knobs, the map-layer push-buttons
// and the two bearing-needle selectors. The selectors live here and in the shared cockpit block,
// which the displays read; the knobs and selectors are mirrored to the 3-D cockpit through the
// "QL_Efis..." named variables and taken back from them every frame.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gEfisControlPanelGauge;

void EfisGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The first connect's work: the selector setters join the named-variable bindings and the block and
// the variables get the panel's state.
void ConnectEfisControlPanel();

// Mode index 0 ROSE ILS, 1 ROSE VOR, 2 ROSE NAV, 3 ARC, 4 PLAN; range index 0..5 for 10..320 NM;
// selectors 0 ADF, 1 OFF, 2 VOR.
int GetNdMode();
int GetNdRangeIndex();
int GetNavSelector1();
int GetNavSelector2();

void SetNdRangeNm();
void UpdateNavSelectorFlags();
void PushEfisVariables();

int32_t EfisNdModeDown(PixPoint* point, uint32_t flags);
int32_t EfisNdModeUp(PixPoint* point, uint32_t flags);
int32_t EfisNdRangeDown(PixPoint* point, uint32_t flags);
int32_t EfisNdRangeUp(PixPoint* point, uint32_t flags);
int32_t EfisAirportButton(PixPoint* point, uint32_t flags);
int32_t EfisWaypointButton(PixPoint* point, uint32_t flags);
int32_t EfisVorDmeButton(PixPoint* point, uint32_t flags);
int32_t EfisNdbButton(PixPoint* point, uint32_t flags);
int32_t EfisConstraintButton(PixPoint* point, uint32_t flags);
int32_t EfisLeftNavSelector(PixPoint* point, uint32_t flags);
int32_t EfisRightNavSelector(PixPoint* point, uint32_t flags);

// The setters of the named-variable bindings; a value outside the knob's or selector's positions is
// ignored.
void OnEfisModeVariable(int32_t value);
void OnEfisRangeVariable(int32_t value);
void OnEfisLeftNavVariable(int32_t value);
void OnEfisRightNavVariable(int32_t value);

// The start state (ARC, 40 NM, both selectors OFF) and a first connect still to come.
void ResetEfisControlPanelForTesting();
