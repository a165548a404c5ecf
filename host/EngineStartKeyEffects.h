// The simulator's engine starters, fuel valves and spool-up (host/EngineStartKeyEffects.cpp).
#pragma once

namespace simhost {

class Host;
class KeyEffects;

constexpr double ENGINE_CRANK_N2 = 25.0;     // what the starter alone turns the engine to, percent
constexpr double ENGINE_LIGHT_OFF_N2 = 16.0; // fuel lights the engine from here up
constexpr double ENGINE_IDLE_N2 = 60.0;
constexpr double ENGINE_IDLE_N1 = 20.0;
constexpr double ENGINE_CRANK_RATE = 4.0; // percent N2 per second of simulation time
constexpr double ENGINE_SPOOL_RATE = 3.0;
constexpr double ENGINE_N1_RATE = 1.5;
constexpr double ENGINE_RUN_DOWN_RATE = 2.0;

void AddEngineStartKeyEffects(KeyEffects& effects);

// One engine's N1 and N2 up to idle: the starter cranks it, a lit engine spools to the idle values,
// and without either it runs down.
void SpoolBelowIdle(double& n1, double& n2, bool starter, bool lit, double idleN1, double idleN2, double seconds);

// Moves each engine's N1 and N2 toward what its starter and fuel valve give; once per frame, when the
// host flies no aircraft (the flight model's engines do this and more otherwise).
void StepEngines(Host& host, double seconds);

} // namespace simhost
