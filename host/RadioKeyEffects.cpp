// The radios as the radio management panels drive them. The knobs step the standby frequency: the
// outer one whole MHz, the inner one the channel (25 kHz for COM, 50 kHz for NAV) within its MHz, both
// wrapping at the band's ends; the swap events exchange standby and active. COM bands 118.000 to
// 136.975 MHz, NAV 108.00 to 117.95 MHz. 0x102F5 switches the radio power (token 740); 0x10073 to
// 0x10076 step the transponder code's thousands, hundreds, tens and units digits, each 0 to 7.
#include "host/RadioKeyEffects.h"

#include "host/Host.h"
#include "host/KeyEffects.h"

namespace simhost {
namespace {

constexpr int32_t kCom1Active = 23, kCom1Standby = 617;
constexpr int32_t kCom2Active = 870, kCom2Standby = 871;
constexpr int32_t kNav1Active = 24, kNav1Standby = 872;
constexpr int32_t kNav2Active = 27, kNav2Standby = 873;
constexpr int32_t kTransponderCode = 38;
constexpr int32_t kRadioPower = 740;

struct Band {
    int32_t lowMhz, highMhz; // the first and last whole MHz
    int32_t channelKhz;
};
constexpr Band kCom{118, 136, 25};
constexpr Band kNav{108, 117, 50};

int32_t Digits(int32_t bcd) {
    return ((bcd >> 12) & 0xF) * 1000 + ((bcd >> 8) & 0xF) * 100 + ((bcd >> 4) & 0xF) * 10 + (bcd & 0xF);
}
int32_t Bcd(int32_t digits) {
    return (digits / 1000 % 10) << 12 | (digits / 100 % 10) << 8 | (digits / 10 % 10) << 4 | digits % 10;
}

int32_t NavKhzFromBcd(int32_t bcd) {
    return 100000 + Digits(bcd) * 10;
}
int32_t NavBcdFromKhz(int32_t khz) {
    return Bcd((khz - 100000) / 10);
}

int32_t Wrap(int32_t value, int32_t low, int32_t high) {
    const int32_t span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// One knob step of a frequency in kHz: whole MHz, or channels within the MHz.
int32_t Step(int32_t khz, const Band& band, bool whole, int direction) {
    int32_t mhz = khz / 1000;
    int32_t channel = (khz % 1000) / band.channelKhz;
    const int32_t channels = 1000 / band.channelKhz;
    if (whole)
        mhz = Wrap(mhz + direction, band.lowMhz, band.highMhz);
    else
        channel = Wrap(channel + direction, 0, channels - 1);
    return Wrap(mhz, band.lowMhz, band.highMhz) * 1000 + channel * band.channelKhz;
}

int32_t Word(Host& host, int32_t token) {
    return static_cast<int32_t>(host.State().TokenNumber(token));
}

void AddTuning(KeyEffects& effects, const uint32_t (&events)[4], int32_t standby, bool com) {
    const bool wholeOf[4] = {true, true, false, false};
    const int directionOf[4] = {-1, +1, -1, +1};
    for (int i = 0; i < 4; ++i) {
        const bool whole = wholeOf[i];
        const int direction = directionOf[i];
        effects.Add(static_cast<int32_t>(events[i]), [=](Host& host, uint32_t) {
            const int32_t bcd = Word(host, standby);
            const int32_t next = com ? ComBcdFromKhz(Step(ComKhzFromBcd(bcd), kCom, whole, direction))
                                     : NavBcdFromKhz(Step(NavKhzFromBcd(bcd), kNav, whole, direction));
            host.State().SetToken(standby, next);
        });
    }
}

void AddSwap(KeyEffects& effects, int32_t event, int32_t active, int32_t standby) {
    effects.Add(event, [=](Host& host, uint32_t) {
        const int32_t a = Word(host, active);
        host.State().SetToken(active, Word(host, standby));
        host.State().SetToken(standby, a);
    });
}

void AddTransponderDigit(KeyEffects& effects, int32_t event, int shift) {
    effects.Add(event, [=](Host& host, uint32_t) {
        const int32_t code = Word(host, kTransponderCode);
        const int32_t digit = (((code >> shift) & 0xF) + 1) % 8;
        host.State().SetToken(kTransponderCode, (code & ~(0xF << shift)) | digit << shift);
    });
}

} // namespace

int32_t ComKhzFromBcd(int32_t bcd) {
    const int32_t last = bcd & 0xF;
    return 100000 + Digits(bcd) * 10 + (last == 2 || last == 7 ? 5 : 0);
}

int32_t ComBcdFromKhz(int32_t khz) {
    return Bcd((khz - 100000) / 10);
}

void AddRadioKeyEffects(KeyEffects& effects) {
    // Outer decrease, outer increase, inner decrease, inner increase.
    AddTuning(effects, {0x10064, 0x10065, 0x10066, 0x10067}, kCom1Standby, true);
    AddTuning(effects, {0x10384, 0x10385, 0x10386, 0x10388}, kCom2Standby, true);
    AddTuning(effects, {0x10068, 0x10069, 0x1006A, 0x1006B}, kNav1Standby, false);
    AddTuning(effects, {0x1006C, 0x1006D, 0x1006E, 0x1006F}, kNav2Standby, false);
    AddSwap(effects, 0x10344, kCom1Active, kCom1Standby);
    AddSwap(effects, 0x1038C, kCom2Active, kCom2Standby);
    AddSwap(effects, 0x10390, kNav1Active, kNav1Standby);
    AddSwap(effects, 0x10394, kNav2Active, kNav2Standby);
    effects.Add(0x102F5, [](Host& host, uint32_t) {
        host.State().SetToken(kRadioPower, host.State().TokenNumber(kRadioPower) != 0.0 ? 0.0 : 1.0);
    });
    AddTransponderDigit(effects, 0x10073, 12);
    AddTransponderDigit(effects, 0x10074, 8);
    AddTransponderDigit(effects, 0x10075, 4);
    AddTransponderDigit(effects, 0x10076, 0);
}

} // namespace simhost
