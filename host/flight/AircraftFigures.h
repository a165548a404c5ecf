// The figures of the aircraft the host flies (masses, tanks, wing and polar, attitude response, ground,
// engines), read from one text file (data/host/widebody.aircraft states where each comes from).
#pragma once

#include <array>
#include <string>

namespace simhost {

constexpr int kTankCount = 8; // centre, left main, aux, tip, right main, aux, tip, centre 2

struct AircraftFigures {
    double emptyWeightKg = 0, zeroFuelWeightKg = 0, maxZeroFuelWeightKg = 0, maxTakeoffWeightKg = 0;
    std::array<double, kTankCount> tankGallons{};

    double wingAreaM2 = 0, wingSpanM = 0, oswaldEfficiency = 0;
    double cl0 = 0, clAlphaPerRad = 0, clFlapsFull = 0;
    double clMaxClean = 0, clMaxSlatsFull = 0, clMaxFlapsFull = 0;
    double cd0 = 0, cdFlapsFull = 0, cdSlatsFull = 0, cdGear = 0, cdSpoilers = 0;
    double spoilerLiftLoss = 0, dragRiseMach = 0, waveDragSlope = 0;
    double flapsFullDeg = 0, slatsFullDeg = 0;

    double neutralAlphaDeg = 0, elevatorAlphaDegPerPercent = 0, trimAlphaDegPerPercent = 0;
    double alphaTimeConstantS = 0, maxRollRateDegS = 0, rollTimeConstantS = 0;
    double maxPitchDeg = 0, maxBankDeg = 0;

    double gearHeightM = 0, gearTransitS = 0;
    double rotationRateDegS = 0, rotationDynamicPressurePa = 0, rotationElevatorPercent = 0;
    double tailStrikePitchDeg = 0, rollingFriction = 0, brakingFriction = 0;
    std::array<double, 4> autobrakeMps2{}; // settings 2 to 5

    double staticThrustN = 0, thrustExponent = 0, thrustMachLapse = 0;
    double reverseThrustFraction = 0, reverseMaxN1 = 0;
    double idleN1 = 0, idleN2 = 0, maxN1 = 0, maxN2 = 0, spoolUpS = 0, spoolDownS = 0;
    double idleFuelFlowKgH = 0, tsfcKgPerNH = 0, egtIdleRiseC = 0, egtMaxRiseC = 0;
};

// Reads the figures. Throws FormatError "file:line: ..." for an unknown or repeated name, a value
// that is not a number or lies outside the range the model accepts, and "file:1: ..." for a missing
// name or figures that contradict each other (idle above maximum, and the like).
AircraftFigures ParseAircraftFigures(const std::string& file, const std::string& text);

} // namespace simhost
