// What the alert area and the thrust-limit texts of the engine/warning display read of the systems
// objects: taken once per draw, so that the drawing itself never reaches them.
#pragma once

struct EngineWarningDisplayInputs {
    // Autothrust and thrust levers
    bool athrActive = false;
    bool athrLimited = false;
    bool athrOffWarning = false;
    bool thrustLocked = false;
    bool alphaFloor = false;
    bool limitFlag = false;
    int highestLeverZone = -1; // 0 reverse .. 6 TOGA; -1 no lever data
    double idleN1 = 0.0;
    // Aircraft systems
    bool landingMemo = false;
    bool takeoffMemo = false;
    bool masterWarning = false;
    bool takeoffConfigPressed = false;
    bool allEnginesOff = true;
    bool powerAvailable = false;
    bool spoilerArmed = false;
    int flapConfiguration = 0;
    bool unfedTank = false;
    // Flight management
    int flightPhase = 0;
    bool hasFlexTemp = false;
    int flexTemp = 0;
    int landingFlapConfig = 0;
    double flexLimitN1 = -1.0;    // the N1 limit of the FLX lever zone, percent
    double currentLimitN1 = -1.0; // the N1 limit of the highest lever zone, percent
};

using EngineWarningDisplayInputsSource = EngineWarningDisplayInputs (*)();

// From the global systems objects; the values of an object that does not exist keep the defaults.
EngineWarningDisplayInputs ReadEngineWarningDisplayInputs();
