// The four engines of the aircraft the host flies: N1, N2, EGT, fuel flow and thrust following the
// throttle with spool-up and spool-down time constants, reverse thrust below a throttle of 0, the start
// sequence (starter, light-off, spool to idle), fuel cut-off and flame-out when the tanks run dry.
#pragma once

#include "host/flight/AircraftFigures.h"
#include "host/flight/Atmosphere.h"

#include <array>

namespace simhost {

constexpr int kEngineCount = 4;

struct EngineInputs {
    double throttle = 0.0; // -0.25 full reverse .. 1 full forward
    bool starter = false;
    bool fuelValve = false; // the engine master: fuel to the engine
    bool fuelAvailable = true;
};

struct EngineState {
    double n1 = 0.0, n2 = 0.0; // percent
    double egtC = 15.0;
    double fuelFlowKgH = 0.0;
    double thrustN = 0.0; // along the aircraft's axis; negative in reverse
    bool lit = false;
};

class EngineModel {
public:
    explicit EngineModel(const AircraftFigures& figures) : figures_(figures) {}

    // Every engine turning at idle, lit, or every engine stopped and cold.
    void SetRunning(bool running, double outsideC);
    void Step(double seconds, const std::array<EngineInputs, kEngineCount>& inputs, const Air& air, double mach);

    const EngineState& Engine(int engine) const { return engines_[engine]; }
    EngineState& Engine(int engine) { return engines_[engine]; }
    double TotalThrustN() const;
    double TotalFuelFlowKgH() const;

private:
    // The N1 that a throttle position asks for of a running engine.
    double CommandedN1(double throttle) const;
    double ThrustAt(double n1, double throttle, const Air& air, double mach) const;

    const AircraftFigures& figures_;
    std::array<EngineState, kEngineCount> engines_{};
};

} // namespace simhost
