/*
 * Answers what the thrust lever set asks of the rest of the module and passes its commands on.
 * Plain simulator values come straight from SimData. Calls that need the autoflight computer, the
 * Fmgc or the sound player first test the global object, and a null one gives a fixed or simulator
 * value, or does nothing. The file-local helpers at the top dereference their global untested, so
 * the member that calls them has to make that test.
 */
#include "systems/ThrustLeverSetPeers.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/NamedVariables.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "fmgc/Performance.h"
#include "platform/profile/Profile.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/EngineStart.h"

#include <string>

namespace {
// Callers check gAutoflightComputer first.
int GetThrustMode() {
    return gAutoflightComputer->GetThrustMode();
}
int GetVerticalMode() {
    return gAutoflightComputer->GetVerticalMode();
}
int GetLandMode() {
    return gAutoflightComputer->GetLandMode();
}
bool IsAutolandEngaged() {
    return gAutoflightComputer->IsAutolandEngaged();
}
bool IsExpedite() {
    return gAutoflightComputer->IsExpedite() != 0;
}
bool IsSpeedManaged() {
    return gAutoflightComputer->IsSpeedManaged() != 0;
}
bool IsMachSelected() {
    return gAutoflightComputer->IsMachSelected() != 0;
}
bool IsOpDesNearTarget() {
    return gAutoflightComputer->GetOpDesNearTarget() != 0;
}
int GetLimitedTargetSpeed() {
    return gAutoflightComputer->GetLimitedTargetSpeed();
}
double GetLimitedTargetMach() {
    return gAutoflightComputer->GetLimitedTargetMach();
}
double GetSrsMaxPitch() {
    return gAutoflightComputer->GetSrsMaxPitch();
}
void ArmAthr() {
    gAutoflightComputer->ArmAthr();
}
void ActivateAthr() {
    gAutoflightComputer->ActivateAthr();
}
void DisconnectAthr(bool lock) {
    gAutoflightComputer->DisconnectAthr(lock);
}
void SetThrustMode(int mode) {
    gAutoflightComputer->SetThrustMode(mode);
}
void SendThroughAutoflight(int32_t eventId, int32_t value) {
    // The cast keeps the bit pattern, so -1 reaches the host as 4294967295. No autoflight computer
    // is involved, hence no null test in the caller.
    Host::SendKeyEvent(eventId, static_cast<uint32_t>(value));
}
void PlayDetent() {
    gCockpitSoundPlayer->PlayDetent();
}
void RestoreEngineStarters() {
    InitEngineStartersFromSimulator();
}

// Valid indexes run from 0 to the count less one: with two engines, 0 and 1 pass while -1 and 2
// fail.
bool InRange(int engine) {
    return engine >= 0 && engine < SimData::GetEngineCount();
}
} // namespace

int ThrustLeverSetPeers::EngineCount() {
    return SimData::GetEngineCount();
}
bool ThrustLeverSetPeers::IsOnGround() {
    return SimData::IsOnGround() != 0;
}
double ThrustLeverSetPeers::EngineN1(int engine) {
    return SimData::GetEngineVar624(engine);
}
bool ThrustLeverSetPeers::IsEngineRunning(int engine) {
    // The range test comes first, so an index with no engine behind it answers false before
    // SimData is asked.
    return InRange(engine) && SimData::GetEngineVar895(engine) != 0;
}
double ThrustLeverSetPeers::EngineThrottle(int engine) {
    return SimData::GetEngineVar558(engine);
}
double ThrustLeverSetPeers::EngineReverser(int engine) {
    return SimData::GetEngineVar641(engine);
}
double ThrustLeverSetPeers::Altitude() {
    return SimData::GetAltitude();
}
int ThrustLeverSetPeers::ApAltitude() {
    return SimData::GetApAltitude();
}
double ThrustLeverSetPeers::PredictedAirspeed() {
    return SimData::GetPredictedAirspeed();
}
double ThrustLeverSetPeers::PredictedMach() {
    return SimData::GetPredictedMach();
}
double ThrustLeverSetPeers::VerticalSpeed() {
    return SimData::GetVerticalSpeed();
}
double ThrustLeverSetPeers::GroundSpeedMps() {
    return SimData::GetGroundSpeedMps();
}
double ThrustLeverSetPeers::AngleOfAttack() {
    return SimData::GetTokenVar789();
}
bool ThrustLeverSetPeers::IsFlightDirectorOn() {
    return SimData::GetTokenVar792() != 0;
}
bool ThrustLeverSetPeers::IsAutothrottleArmed() {
    return SimData::GetTokenVar123() != 0;
}
double ThrustLeverSetPeers::SimulationTime() {
    return SimData::GetFrameTime();
}
bool ThrustLeverSetPeers::AreAllEnginesOff() {
    return gAircraftSystems ? gAircraftSystems->AreAllEnginesOff() : SimData::CountRunningEngines() == 0;
}
void ThrustLeverSetPeers::SetLookAheadTime(double seconds) {
    SimData::SetLookAheadTime(seconds);
}
void ThrustLeverSetPeers::SetPredictionFactor(double factor) {
    SimData::SetPredictionFactor(factor);
}
void ThrustLeverSetPeers::SendKeyEvent(int32_t eventId, int32_t value) {
    Host::SendKeyEvent(eventId, static_cast<uint32_t>(value));
}

