#include "core/Frequency.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "core/SimDataState.h"

#include <cctype>
#include <cmath>
#include <cstdio>

using namespace simdata;

namespace {

constexpr double kRadToDeg = 57.29577951308232;

// The NAV receivers' band, MHz.
constexpr double kNavLowMhz = 108.0;
constexpr double kNavHighMhz = 118.0;

// The ADF events carry a thousands digit of 0 or 1: up to 1999.9 kHz.
constexpr int32_t kAdfHighestTenths = 19999;

void SendNavFrequency(int32_t event, double mhz) {
    if (!(mhz >= kNavLowMhz && mhz < kNavHighMhz)) return;
    const int32_t bcd = SimData::EncodeFrequencyBcd(mhz);
    if (bcd >= 0) Host::SendKeyEvent(event, static_cast<uint32_t>(bcd));
}

} // namespace

int32_t SimData::EncodeFrequencyBcd(double mhz) {
    char text[32];
    std::snprintf(text, sizeof text, "%06.3f", mhz - 100.0);
    auto digit = [&](int i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    // Anything but "dd.ddd" (below 100 MHz, 200 MHz and above, not a number) has no four digits.
    if (text[6] != '\0' || text[2] != '.' || !digit(0) || !digit(1) || !digit(3) || !digit(4) || !digit(5))
        return -1;
    return (text[0] - '0') << 12 | (text[1] - '0') << 8 | (text[3] - '0') << 4 | (text[4] - '0');
}

void SimData::SetRadioFrequencyA(double mhz) { SendNavFrequency(kEventNav1Frequency, mhz); }

void SimData::SetRadioFrequencyB(double mhz) { SendNavFrequency(kEventNav2Frequency, mhz); }

void SimData::SetAdfFrequency(double khz) {
    const double tenths = khz * 10.0;
    if (!(tenths >= 0.0 && tenths < kAdfHighestTenths + 1)) return;
    const int32_t n = static_cast<int32_t>(tenths);
    // 1000.0 kHz itself needs the thousands digit too, or it would tune 0.0 kHz.
    const int32_t event = n >= 10000 ? kEventAdfFrequencyHigh : kEventAdfFrequency;
    Host::SendKeyEvent(event, static_cast<uint32_t>(FrequencyToBcd(n)));
}

void SimData::SetNavCourse(int receiver, int32_t course) {
    if (receiver != 1 && receiver != 2) return;
    const int32_t wrapped = (course % 360 + 360) % 360;
    Host::SendKeyEvent(receiver == 1 ? kEventNav1Course : kEventNav2Course, static_cast<uint32_t>(wrapped));
}

void SimData::SendKeyEvent101A2(int32_t value) {
    Host::SendKeyEvent(kEventAutoCoordination, static_cast<uint32_t>(value));
}

void SimData::StepAutobrakeTo(int32_t target) {
    // Remembering the request, rather than comparing with the host's setting, sends each change
    // once: the host's setting only follows at its next refresh.
    State& s = gState;
    if (target == s.autobrakeRequest) return;
    s.autobrakeRequest = target;
    int32_t current = TokenInt(kAutobrake);
    for (; current < target; ++current) Host::SendKeyEvent(kEventAutobrakeUp, 0);
    for (; current > target; --current) Host::SendKeyEvent(kEventAutobrakeDown, 0);
}

void SimData::SetBankLimit(float radians) {
    const double current = Number(gState.bankLimit) * kRadToDeg;
    const double wanted = static_cast<double>(radians) * kRadToDeg;
    if (std::fabs(current - wanted) > 0.1) Host::SendKeyEvent(kEventBankLimitStep, 0);
}
