// Fuel feed. For now the object exists and takes part in the frame chain; the feed logic comes with the
// systems.
#pragma once

class FuelFeed {
public:
    FuelFeed() = default;

    // One step of the frame chain.
    void Update() {}
};
