// What the autoflight computer reads and asks of its neighbours, one small operation per value, each
// answering for an absent neighbour (or one that does not offer the value yet) with the value that
// leaves the modes alone. The guidance logic reads nothing else of the other objects.
#pragma once

#include "systems/AutoflightComputer.h"

#include <string>

struct AutoflightPeers {
    // Thrust levers.
    static int HighestLeverZone(); // 1 (idle) without levers
    static void ResetCommandFromLevers();
    static void SetThrustLock();
    static void ClearAlphaFloor();
    static void SetVerticalSpeedCommand(int feetPerMinute);

    // Flight management.
    static int LowSpeedLimit();   // knots, present configuration and weight
    static double MaxSpeed();     // knots
    static int CruiseAltitude();  // feet; 0 without a plan
    static int AccelerationAltitude();
    static int FlightPhase();
    static int FmsPhase();
    static void SetFmsPhase(int phase);
    static int V2();
    static void NoteTakeoff(int seconds); // take-off time, take-off weight, weights
    static int DescentProfileAltitude(double distance);
    static double DistanceToDestination();
    static double DistanceToArrival();
    static int ActivePlanWaypointCount();
    static int NextWaypointLegType();
    static int NextWaypointConstraintType(); // bit 1: at or above, bit 2: at or below
    static int NextWaypointConstraintAltitude();
    // The departure runway's ILS, when it has one: identifier, frequency (MHz) and course.
    static bool DepartureIls(std::string& ident, double& frequency, int& course);
    static void AutoTuneIls(const std::string& ident, const std::string& frequency, int course);
    static void ResetVor1Tuning();
    static void ResetForNewFlight();

    // Aircraft systems.
    static bool IsPowerAvailable();
    static bool IsAnyEngineRunning();
    static bool SystemsExist();
    static void StartTakeoffConfigCheck();
    static int FlapConfiguration();
    static void ApplyTakeoffTrim();
    static void SaveAircraftHeight(double metres);

    // Sounds.
    static void PlayAltitudeAlert();
    static void PlayCavCharge();
    static void PlayButton();

    // The panel state saved by the last session, handed to the first update's restore.
    static AutoflightComputer::SavedFcuState SavedFcuState();
};
