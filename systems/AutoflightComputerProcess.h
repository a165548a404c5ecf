// The module-wide state of the autoflight frame update and of the autothrottle echo: it lives for the
// process, across a shut-down and a new first connect, as the flags of the update do.
#pragma once

#include <cstdint>

struct AutoflightProcessState {
    bool athrEchoPending = false; // the module has sent the autothrottle-arm toggle
    bool firstUpdateDone = false;
    bool managedModesEngaged = false;
    bool flightDirectorTested = false;
    bool altitudeChimeLatch = false;
    bool takeoffNoted = false;
    bool takeoffTrimLatch = false;
    double previousAltitude = 0.0;
    bool previousOnGround = false;
    double touchdownTime = 0.0; // 0 while airborne
    bool afterTouchdownSent = false;
    bool heightSaved = false; // once per process: never cleared
    int previousDeviation = 0;
};

AutoflightProcessState& AutoflightProcess();
