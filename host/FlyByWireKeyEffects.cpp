// The flight-control events of the fly-by-wire laws. The surfaces take the commanded position at once;
// the host has no flight model, so attitude and load factor change only as a scenario or test sets them.
//
// 0x1009F sets the ailerons and 0x100E6 the elevator (-16383..16384 of full travel; a positive elevator
// value is nose down), 0x100AA the elevator trim in the same units, 0x1009E centres the pilot's pitch
// input, and 0x10347 switches the GPS off the navigation instruments (token 848).
#include "host/FlyByWireKeyEffects.h"

#include "host/Host.h"
#include "host/KeyEffects.h"

namespace simhost {
namespace {

constexpr int32_t kGpsDrivesNavToken = 848;
constexpr double kUnitsPerPercent = 163.84;

double Percent(uint32_t value) {
    return static_cast<int32_t>(value) / kUnitsPerPercent;
}

} // namespace

void AddFlyByWireKeyEffects(KeyEffects& effects) {
    effects.Add(0x1009F, [](Host& host, uint32_t value) {
        host.State().SetExpression(EXPRESSION_AILERON, Percent(value));
    });
    effects.Add(0x100E6, [](Host& host, uint32_t value) {
        host.State().SetExpression(EXPRESSION_ELEVATOR, -Percent(value));
    });
    effects.Add(0x100AA, [](Host& host, uint32_t value) {
        host.State().SetExpression(EXPRESSION_ELEVATOR_TRIM, Percent(value));
    });
    effects.Add(0x1009E, [](Host& host, uint32_t) { host.State().SetExpression(EXPRESSION_YOKE_Y, 0.0); });
    effects.Add(0x10347, [](Host& host, uint32_t) { host.State().SetToken(kGpsDrivesNavToken, 0.0); });
}

} // namespace simhost
