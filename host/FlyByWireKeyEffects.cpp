// The flight controls: the pilot's axes and the fly-by-wire laws' commands. The surfaces take the
// commanded position at once; the flight model (when the host flies an aircraft) turns them into
// attitude. Surface and yoke percentages: the elevator, its trim and the yoke's pitch positive nose
// up, the ailerons and the yoke's roll positive to the left (the host's bank token counts a left bank
// positive).
//
// 0x100E2 and 0x100E3 are the pilot's elevator and aileron axes (-16384..16383: pulled negative, left
// positive); they move the yoke and the surface. 0x1009F sets the ailerons, 0x100E6 the elevator (-16383
// ..16384 of full travel; a positive value is nose down), 0x100AA the elevator trim (percent times
// 163.84), 0x1009E centres the pilot's pitch input, and 0x10347 switches the GPS off the navigation
// instruments (token 848).
#include "host/FlyByWireKeyEffects.h"

#include "host/Host.h"
#include "host/KeyEffects.h"

#include <algorithm>

namespace simhost {
namespace {

constexpr int32_t kGpsDrivesNavToken = 848;
constexpr double kUnitsPerPercent = 163.84;

double Percent(uint32_t value) {
    return static_cast<int32_t>(value) / kUnitsPerPercent;
}

} // namespace

void AddFlyByWireKeyEffects(KeyEffects& effects) {
    effects.Add(0x100E2, [](Host& host, uint32_t value) {
        const double percent = std::clamp(-Percent(value), -100.0, 100.0);
        host.State().SetExpression(EXPRESSION_YOKE_Y, percent);
        host.State().SetExpression(EXPRESSION_ELEVATOR, percent);
    });
    effects.Add(0x100E3, [](Host& host, uint32_t value) {
        const double percent = std::clamp(Percent(value), -100.0, 100.0);
        host.State().SetExpression(EXPRESSION_YOKE_X, percent);
        host.State().SetExpression(EXPRESSION_AILERON, percent);
    });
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
