// The display of the standby instrument's "Main" gauge: the configurable flight-instrument display of
// section "PFD" that takes its barometric unit and standard-pressure flag from the main module's
// shared cockpit block whenever the main module has published it.
#pragma once

#include "display/FlightInstrumentDisplay.h"

class StandbyMainDisplay : public FlightInstrumentDisplay {
public:
    explicit StandbyMainDisplay(GaugeHeader* gauge = nullptr) : FlightInstrumentDisplay(gauge) {}

    void Update() override;

    // Looks the main module's block up by name; null while it is not published. The block is found
    // again at every draw, so one the main module has withdrawn is never read.
    static const SharedCockpitBlock* BindSharedBlock();
};
