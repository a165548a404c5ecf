// What the main navigation display reads of the aircraft's systems in one draw, gathered in one place
// so that the display tests null for every system object once and a test can set the values
// directly. Each value is the one the display uses while its object is absent.
#pragma once

class FlightPlan;
struct MapItem;

struct NdSystemInputs {
    bool powerAvailable = false;
    int irsAlignment = 0; // 0 off, 1 aligning, 2 aligned
    int userExperience = 0;
    int flightPhase = 0;
    // The EFIS control panel's ND mode index (0 ROSE ILS, 1 ROSE VOR, 2 ROSE NAV, 3 ARC, 4 PLAN);
    // -1 while no panel gives one (the display keeps the block's mode then).
    int efisNdModeIndex = -1;
    // Bearing selectors 1 and 2: 0 ADF, 1 off, 2 VOR.
    int bearingSelector1 = 1, bearingSelector2 = 1;
    bool fmgcPositionUsable = false;
    double fmgcLatitude = 0.0, fmgcLongitude = 0.0;
    double groundSpeed = 0.0; // knots
    // Autoflight.
    bool lateralManaged = false;
    bool trackMode = false;
    bool headingOrTrackMode = false; // lateral mode HDG, TRK or GA TRK
    double selectedTrack = 0.0;
    double crossTrackError = 0.0;    // NM, above 0 left of the track
    bool crossTrackShown = false;    // the plan and modes that show the cross-track error
    const FlightPlan* activePlan = nullptr;
    // The temporary plan, drawn over the active one while the MCDU shows it.
    const FlightPlan* temporaryPlan = nullptr;
    bool temporaryPlanShown = false;
    int transitionAltitude = 18000; // feet
    double magneticVariation = 0.0; // degrees
    double desiredTrack = 0.0;      // degrees magnetic, of the active leg
    double distanceToNext = 0.0;    // NM, to the active plan's next waypoint
    // The map-data loader's display buffer (contiguous) and the two VORs the flight management tuned.
    const MapItem* mapItems = nullptr;
    int mapItemCount = 0;
    const MapItem* vor1Navaid = nullptr;
    const MapItem* vor2Navaid = nullptr;
    // How the MCDU's VORs are tuned: 0 by the flight management, 1 by the pilot, 2 by a radio
    // management panel.
    int vor1TuneMode = 0, vor2TuneMode = 0;
};

// The inputs as the module's objects and SimData give them now.
NdSystemInputs ReadNdSystemInputs();
