/*
 * Connects the flight management to the rest of the module, so that it depends on FmgcPeers and
 * not on the systems, displays and host themselves. Read gathers one snapshot of simulator data
 * and system states. The other methods carry single requests outward, to the MCDU, the autoflight,
 * the navigation display, the preferences or the host. Requests to a system object or display that
 * does not exist are dropped silently, and readings then take a fixed substitute.
 */
#include "fmgc/FmgcPeers.h"

#include "core/ConfigDataFile.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/MessageBox.h"
#include "core/NumberBounds.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "fmgc/NavDatabase.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduState.h"
#include "platform/gauge/GpsPlan.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/FuelFeed.h"
#include "systems/HydraulicSystem.h"
#include "systems/ThrustLeverSet.h"

namespace {
bool IsMcduDisplayPresent() {
    return gMcduDisplay != nullptr;
}
bool AreAllEnginesOff() {
    return gAircraftSystems ? gAircraftSystems->AreAllEnginesOff() : SimData::CountRunningEngines() == 0;
}
// Dereferences the levers without a test, as the autoflight readers below do with their object. A
// caller must check the pointer first, which Read does on each line that uses one of them.
int GetHighestLeverZone() {
    return gThrustLeverSet->GetHighestLeverZone();
}
int GetFcuSelectedAltitude() {
    return gAutoflightComputer->GetSelectedAltitude();
}
int GetLateralMode() {
    return gAutoflightComputer->GetLateralMode();
}
bool IsLateralManaged() {
    return gAutoflightComputer->IsLateralManaged() != 0;
}
bool IsSpeedManaged() {
    return gAutoflightComputer->IsSpeedManaged() != 0;
}
int GetVerticalMode() {
    return gAutoflightComputer->GetVerticalMode();
}
int GetThrustMode() {
    return gAutoflightComputer->GetThrustMode();
}
int GetPredictedTrend() {
    return gAutoflightComputer->GetPredictedTrend();
}
int GetIrsAlignmentTime() {
    return gHydraulicSystem ? gHydraulicSystem->GetIrsAlignmentTime() : 60;
}
} // namespace

// Fills the snapshot in a single pass. Simulator values are copied directly; values from system
// objects are guarded one by one, so a partly built module still gives a complete result.
FmgcInputs FmgcPeers::Read() {
    FmgcInputs in;
    in.time = SimData::GetFrameTime();
    in.timeSinceSlew = SimData::GetTimeSinceSlew();
    in.onGround = SimData::IsOnGround() != 0;
    const double* position = SimData::GetPosition();
    // Without a position the latitude and longitude keep the defaults of FmgcInputs. Otherwise
    // element 0 is the latitude and element 1 the longitude.
    if (position) {
        in.latitude = position[0];
        in.longitude = position[1];
    }
    in.altitude = SimData::GetAltitude();
    in.heightAboveGround = SimData::GetHeightAboveGround();
    in.airspeedRaw = SimData::GetAirspeedRaw();
    in.groundSpeed = SimData::GetGroundSpeed();
    in.trueAirspeed = SimData::GetTrueAirspeed();
    in.heading = SimData::GetHeadingDegrees();
    in.driftAngle = SimData::GetDriftAngle();
    in.magneticVariation = SimData::GetMagneticVariation();
    in.totalWeightKg = SimData::GetTotalWeightKg();
    in.totalFuelKg = SimData::GetTotalFuelKg();
    in.zeroFuelWeightKg = SimData::GetZeroFuelWeightKg();
    in.windDirection = TruncToInt32(SimData::GetWindDirection());
    in.windSpeed = SimData::GetWindSpeed();
    in.utcHour = SimData::GetUtcHour();
    in.utcMinute = SimData::GetUtcMinute();
    in.apAirspeed = SimData::GetApAirspeed();
    in.userExperience = SimData::GetUserExperience();
    in.mcduPresent = IsMcduDisplayPresent();
    in.powerAvailable = IsPowerAvailable();
    // While the aircraft systems do not exist the engines are reported as all off here and,
    // further down, as not all running, so the two flags do not contradict each other.
    in.allEnginesOff = !gAircraftSystems || AreAllEnginesOff();
    // -1 stands for no levers. EcamInputs answers 1 in the same case, so the two substitutes must
    // not be mixed up.
    in.highestLeverZone = gThrustLeverSet ? GetHighestLeverZone() : -1;
    in.selectedAltitude = gAutoflightComputer ? GetFcuSelectedAltitude() : 0;
    in.lateralMode = gAutoflightComputer ? GetLateralMode() : 0;
    in.lateralManaged = gAutoflightComputer && IsLateralManaged();
    in.speedManaged = gAutoflightComputer && IsSpeedManaged();
    in.verticalMode = gAutoflightComputer ? GetVerticalMode() : 0;
    in.thrustMode = gAutoflightComputer ? GetThrustMode() : 0;
    in.predictedTrend = gAutoflightComputer ? GetPredictedTrend() : 0;
    in.allEnginesRunning = gAircraftSystems && gAircraftSystems->AreAllEnginesRunning();
    in.irsAlignmentTime = gHydraulicSystem ? GetIrsAlignmentTime() : 60;
    in.perf = ReadPerformanceInputs();
    return in;
}

