// What the key events of the aircraft systems do to the simulator: panel lights, strobes, probe heat,
// the battery master, the engine generators (0x1033B..0x1033E toggle engine 1 to 4's, token 565 + 10 i)
// and the gear lever's up event (0x1021F; its toggle is the landing gear's, LandingGearKeyEffects); the autobrake
// selector steps among the setters' effects. Their effect is on the tokens at once, so the next reading
// of the simulator shows it.
#include "host/Host.h"
#include "host/KeyEffects.h"

namespace simhost {
namespace {

constexpr int32_t kPanelLightsToken = 10;
constexpr int32_t kStrobeLightsToken = 11;
constexpr int32_t kProbeHeatToken = 13;
constexpr int32_t kBatteryMasterToken = 364;
constexpr int32_t kGearHandleToken = 331;
constexpr int32_t kGeneratorSwitchToken = 565;
constexpr int32_t kGeneratorSwitchStride = 10;

KeyEffect Toggle(int32_t token) {
    return [token](Host& host, uint32_t) {
        host.State().SetToken(token, host.State().TokenNumber(token) != 0.0 ? 0.0 : 1.0);
    };
}

KeyEffect SetToken(int32_t token, double value) {
    return [token, value](Host& host, uint32_t) { host.State().SetToken(token, value); };
}

} // namespace

void AddSystemsKeyEffects(KeyEffects& effects) {
    effects.Add(0x10209, SetToken(kPanelLightsToken, 0.0));
    effects.Add(0x10204, SetToken(kStrobeLightsToken, 1.0));
    effects.Add(0x10205, SetToken(kStrobeLightsToken, 0.0));
    effects.Add(0x10218, SetToken(kProbeHeatToken, 1.0));
    effects.Add(0x10219, SetToken(kProbeHeatToken, 0.0));
    effects.Add(0x102C1, Toggle(kBatteryMasterToken));
    for (int e = 0; e < 4; ++e) effects.Add(0x1033B + e, Toggle(kGeneratorSwitchToken + kGeneratorSwitchStride * e));
    effects.Add(0x1021F, SetToken(kGearHandleToken, 0.0));
}

} // namespace simhost
