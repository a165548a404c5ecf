// What the system display's pages read of the systems objects and the flight management: taken once
// per draw, so that the drawing itself never reaches them. The simulator's own values the pages read
// through SimData directly.
#pragma once

#include <array>

struct SystemDisplayInputs {
    // Aircraft systems: electrical
    bool extPowerA = false;
    bool extPowerB = false;
    std::array<bool, 4> acBusPowered{}; // AC 1-1, 1-2, 2-3, 2-4
    std::array<float, 2> batteryVoltage{};
    float apuBatteryVoltage = 0.0f;
    // Aircraft systems: hydraulic pump switches
    std::array<bool, 3> elecPump{};                         // green, blue, yellow
    std::array<bool, 4> enginePump{true, true, true, true}; // engine 1 green, 2 blue, 3 yellow, 4 green
    // Aircraft systems: air
    std::array<bool, 4> engineBleed{true, true, true, true};
    int crossBleedSelector = 1;
    std::array<bool, 2> pack{true, true};
    bool hotAir1 = true;
    bool hotAir2 = true;
    // Aircraft systems: flight-control computers
    std::array<bool, 3> prim{true, true, true};
    std::array<bool, 2> sec{true, true};

    // APU
    double apuN = 0.0;   // percent
    double apuEgt = 0.0; // °C
    double apuEgtLimit = 0.0;
    double apuGeneratorLoad = 0.0; // percent
    bool apuAvailable = false;
    bool apuGeneratorOn = false;
    bool apuBleedOn = false;
    bool apuFlapOpen = false;

    // Fuel feed
    std::array<double, 4> fuelUsed{};                        // pounds, per engine
    std::array<bool, 4> mainPump{true, true, true, true};    // by engine
    std::array<bool, 4> standbyPump{true, true, true, true}; // by engine
    bool centrePump3 = true;
    bool centrePump6 = true;

    // Environment and hydraulics
    double differentialPressure = 0.0; // psi
    double cabinVerticalSpeed = 0.0;   // ft/min
    double cabinAltitude = 0.0;        // ft
    double cockpitTemperature = 24.0;  // °C
    double cabinTemperature = 24.0;
    std::array<double, 4> idgTemperature{}; // °C, per engine
    bool gpuAvailable = false;
    std::array<double, 3> reservoirQuantity{14.5, 6.5, 12.5}; // green, blue, yellow
    std::array<double, 3> reservoirCapacity{14.5, 6.5, 12.5};
    std::array<double, 3> circuitPressure{}; // psi, in steps of 10

    // High lift, thrust levers
    float spoilerHalfPosition = 0.0f;
    int highestLeverZone = -1; // 0 reverse .. 6 TOGA; -1 no lever data

    // Flight management
    int flightPhase = 0;
    int unitSystem = 1; // 1 kilograms (degrees Celsius), 0 pounds
    bool hasLandingElevation = false;
    double landingElevation = 0.0; // feet: the altitude of the active plan's arrival
};

using SystemDisplayInputsSource = SystemDisplayInputs (*)();

// From the global systems objects; the values of an object that does not exist keep the defaults.
SystemDisplayInputs ReadSystemDisplayInputs();
