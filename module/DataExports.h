// The plain functions through which other programs in the simulator's process read the aircraft's
// internal and head-up data, reset the GPWS alerts, change the MCDU key settings and put the parked
// aircraft into the cold-and-dark state.
//
// The exports run on the caller's thread. They never touch the system objects: the frame chain
// publishes a snapshot of both records at the end of every frame, the exports copy it under one lock,
// and an export that changes the aircraft posts its request, which the next frame carries out.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstddef>
#include <cstdint>

// Little-endian signed 32-bit fields; other programs read it byte for byte.
struct InternalDataRecord {
    int32_t apuAvailable;       // APU speed exactly 100 percent
    int32_t highestLeverZone;   // 0 reverse .. 6 TOGA; -1 with no engine
    int32_t tcasModeSelector;   // transponder panel
    int32_t baroStandard;       // shared cockpit block
    int32_t transitionAltitude; // feet
    int32_t irsAlignmentState;  // 0 off, 1 aligning, 2 aligned
    int32_t ignitionSelector;   // engine starters panel
    int32_t seatBeltSign;
    int32_t noSmokingSign;
    int32_t gpwsSinkRate;
    int32_t gpwsTooLowGear;
    int32_t gpwsTooLowFlaps;
    int32_t gpwsTooLowTerrain;
    int32_t cautionCount;
    int32_t warningCount;
};
static_assert(sizeof(InternalDataRecord) == 60);
static_assert(offsetof(InternalDataRecord, highestLeverZone) == 0x04);
static_assert(offsetof(InternalDataRecord, baroStandard) == 0x0C);
static_assert(offsetof(InternalDataRecord, ignitionSelector) == 0x18);
static_assert(offsetof(InternalDataRecord, gpwsSinkRate) == 0x24);
static_assert(offsetof(InternalDataRecord, gpwsTooLowTerrain) == 0x30);
static_assert(offsetof(InternalDataRecord, warningCount) == 0x38);

// Little-endian; int is signed 32-bit, float and double IEEE. The two unused words are never written.
struct HudDataRecord {
    int32_t powerAvailable;
    int32_t irsAligned;
    // Autothrust, manual thrust, thrust message, vertical, vertical armed, lateral, lateral armed,
    // approach capability, CAT 3, minimums, autopilot and common mode, as the PFD shows them.
    int32_t fmaCodes[12];
    int32_t flexTemp;
    int32_t selectedHeading; // heading or track
    float selectedFpa;
    int32_t decisionHeight;
    int32_t minimumDescentAltitude;
    int32_t athrActive;
    int32_t heightAboveGround; // feet, rounded
    int32_t unused54;
    double track;          // degrees
    float flightPathAngle; // radians; 0 on the ground
    int32_t targetSpeed;   // autothrust target
    int32_t selectedAltitude;
    float baroSetting;         // as the PFD shows it; 0 while STD
    int32_t flapConfiguration; // 0 to 5
    float flapRetractSpeed;
    float slatRetractSpeed;
    float greenDotSpeed;
    float nextConfigMaxSpeed;
    int32_t lowSpeedLimit; // 1.1 x stall speed
    float stallSpeed;
    float stallSpeed85; // 0.85 x stall speed
    float maxSpeed;
    int32_t predictedAirspeed; // truncated
    float flightDirectorRoll;  // kBarNotDrawn when the bar is not drawn
    float flightDirectorPitch;
    float flightDirectorYaw;
    int32_t verticalTrend;
    int32_t speedMarginLow; // managed-descent speed window
    int32_t speedMarginHigh;
    double glidePathAngle; // -3.0 always
    int32_t lsShown;
    int32_t unusedBC;
    double runwayLatitude; // arrival runway of the active plan
    double runwayLongitude;
    double runwayElevation;
    double runwayTrueHeading;
    double runwayWidth;
    double runwayLength; // -1.0 when the active plan has no arrival runway

    static constexpr float kBarNotDrawn = -99999.0f;
};
static_assert(sizeof(HudDataRecord) == 240);
static_assert(offsetof(HudDataRecord, fmaCodes) == 0x08);
static_assert(offsetof(HudDataRecord, flexTemp) == 0x38);
static_assert(offsetof(HudDataRecord, selectedFpa) == 0x40);
static_assert(offsetof(HudDataRecord, athrActive) == 0x4C);
static_assert(offsetof(HudDataRecord, unused54) == 0x54);
static_assert(offsetof(HudDataRecord, track) == 0x58);
static_assert(offsetof(HudDataRecord, flightPathAngle) == 0x60);
static_assert(offsetof(HudDataRecord, baroSetting) == 0x6C);
static_assert(offsetof(HudDataRecord, flapConfiguration) == 0x70);
static_assert(offsetof(HudDataRecord, lowSpeedLimit) == 0x84);
static_assert(offsetof(HudDataRecord, maxSpeed) == 0x90);
static_assert(offsetof(HudDataRecord, predictedAirspeed) == 0x94);
static_assert(offsetof(HudDataRecord, flightDirectorYaw) == 0xA0);
static_assert(offsetof(HudDataRecord, speedMarginHigh) == 0xAC);
static_assert(offsetof(HudDataRecord, glidePathAngle) == 0xB0);
static_assert(offsetof(HudDataRecord, lsShown) == 0xB8);
static_assert(offsetof(HudDataRecord, unusedBC) == 0xBC);
static_assert(offsetof(HudDataRecord, runwayLatitude) == 0xC0);
static_assert(offsetof(HudDataRecord, runwayWidth) == 0xE0);
static_assert(offsetof(HudDataRecord, runwayLength) == 0xE8);

// ---- Gauge thread ---------------------------------------------------------------------------------

// On the ground, parking brake set and below 1 kt.
bool IsAircraftParked();
// When parked: the cold-and-dark preset and the flight reset, and true; otherwise nothing changes.
bool ApplyColdAndDarkIfParked();
// Switches the aircraft off: engines, starters, APU, ground power, generators, lights and fuel pumps.
void ApplyColdAndDark();
// End of every frame: carries out the posted requests, then publishes the records.
void RunDataExportFrame();

void ResetDataExportsForTesting();

// ---- Exports, on any thread -----------------------------------------------------------------------

// 1 when parked (as of the last frame): the preset and the flight reset follow at the next frame.
// 0 and nothing changes otherwise, and before the module has run a frame.
GAUGE_EXPORT int32_t AircraftParked();
// The module's one record of each kind, refilled from the last frame on every call; never null.
// Before the first frame: all 0, with no lever zone (-1) and no flight-director bars.
GAUGE_EXPORT InternalDataRecord* GetInternalData();
GAUGE_EXPORT HudDataRecord* GetHUDData();
// Clears the four GPWS alerts; 0.
GAUGE_EXPORT int32_t ResetInternalData();
// Modifier 0 none, 1 Shift, 2 Ctrl, 3 Shift+Ctrl, 4 Windows key; lock key 0 none, 1 Scroll Lock,
// 2 Caps Lock, 3 Num Lock. A setter stores the value and writes both settings to the preferences; a
// value outside its range changes nothing.
GAUGE_EXPORT int32_t GetMCDUKeyModifier();
GAUGE_EXPORT void SetMCDUKeyModifier(int32_t modifier);
GAUGE_EXPORT int32_t GetMCDUKeyLocker();
GAUGE_EXPORT void SetMCDUKeyLocker(int32_t locker);
