// The "Transponder" pedestal gauge: the transponder's code window with a key to step each digit, the
// IDENT key, the transponder mode selector and the TCAS advisory selector. The code is the
// simulator's; the TCAS settings go to the navigation display, which filters and draws its traffic by
// them, and with a network client connected the standby flag goes over the transponder link.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gTransponderGauge;

extern int32_t TransponderModeKnob; // 0 to 2; only its picture follows it
extern int32_t TcasMode;            // 0 to 3, from the 3-D cockpit: the traffic band (0 also threats only)
extern int32_t TcasAdvisory;        // 0 to 2: 0 switches the traffic display off

void TransponderGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

void TurnTransponderModeKnob(int32_t step);
void TurnTcasAdvisoryKnob(int32_t step);
int32_t PressTransponderIdent(PixPoint* point, uint32_t flags);
// The band and state to the navigation display, the standby flag over the link, and the named
// variables of the 3-D cockpit.
void ApplyTcasSettings();

void OnTcasModeVariable(int32_t value);
void OnTcasAdvisoryVariable(int32_t value);
int32_t GetTcasMode();

void ResetTransponderGaugeForTesting();
