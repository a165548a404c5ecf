#include "fmgc/Fmgc.h"

#include "core/MessageBox.h"

void Fmgc::SetUnitSystem(int unitSystem) {
    unitSystem_ = unitSystem;
    unitFactor_ = unitSystem == 1 ? 1.0 : 0.4536;
}

void Fmgc::SetAircraftConfig(int v2Margin, const std::string& aircraftType, const std::string& engineType) {
    v2Margin_ = v2Margin;
    aircraftType_ = aircraftType;
    engineType_ = engineType;
}

void Fmgc::ResetForNewFlight(int message) {
    if (message == 1) ShowMessageBox("The flight has just been reset correctly", "");
    flightPhase_ = 0;
    fmsPhase_ = 0;
}
