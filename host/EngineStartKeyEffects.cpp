// The engine-start events. 0x102FC..0x102FF toggle the starter of engines 1 to 4 (tokens 563, 573,
// 583, 593: 1.0 engaged), 0x103BE..0x103C1 toggle the engine's fuel valve (tokens 895 to 898). The
// switch-change (0x101C3 + 5 i) and start-end (0x101BF + 5 i) events change nothing here.
//
// An engine with its starter engaged cranks up to ENGINE_CRANK_N2; with its fuel valve open it lights
// at ENGINE_LIGHT_OFF_N2 and spools to idle by itself; with neither it runs down.
#include "host/EngineStartKeyEffects.h"

#include "host/Host.h"
#include "host/KeyEffects.h"

#include <algorithm>

namespace simhost {
namespace {

constexpr int kEngines = 4;
constexpr int32_t kStarterToken = 563;
constexpr int32_t kStarterStride = 10;
constexpr int32_t kFuelValveToken = 895;
constexpr int32_t kN1Token = 624;
constexpr int32_t kN2Token = 625;
constexpr int32_t kSpoolStride = 19;

void Toggle(Host& host, int32_t id) {
    host.State().SetToken(id, host.State().TokenNumber(id) != 0.0 ? 0.0 : 1.0);
}

double MoveToward(double from, double to, double step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

} // namespace

void AddEngineStartKeyEffects(KeyEffects& effects) {
    for (int e = 0; e < kEngines; ++e) {
        effects.Add(0x102FC + e,
                    [e](Host& host, uint32_t) { Toggle(host, kStarterToken + kStarterStride * e); });
        effects.Add(0x103BE + e, [e](Host& host, uint32_t) { Toggle(host, kFuelValveToken + e); });
    }
}

void SpoolBelowIdle(double& n1, double& n2, bool starter, bool lit, double idleN1, double idleN2, double seconds) {
    double n2Target = 0.0, n1Target = 0.0, rate = ENGINE_RUN_DOWN_RATE;
    if (lit) {
        n2Target = idleN2;
        n1Target = idleN1;
        rate = ENGINE_SPOOL_RATE;
    } else if (starter) {
        n2Target = ENGINE_CRANK_N2;
        rate = ENGINE_CRANK_RATE;
    }
    n2 = MoveToward(n2, n2Target, rate * seconds);
    n1 = MoveToward(n1, n1Target, (lit ? ENGINE_N1_RATE : ENGINE_RUN_DOWN_RATE) * seconds);
}

void StepEngines(Host& host, double seconds) {
    SimState& state = host.State();
    for (int e = 0; e < kEngines; ++e) {
        const int32_t n1Id = kN1Token + kSpoolStride * e;
        const int32_t n2Id = kN2Token + kSpoolStride * e;
        double n1 = state.TokenNumber(n1Id), n2 = state.TokenNumber(n2Id);
        const bool starter = state.TokenNumber(kStarterToken + kStarterStride * e) != 0.0;
        const bool lit = state.TokenNumber(kFuelValveToken + e) != 0.0 && n2 >= ENGINE_LIGHT_OFF_N2;
        if (lit && n2 == ENGINE_IDLE_N2 && n1 == ENGINE_IDLE_N1) continue;
        if (!lit && !starter && n1 == 0.0 && n2 == 0.0) continue;
        SpoolBelowIdle(n1, n2, starter, lit, ENGINE_IDLE_N1, ENGINE_IDLE_N2, seconds);
        state.SetToken(n2Id, n2);
        state.SetToken(n1Id, n1);
    }
}

} // namespace simhost
