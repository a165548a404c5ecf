// The setters of the named-variable poll for the aircraft systems' overhead switches: each acts only
// when the 3-D cockpit's value differs from the state, clicks, and sets the state. Selector values
// are held to the selector's positions.
#pragma once

#include <cstdint>

void OnSeatBeltsVariable(int32_t value);
void OnNoSmokingVariable(int32_t value);
void OnAdirsSystemVariable(int32_t value);
void OnPackFlowVariable(int32_t value);
void OnCrossBleedVariable(int32_t value);
void OnCockpitAcVariable(int32_t value);
void OnCabinAcVariable(int32_t value);
void OnCrewHeaterVariable(int32_t value);
void OnFloodLightVariable(int32_t value);
// IR 1, IR 2 and IR 3 mode selectors (0 off, 1 and 2 the on positions).
void OnLeftAdirsModeVariable(int32_t value);
void OnRightAdirsModeVariable(int32_t value);
void OnCenterAdirsModeVariable(int32_t value);