int FmgcPeers::HighestLeverZone() {
    return gThrustLeverSet ? GetHighestLeverZone() : -1;
}

void FmgcPeers::SendKeyEvent(std::int32_t eventId, std::int32_t value) {
    // The cast keeps the bit pattern: -1 travels as 0xFFFFFFFF, and a receiver that casts back to
    // a signed 32-bit value gets -1 again.
    Host::SendKeyEvent(eventId, static_cast<uint32_t>(value));
}

void FmgcPeers::ShowMessage(const std::string& line1, const std::string& line2) {
    ShowMessageBox(line1, line2);
}

void FmgcPeers::ReadPerformanceSettings(int& costIndex, double& perfFactor) {
    // Both results come back through the reference parameters.
    Preferences::ReadPerformanceSettings(costIndex, perfFactor);
}

void FmgcPeers::SetSaveEnabled(int enabled) {
    Preferences::SetSaveEnabled(enabled);
}

int FmgcPeers::ReadUnitSystemPreference() {
    return Preferences::GetUnitSystem();
}

void FmgcPeers::McduUpdatePower() {
    if (gMcduDisplay) gMcduDisplay->UpdatePower();
}
bool FmgcPeers::McduIsTemporaryPlanActive() {
    // A missing display answers false, the same as a display without a temporary plan.
    return gMcduDisplay && gMcduDisplay->IsTemporaryPlanActive();
}
void FmgcPeers::McduLoadState(const std::string& path) {
    if (gMcduDisplay) gMcduDisplay->LoadState(path);
}
void FmgcPeers::McduAutoTuneVor(int receiver, const MapItem& navaid) {
    if (!gMcduDisplay) return;
    // Receiver 1 goes to the first VOR; any other number goes to the second, without a range
    // check.
    if (receiver == 1)
        gMcduDisplay->AutoTuneVor1(navaid, -1);
    else
        gMcduDisplay->AutoTuneVor2(navaid, -1);
}
void FmgcPeers::McduAutoTuneIls(const MapItem& ils, int course) {
    if (gMcduDisplay) gMcduDisplay->AutoTuneIls(ils, course);
}
void FmgcPeers::McduRecordWind(int level, int direction, int speed) {
    RecordWind(level, direction, speed);
}
void FmgcPeers::SetIrsAlignMessage(int minutes) {
    if (gAircraftSystems) gAircraftSystems->SetIrsAlignMessage(minutes);
}
void FmgcPeers::ClearWarningCounts() {
    if (gAircraftSystems) gAircraftSystems->ClearWarningCounts();
}
void FmgcPeers::ResetFuelUsed() {
    if (gFuelFeed) gFuelFeed->ResetFuelUsed();
}
void FmgcPeers::SetNavigationDisplayFirstLeg(int index) {
    // The gauge is looked up at each call and may have no instance, in which case the index is
    // lost and not kept for a display that appears later.
    if (NavigationDisplayGauge* display = gNavigationDisplayGauge.Instance()) display->SetFirstLegIndex(index);
}
void FmgcPeers::EngageGoAround() {
    if (gAutoflightComputer) gAutoflightComputer->EngageGoAround();
}

void FmgcPeers::SelectHeadingValue(double heading) {
    if (gAutoflightComputer) gAutoflightComputer->SelectHeadingValue(heading);
}
void FmgcPeers::ArmArrivalTracking() {
    if (NavigationDisplayGauge* display = gNavigationDisplayGauge.Instance()) display->ArmArrivalTracking();
}

void FmgcPeers::NotifyConfigReset() {
    ConfigDataFile::Module().NotifyReset();
}

// The cast does not check the layout, so the block published under this name must match
// GpsPlanBlock.
const GpsPlanBlock* FmgcPeers::BindGpsPlanBlock() {
    // Bound at every import: the host may publish the block after the module has started.
    return static_cast<const GpsPlanBlock*>(Host::BindBlock(kGpsPlanBlockName));
}

FmgcPeers& FmgcPeers::Module() {
    // Built on the first call and kept until the program ends, so references to it can be held.
    static FmgcPeers peers;
    return peers;
}
