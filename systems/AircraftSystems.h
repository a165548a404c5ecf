// Electrical power, switches and the ECAM warning and memo logic. For now the object exists and
// takes part in the frame chain; the systems come with their own work.
#pragma once

class AircraftSystems {
public:
    AircraftSystems() = default;
    virtual ~AircraftSystems() = default;

    // The per-frame update; the first virtual operation, as the frame chain calls it.
    virtual void Update() {}
};
