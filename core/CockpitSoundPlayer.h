// The cockpit sounds. For now the object exists and answers the operations the module core and the
// systems call, playing nothing; the samples and their guards come with the sound layer. The play
// operations are virtual so that a test can stand in a player that notes what was asked of it.
#pragma once

class CockpitSoundPlayer {
public:
    CockpitSoundPlayer() = default;
    virtual ~CockpitSoundPlayer() = default;

    // 1 when sounds may play now: not paused, and past the quiet seconds after loading or slewing
    // unless force is set.
    virtual int MayPlay(int force) { return 0; }

    virtual void PlaySwitch() {}
    virtual void PlayRotary() {}
    virtual void PlayCautionWarning() {}
    virtual void PlayAthrDisengage() {}
    virtual void PlayTraffic() {}
    virtual void PlaySigns() {}
    virtual void PlayApuStart() {}
    virtual void PlayApuShutdown() {}
    virtual void PlayApuRunLoop() {}
    virtual void StopApuStart() {}
    virtual void StopApuRun() {}
    virtual int IsApuStartPlaying() { return 0; }
    virtual int IsApuRunPlaying() { return 0; }

    void StopLoopedSounds() {}
};
