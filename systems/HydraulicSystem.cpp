#include "systems/HydraulicSystem.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"

#include <algorithm>
#include <cmath>

namespace {

struct CircuitPumps {
    bool enginePump;
    bool electricPump;
};

// The engine pump of each circuit is on engine 1, 2 and 3; engine 4's green pump drives nothing here.
CircuitPumps PumpSwitches(int circuit) {
    const AircraftSystems* systems = gAircraftSystems;
    if (!systems) return {false, false};
    switch (circuit) {
    case HydraulicSystem::kGreen:
        return {systems->GetEng1GreenPumpSwitch() != 0, systems->GetGreenElecPumpSwitch() != 0};
    case HydraulicSystem::kBlue:
        return {systems->GetEng2BluePumpSwitch() != 0, systems->GetBlueElecPumpSwitch() != 0};
    default:
        return {systems->GetEng3YellowPumpSwitch() != 0, systems->GetYellowElecPumpSwitch() != 0};
    }
}

} // namespace

void HydraulicSystem::Update() {
    EnvironmentSystem::Update();
    const double electricPumpPressure = kEnginePumpPressure - GetElectricPumpShortfall();
    // Asked once: the test has a side effect on GPU energy and the answer is the same for each circuit.
    const bool powered = IsPowerAvailable();
    for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
        const CircuitPumps pumps = PumpSwitches(circuit);
        double& p = pressure_[circuit];
        if (pumps.enginePump && SimData::GetEngineVar625(circuit) > 20.0) {
            p += kPumpRatePerFrame;
            if (p >= kEnginePumpPressure) p = kEnginePumpPressure;
        } else if (pumps.electricPump && powered) {
            p += kPumpRatePerFrame;
            if (p >= electricPumpPressure) p = electricPumpPressure;
        } else {
            p = std::max(p - kLeakRatePerFrame, 0.0);
        }
    }
}

double HydraulicSystem::GetCircuitPressure(int circuit) const {
    if (circuit < 0 || circuit >= kCircuitCount) return 0.0;
    return std::trunc(pressure_[circuit] * 0.1) * 10.0;
}

double HydraulicSystem::GetCircuitCapacity(int circuit) const {
    return circuit >= 0 && circuit < kCircuitCount ? capacity_[circuit] : 0.0;
}

double HydraulicSystem::GetReservoirQuantity(int circuit) const {
    if (circuit < 0 || circuit >= kCircuitCount) return 0.0;
    // The simulator gives the quantity in percent of a full reservoir.
    const double share = std::clamp(SimData::GetEngineSmoothedI(circuit) / 100.0, 0.0, 1.0);
    return capacity_[circuit] * share;
}
