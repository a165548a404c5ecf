/*
 * Forwards what the MCDU asks of the rest of the aircraft to the global objects, the simulator
 * data and the host. Where a call goes through an object pointer, null leads to a fallback answer
 * or no action, so the MCDU can call these while that object does not exist.
 */
#include "mcdu/McduPeers.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "core/TextUtils.h"
#include "display/DisplayEnvironment.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "panels/RadioManagementPanel.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/HighLiftSystem.h"

#include <cmath>

namespace mcdu {

double SimulationTime() { return DisplayEnvironment::Module().SimulationTime(); }

// The leading :: is needed; without it the function would call itself.
bool IsPowerAvailable() { return ::IsPowerAvailable(); }

bool IsOnGround() { return SimData::IsOnGround() != 0; }
bool AreAllEnginesOff() {
    // While there is no AircraftSystems, the simulator's count of running engines answers instead.
    return gAircraftSystems ? gAircraftSystems->AreAllEnginesOff() : SimData::CountRunningEngines() == 0;
}
int GetLateralMode() { return gAutoflightComputer ? gAutoflightComputer->GetLateralMode() : 0; }
double GetMagneticVariation() { return SimData::GetMagneticVariation(); }
SharedCockpitBlock* SharedBlock() { return GetSharedCockpitBlock(); }

bool IsSpeedManaged() { return gAutoflightComputer && gAutoflightComputer->IsSpeedManaged() != 0; }
bool IsMachSelected() { return gAutoflightComputer && gAutoflightComputer->IsMachSelected() != 0; }
int GetFlapConfiguration() { return gHighLiftSystem ? gHighLiftSystem->GetFlapConfiguration() : 0; }

void EngageNav() {
    if (gAutoflightComputer)
        gAutoflightComputer->EngageNav();
}

void SetNavigationDisplayFirstLeg(int index) {
    if (NavigationDisplayGauge* nd = gNavigationDisplayGauge.Instance())
        nd->SetFirstLegIndex(index);
}

double ReadCgPercent() {
    // NaN marks a failed read, which 0 could not, being a possible percentage. NaN is unequal even
    // to itself, so callers must test with std::isnan.
    double value = std::nan("");
    if (!Host::ExecuteCalculatorCode("(A:CG PERCENT, percent)", &value, nullptr, nullptr))
        return std::nan("");
    return value;
}

std::wstring ReadAtcFlightNumber() {
    const char* text = nullptr;
    if (!Host::ExecuteCalculatorCode("(A:ATC FLIGHT NUMBER, string)", nullptr, nullptr, &text) || !text)
        return {};
    return ToWideText(text);
}

bool IsRadioNavLocked() {
    return GetLeftRmpNavLock() != 0 || GetRightRmpNavLock() != 0;
}
int GetVerticalTrend() { return gAutoflightComputer ? gAutoflightComputer->GetVerticalTrend() : 0; }
void SaveFlightNow() { SavePanelState(1); }

} // namespace mcdu
