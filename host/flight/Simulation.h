// The simulator's physics for the aircraft the host flies, stepped once per frame on the simulation
// time: in this order the surfaces and gear travel, the engines spool and burn fuel, the simulator's
// autopilot computes its commands, the aircraft flies one step, and the radios receive at the new
// position; then every token the modules read is written. A token that someone else (a scenario, a
// test) has changed since the last step is taken as the new state of what it shows, as the simulator
// takes a value set through its own menus.
#pragma once

#include "host/flight/AircraftFigures.h"
#include "host/flight/EngineModel.h"
#include "host/flight/FlightModel.h"
#include "host/flight/NavDataSource.h"
#include "host/flight/RadioNavigation.h"
#include "host/flight/SimAutopilot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

class Host;

class Simulation {
public:
    // Takes the aircraft's start state from the host's tokens and opens the simulator root's
    // navigation database.
    Simulation(Host& host, const AircraftFigures& figures);

    void Step(double seconds);

    // Scenario actions. The bool ones answer false with a message when the request cannot be met.
    bool PlaceOnRunway(const std::string& icao, const std::string& runway, std::string& error);
    // In the air on the runway's extended centre line, `distanceNm` before its threshold.
    bool PlaceOnFinal(const std::string& icao, const std::string& runway, double distanceNm, double altitudeFt,
                      double indicatedKt, std::string& error);
    // At a position: on the ground when the speed is 0 and the altitude at or below the ground, else
    // in the air. Altitude in feet above sea level, heading magnetic.
    void PlaceAt(const GeoPosition& position, double altitudeFt, double headingDeg, double indicatedKt);
    bool SetZeroFuelWeight(double kg, std::string& error);
    bool SetFuel(double kg, std::string& error);
    void SetWind(double fromDeg, double knots);
    // The outside air temperature at the aircraft's present altitude; the deviation from the standard
    // atmosphere it makes holds at every altitude.
    void SetOutsideAirTemperature(double celsius);
    void SetEnginesRunning(bool running);

    const FlightModel& Flight() const { return flight_; }
    const EngineModel& Engines() const { return engines_; }
    const AircraftFigures& Figures() const { return figures_; }
    double GrossWeightKg() const;
    double FuelKg() const;

private:
    struct Watched {
        int32_t token;
        double written;
    };

    void ReadStart();
    void AdoptOutsideChanges();
    void StepGear(double seconds);
    FlightControls ReadControls();
    std::array<EngineInputs, kEngineCount> ReadEngineInputs() const;
    void BurnFuel(double seconds);
    FlightEnvironment Environment() const;
    AutopilotSettings ReadAutopilot() const;
    AutopilotAircraft AutopilotView() const;
    void UpdateGroundElevation();
    void WriteState();
    void WriteEngines();
    void Write(int32_t token, double value);
    double Token(int32_t token) const;
    double Expression(const char* code) const;
    double MagneticVariation() const;
    double GroundSpeedMps() const;
    bool ThrottlesIdle() const;
    double IndicatedToTrue(double indicatedKt, double altitudeM) const;

    Host& host_;
    AircraftFigures figures_;
    FlightModel flight_;
    EngineModel engines_;
    SimAutopilot autopilot_;
    NavDataSource database_;
    RadioNavigation radios_;
    NavGuidance guidance_;
    std::vector<Watched> watched_;
    double zeroFuelWeightKg_ = 0.0;
    double deviationK_ = 0.0;
    double groundElevationM_ = 0.0;
    double elevationCheckedAt_ = -1e9;
    bool airborneSinceTouchdown_ = false; // arms the autobrake and the ground spoilers for the landing
    bool spoilersDeployedOnGround_ = false;
};

} // namespace simhost
