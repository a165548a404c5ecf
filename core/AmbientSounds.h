// The ambient cockpit sounds. For now the object exists, takes part in the frame chain and is stopped
// at the last disconnect; the sounds come with the sound layer.
#pragma once

class AmbientSounds {
public:
    AmbientSounds() = default;

    void Update() {}
    void StopAll() {}
};
