// What the aircraft systems ask of the flight management beside them and of the ECAM displays above
// them. The module binds each question to its object (module/SystemsPeers.cpp); while an object does
// not exist its questions answer the neutral value and its requests do nothing.
#pragma once

class EcamMessageSink;

namespace SystemsPeers {

// --- Flight management ---------------------------------------------------------------------------
int FlightPhase();         // 0 when there is no flight management
int IrsAlignmentState();   // 0 off, 1 aligning, 2 aligned
int FlexTemp();            // negative when not entered
int DecisionHeight();      // feet
bool IsInHold();
int AdirsMode(int unit);   // 0 off, 1 NAV, 2 ATT
void SetAdirsMode(int unit, int mode);
void ClearPositionOffset();
// Knots for the present configuration and weight; 0 without the flight management.
double StallSpeed();
double ManeuverSpeed();

// --- ECAM displays -------------------------------------------------------------------------------
// The engine/warning display's lists; null while the display does not exist.
EcamMessageSink* EngineWarningMessages();
void ResetEngineWarningBrightness();
int EngineStartState(int engine);
void SetEngineStartState(int engine, int state);
// Once both ECAM displays exist: the flight management's unit system (1 kilograms, 0 pounds), then
// both displays' weight unit from it; false while either display is missing.
bool SyncWeightUnits(int fmgcUnitSystem);
// The page selector's events.
void NoteApuStart();
void NoteFuelSelection();
void NoteEngineStart();

} // namespace SystemsPeers
