// What the primary flight display reads of the aircraft's systems in one draw, gathered in one
// place so that the display tests null for every system object once and a test can set the values
// directly. Each value is the one the display uses while its object is absent.
#pragma once

class EcamMessage;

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
    // Autoflight modes and states (mode numbers as the autoflight computer gives them).
    bool speedManaged = false;
    int verticalArmedMode = 0;
    int lateralArmedMode = 0;
    bool expedite = false;
    bool fpaMode = false;
    double selectedFpa = 0.0;     // degrees
    double targetAltitude = 0.0;  // feet
    double constraintAltitude = 0.0; // feet; below 1: none
    double verticalTrend = 0.0;   // feet off the descent profile
    int thrustMode = 0;           // 0 none, 1 speed, 2 Mach, 3 climb, 4 idle
    int athrState = 0;            // 0 off, 1 armed, 2 active
    int apState = 0;
    bool flightDirectorOn = false;
    bool landed = false;
    bool altitudeAlert = false;
    bool altitudeDeviationAlert = false;
    // Thrust levers.
    bool thrustLeversPresent = false;
    int highestLeverZone = 0;
    int leverZones[4] = {0, 0, 0, 0};
    bool alphaFloor = false;
    bool togaLock = false;
    bool athrOffWarning = false;
    bool allEnginesRunning = false;
    int engineCount = 4;
    // High lift.
    bool highLiftPresent = false;
    int flapHandleDetent = 0;
    int flapConfiguration = 0;
    // Flight management; speeds in knots, -1 while not computed.
    bool fmgcPresent = false;
    int fmsPhase = 0;
    int stallSpeed = -1;
    int lowSpeedLimit = -1;   // VLS
    int maxSpeed = -1;
    int nextConfigMaxSpeed = -1;
    int greenDotSpeed = -1;
    int slatRetractSpeed = -1;
    int flapRetractSpeed = -1;
    int v1 = -1, vr = -1, v2 = -1;
    int approachSpeed = -1;
    int descentTargetSpeed = -1;
    int speedMarginLow = -1, speedMarginHigh = -1;
    bool machTarget = false;
    int cruiseAltitude = 0;     // feet
    int reductionAltitude = 0;  // feet
    int flexTemp = 0;           // degrees C; 0 or less: none entered
    int minimumDescentAltitude = 0; // feet
    // From SimData, for the PFD's own symbols.
    double heightAboveGround = 0.0; // feet
    int radioHeightRounded = 0;     // feet
    double flightPathAngle = 0.0;   // radians
    double driftAngle = 0.0;        // degrees
    double yokeX = 0.0, yokeY = 0.0; // percent
    // The heading, altitude and minimums selections.
    int selectedHeading = 0;       // the FCU heading or track, degrees
    bool lateralManaged = false;
    int selectedAltitude = 0;      // the FCU altitude, feet
    bool metricAltitude = false;
    int decisionHeight = -1;       // feet; negative: none entered
    int transitionAltitude = 18000; // feet
    int activePlanCount = 0;       // records of the active plan
    double distanceToDestination = -1.0; // nautical miles along the plan
    int gpsPlanCount = 0;          // waypoints of the imported GPS plan
    double grossWeight = 0.0;      // in the unit system's unit; 0 or less: not computed
    int unitSystem = 1;            // 1 kilograms, anything else pounds
    // The lower strip: flaps and slats, memos, temperatures, time and load factor.
    bool anySurfaceExtended = false;
    bool warningDisplayPresent = false;
    static constexpr int kMemoCapacity = 50;
    int memoCount = 0;
    const EcamMessage* memos[kMemoCapacity] = {};
    static constexpr int kDetentCount = 6;
    double flapPositions[kDetentCount] = {}; // the configured angle of each flap-handle detent, degrees
    double slatPositions[kDetentCount] = {};
    double trailingEdgeFlaps = 0.0, leadingEdgeFlaps = 0.0; // degrees
    bool gearRetracted = false;
    int totalAirTemperature = 15, staticAirTemperature = 15; // degrees C
    int utcHour = 12, utcMinute = 0;
    double loadFactor = 1.0; // g
};

// The inputs as the module's objects and SimData give them now.
PfdSystemInputs ReadPfdSystemInputs();
