/*
 * Ties a fixed table of names to setter functions and carries values between them and the host.
 * PollNamedVariables walks the table in order, registers a row that has no id yet, reads the
 * variable, converts it with NamedVariableToInt and calls the row's setter. SetNamedVariable goes
 * the other way without the table and looks the id up by name at each call.
 */
#include "core/NamedVariables.h"

#include "core/Host.h"
#include "panels/AutobrakeGauge.h"
#include "panels/SpeedBrakeLeverGauge.h"
#include "panels/TransponderGauge.h"
#include "systems/AircraftSwitches.h"
#include "systems/EngineStart.h"

#include <cmath>
#include <limits>

namespace {

// For variables whose owner does not act on the value (the ignition switch), and for the bindings
// whose owners have not plugged in their setters yet.
void IgnoreNamedVariable(int32_t) {}

// clang-format off
NamedVariableBinding gBindings[kNamedVariableBindingCount] = {
    {"QL_EngineStarter1", 0, OnEngineStarterVariable<0>},
    {"QL_EngineStarter2", 0, OnEngineStarterVariable<1>},
    {"QL_EngineStarter3", 0, OnEngineStarterVariable<2>},
    {"QL_EngineStarter4", 0, OnEngineStarterVariable<3>},
    {"QL_IgnitionSwitch", 0, IgnoreNamedVariable},
    {"QL_PackFlow", 0, OnPackFlowVariable},
    {"QL_TcasMode", 0, OnTcasModeVariable},
    {"QL_TcasAdvisory", 0, OnTcasAdvisoryVariable},
    {"QL_FloodLight", 0, OnFloodLightVariable},
    {"QL_CockpitAC", 0, OnCockpitAcVariable},
    {"QL_CrewHeater", 0, OnCrewHeaterVariable},
    {"QL_CabinAC", 0, OnCabinAcVariable},
    {"QL_XBleed", 0, OnCrossBleedVariable},
    {"QL_LeftAdirsMode", 0, OnLeftAdirsModeVariable},
    {"QL_CenterAdirsMode", 0, OnCenterAdirsModeVariable},
    {"QL_RightAdirsMode", 0, OnRightAdirsModeVariable},
    {"QL_AdirsSystem", 0, OnAdirsSystemVariable},
    {"QL_EfisMode", 0, IgnoreNamedVariable},
    {"QL_EfisRange", 0, IgnoreNamedVariable},
    {"QL_EfisLeftNav", 0, IgnoreNamedVariable},
    {"QL_EfisRightNav", 0, IgnoreNamedVariable},
    {"QL_SeatBelts", 0, OnSeatBeltsVariable},
    {"QL_NoSmoking", 0, OnNoSmokingVariable},
    {"QL_SpeedbrakeLever", 0, OnSpeedbrakeLeverVariable},
    {"QL_Autobrake", 0, OnAutobrakeVariable},
};
// clang-format on

} // namespace

std::span<NamedVariableBinding, kNamedVariableBindingCount> GetNamedVariableBindings() {
    return gBindings;
}

int32_t NamedVariableToInt(double value) {
    // A NaN compares false with both limits below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // The limits are tested before the cast because converting a double outside the 32-bit range
    // is undefined. So 3e9 gives 2147483647, while −2.9 passes both tests and becomes −2.
    if (value <= kMin) return std::numeric_limits<int32_t>::min();
    if (value >= kMax) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A row whose registration failed (a negative id) is skipped and registered again next frame.
void PollNamedVariables() {
    for (NamedVariableBinding& binding : gBindings) {
        // An id of 0 counts as not registered here but is still read below, so such a row asks for
        // its id again at every poll.
        if (binding.id <= 0) binding.id = Host::RegisterNamedVariable(binding.name);
        if (binding.id >= 0) binding.setter(NamedVariableToInt(Host::GetNamedVariable(binding.id)));
    }
}

int SetNamedVariable(const char* name, double value) {
    int32_t id = Host::CheckNamedVariable(name);
    // Only a positive id counts as known. Otherwise the name is registered, the value is still
    // written and the answer is 0.
    if (id > 0) {
        Host::SetNamedVariable(id, value);
        return 1;
    }
    id = Host::RegisterNamedVariable(name);
    Host::SetNamedVariable(id, value);
    return 0;
}

void ResetNamedVariablesForTesting() {
    for (NamedVariableBinding& binding : gBindings)
        binding.id = 0;
}
