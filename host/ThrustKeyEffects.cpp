// What the throttle events do to the simulator: the engines' throttle positions (token 558 + 10 per
// engine, -0.25 full reverse .. 1 full forward, with the reverser deployed below 0), the autothrottle
// arm toggle and the autopilot's vertical speed. The inputs the pilot gives (axes, keys) move the
// simulator's own throttles as the events the thrust levers send do; the module's handler sees both.
#include "host/Host.h"
#include "host/KeyEffects.h"

#include <algorithm>
#include <cstdint>

namespace simhost {
namespace {

constexpr int32_t kThrottleToken = 558; // engine 1; + 10 per engine
constexpr int32_t kThrottleStride = 10;
constexpr int32_t kReverserToken = 641; // engine 1; + 19 per engine
constexpr int32_t kReverserStride = 19;
constexpr int kEngines = 4;

constexpr double kFullReverse = -0.25;
constexpr double kStep = 0.05;
constexpr double kSmallStep = 0.01;

// A key event value as the sender's signed 32-bit number.
int32_t Signed(uint32_t value) {
    return static_cast<int32_t>(value);
}

double Throttle(Host& host, int engine) {
    return host.State().TokenNumber(kThrottleToken + kThrottleStride * engine);
}

void SetThrottle(Host& host, int engine, double position) {
    position = std::clamp(position, kFullReverse, 1.0);
    host.State().SetToken(kThrottleToken + kThrottleStride * engine, position);
    host.State().SetToken(kReverserToken + kReverserStride * engine, position < 0.0 ? position / kFullReverse : 0.0);
}

// Sets (absolute) or moves (relative) one engine's throttle, or all four when engine is -1.
KeyEffect Move(int engine, double step) {
    return [engine, step](Host& host, uint32_t) {
        for (int e = 0; e < kEngines; ++e)
            if (engine < 0 || engine == e) SetThrottle(host, e, Throttle(host, e) + step);
    };
}
KeyEffect Put(int engine, double position) {
    return [engine, position](Host& host, uint32_t) {
        for (int e = 0; e < kEngines; ++e)
            if (engine < 0 || engine == e) SetThrottle(host, e, position);
    };
}

// An axis value -16384..16383 as a forward throttle position 0..1.
double AxisPosition(uint32_t value) {
    return (std::clamp(Signed(value), -16384, 16383) + 16384) / 32767.0;
}

} // namespace

void AddThrustKeyEffects(KeyEffects& effects) {
    // The module's throttle commands, -16384..16384 with 16384 full forward.
    for (int e = 0; e < kEngines; ++e)
        effects.Add(0x1011C + e, [e](Host& host, uint32_t value) {
            SetThrottle(host, e, std::clamp(Signed(value), -16384, 16384) / 16384.0);
        });

    effects.Add(0x100E5, [](Host& host, uint32_t value) {
        for (int e = 0; e < kEngines; ++e)
            SetThrottle(host, e, AxisPosition(value));
    });
    effects.Add(0x1003C, Put(-1, 1.0));
    effects.Add(0x10044, Put(-1, 0.0));
    effects.Add(0x1003E, Move(-1, kStep));
    effects.Add(0x10049, Move(-1, kStep));
    effects.Add(0x10040, Move(-1, kSmallStep));
    effects.Add(0x10042, Move(-1, -kStep));
    effects.Add(0x10051, Move(-1, -kStep));
    effects.Add(0x1044A, Move(-1, -kSmallStep));

    constexpr int32_t kEngineAxis[kEngines] = {0x10374, 0x10377, 0x1037A, 0x1037D};
    // Per engine: full, increase, small increase, decrease, small decrease, cut.
    constexpr int32_t kEngineKeys[kEngines][6] = {{0x101AB, 0x101AC, 0x101AD, 0x101AE, 0x1044B, 0x101AF},
                                                  {0x101B0, 0x101B1, 0x101B2, 0x101B3, 0x1044C, 0x101B4},
                                                  {0x101B5, 0x101B6, 0x101B7, 0x101B8, 0x1044D, 0x101B9},
                                                  {0x101BA, 0x101BB, 0x101BC, 0x101BD, 0x1044E, 0x101BE}};
    for (int e = 0; e < kEngines; ++e) {
        effects.Add(kEngineAxis[e], [e](Host& host, uint32_t value) { SetThrottle(host, e, AxisPosition(value)); });
        effects.Add(kEngineKeys[e][0], Put(e, 1.0));
        effects.Add(kEngineKeys[e][1], Move(e, kStep));
        effects.Add(kEngineKeys[e][2], Move(e, kSmallStep));
        effects.Add(kEngineKeys[e][3], Move(e, -kStep));
        effects.Add(kEngineKeys[e][4], Move(e, -kSmallStep));
        effects.Add(kEngineKeys[e][5], Put(e, 0.0));
    }
}

} // namespace simhost
