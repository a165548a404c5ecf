// What the flight management reads of the simulator and its neighbours each frame, and what it asks of
// them. The module's peers read SimData and the global system objects, each behind a null test; a test
// puts its own peers in place to script a flight and to see the calls.
#pragma once

#include "fmgc/PerformanceInputs.h"

#include <cstdint>
#include <string>

struct MapItem;
struct GpsPlanBlock;

// One frame's readings, refreshed at the start of Fmgc::Update.
struct FmgcInputs {
    double time = 0.0;          // simulation time, seconds
    double timeSinceSlew = 0.0; // seconds since the first reading or the last slewing frame
    bool onGround = true;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;          // indicated, feet
    double heightAboveGround = 0.0; // feet
    double airspeedRaw = 0.0;       // knots
    double groundSpeed = 0.0;       // knots
    double trueAirspeed = 0.0;      // knots
    double heading = 0.0;           // degrees magnetic
    double driftAngle = 0.0;        // degrees, track minus heading
    double magneticVariation = 0.0; // degrees
    double totalWeightKg = 0.0;
    double totalFuelKg = 0.0;
    double zeroFuelWeightKg = 0.0;
    int windDirection = 0; // degrees
    int windSpeed = 0;     // knots
    int utcHour = 0;
    int utcMinute = 0;
    int apAirspeed = 0;    // FCU selected speed, knots
    int userExperience = 1;
    bool mcduPresent = false;
    bool powerAvailable = false;
    bool allEnginesOff = true;
    int highestLeverZone = -1; // 0 reverse .. 6 TOGA, -1 without engines
    int selectedAltitude = 0;  // FCU, feet
    int lateralMode = 0;       // 5 NAV
    int verticalMode = 0;      // 7 DES, 10 SRS
    int thrustMode = 0;        // 1 SPEED
    int predictedTrend = 0;    // the autoflight's predicted speed trend
    bool allEnginesRunning = false;
    bool lateralManaged = false;
    bool speedManaged = false;
    int irsAlignmentTime = 60; // seconds
    PerformanceInputs perf;    // what the speeds, limits and tables read
};

class FmgcPeers {
public:
    virtual ~FmgcPeers() = default;

    virtual FmgcInputs Read();
    // The thrust levers' highest zone now (0 reverse .. 6 TOGA, -1 without engines): the autothrust
    // asks for the limit between the frames, as the levers move.
    virtual int HighestLeverZone();

    virtual void SendKeyEvent(std::int32_t eventId, std::int32_t value);
    virtual void ShowMessage(const std::string& line1, const std::string& line2);
    // Keys missing from the preferences leave the values as they are.
    virtual void ReadPerformanceSettings(int& costIndex, double& perfFactor);
    virtual void SetSaveEnabled(int enabled);
    // The preference "UnitSystem" (0 kilograms).
    virtual int ReadUnitSystemPreference();

    virtual void McduUpdatePower();
    virtual bool McduIsTemporaryPlanActive();
    virtual void McduLoadState(const std::string& path);
    // receiver 1 or 2; tunes only while that receiver is in automatic mode.
    virtual void McduAutoTuneVor(int receiver, const MapItem& navaid);
    virtual void McduAutoTuneIls(const MapItem& ils, int course);
    virtual void McduRecordWind(int level, int direction, int speed);

    virtual void SetIrsAlignMessage(int minutes);
    virtual void ClearWarningCounts();
    virtual void ResetFuelUsed();
    virtual void SetNavigationDisplayFirstLeg(int index);
    virtual void EngageGoAround();
    // The autopilot leaves NAV for heading mode on that heading (degrees magnetic).
    virtual void SelectHeadingValue(double heading);
    // After each waypoint sequencing.
    virtual void ArmArrivalTracking();
    virtual void NotifyConfigReset();
    // The simulator's GPS plan block as the host publishes it now; null when it publishes none.
    virtual const GpsPlanBlock* BindGpsPlanBlock();

    // The module's peers, shared by every Fmgc that has no others.
    static FmgcPeers& Module();
};
