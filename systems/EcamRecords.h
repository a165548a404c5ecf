// The places of the ECAM records in the aircraft systems' two arrays. The arrays hold 75 warnings
// and 23 memos in posting order; the places not named here are blank records that never become
// active, kept so that every record keeps its number.
#pragma once

namespace ecam {

enum Warning : int {
    kGroundSpoilersArmed = 0,
    kLeftWingTankLow = 2,
    kRightWingTankLow = 3,
    kBothWingTanksLow = 4,
    kEngineOff = 5,  // engines 1-4: 5-8
    kEngineFire = 9, // 9-12
    kDoor = 13,
    kOverspeed = 16,
    kGeneratorOff = 19, // 19-22
    kBattery1Off = 23,
    kBattery2Off = 24,
    kElectrical = 25,
    kVacuumWarning = 26,
    kVacuumCaution = 27,
    kOilWarning = 28,
    kHydraulics = 29,
    kEngineOilPressure = 32,  // 32-35
    kEngineFuelPressure = 36, // 36-39
    kSeatBelts = 40,
    kNoSmoking = 41,
    kGearNotDown = 45,
    kCentreTankPumpsOff = 50,
    kThrustLocked = 52,
    kAutopilotOffWarning = 53,
    kFlapsNotTakeoff = 54,
    kSpeedBrakeNotRetracted = 56,
    kDoorNotClosed = 58,
    kParkingBrakeOn = 59,
    kIrsInAlign = 60,
    kFlexTempNotSet = 61,
    kSec1Fault = 64,
    kSec2Fault = 65,
    kPrim1Fault = 69, // 69-71
    kGpwsSystemOff = 72,
    kGpwsGlideSlopeOff = 73,
};

enum Memo : int {
    kParkingBrake = 0,
    kSpeedBrake = 1,
    kEngineAntiIce = 2,
    kWingAntiIce = 3,
    kAutopilotOff = 4,
    kAutothrustOff = 5,
    kAutobrakeLow = 7,
    kAutobrakeMedium = 8,
    kAutobrakeMax = 9,
    kAutobrakeHigh = 10,
    kTakeoffInhibit = 11,
    kLandingInhibit = 12,
    kApuAvailable = 13,
    kApuBleed = 14,
    kLandingLights = 15,
    kStrobeOff = 16,
    kIgnition = 17,
    kNoseWheelSteeringDisc = 18,
    kPtu = 19,
    kLandAsap = 20,
    kGpwsFlap3 = 22,
};

} // namespace ecam
