// What the cockpit and cabin sounds read of the aircraft systems and the flight management, which
// sit above them. The module binds each reading to its object (module/SoundPeers.cpp).
#pragma once

struct CrewAnnouncerReadings {
    bool powerAvailable = false;
    bool systemsPresent = false; // the aircraft systems exist
    bool allEnginesOff = false;
    bool allEnginesRunning = false;
    bool phaseKnown = false; // the flight management exists
    int flightPhase = 0;
};
CrewAnnouncerReadings ReadCrewAnnouncerReadings();

// The power transfer unit is running.
bool IsPtuRunning();
