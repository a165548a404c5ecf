// The APU. For now the object exists, takes part in the frame chain and in the per-call sound update;
// start, bleed and its sounds come with the systems.
#pragma once

class ApuSystem {
public:
    ApuSystem() = default;

    void Update() {}
    // Runs on every common gauge call, not only once per frame.
    void UpdateSounds() {}
};
