// The cockpit sounds. For now the object exists and answers the operations the module core calls,
// playing nothing; the samples and their guards come with the sound layer.
#pragma once

class CockpitSoundPlayer {
public:
    CockpitSoundPlayer() = default;

    void PlaySigns() {}
    void StopLoopedSounds() {}
};
