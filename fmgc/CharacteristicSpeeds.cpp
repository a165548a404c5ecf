/*
 * Derives operating speeds from one copied set of readings and the performance tables built on it.
 * The stall speed from the tables is the base that the VLS, S and F methods scale and truncate.
 * Two inputs describe the flaps: the handle detent sets the maximum speed, while the reported
 * configuration of the surfaces picks the next limit and chooses between S and F.
 */
#include "fmgc/CharacteristicSpeeds.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kLastConfiguration = 5;
constexpr int kFmsDescent = 5;
constexpr int kConfigurationFull = 5;

int Detent(int detent) {
    return std::clamp(detent, 0, kLastConfiguration);
}
} // namespace

int CharacteristicSpeeds::PresentConfiguration() const {
    return std::clamp(in_.flapConfiguration, 0, kLastConfiguration);
}

int CharacteristicSpeeds::StallConfiguration() const {
    for (int i = 0; i < kLastConfiguration; ++i)
        if (in_.handleValues[i] <= in_.flapDeflection && in_.flapDeflection <= in_.handleValues[i + 1]) return i;
    return 0;
}

double CharacteristicSpeeds::GetStallSpeed(int configuration, double weight) const {
    const int c = configuration < 0 ? StallConfiguration() : std::min(configuration, kLastConfiguration);
    return tables_.GetStallSpeedRow(weight)[c];
}

int CharacteristicSpeeds::GetLowSpeedLimit(int configuration, double weight) const {
    return int(std::trunc(1.1 * GetStallSpeed(configuration, weight)));
}

double CharacteristicSpeeds::GetGreenDotSpeed(double weight) const {
    return tables_.GetGreenDotTable(weight);
}

// Within the flap limit of CONF 2 less 2 kt once the descent has begun.
double CharacteristicSpeeds::GetSlatRetractSpeed(double weight) const {
    double s = 1.21 * GetStallSpeed(0, weight);
    if (in_.fmsPhase >= kFmsDescent) s = std::min(s, 223.0);
    return std::trunc(s);
}

// In the descent and approach, in configurations 3 and 4, within the flap limit of the next
// configuration less 2 kt.
double CharacteristicSpeeds::GetFlapRetractSpeed(double weight) const {
    double f = std::clamp(1.21 * GetStallSpeed(2, weight), 143.0, 999.9);
    if (in_.fmsPhase >= kFmsDescent) {
        const int c = PresentConfiguration();
        // With a stall speed of 120 kt from entry 2, f is 145.2: configuration 3 gives 177.1 and
        // returns 177, configuration 4 gives 162.6 and returns 162. Configuration 5 keeps the
        // unscaled 145.
        if (c == 3) f = std::clamp(f * 1.22, 153.0, 204.0);
        else if (c == 4) f = std::clamp(f * 1.12, 148.0, 198.0);
    }
    return std::trunc(f);
}

double CharacteristicSpeeds::GetMaxSpeed() const {
    const int detent = Detent(in_.flapHandleDetent);
    const double flapLimit = PerformanceTables::GetFlapLimitSpeeds()[detent];
    if (in_.gearUp) return detent > 0 ? flapLimit : in_.maxOperatingSpeed;
    return std::min(flapLimit, double(PerformanceTables::GetGearLimitSpeed()));
}

double CharacteristicSpeeds::GetNextConfigMaxSpeed() const {
    const int c = PresentConfiguration();
    if (c >= kConfigurationFull) return 0.0;
    // Configuration 1 passes over entry 2 and reads entry 3; the others read the entry after their
    // own, so 3 reads 4.
    return PerformanceTables::GetFlapLimitSpeeds()[c == 1 ? 3 : c + 1];
}

double CharacteristicSpeeds::GetManeuverSpeed() const {
    // The handle decides first: at 0 it gives green dot even while the surfaces are still out.
    // With the handle out and the surfaces still at 0, the result is 0.
    if (Detent(in_.flapHandleDetent) == 0) return GetGreenDotSpeed(-1.0);
    const int c = PresentConfiguration();
    if (c == 1 || c == 2) return GetSlatRetractSpeed(-1.0);
    if (c >= 3) return GetFlapRetractSpeed(-1.0);
    return 0.0;
}
