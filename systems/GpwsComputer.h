// GPWS and radio-altitude callouts. For now the object exists and takes part in the frame chain; the callouts
// come with the systems.
#pragma once

class GpwsComputer {
public:
    GpwsComputer() = default;

    // One step of the frame chain.
    void Update() {}
};