int ThrustLeverSetPeers::AthrState() {
    // A missing computer reads as 0 here and in the three mode getters below, so a caller cannot
    // tell it from a computer that reports 0.
    return gAutoflightComputer ? gAutoflightComputer->GetAthrState() : 0;
}
int ThrustLeverSetPeers::ThrustMode() {
    return gAutoflightComputer ? GetThrustMode() : 0;
}
int ThrustLeverSetPeers::VerticalMode() {
    return gAutoflightComputer ? GetVerticalMode() : 0;
}
int ThrustLeverSetPeers::LandMode() {
    return gAutoflightComputer ? GetLandMode() : 0;
}
bool ThrustLeverSetPeers::IsAutolandEngaged() {
    // The leading :: picks the file-local helper. Without it the name would resolve to this
    // member, which would call itself without end; the same holds for the other members that share
    // a helper's name.
    return gAutoflightComputer && ::IsAutolandEngaged();
}
bool ThrustLeverSetPeers::IsExpedite() {
    return gAutoflightComputer && ::IsExpedite();
}
bool ThrustLeverSetPeers::IsSpeedManaged() {
    return gAutoflightComputer && ::IsSpeedManaged();
}
bool ThrustLeverSetPeers::IsMachSelected() {
    return gAutoflightComputer && ::IsMachSelected();
}
bool ThrustLeverSetPeers::IsOpDesNearTarget() {
    return gAutoflightComputer && ::IsOpDesNearTarget();
}
int ThrustLeverSetPeers::LimitedTargetSpeed() {
    // With no computer the target falls back to the simulator's autopilot speed; the Mach getter
    // below does likewise.
    return gAutoflightComputer ? GetLimitedTargetSpeed() : SimData::GetApAirspeed();
}
double ThrustLeverSetPeers::LimitedTargetMach() {
    return gAutoflightComputer ? GetLimitedTargetMach() : SimData::GetApMach();
}
double ThrustLeverSetPeers::SrsMaxPitch() {
    return gAutoflightComputer ? GetSrsMaxPitch() : 18.0;
}
void ThrustLeverSetPeers::ArmAthr() {
    if (gAutoflightComputer) ::ArmAthr();
}
void ThrustLeverSetPeers::ActivateAthr() {
    if (gAutoflightComputer) ::ActivateAthr();
}
void ThrustLeverSetPeers::DisconnectAthr(bool lock) {
    if (gAutoflightComputer) ::DisconnectAthr(lock);
}
void ThrustLeverSetPeers::SetThrustMode(int mode) {
    if (gAutoflightComputer) ::SetThrustMode(mode);
}
void ThrustLeverSetPeers::SendAutoflightKeyEvent(int32_t eventId, int32_t value) {
    SendThroughAutoflight(eventId, value);
}

double ThrustLeverSetPeers::CurrentThrustLimit() {
    // A missing Fmgc gives -1, so a caller has to rule out a negative result before using it as a
    // limit.
    return gFmgc ? gFmgc->GetCurrentThrustLimit() : -1.0;
}
double ThrustLeverSetPeers::GreenDotSpeed() {
    return gFmgc ? GetGreenDotSpeed(-1.0) : 0.0;
}
double ThrustLeverSetPeers::MaxSpeed() {
    // The simulator's maximum operating speed stands in for a missing Fmgc, whereas green dot
    // speed and the low margin drop to 0.
    return gFmgc ? GetMaxSpeed() : SimData::GetMaxOperatingSpeed();
}
double ThrustLeverSetPeers::SpeedMarginLow() {
    return gFmgc ? gFmgc->GetSpeedMarginLow() : 0.0;
}

void ThrustLeverSetPeers::PlayDetent() {
    if (gCockpitSoundPlayer) ::PlayDetent();
}
int32_t ThrustLeverSetPeers::RegisterNamedVariable(const char* name) {
    // Looks the name up first and registers it when the lookup gives 0, so a variable already
    // known keeps its id.
    const int32_t known = Host::CheckNamedVariable(name);
    return known != 0 ? known : Host::RegisterNamedVariable(name);
}
void ThrustLeverSetPeers::SetNamedVariable(int32_t id, double value) {
    // Id 0 is the lookup's answer for an unknown name, so a write to it is dropped here.
    if (id != 0) Host::SetNamedVariable(id, value);
}
void ThrustLeverSetPeers::ReadSavedLever(int engine, int& zone, double& percent) {
    // The index ends both keys: engine 1 reads FADEC_Mode_1 and FADEC_TLA_1.
    const std::string index = std::to_string(engine);
    Preferences::ReadInt("Orva_DATA", ("FADEC_Mode_" + index).c_str(), zone);
    const std::string text =
        plat::ini::GetString(Preferences::kFile, "Orva_DATA", "FADEC_TLA_" + index, "<UNDEFINDED>");
    // Parsing fills a local first, so text that ParseDouble refuses leaves percent as the caller
    // set it.
    double parsed = 0.0;
    if (plat::ini::ParseDouble(text, parsed)) percent = parsed;
}
void ThrustLeverSetPeers::RestoreEngineStarters() {
    ::RestoreEngineStarters();
}

ThrustLeverSetPeers& ThrustLeverSetPeers::Module() {
    // Built on the first call and shared by all later ones.
    static ThrustLeverSetPeers peers;
    return peers;
}
