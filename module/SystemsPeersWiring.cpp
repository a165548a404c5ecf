/*
 * Gives the aircraft systems access to the FMGC, the warning and system displays and the page
 * selector through plain functions. Queries return a fixed fallback when the FMGC is missing, and
 * commands then do nothing. Callers therefore need no null tests, but cannot tell a fallback from
 * a real value.
 */
#include "systems/SystemsPeers.h"

#include "core/GlobalObjects.h"
#include "ecam/EcamPageSelector.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"

namespace SystemsPeers {

int FlightPhase() {
    return gFmgc ? gFmgc->GetFlightPhase() : 0;
}
int IrsAlignmentState() {
    return gFmgc ? gFmgc->GetIrsAlignmentState() : 0;
}
// The fallback is -1 here, not 0 as in the neighbouring queries.
int FlexTemp() {
    return gFmgc ? gFmgc->GetFlexTemp() : -1;
}
int DecisionHeight() {
    return gFmgc ? gFmgc->GetDecisionHeight() : 0;
}
bool IsInHold() {
    return gFmgc && gFmgc->IsInHold() != 0;
}
int AdirsMode(int unit) {
    return gFmgc ? gFmgc->GetAdirsMode(unit) : 0;
}
void SetAdirsMode(int unit, int mode) {
    if (gFmgc) gFmgc->SetAdirsMode(unit, mode);
}
void ClearPositionOffset() {
    if (gFmgc) gFmgc->ClearPositionOffset();
}
// The calculation is a free function, yet it is called only while an FMGC exists; otherwise the
// result is 0.0.
double StallSpeed() {
    return gFmgc ? GetStallSpeed(-1, -1.0) : 0.0;
}
double ManeuverSpeed() {
    return gFmgc ? GetManeuverSpeed() : 0.0;
}

// The result is null when there is no warning display, so the caller has to test it.
EcamMessageSink* EngineWarningMessages() {
    return GetEngineWarningDisplay();
}
void ResetEngineWarningBrightness() {
    if (EngineWarningDisplay* display = GetEngineWarningDisplay()) display->ResetBrightness();
}
// Start states are reached through static functions, so no display instance is needed.
int EngineStartState(int engine) {
    return EngineWarningDisplay::GetEngineStartState(engine);
}
void SetEngineStartState(int engine, int state) {
    EngineWarningDisplay::SetEngineStartState(engine, state);
}
// Both displays must exist before anything changes; otherwise false is returned and the units stay
// as they were. The FMGC gets the new unit before the displays synchronise. A missing FMGC does
// not stop the displays from synchronising, and the result is still true.
bool SyncWeightUnits(int fmgcUnitSystem) {
    EngineWarningDisplay* ewd = GetEngineWarningDisplay();
    EcamDisplay* sd = GetSystemDisplay();
    if (!ewd || !sd) return false;
    if (gFmgc) gFmgc->SetUnitSystem(fmgcUnitSystem);
    ewd->SyncWeightUnit();
    sd->SyncWeightUnit();
    return true;
}
void NoteApuStart() {
    if (gEcamPageSelector) gEcamPageSelector->NoteApuStart();
}
void NoteFuelSelection() {
    if (gEcamPageSelector) gEcamPageSelector->NoteFuelSelection();
}
void NoteEngineStart() {
    if (gEcamPageSelector) gEcamPageSelector->SetEngineStart(1);
}

} // namespace SystemsPeers
