// The fly-by-wire pitch and bank laws. For now the object exists and takes part in the frame chain; the laws
// come with the systems.
#pragma once

class FlyByWire {
public:
    FlyByWire() = default;

    // One step of the frame chain.
    void Update() {}
};
