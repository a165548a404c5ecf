// The flight management and guidance computer. For now it holds the flight state that the rest of
// the module reads, at the values of a new flight, takes part in the frame chain and answers the
// flight reset; flight plans, phases, predictions and the saved flight come with the flight
// management.
#pragma once

#include <string>

class Fmgc {
public:
    Fmgc() = default;

    // One step of the frame chain.
    void Update() {}

    // 0 no power .. 10 all engines stopped; 0 until the phase logic runs.
    int GetFlightPhase() const { return flightPhase_; }
    // 1 preflight .. 8 done; 0 until the phase logic runs.
    int GetFmsPhase() const { return fmsPhase_; }
    void SetFmsPhase(int phase) { fmsPhase_ = phase; }

    // 1 kilograms, anything else pounds.
    int GetUnitSystem() const { return unitSystem_; }
    void SetUnitSystem(int unitSystem);
    double GetUnitFactor() const { return unitFactor_; }

    int GetTransitionAltitude() const { return transitionAltitude_; }
    int GetReductionAltitude() const { return reductionAltitude_; }
    int GetAccelerationAltitude() const { return accelerationAltitude_; }

    void SetAutoPause(int autoPause) { autoPause_ = autoPause; }
    int GetAutoPause() const { return autoPause_; }
    void SetAircraftConfig(int v2Margin, const std::string& aircraftType, const std::string& engineType);

    // Back to the state of a new flight; with message 1 the pilot is told first.
    void ResetForNewFlight(int message);

private:
    int flightPhase_ = 0;
    int fmsPhase_ = 0;
    int unitSystem_ = 1;
    double unitFactor_ = 1.0;
    int transitionAltitude_ = 18000;
    int reductionAltitude_ = 1500;
    int accelerationAltitude_ = 1500;
    int autoPause_ = 0;
    int v2Margin_ = 0;
    std::string aircraftType_;
    std::string engineType_;
};
