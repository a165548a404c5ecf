// What the key events of the aircraft systems do to the simulator: panel lights, strobes, probe heat,
// the battery master and the autobrake selector. Their effect is on the tokens at once, so the next
// reading of the simulator shows it.
#include "host/Host.h"
#include "host/KeyEffects.h"

#include <algorithm>

namespace simhost {
namespace {

constexpr int32_t kPanelLightsToken = 10;
constexpr int32_t kStrobeLightsToken = 11;
constexpr int32_t kProbeHeatToken = 13;
constexpr int32_t kBatteryMasterToken = 364;
constexpr int32_t kAutobrakeToken = 743;
constexpr int kAutobrakeHighest = 5;

KeyEffect SetToken(int32_t token, double value) {
    return [token, value](Host& host, uint32_t) { host.State().SetToken(token, value); };
}

KeyEffect StepAutobrake(int step) {
    return [step](Host& host, uint32_t) {
        const int setting = static_cast<int>(host.State().TokenNumber(kAutobrakeToken)) + step;
        host.State().SetToken(kAutobrakeToken, std::clamp(setting, 0, kAutobrakeHighest));
    };
}

} // namespace

void AddSystemsKeyEffects(KeyEffects& effects) {
    effects.Add(0x10209, SetToken(kPanelLightsToken, 0.0));
    effects.Add(0x10204, SetToken(kStrobeLightsToken, 1.0));
    effects.Add(0x10205, SetToken(kStrobeLightsToken, 0.0));
    effects.Add(0x10218, SetToken(kProbeHeatToken, 1.0));
    effects.Add(0x10219, SetToken(kProbeHeatToken, 0.0));
    effects.Add(0x102C1, [](Host& host, uint32_t) {
        host.State().SetToken(kBatteryMasterToken, host.State().TokenNumber(kBatteryMasterToken) != 0.0 ? 0.0 : 1.0);
    });
    effects.Add(0x102FA, StepAutobrake(+1));
    effects.Add(0x102FB, StepAutobrake(-1));
}

} // namespace simhost
