// Flaps and slats. For now the object exists and takes part in the frame chain; the high-lift logic comes
// with the systems.
#pragma once

class HighLiftSystem {
public:
    HighLiftSystem() = default;

    // One step of the frame chain.
    void Update() {}
};
