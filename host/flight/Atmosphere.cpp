/*
 * Computes the air at an altitude and converts between pressure and altitude and between true and
 * calibrated airspeed. Two laws cover the height range, a falling temperature up to 11,000 m and a
 * constant one above, and each altitude function switches between them there. The functions keep
 * no state. Their inputs are limited or replaced before use where a bad one would reach a root,
 * power or logarithm, so a NaN input gives a usable number instead of spreading.
 */
#include "host/flight/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kGasConstant = 287.05287; // J/(kg K), dry air
constexpr double kLapseRate = 0.0065;      // K/m below the tropopause
constexpr double kTropopauseM = 11000.0;
constexpr double kGamma = 1.4;
constexpr double kExponent = kGravity / (kGasConstant * kLapseRate); // 5.2559

// Takes kelvin: 288.15 K gives about 340.3 m/s.
double SpeedOfSound(double temperatureK) {
    return std::sqrt(kGamma * kGasConstant * temperatureK);
}

// The pressure at a geometric altitude for a troposphere whose sea-level temperature is t0.
double PressureAt(double altitudeM, double t0) {
    // The power law runs up to the tropopause at most, where standard air has about 22,632 Pa. The
    // exponential below carries on from that value, so the pressure has no step at 11,000 m.
    const double h = std::min(altitudeM, kTropopauseM);
    double p = kSeaLevelPressurePa * std::pow((t0 - kLapseRate * h) / t0, kExponent);
    if (altitudeM > kTropopauseM) {
        const double t11 = t0 - kLapseRate * kTropopauseM;
        p *= std::exp(-kGravity * (altitudeM - kTropopauseM) / (kGasConstant * t11));
    }
    return p;
}

} // namespace

double StandardTemperatureK(double pressureAltitudeM) {
    return kSeaLevelTemperatureK - kLapseRate * std::min(pressureAltitudeM, kTropopauseM);
}

Air AirAt(double altitudeM, double deviationK) {
    // std::clamp lets NaN through, so non-finite input is replaced first.
    const double h = std::clamp(std::isfinite(altitudeM) ? altitudeM : 0.0, -2000.0, 30000.0);
    // Even at -80 the sea-level temperature is 208.15 K and the tropopause 136.65 K, so the
    // divisions and the root below stay valid.
    const double deviation = std::clamp(std::isfinite(deviationK) ? deviationK : 0.0, -80.0, 80.0);
    const double t0 = kSeaLevelTemperatureK + deviation;
    Air air;
    air.temperatureK = t0 - kLapseRate * std::min(h, kTropopauseM);
    air.pressurePa = PressureAt(h, t0);
    // Density follows from the gas law, so temperature and pressure must be set first.
    air.density = air.pressurePa / (kGasConstant * air.temperatureK);
    air.speedOfSound = SpeedOfSound(air.temperatureK);
    return air;
}

double PressureAltitudeFt(double pressurePa) {
    return IndicatedAltitudeFt(pressurePa, kSeaLevelPressurePa / 100.0);
}

double IndicatedAltitudeFt(double pressurePa, double settingHpa) {
    const double setting = (std::isfinite(settingHpa) ? std::clamp(settingHpa, 800.0, 1100.0) : 1013.25) * 100.0;
    if (!std::isfinite(pressurePa)) pressurePa = kSeaLevelPressurePa;
    // The lower limit keeps the pressure above zero for the logarithm below.
    pressurePa = std::clamp(pressurePa, 1.0, 2.0 * kSeaLevelPressurePa);
    const double ratio = pressurePa / setting;
    const double t0 = kSeaLevelTemperatureK;
    // The inverse of the standard troposphere law, with the setting as the pressure at zero
    // altitude. A static pressure equal to the setting gives 0 ft; 100,000 Pa with 1013.25 hPa set
    // gives about 364 ft.
    double metres = t0 / kLapseRate * (1.0 - std::pow(ratio, 1.0 / kExponent));
    if (metres > kTropopauseM) {
        // Above the standard tropopause the altimeter's law is the isothermal one.
        const double p11 = setting * std::pow((t0 - kLapseRate * kTropopauseM) / t0, kExponent);
        metres = kTropopauseM + kGasConstant * (t0 - kLapseRate * kTropopauseM) / kGravity * std::log(p11 / pressurePa);
    }
    return metres * kMetresToFeet;
}

// Impact pressure of a subsonic flow and its inverse, by the isentropic relation; calibrated speed is
// the speed at which sea-level air gives the same impact pressure.
double CalibratedFromTrue(double trueMps, const Air& air) {
    // Goes from true speed to Mach, to impact pressure in the local air, to the sea-level speed
    // with that same impact pressure. In standard sea-level air the result equals the input,
    // within the Mach limits.
    if (!std::isfinite(trueMps)) return 0.0;
    const double mach = std::clamp(trueMps / air.speedOfSound, 0.0, 0.99);
    const double qc = air.pressurePa * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
    const double a0 = SpeedOfSound(kSeaLevelTemperatureK);
    return a0 * std::sqrt(5.0 * (std::pow(qc / kSeaLevelPressurePa + 1.0, 1.0 / 3.5) - 1.0));
}

double TrueFromCalibrated(double calibratedMps, const Air& air) {
    const double a0 = SpeedOfSound(kSeaLevelTemperatureK);
    if (!std::isfinite(calibratedMps)) return 0.0;
    const double cas = std::clamp(calibratedMps, 0.0, 0.99 * a0);
    const double qc = kSeaLevelPressurePa * (std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0);
    const double mach = std::sqrt(5.0 * (std::pow(qc / air.pressurePa + 1.0, 1.0 / 3.5) - 1.0));
    // A calibrated speed can mean supersonic flow high up: 250 m/s at 22,632 Pa works out at about
    // Mach 1.34 and is held to 0.99. Beyond this limit the two conversions no longer undo each
    // other.
    return std::min(mach, 0.99) * air.speedOfSound;
}

} // namespace simhost
