// What the ECAM logic reads of the thrust levers, the autoflight computer, the high-lift system, the
// GPWS, the fuel feed and the speed limits. Each reading stands behind one function that answers
// the quiet value (the one that raises no warning) while its object is missing or does not offer it.
#pragma once

class EcamInputs {
public:
    // 0 reverse, 1 idle, 2 manual, 3 CL, 4 FLX, 5 MCT, 6 TOGA.
    static int HighestLeverZone();
    static bool IsThrustLocked();
    // Autopilots engaged: 0 none, 1 AP1, 2 AP2, 3 both.
    static int ApState();
    static bool IsApOffWarning();
    // Autothrust armed or active.
    static bool IsAthrOn();
    static bool IsAthrOff();
    static bool IsAthrActive();
    // 0 clean to 5 full.
    static int FlapConfiguration();
    static bool IsGroundSpoilerArmed();
    static bool IsGpwsSystemOn();
    static bool IsGpwsGlideSlopeOn();
    static bool IsGpwsFlapModeOn();
    // Fuel pump 1..6; 3 and 6 are the centre tank's.
    static bool IsFuelPumpOn(int pump);
    // Knots; the speed above which the overspeed warning rises, 10 kt on.
    static double MaxSpeed();
};
