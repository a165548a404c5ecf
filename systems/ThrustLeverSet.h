// The four thrust levers. For now the object exists and takes part in the frame chain; lever zones and
// autothrust come with the systems.
#pragma once

class ThrustLeverSet {
public:
    ThrustLeverSet() = default;

    // One step of the frame chain.
    void Update() {}
};
