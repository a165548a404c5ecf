// The three hydraulic circuits (green, blue, yellow), each pressurised by its engine pump or, with
// electrical power, by its electric pump, and bleeding down slowly when neither runs. The most
// derived environment object: the one the module creates.
#pragma once

#include "systems/EnvironmentSystem.h"

#include <array>

class HydraulicSystem : public EnvironmentSystem {
public:
    enum Circuit { kGreen, kBlue, kYellow, kCircuitCount };

    static constexpr double kEnginePumpPressure = 3000.0;
    static constexpr double kPumpRatePerFrame = 100.0;
    static constexpr double kLeakRatePerFrame = 0.4;

    HydraulicSystem() = default;

    // Runs the environment update first.
    void Update() override;

    // psi, in steps of 10 as the display reads it; 0.0 for an unknown circuit.
    double GetCircuitPressure(int circuit) const;
    double GetCircuitCapacity(int circuit) const;
    // The reservoir's fluid, in the capacity's units: the simulator's hydraulic quantity of the
    // circuit's engine, as a share of the capacity; 0.0 for an unknown circuit.
    double GetReservoirQuantity(int circuit) const;

protected:
    // For tests that start a circuit at a given pressure.
    void SetRawCircuitPressure(int circuit, double psi) { pressure_[circuit] = psi; }

private:
    std::array<double, kCircuitCount> pressure_{};
    std::array<double, kCircuitCount> capacity_{14.5, 6.5, 12.5};
};
