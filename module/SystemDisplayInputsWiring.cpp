/*
 * Fills the input struct of the system display pages from the aircraft's system objects. One
 * helper per object copies its values and turns switch positions into bools, and the entry
 * function calls a helper only if its object exists. The helpers write separate fields, so their
 * order is free, and a missing object leaves its fields at their initial values.
 */
#include "ecam/SystemDisplayInputs.h"

#include "core/GlobalObjects.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"
#include "systems/FuelFeed.h"
#include "systems/HighLiftSystem.h"
#include "systems/HydraulicSystem.h"
#include "systems/ThrustLeverSet.h"

namespace {

void ReadAircraftSystems(const AircraftSystems& s, SystemDisplayInputs& in) {
    in.extPowerA = s.GetExtPowerASwitch() != 0;
    in.extPowerB = s.GetExtPowerBSwitch() != 0;
    // Array order carries the meaning here: element 0 is bus 1 and element 3 is bus 4.
    in.acBusPowered = {s.IsAcBus1Powered(), s.IsAcBus2Powered(), s.IsAcBus3Powered(), s.IsAcBus4Powered()};
    in.batteryVoltage = {s.GetBatteryVoltage(0), s.GetBatteryVoltage(1)};
    in.apuBatteryVoltage = s.GetApuBatteryVoltage();
    // The order is green, blue, yellow.
    in.elecPump = {s.GetGreenElecPumpSwitch() != 0, s.GetBlueElecPumpSwitch() != 0,
                   s.GetYellowElecPumpSwitch() != 0};
    // Indexed by engine, not by circuit: elements 0 and 3 are both green pumps, on engines 1 and
    // 4.
    in.enginePump = {s.GetEng1GreenPumpSwitch() != 0, s.GetEng2BluePumpSwitch() != 0,
                     s.GetEng3YellowPumpSwitch() != 0, s.GetEng4GreenPumpSwitch() != 0};
    for (int e = 0; e < 4; ++e)
        in.engineBleed[std::size_t(e)] = s.GetEngineBleedSwitch(e) != 0;
    // Kept as a number, unlike the switches around it, so that the selector's individual positions
    // are not lost.
    in.crossBleedSelector = s.GetCrossBleedSelector();
    in.pack = {s.GetPackSwitch(0) != 0, s.GetPackSwitch(1) != 0};
    in.hotAir1 = s.GetHotAir1Switch() != 0;
    in.hotAir2 = s.GetHotAir2Switch() != 0;
    for (int i = 0; i < 3; ++i)
        in.prim[std::size_t(i)] = s.GetPrimComputerSwitch(i) != 0;
    for (int i = 0; i < 2; ++i)
        in.sec[std::size_t(i)] = s.GetSecComputerSwitch(i) != 0;
}

void ReadApu(const ApuSystem& apu, SystemDisplayInputs& in) {
    in.apuN = apu.GetN();
    in.apuEgt = apu.GetEgt();
    in.apuEgtLimit = apu.GetEgtLimit();
    in.apuGeneratorLoad = apu.GetGeneratorLoad();
    in.apuAvailable = apu.IsAvailable();
    in.apuGeneratorOn = apu.IsGeneratorOn();
    in.apuBleedOn = apu.IsBleedOn();
    in.apuFlapOpen = apu.IsFlapOpen();
}

void ReadFuelFeed(const FuelFeed& feed, SystemDisplayInputs& in) {
    // Two numberings meet in this loop: fuel used counts engines from 0, the pump getters from 1.
    // For e = 2 it reads fuel used 2 but pumps 3, and stores all of them at index 2.
    for (int e = 0; e < 4; ++e) {
        in.fuelUsed[std::size_t(e)] = feed.GetFuelUsed(e);
        in.mainPump[std::size_t(e)] = feed.GetEngineMainPump(e + 1) != 0;
        in.standbyPump[std::size_t(e)] = feed.GetIndexedSwitch(e + 1) != 0;
    }
    in.centrePump3 = feed.GetPump3() != 0;
    in.centrePump6 = feed.GetPump6() != 0;
}

// Besides cabin pressure and temperatures, the hydraulic object also supplies the IDG
// temperatures, the GPU state and the circuit data.
void ReadEnvironment(const HydraulicSystem& h, SystemDisplayInputs& in) {
    in.differentialPressure = h.GetDifferentialPressure();
    in.cabinVerticalSpeed = h.GetCabinVerticalSpeed();
    in.cabinAltitude = h.GetCabinAltitude();
    in.cockpitTemperature = h.GetCockpitZoneTemperature();
    in.cabinTemperature = h.GetCabinZoneTemperature();
    for (int e = 0; e < 4; ++e)
        in.idgTemperature[std::size_t(e)] = h.GetIdgTemperature(e);
    in.gpuAvailable = h.IsGpuAvailable() != 0;
    // The bound comes from the hydraulic class, so the three arrays in the struct must hold at
    // least that many elements.
    for (int c = 0; c < HydraulicSystem::kCircuitCount; ++c) {
        in.reservoirQuantity[std::size_t(c)] = h.GetReservoirQuantity(c);
        in.reservoirCapacity[std::size_t(c)] = h.GetCircuitCapacity(c);
        in.circuitPressure[std::size_t(c)] = h.GetCircuitPressure(c);
    }
}

// Phase and units are stored before the plan is examined, so they are valid even when no landing
// elevation can be given.
void ReadFlightManagement(const Fmgc& fmgc, SystemDisplayInputs& in) {
    in.flightPhase = fmgc.GetFlightPhase();
    in.unitSystem = fmgc.GetUnitSystem();
    // The landing elevation needs a plan of at least a departure and an arrival.
    const FlightPlan* plan = fmgc.GetActivePlan();
    // One waypoint is not enough, two are; on return the elevation flag keeps its initial value.
    if (!plan || plan->GetWaypointCount() < 2) return;
    // The arrival record may still be null. The flag and the elevation are set together, so the
    // elevation should be read only when the flag is true.
    if (const FlightPlanWaypoint* arrival = plan->GetWaypoint(plan->GetArrivalIndex())) {
        in.hasLandingElevation = true;
        in.landingElevation = arrival->altitude;
    }
}

} // namespace

SystemDisplayInputs ReadSystemDisplayInputs() {
    SystemDisplayInputs in;
    if (const AircraftSystems* systems = gAircraftSystems) ReadAircraftSystems(*systems, in);
    if (const ApuSystem* apu = gApuSystem) ReadApu(*apu, in);
    if (const FuelFeed* feed = gFuelFeed) ReadFuelFeed(*feed, in);
    if (const HydraulicSystem* hydraulics = gHydraulicSystem) ReadEnvironment(*hydraulics, in);
    // A single value each from the high-lift system and the levers, so these are read directly
    // without a helper.
    if (const HighLiftSystem* highLift = gHighLiftSystem)
        in.spoilerHalfPosition = highLift->GetSpoilerHalfPosition();
    if (const ThrustLeverSet* levers = gThrustLeverSet) in.highestLeverZone = levers->GetHighestLeverZone();
    if (const Fmgc* fmgc = gFmgc) ReadFlightManagement(*fmgc, in);
    return in;
}
