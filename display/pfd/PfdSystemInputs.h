// What the primary flight display reads of the aircraft's systems in one draw, gathered in one
// place so that the display tests null for every system object once and a test can set the values
// directly. Each value is the one the display uses while its object is absent.
#pragma once

struct PfdSystemInputs {
    bool powerAvailable = false;
    int irsAlignment = 0; // 0 off, 1 aligning, 2 aligned
    int userExperience = 0;
    int flightPhase = 0;
    bool allEnginesOff = true;
    // Autoflight.
    bool autoflightPresent = false;
    bool trackMode = false;
    int verticalMode = 0;
    int lateralMode = 0;
    int landMode = 0;
    bool landModeActive = false;
    double srsMaxPitch = 0.0;
    double srsMinPitch = 0.0;
    bool runwayReference = false;
    double runwayDeviation = 0.0;
    // Fly-by-wire protections.
    double maxBankAngle = 67.0;
    double maxPitchUp = 30.0;
    double maxPitchDown = -15.0;
    bool normalLaw = true;
    // Thrust levers.
    int highestLeverZone = 0;
    // From SimData, for the PFD's own symbols.
    double heightAboveGround = 0.0; // feet
    int radioHeightRounded = 0;     // feet
    double flightPathAngle = 0.0;   // radians
    double driftAngle = 0.0;        // degrees
    double yokeX = 0.0, yokeY = 0.0; // percent
};

// The inputs as the module's objects and SimData give them now.
PfdSystemInputs ReadPfdSystemInputs();
